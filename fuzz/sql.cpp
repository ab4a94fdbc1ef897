// The Jet SQL parser and translator on a statement, run on a small database.
// A statement that parses is translated against the database's tables; one
// that translates runs there through the layer (Execute, or a record set
// whose every row is read) in a transaction that is rolled back. A file
// named by IN is refused before anything runs, so the input reaches no file
// but the scratch database.

#include "tuki.h"

#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/jet/sql/parser.h"
#include "platform/jet/sql/translator.h"

#include <QHash>
#include <memory>

using namespace sumeistus;

namespace {

// Tables shaped as the program's own (the statement fixtures use them), a
// few rows each with mixed case, Finnish letters, Nulls, empty texts, and
// dates that are no dates.
const char* const aineisto[] = {
    "CREATE TABLE Laskuotsikot (Istunto TEXT (255), Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
    "Päivämäärä TEXT (255), Asiakasnumero TEXT (255), Laskutusnimi TEXT (255), Eräpäivä TEXT (255), "
    "Viitenumero TEXT (255), Viitteemme TEXT (255), [Ale %] DOUBLE, [Ale mk] DOUBLE, Loppusumma DOUBLE)",
    "INSERT INTO Laskuotsikot VALUES ('s1','1','100','15.1.2007','10','Öljy Oy','29.1.2007','1232','PK',0,0,122)",
    "INSERT INTO Laskuotsikot VALUES ('s1','2','99K','20.1.2007','11','auto Ab','heti','1245','pk',0,0,61)",
    "INSERT INTO Laskuotsikot VALUES ('s3','10','102','1.3.2007','12','Ärrä ky',Null,'1261','PK',Null,0,50)",
    "CREATE TABLE Tuoterivit (Istunto TEXT (255), Laskuntunniste TEXT (255), Laskunnumero TEXT (255), "
    "Päivämäärä TEXT (255), Asiakasnumero TEXT (255), Tuotenumero TEXT (255), Tuoteryhmä TEXT (255), "
    "Nimike TEXT (255), Määrä DOUBLE, Yksikkö TEXT (255), [a-hinta] DOUBLE, [yhteensä mk] DOUBLE, "
    "[ale %] DOUBLE, [ale mk] DOUBLE, [netto mk] DOUBLE, [alv %] DOUBLE, [alv mk] DOUBLE, "
    "[brutto mk] DOUBLE, [kp-tili] TEXT (255), Järjestys TEXT (255))",
    "INSERT INTO Tuoterivit VALUES ('s1','1','100','15.1.2007','10','T1','Öljyt','Moottoriöljy',2,'l',50,100,0,0,"
    "100,22,22,122,'3000','1')",
    "INSERT INTO Tuoterivit VALUES ('s2','3','101','5.2.2007','10','T3','Auto','Lamppu',1,'kpl',0,0,0,0,0,22,0,0,"
    "'3010','1')",
    "INSERT INTO Tuoterivit VALUES ('s3','10','102','1.3.2007','12','T2','AUTO','Pyyhkijä',-1,'kpl',50,-50,0,0,"
    "-50,22,-11,-61,'3000',Null)",
    "INSERT INTO Tuoterivit VALUES ('','20','','2.4.2007','10','T1','Öljyt','',3,'l',50,150,0,0,150,22,33,183,'','')",
    "SELECT * INTO Tilausrivit FROM Tuoterivit WHERE Tuotenumero <> 'T3'",
    "CREATE TABLE Reskontra (Laskuntunniste TEXT (255), Reskontratunniste TEXT (255), Tila TEXT (255), "
    "Asiakasnumero TEXT (255), Laskunnumero TEXT (255), [Laskun pvm] TEXT (255), Eräpäivä TEXT (255), "
    "[Laskutettu mk] DOUBLE, [Avoinna mk] DOUBLE, [Asiakkaan nimi] TEXT (255), Karhupäivä TEXT (255))",
    "INSERT INTO Reskontra VALUES ('1','1','1','10','100','15.1.2007','29.1.2007',122,122,'Öljy Oy','01.02.2007')",
    "INSERT INTO Reskontra VALUES ('2','2','5','11','99K','20.1.2007','heti',61,0,'auto Ab',Null)",
    "INSERT INTO Reskontra VALUES ('3','3','2','10','101','5.2.2007','',244,100,'','')",
    "INSERT INTO Reskontra VALUES ('10','4','1','12','102','1.3.2007',Null,50,50,'Ärrä ky','x')",
    "CREATE TABLE Asiakkaat (Nimi TEXT (255), Osoite TEXT (255), Paikka TEXT (255), Numero TEXT (255), "
    "Alennus DOUBLE, Muistio1 MEMO)",
    "INSERT INTO Asiakkaat VALUES ('Öljy Oy','Tie 1','33100 Tampere','10',0,'0123')",
    "INSERT INTO Asiakkaat VALUES ('auto Ab','Katu 2','00100 Helsinki','11',5,Null)",
    "INSERT INTO Asiakkaat VALUES ('Beta','Kuja 4','00100 Helsinki','9',0,'rivi 1\r\nrivi 2')",
    "CREATE TABLE Rahoitusennuste (Pvm DATETIME, Tyyppi TEXT(255), Selite TEXT(255), Summa DOUBLE, Ennuste DOUBLE)",
    "INSERT INTO Rahoitusennuste VALUES (DateValue('1.2.2007'),'myynti','Öljy Oy',122,Null)",
    "INSERT INTO Rahoitusennuste VALUES (Null,Null,'ohi',-5.5,1)",
    "CREATE TABLE [pvk01_laskutuspäiväkirja] (Tositenumero LONG, Paivamaara TEXT (11), Tositelaji TEXT (8), "
    "Debet TEXT (8), Kredit TEXT (8), Summa DOUBLE, Tunniste TEXT(1))",
    "INSERT INTO [pvk01_laskutuspäiväkirja] VALUES (1,'1.1.2007','M','1910','****',100,'a')",
    "INSERT INTO [pvk01_laskutuspäiväkirja] VALUES (2,Null,Null,'****','1700',60.25,Null)",
    "CREATE TABLE Tyypit (Id COUNTER, Teksti TEXT(10), Muistio MEMO, Tavu BYTE, Pieni INTEGER, Luku LONG, "
    "Reaali SINGLE, Summa DOUBLE, Raha CURRENCY, Pvm DATETIME, Kylla BIT)",
    "INSERT INTO Tyypit (Teksti, Muistio, Tavu, Pieni, Luku, Reaali, Summa, Raha, Pvm, Kylla) "
    "VALUES ('ÅÄÖ', 'pitkä', 255, -32768, 2147483647, 1.5, -0.1, 922337203685477.5807, 2.5, True)",
    "INSERT INTO Tyypit (Teksti, Luku, Pvm, Kylla) VALUES ('10', -1, -657434, False)",
    "INSERT INTO Tyypit (Teksti) VALUES (Null)",
    "CREATE INDEX Tekstin ON Tyypit (Teksti)",
};

// The translator's view of the database: its own tables and no file.
class Luettelo : public jet::sql::Catalog {
public:
    // Keeps only a reference, so the connection must outlive the object. The fuzz entry makes a
    // new one for each input, which means no schema cached here is carried over a rakenna that
    // replaces the database.
    explicit Luettelo(jet::sql::Connection& c) : m_c(c) {}

