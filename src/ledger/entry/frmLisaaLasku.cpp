/*
 * Builds and runs the window where an open invoice is typed in. The constructor creates the boxes
 * from a table and connects the handlers; a change in the invoiced amount is copied at once to the
 * hidden open amount. "&OK" checks the dates, then the amounts, and lets TallennaKasinlasku write
 * the row, hiding the window only on success. Peruttu tells the caller whether the window was
 * accepted or cancelled.
 */
#include "ledger/entry/frmLisaaLasku.h"

#include "ledger/entry/kasinkentat.h"
#include "ledger/entry/kasinkirjaus.h"
#include "ledger/model/rsyleiset.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

#include <iterator>

namespace kolvek {

frmLisaaLasku::frmLisaaLasku() : Form(QStringLiteral("frmLisaaLasku"))
{
    setCaption(QStringLiteral("Lisää lasku käsin"));
    // Sixteen lines give eight per column, so "Kassasumma" is the first one on the right. Moving a
    // line here moves it on screen.
    const Kasinkentta kentat[] = {
        {&txtAsno, "txtAsno", "Asiakasnumero"},
        {&txtLsno, "txtLsno", "Laskunnumero"},
        {&txtViite, "txtViite", "Viitenumero"},
        {&txtLaskunPvm, "txtLaskunPvm", "Laskun pvm"},
        {&txtLaskunTosno, "txtLaskunTosno", "Laskun tos.no"},
        {&txtLaskutettuMk, "txtLaskutettuMk", "Laskutettu"},
        {&txtErapaiva, "txtErapaiva", "Eräpäivä"},
        {&txtKassaPvm, "txtKassaPvm", "Kassa-ale pvm"},
        {&txtKassaMk, "txtKassaMk", "Kassasumma"},
        {&txtAsiakkaanNimi, "txtAsiakkaanNimi", "As. nimi"},
        {&txtAsiakkaanLisanimi, "txtAsiakkaanLisanimi", "As. lisänimi"},
        {&txtAsiakkaanOsoite, "txtAsiakkaanOsoite", "As. osoite"},
        {&txtAsiakkaanPaikka, "txtAsiakkaanPaikka", "As. paikka"},
        {&txtAsiakkaanPuhelin, "txtAsiakkaanPuhelin", "As. puhelin"},
        {&txtKorkoprosentti, "txtKorkoprosentti", "Korkoprosentti"},
        {&txtMaksuehto, "txtMaksuehto", "Maksuehto"},
    };
    // Fills the member pointers through the table; nothing may use a box before this.
    const int korkeus = LuoKasinkentat(*this, kentat, int(std::size(kentat)));
    txtAvoinnaMk = LuoPiilotettu(*this, "txtAvoinnaMk");
    LuoKasinpainikkeet(*this, korkeus, cmdOK, cmdPeruuta);

    txtLaskutettuMk->Change.connect(this, &frmLisaaLasku::txtLaskutettuMk_Change);
    cmdOK->Click.connect(this, &frmLisaaLasku::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLisaaLasku::cmdPeruuta_Click);
}

void frmLisaaLasku::Form_Load()
{
    AlustaLomake(*this);
}

void frmLisaaLasku::Form_Activate()
{
    // naytaUutena's list leaves this box out, so it is emptied here instead.
    txtMaksuehto->setText(QString());
    txtAsno->setFocus();
}

// The close box cancels, as "&Peruuta" does.
void frmLisaaLasku::Form_QueryUnload(int& cancel, int unloadMode)
{
    if (unloadMode == forms::vbFormControlMenu) {
        cancel = 1;
        cmdPeruuta_Click();
    }
}

void frmLisaaLasku::txtLaskutettuMk_Change()
{
    // A new invoice is wholly open. This copies the text as typed; TallennaKasinlasku later
    // replaces both boxes with the formatted number.
    txtAvoinnaMk->setText(txtLaskutettuMk->text());
}

void frmLisaaLasku::cmdOK_Click()
{
    Peruttu = 0;
    const QString laskunPvm = txtLaskunPvm->text();
    // Only the first failing date is reported, in the order of the tests. The invoice date is
    // required, while the due date and the cash discount date may be empty and are then stored as
    // Null.
    QString viesti;
    if (laskunPvm.isEmpty())
        viesti = QStringLiteral("Syötä laskulle päivämäärä");
    else if (!vb::IsDate(laskunPvm))
        viesti = QStringLiteral("Syötä laskulle kelvollinen päivämäärä");
    else if (!txtErapaiva->text().isEmpty() && !vb::IsDate(txtErapaiva->text()))
        viesti = QStringLiteral("Syötä eräpäiväksi kelvollinen päivämäärä");
    else if (!txtKassaPvm->text().isEmpty() && !vb::IsDate(txtKassaPvm->text()))
        viesti = QStringLiteral("Syötä kassa-alennetun summan päiväykseksi kelvollinen päivämäärä");
    if (!viesti.isEmpty()) {
        forms::MsgBox(viesti);
        return;
    }
    // Empty is 0; text that is no number is refused, not saved as 0.
    if (!rsLuvutKelpaavat({txtLaskutettuMk, txtKassaMk}))
        return;
    // On false the window stays open and keeps what was typed.
    if (TallennaKasinlasku(*this))
        Hide();
}

void frmLisaaLasku::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

} // namespace kolvek
