// The database helpers on real database files in the test's folders: the
// record-set copy, the rebuild and rescue, the compaction, the reorders and
// the small tests.

#include "shared/database/tietokannat.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/errors.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "support/kaksiohjelmaa.h"
#include "support/ohjelmatesti.h"
#include "support/vaurio.h"

#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <sys/stat.h>

using namespace kolvek;

namespace {

// Every row of the table in its read order, each value with its type.
QStringList rivit(const QString& polku, const QString& taulu)
{
    // Shared and read-only, so the helper can read a file that a test still holds open through a
    // connection of its own.
    jet::Database db = jet::OpenDatabase(polku, false, true);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [%1]").arg(taulu), jet::dbOpenSnapshot);
    QStringList tulos;
    while (!rs.Eof()) {
        QStringList r;
        for (int i = 0; i < rs.Fields().Count(); ++i) {
            const vb::Variant v = rs(i).Value();
            // The type number stands before the value, so equal texts of different types stay
            // apart. A text "heti" gives "8:heti", a LONG 5 gives "3:5" and a Null gives
            // "1:<Null>", while an empty text gives "8:". The tests compare whole rows in this
            // form, such as "3:5|8:uusi|1:<Null>".
            r << QStringLiteral("%1:%2").arg(int(v.type())).arg(v.toStringOr(QStringLiteral("<Null>")));
        }
        tulos << r.join(u'|');
        rs.MoveNext();
    }
    db.Close();
    return tulos;
}

// Tables (without the engine's own) with each field's name, type, size and
// attributes.
QStringList rakenne(const QString& polku)
{
    jet::Database db = jet::OpenDatabase(polku, false, true);
    QStringList tulos;
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        const jet::TableDef t = taulut.Item(i);
        if (t.Name().startsWith(QLatin1String("MSys")))
            continue;
        QStringList kentat;
        for (int j = 0; j < t.Fields().Count(); ++j) {
            const jet::Field k = t.Fields().Item(j);
            // A text field of 255 comes out as "Nimi 10 255 34". The attributes are DAO's sum of
            // bits: 32 for updatable plus 1 for fixed or 2 for variable length, so a LONG shows 33
            // and a TEXT 34. A changed bit therefore fails a comparison as surely as a changed
            // type.
            kentat << QStringLiteral("%1 %2 %3 %4").arg(k.Name()).arg(k.Type()).arg(k.Size()).arg(k.Attributes());
        }
        tulos << t.Name() + QStringLiteral(": ") + kentat.join(QStringLiteral(", "));
    }
    db.Close();
    return tulos;
}

// Unlike rakenne, this keeps the engine's own MSys tables in the list, so a caller that wants an
// exact list has to filter them out.
QStringList taulunimet(const QString& polku)
{
    jet::Database db = jet::OpenDatabase(polku, false, true);
    QStringList nimet;
    for (int i = 0; i < db.TableDefs().Count(); ++i)
        nimet << db.TableDefs().Item(i).Name();
    db.Close();
    return nimet;
}

// An unchanged inode number tells that new contents were written into the existing file. A file
// renamed over the old one would bring its own number. The result is 0 when the file cannot be
// read with stat.
ino_t inodi(const QString& polku)
{
    struct stat s {};
    return ::stat(QFile::encodeName(polku).constData(), &s) == 0 ? s.st_ino : 0;
}

// The base of the fixtures below. It gives them paths in the test's company folder, a ready
// billing database and the textual forms of rows and reports that the tests compare.
class Tietokannat : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        // The code under test reads the company folder from this global. The compaction test that
        // passes a bare file name depends on it.
        YritysKansio = yritysKansio();
    }

    QString kanta(const char* nimi) const { return yritysKansio() + QString::fromLatin1(nimi); }
    // The work files "~<pohja>.kolvek-….tmp" in the company folder.
    QStringList tyotiedostot(const char* pohja) const
    {
        // For "korjapu" the pattern is "~korjapu.kolvek-*", so the varying part of the name does
        // not matter. The fixed name "~korjapu.tmp" does not match it, which is why tests check
        // that one separately.
        return QDir(yritysKansio()).entryList({u'~' + QString::fromLatin1(pohja) + QStringLiteral(".kolvek-*")},
                                              QDir::Files | QDir::Hidden | QDir::System);
    }

    // A billing database as the program keeps one: headers, rows, the VAT
    // breakdown and the ledger, with Finnish letters, Nulls, a memo, dates,
    // and the free pages that deleted invoices leave behind.
    QString laskutustietokanta(int laskuja = 400)
    {
        // The database is returned closed, as the compaction leaves a file alone while this
        // program has it open. With the default 400 invoices, 320 headers and 960 rows remain
        // after the deletes, and 400 records in both the VAT breakdown and the ledger.
        const QString polku = kanta("lasku2007.zeb");
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral(
            "CREATE TABLE [Laskuotsikot] (Istunto TEXT (255), Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
            "Päivämäärä TEXT (255), Asiakasnumero TEXT (255), Laskutusnimi TEXT (255), Eräpäivä TEXT (255), "
            "Viitenumero TEXT (255), [Ale %] DOUBLE, Loppusumma DOUBLE, Lisätiedot MEMO)"));
        db.Execute(QStringLiteral(
            "CREATE TABLE [Tuoterivit] (Laskuntunniste TEXT (255), Tuotenumero TEXT (255), Nimike TEXT (255), "
            "Määrä DOUBLE, [a-hinta] DOUBLE, [alv %] DOUBLE, [brutto mk] DOUBLE, Järjestys TEXT (255))"));
        // The field names hold a colon and spaces, and the table name a hyphen, so they need the
        // brackets. They also put such names through the copying of definitions in the compaction.
        db.Execute(QStringLiteral("CREATE TABLE [ALV-erittely] (Laskuntunniste TEXT (255), "
                                  "[Kanta 1: peruste] DOUBLE, [Yhteensä: brutto] DOUBLE)"));
        db.Execute(QStringLiteral("CREATE TABLE [Reskontra] (Reskontratunniste LONG, Laskuntunniste TEXT (255), "
                                  "Tila SHORT, [Laskun pvm] DATETIME, [Avoinna mk] DOUBLE)"));
        {
            // One transaction covers the six inserts of every invoice, 2400 with the default
            // count, and nothing is committed before the loop has ended.
            jet::Transaction t(db);
            for (int i = 1; i <= laskuja; ++i) {
                const QString id = QString::number(i);
                // The discount is Null for every seventh invoice and otherwise 0, 2.5 or 5:
                // invoice 7 gets Null and invoice 8 gets 8 % 3 * 2.5 = 5. A Null and a zero both
                // occur, so a copy that mixed them up would show.
                const vb::Variant ale = i % 7 == 0 ? vb::Variant::Null() : vb::Variant(i % 3 * 2.5);
                // The values follow the column order of the CREATE TABLE. The last one, the memo,
                // is filled for every fourth invoice with 600 letters and the invoice number, more
                // than a TEXT (255) could hold, and is Null for the others.
                db.Execute(QStringLiteral("INSERT INTO [Laskuotsikot] VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                           {QStringLiteral("1.2.2007 10:%1").arg(i % 60), id, QString::number(1000 + i),
                            QStringLiteral("%1.3.2007").arg(i % 28 + 1), QString::number(i % 40),
                            i % 2 ? QStringLiteral("Öljy-Äijät Oy") : QStringLiteral("Åke Ab"),
                            i % 5 ? QStringLiteral("14.3.2007") : QStringLiteral("heti"),
                            QString::number(12340 + i), ale, 122.3 + i,
                            i % 4 ? vb::Variant::Null() : vb::Variant(QString(600, u'ä') + id)});
                // Quantity, price and gross grow with the row number: row 2 has 2 pieces, 20.5 and
                // 25.02.
                for (int r = 1; r <= 3; ++r)
                    db.Execute(QStringLiteral("INSERT INTO [Tuoterivit] VALUES (?,?,?,?,?,?,?,?)"),
                               {id, QStringLiteral("T%1").arg(r), QStringLiteral("Nimike %1/%2").arg(i).arg(r),
                                double(r), 10.25 * r, 22.0, 12.51 * r, QString::number(r)});
                db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] VALUES (?,?,?)"), {id, 100.0 + i, 122.0 + i});
                // The state runs through 2, 3, 1, and an open amount is left where the number
                // divides by three: invoice 3 has state 1 and 125.3 open, invoice 4 has state 2
                // and 0.
                db.Execute(QStringLiteral("INSERT INTO [Reskontra] VALUES (?,?,?,?,?)"),
                           {i, id, i % 3 + 1, vb::Variant::fromDate(39142.0 + i), i % 3 ? 0.0 : 122.3 + i});
            }
            t.Commit();
        }
        // The identifiers are text, so VAL turns them into numbers before Mod. A fifth of the
        // invoices goes, here and from the headers below. The space they free is what lets the
        // compaction tests expect a smaller file.
        db.Execute(QStringLiteral("DELETE FROM [Tuoterivit] WHERE VAL(Laskuntunniste) Mod 5 = 0"));
        db.Execute(QStringLiteral("DELETE FROM [Laskuotsikot] WHERE VAL(Laskuntunniste) Mod 5 = 0"));
        db.Close();
        return polku;
    }

    QStringList kaikkiRivit(const QString& polku)
    {
        QStringList kaikki;
        // The table's name goes in ahead of its rows, so rows that ended up in another table would
        // not compare as equal.
        for (const char* t : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            kaikki << QString::fromLatin1(t) << rivit(polku, QString::fromUtf8(t));
        return kaikki;
    }

    // A report in the form "2006 euro se_KopioiRsTauluksi": calling line, module, routine. The
    // error number is left out, so a test that cares about it reads the report itself.
    QStringList raporttirivit() const
    {
        QStringList r;
        for (const Virheraportti& v : raportit)
            r << QStringLiteral("%1 %2 %3").arg(v.kutsurivi).arg(v.moduuli, v.rutiini);
        return r;
    }
};

