// The batch of payment reminders from the ledger main window's print menu,
// the reminder printer a recorder: who is due, the pauses every 500, and the
// printer choice of the batch ended however the batch ends.

#include "payments/bycustomer/karhuaeraantyneet.h"

#include "payments/bycustomer/asiakkaittaintesti.h"
#include "payments/bycustomer/vanhatrivit.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "shared/state/ohjelmatila.h"

#include <QFile>

using namespace kolvek;

namespace {

const QString Kysymys =
    QStringLiteral("Tulostetaanko maksumuistutukset kaikille niille asiakkaille, joilla on erääntyneitä laskuja?");
const QString Tauko = QStringLiteral("Napsauta OK niin jatketaan");

// Puts a recorder in the place of the reminder printer, so that a test sees which customers the
// batch asks for, in what order and with what printer state, and nothing is printed. A test adds
// its ledger rows first, then runs the batch with aja() and looks at kutsut.
class KarhuaEraantyneetTesti : public testtuki::AsiakkaittainTesti {
protected:
    void SetUp() override
    {
        AsiakkaittainTesti::SetUp();
        TulostaMuistutus.aseta([this](const QString& suodatin, const std::optional<QString>& kaikille) {
            // TulostinValittu is copied at the moment of the call, since the batch sets it back to
            // 0 at its end and a later look would miss the value. The call is stored before the
            // error below is raised, so the failing call counts too: with virheKutsulla = 2 kutsut
            // ends up holding two.
            kutsut.push_back({suodatin, kaikille.value_or(QStringLiteral("(ei)")), TulostinValittu});
            if (virheKutsulla == int(kutsut.size()))
                vb::raise(5);
        });
    }

    // The question answered, then the boxes expected after it.
    void aja(int vastaus = forms::vbYes, const std::vector<std::pair<QString, int>>& sitten = {})
    {
        // The answers are laid ready before the menu item is chosen, because choose() runs the
        // whole batch, boxes and all, before it returns.
        forms::seams::expectMessage(Kysymys, vastaus);
        for (const auto& [teksti, vastaus2] : sitten)
            forms::seams::expectMessage(teksti, vastaus2);
        nayta().mnuTulostaKarhutEraantyneille->choose();
    }
    // The customer numbers the ledger rows of each call's filter hold.
    QStringList suodatetut()
    {
        // Runs each recorded filter as the WHERE condition of a real query, so a badly quoted one
        // fails here. A filter that let in two customers would show as one entry joined with a
        // plus, such as 10+30, and one that matched no row as an empty entry.
        QStringList tulos;
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        for (const Kutsu& k : kutsut) {
            jet::Recordset rs = kanta.OpenRecordset(
                QStringLiteral("SELECT DISTINCT Asiakasnumero FROM Reskontra WHERE ") + k.suodatin,
                jet::dbOpenSnapshot);
            QStringList numerot;
            for (; !rs.Eof(); rs.MoveNext())
                numerot << rs.Fields().Item(0).Value().toStringOr();
            tulos << numerot.join(u'+');
        }
        kanta.Close();
        return tulos;
    }
    QString tyotiedosto() const { return TilapaisKansio + QStringLiteral("rskarhdb.tmp"); }

    struct Kutsu {
        QString suodatin;
        QString kaikille;
        int tulostinValittu;
    };
    std::vector<Kutsu> kutsut;
    // The number of the call that raises an error, counted from 1. The default 0 never matches, as
    // kutsut already holds the current call when the two are compared.
    int virheKutsulla = 0;
};

} // namespace

