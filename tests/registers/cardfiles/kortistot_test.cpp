// The card files: new customer and product files, the next free number,
// the words of the register modes and the upgrade of old customer files.

#include "registers/cardfiles/kortistot.h"

#include "platform/runtime/error.h"
#include "registers/cardfiles/kortistotesti.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/periods/velho.h"
#include "support/kaksiohjelmaa.h"
#include "support/laskutuskantatesti.h"
#include "support/odotusmerkki.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <optional>

using namespace kolvek;

namespace {

// Checks how card files are created, numbered and upgraded, using real files in the fixture's
// company folder that are read back by path. The name lists and type functions that come first are
// a separate statement of the layout, and the created tables are held against them. Much of the
// state is global: KortistoTila selects the mode, AsetaSanatNyt turns it into words and a table
// name, and LuoUusiTietokantaNyt creates the file and leaves KortistoRs on its register table. The
// upgrade tests start from old customer files of thirteen columns, and one of them runs two
// programs against each other.
const QStringList AsiakkaidenNimet = QStringLiteral(
    "Nimi,Lisänimi,Osoite,Paikka,Puhelin,Numero,Maksuehto,Alennus,Ostanut kpl,Ostanut mk,Laskutusosoite,"
    "Toimitusosoite,Koodirivi,Sähköposti,Matkapuhelin,Voip,Fax,Kotisivut,Yhteyshenkilö1,Lisätieto1,"
    "Yhteyshenkilö2,Lisätieto2,Käyntiosoite,Y-tunnus,Tilinumero,Verkkolaskuosoite,Maa,Perus,Yksiköt,Ryhmä,"
    "Osasto,Selite1,Selite2,Selite3,Selite4,Selite5,Selite6,Selite7,Selite8,Selite9,Selite10,Muistio1,"
    "Muistio2,Muistio3,Muistio4,Muistio5").split(u',');

// The order matters as much as the names: tuotteenTyyppi refers to these 25 columns by position,
// counted from 0, so a name added in the middle shifts the types of all that follow.
const QStringList TuotteidenNimet = QStringLiteral(
    "Tuotenumero,Tuoteryhmä,Nimike,Nimike2,Yksikkö,Ostohinta,Myyntihinta,Myyntihinta2,Myyntihinta3,ALVkoodi,"
    "Koodirivi,Myyty kpl,Myyty mk,Ostettu kpl,Ostettu mk,Varastossa kpl,Tilauspiste kpl,Toimittaja,"
    "Tilausnumero,Tulossa kpl,Menossa kpl,Laskuttamatta kpl,Rinnakkaistuote,Hyllypaikka,Tiliöintikoodi")
                                        .split(u',');

int asiakkaanTyyppi(int i)
{
    // Positions 7 to 9 are Alennus, Ostanut kpl and Ostanut mk. From 41 on come Muistio1 to
    // Muistio5, and the rest are text.
    if (i >= 7 && i <= 9)
        return jet::dbDouble;
    return i >= 41 ? jet::dbMemo : jet::dbText;
}

int tuotteenTyyppi(int i)
{
    // Prices, amounts and quantities, and also ALVkoodi at 9. The gaps are text columns: 10 is
    // Koodirivi, and 17 and 18 are Toimittaja and Tilausnumero.
    const QList<int> luvut = {5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 19, 20, 21};
    return luvut.contains(i) ? jet::dbDouble : jet::dbText;
}

class Kortistot : public testtuki::KortistoTesti {
protected:
    // Creates a card file of the given mode and returns its path. KortistoRs stays open on the new
    // file, so a test that needs the file released must close the record set and the databases
    // itself.
    QString uusi(const char* tila, const char* nimi)
    {
        // The mode comes first, then the words derived from it, and only then the file, since the
        // creation works by the mode now in force.
        KortistoTila = QString::fromLatin1(tila);
        AsetaSanatNyt();
        const QString polku = yritysKansio() + QString::fromLatin1(nimi);
        LuoUusiTietokantaNyt(polku);
        return polku;
    }

