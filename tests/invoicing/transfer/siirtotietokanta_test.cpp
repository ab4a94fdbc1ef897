// Transfer files: which rows an export takes, the file made only whole, the
// import's renumbering in one transaction (past every table's identifiers,
// also in a new billing database), a file of another kind or shape refused
// whole, the order and delivery-note imports' overlap question, the round
// trip of every kind through both windows, and imports killed midway.

#include "invoicing/transfer/siirtotietokanta.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/options/valintatesti.h"
#include "invoicing/transfer/frmSiirtoTuo.h"
#include "invoicing/transfer/frmSiirtoVie.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "shared/system/tyolukko.h"
#include "support/kaksiohjelmaa.h"
#include "support/kansiot.h"
#include "support/kayttajanoikeudet.h"
#include "support/tiedostokoko.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace kolvek;
using namespace testtuki;

namespace {

// Works the export and import windows of the transfer files and compares what the databases hold
// afterwards. Rows are inserted straight into a billing database, vie() and tuo() then use the
// window as a user would, and sarake(), luku() and rivit() read identifiers, single figures and
// whole rows back. Exports and imports act on the database LaskutusTietokannanPolku names at that
// moment, so a test that needs a file from elsewhere points it at another database, exports, and
// points it back before importing. Expected messages are registered before the window is worked,
// and errors the program reports collect in raportit.
const QStringList LaskuTaulut = {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"),
                                 QStringLiteral("ALV-erittely"), QStringLiteral("Reskontra")};

QString kysymys(const QString& tiedosto)
{
    return QStringLiteral("Tiedosto ") + tiedosto
           + QStringLiteral(" on jo levyllä.\nHaluatko varmasti viedä sen tilalle?");
}

// Garbage over the first page of a table's rows; the file's definitions stay
// readable.
void turmeleTaulu(const QString& tiedosto, const char* taulu)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // SQLite's own catalogue tells on which page the table's tree starts, and the page size comes
    // along in the same row. The name is bound as a parameter, so a name such as ALV-erittely
    // needs no quoting here.
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master "
                                    "WHERE type = 'table' AND name = ?1",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(st, 1, taulu, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const qint64 sivu = sqlite3_column_int64(st, 0);
    const qint64 koko = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
    // The connection is closed before the same file is opened for raw writing, so that SQLite
    // holds neither a lock nor cached pages of it while the bytes change underneath.
    sqlite3_close(h);
    QFile f(tiedosto);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers its pages from 1, hence the minus one: with pages of 4096 bytes, page 5
    // starts at byte 16384. Exactly one page is overwritten, so the header and the catalogue on
    // page 1 still read well and the damage shows only once the table's rows are read.
    ASSERT_TRUE(f.seek((sivu - 1) * koko));
    ASSERT_EQ(f.write(QByteArray(koko, '\xee')), koko);
}

// A value another tool writes with plain SQLite: a text, the bytes of the
// text as a blob, a real or an integer read from the text.
struct Vieras {
    char laji;   // 'T', 'B', 'R', 'I'
    QByteArray teksti;
};

// Binds the value to the statement's first parameter and hands back SQLite's result code for the
// caller to check. SQLITE_TRANSIENT makes SQLite take its own copy of text and blob bytes, so the
// statement does not depend on how long the Vieras lives.
int sidoVieras(sqlite3_stmt* st, const Vieras& arvo)
{
    switch (arvo.laji) {
    case 'B':
        return sqlite3_bind_blob(st, 1, arvo.teksti.constData(), int(arvo.teksti.size()), SQLITE_TRANSIENT);
    case 'R':
        return sqlite3_bind_double(st, 1, std::strtod(arvo.teksti.constData(), nullptr));
    case 'I':
        return sqlite3_bind_int64(st, 1, arvo.teksti.toLongLong());
    default:
        return sqlite3_bind_text(st, 1, arvo.teksti.constData(), int(arvo.teksti.size()), SQLITE_TRANSIENT);
    }
}

// Puts a name into double quotes and doubles the quotes inside it, which is how SQL writes an
// identifier. Without it names such as a-hinta, ale % and ALV-erittely would be read as
// expressions or fail to parse.
QByteArray sqliteNimi(const QByteArray& nimi)
{
    return '"' + QByteArray(nimi).replace('"', "\"\"") + '"';
}

// The table rebuilt as another tool does, without the program's checks:
// its columns declared as they were, or with no type at all (`tyypitta`);
// then the value written into the column of every row.
void kirjoitaVieras(const QString& tiedosto, const char* taulu, const char* sarake, bool tyypitta, const Vieras& arvo)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray t = sqliteNimi(taulu);
    sqlite3_stmt* st = nullptr;
    // Name and type are all that is carried over from the old definition. Constraints, defaults
    // and indexes are left behind, and that is the point: the rebuilt table accepts values the
    // program's own table would turn away.
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT name, type FROM pragma_table_info(?1)", -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, taulu, -1, SQLITE_STATIC);
    QList<QByteArray> sarakkeet;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray tyyppi = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        // A column without a declared type has no affinity in SQLite, so the value stays in the
        // storage class it is bound with. Under a declared type SQLite may still convert a value
        // that looks like the type.
        sarakkeet << sqliteNimi(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)))
                         + (tyypitta ? QByteArray() : ' ' + tyyppi);
    }
    sqlite3_finalize(st);
    ASSERT_FALSE(sarakkeet.isEmpty());
    const QByteArray uusi = sqliteNimi(QByteArray(taulu) + "~uusi");
    // The copy with SELECT * relies on the new table listing its columns in the order of the old
    // one. The old table has to be dropped before the rename, because the new one takes over its
    // name.
    const QByteArray lauseet = "CREATE TABLE " + uusi + " (" + sarakkeet.join(", ") + "); INSERT INTO " + uusi
                               + " SELECT * FROM " + t + "; DROP TABLE " + t + "; ALTER TABLE " + uusi
                               + " RENAME TO " + t + ";";
    char* virhe = nullptr;
    ASSERT_EQ(sqlite3_exec(h, lauseet.constData(), nullptr, nullptr, &virhe), SQLITE_OK) << (virhe ? virhe : "");
    // The statement has no WHERE clause, so every row of the table gets the value. The tests
    // therefore use files with a single document, whose number the expected message can name.
    const QByteArray paivitys = "UPDATE " + t + " SET " + sqliteNimi(sarake) + " = ?1";
    ASSERT_EQ(sqlite3_prepare_v2(h, paivitys.constData(), -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sidoVieras(st, arvo), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    // SQLite refuses to close a connection that still has an open statement, so this check also
    // catches a forgotten finalize. The file must be released before the import opens it.
    ASSERT_EQ(sqlite3_close(h), SQLITE_OK);
}

// The value of the column on the rows of the document, as SQLite keeps
// it: its type and its text ("real 12.5").
QStringList tallennettu(const QString& tiedosto, const char* taulu, const char* sarake, const QString& ehto)
{
    sqlite3* h = nullptr;
    QStringList arvot;
    // A database that does not open gives a marker text rather than an empty list, so the
    // comparison fails with a readable reason.
    if (sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return {QStringLiteral("ei avautunut")};
    // The storage class and the value are joined into one text, so "real 12.5" and "text 12.5"
    // differ even though both would print alike. A Null in the column makes the whole expression
    // Null and comes out as an empty string.
    const QByteArray lause = "SELECT typeof(" + sqliteNimi(sarake) + ") || ' ' || " + sqliteNimi(sarake) + " FROM "
                             + sqliteNimi(taulu) + " WHERE " + ehto.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, lause.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            arvot << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return arvot;
}

const QString EiOmaaTunnistetta = QStringLiteral(
    "Laskulla %1 ei ole omaa laskuntunnistetta, joten sitä ei voi siirtää. "
    "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");

const QString Paallekkain = QStringLiteral(
    "Huom! Vastaanottavassa laskutustietokannassa on jo tilauksia samalla numerolla kuin siirtotiedostossa. "
    "Tällöin tilausten tiedot menevät ristiin. Jatketaanko tuomista silti?");

// Base of the transfer tests: an options-window fixture with the transfer functions connected on
// top of it. Its helpers write documents with plain inserts and so can make states no window would
// save, such as a ledger row alone, and its readers open and close the database around each query,
// leaving nothing open between steps.
class Siirto : public ValintaTesti {
protected:
    void SetUp() override
    {
        ValintaTesti::SetUp();
        se_KytkeSiirto();
    }

    void TearDown() override
    {
        // A listener set by a test may hold references to that test's variables or raise an error
        // on purpose. It is taken away before the base class tears down, so it cannot act in the
        // next test's import.
        se_AsetaSiirtotuonninKuuntelija({});
        ValintaTesti::TearDown();
    }

    // An invoice in all four tables; the ledger row only with an identifier.
    static void lisaaLasku(const QString& kanta, int tunniste, const QString& numero, int reskontra = 0)
    {
        jet::Database db = jet::OpenDatabase(kanta);
        const QString id = QString::number(tunniste);
        for (const QString& t : {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"), QStringLiteral("ALV-erittely")})
            db.Execute(QStringLiteral("INSERT INTO [") + t + QStringLiteral("] (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                       {id, numero});
        if (reskontra)
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero) "
                                      "VALUES (?, ?, ?)"),
                       {id, QString::number(reskontra), numero});
        db.Close();
    }

    static void lisaaTilaus(const QString& kanta, const QString& otsikot, const QString& rivit, int tunniste)
    {
        jet::Database db = jet::OpenDatabase(kanta);
        const QString id = QString::number(tunniste);
        db.Execute(QStringLiteral("INSERT INTO [") + otsikot + QStringLiteral("] (Laskuntunniste) VALUES (?)"), {id});
        db.Execute(QStringLiteral("INSERT INTO [") + rivit + QStringLiteral("] (Laskuntunniste, Nimike) VALUES (?, 'x')"),
                   {id});
        db.Close();
    }

    static QStringList sarake(const QString& kanta, const QString& taulu, const QString& nimi = QStringLiteral("Laskuntunniste"))
    {
        jet::Database db = jet::OpenDatabase(kanta, false, true);
        // Identifiers are kept as text, and as text "10" would come before "6". Ordering by Val
        // gives the numeric order the expected lists are written in, with duplicates kept side by
        // side.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT [") + nimi + QStringLiteral("] FROM [") + taulu
                                                 + QStringLiteral("] ORDER BY Val([") + nimi + QStringLiteral("])"),
                                             jet::dbOpenSnapshot);
        QStringList arvot;
        while (!rs.Eof()) {
            arvot << vb::CStr(rs.Fields().Item(0).Value());
            rs.MoveNext();
        }
        rs.Close();
        db.Close();
        return arvot;
    }

    void vie(const QString& alku, const QString& loppu, const QString& tiedosto, int laji = 0)
    {
        // Kind 0 is invoices, 1 orders and 2 delivery notes, as in tuo(). The choice is made
        // before the boxes are filled and the button pressed. A refused export leaves the window
        // open, and it must then be cancelled so that aja() can return; after a successful one
        // there is no window left to cancel.
        aja<frmSiirtoVie>([] { NaytaSiirtoVie(); }, [&](frmSiirtoVie& f) {
            (laji == 0 ? f.optLaskut : laji == 1 ? f.optTilaukset : f.optLahetteet)->setValue(true);
            f.txtNumerosta->setText(alku);
            f.txtNumeroon->setText(loppu);
            f.txtSiirtoTiedosto->setText(tiedosto);
            f.cmdVie->Click();
            if (f.isLoaded())
                f.cmdPeruuta->Click();
        });
    }

    void tuo(const QString& tiedosto, int laji = 0)
    {
        // Same pattern as vie(), with one box instead of three. An import that fails or is refused
        // keeps the window open, so the cancel at the end covers both outcomes and tests that care
        // about the difference check isLoaded themselves.
        aja<frmSiirtoTuo>([] { NaytaSiirtoTuo(); }, [&](frmSiirtoTuo& f) {
            (laji == 0 ? f.optLaskut : laji == 1 ? f.optTilaukset : f.optLahetteet)->setValue(true);
            f.txtSiirtoTiedosto->setText(tiedosto);
            f.cmdTuo->Click();
            if (f.isLoaded())
                f.cmdPeruuta->Click();
        });
    }

    // Invoices 105 to 110 have identifiers 6 to 12 with a receipt and a
    // credit note between them and 9 missing; 100 and 200 lie outside.
    void taytaLaskut()
    {
        const QString k = LaskutusTietokannanPolku;
        // Identifiers 1 to 5 carry the numbers 100 to 104, so from here on an identifier and its
        // number have no fixed distance that a test could pass by accident. Identifier 9 is never
        // used, and invoice 108 is written without a ledger row.
        for (int i = 1; i <= 5; ++i)
            lisaaLasku(k, i, QString::number(99 + i), i);
        lisaaLasku(k, 6, QStringLiteral("105"), 6);
        lisaaLasku(k, 7, QStringLiteral("106"), 7);
        lisaaLasku(k, 8, QStringLiteral("3K"), 8);
        lisaaLasku(k, 10, QStringLiteral("107"), 10);
        lisaaLasku(k, 11, QStringLiteral("108"));
        lisaaLasku(k, 12, QStringLiteral("110"), 12);
        lisaaLasku(k, 13, QStringLiteral("111"), 13);
        lisaaLasku(k, 100, QStringLiteral("200"), 100);
    }

    QString siirtotiedosto() const { return yritysKansio() + QStringLiteral("siirto.zeb"); }

    // A ledger invoice typed by hand (or brought by a ledger import): a
    // ledger row, no header and no other rows.
    static void lisaaKasinLaskettu(const QString& kanta, int tunniste, int reskontra)
    {
        // The row carries a text in place of an invoice number and 77 in both sums, so a test can
        // find it again by either after an import has changed its identifier.
        jet::Database db = jet::OpenDatabase(kanta);
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero, "
                                  "[Laskutettu mk], [Avoinna mk]) VALUES (?, ?, 'KÄSIN', 77, 77)"),
                   {QString::number(tunniste), QString::number(reskontra)});
        db.Close();
    }

    static double luku(const QString& kanta, const QString& lause)
    {
        jet::Database db = jet::OpenDatabase(kanta);
        jet::Recordset rs = db.OpenRecordset(lause, jet::dbOpenSnapshot);
        // A query without rows counts as 0, so a wrong table content shows as a wrong figure
        // instead of an error. Only the first column of the first row is read.
        const double arvo = rs.Eof() ? 0 : vb::Val(rs.Fields().Item(0).Value());
        rs.Close();
        db.Close();
        return arvo;
    }
};

