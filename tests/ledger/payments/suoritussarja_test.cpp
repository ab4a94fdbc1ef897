// The payment series: the next-invoice dialog with the payments recorded so
// far, the invoice numbers found or not, the prefix searches and their
// contexts, the series table kept by an unfinished series, the end of a
// series; and the payments-by-account dialog.

#include "ledger/payments/suoritussarja.h"

#include "ledger/payments/frmSeuraavaKirjattava.h"
#include "ledger/payments/frmSuorTili.h"
#include "ledger/payments/suorituksenkirjaus.h"
#include "platform/runtime/dates.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "suoritustesti.h"

using namespace kolvek;
using namespace testtuki;

namespace {

// Adds a shown main window to the ledger of SuoritusTesti, and a driver for the series dialog. The
// dialogs are modal, so a test states beforehand what each will do; its steps then run inside
// KirjaaSuorituksia or KirjaaSuoritus, before that call returns.
class Sarja : public SuoritusTesti {
protected:
    void SetUp() override
    {
        // The base goes first, since it creates the ledger and points the program's global paths
        // at it.
        SuoritusTesti::SetUp();
        forms::MdiForm& paa = forms::get<frmMDI>();
        paa.setClientSize(15000, 10000);
        paa.Show();
    }

    void sarjassa(std::function<void(frmSeuraavaKirjattava&)> toimi)
    {
        // The driver is found by the form's name, and the cast relies on that name belonging to
        // this class. toimi is copied, but what a test's lambda captures by reference must still
        // exist when the dialog is shown.
        forms::seams::setModalDriver(QStringLiteral("frmSeuraavaKirjattava"), [toimi](forms::Form& f) {
            toimi(static_cast<frmSeuraavaKirjattava&>(f));
        });
    }

    // The series table's rows as "number|name|paid|date".
    static QStringList sarjanRivit(jet::Database kanta)
    {
        QStringList t;
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("Aiemmin kirjatut"), jet::dbOpenSnapshot);
        // Columns are read by position. A Null amount becomes an empty part and never reaches
        // CStr, so a row keeps its three bars.
        for (; !rs.Eof(); rs.MoveNext())
            t << QStringList{rs(0).Value().toStringOr(), rs(1).Value().toStringOr(),
                             rs(2).Value().isNull() ? QString() : vb::CStr(rs(2).Value()),
                             rs(3).Value().toStringOr()}
                     .join(u'|');
        return t;
    }
};

