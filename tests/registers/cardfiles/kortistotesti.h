#pragma once
// The card-file tests' fixture: the company's folders, card files of the old
// and the current layout, and their tables read back through the database
// layer.

#include "platform/forms/form.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "support/ohjelmatesti.h"

#include <QStringList>

namespace testtuki {

struct LuettuSarake {
    QString nimi;
    int tyyppi = 0;
    int koko = 0;
};

class KortistoTesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
    }

    // A new card file `nimi` of the company folder for the mode, the
    // register's words set for it and KortistoTietokanta on it.
    QString uusiKortisto(const char* tila, const QString& nimi)
    {
        kolvek::KortistoTila = QString::fromLatin1(tila);
        kolvek::AsetaSanatNyt();
        const QString polku = yritysKansio() + nimi;
        kolvek::LuoUusiTietokantaNyt(polku);
        kolvek::KortistoTietokanta = polku;
        return polku;
    }

    static QList<LuettuSarake> sarakkeet(const QString& tietokanta, const QString& taulu)
    {
        jet::Database db = jet::OpenDatabase(tietokanta, false, true);
        const jet::Fields kentat = db.TableDefs().Item(taulu).Fields();
        QList<LuettuSarake> s;
        for (int i = 0; i < kentat.Count(); ++i)
            s.append({kentat.Item(i).Name(), kentat.Item(i).Type(), kentat.Item(i).Size()});
        db.Close();
        return s;
    }

    static QStringList nimet(const QString& tietokanta, const QString& taulu)
    {
        QStringList n;
        for (const LuettuSarake& s : sarakkeet(tietokanta, taulu))
            n.append(s.nimi);
        return n;
    }

    // The tables of the database, the engine's own ("MSys...") left out.
    static QStringList taulut(const QString& tietokanta)
    {
        jet::Database db = jet::OpenDatabase(tietokanta, false, true);
        QStringList t;
        for (int i = 0; i < db.TableDefs().Count(); ++i) {
            const QString nimi = db.TableDefs().Item(i).Name();
            if (!nimi.startsWith(QLatin1String("MSys")))
                t.append(nimi);
        }
        db.Close();
        return t;
    }

    // Each row as its values joined with "|", Null as "<Null>".
    static QStringList rivit(const QString& tietokanta, const QString& lahde)
    {
        jet::Database db = jet::OpenDatabase(tietokanta, false, true);
        jet::Recordset rs = db.OpenRecordset(lahde, jet::dbOpenSnapshot);
        QStringList r;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList arvot;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const vb::Variant v = rs.Fields().Item(i).Value();
                arvot.append(v.isNull() ? QStringLiteral("<Null>") : vb::CStr(v));
            }
            r.append(arvot.join(u'|'));
        }
        rs.Close();
        db.Close();
        return r;
    }

    // A customer card file of the old layout: 13 columns ending in
    // Koodirivi (or in the last name given), two customers and two terms.
    QString vanhaKortisto(const QString& nimi, const QString& viimeinen = QStringLiteral("Koodirivi"),
                          bool maksuehdot = true, const QString& neljas = QStringLiteral("Paikka"))
    {
        const QString polku = yritysKansio() + nimi;
        jet::Database db = jet::CreateDatabase(polku, kolvek::JetKieliasetus);
        db.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Nimi TEXT (255), Lisänimi TEXT (255), Osoite TEXT (255), ")
                   + neljas
                   + QStringLiteral(" TEXT (255), Puhelin TEXT (255), Numero TEXT (255), Maksuehto TEXT (255), "
                                    "Alennus DOUBLE, [Ostanut kpl] DOUBLE, [Ostanut mk] DOUBLE, "
                                    "Laskutusosoite TEXT (255), Toimitusosoite TEXT (255), [")
                   + viimeinen + QStringLiteral("] TEXT (255))"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('Aalto Oy', 'Myynti', 'Kuja 1', '00100 Helsinki', "
                                  "'09 123', '1001', '2', 12.5, 3, 250.75, '', '', 'A')"));
        db.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('Berg Ky', Null, Null, Null, Null, '1002', Null, "
                                  "Null, Null, Null, Null, Null, Null)"));
        if (maksuehdot) {
            db.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
            db.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '21 vrk netto')"));
            db.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('2', 'käteinen')"));
        }
        db.Close();
        return polku;
    }
};

// The register's windows over a card file taken into use.
class KortistoIkkunaTesti : public KortistoTesti {
protected:
    void TearDown() override
    {
        forms::detail::discardAllForms();
        kolvek::KortistoRs = jet::Recordset();
        jet::CloseAllDatabases();
        KortistoTesti::TearDown();
    }

    // A card file of the mode with the rows given as INSERT value lists,
    // opened into KortistoRs as the mode takes it into use. The quick card
    // file is shown on a table of the customer layout.
    void avaaKortisto(const char* tila, const QStringList& rivit = {})
    {
        using namespace kolvek;
        uusiKortisto(qstrcmp(tila, "tuote") == 0 ? "tuote" : "asiakas",
                     QStringLiteral("kortisto%1.").arg(++m_kortisteja) + KortistoPaate);
        KortistoRs.Close();
        const QString taulu = KortistonPerustaulu;
        KortistoTila = QString::fromLatin1(tila);
        AsetaSanatNyt();
        jet::Database db = jet::OpenDatabase(KortistoTietokanta);
        db.BeginTrans();
        for (const QString& r : rivit)
            db.Execute(QStringLiteral("INSERT INTO ") + taulu + u' ' + r);
        db.CommitTrans();
        KortistoLahdetaulu = taulu;
        KortistoRs = db.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        if (!rivit.isEmpty()) {
            KortistoRs.MoveLast();
            KortistoRs.MoveFirst();
        }
    }

    int m_kortisteja = 0;
};

} // namespace testtuki
