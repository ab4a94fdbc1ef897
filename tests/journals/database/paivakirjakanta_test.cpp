/*
 * Checks how a journal table is built in a work database and then put in place at the journal's
 * path, and when a path may be written at all. Most cases write rows through UusiPaivakirja: lisaa
 * adds them, korvaa puts the result in place, and the finished table is read back as one string
 * per row. Without korvaa the earlier journal stays. Other cases cover the locks that make two
 * programs take turns, the longest allowed file name, and the refusal or question that
 * fe_SaakoPaivakirjanKirjoittaa raises.
 */
#include "journals/database/paivakirjakanta.h"

#include "journals/paivakirjatesti.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "shared/system/tyolukko.h"
#include "support/lukonodotus.h"
#include "support/odotusmerkki.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kolvek;

namespace {

class PaivakirjakantaTesti : public testtuki::PaivakirjaTesti {
protected:
    // Sets only the number, the two sides and the amount. The fields left unset read back as ~ in
    // the expected rows, while an empty text reads back as nothing between the bars.
    static Paivakirjarivi rivi(qint64 tosite, const QString& debet, const QString& kredit, double summa)
    {
        Paivakirjarivi r;
        r.tositenumero = tosite;
        r.debet = debet;
        r.kredit = kredit;
        r.summa = summa;
        return r;
    }

    // Writes a whole journal in one go, replacing the one at polku(). An empty list still gives a
    // table with its columns. The parameter hides the rivit function that the tests use for
    // reading back.
    void kirjoita(const QList<Paivakirjarivi>& rivit)
    {
        UusiPaivakirja pvk(polku(), LaskutuspaivakirjanTaulu);
        pvk.lisaa(rivit);
        pvk.korvaa();
    }
};

TEST_F(PaivakirjakantaTesti, TheTableHasTheColumnsInTheirOrderAndWidths)
{
    kirjoita({});
    jet::Database k = jet::OpenDatabase(polku());
    // The number after the slash is the column's width, which the cutting test relies on:
    // Paivamaara holds 11 characters and Kustannuspaikka 6.
    EXPECT_EQ(testtuki::rakenne(k, LaskutuspaivakirjanTaulu),
              "?4/4 Tositenumero;?10/11 Paivamaara;?10/8 Tositelaji;?10/6 Kustannuspaikka;?10/8 Laskunnumero;"
              "?10/30 Selite1;?10/30 Selite2;?10/8 Debet;?10/8 Kredit;#Summa;?10/1 Tunniste");
    k.Close();
}

TEST_F(PaivakirjakantaTesti, TextsAreCutToTheirColumnsWidths)
{
    // Each text is longer than its column. The date, for instance, keeps 11 characters and becomes
    // "1.3.2005 10", and the nine-digit debit account loses its last digit.
    Paivakirjarivi r = rivi(1, QStringLiteral("123456789"), AvoinPuoli, 5);
    r.paivamaara = QStringLiteral("1.3.2005 10:00:00");
    r.tositelaji = QStringLiteral("MYYNTILASKU");
    r.kustannuspaikka = QStringLiteral("RAUTATAVARA");
    r.laskunnumero = QStringLiteral("1234567890");
    r.selite1 = QString(40, u'x');
    kirjoita({r});
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu),
              QStringList({"1|1.3.2005 10|MYYNTILA|RAUTAT|12345678|" + QString(30, u'x') + "|12345678|****|5.00"}));
}

TEST_F(PaivakirjakantaTesti, NegativeRowsComeOutTurnedAndANullSideBecomesEmpty)
{
    Paivakirjarivi ilmanKredit = rivi(2, QStringLiteral("1500"), {}, -3);
    // rivi always gives the credit side a value, so it has to be reset to make it null rather than
    // an empty text.
    ilmanKredit.kredit.reset();
    // A negative amount swaps the sides and changes sign: debit 1500, credit **** and -124 become
    // debit ****, credit 1500 and 124.00. The positive row keeps its sides. In the third row the
    // null credit lands on the debit side as an empty text, not as ~.
    kirjoita({rivi(1, QStringLiteral("1500"), AvoinPuoli, -124), rivi(1, AvoinPuoli, QStringLiteral("3000"), 100),
              ilmanKredit});
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu), QStringList({"1|~|~|~|~|~|****|1500|124.00",
                                                                     "1|~|~|~|~|~|****|3000|100.00",
                                                                     "2|~|~|~|~|~||1500|3.00"}));
}