TEST_F(Sarja, ASeriesListsEachPaymentAndFindsOnlyOpenOrPartlyPaidInvoices)
{
    // Two open invoices of 100: 1001 will be paid whole, 1002 in two visits, of which the second
    // is cancelled.
    lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "1", "20", "1002", 100, 100}});
    // Shared by reference between the two drivers: the series driver sets it just before OK, and
    // the payment driver reads it when that OK opens the payment window.
    QString maksettava;   // the amount the payment window types, "" for Peruuta
    QString ehdotettu;
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        // Read before the field is overwritten, so it holds the window's own proposal.
        ehdotettu = k.txtSuoritusMk->text();
        if (maksettava.isEmpty()) {
            k.cmdPeruutaJatka->Click();
            return;
        }
        k.txtSuoritusMk->setText(maksettava);
        k.cmdOKjatka->Click();
    });
    bool avoimetNakyvat = false;
    sarjassa([&](frmSeuraavaKirjattava& d) {
        EXPECT_EQ(d.txtLsno->text(), "1001");
        EXPECT_EQ(d.lblAiemminKirjatut->caption(), "Aiemmin kirjatut:");
        maksettava = QStringLiteral("100");
        d.cmdOK->Click();
        // After a saved payment the number is emptied and the dialog stays, ready for the next
        // one.
        EXPECT_EQ(d.txtLsno->text(), "");
        EXPECT_TRUE(d.visible());

        d.txtLsno->setText(QStringLiteral("1002"));
        maksettava = QStringLiteral("60");
        d.cmdOK->Click();
        // The grid's data control and the global name the same record set, so a row added by a
        // payment is in the list without another query.
        EXPECT_EQ(d.datAiemminKirjatut->Recordset(), AiemminKirjatutRs);
        EXPECT_EQ(AiemminKirjatutRs.RecordCount(), 2);
        EXPECT_EQ(d.grdAiemminKirjatut->Columns(2).numberFormat(), "### ### ### ##0.00");
        forms::seams::screenshot(
            &d, testtuki::kuvaPolku(QStringLiteral("suoritukset"), QStringLiteral("i21suor-sarja-rivit.png")));

        // 999 is not in the ledger, while 1001 was paid whole above and so is no longer found.
        // Both get the same message, and the typed number stays in the field for correction.
        for (const char* puuttuva : {"999", "1001"}) {
            d.txtLsno->setText(QString::fromUtf8(puuttuva));
            forms::seams::expectMessage(QStringLiteral("Laskua numero %1 ei löytynyt!").arg(QString::fromUtf8(puuttuva)));
            d.cmdOK->Click();
            EXPECT_EQ(d.txtLsno->text(), QString::fromUtf8(puuttuva));
        }

        // The partly paid one is found again, with what is still open.
        d.txtLsno->setText(QStringLiteral("1002"));
        // Empty makes the payment driver press Peruuta, so this third visit adds neither a row nor
        // a count.
        maksettava.clear();
        d.cmdOK->Click();
        // 60 of the 100 was paid above, which leaves 40 to propose.
        EXPECT_EQ(ehdotettu, "40");
        EXPECT_TRUE(d.visible());

        // OK on an empty number is the ordinary way to end a series.
        d.txtLsno->setText(QString());
        d.cmdOK->Click();
        EXPECT_FALSE(d.visible());
        // Looked up while the driver still runs, so it tells that the open-invoices window was
        // there as soon as OK had been handled.
        avoimetNakyvat = forms::findForm(QStringLiteral("frmAvoimetLaskut")) != nullptr;
    });
    KirjaaSuorituksia(QStringLiteral("1001"));
    EXPECT_FALSE(SarjaKaynnissa());
    EXPECT_TRUE(avoimetNakyvat);
    // The table is opened anew from its file after the series has ended: ending a series leaves
    // its rows on disk. The three payment windows gave two rows, as the cancelled one wrote
    // nothing.
    EXPECT_EQ(sarjanRivit(jet::OpenDatabase(yritysKansio() + QStringLiteral("~aiemkir.tmp"))),
              (QStringList{"1001|Asiakas 10|100|10.3.2025", "1002|Asiakas 20|60|10.3.2025"}));
    EXPECT_EQ(laskuri(), "2");
}

// Letters typed as the payment are refused: the series lists no payment and
// counts none.
TEST_F(Sarja, APaymentThatIsNoNumberLeavesNoRowInTheSeries)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    // Proves that the payment window did open; without it, zero rows could also mean that the
    // invoice was never found.
    bool naytetty = false;
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        naytetty = true;
        k.txtSuoritusMk->setText(QStringLiteral("abc"));
        // An expected message is announced before the click that brings it. The refusal leaves the
        // payment window open, so the driver has to leave it by Peruuta.
        forms::seams::expectMessage(QStringLiteral("Syötä vain numeroita ja , tai ."));
        k.cmdOKjatka->Click();
        EXPECT_TRUE(k.visible());
        k.cmdPeruutaJatka->Click();
    });
    sarjassa([&](frmSeuraavaKirjattava& d) {
        EXPECT_EQ(d.txtLsno->text(), "1001");
        d.cmdOK->Click();
        EXPECT_TRUE(naytetty);
        // Counted while the series is still open, and once more from the file after its end.
        EXPECT_EQ(AiemminKirjatutRs.RecordCount(), 0);
        d.txtLsno->setText(QString());
        d.cmdOK->Click();
    });
    KirjaaSuorituksia(QStringLiteral("1001"));
    EXPECT_FALSE(SarjaKaynnissa());
    EXPECT_EQ(sarjanRivit(jet::OpenDatabase(yritysKansio() + QStringLiteral("~aiemkir.tmp"))), QStringList());
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "1");
    // Empty text, not "0": no payment has written the counter.
    EXPECT_EQ(laskuri(), "");
}