// --- record set into a table ------------------------------------------------

TEST_F(Tietokannat, ARecordSetIsCopiedIntoANewTableWithoutItsBooleanFields)
{
    const QString lahde = kanta("lahde.zoc");
    const QString kohde = kanta("kohde.tmp");
    {
        jet::Database db = jet::CreateDatabase(lahde, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE [Asiakkaat] (Nimi TEXT (50), Muistio MEMO, Kielto BIT, "
                                  "Luku SHORT, Numero LONG, Summa DOUBLE, Pvm DATETIME)"));
        db.Execute(QStringLiteral("INSERT INTO [Asiakkaat] VALUES ('Äijä Oy', ?, True, 3, 70000, 1.25, #3/1/2007#)"),
                   {QString(400, u'm')});
        // The second row is Null wherever the copy could turn a Null into an empty text or a zero.
        db.Execute(QStringLiteral("INSERT INTO [Asiakkaat] VALUES (Null, Null, False, Null, 2, Null, Null)"));
        db.Close();
        jet::Database k = jet::CreateDatabase(kohde, JetKieliasetus);
        // The target already has a table of this name with another column and a row of its own.
        // The copy has to replace it, not add to it.
        k.Execute(QStringLiteral("CREATE TABLE [Kopio] (Vanha TEXT (255))"));
        k.Execute(QStringLiteral("INSERT INTO [Kopio] VALUES ('pois')"));
        k.Close();
    }
    jet::Database db = jet::OpenDatabase(lahde);
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Asiakkaat"));
    se_KopioiRsTauluksi(rs, kohde, QStringLiteral("Kopio"));
    // The copy reads the caller's own record set, not a clone, and leaves it past the last record.
    // A caller that wants to go on using it has to move it back first.
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(raportit.isEmpty());

    // The Boolean field is neither created nor copied; the text column is
    // 255 long whatever the source size.
    EXPECT_EQ(rakenne(kohde), QStringList{QStringLiteral("Kopio: Nimi 10 255 34, Muistio 12 0 34, Luku 3 2 33, "
                                                         "Numero 4 4 33, Summa 7 8 33, Pvm 8 8 33")});
    // The same fields as in the copy, in the same order and without Kielto, so that the rows can
    // be compared as they stand. They are put together below in the form that rivit uses.
    jet::Recordset vertailu = db.OpenRecordset(QStringLiteral("SELECT Nimi, Muistio, Luku, Numero, Summa, Pvm FROM Asiakkaat"),
                                               jet::dbOpenSnapshot);
    QStringList lahteenRivit;
    while (!vertailu.Eof()) {
        QStringList r;
        // The six fields of the SELECT above; the two have to change together.
        for (int i = 0; i < 6; ++i) {
            const vb::Variant v = vertailu(i).Value();
            r << QStringLiteral("%1:%2").arg(int(v.type())).arg(v.toStringOr(QStringLiteral("<Null>")));
        }
        lahteenRivit << r.join(u'|');
        vertailu.MoveNext();
    }
    EXPECT_EQ(rivit(kohde, QStringLiteral("Kopio")), lahteenRivit);

    // An empty set gives an empty table with every column.
    jet::Recordset tyhja = db.OpenRecordset(QStringLiteral("SELECT Nimi, Summa FROM Asiakkaat WHERE Numero = 0"));
    // The numbers in the table are 70000 and 2, so the condition finds no record. This variant
    // answers whether the copy succeeded; se_KopioiRsTauluksi returns nothing and a failure shows
    // in the reports.
    EXPECT_TRUE(fe_OnnistuikoKopioiRsTauluksi(tyhja, kohde, QStringLiteral("Tyhja")));
    EXPECT_TRUE(rivit(kohde, QStringLiteral("Tyhja")).isEmpty());
    // The file now holds Kopio as well, so the new table is looked for among the others.
    EXPECT_TRUE(rakenne(kohde).contains(QStringLiteral("Tyhja: Nimi 10 255 34, Summa 7 8 33")));
    db.Close();
}