TEST_F(PaivakirjakantaTesti, RowsWrittenThroughTheWorkDatabaseAreTurnedWhenPutInPlace)
{
    // A summary written by SQL beside a row of lisaa: both come out as lisaa's rows do.
    {
        UusiPaivakirja pvk(polku(), LaskutuspaivakirjanTaulu);
        pvk.lisaa(rivi(1, QStringLiteral("1500"), AvoinPuoli, -124));
        // This row bypasses lisaa and leaves Kredit out, so its turning and its empty debit side
        // cannot come from lisaa's handling of a row.
        pvk.kanta().Execute(QStringLiteral("INSERT INTO [") + LaskutuspaivakirjanTaulu
                            + QStringLiteral("] (Tositenumero, Debet, Summa) VALUES (2, '1500', -3)"));
        pvk.korvaa();
    }
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu),
              QStringList({"1|~|~|~|~|~|****|1500|124.00", "2|~|~|~|~|~||1500|3.00"}));
}

TEST_F(PaivakirjakantaTesti, AJournalLeftUnfinishedLeavesTheEarlierOneAndNoWorkFile)
{
    kirjoita({rivi(1, QStringLiteral("1500"), AvoinPuoli, 1)});
    QString tyo;
    {
        UusiPaivakirja pvk(polku(), LaskutuspaivakirjanTaulu);
        pvk.lisaa(rivi(2, QStringLiteral("1500"), AvoinPuoli, 2));
        // The name is taken while pvk lives, and the file is seen to exist, so that its absence
        // after the block shows it was removed.
        tyo = pvk.tyotiedosto();
        EXPECT_TRUE(vb::fileExists(tyo));
    }
    EXPECT_FALSE(vb::fileExists(tyo));
    EXPECT_FALSE(vb::fileExists(fe_PaivakirjanTyotiedosto(polku())));
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu), QStringList({"1|~|~|~|~|~|1500|****|1.00"}));

    // An abandoned run must not block the next one: the same path can be written again at once.
    kirjoita({rivi(3, QStringLiteral("1500"), AvoinPuoli, 3)});
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu), QStringList({"3|~|~|~|~|~|1500|****|3.00"}));
}

// A journal of the longest name a database may have (its SQLite journal
// beside it within the 255 bytes of a name): the run's lock, the work file
// and its lock have names of their own that fit, and the journal is
// written.
TEST_F(PaivakirjakantaTesti, AJournalOfTheLongestNameADatabaseMayHaveIsWritten)
{
    const QString pitka = yritysKansio() + QString(243, u'p') + QStringLiteral(".zam");
    // 243 letters and ".zam" make 247 bytes, and SQLite's "-journal" suffix adds 8, giving exactly
    // 255.
    ASSERT_EQ(QFileInfo(pitka).fileName().toUtf8().size() + 8, 255);
    // The run's lock is held to the end of the test, so the journal is written while it is in
    // force.
    const std::unique_ptr<vb::LockFile> ajo = fe_VaraaPaivakirja(pitka);
    ASSERT_NE(ajo, nullptr);
    {
        UusiPaivakirja pvk(pitka, LaskutuspaivakirjanTaulu);
        pvk.lisaa(rivi(1, QStringLiteral("1500"), AvoinPuoli, 5));
        pvk.korvaa();
    }
    EXPECT_EQ(rivit(pitka, LaskutuspaivakirjanTaulu), QStringList({"1|~|~|~|~|~|1500|****|5.00"}));
}