TEST_F(Sarja, AnInvoiceNumberWithAnApostropheIsLookedUpAsTyped)
{
    // An apostrophe would end a quoted SQL text unless it is doubled or the value is bound. The
    // second number reads like a condition, and must be treated as a plain number just the same.
    lisaa({{"1", "1", "10", "O'1", 100, 100}, {"2", "1", "10", "x' OR '1'='1", 100, 100}});
    int naytetty = 0;
    maksuikkunassa([&](frmKirjaaSuoritus& k) {
        ++naytetty;
        EXPECT_EQ(k.lblLaskunnumero->caption(), "O'1");
        k.cmdPeruutaJatka->Click();
    });
    sarjassa([&](frmSeuraavaKirjattava& d) {
        d.cmdOK->Click();
        // Peruuta ends the series without looking up what stands in the field, so the payment
        // window has been shown once and not twice.
        d.txtLsno->setText(QStringLiteral("' OR '1'='1"));
        d.cmdPeruuta->Click();
    });
    KirjaaSuorituksia(QStringLiteral("O'1"));
    EXPECT_EQ(naytetty, 1);
    EXPECT_FALSE(SarjaKaynnissa());
}

// One typed text and what it must lead to: the condition given to Hae, the context left for the
// hit list, and the record set searched.
struct Etuliite {
    const char* teksti;
    // Compared as a whole, so spaces, brackets and doubled apostrophes count.
    const char* ehto;
    // The reference search marks its context with a closing "+"; the searches of the view have
    // none.
    const char* konteksti;
    bool nakyma;   // the open-invoices view searched (else table Reskontra)
};

TEST_F(Sarja, PrefixesSearchWithTheirFilterAndContextAndTheDialogHides)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    jet::Recordset nakyma = jet::OpenDatabase(ReskontraTietokanta)
                                .OpenRecordset(QStringLiteral("SELECT Laskunnumero AS zLaskunnumero FROM Reskontra"),
                                               jet::dbOpenSnapshot);
    // The hook hands out one record set kept here, so that KortistoRs can later be compared with
    // that very set.
    AvoimienLaskujenRs.aseta([&] { return nakyma; });
    QStringList ehdot;
    Hae.aseta([&](const QString& ehto) { ehdot << ehto; });
    // The first character picks the field and the rest is the value. In the fourth case the
    // leading apostrophe is the prefix, and the others are doubled: 1' OR 'x'='x becomes '1'' OR
    // ''x''=''x'. In the last, "1 234,50" loses its space and gets a decimal point, giving 1234.5
    // without quotes. The view's fields begin with z, those of the table do not.
    for (const Etuliite& c :
         {Etuliite{"+123", "Viitenumero LIKE '*123' AND (Tila = '1' OR Tila = '2')", "kirjaa suoritus+", false},
          Etuliite{"\"O'Hara", "[zAsiakkaan nimi] LIKE '*O''Hara*'", "kirjaa suoritus", true},
          Etuliite{"'10", "[zAsiakasnumero] = '10'", "kirjaa suoritus", true},
          Etuliite{"'1' OR 'x'='x", "[zAsiakasnumero] = '1'' OR ''x''=''x'", "kirjaa suoritus", true},
          Etuliite{"$1 234,50", "[zAvoinna mk] = 1234.5", "kirjaa suoritus", true}}) {
        SCOPED_TRACE(c.teksti);
        ehdot.clear();
        // Emptied for each case, so that a value left by the previous one cannot pass for this
        // one's.
        KortistoRs = jet::Recordset();
        HakuKonteksti.clear();
        bool piilossa = false;
        sarjassa([&](frmSeuraavaKirjattava& d) {
            d.txtLsno->setText(QString::fromUtf8(c.teksti));
            d.cmdOK->Click();
            // The dialog hides itself during OK; its field can still be read, and is already
            // empty.
            piilossa = !d.visible();
            EXPECT_EQ(d.txtLsno->text(), "");
        });
        KirjaaSuorituksia(QString());
        EXPECT_TRUE(piilossa);
        // A list of exactly one condition also proves that Hae was called once.
        EXPECT_EQ(ehdot, QStringList{QString::fromUtf8(c.ehto)});
        EXPECT_EQ(HakuKonteksti, c.konteksti);
        if (c.nakyma) {
            EXPECT_EQ(KortistoRs, nakyma);
        } else {
            // An ASSERT, because Name and Type below need a record set to ask.
            ASSERT_FALSE(KortistoRs.isNothing());
            EXPECT_EQ(KortistoRs.Name(), "Reskontra");
            EXPECT_EQ(KortistoRs.Type(), jet::dbOpenSnapshot);
        }
        // A search leaves the series running until its hit or its cancel.
        EXPECT_TRUE(SarjaKaynnissa());
        // Ended by hand, since a series left running would be continued by the next case instead
        // of started anew.
        AiemminKirjatutLopeta();
    }
}