    // Compares a table's columns with a list of names and a function that gives the type for a
    // position. The sizes are asserted first because the loop indexes both lists. The length 255
    // is checked for text columns only.
    void odotaKerros(const QString& polku, const QString& taulu, const QStringList& odotetut, int (*tyyppi)(int))
    {
        const QList<testtuki::LuettuSarake> s = sarakkeet(polku, taulu);
        ASSERT_EQ(s.size(), odotetut.size()) << taulu.toStdString();
        for (int i = 0; i < s.size(); ++i) {
            EXPECT_EQ(s[i].nimi, odotetut[i]) << taulu.toStdString() << " " << i;
            EXPECT_EQ(s[i].tyyppi, tyyppi(i)) << taulu.toStdString() << " " << s[i].nimi.toStdString();
            if (s[i].tyyppi == jet::dbText) {
                EXPECT_EQ(s[i].koko, 255) << taulu.toStdString() << " " << s[i].nimi.toStdString();
            }
        }
    }
};

TEST_F(Kortistot, ANewCustomerFileHasTheLayoutTheFourTermsAndEmptyTables)
{
    const QString polku = uusi("asiakas", "asiakas.zoc");

    EXPECT_EQ(taulut(polku), (QStringList{QStringLiteral("Asiakkaat"), QStringLiteral("zzRajattu"),
                                          QStringLiteral("Maksuehdot")}));
    odotaKerros(polku, QStringLiteral("Asiakkaat"), AsiakkaidenNimet, asiakkaanTyyppi);
    odotaKerros(polku, QStringLiteral("zzRajattu"), AsiakkaidenNimet, asiakkaanTyyppi);
    EXPECT_TRUE(rivit(polku, QStringLiteral("Asiakkaat")).isEmpty());
    EXPECT_TRUE(rivit(polku, QStringLiteral("zzRajattu")).isEmpty());
    EXPECT_EQ(rivit(polku, QStringLiteral("Maksuehdot")),
              (QStringList{QStringLiteral("1|14 vrk netto"), QStringLiteral("2|7 vrk netto"),
                           QStringLiteral("3|30 vrk netto"), QStringLiteral("4|7 vrk -2%, 14 vrk netto")}));

    // The shared record set stands on the new register table, its count exact.
    EXPECT_EQ(KortistoLahdetaulu, QStringLiteral("Asiakkaat"));
    // The record set must exist before it is asked anything.
    ASSERT_FALSE(KortistoRs.isNothing());
    EXPECT_EQ(KortistoRs.Name(), QStringLiteral("Asiakkaat"));
    EXPECT_EQ(KortistoRs.RecordCount(), 0);
    // The count goes from 0 to 1 right after Update, without moving to the last row or opening the
    // table again.
    KortistoRs.AddNew();
    KortistoRs(QStringLiteral("Nimi")) = vb::Variant(QStringLiteral("Aalto Oy"));
    KortistoRs.Update();
    EXPECT_EQ(KortistoRs.RecordCount(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kortistot, ANewProductFileHasTheLayoutAndNoPaymentTerms)
{
    const QString polku = uusi("tuote", "tuote.zup");

    // A product file has no Maksuehdot table, since the payment terms belong to customers.
    EXPECT_EQ(taulut(polku), (QStringList{QStringLiteral("Tuotteet"), QStringLiteral("zzRajattu")}));
    odotaKerros(polku, QStringLiteral("Tuotteet"), TuotteidenNimet, tuotteenTyyppi);
    odotaKerros(polku, QStringLiteral("zzRajattu"), TuotteidenNimet, tuotteenTyyppi);
    EXPECT_EQ(KortistoLahdetaulu, QStringLiteral("Tuotteet"));
    EXPECT_EQ(KortistoRs.Name(), QStringLiteral("Tuotteet"));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kortistot, ACustomerFileWithRowsOpensWithAnExactCount)
{
    // A file that is recreated at a path where a previous one was deleted.
    uusi("asiakas", "a.zoc");
    for (int i = 0; i < 3; ++i) {
        KortistoRs.AddNew();
        KortistoRs(QStringLiteral("Nimi")) = vb::Variant(QString::number(i));
        KortistoRs.Update();
    }
    // Keeps hold of the first file's record set. Creating b.zoc gives KortistoRs a new one with no
    // rows, while this one must go on counting its 3 rows.
    jet::Recordset vanha = KortistoRs;
    const QString toinen = uusi("asiakas", "b.zoc");
    EXPECT_NE(KortistoRs, vanha);
    EXPECT_EQ(KortistoRs.RecordCount(), 0);
    EXPECT_EQ(rivit(toinen, QStringLiteral("Asiakkaat")).size(), 0);
    EXPECT_EQ(vanha.RecordCount(), 3);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kortistot, TheQuickCardFileMakesNoTablesAndKeepsTheRecordSet)
{
    uusi("asiakas", "a.zoc");
    const jet::Recordset ennen = KortistoRs;
    uusi("pika", "pika.zoc");

    // The quick mode has no register table to create. The attempt ends in one error report, the
    // file is left without tables, and KortistoRs still stands where it was.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|KoAstuote|LuoUusiTietokanta"));
    EXPECT_EQ(KortistoRs, ennen);
    EXPECT_TRUE(taulut(yritysKansio() + QStringLiteral("pika.zoc")).isEmpty());
}

TEST_F(Kortistot, TheWordsFollowTheMode)
{
    struct Tapaus {
        const char* tila;
        const char* sana;
        const char* taulu;
        const char* paate;
    };
    // The order of the cases counts, because they share the global words: the last two expect what
    // "pika" left behind. "Asiakas" is among them because the mode is compared with its letter
    // case.
    const Tapaus tapaukset[] = {
        {"asiakas", "asiakas", "Asiakkaat", "zoc"},
        {"tuote", "tuote", "Tuotteet", "zup"},
        {"pika", "", "Laskuotsikot", "z*"},
        // Anything else leaves the words of the previous mode.
        {"Asiakas", "", "Laskuotsikot", "z*"},
        {"", "", "Laskuotsikot", "z*"},
    };
    for (const Tapaus& t : tapaukset) {
        KortistoTila = QString::fromLatin1(t.tila);
        AsetaSanatNyt();
        EXPECT_EQ(KortistoSana, QString::fromLatin1(t.sana)) << t.tila;
        EXPECT_EQ(KortistonPerustaulu, QString::fromLatin1(t.taulu)) << t.tila;
        EXPECT_EQ(KortistoPaate, QString::fromLatin1(t.paate)) << t.tila;
    }
}

TEST_F(Kortistot, TheNextFreeNumberIsOneAboveTheLargestNumberValue)
{
    struct Tapaus {
        QStringList numerot;
        QString vapaa;
    };
    // The start value 1001 applies only when no row has a number, and empty and Null count as
    // none. Text without digits counts as 0, so "abc" alone gives 1. Values are compared as
    // numbers and spaces inside them are skipped: "12 345" is 12345, beats 999 and gives 12346,
    // though as text "999" would be the larger.
    const Tapaus tapaukset[] = {
        {{}, QStringLiteral("1001")},
        {{QString(), QStringLiteral("<Null>")}, QStringLiteral("1001")},
        {{QStringLiteral("1001"), QStringLiteral("abc"), QStringLiteral("2000")}, QStringLiteral("2001")},
        {{QStringLiteral("abc")}, QStringLiteral("1")},
        {{QStringLiteral("12 345"), QStringLiteral("999")}, QStringLiteral("12346")},
        {{QStringLiteral("123456789"), QStringLiteral("5")}, QStringLiteral("123456790")},
    };
    int n = 0;
    for (const Tapaus& t : tapaukset) {
        // Each case gets a file of its own, n0.zoc, n1.zoc and so on, so that numbers from an
        // earlier case do not count.
        const QString polku = yritysKansio() + QStringLiteral("n%1.zoc").arg(n++);
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (255), Numero TEXT (255))"));
        // The marker "<Null>" becomes a real Null, while an empty string is stored as such, so
        // both kinds of missing number are tried.
        for (const QString& numero : t.numerot)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Numero) VALUES ('x', ?)"),
                       QList<vb::Variant>{numero == QLatin1String("<Null>") ? vb::Variant::Null() : vb::Variant(numero)});
        db.Close();
        EXPECT_EQ(VapaaNumero(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Numero")), t.vapaa)
            << t.numerot.join(u',').toStdString();
    }
}

TEST_F(Kortistot, TheNextFreeNumberLeavesAMissingColumnToTheCaller)
{
    const QString polku = uusi("tuote", "tuote.zup");
    // First a missing table, then a table without the column. Both errors reach the caller, and
    // nothing is written to the error report.
    EXPECT_THROW(VapaaNumero(polku, QStringLiteral("Asiakkaat"), QStringLiteral("Numero")), vb::Error);
    EXPECT_THROW(VapaaNumero(polku, QStringLiteral("Tuotteet"), QStringLiteral("Numero")), vb::Error);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Kortistot, TheNextFreeProductNumberStartsAtAThousand)
{
    const QString polku = uusi("tuote", "tuote.zup");
    // VapaaTuotenumero takes no path: it reads the file that KortistoTietokanta names, so the
    // global has to be set first.
    KortistoTietokanta = polku;
    EXPECT_EQ(VapaaTuotenumero(), QStringLiteral("1000"));
    // The largest value decides, not the last row or the order as text, where "5" would come after
    // "17". The answer is therefore 17 + 1 = 18.
    for (const char* numero : {"17", "5", "abc"}) {
        KortistoRs.AddNew();
        KortistoRs(QStringLiteral("Tuotenumero")) = vb::Variant(QString::fromLatin1(numero));
        KortistoRs.Update();
    }
    EXPECT_EQ(VapaaTuotenumero(), QStringLiteral("18"));

    // With the file missing, this function reports the error itself and returns an empty string,
    // whereas VapaaNumero throws.
    KortistoTietokanta = yritysKansio() + QStringLiteral("puuttuu.zup");
    EXPECT_EQ(VapaaTuotenumero(), QString());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|KoTiedosto|VapaaTuotenumero"));
}

// --- Upgrading old customer files ---

class Paivitys : public Kortistot {
protected:
    void SetUp() override
    {
        Kortistot::SetUp();
        // Makes asiakas.zoc the customer file named in the settings. Other *.zoc files in the
        // folder have to be found without being named.
        se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QStringLiteral("ASIAKKAAT"),
                       yritysKansio() + QStringLiteral("asiakas.zoc"));
    }

    // Expects the two cards and the two payment terms that vanhaKortisto writes, so it suits only
    // files made with its default contents.
    void odotaPaivitetty(const QString& polku)
    {
        EXPECT_EQ(nimet(polku, QStringLiteral("Asiakkaat")), AsiakkaidenNimet);
        odotaKerros(polku, QStringLiteral("Asiakkaat"), AsiakkaidenNimet, asiakkaanTyyppi);
        // The new layout has 46 columns and the old one 13, which leaves 33 that no old row has a
        // value for.
        const QString nullit = QStringList(33, QStringLiteral("<Null>")).join(u'|');
        // Empty strings and Nulls must stay apart: the first card keeps its two empty addresses as
        // empty, and the second keeps its Nulls. Numbers are shown with a decimal comma, so 12,5
        // is a single value.
        EXPECT_EQ(rivit(polku, QStringLiteral("Asiakkaat")),
                  (QStringList{QStringLiteral("Aalto Oy|Myynti|Kuja 1|00100 Helsinki|09 123|1001|2|12,5|3|250,75|||A|")
                                   + nullit,
                               QStringLiteral("Berg Ky|<Null>|<Null>|<Null>|<Null>|1002|")
                                   + QStringList(7, QStringLiteral("<Null>")).join(u'|') + u'|' + nullit}));
        // The file's own terms have to survive, and not be replaced by the four that a new file
        // gets.
        EXPECT_EQ(rivit(polku, QStringLiteral("Maksuehdot")),
                  (QStringList{QStringLiteral("1|21 vrk netto"), QStringLiteral("2|käteinen")}));
        // The filtered set is made when the file is next taken into use.
        EXPECT_FALSE(taulut(polku).contains(QStringLiteral("zzRajattu")));
    }
};

TEST_F(Paivitys, OldCustomerFilesGetTheNewColumnsWithTheirRowsAndTerms)
{
    const QString asiakas = vanhaKortisto(QStringLiteral("asiakas.zoc"));
    const QString toinen = vanhaKortisto(QStringLiteral("toinen.zoc"));
    // This file has no payment terms to carry over. After the upgrade its Maksuehdot table can be
    // read but is empty, so the four standard terms are not filled in.
    const QString ilmanEhtoja = vanhaKortisto(QStringLiteral("kolmas.zoc"), QStringLiteral("Koodirivi"), false);

    LisaaKentatAsiakaskortistoihinNyt();

    odotaPaivitetty(asiakas);
    odotaPaivitetty(toinen);
    EXPECT_EQ(nimet(ilmanEhtoja, QStringLiteral("Asiakkaat")), AsiakkaidenNimet);
    EXPECT_TRUE(rivit(ilmanEhtoja, QStringLiteral("Maksuehdot")).isEmpty());
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("~liskent.tmp")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Paivitys, AnApostropheInTheFolderIsPartOfThePath)
{
    // An apostrophe ends a string literal in SQL, so a path put into a statement as it stands
    // would break off at this folder.
    ASSERT_TRUE(QDir().mkpath(yritysKansio() + QStringLiteral("O'Brien")));
    const QString asiakas = vanhaKortisto(QStringLiteral("O'Brien/asiakas.zoc"));
    // Replaces the path that SetUp wrote, so that the settings lead to the file in the subfolder.
    se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QStringLiteral("ASIAKKAAT"), asiakas);