// Source and target are the same file here, and the record set stays open on it during the copy.
// Both failures must leave the old target table with its old row: one comes at the creation of the
// table, the other after rows have begun to go in.
TEST_F(Tietokannat, AFailedCopyLeavesTheDatabaseAsItWas)
{
    const QString polku = kanta("kopio.tmp");
    jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
    db.Execute(QStringLiteral("CREATE TABLE [Lahde] (Nimi TEXT (255))"));
    db.Execute(QStringLiteral("INSERT INTO [Lahde] VALUES ('ensin')"));
    db.Execute(QStringLiteral("CREATE TABLE [kopio] (Vanha TEXT (255))"));
    db.Execute(QStringLiteral("INSERT INTO [kopio] VALUES ('säilyy')"));
    db.Execute(QStringLiteral("CREATE TABLE [Kohde] (Vanha TEXT (255))"));
    db.Execute(QStringLiteral("INSERT INTO [Kohde] VALUES ('säilyy myös')"));
    db.Close();

    // A table found only in another letter case is not replaced: the
    // creation fails, and nothing changes.
    jet::Database l = jet::OpenDatabase(polku);
    jet::Recordset rs = l.OpenRecordset(QStringLiteral("Lahde"));
    EXPECT_FALSE(fe_OnnistuikoKopioiRsTauluksi(rs, polku, QStringLiteral("Kopio")));
    EXPECT_EQ(rivit(polku, QStringLiteral("kopio")), QStringList{QStringLiteral("8:säilyy")});

    // A value that does not fit fails the copy half-way: the old table of
    // that name is back, whole.
    jet::Recordset pitka = l.OpenRecordset(QStringLiteral("SELECT String(300, 'x') AS Nimi FROM Lahde"));
    // The copy makes its text columns 255 long, so the 300 letters do not fit. By then the old
    // Kohde has already been replaced, and its return shows that the replacement is undone
    // together with the failed insert.
    se_KopioiRsTauluksi(pitka, polku, QStringLiteral("Kohde"));
    EXPECT_EQ(rivit(polku, QStringLiteral("Kohde")), QStringList{QStringLiteral("8:säilyy myös")});
    l.Close();

    // Both variants report the same calling line and module, and the routine name tells them
    // apart. A failed copy gives one report and throws nothing to the caller.
    EXPECT_EQ(raporttirivit(), (QStringList{QStringLiteral("2006 euro fe_OnnistuikoKopioiRsTauluksi"),
                                            QStringLiteral("2006 euro se_KopioiRsTauluksi")}));
}

// --- rebuild and rescue -------------------------------------------------------

class Pelastus : public Tietokannat {
protected:
    // A customer file with one table of many field types, one with a counter, and a zzRajattu,
    // which a rebuild leaves out. It is returned closed, since a rescue in place refuses a file
    // that this program has open.
    QString korttitiedosto()
    {
        const QString polku = kanta("asiakas.zoc");
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE [Asiakkaat] (Nimi TEXT (255), Numero TEXT (20), Paikka TEXT (40), "
                                  "Muistio1 MEMO, [Ostanut mk] DOUBLE, Kielto BIT, Luotu DATETIME, Luku SHORT)"));
        db.Execute(QStringLiteral("CREATE TABLE [Maksuehdot] (Tunnus COUNTER, Ehto TEXT (255), Päiviä LONG)"));
        db.Execute(QStringLiteral("CREATE TABLE [zzRajattu] (Nimi TEXT (255))"));
        db.Execute(QStringLiteral("INSERT INTO [Asiakkaat] VALUES ('Öljy Oy', '10', '00100 HELSINKI', ?, 12.5, True, "
                                  "#2/3/2007 10:30:00#, 7)"),
                   {QString(1000, u'ö')});
        // An empty text beside Nulls: Paikka has to come back as "8:" and Numero as "1:<Null>",
        // not both as the same.
        db.Execute(QStringLiteral("INSERT INTO [Asiakkaat] VALUES ('Åke Ab', Null, '', Null, Null, False, Null, Null)"));
        // The counter numbers the terms 1 to 4 in this order. With number 2 deleted below, 1, 3
        // and 4 are left.
        for (const char* ehto : {"14 pv netto", "7 pv -2%", "heti", "30 pv netto"})
            db.Execute(QStringLiteral("INSERT INTO [Maksuehdot] (Ehto, Päiviä) VALUES (?, 14)"), {QString::fromUtf8(ehto)});
        // A gap in the counter: its values are keys and must stay.
        db.Execute(QStringLiteral("DELETE FROM [Maksuehdot] WHERE Tunnus = 2"));
        db.Execute(QStringLiteral("INSERT INTO [zzRajattu] VALUES ('pois')"));
        db.Close();
        return polku;
    }
};

// The rebuild writes a new file beside the source, so the two can be compared table by table
// afterwards.
TEST_F(Pelastus, TheRebuildKeepsTypesSizesRowsAndCounterValues)
{
    const QString lahde = korttitiedosto();
    const QString kohde = kanta("uusi.zoc");
    // Something already stands at the target's name, and it is no database. The rebuild has to
    // replace it instead of trying to open it.
    kirjoitaTiedosto(kohde, "vanha roska");

    se_PelastaTietokanta(lahde, kohde);
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();

    QStringList nimet = taulunimet(kohde);
    // The engine's own tables are dropped from the list, so the comparison is exact: a zzRajattu
    // carried over would fail it.
    nimet.removeIf([](const QString& n) { return n.startsWith(QLatin1String("MSys")); });
    EXPECT_EQ(nimet, (QStringList{QStringLiteral("Asiakkaat"), QStringLiteral("Maksuehdot")}));
    QStringList odotettu = rakenne(lahde);
    // This counts on zzRajattu being the last of the source's tables in the list. A table added to
    // korttitiedosto that lists after it would make this remove the wrong one.
    odotettu.removeLast(); // zzRajattu
    EXPECT_EQ(rakenne(kohde), odotettu);
    for (const char* t : {"Asiakkaat", "Maksuehdot"})
        EXPECT_EQ(rivit(kohde, QString::fromLatin1(t)), rivit(lahde, QString::fromLatin1(t))) << t;
    // New counter values go on from the old ones.
    jet::Database db = jet::OpenDatabase(kohde);
    db.Execute(QStringLiteral("INSERT INTO [Maksuehdot] (Ehto) VALUES ('uusi')"));
    // The rows kept 1, 3 and 4, so the next value is 5. Had the rebuild numbered the rows afresh,
    // the new row would get 4, and filling the gap would give 2. Päiviä was not given and is Null.
    EXPECT_EQ(rivit(kohde, QStringLiteral("Maksuehdot")).last(), QStringLiteral("3:5|8:uusi|1:<Null>"));
    db.Close();
}

