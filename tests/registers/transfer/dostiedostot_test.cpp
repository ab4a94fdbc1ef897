// DOS card files on real card files and real files: the customer and the
// product merge through the main window's dialog (and the mapping dialog),
// and the save from the register and from the filtered set's window, the
// files compared byte for byte.

#include "registers/transfer/dostiedostot.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/menu.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/codepage.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/osakortistotesti.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/transfer/frmTkKentatDOSista.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/periods/velho.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"

#include "../modes/kortistotilatesti.h"
#include "katkaisutesti.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sqlite3.h>

using namespace kolvek;

namespace {

// Each line padded to 255 characters, in OEM, with CR LF.
QByteArray dosRivit(const QStringList& rivit)
{
    // A null or empty string becomes 255 blanks, so {} in a test's list stands for a blank line
    // and still counts towards the card. Code page 850 uses one byte for each character, so a line
    // of up to 255 characters takes exactly 257 bytes with its CR LF, and the tests find a line by
    // offset that way. leftJustified does not cut, so a longer string would give a longer line.
    QByteArray tavut;
    for (const QString& r : rivit)
        tavut += vb::encode(r.leftJustified(255, u' '), vb::CodePage::Oem850) + "\r\n";
    return tavut;
}

// The fixture for merges and saves called on a register opened directly. A test first makes the
// register with asiakaskortisto or tuotekortisto, then queues the answers to the dialogs and
// messages, runs the command and reads the table back column by column. KortistoRs and
// KortistoTietokanta are globals that the test and the command share, so a test that swaps the
// database must let go of the set first.
class DosKortisto : public testtuki::OsakortistoTesti {
protected:
    void TearDown() override
    {
        // Some drivers capture locals of the test body by reference, and those are gone when the
        // body returns. Clearing the driver here keeps it from being called in a later test that
        // shows the same dialog.
        forms::seams::clearModalDriver(QStringLiteral("frmTkKentatDOSista"));
        OsakortistoTesti::TearDown();
    }

    QString tiedosto(const QString& nimi, const QByteArray& sisalto)
    {
        // The result is used by the callers as the full path of the written file, ready to be
        // given to yhdista.
        return kirjoitaTiedosto(yritysKansio() + nimi, sisalto);
    }

    // The merge command answered with the path; the flags are back at 0 after it.
    void yhdista(const QString& polku)
    {
        // The file dialog is answered from this queue while the command runs, so the path must be
        // queued before the call. Each call queues exactly one answer; a test of a cancelled
        // dialog therefore calls YhdistaDOSkortistoNyt directly.
        forms::seams::nextFile(polku);
        YhdistaDOSkortistoNyt();
        // These are checked on every way out that the tests take through here: added cards, a
        // refused file, an empty file and a cancelled mapping dialog. A flag left up would carry
        // the merge's own way of asking about numbers into later work in the register.
        EXPECT_EQ(YhdistaminenKaynnissa, 0);
        EXPECT_EQ(TuplavastausAnnettu, 0);
    }

    QStringList asiakkaat(const char* kentta) const
    {
        // A column's values come back as text in the table's order, one for each card. A Null
        // shows as the word Null, while an empty string stays empty, and the tests rely on this to
        // tell a column that was never fed from one fed with a blank line.
        return sarake(QStringLiteral("Asiakkaat"), QString::fromUtf8(kentta));
    }
    QStringList tuotteet(const char* kentta) const
    {
        return sarake(QStringLiteral("Tuotteet"), QString::fromUtf8(kentta));
    }

    void perustieto(const char* avain, const QString& arvo)
    {
        // The key goes into perus.oma under an empty section name. The tests write the defaults
        // before they open the register and merge, so that the new-row checks find them.
        se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QString::fromUtf8(avain), arvo);
    }

    // A customer card added straight to the register table.
    void kortti(const QString& nimi, const vb::Variant& numero, const vb::Variant& ehto, const vb::Variant& alennus)
    {
        // KortistoRs must already be open on the customer table. Numero, Maksuehto and Alennus are
        // variants so that a test can pass Null and see how the save writes a missing value.
        KortistoRs.AddNew();
        KortistoRs(QStringLiteral("Nimi")) = vb::Variant(nimi);
        KortistoRs(QStringLiteral("Numero")) = numero;
        KortistoRs(QStringLiteral("Maksuehto")) = ehto;
        KortistoRs(QStringLiteral("Alennus")) = alennus;
        KortistoRs.Update();
    }
};

TEST_F(DosKortisto, CustomerMergeReadsTwoOemRecordsWithLineSixByPosition)
{
    // The register starts empty, so the lists below hold the merged cards and nothing else, in the
    // order of the file.
    asiakaskortisto(0);
    const QString polku =
        tiedosto(QStringLiteral("asiak.kto"),
                 dosRivit({QStringLiteral("Äijälä Oy"), QStringLiteral("Myynti"), QStringLiteral("Kuja 1"),
                           QStringLiteral("33100 TAMPERE"), QStringLiteral("03 123"), QStringLiteral("12  3 5"),
                           QStringLiteral("Törmä Ky"), {}, {}, {}, {}, QStringLiteral("1234")}));
    // Line six is cut by position, not by its blanks: characters 1-4 are the number, 5 the payment
    // term, and the discount follows. "12  3 5" gives "12  ", "3" and 5. "1234" padded with blanks
    // gives "1234", a single blank and a discount of 0. The number keeps its trailing blanks,
    // whereas the name and the other text lines lose theirs.
    yhdista(polku);

    EXPECT_EQ(asiakkaat("Nimi"), (QStringList{QStringLiteral("Äijälä Oy"), QStringLiteral("Törmä Ky")}));
    EXPECT_EQ(asiakkaat("Lisänimi"), (QStringList{QStringLiteral("Myynti"), QString()}));
    EXPECT_EQ(asiakkaat("Paikka"), (QStringList{QStringLiteral("33100 TAMPERE"), QString()}));
    EXPECT_EQ(asiakkaat("Puhelin"), (QStringList{QStringLiteral("03 123"), QString()}));
    EXPECT_EQ(asiakkaat("Numero"), (QStringList{QStringLiteral("12  "), QStringLiteral("1234")}));
    EXPECT_EQ(asiakkaat("Maksuehto"), (QStringList{QStringLiteral("3"), QStringLiteral(" ")}));
    EXPECT_EQ(asiakkaat("Alennus"), (QStringList{QStringLiteral("5"), QStringLiteral("0")}));
    // Columns the record does not feed stay empty.
    EXPECT_EQ(asiakkaat("Laskutusosoite"), (QStringList{QStringLiteral("Null"), QStringLiteral("Null")}));

    const QList<forms::seams::DialogShown> d = forms::seams::dialogsShown();
    // The size is asserted, not just expected, because the lines below index the first element.
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].kind, QStringLiteral("open"));
    EXPECT_EQ(d[0].title, QStringLiteral("Yhdistä DOS-kortisto (Kolvek 6 tai 12-tietoinen)"));
    EXPECT_EQ(d[0].filter, QStringLiteral("asiakas 6-kortisto (*.kto)|*.kto|12-kortisto (*.kt2)|*.kt2||"));
    EXPECT_EQ(d[0].defaultExt, QStringLiteral("kto"));
    EXPECT_EQ(d[0].flags, 4100);
    // The dialog opens in OhjelmaKansio even though the file given as the answer lies in the
    // company folder.
    EXPECT_EQ(d[0].initDir, OhjelmaKansio);
}

