/*
 * Builds the files a journal test starts from, then gives the test ways to fill them and to
 * examine the result. SetUp writes the settings, creates the customer file and leaves the billing
 * database open in kanta, through which lisaa and erittely insert rows. The readers rivit and
 * erotukset are static and open a journal by its path, so they depend on nothing held in the
 * fixture. arvoSelitteelle looks at the recorded print output instead of a database.
 */
#pragma once
// Fixture of the journal tests: a euro company whose basic settings give
// the VAT rates 24, 14 and 10 and the customer card file, an empty billing
// database of the current layout as the open period, and helpers that add
// source rows and read a journal back as text.

#include "journals/database/paivakirjakanta.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "support/laskutuskantatesti.h"
#include "support/tulostustesti.h"

#include <QMap>

namespace testtuki {

class PaivakirjaTesti : public TulostusTesti {
protected:
    // The base fixture goes first, and the default settings must exist before asetaPerustieto puts
    // lines on top of them. The global billing path is set before the database is created from it.
    void SetUp() override
    {
        TulostusTesti::SetUp();
        kolvek::LuoOletusPerustiedot();
        asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("24"));
        asetaPerustieto(QStringLiteral("KANTA2"), QStringLiteral("14"));
        asetaPerustieto(QStringLiteral("KANTA3"), QStringLiteral("10"));
        asetaPerustieto(QStringLiteral("ASIAKKAAT"), kortisto());
        jet::Database a = jet::CreateDatabase(kortisto(), kolvek::JetKieliasetus);
        a.Execute(QStringLiteral("CREATE TABLE Asiakkaat (Numero TEXT (255), Nimi TEXT (255))"));
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('1', 'Matti Meikäläinen')"));
        // The doubled quote is SQL escaping: the stored number is O'Neil, so a query that puts it
        // between single quotes has to double it again.
        a.Execute(QStringLiteral("INSERT INTO Asiakkaat VALUES ('O''Neil', 'Irlantilainen Oy')"));
        a.Close();
        kolvek::LaskutusTietokannanPolku = yritysKansio() + QStringLiteral("2005.zeb");
        kanta = jet::CreateDatabase(kolvek::LaskutusTietokannanPolku, kolvek::JetKieliasetus);
        luoTaulu(kanta, QStringLiteral("Laskuotsikot"), sarakkeet(LASKUOTSIKOT));
        luoTaulu(kanta, QStringLiteral("Tuoterivit"), sarakkeet(TUOTERIVIT));
        luoTaulu(kanta, QStringLiteral("ALV-erittely"), sarakkeet(ALV_ERITTELY));
        luoTaulu(kanta, QStringLiteral("Reskontra"), sarakkeet(RESKONTRA));
    }

    void TearDown() override
    {
        kanta.Close();
        TulostusTesti::TearDown();
    }

    QString kortisto() const { return yritysKansio() + QStringLiteral("asiakas.zoc"); }
    // Only a path; SetUp creates no file here.
    QString polku() const { return yritysKansio() + QStringLiteral("_siirto.zam"); }

    // Puts the setting ahead of the existing text, so an older line for the same key stays further
    // down. After SetUp the ASIAKKAAT line is on top and KANTA1 is the lowest of the four.
    void asetaPerustieto(const QString& avain, const QString& arvo)
    {
        const QString tiedosto = yritysKansio() + QStringLiteral("perus.oma");
        const QString rivi = avain + QStringLiteral(" = ") + arvo + QStringLiteral("\r\n");
        kirjoitaTiedosto(tiedosto, rivi.toLatin1() + lueTiedosto(tiedosto));
    }

    void lisaa(const QString& taulu, const QMap<QString, vb::Variant>& arvot)
    {
        QStringList nimet, paikat;
        QList<vb::Variant> lista;
        // One pass fills all three lists, which keeps each placeholder in step with its value. Two
        // columns A and B give "([A],[B]) VALUES (?,?)". The brackets are needed for names with
        // spaces, colons or hyphens, such as "Kanta 1: vero".
        for (auto i = arvot.cbegin(); i != arvot.cend(); ++i) {
            nimet << u'[' + i.key() + u']';
            paikat << QStringLiteral("?");
            lista << i.value();
        }
        kanta.Execute(QStringLiteral("INSERT INTO [") + taulu + QStringLiteral("] (") + nimet.join(u',')
                          + QStringLiteral(") VALUES (") + paikat.join(u',') + u')',
                      lista);
    }

