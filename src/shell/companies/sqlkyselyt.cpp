/*
 * Gives a company folder its nine ready-made SQL queries, one file per slot, sqlkysely1.oma to
 * sqlkysely9.oma. A constant table holds each query's title, questions, default answers and SQL;
 * one helper turns a table entry into the text lines of a saved report window, and the public
 * routine writes those lines for each slot whose file is missing. YritysKansio must already point
 * at the company, since the file names are appended straight to it.
 */
#include "shell/companies/sqlkyselyt.h"

#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"

#include <QStringList>

namespace kolvek {

namespace {

// One query. Question and answer share an index, and index 0 belongs to "%1" in the SQL, 1 to "%2"
// and 2 to "%3": in slot 2 "%1" is Alkupäivä and "%2" Loppupäivä. An unused question is an empty
// string in both arrays.
struct Oletuskysely {
    const char* otsikko;
    // Questions 1 to 3 and their default answers; "%v" stands for the year.
    const char* kysymys[3];
    const char* vastaus[3];
    // Quotes around a placeholder are part of this text: slot 1 has '%1' for a customer number,
    // while slot 9 compares DatePart with a bare %1, so its answer must be a number.
    const char* sql;
};

// Slots 1 to 9 in order.
const Oletuskysely Kyselyt[9] = {
    {"Asiakkaan laskut",
     {"Asiakasnumero", "Alkupäivä", "Loppupäivä"},
     {"1001", "1.1.%v", "31.12.%v"},
     "SELECT Laskunnumero, Päivämäärä, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = '%1' AND "
     "CDate([Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')"},
    {"Laskutuslista 2",
     {"Alkupäivä", "Loppupäivä", ""},
     {"1.1.%v", "31.12.%v", ""},
     "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Viitenumero, Eräpäivä, Loppusumma FROM "
     "Laskuotsikot WHERE CDate([Päivämäärä]) BETWEEN DateValue('%1') AND DateValue('%2')"},
    {"Pankkikorttimyynnit",
     {"Alkupäivä", "Loppupäivä", ""},
     {"1.1.%v", "31.12.%v", ""},
     "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE "
     "Right([Laskunnumero],1) = 'K' AND Viitteemme = 'PK' AND CDate([Päivämäärä]) BETWEEN DateValue('%1') AND "
     "DateValue('%2')"},
    {"Tuotteen myynti",
     {"Tuotenumero", "Alkupäivä", "Loppupäivä"},
     {"1001", "1.1.%v", "31.12.%v"},
     "SELECT [Tuoterivit].Päivämäärä, [Tuoterivit].Asiakasnumero, [Laskuotsikot].Laskutusnimi AS [Asiakkaan "
     "nimi], [Tuoterivit].Määrä, [Tuoterivit].Yksikkö, [Tuoterivit].[a-hinta], [Tuoterivit].[yhteensä mk] AS "
     "yhteensä, [Tuoterivit].[alv mk] AS alv, [Tuoterivit].[brutto mk] AS brutto FROM Tuoterivit INNER JOIN "
     "Laskuotsikot ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Tuoterivit.Tuotenumero = "
     "'%1' AND CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')"},
    {"Myyjän myynti laskuittain 2",
     {"Myyjä", "Alkupäivä", "Loppupäivä"},
     {"NN", "1.1.%v", "31.12.%v"},
     "SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.Päivämäärä, Laskuotsikot.Asiakasnumero, "
     "Laskuotsikot.Laskutusnimi, [ALV-erittely].[Yhteensä: peruste] AS Veroton, [ALV-erittely].[Yhteensä: vero] "
     "AS ALV, [ALV-erittely].[Yhteensä: brutto] AS Verollinen FROM Laskuotsikot INNER JOIN [ALV-erittely] ON "
     "Laskuotsikot.Laskuntunniste = [ALV-erittely].Laskuntunniste WHERE Laskuotsikot.Viitteemme = '%1' AND "
     "CDate(Laskuotsikot.[Päivämäärä]) BETWEEN DateValue('%2') AND DateValue('%3')"},
    {"Myynti tuoteryhmittäin",
     {"Alkupäivä", "Loppupäivä", ""},
     {"1.1.%v", "31.12.%v", ""},
     "SELECT Tuoteryhmä, Sum([brutto mk]) AS [Verollinen myynti] FROM Tuoterivit WHERE CDate([Päivämäärä]) "
     "BETWEEN DateValue('%1') AND DateValue('%2') GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä"},
    {"Myyjän avoimet",
     {"Myyjä", "", ""},
     {"NN", "", ""},
     "SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.Päivämäärä, Laskuotsikot.Asiakasnumero, "
     "Laskuotsikot.Laskutusnimi AS [Asiakkaan nimi], Reskontra.[Laskutettu mk] AS Laskutettu, "
     "Reskontra.[Avoinna mk] AS Avoinna FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = "
     "Reskontra.Laskuntunniste WHERE Laskuotsikot.Viitteemme = '%1' AND Reskontra.[Avoinna mk] > 0 AND "
     "(Reskontra.Tila = '1' OR Reskontra.Tila = '2')"},
    {"Myyjien avoimet",
     {"", "", ""},
     {"", "", ""},
     "SELECT Laskuotsikot.Viitteemme AS Myyjä, Sum(Reskontra.[Avoinna mk]) AS Avoinna FROM Laskuotsikot INNER "
     "JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Reskontra.[Avoinna mk] > 0 "
     "AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2') GROUP BY Laskuotsikot.Viitteemme ORDER BY "
     "Laskuotsikot.Viitteemme"},
    {"Tuoteryhmien kuukausimyynnit",
     {"Vuosi", "", ""},
     {"%v", "", ""},
     "TRANSFORM Sum([netto mk]) AS Myynti SELECT Tuoteryhmä FROM Tuoterivit WHERE DatePart('yyyy',Päivämäärä) = "
     "%1 GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä PIVOT DatePart('m',Päivämäärä)"},
};

// The twelve lines of the slot (1 to 9) in the order the report window
// saves its controls.
QStringList kyselynRivit(int paikka, const QString& vuosi)
{
    // The slot is not range-checked: 1 reads element 0, 9 reads element 8, and anything else reads
    // outside the table.
    const Oletuskysely& k = Kyselyt[paikka - 1];
    // Decoded as UTF-8 because the texts hold letters such as "ä". Each "%v" goes, in the SQL too,
    // so a query must not contain that pair for another purpose, such as a LIKE pattern.
    auto teksti = [&](const char* t) { return QString::fromUtf8(t).replace(QStringLiteral("%v"), vuosi); };
    // Joined with "+" and not with arg(), which would take the "%1" inside a query for its own
    // placeholder.
    auto rivi = [](const char* avain, const QString& arvo) { return QString::fromLatin1(avain) + QStringLiteral(" = ") + arvo; };
    const QString otsikko = teksti(k.otsikko);
    // The replacements further down address this list by position, so a line added or moved here
    // shifts them. The slot number is padded to two characters: slot 3 gives " 3 -
    // Pankkikorttimyynnit".
    QStringList rivit{
        rivi("optTallenna", QStringLiteral("False")),
        rivi("optSijoita", QStringLiteral("False")),
        rivi("optSailyta", QStringLiteral("True")),
        rivi("txtOtsikko", otsikko),
        rivi("txtVastaus(2)", teksti(k.vastaus[2])),
        rivi("txtVastaus(1)", teksti(k.vastaus[1])),
        rivi("txtKysymys(2)", teksti(k.kysymys[2])),
        rivi("txtKysymys(1)", teksti(k.kysymys[1])),
        rivi("txtKysely", teksti(k.sql)),
        rivi("cboKysely", QString::number(paikka).rightJustified(2) + QStringLiteral(" - ") + otsikko),
        rivi("txtVastaus(0)", teksti(k.vastaus[0])),
        rivi("txtKysymys(0)", teksti(k.kysymys[0])),
    };
    // These two slots have always been saved without the blank after "="
    // in their empty third question; the state reader takes both forms.
    if (paikka == 2 || paikka == 3) {
        // Position 4 is the third answer and position 6 the third question. Slots 6 to 9 also have
        // an empty third question but keep the blank.
        rivit[4] = QStringLiteral("txtVastaus(2) =");
        rivit[6] = QStringLiteral("txtKysymys(2) =");
    }
    return rivit;
}

} // namespace

// Can be run again at will: a slot whose file exists is passed over, so changes saved there
// survive and only deleted ones come back with the defaults.
void AlustaSQLkysely()
{
    suojattu(7390, "LrkAloitus", "AlustaSQLkysely1", OsoitinPalautetaan, [] {
        // Read once, so the whole set gets the same year. It is stored as plain text: a file
        // created in 2020 keeps 1.1.2020 and 31.12.2020 as its default answers in later years.
        const QString vuosi = QString::number(vb::Year(vb::Now()));
        for (int n = 1; n <= 9; ++n) {
            const QString polku = YritysKansio + QStringLiteral("sqlkysely") + QString::number(n) + QStringLiteral(".oma");
            if (fe_OnkoTiedosto(polku))
                continue;
            // An error thrown here leaves the loop: earlier slots stay written, later ones wait
            // for the next call.
            KorvaaTiedostoRiveilla(polku, kyselynRivit(n, vuosi));
        }
    });
}

} // namespace kolvek
