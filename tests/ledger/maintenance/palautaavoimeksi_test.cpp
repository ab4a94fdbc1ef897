// Reopening a paid invoice through "Palauta lasku avoimeksi...": its
// history rows go and its current row is open again in one transaction; the
// vouchers of other invoices and suortosn.oma stay; an invoice settled
// asks first, naming the invoice and what was paid, and an invoice settled
// against an advance or a credit note once more. KOLVEK_KUVAT=<folder>
// keeps the dialog in <folder>/palauta/.

#include "ledger/maintenance/palautaavoimeksi.h"

#include "ledger/maintenance/frmPalautaAvoimeksi.h"
#include "ledger/mainwindow/avoimettesti.h"
#include "ledger/views/frmKaikki.h"
#include "ledger/views/kaikki.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "shared/settings/asetustiedostot.h"
#include "support/kansiot.h"

#include <QRegularExpression>

using namespace kolvek;

namespace {

// The payment columns the reopening empties, and the payment's session.
const QStringList Maksusarakkeet = {"Suorituksen istunto", "Viimeisin suoritus numero", "Viimeisin suorituspäivä",
                                    "Viimeisin suoritus mk", "Pankkitili", "Suoritusta mk", "Ylikorkoa mk",
                                    "Korkotili", "Kassa-alea mk", "Kassa-ale tili", "Suorituksen tositenumero"};

// The ledger rows here differ by Tila: 4 is a history row of an earlier instalment, 3 the current
// row of an invoice paid in full, 2 that of a partly paid one and 1 an open one. A test writes
// such rows, queues the answers to the questions with expectMessage, calls PalautaAvoimeksiLasku
// or goes through the dialog, and compares the table before and after.
class PalautaAvoimeksi : public testtuki::AvoimetTesti {
protected:
    void SetUp() override
    {
        AvoimetTesti::SetUp();
        se_KytkeKaikki();
        se_KytkePalautaAvoimeksi();
    }

    void TearDown() override
    {
        // The listener of the failure test refers to that test's local variables. If an ASSERT
        // ends the test early, it is still set here and must go before anything else can call it.
        se_AsetaPalautuksenKuuntelija(nullptr);
        for (const char* nimi : {"frmKaikki", "frmPalautaAvoimeksi"})
            if (forms::Form* f = forms::findForm(QString::fromLatin1(nimi)))
                forms::Unload(f);
        AvoimetTesti::TearDown();
    }