// The two numbers typed are looked up as identifiers and the range is taken between those: 105 is
// 6 and 110 is 12. That is how the document numbered 3K, identifier 8, comes along although its
// number does not lie between 105 and 110.
TEST_F(Siirto, InvoiceExportTakesEveryDocumentBetweenTheTwoInvoicesIdentifiers)
{
    taytaLaskut();
    vie(QStringLiteral("105"), QStringLiteral("110"), siirtotiedosto());
    const QStringList odotetut = {"6", "7", "8", "10", "11", "12"};
    // Invoice 108 has no ledger row.
    const QStringList reskontra = {"6", "7", "8", "10", "12"};
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(siirtotiedosto(), t), t == QLatin1String("Reskontra") ? reskontra : odotetut) << t.toStdString();

    // The next opening shows the last choices; the bounds in the other order
    // give the same rows.
    QFile::remove(siirtotiedosto());
    // Opened through aja() directly instead of vie(), because what the window shows on opening has
    // to be read before the boxes are overwritten. The bounds are then typed in reverse, 110 to
    // 105.
    aja<frmSiirtoVie>([] { NaytaSiirtoVie(); }, [&](frmSiirtoVie& f) {
        EXPECT_EQ(f.txtNumerosta->text(), "105");
        EXPECT_EQ(f.txtNumeroon->text(), "110");
        EXPECT_EQ(f.txtSiirtoTiedosto->text(), siirtotiedosto());
        EXPECT_TRUE(f.optLaskut->value());
        if (const QString k = kuvaKansio(QStringLiteral("siirto")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmSiirtoVie.png"));
        f.txtNumerosta->setText(QStringLiteral("110"));
        f.txtNumeroon->setText(QStringLiteral("105"));
        f.cmdVie->Click();
    });
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Laskuotsikot")), odotetut);
}

// A transfer file of a name as long as the file system takes: the work
// file it is built in ("<file>.~<process>") gets a name that fits, and the
// export is made.
TEST_F(Siirto, AnExportToAFileOfTheLongestNameIsMade)
{
    taytaLaskut();
    // 251 letters and the four of the extension make 255 bytes, the longest name common Linux file
    // systems take. Adding anything to it for the work file would go over that limit, so a name
    // made by plain appending could not be created.
    const QString pitka = yritysKansio() + QString(251, u's') + QStringLiteral(".zeb");
    vie(QStringLiteral("105"), QStringLiteral("110"), pitka);
    EXPECT_EQ(sarake(pitka, QStringLiteral("Laskuotsikot")), QStringList({"6", "7", "8", "10", "11", "12"}));
}

TEST_F(Siirto, AnExistingFileIsAskedAboutAndNoLeavesItAsItWas)
{
    taytaLaskut();
    kirjoitaTiedosto(siirtotiedosto(), "vanha siirto");
    // The answer is registered together with the expected text. After No the old bytes must still
    // be in the file, which also shows that the export does not open or empty the target before
    // the question is answered.
    forms::seams::expectMessage(kysymys(siirtotiedosto()), forms::vbNo);
    vie(QStringLiteral("105"), QStringLiteral("106"), siirtotiedosto());
    EXPECT_EQ(lueTiedosto(siirtotiedosto()), QByteArray("vanha siirto"));
    const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().front();
    EXPECT_EQ(laatikko.title, "Tiedosto on jo levyllä");
    EXPECT_EQ(laatikko.buttons, forms::vbYesNo + forms::vbInformation);

    forms::seams::expectMessage(kysymys(siirtotiedosto()), forms::vbYes);
    vie(QStringLiteral("105"), QStringLiteral("106"), siirtotiedosto());
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Laskuotsikot")), (QStringList{"6", "7"}));
}

TEST_F(Siirto, AnUnknownInvoiceNumberIsToldAndNothingIsMade)
{
    taytaLaskut();
    forms::seams::expectMessage(QStringLiteral("Laskunnumeroa 999 ei ole olemassa."));
    vie(QStringLiteral("105"), QStringLiteral("999"), siirtotiedosto());
    EXPECT_FALSE(QFile::exists(siirtotiedosto()));
    // The pattern ends in a star so that it finds work files built beside the target as well as
    // the target itself.
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("siirto.zeb*")}, QDir::Files), QStringList());
}

// Rows an older import left without an identifier, in every table of the
// three kinds: each export takes the rows of its range as before and passes
// those over. An invoice number whose first header is such a row is read
// from its next header; one that only such a header has is refused with the
// repair to run.
TEST_F(Siirto, ExportsPassOverTheRowsAnOlderImportLeftWithoutAnIdentifier)
{
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Every one of the eight tables gets rows without an identifier under two numbers: 106,
        // which later also gets a proper invoice, and 300, which has nothing else.
        for (const QString& t : LaskuTaulut + QStringList{QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"),
                                                          QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")})
            for (const char* numero : {"106", "300"})
                db.Execute(QStringLiteral("INSERT INTO [") + t
                               + QStringLiteral("] (Laskuntunniste, Laskunnumero) VALUES (Null, ?)"),
                           {QString::fromLatin1(numero)});
        db.Close();
    }
    // The proper invoices are added after the rows without identifiers, so for number 106 the
    // header that lacks one is the first in the table. Looking up just the first header would
    // refuse an invoice that can be exported.
    taytaLaskut();
    for (int i = 1; i <= 5; ++i) {
        lisaaTilaus(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), i);
        lisaaTilaus(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), i);
    }

    vie(QStringLiteral("105"), QStringLiteral("110"), siirtotiedosto());
    // Invoice 108 has no ledger row.
    const QStringList odotetut = {"6", "7", "8", "10", "11", "12"};
    const QStringList reskontra = {"6", "7", "8", "10", "12"};
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(siirtotiedosto(), t), t == QLatin1String("Reskontra") ? reskontra : odotetut)
            << t.toStdString();
    // Orders and delivery notes have one header table and one row table each and go by the same
    // range, so one loop covers both. The bounds 2 to 4 are their identifiers, not document
    // numbers.
    const struct {
        int laji;
        const char* otsikot;
        const char* rivit;
    } kaksi[] = {{1, "Tilausotsikot", "Tilausrivit"}, {2, "Laheteotsikot", "Laheterivit"}};
    for (const auto& k : kaksi) {
        const QString tiedosto = yritysKansio() + QString::fromLatin1(k.otsikot) + QStringLiteral(".zeb");
        vie(QStringLiteral("2"), QStringLiteral("4"), tiedosto, k.laji);
        EXPECT_EQ(sarake(tiedosto, QString::fromLatin1(k.otsikot)), (QStringList{"2", "3", "4"})) << k.otsikot;
        EXPECT_EQ(sarake(tiedosto, QString::fromLatin1(k.rivit)), (QStringList{"2", "3", "4"})) << k.rivit;
    }

    QFile::remove(siirtotiedosto());
    // With both bounds at 106 the file must hold identifier 7 alone, which shows that the bound
    // came from the second header. Number 300 has no second header to fall back on.
    vie(QStringLiteral("106"), QStringLiteral("106"), siirtotiedosto());
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Laskuotsikot")), QStringList{"7"});
    QFile::remove(siirtotiedosto());
    forms::seams::expectMessage(EiOmaaTunnistetta.arg(QStringLiteral("300")));
    vie(QStringLiteral("105"), QStringLiteral("300"), siirtotiedosto());
    EXPECT_FALSE(QFile::exists(siirtotiedosto()));
    EXPECT_TRUE(raportit.isEmpty());
}

// Invoices 1 to 4 with their own identifiers, and invoices another program
// wrote: 5 and 6 under an empty identifier, 7 and 8 under "x1", 9 and 10
// under "9", 11 under "011", 12 with its own again. An invoice without an
// identifier of its own never bounds a range (its Val would stand for it),
// and the rows of a range whose headers have none stay out of the file, told.
TEST_F(Siirto, AnInvoiceWithoutAnIdentifierOfItsOwnIsNeverExportedByIt)
{
    const struct {
        const char* tunniste;
        const char* numero;
    } laskut[] = {{"1", "1"}, {"2", "2"},   {"3", "3"}, {"4", "4"},     {"", "5"},    {"", "6"},
                  {"x1", "7"}, {"x1", "8"}, {"9", "9"}, {"9", "10"},    {"011", "11"}, {"12", "12"}};
    {
        // Each invoice gets a row in all four tables under the identifier given, however odd it
        // is. Its ledger identifier is set to its number, so the ledger rows stay distinct even
        // where two invoices share an identifier.
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const auto& l : laskut) {
            const QString tunniste = QString::fromLatin1(l.tunniste);
            const QString numero = QString::fromLatin1(l.numero);
            for (const char* t : {"Laskuotsikot", "Tuoterivit", "ALV-erittely"})
                db.Execute(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, Laskunnumero) VALUES (?, ?)")
                               .arg(QString::fromLatin1(t)),
                           {tunniste, numero});
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Laskunnumero, Reskontratunniste) "
                                      "VALUES (?, ?, ?)"),
                       {tunniste, numero, numero});
        }
        db.Close();
    }
    const QString ohitettu = QStringLiteral(
        "Näillä laskuilla ei ole omaa laskuntunnistetta, eikä niitä siirretty: %1. "
        "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");
    // In the last case the bounds 3 and 12 are sound, and 9, 10 and 11 between them are left out
    // and named: the first two share "9", and "011" is not in the form of an own identifier.
    // Invoices 5 to 8 are not named, because "" and "x1" read as 0 and so lie outside the range.
    const struct {
        const char* alku;
        const char* loppu;
        QString viesti;           // "" none
        QStringList otsikot;      // the file's headers by number; empty: no file
    } tapaukset[] = {
        {"1", "4", {}, {"1", "2", "3", "4"}},
        {"1", "6", EiOmaaTunnistetta.arg(QStringLiteral("6")), {}},
        {"4", "6", EiOmaaTunnistetta.arg(QStringLiteral("6")), {}},
        {"5", "5", EiOmaaTunnistetta.arg(QStringLiteral("5")), {}},
        {"6", "1", EiOmaaTunnistetta.arg(QStringLiteral("6")), {}},
        {"7", "7", EiOmaaTunnistetta.arg(QStringLiteral("7")), {}},
        {"1", "8", EiOmaaTunnistetta.arg(QStringLiteral("8")), {}},
        {"9", "9", EiOmaaTunnistetta.arg(QStringLiteral("9")), {}},
        {"10", "12", EiOmaaTunnistetta.arg(QStringLiteral("10")), {}},
        {"11", "12", EiOmaaTunnistetta.arg(QStringLiteral("11")), {}},
        {"3", "12", ohitettu.arg(QStringLiteral("9, 10, 11")), {"3", "4", "12"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.alku) + ".." + t.loppu);
        QFile::remove(siirtotiedosto());
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        vie(QString::fromLatin1(t.alku), QString::fromLatin1(t.loppu), siirtotiedosto());
        // An expected header list that is empty means no file. A refused range is thus checked by
        // the absence of the file, and a range with a message about invoices passed over by the
        // presence of one.
        EXPECT_EQ(QFile::exists(siirtotiedosto()), !t.otsikot.isEmpty());
        if (t.otsikot.isEmpty())
            continue;
        for (const QString& taulu : LaskuTaulut)
            EXPECT_EQ(sarake(siirtotiedosto(), taulu, QStringLiteral("Laskunnumero")), t.otsikot) << taulu.toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// The range's checks ask the identifier form of the few identifiers that
// lack it; a database with many of them is asked by the form itself. Both
// ways refuse and pass over the same invoices: here beside 0 and 600
// invoices of text identifiers ("x1"), which no range takes.
TEST_F(Siirto, ARangeIsCheckedAlikeBesideFewOrManyIdentifiersWithoutTheForm)
{
    const QString ohitettu = QStringLiteral(
        "Näillä laskuilla ei ole omaa laskuntunnistetta, eikä niitä siirretty: 3, 5, 8. "
        "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");
    const QString rivitta = QStringLiteral(
        "Laskun 7 rivillä taulussa Reskontra ei ole laskuntunnistetta, joten laskua ei voi siirtää. "
        "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");
    const struct {
        const char* alku;
        const char* loppu;
        QString viesti;      // "" none
        QStringList otsikot; // the file's headers by number; empty: no file
    } tapaukset[] = {
        {"1", "2", {}, {"1", "2"}},
        {"1", "6", ohitettu, {"1", "2", "4", "6"}},
        {"2", "7", rivitta, {}},
    };
    // The same three ranges are run twice with the same expectations, so a difference between the
    // two ways of checking shows up as a failure in one pass only. The trace text names the pass.
    for (const int tekstitunnisteita : {0, 600}) {
        {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            // With 600 text identifiers this makes 2400 extra inserts. Inside one transaction they
            // are written with a single commit instead of one for each statement.
            jet::Transaction tapahtuma(db);
            for (const QString& taulu : LaskuTaulut)
                db.Execute(QStringLiteral("DELETE FROM [") + taulu + u']');
            // 3 in another form, 5 carried by the headers of 5 and 8, 7's
            // ledger row without one.
            const QStringList tunnisteet = {"1", "2", "03", "4", "5", "6", "7", "5"};
            for (int i = 0; i < tunnisteet.size(); ++i) {
                const QString n = QString::number(i + 1);
                for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely"})
                    db.Execute(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, Laskunnumero) VALUES (?, ?)")
                                   .arg(QString::fromLatin1(taulu)),
                               {tunnisteet[i], n});
                // The ledger row of invoice 7 alone lacks the identifier, while its header and
                // other rows have it. Leaving that row behind would split the invoice, so the
                // range 2 to 7 is refused as a whole.
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero) "
                                          "VALUES (?, ?, ?)"),
                           {n == QLatin1String("7") ? vb::Variant::Null() : vb::Variant(tunnisteet[i]), n, n});
            }
            for (int i = 1; i <= tekstitunnisteita; ++i) {
                const QString t = QStringLiteral("x") + QString::number(i);
                for (const QString& taulu : LaskuTaulut)
                    db.Execute(QStringLiteral("INSERT INTO [") + taulu
                                   + QStringLiteral("] (Laskuntunniste, Laskunnumero) VALUES (?, ?)"),
                               {t, t.toUpper()});
            }
            tapahtuma.Commit();
            db.Close();
        }
        for (const auto& t : tapaukset) {
            SCOPED_TRACE(std::to_string(tekstitunnisteita) + ": " + t.alku + ".." + t.loppu);
            QFile::remove(siirtotiedosto());
            if (!t.viesti.isEmpty())
                forms::seams::expectMessage(t.viesti);
            vie(QString::fromLatin1(t.alku), QString::fromLatin1(t.loppu), siirtotiedosto());
            EXPECT_EQ(QFile::exists(siirtotiedosto()), !t.otsikot.isEmpty());
            if (t.otsikot.isEmpty())
                continue;
            // The comparison goes by invoice number instead of identifier, which tells apart two
            // invoices that share an identifier. It is made for all four tables, since an invoice
            // is whole only if its rows are in each.
            for (const QString& taulu : LaskuTaulut)
                EXPECT_EQ(sarake(siirtotiedosto(), taulu, QStringLiteral("Laskunnumero")), t.otsikot)
                    << taulu.toStdString();
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Invoices 1 to 6 whole, changed by each case's statements: an export of
// 1..6 never writes a row whose invoice it does not write whole, nor leaves
// behind a row of one it writes. It refuses the range naming the invoice
// (with the repair, where it helps), and makes no file. An invoice typed
// into the ledger by hand (a ledger row alone) and an advance payment are no
// such rows.
TEST_F(Siirto, AnInvoiceRangeIsNeverExportedWithoutAnInvoiceWhole)
{
    const QString rivitta = QStringLiteral(
        "Laskun 5 rivillä taulussa %1 ei ole laskuntunnistetta, joten laskua ei voi siirtää. "
        "Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet.");
    const QStringList kaikki = {"1", "2", "3", "4", "5", "6"};
    const QStringList ilmanViitta = {"1", "2", "3", "4", "6"};
    // Each case names its damage, the statements that cause it, and the outcome. The ledger has a
    // list of its own because it may rightly differ from the headers: a ledger invoice typed by
    // hand has a ledger row and nothing else, so number 5 is then in the ledger list only.
    const struct {
        const char* tapaus;
        QStringList lauseet;
        QString viesti;                 // "" none: the file is made
        QStringList otsikot, reskontra; // the file's by number
    } tapaukset[] = {
        {"whole", {}, {}, kaikki, kaikki},
        {"a header without identifier",
         {QStringLiteral("UPDATE Laskuotsikot SET Laskuntunniste = Null WHERE Laskunnumero = '5'")},
         EiOmaaTunnistetta.arg(QStringLiteral("5")), {}, {}},
        {"a header with an empty identifier",
         {QStringLiteral("UPDATE Laskuotsikot SET Laskuntunniste = '' WHERE Laskunnumero = '5'")},
         EiOmaaTunnistetta.arg(QStringLiteral("5")), {}, {}},
        {"a header whose identifier is in another form than its rows'",
         {QStringLiteral("UPDATE Laskuotsikot SET Laskuntunniste = '05' WHERE Laskunnumero = '5'")},
         EiOmaaTunnistetta.arg(QStringLiteral("5")), {}, {}},
        {"a header without identifier whose invoice has only its ledger row",
         {QStringLiteral("UPDATE Laskuotsikot SET Laskuntunniste = Null WHERE Laskunnumero = '5'"),
          QStringLiteral("DELETE FROM Tuoterivit WHERE Laskunnumero = '5'"),
          QStringLiteral("DELETE FROM [ALV-erittely] WHERE Laskunnumero = '5'")},
         EiOmaaTunnistetta.arg(QStringLiteral("5")), {}, {}},
        {"a header missing",
         {QStringLiteral("DELETE FROM Laskuotsikot WHERE Laskunnumero = '5'")},
         QStringLiteral("Taulussa Tuoterivit on laskun 5 rivejä ilman laskun otsikkoa, joten niitä ei voi siirtää."), {},
         {}},
        {"a ledger row without identifier",
         {QStringLiteral("UPDATE Reskontra SET Laskuntunniste = Null WHERE Laskunnumero = '5'")},
         rivitta.arg(QStringLiteral("Reskontra")), {}, {}},
        {"a ledger row with an empty identifier",
         {QStringLiteral("UPDATE Reskontra SET Laskuntunniste = '' WHERE Laskunnumero = '5'")},
         rivitta.arg(QStringLiteral("Reskontra")), {}, {}},
        {"a product row without identifier",
         {QStringLiteral("UPDATE Tuoterivit SET Laskuntunniste = Null WHERE Laskunnumero = '5'")},
         rivitta.arg(QStringLiteral("Tuoterivit")), {}, {}},
        // Invoice 5 typed into the ledger by hand: its ledger row alone.
        {"a ledger invoice typed by hand",
         {QStringLiteral("DELETE FROM Laskuotsikot WHERE Laskunnumero = '5'"),
          QStringLiteral("DELETE FROM Tuoterivit WHERE Laskunnumero = '5'"),
          QStringLiteral("DELETE FROM [ALV-erittely] WHERE Laskunnumero = '5'")},
         {}, ilmanViitta, kaikki},
        {"an advance payment of invoice 5's customer",
         {QStringLiteral("INSERT INTO Reskontra (Tila, Laskuntunniste, Reskontratunniste, Laskunnumero, [Avoinna mk]) "
                         "VALUES ('7', '0', '7', 'ENSU', -5)")},
         {}, kaikki, kaikki},
        // An invoice an older import left without identifier under the
        // number of one that goes: its rows are its own.
        {"another invoice 5 without identifier",
         {QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero) VALUES (Null, '5')"),
          QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero) "
                         "VALUES (Null, '8', '5')")},
         {}, kaikki, kaikki},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        {
            // All four tables are emptied and filled again for each case, so a case's damage does
            // not reach the next one. The statements run last, on six whole invoices whose number,
            // identifier and ledger identifier are the same.
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            for (const QString& taulu : LaskuTaulut)
                db.Execute(QStringLiteral("DELETE FROM [") + taulu + u']');
            for (int i = 1; i <= 6; ++i) {
                const QString n = QString::number(i);
                for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely"})
                    db.Execute(QStringLiteral("INSERT INTO [%1] (Laskuntunniste, Laskunnumero) VALUES (?, ?)")
                                   .arg(QString::fromLatin1(taulu)),
                               {n, n});
                // The amounts and the state are filled in here, unlike in the other tables, so
                // that these rows look like ordinary billed invoices beside the advance payment
                // one of the cases adds with its own state and identifier 0.
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Tila, Laskuntunniste, Reskontratunniste, Laskunnumero, "
                                          "[Laskutettu mk], [Avoinna mk]) VALUES ('1', ?, ?, ?, 10, 10)"),
                           {n, n, n});
            }
            for (const QString& lause : t.lauseet)
                db.Execute(lause);
            db.Close();
        }
        QFile::remove(siirtotiedosto());
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        vie(QStringLiteral("1"), QStringLiteral("6"), siirtotiedosto());
        EXPECT_EQ(QFile::exists(siirtotiedosto()), !t.otsikot.isEmpty());
        // A refusal found while the file is being built must also clear away the work file beside
        // the target. The target itself was checked just above, so the pattern asks for names with
        // something after the extension.
        EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("siirto.zeb.*")}, QDir::Files), QStringList());
        if (t.otsikot.isEmpty())
            continue;
        for (const QString& taulu : LaskuTaulut)
            EXPECT_EQ(sarake(siirtotiedosto(), taulu, QStringLiteral("Laskunnumero")),
                      taulu == QLatin1String("Reskontra") ? t.reskontra : t.otsikot)
                << taulu.toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Orders and delivery notes 1 to 5, changed by each case's statements: a
