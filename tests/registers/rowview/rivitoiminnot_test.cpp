// The row view's commands on real card files: the check of a new row, the
// insertion before the current row, the missing customer numbers, the
// references copied into product groups, the purchase into stock and the
// entries handed to hooks.

#include "registers/rowview/rivitoiminnot.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/stock/frmLisaaVarastoon.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/values/paivat.h"
#include "support/kaksiohjelmaa.h"
#include "support/laskutuskantatesti.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace kolvek;
using testtuki::KaksiOhjelmaa;

namespace {

using Kentat = QList<std::pair<const char*, vb::Variant>>;

// Wraps a literal in a Variant, reading it as UTF-8 because this source holds Finnish text.
// Reading it as Latin-1 would turn the ä of "Tyhjä" into two characters.
vb::Variant t(const char* teksti)
{
    return vb::Variant(QString::fromUtf8(teksti));
}

// The tests work on the globals that the commands themselves use: KortistoRs, KortistoTila,
// KortistoTietokanta and KortistoLahdetaulu. A test builds its rows with lisaa or asiakkaat, runs
// a command that finds its row through the position of KortistoRs, and reads the outcome back with
// sarake.
class Rivitoiminnot : public testtuki::KortistoTesti {
protected:
    void TearDown() override
    {
        // The drivers set in the tests capture local variables by reference, so they must not
        // outlive the test. Clearing them here also covers a test that ended early at an ASSERT.
        for (const char* nimi : {"frmLisaaVarastoon", "frmNollaaVarasto"})
            forms::seams::clearModalDriver(QString::fromLatin1(nimi));
        KortistoTesti::TearDown();
    }

    // The window's picture for a look, when KOLVEK_TULOSTE names a folder.
    static void kuva(forms::Form& f, const QString& nimi)
    {
        const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
        if (kansio.isEmpty())
            return;
        QDir().mkpath(kansio);
        forms::seams::screenshot(&f, kansio + QStringLiteral("/") + nimi + QStringLiteral(".png"));
    }

    // A new card file of the mode, taken into use as the row view has it.
    QString avaa(const char* tila, const char* nimi = "kortisto.zoc")
    {
        // The returned path lets a test open the same file a second time, as the reopening test at
        // the end does. File names are ASCII, so Latin-1 is enough here.
        return uusiKortisto(tila, QString::fromLatin1(nimi));
    }

    // A row added at the end of KortistoRs, as the grid adds one.
    static void lisaa(const Kentat& kentat)
    {
        // The order matters: as in DAO, Update saves the new row but does not make it the current
        // one. The move to LastModified does that, and TarkistaUusiRivi, which takes no argument,
        // relies on it. Fields not listed are left unset, so a customer added without "Numero"
        // reads back as Null.
        KortistoRs.AddNew();
        for (const auto& [nimi, arvo] : kentat)
            KortistoRs(QString::fromUtf8(nimi)) = arvo;
        KortistoRs.Update();
        KortistoRs.setBookmark(KortistoRs.LastModified());
    }

    // Adds one card per entry, so "1001" becomes the card "Asiakas 1001" with number 1001. The
    // text "<Null>" stands for a missing number, the same spelling that sarake returns, so input
    // lists and expected lists can be written alike.
    static void asiakkaat(const QStringList& numerot)
    {
        for (const QString& n : numerot)
            lisaa({{"Nimi", vb::Variant(QStringLiteral("Asiakas ") + n)},
                   {"Numero", n == QLatin1String("<Null>") ? vb::Variant::Null() : vb::Variant(n)}});
    }

    // The column of every card in table order, Null as "<Null>".
    static QStringList sarake(const char* nimi)
    {
        QStringList arvot;
        // The walk moves a clone, which has a position of its own. KortistoRs stays on its card,
        // and tests can still check AbsolutePosition after reading a column.
        jet::Recordset rs = KortistoRs.Clone();
        // MoveFirst on an empty set is an error in DAO, so an empty register skips it; the loop
        // then ends at once and the list comes back empty.
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        for (; !rs.Eof(); rs.MoveNext()) {
            const vb::Variant v = rs(QString::fromUtf8(nimi)).Value();
            // Null is tested before CStr, which in VB does not accept Null. The marker also keeps
            // a Null apart from an empty text in the expected lists.
            arvot << (v.isNull() ? QStringLiteral("<Null>") : vb::CStr(v));
        }
        return arvot;
    }

    // Writes one setting to the company folder's perus.oma. The key goes through UTF-8 because
    // OLETUSYKSIKKÖKOODI has an Ö; call this before the check that is to see the value.
    void perustieto(const char* avain, const QString& arvo)
    {
        se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QString::fromUtf8(avain), arvo);
    }

    // Writes one switch of the number checks to numtark.oma, "1" for on and "0" for off. Without
    // the file the customer number check is on, as the case with nullptr below shows.
    void numerotarkistus(const char* avain, const char* arvo)
    {
        se_IniKirjoita(yritysKansio() + QStringLiteral("numtark.oma"), QString(), QString::fromLatin1(avain),
                       QString::fromLatin1(arvo));
    }

    // In a child: the shared folder's customer card file taken into use.
    static void avaaYhteinen()
    {
        // A child process has its own copy of the globals, so nothing the parent set reaches it
        // and all of them are set here. The file name has to match the "yhteinen.zoc" that the
        // parent creates before it starts the children.
        YritysKansio = KaksiOhjelmaa::kansio();
        KortistoTila = QStringLiteral("asiakas");
        KortistoTietokanta = YritysKansio + QStringLiteral("yhteinen.zoc");
        KortistoLahdetaulu = QStringLiteral("Asiakkaat");
        KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(QStringLiteral("Asiakkaat"),
                                                                           jet::dbOpenDynaset);
    }

    // Titles are not part of what expectMessage is given, so they are checked afterwards from the
    // list of shown boxes. With no box shown the answer is an empty text, as last() may not be
    // called on an empty list.
    static QString viimeinenOtsikko()
    {
        const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
        return laatikot.isEmpty() ? QString() : laatikot.last().title;
    }
};

