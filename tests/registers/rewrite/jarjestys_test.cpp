// Sorting a register: the permanent sort from the row view on the real
// windows (its orders, the numeric fallback, cancelling, a failed copy),
// the temporary sorts of the filtered set and of the register, and the
// two dialogs.

#include "registers/rewrite/jarjestys.h"

#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajaus.h"
#include "registers/rewrite/frmAakkosta.h"
#include "platform/jet/sql/connection.h"
#include "registers/rewrite/frmJarjesta.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/state/koukut.h"
#include "support/kaksiohjelmaa.h"
#include "support/tiedostokoko.h"

#include "../modes/kortistotilatesti.h"

#include <QFileInfo>
#include <QDeadlineTimer>
#include <QSet>
#include <QThread>
#include <sqlite3.h>

using namespace kolvek;

namespace {

using testtuki::KaksiOhjelmaa;

const QString Pulmaviesti = QStringLiteral(
    "Aakkostaminen ei onnistunut edellä mainitun pulman vuoksi. Ratkaise pulma ja kokeile uudelleen.");

// The fixture behind the sorting tests. asiakkaat writes the cards and opens the windows, vastaa
// stores the answers for the modal dialog, jarjestaRivitilasta chooses the menu item that opens
// it, and taulussa reads the result from the table. vastaa must come before the menu choice,
// because the dialog is answered while that call runs.
class Jarjestys : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        KortistotilaTesti::SetUp();
        // The row view's entry reaches the sort as the program wires it.
        AakkostaPysyvasti.aseta([](const QString& ikkuna) {
            // The second argument is what loads a pick list when the sort starts from one. From
            // the row view it must not be called, so a call fails the test; the form is returned
            // just because the signature needs one.
            AakkostaPysyvastiNyt(ikkuna, [](const QString&) -> forms::Form& {
                ADD_FAILURE() << "the row view loads no pick list";
                return forms::get<frmAakkosta>();
            });
        });
        NaytaJarjesta.aseta(&NaytaJarjestaNyt);
    }

    // A customer card file of the cards (number, name, place), taken into
    // use with its three windows.
    QString asiakkaat(const QList<QStringList>& kortit)
    {
        // Created without cards, so the rows below are the whole table, in the order given. Each
        // inner list needs its three values, since they are read by position.
        const QString polku = kortisto(QStringLiteral("asiakas"), 0);
        jet::Database db = jet::OpenDatabase(polku);
        for (const QStringList& k : kortit)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Paikka) VALUES (?, ?, ?)"),
                       {vb::Variant(k[0]), vb::Variant(k[1]), vb::Variant(k[2])});
        db.Close();
        KaynnistaAsiakaskortistoNyt(polku, 0);
        // Lets the events still queued after opening the windows run before the test acts on them.
        QApplication::processEvents();
        return polku;
    }

    // The table's column in its stored order.
    static QStringList taulussa(const QString& kentta)
    {
        // No ORDER BY: the permanent sort rewrites the table itself, so the order in which the
        // rows come back is the result under test.
        return rivit(KortistoTietokanta,
                     QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM [") + KortistoLahdetaulu + u']');
    }

    // frmAakkosta answered with the fields and the order chosen, and "&OK".
    void vastaa(const QString& kentta, const QString& toinen, forms::OptionButton* frmAakkosta::*jarjestys)
    {
        // The dialog does not exist yet when the order is chosen, so the option button is passed
        // as a pointer to member and applied to the form once it opens. The captures are copies,
        // and the same stored answer serves repeated openings.
        forms::seams::setModalDriver(QStringLiteral("frmAakkosta"), [=](forms::Form& f) {
            auto& d = static_cast<frmAakkosta&>(f);
            d.lstKentat->setText(kentta);
            // An empty text picks the blank first row of the second list, which means no second
            // field.
            d.lstKentat2->setText(toinen);
            // Confirms that the list really has the field; the sort would otherwise run on some
            // other row and fail in a less obvious way.
            ASSERT_EQ(d.lstKentat->text(), kentta);
            (d.*jarjestys)->setValue(true);
            d.cmdOK->press();
        });
    }

    // The row view's "&Järjestä..." as the user chooses it.
    static void jarjestaRivitilasta() { forms::get<frmRivitila>().valikko(QStringLiteral("mnuJarjesta"))->choose(); }

    // The windows are back on the first card of the table.
    static void ikkunatEnsimmaisella()
    {
        // The permanent sort takes the windows down and opens them again, so all three have to be
        // back.
        EXPECT_EQ(rekisterinIkkunat(), (QStringList{QStringLiteral("frmRajattu"), QStringLiteral("frmSelaustila"),
                                                    QStringLiteral("frmRivitila")}));
        ASSERT_TRUE(KortistoRs);
        // The register's record set and the one behind the row view's data control are checked
        // separately, as both must stand on the first card.
        EXPECT_EQ(KortistoRs.AbsolutePosition(), 0);
        EXPECT_EQ(forms::get<frmRivitila>().datKortisto->Recordset().AbsolutePosition(), 0);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkosta")), nullptr);
    }
};

TEST_F(Jarjestys, EachOrderOfThePermanentSortRewritesTheTableAndTheWindowsComeBackOnTheFirstCard)
{
    struct Tapaus {
        const char* nimi;
        forms::OptionButton* frmAakkosta::*jarjestys;
        QStringList numerot;
    };
    // The numbers are stored as text. Compared as text, "10" comes before "2"; the numeric order
    // goes by value and gives 1, 2, 10.
    const Tapaus tapaukset[] = {
        {"numeric", &frmAakkosta::optNumeerinen, {"1", "2", "10"}},
        {"ascending", &frmAakkosta::optNouseva, {"1", "10", "2"}},
        {"descending", &frmAakkosta::optLaskeva, {"2", "10", "1"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The cards are written anew for each order, so no round starts from the result of the one
        // before.
        const QString polku = asiakkaat({{"2", "B", "00100 HELSINKI"}, {"10", "C", "00100 HELSINKI"},
                                         {"1", "A", "00100 HELSINKI"}});
        vastaa(QStringLiteral("Numero"), QString(), t.jarjestys);
        jarjestaRivitilasta();
        EXPECT_EQ(taulussa(QStringLiteral("Numero")), t.numerot);
        // The sort copies the cards through a work table, which must be gone from the file when it
        // is done.
        EXPECT_FALSE(taulut(polku).contains(AakkostusTaulu));
        ikkunatEnsimmaisella();
        EXPECT_EQ(KortistoRs.Fields().Item(QStringLiteral("Numero")).Value().toString(), t.numerot.front());
    }
}

TEST_F(Jarjestys, ThePostOfficeOrdersGoByTheTownAfterThePostcodeAndThenByName)
{
    // The data separates the sort keys. Aatu has the higher postcode, 33200, and still comes
    // before Bertta with 33100, so within a town the name decides and the postcode has no part.
    // ÅBO comes after VAASA, as Å stands late in the Finnish alphabet.
    const QList<QStringList> kortit = {{"1", "Eka", "65100 VAASA"},    {"2", "Toka", "20100 ÅBO"},
                                       {"3", "Bertta", "33100 TAMPERE"}, {"4", "Aatu", "33200 TAMPERE"},
                                       {"5", "Kolmas", "00100 HELSINKI"}};
    asiakkaat(kortit);
    // A field has to be chosen in the list, but the post office orders do not use it.
    vastaa(QStringLiteral("Numero"), QString(), &frmAakkosta::optPaikkaNouseva);
    jarjestaRivitilasta();
    EXPECT_EQ(taulussa(QStringLiteral("Paikka")),
              (QStringList{"00100 HELSINKI", "33200 TAMPERE", "33100 TAMPERE", "65100 VAASA", "20100 ÅBO"}));
    ikkunatEnsimmaisella();

    vastaa(QStringLiteral("Numero"), QString(), &frmAakkosta::optPaikkaLaskeva);
    jarjestaRivitilasta();
    // Only the towns are reversed. Within TAMPERE the names still ascend, Aatu before Bertta.
    EXPECT_EQ(taulussa(QStringLiteral("Nimi")), (QStringList{"Toka", "Eka", "Aatu", "Bertta", "Kolmas"}));
    ikkunatEnsimmaisella();
}

TEST_F(Jarjestys, ASecondFieldOrdersCardsOfEqualFirstValuesAscending)
{
    asiakkaat({{"3", "B", "33100 TAMPERE"}, {"1", "C", "00100 HELSINKI"}, {"2", "A", "33100 TAMPERE"}});
    // The descending choice applies to the first field alone. The two TAMPERE cards come first,
    // and between them A (card 2) precedes B (card 3).
    vastaa(QStringLiteral("Paikka"), QStringLiteral("Nimi"), &frmAakkosta::optLaskeva);
    jarjestaRivitilasta();
    EXPECT_EQ(taulussa(QStringLiteral("Numero")), (QStringList{"2", "3", "1"}));
}

TEST_F(Jarjestys, ANumericSortOrdersByTheNumberEachValueBeginsWithAndThenByTheSecondField)
{
    // Val: "1a" is 1, a word 0; nothing to tell the user.
    asiakkaat({{"2", "B", "00100 HELSINKI"},
               {"10", "C", "00100 HELSINKI"},
               {"1a", "A", "00100 HELSINKI"},
               {"abc", "E", "00100 HELSINKI"},
               {"1", "D", "00100 HELSINKI"}});
    vastaa(QStringLiteral("Numero"), QStringLiteral("Nimi"), &frmAakkosta::optNumeerinen);
    jarjestaRivitilasta();
    // "1a" and "1" both count as 1, so the second field settles them: name A before name D. "abc"
    // counts as 0 and comes first.
    EXPECT_EQ(taulussa(QStringLiteral("Numero")), (QStringList{"abc", "1a", "1", "2", "10"}));
    ikkunatEnsimmaisella();
}

TEST_F(Jarjestys, ANumericSortOfANullNumberIsToldAndLeavesThePlainAscendingOrderOfThatField)
{
    const QString polku = asiakkaat({{"2", "B", "00100 HELSINKI"},
                                     {"x", "D", "00100 HELSINKI"},
                                     {"10", "C", "00100 HELSINKI"},
                                     {"2", "A", "00100 HELSINKI"}});
    // The sort reads the table again: the card changed since the windows
    // opened counts.
    jet::Database db = jet::OpenDatabase(polku);
    // Done through a separate connection after the windows opened, so their record set still has
    // "x" for this card. A word would merely count as 0; it is the Null that makes the numeric
    // sort fall back.
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Numero = NULL WHERE Nimi = 'D'"));
    db.Close();
    forms::seams::expectMessage(QStringLiteral("kentässä Numero muitakin kuin numeerisia arvoja"));
    // The second field is left out of the fallback.
    vastaa(QStringLiteral("Numero"), QStringLiteral("Nimi"), &frmAakkosta::optNumeerinen);
    jarjestaRivitilasta();
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    // The list is checked before back() is used on it; the fallback's message is the latest box.
    ASSERT_FALSE(laatikot.isEmpty());
    EXPECT_EQ(laatikot.back().title, QStringLiteral("NUMEERINEN AAKKOSTUS EI ONNISTU !"));
    // The fallback is a plain text order: Null first, then "10" before "2".
    EXPECT_EQ(taulussa(QStringLiteral("Numero")), (QStringList{"<Null>", "10", "2", "2"}));
    // Equal numbers stay in their earlier order: not by the second field.
    EXPECT_EQ(taulussa(QStringLiteral("Nimi")), (QStringList{"D", "C", "B", "A"}));
    EXPECT_FALSE(taulut(polku).contains(AakkostusTaulu));
    ikkunatEnsimmaisella();
}

TEST_F(Jarjestys, CancellingOrClosingTheDialogChangesNothing)
{
    const QString polku = asiakkaat({{"2", "B", "00100 HELSINKI"}, {"1", "A", "00100 HELSINKI"}});
    // Leaves the first card, so that position 1 below tells an untouched record set from one that
    // was opened again at 0.
    KortistoRs.MoveLast();
    // Kept to compare the window itself afterwards: a window closed and opened again would not
    // count as unchanged.
    const forms::Form* rivitila = forms::findForm(QStringLiteral("frmRivitila"));
    for (bool sulje : {false, true}) {
        SCOPED_TRACE(sulje ? "close box" : "Peruuta");
        forms::seams::setModalDriver(QStringLiteral("frmAakkosta"), [=](forms::Form& f) {
            auto& d = static_cast<frmAakkosta&>(f);
            // This choice would give 1, 2 if it were carried out, so the unchanged order 2, 1
            // shows that neither way of leaving runs the sort.
            d.optNumeerinen->setValue(true);
            if (sulje)
                d.close();
            else
                d.cmdPeruuta->press();
        });
        jarjestaRivitilasta();
        EXPECT_EQ(taulussa(QStringLiteral("Numero")), (QStringList{"2", "1"}));
        EXPECT_FALSE(taulut(polku).contains(AakkostusTaulu));
        // The same windows, still on the card they stood on.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmRivitila")), rivitila);
        EXPECT_EQ(KortistoRs.AbsolutePosition(), 1);
        EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkosta")), nullptr);
    }
}

TEST_F(Jarjestys, AFailedCopyIsToldAndLeavesTheRegisterAndItsWindowsAsTheyWere)
{
    const QString polku = asiakkaat({{"2", "B", "00100 HELSINKI"}, {"1", "A", "00100 HELSINKI"}});
    // A damaged card with a discount that is no number: the copy refuses
    // it as any write would.
    {
        jet::Database db = jet::OpenDatabase(polku);
        // The table's check constraint would refuse this value, so the checks are switched off for
        // this one statement on SQLite's own handle and then on again.
        ASSERT_EQ(sqlite3_exec(db.connection()->handle(),
                               "PRAGMA ignore_check_constraints = ON; "
                               "UPDATE Asiakkaat SET Alennus = 'abc' WHERE Numero = '1'; "
                               "PRAGMA ignore_check_constraints = OFF",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // All columns of all cards are kept, so the comparison after the failure covers the contents
    // as well as the order.
    const QStringList ennen = rivit(polku, QStringLiteral("Asiakkaat"));
    const forms::Form* rivitila = forms::findForm(QStringLiteral("frmRivitila"));
    vastaa(QStringLiteral("Numero"), QString(), &frmAakkosta::optNumeerinen);
    forms::seams::expectMessage(Pulmaviesti);
    jarjestaRivitilasta();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("2006|euro|fe_OnnistuikoKopioiRsTauluksi"));
    EXPECT_EQ(rivit(polku, QStringLiteral("Asiakkaat")), ennen);
    EXPECT_FALSE(taulut(polku).contains(AakkostusTaulu));
    // The same window object as before: the copy is made before the windows are closed, so when it
    // fails they have not been touched.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmRivitila")), rivitila);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkosta")), nullptr);
}

TEST_F(Jarjestys, AFailureAfterTheWindowsWentLeavesTheTableAsItWasAndBringsThemBack)
{
    QList<QStringList> kortit;
    // The cards are written from 300 down to 1, so a completed sort would be plainly visible. The
    // 150 filler letters in each name make the table about 45 000 bytes at the least, more than
    // the limit set below.
    for (int i = 300; i > 0; --i)
        kortit << QStringList{QString::number(i), QStringLiteral("Asiakas %1 ").arg(i) + QString(150, u'x'),
                              QStringLiteral("00100 HELSINKI")};
    const QString polku = asiakkaat(kortit);
    const QStringList ennen = taulussa(QStringLiteral("Numero"));
    vastaa(QStringLiteral("Numero"), QString(), &frmAakkosta::optNumeerinen);
    {
        // The copy's few changed pages fit on the disk, the emptied table's do not.
        testtuki::TiedostokokoRaja raja(32768);
        jarjestaRivitilasta();
    }
    QStringList rivit;
    // Only the number before the first bar of each report is kept. The local list hides the helper
    // function of the same name here.
    for (const auto& r : raportit)
        rivit << testtuki::raporttirivi(r).section(u'|', 0, 0);
    // Either number will do, as the limit can be met at more than one step; what matters is that
    // the failure is reported and the order below is intact.
    EXPECT_TRUE(rivit.contains(QStringLiteral("4017")) || rivit.contains(QStringLiteral("2012"))) << rivit.join(u' ').toStdString();
    EXPECT_EQ(taulussa(QStringLiteral("Numero")), ennen);
    // In contrast to a failed copy, the windows were already closed here, so they must have been
    // opened again.
    ikkunatEnsimmaisella();
}

TEST_F(Jarjestys, ACardAddedSinceTheWindowsOpenedIsSortedWithTheOthers)
{
    const QString polku = asiakkaat({{"2", "B", "00100 HELSINKI"}, {"1", "A", "00100 HELSINKI"}});
    // Another workstation adds a card; the register's record set does not
    // have it.
    {
        // A second connection stands in for the other workstation. The card has no place, which
        // this sort does not need.
        jet::Database toinen = jet::OpenDatabase(polku);
        toinen.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('3', 'C')"));
    }
    vastaa(QStringLiteral("Numero"), QString(), &frmAakkosta::optLaskeva);
    jarjestaRivitilasta();
    EXPECT_EQ(taulussa(QStringLiteral("Numero")), (QStringList{"3", "2", "1"}));
    ikkunatEnsimmaisella();
}

// The body has two parts. Where lapsena() is true it is one of the two programs that sort the
// shared file; otherwise it creates the file, waits for both in odota() and counts the cards.
TEST_F(Jarjestys, TwoWorkstationsSortingOneCardFileAtOnceLoseNoCard)
{
    constexpr int Kortteja = 200;
    // Both programs sort this many times in opposite directions, so one keeps rewriting what the
    // other has just written.
    constexpr int Kerrat = 8;
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        const bool nouseva = KaksiOhjelmaa::rooli() == QLatin1String("A");
        // Taken into use one after the other: the second finds the first's
        // filtered set shown and leaves it be.
        const QString avattu = YritysKansio + QStringLiteral("A.avattu");
        // The other role waits for the marker file, looking every 5 ms. The limit of 60 seconds
        // keeps it from hanging if the first program fails before it writes the marker.
        if (!nouseva) {
            const QDeadlineTimer loppu(60000);
            while (!QFile::exists(avattu) && !loppu.hasExpired())
                QThread::msleep(5);
        }
        KaynnistaAsiakaskortistoNyt(YritysKansio + QStringLiteral("yhteinen.zoc"), 0);
        // Written after the register has been opened, since its existence is what tells the other
        // program to go on.
        if (nouseva)
            QFile(avattu).open(QIODevice::WriteOnly);
        vastaa(QStringLiteral("Nimi"), QString(), nouseva ? &frmAakkosta::optNouseva : &frmAakkosta::optLaskeva);
        // Opening the register and storing the answer are done before this point, so that the loop
        // after it holds nothing but sorts.
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i)
            jarjestaRivitilasta();
        // Any report is a failure in this program: having to share the file must not surface as an
        // error to the user.
        for (const auto& r : raportit)
            ADD_FAILURE() << testtuki::raporttirivi(r).toStdString() << " " << r.kuvaus.toStdString();
        EXPECT_EQ(rekisterinIkkunat().size(), 3);
        // The counting below belongs to the program that created the file.
        return;
    }
    const QString polku = kortisto(QStringLiteral("asiakas"), Kortteja, QStringLiteral("yhteinen.zoc"));
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    const QStringList nimet = rivit(polku, QStringLiteral("SELECT Nimi FROM Asiakkaat"));
    EXPECT_EQ(nimet.size(), Kortteja);
    // The count alone would miss one card lost and another doubled; the set of distinct names
    // catches that. The order is not compared, as either program may have sorted last.
    EXPECT_EQ(QSet<QString>(nimet.begin(), nimet.end()).size(), Kortteja);
    EXPECT_FALSE(taulut(polku).contains(AakkostusTaulu));
}

TEST_F(Jarjestys, TheDialogOffersEveryFieldTwiceAndHidesThePostOfficeOrdersInTheProductMode)
{
    for (const char* tila : {"asiakas", "tuote"}) {
        SCOPED_TRACE(tila);
        const bool tuotteet = QLatin1String(tila) == QLatin1String("tuote");
        const QString polku = kortisto(QString::fromLatin1(tila), 2);
        if (tuotteet)
            KaynnistaTuotekortistoNyt(polku, 0);
        else
            KaynnistaAsiakaskortistoNyt(polku, 0);
        // Counts the openings, so that a dialog that did not appear is not taken for one whose
        // checks all passed.
        int avattu = 0;
        forms::seams::setModalDriver(QStringLiteral("frmAakkosta"), [&](forms::Form& f) {
            auto& d = static_cast<frmAakkosta&>(f);
            ++avattu;
            EXPECT_EQ(Peruttu, -1) << "every activation starts as cancelled";
            EXPECT_EQ(d.caption(), QStringLiteral("Aakkosta pysyvästi"));
            EXPECT_EQ(d.lblKentat->caption(), QStringLiteral("Ensisijainen kenttä, jonka mukaan järjestän"));
            EXPECT_EQ(d.lblKentat2->caption(), QStringLiteral("Toissijainen kenttä, jonka mukaan järjestän"));
            EXPECT_EQ(d.lblHuomautus->caption(), QStringLiteral("(Järjestys aina nouseva (0..9, A..Ö))"));
            const int n = KortistoRs.Fields().Count();
            EXPECT_EQ(d.lstKentat->listCount(), n);
            // The second list has one row more than there are fields: a blank one at the top for
            // no second field. The fields therefore begin at row 1 there and at row 0 in the first
            // list.
            EXPECT_EQ(d.lstKentat2->listCount(), n + 1);
            EXPECT_EQ(d.lstKentat->listIndex(), 0);
            EXPECT_EQ(d.lstKentat->list(0), KortistoRs.Fields().Item(0).Name());
            EXPECT_EQ(d.lstKentat2->listIndex(), 0);
            EXPECT_EQ(d.lstKentat2->list(0), QString());
            EXPECT_EQ(d.lstKentat2->list(1), KortistoRs.Fields().Item(0).Name());
            EXPECT_TRUE(d.optNouseva->value());
            QStringList otsikot;
            // Only the visible buttons are collected, so in the product mode the list must stop
            // after the numeric order.
            for (forms::OptionButton* o :
                 {d.optNouseva, d.optLaskeva, d.optNumeerinen, d.optPaikkaNouseva, d.optPaikkaLaskeva})
                if (o->visible())
                    otsikot << o->caption();
            QStringList odotetut = {"&Nouseva (0..9, A..Ö)", "&Laskeva (9..0, Ö..A)", "Numeerisesti (1,2,3,10,21...)"};
            if (!tuotteet)
                odotetut << "&Postitoimipaikan mukaan (nouseva)" << "Postitoimipaikan &mukaan (laskeva)";
            EXPECT_EQ(otsikot, odotetut);
            kuva(&d, QStringLiteral("frmAakkosta-") + QString::fromLatin1(tila));
            d.cmdPeruuta->press();
        });
        // Set to 0 beforehand so that the -1 seen by the driver can come only from the dialog's
        // activation.
        Peruttu = 0;
        jarjestaRivitilasta();
        EXPECT_EQ(avattu, 1);
    }
}

TEST_F(Jarjestys, TheTemporarySortOfTheFilteredSetShowsItsOrderWhileTheTableKeepsItsOwn)
{
    asiakkaat({{"1", "Bertta", "00100 HELSINKI"}, {"2", "Aatu", "00100 HELSINKI"}, {"3", "Cecilia", "00100 HELSINKI"}});
    // The condition holds for all three cards, so the filtered set has the whole register and any
    // difference in order comes from the sort.
    RajausSQL(QStringLiteral("Numero <> ''"), 0);
    frmRajattu& rajattu = forms::get<frmRajattu>();
    forms::seams::setModalDriver(QStringLiteral("frmJarjesta"), [&](forms::Form& f) {
        auto& d = static_cast<frmJarjesta&>(f);
        EXPECT_EQ(d.caption(), QStringLiteral("Järjestä"));
        EXPECT_EQ(d.lblKentat->caption(), QStringLiteral("Kenttä, jonka mukaan järjestän"));
        EXPECT_EQ(d.lstKentat->listCount(), KortistoRs.Fields().Count());
        EXPECT_EQ(d.lstKentat->listIndex(), 0);
        EXPECT_TRUE(d.optNouseva->value());
        EXPECT_EQ(d.optNouseva->caption(), QStringLiteral("&Nouseva (0..9, A..Ö)"));
        EXPECT_EQ(d.optLaskeva->caption(), QStringLiteral("&Laskeva (9..0, Ö..A)"));
        d.lstKentat->setText(QStringLiteral("Nimi"));
        d.optLaskeva->setValue(true);
        kuva(&d, QStringLiteral("frmJarjesta"));
        d.cmdOK->press();
    });
    rajattu.mnuJarjesta->choose();
    // Lets the grid catch up with its new record set before its cells are read.
    QApplication::processEvents();

    // Reads the names in the order the grid shows them, row by row through bookmarks, without
    // moving its current row.
    auto gridissa = [&] {
        forms::DataGrid& g = *rajattu.grdRajattu;
        int sarake = 0;
        while (g.Columns(sarake).dataField() != QLatin1String("Nimi"))
            ++sarake;
        QStringList arvot;
        for (int rivi = 0; rivi < g.approxCount(); ++rivi)
            arvot << g.Columns(sarake).cellText(g.rowBookmark(rivi));
        return arvot;
    };
    EXPECT_EQ(gridissa(), (QStringList{"Cecilia", "Bertta", "Aatu"}));
    // The rows of the filtered set's own table also stay in their old order: the temporary sort
    // changes what the view reads and rewrites nothing.
    EXPECT_EQ(rivit(KortistoTietokanta, QStringLiteral("SELECT Nimi FROM zzRajattu")), (QStringList{"Bertta", "Aatu", "Cecilia"}));
    EXPECT_EQ(taulussa(QStringLiteral("Nimi")), (QStringList{"Bertta", "Aatu", "Cecilia"}));
}

TEST_F(Jarjestys, TheTemporarySortOfTheRegisterRebindsBothViewsAndLeavesTheTable)
{
    asiakkaat({{"1", "Bertta", "00100 HELSINKI"}, {"2", "Aatu", "00100 HELSINKI"}, {"3", "Cecilia", "00100 HELSINKI"}});
    forms::seams::setModalDriver(QStringLiteral("frmJarjesta"), [&](forms::Form& f) {
        auto& d = static_cast<frmJarjesta&>(f);
        d.lstKentat->setText(QStringLiteral("Nimi"));
        // No order is chosen, so the default ascending applies and Aatu becomes the first card.
        d.cmdOK->press();
    });
    NaytaJarjesta(0);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmJarjesta")), nullptr);
    EXPECT_EQ(KortistoRs.Fields().Item(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("Aatu"));
    // The row view must be bound to the very set the register now uses; left on the old one, it
    // would show another order than the card view.
    EXPECT_EQ(forms::get<frmRivitila>().datKortisto->Recordset(), KortistoRs);
    // The captions count every card of the new order ("kortti 1/1" before).
    EXPECT_EQ(nakymienOtsikot(), (QStringList{"Selaustila - kortti 1/3", "Rivitila - rivi 1/3"}));
    rinnakkainKuvaksi(QStringLiteral("jarjesta-valiaikaisesti"));
    EXPECT_EQ(taulussa(QStringLiteral("Nimi")), (QStringList{"Bertta", "Aatu", "Cecilia"}));

    // "&Peruuta" only closes the dialog.
    forms::seams::setModalDriver(QStringLiteral("frmJarjesta"),
                                 [&](forms::Form& f) { static_cast<frmJarjesta&>(f).cmdPeruuta->press(); });
    // Kept for comparison: after cancelling, KortistoRs must still be this set and not a newly
    // opened one.
    const jet::Recordset ennen = KortistoRs;
    NaytaJarjesta(0);
    EXPECT_EQ(KortistoRs, ennen);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmJarjesta")), nullptr);
}

TEST_F(Jarjestys, FailuresAreReportedUnderTheirCallSites)
{
    asiakkaat({{"1", "A", "00100 HELSINKI"}});
    // Called directly, without the dialog. The error does not reach the caller but becomes a
    // report of its number, module and routine.
    JarjestaKortit(999, -1);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("25|KoMuokkaa|JarjestaKortit"));

    // A pick list that is not there has no rows to sort.
    AakkostaPysyvastiNyt(QStringLiteral("frmTuote"), [](const QString&) -> forms::Form& {
        return forms::get<frmAakkosta>();
    });
    // Reports add up over the test, so the second failure is the last of two.
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(testtuki::raporttirivi(raportit.back()), QStringLiteral("4017|KoMuokkaa|AakkostaPysyvasti"));
    // The dialog has to be unloaded on the failing path too, or its old choices would meet the
    // next sort.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmAakkosta")), nullptr);
}

TEST_F(Jarjestys, TheOrderWordFollowsTheChoice)
{
    // Descending has no flag of its own: it is what remains when all four are false. The others
    // stand for ascending, numeric and the two post office orders, in that sequence.
    EXPECT_EQ(fe_AakkostuksenJarjestys(true, false, false, false), QStringLiteral("ASC"));
    EXPECT_EQ(fe_AakkostuksenJarjestys(false, false, false, false), QStringLiteral("DESC"));
    EXPECT_EQ(fe_AakkostuksenJarjestys(false, true, false, false), QStringLiteral("NUMEERINEN"));
    EXPECT_EQ(fe_AakkostuksenJarjestys(false, false, true, false), QStringLiteral("PAIKKANOUSEVA"));
    EXPECT_EQ(fe_AakkostuksenJarjestys(false, false, false, true), QStringLiteral("PAIKKALASKEVA"));
}

} // namespace