// range is refused, naming the document, where a header of it has no number
// of its own (none, or one another header carries) or rows of it have no
// header; nothing is made.
TEST_F(Siirto, AnOrderOrNoteRangeIsNeverExportedWithoutADocumentWhole)
{
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    const QString tilausOrpo = QStringLiteral(
        "Taulussa Tilausrivit on tilauksen 3 rivejä ilman tilauksen otsikkoa, joten niitä ei voi siirtää.");
    // The statements hold %1 and %2 in place of the table names, so one wording serves orders and
    // delivery notes. The lower bound is a column of its own for the case of a blank number: it
    // reads as 0, and only a range from 0 reaches it.
    const struct {
        int laji;
        const char* otsikot;
        const char* rivit;
        QStringList lauseet; // %1 the headers, %2 the rows
        const char* alku;
        QString viesti;      // "" none: the file is made
    } tapaukset[] = {
        {1, "Tilausotsikot", "Tilausrivit", {}, "1", {}},
        {1, "Tilausotsikot", "Tilausrivit",
         {QStringLiteral("UPDATE [%1] SET Laskuntunniste = Null WHERE Laskuntunniste = '3'")}, "1", tilausOrpo},
        {1, "Tilausotsikot", "Tilausrivit", {QStringLiteral("DELETE FROM [%1] WHERE Laskuntunniste = '3'")}, "1",
         tilausOrpo},
        {1, "Tilausotsikot", "Tilausrivit", {QStringLiteral("INSERT INTO [%1] (Laskuntunniste) VALUES ('3')")}, "1",
         QStringLiteral("Numero 3 on usealla tilauksella, joten niitä ei voi siirtää.")},
        {1, "Tilausotsikot", "Tilausrivit",
         {QStringLiteral("INSERT INTO [%1] (Laskuntunniste) VALUES (' ')"),
          QStringLiteral("INSERT INTO [%2] (Laskuntunniste, Nimike) VALUES (' ', 'x')")},
         "0", QStringLiteral("Välillä on tilaus ilman numeroa, joten sitä ei voi siirtää.")},
        {2, "Laheteotsikot", "Laheterivit",
         {QStringLiteral("UPDATE [%1] SET Laskuntunniste = '' WHERE Laskuntunniste = '3'")}, "1",
         QStringLiteral("Taulussa Laheterivit on lähetteen 3 rivejä ilman lähetteen otsikkoa, joten niitä ei voi "
                        "siirtää.")},
        {2, "Laheteotsikot", "Laheterivit", {QStringLiteral("INSERT INTO [%1] (Laskuntunniste) VALUES ('3')")}, "1",
         QStringLiteral("Numero 3 on usealla lähetteellä, joten niitä ei voi siirtää.")},
    };
    for (const auto& t : tapaukset) {
        const QString otsikot = QString::fromLatin1(t.otsikot);
        const QString rivit = QString::fromLatin1(t.rivit);
        SCOPED_TRACE(otsikot.toStdString() + " " + (t.lauseet.isEmpty() ? std::string() : t.lauseet.front().toStdString()));
        {
            // Emptying and refilling make every case start from five whole documents. lisaaTilaus
            // opens the database itself, so the connection is closed before it is called and
            // opened again for the case's statements.
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            db.Execute(QStringLiteral("DELETE FROM [") + otsikot + u']');
            db.Execute(QStringLiteral("DELETE FROM [") + rivit + u']');
            db.Close();
        }
        for (int i = 1; i <= 5; ++i)
            lisaaTilaus(LaskutusTietokannanPolku, otsikot, rivit, i);
        {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            // Plain replacing leaves a statement that names only the header table as it is,
            // whereas arg() would complain of a missing %2.
            for (const QString& lause : t.lauseet)
                db.Execute(QString(lause).replace(QStringLiteral("%1"), otsikot).replace(QStringLiteral("%2"), rivit));
            db.Close();
        }
        QFile::remove(siirtotiedosto());
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        vie(QString::fromLatin1(t.alku), QStringLiteral("5"), siirtotiedosto(), t.laji);
        // Here no case both shows a message and makes a file, so the expected message alone tells
        // whether the file must exist.
        EXPECT_EQ(QFile::exists(siirtotiedosto()), t.viesti.isEmpty());
        if (t.viesti.isEmpty()) {
            const QStringList kaikki = {"1", "2", "3", "4", "5"};
            EXPECT_EQ(sarake(siirtotiedosto(), otsikot), kaikki);
            EXPECT_EQ(sarake(siirtotiedosto(), rivit), kaikki);
        }
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// An empty file box (or blanks) is asked for in words: the box gets the
// focus, and nothing is written, the window's state file neither.
TEST_F(Siirto, AnEmptyFileBoxIsAskedForAndNothingIsWritten)
{
    taytaLaskut();
    // Listed before a window is opened. The same list at the end shows that neither a transfer
    // file nor the file in which the window keeps its choices was written.
    const QStringList ennen = QDir(yritysKansio()).entryList(QDir::Files);
    for (const char* nimi : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + nimi + "\"");
        forms::seams::expectMessage(QStringLiteral("Syötä siirtotiedoston polku ja nimi."));
        aja<frmSiirtoVie>([] { NaytaSiirtoVie(); }, [&](frmSiirtoVie& f) {
            f.txtNumerosta->setText(QStringLiteral("105"));
            f.txtNumeroon->setText(QStringLiteral("110"));
            f.txtSiirtoTiedosto->setText(QString::fromLatin1(nimi));
            f.cmdVie->Click();
            EXPECT_TRUE(f.isLoaded());
            // Blanks count as empty as well, and the focus must land in the box the message is
            // about. The window stays open, so the bounds already typed are not lost.
            EXPECT_TRUE(f.txtSiirtoTiedosto->hasFocus());
            if (f.isLoaded())
                f.cmdPeruuta->Click();
        });
    }
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(QDir(yritysKansio()).entryList(QDir::Files), ennen);
}

TEST_F(Siirto, AnExportThatFailsLeavesNoFile)
{
    taytaLaskut();
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Without the ledger table the export cannot be completed. This is an error and not a
        // refusal, so one report is expected in place of a message, and neither the target nor a
        // work file may be left behind.
        db.Execute(QStringLiteral("DROP TABLE Reskontra"));
        db.Close();
    }
    vie(QStringLiteral("105"), QStringLiteral("110"), siirtotiedosto());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "4181|frmSiirtoVie|cmdVie_Click");
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("siirto.zeb*")}, QDir::Files), QStringList());
}

TEST_F(Siirto, OrderBoundsReachTheStatementOnlyAsWholeNumbers)
{
    ASSERT_TRUE(LuoTilaustaulut());
    for (int i = 1; i <= 5; ++i)
        lisaaTilaus(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), i);
    // None of these is a plain run of digits. The bounds become part of the SQL statement, where
    // "2 OR 1=1" would change which rows are taken, so the whole pair is refused when either bound
    // is not a whole number.
    const struct {
        const char* alku;
        const char* loppu;
    } vaarat[] = {{"1", "2 OR 1=1"}, {"1.5", "3"}, {"", "3"}, {"1", "x"}, {"-1", "3"}};
    for (const auto& v : vaarat) {
        forms::seams::expectMessage(QStringLiteral("Syötä numeroiksi kokonaisluvut."));
        vie(QString::fromUtf8(v.alku), QString::fromUtf8(v.loppu), siirtotiedosto(), 1);
        EXPECT_FALSE(QFile::exists(siirtotiedosto())) << v.alku << " " << v.loppu;
    }
    // Blanks around a number are accepted and the bounds may come in either order: " 4 " and 2
    // give the documents 2, 3 and 4.
    vie(QStringLiteral(" 4 "), QStringLiteral("2"), siirtotiedosto(), 1);
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Tilausotsikot")), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Tilausrivit")), (QStringList{"2", "3", "4"}));
}

