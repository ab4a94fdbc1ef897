/*
 * Runs a series of payments from one dialog and also opens the payment window for a single row.
 * KirjaaSuorituksia starts the series and shows the dialog; SeuraavaKirjattavaOK then takes an
 * invoice number or a search key, opens the payment window or the search, and the flow returns to
 * the dialog until LopetaSarja. The payments made are listed in a temporary database held by
 * AiemminKirjatutKanta and AiemminKirjatutRs, and that recordset being set is what tells the rest
 * of the program that a series is running.
 */
#include "ledger/payments/suoritussarja.h"

#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/payments/frmSeuraavaKirjattava.h"
#include "ledger/payments/suorituksenkirjaus.h"
#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "platform/forms/datacontrol.h"
#include "ledger/views/rsnayta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

#include <QFile>

namespace kolvek {

namespace {

const char* const Moduuli = "RsSuoritukset";
const char* const Sarjaikkuna = "frmSeuraavaKirjattava";
// The payment window's save and cancel compare HakuKonteksti with this text, and with the same
// text plus a plus sign, as literals of their own. A change here has to be made there too.
const QString Sarjakonteksti = QStringLiteral("kirjaa suoritus");

// Joined without a separator, so YritysKansio must end with one.
QString sarjanTiedosto()
{
    return YritysKansio + QStringLiteral("~aiemkir.tmp");
}

// The payment window on table Reskontra of the ledger database.
frmKirjaaSuoritus& suoritusikkunaReskontraan()
{
    // Both ways into the payment window come through here first, because the FindFirst calls need
    // a recordset opened by this Refresh.
    frmKirjaaSuoritus& f = forms::get<frmKirjaaSuoritus>();
    f.datKirjattava->setDatabaseName(ReskontraTietokanta);
    f.datKirjattava->setRecordSource(QStringLiteral("Reskontra"));
    f.datKirjattava->Refresh();
    return f;
}

} // namespace

bool SarjaKaynnissa()
{
    return !AiemminKirjatutRs.isNothing();
}

// Either picks up the list of a series still open or creates an empty one. The global recordset is
// set last, so SarjaKaynnissa stays false if making the file fails.
void AiemminKirjatutAloita()
{
    suojattu(0, Moduuli, "AiemminKirjatutAloita", OsoitinPalautetaan, [] {
        const QString polku = sarjanTiedosto();
        // A series never closed still holds its file: it goes on with its rows.
        if (jet::IsDatabaseOpen(polku)) {
            AiemminKirjatutKanta = jet::OpenDatabase(polku);
            AiemminKirjatutRs = AiemminKirjatutKanta.OpenRecordset(QStringLiteral("Aiemmin kirjatut"), jet::dbOpenDynaset);
            return;
        }
        // Made anew in a file of the program's own renamed in: nothing
        // standing at the name is written through.
        se_TeeTyokantaPaikalleen(polku, [](jet::Database& kanta) {
            kanta.Execute(QStringLiteral(
                "CREATE TABLE [Aiemmin kirjatut] (Laskunnumero TEXT(255), [Asiakkaan nimi] TEXT(255), Maksettu DOUBLE, "
                "Maksupäivä TEXT(255))"));
        });
        AiemminKirjatutKanta = jet::OpenDatabase(polku);
        AiemminKirjatutRs = AiemminKirjatutKanta.OpenRecordset(QStringLiteral("Aiemmin kirjatut"), jet::dbOpenDynaset);
    });
}

void AiemminKirjatutLopeta()
{
    suojattu(0, Moduuli, "AiemminKirjatutLopeta", OsoitinPalautetaan, [] {
        // The globals are emptied before anything is closed. Even if a Close fails, SarjaKaynnissa
        // then says no and nobody gets a half-closed recordset.
        jet::Recordset rs = AiemminKirjatutRs;
        jet::Database kanta = AiemminKirjatutKanta;
        AiemminKirjatutRs = jet::Recordset();
        AiemminKirjatutKanta = jet::Database();
        if (!rs.isNothing())
            rs.Close();
        if (!kanta.isNothing())
            kanta.Close();
    });
}

// The series list and the payment window's data must be ready before the dialog opens, since its
// OK button uses both. The given number is placed in the field as the first proposal, and the
// modal Show holds this call until the dialog is hidden.
void KirjaaSuorituksia(const QString& laskunnumero)
{
    suojattu(0, Moduuli, "KirjaaSuorituksia", OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        AiemminKirjatutAloita();
        suoritusikkunaReskontraan();
        frmSeuraavaKirjattava& d = forms::get<frmSeuraavaKirjattava>();
        d.txtLsno->setText(laskunnumero);
        forms::setMousePointer(forms::vbDefault);
        SeuraavaKirjattavaAktivoituu();
        d.Show(forms::vbModal);
    });
}