// The rescue builds a new database in a work file first and touches the original after that has
// succeeded. The test follows a good file, a file that is no database and a file still open.
TEST_F(Pelastus, ARescueInPlaceReplacesTheFileOnlyWhenTheRebuildSucceeds)
{
    const QString polku = korttitiedosto();
    const QStringList ennen = rivit(polku, QStringLiteral("Asiakkaat"));
    const ino_t alkuperainen = inodi(polku);
    se_PelastaTietokantaPaikallaan(polku);
    EXPECT_EQ(rivit(polku, QStringLiteral("Asiakkaat")), ennen);
    // Written back into the same file: another program's connection to it
    // stays good.
    EXPECT_EQ(inodi(polku), alkuperainen);
    // The missing zzRajattu proves that the rebuild really took place; the rows and the inode
    // would be the same in a file left untouched.
    EXPECT_FALSE(taulunimet(polku).contains(QStringLiteral("zzRajattu")));
    EXPECT_FALSE(QFile::exists(kanta("~pelapu.tmp")));
    EXPECT_TRUE(tyotiedostot("pelapu").isEmpty());

    // A file that is no database: the rebuild fails and reports, and the
    // file stays exactly as it was.
    const QString rikki = kirjoitaTiedosto(kanta("rikki.zeb"), QByteArray(5000, 'x'));
    se_PelastaTietokantaPaikallaan(rikki);
    EXPECT_EQ(lueTiedosto(rikki), QByteArray(5000, 'x'));
    EXPECT_FALSE(QFile::exists(kanta("~pelapu.tmp")));
    EXPECT_TRUE(tyotiedostot("pelapu").isEmpty());
    // The one report bears the name of the rebuild that the rescue in place runs. The rescue adds
    // none of its own, and the good file before it gave none.
    EXPECT_EQ(raporttirivit(), QStringList{QStringLiteral("2049 euro se_PelastaTietokanta")});

    // Never under a connection of this program.
    jet::Database auki = jet::OpenDatabase(polku);
    // This refusal is thrown to the caller, unlike the failed rebuild above, which ends up in the
    // reports. The connection has to stay open until after the call for the refusal to come.
    EXPECT_THROW(se_PelastaTietokantaPaikallaan(polku), vb::Error);
    auki.Close();
}

// --- compaction ---------------------------------------------------------------