// --- The new-row check ---

TEST_F(Rivitoiminnot, NewCustomerRowWithoutNumberGetsTheNextFreeOne)
{
    struct Tapaus {
        QStringList ennen;
        const char* uusi;   // nullptr: Null
        const char* odotettu;
    };
    // An empty register starts from 1001, and a number of blanks counts as missing just like Null.
    // In the third case the highest numeric value, 1005, gives 1006: the gap at 1002 is not filled
    // and "abc" is passed over.
    const Tapaus tapaukset[] = {
        {{}, nullptr, "1001"},
        {{}, "   ", "1001"},
        {{QStringLiteral("1001"), QStringLiteral("1005"), QStringLiteral("abc")}, nullptr, "1006"},
    };
    int i = 0;
    for (const Tapaus& c : tapaukset) {
        // A file name per case, uudet1.zoc, uudet2.zoc and so on, gives each case a register of
        // its own, so numbers from the previous case cannot raise the next free one.
        uusiKortisto("asiakas", QStringLiteral("uudet%1.zoc").arg(++i));
        asiakkaat(c.ennen);
        lisaa({{"Nimi", t("Uusi")}, {"Numero", c.uusi ? t(c.uusi) : vb::Variant::Null()}});
        TarkistaUusiRivi();
        EXPECT_EQ(sarake("Numero").last(), QString::fromLatin1(c.odotettu));
    }
}

TEST_F(Rivitoiminnot, CustomerNumberInUseIsAskedAboutWithTheNextFreeNumber)
{
    struct Tapaus {
        const char* tarkistus;   // chkAsiakasnumero, nullptr: no file
        int vastaus;             // 0: no question
        const char* odotettu;
    };
    // The register holds 1002 and 1003 and the new card repeats 1002. Yes gives the highest number
    // plus one, 1003 + 1 = 1004; No keeps the typed 1002; with the check off the number stays as
    // it is and nothing is asked.
    const Tapaus tapaukset[] = {
        {nullptr, forms::vbYes, "1004"},
        {"1", forms::vbNo, "1002"},
        {"0", 0, "1002"},
    };
    int i = 0;
    for (const Tapaus& c : tapaukset) {
        // The setting written for one case would otherwise still be in force in the next, and the
        // case with nullptr needs the file to be absent.
        QFile::remove(yritysKansio() + QStringLiteral("numtark.oma"));
        if (c.tarkistus)
            numerotarkistus("chkAsiakasnumero", c.tarkistus);
        uusiKortisto("asiakas", QStringLiteral("kysy%1.zoc").arg(++i));
        asiakkaat({QStringLiteral("1002"), QStringLiteral("1003")});
        lisaa({{"Nimi", t("Uusi")}, {"Numero", t("1002")}});
        // The answer has to be registered before the check runs, since the box is answered while
        // TarkistaUusiRivi is still executing. For the switched-off case nothing is registered.
        if (c.vastaus)
            forms::seams::expectMessage(
                QStringLiteral("Asiakasnumero 1002 on jo käytössä. Seuraava vapaa numero olisi 1004. Käytänkö sitä?"),
                c.vastaus);
        TarkistaUusiRivi();
        EXPECT_EQ(sarake("Numero"), (QStringList{QStringLiteral("1002"), QStringLiteral("1003"),
                                                 QString::fromLatin1(c.odotettu)}));
        // An expectation still pending here would mean that the question was not shown. The number
        // alone would not tell, as answering No and not being asked both leave 1002.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    }
}

TEST_F(Rivitoiminnot, ANumberWithAnApostropheIsLookedUpAsTyped)
{
    avaa("asiakas");
    asiakkaat({QStringLiteral("10'01")});
    // The number becomes part of a lookup where an apostrophe could end the text after "10". The
    // question quoting 10'01 in full shows that the existing card was found by the whole number.
    lisaa({{"Nimi", t("Uusi")}, {"Numero", t("10'01")}});
    forms::seams::expectMessage(QStringLiteral("Asiakasnumero 10'01 on jo käytössä."), forms::vbNo);
    TarkistaUusiRivi();
    EXPECT_EQ(sarake("Numero"), (QStringList{QStringLiteral("10'01"), QStringLiteral("10'01")}));
}

TEST_F(Rivitoiminnot, DuringADosMergeTheCustomerQuestionComesUntilYesThenRenumbersSilently)
{
    avaa("asiakas");
    asiakkaat({QStringLiteral("1001")});
    // The merge is marked by a global flag holding VB's True, -1. TuplavastausAnnettu starts at 0,
    // meaning that the question has not yet been answered with Yes.
    YhdistaminenKaynnissa = -1;
    TuplavastausAnnettu = 0;
    const QString kysymys = QStringLiteral(
        "Asiakasnumero 1001 on jo käytössä. Käytänkö kaikissa tällaisissa tapauksissa seuraavaa vapaata numeroa?");
    // No keeps the duplicate and asks again at the next one.
    lisaa({{"Numero", t("1001")}});
    forms::seams::expectMessage(kysymys, forms::vbNo);
    TarkistaUusiRivi();
    lisaa({{"Numero", t("1001")}});
    forms::seams::expectMessage(kysymys, forms::vbYes);
    TarkistaUusiRivi();
    // The Yes is remembered in this flag, not in the card file. That is why the next duplicate
    // below has no expected message before its check.
    EXPECT_EQ(TuplavastausAnnettu, -1);
    lisaa({{"Numero", t("1001")}});
    TarkistaUusiRivi();
    // In order: the original 1001, the duplicate kept by No, the one that Yes changed to 1001 + 1
    // = 1002, and the last one, renumbered without a question to 1002 + 1 = 1003.
    EXPECT_EQ(sarake("Numero"), (QStringList{QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("1002"),
                                             QStringLiteral("1003")}));
}

TEST_F(Rivitoiminnot, DuringACsvImportNoCustomerNumberIsFilledOrTested)
{
    avaa("asiakas");
    asiakkaat({QStringLiteral("1001")});
    // With this flag set, both halves of the customer check are left out: the card without a
    // number stays Null, and the second 1001 stays without a question. No answer is registered for
    // either call.
    CsvTuontiKaynnissa = -1;
    lisaa({{"Nimi", t("Tyhjä")}});
    TarkistaUusiRivi();
    lisaa({{"Numero", t("1001")}});
    TarkistaUusiRivi();
    EXPECT_EQ(sarake("Numero"), (QStringList{QStringLiteral("1001"), QStringLiteral("<Null>"), QStringLiteral("1001")}));
}

TEST_F(Rivitoiminnot, NewProductRowTakesTheDefaultsAndKeepsWhatWasTyped)
{
    // The percent signs are part of the setting's text but must not end up on the card: "22%%"
    // gives the product the code 22.
    perustieto("OLETUSALVKOODI", QStringLiteral("22%%"));
    perustieto("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl"));
    avaa("tuote", "tuotteet.zup");
    lisaa({{"Tuotenumero", t("100")}, {"Nimike", t("Ruuvi")}});
    TarkistaUusiRivi();
    lisaa({{"Tuotenumero", t("101")}, {"ALVkoodi", vb::Variant(10.0)}, {"Yksikkö", t("m")}});
    TarkistaUusiRivi();
    // A unit of blanks counts as missing, so this row is to get "kpl", while the "m" and the 10
    // typed on the row before are left alone.
    lisaa({{"Tuotenumero", t("102")}, {"Yksikkö", t("  ")}});
    TarkistaUusiRivi();
    EXPECT_EQ(sarake("ALVkoodi"), (QStringList{QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("22")}));
    EXPECT_EQ(sarake("Yksikkö"), (QStringList{QStringLiteral("kpl"), QStringLiteral("m"), QStringLiteral("kpl")}));
}

