/*
 * Asks for a period and a list title. The title is built from JaksoraportinLaji and the two date
 * texts, and paivitaOtsikko refreshes it on every paint and on every change of a date. OK accepts
 * the dialog only when both texts are dates. Both buttons hide the form and leave the outcome in
 * the shared Peruttu.
 */
#include "invoicing/options/frmJakso.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmJakso";

// The examples start at x 3600, which is 165 past the right edge of the date fields (2100 + 1335 =
// 3435).
forms::Label* esimerkki(forms::Form* ikkuna, const QString& nimi, const QString& teksti, int y)
{
    return SijoitettuSeloste(ikkuna, nimi, teksti, 3600, y, 1800);
}

} // namespace

QString fe_JaksonOletusotsikko(const QString& laji, const QString& alku, const QString& loppu)
{
    const QString jakso = alku + QStringLiteral(" - ") + loppu;
    // The kinds are matched by their exact text. Some contain "ä", so the constants have to be
    // decoded as UTF-8 before comparing.
    if (laji == QString::fromUtf8(JaksolajiLaskujenAlv))
        return QStringLiteral("Laskujen ALV-erittely ") + jakso;
    if (laji == QString::fromUtf8(JaksolajiKuittienAlv))
        return QStringLiteral("Käteismyynnin ALV-erittely ") + jakso;
    if (laji == QString::fromUtf8(JaksolajiLaskujenKasiresk))
        return QStringLiteral("Laskutuslista ") + jakso;
    if (laji == QString::fromUtf8(JaksolajiKuittienKasiresk))
        return QStringLiteral("Käteismyyntilista ") + jakso;
    // Reached by JaksolajiOmaOtsikko and by unknown kinds; paivitaOtsikko takes the empty result
    // as "no built title".
    return QString();
}

frmJakso::frmJakso() : Form(QStringLiteral("frmJakso"))
{
    setCaption(QStringLiteral("Jakso"));
    setClientSize(5700, 2500);
    lblAlku = SijoitettuSeloste(this, QStringLiteral("lblAlku"), QStringLiteral("&Alkaen päivästä"), 240, 240, 1800);
    txtAlku = SijoitettuKentta(this, QStringLiteral("txtAlku"), 2100, 240, 1335);
    lblAlkuEsim = esimerkki(this, QStringLiteral("lblAlkuEsim"), QStringLiteral("esim. 1.5.1997"), 240);
    lblLoppu = SijoitettuSeloste(this, QStringLiteral("lblLoppu"), QStringLiteral("pää&ttyen päivään"), 240, 720, 1800);
    txtLoppu = SijoitettuKentta(this, QStringLiteral("txtLoppu"), 2100, 720, 1335);
    lblLoppuEsim = esimerkki(this, QStringLiteral("lblLoppuEsim"), QStringLiteral("esim. 31.5.1997"), 720);
    lblOtsikko = SijoitettuSeloste(this, QStringLiteral("lblOtsikko"), QStringLiteral("Ot&sikko"), 240, 1200, 1800);
    txtOtsikko = SijoitettuKentta(this, QStringLiteral("txtOtsikko"), 2100, 1200, 3360);
    cmdOK = OKPainike(this);
    cmdOK->move(2640, 1800, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4125, 1800, 1335, 420);
    // Connected once all the fields exist, because the handlers read both dates and write
    // txtOtsikko.
    txtAlku->Change.connect(this, &frmJakso::txtAlku_Change);
    txtLoppu->Change.connect(this, &frmJakso::txtLoppu_Change);
    cmdOK->Click.connect(this, &frmJakso::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmJakso::cmdPeruuta_Click);
}

// Paint empties the title of a kind without one, date edits leave it; the
// caller's own title is never touched.
void frmJakso::paivitaOtsikko(bool maalaus)
{
    if (JaksoraportinLaji == QString::fromUtf8(JaksolajiOmaOtsikko))
        return;
    const QString otsikko = fe_JaksonOletusotsikko(JaksoraportinLaji, txtAlku->text(), txtLoppu->text());
    if (!otsikko.isEmpty() || maalaus)
        txtOtsikko->setText(otsikko);
}

// The form is hidden between uses, not unloaded, so a load handler would not run for each showing.
// Painting picks up the kind that the caller has set since the last one.
void frmJakso::Form_Paint()
{
    suojattu(5003, Moduuli, "Form_Paint", OsoitinPalautetaan, [this] { paivitaOtsikko(true); });
}

void frmJakso::txtAlku_Change()
{
    suojattu(5004, Moduuli, "txtAlku_Change", OsoitinPalautetaan, [this] { paivitaOtsikko(false); });
}

void frmJakso::txtLoppu_Change()
{
    suojattu(5005, Moduuli, "txtLoppu_Change", OsoitinPalautetaan, [this] { paivitaOtsikko(false); });
}

void frmJakso::cmdOK_Click()
{
    suojattu(5001, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Returns before Peruttu is touched and before Hide, so the dialog stays open for
        // correcting the dates.
        if (!vb::IsDate(txtAlku->text()) || !vb::IsDate(txtLoppu->text())) {
            forms::MsgBox(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
            return;
        }
        Peruttu = 0;
        Hide();
        // Handles the pending window events, so the dialog can disappear from the screen before
        // the caller starts its work.
        forms::DoEvents();
    });
}

// Peruttu is set only by the two buttons in this class. A caller that wants a close from the
// window frame to count as a cancel has to preset it, as KysyEraAjo does for its own dialog.
void frmJakso::cmdPeruuta_Click()
{
    suojattu(5002, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        Hide();
    });
}

} // namespace kolvek
