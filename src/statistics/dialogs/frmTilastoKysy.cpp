/*
 * Builds the dialog that asks for all products or one product group, with the hint button beside
 * the choice. TilastoDialogi supplies the rest; viimeistele() follows the last control, and all
 * products and output to the screen are preselected after it.
 */
#include "statistics/dialogs/frmTilastoKysy.h"

namespace kolvek {

frmTilastoKysy::frmTilastoKysy()
    : TilastoDialogi(QStringLiteral("frmTilastoKysy"), QStringLiteral("Tilasto"), QStringLiteral("tilastok.oma"))
{
    fraTuotteet = uusiKehys(QStringLiteral("fraTuotteet"), QStringLiteral("Tuotteet"), 0, 1080);
    optKaikki = vaihtoehto(fraTuotteet, QStringLiteral("optKaikki"), QStringLiteral("kaikki"), 300, 1500);
    optTuoteryhma = vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhma"), QStringLiteral("tuoteryhmä"), 660, 1260);
    txtTuoteryhma = kentta(fraTuotteet, QStringLiteral("txtTuoteryhma"), 1440, 660, 1380);
    cmdVinkki = vinkkinappi(fraTuotteet);
    viimeistele();
    optKaikki->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