TEST_F(Rivitoiminnot, DuplicateProductNumberIsToldAndKept)
{
    perustieto("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl"));
    avaa("tuote", "tuotteet.zup");
    // The row is already saved when it is checked, so its own number is in the table. No message
    // is expected here: the check must not take the row itself for a duplicate.
    lisaa({{"Tuotenumero", t("100")}});
    TarkistaUusiRivi();
    lisaa({{"Tuotenumero", t("100")}});
    // Unlike a customer number, a product number in use is only told about. No answer is given and
    // no other number is offered, so the row keeps 100.
    forms::seams::expectMessage(QStringLiteral("Tuotenumero 100 on jo käytössä."));
    TarkistaUusiRivi();
    // Off in numtark.oma: nothing is said.
    numerotarkistus("chkTuotenumero", "0");
    lisaa({{"Tuotenumero", t("100")}});
    TarkistaUusiRivi();
    EXPECT_EQ(sarake("Tuotenumero"),
              (QStringList{QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")}));
}

TEST_F(Rivitoiminnot, DuringADosMergeProductDuplicatesAreToldOnce)
{
    perustieto("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl"));
    avaa("tuote", "tuotteet.zup");
    lisaa({{"Tuotenumero", t("100")}});
    TarkistaUusiRivi();
    YhdistaminenKaynnissa = -1;
    // One expectation covers three duplicates. The first one sets TuplavastausAnnettu, the same
    // flag that remembers the Yes of the customer question, and the other two are then passed
    // without a message.
    forms::seams::expectMessage(QStringLiteral("Tuotenumero 100 on jo käytössä. Sinun kannattaa ajaa yhdistämisen "
                                               "lopuksi toiminto Muokkaa|Tulosta tuplanumerot"));
    for (int i = 0; i < 3; ++i) {
        lisaa({{"Tuotenumero", t("100")}});
        TarkistaUusiRivi();
    }
    EXPECT_EQ(TuplavastausAnnettu, -1);
    // The first product and the three duplicates make 1 + 3 = 4 rows: the message does not stop a
    // row from being added.
    EXPECT_EQ(sarake("Tuotenumero").size(), 4);
}

TEST_F(Rivitoiminnot, ARegisterTableWithoutTheCheckedColumnEndsTheCheckSilently)
{
    const QString polku = yritysKansio() + QStringLiteral("vanha.zoc");
    jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
    // The table is created by hand because it has to lack the column Numero, which the customer
    // check reads. The check must end there without an entry in raportit and leave the row in
    // place.
    db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (255), Paikka TEXT (255))"));
    KortistoTila = QStringLiteral("asiakas");
    KortistoTietokanta = polku;
    KortistoLahdetaulu = QStringLiteral("Asiakkaat");
    KortistoRs = db.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
    lisaa({{"Nimi", t("Aalto")}});
    TarkistaUusiRivi();
    EXPECT_TRUE(raportit.isEmpty());
    // The quick card file is not checked at all.
    KortistoTila = QStringLiteral("pika");
    lisaa({{"Nimi", t("Berg")}});
    TarkistaUusiRivi();
    EXPECT_TRUE(raportit.isEmpty());
}

// Two workstations add a customer without number to one card file at the
// same moment: each new card gets a number of its own.
TEST_F(Rivitoiminnot, TwoProgramsAddingCustomersAtOnceGetNumbersOfTheirOwn)
{
    constexpr int Kerrat = 15;
    // The same test body also runs in the child processes. A child does its share of the work in
    // this branch and returns, so the code after it belongs to the parent, which creates the file,
    // starts the children and judges the result.
    if (KaksiOhjelmaa::lapsena()) {
        avaaYhteinen();
        KaksiOhjelmaa::lahtoviiva();
        for (int i = 0; i < Kerrat; ++i) {
            // The role in the name, as in "A0" or "B14", tells which program added the card. No
            // number is given, so each check has to pick the next free one while the other program
            // is doing the same.
            lisaa({{"Nimi", vb::Variant(KaksiOhjelmaa::rooli() + QString::number(i))}});
            TarkistaUusiRivi();
        }
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    avaa("asiakas", "yhteinen.zoc");
    // The parent closes its own record set before the children start, leaving the table to the two
    // of them.
    KortistoRs.Close();
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    const QStringList numerot = rivit(yritysKansio() + QStringLiteral("yhteinen.zoc"),
                                      QStringLiteral("SELECT Numero FROM Asiakkaat"));
    EXPECT_EQ(numerot.size(), 2 * Kerrat);
    // Two programs with 15 cards each make 30 rows. A set drops repeats, so a size of 30 means
    // that no number was given twice; on failure the whole list is printed.
    EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), 2 * Kerrat) << numerot.join(u' ').toStdString();
}