void KirjaaSuoritus(const QString& reskontratunniste)
{
    suojattu(0, Moduuli, "KirjaaSuoritus", OsoitinPalautetaan, [&] {
        // A search for it would leave the window on another invoice.
        if (!OmaReskontratunniste(reskontratunniste)) {
            IlmoitaTunnisteetonRivi(QStringLiteral("kirjata maksetuksi"));
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        frmKirjaaSuoritus& f = suoritusikkunaReskontraan();
        // The row has to be current before AvaaSuoritusikkuna, which takes its proposals from the
        // labels of the shown invoice.
        f.datKirjattava->Recordset().FindFirst(QStringLiteral("Reskontratunniste = ")
                                               + jet::sql::quoteText(reskontratunniste));
        forms::setMousePointer(forms::vbDefault);
        AvaaSuoritusikkuna();
        f.Show(forms::vbModal);
    });
}

// Brings the dialog up to date: the list, its last row and the selected entry text. It is called
// both before the dialog is shown and after a payment. Setting the focus comes last, so an error 5
// from it costs none of the earlier steps.
void SeuraavaKirjattavaAktivoituu()
{
    frmSeuraavaKirjattava& d = forms::get<frmSeuraavaKirjattava>();
    suojattu(0, Sarjaikkuna, "Form_Activate", OsoitinPalautetaan, [&] {
        sietaen({5}, [&] {
            if (SarjaKaynnissa() && d.datAiemminKirjatut->Recordset() != AiemminKirjatutRs) {
                d.datAiemminKirjatut->setRecordset(AiemminKirjatutRs);
                d.grdAiemminKirjatut->ReBind();
            }
            // Eof and Bof together mean an empty list, as at the start of a series, where MoveLast
            // would fail.
            if (SarjaKaynnissa() && !(AiemminKirjatutRs.Eof() && AiemminKirjatutRs.Bof()))
                AiemminKirjatutRs.MoveLast();
            // Column 2 is the third one, Maksettu, as the table is created above.
            if (d.grdAiemminKirjatut->columnCount() > 2)
                d.grdAiemminKirjatut->Columns(2).setNumberFormat(QStringLiteral("### ### ### ##0.00"));
            d.txtLsno->setSelStart(0);
            d.txtLsno->setSelLength(d.txtLsno->text().size());
            d.txtLsno->setFocus();
        });
    });
}

void LopetaSarja()
{
    suojattu(0, Sarjaikkuna, "cmdPeruuta_Click", OsoitinPalautetaan, [] {
        forms::get<frmSeuraavaKirjattava>().Hide();
        // Looked up with findForm, so a payment window that does not exist is simply passed over.
        if (forms::Form* f = forms::findForm(QStringLiteral("frmKirjaaSuoritus")))
            f->Hide();
        AiemminKirjatutLopeta();
        UudistaNakyvatTiedot(QStringLiteral("Avoimet"));
    });
}

// The first character selects the search: + the end of a reference number, a double quote part of
// a customer name, an apostrophe a customer number, $ an open amount. Anything else is an invoice
// number looked up directly, and an empty field ends the series.
void SeuraavaKirjattavaOK()
{
    suojattu(0, Sarjaikkuna, "cmdOK_Click", OsoitinPalautetaan, [] {
        frmSeuraavaKirjattava& d = forms::get<frmSeuraavaKirjattava>();
        const QString teksti = d.txtLsno->text();
        if (teksti.isEmpty()) {
            LopetaSarja();
            return;
        }
        const QChar alku = teksti.at(0);
        if (alku != u'+' && alku != u'"' && alku != u'\'' && alku != u'$') {
            frmKirjaaSuoritus& f = forms::get<frmKirjaaSuoritus>();
            jet::Recordset rs = f.datKirjattava->Recordset();
            // Moves the payment window's own data to the first open or partly paid row with that
            // number. If there is none, the typed text stays in the field to be corrected.
            rs.FindFirst(QStringLiteral("Laskunnumero = ") + jet::sql::quoteText(teksti)
                         + QStringLiteral(" AND (Tila = '1' OR Tila = '2')"));
            if (rs.NoMatch()) {
                forms::MsgBox(QStringLiteral("Laskua numero ") + teksti + QStringLiteral(" ei löytynyt!"));
                return;
            }
            d.txtLsno->setText(QString());
            if (!f.visible()) {
                AvaaSuoritusikkuna();
                f.Show(forms::vbModal);
            }
            // Reached once the modal payment window has closed, so the list now shows the payment
            // just made.
            SeuraavaKirjattavaAktivoituu();
            return;
        }

        const QString arvo = teksti.mid(1);
        // The search must be there before the dialog hides: otherwise the
        // user stays in the series.
        if (!Hae.saatavilla())
            return;
        jet::Recordset haettava;
        QString ehto;
        QString konteksti = Sarjakonteksti;
        if (alku == u'+') {
            // Reference numbers are searched in the table itself, so the condition has to limit
            // the state; the other keys search the rows of the open invoices window, whose columns
            // have a z prefix.
            haettava = jet::OpenDatabase(ReskontraTietokanta)
                           .OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot);
            konteksti = Sarjakonteksti + u'+';
            ehto = QStringLiteral("Viitenumero LIKE ") + jet::sql::quoteText(u'*' + arvo)
                   + QStringLiteral(" AND (Tila = '1' OR Tila = '2')");
        } else {
            const std::optional<jet::Recordset> nakyma = AvoimienLaskujenRs();
            if (!nakyma)
                return;
            haettava = *nakyma;
            if (alku == u'"')
                ehto = QStringLiteral("[zAsiakkaan nimi] LIKE ") + jet::sql::quoteText(u'*' + arvo + u'*');
            else if (alku == u'\'')
                ehto = QStringLiteral("[zAsiakasnumero] = ") + jet::sql::quoteText(arvo);
            else
                ehto = QStringLiteral("[zAvoinna mk] = ")
                       + vb::Format(vb::Variant(fe_yleisval(arvo))).replace(u',', u'.');
        }
        // Hae receives only the condition; the rows and the context travel in these globals and
        // must be set before the call. The dialog is hidden meanwhile, and the payment window's
        // save or cancel shows it again.
        KortistoRs = haettava;
        HakuKonteksti = konteksti;
        d.Hide();
        Hae(ehto);
        d.txtLsno->setText(QString());
    });
}

void SeuraavaKirjattavaEtsi()
{
    suojattu(0, Sarjaikkuna, "cmdEtsi_Click", OsoitinPalautetaan, [] {
        if (!rsEtsi.saatavilla())
            return;
        const std::optional<jet::Recordset> nakyma = AvoimienLaskujenRs();
        if (!nakyma)
            return;
        // rsEtsi takes no arguments, so its input is set in the globals first, and only after the
        // open invoices have been obtained.
        KortistoRs = *nakyma;
        Peruttu = -1;
        rsEtsi();
    });
}

// Must run before the searches that use AvoimienLaskujenRs. The window is looked up at each call,
// not when the hook is set, so it may be opened or closed in between; with no window the call
// throws and the caller's guard takes over.
void se_KytkeSuoritukset()
{
    AvoimienLaskujenRs.aseta([] {
        auto* ikkuna = qobject_cast<frmAvoimetLaskut*>(forms::findForm(QStringLiteral("frmAvoimetLaskut")));
        if (!ikkuna)
            throw vb::Error(91, QStringLiteral("Avoimet laskut -ikkuna ei ole auki"));
        return ikkuna->datAvoimetLaskut->Recordset();
    });
}

} // namespace kolvek