TEST_F(DosKortisto, TheRecordSizeGoesByKt2AnywhereInThePathInAnyCase)
{
    // The third case has 12 lines because of its folder, although the file itself ends in .kto.
    // The last one has the letters without a dot and stays at 6. Any name that is neither, such as
    // .txt, is read as six lines.
    const std::pair<const char*, int> tapaukset[] = {
        {"C:/data/ASIAK.KT2", 12}, {"asiak.kt2", 12}, {"vanhat.Kt2/asiak.kto", 12},
        {"asiak.kto", 6},          {"asiak.txt", 6},  {"kt2", 6},
    };
    for (const auto& [polku, riveja] : tapaukset)
        EXPECT_EQ(fe_DOSrivejaTietueessa(QString::fromLatin1(polku)), riveja) << polku;
}

TEST_F(DosKortisto, ACapitalKt2FileIsReadAsTwelveLinesWithTheAddressAndCodeLines)
{
    asiakaskortisto(0);
    QStringList rivit{QStringLiteral("Aalto Oy"), {}, QStringLiteral("Katu 1"), QStringLiteral("00100 HELSINKI"), {},
                      QStringLiteral("20011 3"), QStringLiteral("Laskutus 1"), QStringLiteral("Toimitus 2"),
                      QStringLiteral("KOODI"), QStringLiteral("ohitettu"), QStringLiteral("ohitettu"),
                      QStringLiteral("ohitettu")};
    rivit += rivit;
    rivit[12] = QStringLiteral("Berg Ky");
    rivit[17] = QStringLiteral("2002");
    yhdista(tiedosto(QStringLiteral("ASIAK.KT2"), dosRivit(rivit)));
    EXPECT_EQ(asiakkaat("Nimi"), (QStringList{QStringLiteral("Aalto Oy"), QStringLiteral("Berg Ky")}));
    EXPECT_EQ(asiakkaat("Numero"), (QStringList{QStringLiteral("2001"), QStringLiteral("2002")}));
    EXPECT_EQ(asiakkaat("Alennus"), (QStringList{QStringLiteral("3"), QStringLiteral("0")}));
    EXPECT_EQ(asiakkaat("Laskutusosoite"), (QStringList{QStringLiteral("Laskutus 1"), QStringLiteral("Laskutus 1")}));
    EXPECT_EQ(asiakkaat("Toimitusosoite"), (QStringList{QStringLiteral("Toimitus 2"), QStringLiteral("Toimitus 2")}));
    EXPECT_EQ(asiakkaat("Koodirivi"), (QStringList{QStringLiteral("KOODI"), QStringLiteral("KOODI")}));
}

TEST_F(DosKortisto, ALongLineIsReadAsItsFirst255Characters)
{
    asiakaskortisto(0);
    const QString pitka = QString(250, u'A') + QStringLiteral("BCDEFGHIJ") + QString(41, u'Z');
    QByteArray tavut = vb::encode(pitka, vb::CodePage::Oem850) + "\r\n";
    // Five more lines make the card whole; with fewer the file would be refused as ending inside a
    // card.
    tavut += dosRivit({{}, {}, {}, {}, QStringLiteral("3001")});
    yhdista(tiedosto(QStringLiteral("pitka.kto"), tavut));
    EXPECT_EQ(asiakkaat("Nimi"), QStringList{pitka.left(255)});
    EXPECT_EQ(asiakkaat("Numero"), QStringList{QStringLiteral("3001")});
}