// --- Lisää eteen ---

TEST_F(Rivitoiminnot, InsertBeforeTheFirstCardLeavesAnEmptyCardWithTheNextNumber)
{
    avaa("asiakas");
    asiakkaat({QStringLiteral("1001"), QStringLiteral("1005"), QStringLiteral("1006")});
    KortistoRs.MoveFirst();
    LisaaEteen();
    // The new card gets the highest number plus one, 1006 + 1 = 1007, although it stands first.
    // sarake reads in table order, so the result shows the empty card in front of the others in
    // the table itself.
    EXPECT_EQ(sarake("Numero"), (QStringList{QStringLiteral("1007"), QStringLiteral("1001"), QStringLiteral("1005"),
                                             QStringLiteral("1006")}));
    EXPECT_EQ(sarake("Nimi"), (QStringList{QStringLiteral("<Null>"), QStringLiteral("Asiakas 1001"),
                                           QStringLiteral("Asiakas 1005"), QStringLiteral("Asiakas 1006")}));
    // AbsolutePosition counts from zero, so 0 means that the view stays on the new empty card and
    // not on the 1001 it was inserted before.
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 0);
}

TEST_F(Rivitoiminnot, InsertBeforeAProductGivesTheEmptyRowTheDefaults)
{
    perustieto("OLETUSALVKOODI", QStringLiteral("24"));
    perustieto("OLETUSYKSIKKÖKOODI", QStringLiteral("kpl"));
    avaa("tuote", "tuotteet.zup");
    lisaa({{"Tuotenumero", t("100")}, {"ALVkoodi", vb::Variant(10.0)}, {"Yksikkö", t("m")}});
    lisaa({{"Tuotenumero", t("101")}, {"ALVkoodi", vb::Variant(14.0)}, {"Yksikkö", t("l")}});
    KortistoRs.MoveLast();
    LisaaEteen();
    // The current row was the second one, at position 1. The empty row takes that place and
    // product 101 moves on to position 2.
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 1);
    // The empty row gets the default code 24 and unit "kpl" but no product number, as there is no
    // default for that. The rows around it keep their own 10 and "m", 14 and "l".
    EXPECT_EQ(sarake("Tuotenumero"), (QStringList{QStringLiteral("100"), QStringLiteral("<Null>"), QStringLiteral("101")}));
    EXPECT_EQ(sarake("ALVkoodi"), (QStringList{QStringLiteral("10"), QStringLiteral("24"), QStringLiteral("14")}));
    EXPECT_EQ(sarake("Yksikkö"), (QStringList{QStringLiteral("m"), QStringLiteral("kpl"), QStringLiteral("l")}));
}

// --- Täydennä asiakasnumero (jos puuttuu) ---

TEST_F(Rivitoiminnot, MissingCustomerNumbersAreFilledAndCounted)
{
    const QString kysymys = QStringLiteral("Lasketaan asiakasnumerot niille asiakkaille, joilta se puuttuu");
    avaa("asiakas");
    asiakkaat({QStringLiteral("1001"), QStringLiteral("<Null>"), QStringLiteral("1010"), QStringLiteral("<Null>"),
               QStringLiteral("1003")});
    // First round: No must leave both missing numbers as they are, which the count of two Nulls
    // shows.
    forms::seams::expectMessage(kysymys, forms::vbNo);
    TaydennaAsiakasnumerot();
    EXPECT_EQ(sarake("Numero").count(QStringLiteral("<Null>")), 2);

    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Asiakasnumerot lisätty 2 asiakkaalle. Poistu ja palaa "
                                               "asiakaskortisto tilaan nähdäksesi lisätyt asiakasnumerot"));
    TaydennaAsiakasnumerot();
    EXPECT_EQ(viimeinenOtsikko(), QStringLiteral("VALMIS: ASIAKASNUMEROT LISÄTTY 2 ASIAKKAALLE"));
    // The box list also holds the question of the first round, so the boxes are counted from the
    // end: the last one is the result and the one before it the question. The ASSERT keeps the
    // index size() - 2 from going below zero.
    const QList<forms::seams::ShownBox> laatikot = forms::seams::shownBoxes();
    ASSERT_GE(laatikot.size(), 2);
    EXPECT_EQ(laatikot[laatikot.size() - 2].title, QStringLiteral("TÄYDENNETÄÄN ASIAKASNUMEROT"));
    EXPECT_EQ(laatikot[laatikot.size() - 2].buttons, forms::vbYesNo | forms::vbQuestion);
    EXPECT_EQ(laatikot.last().buttons, int(forms::vbInformation));
    // Numbering goes on from the highest number, 1010, and not from that of the last card, 1003:
    // the first missing card gets 1011 and the second 1012, in table order. Numbers already there
    // are not touched.
    EXPECT_EQ(sarake("Numero"), (QStringList{QStringLiteral("1001"), QStringLiteral("1011"), QStringLiteral("1010"),
                                             QStringLiteral("1012"), QStringLiteral("1003")}));

    // A second run finds nothing to fill. It still asks and still ends with a result box, now with
    // the count 0.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Asiakasnumerot lisätty 0 asiakkaalle."));
    TaydennaAsiakasnumerot();
    EXPECT_EQ(viimeinenOtsikko(), QStringLiteral("VALMIS: ASIAKASNUMEROT LISÄTTY 0 ASIAKKAALLE"));
}

