/*
 * Builds the product dialog for one customer by adding a customer number and a product choice to
 * what TilastoDialogi provides. The controls come first, then viimeistele(), and the starting
 * choices (all products, output to the screen) are set last.
 */
#include "statistics/dialogs/frmTilastoAsTuotteittain.h"

#include "statistics/dialogs/frmVinkkiTuoteryhma.h"

namespace kolvek {

frmTilastoAsTuotteittain::frmTilastoAsTuotteittain()
    : TilastoDialogi(QStringLiteral("frmTilastoAsTuotteittain"), QStringLiteral("Asiakkaan ostot tuotteittain"),
                     QStringLiteral("tilasitu.oma"))
{
    txtAsno = riviKentta(QStringLiteral("txtAsno"), QStringLiteral("Asiakasnumero"));
    fraTuotteet = uusiKehys(QStringLiteral("fraTuotteet"), QStringLiteral("Tuotteet"), 0, 1080);
    optKaikki = vaihtoehto(fraTuotteet, QStringLiteral("optKaikki"), QStringLiteral("kaikki"), 300, 1500);
    optTuoteryhma = vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhma"), QStringLiteral("tuoteryhmä"), 660, 1260);
    txtTuoteryhma = kentta(fraTuotteet, QStringLiteral("txtTuoteryhma"), 1440, 660, 1380);
    cmdVinkki = new forms::CommandButton(fraTuotteet, QStringLiteral("cmdVinkki"));
    cmdVinkki->setCaption(QStringLiteral("Vinkki"));
    // The right edge, 1920 + 900 = 2820, meets that of the product group field, 1440 + 1380, and
    // the button ends at 570, above the field's row at 660.
    cmdVinkki->move(1920, 240, 900, 330);
    cmdVinkki->Click += &NaytaTuoteryhmaVinkki;
    viimeistele();
    optKaikki->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
