// Criteria strings (FindFirst ... FindPrevious, Filter) on a record set.
// The set holds a column of each type, with Nulls, empty texts, Finnish
// letters, texts that look like numbers and dates, and dates that are none. The rows that
// FindFirst and FindNext find must be those that the Filter keeps, when
// both accept the criteria: the same condition gives the same rows.

#include "tuki.h"

#include "platform/jet/database.h"
#include "platform/runtime/clock.h"

#include <QStringList>

using namespace sumeistus;

namespace {

const char* const aineisto[] = {
    "CREATE TABLE Rivit (Id LONG, Nimi TEXT(20), Numero TEXT(10), Pvm TEXT(20), Muistio MEMO, Tavu BYTE, "
    "Pieni INTEGER, Luku LONG, Reaali SINGLE, Summa DOUBLE, Raha CURRENCY, Paiva DATETIME, Kylla BIT, "
    "[Ale %] DOUBLE)",
    "INSERT INTO Rivit VALUES (1, 'Öljy Oy', '10', '15.1.2007', 'rivi 1\r\nrivi 2', 1, -2, 10, 1.5, 122, 12.3456, "
    "39097, True, 0)",
    "INSERT INTO Rivit VALUES (2, 'auto Ab', '9', 'heti', 'x', 255, 32767, -10, -0.25, 61.5, 0, 39102.75, False, 5)",
    "INSERT INTO Rivit VALUES (3, 'ärrä ky', '010', '1.3.2007 12:30', '*?#[', 0, 0, 0, 0, 0, -1, 0, True, Null)",
    "INSERT INTO Rivit VALUES (4, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null)",
    "INSERT INTO Rivit VALUES (7, '', '', '', '', 0, 0, 0, 0, 0, 0, 0, False, 0)",
    "INSERT INTO Rivit VALUES (5, 'O''Brien', '10.5', '2007-02-28', 'ÅÄÖ åäö', 7, 100, 2147483647, 3E+38, 1E+300, "
    "922337203685477.5807, -657434, False, 100)",
    "INSERT INTO Rivit VALUES (6, 'Zeta', ' 10 ', '31.12.9999', 'z', 9, -32768, -2147483648, -1E-30, -1E-300, "
    "-922337203685477.5807, 2958465.999, True, -1)",
};

jet::Database tietokanta;
jet::Recordset joukko;

// The Id of each row FindFirst and FindNext reach, in order.
bool haetut(const QString& ehto, QList<int>& idt)
{
    return hiljaa([&] {
        joukko.FindFirst(ehto);
        for (int kierros = 0; !joukko.NoMatch() && kierros < 20; ++kierros) {
            idt << joukko(QStringLiteral("Id")).Value().toLong();
            joukko.FindNext(ehto);
        }
    });
}

// The Id of each row of the filtered set.
bool suodatetut(const QString& ehto, QList<int>& idt)
{
    return hiljaa([&] {
        joukko.setFilter(ehto);
        jet::Recordset rs = joukko.OpenRecordset();
        const jet::Fields kentat = rs.Fields();
        for (int kierros = 0; !rs.Eof() && kierros < 20; ++kierros) {
            for (int i = 0; i < kentat.Count(); ++i)
                (void)kentat[i].Value().toStringOr();
            idt << rs(QStringLiteral("Id")).Value().toLong();
            rs.MoveNext();
        }
        rs.Close();
    });
}

QString luettelo(const QList<int>& idt)
{
    QStringList s;
    for (int id : idt)
        s << QString::number(id);
    return s.join(QLatin1Char(','));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QCoreApplication>(argc, argv);
    vb::setNow(39100.5);   // Now() and Date() the same in both ways
    tietokanta = jet::CreateDatabase(kansio() + QStringLiteral("ehdot.zeb"),
                                     QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    for (const char* lause : aineisto)
        tietokanta.Execute(QString::fromUtf8(lause), jet::dbFailOnError);
    joukko = tietokanta.OpenRecordset(QStringLiteral("SELECT * FROM Rivit"), jet::dbOpenDynaset);
    joukko.MoveLast();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString ehto = teksti(data, size);

    QList<int> haku, suodatus;
    const bool haettu = haetut(ehto, haku);
    const bool suodatettu = suodatetut(ehto, suodatus);
    hiljaa([&] { joukko.FindLast(ehto); });
    hiljaa([&] { joukko.FindPrevious(ehto); });
    hiljaa([&] { joukko.setSort(ehto); (void)joukko.OpenRecordset(); });
    joukko.setFilter(QString());
    joukko.setSort(QString());

    if (haettu && suodatettu && haku != suodatus)
        loydos(QStringLiteral("Find reaches rows %1 but Filter keeps %2 for: %3")
                   .arg(luettelo(haku), luettelo(suodatus), ehto));
    return 0;
}