// Two workstations writing one journal at once: the second waits while the
// first builds its work file, and never removes it or puts it in place.
TEST_F(PaivakirjakantaTesti, TwoProgramsWritingOneJournalTakeTurnsOnItsWorkFile)
{
    // The same test also runs as the child process. There lapsena() gives the path to lock, and
    // the child holds that lock until it is released, then returns before the parent's part.
    if (!testtuki::Lukonpitaja::lapsena().isEmpty()) {
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(testtuki::Lukonpitaja::lapsena());
        ASSERT_TRUE(lukko);
        testtuki::Lukonpitaja::pida();
        return;
    }
    const QString tyo = fe_PaivakirjanTyotiedosto(polku());
    const QString toisenTyo = QFileInfo(polku()).absolutePath() + QStringLiteral("/~")
                              + QFileInfo(polku()).fileName() + QStringLiteral(".uusi.kolvek-toinen00.tmp");
    // The child only takes the lock, so the parent makes the file that stands for the other
    // program's unfinished work.
    kirjoitaTiedosto(toisenTyo, "toisen työ");
    testtuki::Lukonpitaja toinen(tyo);
    // The child must hold the lock before the writing starts, or there would be nothing to wait
    // for.
    ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
    // Once this program waits, the other finishes: its work file is as it
    // left it then.
    QByteArray odottaessa;
    {
        // The file is read before the lock is let go, because afterwards this run may remove it.
        // If kirjoita never waited, odottaessa would stay empty and the comparison below would
        // fail.
        testtuki::OdotusMerkki odotus([&] {
            odottaessa = lueTiedosto(toisenTyo);
            toinen.paasta();
        });
        kirjoita({rivi(1, QStringLiteral("1500"), AvoinPuoli, 1)});
    }
    toinen.loppuun();
    EXPECT_EQ(odottaessa, QByteArray("toisen työ"));
    EXPECT_EQ(rivit(polku(), LaskutuspaivakirjanTaulu), QStringList({"1|~|~|~|~|~|1500|****|1.00"}));
    // Its work file, left when it ended, went with this run's.
    EXPECT_FALSE(vb::fileExists(toisenTyo));
    EXPECT_FALSE(vb::fileExists(tyo));
}

TEST_F(PaivakirjakantaTesti, CompanyDatabasesAreRefusedAsThePathAndStayAsTheyWere)
{
    kolvek::ReskontraTietokanta = yritysKansio() + QStringLiteral("reskontra.db");
    // The content is no database at all, so the refusal has to come from the path.
    kirjoitaTiedosto(kolvek::ReskontraTietokanta, "x");
    const QString muut[] = {kolvek::LaskutusTietokannanPolku, kortisto(), kolvek::ReskontraTietokanta,
                            yritysKansio() + QStringLiteral("TUOTE.ZUP")};
    for (const QString& p : muut) {
        const QByteArray ennen = lueTiedosto(kolvek::LaskutusTietokannanPolku);
        forms::seams::expectMessage(QStringLiteral("koska se on yrityksen tietokanta"));
        EXPECT_FALSE(fe_SaakoPaivakirjanKirjoittaa(p)) << p.toStdString();
        EXPECT_EQ(lueTiedosto(kolvek::LaskutusTietokannanPolku), ennen);
    }
}

TEST_F(PaivakirjakantaTesti, AnotherFileIsReplacedOnlyWhenTheUserSaysYes)
{
    const QString muistio = kirjoitaTiedosto(yritysKansio() + QStringLiteral("muistio.zam"), "tärkeää");
    const QString kysymys = QStringLiteral("ei ole päiväkirjatietokanta. Korvataanko se päiväkirjalla?");
    forms::seams::expectMessage(kysymys, forms::vbNo);
    EXPECT_FALSE(fe_SaakoPaivakirjanKirjoittaa(muistio));
    // The same question comes again for the same file, so the earlier No has not turned it into a
    // journal.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    EXPECT_TRUE(fe_SaakoPaivakirjanKirjoittaa(muistio));
    const auto laatikot = forms::seams::shownBoxes();
    // The second button of a Yes/No box is No, so pressing Enter without reading does not replace
    // the file.
    EXPECT_EQ(laatikot.back().buttons & forms::vbDefaultButton2, forms::vbDefaultButton2);

    // A journal or a free name is written without asking.
    kirjoita({});
    // The journal just written has no rows, yet it is still recognised as one and no question is
    // expected.
    EXPECT_TRUE(fe_SaakoPaivakirjanKirjoittaa(polku()));
    EXPECT_TRUE(fe_SaakoPaivakirjanKirjoittaa(yritysKansio() + QStringLiteral("uusi.zam")));
}

} // namespace
