// The ready-made SQL reports: the nine slot files of a company, the user's
// own files kept, and a full disk that leaves no half-written slot.

#include "shell/companies/sqlkyselyt.h"

#include "platform/runtime/codepage.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"
#include "support/tiedostokoko.h"

#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>

using namespace kolvek;

namespace {

// Each test starts with the company folders made and the clock fixed. A test then runs
// AlustaSQLkysely, which finds its target through the global YritysKansio, and inspects the folder
// through slotti, rivit and kansionNimet.
class OletusSQLkyselyt : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        // The default reports take their dates from the clock. With 15 June 2026 the period
        // answers come out as 1.1.2026 and 31.12.2026, and slot 9 gets the year 2026.
        asetaKello(15, 6, 2026, 10, 30);
    }

    QString slotti(int n) const { return yritysKansio() + QStringLiteral("sqlkysely%1.oma").arg(n); }

    // The file as the report window reads it: ANSI, lines ended by CR LF.
    QStringList rivit(int n) const
    {
        const QByteArray tavut = lueTiedosto(slotti(n));
        // This is an EXPECT because the function returns a value, and an ASSERT can leave only a
        // void function.
        EXPECT_TRUE(tavut.endsWith("\r\n")) << n;
        QStringList r = vb::decode(tavut, vb::CodePage::Ansi1252).split(QStringLiteral("\r\n"));
        // Splitting a text that ends in CR LF gives one empty element after the last line: twelve
        // lines give thirteen elements. Dropping it leaves a size equal to the number of lines.
        r.removeLast();
        return r;
    }

    QStringList kansionNimet() const
    {
        // Hidden entries and subfolders are listed too, so a leftover dot file or lock would break
        // the comparison with the expected names. Sorting by name makes the whole list comparable.
        return QDir(yritysKansio()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

// Both ends are included: 1 and 3 give sqlkysely1.oma to sqlkysely3.oma. With single digits the
// number order is also the name order that kansionNimet gives.
QStringList sqlkyselyNimet(int ensimmainen, int viimeinen)
{
    QStringList nimet;
    for (int n = ensimmainen; n <= viimeinen; ++n)
        nimet << QStringLiteral("sqlkysely%1.oma").arg(n);
    return nimet;
}

} // namespace

TEST_F(OletusSQLkyselyt, TheFirstSlotHoldsTheCustomerInvoiceReportWithTheClocksYear)
{
    AlustaSQLkysely();
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ(rivit(1), (QStringList{
                            "optTallenna = False",
                            "optSijoita = False",
                            "optSailyta = True",
                            "txtOtsikko = Asiakkaan laskut",
                            "txtVastaus(2) = 31.12.2026",
                            "txtVastaus(1) = 1.1.2026",
                            "txtKysymys(2) = Loppupäivä",
                            "txtKysymys(1) = Alkupäivä",
                            "txtKysely = SELECT Laskunnumero, Päivämäärä, Loppusumma FROM Laskuotsikot WHERE "
                            "Asiakasnumero = '%1' AND CDate([Päivämäärä]) BETWEEN DateValue('%2') AND "
                            "DateValue('%3')",
                            "cboKysely =  1 - Asiakkaan laskut",
                            "txtVastaus(0) = 1001",
                            "txtKysymys(0) = Asiakasnumero",
                        }));
    // ANSI on disk: "ä" is one byte.
    EXPECT_TRUE(lueTiedosto(slotti(1)).contains("Alkup\xe4iv\xe4"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(OletusSQLkyselyt, EverySlotHasItsTwelveLinesInTheWindowsOrder)
{
    AlustaSQLkysely();
    EXPECT_EQ(kansionNimet(), sqlkyselyNimet(1, 9));

    // Holds what differs between slots. The fields vastaus3 and kysymys3 are whole lines, because
    // the blank after "=" counts: slots 2 and 3 end at the sign, slots 6 to 9 have a blank after
    // it.
    struct Odotus {
        int slotti;
        const char* otsikko;
        const char* vastaus3; // line 5
        const char* kysymys3; // line 7
        // Just the value after "txtVastaus(0) = ". Slot 8 asks nothing, so its value is empty and
        // the line ends in the blank.
        const char* vastaus1; // line 11
        const char* kysymys1; // line 12
        // The SQL is compared by its beginning, so a change further on in a query is not noticed
        // here.
        const char* sqlAlku;
    };
    const Odotus odotukset[] = {
        {1, "Asiakkaan laskut", "txtVastaus(2) = 31.12.2026", "txtKysymys(2) = Loppupäivä", "1001", "Asiakasnumero",
         "SELECT Laskunnumero, Päivämäärä, Loppusumma "},
        {2, "Laskutuslista 2", "txtVastaus(2) =", "txtKysymys(2) =", "1.1.2026", "Alkupäivä",
         "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Viitenumero"},
        {3, "Pankkikorttimyynnit", "txtVastaus(2) =", "txtKysymys(2) =", "1.1.2026", "Alkupäivä",
         "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE Right("},
        {4, "Tuotteen myynti", "txtVastaus(2) = 31.12.2026", "txtKysymys(2) = Loppupäivä", "1001", "Tuotenumero",
         "SELECT [Tuoterivit].Päivämäärä"},
        {5, "Myyjän myynti laskuittain 2", "txtVastaus(2) = 31.12.2026", "txtKysymys(2) = Loppupäivä", "NN", "Myyjä",
         "SELECT Laskuotsikot.Laskunnumero"},
        {6, "Myynti tuoteryhmittäin", "txtVastaus(2) = ", "txtKysymys(2) = ", "1.1.2026", "Alkupäivä",
         "SELECT Tuoteryhmä, Sum([brutto mk])"},
        {7, "Myyjän avoimet", "txtVastaus(2) = ", "txtKysymys(2) = ", "NN", "Myyjä",
         "SELECT Laskuotsikot.Laskunnumero"},
        {8, "Myyjien avoimet", "txtVastaus(2) = ", "txtKysymys(2) = ", "", "",
         "SELECT Laskuotsikot.Viitteemme AS Myyjä"},
        {9, "Tuoteryhmien kuukausimyynnit", "txtVastaus(2) = ", "txtKysymys(2) = ", "2026", "Vuosi",
         "TRANSFORM Sum([netto mk]) AS Myynti"},
    };
    // The keys in file order, which is not numeric order: txtVastaus(2) comes before
    // txtVastaus(1), and index 0 comes last.
    const QStringList avaimet{"optTallenna", "optSijoita", "optSailyta", "txtOtsikko", "txtVastaus(2)",
                              "txtVastaus(1)", "txtKysymys(2)", "txtKysymys(1)", "txtKysely", "cboKysely",
                              "txtVastaus(0)", "txtKysymys(0)"};
    for (const Odotus& o : odotukset) {
        SCOPED_TRACE(o.slotti);
        const QStringList r = rivit(o.slotti);
        // Must stop the test when it fails, since the lines are indexed from 0 to 11 below.
        ASSERT_EQ(r.size(), 12);
        for (int i = 0; i < 12; ++i)
            EXPECT_TRUE(r[i].startsWith(avaimet[i] + QStringLiteral(" ="))) << r[i].toStdString();
        EXPECT_EQ(r[3], QStringLiteral("txtOtsikko = ") + QString::fromUtf8(o.otsikko));
        EXPECT_EQ(r[4], QString::fromUtf8(o.vastaus3));
        EXPECT_EQ(r[6], QString::fromUtf8(o.kysymys3));
        EXPECT_TRUE(r[8].startsWith(QStringLiteral("txtKysely = ") + QString::fromUtf8(o.sqlAlku))) << r[8].toStdString();
        // Two blanks stand before the number: slot 7 gives "cboKysely =  7 - Myyjän avoimet".
        EXPECT_EQ(r[9], QStringLiteral("cboKysely =  %1 - ").arg(o.slotti) + QString::fromUtf8(o.otsikko));
        EXPECT_EQ(r[10], QStringLiteral("txtVastaus(0) = ") + QString::fromUtf8(o.vastaus1));
        EXPECT_EQ(r[11], QStringLiteral("txtKysymys(0) = ") + QString::fromUtf8(o.kysymys1));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(OletusSQLkyselyt, AnExistingSlotIsNeverTouchedAndASecondRunWritesNothing)
{
    // The lone line feed and the raw ANSI byte make content that reading and rewriting as CR LF
    // lines would not return unchanged.
    const QByteArray oma("txtOtsikko = Oma raportti\n\xe4\r\n");
    kirjoitaTiedosto(slotti(4), oma);
    struct stat ennen {};
    ASSERT_EQ(::stat(QFile::encodeName(slotti(4)).constData(), &ennen), 0);

    AlustaSQLkysely();
    EXPECT_EQ(kansionNimet(), sqlkyselyNimet(1, 9));
    EXPECT_EQ(lueTiedosto(slotti(4)), oma);
    struct stat jalkeen {};
    ASSERT_EQ(::stat(QFile::encodeName(slotti(4)).constData(), &jalkeen), 0);
    // Equal bytes could also come from a new file put in place of the old one. The same inode
    // number shows that the file was not replaced.
    EXPECT_EQ(jalkeen.st_ino, ennen.st_ino);

    // A year later the defaults would differ; the files written stay.
    const QByteArray ensimmainen = lueTiedosto(slotti(1));
    asetaKello(2, 1, 2027);
    AlustaSQLkysely();
    EXPECT_EQ(lueTiedosto(slotti(1)), ensimmainen);
    EXPECT_EQ(lueTiedosto(slotti(4)), oma);
    EXPECT_EQ(kansionNimet(), sqlkyselyNimet(1, 9));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(OletusSQLkyselyt, AFullDiskLeavesTheFailingSlotMissingNotHalfWritten)
{
    // The slots' sizes, from a run in another folder.
    const QString vertailu = tilapaisKansio() + QStringLiteral("vertailu/");
    QDir().mkpath(vertailu);
    // AlustaSQLkysely writes where this global points, so it is turned to the comparison folder
    // for one run and set back before the runs under test.
    YritysKansio = vertailu;
    AlustaSQLkysely();
    YritysKansio = yritysKansio();
    auto koko = [&](int n) { return QFileInfo(vertailu + QStringLiteral("sqlkysely%1.oma").arg(n)).size(); };
    // The limit is the largest of the first three sizes, so slots 1 to 3 fit exactly or with room.
    // The assertion after it makes sure that slot 4 does not fit; otherwise the test would prove
    // nothing.
    const qint64 raja = std::max({koko(1), koko(2), koko(3)});
    ASSERT_GT(koko(4), raja);

    {
        // The limit lasts until the end of this block, so the completing run below can write the
        // larger slots.
        testtuki::TiedostokokoRaja taysi(static_cast<rlim_t>(raja));
        AlustaSQLkysely();
    }
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("7390|LrkAloitus|AlustaSQLkysely1"));
    // The run stopped at slot 4: nothing of it, no new file, no lock left.
    EXPECT_EQ(kansionNimet(), sqlkyselyNimet(1, 3));

    // The next run completes the set; every slot as a whole run writes it.
    AlustaSQLkysely();
    EXPECT_EQ(kansionNimet(), sqlkyselyNimet(1, 9));
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(lueTiedosto(slotti(n)), lueTiedosto(vertailu + QStringLiteral("sqlkysely%1.oma").arg(n))) << n;
    // Still the one report from the limited run: completing the set adds none.
    EXPECT_EQ(raportit.size(), 1);
}

TEST_F(OletusSQLkyselyt, ASlotFileSpelledInOtherCaseIsTheUsersOwn)
{
    // On a case-sensitive file system this name and sqlkysely5.oma could exist side by side, so
    // the search for an existing slot has to ignore case.
    const QString oma = yritysKansio() + QStringLiteral("SQLKYSELY5.OMA");
    kirjoitaTiedosto(oma, "txtOtsikko = Oma\r\n");
    AlustaSQLkysely();
    QStringList odotus = sqlkyselyNimet(1, 9);
    odotus.removeOne(QStringLiteral("sqlkysely5.oma"));
    // The listing sorts capitals before small letters, so the user's file comes first and not in
    // fifth place.
    odotus.prepend(QStringLiteral("SQLKYSELY5.OMA"));
    EXPECT_EQ(kansionNimet(), odotus);
    EXPECT_EQ(lueTiedosto(oma), QByteArray("txtOtsikko = Oma\r\n"));
    EXPECT_TRUE(raportit.isEmpty());
}