    // A paid ledger row: state, open amount after it, payment number and voucher.
    void maksettu(const QString& lt, const QString& tunniste, const QString& tila, const QString& numero,
                  const QString& pvm, double laskutettu, double avoinna, int maksu, int tosite,
                  const QString& teksti = {})
    {
        // Every row records a payment of 100, whatever laskutettu and avoinna say. The questions
        // add up these payments: an invoice of 80 with 30 open is still asked about as 100,00. A
        // text left out is written as Null, not as an empty string.
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Tila, Asiakasnumero, "
                                     "[Asiakkaan nimi], Laskunnumero, [Laskun pvm], Eräpäivä, [Laskutettu mk], "
                                     "[Avoinna mk], [Suorituksen istunto], [Viimeisin suoritus numero], "
                                     "[Viimeisin suorituspäivä], [Viimeisin suoritus mk], Pankkitili, "
                                     "[Suoritusta mk], [Ylikorkoa mk], Korkotili, [Kassa-alea mk], [Kassa-ale tili], "
                                     "[Suorituksen tositenumero], [Vapaa teksti]) "
                                     "VALUES (?, ?, ?, '1001', 'Asiakas 1001', ?, ?, '31.3.2025', ?, ?, '9', ?, "
                                     "'10.3.2025', 100, '1910', 100, 0, '3000', 0, '3700', ?, ?)"),
                      {lt, tunniste, tila, numero, pvm, laskutettu, avoinna, QString::number(maksu),
                       QString::number(tosite), teksti.isNull() ? vb::Variant::Null() : vb::Variant(teksti)});
        kanta.Close();
    }

    // The invoice 5 paid in three instalments (vouchers 17, 20 and 25),
    // other invoices holding vouchers 18-30 and the counter at 30.
    void kolmeEraa(const QString& viimeinenTeksti = QStringLiteral("Kirjattu KTL-tiedostosta 10.3.2025"))
    {
        // Each instalment of 100 has its own row, and the open amount falls from 200 to 100 to 0.
        // Only the last row is current, and it alone gets the free text.
        maksettu("5", "51", "4", "1005", "1.3.2025", 300, 200, 1, 17);
        maksettu("5", "52", "4", "1005", "1.3.2025", 300, 100, 2, 20);
        maksettu("5", "53", "3", "1005", "1.3.2025", 300, 0, 3, 25, viimeinenTeksti);
        // Vouchers 20 and 25 belong to invoice 5, so eleven other invoices are written. Their row
        // identifiers run from 118 to 130, which lets the tests pick them out by three digits
        // starting with 1.
        for (int v = 18; v <= 30; ++v)
            if (v != 20 && v != 25)
                maksettu(QString::number(100 + v), QString::number(100 + v), "3", QString::number(1100 + v),
                         "2.3.2025", 50, 0, 1, v);
        se_KirjoitaYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma"), QStringLiteral("30"));
    }

    // Read from the file on each call, so it shows what the reopening has left on disk.
    QString laskuri() const { return fe_LueYksiRivi(yritysKansio() + QStringLiteral("suortosn.oma")); }

    // Every row, every column: to compare before and after.
    QStringList kaikkiRivit()
    {
        // The column names come from the table itself, so a column added to Reskontra later is
        // compared too without changing the tests.
        QStringList sarakkeet;
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        const jet::Fields kentat = kanta.OpenRecordset(QStringLiteral("Reskontra"), jet::dbOpenSnapshot).Fields();
        for (int i = 0; i < kentat.Count(); ++i)
            sarakkeet << kentat.Item(i).Name();
        kanta.Close();
        return reskontra(sarakkeet);
    }

    // The invoice numbers of a window's rows, from a clone.
    static QStringList numerot(const jet::Recordset& lista, const QString& kentta = QStringLiteral("Laskunnumero"))
    {
        QStringList t;
        // The clone has a position of its own, so reading the numbers does not move the window's
        // current row. An empty list returns before MoveFirst, which needs a row to go to.
        jet::Recordset rs = lista.Clone();
        if (rs.Eof() && rs.Bof())
            return t;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            t << rs(kentta).Value().toStringOr();
        return t;
    }

    // The question before the invoice 5 of kolmeEraa loses its payments.
    static QString kysymys()
    {
        // The total is the sum of the three payments of 100 in the rows 51, 52 and 53. The text
        // must match the shown question to the letter, line break included.
        return QStringLiteral("Laskun 1005 (Asiakas 1001) suoritukset, yhteensä 300,00 euroa, poistetaan ja lasku "
                              "palautetaan avoimeksi.\nPalautetaanko lasku avoimeksi?");
    }

    // Whether the open view lists the invoice number.
    bool avoimissa(const QString& numero)
    {
        // Looks at the recordset the open window holds at that moment, so a true answer after a
        // reopening also shows that the window was refreshed.
        return numerot(ikkuna().datAvoimetLaskut->Recordset(), QStringLiteral("zLaskunnumero")).contains(numero);
    }
};