// A file cut inside a card once kept the cards before it and told only of
// the end of the file: now nothing is added and the message names the line
// the cut card begins on.
TEST_F(DosKortisto, AFileEndingInsideACardIsRefusedWholeNamingTheLineTheCardBeginsOn)
{
    struct Tapaus {
        const char* nimi;
        int kokonaisia;   // whole cards before the cut one
        int riveja;       // lines of the cut card
        const char* viesti;
    };
    // The beginning line is the whole cards times the card size plus one: 1 * 6 + 1 = 7, 2 * 12 +
    // 1 = 25 and 0 * 6 + 1 = 1. The second case lacks just one line of its twelve, the third has
    // only the first line of its only card.
    const Tapaus tapaukset[] = {
        {"katkennut.kto", 1, 3, "riviltä 7 alkavasta kortista on vain 3 riviä 6:sta"},
        {"katkennut.kt2", 2, 11, "riviltä 25 alkavasta kortista on vain 11 riviä 12:sta"},
        {"yksi.kto", 0, 1, "riviltä 1 alkavasta kortista on vain 1 riviä 6:sta"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asiakaskortisto(2);
        // The whole table is compared, not only its row count, so a change to the two existing
        // cards would show as well.
        const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));
        const int rivejaKortissa = fe_DOSrivejaTietueessa(QString::fromLatin1(t.nimi));
        QStringList rivit;
        // Only the first and the sixth line of a card are filled. The numbers are 3001 + i, so the
        // first card gets 3006, and they differ from each other and from those already in the
        // register. The merge thus has no number to ask about, and the message about the cut card
        // is the one expected.
        for (int i = 0; i < t.kokonaisia * rivejaKortissa + t.riveja; ++i)
            rivit << (i % rivejaKortissa == 0 ? QStringLiteral("Kortti %1").arg(i / rivejaKortissa + 1)
                                              : i % rivejaKortissa == 5 ? QStringLiteral("%1").arg(3001 + i) : QString());
        forms::seams::expectMessage(QStringLiteral("Tiedosto loppuu kesken kortin: ") + QString::fromUtf8(t.viesti));
        yhdista(tiedosto(QString::fromLatin1(t.nimi), dosRivit(rivit)));
        EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
        // The boxes of the earlier rounds are still in the list, so this round's is the last one.
        const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().constLast();
        EXPECT_EQ(laatikko.title, QStringLiteral("Yhdistä DOS-kortisto"));
        EXPECT_TRUE(laatikko.prompt.endsWith(QStringLiteral("Kortistoon ei lisätty yhtään riviä.")))
            << laatikko.prompt.toStdString();
        EXPECT_TRUE(raportit.isEmpty());
        // The set is let go before its file is deleted, so that the next round's
        // asiakaskortisto(2) builds the register anew.
        KortistoRs = jet::Recordset();
        QFile::remove(KortistoTietokanta);
    }
}

// A card the database refuses leaves nothing added, the cards before it
// included, and is told by the line it begins on instead of a report.
TEST_F(DosKortisto, ACardTheDatabaseRefusesIsToldByItsLineAndNothingIsAdded)
{
    asiakaskortisto(1);
    const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));
    {
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        // The unique index makes the database itself refuse a second card of the same name, which
        // the merge cannot foresee from the file. The inner block closes this connection's handle
        // before the merge starts.
        db.Execute(QStringLiteral("CREATE UNIQUE INDEX NimiX ON Asiakkaat (Nimi)"));
    }
    QStringList rivit;
    for (const char* nimi : {"Uusi A", "Uusi B", "Asiakas 1", "Uusi C"})
        rivit << QString::fromUtf8(nimi) << QString() << QString() << QString() << QString() << QString();
    forms::seams::expectMessage(QStringLiteral("Riviltä 13 alkavaa korttia ei voitu tallentaa"));
    yhdista(tiedosto(QStringLiteral("esto.kto"), dosRivit(rivit)));
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
    EXPECT_TRUE(forms::seams::shownBoxes().constLast().prompt.endsWith(
        QStringLiteral("kaksi samaa arvoa.\nKortistoon ei lisätty yhtään riviä.")))
        << forms::seams::shownBoxes().constLast().prompt.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(DosKortisto, AnEmptyFileOrACancelledDialogAddsNothing)
{
    asiakaskortisto(1);
    // No lines at all means no cards, not a cut card, so no message is expected here, unlike with
    // a file of a single line.
    yhdista(tiedosto(QStringLiteral("tyhja.kto"), QByteArray()));
    forms::seams::nextCancel();
    YhdistaDOSkortistoNyt();
    EXPECT_EQ(asiakkaat("Nimi"), QStringList{QStringLiteral("Asiakas 1")});
    // Both runs got as far as the file dialog, so the unchanged register comes from the empty file
    // and from the cancel, not from a command that never started.
    EXPECT_EQ(forms::seams::dialogsShown().size(), 2);
}

TEST_F(DosKortisto, ANumberAlreadyInUseAsksTheMergeQuestionOnceForTheWholeMerge)
{
    asiakaskortisto(1);
    QStringList rivit;
    for (const char* nimi : {"Uusi A", "Uusi B"})
        rivit << QString::fromUtf8(nimi) << QString() << QString() << QString() << QString() << QStringLiteral("1001");
    // Both cards carry 1001, the number of the register's only card. After the Yes they are given
    // 1002 and 1003 in the order of the file, and the second one is not asked about.
    const QString polku = tiedosto(QStringLiteral("tuplat.kto"), dosRivit(rivit));
    // No other workstation waits for the user: the question is asked
    // before the merge takes the write lock.
    bool lukitsematta = false;
    forms::seams::expectMessage(QStringLiteral("Asiakasnumero 1001 on jo käytössä. Käytänkö kaikissa tällaisissa "
                                               "tapauksissa seuraavaa vapaata numeroa?"),
                                forms::vbYes, [&] {
                                    // This runs while the question is on the screen. A second
                                    // connection plays the other workstation: BEGIN IMMEDIATE asks
                                    // SQLite for the write lock at once and fails if the merge
                                    // already holds it. The ROLLBACK and the close give the lock
                                    // back, for otherwise the merge could not write after the
                                    // answer. If the open fails, the assert only leaves this
                                    // lambda, the flag stays false and the check after the merge
                                    // fails.
                                    sqlite3* h = nullptr;
                                    ASSERT_EQ(sqlite3_open(QFile::encodeName(KortistoTietokanta).constData(), &h),
                                              SQLITE_OK);
                                    lukitsematta = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)
                                                   == SQLITE_OK;
                                    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
                                    sqlite3_close(h);
                                });
    yhdista(polku);
    EXPECT_TRUE(lukitsematta);
    EXPECT_EQ(asiakkaat("Numero"),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
}