TEST_F(Tietokannat, CompactionKeepsEveryRowOfABillingDatabase)
{
    const QString polku = laskutustietokanta();
    const QStringList ennen = kaikkiRivit(polku);
    const QStringList rakenneEnnen = rakenne(polku);
    const qint64 kokoEnnen = QFileInfo(polku).size();
    QFile::setPermissions(polku, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Read back instead of using the value set above, because Qt adds the current user's rights to
    // the ones it returns. The file gets a group right but none for others, so a copy made with
    // default rights would be likely to differ.
    const QFile::Permissions oikeudet = QFile::permissions(polku);

    // A bare name is taken in the company folder.
    KorjaaTietokanta(QStringLiteral("lasku2007.zeb"));

    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
    EXPECT_EQ(kaikkiRivit(polku), ennen);
    EXPECT_EQ(rakenne(polku), rakenneEnnen);
    // The deleted invoices left free pages, and the compacted file does without them.
    EXPECT_LT(QFileInfo(polku).size(), kokoEnnen);
    EXPECT_EQ(QFile::permissions(polku), oikeudet);
    EXPECT_EQ(jet::OpenDatabase(polku).locale(), JetKieliasetus);
    EXPECT_FALSE(QFile::exists(kanta("~korjapu.tmp")));
    EXPECT_TRUE(tyotiedostot("korjapu").isEmpty());
    // The bare name must not lead to a work file in the program's folder either.
    EXPECT_FALSE(QFile::exists(ohjelmaKansio() + QStringLiteral("~korjapu.tmp")));
}

// A known condition of the disk is told in a box naming the file; any other
// failure is reported.
TEST_F(Tietokannat, AFailureBetweenTheCompactionStepsLeavesTheFileAsItWas)
{
    const QString polku = laskutustietokanta(60);
    const QByteArray ennen = lueTiedosto(polku);
    // The steps at which the listener breaks the compaction: once the compacted copy exists, and
    // once it has been checked. Both come before the original is written, so the file has to be
    // the same byte for byte in the four rounds.
    for (const QString& kohta : {QStringLiteral("tiivistetty"), QStringLiteral("tarkistettu")}) {
        for (const int virhe : {3043, 71}) {
            SCOPED_TRACE(kohta.toStdString() + " " + std::to_string(virhe));
            raportit.clear();
            // A stale copy of an earlier run is no obstacle, and goes; what
            // stands at the old fixed name is the user's.
            kirjoitaTiedosto(kanta("~korjapu.kolvek-0vanha00.tmp"), "vanha");
            kirjoitaTiedosto(kanta("~korjapu.tmp"), "oma");
            // The listener is called with the name of the step and throws out of the middle of the
            // compaction. It refers to the loop's own variables, so it is set anew in each round
            // and removed after the loop, before the next compaction.
            se_AsetaKorjauksenVaiheKuuntelija([&](const QString& vaihe) {
                if (vaihe == kohta && virhe == 3043)
                    jet::sql::raiseJet(3043, {});
                if (vaihe == kohta)
                    vb::raise(virhe);
            });
            // The box has to be expected before the call that shows it. The path is resolved
            // because the message names the file in that form.
            if (virhe == 3043)
                forms::seams::expectMessage(QStringLiteral("Tietokantaa '") + vb::resolvePath(polku) +
                                            QStringLiteral("' ei voitu tiivistää:\nLevy- tai verkkovirhe.\n\n"
                                                           "Tietokanta jäi ennalleen."));
            KorjaaTietokanta(polku);
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(lueTiedosto(polku), ennen);
            EXPECT_FALSE(QFile::exists(kanta("~korjapu.kolvek-0vanha00.tmp")));
            EXPECT_EQ(lueTiedosto(kanta("~korjapu.tmp")), "oma");
            EXPECT_TRUE(QDir(vb::folderPart(polku)).entryList({QStringLiteral("~korjapu.kolvek-*")}).isEmpty());
            if (virhe == 3043) {
                EXPECT_TRUE(raportit.isEmpty());
                continue;
            }
            ASSERT_EQ(raportit.size(), 1);
            // The report of error 71 bears the names LrkAloitus and KorjaaTietokanta and a fixed
            // calling line, whichever step failed.
            EXPECT_EQ(raportit[0].kutsurivi, 7391);
            EXPECT_EQ(raportit[0].moduuli, QStringLiteral("LrkAloitus"));
            EXPECT_EQ(raportit[0].rutiini, QStringLiteral("KorjaaTietokanta"));
            EXPECT_EQ(raportit[0].numero, 71);
        }
    }
    // And without the failure the same file compacts.
    se_AsetaKorjauksenVaiheKuuntelija({});
    // The last round ended with error 71 and left its report here, which would fail the check for
    // an empty list below.
    raportit.clear();
    const QStringList rivitEnnen = kaikkiRivit(polku);
    KorjaaTietokanta(polku);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(kaikkiRivit(polku), rivitEnnen);
}

// A damaged database is not replaced by a copy that lacks rows, nor does its
// repair run what its stored definitions carry: the loss is told in a box
// and the database stays as it was.
TEST_F(Tietokannat, RepairingADamagedDatabaseReportsTheLossAndKeepsTheOriginal)
{
    // A second database that has nothing to do with the repair. It must stay the same byte for
    // byte, and the file at the other path must not come into being.
    const QString muu = kanta("muu.zeb");
    const QString tehty = kanta("tehty.zeb");
    {
        jet::Database m = jet::CreateDatabase(muu, JetKieliasetus);
        m.Execute(QStringLiteral("CREATE TABLE [Asiakkaat] (Nimi TEXT (20))"));
        m.Execute(QStringLiteral("INSERT INTO [Asiakkaat] VALUES ('toinen yritys')"));
        m.Close();
    }
    const QByteArray muuEnnen = lueTiedosto(muu);
    const QString polku = laskutustietokanta(300);
    // Adds SQL statements after the stored definition of one table. If the repair ran that
    // definition as a script, it would attach muu and empty its Asiakkaat, and create the file
    // tehty. The checks at the end look for both effects.
    testtuki::lisaaMaaritelmaan(polku, QStringLiteral("ALV-erittely"),
                                QStringLiteral("; ATTACH '%1' AS m; DELETE FROM m.Asiakkaat; ATTACH '%2' AS u; "
                                               "CREATE TABLE u.t (a)")
                                    .arg(muu, tehty));
    testtuki::turmeleLoppu(polku);
    // Taken after both changes, so the file is later compared with its damaged state and not with
    // the sound one.
    const QByteArray ennen = lueTiedosto(polku);

    // The expected text is a part of the message. What could not be read follows the colon and
    // depends on the damage, so the box is looked at more closely below.
    forms::seams::expectMessage(QStringLiteral("Tietokantaa '") + vb::resolvePath(polku) +
                                QStringLiteral("' ei voitu tiivistää:\nTietokanta '") + vb::resolvePath(polku) +
                                QStringLiteral("' on vioittunut. Sen tiivistetystä kopiosta puuttuu se, mitä ei "
                                               "voitu lukea: "));
    KorjaaTietokanta(polku);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
    // The loss is told as a number of rows. The number itself is not fixed here, just that rows
    // are mentioned.
    EXPECT_TRUE(forms::seams::shownBoxes().last().prompt.contains(QStringLiteral(" riviä")))
        << forms::seams::shownBoxes().last().prompt.toStdString();
    EXPECT_TRUE(forms::seams::shownBoxes().last().prompt.endsWith(QStringLiteral("\n\nTietokanta jäi ennalleen.")));
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
    EXPECT_EQ(lueTiedosto(polku), ennen);
    EXPECT_FALSE(QFile::exists(kanta("~korjapu.tmp")));
    EXPECT_TRUE(tyotiedostot("korjapu").isEmpty());
    EXPECT_EQ(lueTiedosto(muu), muuEnnen);
    EXPECT_FALSE(QFile::exists(tehty));
}

// Three reasons for leaving a file alone: open in this program, held by another user, and
// read-only. The first two pass without a message or a report; the last is told in a box.
TEST_F(Tietokannat, ADatabaseInUseIsNotCompacted)
{
    const QString polku = laskutustietokanta(20);
    const ino_t alkuperainen = inodi(polku);

    // Open in this program: left alone, and what is written through the
    // open database is in the file afterwards.
    {
        jet::Database auki = jet::OpenDatabase(polku);
        KorjaaTietokanta(polku);
        // Written through the connection that was open during the call. Had the file been replaced
        // under it, this row would be missing when the file is opened again below.
        auki.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste) VALUES ('myöhemmin')"));
        auki.Close();
    }
    EXPECT_EQ(inodi(polku), alkuperainen);
    EXPECT_EQ(rivit(polku, QStringLiteral("ALV-erittely")).last(), QStringLiteral("8:myöhemmin|1:<Null>|1:<Null>"));

    // Held exclusively by another user: silently skipped.
    jet::sql::Connection::setBusyTimeout(50);
    {
        // Holds the file until the block ends, so the compaction runs while the lock is in force.
        // The short timeout set before it keeps the wait for the lock brief.
        auto muualla = jet::sql::Connection::open(polku, true, false);
        KorjaaTietokanta(polku);
    }
    // The timeout is set on the class and not on one connection, so without this line the 50 would
    // stay in force for the tests that follow.
    jet::sql::Connection::setBusyTimeout(3000);
    EXPECT_EQ(inodi(polku), alkuperainen);
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();

    // A read-only database is told and left as it is.
    const QByteArray ennen = lueTiedosto(polku);
    vb::setReadOnly(polku, true);
    // Just the beginning of the message is given; the reason after the colon is left open.
    forms::seams::expectMessage(QStringLiteral("Tietokantaa '") + vb::resolvePath(polku) +
                                QStringLiteral("' ei voitu tiivistää:\n"));
    KorjaaTietokanta(polku);
    vb::setReadOnly(polku, false);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(lueTiedosto(polku), ennen);
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
}

