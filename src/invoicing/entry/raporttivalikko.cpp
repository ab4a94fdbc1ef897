/*
 * Builds the WHERE conditions for invoice and receipt lists and runs the menu actions that use
 * them: lists by period, by session or for today, a period list on screen, and mailing labels. An
 * action asks for its period or title, makes the condition text and then hands it to the caller's
 * routine or opens the ledger query itself. Dialog results travel through shared state: Peruttu
 * must be set to -1 before a dialog opens, and the dates are read from frmJakso after it closes.
 * Errors are caught in each action and reported under its menu handler's name.
 */
#include "invoicing/entry/raporttivalikko.h"

#include "invoicing/options/frmJakso.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "registers/labels/tarrat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmLasku";

// The dates and the session put into the conditions all pass through here, so that they enter the
// SQL as quoted text.
QString lainattu(const QString& arvo)
{
    return jet::sql::quoteText(arvo);
}

QString lyhytPvm(double pvm)
{
    return vb::CStr(vb::Variant::fromDate(pvm));
}

// A typed date in the short date form; text that is no date raises.
QString pvmTekstina(const QString& teksti)
{
    return lyhytPvm(vb::CDate(teksti));
}

// Both end days belong to the period, so the same day given twice selects that one day. The column
// is converted with CDate to compare dates and not text. The three values go into one arg call,
// which keeps a percent sign in a value from being taken as a place marker.
QString jaksonTesti(const char* sarake, const QString& alku, const QString& loppu)
{
    const QString s = QString::fromUtf8(sarake);
    return QStringLiteral("CDate([%1]) >= DateValue(%2) AND CDate([%1]) <= DateValue(%3)")
        .arg(s, lainattu(alku), lainattu(loppu));
}

QString reskontranTesti(const QString& alku, const QString& loppu)
{
    return jaksonTesti("Laskun pvm", alku, loppu);
}

// The header conditions test this column, while the ledger conditions test "Laskun pvm"; the two
// kinds are not interchangeable between queries.
QString otsikonTesti(const QString& alku, const QString& loppu)
{
    return jaksonTesti("Päivämäärä", alku, loppu);
}

QString istunto()
{
    return lainattu(NykyinenIstunto);
}

// A number ending in K is a receipt: "1024K" meets Kuitti and "1024" meets EiKuitti. A Null number
// meets neither, as a comparison with Null is not true in SQL.
const QString EiKuitti = QStringLiteral("Right([Laskunnumero],1) <> 'K'");
const QString Kuitti = QStringLiteral("Right([Laskunnumero],1) = 'K'");

// frmJakso with the kind and caption; false when cancelled. A dialog
// closed any other way counts as cancelled.
bool kysyJakso(const QString& laji, const QString& kuvateksti)
{
    JaksoraportinLaji = laji;
    frmJakso& jakso = forms::get<frmJakso>();
    jakso.setCaption(kuvateksti);
    // Preset to cancelled, so the answer is true only if the dialog itself sets the flag to 0.
    Peruttu = -1;
    jakso.Show(forms::vbModal);
    return Peruttu == 0;
}

// The labels of ledger rows: name, second name, address and post office.
TarraSarakkeet reskontranTarrasarakkeet()
{
    // These are column positions in the SELECT * of Postitustarrat, so they depend on the column
    // order of Reskontra.
    return {0, 30, 31, 32, 33};
}

int kokonaisluvuksi(const QString& teksti)
{
    return vb::CInt(fe_yleisval(teksti));
}

void tulostaTarrat(jet::Recordset& rs, const TarrojenKohde& kohde)
{
    if (kohde.matriisille) {
        se_rsTarratMatriisille(rs, kohde.portti, kokonaisluvuksi(kohde.riveja), reskontranTarrasarakkeet());
        return;
    }
    // The matrix branch has returned by now, since it prints to a port and needs no chosen
    // printer. After the sheets the selection is called again with an empty name, and the same
    // call is given to siivoten as its cleanup.
    se_ValitseTulostin(kohde.tulostin);
    siivoten([&] {
        TarratPaperille(rs, kokonaisluvuksi(kohde.rinnan), kokonaisluvuksi(kohde.allekkain),
                        reskontranTarrasarakkeet());
    }, [] { se_ValitseTulostin(QString()); });
    se_ValitseTulostin(QString());
}

} // namespace