// Answered No, a number in use stays as it is; the question comes again
// for the next, and a number the merge gave a card without one counts as
// in use for a later card.
TEST_F(DosKortisto, ANumberKeptInUseIsAskedAboutAgainAndAGivenNumberCountsAsInUse)
{
    asiakaskortisto(1);
    QStringList rivit;
    for (const auto& [nimi, numero] : {std::pair{"Uusi A", "1001"}, std::pair{"Uusi B", ""},
                                       std::pair{"Uusi C", "1002"}, std::pair{"Uusi D", "1001"}})
        rivit << QString::fromUtf8(nimi) << QString() << QString() << QString() << QString()
              << QString::fromUtf8(numero);
    const QString kysymys = QStringLiteral(" on jo käytössä. Käytänkö kaikissa tällaisissa tapauksissa seuraavaa "
                                           "vapaata numeroa?");
    // Messages are expected in the order they come. The No settles only card A, so C is asked
    // about next; the Yes given there covers the rest of the merge, and D, also 1001, passes
    // without a third question.
    forms::seams::expectMessage(QStringLiteral("Asiakasnumero 1001") + kysymys, forms::vbNo);
    forms::seams::expectMessage(QStringLiteral("Asiakasnumero 1002") + kysymys, forms::vbYes);
    yhdista(tiedosto(QStringLiteral("tuplat.kto"), dosRivit(rivit)));
    // B is given 1002, so C's 1002 is in use: C gets 1003 and D, after
    // the Yes, 1004.
    EXPECT_EQ(asiakkaat("Numero"), (QStringList{QStringLiteral("1001"), QStringLiteral("1001"),
                                                QStringLiteral("1002"), QStringLiteral("1003"),
                                                QStringLiteral("1004")}));
    EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(DosKortisto, TwoProgramsMergingCardsWithoutNumbersAtOnceGiveEachANumberOfItsOwn)
{
    using testtuki::KaksiOhjelmaa;
    constexpr int Kortteja = 40;
    // The same test body runs in the parent and in the programs it starts. A child opens the
    // register the parent made, merges its own cards and returns before the parent's part, which
    // would make the register again.
    if (KaksiOhjelmaa::lapsena()) {
        KortistoTila = QStringLiteral("asiakas");
        KortistoTietokanta = KaksiOhjelmaa::kansio() + QStringLiteral("asiakas.zoc");
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        QStringList rivit;
        // The role at the start of the name tells the two programs' cards apart, and the blank
        // sixth line makes the merge choose every number itself.
        for (int i = 0; i < Kortteja; ++i)
            rivit << KaksiOhjelmaa::rooli() + QString::number(i) << QString() << QString() << QString() << QString()
                  << QString();
        const QString polku = tiedosto(QStringLiteral("omat.kto"), dosRivit(rivit));
        // The file is written and the register opened before this, so that only the merge itself
        // follows the starting line and the two merges can overlap.
        KaksiOhjelmaa::lahtoviiva();
        yhdista(polku);
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    asiakaskortisto(0);
    // The parent lets go of its set and its databases before the children start, so that no handle
    // of its own stands in their way.
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    const QStringList numerot = asiakkaat("Numero");
    EXPECT_EQ(numerot.size(), 2 * Kortteja);
    // Both programs together add 80 cards. A number given twice, or more than one card left
    // without a number, would make the set of distinct values smaller than 80.
    EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), 2 * Kortteja) << numerot.join(u' ').toStdString();
}

// A merge of 1,200 cards killed at random moments: it once committed every
// 500 cards, and a second run added them again.
TEST_F(DosKortisto, AMergeKilledAtARandomMomentAddsNoCardOrEveryCard)
{
    constexpr int Kortteja = 1200;
    if (testtuki::Katkaisu::lapsena()) {
        // The register and kortit.kto are both looked up in this folder, which the parent hands to
        // katkaise below. The child opens what is there and does not make a register, since what
        // earlier killed runs left behind must stay to be counted.
        const QString kansio = testtuki::Katkaisu::kansio();
        // The parent's kills may leave every card added: no question then.
        se_IniKirjoita(yritysKansio() + QStringLiteral("numtark.oma"), QString(), QStringLiteral("chkAsiakasnumero"),
                       QStringLiteral("0"));
        KortistoTila = QStringLiteral("asiakas");
        AsetaSanatNyt();
        KortistoTietokanta = kansio + QStringLiteral("asiakas.zoc");
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        avaaRekisteri();
        // This comes after the register is open and right before the merge, so the preparations
        // are not part of what is followed.
        testtuki::Katkaisu::seuraa();
        yhdista(kansio + QStringLiteral("kortit.kto"));
        return;
    }
    asiakaskortisto(3);
    QStringList rivit;
    // The numbers run from 2001 to 3200, clear of the three cards already in the register and of
    // each other.
    for (int i = 0; i < Kortteja; ++i)
        rivit << QStringLiteral("Kortti %1").arg(i) << QStringLiteral("Katu %1").arg(i) << QString() << QString()
              << QString() << QString::number(2001 + i);
    tiedosto(QStringLiteral("kortit.kto"), dosRivit(rivit));
    // The register is closed in the parent before the children use it, and the path is copied to a
    // local for the counting function. With three cards to begin with, a count such as 503 would
    // betray a merge kept only in part.
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    const QString polku = KortistoTietokanta;
    testtuki::Katkaisu::katkaise(yritysKansio(), Kortteja, [&] {
        return testtuki::Katkaisu::riveja(polku, QStringLiteral("Asiakkaat"));
    });
}

TEST_F(DosKortisto, TheOlderTwelveCardMergeProposesKt2AndLeavesTheMergeFlagsAlone)
{
    asiakaskortisto(1);
    const QString polku = tiedosto(QStringLiteral("vanha.kto"),
                                   dosRivit({QStringLiteral("Uusi"), {}, {}, {}, {}, QStringLiteral("1001")}));
    // Without the merge flag the row view asks its everyday question.
    forms::seams::expectMessage(QStringLiteral("Asiakasnumero 1001 on jo käytössä. Seuraava vapaa numero olisi 1002. "
                                               "Käytänkö sitä?"),
                                forms::vbNo);
    forms::seams::nextFile(polku);
    // The command is called directly, because yhdista runs the newer one. The proposed extension
    // is kt2 but the chosen file ends in .kto, and its six lines make one whole card: the record
    // size follows the path, not the command. The No keeps 1001 and the card is still added.
    Yhdista12kortisto();
    EXPECT_EQ(asiakkaat("Nimi"), (QStringList{QStringLiteral("Asiakas 1"), QStringLiteral("Uusi")}));
    const QList<forms::seams::DialogShown> d = forms::seams::dialogsShown();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].title, QStringLiteral("Yhdistä 12-kortisto (Kolvek 6 tai 12-tietoinen)"));
    EXPECT_EQ(d[0].defaultExt, QStringLiteral("kt2"));
}

