// The look-up indexes of the billing database: made with a new file, added
// to a file of the landed layout at its first opening without changing a
// result, once, and by one of two programs opening the file at once.

#include "invoicing/database/laskutuskanta.h"

#include "invoicing/database/tilaustaulut.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "shared/state/ohjelmatila.h"
#include "support/kaksiohjelmaa.h"
#include "support/laskutuskantatesti.h"
#include "support/ohjelmatesti.h"

#include <QFile>
#include <sqlite3.h>

using namespace kolvek;
using namespace testtuki;

namespace {

// The order matters: luoLaskeutunut pairs these names by position with its list of layouts, so a
// table added or moved here must be added or moved there too.
const QStringList Taulut = {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra",
                            "Tilausotsikot", "Tilausrivit", "Laheteotsikot", "Laheterivit"};

// The indexes each table must have, by name.
QString odotetut(const QString& taulu)
{
    // The tests compare the names as one joined string, so an index made in another order fails
    // just as a missing one does.
    if (taulu == QLatin1String("Reskontra"))
        return QStringLiteral("avain_Reskontratunniste;avain_Laskuntunniste;avain_Laskunnumero;avain_Asiakasnumero;"
                              "avain_Tila;avain_Istunto;pvm_Viimeisin suorituspäivä;luku_Laskuntunniste;"
                              "luku_Reskontratunniste");
    if (taulu == QLatin1String("Tilausotsikot") || taulu == QLatin1String("Laheteotsikot"))
        return QStringLiteral("avain_Laskuntunniste;avain_Laskunnumero;luku_Laskuntunniste");
    // The two header tables have already returned above, so the prefixes catch only Tilausrivit
    // and Laheterivit, which go without the luku_ index.
    if (taulu.startsWith(QLatin1String("Tilaus")) || taulu.startsWith(QLatin1String("Lahete")))
        return QStringLiteral("avain_Laskuntunniste;avain_Laskunnumero");
    if (taulu == QLatin1String("Laskuotsikot"))
        return QStringLiteral("avain_Laskuntunniste;avain_Laskunnumero;pvm_Päivämäärä;luku_Laskuntunniste;"
                              "luku_Laskunnumero");
    // What is left is Tuoterivit and ALV-erittely. They differ from Laskuotsikot only in having no
    // luku_Laskunnumero.
    return QStringLiteral("avain_Laskuntunniste;avain_Laskunnumero;pvm_Päivämäärä;luku_Laskuntunniste");
}

// The statements of the journals, the payment journal and the look-ups.
const char* const Lauseet[] = {
    "SELECT * FROM [Laskuotsikot] WHERE (CDate([Päivämäärä]) BETWEEN DateValue('1.3.2026') AND "
    "DateValue('31.3.2026')) ORDER BY CDate([Päivämäärä]), Val([Laskunnumero])",
    "SELECT * FROM [ALV-erittely] WHERE (CDate([Päivämäärä]) BETWEEN DateValue('1.3.2026') AND "
    "DateValue('31.3.2026')) ORDER BY CDate([Päivämäärä]), Val([Laskunnumero])",
    "SELECT Tuoteryhmä, Sum([brutto mk]) AS [Verollinen myynti] FROM Tuoterivit WHERE CDate([Päivämäärä]) "
    "BETWEEN DateValue('1.2.2026') AND DateValue('30.4.2026') GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä",
    "SELECT * FROM [Reskontra] WHERE NOT ISNULL([Suorituksen tositenumero]) AND NOT ISNULL([Viimeisin "
    "suorituspäivä]) AND Trim([Viimeisin suorituspäivä]) <> '' AND (CDate([Viimeisin suorituspäivä]) BETWEEN "
    "DateValue('1.3.2026') AND DateValue('31.3.2026')) ORDER BY Val([Suorituksen tositenumero])",
    "SELECT * FROM Tuoterivit WHERE Laskuntunniste = '7' ORDER BY Val([Järjestys])",
    "SELECT * FROM Reskontra WHERE Asiakasnumero = '3' AND (Tila = 'A' OR Tila = 'O') ORDER BY Laskunnumero",
    "SELECT Laskuotsikot.Laskunnumero, Tuoterivit.Nimike FROM Laskuotsikot INNER JOIN Tuoterivit ON "
    "Laskuotsikot.Laskuntunniste = Tuoterivit.Laskuntunniste WHERE Laskuotsikot.Laskunnumero = '12'",
    "SELECT * FROM Tilausrivit WHERE Laskuntunniste = 'T4'",
};

// Each test puts a billing file in place, lets the opening or the index step run on it, and then
// compares three views of the file: its index names, the rows the statements give, and SQLite's
// plans for them. The helpers are static and take the path, so they work as well on a file other
// than the one LaskutusTietokannanPolku names.
class LaskutuskannanIndeksit : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        YritysKansio = yritysKansio();
        // Only the path is set here. The tests make the file themselves, either through the
        // program's own creation or with luoLaskeutunut.
        LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2026.zeb");
    }

    // A file as the landed program made it: the tables of the current
    // layout, no index, and rows over the year.
    static void luoLaskeutunut(const QString& polku)
    {
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        // Layouts by position in Taulut. TILAUSOTSIKOT stands twice because Laheteotsikot, the
        // seventh table, is made with the same columns as Tilausotsikot.
        const QString mallit[] = {LASKUOTSIKOT, TUOTERIVIT, ALV_ERITTELY, RESKONTRA,
                                  TILAUSOTSIKOT, TILAUSRIVIT, TILAUSOTSIKOT, LAHETERIVIT};
        for (int i = 0; i < Taulut.size(); ++i)
            luoTaulu(db, Taulut[i], sarakkeet(mallit[i]));
        // One transaction holds all the inserts, 310 of them, so the disk is waited for once and
        // not after each row.
        jet::Transaction tapahtuma(db);
        for (int i = 1; i <= 60; ++i) {
            const QString n = QString::number(i);
            // The day stays within 1 to 28, so it exists in every month. Row 1 gets 2.2.2026 and
            // row 60 gets 5.1.2026. March falls to rows 2, 14, 26, 38 and 50, so the March
            // journals have five invoices to find and to put in order.
            const QString pvm = QStringLiteral("%1.%2.2026").arg(i % 28 + 1).arg(i % 12 + 1);
            const QString asiakas = QString::number(i % 5);
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                      "Asiakasnumero, Loppusumma) VALUES (?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("S%1").arg(i % 3), n, n, pvm, asiakas, i * 10.5});
            db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste, Laskunnumero, Päivämäärä, "
                                      "[Yhteensä: brutto]) VALUES (?, ?, ?, ?)"),
                       {n, n, pvm, i * 10.5});
            // Järjestys runs against the order of insertion: the first row gets 2 and the second
            // 1. The statement for invoice 7 must therefore give Nimike 7/2 before Nimike 7/1, and
            // rows returned merely in the order they were stored would show.
            for (int r = 1; r <= 2; ++r)
                db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Laskuntunniste, Laskunnumero, Päivämäärä, "
                                          "Tuoteryhmä, Nimike, [brutto mk], Järjestys) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {n, n, pvm, QStringLiteral("R%1").arg((i + r) % 4), QStringLiteral("Nimike %1/%2").arg(i).arg(r),
                            i + r * 0.5, QString::number(3 - r)});
            // Every third is paid, on a day of its own; some never.
            const bool maksettu = i % 3 == 0;
            // Unpaid rows carry both forms of a missing payment day: Null for odd numbers and an
            // empty string for even ones. Row 1 gets Null, row 2 an empty string and row 3 the day
            // 4.3.2026. The payment journal has to pass over both forms and give the 20 paid rows,
            // whose days all fall in March.
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, "
                                      "Asiakasnumero, Laskunnumero, [Viimeisin suorituspäivä], "
                                      "[Suorituksen tositenumero], [Avoinna mk]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("S%1").arg(i % 3), n, n, maksettu ? QStringLiteral("M") : QStringLiteral("A"),
                        asiakas, n,
                        maksettu ? vb::Variant(QStringLiteral("%1.3.2026").arg(i % 28 + 1))
                                 : (i % 2 ? vb::Variant::Null() : vb::Variant(QString())),
                        maksettu ? vb::Variant(n) : vb::Variant::Null(), maksettu ? 0.0 : i * 10.5});
            // Ten rows, from 6 to 60, share the identifiers T0 to T4. T4, which the last statement
            // asks for, gets rows 24 and 54.
            if (i % 6 == 0) {
                db.Execute(QStringLiteral("INSERT INTO Tilausrivit (Laskuntunniste, Nimike) VALUES (?, ?)"),
                           {QStringLiteral("T%1").arg(i % 5), QStringLiteral("Tilattu %1").arg(i)});
            }
        }
        tapahtuma.Commit();
        db.Close();
    }

    // Each table's index names, ";" between, in the order made.
    static QString indeksit(const QString& polku, const QString& taulu)
    {
        // A table without indexes gives an empty string, which is what the tests expect of a file
        // fresh from luoLaskeutunut.
        return indeksienNimet(polku, taulu).join(u';');
    }

    // Every row every statement gives, in its order.
    static QStringList tulokset(const QString& polku)
    {
        jet::Database db = jet::OpenDatabase(polku, false, true);
        QStringList kaikki;
        for (const char* lause : Lauseet) {
            jet::Recordset rs = db.OpenRecordset(QString::fromUtf8(lause), jet::dbOpenSnapshot);
            QStringList rivit;
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList arvot;
                for (int i = 0; i < rs.Fields().Count(); ++i) {
                    const vb::Variant v = rs.Fields().Item(i).Value();
                    // Null is written as a word to keep it apart from an empty string. Customer 3
                    // has both among the open invoices: number 8 has an empty payment day and
                    // number 13 a Null one.
                    arvot << (v.isNull() ? QStringLiteral("Null") : vb::CStr(v));
                }
                rivit << arvot.join(u'|');
            }
            rs.Close();
            // The statement and its row count lead the line, so a failed comparison tells which
            // statement changed and whether rows were lost or only moved.
            kaikki << QString::fromUtf8(lause) + QStringLiteral(" => ") + QString::number(rivit.size()) + u':'
                          + rivit.join(u';');
        }
        db.Close();
        return kaikki;
    }

    // SQLite's plan for the statement, its lines joined.
    static QString suunnitelma(const QString& polku, const char* lause)
    {
        jet::Database db = jet::OpenDatabase(polku, false, true);
        const auto yhteys = db.connection();
        // The statements are in Jet's dialect, so the plan is asked for the SQLite text that the
        // connection makes of them, not for the text as written.
        const QByteArray sql =
            (QStringLiteral("EXPLAIN QUERY PLAN ") + yhteys->prepareQuery(QString::fromUtf8(lause)).sqlite).toUtf8();
        sqlite3_stmt* st = nullptr;
        QStringList rivit;
        // EXPLAIN QUERY PLAN describes the statement without running it. Its column 3 holds the
        // readable part, such as the name of the index used.
        if (sqlite3_prepare_v2(yhteys->handle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                rivit << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        }
        // Finalized before the database closes, since an unfinished statement keeps an SQLite
        // connection in use. When the prepare fails, st is still null, and finalizing null does
        // nothing.
        sqlite3_finalize(st);
        db.Close();
        return rivit.join(QStringLiteral(" / "));
    }
};

} // namespace