// The compaction at a period's opening while another workstation has the
// file open: that program goes on reading and writing the same file, and
// what it writes afterwards stays (a file renamed over it left that
// program on the old one, its writes refused).
TEST_F(Tietokannat, AnotherProgramWithTheFileOpenGoesOnAfterTheCompaction)
{
    using testtuki::KaksiOhjelmaa;
    // The same test body runs in the parent and in two child programs. The children take this
    // branch, A as the one that compacts and the other as the one that has the file open, and both
    // return before the parent's part.
    if (KaksiOhjelmaa::lapsena()) {
        // The file that the parent built, in the folder it handed over. The child must not build a
        // database of its own.
        const QString polku = KaksiOhjelmaa::kansio() + QStringLiteral("lasku2007.zeb");
        const QString tiivistetty = KaksiOhjelmaa::kansio() + QStringLiteral("tiivistetty");
        if (KaksiOhjelmaa::rooli() == QLatin1String("A")) {
            // The other program opens the file and counts its rows before it comes to its own call
            // of this. The test relies on A being held here until then; otherwise the compaction
            // could run before the file is open elsewhere.
            KaksiOhjelmaa::lahtoviiva();
            KorjaaTietokanta(polku);
            EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
            // An empty file as the sign that the compaction has returned. It is made even if the
            // check above failed, so the other program does not wait in vain.
            QFile(tiivistetty).open(QIODevice::WriteOnly);
            return;
        }
        jet::Database db = jet::OpenDatabase(polku);
        // Counts through the connection opened before the compaction. The record set is closed
        // before returning, so no unfinished read holds the file while A works.
        const auto maara = [&] {
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM [ALV-erittely]"),
                                                 jet::dbOpenSnapshot);
            const long n = rs(0).Value().toLong();
            rs.Close();
            return n;
        };
        const long ennen = maara();
        KaksiOhjelmaa::lahtoviiva();
        // Waits at most a minute for the sign. The ASSERT after the loop tells a timeout from a
        // finished compaction.
        const QDeadlineTimer loppu(60000);
        while (!QFileInfo::exists(tiivistetty) && !loppu.hasExpired())
            QThread::msleep(5);
        ASSERT_TRUE(QFileInfo::exists(tiivistetty));
        EXPECT_EQ(maara(), ennen);
        // A write through the old connection after the compaction. The parent looks for this row
        // once both programs have ended.
        db.Execute(QStringLiteral("INSERT INTO [ALV-erittely] (Laskuntunniste) VALUES ('jälkeen')"));
        db.Close();
        return;
    }
    const QString polku = laskutustietokanta(200);
    const qint64 koko = QFileInfo(polku).size();
    const ino_t alkuperainen = inodi(polku);
    // The parent must have no connection of its own left when the children start, as the file is
    // to be open in the one child alone.
    jet::CloseAllDatabases();
    {
        KaksiOhjelmaa ohjelmat(yritysKansio());
        ohjelmat.odota();
    }
    EXPECT_LT(QFileInfo(polku).size(), koko);
    // The smaller size shows that the compaction was not skipped, and the same inode that it wrote
    // into the file the other program had open.
    EXPECT_EQ(inodi(polku), alkuperainen);
    EXPECT_EQ(rivit(polku, QStringLiteral("ALV-erittely")).last(), QStringLiteral("8:jälkeen|1:<Null>|1:<Null>"));
    EXPECT_FALSE(QFile::exists(kanta("~korjapu.tmp")));
    EXPECT_TRUE(tyotiedostot("korjapu").isEmpty());
}

// --- reordering -----------------------------------------------------------------

class Jarjestys : public Tietokannat {
protected:
    // Makes the target Asiakkaat and the source zzRajattu with the same columns, since the refill
    // selects * from the source. The row 'vanha' in the target has to disappear in a refill that
    // succeeds and stay in one that fails.
    void SetUp() override
    {
        Tietokannat::SetUp();
        polku = kanta("asiakas.zoc");
        jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
        for (const char* t : {"Asiakkaat", "zzRajattu"})
            db.Execute(QStringLiteral("CREATE TABLE [%1] (Nimi TEXT (255), Numero TEXT (20), Paikka TEXT (40))")
                           .arg(QString::fromLatin1(t)));
        db.Execute(QStringLiteral("INSERT INTO [Asiakkaat] VALUES ('vanha', '1', '')"));
        db.Close();
    }
    // Fills the source table. A row may be given short: value() returns an empty string for a
    // missing cell.
    void tayta(const QList<QStringList>& r)
    {
        jet::Database db = jet::OpenDatabase(polku);
        for (const QStringList& rivi : r)
            db.Execute(QStringLiteral("INSERT INTO [zzRajattu] VALUES (?, ?, ?)"),
                       {rivi.value(0), rivi.value(1), rivi.value(2)});
        db.Close();
    }
    QStringList nimet() const
    {
        QStringList n;
        for (const QString& r : rivit(polku, QStringLiteral("Asiakkaat")))
            n << r.section(u'|', 0, 0).mid(2);
        return n;
    }
    QString polku;
};