// Two workstations fill the missing numbers of one card file at once: every
// card gets one number, none twice, and the two counts add up.
TEST_F(Rivitoiminnot, TwoProgramsFillingMissingNumbersAtOnceNumberEachCardOnce)
{
    constexpr int Kortteja = 40;
    const QString kysymys = QStringLiteral("Lasketaan asiakasnumerot niille asiakkaille, joilta se puuttuu");
    if (KaksiOhjelmaa::lapsena()) {
        avaaYhteinen();
        // In DAO the RecordCount of a dynaset covers just the rows visited so far. Going to the
        // last row makes it complete before the start line, so both children begin with all 40
        // cards in their sets.
        KortistoRs.MoveLast();
        KortistoRs.MoveFirst();
        forms::seams::expectMessage(kysymys, forms::vbYes);
        // Only the start of the text is given, because how many cards this child gets depends on
        // the race.
        forms::seams::expectMessage(QStringLiteral("Asiakasnumerot lisätty "));
        KaksiOhjelmaa::lahtoviiva();
        TaydennaAsiakasnumerot();
        EXPECT_TRUE(raportit.isEmpty());
        const QString otsikko = viimeinenOtsikko();
        QFile tulos(YritysKansio + KaksiOhjelmaa::rooli() + QStringLiteral(".maara"));
        ASSERT_TRUE(tulos.open(QIODevice::WriteOnly));
        // The count is taken from the title, where it is the fourth word: in "VALMIS:
        // ASIAKASNUMEROT LISÄTTY 20 ASIAKKAALLE" section 3, counted from zero, is 20. It goes
        // through a file named by the role because the parent does not share memory with the
        // child.
        tulos.write(otsikko.section(u' ', 3, 3).toUtf8());
        return;
    }
    avaa("asiakas", "yhteinen.zoc");
    for (int i = 0; i < Kortteja; ++i)
        lisaa({{"Nimi", vb::Variant(QString::number(i))}});
    KortistoRs.Close();
    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();
    const QStringList numerot = rivit(yritysKansio() + QStringLiteral("yhteinen.zoc"),
                                      QStringLiteral("SELECT Numero FROM Asiakkaat"));
    // 40 different values on 40 cards rule out a repeated number. A single Null would pass as one
    // more value, so the next line looks for it separately.
    EXPECT_EQ(QSet<QString>(numerot.begin(), numerot.end()).size(), Kortteja) << numerot.join(u' ').toStdString();
    EXPECT_FALSE(numerot.contains(QStringLiteral("<Null>")));
    int yhteensa = 0;
    for (const char* rooli : {"A", "B"}) {
        QFile tulos(yritysKansio() + QString::fromLatin1(rooli) + QStringLiteral(".maara"));
        ASSERT_TRUE(tulos.open(QIODevice::ReadOnly));
        yhteensa += tulos.readAll().toInt();
    }
    // A card numbered by both programs would be counted twice and take the sum over 40 even if the
    // table looked right. A result file without a number counts as 0 and makes the sum too small.
    EXPECT_EQ(yhteensa, Kortteja);
}

// --- Kopioi Viitteemme Tuoteryhmäksi ---

class ViitteemmeTuoteryhmaksi : public Rivitoiminnot {
protected:
    // Builds an invoice file in which each header tests one rule for the period 1.3. - 31.3.2024:
    // 1 has two rows, 2 has a blank reference, 3 falls in April, 4 is on the last day and has an
    // apostrophe in its reference. Row 9 is in the period but has no header.
    void SetUp() override
    {
        Rivitoiminnot::SetUp();
        const QString polku = yritysKansio() + QStringLiteral("laskut.zeb");
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        testtuki::luoTaulu(db, QStringLiteral("Laskuotsikot"), testtuki::sarakkeet(testtuki::LASKUOTSIKOT));
        testtuki::luoTaulu(db, QStringLiteral("Tuoterivit"), testtuki::sarakkeet(testtuki::TUOTERIVIT));
        otsikko(db, "1", "3.3.2024", "PROJ-7");
        otsikko(db, "2", "15.3.2024", "  ");
        otsikko(db, "3", "2.4.2024", "PROJ-7");
        otsikko(db, "4", "31.3.2024", "O'Brien");
        rivi(db, "1", "3.3.2024");
        rivi(db, "1", "3.3.2024");
        rivi(db, "2", "15.3.2024");
        rivi(db, "3", "2.4.2024");
        rivi(db, "4", "31.3.2024");
        rivi(db, "9", "20.3.2024");   // no header
        KortistoTila = QStringLiteral("pika");
        KortistoTietokanta = polku;
        KortistoLahdetaulu = QStringLiteral("Laskuotsikot");
        KortistoRs = db.OpenRecordset(QStringLiteral("Laskuotsikot"), jet::dbOpenDynaset);
    }

    // Adds one invoice header. quoteText makes each value a text literal, which the reference
    // O'Brien needs to pass through the SQL as one value.
    static void otsikko(jet::Database& db, const char* tunniste, const char* paiva, const char* viite)
    {
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Päivämäärä, Viitteemme) VALUES (")
                   + jet::sql::quoteText(QString::fromUtf8(tunniste)) + u','
                   + jet::sql::quoteText(QString::fromUtf8(paiva)) + u','
                   + jet::sql::quoteText(QString::fromUtf8(viite)) + u')');
    }

    // Adds one product row whose group is "vanha", so a row that the copy left alone can be told
    // from one it wrote to.
    static void rivi(jet::Database& db, const char* tunniste, const char* paiva)
    {
        db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Päivämäärä, Tuoteryhmä) VALUES (")
                   + jet::sql::quoteText(QString::fromUtf8(tunniste)) + u','
                   + jet::sql::quoteText(QString::fromUtf8(paiva)) + QStringLiteral(", 'vanha')"));
    }

    QStringList ryhmat() const
    {
        return rivit(KortistoTietokanta, QStringLiteral("SELECT Tuoteryhmä FROM Tuoterivit"));
    }

    // Registers the two dates and the question in the order the command asks for them. The
    // question repeats the dates exactly as typed, and this holds also for a text that is no date:
    // the check of the dates comes after the answer.
    static void kysy(const char* alku, const char* loppu, int vastaus)
    {
        forms::seams::expectInput(QStringLiteral("Jakson alkamispäivä"), QString::fromUtf8(alku));
        forms::seams::expectInput(QStringLiteral("Jakson päättymispäivä"), QString::fromUtf8(loppu));
        forms::seams::expectMessage(
            QStringLiteral("Kopioidaanko Laskuotsikot-taulukon Viiteemme-kentän sisältö Tuoterivit-taulukon "
                           "Tuoteryhmä-kenttään\najanjaksolta, jossa laskun Päivämäärä on välillä ")
                + QString::fromUtf8(alku) + QStringLiteral(" - ") + QString::fromUtf8(loppu)
                + QStringLiteral("?\nVAROITUS! Muutos on peruuttamaton ja menetät tällöin Tuoteryhmä-kentän "
                                 "vanhat tiedot!"),
            vastaus);
    }

    const QStringList Ennallaan = {QStringLiteral("vanha"), QStringLiteral("vanha"), QStringLiteral("vanha"),
                                   QStringLiteral("vanha"), QStringLiteral("vanha"), QStringLiteral("vanha")};
};