// A product file of two records for the mapping dialog's defaults: line 1
// number, 2 unit (1-3), VAT code (4-5) and account (6-9), 3 name, 4 pieces
// sold, 5 amount sold, 6 price.
QByteArray kaksiTuotetta()
{
    // In "kpl243001" characters 1-3 give kpl, 4-5 give 24 and 6-9 give 3001. The second card has
    // just "m" on that line, so its VAT code and account are blank, as are its last three lines.
    // The amounts use a decimal comma in one place and a decimal point in the other, and both must
    // be read: 12,50 as 12.5 and 3.75 as 3.75.
    return dosRivit({QStringLiteral("100"), QStringLiteral("kpl243001"), QStringLiteral("Ruuvi ö"),
                     QStringLiteral("5"), QStringLiteral("12,50"), QStringLiteral("3.75"), QStringLiteral("200"),
                     QStringLiteral("m"), QStringLiteral("Lanka"), {}, {}, {}});
}

TEST_F(DosKortisto, ProductMergeThroughTheMappingDefaultsLeavesABlankVatCodeUnsetAndReadsABlankPriceAsZero)
{
    // The default VAT code differs from the file's 24, so the result shows which card got its code
    // from the file and which from the settings.
    perustieto("OLETUSALVKOODI", QStringLiteral("22"));
    perustieto("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl"));
    tuotekortisto(0);
    int naytetty = 0;
    // The driver acts for the user while the modal dialog is open, and it must be set before the
    // merge that shows the dialog. It captures the counter by reference, which holds because the
    // merge runs inside this test body.
    forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [&](forms::Form& f) {
        auto& d = static_cast<frmTkKentatDOSista&>(f);
        ++naytetty;
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("dos"));
        // The picture is taken only when a picture folder is given; otherwise the dialog is just
        // accepted.
        if (!kansio.isEmpty()) {
            EXPECT_TRUE(forms::seams::screenshot(&d, kansio + QStringLiteral("frmTkKentatDOSista.png")));
        }
        d.cmdOK->press();
    });
    yhdista(tiedosto(QStringLiteral("tuotteet.kto"), kaksiTuotetta()));
    EXPECT_EQ(naytetty, 1);
    EXPECT_EQ(forms::findForm(QStringLiteral("frmTkKentatDOSista")), nullptr);
    EXPECT_EQ(tuotteet("Tuotenumero"), (QStringList{QStringLiteral("100"), QStringLiteral("200")}));
    EXPECT_EQ(tuotteet("Nimike"), (QStringList{QStringLiteral("Ruuvi ö"), QStringLiteral("Lanka")}));
    EXPECT_EQ(tuotteet("Yksikkö"), (QStringList{QStringLiteral("kpl"), QStringLiteral("m")}));
    // The blank source is not read as 0: the new-row check gives the default.
    EXPECT_EQ(tuotteet("ALVkoodi"), (QStringList{QStringLiteral("24"), QStringLiteral("22")}));
    EXPECT_EQ(tuotteet("Tiliöintikoodi"), (QStringList{QStringLiteral("3001"), QString()}));
    // A blank source gives different results by column: the price becomes 0, the account an empty
    // string and the VAT code the default 22.
    EXPECT_EQ(tuotteet("Myyntihinta"), (QStringList{QStringLiteral("3,75"), QStringLiteral("0")}));
    EXPECT_EQ(tuotteet("Myyty kpl"), (QStringList{QStringLiteral("5"), QStringLiteral("0")}));
    EXPECT_EQ(tuotteet("Myyty mk"), (QStringList{QStringLiteral("12,5"), QStringLiteral("0")}));
    // Lines mapped nowhere leave their columns empty.
    EXPECT_EQ(tuotteet("Ostohinta"), (QStringList{QStringLiteral("Null"), QStringLiteral("Null")}));
}

