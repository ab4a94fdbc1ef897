/*
 * Fills the limited card set zzRajattu with the customers invoiced within a date range. The form
 * checks two typed dates and hands them to OstaneetRajattuun, which collects customer numbers from
 * the invoice headers and then replaces the set with those customers' cards. Both buttons store
 * the typed texts in a company folder file, from which loading the form brings them back. After a
 * successful run the form closes first, and then frmRajattu reads its data again to show the new
 * set.
 */
#include "registers/filtered/frmAkOstaneet.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "registers/filtered/frmRajattu.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("akostane.oma");
}

// The header's dates are compared as dates: both ends are bound as values,
// so what was typed never becomes part of the statement.
const QString OstaneetLause = QStringLiteral(
    "SELECT Asiakasnumero FROM Laskuotsikot WHERE CDate([Päivämäärä]) BETWEEN DateValue(?) AND DateValue(?) "
    "GROUP BY Asiakasnumero");

// A text box holding no date gets the message and the focus.
bool onPaiva(forms::TextBox* laatikko, const QString& kehotus)
{
    // An empty box is no date either, so neither end of the range can be left open.
    if (vb::IsDate(laatikko->text()))
        return true;
    // The prompt breaks off after "esim. muodossa ", and today's date completes it as an example
    // of the form to type.
    forms::MsgBox(kehotus + vb::CStr(vb::Variant::fromDate(vb::Date())));
    laatikko->setFocus();
    return false;
}

} // namespace

// Both texts must already be valid dates, because DateValue in the statement converts them. The
// open register must have a Numero field, as its source table supplies the cards.
void OstaneetRajattuun(const QString& alku, const QString& loppu)
{
    // The numbers are read first and the set is replaced in one transaction:
    // a billing database that cannot be read leaves the set as it was.
    QList<vb::Variant> numerot;
    jet::Database laskut = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
    jet::Recordset ostaneet =
        laskut.OpenRecordset(OstaneetLause, {vb::Variant(alku), vb::Variant(loppu)}, jet::dbOpenSnapshot);
    // GROUP BY yields each customer once, so five invoices to one customer still give one card in
    // the set.
    for (; !ostaneet.Eof(); ostaneet.MoveNext())
        numerot << ostaneet.Fields().Item(0).Value();
    ostaneet.Close();
    laskut.Close();

    jet::Database kortisto = jet::OpenDatabase(KortistoTietokanta);
    // A table name cannot be bound as a parameter, so it is joined into the text; the number is
    // bound.
    const QString haku = QStringLiteral("SELECT * FROM [") + KortistoLahdetaulu + QStringLiteral("] WHERE Numero = ?");
    jet::Transaction muutos(kortisto);
    kortisto.Execute(QStringLiteral("DELETE * FROM zzRajattu"));
    jet::Recordset rajattu = kortisto.OpenRecordset(QStringLiteral("zzRajattu"), jet::dbOpenDynaset);
    for (const vb::Variant& numero : numerot) {
        jet::Recordset kortti = kortisto.OpenRecordset(haku, {numero}, jet::dbOpenSnapshot);
        // A number on an invoice with no card in the register is passed over.
        if (!kortti.Eof()) {
            rajattu.AddNew();
            // Values are copied by position, not by name: zzRajattu needs the source table's
            // columns in the same order, and a column added to one must be added to the other.
            for (int i = 0; i < kortti.Fields().Count(); ++i)
                rajattu.Fields().Item(i).setValue(kortti.Fields().Item(i).Value());
            rajattu.Update();
        }
        kortti.Close();
    }
    rajattu.Close();
    muutos.Commit();
    kortisto.Close();
}

frmAkOstaneet::frmAkOstaneet() : Form(QStringLiteral("frmAkOstaneet"))
{
    setCaption(QStringLiteral("Osakortistoon ostaneet"));
    setClientSize(4800, 2280);
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(QStringLiteral("Syötä ajanjakso, jolla ostaneet viedään rajattuun osakortistoon"));
    lblOhje->setWordWrap(true);
    lblOhje->move(120, 120, 4560, 480);
    txtAlku = SijoitettuKentta(this, QStringLiteral("txtAlku"), 1560, 780, 1560);
    lblAlku = SijoitettuSeloste(this, QStringLiteral("lblAlku"), QStringLiteral("Alkupäivä"), 120, 780, 1380);
    txtLoppu = SijoitettuKentta(this, QStringLiteral("txtLoppu"), 1560, 1200, 1560);
    lblLoppu = SijoitettuSeloste(this, QStringLiteral("lblLoppu"), QStringLiteral("Loppupäivä"), 120, 1200, 1380);
    cmdOK = OKPainike(this);
    cmdOK->move(1920, 1740, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    // The right edge, 3345 + 1335 = 4680, lines up with that of lblOhje, 120 + 4560.
    cmdPeruuta->move(3345, 1740, 1335, 420);
    cmdOK->Click.connect(this, &frmAkOstaneet::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmAkOstaneet::cmdPeruuta_Click);
}

void frmAkOstaneet::Form_Load()
{
    suojattu(111, "frmAkOstaneet", "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        se_LueOletustekstit(tilatiedosto(), *this);
    });
}

void frmAkOstaneet::cmdOK_Click()
{
    suojattu(110, "frmAkOstaneet", "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The end date is checked only once the start date passes, so one click gives at most one
        // message.
        if (!onPaiva(txtAlku, QStringLiteral("Syötä alkupäivä esim. muodossa "))
            || !onPaiva(txtLoppu, QStringLiteral("Syötä loppupäivä esim. muodossa ")))
            return;
        forms::setMousePointer(forms::vbHourglass);
        OstaneetRajattuun(txtAlku->text(), txtLoppu->text());
        // Must come before Unload, as the texts are read from the form's own boxes.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
        forms::get<frmRajattu>().datRajattu->Refresh();
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmAkOstaneet::cmdPeruuta_Click()
{
    suojattu(111, "frmAkOstaneet", "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        // Cancelling keeps the typed texts too, without checking that they are dates.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

} // namespace kolvek
