/*
 * Builds the controls the invoicing-journal dialogs share and fills them with saved values. Each
 * builder places its controls on the given form and returns pointers to the ones the dialog works
 * with later; plain labels are left out of the structs. LueLaskuPvkDialogi runs on the finished
 * form, since it needs the path box to exist.
 */
#include "journals/invoicing/laskupvkkentat.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

LaskuPvkYlarivit LuoLaskuPvkYlarivit(forms::Form* d)
{
    LaskuPvkYlarivit r{};
    SijoitettuSeloste(d, QStringLiteral("lblAlkaen"), QStringLiteral("alkaen"), 240, 180, 900);
    r.alkaen = SijoitettuKentta(d, QStringLiteral("txtAlkaen"), 1140, 180, 1335);
    SijoitettuSeloste(d, QStringLiteral("lblPaattyen"), QStringLiteral("päättyen"), 2700, 180, 900);
    r.paattyen = SijoitettuKentta(d, QStringLiteral("txtPaattyen"), 3600, 180, 1335);
    SijoitettuSeloste(d, QStringLiteral("lblEkaTosno"), QStringLiteral("Ensimmäinen tositenumero"), 240, 600, 2300);
    r.ekaTosno = SijoitettuKentta(d, QStringLiteral("txtEkaTosno"), 2550, 600, 1100);
    SijoitettuSeloste(d, QStringLiteral("lblTositelaji"), QStringLiteral("Tositelaji"), 4050, 600, 1000);
    r.tositelaji = SijoitettuKentta(d, QStringLiteral("txtTositelaji"), 5100, 600, 900);
    return r;
}

// The two buttons are placed from the right edge. Each is 1335 wide in steps of 1455, which leaves
// 120 between them and at the edge: with `leveys` 6500, OK spans 3590 to 4925 and Peruuta 5045 to
// 6380.
LaskuPvkAlarivit LuoLaskuPvkAlarivit(forms::Form* d, int y, int leveys)
{
    LaskuPvkAlarivit r{};
    SijoitettuSeloste(d, QStringLiteral("lblPolku"), QStringLiteral("Laskutuspäiväkirja tallennetaan nimellä"), 240, y,
                      4000);
    r.polku = SijoitettuKentta(d, QStringLiteral("txtPolku"), 240, y + 330, leveys - 480);
    se_MerkitseYrityspoluksi(*r.polku);
    r.ok = OKPainike(d);
    r.ok->move(leveys - 2 * 1455, y + 840, 1335, 420);
    r.peruuta = PeruutaPainike(d);
    r.peruuta->move(leveys - 1455, y + 840, 1335, 420);
    return r;
}

void LueLaskuPvkDialogi(forms::Form& dialogi, forms::TextBox& polku, const QString& tilatiedosto)
{
    se_LueOletustekstit(tilatiedosto, dialogi);
    // Tested after the saved texts are read, so a saved path wins over the default.
    if (polku.text().isEmpty())
        polku.setText(YritysKansio + QStringLiteral("_siirto.zam"));
}

} // namespace kolvek