TEST_F(Siirto, PathsWithAnApostropheAreQuoted)
{
    // An apostrophe ends a text in SQL, so a path put into a statement must have it doubled. The
    // folder, the source database and the transfer file each have one here.
    const QString kansio = tilapaisKansio() + QStringLiteral("o'brien/");
    QDir().mkpath(kansio);
    const QString lahde = kansio + QStringLiteral("lähde'laskut.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
    lisaaLasku(lahde, 3, QStringLiteral("50"), 1);
    LaskutusTietokannanPolku = lahde;
    const QString tiedosto = kansio + QStringLiteral("siirto'.zeb");
    ASSERT_TRUE(VieLaskutSiirtotiedostoon(QStringLiteral("50"), QStringLiteral("50"), tiedosto));
    LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("laskut.zeb");
    lisaaLasku(LaskutusTietokannanPolku, 7, QStringLiteral("1"), 2);
    // The import makes its working copy in the temporary folder, so with this the copy's path has
    // an apostrophe too. The receiving database's largest identifier is 7, and the one invoice
    // that comes in moves from 3 to 8.
    TilapaisKansio = kansio;
    ASSERT_TRUE(TuoLaskutSiirtotiedostosta(tiedosto));
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot")), (QStringList{"7", "8"}));
}

// Import tests with a fixed starting point: a transfer file of three invoices and a billing
// database that already holds forty. What an import brings therefore starts at position 40 of a
// sorted list, and an untouched table has 40 rows.
class SiirtoTuonti : public Siirto {
protected:
    // A transfer file of invoices 3 to 5 (ledger rows 1 to 3) made by an
    // export from another billing database.
    void SetUp() override
    {
        Siirto::SetUp();
        const QString lahde = tilapaisKansio() + QStringLiteral("toinen.zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
        // Identifiers 3 to 5, numbers 503 to 505 and ledger identifiers 1 to 3 are all different,
        // so an import that mixed one of them up with another would show.
        for (int i = 3; i <= 5; ++i)
            lisaaLasku(lahde, i, QString::number(500 + i), i - 2);
        // The path is switched to the source for the export and switched back at once; everything
        // after this line would otherwise write into the source database.
        const QString oma = LaskutusTietokannanPolku;
        LaskutusTietokannanPolku = lahde;
        ASSERT_TRUE(VieLaskutSiirtotiedostoon(QStringLiteral("503"), QStringLiteral("505"), siirtotiedosto()));
        LaskutusTietokannanPolku = oma;
        for (int i = 1; i <= 40; ++i)
            lisaaLasku(LaskutusTietokannanPolku, i, QString::number(i), i);
        // The bytes of the file as exported, which tests use to see that an import leaves it alone
        // and to know its size.
        ennen = lueTiedosto(siirtotiedosto());
    }

    QByteArray ennen;
};

TEST_F(SiirtoTuonti, InvoicesGetTheIdentifiersAfterTheDatabasesLargest)
{
    tuo(siirtotiedosto());
    const QStringList uudet = {"41", "42", "43"};
    // The smallest identifier of the file, 3, becomes 41, one past the largest in use, and the
    // others move by the same 38. Moving all four tables alike keeps an invoice's rows together.
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t).mid(40), uudet) << t.toStdString();
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste")).mid(40),
              uudet);
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero")).mid(40),
              (QStringList{"503", "504", "505"}));
    // The renumbering is done in a copy in the temporary folder, so the chosen file is byte for
    // byte the same and can be imported again elsewhere. The last check is for the file where the
    // window keeps its choices.
    EXPECT_EQ(lueTiedosto(siirtotiedosto()), ennen);
    EXPECT_TRUE(QFile::exists(tilapaisKansio() + QStringLiteral("~siirtuo.tmp")));
    EXPECT_TRUE(QFile::exists(yritysKansio() + QStringLiteral("siirtuo.oma")));
}

// The database's largest identifier is a hand-typed ledger invoice's, which
// has no header: the imported invoices come after it, and its ledger row
// stays the only one under its identifier.
TEST_F(SiirtoTuonti, AnImportedInvoiceNeverSharesTheIdentifierOfAHandTypedLedgerInvoice)
{
    // Identifier 41 exists in the ledger only. A next identifier taken from the headers alone
    // would be 41 again, and the first imported invoice would then share it with this row.
    lisaaKasinLaskettu(LaskutusTietokannanPolku, 41, 41);
    tuo(siirtotiedosto());
    EXPECT_TRUE(raportit.isEmpty());
    const QStringList uudet = {"42", "43", "44"};
    for (const QString& t : {QStringLiteral("Laskuotsikot"), QStringLiteral("Tuoterivit"), QStringLiteral("ALV-erittely")})
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t).mid(40), uudet) << t.toStdString();
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Reskontra")).mid(40), QStringList({"41", "42", "43", "44"}));
    EXPECT_EQ(luku(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Laskuntunniste = '41'")), 1);
    // The row itself is looked at as well as the count: its 77 must not have grown by an imported
    // invoice's amounts.
    EXPECT_EQ(luku(LaskutusTietokannanPolku,
                   QStringLiteral("SELECT Sum([Laskutettu mk]) FROM Reskontra WHERE Laskuntunniste = '41'")),
              77);
}

TEST_F(SiirtoTuonti, AFailureBetweenTwoInsertsLeavesTheBillingDatabaseAsItWas)
{
    // The disk fills once the headers are in: the rows never come.
    se_AsetaSiirtotuonninKuuntelija([](const QString& taulu) {
        // The listener gets the name of a table as the import goes on, which lets the test stop
        // between two tables. Error 61 is the number for a full disk; raised here, it runs the
        // import's own error path without a disk having to be filled.
        if (taulu == QLatin1String("Laskuotsikot"))
            vb::raise(61);
    });
    tuo(siirtotiedosto());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit.front()), "4183|frmSiirtoTuo|cmdTuo_Click");
    // The headers were already in when the error came. Forty rows in every table show that they
    // were rolled back with the rest.
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t).size(), 40) << t.toStdString();
}

// A chosen file that is no transfer file of the kind chosen, or whose tables
// are not those the export writes, or an invoice file with a row whose
// identifier the import cannot renumber (none, or no whole number), is
// refused whole before anything is written: a message naming the file and the fault, no error report, the
// billing database as it was (no order or note tables made either), and the
// window left open for another choice.
TEST_F(SiirtoTuonti, AFileThatIsNoTransferFileOfTheKindIsRefusedWholeWithAMessage)
{
    // Orders and delivery notes exported from another billing database.
    const QString toinen = tilapaisKansio() + QStringLiteral("tilaukset.zeb");
    // One source database gives both the order file and the delivery-note file. The receiving
    // database gets no tables of either kind, and that is asserted below because some cases must
    // show that a refused import does not make them.
    ASSERT_TRUE(LuoSaveTietokantaNyt(toinen));
    ASSERT_TRUE(LuoTilaustaulut(toinen));
    ASSERT_TRUE(LuoLahetetaulut(toinen));
    lisaaTilaus(toinen, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), 1);
    lisaaTilaus(toinen, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), 1);
    const QString oma = LaskutusTietokannanPolku;
    LaskutusTietokannanPolku = toinen;
    const QString tilaukset = tilapaisKansio() + QStringLiteral("tilaukset-siirto.zeb");
    const QString lahetteet = tilapaisKansio() + QStringLiteral("lahetteet-siirto.zeb");
    ASSERT_TRUE(VieTilauksetSiirtotiedostoon(QStringLiteral("1"), QStringLiteral("1"), tilaukset));
    ASSERT_TRUE(VieLahetteetSiirtotiedostoon(QStringLiteral("1"), QStringLiteral("1"), lahetteet));
    LaskutusTietokannanPolku = oma;
    jet::CloseAllDatabases();
    ASSERT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")));

    // The invoice file (or another kind's) changed by the statements given.
    const auto muutettu = [&](const QString& pohja, const QStringList& lauseet) {
        // Each case gets a fresh copy under one and the same name, so the earlier copy has to be
        // removed first: QFile::copy does not overwrite. The original transfer file stays whole
        // for the import at the end.
        const QString tiedosto = tilapaisKansio() + QStringLiteral("muutettu.zeb");
        QFile::remove(tiedosto);
        EXPECT_TRUE(QFile::copy(pohja, tiedosto));
        jet::Database db = jet::OpenDatabase(tiedosto);
        for (const QString& lause : lauseet)
            db.Execute(lause);
        db.Close();
        return tiedosto;
    };
    const QString laskut = siirtotiedosto();
    const struct {
        const char* tapaus;
        int laji;
        // A function and not a path, so the file is made when its case runs. Made beforehand, the
        // changed copies would replace each other, as they share a name.
        std::function<QString()> tiedosto;
        const char* viesti;   // %1 the file
    } tapaukset[] = {
        {"text file", 0,
         [&] { return kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("laskut.txt"), "101;Asiakas;12,50\r\n"); },
         "Tiedosto %1 ei ole siirtotiedosto."},
        {"empty file", 0, [&] { return kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("tyhja.zeb"), ""); },
         "Tiedosto %1 ei ole siirtotiedosto."},
        {"a file cut short", 0,
         [&] {
             // The first 4096 bytes hold SQLite's file header, so the file is recognised as a
             // database but its other pages are gone. It is therefore told to be damaged, whereas
             // a text file is told to be no transfer file.
             QByteArray sisalto = lueTiedosto(laskut);
             sisalto.truncate(4096);
             return kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("katkennut.zeb"), sisalto);
         },
         "Siirtotiedosto %1 on vioittunut."},
        {"a page of its rows damaged", 0,
         [&] {
             const QString tiedosto = muutettu(laskut, {});
             turmeleTaulu(tiedosto, "Reskontra");
             return tiedosto;
         },
         "Siirtotiedosto %1 on vioittunut."},
        {"orders as invoices", 0, [&] { return tilaukset; }, "Tiedosto %1 ei ole laskujen siirtotiedosto."},
        {"invoices as orders", 1, [&] { return laskut; }, "Tiedosto %1 ei ole tilausten siirtotiedosto."},
        {"orders as delivery notes", 2, [&] { return tilaukset; }, "Tiedosto %1 ei ole lähetteiden siirtotiedosto."},
        {"a table missing", 0, [&] { return muutettu(laskut, {QStringLiteral("DROP TABLE [ALV-erittely]")}); },
         "Siirtotiedostosta %1 puuttuu taulu ALV-erittely."},
        {"a column missing", 0,
         [&] { return muutettu(laskut, {QStringLiteral("ALTER TABLE Tuoterivit DROP COLUMN Nimike")}); },
         "Siirtotiedoston %1 taulusta Tuoterivit puuttuu sarake Nimike."},
        {"the ledger identifier missing", 0,
         [&] { return muutettu(laskut, {QStringLiteral("ALTER TABLE Reskontra DROP COLUMN Reskontratunniste")}); },
         "Siirtotiedoston %1 taulusta Reskontra puuttuu sarake Reskontratunniste."},
        {"one of the newer layout's columns missing", 0,
         [&] { return muutettu(laskut, {QStringLiteral("ALTER TABLE Laskuotsikot DROP COLUMN Lisätieto3")}); },
         "Siirtotiedoston %1 taulusta Laskuotsikot puuttuu sarake Lisätieto3."},
        {"a column missing from a kind the database has no tables for", 2,
         [&] { return muutettu(lahetteet, {QStringLiteral("ALTER TABLE Laheterivit DROP COLUMN Tilattu")}); },
         "Siirtotiedoston %1 taulusta Laheterivit puuttuu sarake Tilattu."},
        {"an extra column", 0,
         [&] { return muutettu(laskut, {QStringLiteral("ALTER TABLE Tuoterivit ADD COLUMN Ylimaarainen TEXT (255)")}); },
         "Siirtotiedoston %1 taulussa Tuoterivit on sarake Ylimaarainen, jota laskutustietokannassa ei ole."},
        {"an extra column in a kind the database has no tables for", 1,
         [&] { return muutettu(tilaukset, {QStringLiteral("ALTER TABLE Tilausotsikot ADD COLUMN Tilattu DOUBLE")}); },
         "Siirtotiedoston %1 taulussa Tilausotsikot on sarake Tilattu, jota laskutustietokannassa ei ole."},
        // The identifiers the import renumbers.
        {"a header without an identifier", 0,
         [&] {
             return muutettu(laskut, {QStringLiteral("UPDATE Laskuotsikot SET Laskuntunniste = Null "
                                                     "WHERE Laskunnumero = '504'")});
         },
         "Siirtotiedoston %1 taulussa Laskuotsikot on rivi, jolta puuttuu Laskuntunniste."},
        {"rows whose identifier is a text", 0,
         [&] { return muutettu(laskut, {QStringLiteral("UPDATE Tuoterivit SET Laskuntunniste = 'x1'")}); },
         "Siirtotiedoston %1 taulussa Tuoterivit on rivi, jonka Laskuntunniste \"x1\" ei ole numero."},
        {"a VAT breakdown with a blank identifier", 0,
         [&] {
             return muutettu(laskut, {QStringLiteral("UPDATE [ALV-erittely] SET Laskuntunniste = ' ' "
                                                     "WHERE Laskunnumero = '505'")});
         },
         "Siirtotiedoston %1 taulussa ALV-erittely on rivi, jolta puuttuu Laskuntunniste."},
        {"a ledger row without its document's identifier", 0,
         [&] {
             return muutettu(laskut, {QStringLiteral("UPDATE Reskontra SET Laskuntunniste = Null "
                                                     "WHERE Laskunnumero = '503'")});
         },
         "Siirtotiedoston %1 taulussa Reskontra on rivi, jolta puuttuu Laskuntunniste."},
        {"a ledger row without its own identifier", 0,
         [&] {
             return muutettu(laskut, {QStringLiteral("UPDATE Reskontra SET Reskontratunniste = Null "
                                                     "WHERE Laskunnumero = '505'")});
         },
         "Siirtotiedoston %1 taulussa Reskontra on rivi, jolta puuttuu Reskontratunniste."},
        {"a ledger row whose own identifier is no whole number", 0,
         [&] {
             // "2.5" would pass a test for being a number. It is refused because an identifier
             // must be whole to be moved by a whole shift.
             return muutettu(laskut, {QStringLiteral("UPDATE Reskontra SET Reskontratunniste = '2.5' "
                                                     "WHERE Laskunnumero = '504'")});
         },
         "Siirtotiedoston %1 taulussa Reskontra on rivi, jonka Reskontratunniste \"2.5\" ei ole numero."},
        // Rows whose header the file lacks; a ledger row alone is an
        // invoice typed into the ledger by hand, and goes in.
        {"a header missing", 0,
         [&] { return muutettu(laskut, {QStringLiteral("DELETE FROM Laskuotsikot WHERE Laskunnumero = '504'")}); },
         "Siirtotiedoston %1 taulussa Tuoterivit on rivi, jonka Laskuntunnistetta \"4\" ei ole taulussa Laskuotsikot."},
        {"VAT rows under an identifier no header carries", 0,
         [&] {
             // The file's headers have the identifiers 3 to 5. Moved with the rest, rows under 6
             // would land on an identifier the database may give to another invoice next.
             return muutettu(laskut, {QStringLiteral("UPDATE [ALV-erittely] SET Laskuntunniste = '6' "
                                                     "WHERE Laskunnumero = '505'")});
         },
         "Siirtotiedoston %1 taulussa ALV-erittely on rivi, jonka Laskuntunnistetta \"6\" ei ole taulussa "
         "Laskuotsikot."},
        {"order rows without their header", 1,
         [&] { return muutettu(tilaukset, {QStringLiteral("DELETE FROM Tilausotsikot")}); },
         "Siirtotiedoston %1 taulussa Tilausrivit on rivi, jonka Laskuntunnistetta \"1\" ei ole taulussa "
         "Tilausotsikot."},
        {"a delivery-note row without identifier", 2,
         [&] { return muutettu(lahetteet, {QStringLiteral("UPDATE Laheterivit SET Laskuntunniste = Null")}); },
         "Siirtotiedoston %1 taulussa Laheterivit on rivi, jolta puuttuu Laskuntunniste."},
        // Digits the program could not have handed out: past a Double's
        // exact digits, stored as "1E+25" or "9,007199254741E+15" once read.
        {"a header identifier of 25 digits", 0,
         [&] {
             return muutettu(laskut, {QStringLiteral("UPDATE Laskuotsikot SET Laskuntunniste = "
                                                     "'9999999999999999999999999' WHERE Laskunnumero = '504'")});
         },
         "Siirtotiedoston %1 taulussa Laskuotsikot on rivi, jonka Laskuntunniste \"9999999999999999999999999\" ei ole "
         "tunniste, jonka ohjelma voi antaa."},
        {"a row identifier of 16 digits", 0,
         [&] {
             // 9007199254740993 is 2 to the power 53 plus 1, the first whole number a Double
             // cannot hold. Counted as a Double it would turn into its neighbour, and the rows
             // would no longer match their header.
             return muutettu(laskut, {QStringLiteral("UPDATE Tuoterivit SET Laskuntunniste = '9007199254740993' "
                                                     "WHERE Laskunnumero = '503'")});
         },
         "Siirtotiedoston %1 taulussa Tuoterivit on rivi, jonka Laskuntunniste \"9007199254740993\" ei ole "
         "tunniste, jonka ohjelma voi antaa."},
        {"a VAT breakdown under identifier 0", 0,
         [&] { return muutettu(laskut, {QStringLiteral("UPDATE [ALV-erittely] SET Laskuntunniste = '0'")}); },
         "Siirtotiedoston %1 taulussa ALV-erittely on rivi, jonka Laskuntunniste \"0\" ei ole tunniste, jonka "
         "ohjelma voi antaa."},
        {"a ledger row identifier with a leading zero", 0,
         [&] {
             return muutettu(laskut, {QStringLiteral("UPDATE Reskontra SET Reskontratunniste = '02' "
                                                     "WHERE Laskunnumero = '504'")});
         },
         "Siirtotiedoston %1 taulussa Reskontra on rivi, jonka Reskontratunniste \"02\" ei ole tunniste, jonka "
         "ohjelma voi antaa."},
        {"a ledger row identifier of 16 digits", 0,
         [&] {
             return muutettu(laskut, {QStringLiteral("UPDATE Reskontra SET Reskontratunniste = '1000000000000000' "
                                                     "WHERE Laskunnumero = '504'")});
         },
         "Siirtotiedoston %1 taulussa Reskontra on rivi, jonka Reskontratunniste \"1000000000000000\" ei ole "
         "tunniste, jonka ohjelma voi antaa."},
    };
    // The database's bytes are kept and not just its row counts, so a table made, a column added
    // or a value changed by a refused import would be noticed too.
    const QByteArray kanta = lueTiedosto(LaskutusTietokannanPolku);
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tapaus);
        const QString tiedosto = t.tiedosto();
        // Closing all databases before the import makes it start from the file as it is on disk,
        // without pages or definitions remembered from the previous case, whose changed copy had
        // the same name.
        jet::CloseAllDatabases();
        forms::seams::expectMessage(QString::fromUtf8(t.viesti).arg(tiedosto));
        aja<frmSiirtoTuo>([] { NaytaSiirtoTuo(); }, [&](frmSiirtoTuo& f) {
            (t.laji == 0 ? f.optLaskut : t.laji == 1 ? f.optTilaukset : f.optLahetteet)->setValue(true);
            f.txtSiirtoTiedosto->setText(tiedosto);
            f.cmdTuo->Click();
            EXPECT_TRUE(f.isLoaded());
            if (f.isLoaded())
                f.cmdPeruuta->Click();
        });
        EXPECT_TRUE(raportit.isEmpty());
        // Cleared even though it should be empty, so one failing case does not make every later
        // one fail as well.
        raportit.clear();
        jet::CloseAllDatabases();
        EXPECT_EQ(lueTiedosto(LaskutusTietokannanPolku), kanta);
    }
    EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")));
    EXPECT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot")));

    // The invoice file itself goes in.
    tuo(laskut);
    // The same file the cases were cut from is accepted, which shows that the refusals came from
    // the changes made and not from something in the file to begin with: 40 and 3 make 43.
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot")).size(), 43);
}