TEST_F(ViitteemmeTuoteryhmaksi, RowsOfThePeriodTakeTheirHeadersReference)
{
    kysy("1.3.2024", "31.3.2024", forms::vbYes);
    KopioiViitteemmeTuoteryhmaksi();
    const forms::seams::ShownBox kysymys = forms::seams::shownBoxes().last();
    EXPECT_EQ(kysymys.title, QStringLiteral("Viiteemme Tuoteryhmäksi"));
    // vbDefaultButton2 makes No the default button, as the copy overwrites the old groups and
    // cannot be undone.
    EXPECT_EQ(kysymys.buttons, forms::vbYesNo | forms::vbDefaultButton2);
    // Both rows of invoice 1 get PROJ-7, and the row of 31.3. gets O'Brien, so the last day
    // belongs to the period. The other three stay "vanha": a blank reference does not overwrite a
    // group, 2.4. is outside the period, and the last row has no header to take a reference from.
    EXPECT_EQ(ryhmat(), (QStringList{QStringLiteral("PROJ-7"), QStringLiteral("PROJ-7"), QStringLiteral("vanha"),
                                     QStringLiteral("vanha"), QStringLiteral("O'Brien"), QStringLiteral("vanha")}));
}

TEST_F(ViitteemmeTuoteryhmaksi, NoAtTheQuestionChangesNothing)
{
    kysy("1.3.2024", "31.3.2024", forms::vbNo);
    KopioiViitteemmeTuoteryhmaksi();
    EXPECT_EQ(ryhmat(), Ennallaan);
}

TEST_F(ViitteemmeTuoteryhmaksi, ADateThatIsNoDateIsReportedAndChangesNothing)
{
    // The first two pairs carry an OR condition that would widen the selection to other rows if
    // the text became part of the SQL as typed. The third has a stray apostrophe and the fourth an
    // empty start date. The question is answered Yes, so it is the date check that has to stop the
    // copy.
    const char* const paivat[][2] = {
        {"1.3.2024", "31.3.2024') OR ('1'='1"},
        {"1.3.2024') OR 1=1 OR ('", "31.3.2024"},
        {"1.3.2024", "31.3.2024'"},
        {"", "31.3.2024"},
    };
    for (const auto& p : paivat) {
        kysy(p[0], p[1], forms::vbYes);
        KopioiViitteemmeTuoteryhmaksi();
        // The ASSERT also protects front() below, which needs a report in the list. The list is
        // cleared after each pair so that the count starts from zero for the next one.
        ASSERT_EQ(raportit.size(), 1) << p[0] << " " << p[1];
        EXPECT_EQ(testtuki::raporttirivi(raportit.front()),
                  QStringLiteral("0|frmRivitila|mnuMuokkaaKopioiViitteemme_Click"));
        raportit.clear();
        EXPECT_EQ(ryhmat(), Ennallaan);
    }
}

// --- Li&sää osto varastoon ---

TEST_F(Rivitoiminnot, PurchaseIntoStockOfAProductWithoutNumberShowsTheMessage)
{
    avaa("tuote", "tuotteet.zup");
    const QString viesti = QStringLiteral("Kohdalla olevalla tuotteella ei ole tuotenumeroa.\nSiirry sellaisen "
                                          "tuotteen kohdalle, jolla on tuotenumero,\ntai syötä tälle tuotteelle "
                                          "tuotenumero.");
    // An empty register has no product with a number either.
    forms::seams::expectMessage(viesti);
    LisaaOstoVarastoon();
    lisaa({{"Nimike", t("Nimetön")}});
    forms::seams::expectMessage(viesti);
    LisaaOstoVarastoon();
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, int(forms::vbOKOnly));
}

TEST_F(Rivitoiminnot, PurchaseIntoStockOpensTheDialogOnTheCurrentProduct)
{
    avaa("tuote", "tuotteet.zup");
    vml_AlustaVarastonmuutoslokiNyt();
    lisaa({{"Tuotenumero", t("99")}, {"Nimike", t("Naula")}});
    lisaa({{"Tuotenumero", t("100")}, {"Nimike", t("Ruuvi")}, {"Varastossa kpl", vb::Variant(2.0)}});
    QString otsikko;
    QString merkki;
    // The driver acts as the user while the dialog is open. Caption and tag are copied into local
    // variables there, because pressing OK ends the dialog and they are compared only after the
    // command has returned.
    forms::seams::setModalDriver(QStringLiteral("frmLisaaVarastoon"), [&](forms::Form& f) {
        auto& lomake = static_cast<frmLisaaVarastoon&>(f);
        otsikko = lomake.caption();
        merkki = lomake.tag();
        kuva(lomake, QStringLiteral("frmLisaaVarastoon"));
        lomake.txtKpl->setText(QStringLiteral("5"));
        lomake.cmdOk->press();
    });
    LisaaOstoVarastoon();
    EXPECT_EQ(otsikko, QStringLiteral("Lisätään Ruuvi , 100"));
    EXPECT_EQ(merkki, QStringLiteral("100"));
    // The 5 typed in the dialog is added to the stock of the current product, 2 + 5 = 7. Product
    // 99, which is not current, keeps its Null.
    EXPECT_EQ(sarake("Varastossa kpl"), (QStringList{QStringLiteral("<Null>"), QStringLiteral("7")}));
    // Here the value is read through KortistoRs and not through a clone: the row view's own
    // current row must show the new stock too.
    EXPECT_EQ(KortistoRs(QStringLiteral("Varastossa kpl")).Value().toDoubleOr(0), 7.0);
}

