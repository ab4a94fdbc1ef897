// Every ledger write from a window leaves every open ledger window showing
// what is stored: a payment by hand from the overdue view and from the
// open-invoices window, a set-off against a credit note, a row correction
// and the other roads; each window on its row, the active one still active.

#include "ledger/views/avoimetikkunat.h"

#include "ledger/entry/frmKirjaaEnsu.h"
#include "ledger/entry/frmLisaaLasku.h"
#include "ledger/entry/frmMuutaTietoja.h"
#include "ledger/entry/kasinkirjaus.h"
#include "ledger/entry/muutatietoja.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/mainwindow/avoimetvalikot.h"
#include "ledger/maintenance/palautaavoimeksi.h"
#include "ledger/payments/frmKirjaaSuoritus.h"
#include "ledger/payments/frmSeuraavaKirjattava.h"
#include "ledger/payments/suoritussarja.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmEraantyneetLaskut.h"
#include "ledger/views/frmKaikki.h"
#include "ledger/views/kaikki.h"
#include "ledger/views/myohassamaksetut.h"
#include "ledger/views/nakymatesti.h"
#include "ledger/views/suoritukset.h"
#include "platform/forms/containers.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <algorithm>

using namespace kolvek;

namespace {

// State 7 counts as open too, and the test is "not zero", so credits with a negative balance
// belong here. At the start it holds for the five rows of SetUp, which together have 1849.16 open.
const QString Avoimet = QStringLiteral("(Tila = '1' OR Tila = '2' OR Tila = '7') AND [Avoinna mk] <> 0");
// Due dates are compared as dates, because as text "5.3.2025" would sort after "15.3.2025". State
// 7 is left out. At the start rows 20, 21 and 23 match, with 1599.16 open: 1199.16 + 500 - 100.
const QString Eraantyneet = QStringLiteral("(Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0 "
                                           "AND CDate(Eräpäivä) < DateValue('15.3.2025')");

// Opens the ledger windows side by side, lets a test write through one of them, and then compares
// what each window shows with the table. The comparison reads the database on its own, so a window
// that was not refreshed differs from it.
class AvoimetIkkunat : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeMuutaTietoja();
        se_KytkeKaikki();
        se_KytkeKasinkirjaus();
        se_KytkeSuoritukset();
        se_KytkeReskontranakymat();
        NykyinenIstunto = QStringLiteral("20250315-1");
        // Chosen so that the views differ: row 22 is not yet due and belongs to another customer,
        // 23 is a credit of 100, and 24 is an advance without an invoice. Customer 1001 has
        // 1549.16 open over four rows.
        rivi("20", "20", "1", "1001", "20", "1.3.2025", 1199.16, 1199.16);
        rivi("21", "21", "1", "1001", "21", "5.3.2025", 500, 500);
        rivi("22", "22", "1", "1002", "22", "31.3.2025", 300, 300);
        rivi("23", "23", "1", "1001", "23H", "1.3.2025", -100, -100);
        rivi("0", "24", "7", "1001", "ENSU", "15.3.2025", 0, -50);
    }

    void TearDown() override
    {
        // The drivers may hold references to variables of the finished test, so they are taken
        // away for each window a test here may have set one for.
        for (const char* nimi : {"frmKirjaaSuoritus", "frmSeuraavaKirjattava", "frmKirjaaEnsu", "frmLisaaLasku",
                                 "frmMuutaTietoja"})
            forms::seams::clearModalDriver(QString::fromLatin1(nimi));
        // Ends a series that a failed test may have left running, before the base clears up around
        // its table.
        AiemminKirjatutLopeta();
        AvoimetTesti::TearDown();
    }

    // Invoice and ledger identifiers are given apart, because the advance has a ledger identifier
    // but "0" for its invoice. Invoice date and session are the same for each row.
    void rivi(const char* lasku, const char* tunniste, const char* tila, const char* asno, const char* numero,
              const char* erapaiva, double laskutettu, double avoinna)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                     "[Asiakkaan nimi], Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], "
                                     "[Avoinna mk], Istunto) VALUES (?, ?, ?, ?, ?, ?, '1.2.2025', ?, ?, ?, '5')"),
                      {QString::fromUtf8(lasku), QString::fromUtf8(tunniste), QString::fromUtf8(tila),
                       QString::fromUtf8(asno), QStringLiteral("Asiakas ") + QString::fromUtf8(asno),
                       QString::fromUtf8(numero), QString::fromUtf8(erapaiva), laskutettu, avoinna});
        kanta.Close();
    }

    // The windows a user has open: the home view, the overdue view, one
    // customer's open invoices, every ledger row, the payments of March and
    // the customer's late payments; the overdue view active.
    void avaaIkkunat()
    {
        // The order matters: the window opened last is the active one.
        NaytaAvoimetLaskutNyt();
        testtuki::asiakkaanAvoimet(QStringLiteral("1001"));
        NaytaKaikkiReskontratapahtumatNyt();
        NaytaSuoritukset(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"));
        NaytaMyohassaMaksetutAsJakso(QStringLiteral("1001"), QStringLiteral("1.1.2025"), QStringLiteral("31.12.2025"));
        NaytaEraantyneetLaskut();
    }

    static forms::DataControl& data(forms::Form& ikkuna)
    {
        // Takes the first data control of the window, so it suits windows whose list hangs on that
        // one. Throwing makes a missing control fail the test where it happens.
        for (forms::Control* c : ikkuna.controls())
            if (auto* d = dynamic_cast<forms::DataControl*>(c))
                return *d;
        throw std::runtime_error("no data control");
    }

    static forms::Form& ikkunaNimelta(const char* nimi)
    {
        forms::Form* f = forms::findForm(QString::fromLatin1(nimi));
        // Fails with the window's name instead of going on with a null pointer.
        if (!f)
            throw std::runtime_error(std::string(nimi) + " is not open");
        return *f;
    }

    // Null becomes a word of its own, so it never equals an empty text and never reaches CStr.
    static QString teksti(const vb::Variant& v) { return v.isNull() ? QStringLiteral("Null") : vb::CStr(v); }

    // The window's rows, the fields named, sorted.
    static QStringList naytetyt(forms::Form& ikkuna, const QStringList& kentat)
    {
        QStringList t;
        // A clone has its own current row. Walking the window's record set itself would move the
        // user's row, which the tests check afterwards.
        jet::Recordset rs = data(ikkuna).Recordset().Clone();
        // MoveFirst needs at least one row, so an empty set is passed over and gives an empty
        // list.
        if (!(rs.Eof() && rs.Bof()))
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                QStringList r;
                for (const QString& k : kentat)
                    r << teksti(rs(k).Value());
                t << r.join(u'|');
            }
        // A window's order and the table's may differ. Sorting both sides compares the content
        // alone, with duplicates still counted.
        std::sort(t.begin(), t.end());
        return t;
    }

    // The same of the ledger table, sorted.
    static QStringList tallennetut(const QString& ehto, const QStringList& sarakkeet)
    {
        QStringList t;
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // ehto goes into the SQL as it stands, so it is a whole condition in the table's own field
        // names. The columns must be asked in the same order as the window's fields in naytetyt.
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE ") + ehto,
                                                jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (const QString& s : sarakkeet)
                r << teksti(rs(s).Value());
            t << r.join(u'|');
        }
        kanta.Close();
        std::sort(t.begin(), t.end());
        return t;
    }

    static QString summa(const QString& sarake, const QString& ehto)
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // The sum is reckoned by the database from stored rows and put in the panels' number
        // format, so the two can be compared as text.
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Sum([") + sarake
                                                    + QStringLiteral("]) FROM Reskontra WHERE ") + ehto,
                                                jet::dbOpenSnapshot);
        const QString s = vb::Format(rs(0).Value(), QStringLiteral("### ### ##0.00"));
        kanta.Close();
        return s;
    }

    static QString paneeli(forms::Form& ikkuna, const char* nimi)
    {
        // The cast is not checked: the name has to be that of a panel in the window.
        return static_cast<forms::Panel*>(ikkuna.control(QString::fromLatin1(nimi)))->caption();
    }

    // What a window shows whole: its rows in order and its sum panels.
    static QStringList kokonaan(forms::Form& ikkuna)
    {
        // Left unsorted, unlike naytetyt, since here the order of the rows is part of what is
        // compared.
        QStringList t;
        jet::Recordset rs = data(ikkuna).Recordset().Clone();
        const jet::Fields kentat = rs.Fields();
        if (!(rs.Eof() && rs.Bof()))
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                QStringList r;
                for (int i = 0; i < kentat.Count(); ++i)
                    r << teksti(rs(i).Value());
                t << r.join(u'|');
            }
        // Panels whose names begin with pnl are added as name=caption, so a sum that was not
        // refreshed shows even when the rows agree.
        for (forms::Control* c : ikkuna.controls())
            if (auto* p = dynamic_cast<forms::Panel*>(c); p && p->name().startsWith(QLatin1String("pnl")))
                t << p->name() + u'=' + p->caption();
        return t;
    }

    // Every open ledger window shows what the ledger holds: the open views
    // and every row against the table itself, the payment views against
    // themselves built anew.
    void naytetytOvatTallennetut()
    {
        // The two lists pair up by position: the views call their fields by the table's names with
        // a z in front.
        const QStringList avoin{QStringLiteral("zReskontratunniste"), QStringLiteral("zAvoinna mk")};
        const QStringList tallennettu{QStringLiteral("Reskontratunniste"), QStringLiteral("Avoinna mk")};
        const struct {
            const char* ikkuna;
            QString ehto;
        } nakymat[] = {
            {"frmAvoimetLaskut", Avoimet},
            {"frmEraantyneetLaskut", Eraantyneet},
            {"frmAsAvoimet", Avoimet + QStringLiteral(" AND Asiakasnumero = '1001'")},
        };
        for (const auto& n : nakymat) {
            SCOPED_TRACE(n.ikkuna);
            forms::Form& ikkuna = ikkunaNimelta(n.ikkuna);
            // Rows and sums are checked apart, as a window could refresh its list and still show
            // old totals.
            EXPECT_EQ(naytetyt(ikkuna, avoin), tallennetut(n.ehto, tallennettu));
            EXPECT_EQ(paneeli(ikkuna, "pnlLaskutettu"), summa(QStringLiteral("Laskutettu mk"), n.ehto));
            EXPECT_EQ(paneeli(ikkuna, "pnlAvoinna"), summa(QStringLiteral("Avoinna mk"), n.ehto));
        }
        const QStringList rivi{QStringLiteral("Reskontratunniste"), QStringLiteral("Tila"), QStringLiteral("Avoinna mk"),
                               QStringLiteral("Suoritusta mk")};
        // The reopening of an invoice closes it.
        if (forms::Form* kaikki = forms::findForm(QStringLiteral("frmKaikki")))
            EXPECT_EQ(naytetyt(*kaikki, rivi), tallennetut(QStringLiteral("True"), rivi));

        // Both payment windows are read before either is built anew, because the calls below
        // replace what they show. The comparison then sets the old content against a fresh one.
        const QStringList suoritukset = kokonaan(ikkunaNimelta("frmSuoritukset"));
        const QStringList myohassa = kokonaan(ikkunaNimelta("frmMyMaAsJakso"));
        NaytaSuoritukset(QStringLiteral("1.3.2025"), QStringLiteral("31.3.2025"));
        NaytaMyohassaMaksetutAsJakso(QStringLiteral("1001"), QStringLiteral("1.1.2025"), QStringLiteral("31.12.2025"));
        EXPECT_EQ(suoritukset, kokonaan(ikkunaNimelta("frmSuoritukset")));
        EXPECT_EQ(myohassa, kokonaan(ikkunaNimelta("frmMyMaAsJakso")));
    }

    static QString nykyinen(forms::Form& ikkuna, const char* kentta)
    {
        // Reads the window's own record set, not a clone, since the current row is what is asked.
        return teksti(data(ikkuna).Recordset()(QString::fromLatin1(kentta)).Value());
    }

    static void rivilla(forms::Form& ikkuna, const char* tunniste)
    {
        // Moves the window's own current row, as a user's click would. It suits the open views,
        // whose field has the z; frmKaikki is searched by the plain name.
        data(ikkuna).Recordset().FindFirst(QStringLiteral("zReskontratunniste = '%1'").arg(QString::fromLatin1(tunniste)));
    }

    // Asked for anew at each use, so that a window rebuilt by a ledger write is the one looked at.
    static frmEraantyneetLaskut& eraantyneet() { return forms::get<frmEraantyneetLaskut>(); }

    void maksuikkunassa(std::function<void(frmKirjaaSuoritus&)> toimi)
    {
        forms::seams::setModalDriver(QStringLiteral("frmKirjaaSuoritus"),
                                     [toimi](forms::Form& f) { toimi(static_cast<frmKirjaaSuoritus&>(f)); });
    }
};