TEST_F(PalautaAvoimeksi, ReopeningAnInvoicePaidInThreeInstalmentsLeavesTheOtherVouchersAndTheCounter)
{
    kolmeEraa();
    // Taken before the reopening. The pattern takes the rows 118 to 130 and leaves out 51, 52 and
    // 53, as each line begins with the row identifier and a bar.
    const QStringList muutEnnen = reskontra({"Reskontratunniste", "Suorituksen tositenumero"}).filter(
        QRegularExpression(QStringLiteral("^1\\d\\d\\|")));
    nayta();
    // The invoice must be missing from the open list first, otherwise finding it there at the end
    // would prove nothing.
    EXPECT_FALSE(avoimissa(QStringLiteral("1005")));
    // This window is opened only to see that the reopening closes it.
    NaytaKaikkiReskontratapahtumatNyt();
    ASSERT_NE(forms::findForm(QStringLiteral("frmKaikki")), nullptr);

    // The question comes up inside the call, so its answer has to be queued beforehand.
    forms::seams::expectMessage(kysymys(), forms::vbYes);
    EXPECT_TRUE(PalautaAvoimeksiLasku(QStringLiteral("5")));

    // The history rows 51 and 52 are gone and row 53 is kept as the open one: its open amount is
    // back at the invoiced 300 and its free text is empty.
    EXPECT_EQ(reskontra({"Reskontratunniste", "Tila", "Avoinna mk", "Laskutettu mk", "Vapaa teksti"}).filter(
                  QRegularExpression(QStringLiteral("^5\\d\\|"))),
              (QStringList{"53|1|300|300|Null"}));
    // One Null for each payment column, joined after the row identifier as reskontra joins its
    // values: "53|Null|Null" and so on.
    const QStringList tyhjat(Maksusarakkeet.size(), QStringLiteral("Null"));
    QStringList sarakkeet = Maksusarakkeet;
    sarakkeet.prepend(QStringLiteral("Reskontratunniste"));
    EXPECT_EQ(reskontra(sarakkeet).filter(QRegularExpression(QStringLiteral("^53\\|"))),
              (QStringList{QStringLiteral("53|") + tyhjat.join(u'|')}));
    EXPECT_EQ(reskontra({"Reskontratunniste", "Suorituksen tositenumero"})
                  .filter(QRegularExpression(QStringLiteral("^1\\d\\d\\|"))),
              muutEnnen);
    // Three vouchers came free, but the counter stays. Lowered by three it would stand at 27 while
    // other invoices still hold 28, 29 and 30.
    EXPECT_EQ(laskuri(), "30");
    EXPECT_EQ(forms::findForm(QStringLiteral("frmKaikki")), nullptr);
    EXPECT_TRUE(avoimissa(QStringLiteral("1005")));
}

TEST_F(PalautaAvoimeksi, AFailureAfterTheHistoryRowsAreDeletedLeavesEveryRowAsBefore)
{
    // The reopening tells the listener the name of each step, and the test makes it fail at one of
    // these two steps per round.
    for (const char* vaihe : {"historia", "avoimeksi"}) {
        SCOPED_TRACE(vaihe);
        kolmeEraa();
        const QStringList ennen = kaikkiRivit();
        QStringList vaiheet;
        // The error is thrown from inside the reopening, as a failing database call would do it.
        // Each step's name is stored before the throw, so the failing one is in the list too.
        se_AsetaPalautuksenKuuntelija([&](const QString& v) {
            vaiheet << v;
            if (v == QString::fromUtf8(vaihe))
                throw vb::Error(3260, QStringLiteral("levy täynnä"));
        });
        forms::seams::expectMessage(kysymys(), forms::vbYes);
        EXPECT_FALSE(PalautaAvoimeksiLasku(QStringLiteral("5")));
        // Unchanged rows prove something only if the failing step was really reached.
        EXPECT_TRUE(vaiheet.contains(QString::fromUtf8(vaihe)));
        EXPECT_EQ(kaikkiRivit(), ennen);
        EXPECT_EQ(laskuri(), "30");
        // The error does not come out of the call: it returns false and leaves one report with the
        // number that was thrown.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raportit[0].rutiini, "PalautaAvoimeksiLasku");
        EXPECT_EQ(raportit[0].numero, 3260);
        // The next round starts from nothing. It expects exactly one report again, and kolmeEraa
        // writes the same row identifiers again. The listener goes before the variables it refers
        // to.
        raportit.clear();
        se_AsetaPalautuksenKuuntelija(nullptr);
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE * FROM Reskontra"));
    }
}