// A billing database that an older import left rows without identifiers
// in: the invoice and order imports pass them over, take the identifiers
// after the largest there is, and so do the saves after them.
TEST_F(SiirtoTuonti, IdentifiersAnOlderImportLeftNullArePassedOver)
{
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // One row without an identifier goes into each of the four tables. The ledger row added
        // after the loop is the opposite case: it has its document's identifier, 39, but none of
        // its own.
        for (const QString& t : LaskuTaulut)
            db.Execute(QStringLiteral("INSERT INTO [") + t + QStringLiteral("] (Laskuntunniste, Laskunnumero) "
                                                                            "VALUES (Null, 'VANHA')"));
        db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero) "
                                  "VALUES ('39', Null, 'VANHA')"));
        db.Close();
    }
    tuo(siirtotiedosto());
    EXPECT_TRUE(raportit.isEmpty());
    // The ending of a condition, joined to a column's name by the queries below. Number and
    // identifier are asked for together, so an old row that got one of the new identifiers would
    // not be counted.
    const QString uudet = QStringLiteral(" IN ('41', '42', '43') AND Laskunnumero IN ('503', '504', '505')");
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(luku(LaskutusTietokannanPolku,
                       QStringLiteral("SELECT Count(*) FROM [") + t + QStringLiteral("] WHERE Laskuntunniste") + uudet),
                  3)
            << t.toStdString();
    EXPECT_EQ(luku(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Reskontratunniste") + uudet),
              3);
    // Both free identifiers are 44, one past the 43 the import gave out last. A Null read as the
    // largest, or as an error, would show here as another value or an empty text.
    EXPECT_EQ(VapaaLaskuntunniste().value_or(QString()), QStringLiteral("44"));
    EXPECT_EQ(VapaaReskontratunniste().value_or(QString()), QStringLiteral("44"));

    // Orders: a header without a number is no overlap either.
    const QString lahde = tilapaisKansio() + QStringLiteral("tilaukset.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
    ASSERT_TRUE(LuoTilaustaulut(lahde));
    lisaaTilaus(lahde, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), 3);
    const QString oma = LaskutusTietokannanPolku;
    LaskutusTietokannanPolku = lahde;
    const QString tiedosto = tilapaisKansio() + QStringLiteral("tilaukset-siirto.zeb");
    ASSERT_TRUE(VieTilauksetSiirtotiedostoon(QStringLiteral("3"), QStringLiteral("3"), tiedosto));
    LaskutusTietokannanPolku = oma;
    ASSERT_TRUE(LuoTilaustaulut());
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // The receiving order table is not empty but has no number in it. The import must go
        // through without the overlap question, for which no answer has been registered.
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste) VALUES (Null)"));
        db.Close();
    }
    tuo(tiedosto, 1);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(luku(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Tilausrivit WHERE Laskuntunniste = '3'")),
              1);
}

// A file exported from a billing database of the older layout lacks the
// columns the upgrade added: it goes in, those columns empty.
TEST_F(SiirtoTuonti, AFileOfTheOlderLayoutIsImported)
{
    {
        jet::Database db = jet::OpenDatabase(siirtotiedosto());
        // Set before the columns are dropped, so the sum 3 x 12.5 = 37.5 after the import proves
        // that the values landed in their own columns although the file's table has fewer of them
        // than the database's.
        db.Execute(QStringLiteral("UPDATE Laskuotsikot SET Loppusumma = 12.5"));
        // All the newer columns go at once, which makes the older layout. A file that lacks just
        // one of them belongs to neither layout and is refused, as another test has it.
        for (int i = 1; i <= 6; ++i)
            db.Execute(QStringLiteral("ALTER TABLE Laskuotsikot DROP COLUMN Lisätieto%1").arg(i));
        db.Execute(QStringLiteral("ALTER TABLE Tuoterivit DROP COLUMN Järjestys"));
        db.Close();
    }
    tuo(siirtotiedosto());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot")).mid(40), (QStringList{"41", "42", "43"}));
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Tuoterivit")).mid(40), (QStringList{"41", "42", "43"}));
    EXPECT_EQ(luku(LaskutusTietokannanPolku,
                   QStringLiteral("SELECT Sum(Loppusumma) FROM Laskuotsikot WHERE Val(Laskuntunniste) > 40")),
              37.5);
    EXPECT_EQ(luku(LaskutusTietokannanPolku,
                   QStringLiteral("SELECT Count(*) FROM Laskuotsikot WHERE Val(Laskuntunniste) > 40 "
                                  "AND IsNull(Lisätieto1) AND IsNull(Lisätieto6)")),
              3);
}

