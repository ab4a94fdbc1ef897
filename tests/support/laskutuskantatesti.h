#pragma once
// The billing database's table layouts as the tests expect them, written out
// here and not taken from the program, and the helpers that read a file's
// layout and rows back through the database layer or make a file of an
// older layout.
//
// A layout is the column names in order, ";" between them; a DOUBLE column
// is marked "#", every other column is TEXT (255).

#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"

#include <QString>
#include <QStringList>

namespace testtuki {

inline const QString LASKUOTSIKOT = QStringLiteral(
    "Istunto;Laskuntunniste;Laskunnumero;Päivämäärä;Asiakasnumero;Laskutusnimi;Laskutuslisänimi;Laskutusosoite;"
    "Laskutuspaikka;Laskutuspuhelin;Toimitusasno;Toimitusnimi;Toimituslisänimi;Toimitusosoite;Toimituspaikka;"
    "Toimituspuhelin;Maksuehto;Eräpäivä;Viitenumero;Huomautusaika;Viivekorko;Viitteenne;Viitteemme;Toimitus;"
    "#Ale %;#Ale mk;#Loppusumma;Lisätieto1;Lisätieto2;Lisätieto3;Lisätieto4;Lisätieto5;Lisätieto6");

inline const QString TUOTERIVIT = QStringLiteral(
    "Istunto;Laskuntunniste;Laskunnumero;Päivämäärä;Asiakasnumero;Tuotenumero;Tuoteryhmä;Nimike;#Määrä;Yksikkö;"
    "#a-hinta;#yhteensä mk;#ale %;#ale mk;#netto mk;#alv %;#alv mk;#brutto mk;kp-tili;Järjestys");

inline const QString ALV_ERITTELY = QStringLiteral(
    "Istunto;Laskuntunniste;Laskunnumero;Päivämäärä;Asiakasnumero;"
    "#Kanta 1: peruste;#Kanta 1: vero;#Kanta 1: brutto;#Kanta 2: peruste;#Kanta 2: vero;#Kanta 2: brutto;"
    "#Kanta 3: peruste;#Kanta 3: vero;#Kanta 3: brutto;#Kanta 4: peruste;#Kanta 4: vero;#Kanta 4: brutto;"
    "#Kanta 0: peruste;#Kanta 0: vero;#Kanta 0: brutto;#Kanta veroton: peruste;#Kanta veroton: vero;"
    "#Kanta veroton: brutto;#Yhteensä: peruste;#Yhteensä: vero;#Yhteensä: brutto");

inline const QString RESKONTRA = QStringLiteral(
    "Istunto;Laskuntunniste;Reskontratunniste;Tila;Asiakasnumero;Suorituksen istunto;Laskunnumero;Viitenumero;"
    "Laskun pvm;Laskun tositenumero;Kassa-ale pvm;#Kassa-mk;Eräpäivä;#Laskutettu mk;#Avoinna mk;"
    "Viimeisin suoritus numero;Viimeisin suorituspäivä;#Viimeisin suoritus mk;Pankkitili;#Suoritusta mk;"
    "#Ylikorkoa mk;Korkotili;#Kassa-alea mk;Kassa-ale tili;Suorituksen tositenumero;Monesko karhu;Karhupäivä;"
    "Trattapäivä;Protestoitu;Vapaa teksti;Asiakkaan nimi;Asiakkaan lisänimi;Asiakkaan osoite;Asiakkaan paikka;"
    "Asiakkaan puhelin;Korkolasku;Korkolaskutettu pvm;Korkolasku numero;Korkoprosentti");

// The order and delivery-note headers (the same two) and rows.
inline const QString TILAUSOTSIKOT = QStringLiteral(
    "Istunto;Laskuntunniste;Vaihe;Laskunnumero;Päivämäärä;Asiakasnumero;Laskutusnimi;Laskutuslisänimi;"
    "Laskutusosoite;Laskutuspaikka;Laskutuspuhelin;Toimitusasno;Toimitusnimi;Toimituslisänimi;Toimitusosoite;"
    "Toimituspaikka;Toimituspuhelin;Maksuehto;Eräpäivä;Viitenumero;Huomautusaika;Viivekorko;Viitteenne;"
    "Viitteemme;Toimitus;#Ale %;#Ale mk;#Loppusumma;Lisätieto1;Lisätieto2;Lisätieto3;Lisätieto4;Lisätieto5;"
    "Lisätieto6");
inline const QString TILAUSRIVIT = TUOTERIVIT;
inline const QString LAHETERIVIT = QStringLiteral(
    "Istunto;Laskuntunniste;Laskunnumero;Päivämäärä;Asiakasnumero;Tuotenumero;Tuoteryhmä;Nimike;#Määrä;#Tilattu;"
    "#Toimitettu;#Jälkitoimitus;Yksikkö;#a-hinta;#yhteensä mk;#ale %;#ale mk;#netto mk;#alv %;#alv mk;"
    "#brutto mk;kp-tili;Järjestys");

// The first `sarakkeita` columns of a layout (all when -1).
inline QStringList sarakkeet(const QString& malli, int sarakkeita = -1)
{
    const QStringList kaikki = malli.split(u';');
    return sarakkeita < 0 ? kaikki : kaikki.mid(0, sarakkeita);
}

// The table's layout read back through its definition: names in order,
// "#" before a DOUBLE, and "?type/size " before anything but TEXT (255) and
// DOUBLE. A table with an index other than the look-up indexes gets "index"
// at the end.
inline QString rakenne(const jet::Database& db, const QString& taulu)
{
    const jet::TableDef t = db.TableDefs().Item(taulu);
    QStringList nimet;
    const jet::Fields kentat = t.Fields();
    for (int i = 0; i < kentat.Count(); ++i) {
        const jet::Field k = kentat.Item(i);
        if (k.Type() == jet::dbText && k.Size() == 255)
            nimet << k.Name();
        else if (k.Type() == jet::dbDouble)
            nimet << u'#' + k.Name();
        else
            nimet << u'?' + QString::number(k.Type()) + u'/' + QString::number(k.Size()) + u' ' + k.Name();
        if (k.Required())
            nimet.last() += QStringLiteral(" required");
    }
    // The program's look-up indexes ("avain_…", "pvm_…", "luku_…") stand on every
    // billing table; their own tests check them.
    const jet::Indexes indeksit = t.Indexes();
    for (int i = 0; i < indeksit.Count(); ++i) {
        const QString nimi = indeksit.Item(i).Name();
        if (!nimi.startsWith(QLatin1String("avain_")) && !nimi.startsWith(QLatin1String("pvm_"))
            && !nimi.startsWith(QLatin1String("luku_"))) {
            nimet << QStringLiteral("index");
            break;
        }
    }
    return nimet.join(u';');
}

// The names of the table's indexes in the file, in the order made.
inline QStringList indeksienNimet(const QString& polku, const QString& taulu)
{
    jet::Database db = jet::OpenDatabase(polku, false, true);
    const jet::Indexes ix = db.TableDefs().Item(taulu).Indexes();
    QStringList nimet;
    for (int i = 0; i < ix.Count(); ++i)
        nimet << ix.Item(i).Name();
    db.Close();
    return nimet;
}

inline QStringList taulut(const jet::Database& db)
{
    QStringList nimet;
    const jet::TableDefs t = db.TableDefs();
    for (int i = 0; i < t.Count(); ++i) {
        if (!t.Item(i).Name().startsWith(QLatin1String("MSys")))
            nimet << t.Item(i).Name();
    }
    return nimet;
}

// A table of the given columns of a layout.
inline void luoTaulu(jet::Database& db, const QString& taulu, const QStringList& nimet)
{
    QStringList lauseet;
    for (const QString& n : nimet)
        lauseet << (n.startsWith(u'#') ? u'[' + n.mid(1) + QStringLiteral("] DOUBLE")
                                       : u'[' + n + QStringLiteral("] TEXT (255)"));
    db.Execute(QStringLiteral("CREATE TABLE [") + taulu + QStringLiteral("] (") + lauseet.join(u',') + u')');
}

// One row: the value of each column of the layout, by its position: texts
// "<prefix><position>", numbers position + 0.25.
inline void lisaaRivi(jet::Database& db, const QString& taulu, const QStringList& nimet, const QString& etuliite)
{
    QStringList sarakkeet, paikat;
    QList<vb::Variant> arvot;
    for (int i = 0; i < nimet.size(); ++i) {
        const bool luku = nimet[i].startsWith(u'#');
        sarakkeet << u'[' + (luku ? nimet[i].mid(1) : nimet[i]) + u']';
        paikat << QStringLiteral("?");
        arvot << (luku ? vb::Variant(i + 0.25) : vb::Variant(etuliite + QString::number(i)));
    }
    db.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (") + sarakkeet.join(u',') + QStringLiteral(") VALUES (")
                   + paikat.join(u',') + u')',
               arvot);
}

// Every row of the table in its read order, "value|value|...", Null as
// "Null"; the columns by name, so that two layouts can be compared.
inline QStringList rivit(jet::Database& db, const QString& taulu, const QStringList& nimet)
{
    QStringList sarakkeet;
    for (const QString& n : nimet)
        sarakkeet << u'[' + (n.startsWith(u'#') ? n.mid(1) : n) + u']';
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT ") + sarakkeet.join(u',') + QStringLiteral(" FROM [")
                                             + taulu + u']',
                                         jet::dbOpenSnapshot);
    QStringList tulos;
    while (!rs.Eof()) {
        QStringList arvot;
        for (int i = 0; i < nimet.size(); ++i) {
            const vb::Variant v = rs.Fields().Item(i).Value();
            arvot << (v.isNull() ? QStringLiteral("Null") : vb::CStr(v));
        }
        tulos << arvot.join(u'|');
        rs.MoveNext();
    }
    rs.Close();
    return tulos;
}

// A billing database of the four tables of the layouts above, empty.
inline jet::Database luoLaskutustaulut(const QString& polku)
{
    jet::Database db = jet::CreateDatabase(polku, QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
    luoTaulu(db, QStringLiteral("Laskuotsikot"), sarakkeet(LASKUOTSIKOT));
    luoTaulu(db, QStringLiteral("Tuoterivit"), sarakkeet(TUOTERIVIT));
    luoTaulu(db, QStringLiteral("ALV-erittely"), sarakkeet(ALV_ERITTELY));
    luoTaulu(db, QStringLiteral("Reskontra"), sarakkeet(RESKONTRA));
    return db;
}

// One row of the named columns; the others stay Null.
inline void lisaaArvot(jet::Database& db, const QString& taulu, const QStringList& nimet, const QList<vb::Variant>& arvot)
{
    QStringList sarakkeet, paikat;
    for (const QString& n : nimet) {
        sarakkeet << u'[' + n + u']';
        paikat << QStringLiteral("?");
    }
    db.Execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(taulu, sarakkeet.join(u','), paikat.join(u',')),
               arvot);
}

} // namespace testtuki