TEST_F(KarhuaEraantyneetTesti, NoChangesNothingAndMakesNoWorkDatabase)
{
    // A customer who would be reminded, so that the empty kutsut below comes from the answer No
    // and not from an empty ledger.
    rivi(QStringLiteral("1001"), vb::Variant(QStringLiteral("Aalto Oy")), QStringLiteral("1"), "1.3.2025", 100);
    aja(forms::vbNo);

    EXPECT_TRUE(kutsut.empty());
    // The question has to come before the work database is made; a file here would mean that the
    // batch had begun its work before asking.
    EXPECT_FALSE(QFile::exists(tyotiedosto()));
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_EQ(laatikot.size(), 1);
    EXPECT_EQ(laatikot.front().title, QStringLiteral("Maksumuistutukset erääntyneille (tauko 500 tulosteen välein)"));
    // The second button, No, is the default, so a bare Enter does not start a batch of printing.
    EXPECT_EQ(laatikot.front().buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
}

TEST_F(KarhuaEraantyneetTesti, CustomersWithRowsDueBeforeTodayAreRemindedOnceEachByName)
{
    const auto nimi = [](const char* n) { return vb::Variant(QString::fromUtf8(n)); };
    // KÄSITTELYPÄIVÄ 15.3.2025; invoices dated 1.2.2025.
    rivi(QStringLiteral("30"), nimi("Öljy Oy"), QStringLiteral("1"), "14.3.2025", 100);
    // A second due row of customer 30, who must still get one reminder only.
    rivi(QStringLiteral("30"), nimi("Öljy Oy"), QStringLiteral("2"), "1.3.2025", 50, QStringLiteral("2"), 90);
    rivi(QStringLiteral("10"), nimi("Aalto Oy"), QStringLiteral("3"), "heti", 70);    // due on its invoice date
    rivi(QStringLiteral("4'4"), nimi("Berg Ab"), QStringLiteral("4"), " ", 20);       // blank: the same
    // Customers 20 to 24 must all be missing from the result. The last four have no due date or
    // one long past, so the date alone does not decide: number 24, for one, has nothing left open.
    rivi(QStringLiteral("20"), nimi("Cedergren"), QStringLiteral("5"), "15.3.2025", 100); // due today
    rivi(QStringLiteral("21"), nimi("Dahl"), QStringLiteral("6"), nullptr, 100);          // no due date
    rivi(QStringLiteral("22"), nimi("Ek"), QStringLiteral("ENSU"), "1.1.2025", -100, QStringLiteral("7"));
    rivi(QStringLiteral("23"), nimi("Forss"), QStringLiteral("7"), "1.1.2025", 100, QStringLiteral("3"));
    rivi(QStringLiteral("24"), nimi("Grön"), QStringLiteral("8"), "1.1.2025", 0);
    aja();

    EXPECT_TRUE(raportit.isEmpty());
    // The order is that of the names Aalto, Berg, Öljy. Customer 30 was entered first and still
    // comes last.
    EXPECT_EQ(suodatetut(), QStringList({"10", "4'4", "30"}));
    ASSERT_EQ(kutsut.size(), 3u);
    // The apostrophe in the customer number has to be doubled in the filter, or the SQL text would
    // end at 4.
    EXPECT_EQ(kutsut[1].suodatin, QStringLiteral("Asiakasnumero = '4''4'"));
    // The first call finds no printer chosen and the later ones find -1. The recorder never
    // touches the value, so it is the batch that sets it between the first call and the second.
    const int valittu[] = {0, -1, -1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kutsut[i].kaikille, QStringLiteral("kaikille"));
        EXPECT_EQ(kutsut[i].tulostinValittu, valittu[i]);
    }
    EXPECT_EQ(TulostinValittu, 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // The work database stays behind after the batch, so the next run has to cope with an old one.
    EXPECT_TRUE(QFile::exists(tyotiedosto()));
}

// Rows from the old programs carry no name: their customers come where
// the card's name, which their reminders carry, puts them.
TEST_F(KarhuaEraantyneetTesti, CustomersOfRowsFromTheOldProgramsAreRemindedInTheOrderOfTheirCardsNames)
{
    kortti(QStringLiteral("2002"), QStringLiteral("Kivi Oy"), QString(), QStringLiteral("Kuja 2"),
           QStringLiteral("00200 HELSINKI"), QString());
    kortti(QStringLiteral("3003"), QStringLiteral("Sisu Ab"), QString(), QStringLiteral("Polku 3"),
           QStringLiteral("00300 HELSINKI"), QString());
    // These two names lie on either side of the cards' names. If the imported rows were sorted by
    // their own missing names, 2002 and 3003 would come before Aalto as well.
    rivi(QStringLiteral("30"), vb::Variant(QStringLiteral("Öljy Oy")), QStringLiteral("1"), "1.3.2025", 100);
    rivi(QStringLiteral("10"), vb::Variant(QStringLiteral("Aalto Oy")), QStringLiteral("2"), "1.3.2025", 100);
    // The imported items are due 13.2.2025, before the processing date, so each of their customers
    // belongs in the batch. Number 2009 is given no card.
    testtuki::tuoDosAvoimet(nayta(), tilapaisKansio(), {{"2002", 501, 100}, {"2009", 502, 50}});
    testtuki::tuoSisarReskontra(ikkuna(), tilapaisKansio(), {{"3003", 601, 200}});
    aja();

    EXPECT_TRUE(raportit.isEmpty());
    // Without a card the customer is nameless, first.
    EXPECT_EQ(suodatetut(), QStringList({"2009", "10", "2002", "3003", "30"}));
}

TEST_F(KarhuaEraantyneetTesti, TheBatchPausesBeforeThe501stAnd1001stAndCancelEndsIt)
{
    {
        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        // Declared after kanta and therefore destroyed before it; the block closes both before the
        // batch opens the ledger.
        jet::Transaction kaikki(kanta);
        // Adding 10000 gives every name five digits, Asiakas 10001 to Asiakas 11200, so that the
        // order by name is also the order by number. Plain numbers would put Asiakas 10 before
        // Asiakas 2.
        for (int i = 1; i <= 1200; ++i)
            kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Tila, Asiakasnumero, [Asiakkaan nimi], Laskunnumero, "
                                         "[Laskun pvm], Eräpäivä, [Avoinna mk]) VALUES ('1', ?, ?, ?, '1.2.2025', "
                                         "'1.3.2025', 10)"),
                          {vb::Variant(QString::number(i)), vb::Variant(QStringLiteral("Asiakas %1").arg(10000 + i)),
                           vb::Variant(QString::number(i))});
        kaikki.Commit();
    }
    // The answers to the pauses and the reminders they lead to. Two OKs give 500 + 500 + 200 =
    // 1200 with no third pause, Cancel at the first pause leaves 500, and Cancel at the second
    // 1000.
    const struct {
        std::vector<int> vastaukset;
        size_t kutsuja;
    } tapaukset[] = {{{forms::vbOK, forms::vbOK}, 1200}, {{forms::vbCancel}, 500}, {{forms::vbOK, forms::vbCancel}, 1000}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.kutsuja);
        kutsut.clear();
        // The list of shown boxes grows through the whole test, so the boxes of this round are
        // those after this count.
        const qsizetype ennen = forms::seams::shownBoxes().size();
        std::vector<std::pair<QString, int>> tauot;
        for (int v : t.vastaukset)
            tauot.emplace_back(Tauko, v);
        aja(forms::vbYes, tauot);

        ASSERT_EQ(kutsut.size(), t.kutsuja);
        EXPECT_EQ(kutsut.front().suodatin, QStringLiteral("Asiakasnumero = '1'"));
        // Customer numbers run from 1 in the order of the batch, so the last number equals the
        // count of calls: after Cancel at the first pause it is 500.
        EXPECT_EQ(kutsut.back().suodatin, QStringLiteral("Asiakasnumero = '%1'").arg(t.kutsuja));
        QStringList otsikot;
        for (const auto& b : forms::seams::shownBoxes().mid(ennen)) {
            if (b.prompt == Tauko) {
                otsikot << b.title;
                EXPECT_EQ(b.buttons, forms::vbOKCancel);
            }
        }
        // There is one title for each answer given: a single answer expects only the first, two
        // answers both.
        const QStringList kaikki = {"TAUKO 500 VÄLEIN, tulostettu 500", "TAUKO 500 VÄLEIN, tulostettu 1000"};
        EXPECT_EQ(otsikot, kaikki.mid(0, qsizetype(t.vastaukset.size())));
        EXPECT_EQ(TulostinValittu, 0);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(KarhuaEraantyneetTesti, AnErrorEndsTheBatchWithItsReportAndThePrinterChoiceEndsWithIt)
{
    // Three customers, so that the error at the second leaves one whom the batch must not reach.
    for (const char* numero : {"1", "2", "3"})
        rivi(QString::fromLatin1(numero), vb::Variant(QStringLiteral("Asiakas ") + QString::fromLatin1(numero)),
             QString::fromLatin1(numero), "1.3.2025", 10);
    virheKutsulla = 2;
    aja();

    EXPECT_EQ(kutsut.size(), 2u);
    // The printer choice was in force when the error came, so the 0 checked below shows that the
    // error path ends it too.
    EXPECT_EQ(kutsut.back().tulostinValittu, -1);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("9411|RsNayta|KarhuaEraantyneet"));
    EXPECT_EQ(TulostinValittu, 0);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(KarhuaEraantyneetTesti, WithoutTheReminderPrinterTheBatchSaysSoOnceAndStops)
{
    for (const char* numero : {"1", "2"})
        rivi(QString::fromLatin1(numero), vb::Variant(QStringLiteral("Asiakas ") + QString::fromLatin1(numero)),
             QString::fromLatin1(numero), "1.3.2025", 10);
    // Takes away the recorder that SetUp installed, leaving the batch with no printer to call.
    TulostaMuistutus.tyhjenna();
    // Two customers are due but one box is expected, so the batch has to stop at the first instead
    // of repeating the message for the second.
    aja(forms::vbYes, {{QStringLiteral("Toiminto ei ole vielä käytettävissä: TulostaMuistutus."), forms::vbOK}});
    EXPECT_EQ(TulostinValittu, 0);
    EXPECT_TRUE(raportit.isEmpty());
}