// The note of a product number in use comes once, before the merge takes
// the write lock; the cards keep their numbers and get the defaults.
TEST_F(DosKortisto, AProductNumberInUseIsNotedOnceBeforeTheMergeAndTheCardsAreAdded)
{
    perustieto("OLETUSALVKOODI", QStringLiteral("22"));
    perustieto("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl"));
    tuotekortisto(1);
    forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [](forms::Form& f) {
        static_cast<frmTkKentatDOSista&>(f).cmdOK->press();
    });
    bool lukitsematta = false;
    // The register's product 1 has the number 101, and both cards of the file use it too. Unlike
    // the customer question this is only a note with an OK, so no new numbers are given and 101
    // ends up in the table three times.
    forms::seams::expectMessage(QStringLiteral("Tuotenumero 101 on jo käytössä. Sinun kannattaa ajaa yhdistämisen "
                                               "lopuksi toiminto Muokkaa|Tulosta tuplanumerot"),
                                forms::vbOK, [&] {
                                    sqlite3* h = nullptr;
                                    ASSERT_EQ(sqlite3_open(QFile::encodeName(KortistoTietokanta).constData(), &h),
                                              SQLITE_OK);
                                    // The same probe as in the customer test: the write lock can
                                    // be taken while the note is showing, so the merge has not yet
                                    // begun to write.
                                    lukitsematta = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr)
                                                   == SQLITE_OK;
                                    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
                                    sqlite3_close(h);
                                });
    yhdista(tiedosto(QStringLiteral("tuplat.kto"),
                     dosRivit({QStringLiteral("101"), QString(), QStringLiteral("Ruuvi"), {}, {}, {},
                               QStringLiteral("101"), QString(), QStringLiteral("Mutteri"), {}, {}, {}})));
    EXPECT_TRUE(lukitsematta);
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(tuotteet("Tuotenumero"), (QStringList{QStringLiteral("101"), QStringLiteral("101"),
                                                    QStringLiteral("101")}));
    // The first row is the register's own card, so only the two merged ones are checked for the
    // default unit.
    EXPECT_EQ(tuotteet("Yksikkö").mid(1), (QStringList{QStringLiteral("kpl"), QStringLiteral("kpl")}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(DosKortisto, CancellingTheMappingDialogAddsNothing)
{
    tuotekortisto(1);
    forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [](forms::Form& f) {
        static_cast<frmTkKentatDOSista&>(f).cmdPeruuta->press();
    });
    // The helper also checks that the merge flags are back at 0, so the cancel has to take them
    // down just as a finished merge does.
    yhdista(tiedosto(QStringLiteral("tuotteet.kto"), kaksiTuotetta()));
    EXPECT_EQ(tuotteet("Nimike"), QStringList{QStringLiteral("Tuote 1")});
    EXPECT_EQ(forms::findForm(QStringLiteral("frmTkKentatDOSista")), nullptr);
}

TEST_F(DosKortisto, ChangedMappingTakesCharacterRangesAndLinesPastTheRecordGiveBlanks)
{
    tuotekortisto(0);
    forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [](forms::Form& f) {
        auto& d = static_cast<frmTkKentatDOSista&>(f);
        d.txtDOSkentta(2)->setText(QStringLiteral("3"));
        d.txtAlkaen(2)->setText(QStringLiteral("3"));
        d.txtMerkkia(2)->setText(QStringLiteral("3"));
        d.txtDOSkentta(3)->setText(QStringLiteral("9"));   // past a 6-line record
        d.txtDOSkentta(5)->setText(QStringLiteral("9"));
        d.txtDOSkentta(11)->setText(QString());             // left out
        d.cmdOK->press();
    });
    yhdista(tiedosto(QStringLiteral("tuotteet.kto"), kaksiTuotetta()));
    EXPECT_EQ(tuotteet("Nimike"), (QStringList{QStringLiteral("uvi"), QStringLiteral("nka")}));
    // A line past the end of the card counts as a blank source, so the text column gets an empty
    // string and the number column 0. An entry without a line number is not fed at all and its
    // column stays Null.
    EXPECT_EQ(tuotteet("Nimike2"), (QStringList{QString(), QString()}));
    EXPECT_EQ(tuotteet("Ostohinta"), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(tuotteet("Myyty kpl"), (QStringList{QStringLiteral("Null"), QStringLiteral("Null")}));
}

TEST_F(DosKortisto, TheMappingDialogListsTheColumnsInTwoColumnsWithItsDefaults)
{
    tuotekortisto(0);
    forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [](forms::Form& f) {
        auto& d = static_cast<frmTkKentatDOSista&>(f);
        EXPECT_EQ(d.caption(), QStringLiteral("DOS-tuotekortiston siirto Windowsille"));
        // Rows 0-12 fill the first column and 13-24 the second. Row 12 is captioned "Myyty euro",
        // while the table column it feeds is named "Myyty mk".
        EXPECT_EQ(d.lblWinKentta.indexes().size(), 25);
        EXPECT_EQ(d.lblWinKentta(12)->caption(), QStringLiteral("Myyty euro"));
        EXPECT_EQ(d.lblWinKentta(24)->caption(), QStringLiteral("Tiliöintikoodi"));
        // Row 13 starts the second column level with row 0 (twips read
        // back through whole pixels).
        EXPECT_NEAR(d.lblWinKentta(13)->left(), 4700, 15);
        EXPECT_NEAR(d.txtDOSkentta(13)->left(), 6100, 15);
        EXPECT_NEAR(d.txtAlkaen(13)->left(), 7000, 15);
        EXPECT_NEAR(d.txtMerkkia(13)->left(), 8000, 15);
        EXPECT_EQ(d.txtDOSkentta(13)->top(), d.txtDOSkentta(0)->top());
        // Rows are 350 twips apart, so row 12 lies 4,200 below row 0. The tolerance of 15 twips is
        // one pixel at 96 dots per inch.
        EXPECT_NEAR(d.txtDOSkentta(12)->top() - d.txtDOSkentta(0)->top(), 12 * 350, 15);
        QStringList oletukset;
        for (int i : d.txtDOSkentta.indexes())
            oletukset << d.txtDOSkentta(i)->text() + u'/' + d.txtAlkaen(i)->text() + u'/' + d.txtMerkkia(i)->text();
        QStringList odotetut(25, QStringLiteral("//"));
        odotetut[0] = QStringLiteral("1//");
        odotetut[2] = QStringLiteral("3//");
        odotetut[4] = QStringLiteral("2/1/3");
        odotetut[6] = QStringLiteral("6//");
        odotetut[9] = QStringLiteral("2/4/2");
        odotetut[11] = QStringLiteral("4//");
        odotetut[12] = QStringLiteral("5//");
        odotetut[24] = QStringLiteral("2/6/4");
        EXPECT_EQ(oletukset, odotetut);
        // A change does not outlive the run.
        d.txtDOSkentta(0)->setText(QStringLiteral("7"));
        d.cmdPeruuta->press();
    });
    yhdista(tiedosto(QStringLiteral("tuotteet.kto"), kaksiTuotetta()));
    // The new driver replaces the first one for the second merge. The first run left a 7 in row 0
    // before it was cancelled, and the dialog must now show the default 1 again.
    forms::seams::setModalDriver(QStringLiteral("frmTkKentatDOSista"), [](forms::Form& f) {
        auto& d = static_cast<frmTkKentatDOSista&>(f);
        EXPECT_EQ(d.txtDOSkentta(0)->text(), QStringLiteral("1"));
        d.cmdPeruuta->press();
    });
    yhdista(tiedosto(QStringLiteral("tuotteet.kto"), kaksiTuotetta()));
}