    LisaaKentatAsiakaskortistoihinNyt();

    odotaPaivitetty(asiakas);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("O'Brien/~liskent.tmp")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Paivitys, OnlyThirteenColumnsEndingInKoodiriviAreUpgraded)
{
    // Thirteen columns, but the last one is called Koodi, so the count alone must not be enough
    // for an upgrade.
    const QString muu = vanhaKortisto(QStringLiteral("muu.zoc"), QStringLiteral("Koodi"));
    KortistoTila = QStringLiteral("asiakas");
    AsetaSanatNyt();
    LuoUusiTietokantaNyt(yritysKansio() + QStringLiteral("asiakas.zoc"));
    // The new file is released before its bytes are read and the upgrade begins, so no handle of
    // this test gets in the way.
    KortistoRs.Close();
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();
    // A file that is no database and a database without Asiakkaat both match *.zoc. They must be
    // passed over without an error report and without a changed byte.
    const QString eiKanta = kirjoitaTiedosto(yritysKansio() + QStringLiteral("roska.zoc"), "ei tietokanta");
    const QString ilmanAsiakkaita = yritysKansio() + QStringLiteral("tyhja.zoc");
    jet::CreateDatabase(ilmanAsiakkaita, JetKieliasetus).Close();
    const QByteArray muuEnnen = lueTiedosto(muu);
    const QByteArray uusiEnnen = lueTiedosto(yritysKansio() + QStringLiteral("asiakas.zoc"));
    const QByteArray tyhjaEnnen = lueTiedosto(ilmanAsiakkaita);

    LisaaKentatAsiakaskortistoihinNyt();

    EXPECT_EQ(lueTiedosto(muu), muuEnnen);
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("asiakas.zoc")), uusiEnnen);
    EXPECT_EQ(lueTiedosto(eiKanta), QByteArray("ei tietokanta"));
    EXPECT_EQ(lueTiedosto(ilmanAsiakkaita), tyhjaEnnen);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("~liskent.tmp")));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Paivitys, AColumnTheNewLayoutLacksStopsTheRunAndLeavesTheFileAsItWas)
{
    // The settings' file comes first, so the later *.zoc stays old too.
    const QString vieras = vanhaKortisto(QStringLiteral("asiakas.zoc"), QStringLiteral("Koodirivi"), true,
                                         QStringLiteral("Postitoimipaikka"));
    // A proper old file that would be upgraded if the run went on past the failure. Its unchanged
    // bytes show that the run stopped.
    const QString myohempi = vanhaKortisto(QStringLiteral("b.zoc"));
    const QByteArray ennen = lueTiedosto(vieras);
    const QByteArray myohempiEnnen = lueTiedosto(myohempi);

    LisaaKentatAsiakaskortistoihinNyt();

    // The error ends in a single report and does not reach the caller as an exception.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("0|KoMuokkaa|LisaaKentatAsiakaskortistoihin"));
    EXPECT_EQ(lueTiedosto(vieras), ennen);
    EXPECT_EQ(lueTiedosto(myohempi), myohempiEnnen);
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("~liskent.tmp")));
}