TEST_F(AvoimetIkkunat, APaymentByHandFromTheOverdueViewShowsInEveryOpenLedgerWindowEachOnItsRow)
{
    avaaIkkunat();
    // A row other than the one to be paid, in a window other than the active one: it must still be
    // current afterwards.
    rivilla(ikkuna(), "22");
    // Kept for comparing addresses at the end. It must not be followed after the payment, when the
    // window has been built anew.
    frmAvoimetLaskut* paaEnnen = &ikkuna();
    frmEraantyneetLaskut& ennen = eraantyneet();
    // Steps from row 20 to its neighbour to learn which row should take its place, then goes back.
    // Column 3 is chosen to see that the grid's column is kept as well.
    rivilla(ennen, "20");
    ennen.grdEraantyneetLaskut->setCol(3);
    ennen.datEraantyneetLaskut->Recordset().MoveNext();
    const QString seuraava = nykyinen(ennen, "zReskontratunniste");
    rivilla(ennen, "20");
    ennen.Show();
    // Without row 20 in the list now, its absence after the payment would prove nothing.
    ASSERT_TRUE(naytetyt(ennen, {QStringLiteral("zReskontratunniste")}).contains(QStringLiteral("20")));

    maksuikkunassa([](frmKirjaaSuoritus& k) {
        // The whole open amount is proposed, so OK closes the invoice: state 3.
        EXPECT_EQ(k.txtSuoritusMk->text(), QStringLiteral("1199,16"));
        k.cmdOKjatka->Click();
    });
    // Returns only after the payment window has been driven to its end, so the checks below see
    // the finished write.
    ennen.mnuMuokkaaKirjaaSuoritus->choose();

    EXPECT_EQ(tallennetut(QStringLiteral("Reskontratunniste = '20'"), {QStringLiteral("Tila")}),
              QStringList{QStringLiteral("3")});
    naytetytOvatTallennetut();
    EXPECT_FALSE(naytetyt(eraantyneet(), {QStringLiteral("zReskontratunniste")}).contains(QStringLiteral("20")));
    // Each window where the user left it: the paid row's place taken by the
    // next one, the home view on its row.
    EXPECT_EQ(nykyinen(eraantyneet(), "zReskontratunniste"), seuraava);
    EXPECT_EQ(eraantyneet().grdEraantyneetLaskut->col(), 3);
    EXPECT_EQ(nykyinen(ikkuna(), "zReskontratunniste"), QStringLiteral("22"));
    // A changed address shows that the home view was replaced, so the row found above was restored
    // and not merely left alone.
    EXPECT_NE(&ikkuna(), paaEnnen) << "the home view is built anew";
}

