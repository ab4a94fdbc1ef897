#pragma once
// The fixture of the old-invoice tests: invoice entry's save fixture with
// stored invoices written straight into the billing database.

#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/seams.h"
#include "platform/runtime/dates.h"
#include "shared/values/luvut.h"

#include <QFile>
#include <QMap>
#include <functional>
#include <sqlite3.h>

namespace testtuki {

using namespace kolvek;

// A billing database with stored invoices for the loaders and the list.
class VanhatLaskutTesti : public TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("UPDATE Asiakkaat SET Muistio1 = 'Soita ensin' WHERE Numero = '100'"));
    }

    struct Rivi {
        QString jarjestys;
        double maara = 1;
        double ahinta = 10;
        double alv = 22;
    };

    // A stored document: its header with every value, rows of net price
    // `ahinta` (product "1", "2", ... in the stored order), and a ledger
    // row unless told otherwise.
    void tallennettu(const QString& tunniste, const QString& numero, const QList<Rivi>& rivit,
                     const QString& asno = QStringLiteral("100"), const QString& paiva = QStringLiteral("20.2.2007"),
                     double alePros = 0, bool reskontraan = true)
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                  "Asiakasnumero, Laskutusnimi, Laskutuslisänimi, Laskutusosoite, Laskutuspaikka, "
                                  "Laskutuspuhelin, Toimitusasno, Toimitusnimi, Toimituslisänimi, Toimitusosoite, "
                                  "Toimituspaikka, Toimituspuhelin, Maksuehto, Eräpäivä, Viitenumero, Huomautusaika, "
                                  "Viivekorko, Viitteenne, Viitteemme, Toimitus, [Ale %], [Ale mk], Loppusumma, "
                                  "Lisätieto1, Lisätieto2, Lisätieto3, Lisätieto4, Lisätieto5, Lisätieto6) VALUES "
                                  "('28.2.2007 9:00:00', ?, ?, ?, ?, 'Virta Oy', 'Osasto B', 'Katu 1', '00100 "
                                  "HELSINKI', '09 123', '200', 'Varasto Oy', 'Halli 3', 'Tie 2', '02100 ESPOO', "
                                  "'09 456', '7 vrk netto', '27.2.2007', '999', '8 vrk', '11%', 'Ostaja 77', "
                                  "'Myyjä 5', 'Nouto', ?, 0, 0, 'L1', 'L2', 'L3', 'L4', 'L5', 'L6')"),
                   {tunniste, numero, paiva, asno, alePros});
        int n = 0;
        for (const Rivi& r : rivit) {
            ++n;
            const double netto = KaksDes(r.maara * r.ahinta);
            const double vero = KaksDes(netto * r.alv / 100);
            db.Execute(QStringLiteral("INSERT INTO Tuoterivit (Istunto, Laskuntunniste, Laskunnumero, Päivämäärä, "
                                      "Asiakasnumero, Tuotenumero, Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], "
                                      "[ale %], [ale mk], [netto mk], [alv %], [alv mk], [brutto mk], [kp-tili], "
                                      "[Järjestys]) VALUES ('28.2.2007 9:00:00', ?, ?, ?, ?, ?, ?, ?, 'kpl', ?, ?, "
                                      "0, 0, ?, ?, ?, ?, '3000', ?)"),
                       {tunniste, numero, paiva, asno, QString::number(n), QStringLiteral("Rivi ") + QString::number(n),
                        r.maara, r.ahinta, netto, netto, r.alv, vero, KaksDes(netto + vero),
                        r.jarjestys.isNull() ? vb::Variant::Null() : vb::Variant(r.jarjestys)});
        }
        if (reskontraan)
            db.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Laskuntunniste, Reskontratunniste, Tila, "
                                      "Asiakasnumero, Laskunnumero, [Laskun pvm], [Monesko karhu], Karhupäivä, "
                                      "Korkoprosentti) VALUES ('28.2.2007 9:00:00', ?, ?, '1', ?, ?, ?, '2', "
                                      "'10.3.2007', '11')"),
                       {tunniste, tunniste, asno, numero, paiva});
    }

    // The stored invoice of the number as an older import left it: without
    // its identifier in any table (or with `tunniste` in its place).
    void ilmanTunnistetta(const QString& numero, const vb::Variant& tunniste = vb::Variant::Null())
    {
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            db.Execute(QStringLiteral("UPDATE [%1] SET Laskuntunniste = ? WHERE Laskunnumero = ?")
                           .arg(QString::fromLatin1(taulu)),
                       {tunniste, numero});
    }

    // Stored invoices 1, 2 and 3 lose their own identifiers one at a time
    // (2, then 1, then 3), each way an identifier can be lost: an older
    // import's Null, another program's empty text or "x1", a number no
    // search hands out, the identifier of invoice 99 outside the range.
    // After each, `aja` runs over 1-3 and answers the numbers it took,
    // which must be those still with their own; those passed over are told
    // once after the run (`teko`: "tulostettu"), in the message `aja` is
    // given to expect.
    void tunnisteetPoisYksiKerrallaan(const std::function<QStringList(const QString& viesti)>& aja,
                                      const QString& teko)
    {
        QMap<QString, vb::Variant> omat;
        {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Laskunnumero, Laskuntunniste FROM Laskuotsikot"),
                                                 jet::dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext())
                omat.insert(rs(0).Value().toStringOr(), rs(1).Value());
        }
        tallennettu(QStringLiteral("990"), QStringLiteral("99"), {{}});
        const struct {
            const char* ilman;
            QStringList jaljella;
            const char* ohitetut;
        } vaiheet[] = {
            {"2", {"1", "3"}, "2"},
            {"1", {"3"}, "1, 2"},
            {"3", {}, "1, 2, 3"},
        };
        const vb::Variant tavat[] = {vb::Variant::Null(), QString(""), QString("x1"), QString("1E+25"),
                                     QString("990")};
        for (const vb::Variant& tapa : tavat) {
            SCOPED_TRACE(tapa.toStringOr(QStringLiteral("Null")).toStdString());
            for (auto o = omat.cbegin(); o != omat.cend(); ++o)
                ilmanTunnistetta(o.key(), o.value());
            for (const auto& v : vaiheet) {
                SCOPED_TRACE(v.ilman);
                ilmanTunnistetta(QString::fromLatin1(v.ilman), tapa);
                EXPECT_EQ(aja(QStringLiteral("Näillä laskuilla ei ole omaa laskuntunnistetta, eikä niitä ") + teko
                              + QStringLiteral(": ") + QString::fromLatin1(v.ohitetut)
                              + QStringLiteral(". Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa "
                                               "tunnisteet.")),
                          v.jaljella);
                EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            }
        }
    }

    QStringList tyorivit() const
    {
        QStringList r;
        jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(
            QStringLiteral("SELECT Tuotenumero, Nimike, Määrä, [brutto mk], Järjestys FROM Tuoterivit"),
            jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << QStringList{rs(0).Value().toStringOr(), rs(1).Value().toStringOr(),
                             LukuTekstina(rs(2).Value().toDoubleOr(0)), fe_RahamaaraLuvusta(rs(3).Value().toDoubleOr(0)),
                             rs(4).Value().toStringOr()}
                     .join(u'/');
        return r;
    }

    static QString solu(const Otsikkotiedot& taulu, int rivi) { return taulu.at(rivi).at(1).toStringOr(); }
    static double luku(const Otsikkotiedot& taulu, int rivi) { return yleisVal(solu(taulu, rivi)); }
    static QString tanaan() { return vb::Variant::fromDate(vb::Date()).toString(); }

    // Ends every row insert into the window's work table with an error of
    // the file itself.
    void estaRivikopio(bool esto = true)
    {
        sqlite3* h = nullptr;
        const QString polku = TilapaisKansio + QStringLiteral("trividb.tmp");
        ASSERT_EQ(sqlite3_open(QFile::encodeName(polku).constData(), &h), SQLITE_OK);
        const char* sql = esto ? "CREATE TRIGGER esto BEFORE INSERT ON Tuoterivit BEGIN SELECT RAISE(ABORT, 'esto'); END"
                               : "DROP TRIGGER esto";
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
};

} // namespace testtuki