TEST_F(Paivitys, CompanyEntryUpgradesTheCompanysOldCustomerFiles)
{
    const QString asiakas = vanhaKortisto(QStringLiteral("asiakas.zoc"));
    // Connects the card file functions to the hooks through which entering a company reaches them.
    se_KytkeKortistotiedostot();
    // A function that does nothing stands in for the period list, so entering the company opens no
    // list.
    AvaaKausiluettelo.aseta([](const QString&) {});
    // Cleared so that the upgrade depends on the folder that the entry itself sets, and not on one
    // left by the fixture.
    YritysKansio.clear();

    // The folder is passed without its closing slash, which chopped(1) removes.
    ASSERT_TRUE(fe_SiirryYritykseen(yritysKansio().chopped(1), QStringLiteral("Testi Oy")));

    odotaPaivitetty(asiakas);
    EXPECT_TRUE(raportit.isEmpty());
}

// Two companies whose customer files lie in one folder, entered at once on
// two workstations: their upgrades share the work file "~liskent.tmp" of
// that folder. One begins with the other, just before the other's rename,
// or after it; the one that came first goes on only once the other waits
// for it or is through. Every round both files are upgraded whole and
// neither program says a word. KOLVEK_KIERROKSET runs more rounds.
TEST_F(Paivitys, TwoCompaniesWhoseCustomerFilesShareAFolderUpgradeThemAtOnce)
{
    // Name of the environment variable that carries the plan to both programs, for example
    // "alku:A;korvaus:B": for each round the moment when the second one begins, and the company
    // that goes first.
    static constexpr const char* Kierrokset = "KOLVEK_KORTISTOKIERROKSET";
    // The same test runs in three processes. The two children play the rounds in this branch and
    // return, while the parent prepares the files and checks them afterwards.
    if (testtuki::KaksiOhjelmaa::lapsena()) {
        const testtuki::KaksiOhjelmaa::Vuorot vuorot;
        const QString& oma = vuorot.oma();
        const QString& muu = vuorot.muu();
        // Returns once either of the two marker files exists. With the same name given twice it
        // waits for that one file.
        const auto odota = [&](const QString& a, const QString& b) { return vuorot.odota(a, b); };
        const QStringList kierrokset = qEnvironmentVariable(Kierrokset).split(u';');
        for (int k = 0; k < kierrokset.size(); ++k) {
            const QString hetki = kierrokset[k].section(u':', 0, 0);
            const bool ensin = kierrokset[k].section(u':', 1, 1) == oma;
            const QString kierros = testtuki::KaksiOhjelmaa::kansio() + QStringLiteral("k%1/").arg(k);
            // Chooses the company for this round: the upgrade finds the card file through
            // perus.oma in this folder.
            YritysKansio = kierros + oma + u'/';
            // The programs signal to each other with empty files, whose existence is the whole
            // message. The temporary QFile closes at the end of the statement.
            const auto merkitse = [&](const QString& nimi) { QFile(kierros + nimi).open(QIODevice::WriteOnly); };
            std::optional<testtuki::OdotusMerkki> odotukset;
            if (ensin) {
                // Runs inside the upgrade, just before the rename, and holds it there in the
                // "korvaus" rounds only. In round "korvaus:A" program A writes A.korvaus, B sees
                // it and begins, and A goes on once B.odottaa or B.valmis appears.
                se_AsetaKortistonPaivityksenKuuntelija([&](const QString&) {
                    if (hetki != QLatin1String("korvaus"))
                        return;
                    merkitse(oma + QStringLiteral(".korvaus"));
                    EXPECT_TRUE(odota(kierros + muu + QStringLiteral(".odottaa"), kierros + muu + QStringLiteral(".valmis")))
                        << "the other program neither waited nor went through";
                });
                merkitse(oma + QStringLiteral(".alku"));
            } else {
                // The second program starts from the first one's marker for this moment: .alku is
                // written before its upgrade, .korvaus in the middle of it and .valmis after it.
                const QString lahto = kierros + muu + u'.' + hetki;
                ASSERT_TRUE(odota(lahto, lahto)) << hetki.toStdString();
                // Makes the .odottaa marker appear when this program has to wait. It is in force
                // only during the upgrade.
                odotukset.emplace(kierros + oma + QStringLiteral(".odottaa"));
            }

            LisaaKentatAsiakaskortistoihinNyt();

            odotukset.reset();
            // The listener refers to variables of this round, so it has to be removed before they
            // go out of scope.
            se_AsetaKortistonPaivityksenKuuntelija({});
            // The databases are closed before .valmis is written, because the other program may
            // start on the folder as soon as it sees the marker.
            jet::CloseAllDatabases();
            merkitse(oma + QStringLiteral(".valmis"));
            EXPECT_TRUE(raportit.isEmpty()) << "round " << k;
            if (::testing::Test::HasFailure())
                return;
        }
        return;
    }
    const QStringList hetket = {QStringLiteral("alku"), QStringLiteral("korvaus"), QStringLiteral("valmis")};
    // By default 2 * 3 = 6 rounds, so that each moment comes up twice as k % 3 goes round.
    const int n = testtuki::kierrokset(2 * int(hetket.size()));
    QStringList suunnitelma;
    // Chance decides which company goes first. The plan is therefore put into the trace, where a
    // failure shows the order that led to it.
    for (int k = 0; k < n; ++k)
        suunnitelma << hetket[k % hetket.size()] + (QRandomGenerator::global()->bounded(2) ? QStringLiteral(":A")
                                                                                          : QStringLiteral(":B"));
    SCOPED_TRACE(suunnitelma.join(u';').toStdString());
    for (int k = 0; k < n; ++k) {
        // Each company has its own folder and settings, but both card files lie in the round's
        // "kortistot" folder, which is what makes the upgrades meet.
        for (const char* yritys : {"A", "B"}) {
            const QString kansio = yritysKansio() + QStringLiteral("k%1/").arg(k) + QLatin1String(yritys) + u'/';
            ASSERT_TRUE(QDir().mkpath(kansio));
            se_IniKirjoita(kansio + QStringLiteral("perus.oma"), QString(), QStringLiteral("ASIAKKAAT"),
                           yritysKansio() + QStringLiteral("k%1/kortistot/").arg(k) + QLatin1String(yritys)
                               + QStringLiteral(".zoc"));
        }
        ASSERT_TRUE(QDir().mkpath(yritysKansio() + QStringLiteral("k%1/kortistot").arg(k)));
        vanhaKortisto(QStringLiteral("k%1/kortistot/A.zoc").arg(k));
        vanhaKortisto(QStringLiteral("k%1/kortistot/B.zoc").arg(k));
    }

    // Started only when the files of every round are in place, since the programs go through the
    // rounds without the parent.
    testtuki::KaksiOhjelmaa ohjelmat(yritysKansio(), {{QString::fromLatin1(Kierrokset), suunnitelma.join(u';')}});
    ohjelmat.odota();

    for (int k = 0; k < n; ++k) {
        SCOPED_TRACE(suunnitelma[k].toStdString());
        const QString kansio = yritysKansio() + QStringLiteral("k%1/kortistot/").arg(k);
        odotaPaivitetty(kansio + QStringLiteral("A.zoc"));
        odotaPaivitetty(kansio + QStringLiteral("B.zoc"));
        // Nothing but the two card files may remain. Hidden files are listed too, so a leftover
        // work file cannot go unnoticed.
        EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  (QStringList{QStringLiteral("A.zoc"), QStringLiteral("B.zoc")}));
    }
}