TEST_F(DosKortisto, SavingWritesSixOemLinesOf255CharactersWithLineSixPadded)
{
    asiakaskortisto(0);
    // The three cards cover the cases of line six: a four-character number with everything filled
    // in, a shorter number with a Null term, and a five-character number with a Null discount.
    kortti(QStringLiteral("Äijälä Oy"), vb::Variant(QStringLiteral("1001")), vb::Variant(QStringLiteral("1")),
           vb::Variant(2.0));
    kortti(QStringLiteral("Törmä Ky"), vb::Variant(QStringLiteral("101")), vb::Variant::Null(), vb::Variant(5.0));
    kortti(QStringLiteral("Iso Oy"), vb::Variant(QStringLiteral("10001")), vb::Variant(QStringLiteral("2")),
           vb::Variant::Null());
    // The position is set on the first card so that the last check can tell whether the save moved
    // the register's own set.
    KortistoRs.MoveFirst();
    const QString polku = yritysKansio() + QStringLiteral("ulos.kto");
    forms::seams::nextFile(polku);
    // A number longer than four characters does not fit the positions of line six, and the card is
    // named in a message. It is still written, as "10001" followed by the term "2".
    forms::seams::expectMessage(QStringLiteral("10001 Iso Oy"));
    TallennaDOSkortistoksiNyt(QStringLiteral("rivitila"));

    // The number is padded to four characters, a Null term becomes a blank and a Null discount
    // nothing: 101 with a discount of 5 is written as "101  5".
    const QByteArray odotettu = dosRivit({QStringLiteral("Äijälä Oy"), {}, {}, {}, {}, QStringLiteral("100112"),
                                          QStringLiteral("Törmä Ky"), {}, {}, {}, {}, QStringLiteral("101  5"),
                                          QStringLiteral("Iso Oy"), {}, {}, {}, {}, QStringLiteral("100012")});
    const QByteArray kirjoitettu = lueTiedosto(polku);
    EXPECT_EQ(kirjoitettu, odotettu);
    // Three cards of six lines make 18 lines of 257 bytes, 4,626 in all, with no end mark or other
    // byte after the last CR LF.
    EXPECT_EQ(kirjoitettu.size(), 18 * 257);
    // The line 6 of 1001 is exactly its six characters and 249 blanks.
    EXPECT_EQ(kirjoitettu.mid(5 * 257, 257), QByteArray("100112") + QByteArray(249, ' ') + "\r\n");
    EXPECT_EQ(kirjoitettu.mid(0, 2), QByteArray("\x8e\x69"));   // "Äi" in code page 850

    const QList<forms::seams::DialogShown> d = forms::seams::dialogsShown();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].kind, QStringLiteral("save"));
    EXPECT_EQ(d[0].title, QStringLiteral("Tallenna DOS-kortistoksi (Kolvek 6-tietoinen)"));
    EXPECT_EQ(d[0].filter, QStringLiteral("DOS-asiakaskortisto (*.kto)|*.kto||"));
    EXPECT_EQ(d[0].defaultExt, QStringLiteral("kto"));
    EXPECT_EQ(d[0].flags, 6);
    // The register's own row has not moved.
    EXPECT_EQ(KortistoRs(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("Äijälä Oy"));
}

TEST_F(DosKortisto, ASavedFileMergesBackToTheSameCards)
{
    asiakaskortisto(0);
    kortti(QStringLiteral("Åström Ab"), vb::Variant(QStringLiteral("1001")), vb::Variant(QStringLiteral("1")),
           vb::Variant(2.0));
    kortti(QStringLiteral("Öljy Oy"), vb::Variant(QStringLiteral("77")), vb::Variant::Null(), vb::Variant(15.0));
    const QString polku = yritysKansio() + QStringLiteral("kierros.kto");
    forms::seams::nextFile(polku);
    TallennaDOSkortistoksiNyt(QStringLiteral("rivitila"));
    // The set is let go, the table emptied and a new set opened, so the merge adds to an empty
    // register and the cards read back can only come from the file.
    KortistoRs = jet::Recordset();
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    db.Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    yhdista(polku);
    EXPECT_EQ(asiakkaat("Nimi"), (QStringList{QStringLiteral("Åström Ab"), QStringLiteral("Öljy Oy")}));
    // The trip is not quite without change: 77 was padded to four characters in the file and comes
    // back as "77  ", and the Null term comes back as a blank. The discount 15 shows that more
    // than one character is read after the term.
    EXPECT_EQ(asiakkaat("Numero"), (QStringList{QStringLiteral("1001"), QStringLiteral("77  ")}));
    EXPECT_EQ(asiakkaat("Maksuehto"), (QStringList{QStringLiteral("1"), QStringLiteral(" ")}));
    EXPECT_EQ(asiakkaat("Alennus"), (QStringList{QStringLiteral("2"), QStringLiteral("15")}));
}

TEST_F(DosKortisto, AnEmptySourceIsReportedAndLeavesTheFileEmpty)
{
    asiakaskortisto(0);
    const QString polku = yritysKansio() + QStringLiteral("tyhja.kto");
    forms::seams::nextFile(polku);
    TallennaDOSkortistoksiNyt(QStringLiteral("rivitila"));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|KoTiedosto|TallennaDOSkortistoksi"));
    // 3021 is the DAO error for no current record. The file exists and is empty afterwards, so it
    // was opened for writing before the first card was asked for.
    EXPECT_EQ(raportit[0].numero, 3021);
    EXPECT_TRUE(QFileInfo::exists(polku));
    EXPECT_EQ(lueTiedosto(polku), QByteArray());
    // A cancel ends the save before the empty source is touched, so the count of reports stays at
    // one.
    forms::seams::nextCancel();
    TallennaDOSkortistoksiNyt(QStringLiteral("rivitila"));
    EXPECT_EQ(raportit.size(), 1);
}

TEST_F(DosKortisto, TheFilteredSetsDosEntryWritesTheFilteredCards)
{
    asiakaskortisto(4);
    // The filtered window reaches the save through this hook, so it has to be filled before the
    // menu entry is chosen.
    TallennaDOSkortistoksi.aseta(&TallennaDOSkortistoksiNyt);
    jet::OpenDatabase(KortistoTietokanta)
        .Execute(QStringLiteral("INSERT INTO zzRajattu SELECT * FROM Asiakkaat WHERE Numero IN ('1002', '1004')"));
    frmRajattu& f = rajattu();
    // The rows were put into zzRajattu through another connection, so the window's data control is
    // refreshed to see them.
    f.datRajattu->Refresh();
    jet::Recordset oma = f.datRajattu->Recordset();
    // The window's set is moved to its last card, 1004, and must still be there after the save,
    // which has to write 1002 first.
    oma.MoveLast();
    const QString polku = yritysKansio() + QStringLiteral("rajattu.kto");
    forms::seams::nextFile(polku);
    f.mnuDOS->choose();
    EXPECT_EQ(lueTiedosto(polku),
              dosRivit({QStringLiteral("Asiakas 2"), {}, QStringLiteral("Katu 2"), QStringLiteral("00100 HELSINKI"),
                        {}, QStringLiteral("1002 2"), QStringLiteral("Asiakas 4"), {}, QStringLiteral("Katu 4"),
                        QStringLiteral("00100 HELSINKI"), {}, QStringLiteral("1004 4")}));
    EXPECT_EQ(oma(QStringLiteral("Numero")).Value().toString(), QStringLiteral("1004"));
    forms::Unload(&f);
}

} // namespace

