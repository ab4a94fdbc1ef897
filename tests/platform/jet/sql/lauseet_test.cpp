// Every complete statement shape the program runs, on a copy of its files,
// with Jet's result: row order, case-insensitive Finnish text, Null rules,
// 3464 against Null on dates that are no dates.

#include "aineisto.h"
#include "sqltesti.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cctype>
#include <memory>
#include <vector>

using namespace sqltesti;

namespace {

// Runs a table of SQL statements against database files and compares the rows, the affected count
// or the error number with what the table says. The files are built before the suite starts, and
// each case gets its own copies, so a case may delete or rewrite what it likes. A case goes
// through three steps in a fixed order: preparing statements, the statement itself, then a query
// that looks at what it left behind. The steps share connections that are opened on first use and
// kept until the case ends. Results are handled as text, with "|" between values and ";" between
// rows.
struct Tapaus {
    // L billing db, K customer cards, T product cards, W trividb.tmp, J journal, Y empty work db
    char kanta;
    // UTF-8 text. The marks {laskut}, {kortit}, {tuotteet}, {trivi} and {tyo} are replaced with
    // the paths of the case's own copies before the statement runs, here as well as in valmistelu
    // and tarkistus. The journal's path has no mark, so a statement reaches that file only through
    // the letter J.
    const char* lause;
    // A row-returning statement: its rows "a|b;c|d"; an action: the rows affected.
    const char* odotus;
    // Lines "X:statement" run before, in order.
    const char* valmistelu = nullptr;
    // After an action: "X:query" and its rows.
    const char* tarkistus = nullptr;
    // Must be set whenever tarkistus is, because the test builds a std::string from it. It is
    // compared exactly as written: neither jarjestyksetta nor kirjainkoolla loosens this
    // comparison, so the rows must stand in the order and spelling the query gives.
    const char* tarkistusOdotus = nullptr;
    // Zero means that the statement must succeed. With another number the statement must fail with
    // just that number, and odotus is not looked at; tarkistus still runs and can show that the
    // failed statement changed nothing.
    int virhe = 0;
    // Only these columns of the rows ("1,5"), and rows in any order (joins).
    const char* sarakkeet = nullptr;
    // Both sides are sorted as whole rows before they are compared. Duplicates stay, so the number
    // of rows still has to match. Meant for joins without ORDER BY, whose row order the case does
    // not want to fix.
    bool jarjestyksetta = false;
    // Groups whose value may come in either spelling.
    bool kirjainkoolla = true;
};

// The place in this table is part of a case's printed name: the nine CREATE cases are create_0 to
// create_8 and the first DELETE is delete_9. A case added in the middle therefore renumbers those
// after it, while one added at the end leaves the names alone. Designated initializers must follow
// the order of the fields in Tapaus, so valmistelu comes before tarkistus, and virhe after
// tarkistusOdotus. Numbers in the expected text carry a decimal comma, as in "195,2", and a Null
// is written "Null".
const Tapaus tapaukset[] = {
    // --- CREATE TABLE --------------------------------------------------------
    {.kanta = 'Y', .lause = "CREATE TABLE [Aikaleima] (Ohjelma TEXT(255),Yritys TEXT(255),Hakemisto TEXT(255),Tekijä TEXT(255),Alkoi DATETIME,Päättyi DATETIME)",
     .odotus = "0", .tarkistus = "Y:#Aikaleima", .tarkistusOdotus = "Ohjelma 10 255|Yritys 10 255|Hakemisto 10 255|Tekijä 10 255|Alkoi 8 8|Päättyi 8 8"},
    {.kanta = 'Y', .lause = "CREATE TABLE [Hakutulos] (Pikavalinta TEXT (255),Numero TEXT (255),Nimi TEXT (255),Lisänimi TEXT (255),Osoite TEXT (255),Paikka TEXT (255),Puhelin TEXT (255))",
     .odotus = "0", .tarkistus = "Y:#Hakutulos", .tarkistusOdotus = "Pikavalinta 10 255|Numero 10 255|Nimi 10 255|Lisänimi 10 255|Osoite 10 255|Paikka 10 255|Puhelin 10 255"},
    {.kanta = 'Y', .lause = "CREATE TABLE [Hakutulos] (Pikavalinta TEXT (255),Tuotenumero TEXT (255),Tuoteryhmä TEXT (255),Nimike TEXT (255),Nimike2 TEXT (255),Yksikkö TEXT (255),Myyntihinta DOUBLE,ALVkoodi DOUBLE,Tiliöintikoodi TEXT (255),[Varastossa kpl] TEXT (255))",
     .odotus = "0", .tarkistus = "Y:#Hakutulos", .tarkistusOdotus = "Pikavalinta 10 255|Tuotenumero 10 255|Tuoteryhmä 10 255|Nimike 10 255|Nimike2 10 255|Yksikkö 10 255|Myyntihinta 7 8|ALVkoodi 7 8|Tiliöintikoodi 10 255|Varastossa kpl 10 255"},
    {.kanta = 'Y', .lause = "CREATE TABLE [Ohjelmakansiot] (Kansio TEXT(255))", .odotus = "0",
     .tarkistus = "Y:#Ohjelmakansiot", .tarkistusOdotus = "Kansio 10 255"},
    {.kanta = 'Y', .lause = "CREATE TABLE [Tilastontarkistus] (Numero TEXT(255),[vanha kpl] DOUBLE,[tark kpl] DOUBLE,[vanha summa] DOUBLE,[tark summa] DOUBLE)",
     .odotus = "0", .tarkistus = "Y:#Tilastontarkistus", .tarkistusOdotus = "Numero 10 255|vanha kpl 7 8|tark kpl 7 8|vanha summa 7 8|tark summa 7 8"},
    {.kanta = 'Y', .lause = "CREATE TABLE [Varastonmuutokset] (ID LONG,Tuotenumero TEXT(255),Nimike TEXT(255),Ennen DOUBLE,Muutos DOUBLE,Jälkeen DOUBLE,Ohjelma TEXT(255),Numero TEXT(255),Päiväys TEXT(255),Leimapäiväys TEXT(255),Leimakellonaika TEXT(255),Työvaihe TEXT(255),Aliohjelma TEXT(255))",
     .odotus = "0", .tarkistus = "Y:#Varastonmuutokset",
     .tarkistusOdotus = "ID 4 4|Tuotenumero 10 255|Nimike 10 255|Ennen 7 8|Muutos 7 8|Jälkeen 7 8|Ohjelma 10 255|Numero 10 255|Päiväys 10 255|Leimapäiväys 10 255|Leimakellonaika 10 255|Työvaihe 10 255|Aliohjelma 10 255"},
    {.kanta = 'Y', .lause = "CREATE TABLE [pvk01_laskutuspäiväkirja] (Tositenumero LONG, Paivamaara TEXT (11), Tositelaji TEXT (8), Kustannuspaikka TEXT (6), Laskunnumero TEXT (8), Selite1 TEXT (30), Selite2 TEXT (30), Debet TEXT (8), Kredit TEXT (8), Summa DOUBLE, Tunniste TEXT(1))",
     .odotus = "0", .tarkistus = "Y:#pvk01_laskutuspäiväkirja",
     .tarkistusOdotus = "Tositenumero 4 4|Paivamaara 10 11|Tositelaji 10 8|Kustannuspaikka 10 6|Laskunnumero 10 8|Selite1 10 30|Selite2 10 30|Debet 10 8|Kredit 10 8|Summa 7 8|Tunniste 10 1"},
    {.kanta = 'Y', .lause = "CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)",
     .odotus = "0", .tarkistus = "Y:#Rahoitusennuste", .tarkistusOdotus = "Pvm 8 8|Tyyppi 10 255|Selite 10 255|Summa 7 8|Ennuste 7 8"},
    {.kanta = 'K', .lause = "CREATE TABLE [Maksuehdot] (Koodi TEXT (255),Teksti TEXT (255))", .odotus = "", .virhe = 3010},

    // --- DELETE ----------------------------------------------------------------
    {.kanta = 'L', .lause = "DELETE * FROM Laheteotsikot WHERE Asiakasnumero = '11'", .odotus = "2",
     .tarkistus = "L:SELECT Laskuntunniste FROM Laheteotsikot", .tarkistusOdotus = "7"},
    {.kanta = 'L', .lause = "DELETE * FROM Laheteotsikot WHERE Laskuntunniste = '30'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Laheterivit WHERE Laskuntunniste = '30'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Laskuotsikot WHERE Laskuntunniste = '2'", .odotus = "1",
     .tarkistus = "L:SELECT Laskuntunniste FROM Laskuotsikot", .tarkistusOdotus = "1;3;10"},
    {.kanta = 'L', .lause = "DELETE * FROM Maksetut WHERE ISNULL([zEräpäivä])", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Maksetut WHERE ISNULL([zMaksupäivä])", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Maksetut WHERE [zMaksupäivä] = ''", .odotus = "1",
     .tarkistus = "L:SELECT zLaskuntunniste FROM Maksetut", .tarkistusOdotus = "1;2;4"},
    {.kanta = 'L', .lause = "DELETE * FROM Maksetut WHERE isdate([zEräpäivä]) = FALSE", .odotus = "2",
     .tarkistus = "L:SELECT zLaskuntunniste FROM Maksetut", .tarkistusOdotus = "1;4"},
    {.kanta = 'L', .lause = "DELETE * FROM Maksetut WHERE isdate([zMaksupäivä]) = FALSE", .odotus = "2",
     .tarkistus = "L:SELECT zLaskuntunniste FROM Maksetut", .tarkistusOdotus = "1;2"},
    {.kanta = 'L', .lause = "DELETE * FROM Reskontra WHERE Laskuntunniste = '3'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Reskontra WHERE Reskontratunniste = '5'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Suoritukset WHERE zLaskuntunniste = '3'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Tilausotsikot WHERE Laskuntunniste = '20'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM Tilausrivit WHERE Laskuntunniste = '20'", .odotus = "2"},
    {.kanta = 'L', .lause = "DELETE * FROM Tuoterivit WHERE Laskuntunniste = '3'", .odotus = "2",
     .tarkistus = "L:SELECT Laskuntunniste, Tuotenumero FROM Tuoterivit", .tarkistusOdotus = "1|T1;2|T2;10|T2"},
    {.kanta = 'L', .lause = "DELETE * FROM [ALV-erittely] WHERE Laskuntunniste = '10'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet laskut] WHERE ISNULL([zEräpäivä])", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet laskut] WHERE Trim('' & [zEräpäivä]) = ''", .odotus = "2",
     .tarkistus = "L:SELECT zLaskuntunniste FROM [Avoimet laskut]", .tarkistusOdotus = "1;2"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet laskut] WHERE [zEräpäivä] = ''", .odotus = "0"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet-per-pvm] WHERE CDate([zLaskun pvm]) < DateValue('1.2.2007')", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet-per-pvm] WHERE CDate([zLaskun pvm]) > DateValue('1.2.2007')", .odotus = "3"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet-per-pvm] WHERE ISNULL([zLaskun pvm])", .odotus = "0"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet-per-pvm] WHERE zAsiakasnumero <> '10'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM [Avoimet-per-pvm] WHERE zLaskuntunniste = '3'", .odotus = "2"},
    {.kanta = 'L', .lause = "DELETE * FROM [KTL] WHERE Val([EpäonnSyy]) <> 0", .odotus = "1",
     .tarkistus = "L:SELECT Viite FROM KTL", .tarkistusOdotus = "1232;1258"},
    {.kanta = 'L', .lause = "DELETE * FROM [Laskuotsikot] WHERE Laskuntunniste = '10'", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM [Löytymättömät]", .odotus = "1"},
    {.kanta = 'J', .lause = "DELETE * FROM [pvk01_suorituspäiväkirja]", .odotus = "5"},
    // A due date that is no date fails the whole statement ...
    {.kanta = 'L', .lause = "DELETE * FROM zzTilasto4 WHERE CDate([Eräpäivä]) >= DateValue('1.2.2007')", .odotus = "", .virhe = 3464},
    // ... so the program removes such rows first.
    {.kanta = 'L', .lause = "DELETE * FROM zzTilasto4 WHERE CDate([Eräpäivä]) >= DateValue('1.2.2007')", .odotus = "1",
     .valmistelu = "L:DELETE * FROM zzTilasto4 WHERE ISNULL([Eräpäivä])\nL:DELETE * FROM zzTilasto4 WHERE Trim([Eräpäivä]) = ''\n"
                   "L:DELETE * FROM zzTilasto4 WHERE NOT ISDATE([Eräpäivä])",
     .tarkistus = "L:SELECT Reskontratunniste FROM zzTilasto4", .tarkistusOdotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM zzTilasto4 WHERE ISNULL([Eräpäivä])", .odotus = "1"},
    {.kanta = 'L', .lause = "DELETE * FROM zzTilasto4 WHERE Trim([Eräpäivä]) = ''", .odotus = "1"},

    // --- INSERT ----------------------------------------------------------------
    // An old card file with fewer columns: matched by name, the rest Null.
    {.kanta = 'K', .lause = "INSERT INTO Asiakkaat SELECT * FROM Asiakkaat IN '{tyo}'", .odotus = "1",
     .valmistelu = "Y:CREATE TABLE [Asiakkaat] (Numero TEXT (255), Nimi TEXT (255), Paikka TEXT (255))\n"
                   "Y:INSERT INTO Asiakkaat (Nimi, Numero, Paikka) VALUES ('Uusi', '20', 'Turku')",
     .tarkistus = "K:SELECT Nimi, Numero, Paikka, Alennus FROM Asiakkaat WHERE Numero = '20'", .tarkistusOdotus = "Uusi|20|Turku|Null"},
    {.kanta = 'Y', .lause = "INSERT INTO Hakutulos SELECT Numero, Nimi, Lisänimi, Osoite, Paikka, Puhelin FROM Asiakkaat IN '{kortit}' WHERE Paikka LIKE '*helsinki*'",
     .odotus = "2",
     .valmistelu = "Y:CREATE TABLE [Hakutulos] (Pikavalinta TEXT (255),Numero TEXT (255),Nimi TEXT (255),Lisänimi TEXT (255),Osoite TEXT (255),Paikka TEXT (255),Puhelin TEXT (255))",
     .tarkistus = "Y:SELECT Numero, Nimi, Pikavalinta FROM Hakutulos", .tarkistusOdotus = "11|auto Ab|Null;9|Beta|Null"},
    // A Double into a Text column is written as the regional settings write it.
    {.kanta = 'Y', .lause = "INSERT INTO Hakutulos SELECT Tuotenumero, Tuoteryhmä, Nimike, Nimike2, Yksikkö, Myyntihinta, ALVkoodi, Tiliöintikoodi, Tuotteet.[Varastossa kpl] FROM Tuotteet IN '{tuotteet}' WHERE Nimike LIKE '*ÖLJY*'",
     .odotus = "1",
     .valmistelu = "Y:CREATE TABLE [Hakutulos] (Pikavalinta TEXT (255),Tuotenumero TEXT (255),Tuoteryhmä TEXT (255),Nimike TEXT (255),Nimike2 TEXT (255),Yksikkö TEXT (255),Myyntihinta DOUBLE,ALVkoodi DOUBLE,Tiliöintikoodi TEXT (255),[Varastossa kpl] TEXT (255))",
     .tarkistus = "Y:SELECT Tuotenumero, Myyntihinta, [Varastossa kpl] FROM Hakutulos", .tarkistusOdotus = "T1|50|10,5"},
    {.kanta = 'Y', .lause = "INSERT INTO Maksuehdot SELECT * FROM Maksuehdot IN '{kortit}'", .odotus = "2",
     .valmistelu = "Y:CREATE TABLE [Maksuehdot] (Koodi TEXT (255),Teksti TEXT (255))",
     .tarkistus = "Y:Maksuehdot", .tarkistusOdotus = "1|14 vrk netto;2|7 vrk netto"},
    // A due date that does not convert is stored as Null, the statement goes on.
    {.kanta = 'Y', .lause = "INSERT INTO Rahoitusennuste SELECT CDate('' & [Eräpäivä]) AS Pvm, [Asiakkaan nimi] AS Selite, [Avoinna mk] AS Summa FROM Reskontra IN '{laskut}' WHERE Tila = '1' OR Tila = '2' OR Tila = '7'",
     .odotus = "4",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)",
     .tarkistus = "Y:SELECT Pvm, Selite, Summa FROM Rahoitusennuste",
     .tarkistusOdotus = "29.1.2007|Öljy Oy|122;19.2.2007|öljy oy|100;Null|Ärrä ky|50;Null|Öljy Oy|-20"},
    // 15 columns into the 20-column table by name.
    {.kanta = 'L', .lause = "INSERT INTO Tilausrivit SELECT * FROM Tuoterivit IN '{trivi}'", .odotus = "2",
     .tarkistus = "L:SELECT Istunto, Tuotenumero, Määrä, Järjestys FROM Tilausrivit WHERE ISNULL(Istunto)",
     .tarkistusOdotus = "Null|T3|2|1;Null|T1|1|2"},
    {.kanta = 'L', .lause = "INSERT INTO Tuoterivit SELECT * FROM Tuoterivit IN '{trivi}'", .odotus = "2",
     .tarkistus = "L:SELECT Laskuntunniste, Tuotenumero FROM Tuoterivit", .tarkistusOdotus = "1|T1;2|T2;3|T1;3|T3;10|T2;Null|T3;Null|T1"},
    {.kanta = 'W', .lause = "INSERT INTO Tuoterivit SELECT Laheterivit.[Tuotenumero], Laheterivit.[Tuoteryhmä], Laheterivit.[Nimike], Laheterivit.[Määrä], Laheterivit.[Yksikkö], Laheterivit.[a-hinta], Laheterivit.[yhteensä mk], Laheterivit.[ale %], Laheterivit.[ale mk], Laheterivit.[netto mk], Laheterivit.[alv %], Laheterivit.[alv mk], Laheterivit.[brutto mk], Laheterivit.[kp-tili] FROM Laheterivit IN '{laskut}' WHERE Laskuntunniste = '30'",
     .odotus = "1", .tarkistus = "W:SELECT Tuotenumero, Määrä, [brutto mk], Järjestys FROM Tuoterivit",
     .tarkistusOdotus = "T3|2|4,88|1;T1|1|61|2;T2|2|122|Null"},
    // The file of IN may be the database itself.
    {.kanta = 'L', .lause = "INSERT INTO [AvPerPvm] SELECT * FROM [Avoimet-per-pvm] IN '{laskut}' WHERE zLaskuntunniste = '3'", .odotus = "2",
     .tarkistus = "L:SELECT zReskontratunniste, [zMaksu mk] FROM AvPerPvm", .tarkistusOdotus = "3|144;6|100"},
    {.kanta = 'L', .lause = "INSERT INTO [Tuoterivit] SELECT * FROM [zzTuoterivit]", .odotus = "5",
     .valmistelu = "L:SELECT Tuoterivit.* INTO zzTuoterivit FROM Tuoterivit\nL:DELETE * FROM Tuoterivit",
     .tarkistus = "L:SELECT Laskuntunniste, Tuotenumero FROM Tuoterivit", .tarkistusOdotus = "1|T1;2|T2;3|T1;3|T3;10|T2"},
    // Rewriting a table with ORDER BY makes that its stored order.
    {.kanta = 'L', .lause = "INSERT INTO [Tuoterivit] SELECT * FROM [zzTuoterivit] ORDER BY [Määrä] ASC", .odotus = "5",
     .valmistelu = "L:SELECT Tuoterivit.* INTO zzTuoterivit FROM Tuoterivit\nL:DELETE * FROM Tuoterivit",
     .tarkistus = "L:Tuoterivit", .tarkistusOdotus = "10|-1;2|1;3|1;1|2;3|4", .sarakkeet = "1,8"},
    {.kanta = 'W', .lause = "INSERT INTO [Tuoterivit] SELECT [Tilausrivit].[Tuotenumero], [Tilausrivit].[Tuoteryhmä], [Tilausrivit].[Nimike], [Tilausrivit].[Määrä], [Tilausrivit].[Yksikkö], [Tilausrivit].[a-hinta], [Tilausrivit].[yhteensä mk], [Tilausrivit].[ale %], [Tilausrivit].[ale mk], [Tilausrivit].[netto mk], [Tilausrivit].[alv %], [Tilausrivit].[alv mk], [Tilausrivit].[brutto mk], [Tilausrivit].[kp-tili], [Tilausrivit].[Järjestys] FROM Tilausrivit IN '{laskut}' WHERE Laskuntunniste = '20' ORDER BY Val('' & [Järjestys])",
     .odotus = "2", .valmistelu = "W:DELETE * FROM Tuoterivit",
     .tarkistus = "W:SELECT Tuotenumero, Järjestys FROM Tuoterivit", .tarkistusOdotus = "T3|1;T1|2"},
    // A credit note: the rows of the same table in another file, quantities negated.
    {.kanta = 'L', .lause = "INSERT INTO [Tuoterivit] SELECT [Tuoterivit].[Laskuntunniste], [Tuoterivit].[Tuotenumero], -1*[Tuoterivit].[Määrä] AS Määrä, [Tuoterivit].[Järjestys] FROM Tuoterivit IN '{tyo}' WHERE Laskuntunniste = '3' ORDER BY Val('' & [Järjestys])",
     .odotus = "2", .valmistelu = "Y:SELECT Tuoterivit.* INTO Tuoterivit FROM Tuoterivit IN '{laskut}'",
     .tarkistus = "L:SELECT Tuotenumero, Määrä FROM Tuoterivit WHERE Laskuntunniste = '3'", .tarkistusOdotus = "T1|4;T3|1;T3|-1;T1|-4"},
    // The same table name on both sides; the copy's column was renamed Summ.
    {.kanta = 'J', .lause = "INSERT INTO [pvk01_suorituspäiväkirja] SELECT Kredit, Sum([Summ]) AS Summa FROM [pvk01_suorituspäiväkirja] IN '{tyo}' WHERE NOT ISNULL([Kredit]) AND Kredit <> '' AND Kredit <> '****' GROUP BY Kredit ORDER BY Kredit",
     .odotus = "2",
     .valmistelu = "Y:CREATE TABLE [pvk01_suorituspäiväkirja] (Debet TEXT (8), Kredit TEXT (8), Summ DOUBLE)\n"
                   "Y:INSERT INTO [pvk01_suorituspäiväkirja] (Kredit, Summ) VALUES ('1700', 60)\n"
                   "Y:INSERT INTO [pvk01_suorituspäiväkirja] (Kredit, Summ) VALUES ('1800', 3)\n"
                   "Y:INSERT INTO [pvk01_suorituspäiväkirja] (Kredit, Summ) VALUES ('****', 5)\n"
                   "Y:INSERT INTO [pvk01_suorituspäiväkirja] (Kredit, Summ) VALUES ('', 1)\n"
                   "Y:INSERT INTO [pvk01_suorituspäiväkirja] (Kredit, Summ) VALUES (Null, 2)\n"
                   "Y:INSERT INTO [pvk01_suorituspäiväkirja] (Kredit, Summ) VALUES ('1700', 40)",
     .tarkistus = "J:SELECT Kredit, Summa FROM [pvk01_suorituspäiväkirja] WHERE ISNULL(Tositenumero)", .tarkistusOdotus = "1700|100;1800|3"},
    {.kanta = 'K', .lause = "INSERT INTO [zzRajattu] SELECT * FROM [Asiakkaat] WHERE Paikka LIKE '*HELSINKI'", .odotus = "2",
     .tarkistus = "K:SELECT Numero FROM zzRajattu", .tarkistusOdotus = "11;9"},
    // zzTilasto2 has the same columns in another order.
    {.kanta = 'L', .lause = "INSERT INTO zzTilasto3 SELECT * FROM zzTilasto2", .odotus = "3",
     .tarkistus = "L:zzTilasto3", .tarkistusOdotus = "10|Öljy Oy|300|366|40|222|122;11|auto Ab|50|61|10|0|0;12|Ärrä ky|-50|-61|40|50|0"},
    {.kanta = 'J', .lause = "INSERT INTO [pvk01_laskutuspäiväkirja] SELECT [kp-tili] AS Debet, -1*Sum([brutto mk]) AS Summa FROM zzTuoterivit WHERE [brutto mk] < 0 GROUP BY [kp-tili] ORDER BY [kp-tili]",
     .odotus = "1", .tarkistus = "J:SELECT Debet, Summa, Kredit FROM [pvk01_laskutuspäiväkirja]", .tarkistusOdotus = "3000|61|Null"},
    {.kanta = 'J', .lause = "INSERT INTO [pvk01_laskutuspäiväkirja] SELECT [kp-tili] AS Kredit, Sum([brutto mk]) AS Summa FROM zzTuoterivit WHERE [brutto mk] > 0 GROUP BY [kp-tili] ORDER BY [kp-tili]",
     .odotus = "2", .tarkistus = "J:SELECT Kredit, Summa FROM [pvk01_laskutuspäiväkirja]", .tarkistusOdotus = "3000|183;3010|244"},
    {.kanta = 'Y', .lause = "INSERT INTO [Avoimet laskut] SELECT Laskuntunniste AS zLaskuntunniste, Reskontratunniste AS zReskontratunniste, [Asiakkaan nimi] AS [zAsiakkaan nimi], Asiakasnumero AS zAsiakasnumero, Laskunnumero AS zLaskunnumero, Eräpäivä AS zEräpäivä, [Laskutettu mk] AS [zLaskutettu mk], [Avoinna mk] AS [zAvoinna mk], [Monesko karhu] AS [zPeritty kertaa], Karhupäivä AS [zViimeisin perintäpäivä]FROM Reskontra IN '{laskut}' WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0",
     .odotus = "3", .valmistelu = "Y:SELECT [Avoimet laskut].* INTO [Avoimet laskut] FROM [Avoimet laskut] IN '{laskut}' WHERE zLaskuntunniste = 'x'",
     .tarkistus = "Y:SELECT zLaskuntunniste, zEräpäivä, [zAvoinna mk], [zViimeisin perintäpäivä] FROM [Avoimet laskut]",
     .tarkistusOdotus = "1|29.1.2007|122|01.02.2007;3|19.2.2007|100|;10|Null|50|Null"},
    {.kanta = 'Y', .lause = "INSERT INTO [Avoimet laskut] SELECT Laskuntunniste AS zLaskuntunniste, Reskontratunniste AS zReskontratunniste, [Asiakkaan nimi] AS [zAsiakkaan nimi], Asiakasnumero AS zAsiakasnumero, Laskunnumero AS zLaskunnumero, [Laskun pvm] AS zLaskunpäivä, Eräpäivä AS zEräpäivä, [Laskutettu mk] AS [zLaskutettu mk], [Avoinna mk] AS [zAvoinna mk], [Monesko karhu] AS [zPeritty kertaa], Karhupäivä AS [zViimeisin perintäpäivä] FROM Reskontra IN '{laskut}' WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0",
     .odotus = "3", .valmistelu = "Y:SELECT [Avoimet laskut].* INTO [Avoimet laskut] FROM [Avoimet laskut] IN '{laskut}' WHERE zLaskuntunniste = 'x'",
     .tarkistus = "Y:SELECT zLaskunpäivä FROM [Avoimet laskut]", .tarkistusOdotus = "15.1.2007;5.2.2007;1.3.2007"},
    {.kanta = 'Y', .lause = "INSERT INTO Hakutulos SELECT Numero, Nimi FROM Asiakkaat IN '{kortit}' WHERE Numero = '9'",
     .odotus = "", .valmistelu = "Y:CREATE TABLE [Hakutulos] (Pikavalinta TEXT (255),Nimi TEXT (255))", .virhe = 3127},

    // --- SELECT ------------------------------------------------------------------
    {.kanta = 'K', .lause = "SELECT * FROM Asiakkaat WHERE Numero = '11'",
     .odotus = "auto Ab|Null|Katu 2|00100 Helsinki|09-2|11|Null|5|Null|Null|Null|Null|Null|Null|Null|Null"},
    {.kanta = 'L', .lause = "SELECT * FROM Laheteotsikot ORDER BY Val('' & [Laskuntunniste])", .odotus = "7;30;31", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Laheteotsikot ORDER BY Val([Laskuntunniste]) DESC", .odotus = "31;30;7", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Laheteotsikot WHERE Asiakasnumero = '11'", .odotus = "30;31", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Laheterivit WHERE Laskuntunniste = '30'", .odotus = "T2|2", .sarakkeet = "5,8"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot ORDER BY CDate([Päivämäärä])", .odotus = "1;2;3;10", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot ORDER BY Val([Laskunnumero])", .odotus = "2;1;3;10", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot ORDER BY Val([Laskuntunniste])", .odotus = "1;2;3;10", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot ORDER BY Val([Laskuntunniste]) DESC", .odotus = "10;3;2;1", .sarakkeet = "1"},
    // Text order: "100" before "99K".
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot ORDER BY [Laskunnumero]", .odotus = "100;101;102;99K", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot WHERE Viitteemme = 'pk'", .odotus = "1;2;10", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot WHERE Laskuntunniste = '3'", .odotus = "3|101", .sarakkeet = "1,2"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot WHERE Right([Laskunnumero],1) <> 'K' ORDER BY Val([Laskunnumero]) DESC", .odotus = "102;101;100", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Laskuotsikot WHERE Right([Laskunnumero],1) = 'K' ORDER BY Val([Laskunnumero]) DESC", .odotus = "99K", .sarakkeet = "2"},
    {.kanta = 'Y', .lause = "SELECT * FROM Rahoitusennuste ORDER BY Pvm", .odotus = "Null|2;15.1.2007|3;1.2.2007|1",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#2/1/2007#, 1)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (Null, 2)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#1/15/2007#, 3)",
     .sarakkeet = "0,3"},
    // IIf takes the date only where it is one; the rest sort last in stored order.
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra ORDER BY IIF(IsDate(Eräpäivä),Cdate([Eräpäivä]),Datevalue('1.1.2030'))", .odotus = "1;3;2;4;5", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra ORDER BY Val([Laskuntunniste]) DESC", .odotus = "4;3;2;1;5", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra ORDER BY Val([Reskontratunniste])", .odotus = "1;2;3;4;5", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra WHERE ((ISDATE([Eräpäivä])) AND (Tila = '1' OR Tila = '2' )  AND [Avoinna mk] > 0)", .odotus = "1;3", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra WHERE ((NOT ISNULL([Eräpäivä])) AND (Tila = '1' OR Tila = '2' OR Tila = '7') AND (Asiakasnumero = '10'))", .odotus = "1;3;5", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra WHERE ((Tila = '1' OR Tila = '2' OR Tila = '7') AND (Asiakasnumero = '12'))", .odotus = "4", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra WHERE (Tila = '1' OR Tila = '2') AND Asiakasnumero = '10'", .odotus = "1;3", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra WHERE Asiakasnumero = '11'", .odotus = "2", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra WHERE Laskuntunniste = '0'", .odotus = "5", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Reskontra WHERE Tila = '7' AND Asiakasnumero = '10'", .odotus = "5", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM Tapahtumat ORDER BY CDate([Päiväys])", .odotus = "a|9.2.2007|1;b|10.2.2007|2;c|1.1.2008|3"},
    {.kanta = 'L', .lause = "SELECT * FROM Tilausotsikot ORDER BY CDate([Päivämäärä])", .odotus = "20;9", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Tilausotsikot ORDER BY Val([Laskuntunniste])", .odotus = "9;20", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Tilausotsikot ORDER BY Val([Laskuntunniste]) DESC", .odotus = "20;9", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Tilausotsikot ORDER BY [Laskutusnimi]", .odotus = "9;20", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM Tilausrivit WHERE Laskuntunniste = '20'", .odotus = "T1;T3", .sarakkeet = "5"},
    {.kanta = 'L', .lause = "SELECT * FROM Tuoterivit ORDER BY Laskuntunniste", .odotus = "1|T1;10|T2;2|T2;3|T1;3|T3", .sarakkeet = "1,5"},
    {.kanta = 'L', .lause = "SELECT * FROM Tuoterivit WHERE CDate([Päivämäärä]) BETWEEN DateValue('1.2.2007') AND DateValue('1.3.2007')", .odotus = "3|T1;3|T3;10|T2", .sarakkeet = "1,5"},
    {.kanta = 'L', .lause = "SELECT * FROM Tuoterivit WHERE Laskuntunniste = '3'", .odotus = "T1;T3", .sarakkeet = "5"},
    {.kanta = 'T', .lause = "SELECT * FROM Tuotteet WHERE Tuotenumero = 't2'", .odotus = "T2|auto", .sarakkeet = "0,1"},
    {.kanta = 'L', .lause = "SELECT * FROM [ALV-erittely] WHERE [Yhteensä: brutto] < 0", .odotus = "10", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT * FROM [ALV-erittely] WHERE Laskuntunniste = '3'", .odotus = "3|200|Null|244", .sarakkeet = "1,5,6,16"},
    {.kanta = 'L', .lause = "SELECT * FROM [Avoimet laskut] ORDER BY [zAsiakkaan nimi]", .odotus = "2;4;1;3", .sarakkeet = "0"},
    {.kanta = 'L', .lause = "SELECT * FROM [Avoimet-per-pvm] ORDER BY Val([zLaskuntunniste])", .odotus = "1;3;6;4", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM [Avoimet-per-pvm] WHERE [zAvoinna mk] = 0", .odotus = "3;6", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM [Avoimet-per-pvm] WHERE zTila = '1' OR zTila = '2'", .odotus = "4;3;6;1", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM [Laskuotsikot] WHERE Laskuntunniste = '10'", .odotus = "10|Null", .sarakkeet = "1,11"},
    {.kanta = 'L', .lause = "SELECT * FROM [Myöhässä maksetut] ORDER BY zMaksupäivä", .odotus = "3;1", .sarakkeet = "0"},
    {.kanta = 'L', .lause = "SELECT * FROM [Reskontra] WHERE Laskuntunniste = '1'", .odotus = "1", .sarakkeet = "2"},
    {.kanta = 'L', .lause = "SELECT * FROM [Tuoterivit] WHERE Laskuntunniste = '10'", .odotus = "T2", .sarakkeet = "5"},
    {.kanta = 'L', .lause = "SELECT * FROM [zzRajattu] ORDER BY Nimi", .odotus = ""},
    {.kanta = 'K', .lause = "SELECT * FROM osokone ORDER BY Nimi", .odotus = "1;3;2", .sarakkeet = "0"},
    {.kanta = 'K', .lause = "SELECT * FROM osokone WHERE YP_OHJ<>''", .odotus = "1", .sarakkeet = "0"},
    {.kanta = 'K', .lause = "SELECT * FROM osokone WHERE avain = '3'", .odotus = "3|Beta|Null|Null"},
    {.kanta = 'L', .lause = "SELECT * FROM zzPuutelista WHERE [Tilauspiste kpl] <> 0 AND [Varastossa kpl] + [Tulossa kpl] < [Tilauspiste kpl]", .odotus = "T1|10|5|2"},
    {.kanta = 'J', .lause = "SELECT * FROM zzTuoterivit ORDER BY Laskuntunniste", .odotus = "1;10;2;3;3", .sarakkeet = "1"},
    {.kanta = 'L', .lause = "SELECT Asiakasnumero FROM Laskuotsikot WHERE CDate([Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('31.1.2007') GROUP BY Asiakasnumero", .odotus = "10;11"},
    {.kanta = 'L', .lause = "SELECT Asiakasnumero FROM Reskontra GROUP BY Asiakasnumero ORDER BY Val([Asiakasnumero])", .odotus = "10;11;12"},
    // The reminder date is compared as exact text: leading zeros matter.
    {.kanta = 'L', .lause = "SELECT Asiakasnumero, Max([Asiakkaan nimi]), Max([Asiakkaan lisänimi]), Max([Asiakkaan osoite]), Max([Asiakkaan paikka]) FROM Reskontra WHERE Karhupäivä = '1.2.2007' GROUP BY Asiakasnumero ORDER BY Max([Asiakkaan nimi])", .odotus = ""},
    {.kanta = 'L', .lause = "SELECT Asiakasnumero, Max([Asiakkaan nimi]), Max([Asiakkaan lisänimi]), Max([Asiakkaan osoite]), Max([Asiakkaan paikka]) FROM Reskontra WHERE Karhupäivä = '01.02.2007' GROUP BY Asiakasnumero ORDER BY Max([Asiakkaan nimi])", .odotus = "10|Öljy Oy|Null|Null|TRE"},
    {.kanta = 'L', .lause = "SELECT Asiakasnumero, [Asiakkaan nimi] FROM Reskontra GROUP BY Asiakasnumero, [Asiakkaan nimi] ORDER BY [Asiakkaan nimi], [Asiakasnumero]", .odotus = "11;12;10", .sarakkeet = "0"},
    {.kanta = 'L', .lause = "SELECT Asiakasnumero,Min([Laskutusnimi]) AS Nimi, Min([Laskutuslisänimi]) AS Lisänimi, Min([Laskutusosoite]) AS Osoite, Min([Laskutuspaikka]) AS Paikka, Min([Laskutuspuhelin]) AS Puhelin FROM Laheteotsikot GROUP BY Asiakasnumero",
     .odotus = "10|Öljy Oy|Null|Null|33100 TRE|Null;11|auto Ab|Null|Null|00100 HKI|Null"},
    {.kanta = 'L', .lause = "SELECT Count(*) FROM Apureskontra", .odotus = "3"},
    {.kanta = 'L', .lause = "SELECT DISTINCT [Asiakkaan Nimi],[Asiakkaan lisänimi],[Asiakkaan osoite],[Asiakkaan paikka],[Asiakkaan puhelin],[Asiakasnumero] FROM reskontra ", .odotus = "11;12;10", .sarakkeet = "5"},
    {.kanta = 'K', .lause = "SELECT DISTINCT [Nimi],[Lisänimi],[Osoite],[Paikka],[Puhelin],Numero AS Asiakasnumero FROM Asiakkaat ", .odotus = "11;9;12;10", .sarakkeet = "5"},
    {.kanta = 'L', .lause = "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Loppusumma FROM Laskuotsikot WHERE Right([Laskunnumero],1) = 'K' AND Viitteemme = 'PK' AND CDate([Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('31.12.2007')",
     .odotus = "99K|20.1.2007|11|auto Ab|61"},
    {.kanta = 'L', .lause = "SELECT Laskunnumero, Päivämäärä, Asiakasnumero, Laskutusnimi, Viitenumero, Eräpäivä, Loppusumma FROM Laskuotsikot WHERE CDate([Päivämäärä]) BETWEEN DateValue('1.2.2007') AND DateValue('28.2.2007')",
     .odotus = "101|5.2.2007|10|Öljy Oy|1258|19.2.2007|244"},
    {.kanta = 'L', .lause = "SELECT Laskunnumero, Päivämäärä, Loppusumma FROM Laskuotsikot WHERE Asiakasnumero = '10' AND CDate([Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('31.1.2007')",
     .odotus = "100|15.1.2007|122"},
    {.kanta = 'L', .lause = "SELECT Laskuntunniste FROM Tuoterivit GROUP BY Laskuntunniste", .odotus = "1;10;2;3"},
    {.kanta = 'Y', .lause = "SELECT Laskuotsikot.* INTO Laskuotsikot FROM Laskuotsikot IN '{laskut}'", .odotus = "4",
     .tarkistus = "Y:SELECT Laskuntunniste, Laskutusnimi FROM Laskuotsikot", .tarkistusOdotus = "1|Öljy Oy;2|auto Ab;3|Öljy Oy;10|Ärrä ky"},
    {.kanta = 'Y', .lause = "SELECT Laskuotsikot.* INTO zzLaskuotsikot FROM Laskuotsikot IN '{laskut}' WHERE CDate([Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('31.1.2007')", .odotus = "2"},
    {.kanta = 'L', .lause = "SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.Päivämäärä, Laskuotsikot.Asiakasnumero, Laskuotsikot.Laskutusnimi AS [Asiakkaan nimi], Reskontra.[Laskutettu mk] AS Laskutettu, Reskontra.[Avoinna mk] AS Avoinna FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Laskuotsikot.Viitteemme = 'pk' AND Reskontra.[Avoinna mk] > 0 AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2')",
     .odotus = "100|15.1.2007|10|Öljy Oy|122|122;102|1.3.2007|12|Ärrä ky|50|50", .jarjestyksetta = true},
    {.kanta = 'L', .lause = "SELECT Laskuotsikot.Laskunnumero, Laskuotsikot.Päivämäärä, Laskuotsikot.Asiakasnumero, Laskuotsikot.Laskutusnimi, [ALV-erittely].[Yhteensä: peruste] AS Veroton, [ALV-erittely].[Yhteensä: vero] AS ALV, [ALV-erittely].[Yhteensä: brutto] AS Verollinen FROM Laskuotsikot INNER JOIN [ALV-erittely] ON Laskuotsikot.Laskuntunniste = [ALV-erittely].Laskuntunniste WHERE Laskuotsikot.Viitteemme = 'PK' AND CDate(Laskuotsikot.[Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('28.2.2007')",
     .odotus = "100|15.1.2007|10|Öljy Oy|100|22|122;99K|20.1.2007|11|auto Ab|50|11|61", .jarjestyksetta = true},
    {.kanta = 'L', .lause = "SELECT Laskuotsikot.Viitteemme AS Myyjä, Sum(Reskontra.[Avoinna mk]) AS Avoinna FROM Laskuotsikot INNER JOIN Reskontra ON Laskuotsikot.Laskuntunniste = Reskontra.Laskuntunniste WHERE Reskontra.[Avoinna mk] > 0 AND (Reskontra.Tila = '1' OR Reskontra.Tila = '2') GROUP BY Laskuotsikot.Viitteemme ORDER BY Laskuotsikot.Viitteemme",
     .odotus = "MM|100;PK|172"},
    {.kanta = 'L', .lause = "SELECT Loppusumma FROM Laheteotsikot WHERE Laskuntunniste = '31'", .odotus = "10"},
    {.kanta = 'L', .lause = "SELECT Loppusumma FROM Laskuotsikot WHERE Laskuntunniste = '3'", .odotus = "244"},
    {.kanta = 'L', .lause = "SELECT Loppusumma FROM Tilausotsikot WHERE Laskuntunniste = '20'", .odotus = "195,2"},
    {.kanta = 'L', .lause = "SELECT Maksetut.* INTO [Myöhässä maksetut] FROM Maksetut WHERE [zYlikorkoa mk] > 0", .odotus = "", .virhe = 3010},
    {.kanta = 'L', .lause = "SELECT Maksetut.* INTO [Myöhässä maksetut] FROM Maksetut WHERE [zYlikorkoa mk] > 0", .odotus = "1",
     .valmistelu = "L:DROP TABLE [Myöhässä maksetut]", .tarkistus = "L:#Myöhässä maksetut",
     .tarkistusOdotus = "zLaskuntunniste 10 255|zReskontratunniste 10 255|zAsiakkaan nimi 10 255|zAsiakasnumero 10 255|zLaskunnumero 10 255|zEräpäivä 10 255|zLaskutettu mk 7 8|zMaksupäivä 10 255|zSuoritusta mk 7 8|zYlikorkoa mk 7 8|zAvoinna mk 7 8|zYlipäiviä 4 4|zKorko mk 7 8"},
    {.kanta = 'Y', .lause = "SELECT Maksuehdot.* INTO Maksuehdot FROM Maksuehdot IN '{kortit}'", .odotus = "2"},
    {.kanta = 'L', .lause = "SELECT Max(CDate([Päivämäärä])) FROM Laskuotsikot", .odotus = "1.3.2007"},
    {.kanta = 'L', .lause = "SELECT Max(Val([Laskunnumero])) FROM Laskuotsikot", .odotus = "102"},
    {.kanta = 'L', .lause = "SELECT Max(Val([Laskunnumero])) FROM Laskuotsikot WHERE Right([Laskunnumero],1) <> 'K'", .odotus = "102"},
    {.kanta = 'L', .lause = "SELECT Max(Val([Laskuntunniste])) FROM Laskuotsikot", .odotus = "10"},
    {.kanta = 'L', .lause = "SELECT Max(Val([Laskuntunniste])) FROM Tilausotsikot", .odotus = "20"},
    {.kanta = 'L', .lause = "SELECT Max(Val([Laskuntunniste])) FROM [Laheteotsikot]", .odotus = "31"},
    {.kanta = 'L', .lause = "SELECT Max(Val([Reskontratunniste])) FROM Reskontra", .odotus = "5"},
    {.kanta = 'L', .lause = "SELECT Max(Val([Suorituksen tositenumero])) FROM Reskontra WHERE NOT ISNULL([Suorituksen tositenumero])", .odotus = "12"},
    {.kanta = 'T', .lause = "SELECT Max(Val([Tuotenumero])) FROM Tuotteet", .odotus = "0"},
    {.kanta = 'L', .lause = "SELECT Max(Val([zReskontratunniste])) FROM [Avoimet-per-pvm] WHERE zLaskuntunniste = '3'", .odotus = "6"},
    {.kanta = 'L', .lause = "SELECT Max([Asiakkaan nimi]) AS Asiakas, Asiakasnumero, sum([Laskutettu mk]) AS Laskutettu FROM RESKONTRA WHERE (TILA ='1' OR TILA='2' OR Tila = '3') AND (CDate([Laskun pvm]) BETWEEN DateValue('1.1.2007') AND DateValue('31.3.2007')) GROUP BY Asiakasnumero ORDER BY sum([Laskutettu mk]) DESC",
     .odotus = "Öljy Oy|10|366;Ärrä ky|12|50", .kirjainkoolla = false},
    // Aggregates over no rows give Null.
    {.kanta = 'Y', .lause = "SELECT Max([ID]) FROM Varastonmuutokset", .odotus = "Null",
     .valmistelu = "Y:CREATE TABLE [Varastonmuutokset] (ID LONG,Tuotenumero TEXT(255),Nimike TEXT(255),Ennen DOUBLE,Muutos DOUBLE,Jälkeen DOUBLE,Ohjelma TEXT(255),Numero TEXT(255),Päiväys TEXT(255),Leimapäiväys TEXT(255),Leimakellonaika TEXT(255),Työvaihe TEXT(255),Aliohjelma TEXT(255))"},
    {.kanta = 'J', .lause = "SELECT Max([Summa]) FROM [pvk01_laskutuspäiväkirja] ", .odotus = "Null"},
    {.kanta = 'L', .lause = "SELECT Min(CDate([Päivämäärä])) FROM Laskuotsikot", .odotus = "15.1.2007"},
    {.kanta = 'K', .lause = "SELECT Nimi FROM Asiakkaat WHERE Numero = '12'", .odotus = "Ärrä ky"},
    {.kanta = 'L', .lause = "SELECT Reskontra.* INTO zzTilasto4 FROM Reskontra ", .odotus = "5", .valmistelu = "L:DROP TABLE zzTilasto4"},
    {.kanta = 'L', .lause = "SELECT Sum([Avoinna mk]) FROM Apureskontra", .odotus = "202"},
    {.kanta = 'L', .lause = "SELECT Sum([Laskutettu mk]) FROM Reskontra WHERE Tila = '9'", .odotus = "Null"},
    {.kanta = 'L', .lause = "SELECT Sum([Laskuttamatta kpl]) FROM [zzVarastonArvo]", .odotus = "5,5"},
    {.kanta = 'L', .lause = "SELECT Sum([Markkaa]) FROM Löytymättömät", .odotus = "15,5"},
    {.kanta = 'L', .lause = "SELECT Sum([Määrä]) FROM Tuoterivit WHERE Laskuntunniste = '3'", .odotus = "5"},
    {.kanta = 'L', .lause = "SELECT Sum([Määrä]) FROM Tuoterivit WHERE Tuotenumero = 't1'", .odotus = "6"},
    {.kanta = 'Y', .lause = "SELECT Sum([Summa]) FROM Rahoitusennuste WHERE (ISNULL([Pvm]) OR Pvm <= DateValue('1.2.2007'))", .odotus = "35",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Summa) VALUES (#1/15/2007#, 'myynti', 10)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Summa) VALUES (#2/1/2007#, 'myynti', 20)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Summa) VALUES (Null, 'osto', 5)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Summa) VALUES (#3/1/2007#, 'myynti', 40)"},
    {.kanta = 'Y', .lause = "SELECT Sum([Summa]) FROM Rahoitusennuste WHERE ISNULL([Pvm]) AND Tyyppi = 'OSTO'", .odotus = "5",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Summa) VALUES (Null, 'osto', 5)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Tyyppi, Summa) VALUES (#3/1/2007#, 'osto', 40)"},
    {.kanta = 'Y', .lause = "SELECT Sum([Summa]) FROM Rahoitusennuste WHERE Pvm = DateValue('1.2.2007')", .odotus = "20",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#2/1/2007#, 20)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#2/2/2007#, 40)"},
    {.kanta = 'Y', .lause = "SELECT Sum([Summa]) FROM Rahoitusennuste WHERE Pvm BETWEEN DateValue('1.2.2007') AND DateValue('1.3.2007')", .odotus = "60",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#1/31/2007#, 5)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#2/1/2007#, 20)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#3/1/2007#, 40)\n"
                   "Y:INSERT INTO Rahoitusennuste (Pvm, Summa) VALUES (#3/2/2007#, 80)"},
    {.kanta = 'J', .lause = "SELECT Sum([Summa]) FROM [pvk01_suorituspäiväkirja] WHERE Debet = '1910'", .odotus = "100"},
    {.kanta = 'J', .lause = "SELECT Sum([Summa]) FROM [pvk01_suorituspäiväkirja] WHERE Kredit = '1700'", .odotus = "100"},
    {.kanta = 'J', .lause = "SELECT Sum([Summa]) FROM [pvk01_laskutuspäiväkirja] ", .odotus = "Null"},
    {.kanta = 'L', .lause = "SELECT Sum([brutto mk]) FROM Laheterivit WHERE Laskuntunniste = '30'", .odotus = "122"},
    {.kanta = 'L', .lause = "SELECT Sum([brutto mk]) FROM Tilausrivit WHERE Laskuntunniste = '20'", .odotus = "195,2"},
    {.kanta = 'L', .lause = "SELECT Sum([brutto mk]) FROM Tuoterivit ", .odotus = "366"},
    {.kanta = 'L', .lause = "SELECT Sum([brutto mk]) FROM Tuoterivit WHERE Laskuntunniste = '3'", .odotus = "244"},
    {.kanta = 'L', .lause = "SELECT Sum([brutto mk]) FROM Tuoterivit WHERE Tuotenumero = 'T2'", .odotus = "0"},
    {.kanta = 'J', .lause = "SELECT Sum([brutto mk]) FROM zzTuoterivit ", .odotus = "366"},
    {.kanta = 'L', .lause = "SELECT Sum([netto mk]) FROM Tuoterivit WHERE Tuotenumero = 'T1'", .odotus = "300"},
    {.kanta = 'L', .lause = "SELECT Sum([netto mk]) FROM Tuoterivit WHERE [alv %] = 22", .odotus = "300"},
    {.kanta = 'L', .lause = "SELECT Sum([zAvoinna mk]) FROM [Avoimet laskut]", .odotus = "333"},
    {.kanta = 'L', .lause = "SELECT Sum([zAvoinna mk]) FROM [Avoimet-per-pvm]", .odotus = "172"},
    {.kanta = 'L', .lause = "SELECT Sum([zAvoinna mk]) FROM [Erääntyneet laskut]", .odotus = "272"},
    {.kanta = 'L', .lause = "SELECT Sum([zKassa-alea mk]) FROM [Suoritukset]", .odotus = "2"},
    {.kanta = 'L', .lause = "SELECT Sum([zKorko mk]) FROM [Myöhässä maksetut]", .odotus = "0,75"},
    {.kanta = 'L', .lause = "SELECT Sum([zLaskutettu mk]) FROM [Avoimet laskut]", .odotus = "477"},
    {.kanta = 'L', .lause = "SELECT Sum([zLaskutettu mk]) FROM [Avoimet-per-pvm]", .odotus = "660"},
    {.kanta = 'L', .lause = "SELECT Sum([zLaskutettu mk]) FROM [Erääntyneet laskut]", .odotus = "416"},
    {.kanta = 'L', .lause = "SELECT Sum([zMaksettu mk]) FROM [Suoritukset]", .odotus = "207"},
    {.kanta = 'L', .lause = "SELECT Sum([zMaksu mk] + [zKassaAle mk]) FROM [Avoimet-per-pvm] WHERE (zLaskuntunniste = '3' AND CDate([zMaksupäivä]) <= DateValue('1.3.2007'))", .odotus = "144"},
    {.kanta = 'L', .lause = "SELECT Sum([zSuoritusta mk]) FROM [Myöhässä maksetut]", .odotus = "132"},
    {.kanta = 'L', .lause = "SELECT Sum([zSuoritusta mk]) FROM [Suoritukset]", .odotus = "205"},
    {.kanta = 'L', .lause = "SELECT Sum([zYlikorkoa mk]) FROM [Myöhässä maksetut]", .odotus = "3"},
    {.kanta = 'L', .lause = "SELECT Sum([zYlikorkoa mk]) FROM [Suoritukset]", .odotus = "0"},
    {.kanta = 'L', .lause = "SELECT TOP 1 [Laskunnumero] FROM Laskuotsikot WHERE Päivämäärä = '5.2.2007'", .odotus = "101"},
    {.kanta = 'L', .lause = "SELECT TOP 1 [Päivämäärä] FROM Laskuotsikot ORDER BY CDate([Päivämäärä]) DESC", .odotus = "1.3.2007"},
    {.kanta = 'T', .lause = "SELECT Tuotenumero AS zTuotenumero, Sum([Määrä]) AS zMääräYht, Sum([yhteensä mk]) AS zYhteensäYht, Sum([ale mk]) AS zAleYht, Sum([netto mk]) AS zNettoYht, Sum([alv mk]) AS zAlvYht, Sum([brutto mk]) AS zBruttoYht INTO zzTilasto FROM Tilausrivit IN '{laskut}' WHERE Asiakasnumero = '10' AND CDate([Päivämäärä]) BETWEEN DateValue('1.4.2007') AND DateValue('30.4.2007') GROUP BY Tuotenumero ORDER BY Tuotenumero",
     .odotus = "2", .valmistelu = "T:DROP TABLE [zzTilasto]", .tarkistus = "T:zzTilasto",
     .tarkistusOdotus = "T1|3|150|0|150|33|183;T3|5|10|0|10|2,2|12,2"},
    {.kanta = 'Y', .lause = "SELECT Tuoterivit.* INTO Tuoterivit FROM Tuoterivit IN '{laskut}' WHERE CDate([Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('31.1.2007') ORDER BY Laskuntunniste",
     .odotus = "2", .tarkistus = "Y:SELECT Laskuntunniste, Tuotenumero FROM Tuoterivit", .tarkistusOdotus = "1|T1;2|T2"},
    {.kanta = 'Y', .lause = "SELECT Tuoterivit.* INTO zzTuoterivit FROM Tuoterivit IN '{laskut}'", .odotus = "5"},
    {.kanta = 'L', .lause = "SELECT Tuoterivit.*, Laskuotsikot.Viitteemme FROM Tuoterivit INNER JOIN Laskuotsikot ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Laskuotsikot.Viitteemme = 'MM'",
     .odotus = "3|T1|MM;3|T3|MM", .sarakkeet = "1,5,20", .jarjestyksetta = true},
    {.kanta = 'L', .lause = "SELECT Tuoteryhmä, Sum([brutto mk]) AS [Verollinen myynti] FROM Tuoterivit WHERE CDate([Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('31.12.2007') GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä",
     .odotus = "auto|0;Öljyt|366", .kirjainkoolla = false},
    {.kanta = 'T', .lause = "SELECT Tuotteet.Tuotenumero AS Koodi, Tuotteet.Tuoteryhmä AS Ryhmä, Tuotteet.Nimike, zzTilasto.zMääräYht AS [m kpl], Tuotteet.Yksikkö, Tuotteet.Myyntihinta AS [a-hinta], zzTilasto.zYhteensäYht AS yhteensä, zzTilasto.zAleYht AS ale, zzTilasto.zNettoYht AS [veroton yht], Tuotteet.ALVkoodi AS [alv%], zzTilasto.zAlvYht AS vero, zzTilasto.zBruttoYht AS [veroll yht] FROM zzTilasto INNER JOIN Tuotteet ON zzTilasto.zTuotenumero = Tuotteet.Tuotenumero",
     .odotus = "T1|Öljyt|Moottoriöljy|6|l|50|300|0|300|22|66|366;T2|auto|Pyyhkijä|0|kpl|50|0|0|0|22|0|0", .jarjestyksetta = true},
    {.kanta = 'L', .lause = "SELECT Val([Suorituksen tositenumero]) FROM Reskontra WHERE Laskuntunniste = '3'", .odotus = "7"},
    {.kanta = 'L', .lause = "SELECT Viitteemme FROM Laskuotsikot GROUP BY Viitteemme", .odotus = "MM;PK", .kirjainkoolla = false},
    {.kanta = 'L', .lause = "SELECT [Asiakkaan nimi], Asiakasnumero, Laskunnumero, Viitenumero, [Laskun pvm],Eräpäivä,[Laskutettu mk] FROM Reskontra WHERE Tila = '5'",
     .odotus = "auto Ab|11|99K|1245|20.1.2007|heti|61"},
    {.kanta = 'L', .lause = "SELECT [Asiakkaan nimi], Laskunnumero, [Laskun pvm], [Laskutettu mk] AS Laskutettu FROM Reskontra WHERE Tila >= '1' AND Tila <= '3'",
     .odotus = "Öljy Oy|100|15.1.2007|122;öljy oy|101|5.2.2007|244;Ärrä ky|102|1.3.2007|50"},
    {.kanta = 'L', .lause = "SELECT [AvPerPvm].* INTO [Avoimet-per-pvm] FROM [AvPerPvm] IN '{tyo}'", .odotus = "4",
     .valmistelu = "Y:SELECT [Avoimet-per-pvm].* INTO [AvPerPvm] FROM [Avoimet-per-pvm] IN '{laskut}'\nL:DROP TABLE [Avoimet-per-pvm]"},
    // Due dates that are no dates: 3464, which the program meets by mending them first.
    {.kanta = 'L', .lause = "SELECT [Avoimet laskut].* INTO [Erääntyneet laskut] FROM [Avoimet laskut] WHERE CDate([zEräpäivä]) < DateValue('1.3.2007')",
     .odotus = "", .valmistelu = "L:DROP TABLE [Erääntyneet laskut]", .virhe = 3464},
    {.kanta = 'L', .lause = "SELECT [Avoimet laskut].* INTO [Erääntyneet laskut] FROM [Avoimet laskut] WHERE CDate([zEräpäivä]) < DateValue('1.3.2007')",
     .odotus = "3",
     .valmistelu = "L:UPDATE [Avoimet laskut] SET zEräpäivä = zLaskunpäivä WHERE LCASE([zEräpäivä]) = 'heti' OR TRIM('' & [zEräpäivä]) = ''\n"
                   "L:DROP TABLE [Erääntyneet laskut]",
     .tarkistus = "L:SELECT zLaskuntunniste, zEräpäivä FROM [Erääntyneet laskut]", .tarkistusOdotus = "1|29.1.2007;2|20.1.2007;3|5.2.2007"},
    {.kanta = 'Y', .lause = "SELECT [KTL].* INTO [KTL] FROM [KTL] IN '{laskut}'", .odotus = "3"},
    {.kanta = 'L', .lause = "SELECT [KTL].* INTO [Löytymättömät] FROM [KTL]", .odotus = "3", .valmistelu = "L:DROP TABLE [Löytymättömät]"},
    // Invoice dates grouped and ordered as text.
    {.kanta = 'L', .lause = "SELECT [Laskun pvm], Sum([Laskutettu mk]) FROM Reskontra WHERE Tila >= '1' AND Tila <= '3' GROUP BY [Laskun pvm] ORDER BY [Laskun pvm]",
     .odotus = "1.3.2007|50;15.1.2007|122;5.2.2007|244"},
    {.kanta = 'Y', .lause = "SELECT [Laskuotsikot].* INTO Poistettavat FROM Laskuotsikot IN '{laskut}'", .odotus = "4"},
    {.kanta = 'Y', .lause = "SELECT [Reskontra].* INTO Apureskontra FROM Reskontra IN '{laskut}' WHERE Asiakasnumero = '10' AND (Tila = '1' OR Tila = '2')", .odotus = "2"},
    {.kanta = 'L', .lause = "SELECT [Tuoterivit].* FROM Tuoterivit INNER JOIN Laskuotsikot ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Laskuotsikot.Asiakasnumero = '12'", .odotus = "T2", .sarakkeet = "5"},
    {.kanta = 'L', .lause = "SELECT [Tuoterivit].* INTO [zzTuoterivit] FROM [Tuoterivit]", .odotus = "5"},
    {.kanta = 'L', .lause = "SELECT [Tuoterivit].Päivämäärä, [Tuoterivit].Asiakasnumero, [Laskuotsikot].Laskutusnimi AS [Asiakkaan nimi], [Tuoterivit].Määrä, [Tuoterivit].Yksikkö, [Tuoterivit].[a-hinta], [Tuoterivit].[yhteensä mk] AS yhteensä, [Tuoterivit].[alv mk] AS alv, [Tuoterivit].[brutto mk] AS brutto FROM Tuoterivit INNER JOIN Laskuotsikot ON Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Tuoterivit.Tuotenumero = 'T2' AND CDate(Tuoterivit.[Päivämäärä]) BETWEEN DateValue('1.1.2007') AND DateValue('31.12.2007')",
     .odotus = "20.1.2007|11|auto Ab|1|kpl|50|50|11|61;1.3.2007|12|Ärrä ky|-1|kpl|50|-50|-11|-61", .jarjestyksetta = true},
    {.kanta = 'L', .lause = "SELECT [kp-tili], Sum([brutto mk]) FROM Tuoterivit GROUP BY [kp-tili]", .odotus = "3000|122;3010|244"},
    {.kanta = 'L', .lause = "SELECT zAsiakasnumero FROM [Erääntyneet laskut] GROUP BY zAsiakasnumero", .odotus = "10;12"},
    {.kanta = 'L', .lause = "SELECT zAsiakasnumero, Max([zAsiakkaan nimi]) FROM [Erääntyneet laskut] GROUP BY zAsiakasnumero ORDER BY Max([zAsiakkaan nimi])",
     .odotus = "12|Ärrä ky;10|Öljy Oy", .kirjainkoolla = false},
    {.kanta = 'T', .lause = "SELECT zzTilasto.zTuotenumero AS Koodi, Tuotteet.Tuoteryhmä AS Ryhmä, Tuotteet.Nimike FROM zzTilasto LEFT JOIN Tuotteet ON zzTilasto.zTuotenumero = Tuotteet.Tuotenumero",
     .odotus = "T1|Öljyt|Moottoriöljy;T2|auto|Pyyhkijä;X9|Null|Null", .jarjestyksetta = true},
    {.kanta = 'Y', .lause = "SELECT zzTuoterivit.* INTO Tuoterivit FROM zzTuoterivit IN '{trivi}'", .odotus = "2",
     .valmistelu = "W:SELECT Tuoterivit.* INTO zzTuoterivit FROM Tuoterivit"},
    // The crosstab: one column per month, in order.
    {.kanta = 'L', .lause = "TRANSFORM Sum([netto mk]) AS Myynti SELECT Tuoteryhmä FROM Tuoterivit WHERE DatePart('yyyy',Päivämäärä) = 2007 GROUP BY Tuoteryhmä ORDER BY Tuoteryhmä PIVOT DatePart('m',Päivämäärä)",
     .odotus = "auto|50|0|-50;Öljyt|100|200|Null", .kirjainkoolla = false},

    // --- UPDATE ------------------------------------------------------------------
    {.kanta = 'Y', .lause = "UPDATE Rahoitusennuste SET Tyyppi = 'myynti' WHERE ISNULL([Tyyppi])", .odotus = "1",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)\n"
                   "Y:INSERT INTO Rahoitusennuste (Tyyppi, Summa) VALUES ('osto', 1)\n"
                   "Y:INSERT INTO Rahoitusennuste (Summa) VALUES (2)",
     .tarkistus = "Y:SELECT Tyyppi FROM Rahoitusennuste", .tarkistusOdotus = "osto;myynti"},
    {.kanta = 'Y', .lause = "UPDATE Rahoitusennuste SET Tyyppi = 'osto' WHERE ISNULL([Tyyppi])", .odotus = "0",
     .valmistelu = "Y:CREATE TABLE [Rahoitusennuste] (Pvm DATETIME,Tyyppi TEXT(255),Selite TEXT(255),Summa DOUBLE,Ennuste DOUBLE)"},
    {.kanta = 'L', .lause = "UPDATE Reskontra SET [Suorituksen tositenumero] = Trim('' & Val([Suorituksen tositenumero]) - 1) WHERE Val('' & [Suorituksen tositenumero]) > 5",
     .odotus = "2", .tarkistus = "L:SELECT [Suorituksen tositenumero] FROM Reskontra", .tarkistusOdotus = "Null;3;6;Null;11"},
    {.kanta = 'L', .lause = "UPDATE Tilausrivit SET Istunto = 's9', Laskuntunniste = '21', Päivämäärä = '6.4.2007', Asiakasnumero = '10' WHERE '' & Istunto = '' AND '' & Laskuntunniste = '' AND '' & Laskunnumero = '' AND '' & Päivämäärä = '' AND '' & Asiakasnumero = ''",
     .odotus = "2", .valmistelu = "L:INSERT INTO Tilausrivit SELECT * FROM Tuoterivit IN '{trivi}'",
     .tarkistus = "L:SELECT Istunto, Laskuntunniste, Tuotenumero FROM Tilausrivit", .tarkistusOdotus = "t1|20|T1;t1|20|T3;s9|21|T3;s9|21|T1"},
    {.kanta = 'L', .lause = "UPDATE Tuoterivit SET [brutto mk] = Int(0.5+100*[brutto mk] * 0.9)/100 WHERE Laskuntunniste = '3'", .odotus = "2",
     .tarkistus = "L:SELECT [brutto mk] FROM Tuoterivit WHERE Laskuntunniste = '3'", .tarkistusOdotus = "219,6;0"},
    {.kanta = 'L', .lause = "UPDATE Tuoterivit SET [netto mk] = Int(0.5+100*[netto mk] * 1.1)/100 WHERE Laskuntunniste = '10'", .odotus = "1",
     .tarkistus = "L:SELECT [netto mk] FROM Tuoterivit WHERE Laskuntunniste = '10'", .tarkistusOdotus = "-55"},
    {.kanta = 'L', .lause = "UPDATE [Avoimet laskut] SET zEräpäivä = zLaskunpäivä WHERE LCASE([zEräpäivä]) = 'heti' OR TRIM('' & [zEräpäivä]) = ''", .odotus = "3",
     .tarkistus = "L:SELECT zEräpäivä FROM [Avoimet laskut]", .tarkistusOdotus = "29.1.2007;20.1.2007;5.2.2007;1.3.2007"},
    {.kanta = 'L', .lause = "UPDATE [Avoimet-per-pvm] SET [zAvoinna mk] = [zLaskutettu mk] - [zMaksu mk] - [zKassaAle mk] WHERE zLaskuntunniste = '3'", .odotus = "2",
     .tarkistus = "L:SELECT [zAvoinna mk] FROM [Avoimet-per-pvm]", .tarkistusOdotus = "50;100;142;122"},
    {.kanta = 'L', .lause = "UPDATE [Avoimet-per-pvm] SET [zAvoinna mk] = [zLaskutettu mk] WHERE zLaskuntunniste = '3'", .odotus = "2"},
    {.kanta = 'J', .lause = "UPDATE [pvk01_laskutuspäiväkirja] SET Debet = '****' WHERE ISNULL([Debet])", .odotus = "1",
     .valmistelu = "J:INSERT INTO [pvk01_laskutuspäiväkirja] (Kredit, Summa) VALUES ('3000', 5)\n"
                   "J:INSERT INTO [pvk01_laskutuspäiväkirja] (Debet, Summa) VALUES ('1700', 5)",
     .tarkistus = "J:SELECT Debet, Kredit FROM [pvk01_laskutuspäiväkirja]", .tarkistusOdotus = "****|3000;1700|Null"},
    {.kanta = 'J', .lause = "UPDATE [pvk01_laskutuspäiväkirja] SET Kredit = '****' WHERE ISNULL([Kredit])", .odotus = "1",
     .valmistelu = "J:INSERT INTO [pvk01_laskutuspäiväkirja] (Kredit, Summa) VALUES ('3000', 5)\n"
                   "J:INSERT INTO [pvk01_laskutuspäiväkirja] (Debet, Summa) VALUES ('1700', 5)"},
    {.kanta = 'J', .lause = "UPDATE [pvk01_laskutuspäiväkirja] SET Paivamaara = '31.1.2007'", .odotus = "1",
     .valmistelu = "J:INSERT INTO [pvk01_laskutuspäiväkirja] (Kredit, Summa) VALUES ('3000', 5)"},
    {.kanta = 'J', .lause = "UPDATE [pvk01_laskutuspäiväkirja] SET Tositelaji = ''", .odotus = "1",
     .valmistelu = "J:INSERT INTO [pvk01_laskutuspäiväkirja] (Kredit, Summa) VALUES ('3000', 5)"},
    {.kanta = 'J', .lause = "UPDATE [pvk01_laskutuspäiväkirja] SET Tositenumero = 7", .odotus = "1",
     .valmistelu = "J:INSERT INTO [pvk01_laskutuspäiväkirja] (Kredit, Summa) VALUES ('3000', 5)",
     .tarkistus = "J:SELECT Tositenumero, Summa FROM [pvk01_laskutuspäiväkirja] WHERE Tositenumero = 7 AND Kredit <> '****' AND Summa = 5", .tarkistusOdotus = "7|5"},
    {.kanta = 'J', .lause = "UPDATE [pvk01_laskutuspäiväkirja] SET Tunniste = ''", .odotus = "0"},
    // Too long for the column: Jet's error, nothing written.
    {.kanta = 'J', .lause = "UPDATE [pvk01_suorituspäiväkirja] SET Debet = '123456789'", .odotus = "",
     .tarkistus = "J:SELECT Debet FROM [pvk01_suorituspäiväkirja] WHERE Debet = '1910'", .tarkistusOdotus = "1910", .virhe = 3163},
    {.kanta = 'L', .lause = "UPDATE zzPuutelista SET [Tilauspiste kpl] = 0 WHERE ISNULL([Tilauspiste kpl])", .odotus = "1"},
    // Day counts; a due date that is no date leaves the count Null.
    {.kanta = 'L', .lause = "UPDATE [Erääntyneet laskut] SET zYlipäiviä = DateValue('1.3.2007') - CDate([zEräpäivä])", .odotus = "3",
     .tarkistus = "L:SELECT zYlipäiviä FROM [Erääntyneet laskut]", .tarkistusOdotus = "31;10;0"},
    {.kanta = 'L', .lause = "UPDATE [Avoimet laskut] SET zYlipäiviä = DateValue('1.3.2007') - CDate([zEräpäivä])", .odotus = "4",
     .tarkistus = "L:SELECT zYlipäiviä FROM [Avoimet laskut]", .tarkistusOdotus = "31;Null;Null;Null"},
};

// A case with its place in the table. Its printed form names it in the
// test log: the statement's first word and the place ("select_120"), short
// and plain ASCII; the statement itself is shown when the case fails.
struct Numeroitu {
    // Counted from zero in table order, and given out by numeroidut().
    int nro;
    // A copy of the table entry. Its text pointers still point at string literals, which live as
    // long as the program, so copying the struct is cheap and the copies never dangle.
    Tapaus t;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Numeroitu. Without it the parameter would be printed as the raw bytes of the struct, pointers
// included, and the text could change from one run to the next.
std::ostream& operator<<(std::ostream& os, const Numeroitu& n)
{
    // Stops at the first character that is not a letter, which is the space after the first word:
    // "DELETE * FROM ..." gives "delete". The casts matter because isalpha and tolower are
    // undefined for negative values, and a byte of a UTF-8 letter is negative where char is
    // signed.
    for (const char* c = n.t.lause; std::isalpha(static_cast<unsigned char>(*c)); ++c)
        os << char(std::tolower(static_cast<unsigned char>(*c)));
    // The number keeps the names apart, since many cases begin with the same word.
    return os << '_' << n.nro;
}

// Pairs each table entry with its index, so that a parameter carries its own place and operator<<
// needs nothing but the parameter to name the case.
std::vector<Numeroitu> numeroidut()
{
    std::vector<Numeroitu> out;
    // The size is read before the new entry is added, so the first case gets 0, the second 1 and
    // so on.
    for (const Tapaus& t : tapaukset)
        out.push_back({int(out.size()), t});
    return out;
}

// The built files, made once for the whole suite and copied for each case.
QTemporaryDir* pohja = nullptr;

// Gives each test a private set of the six database files and opens connections to them on demand.
// The table cases use it through TEST_P and the crosstab test through TEST_F. Only the former have
// a parameter, so nothing in SetUp or the helpers may call GetParam(). The two kinds form separate
// suites for GoogleTest, Kaikki/Lauseet and Lauseet, and the suite-level set-up and tear-down run
// once for each of them.
class Lauseet : public testtuki::KansioTesti, public ::testing::WithParamInterface<Numeroitu> {
public:
    // Building the files is kept out of SetUp so that it is not repeated for each case in the
    // table; a case only pays for copying them. Nothing may write to the files built here, because
    // later cases copy them again.
    static void SetUpTestSuite()
    {
        // Held by a pointer and not as a static object, so that the folder goes away when the
        // suite ends and not at some point during program exit.
        pohja = new QTemporaryDir();
        // SetUp passes the same path with the same trailing slash to aineistoKansiossa. The two
        // must agree, or the copies would be looked for somewhere other than where the files were
        // built.
        rakennaAineisto(pohja->path() + QLatin1Char('/'));
    }
    // Runs after the last test of the suite, when no SetUp will copy from the folder again.
    static void TearDownTestSuite()
    {
        // Destroying a QTemporaryDir also removes the folder with the built files in it.
        delete pohja;
        // Leaves no dangling pointer behind for the other suite that uses this fixture; its own
        // SetUpTestSuite then makes a new folder.
        pohja = nullptr;
    }

protected:
    // Copies the files afresh for each test, which is what lets the cases run in any order. One
    // case deletes all 5 rows of [pvk01_suorituspäiväkirja], and others still sum 100 from the
    // same table. Several cases also create a table named Hakutulos in the work database, with
    // different columns, and would collide if they shared a file.
    void SetUp() override
    {
        // The base fixture is made ready first, because tilapaisKansio() is asked for its folder
        // below.
        KansioTesti::SetUp();
        // The paths of the built files, which serve only as the source of the copies. The member a
        // gets the paths of the copies, and the rest of the fixture works with those alone.
        const Aineisto lahde = aineistoKansiossa(pohja->path() + QLatin1Char('/'));
        a = aineistoKansiossa(tilapaisKansio());
        // Paired by index with the array below, so both must list the files in the same order. A
        // slip here would put, say, the customer cards under the billing file's name, and the
        // cases would fail on unknown tables.
        const QString from[] = {lahde.laskut, lahde.kortit, lahde.tuotteet, lahde.trivi, lahde.paivakirja, lahde.tyo};
        const QString to[] = {a.laskut, a.kortit, a.tuotteet, a.trivi, a.paivakirja, a.tyo};
        // The count is written out and has to grow with the two arrays. QFile::copy does not
        // overwrite, so it returns false if a target already exists. The assertion ends SetUp at
        // the first failed copy, and GoogleTest then skips the test body, so no statement runs on
        // an incomplete set of files. No connection is open yet at this point; kanta() opens them
        // later, once the files are complete.
        for (int i = 0; i < 6; ++i)
            ASSERT_TRUE(QFile::copy(from[i], to[i]));
    }

    // Returns the connection for a database letter, opening it the first time the letter is asked
    // for. Later calls in the same test get the same connection, so the preparation, the statement
    // and the check on one database see each other's work directly. A database that is only named
    // through IN '...' gets no connection here; the statement reaches that file by its path.
    Connection& kanta(char k)
    {
        // operator[] adds an empty entry for a letter not seen before, which is what the next test
        // looks for. Taking a reference matters: the assignment below has to land in the map, or
        // the connection would be opened again on each call.
        Yhteys& c = yhteydet[k];
        if (!c) {
            // The chain names five letters and lets the rest fall through to the work database.
            // 'Y' is the letter meant for it, but a mistyped letter ends up there too, and then
            // usually shows as an error about a table that is not found.
            const QString polku = k == 'L' ? a.laskut : k == 'K' ? a.kortit : k == 'T' ? a.tuotteet
                                : k == 'W' ? a.trivi : k == 'J' ? a.paivakirja : a.tyo;
            // Opened only now, so a case that uses one database leaves the other five files
            // closed.
            c = Connection::open(polku);
        }
        // Entries of a std::map stay where they are when others are added, so a connection the
        // test already holds remains usable while kysy() opens another one.
        return *c;
    }

    // Turns the text of a case into one that can be run, by putting the paths of this test's
    // copies in place of the marks. The paths differ from test to test, which is why the table
    // cannot contain them. The apostrophes around a path belong to the statement: IN '{laskut}'
    // becomes IN '<path of the billing file>' in the result.
    QString taydenna(const char* lause) const
    {
        // The literals hold UTF-8, and names such as Määrä or Eräpäivä must come through whole;
        // read as Latin-1, each ä would turn into two characters and the column would not be
        // found.
        QString s = QString::fromUtf8(lause);
        // Each replace covers all occurrences in the text, so a preparation of several lines is
        // filled in with one call, before it is split. A text without marks comes back unchanged.
        s.replace(QLatin1String("{laskut}"), a.laskut);
        s.replace(QLatin1String("{kortit}"), a.kortit);
        s.replace(QLatin1String("{tuotteet}"), a.tuotteet);
        s.replace(QLatin1String("{trivi}"), a.trivi);
        s.replace(QLatin1String("{tyo}"), a.tyo);
        // The result is a new string; the table entry itself is never altered and can be printed
        // in its short form when a case fails.
        return s;
    }

    // "X:statement" or "X:#Table" (the table's columns: name, type, size).
    QString kysy(const QString& rivi)
    {
        // The first character picks the database. It may differ from the letter of the statement
        // under test: a case run on J can be checked on J or on another file in the same way.
        Connection& c = kanta(rivi[0].toLatin1());
        // Skips the letter and the colon. "Y:#Hakutulos" becomes "#Hakutulos", which the next line
        // recognises as a question about columns.
        const QString lause = rivi.mid(2);
        // Two kinds of question share one text format: "#" and a table name asks for the
        // structure, and other text is run as a query. The first is how the CREATE TABLE cases and
        // one SELECT INTO case prove that columns got the right names, types and sizes, which an
        // affected count cannot show.
        if (lause.startsWith(QLatin1Char('#'))) {
            QStringList out;
            // Gives one entry per column, in the order columns() lists them. For the
            // Ohjelmakansiot case the single column Kansio TEXT(255) becomes "Kansio 10 255". The
            // expected texts in the table show the other types the same way: a DOUBLE as "7 8", a
            // LONG as "4 4" and a DATETIME as "8 8".
            for (const jet::sql::ColumnInfo& ci : c.columns(lause.mid(1)))
                out << QStringLiteral("%1 %2 %3").arg(ci.name).arg(ci.type).arg(ci.size);
            // Columns are joined with "|", like the values of a row, so a structure reads as a
            // single row.
            return out.join(QLatin1Char('|'));
        }
        // A bare table name is accepted here as well as a SELECT. "L:Tuoterivit" asks for the
        // whole table with no ORDER BY, which is how a case shows the order in which an INSERT ...
        // ORDER BY left the rows.
        return rivit(c, lause);
    }

    // Paths of this test's own copies. Set in SetUp and read by kanta() and taydenna(), so neither
    // may be called before SetUp has run.
    Aineisto a;
    // One entry per database letter used so far in this test. The connections end with the fixture
    // object: members of this class are destroyed before its base classes, so they are gone before
    // the base fixture's destructor runs.
    std::map<char, Yhteys> yhteydet;
};

// Cuts each row down to the listed columns, so that a case on a wide table can name only the
// values it is about. Columns count from zero and come out in the order of the list: the row
// "a|b|c|d" with "1,3" becomes "b|d". It works on finished text, so a value that itself contained
// "|" or ";" would shift the columns; the values in the test files must not contain them where a
// case picks columns.
QString valitse(const QString& rivit, const char* sarakkeet)
{
    // An empty result has to be returned as it is. Splitting it would give one empty row, and
    // asking that row for column 1 would produce "?" where the case expects no rows at all.
    if (!sarakkeet || rivit.isEmpty())
        return rivit;
    // Parsed once before the loop and then used for each row.
    QList<int> nrot;
    // toInt gives 0 for text that is not a number, so a slip in the list silently picks the first
    // column instead of stopping the test.
    for (const QString& n : QString::fromLatin1(sarakkeet).split(QLatin1Char(',')))
        nrot << n.toInt();
    QStringList out;
    for (const QString& r : rivit.split(QLatin1Char(';'))) {
        // Empty values are kept by split, so a value that is an empty string still takes up its
        // place and the columns after it keep their numbers.
        const QStringList kentat = r.split(QLatin1Char('|'));
        QStringList valitut;
        // value() returns "?" for a column beyond the end of the row. A wrong column number, or a
        // statement that returns fewer columns than expected, then shows up as a readable
        // difference and does not end the run on a bad index.
        for (int n : nrot)
            valitut << kentat.value(n, QStringLiteral("?"));
        out << valitut.join(QLatin1Char('|'));
    }
    // Rebuilt with the same separators, so the result can be compared with the expected text
    // directly and can go through vertailtava() like an uncut one.
    return out.join(QLatin1Char(';'));
}

// Brings a result to the form in which two of them may be compared, following the leniency the
// case asks for. It has to be applied to both the actual and the expected text, since it may
// change the order of rows and the case of letters. With neither flag changed from its default the
// text passes through untouched.
QString vertailtava(QString s, const Tapaus& t)
{
    if (t.jarjestyksetta && !s.isEmpty()) {
        QStringList r = s.split(QLatin1Char(';'));
        // The sort compares whole rows as plain text, not in Jet's order. That is enough, because
        // the order only has to come out the same on both sides: "b|2;a|1" and "a|1;b|2" both
        // become "a|1;b|2".
        r.sort();
        s = r.join(QLatin1Char(';'));
    }
    // Needed where rows that differ only in case fall into one group, since the group may then
    // show any of their spellings. Customer 10 appears in Reskontra as both "Öljy Oy" and "öljy
    // oy", and Max of the name may give one or the other; lower-cased, both read "öljy oy". The
    // whole text is folded, not just the group's name.
    return t.kirjainkoolla ? s : s.toLower();
}

// Takes one entry of the table through its steps: prepare, run, compare, check. Only the middle
// step may end in a vb::Error that the case expects. An error thrown while preparing or checking
// leaves the test body, and GoogleTest reports it as a failure of the case.
TEST_P(Lauseet, AntaaJetinTuloksen)
{
    const Tapaus& t = GetParam().t;
    // The parameter is printed only as a word and a number, so the trace supplies the statement to
    // each failure message below.
    SCOPED_TRACE(t.lause);
    if (t.valmistelu) {
        // The marks are filled in first and the text is split afterwards, giving one statement per
        // line. Each line carries its own letter, so a case may prepare several files: one copies
        // a table into the work database through Y and then drops the original through L. All
        // lines go to execute(), so they have to be actions. Lines run outside the try block on
        // purpose of meaning: an error here must not pass for the one in virhe.
        for (const QString& rivi : taydenna(t.valmistelu).split(QLatin1Char('\n')))
            kanta(rivi[0].toLatin1()).execute(rivi.mid(2));
    }
    // If a preparing line used the same letter, this is the same connection. A connection opened
    // for another letter stays open too, so a statement with IN '{tyo}' may read a file that the
    // preparation has just written through its own connection.
    Connection& c = kanta(t.kanta);
    const QString lause = taydenna(t.lause);
    // Decides between reading rows and counting affected ones. A SELECT that makes a table returns
    // no rows, so " INTO " rules it out; "INSERT INTO" never gets that far because it does not
    // begin with SELECT. The search for " INTO " and the test for TRANSFORM are case-sensitive, so
    // the table must write both words in capitals, and INTO with a space on each side.
    const bool rivejaPalauttava = (lause.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                                   && !lause.contains(QLatin1String(" INTO ")))
                                  || lause.startsWith(QLatin1String("TRANSFORM"));
    // Stays empty if the statement throws.
    QString tulos;
    // Zero stands for no error, the same meaning it has in virhe, so success and failure can be
    // compared with a single line below.
    int nro = 0;
    QString viesti;
    try {
        // For an action the affected count becomes text, so that odotus can hold either kind of
        // result. The column choice is applied only to rows; for an action it is saved for the
        // check further down.
        tulos = rivejaPalauttava ? valitse(rivit(c, lause), t.sarakkeet) : QString::number(c.execute(lause));
    } catch (const vb::Error& e) {
        // Only vb::Error is turned into a number. Another kind of exception goes through to
        // GoogleTest and fails the case, even one that expects an error.
        nro = e.number();
        viesti = e.description();
    }
    // Compared for cases that should succeed too, where the expected number is 0; the description
    // then tells why the statement failed. As this does not stop the test, the check below still
    // runs.
    EXPECT_EQ(nro, t.virhe) << viesti.toStdString();
    // With an expected error there is no result to compare: tulos is empty and odotus is only a
    // placeholder.
    if (!t.virhe) {
        // Both sides go through vertailtava() with the same case, so sorting and lower-casing
        // affect them alike. They are compared as std::string because GoogleTest prints that as
        // readable text in a failure message.
        EXPECT_EQ(vertailtava(tulos, t).toStdString(), vertailtava(QString::fromUtf8(t.odotus), t).toStdString());
    }
    // Runs even after an expected error, to show what the failed statement left behind. In the
    // 3163 case the text '123456789' has 9 characters and Debet holds 8; the check still finds the
    // old value 1910, so the row was not overwritten.
    if (t.tarkistus) {
        // sarakkeet belongs to the rows of the case, wherever they come from. A query has already
        // used it on its own result, so its check is left whole. An action has only a count, so
        // the list is applied to the check: the INSERT ordered by Määrä expects "5" as its count,
        // and "1,8" then cuts the table's rows to "10|-1;2|1;3|1;1|2;3|4".
        const QString tarkistus = valitse(kysy(taydenna(t.tarkistus)), rivejaPalauttava ? nullptr : t.sarakkeet);
        // An exact comparison without vertailtava(), so the order of rows counts. The message
        // shows the check as it is written in the table, with its marks still in place, because
        // the paths change from run to run.
        EXPECT_EQ(tarkistus.toStdString(), std::string(t.tarkistusOdotus)) << t.tarkistus;
    }
}

// Registers one test per table entry; a TEST_P without an instantiation would have no cases to
// run. ValuesIn copies the vector, so the temporary returned by numeroidut() may go away at once.
// No name generator is given, so the test names end in the bare index, and the form from
// operator<< appears as the parameter's value beside it.
INSTANTIATE_TEST_SUITE_P(Kaikki, Lauseet, ::testing::ValuesIn(numeroidut()));

// The crosstab names its columns after the pivot values.
TEST_F(Lauseet, RistiintaulukonSarakkeetOvatKuukaudet)
{
    // The table compares only values, so the crosstab's headings are checked here. The grouping
    // column comes first, followed by one column for each month found in the 2007 rows, headed by
    // the bare month number. The case in the table has the same four columns: in "auto|50|0|-50"
    // the sums belong to months 1, 2 and 3. This is a TEST_F, so it takes its database straight
    // from kanta('L') and has no parameter to read.
    EXPECT_EQ(sarakkeet(kanta('L'),
                        QStringLiteral("TRANSFORM Sum([netto mk]) AS Myynti SELECT Tuoteryhmä FROM Tuoterivit "
                                       "WHERE DatePart('yyyy',Päivämäärä) = 2007 GROUP BY Tuoteryhmä "
                                       "ORDER BY Tuoteryhmä PIVOT DatePart('m',Päivämäärä)")),
              QStringLiteral("Tuoteryhmä|1|2|3"));
}

} // namespace