// --- The wizard's card-file step through the hooks ---

TEST_F(Kortistot, TheWizardCreatesTheMissingCustomerFileThroughTheHooks)
{
    se_KytkeKortistotiedostot();
    const QString polku = yritysKansio() + QStringLiteral("asiakkaat.zoc");
    se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QStringLiteral("ASIAKKAAT"), polku);
    QStringList kaynnistetty;
    // Takes the place of the card file window: the call is only noted down, with the path and the
    // second argument as they came.
    KaynnistaAsiakaskortisto.aseta([&](const QString& kortisto, int jatka) {
        kaynnistetty << kortisto + u' ' + QString::number(jatka);
    });

    ASSERT_TRUE(KaynnistaAsiakaskortistoVelhosta());

    EXPECT_EQ(kaynnistetty, QStringList{polku + QStringLiteral(" -1")});
    // The wizard step has to set the customer mode itself, as this test never does.
    EXPECT_EQ(KortistoTila, QStringLiteral("asiakas"));
    EXPECT_EQ(KortistoSana, QStringLiteral("asiakas"));
    EXPECT_EQ(KortistoPaate, QStringLiteral("zoc"));
    EXPECT_EQ(KortistoRs.Name(), QStringLiteral("Asiakkaat"));
    EXPECT_EQ(rivit(polku, QStringLiteral("Maksuehdot")).size(), 4);
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace

TEST_F(Paivitys, CardFilesGetTheirLookUpIndexesWhenMadeAndAtCompanyEntry)
{
    using testtuki::indeksienNimet;
    const auto indeksit = indeksienNimet;
    EXPECT_EQ(indeksit(uusi("asiakas", "uusi.zoc"), QStringLiteral("Asiakkaat")), QStringList{"avain_Numero"});
    EXPECT_EQ(indeksit(uusi("tuote", "uusi.zup"), QStringLiteral("Tuotteet")), QStringList{"avain_Tuotenumero"});
    // Releases uusi.zoc and uusi.zup before the upgrade goes through the folder.
    KortistoRs.Close();
    KortistoRs = jet::Recordset();
    jet::CloseAllDatabases();

    // Files of the landed program: the tables without an index.
    const QString asiakas = yritysKansio() + QStringLiteral("asiakas.zoc");
    const QString tuote = yritysKansio() + QStringLiteral("tuote.zup");
    // Only the create statement is run here, with no index added, so any index found later comes
    // from the upgrade.
    for (const auto& [polku, taulu, sarakkeet] :
         {std::tuple{asiakas, QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()},
          std::tuple{tuote, QStringLiteral("Tuotteet"), TuotteetSarakkeet()}}) {
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(fe_KortistonLuontilause(taulu, sarakkeet));
        db.Close();
    }
    // The product file is given by its name alone, without a folder, so it has to be looked up in
    // the company's folder.
    se_IniKirjoita(yritysKansio() + QStringLiteral("perus.oma"), QString(), QStringLiteral("TUOTTEET"),
                   QStringLiteral("tuote.zup"));
    YritysKansio = yritysKansio();
    se_KytkeKortistotiedostot();

    // Called through the hook, as company entry does, so it works only after the connecting call
    // above.
    ASSERT_TRUE(LisaaKentatAsiakaskortistoihin());

    EXPECT_EQ(indeksit(asiakas, QStringLiteral("Asiakkaat")), QStringList{"avain_Numero"});
    EXPECT_EQ(indeksit(tuote, QStringLiteral("Tuotteet")), QStringList{"avain_Tuotenumero"});
    // This file had its index from the start and must still have just the one.
    EXPECT_EQ(indeksit(yritysKansio() + QStringLiteral("uusi.zoc"), QStringLiteral("Asiakkaat")),
              QStringList{"avain_Numero"});
    // Made once: the next entry leaves the files as they are.
    const QByteArray ennen = lueTiedosto(asiakas);
    ASSERT_TRUE(LisaaKentatAsiakaskortistoihin());
    EXPECT_EQ(lueTiedosto(asiakas), ennen);
    EXPECT_TRUE(raportit.isEmpty());
}