    // An invoice's VAT breakdown with its class-1 net and VAT; gross and
    // total from them.
    void erittely(const QString& numero, const QString& paiva, const QString& asno, double peruste1, double vero1,
                  QMap<QString, vb::Variant> lisaksi = {})
    {
        // lisaksi is a by-value copy, and these inserts replace whatever the caller gave under the
        // same keys.
        lisaksi.insert(QStringLiteral("Laskuntunniste"), QStringLiteral("T") + numero);
        lisaksi.insert(QStringLiteral("Laskunnumero"), numero);
        lisaksi.insert(QStringLiteral("Päivämäärä"), paiva);
        lisaksi.insert(QStringLiteral("Asiakasnumero"), asno);
        lisaksi.insert(QStringLiteral("Kanta 1: peruste"), peruste1);
        lisaksi.insert(QStringLiteral("Kanta 1: vero"), vero1);
        lisaksi.insert(QStringLiteral("Kanta 1: brutto"), peruste1 + vero1);
        // A caller's own total is kept. The default covers class 1 only, 100 + 24 = 124, so a test
        // that adds other classes must pass the total itself.
        if (!lisaksi.contains(QStringLiteral("Yhteensä: brutto")))
            lisaksi.insert(QStringLiteral("Yhteensä: brutto"), peruste1 + vero1);
        lisaa(QStringLiteral("ALV-erittely"), lisaksi);
    }

    // Every row of the journal at the path as "tosite|päivä|laji|kustp|lsno|
    // selite|debet|kredit|summa", Null as "~", the amount with two decimals.
    static QStringList rivit(const QString& tiedosto, const QString& taulu)
    {
        jet::Database k = jet::OpenDatabase(tiedosto);
        jet::Recordset rs = k.OpenRecordset(taulu, jet::dbOpenSnapshot);
        QStringList tulos;
        while (!rs.Eof()) {
            QStringList osat;
            for (int i = 0; i < 11; ++i) {
                // Columns 6 and 10 are left out, which leaves nine fields; column 9 is the amount.
                if (i == 6 || i == 10)
                    continue;
                const vb::Variant v = rs(i).Value();
                // Null is tested first, so a missing amount shows as "~" and not as 0.00.
                if (v.isNull())
                    osat << QStringLiteral("~");
                else if (i == 9)
                    osat << QString::number(v.toDouble(), 'f', 2);
                else
                    osat << v.toString();
            }
            tulos << osat.join(u'|');
            rs.MoveNext();
        }
        rs.Close();
        k.Close();
        return tulos;
    }

    // Each voucher's debit total minus its credit total, in cents.
    static QMap<qint64, qint64> erotukset(const QString& tiedosto, const QString& taulu)
    {
        QMap<qint64, qint64> tulos;
        jet::Database k = jet::OpenDatabase(tiedosto);
        jet::Recordset rs = k.OpenRecordset(taulu, jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            // Rounding to whole cents keeps the sums exact: 0.29 * 100 falls just below 29 in a
            // double, and truncation would give 28.
            const qint64 senttia = qRound64(rs(QStringLiteral("Summa")).Value().toDouble() * 100);
            const qint64 tosite = rs(0).Value().toLongLong();
            // A side holding AvoinPuoli is not counted. A debit-only row of 124.00 adds 12400, and
            // credit-only rows of 100.00 and 24.00 take it back to 0. A row with both accounts
            // nets to 0 but still enters its voucher in the map.
            if (rs(QStringLiteral("Debet")).Value().toStringOr() != kolvek::AvoinPuoli)
                tulos[tosite] += senttia;
            if (rs(QStringLiteral("Kredit")).Value().toStringOr() != kolvek::AvoinPuoli)
                tulos[tosite] -= senttia;
            rs.MoveNext();
        }
        k.Close();
        return tulos;
    }

    // The printed text on the line of the label, right of it ("" when none).
    static QString arvoSelitteelle(const QString& selite)
    {
        const auto tekstit = toimet(printer::RecordedOp::Text);
        for (const auto& s : tekstit) {
            if (s.text != selite)
                continue;
            // Takes the first match in recorded order, not the nearest one. If nothing stands to
            // the right of this label, the search goes on to its next occurrence.
            for (const auto& op : tekstit) {
                if (op.page == s.page && std::abs(op.y - s.y) < 1e-6 && op.x > s.x)
                    return op.text.trimmed();
            }
        }
        return {};
    }

    // The open billing database, valid from SetUp until TearDown closes it.
    jet::Database kanta;
};

} // namespace testtuki
