/*
 * Builds and runs the window where an advance payment is typed in. The constructor lays the boxes
 * out through a table and connects the handlers; typing an amount keeps the hidden open amount at
 * its negative. "&OK" checks the date, then the amount, and hands the window to
 * TallennaEnnakkosuoritus, hiding only when that returns true. The outcome reaches the caller
 * through the shared Peruttu.
 */
#include "ledger/entry/frmKirjaaEnsu.h"

#include "ledger/entry/kasinkentat.h"
#include "ledger/entry/kasinkirjaus.h"
#include "ledger/model/rsyleiset.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

#include <iterator>

namespace kolvek {

frmKirjaaEnsu::frmKirjaaEnsu() : Form(QStringLiteral("frmKirjaaEnsu"))
{
    setCaption(QStringLiteral("Kirjaa ennakkosuoritus"));
    // The order here is the order on screen: of the twelve lines the first six fill the left
    // column.
    const Kasinkentta kentat[] = {
        {&txtAsno, "txtAsno", "Asiakasnumero"},
        {&txtLsno, "txtLsno", "Laskunnumero"},
        {&txtViite, "txtViite", "Viitenumero"},
        {&txtSuorituspaiva, "txtSuorituspaiva", "Suorituspäivä"},
        {&txtSuoritusMk, "txtSuoritusMk", "Suoritus"},
        {&txtPankkitili, "txtPankkitili", "Pankkitili"},
        {&txtSuorTosno, "txtSuorTosno", "Suor. tos.no"},
        {&txtAsiakkaanNimi, "txtAsiakkaanNimi", "As. nimi"},
        {&txtAsiakkaanLisanimi, "txtAsiakkaanLisanimi", "As. lisänimi"},
        {&txtAsiakkaanOsoite, "txtAsiakkaanOsoite", "As. osoite"},
        {&txtAsiakkaanPaikka, "txtAsiakkaanPaikka", "As. paikka"},
        {&txtAsiakkaanPuhelin, "txtAsiakkaanPuhelin", "As. puhelin"},
    };
    // The boxes exist only after this call fills the member pointers, so the connections below
    // must follow it.
    const int korkeus = LuoKasinkentat(*this, kentat, int(std::size(kentat)));
    txtAvoinnaMk = LuoPiilotettu(*this, "txtAvoinnaMk");
    txtLaskutettuMk = LuoPiilotettu(*this, "txtLaskutettuMk");
    LuoKasinpainikkeet(*this, korkeus, cmdOK, cmdPeruuta);

    txtSuoritusMk->Change.connect(this, &frmKirjaaEnsu::txtSuoritusMk_Change);
    cmdOK->Click.connect(this, &frmKirjaaEnsu::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKirjaaEnsu::cmdPeruuta_Click);
}

void frmKirjaaEnsu::Form_Load()
{
    AlustaLomake(*this);
}

void frmKirjaaEnsu::Form_Activate()
{
    txtAsno->setFocus();
}

// The close box cancels, as "&Peruuta" does.
void frmKirjaaEnsu::Form_QueryUnload(int& cancel, int unloadMode)
{
    if (unloadMode == forms::vbFormControlMenu) {
        // Refusing the unload keeps the form and its boxes; cmdPeruuta_Click only hides it, which
        // ends the modal showing.
        cancel = 1;
        cmdPeruuta_Click();
    }
}

// Read as the payment window reads its amounts: "1.234,50" is 1234.5.
void frmKirjaaEnsu::txtSuoritusMk_Change()
{
    txtAvoinnaMk->setText(vb::Format(vb::Variant(-rsYleisVal(txtSuoritusMk->text()))));
}

void frmKirjaaEnsu::cmdOK_Click()
{
    // Set before the checks: if one fails the window stays open, and cmdPeruuta_Click puts -1 back
    // should the user then give up.
    Peruttu = 0;
    const QString paiva = txtSuorituspaiva->text();
    if (paiva.isEmpty()) {
        forms::MsgBox(QStringLiteral("Syötä suorituspäivä"));
        return;
    }
    if (!vb::IsDate(paiva)) {
        forms::MsgBox(QStringLiteral("Syötä suorituspäiväksi kelvollinen päivämäärä"));
        return;
    }
    // As the payment window: the amount must be given, and as a number.
    if (!rsLuvutKelpaavat({txtSuoritusMk}, txtSuoritusMk))
        return;
    // A failed save leaves the window open with its boxes still filled, so the user can try again.
    if (TallennaEnnakkosuoritus(*this))
        Hide();
}

void frmKirjaaEnsu::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

} // namespace kolvek