TEST_F(AvoimetIkkunat, APaymentByHandFromTheOpenInvoicesWindowShowsInEveryOpenLedgerWindowBeforeTheSeriesEnds)
{
    avaaIkkunat();
    frmAvoimetLaskut& paa = ikkuna();
    rivilla(paa, "21");
    paa.Show();
    maksuikkunassa([](frmKirjaaSuoritus& k) {
        k.txtSuoritusMk->setText(QStringLiteral("200"));
        // 500 open less the typed 200. The remainder follows the text at once, before OK.
        EXPECT_EQ(k.txtAvoimeksiJaa->text(), QStringLiteral("300,00"));
        k.cmdOKjatka->Click();
    });
    // Shows that the series driver ran to its check; if the dialog never opened, the expectations
    // inside it would be passed over in silence.
    bool katsottu = false;
    forms::seams::setModalDriver(QStringLiteral("frmSeuraavaKirjattava"), [&](forms::Form& f) {
        auto& d = static_cast<frmSeuraavaKirjattava&>(f);
        EXPECT_EQ(d.txtLsno->text(), QStringLiteral("21"));
        // Opens the payment window from within this driver, so the payment is finished and stored
        // when Click returns.
        d.cmdOK->Click();
        // The series goes on: the windows show the payment already.
        EXPECT_EQ(tallennetut(QStringLiteral("Laskunnumero = '21' AND Tila = '2'"), {QStringLiteral("Avoinna mk")}),
                  QStringList{QStringLiteral("300")});
        // Checked while the dialog is still open: the refresh must come with each payment, not
        // with the end of the series.
        naytetytOvatTallennetut();
        katsottu = true;
        d.cmdPeruuta->Click();
    });
    paa.mnuMuokkaaKirjaaSuoritus->choose();
    EXPECT_TRUE(katsottu);
    // Once more after the end, as closing the series must not bring old rows back.
    naytetytOvatTallennetut();
}