// Hae is not set here. The dialog must then keep the typed text and leave the context empty, as no
// hit list will come to use it.
TEST_F(Sarja, WithoutTheSearchTheDialogStaysAndNothingIsSet)
{
    lisaa({{"1", "1", "10", "1001", 100, 100}});
    sarjassa([&](frmSeuraavaKirjattava& d) {
        d.txtLsno->setText(QStringLiteral("'10"));
        forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: Hae."));
        d.cmdOK->Click();
        EXPECT_TRUE(d.visible());
        EXPECT_EQ(d.txtLsno->text(), "'10");
        EXPECT_TRUE(HakuKonteksti.isEmpty());
        d.cmdPeruuta->Click();
    });
    KirjaaSuorituksia(QString());
    EXPECT_FALSE(SarjaKaynnissa());
}

TEST_F(Sarja, AHitOfTheSearchIsPaidAndTheSeriesDialogComesBack)
{
    // The reference 5123 ends in 123, which the search +123 asks for. The empty date and the 0 are
    // there to reach that last field.
    lisaa({{"1", "1", "10", "1001", 100, 100, "", 0, "5123"}});
    Hae.aseta([](const QString&) {});
    sarjassa([&](frmSeuraavaKirjattava& d) {
        d.txtLsno->setText(QStringLiteral("+123"));
        d.cmdOK->Click();
    });
    KirjaaSuorituksia(QString());
    // The context is what tells the later payment that it belongs to a waiting series, so the rest
    // is pointless without it.
    ASSERT_EQ(HakuKonteksti, "kirjaa suoritus+");
    // The hit list unloads the dialog and pays the hit's row.
    forms::Unload(forms::get<frmSeuraavaKirjattava>());
    maksuikkunassa([](frmKirjaaSuoritus& k) { k.cmdOKjatka->Click(); });
    QStringList listalla;
    sarjassa([&](frmSeuraavaKirjattava& d) {
        // Read when the dialog has come back, from the series database that is still open: the
        // hit's payment joined the same series.
        listalla = sarjanRivit(AiemminKirjatutKanta);
        EXPECT_EQ(d.datAiemminKirjatut->Recordset(), AiemminKirjatutRs);
        EXPECT_TRUE(HakuKonteksti.isEmpty());
        d.cmdPeruuta->Click();
    });
    // Takes the row's identifier "1", not its invoice number 1001.
    KirjaaSuoritus(QStringLiteral("1"));
    EXPECT_EQ(listalla, QStringList{"1001|Asiakas 10|100|10.3.2025"});
    EXPECT_EQ(sarake(QStringLiteral("1"), QStringLiteral("Tila")), "3");
    EXPECT_FALSE(SarjaKaynnissa());
}