// Taulut also names the order and delivery tables, which have creation calls of their own, so all
// three calls must come before the loop.
TEST_F(LaskutuskannanIndeksit, ANewBillingDatabaseAndItsOrderTablesHaveTheirIndexes)
{
    ASSERT_TRUE(LuoSaveTietokantaNyt(LaskutusTietokannanPolku));
    ASSERT_TRUE(LuoTilaustaulut());
    ASSERT_TRUE(LuoLahetetaulut());
    for (const QString& taulu : Taulut)
        EXPECT_EQ(indeksit(LaskutusTietokannanPolku, taulu), odotetut(taulu)) << taulu.toStdString();
    EXPECT_TRUE(raportit.isEmpty());
}

// Takes the results and the plan of the bare file first, opens it as the program does, and then
// asks for the same rows through the new indexes. A second opening must find nothing to do.
TEST_F(LaskutuskannanIndeksit, AFileOfTheLandedLayoutGainsThemAtItsFirstOpeningWithTheSameResults)
{
    luoLaskeutunut(LaskutusTietokannanPolku);
    const QStringList ennen = tulokset(LaskutusTietokannanPolku);
    for (const QString& taulu : Taulut)
        ASSERT_EQ(indeksit(LaskutusTietokannanPolku, taulu), QString()) << taulu.toStdString();
    // The starting point for the plan checks below: before the opening the first journal reads its
    // table without an index.
    EXPECT_FALSE(suunnitelma(LaskutusTietokannanPolku, Lauseet[0]).contains(QLatin1String("INDEX")));

    se_KytkeLaskutuskanta();
    // The answer may be empty, and value_or(false) counts that as a failed opening.
    ASSERT_TRUE(LisaaKentatOtsikoihin().value_or(false));

    for (const QString& taulu : Taulut)
        EXPECT_EQ(indeksit(LaskutusTietokannanPolku, taulu), odotetut(taulu)) << taulu.toStdString();
    const QStringList jalkeen = tulokset(LaskutusTietokannanPolku);
    // Asserted, not just expected, because the loop below indexes both lists by the same number.
    ASSERT_EQ(jalkeen.size(), ennen.size());
    for (int i = 0; i < ennen.size(); ++i)
        EXPECT_EQ(jalkeen[i], ennen[i]);
    // Statement 6 is a join and stands twice, once for each side: the header is found by its
    // invoice number, and its rows then by Laskuntunniste. In the plan the index names carry their
    // table in front, which tells the indexes of the same name apart.
    const struct {
        int lause;
        const char* indeksi;
    } kaytetyt[] = {{0, "Laskuotsikot.pvm_Päivämäärä"},       {1, "ALV-erittely.pvm_Päivämäärä"},
                    {2, "Tuoterivit.pvm_Päivämäärä"},         {3, "Reskontra.pvm_Viimeisin suorituspäivä"},
                    {4, "Tuoterivit.avain_Laskuntunniste"},   {5, "Reskontra.avain_Asiakasnumero"},
                    {6, "Laskuotsikot.avain_Laskunnumero"},   {6, "Tuoterivit.avain_Laskuntunniste"},
                    {7, "Tilausrivit.avain_Laskuntunniste"}};
    for (const auto& k : kaytetyt)
        EXPECT_TRUE(suunnitelma(LaskutusTietokannanPolku, Lauseet[k.lause]).contains(QString::fromUtf8(k.indeksi)))
            << Lauseet[k.lause] << "\n" << suunnitelma(LaskutusTietokannanPolku, Lauseet[k.lause]).toStdString();

    // Made once: the next opening leaves the file as it is.
    const QByteArray tiedosto = lueTiedosto(LaskutusTietokannanPolku);
    ASSERT_TRUE(LisaaKentatOtsikoihin().value_or(false));
    // The bytes are compared, so indexes dropped and made again under the same names would show
    // too. EXPECT_TRUE keeps a failure from printing both files whole.
    EXPECT_TRUE(lueTiedosto(LaskutusTietokannanPolku) == tiedosto);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(LaskutuskannanIndeksit, AFileAnotherProgramIsWritingGetsThemAtTheNextOpeningWithoutAWord)
{
    luoLaskeutunut(LaskutusTietokannanPolku);
    const QStringList ennen = tulokset(LaskutusTietokannanPolku);
    {
        // Another workstation's save holds the write lock meanwhile.
        auto toinen = jet::sql::Connection::open(LaskutusTietokannanPolku);
        toinen->begin();
        // SQLite lets one connection write at a time, so from this update until the rollback
        // nobody else can add an index.
        toinen->execute(QStringLiteral("UPDATE Laskuotsikot SET Viitteemme = 'x' WHERE Laskuntunniste = '1'"));
        // Called on the same thread that holds the lock, so it has to give up and return: the
        // rollback that frees the file comes only after it.
        se_LisaaLaskutuskannanIndeksit(LaskutusTietokannanPolku);
        // Drops the lock and the changed reference together, so the second call meets the file as
        // luoLaskeutunut left it.
        toinen->rollback();
    }
    // The step that found the file locked must leave no index behind on any table.
    for (const QString& taulu : Taulut)
        EXPECT_EQ(indeksit(LaskutusTietokannanPolku, taulu), QString()) << taulu.toStdString();
    EXPECT_TRUE(raportit.isEmpty());

    se_LisaaLaskutuskannanIndeksit(LaskutusTietokannanPolku);
    for (const QString& taulu : Taulut)
        EXPECT_EQ(indeksit(LaskutusTietokannanPolku, taulu), odotetut(taulu)) << taulu.toStdString();
    EXPECT_EQ(tulokset(LaskutusTietokannanPolku), ennen);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// The same test body runs in the parent and in the child programs. The children open the shared
// file at once and check their own opening; the parent prepares the file for each round and judges
// it afterwards.
TEST_F(LaskutuskannanIndeksit, TwoProgramsOpeningTheSameOldFileAtOnceBothGoOnAndItGainsEachIndexOnce)
{
    const QString nimi = QStringLiteral("yhteinen.zeb");
    if (KaksiOhjelmaa::lapsena()) {
        // Replaces the path from SetUp, so that the children open the one file the parent made and
        // not one in a folder of their own.
        LaskutusTietokannanPolku = KaksiOhjelmaa::kansio() + nimi;
        se_KytkeLaskutuskanta();
        KaksiOhjelmaa::lahtoviiva();
        // Both children expect success, so the one that comes second to the indexes must not take
        // that for a failure.
        EXPECT_TRUE(LisaaKentatOtsikoihin().value_or(false));
        // And the file reads on at once.
        EXPECT_EQ(tulokset(LaskutusTietokannanPolku).size(), std::size(Lauseet));
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        // Without this return a child would go on to the parent's rounds and start children
        // itself.
        return;
    }
    const QString polku = yritysKansio() + nimi;
    // An unset, unreadable, zero or negative value gives the usual two rounds.
    const int kierroksia = qEnvironmentVariableIntValue("KOLVEK_KIERROKSET") > 0
                               ? qEnvironmentVariableIntValue("KOLVEK_KIERROKSET")
                               : 2;
    for (int kierros = 0; kierros < kierroksia; ++kierros) {
        SCOPED_TRACE(kierros);
        // Connections to the last round's file must be closed before it is removed; one kept open
        // can block the removal or go on reading the deleted file.
        jet::CloseAllDatabases();
        QFile::remove(polku);
        luoLaskeutunut(polku);
        const QStringList ennen = tulokset(polku);
        // Closed again after reading the results, so that the parent holds nothing when the
        // children open the file.
        jet::CloseAllDatabases();
        // On the first round there may be nothing to remove, and QFile::remove then just returns
        // false.
        for (const char* rooli : {"A", "B"})
            QFile::remove(yritysKansio() + QString::fromLatin1(rooli) + QStringLiteral(".lahto"));

        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();

        for (const QString& taulu : Taulut)
            EXPECT_EQ(indeksit(polku, taulu), odotetut(taulu)) << taulu.toStdString();
        EXPECT_EQ(tulokset(polku), ennen);
        jet::Database db = jet::OpenDatabase(polku, false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Laskuotsikot"), jet::dbOpenSnapshot);
        // The 60 invoices luoLaskeutunut wrote: none lost and none doubled.
        EXPECT_EQ(rs(0).Value().toStringOr(), QStringLiteral("60"));
        rs.Close();
        sqlite3_stmt* st = nullptr;
        // A sound file gives the single row "ok", while a damaged one gives a description of its
        // first problem there, so reading one row is enough. The check also finds index entries
        // that do not match the rows.
        ASSERT_EQ(sqlite3_prepare_v2(db.connection()->handle(), "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
        db.Close();
    }
}