// --- Entries wired to other parts ---

TEST_F(Rivitoiminnot, ZeroingTheSalesCounterAsksAndZeroesTheRegister)
{
    avaa("tuote", "tuotteet.zup");
    lisaa({{"Tuotenumero", t("100")}, {"Myyty kpl", vb::Variant(4.0)}, {"Myyty mk", vb::Variant(40.0)}});
    forms::seams::expectMessage(QStringLiteral("Nollataanko myyntitilasto?"), forms::vbYes);
    RivitilaNollaaMyyntitilasto();
    // The counters are read from the file with a query, so the zeroes have been saved and are not
    // just values in the open set.
    EXPECT_EQ(rivit(KortistoTietokanta, QStringLiteral("SELECT [Myyty kpl], [Myyty mk] FROM Tuotteet")),
              QStringList{QStringLiteral("0|0")});
}

TEST_F(Rivitoiminnot, ZeroingTheStockOpensItsDialogForTheRowView)
{
    avaa("tuote", "tuotteet.zup");
    bool nakyi = false;
    forms::seams::setModalDriver(QStringLiteral("frmNollaaVarasto"), [&](forms::Form& f) {
        nakyi = true;
        // The command waits until the modal dialog closes, so the driver unloads it at once. nakyi
        // tells that the dialog really was opened.
        forms::Unload(&f);
    });
    RivitilaNollaaVarasto();
    EXPECT_TRUE(nakyi);
}