// AiemminKirjatutAloita on a running series keeps its rows; only after AiemminKirjatutLopeta does
// it start from an empty table.
TEST_F(Sarja, ASeriesLeftOpenGoesOnWithItsRowsAndAClosedOneStartsEmpty)
{
    AiemminKirjatutAloita();
    // The row is stored at Update, not at AddNew. Its other fields stay unset, which sarjanRivit
    // copes with.
    AiemminKirjatutRs.AddNew();
    AiemminKirjatutRs(QStringLiteral("Laskunnumero")) = vb::Variant(QStringLiteral("1001"));
    AiemminKirjatutRs.Update();
    AiemminKirjatutAloita();
    EXPECT_EQ(sarjanRivit(AiemminKirjatutKanta).size(), 1);
    AiemminKirjatutLopeta();
    EXPECT_FALSE(SarjaKaynnissa());
    AiemminKirjatutAloita();
    EXPECT_TRUE(sarjanRivit(AiemminKirjatutKanta).isEmpty());
    AiemminKirjatutLopeta();
}

TEST_F(Sarja, SearchButtonSearchesTheOpenInvoicesView)
{
    jet::Recordset nakyma = jet::OpenDatabase(ReskontraTietokanta)
                                .OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot);
    AvoimienLaskujenRs.aseta([&] { return nakyma; });
    int haettu = 0;
    rsEtsi.aseta([&] { ++haettu; });
    // Set beforehand to show that the search button, unlike the prefixes, leaves the context
    // alone.
    HakuKonteksti = QStringLiteral("avoimet laskut");
    sarjassa([&](frmSeuraavaKirjattava& d) {
        d.cmdEtsi->Click();
        forms::seams::screenshot(
            &d, testtuki::kuvaPolku(QStringLiteral("suoritukset"), QStringLiteral("i21suor-sarja.png")));
        d.cmdPeruuta->Click();
    });
    KirjaaSuorituksia(QStringLiteral("1001"));
    EXPECT_EQ(haettu, 1);
    EXPECT_EQ(KortistoRs, nakyma);
    // -1 is Visual Basic's True.
    EXPECT_EQ(Peruttu, -1);
    EXPECT_EQ(HakuKonteksti, "avoimet laskut");
}