// A file made by the program's own export from a database whose number
// columns hold values past what the program holds as money (1E+308 and the
// like another tool wrote, an infinite one) is refused whole, naming the
// table, the document and the column: no row of any table comes in, and
// the window stays for another choice.
TEST_F(Siirto, AFileWithANumberPastTheMoneyRangeIsRefusedWholeNamingItsPlace)
{
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    lisaaLasku(LaskutusTietokannanPolku, 1, QStringLiteral("1"), 1);
    const double aareton = std::numeric_limits<double>::infinity();
    // The values lie on both sides of zero, and the last of them, 922337203685478, is the first
    // whole number past the limit the message states. nakyy is the value as the message writes it,
    // with a decimal comma or as a word for the infinite one.
    const struct Tapaus {
        int laji;
        const char* taulu;
        const char* sarake;
        double arvo;
        const char* nakyy;
        const char* asiakirja;
    } tapaukset[] = {
        {0, "Laskuotsikot", "Loppusumma", 1e308, "1E+308", "laskun 501"},
        {0, "Tuoterivit", "alv mk", 1.255e16, "1,255E+16", "laskun 501"},
        {0, "ALV-erittely", "Yhteensä: vero", -1e308, "-1E+308", "laskun 501"},
        {0, "Reskontra", "Avoinna mk", aareton, "ääretön", "laskun 501"},
        {1, "Tilausrivit", "a-hinta", 1e308, "1E+308", "tilauksen 7"},
        {1, "Tilausotsikot", "Ale %", -1e308, "-1E+308", "tilauksen 7"},
        {2, "Laheterivit", "Toimitettu", 1.255e16, "1,255E+16", "lähetteen 7"},
        {2, "Laheteotsikot", "Loppusumma", 922337203685478, "922337203685478", "lähetteen 7"},
    };
    const QString oma = LaskutusTietokannanPolku;
    const QStringList kaikki = LaskuTaulut + QStringList{QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"),
                                                         QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")};
    int n = 0;
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.taulu) + " " + t.sarake);
        // Each case has its own source and its own file, numbered, so what one case wrote is not
        // found by another and the file named in the message is unmistakable.
        const QString lahde = tilapaisKansio() + QStringLiteral("lahde%1.zeb").arg(++n);
        const QString tiedosto = yritysKansio() + QStringLiteral("siirto%1.zeb").arg(n);
        ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
        if (t.laji == 0) {
            lisaaLasku(lahde, 4, QStringLiteral("501"), 4);
        } else {
            ASSERT_TRUE(LuoTilaustaulut(lahde));
            ASSERT_TRUE(LuoLahetetaulut(lahde));
            lisaaTilaus(lahde, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), 7);
            lisaaTilaus(lahde, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), 7);
        }
        {
            // Written through a record set, as a save writes: a parameter
            // would bind an infinite value Null.
            jet::Database db = jet::OpenDatabase(lahde);
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + QString::fromUtf8(t.taulu) + u']',
                                                 jet::dbOpenDynaset);
            for (; !rs.Eof(); rs.MoveNext()) {
                rs.Edit();
                rs(QString::fromUtf8(t.sarake)) = vb::Variant(t.arvo);
                rs.Update();
            }
            rs.Close();
            db.Close();
        }
        LaskutusTietokannanPolku = lahde;
        // The program's own export is used, and it must succeed: the large value is let out as it
        // is, and it is the import that refuses it.
        const bool viety = t.laji == 0   ? VieLaskutSiirtotiedostoon(QStringLiteral("501"), QStringLiteral("501"), tiedosto)
                           : t.laji == 1 ? VieTilauksetSiirtotiedostoon(QStringLiteral("7"), QStringLiteral("7"), tiedosto)
                                         : VieLahetteetSiirtotiedostoon(QStringLiteral("7"), QStringLiteral("7"), tiedosto);
        LaskutusTietokannanPolku = oma;
        ASSERT_TRUE(viety);

        // Counted in all eight tables and not just those of the kind at hand, so rows put into
        // another table would be noticed as well.
        QList<int> ennen;
        for (const QString& k : kaikki)
            ennen << sarake(oma, k).size();
        forms::seams::expectMessage(QStringLiteral("Siirtotiedoston ") + tiedosto + QStringLiteral(" taulussa ")
                                    + QString::fromUtf8(t.taulu) + QStringLiteral(" on ") + QString::fromUtf8(t.asiakirja)
                                    + QStringLiteral(" rivi, jonka sarake ") + QString::fromUtf8(t.sarake)
                                    + QStringLiteral(" on ") + QString::fromUtf8(t.nakyy)
                                    + QStringLiteral(". Liian suuri luku. Tuoterivin luvut ja laskun summat saavat "
                                                     "olla enintään 922 337 203 685 477."));
        aja<frmSiirtoTuo>([] { NaytaSiirtoTuo(); }, [&](frmSiirtoTuo& f) {
            (t.laji == 0 ? f.optLaskut : t.laji == 1 ? f.optTilaukset : f.optLahetteet)->setValue(true);
            f.txtSiirtoTiedosto->setText(tiedosto);
            f.cmdTuo->Click();
            EXPECT_TRUE(f.isLoaded());
            f.cmdPeruuta->Click();
        });
        for (qsizetype i = 0; i < kaikki.size(); ++i)
            EXPECT_EQ(sarake(oma, kaikki[i]).size(), ennen[i]) << kaikki[i].toStdString();
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A file whose tables another tool rebuilt without the program's checks,
// their columns declared as they were or with no type, and wrote values
// into with plain SQLite. Every value goes in as the billing database's
// column takes it, whatever the file declares: a text into a number column
// as CDbl reads it, a number or blob into a text column as its text. One
// the column cannot take so (a text that is no number, a number past the
// money range, a text too long for its column) refuses the file whole,
// naming the table, the document and the column: nothing comes in, no
// error report, and the window stays.
TEST_F(Siirto, AValueOfAnyTypeGoesInAsTheColumnTakesItOrRefusesTheFileWhole)
{
    lisaaLasku(LaskutusTietokannanPolku, 1, QStringLiteral("1"), 1);
    const QString oma = LaskutusTietokannanPolku;
    // One document of each kind, exported from a billing database of its own.
    QStringList pohjat;
    // Making a database and exporting from it is done once for each kind. The list is in the order
    // of the kinds, so a kind's number is also the index of its file.
    for (int laji = 0; laji < 3; ++laji) {
        const QString lahde = tilapaisKansio() + QStringLiteral("lahde%1.zeb").arg(laji);
        const QString tiedosto = tilapaisKansio() + QStringLiteral("pohja%1.zeb").arg(laji);
        ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
        if (laji == 0) {
            lisaaLasku(lahde, 4, QStringLiteral("501"), 4);
        } else {
            ASSERT_TRUE(laji == 1 ? LuoTilaustaulut(lahde) : LuoLahetetaulut(lahde));
            lisaaTilaus(lahde, laji == 1 ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot"),
                        laji == 1 ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit"), 7);
        }
        LaskutusTietokannanPolku = lahde;
        const bool viety = laji == 0   ? VieLaskutSiirtotiedostoon(QStringLiteral("501"), QStringLiteral("501"), tiedosto)
                           : laji == 1 ? VieTilauksetSiirtotiedostoon(QStringLiteral("7"), QStringLiteral("7"), tiedosto)
                                       : VieLahetteetSiirtotiedostoon(QStringLiteral("7"), QStringLiteral("7"), tiedosto);
        LaskutusTietokannanPolku = oma;
        ASSERT_TRUE(viety);
        pohjat << tiedosto;
    }
    jet::CloseAllDatabases();
    int n = 0;
    // Each case works on its own numbered copy of the kind's file. The value replaces that
    // column's content in a single document, and the import is then to tell whether it can be
    // taken.
    const auto vieras = [&](int laji, const char* taulu, const char* sarake, bool tyypitta, const Vieras& arvo) {
        const QString tiedosto = yritysKansio() + QStringLiteral("vieras%1.zeb").arg(++n);
        EXPECT_TRUE(QFile::copy(pohjat[laji], tiedosto));
        kirjoitaVieras(tiedosto, taulu, sarake, tyypitta, arvo);
        return tiedosto;
    };
    // The last argument says whether the window should still be there after the import: it stays
    // when a file is refused and closes when one goes in.
    const auto tuoIkkunasta = [&](int laji, const QString& tiedosto, bool jaa) {
        aja<frmSiirtoTuo>([] { NaytaSiirtoTuo(); }, [&](frmSiirtoTuo& f) {
            (laji == 0 ? f.optLaskut : laji == 1 ? f.optTilaukset : f.optLahetteet)->setValue(true);
            f.txtSiirtoTiedosto->setText(tiedosto);
            f.cmdTuo->Click();
            EXPECT_EQ(f.isLoaded(), jaa);
            if (f.isLoaded())
                f.cmdPeruuta->Click();
        });
    };

    const QString suuri = QStringLiteral(". Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                                         "922 337 203 685 477.");
    const QByteArray pitka(300, 'A');
    // The expected ending differs by reason. "9 300 000 000 000 000" with blanks between its
    // digits does read as a number and is refused for its size, while "abc", an empty text and
    // "12,5 %" are told to be no numbers. Texts longer than 255 characters are told with their
    // length.
    const struct Hylatty {
        int laji;
        const char* taulu;
        const char* sarake;
        bool tyypitta;
        Vieras arvo;
        QString nakyy;   // after "jonka sarake ... on "
    } hylatyt[] = {
        {0, "Tuoterivit", "a-hinta", false, {'T', "1,5E300"}, "\"1,5E300\"" + suuri},
        {0, "Reskontra", "Avoinna mk", false, {'T', "9 300 000 000 000 000"}, "\"9 300 000 000 000 000\"" + suuri},
        {0, "Laskuotsikot", "Loppusumma", false, {'T', "abc"}, "\"abc\", joka ei ole luku."},
        {0, "ALV-erittely", "Yhteensä: vero", false, {'B', "x"}, "\"x\", joka ei ole luku."},
        {0, "Tuoterivit", "Määrä", true, {'T', ""}, "\"\", joka ei ole luku."},
        {0, "Laskuotsikot", "Laskutusnimi", false, {'T', pitka}, "300 merkkiä pitkä, ja siihen mahtuu enintään 255 merkkiä."},
        {1, "Tilausrivit", "a-hinta", false, {'T', "1,5E300"}, "\"1,5E300\"" + suuri},
        {1, "Tilausotsikot", "Loppusumma", false, {'I', "9200000000000000000"}, "9,2E+18" + suuri},
        {1, "Tilausotsikot", "Ale %", false, {'T', "12,5 %"}, "\"12,5 %\", joka ei ole luku."},
        {1, "Tilausrivit", "ale %", true, {'T', "1E+400"}, "\"1E+400\"" + suuri},
        {1, "Tilausrivit", "Nimike", true, {'B', pitka}, "300 merkkiä pitkä, ja siihen mahtuu enintään 255 merkkiä."},
        {2, "Laheterivit", "Toimitettu", false, {'T', "9 300 000 000 000 000"}, "\"9 300 000 000 000 000\"" + suuri},
        {2, "Laheteotsikot", "Loppusumma", true, {'T', "1,5E300"}, "\"1,5E300\"" + suuri},
        {2, "Laheterivit", "brutto mk", true, {'T', "abc"}, "\"abc\", joka ei ole luku."},
        {2, "Laheteotsikot", "Viitteemme", false, {'T', QByteArray(256, 'x')},
         "256 merkkiä pitkä, ja siihen mahtuu enintään 255 merkkiä."},
    };
    const char* asiakirjat[] = {"laskun 501", "tilauksen 7", "lähetteen 7"};
    const QByteArray kanta = lueTiedosto(LaskutusTietokannanPolku);
    for (const Hylatty& t : hylatyt) {
        SCOPED_TRACE(std::string(t.taulu) + " " + t.sarake + " " + t.arvo.teksti.left(30).toStdString());
        const QString tiedosto = vieras(t.laji, t.taulu, t.sarake, t.tyypitta, t.arvo);
        forms::seams::expectMessage(QStringLiteral("Siirtotiedoston ") + tiedosto + QStringLiteral(" taulussa ")
                                    + QString::fromUtf8(t.taulu) + QStringLiteral(" on ")
                                    + QString::fromUtf8(asiakirjat[t.laji]) + QStringLiteral(" rivi, jonka sarake ")
                                    + QString::fromUtf8(t.sarake) + QStringLiteral(" on ") + t.nakyy);
        tuoIkkunasta(t.laji, tiedosto, true);
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        jet::CloseAllDatabases();
        // Comparing bytes covers all tables at once, including ones a refused order import might
        // have made.
        EXPECT_EQ(lueTiedosto(LaskutusTietokannanPolku), kanta);
    }

    // What goes in: a number's text in the regional or the plain form, a
    // number or a blob into a text column.
    const struct Tuotu {
        int laji;
        const char* taulu;
        const char* sarake;
        bool tyypitta;
        Vieras arvo;
        const char* tallessa;   // typeof and value in the billing database
    } tuodut[] = {
        {0, "Tuoterivit", "a-hinta", false, {'T', "12,50"}, "real 12.5"},
        {0, "Laskuotsikot", "Loppusumma", false, {'T', " 1 234,5 "}, "real 1234.5"},
        {0, "Reskontra", "Asiakkaan nimi", true, {'R', "12.5"}, "text 12,5"},
        {1, "Tilausrivit", "Määrä", true, {'T', "12.50"}, "real 12.5"},
        {1, "Tilausotsikot", "Viitteemme", false, {'I', "501"}, "text 501"},
        {2, "Laheterivit", "Nimike", true, {'R', "12.5"}, "text 12,5"},
        {2, "Laheteotsikot", "Laskutusnimi", true, {'B', "Oy Ab"}, "text Oy Ab"},
    };
    const QStringList taulut[] = {LaskuTaulut, {QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")},
                                  {QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")}};
    for (const Tuotu& t : tuodut) {
        SCOPED_TRACE(std::string(t.taulu) + " " + t.sarake + " " + t.arvo.teksti.toStdString());
        tuoIkkunasta(t.laji, vieras(t.laji, t.taulu, t.sarake, t.tyypitta, t.arvo), false);
        EXPECT_TRUE(raportit.isEmpty());
        raportit.clear();
        jet::CloseAllDatabases();
        // An imported invoice gets a new identifier and so is found by its number, 501. Orders and
        // delivery notes keep theirs, so 7 still finds them.
        const QString ehto = t.laji == 0 ? QStringLiteral("Laskunnumero = '501'") : QStringLiteral("Laskuntunniste = '7'");
        // Plain SQLite knows not the program's collation.
        EXPECT_EQ(tallennettu(LaskutusTietokannanPolku, t.taulu, t.sarake, QString(ehto).replace(u'=', "COLLATE BINARY =")),
                  QStringList{QString::fromUtf8(t.tallessa)});
        // The next document of the kind comes in alone, without the
        // overlap question.
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Without this the next file of the same kind would meet its own number, 7, and bring up a
        // question nobody answers, and the comparison above would find two rows instead of one.
        for (const QString& taulu : taulut[t.laji])
            db.Execute(QStringLiteral("DELETE FROM [") + taulu + QStringLiteral("] WHERE ") + ehto);
        db.Close();
    }
}

// Two workstations importing at once: each takes its identifiers under the
// write lock that inserts them, so no two documents or ledger rows share one.
TEST_F(SiirtoTuonti, TwoWorkstationsImportingAtOnceGetIdentifiersOfTheirOwn)
{
    // The same test runs in the parent and in the programs it starts. A child takes the billing
    // database from the folder it was given, so both work on one database, and waits at the
    // starting line so that the imports overlap in time. It returns before the checks, which are
    // for the parent.
    if (KaksiOhjelmaa::lapsena()) {
        LaskutusTietokannanPolku = KaksiOhjelmaa::kansio() + QStringLiteral("laskut.zeb");
        KaksiOhjelmaa::lahtoviiva();
        EXPECT_TRUE(TuoLaskutSiirtotiedostosta(siirtotiedosto()));
        EXPECT_TRUE(raportit.isEmpty());
        return;
    }
    // The parent gives up its own connections first, so it holds no lock the children would have
    // to wait for.
    jet::CloseAllDatabases();
    {
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();
    }
    // Forty invoices and twice three make 46. An unbroken 1 to 46 says more than a count: a shared
    // identifier would show as a repeated number and a lost import as a shorter list.
    QStringList kaikki;
    for (int i = 1; i <= 46; ++i)
        kaikki << QString::number(i);
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t), kaikki) << t.toStdString();
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste")), kaikki);
}

TEST_F(Siirto, AMissingFileIsToldAndTheWindowStays)
{
    const QString puuttuva = yritysKansio() + QStringLiteral("ei.zeb");
    forms::seams::expectMessage(QStringLiteral("Tiedostoa ") + puuttuva
                                + QStringLiteral(" ei ole olemassa. Syötä oikea siirtotiedoston polku ja nimi."));
    aja<frmSiirtoTuo>([] { NaytaSiirtoTuo(); }, [&](frmSiirtoTuo& f) {
        f.txtSiirtoTiedosto->setText(puuttuva);
        f.cmdTuo->Click();
        EXPECT_TRUE(f.isLoaded());
        if (const QString k = kuvaKansio(QStringLiteral("siirto")); !k.isEmpty())
            forms::seams::screenshot(&f, k + QStringLiteral("frmSiirtoTuo.png"));
        // The choice is registered before the button is pressed, as the file dialog would
        // otherwise wait for a user. The path picked replaces the wrong one in the box, and
        // exactly one dialog may have been shown.
        forms::seams::nextFile(yritysKansio() + QStringLiteral("valittu.zeb"));
        f.cmdSelaa->Click();
        EXPECT_EQ(f.txtSiirtoTiedosto->text(), yritysKansio() + QStringLiteral("valittu.zeb"));
        f.cmdPeruuta->Click();
    });
    const QList<forms::seams::DialogShown> dialogit = forms::seams::dialogsShown();
    ASSERT_EQ(dialogit.size(), 1);
}

TEST_F(Siirto, OverlappingOrdersAreAskedAboutAndNoChangesNothing)
{
    // The file: orders 3 and 4 from another database.
    const QString lahde = tilapaisKansio() + QStringLiteral("toinen.zeb");
    // The orders are exported with the bounds 1 and 9 although just 3 and 4 exist. For orders the
    // bounds need not be numbers of existing documents, unlike an invoice range.
    ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
    ASSERT_TRUE(LuoTilaustaulut(lahde));
    lisaaTilaus(lahde, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), 3);
    lisaaTilaus(lahde, QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), 4);
    const QString oma = LaskutusTietokannanPolku;
    LaskutusTietokannanPolku = lahde;
    ASSERT_TRUE(VieTilauksetSiirtotiedostoon(QStringLiteral("1"), QStringLiteral("9"), siirtotiedosto()));
    LaskutusTietokannanPolku = oma;

    // Into a database that never held orders: the tables are made first.
    ASSERT_FALSE(fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")));
    tuo(siirtotiedosto(), 1);
    // Orders keep the numbers they had, 3 and 4, where imported invoices are moved past the
    // largest in use. That is why a second import of the same file can collide at all.
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")), (QStringList{"3", "4"}));

    // Again: they overlap now. No leaves the database as it is; Yes keeps
    // the identifiers.
    forms::seams::expectMessage(Paallekkain, forms::vbNo);
    tuo(siirtotiedosto(), 1);
    // The last box shown is the question just answered. Its default button is the second one, No,
    // so pressing Enter by habit does not mix two sets of orders.
    const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().back();
    EXPECT_EQ(laatikko.title, "Tilausten tuonti siirtotiedostosta");
    EXPECT_EQ(laatikko.buttons, forms::vbYesNo + forms::vbDefaultButton2);
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Tilausrivit")), (QStringList{"3", "4"}));
    forms::seams::expectMessage(Paallekkain, forms::vbYes);
    tuo(siirtotiedosto(), 1);
    // After Yes each number is there twice: nothing is replaced or merged, and the two orders can
    // no longer be told apart by number.
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Tilausotsikot")), (QStringList{"3", "3", "4", "4"}));
}

// The question is about orders of the file's numbers already there: a
// database without an order identifier (the tables not there yet, the
// header table alone, empty, or holding only an order an older import left
// without one) is not asked about, whatever the file's lowest reads as
// ("x1" as 0). An order "x1" already there is.
TEST_F(Siirto, AnOrderImportAsksAboutAnOverlapOnlyWhereTheDatabaseHasOrders)
{
    const QString lahde = tilapaisKansio() + QStringLiteral("toinen.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
    ASSERT_TRUE(LuoTilaustaulut(lahde));
    {
        jet::Database db = jet::OpenDatabase(lahde);
        db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste) VALUES ('x1')"));
        db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Nimike) VALUES ('x1', 'x')"));
        db.Close();
    }
    const QString oma = LaskutusTietokannanPolku;
    LaskutusTietokannanPolku = lahde;
    // "x1" reads as 0 by Val, so the range 0 to 0 takes it. The check below makes sure that the
    // file really holds it, since an empty file would make the rest of the test say nothing.
    ASSERT_TRUE(VieTilauksetSiirtotiedostoon(QStringLiteral("0"), QStringLiteral("0"), siirtotiedosto()));
    LaskutusTietokannanPolku = oma;
    ASSERT_EQ(sarake(siirtotiedosto(), QStringLiteral("Tilausotsikot")), QStringList{"x1"});

    // The name of the case is also the name of its database file, so each starts from a new one.
    // valmista brings the order tables into the state to be tested.
    const struct {
        const char* nimi;
        std::function<void(const QString&)> valmista;
    } tapaukset[] = {
        {"tauluton", [](const QString&) {}},
        {"tyhja", [](const QString& kanta) { ASSERT_TRUE(LuoTilaustaulut(kanta)); }},
        // A program stopped amid an older version's making of the pair.
        {"otsikkotaulu",
         [](const QString& kanta) {
             jet::Database db = jet::OpenDatabase(kanta);
             db.Execute(fe_LuoTauluLause(QStringLiteral("Tilausotsikot"), fe_TilausotsikoidenSarakkeet()));
             db.Close();
         }},
        {"tunnisteeton",
         [](const QString& kanta) {
             ASSERT_TRUE(LuoTilaustaulut(kanta));
             jet::Database db = jet::OpenDatabase(kanta);
             db.Execute(QStringLiteral("INSERT INTO Tilausotsikot (Laskuntunniste) VALUES (Null)"));
             db.Close();
         }},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        LaskutusTietokannanPolku = yritysKansio() + QString::fromLatin1(t.nimi) + QStringLiteral(".zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
        t.valmista(LaskutusTietokannanPolku);
        tuo(siirtotiedosto(), 1);
        // No message was registered, and the list of boxes shown must be empty too, so neither the
        // question nor another box has come up. The row count then tells that the import was
        // really done.
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        EXPECT_EQ(luku(LaskutusTietokannanPolku,
                       QStringLiteral("SELECT Count(*) FROM Tilausrivit WHERE Laskuntunniste = 'x1'")),
                  1);
    }
    // Now it has one.
    forms::seams::expectMessage(Paallekkain, forms::vbNo);
    // The path still points at the database of the last case, which by now holds "x1". The same
    // file is therefore asked about, and after No there is still one row.
    tuo(siirtotiedosto(), 1);
    EXPECT_EQ(luku(LaskutusTietokannanPolku, QStringLiteral("SELECT Count(*) FROM Tilausrivit")), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Siirto, DeliveryNotesTravelTheSameWay)
{
    ASSERT_TRUE(LuoLahetetaulut());
    for (int i = 1; i <= 3; ++i)
        lisaaTilaus(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), i);
    vie(QStringLiteral("2"), QStringLiteral("3"), siirtotiedosto(), 2);
    EXPECT_EQ(sarake(siirtotiedosto(), QStringLiteral("Laheterivit")), (QStringList{"2", "3"}));
    forms::seams::expectMessage(QStringLiteral(
                                    "Huom! Vastaanottavassa laskutustietokannassa on jo lähetteitä samalla numerolla "
                                    "kuin siirtotiedostossa. Tällöin lähetteiden tiedot menevät ristiin. Jatketaanko "
                                    "tuomista silti?"),
                                forms::vbYes);
    tuo(siirtotiedosto(), 2);
    // The file's 2 and 3 join those already there, while 1 was outside the range. As with orders,
    // the numbers are kept and nothing is replaced.
    EXPECT_EQ(sarake(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot")), (QStringList{"1", "2", "2", "3", "3"}));
    EXPECT_EQ(forms::seams::shownBoxes().back().title, "Lähetteiden tuonti siirtotiedostosta");
}

// A document's rows of a table, every column as text, the identifiers
// (Laskuntunniste, Reskontratunniste) moved back by the import's shift.
QList<QStringList> rivit(const QString& kanta, const QString& taulu, const QString& ehto, double siirto = 0,
                         double reskontraSiirto = 0)
{
    jet::Database db = jet::OpenDatabase(kanta);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + QStringLiteral("] WHERE ") + ehto
                                             + QStringLiteral(" ORDER BY Val([Laskuntunniste])"),
                                         jet::dbOpenSnapshot);
    QList<QStringList> tulos;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Each value is written with its column's name before it, so a failed comparison shows
        // which column differs, and a Null is told apart from an empty text. Subtracting the shift
        // lets the imported rows be compared with the source rows as they are.
        QStringList rivi;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            const jet::Field kentta = rs.Fields().Item(i);
            const vb::Variant v = kentta.Value();
            QString arvo = v.isNull() ? QStringLiteral("<null>") : vb::CStr(v);
            if (kentta.Name() == QLatin1String("Laskuntunniste"))
                arvo = QString::number(vb::Val(v) - siirto);
            else if (kentta.Name() == QLatin1String("Reskontratunniste") && !v.isNull())
                arvo = QString::number(vb::Val(v) - reskontraSiirto);
            rivi << kentta.Name() + u'=' + arvo;
        }
        tulos << rivi;
    }
    rs.Close();
    db.Close();
    return tulos;
}

// Fixture for the round trips. taytaKanta fills a whole billing database, and kasin is the
// identifier that becomes a hand-typed ledger invoice; with 0 there is none, as the count starts
// at 1.
class SiirtoEdesTakaisin : public Siirto {
protected:
    // Invoices 101 to 120 with identifiers 1 to 20 and ledger rows 501 to
    // 520, but 13 a hand-typed ledger invoice; orders and delivery notes 1
    // to 20. Every row with values of its own.
    static void taytaKanta(const QString& kanta, int kasin)
    {
        ASSERT_TRUE(LuoSaveTietokantaNyt(kanta));
        ASSERT_TRUE(LuoTilaustaulut(kanta));
        ASSERT_TRUE(LuoLahetetaulut(kanta));
        jet::Database db = jet::OpenDatabase(kanta);
        for (int i = 1; i <= 20; ++i) {
            const QString id = QString::number(i);
            const QString numero = QString::number(100 + i);
            if (i == kasin) {
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero, "
                                          "[Laskutettu mk], [Avoinna mk]) VALUES (?, ?, 'KÄSIN', 77, 77)"),
                           {id, QString::number(500 + i)});
            } else {
                // Sums, names and customer numbers are derived from the identifier, such as 12.5 x
                // i, so rows exchanged between two documents would not compare equal. The ledger
                // leaves odd identifiers fully paid and even ones open.
                db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Laskuntunniste, Laskunnumero, Asiakasnumero, "
                                          "Loppusumma, Päivämäärä) VALUES (?, ?, ?, ?, '1.2.2007')"),
                           {id, numero, QStringLiteral("A") + id, vb::Variant(12.5 * i)});
                for (int r = 1; r <= 2; ++r)
                    db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Nimike, Määrä, "
                                              "[brutto mk]) VALUES (?, ?, ?, ?, ?)"),
                               {id, numero, QStringLiteral("tuote %1/%2").arg(i).arg(r), vb::Variant(double(r)),
                                vb::Variant(6.25 * i * r)});
                db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, Laskunnumero, [Yhteensä: brutto]) "
                                          "VALUES (?, ?, ?)"),
                           {id, numero, vb::Variant(12.5 * i)});
                db.Execute(QStringLiteral("INSERT INTO Reskontra (Laskuntunniste, Reskontratunniste, Laskunnumero, "
                                          "[Laskutettu mk], [Avoinna mk], [Asiakkaan nimi]) VALUES (?, ?, ?, ?, ?, ?)"),
                           {id, QString::number(500 + i), numero, vb::Variant(12.5 * i), vb::Variant(i % 2 ? 0.0 : 12.5 * i),
                            QStringLiteral("Asiakas ") + id});
            }
            // Orders and delivery notes have tables alike, so one loop fills both pairs. The row
            // text contains the table's name, which keeps an order row and a note row of the same
            // number distinct.
            for (const auto& [otsikkotaulu, rivitaulu] :
                 {std::pair{QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")},
                  std::pair{QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")}}) {
                db.Execute(QStringLiteral("INSERT INTO [") + otsikkotaulu
                               + QStringLiteral("] (Laskuntunniste, Asiakasnumero, Loppusumma) VALUES (?, ?, ?)"),
                           {id, QStringLiteral("T") + id, vb::Variant(3.5 * i)});
                for (int r = 1; r <= 2; ++r)
                    db.Execute(QStringLiteral("INSERT INTO [") + rivitaulu
                                   + QStringLiteral("] (Laskuntunniste, Nimike, Määrä) VALUES (?, ?, ?)"),
                               {id, QStringLiteral("%1 %2/%3").arg(rivitaulu).arg(i).arg(r), vb::Variant(double(r))});
            }
        }
        db.Close();
    }
};