// The five customers are chosen so that the orders differ. Numero as text would run 100, 12, 20,
// 3, 4, but by value 3, 4, 12, 20, 100; and Auto has the highest postal code but the first town.
TEST_F(Jarjestys, TheTableIsRefilledInTheRequestedOrder)
{
    const QList<QStringList> asiakkaat{
        {QStringLiteral("Öljy"), QStringLiteral("12"), QStringLiteral("00100 HELSINKI")},
        {QStringLiteral("Auto"), QStringLiteral("3"), QStringLiteral("99999 ESPOO")},
        {QStringLiteral("Zeta"), QStringLiteral("100"), QStringLiteral("33100 TAMPERE")},
        {QStringLiteral("Äijä"), QStringLiteral("20"), QStringLiteral("00200 ESPOO")},
        {QStringLiteral("Bemari"), QStringLiteral("4"), QStringLiteral("00300 ESPOO")},
    };
    struct Tapaus {
        QString kentta, jarjestys, toinen;
        QStringList odotettu;
        // What the second field's name is after the call. The function may write to it: an empty
        // one becomes "Nimi" in the ascending town order, a given "Numero" stays, and in the
        // orders by name and number it stays empty.
        QString toinenJalkeen;
    };
    // In the last case the towns run down from TAMPERE to ESPOO, while the three in ESPOO follow
    // Numero upwards as text: "20" before "3" before "4". The second field thus takes neither the
    // falling direction nor the numeric order.
    const Tapaus tapaukset[] = {
        {QStringLiteral("Nimi"), QStringLiteral("ASC"), {},
         {QStringLiteral("Auto"), QStringLiteral("Bemari"), QStringLiteral("Zeta"), QStringLiteral("Äijä"),
          QStringLiteral("Öljy")}, {}},
        {QStringLiteral("Nimi"), QStringLiteral("DESC"), {},
         {QStringLiteral("Öljy"), QStringLiteral("Äijä"), QStringLiteral("Zeta"), QStringLiteral("Bemari"),
          QStringLiteral("Auto")}, {}},
        {QStringLiteral("Numero"), QStringLiteral("NUMEERINEN"), {},
         {QStringLiteral("Auto"), QStringLiteral("Bemari"), QStringLiteral("Öljy"), QStringLiteral("Äijä"),
          QStringLiteral("Zeta")}, {}},
        // By the town, not the postal code; equal towns by name.
        {QStringLiteral("Paikka"), QStringLiteral("PAIKKANOUSEVA"), {},
         {QStringLiteral("Auto"), QStringLiteral("Bemari"), QStringLiteral("Äijä"), QStringLiteral("Öljy"),
          QStringLiteral("Zeta")}, QStringLiteral("Nimi")},
        {QStringLiteral("Paikka"), QStringLiteral("PAIKKALASKEVA"), QStringLiteral("Numero"),
         {QStringLiteral("Zeta"), QStringLiteral("Öljy"), QStringLiteral("Äijä"), QStringLiteral("Auto"),
          QStringLiteral("Bemari")}, QStringLiteral("Numero")},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.jarjestys.toStdString());
        tayta(asiakkaat);
        // A copy that the function can change, since the parameter is passed by reference and the
        // cases are constant.
        QString toinen = t.toinen;
        se_PalautaTauluAakkostettuna(polku, QStringLiteral("Asiakkaat"), QStringLiteral("zzRajattu"), t.kentta, toinen,
                                     t.jarjestys);
        EXPECT_EQ(nimet(), t.odotettu);
        EXPECT_EQ(toinen, t.toinenJalkeen);
        EXPECT_FALSE(fe_OnkoTaulu(polku, QStringLiteral("zzRajattu")));
        jet::Database db = jet::OpenDatabase(polku);
        // A reorder that succeeds drops the source table, so it is made again for the next round's
        // tayta.
        db.Execute(QStringLiteral("CREATE TABLE [zzRajattu] (Nimi TEXT (255), Numero TEXT (20), Paikka TEXT (40))"));
        db.Close();
    }
    EXPECT_TRUE(raportit.isEmpty()) << raporttirivit().join(u',').toStdString();
}

// One run in which every value has a number and one with a Null. The first must pass without a
// box, the second shows one and still refills the table.
TEST_F(Jarjestys, NumericOrderSortsByTheLeadingNumberAndFallsBackToTextOrderOnlyForANull)
{
    // Val reads "1a" as 1 and a word or a blank as 0: no message.
    tayta({{QStringLiteral("kaksi"), QStringLiteral("2")},
           {QStringLiteral("kymmenen"), QStringLiteral("10")},
           {QStringLiteral("yksi"), QStringLiteral("1")},
           {QStringLiteral("yksi a"), QStringLiteral("1a")},
           {QStringLiteral("sana"), QStringLiteral("abc")},
           {QStringLiteral("tyhjä"), QStringLiteral(" ")}});
    se_PalautaTauluJarjestettyna(polku, QStringLiteral("Asiakkaat"), QStringLiteral("zzRajattu"),
                                 QStringLiteral("Numero"), QStringLiteral("NUMEERINEN"));
    const QStringList jarjestetty = nimet();
    // The slices below count on six names: two with the value 0, two with 1, and then 2 and 10.
    // With fewer, the iterators would run past the end of the list, so the test stops here.
    ASSERT_EQ(jarjestetty.size(), 6);
    // Equal numbers in either order.
    EXPECT_EQ(QSet<QString>(jarjestetty.begin(), jarjestetty.begin() + 2),
              (QSet<QString>{QStringLiteral("sana"), QStringLiteral("tyhjä")}));
    EXPECT_EQ(QSet<QString>(jarjestetty.begin() + 2, jarjestetty.begin() + 4),
              (QSet<QString>{QStringLiteral("yksi"), QStringLiteral("yksi a")}));
    EXPECT_EQ(jarjestetty.mid(4), (QStringList{QStringLiteral("kaksi"), QStringLiteral("kymmenen")}));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_FALSE(fe_OnkoTaulu(polku, QStringLiteral("zzRajattu")));

    // A Null has no number: the user is told and the text order is used.
    jet::Database db = jet::OpenDatabase(polku);
    db.Execute(QStringLiteral("CREATE TABLE [zzRajattu] (Nimi TEXT (255), Numero TEXT (20), Paikka TEXT (40))"));
    db.Close();
    tayta({{QStringLiteral("a"), QStringLiteral("12")}, {QStringLiteral("b"), QStringLiteral("3")}});
    db = jet::OpenDatabase(polku);
    // Written directly as NULL, because a cell left out in tayta is an empty string, and Val reads
    // a blank as 0.
    db.Execute(QStringLiteral("INSERT INTO [zzRajattu] VALUES ('c', NULL, '')"));
    db.Close();
    forms::seams::expectMessage(QStringLiteral("kentässä Numero muitakin kuin numeerisia arvoja"));
    se_PalautaTauluJarjestettyna(polku, QStringLiteral("Asiakkaat"), QStringLiteral("zzRajattu"),
                                 QStringLiteral("Numero"), QStringLiteral("NUMEERINEN"));
    // The text order puts the Null first and "12" before "3"; by value b would come before a.
    EXPECT_EQ(nimet(), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("NUMEERINEN AAKKOSTUS EI ONNISTU !"));
    EXPECT_TRUE(raportit.isEmpty());
}

// A refill empties the target, inserts the source's rows in order and then drops the source. A
// failure on the way has to leave the target's old row and the source table in place.
TEST_F(Jarjestys, AFailedReorderLeavesBothTablesAsTheyWere)
{
    // A source whose rows do not fit the target: the refill fails after
    // the target was emptied, and the emptying is undone.
    jet::Database db = jet::OpenDatabase(polku);
    // One column more than the target has, so that INSERT with SELECT * cannot succeed.
    db.Execute(QStringLiteral("CREATE TABLE [zzLeveampi] (Nimi TEXT (255), Numero TEXT (20), Paikka TEXT (40), "
                              "Ylimaarainen TEXT (255))"));
    db.Execute(QStringLiteral("INSERT INTO [zzLeveampi] VALUES ('x', '1', '', 'y')"));
    db.Close();
    QString toinen;
    se_PalautaTauluAakkostettuna(polku, QStringLiteral("Asiakkaat"), QStringLiteral("zzLeveampi"),
                                 QStringLiteral("Nimi"), toinen, QStringLiteral("ASC"));
    EXPECT_EQ(nimet(), QStringList{QStringLiteral("vanha")});
    EXPECT_TRUE(fe_OnkoTaulu(polku, QStringLiteral("zzLeveampi")));

    // A missing target: the source stays.
    tayta({{QStringLiteral("a")}});
    // Without a second field the order has just the one, as the reported statement below shows: it
    // ends at [Nimi] ASC with no comma after it.
    se_PalautaTauluAakkostettunaZyn(polku, QStringLiteral("Puuttuu"), QStringLiteral("zzRajattu"),
                                    QStringLiteral("Nimi"), QStringLiteral("ASC"), QString(), QString());
    EXPECT_TRUE(fe_OnkoTaulu(polku, QStringLiteral("zzRajattu")));

    ASSERT_EQ(raportit.size(), 2);
    // These reports are filled differently from the others: the module holds the function's name
    // after "euro:", and the routine holds the SQL statement that failed. A change in how the
    // statement is put together therefore shows here.
    EXPECT_EQ(raportit[0].kutsurivi, 2012);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("euro:se_PalautaTauluAakkostettuna"));
    EXPECT_EQ(raportit[0].rutiini,
              QStringLiteral("INSERT INTO [Asiakkaat] SELECT * FROM [zzLeveampi] ORDER BY [Nimi] ASC"));
    EXPECT_EQ(raportit[1].moduuli, QStringLiteral("euro:se_PalautaTauluAakkostettunaZyn"));
    EXPECT_EQ(raportit[1].rutiini,
              QStringLiteral("INSERT INTO [Puuttuu] SELECT * FROM [zzRajattu] ORDER BY [Nimi] ASC"));
}