// Every reopening asks first, No the default: the payments go with one
// click otherwise.
TEST_F(PalautaAvoimeksi, ReopeningAsksFirstNamingTheInvoiceAndTheTotalOfItsPayments)
{
    kolmeEraa();
    nayta();
    const QStringList ennen = kaikkiRivit();
    // Answering No gives false, the same result as a failure, and neither the rows nor the open
    // list change.
    forms::seams::expectMessage(kysymys(), forms::vbNo);
    EXPECT_FALSE(PalautaAvoimeksiLasku(QStringLiteral("5")));
    EXPECT_EQ(kaikkiRivit(), ennen);
    EXPECT_FALSE(avoimissa(QStringLiteral("1005")));
    // last() must not be called on an empty list, so the test stops here if no box was shown.
    ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
    const forms::seams::ShownBox kysytty = forms::seams::shownBoxes().last();
    EXPECT_EQ(kysytty.title, "Palauta lasku avoimeksi");
    // With the second button as the default, pressing Enter at once answers No and the payments
    // stay.
    EXPECT_EQ(kysytty.buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);

    // A partly paid invoice of a customer without a name: what it had paid.
    maksettu("7", "71", "2", "1007", "5.3.2025", 80, 30, 1, 31);
    // The total is taken from [Viimeisin suoritus mk]: it is shown as 50,50 though [Suoritusta mk]
    // still holds 100 and 80 - 30 would be 50. Without a name the question leaves out the brackets
    // as well.
    jet::OpenDatabase(ReskontraTietokanta)
        .Execute(QStringLiteral("UPDATE Reskontra SET [Asiakkaan nimi] = Null, [Viimeisin suoritus mk] = 50.5 "
                                "WHERE Reskontratunniste = '71'"));
    forms::seams::expectMessage(QStringLiteral("Laskun 1007 suoritukset, yhteensä 50,50 euroa, poistetaan ja lasku "
                                               "palautetaan avoimeksi.\nPalautetaanko lasku avoimeksi?"),
                                forms::vbYes);
    EXPECT_TRUE(PalautaAvoimeksiLasku(QStringLiteral("7")));
    EXPECT_TRUE(avoimissa(QStringLiteral("1007")));
}

// Paid with an advance or against a credit note: the other row stays used,
// so that is asked too, No the default.
TEST_F(PalautaAvoimeksi, AnInvoiceSettledAgainstAnotherRowAsksFirst)
{
    struct Tapaus {
        // The free text of the invoice's last row, from which the other row is recognised, and
        // below it the second question that the text must lead to.
        const char* teksti;
        const char* kysymys;
    };
    // The number is taken from the text as it stands, letter included, so 1200H is asked about as
    // 1200H. In the second text the settlement comes after other words and is still found.
    const Tapaus tapaukset[] = {
        {"Kirjattu ensulla 150", "Lasku on maksettu ennakkosuorituksella 150.\nEnnakkosuoritus jää käytetyksi, "
                                 "vaikka lasku palautetaan avoimeksi.\nPalautetaanko lasku avoimeksi?"},
        {"LUOTTOTAPPIO. KUITATTU LASKULLA 1200H",
         "Lasku on kuitattu laskulla 1200H.\nLasku 1200H jää kuitatuksi, vaikka tämä lasku palautetaan "
         "avoimeksi.\nPalautetaanko lasku avoimeksi?"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.teksti);
        kolmeEraa(QString::fromUtf8(t.teksti));
        // The used advance stays as it is either way.
        avoin(QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("Asiakas 1001"), QStringLiteral("1001"),
              QStringLiteral("ENSU"), 0, 0, QStringLiteral("8"));
        const QStringList ennen = kaikkiRivit();
        // The answers are queued in the order the questions come: the payments first, then the
        // other row. Yes followed by No must leave every row as it was, so nothing may be deleted
        // between the two questions.
        forms::seams::expectMessage(kysymys(), forms::vbYes);
        forms::seams::expectMessage(QString::fromUtf8(t.kysymys), forms::vbNo);
        EXPECT_FALSE(PalautaAvoimeksiLasku(QStringLiteral("5")));
        EXPECT_EQ(kaikkiRivit(), ennen);
        // The last box shown is the second question, and it has the same title and buttons as the
        // first.
        const forms::seams::ShownBox kysytty = forms::seams::shownBoxes().last();
        EXPECT_EQ(kysytty.title, "Palauta lasku avoimeksi");
        EXPECT_EQ(kysytty.buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);

        forms::seams::expectMessage(kysymys(), forms::vbYes);
        forms::seams::expectMessage(QString::fromUtf8(t.kysymys), forms::vbYes);
        EXPECT_TRUE(PalautaAvoimeksiLasku(QStringLiteral("5")));
        // After two Yes answers invoice 5 is open for 300, while the advance in row 90 keeps its
        // state 8 and its open amount 0.
        EXPECT_EQ(reskontra({"Reskontratunniste", "Tila", "Avoinna mk"}).filter(
                      QRegularExpression(QStringLiteral("^(5\\d|90)\\|"))),
                  (QStringList{"53|1|300", "90|8|0"}));
        // The second case writes the same row identifiers again, so the table is emptied between
        // the cases.
        jet::OpenDatabase(ReskontraTietokanta).Execute(QStringLiteral("DELETE * FROM Reskontra"));
    }
}