TEST_F(AvoimetIkkunat, ASetOffAgainstACreditNoteShowsInEveryOpenLedgerWindow)
{
    avaaIkkunat();
    rivilla(eraantyneet(), "21");
    maksuikkunassa([](frmKirjaaSuoritus& k) {
        k.cmdHylalla->Click();
        // Inside a driver a failed ASSERT leaves the driver alone, not the test, which goes on
        // after the menu command.
        ASSERT_EQ(k.datEnsut->Recordset().RecordCount(), 1);
        // Double-clicking the credit takes its 100 as the payment, so the amount need not be
        // typed.
        k.grdEnsut->DblClick();
        EXPECT_EQ(k.txtSuoritusMk->text(), QStringLiteral("100,00"));
        k.cmdOKjatka->Click();
    });
    eraantyneet().mnuMuokkaaKirjaaSuoritus->choose();

    // The credit's 100 is used on both sides: 500 - 100 leaves 400 on row 21, now partly paid, and
    // -100 + 100 leaves 0 on row 23, now closed.
    EXPECT_EQ(tallennetut(QStringLiteral("Reskontratunniste IN ('21', '23')"),
                          {QStringLiteral("Reskontratunniste"), QStringLiteral("Tila"), QStringLiteral("Avoinna mk")}),
              (QStringList{QStringLiteral("21|2|400"), QStringLiteral("23|3|0")}));
    naytetytOvatTallennetut();
    // Still overdue with 400 open, so the view stays on the row instead of moving to the next.
    EXPECT_EQ(nykyinen(eraantyneet(), "zReskontratunniste"), QStringLiteral("21"));
}