// Tila is compared as text. A row with Tila '2' and number "1024" is selected; the same row with
// Tila '4' or with number "1024K" is not.
QString fe_LaskujenEhto(const QString& alku, const QString& loppu)
{
    return QStringLiteral("(Tila >= '1' AND Tila <= '3') AND (") + reskontranTesti(alku, loppu) + QStringLiteral(") AND (")
           + EiKuitti + u')';
}

QString fe_KuittienEhto(const QString& alku, const QString& loppu)
{
    return QStringLiteral("(Tila = '5') AND (") + reskontranTesti(alku, loppu) + QStringLiteral(") AND (") + Kuitti
           + u')';
}

QString fe_OtsikkojenEhto(const QString& alku, const QString& loppu)
{
    return u'(' + otsikonTesti(alku, loppu) + QStringLiteral(") AND (") + EiKuitti + u')';
}

// Selects the same rows as fe_OtsikkojenEhto, only without brackets around the two parts. The
// parts are joined by AND, so a caller adding an OR must bracket the whole text.
QString fe_AlvLaskujenEhto(const QString& alku, const QString& loppu)
{
    return otsikonTesti(alku, loppu) + QStringLiteral(" AND ") + EiKuitti;
}

QString fe_AlvKuittienEhto(const QString& alku, const QString& loppu)
{
    return otsikonTesti(alku, loppu) + QStringLiteral(" AND ") + Kuitti;
}

// Tila alone tells the invoices here; the ending of the number is not tested, unlike in
// fe_LaskujenEhto. The session is read when the text is built, so a later change of
// NykyinenIstunto does not affect it.
QString fe_IstunnonLaskujenEhto()
{
    return QStringLiteral("(Tila >= '1' AND Tila <= '3') AND (Istunto = ") + istunto() + u')';
}

QString fe_IstunnonKuittienEhto()
{
    return QStringLiteral("(Tila = '5') AND (Istunto = ") + istunto() + QStringLiteral(") AND (") + Kuitti + u')';
}

QString fe_IstunnonAlvLaskujenEhto()
{
    return QStringLiteral("Istunto = ") + istunto() + QStringLiteral(" AND ") + EiKuitti;
}

QString fe_IstunnonAlvKuittienEhto()
{
    return QStringLiteral("Istunto = ") + istunto() + QStringLiteral(" AND ") + Kuitti;
}

// The condition comes as a function because the period is known only after the dialog. Text that
// is no date raises before rutiini is called, and the error is reported under kutsurivi and
// kasittelija.
void JaksonLista(int kutsurivi, const QString& kasittelija, const QString& laji, const QString& kuvateksti,
                 Jaksoehto ehto, const Listarutiini& rutiini)
{
    suojattu(kutsurivi, Moduuli, kasittelija, OsoitinPalautetaan, [&] {
        if (!kysyJakso(laji, kuvateksti))
            return;
        const frmJakso& jakso = forms::get<frmJakso>();
        const QString alku = pvmTekstina(jakso.txtAlku->text());
        const QString loppu = pvmTekstina(jakso.txtLoppu->text());
        rutiini(jakso.txtOtsikko->text(), ehto(alku, loppu));
    });
}

// Takes a finished condition, since the session needs no asking. Either a missing title or a
// Peruttu still other than 0 cancels; an empty title that was accepted goes on to rutiini.
void IstunnonLista(int kutsurivi, const QString& kasittelija, const QString& kuvateksti, const QString& oletus,
                   const QString& ehto, const Listarutiini& rutiini)
{
    suojattu(kutsurivi, Moduuli, kasittelija, OsoitinPalautetaan, [&] {
        Peruttu = -1;
        const std::optional<QString> otsikko = KysyListanOtsikko(kuvateksti, oletus);
        if (!otsikko || Peruttu != 0)
            return;
        rutiini(*otsikko, ehto);
    });
}