// Every kind the windows offer (the invoices with their ledger rows, a
// hand-typed ledger invoice among them; orders; delivery notes) exported
// from one billing database and imported into a new one and into one in
// use: the rows arrive as they left, the invoices' identifiers moved past
// the receiving database's (1 on in a new one), the orders' and notes'
// kept; the receiving database's own rows stay as they were.
TEST_F(SiirtoEdesTakaisin, EveryKindRoundTripsIntoANewAndIntoAUsedBillingDatabase)
{
    const QString lahde = tilapaisKansio() + QStringLiteral("lahde.zeb");
    taytaKanta(lahde, 13);
    // Invoices are chosen by number, 110 to 114, and the others by identifier, 10 to 14, so the
    // three ranges cover the same identifiers. Identifier 13 is the hand-typed ledger invoice,
    // which has no header and still has to travel with the range.
    const struct {
        int laji;
        QStringList taulut;
        const char* alku;
        const char* loppu;
    } lajit[] = {{0, LaskuTaulut, "110", "114"},
                 {1, {QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit")}, "10", "14"},
                 {2, {QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit")}, "10", "14"}};
    const QString valilla = QStringLiteral("Val([Laskuntunniste]) BETWEEN 10 AND 14");
    for (const auto& laji : lajit) {
        for (const bool uusi : {true, false}) {
            SCOPED_TRACE("laji " + std::to_string(laji.laji) + (uusi ? " uuteen" : " käytettyyn"));
            // Removed on each pass, since an existing file would bring up the question whether to
            // replace it.
            QFile::remove(siirtotiedosto());
            LaskutusTietokannanPolku = lahde;
            vie(QString::fromLatin1(laji.alku), QString::fromLatin1(laji.loppu), siirtotiedosto(), laji.laji);
            ASSERT_TRUE(QFile::exists(siirtotiedosto()));

            // The one in use: 25 documents of its own, its largest identifier
            // a hand-typed ledger invoice's; orders and notes 1 to 5.
            const QString kohde = tilapaisKansio() + (uusi ? QStringLiteral("uusi.zeb") : QStringLiteral("kaytetty.zeb"));
            jet::CloseAllDatabases();
            QFile::remove(kohde);
            if (uusi) {
                ASSERT_TRUE(LuoSaveTietokantaNyt(kohde));
            } else {
                taytaKanta(kohde, 0);
                jet::Database db = jet::OpenDatabase(kohde);
                // The receiving database keeps its orders and notes 1 to 5, so the file's 10 to 14
                // meet no number already there and the import asks nothing.
                for (const char* taulu : {"Tilausotsikot", "Tilausrivit", "Laheteotsikot", "Laheterivit"})
                    db.Execute(QStringLiteral("DELETE FROM [") + QString::fromLatin1(taulu)
                               + QStringLiteral("] WHERE Val([Laskuntunniste]) > 5"));
                db.Close();
                for (int i = 21; i <= 25; ++i)
                    lisaaLasku(kohde, i, QString::number(100 + i), 500 + i);
                lisaaKasinLaskettu(kohde, 26, 526);
            }
            // The receiving database's own rows, read before the import. They are compared again
            // afterwards to show that an import adds rows and leaves the old ones untouched.
            QMap<QString, QList<QStringList>> omat;
            for (const QString& t : laji.taulut) {
                if (!uusi)
                    omat[t] = rivit(kohde, t, QStringLiteral("1 = 1"));
            }

            LaskutusTietokannanPolku = kohde;
            tuo(siirtotiedosto(), laji.laji);
            EXPECT_TRUE(raportit.isEmpty());

            // The import's shifts: one past the receiving database's largest
            // identifier (0 in a new one; 26, the hand-typed ledger
            // invoice's, in the one in use) less the file's smallest.
            const double siirto = laji.laji != 0 ? 0 : uusi ? 0 - 10 + 1 : 26 - 10 + 1;
            // In the database in use the ledger moves by 526 - 510 + 1 = 17, so 510 becomes 527.
            // In a new one it moves by -509 and starts from 1. The invoice identifiers happen to
            // move by 17 as well, from 10 to 27, but go down by 9 in a new database.
            const double reskontraSiirto = uusi ? 0 - 510 + 1 : 526 - 510 + 1;
            const QString kaikki = QStringLiteral("1 = 1");
            for (const QString& t : laji.taulut) {
                SCOPED_TRACE(t.toStdString());
                const QList<QStringList> lahteneet = rivit(lahde, t, valilla);
                // Two empty lists would be equal, so the source rows are required to exist before
                // anything is compared.
                ASSERT_FALSE(lahteneet.isEmpty());
                if (uusi) {
                    EXPECT_EQ(rivit(kohde, t, kaikki, siirto, reskontraSiirto), lahteneet);
                } else if (laji.laji != 0) {
                    EXPECT_EQ(rivit(kohde, t, valilla), lahteneet);
                    EXPECT_EQ(rivit(kohde, t, QStringLiteral("Val([Laskuntunniste]) <= 5")), omat[t]);
                } else {
                    // Everything above 26 came from the file and everything up to 26 was there
                    // before. Together the two comparisons cover the whole table.
                    EXPECT_EQ(rivit(kohde, t, QStringLiteral("Val([Laskuntunniste]) > 26"), siirto, reskontraSiirto),
                              lahteneet);
                    EXPECT_EQ(rivit(kohde, t, QStringLiteral("Val([Laskuntunniste]) <= 26")), omat[t]);
                }
            }
            if (laji.laji == 0) {
                // The hand-typed ledger invoice travelled too; each stays alone
                // under its identifier.
                const double kasin = 13 + siirto;
                // Identifier 13 has become 30 in the database in use and 4 in the new one. A count
                // of one under it shows that no other ledger row was given the same identifier.
                EXPECT_EQ(luku(kohde, QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Laskunnumero = 'KÄSIN' "
                                                      "AND Laskuntunniste = '%1'").arg(kasin)),
                          1);
                if (!uusi) {
                    EXPECT_EQ(luku(kohde, QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Laskuntunniste = '26'")), 1);
                }
            }
        }
    }
}

// A file without documents of the kind chosen (a range with none, or a file
// of another kind): told, and nothing is imported.
TEST_F(SiirtoEdesTakaisin, AFileWithoutDocumentsOfTheKindIsToldAndNothingIsImported)
{
    const QString lahde = tilapaisKansio() + QStringLiteral("lahde.zeb");
    taytaKanta(lahde, 0);
    LaskutusTietokannanPolku = lahde;
    vie(QStringLiteral("101"), QStringLiteral("102"), siirtotiedosto());
    {
        jet::Database db = jet::OpenDatabase(siirtotiedosto());
        // The rows are deleted and the tables left, because a file without the tables would be
        // refused for another reason, as no transfer file of the kind.
        for (const QString& t : LaskuTaulut)
            db.Execute(QStringLiteral("DELETE FROM [") + t + u']');
        db.Close();
    }
    const QString tilaukset = tilapaisKansio() + QStringLiteral("tilaukset.zeb");
    // No order has a number from 50 to 60. The export makes a file all the same, with the tables
    // in it and no rows, and that is the kind of file the import has to recognise.
    vie(QStringLiteral("50"), QStringLiteral("60"), tilaukset, 1);
    const QString lahetteet = tilapaisKansio() + QStringLiteral("lahetteet.zeb");
    vie(QStringLiteral("50"), QStringLiteral("60"), lahetteet, 2);

    LaskutusTietokannanPolku = tilapaisKansio() + QStringLiteral("uusi.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
    const struct {
        int laji;
        QString tiedosto;
        const char* monikko;
    } tapaukset[] = {{0, siirtotiedosto(), "laskuja"}, {1, tilaukset, "tilauksia"}, {2, lahetteet, "lähetteitä"}};
    for (const auto& t : tapaukset) {
        forms::seams::expectMessage(QStringLiteral("Siirtotiedostossa ") + t.tiedosto + QStringLiteral(" ei ole ")
                                    + QString::fromUtf8(t.monikko) + u'.');
        tuo(t.tiedosto, t.laji);
    }
    // An empty file is an ordinary situation and told with a message, so no error report may be
    // made of it.
    EXPECT_TRUE(raportit.isEmpty());
    for (const QString& t : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, t), QStringList()) << t.toStdString();
}

// Invoice imports killed (kill -9): the first inside its transaction, after
// some of its tables are in; the others at moments chosen by their
// progress. After each kill the billing database holds every import whole
// or not at all, and no two documents or ledger rows share an identifier.
// KOLVEK_KATKAISUERAT asks for more kills.
TEST_F(Siirto, ImportsKilledAtRandomMomentsLeaveEachFileWholeOrNotAtAll)
{
    const char* const Tuoja = "KOLVEK_SIIRTOTUOJA";
    // With the variable set, this program is the importing child started by the same test further
    // down. The variable's value is the database to import into, since the child's own fixture has
    // made a different one.
    if (qEnvironmentVariableIsSet(Tuoja)) {
        LaskutusTietokannanPolku = qEnvironmentVariable(Tuoja);
        // The first child stops inside the transaction. The listener lets the earlier tables
        // through, tells the parent that it has reached this one and then waits for input, so the
        // kill comes at a known point and not by luck.
        if (qEnvironmentVariableIsSet("KOLVEK_PYSAHDY")) {
            se_AsetaSiirtotuonninKuuntelija([](const QString& taulu) {
                if (taulu != QLatin1String("ALV-erittely"))
                    return;
                std::printf("kesken\n");
                std::fflush(stdout);
                // The parent never writes: it kills. The end of input means it is gone.
                std::getchar();
                std::_Exit(1);
            });
        }
        const QString tiedosto = qEnvironmentVariable("KOLVEK_SIIRTOTIEDOSTO");
        // More rounds than the parent lets happen, so the child is still importing when it is
        // killed. Each finished import is printed and flushed at once, because the parent counts
        // these lines to time the kill.
        for (int kerta = 0; kerta < 1000; ++kerta) {
            ASSERT_TRUE(TuoLaskutSiirtotiedostosta(tiedosto));
            std::printf("tuotu\n");
            std::fflush(stdout);
        }
        return;
    }
    // The file: 29 invoices and a hand-typed ledger invoice among them.
    const QString lahde = tilapaisKansio() + QStringLiteral("lahde.zeb");
    ASSERT_TRUE(LuoSaveTietokantaNyt(lahde));
    // Thirty documents of which the fifteenth is a ledger row alone, so one import brings 29
    // headers and 30 ledger rows. The checks after each kill rest on these two figures.
    for (int i = 1; i <= 30; ++i) {
        if (i == 15)
            lisaaKasinLaskettu(lahde, i, i);
        else
            lisaaLasku(lahde, i, QString::number(100 + i), i);
    }
    const QString kanta = LaskutusTietokannanPolku;
    LaskutusTietokannanPolku = lahde;
    ASSERT_TRUE(VieLaskutSiirtotiedostoon(QStringLiteral("101"), QStringLiteral("130"), siirtotiedosto()));
    LaskutusTietokannanPolku = kanta;
    for (int i = 1; i <= 10; ++i)
        lisaaLasku(kanta, i, QString::number(i), i);

    // Three rounds unless the variable gives another number. The first is the planned stop inside
    // a transaction and the others are random.
    const int erat = qEnvironmentVariableIsSet("KOLVEK_KATKAISUERAT") ? qEnvironmentVariableIntValue("KOLVEK_KATKAISUERAT")
                                                                      : 3;
    int tuotuja = 0;
    for (int era = 0; era < erat; ++era) {
        SCOPED_TRACE("erä " + std::to_string(era));
        // Connections opened by the previous round's checks are closed, so the child does not meet
        // locks held by this program.
        jet::CloseAllDatabases();
        QList<std::pair<QString, QString>> muuttujat = {{QString::fromLatin1(Tuoja), kanta},
                                                        {QStringLiteral("KOLVEK_SIIRTOTIEDOSTO"), siirtotiedosto()}};
        if (era == 0)
            muuttujat.append({QStringLiteral("KOLVEK_PYSAHDY"), QStringLiteral("1")});
        const std::unique_ptr<QProcess> lapsi = kaynnistaLapsi(tamaTesti(), muuttujat);
        ASSERT_TRUE(lapsi->waitForStarted(120000));
        const QByteArray odotettu = era == 0 ? QByteArray("kesken\n") : QByteArray("tuotu\n");
        // For the random rounds, 0 to 3 finished imports are waited for. With 0 the child is
        // killed as soon as it has started, perhaps before it has opened the database.
        const int kertaa = era == 0 ? 1 : int(QRandomGenerator::global()->bounded(4));
        QByteArray tuloste;
        // Output can arrive in pieces or several lines at a time, so the whole text is collected
        // and counted again after each read. The wait is bounded, and the check after the loop
        // reports a child that fell silent.
        while (tuloste.count(odotettu) < kertaa) {
            tuloste += lapsi->readAll();
            if (tuloste.count(odotettu) < kertaa && !lapsi->waitForReadyRead(120000))
                break;
        }
        tuloste += lapsi->readAll();
        ASSERT_GE(tuloste.count(odotettu), kertaa) << tuloste.toStdString();
        lapsi->kill();
        ASSERT_TRUE(lapsi->waitForFinished(120000));
        // A child that ended by itself had a failing check or ran out of rounds, and the kill then
        // tested nothing. Its output is added to the message to show why.
        ASSERT_EQ(lapsi->exitStatus(), QProcess::CrashExit) << (tuloste + lapsi->readAll()).toStdString();

        // The first read rolls back what the kill left of a transaction.
        const int otsikoita = int(luku(kanta, QStringLiteral("SELECT Count(*) FROM Laskuotsikot"))) - 10;
        // Ten headers were there at the start and every import adds 29. A remainder would mean
        // that part of a file came in.
        ASSERT_EQ(otsikoita % 29, 0) << otsikoita;
        const int kertoja = otsikoita / 29;
        // The first child was stopped before its transaction was committed, so none of what it had
        // inserted may be seen.
        if (era == 0) {
            EXPECT_EQ(kertoja, 0);
        }
        // Imports committed in earlier rounds must still be there: a kill may undo the one under
        // way but not those already finished.
        EXPECT_GE(kertoja, tuotuja);
        tuotuja = kertoja;
        const QStringList otsikot = sarake(kanta, QStringLiteral("Laskuotsikot"));
        // Turning the list into a set drops repeated values, so equal sizes mean that no
        // identifier occurs twice.
        EXPECT_EQ(QSet<QString>(otsikot.begin(), otsikot.end()).size(), otsikot.size());
        EXPECT_EQ(sarake(kanta, QStringLiteral("Tuoterivit")), otsikot);
        EXPECT_EQ(sarake(kanta, QStringLiteral("ALV-erittely")), otsikot);
        const QStringList reskontra = sarake(kanta, QStringLiteral("Reskontra"));
        EXPECT_EQ(QSet<QString>(reskontra.begin(), reskontra.end()).size(), reskontra.size());
        // The ledger has one row more for each import, the hand-typed one. Starting from ten of
        // both, two imports make 68 headers and 70 ledger rows.
        EXPECT_EQ(reskontra.size(), otsikot.size() + kertoja);
        const QStringList reskontratunnisteet = sarake(kanta, QStringLiteral("Reskontra"), QStringLiteral("Reskontratunniste"));
        EXPECT_EQ(QSet<QString>(reskontratunnisteet.begin(), reskontratunnisteet.end()).size(), reskontratunnisteet.size());
        EXPECT_EQ(luku(kanta, QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Laskunnumero = 'KÄSIN'")), kertoja);
    }
    std::printf("%d erää, %d tuontia\n", erat, tuotuja);
    EXPECT_TRUE(raportit.isEmpty());
}

// A full disk and a folder or lock file that may not be written are told in
// words that name the file or folder and what is wrong, with the numbers
// callers know them by: a settings file that fills the disk part-way
// through its rewrite, the import's copy of the file into a full temporary
// folder, the lock of a settings file or of a work file in a folder the
// user may not write in. A lock file another user's ended program left is
// no such file: it is taken and the write done. Root passes
// every permission check, so the rights are checked as a user's
// (KayttajanOikeudet).
TEST_F(SiirtoTuonti, AFullDiskOrAFileThatMayNotBeWrittenIsToldNamingTheFileOrFolder)
{
    const QString suljettu = yritysKansio() + QStringLiteral("suljettu");
    ASSERT_TRUE(QDir().mkpath(suljettu));
    // Long enough that half of it is still several blocks, so the limit set below is met in the
    // middle of the writing and not at its start.
    QByteArray suuri;
    for (int i = 0; i < 2000; ++i)
        suuri += QByteArray("Avain") + QByteArray::number(i) + " = arvo\r\n";
    const auto kirjoita = [](const QString& polku, const QByteArray& tavut) {
        QFile f(polku);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(tavut), tavut.size());
    };
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    const QString taynna = QStringLiteral(": tiedostoa %1 ei voitu kirjoittaa.");
    const QString kansioon = QStringLiteral(": kansioon %1 ei ole kirjoitusoikeutta.");
    // tee does the failing act, and numero and kuvaus are the error expected of it; 0 means that
    // it must succeed. vainPaakayttaja marks a case that needs root, because it gives a file to
    // another user.
    struct Tapaus {
        const char* nimi;
        std::function<void()> tee;
        int numero;
        QString kuvaus;
        bool vainPaakayttaja = false;
    };
    const std::vector<Tapaus> tapaukset = {
        {"a settings file filling the disk part-way",
         [&] {
             kirjoita(perus, suuri);
             // The limit on file size makes a write stop half-way, as a full disk does, without
             // filling one. It lasts until the end of the lambda, so the clean-up and the checks
             // write without it.
             testtuki::TiedostokokoRaja raja(static_cast<rlim_t>(suuri.size() / 2));
             se_IniKirjoita(perus, {}, QStringLiteral("Avain0"), QStringLiteral("uusi"));
         },
         61, vb::errorText(61) + taynna.arg(perus)},
        {"the import's copy into a full temporary folder",
         [&] {
             // Half the size of the transfer file, so its copy cannot be completed. The window
             // catches this error and makes a report of it, whereas the settings functions throw
             // theirs to the caller.
             testtuki::TiedostokokoRaja raja(static_cast<rlim_t>(ennen.size() / 2));
             tuo(siirtotiedosto());
         },
         61, vb::errorText(61) + taynna.arg(SiirtoTyokopio())},
        {"a settings file's lock in a folder not writable",
         [&] {
             kirjoita(suljettu + QStringLiteral("/perus.oma"), "A = 1\r\n");
             ::chmod(QFile::encodeName(suljettu).constData(), 0555);
             // Rights are given up last, after the folder has been closed, and are back when the
             // object goes out of scope. As root the write would succeed despite the folder's
             // mode.
             const testtuki::KayttajanOikeudet kayttajana;
             se_IniKirjoita(suljettu + QStringLiteral("/perus.oma"), {}, QStringLiteral("A"), QStringLiteral("2"));
         },
         70, vb::errorText(70) + kansioon.arg(suljettu)},
        {"a work file's lock in a folder not writable",
         [&] {
             ::chmod(QFile::encodeName(suljettu).constData(), 0555);
             const testtuki::KayttajanOikeudet kayttajana;
             fe_VaraaTyotiedosto(suljettu + QStringLiteral("/ktlapudb.tmp"));
         },
         70, vb::errorText(70) + kansioon.arg(suljettu)},
        // Its program has ended: the lock is taken and the write done.
        {"a lock file another user's program left",
         [&] {
             // The settings file and its lock file are both made beforehand, and the lock is then
             // given to user 65534. The writer may read it but not write to it, and must still
             // manage to take it over.
             kirjoita(perus, "A = 1\r\n");
             kirjoita(perus + QStringLiteral(".lock"), "");
             ::chmod(QFile::encodeName(perus + QStringLiteral(".lock")).constData(), 0644);
             ASSERT_EQ(::chown(QFile::encodeName(perus + QStringLiteral(".lock")).constData(), 65534, 65534), 0);
             const testtuki::KayttajanOikeudet kayttajana;
             se_IniKirjoita(perus, {}, QStringLiteral("A"), QStringLiteral("2"));
             EXPECT_EQ(fe_LueIniHiljaa(perus, {}, QStringLiteral("A")), QStringLiteral("2"));
         },
         0, QString(), true},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        if (t.vainPaakayttaja && ::geteuid() != 0)
            continue;
        const qsizetype raportteja = raportit.size();
        // Number 0 stands for no error, so a case that throws nothing is recognised after the try
        // block by the number it still has.
        vb::Error virhe(0);
        try {
            t.tee();
        } catch (const vb::Error& e) {
            virhe = e;
        }
        ::chmod(QFile::encodeName(suljettu).constData(), 0755);
        // The folder's rights are given back and the lock file is removed after every case,
        // whether it failed or not. The next case needs the folder writable, and so does the
        // removal of the test's folders.
        QFile::remove(perus + QStringLiteral(".lock"));
        if (t.numero == 0) {
            EXPECT_EQ(virhe.number(), 0);
            EXPECT_EQ(raportit.size(), raportteja);
            continue;
        }
        // Nothing was thrown, so exactly one new report must have been made. It is turned into an
        // error of the same kind, and the two ways of telling a failure are then checked by the
        // same two lines.
        if (virhe.number() == 0) {
            ASSERT_EQ(raportit.size(), raportteja + 1);
            virhe = vb::Error(raportit.back().numero, raportit.back().kuvaus);
        }
        EXPECT_EQ(virhe.number(), t.numero);
        EXPECT_EQ(virhe.description(), t.kuvaus);
    }
    // The import brought nothing.
    for (const QString& taulu : LaskuTaulut)
        EXPECT_EQ(sarake(LaskutusTietokannanPolku, taulu).size(), 40) << taulu.toStdString();
}

} // namespace