    // Looks a name up in the cache first, then among the connection's tables, and gives null for
    // another database or an unknown name. The pointer returned belongs to m_taulut and is good
    // only while this object lives.
    const jet::sql::TableSchema* table(const QString& db, const QString& name) override
    {
        if (db != QLatin1String("main"))
            return nullptr;
        // Names match without regard to case, so "Reskontra" and "RESKONTRA" share one entry. A
        // name that is not found is not cached and goes through the table list again next time.
        const QString avain = name.toLower();
        auto it = m_taulut.constFind(avain);
        if (it != m_taulut.constEnd())
            return it->get();
        for (const QString& t : m_c.tableNames()) {
            if (t.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // The schema sits on the heap behind a shared pointer because the hash may move its
            // entries as it grows; pointers already handed out stay good.
            auto s = std::make_shared<jet::sql::TableSchema>();
            // The database's own spelling, not the one the statement used.
            s->name = t;
            s->db = QStringLiteral("main");
            s->columns = m_c.columns(t);
            m_taulut.insert(avain, s);
            return s.get();
        }
        return nullptr;
    }

    // A blank path means the open database and gives "main", the one name table() answers to.
    // Another path raises error 3024, which makes the translation fail and ends the input before
    // the transaction begins.
    QString attach(const QString& path) override
    {
        if (path.trimmed().isEmpty())
            return QStringLiteral("main");
        vb::raise(3024, path);
    }

private:
    jet::sql::Connection& m_c;
    QHash<QString, std::shared_ptr<jet::sql::TableSchema>> m_taulut;
};

jet::Database tietokanta;
// Taken when the database is built and compared after each rollback, to notice a table left behind
// or lost.
qsizetype taulujaAlussa = 0;

// Makes the scratch database from nothing: once at start, and again when an input could not be
// undone.
void rakenna()
{
    const QString polku = kansio() + QStringLiteral("sql.zeb");
    // Closed before the file is removed, so that no open connection still holds the old one.
    jet::CloseAllDatabases();
    QFile::remove(polku);
    tietokanta = jet::CreateDatabase(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    // The order of the statements matters: SELECT INTO copies Tuoterivit after its four rows are
    // in, and leaves Tilausrivit with three, without 'T3'. No hiljaa here, so an error in a
    // statement is not swallowed.
    for (const char* lause : aineisto)
        tietokanta.Execute(QString::fromUtf8(lause), jet::dbFailOnError);
    // Counted after the last statement, so that Tilausrivit is included.
    taulujaAlussa = tietokanta.connection()->tableNames().size();
}

void lue(jet::Recordset& rs)
{
    const jet::Fields kentat = rs.Fields();
    const int n = kentat.Count();
    for (int i = 0; i < n; ++i) {
        (void)kentat[i].Name();
        (void)kentat[i].Type();
        (void)kentat[i].Size();
    }
    // A cross join of the tables can be long; the first rows tell enough.
    for (int rivi = 0; !rs.Eof() && rivi < 500; ++rivi) {
        // Turning the value to text makes the layer fetch and convert it, whatever the column's
        // type.
        for (int i = 0; i < n; ++i)
            (void)kentat[i].Value().toStringOr();
        rs.MoveNext();
    }
    // An empty set is at both ends at once and has no last row to move to. Otherwise MoveLast
    // comes before RecordCount, since a DAO dynaset counts only the rows visited so far; its own
    // hiljaa lets the count be read even when the move fails.
    if (!rs.Bof() || !rs.Eof())
        hiljaa([&] { rs.MoveLast(); });
    (void)rs.RecordCount();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QCoreApplication>(argc, argv);
    rakenna();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString lause = teksti(data, size);

    // Also as a lone expression and as ORDER BY keys.
    hiljaa([&] { (void)jet::sql::parseExpression(lause); });
    // A failure in either of these two does not stop the input; only parseStatement below decides
    // whether it goes on.
    hiljaa([&] { (void)jet::sql::parseOrderList(lause); });
    jet::sql::ast::Statement st;
    if (!hiljaa([&] { st = jet::sql::parseStatement(lause); }))
        return 0;

    Luettelo luettelo(*tietokanta.connection());
    jet::sql::Translation t;
    // The translation serves here for its kind and its parameter count; what runs below is the
    // original text, through the layer.
    if (!hiljaa([&] { t = jet::sql::translateStatement(luettelo, st); }))
        return 0;
    if (st.kind == jet::sql::ast::Statement::TransformStmt)
        hiljaa([&] { (void)jet::sql::crosstabValuesSql(luettelo, st); });

    QList<vb::Variant> parametrit;
    const vb::Variant arvot[] = {vb::Variant(QStringLiteral("10")), vb::Variant(2.5), vb::Variant::Null()};
    // The three values repeat in turn: five parameters get "10", 2.5, Null, "10", 2.5.
    for (int i = 0; i < t.paramCount; ++i)
        parametrit << arvot[i % 3];

    // Errors of the statement are caught inside hiljaa, so control still reaches the rollback
    // below.
    tietokanta.BeginTrans();
    hiljaa([&] {
        if (t.kind == jet::sql::Translation::Action) {
            tietokanta.Execute(lause, parametrit);
        } else {
            jet::Recordset rs = tietokanta.OpenRecordset(lause, parametrit, jet::dbOpenDynaset);
            // If reading raises an error, Close is skipped and the record set ends with its scope,
            // before the rollback.
            lue(rs);
            rs.Close();
        }
    });
    const bool peruttu = hiljaa([&] { tietokanta.Rollback(); });
    // The tables are counted only when the rollback went through. One table more or fewer than at
    // the start, or a failed rollback, has the database rebuilt, so that the next input does not
    // depend on this one.
    if (!peruttu || tietokanta.connection()->tableNames().size() != taulujaAlussa)
        rakenna();
    return 0;
}
