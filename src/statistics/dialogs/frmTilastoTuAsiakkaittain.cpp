#include "statistics/dialogs/frmTilastoTuAsiakkaittain.h"

#include "statistics/dialogs/frmVinkkiTuoteryhma.h"

namespace kolvek {

frmTilastoTuAsiakkaittain::frmTilastoTuAsiakkaittain()
    : TilastoDialogi(QStringLiteral("frmTilastoTuAsiakkaittain"), QStringLiteral("Tuotteen myynti asiakkaittain"),
                     QStringLiteral("tiltuasi.oma"))
{
    fraTuotteet = uusiKehys(QStringLiteral("fraTuotteet"), QStringLiteral("Tuotteet"), 0, 1440);
    optTuote = vaihtoehto(fraTuotteet, QStringLiteral("optTuote"), QStringLiteral("tuotenro"), 660, 1260);
    txtTuotenumero = kentta(fraTuotteet, QStringLiteral("txtTuotenumero"), 1440, 660, 1380);
    optTuoteryhma = vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhma"), QStringLiteral("tuoteryhmä"), 1020, 1260);
    txtTuoteryhma = kentta(fraTuotteet, QStringLiteral("txtTuoteryhma"), 1440, 1020, 1380);
    cmdVinkki = new forms::CommandButton(fraTuotteet, QStringLiteral("cmdVinkki"));
    cmdVinkki->setCaption(QStringLiteral("Vinkki"));
    cmdVinkki->move(1920, 240, 900, 330);
    // The hint helps here as much as in the other product dialogs.
    cmdVinkki->Click += &NaytaTuoteryhmaVinkki;
    viimeistele();
    optTuote->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