// The names are repeated so that the second field decides: the two rows with "a" come with 2
// before 1, and "b" comes last although it was inserted first.
TEST_F(Jarjestys, TwoFieldsOrderTheTableEachInItsOwnDirection)
{
    tayta({{QStringLiteral("b"), QStringLiteral("1")},
           {QStringLiteral("a"), QStringLiteral("2")},
           {QStringLiteral("a"), QStringLiteral("1")}});
    se_PalautaTauluAakkostettunaZyn(polku, QStringLiteral("Asiakkaat"), QStringLiteral("zzRajattu"),
                                    QStringLiteral("Nimi"), QStringLiteral("ASC"), QStringLiteral("Numero"),
                                    QStringLiteral("DESC"));
    QStringList r;
    for (const QString& rivi : rivit(polku, QStringLiteral("Asiakkaat")))
        r << rivi.section(u'|', 0, 1);
    EXPECT_EQ(r, (QStringList{QStringLiteral("8:a|8:2"), QStringLiteral("8:a|8:1"), QStringLiteral("8:b|8:1")}));
    EXPECT_TRUE(raportit.isEmpty());
}

// --- small tests --------------------------------------------------------------

TEST_F(Tietokannat, TableRecordAndCounterChecksAnswerAndReportWhatIsMissing)
{
    const QString polku = kanta("testit.tmp");
    jet::Database db = jet::CreateDatabase(polku, JetKieliasetus);
    db.Execute(QStringLiteral("CREATE TABLE [Rivit] (Id COUNTER, Nimi TEXT (255))"));
    db.Execute(QStringLiteral("CREATE TABLE [Tyhja] (Nimi TEXT (255))"));
    db.Execute(QStringLiteral("INSERT INTO [Rivit] (Nimi) VALUES ('a')"));
    db.Execute(QStringLiteral("INSERT INTO [Rivit] (Nimi) VALUES ('b')"));

    EXPECT_TRUE(fe_OnkoTaulu(polku, QStringLiteral("Rivit")));
    // The name is compared by letter case, which fits the copy above, where a table in another
    // case is not taken for the target. The engine's own tables count as tables too, as the next
    // check shows.
    EXPECT_FALSE(fe_OnkoTaulu(polku, QStringLiteral("rivit")));
    EXPECT_TRUE(fe_OnkoTaulu(polku, QStringLiteral("MSysAsetukset")));
    EXPECT_TRUE(fe_OnkoTietueita(polku, QStringLiteral("Rivit")));
    EXPECT_FALSE(fe_OnkoTietueita(polku, QStringLiteral("Tyhja")));
    // The second argument may be a SELECT as well as a table's name.
    EXPECT_FALSE(fe_OnkoTietueita(polku, QStringLiteral("SELECT * FROM Rivit WHERE Nimi = 'c'")));
    EXPECT_TRUE(raportit.isEmpty());
    // A plain no is not reported, as the empty list just above shows. A file that cannot be opened
    // and a table that cannot be read also answer no, but leave a report with "path:table" as its
    // routine.
    EXPECT_FALSE(fe_OnkoTaulu(kanta("puuttuu.tmp"), QStringLiteral("Rivit")));
    EXPECT_FALSE(fe_OnkoTietueita(polku, QStringLiteral("EiOle")));
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raportit[0].rutiini, kanta("puuttuu.tmp") + QStringLiteral(":Rivit"));
    EXPECT_EQ(raportit[1].kutsurivi, 2025);
    EXPECT_EQ(raportit[1].rutiini, polku + QStringLiteral(":EiOle"));

    jet::Recordset tyhja = db.OpenRecordset(QStringLiteral("Tyhja"));
    // identical compares the type too, so the answer has to be a Boolean Variant and not a number
    // or a Null.
    EXPECT_TRUE(fe_RsOnkoTietueita(tyhja).identical(vb::Variant(false)));
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Rivit"));
    rs.MoveLast();
    rs.MoveNext();
    // The record set stands past its last record here. The test moves it to the first one to find
    // the answer, so a caller loses its position but can read at once.
    EXPECT_TRUE(fe_RsOnkoTietueita(rs).identical(vb::Variant(true)));
    EXPECT_EQ(rs(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("a"));
    // A clone in DAO begins without a current record; the test gives it one, as the name read
    // below shows.
    jet::Recordset klooni = rs.Clone();
    EXPECT_TRUE(fe_RsOnkoTietueita(klooni).toBool());
    EXPECT_EQ(klooni(QStringLiteral("Nimi")).Value().toString(), QStringLiteral("a"));
    // A record set that was never opened answers False instead of raising an error.
    EXPECT_TRUE(fe_RsOnkoTietueita(jet::Recordset()).identical(vb::Variant(false)));

    const jet::Fields kentat = db.TableDefs().Item(QStringLiteral("Rivit")).Fields();
    // Field 0 is the COUNTER and field 1 a text. The answer comes from the field's attribute bits,
    // and a Null in their place counts as no counter.
    EXPECT_TRUE(fe_OnkoLaskuriKentta(vb::Variant(int(kentat.Item(0).Attributes()))));
    EXPECT_FALSE(fe_OnkoLaskuriKentta(vb::Variant(int(kentat.Item(1).Attributes()))));
    EXPECT_FALSE(fe_OnkoLaskuriKentta(vb::Variant::Null()));
    db.Close();
}

} // namespace