// Every entry of later work says once that it is not there yet.
TEST_F(Rivitoiminnot, EntriesOfLaterWorkSayOnceThatTheyAreNotAvailable)
{
    avaa("asiakas");
    // Each entry is paired with the name its message has to mention. Where the hook depends on the
    // register, as in OmatulosteAk, the name is the one for "asiakas". The last two entries take
    // an index, so they are wrapped in lambdas without captures, which convert to plain function
    // pointers.
    const std::pair<void (*)(), const char*> merkinnat[] = {
        {&RivitilaEurolaskin, "se_Eurolaskin"},
        {&RivitilaPoistaTuplaesiintymat, "PoistaTuplaesiintymat"},
        {&RivitilaPoistaTuplanimet, "PoistaTuplanimet"},
        {&RivitilaTulostaTuplat, "TuplaesiintymatLeikepoydalle"},
        {&RivitilaEtsi, "rsEtsi"},
        {&RivitilaKorvaa, "NaytaKorvaa"},
        {&RivitilaMuutaTietoa, "NaytaMuutaRsTietoa"},
        {&RivitilaHinnoita, "Hinnoita"},
        {&RivitilaPaivitaMyyntitilasto, "TarkistaMyyntitilasto"},
        {&RivitilaJarjesta, "AakkostaPysyvasti"},
        {&RivitilaMaksuehdot, "NaytaMaksuehdot"},
        {&RivitilaYhdistaKortisto, "YhdistaKortisto"},
        {&RivitilaYhdistaSarajarjestyksessa, "YhdistaKortistoNavigoiden"},
        {&RivitilaYhdistaDOSkortisto, "YhdistaDOSkortisto"},
        {&RivitilaTallennaDOSkortistoksi, "TallennaDOSkortistoksi"},
        {&RivitilaYhdistaPinderaKortisto, "YhdistaPinderaKortisto"},
        {&RivitilaYhdistaCsv, "YhdistaCSVkortisto"},
        {&RivitilaMyyntitilasto, "AkMyyntitilastoPaperille"},
        {&RivitilaHinnasto, "HinnastoPaperille"},
        {&RivitilaVarastotilanne, "VarastotilannePaperille"},
        {&RivitilaVarastonArvo, "VarastonArvoPaperille"},
        {&RivitilaVarastonArvoRuudulle, "VarastonArvoRuudulle"},
        {&RivitilaInventaario, "InventaarioPaperille"},
        {&RivitilaPuutelista, "PuutelistaPaperille"},
        {&RivitilaOsoitteisto, "AkOsoiteluetteloPaperille"},
        {&RivitilaTarrat, "NaytaTarrat"},
        {&RivitilaTarratMatriisille, "TulostaTarrat"},
        {&RivitilaHintalaput, "NaytaHintalaput"},
        {[] { RivitilaOmatuloste(0); }, "OmatulosteAk"},
        {[] { RivitilaOmalomake(1); }, "NaytaOmalomake"},
    };
    for (const auto& [merkinta, koukku] : merkinnat) {
        forms::seams::expectMessage(QStringLiteral("Toiminto ei ole vielä käytettävissä: ") + QString::fromLatin1(koukku)
                                    + u'.');
        merkinta();
        // Checked inside the loop so that a missing message is tied to its own entry; koukku names
        // it in the failure.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty()) << koukku;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// What each entry hands its hook: the caller, the clone on the current
// card, the labels' source and the phase.
TEST_F(Rivitoiminnot, EntriesHandTheirHooksWhatTheRowViewGives)
{
    avaa("asiakas");
    asiakkaat({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    // The current card is the middle one, 1002. A hook handed a set that stands on the first or
    // the last card would give a different number.
    KortistoRs.MoveFirst();
    KortistoRs.MoveNext();
    Tyovaihe = QStringLiteral("ak");
    QStringList saatu;
    // Tells which card the handed set stands on. A negative AbsolutePosition means no current row,
    // and reading a field would then fail, so "-" is returned.
    auto kortti = [](const jet::Recordset& rs) {
        return rs.AbsolutePosition() < 0 ? QStringLiteral("-") : vb::CStr(rs(QStringLiteral("Numero")).Value());
    };
    NaytaOmalomake.aseta([&](const jet::Recordset& rs, const QString& tiedosto, const QString& toiminto,
                             const QString& suorita) {
        saatu << kortti(rs) + u' ' + tiedosto + u' ' + toiminto + u' ' + suorita;
    });
    NaytaHintalaput.aseta([&](const jet::Recordset& rs, const QString& toiminto) {
        saatu << kortti(rs) + u' ' + toiminto;
    });
    NaytaTarrat.aseta([&](const QString& lahde) { saatu << lahde; });
    OmatulosteAk.aseta([&](int i, const QString& kutsuja) { saatu << QString::number(i) + u' ' + kutsuja; });
    OmatulosteTk.aseta([&](int i, const QString& kutsuja) { saatu << u'T' + QString::number(i) + u' ' + kutsuja; });
    AkMyyntitilastoPaperille.aseta([&](const QString& kutsuja) { saatu << QStringLiteral("ak ") + kutsuja; });
    TkMyyntitilastoPaperille.aseta([&](const QString& kutsuja) { saatu << QStringLiteral("tk ") + kutsuja; });
    NaytaMuutaRsTietoa.aseta([&](const jet::Recordset& rs) { saatu << QString::number(rs.RecordCount()); });
    TulostaTarrat.aseta([&](const jet::Recordset& rs) { saatu << QStringLiteral("tarrat ") + QString::number(rs.RecordCount()); });
    TallennaDOSkortistoksi.aseta([&](const QString& lahde) { saatu << lahde; });
    // This hook gets no argument. What the search is about reaches it through the global
    // HakuKonteksti, so the global is read at the moment of the call.
    rsEtsi.aseta([&] { saatu << HakuKonteksti; });

    RivitilaOmalomake(3);
    RivitilaHintalaput();
    RivitilaTarrat();
    RivitilaOmatuloste(9);
    RivitilaMyyntitilasto();
    RivitilaMuutaTietoa();
    RivitilaTarratMatriisille();
    RivitilaTallennaDOSkortistoksi();
    RivitilaEtsi();
    // Only the register's name changes; KortistoRs still holds the customers. The entries choose
    // by this name, so the form file goes from ak3 to tk20 and the calls go to the Tk hooks, while
    // the card is still 1002.
    KortistoTila = QStringLiteral("tuote");
    RivitilaOmalomake(20);
    RivitilaOmatuloste(0);
    RivitilaMyyntitilasto();
    // The hooks write to one list, so this also checks that each entry called its hook once. The
    // form's file name is built from a prefix and the index, 3 giving ak3, and it is followed by
    // "a" and today's date.
    EXPECT_EQ(saatu, (QStringList{QStringLiteral("1002 ak3 a ") + fe_Tanaan(), QStringLiteral("1002 ak"),
                                  QStringLiteral("frmRivitila"), QStringLiteral("9 frmRivitila"),
                                  QStringLiteral("ak frmRivitila"), QStringLiteral("3"), QStringLiteral("tarrat 3"),
                                  QStringLiteral("rivitila"), QStringLiteral("asiakas"),
                                  QStringLiteral("1002 tk20 a ") + fe_Tanaan(), QStringLiteral("T0 frmRivitila"),
                                  QStringLiteral("tk frmRivitila")}));
    // The view's own position is left where it was.
    EXPECT_EQ(KortistoRs.AbsolutePosition(), 1);
}

TEST_F(Rivitoiminnot, LabelsOnAnEmptyRegisterOpenWithoutACard)
{
    avaa("asiakas");
    Tyovaihe = QStringLiteral("pk");
    QString saatu;
    // An empty register has no current card to place the clone on. The entry must still reach the
    // hook, with a set of 0 records and the phase from Tyovaihe, and leave nothing in raportit.
    NaytaHintalaput.aseta([&](const jet::Recordset& rs, const QString& toiminto) {
        saatu = QString::number(rs.RecordCount()) + u' ' + toiminto;
    });
    RivitilaHintalaput();
    EXPECT_EQ(saatu, QStringLiteral("0 pk"));
    EXPECT_TRUE(raportit.isEmpty());
}

// The duplicate finders reopen KortistoRs and hand it to the views: both
// loaded views follow the new set; views not loaded stay so.
TEST_F(Rivitoiminnot, TheReopenedRegisterIsHandedToBothLoadedViews)
{
    const QString polku = avaa("asiakas");
    asiakkaat({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")});
    // Both views are loaded while the old set is in use, and KortistoRs is replaced only after
    // that. Whatever they show later has therefore come through the hand-over.
    frmRivitila& rivit = forms::get<frmRivitila>();
    frmSelaustila& selaus = forms::get<frmSelaustila>();
    KortistoRs = jet::OpenDatabase(polku).OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
    KortistoRs.MoveFirst();
    se_KytkeRivitoiminnot();
    EXPECT_TRUE(KortistoRsNakymiin());
    // The move comes after the hand-over, so it shows that the views follow the new set as it
    // moves. The caption counts from one, 3/3, and AbsolutePosition from zero, 2, for the same
    // card.
    KortistoRs.MoveLast();
    EXPECT_EQ(rivit.caption(), QStringLiteral("Rivitila - rivi 3/3"));
    for (forms::DataControl* data : {rivit.datKortisto, selaus.datKortisto}) {
        EXPECT_EQ(data->Recordset().AbsolutePosition(), 2);
        EXPECT_EQ(data->Recordset().Bookmark(), KortistoRs.Bookmark());
    }
    forms::Unload(&rivit);
    forms::Unload(&selaus);
    // With both views unloaded the hand-over has nobody to give the set to and must not load them
    // again. defaultInstance can answer null, so asking it does not itself bring a view back.
    KortistoRsNakymiinNyt();
    EXPECT_EQ(forms::detail::defaultInstance(std::type_index(typeid(frmRivitila))), nullptr);
    EXPECT_EQ(forms::detail::defaultInstance(std::type_index(typeid(frmSelaustila))), nullptr);
}

} // namespace