TEST_F(AvoimetIkkunat, ARowCorrectionFromTheOverdueViewShowsInEveryOpenLedgerWindow)
{
    avaaIkkunat();
    rivilla(eraantyneet(), "21");
    forms::seams::setModalDriver(QStringLiteral("frmMuutaTietoja"), [](forms::Form& f) {
        auto& m = static_cast<frmMuutaTietoja&>(f);
        EXPECT_EQ(m.txtLsno->text(), QStringLiteral("21"));
        // Changes two things the views depend on: the amount alters the sums, and the later due
        // date decides whether the row is overdue.
        m.txtAvoinnaMk->setText(QStringLiteral("250"));
        m.txtErapaiva->setText(QStringLiteral("20.3.2025"));
        m.cmdOK->Click();
    });
    eraantyneet().mnuMuokkaaKorjaaTapahtumaa->choose();

    EXPECT_EQ(tallennetut(QStringLiteral("Reskontratunniste = '21'"), {QStringLiteral("Avoinna mk")}),
              QStringList{QStringLiteral("250")});
    naytetytOvatTallennetut();
    // 250 is still open, but 20.3.2025 is not before 15.3.2025, so the row leaves this view and
    // stays in the others.
    EXPECT_FALSE(naytetyt(eraantyneet(), {QStringLiteral("zReskontratunniste")}).contains(QStringLiteral("21")))
        << "due no more";
}

