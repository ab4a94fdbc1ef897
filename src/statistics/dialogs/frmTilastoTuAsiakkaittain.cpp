/*
 * Builds the dialog that picks either one product by number or a product group, each option with
 * its own field. There is no choice for all products, so the product number is preselected, along
 * with output to the screen, after viimeistele().
 */
#include "statistics/dialogs/frmTilastoTuAsiakkaittain.h"

namespace kolvek {

frmTilastoTuAsiakkaittain::frmTilastoTuAsiakkaittain()
    : TilastoDialogi(QStringLiteral("frmTilastoTuAsiakkaittain"), QStringLiteral("Tuotteen myynti asiakkaittain"),
                     QStringLiteral("tiltuasi.oma"))
{
    fraTuotteet = uusiKehys(QStringLiteral("fraTuotteet"), QStringLiteral("Tuotteet"), 0, 1440);
    optTuote = vaihtoehto(fraTuotteet, QStringLiteral("optTuote"), QStringLiteral("tuotenro"), 660, 1260);
    txtTuotenumero = kentta(fraTuotteet, QStringLiteral("txtTuotenumero"), 1440, 660, 1380);
    // The second row is 360 below the first, 660 + 360 = 1020, and the frame grows by the same
    // 360, from 1080 to 1440.
    optTuoteryhma = vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhma"), QStringLiteral("tuoteryhmä"), 1020, 1260);
    txtTuoteryhma = kentta(fraTuotteet, QStringLiteral("txtTuoteryhma"), 1440, 1020, 1380);
    // The hint helps here as much as in the other product dialogs.
    cmdVinkki = vinkkinappi(fraTuotteet);
    viimeistele();
    optTuote->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
