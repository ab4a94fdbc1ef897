/*
 * Builds the dialog for one customer's recent invoice rows: a customer number and a page limit
 * join the frames inherited from TilastoDialogi, and viimeistele() runs once the last control
 * exists.
 */
#include "statistics/dialogs/frmTilastoAsRivit.h"

#include "shared/system/dialogipohja.h"

namespace kolvek {

frmTilastoAsRivit::frmTilastoAsRivit()
    : TilastoDialogi(QStringLiteral("frmTilastoAsRivit"), QStringLiteral("Asiakkaan viimeaikaiset ostot"),
                     QStringLiteral("tilasiri.oma"), 1)
{
    txtAsno = riviKentta(QStringLiteral("txtAsno"), QStringLiteral("Asiakasnumero"));
    optEnintaan = vaihtoehto(fraTulostus, QStringLiteral("optEnintaan"), QStringLiteral("Kirjoittimelle enintään"),
                             tulostusrivi(2), 1980);
    // Field and label finish the option's sentence on the same row: the field ends at 2160 + 360 =
    // 2520 and the label starts at 2550.
    txtSivua = kentta(fraTulostus, QStringLiteral("txtSivua"), 2160, tulostusrivi(2), 360);
    lblSivua = SijoitettuSeloste(fraTulostus, QStringLiteral("lblSivua"), QStringLiteral("sivua"), 2550,
                                 tulostusrivi(2) - 75, 420);
    viimeistele();
}

} // namespace kolvek