TEST_F(PalautaAvoimeksi, TheDialogListsPaidInvoicesNewestFirstAndReopensTheSelectedOne)
{
    kolmeEraa();
    // This invoice is dated 5.3.2025, later than the 1.3. and 2.3. of the others, and must come
    // first. A partly paid invoice belongs in the list as well, but the open 1008 added next does
    // not.
    maksettu("7", "71", "2", "1007", "5.3.2025", 80, 30, 1, 31);
    avoin(QStringLiteral("8"), QStringLiteral("81"), QStringLiteral("Asiakas 8"), QStringLiteral("8"),
          QStringLiteral("1008"), 40, 40);
    nayta();
    int naytetty = 0;
    // choose() does not return until the modal dialog has closed, so what is done in the dialog is
    // given beforehand and runs while it is shown.
    forms::seams::setModalDriver(QStringLiteral("frmPalautaAvoimeksi"), [&](forms::Form& f) {
        ++naytetty;
        auto& d = static_cast<frmPalautaAvoimeksi&>(f);
        EXPECT_EQ(d.caption(), "Valitse lasku, jonka haluat palauttaa avoimeksi");
        EXPECT_EQ(d.cmdPalautaAvoimeksi->caption(), "Palauta &avoimeksi");
        EXPECT_EQ(d.cmdPoistu->caption(), "&Poistu");
        const QStringList lista = numerot(d.dat->Recordset());
        // Newest invoice date first; history rows and open invoices left out.
        ASSERT_EQ(lista.size(), 13);
        EXPECT_EQ(lista.first(), "1007");
        EXPECT_FALSE(lista.contains(QStringLiteral("1008")));
        EXPECT_EQ(lista.count(QStringLiteral("1005")), 1);
        EXPECT_EQ(d.grd->Columns(5).numberFormat(), "### ### ### ##0.00");
        EXPECT_EQ(d.grd->Columns(6).numberFormat(), "### ### ### ##0.00");
        EXPECT_EQ(d.grd->Columns(5).caption(), "Laskutettu");
        if (const QString k = testtuki::kuvaKansio(QStringLiteral("palauta")); !k.isEmpty())
            d.grab().save(k + QStringLiteral("frmPalautaAvoimeksi.png"));
        // The button acts on the dialog's current row, so the recordset is put on the first one,
        // invoice 1007.
        d.dat->Recordset().MoveFirst();
        forms::seams::expectMessage(QStringLiteral("Laskun 1007 (Asiakas 1001) suoritukset, yhteensä 100,00 euroa, "
                                                   "poistetaan ja lasku palautetaan avoimeksi.\n"
                                                   "Palautetaanko lasku avoimeksi?"),
                                    forms::vbYes);
        d.cmdPalautaAvoimeksi->Click();
    });
    ikkuna().mnuPalautaAvoimeksi->choose();
    // If the dialog never opened, none of the checks inside the driver would have run, and only
    // this count would tell.
    EXPECT_EQ(naytetty, 1);
    // Nothing in the test closes the dialog, so the button itself has to do it after a reopening.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmPalautaAvoimeksi")), nullptr);
    // The open amount rises from the remaining 30 to the whole 80, and the row keeps its
    // identifier.
    EXPECT_EQ(reskontra({"Reskontratunniste", "Tila", "Avoinna mk"}).filter(QRegularExpression("^71\\|")),
              (QStringList{"71|1|80"}));
    EXPECT_TRUE(avoimissa(QStringLiteral("1007")));

    // "&Poistu" changes nothing.
    const QStringList ennen = kaikkiRivit();
    // This time only cmdPoistu is pressed and no answer is queued, as leaving the dialog asks
    // nothing.
    forms::seams::setModalDriver(QStringLiteral("frmPalautaAvoimeksi"),
                                 [](forms::Form& f) { static_cast<frmPalautaAvoimeksi&>(f).cmdPoistu->Click(); });
    ikkuna().mnuPalautaAvoimeksi->choose();
    EXPECT_EQ(kaikkiRivit(), ennen);
}

} // namespace