void TamanPaivanLista(int kutsurivi, const QString& kasittelija, Jaksoehto ehto, const Listarutiini& rutiini)
{
    suojattu(kutsurivi, Moduuli, kasittelija, OsoitinPalautetaan, [&] {
        // Set here because kysyJakso, which sets it for the period lists, is not called.
        JaksoraportinLaji = QString::fromUtf8(JaksolajiLaskujenKasiresk);
        // Read once, so the title and both ends of the period show the same day even if midnight
        // passes meanwhile.
        const QString tanaan = lyhytPvm(vb::Date());
        rutiini(QStringLiteral("Laskutetut ") + tanaan, ehto(tanaan, tanaan));
    });
}

// The condition must name columns of Reskontra, as the text from fe_LaskujenEhto does.
QString fe_JaksoRuudulleLause(const QString& ehto)
{
    return QStringLiteral("SELECT [Asiakkaan nimi], Laskunnumero, [Laskun pvm], [Laskutettu mk] AS Laskutettu "
                          "FROM Reskontra WHERE ")
           + ehto;
}

void JaksoRuudulle()
{
    suojattu(4047, Moduuli, "mnuLaskutuslistaRuudulle_Click", OsoitinPalautetaan, [] {
        if (!kysyJakso(QString::fromUtf8(JaksolajiLaskujenKasiresk),
                       QStringLiteral("Laskutuslista valitulta jaksolta ruudulle")))
            return;
        const frmJakso& jakso = forms::get<frmJakso>();
        // Both dates are converted before the hourglass is shown, so a mistyped date raises while
        // the pointer is still normal.
        const QString ehto =
            fe_LaskujenEhto(pvmTekstina(jakso.txtAlku->text()), pvmTekstina(jakso.txtLoppu->text()));
        forms::setMousePointer(forms::vbHourglass);
        jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                                .OpenRecordset(fe_JaksoRuudulleLause(ehto), jet::dbOpenSnapshot);
        se_RsRuudulle(rs);
        forms::setMousePointer(forms::vbDefault);
    });
}

// Index 0 prints labels for the current session, any other index for a period asked from the user.
void Postitustarrat(int indeksi)
{
    // Declared outside the guarded part so that the error handler can close whatever was opened.
    jet::Database db;
    jet::Recordset rs;
    kasitellen([&] {
        // The session branch shows no period dialog, so the flag must start as not cancelled for
        // the test after KysyTarrojenKohde.
        Peruttu = 0;
        QString ehto;
        if (indeksi == 0) {
            ehto = QStringLiteral("Istunto = ") + istunto();
        } else {
            frmJakso& jakso = forms::get<frmJakso>();
            const QString tanaan = lyhytPvm(vb::Date());
            // kysyJakso is not used because this dialog has no report kind and opens with today as
            // both dates.
            JaksoraportinLaji.clear();
            jakso.setCaption(QStringLiteral("Postitustarrat valitulta jaksolta"));
            jakso.txtAlku->setText(tanaan);
            jakso.txtLoppu->setText(tanaan);
            Peruttu = -1;
            jakso.Show(forms::vbModal);
            if (Peruttu != 0)
                return;
            ehto = fe_LaskujenEhto(pvmTekstina(jakso.txtAlku->text()), pvmTekstina(jakso.txtLoppu->text()));
        }
        forms::setMousePointer(forms::vbHourglass);
        db = jet::OpenDatabase(LaskutusTietokannanPolku);
        rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehto, jet::dbOpenSnapshot);
        // An empty result ends here, before the user is asked where to print. The pointer is
        // restored first so that the message does not appear under an hourglass.
        if (rs.Eof()) {
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Ei tulostettavaa"));
            return;
        }
        forms::setMousePointer(forms::vbDefault);
        const std::optional<TarrojenKohde> kohde = KysyTarrojenKohde();
        if (!kohde || Peruttu != 0) {
            // A missing target may come with Peruttu at 0; both ways of cancelling leave the flag
            // at -1.
            Peruttu = -1;
            return;
        }
        tulostaTarrat(rs, *kohde);
        rs.Close();
        db.Close();
    }, [&] {
        // An error raised while closing is swallowed so that it cannot keep the report from being
        // made. The tests skip what was never opened, as when OpenDatabase itself fails.
        nielaise("the report below tells what went wrong", [&] {
            if (rs)
                rs.Close();
            if (db)
                db.Close();
        });
        raportoi(0, Moduuli, "mnuPostitustarrat_Click", OsoitinPalautetaan);
    });
}

} // namespace kolvek
