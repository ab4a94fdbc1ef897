/*
 * Builds the dialog for the journal by account: period, voucher data, two balancing accounts and
 * the journal path. Sales accounts are not asked for, because TaytaTileittain takes them from the
 * product rows themselves. The events go to the handlers shared by the journal dialogs, and
 * fe_TileittainAsetukset reads the boxes once the dialog has been accepted.
 */
#include "journals/invoicing/frmLaskutusPvkTileittain.h"

#include "journals/database/pvkdialogi.h"
#include "journals/invoicing/laskupvkkentat.h"
#include "platform/forms/basiccontrols.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

constexpr int Leveys = 6360;
// Height of the first account row, from which the rest is placed: the second account is at 1140 +
// 420 = 1560 and the path at 1140 + 960 = 2100. The client height of 3540 does not follow a change
// here.
constexpr int Tilit = 1140;

} // namespace

// Each journal dialog has a settings file of its own, so the accounts and path saved for one do
// not overwrite those of another.
QString fe_LaskutusPvkTileittainTiedosto()
{
    return YritysKansio + QStringLiteral("lspvktil.oma");
}

frmLaskutusPvkTileittain::frmLaskutusPvkTileittain() : Form(QStringLiteral("frmLaskutusPvkTileittain"))
{
    setCaption(QStringLiteral("Laskutuspäiväkirja tileittäin"));
    setClientSize(Leveys, 3540);
    const LaskuPvkYlarivit ylarivit = LuoLaskuPvkYlarivit(this);
    txtAlkaen = ylarivit.alkaen;
    txtPaattyen = ylarivit.paattyen;
    txtEkaTosno = ylarivit.ekaTosno;
    txtTositelaji = ylarivit.tositelaji;
    SijoitettuSeloste(this, QStringLiteral("lblMyyntisaamistili"), QStringLiteral("Myyntisaamiset -tili"), 240, Tilit,
                      2300);
    txtMyyntisaamistili = SijoitettuKentta(this, QStringLiteral("txtMyyntisaamistili"), 2550, Tilit, 1100);
    SijoitettuSeloste(this, QStringLiteral("lblKateismyyntitili"), QStringLiteral("Käteismyynti-tili"), 240,
                      Tilit + 420, 2300);
    txtKateismyyntitili = SijoitettuKentta(this, QStringLiteral("txtKateismyyntitili"), 2550, Tilit + 420, 1100);
    const LaskuPvkAlarivit alarivit = LuoLaskuPvkAlarivit(this, Tilit + 960, Leveys);
    txtPolku = alarivit.polku;
    cmdOK = alarivit.ok;
    cmdPeruuta = alarivit.peruuta;

    txtAlkaen->LostFocus.connect(this, &frmLaskutusPvkTileittain::txtAlkaen_LostFocus);
    txtPaattyen->LostFocus.connect(this, &frmLaskutusPvkTileittain::txtPaattyen_LostFocus);
    cmdOK->Click.connect(this, &frmLaskutusPvkTileittain::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLaskutusPvkTileittain::cmdPeruuta_Click);
}

// Both accounts are set to their defaults at each activation and the settings file is read after
// that. In the opposite order the defaults would wipe out the saved accounts.
void frmLaskutusPvkTileittain::Form_Activate()
{
    txtMyyntisaamistili->setText(QStringLiteral("1500"));
    txtKateismyyntitili->setText(QStringLiteral("1700"));
    LueLaskuPvkDialogi(*this, *txtPolku, fe_LaskutusPvkTileittainTiedosto());
}

void frmLaskutusPvkTileittain::txtAlkaen_LostFocus()
{
    PvkPaivaPoistuu(*txtAlkaen);
}

void frmLaskutusPvkTileittain::txtPaattyen_LostFocus()
{
    PvkPaivaPoistuu(*txtPaattyen);
}

// As no function is given for a failed save, PvkDialogiOK sets Peruttu to 0 and hides the dialog
// once the save call has returned.
void frmLaskutusPvkTileittain::cmdOK_Click()
{
    PvkDialogiOK(*this, *txtAlkaen, *txtPaattyen, fe_LaskutusPvkTileittainTiedosto());
}

void frmLaskutusPvkTileittain::cmdPeruuta_Click()
{
    PvkDialogiPeruuta(*this);
}

} // namespace kolvek
