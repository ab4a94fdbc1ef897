#pragma once
// The filtered-set dialogs' fixture: a customer card file of five cards
// taken into use (KortistoRs on Asiakkaat, zzRajattu empty), and the rows
// of a table read back through the database layer.

#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QStringList>

namespace testtuki {

struct Kortti {
    const char* nimi;
    const char* paikka;
    const char* numero;
    double alennus;
};

// Three cards at or past "33100" in Paikka, two of them in Tampere.
inline const QList<Kortti> ViisiKorttia = {
    {"Aalto Oy", "00100 HELSINKI", "1001", 0},   {"Berg Ky", "33100 TAMPERE", "1002", 5},
    {"Carlson Oy", "33500 TAMPERE", "1003", 10}, {"Dahl Tmi", "20100 TURKU", "1004", 12.5},
    {"O'Brien Ltd", "90100 OULU", "1005", 0},
};

class RajausTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kortisto = yritysKansio() + QStringLiteral("asiakas.zoc");
    }

    // The card file of the cards, in use as OtaKortistoKayttoon leaves it.
    void otaKayttoon(const QList<Kortti>& kortit = ViisiKorttia)
    {
        kolvek::KortistoTila = QStringLiteral("asiakas");
        kolvek::AsetaSanatNyt();
        kolvek::LuoUusiTietokantaNyt(kortisto);
        kolvek::KortistoRs.Close();
        jet::Database db = jet::OpenDatabase(kortisto);
        for (const Kortti& k : kortit)
            db.Execute(QStringLiteral("INSERT INTO Asiakkaat (Nimi, Paikka, Numero, Alennus) VALUES (?, ?, ?, ?)"),
                       {vb::Variant(QString::fromUtf8(k.nimi)), vb::Variant(QString::fromUtf8(k.paikka)),
                        vb::Variant(QString::fromUtf8(k.numero)), vb::Variant(k.alennus)});
        db.Close();
        avaaKortistoRs();
    }

    // A product card file of two products, in use.
    void otaTuotteetKayttoon()
    {
        kolvek::KortistoTila = QStringLiteral("tuote");
        kolvek::AsetaSanatNyt();
        kortisto = yritysKansio() + QStringLiteral("tuote.zop");
        kolvek::LuoUusiTietokantaNyt(kortisto);
        kolvek::KortistoRs.Close();
        jet::Database db = jet::OpenDatabase(kortisto);
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Nimike, Tuotenumero) VALUES ('Ruuvi', '100')"));
        db.Execute(QStringLiteral("INSERT INTO Tuotteet (Nimike, Tuotenumero) VALUES ('Mutteri', '200')"));
        db.Close();
        avaaKortistoRs();
    }

    void avaaKortistoRs()
    {
        kolvek::KortistoTietokanta = kortisto;
        kolvek::KortistoRs = jet::OpenDatabase(kortisto).OpenRecordset(kolvek::KortistoLahdetaulu);
    }

    // Nimi of each row of the table in its order, of the rows the
    // condition picks when one is given.
    QStringList nimet(const QString& taulu = QStringLiteral("zzRajattu"), const QString& ehto = {}) const
    {
        jet::Database db = jet::OpenDatabase(kortisto, false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Nimi FROM [") + taulu + u']'
                                                 + (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
                                             jet::dbOpenSnapshot);
        QStringList n;
        for (; !rs.Eof(); rs.MoveNext())
            n << vb::CStr(rs.Fields().Item(0).Value());
        rs.Close();
        db.Close();
        return n;
    }

    // Every row of the table, every column, for "nothing changed" checks.
    QStringList kaikki(const QString& taulu) const
    {
        jet::Database db = jet::OpenDatabase(kortisto, false, true);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + u']', jet::dbOpenSnapshot);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList arvot;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const vb::Variant v = rs.Fields().Item(i).Value();
                arvot << (v.isNull() ? QStringLiteral("<Null>") : vb::CStr(v));
            }
            r << arvot.join(u'|');
        }
        rs.Close();
        db.Close();
        return r;
    }

    QString kortisto;
};

} // namespace testtuki