TEST_F(Sarja, PaymentsByAccountAsksThePreviousMonthAndKeepsTheAccount)
{
    const double tanaan = vb::Date();
    // Dates are day counts, so one less than the first of this month is the last day of the
    // previous one, however long it was. On 15.3.2025 the two texts are 1.2.2025 and 28.2.2025; in
    // January DateAdd steps back to December of the year before.
    const double kuunAlku = vb::DateSerial(vb::Year(tanaan), vb::Month(tanaan), 1);
    const QString alku = vb::Format(vb::Variant::fromDate(vb::DateAdd(QStringLiteral("m"), -1, kuunAlku)),
                                    QStringLiteral("d.M.yyyy"));
    const QString loppu = vb::Format(vb::Variant::fromDate(kuunAlku - 1), QStringLiteral("d.M.yyyy"));
    forms::seams::setModalDriver(QStringLiteral("frmSuorTili"), [](forms::Form& f) {
        auto& d = static_cast<frmSuorTili&>(f);
        EXPECT_EQ(d.caption(), "Suoritukset jaksolta");
        // Typed and then cancelled: on the next showing the start is the previous month's again,
        // but the account 1910 has been kept.
        d.txtAlku->setText(QStringLiteral("1.1.1999"));
        d.txtKpTili->setText(QStringLiteral("1910"));
        d.cmdPeruuta->Click();
    });
    KysySuorituksetTileittain();

    QStringList nakyma;
    NaytaSuorituksetTileittain.aseta(
        [&](const QString& a, const QString& l, const QString& t) { nakyma = {a, l, t}; });
    forms::seams::setModalDriver(QStringLiteral("frmSuorTili"), [&](forms::Form& f) {
        auto& d = static_cast<frmSuorTili&>(f);
        EXPECT_EQ(d.txtAlku->text(), alku);
        EXPECT_EQ(d.txtLoppu->text(), loppu);
        EXPECT_EQ(d.txtKpTili->text(), "1910");
        forms::seams::screenshot(
            &d, testtuki::kuvaPolku(QStringLiteral("suoritukset"), QStringLiteral("i21suor-suortili.png")));
        // Has the form of a date but is no day of the calendar, so OK is refused, the dialog stays
        // and the view is not called.
        d.txtLoppu->setText(QStringLiteral("31.2.2025"));
        forms::seams::expectMessage(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
        d.cmdOK->Click();
        EXPECT_TRUE(d.visible());
        EXPECT_TRUE(nakyma.isEmpty());
        d.txtLoppu->setText(QStringLiteral("28.2.2025"));
        d.cmdOK->Click();
    });
    KysySuorituksetTileittain();
    EXPECT_EQ(nakyma, (QStringList{alku, QStringLiteral("28.2.2025"), QStringLiteral("1910")}));
}

// A ledger row without a Reskontratunniste of its own (an older import's
// Null, another program's empty or blank text, one the other row carries
// too): the view's command tells so before any window opens (a search for
// it would leave the window on another invoice), and the series, which
// finds it by its number, refuses its save; nothing is written either way.
TEST_F(Sarja, ARowWithoutAnIdentifierOfItsOwnIsRefusedInWordsAndNothingIsWritten)
{
    // Null, empty, blank, and "1", which the row of invoice 1001 already carries.
    const vb::Variant tunnisteet[] = {vb::Variant::Null(), QString(""), QString(" "), QString("1")};
    const QString viesti = QStringLiteral("Tällä reskontratapahtumalla ei ole reskontratunnistetta, joten sitä ei voi "
                                          "kirjata maksetuksi");
    const QString korjaus = QStringLiteral(". Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");
    for (const vb::Variant& tunniste : tunnisteet) {
        SCOPED_TRACE(tunniste.toStringOr(QStringLiteral("Null")).toStdString());
        // Emptied for each identifier, or the two rows would be added on top of the previous ones.
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE * FROM Reskontra"));
        lisaa({{"1", "1", "10", "1001", 100, 100}, {"2", "1", "20", "1002", 100, 100}});
        // Inserted as "2" and changed afterwards, found by its invoice number because the
        // identifier is what changes.
        jet::OpenDatabase(ReskontraTietokanta)
            .Execute(QStringLiteral("UPDATE Reskontra SET Reskontratunniste = ? WHERE Laskunnumero = '1002'"),
                     {tunniste});
        // A starting value of 41 would show a wrongly counted payment as 42.
        se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("41"));
        const QStringList ennen = kaikkiRivit();

        // The number of modal windows shown so far; if it is the same after the call, none was
        // opened.
        const qsizetype naytot = forms::seams::modalShows().size();
        forms::seams::expectMessage(viesti + korjaus);
        // The command takes text, so Null arrives as empty text.
        KirjaaSuoritus(tunniste.toStringOr());
        EXPECT_EQ(forms::seams::modalShows().size(), naytot);

        QString naytetty;
        maksuikkunassa([&](frmKirjaaSuoritus& k) {
            naytetty = k.lblLaskunnumero->caption();
            k.txtSuoritusMk->setText(QStringLiteral("100"));
            // The series gets as far as the payment window, so its message also says that nothing
            // was saved.
            forms::seams::expectMessage(viesti + QStringLiteral(". Mitään ei tallennettu") + korjaus);
            k.cmdOKjatka->Click();
            EXPECT_TRUE(k.visible());
            k.cmdPeruutaJatka->Click();
        });
        sarjassa([&](frmSeuraavaKirjattava& d) {
            d.cmdOK->Click();
            d.txtLsno->setText(QString());
            d.cmdOK->Click();
        });
        KirjaaSuorituksia(QStringLiteral("1002"));
        EXPECT_EQ(naytetty, "1002");
        // Compares each column of both rows, so a change to invoice 1001, which shares the
        // identifier "1", would show too.
        EXPECT_EQ(kaikkiRivit(), ennen);
        EXPECT_EQ(laskuri(), "41");
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
    }
}

} // namespace