namespace {

// The row view's two entries in the customer register, the hooks filled as
// the program fills them.
TEST_F(DosKortisto, TheRowViewsEntriesMergeAndSaveThroughTheirHooks)
{
    asiakaskortisto(1);
    // The menu entries call the commands through these hooks; both are needed, as the test merges
    // first and then saves.
    YhdistaDOSkortisto.aseta(&YhdistaDOSkortistoNyt);
    TallennaDOSkortistoksi.aseta(&TallennaDOSkortistoksiNyt);
    forms::get<frmMDI>().Show();
    frmRivitila& f = forms::get<frmRivitila>();
    f.Show();
    QApplication::processEvents();

    forms::seams::nextFile(tiedosto(QStringLiteral("uusi.kto"),
                                    dosRivit({QStringLiteral("Uusi Oy"), {}, {}, {}, {}, QStringLiteral("2001")})));
    // The path was queued just before, since choosing the entry runs the whole merge, file dialog
    // included, before it returns.
    f.mnuYhdistaDOSkortisto->choose();
    EXPECT_EQ(asiakkaat("Nimi"), (QStringList{QStringLiteral("Asiakas 1"), QStringLiteral("Uusi Oy")}));

    const QString polku = yritysKansio() + QStringLiteral("rivitila.kto");
    forms::seams::nextFile(polku);
    static_cast<forms::MenuItem*>(f.control(QStringLiteral("mnuTallennaDOSkortistoksi")))->choose();
    // The saved file holds the register's own card and the one just merged. The merged card had
    // nothing after its number, was stored with a blank term and a discount of 0, and is therefore
    // written as "2001 0".
    EXPECT_EQ(lueTiedosto(polku),
              dosRivit({QStringLiteral("Asiakas 1"), {}, QStringLiteral("Katu 1"), QStringLiteral("33101 TAMPERE"), {},
                        QStringLiteral("1001 1"), QStringLiteral("Uusi Oy"), {}, {}, {}, {},
                        QStringLiteral("2001 0")}));
    EXPECT_TRUE(raportit.isEmpty());
    forms::Unload(&f);
}

} // namespace

namespace {

// The merge in a register phase as the launchers open it: the new-company
// wizard's new card file, whose set the wizard opened itself, and a card
// file taken into use as usual.
class DosKortistoVaiheessa : public testtuki::KortistotilaTesti {
protected:
    void TearDown() override
    {
        // This class has another base than DosKortisto, so it clears the mapping dialog's driver
        // itself before the base takes down the rest.
        forms::seams::clearModalDriver(QStringLiteral("frmTkKentatDOSista"));
        KortistotilaTesti::TearDown();
    }
};

// The captions were left as they were before the merge ("rivi 0/0" over
// the two merged cards of the wizard's new card file): they count the
// cards the register holds after it.
TEST_F(DosKortistoVaiheessa, TheViewsCaptionsCountTheMergedCards)
{
    // The wizard's link and the merge hook are set before the loop, as both cases use the same row
    // view entry and the first one starts from the wizard.
    se_KytkePerustamisvelho();
    YhdistaDOSkortisto.aseta(&YhdistaDOSkortistoNyt);
    // The same file serves both cases. The numbers 2001 and 2002 are free in each register, so no
    // question comes, which is checked at the end of every round.
    const QString dos = kirjoitaTiedosto(
        yritysKansio() + QStringLiteral("vanha.kto"),
        dosRivit({QStringLiteral("Uusi A"), {}, {}, {}, {}, QStringLiteral("2001"), QStringLiteral("Uusi B"), {}, {},
                  {}, {}, QStringLiteral("2002")}));
    const struct {
        const char* nimi;
        int kortteja;   // -1: the wizard's new card file
        const char* rivitila;
        const char* selaustila;
    } tapaukset[] = {
        {"velho", -1, "Rivitila - rivi 1/2", "Selaustila - kortti 1/2"},
        {"asiakaskortisto", 3, "Rivitila - rivi 1/5", "Selaustila - kortti 1/5"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        if (t.kortteja < 0) {
            const QString polku = yritysKansio() + QStringLiteral("velho.zoc");
            // The file must not exist when the wizard's start is called, so the register holds
            // only the two merged cards afterwards. Its path is passed on through the ASIAKKAAT
            // key of perus.oma, which therefore has to be written first.
            QFile::remove(polku);
            se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QStringLiteral("ASIAKKAAT"), polku);
            ASSERT_TRUE(KaynnistaAsiakaskortistoVelhosta());
        } else {
            ASSERT_TRUE(KaynnistaAsiakaskortisto(kortisto(QStringLiteral("asiakas"), t.kortteja), 0));
        }
        // The form is fetched anew on each round, after the register has been started.
        frmRivitila& rivit = forms::get<frmRivitila>();
        forms::seams::nextFile(dos);
        rivit.mnuYhdistaDOSkortisto->choose();
        EXPECT_EQ(rivit.caption(), QString::fromUtf8(t.rivitila));
        EXPECT_EQ(forms::get<frmSelaustila>().caption(), QString::fromUtf8(t.selaustila));
        // The grid's own count is checked beside the captions: 2 cards for the wizard's file, 3 +
        // 2 = 5 for the other.
        EXPECT_EQ(rivit.grdRivitila->approxCount(), t.kortteja < 0 ? 2 : t.kortteja + 2);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        rinnakkainKuvaksi(QStringLiteral("dos-") + QString::fromUtf8(t.nimi));
    }
}

} // namespace