TEST_F(AvoimetIkkunat, EveryOtherLedgerWriteFromAWindowShowsInEveryOpenLedgerWindow)
{
    // Each way has a name for the trace, an optional preparation and the write itself. A new way
    // needs only an entry here; the loop below opens the windows and compares.
    const struct {
        const char* tie;
        std::function<void()> valmistele;   // before the windows open
        std::function<void()> kirjoita;
    } tiet[] = {
        {"advance payment", {},
         [] {
             // The driver is set inside the way, just before the command that opens its window.
             forms::seams::setModalDriver(QStringLiteral("frmKirjaaEnsu"), [](forms::Form& f) {
                 auto& e = static_cast<frmKirjaaEnsu&>(f);
                 e.txtAsno->setText(QStringLiteral("1001"));
                 e.txtSuorituspaiva->setText(QStringLiteral("10.3.2025"));
                 e.txtSuoritusMk->setText(QStringLiteral("75"));
                 e.cmdOK->Click();
             });
             forms::get<frmAvoimetLaskut>().mnuMuokkaaLisaaEnsu->choose();
         }},
        {"hand-entered invoice", {},
         [] {
             forms::seams::setModalDriver(QStringLiteral("frmLisaaLasku"), [](forms::Form& f) {
                 auto& l = static_cast<frmLisaaLasku&>(f);
                 l.txtAsno->setText(QStringLiteral("1001"));
                 l.txtLsno->setText(QStringLiteral("30"));
                 l.txtLaskunPvm->setText(QStringLiteral("1.2.2025"));
                 // Before 15.3.2025, so the new invoice passes the date test of the overdue view
                 // and is not merely one more open row.
                 l.txtErapaiva->setText(QStringLiteral("2.3.2025"));
                 l.txtLaskutettuMk->setText(QStringLiteral("40"));
                 l.cmdOK->Click();
             });
             forms::get<frmKaikki>().mnuMuokkaaLisaaLasku->choose();
         }},
        {"row deleted in every row's window", {},
         [] {
             frmKaikki& kaikki = forms::get<frmKaikki>();
             // This window shows the table's own field names, so there is no z here.
             kaikki.datKaikki->Recordset().FindFirst(QStringLiteral("Reskontratunniste = '22'"));
             // Answers the question with Yes; the deletion goes on only because of that answer.
             forms::seams::expectMessage(QStringLiteral("Haluatko varmasti poistaa tapahtuman?"), forms::vbYes);
             kaikki.mnuMuokkaaPoistaTapahtuma->choose();
         }},
        {"rows the grid of every row's window deleted", {},
         [] {
             // As the grid's Delete key does once the user said yes: the
             // rows out of its record set, then its AfterDelete.
             frmKaikki& kaikki = forms::get<frmKaikki>();
             // The window's own record set and not a clone, as the grid too would delete from it.
             // The Delete does not call AfterDelete by itself here, so it is called next.
             jet::Recordset rs = kaikki.datKaikki->Recordset();
             rs.FindFirst(QStringLiteral("Reskontratunniste = '20'"));
             rs.Delete();
             kaikki.grdKaikki->AfterDelete();
         }},
        {"return to open",
         [] {
             // Makes row 21 a paid invoice straight in the table, with 500 received and nothing
             // open, so that there is something to return. It is done before the windows open, so
             // they start out agreeing with the table.
             jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
             kanta.Execute(QStringLiteral("UPDATE Reskontra SET Tila = '3', [Avoinna mk] = 0, [Suoritusta mk] = 500, "
                                          "[Viimeisin suoritus mk] = 500, [Viimeisin suorituspäivä] = '10.3.2025' "
                                          "WHERE Reskontratunniste = '21'"));
             kanta.Close();
         },
         [] {
             forms::seams::expectMessage(QStringLiteral("Laskun 21 (Asiakas 1001) suoritukset, yhteensä 500,00"),
                                         forms::vbYes);
             // Takes the invoice number, which for this row equals its identifier.
             EXPECT_TRUE(PalautaAvoimeksiLasku(QStringLiteral("21")));
         }},
    };
    // The ways share one ledger and follow one another, so rows added or deleted earlier stay so:
    // rows 22 and 20 are gone by the last one, which therefore uses 21.
    for (const auto& t : tiet) {
        SCOPED_TRACE(t.tie);
        // An empty std::function throws when called, and most ways have no preparation.
        if (t.valmistele)
            t.valmistele();
        // Opened anew for each way, as a way may close a window and a preparation writes past
        // them.
        avaaIkkunat();
        t.kirjoita();
        // A message still waiting means that the write never asked its question, and so probably
        // did nothing; then equal lists would prove little.
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        naytetytOvatTallennetut();
    }
}

} // namespace
