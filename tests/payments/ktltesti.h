#pragma once
// A company with a billing database and its ledger settings for the
// reference-payment tests, and the bank's file built record by record.

#include "invoicing/database/laskutuskanta.h"
#include "payments/reader/ktltiedosto.h"
#include "platform/jet/database.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/textfile.h"
#include "shell/settings/rsperustiedot.h"
#include "support/ohjelmatesti.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace testtuki {

// One payment record of the file, 90 characters; the payer's name takes
// columns 64 to 75 and the currency code ("1" euro) column 76.
struct Maksu {
    QString viite;
    qint64 sentit = 0;
    QString maksupaiva = QStringLiteral("250310");   // yymmdd
    QString oikaisu = QStringLiteral("0");
    QString palautus = QStringLiteral(" ");
    QString nimi = QStringLiteral("VIRTANEN");
    QString kirjauspaiva = QStringLiteral("250311");
    QString arkisto = QStringLiteral("A1");
    QString tili = QStringLiteral("12345600000785");
    QString laji = QStringLiteral("3");
    QString valuutta = QStringLiteral("1");

    QString rivi() const
    {
        return laji + tili.leftJustified(14).left(14) + kirjauspaiva + maksupaiva + arkisto.leftJustified(16) +
               viite.rightJustified(20, QLatin1Char('0')) + nimi.leftJustified(12).left(12) + valuutta + QStringLiteral("A") +
               QString::number(sentit).rightJustified(10, QLatin1Char('0')) + oikaisu + QStringLiteral("A") + palautus;
    }
};

// A batch record with the currency code ("1" euro) in column 23.
inline QString eratietue(const QString& raha = QStringLiteral("1"))
{
    return QStringLiteral("0250311") + QString(15, QLatin1Char(' ')) + raha + QString(67, QLatin1Char(' '));
}

// The "9" record of the payments: counts and sums of correction codes "0"
// and "1".
inline QString summatietue(const QList<Maksu>& maksut)
{
    qint64 k0 = 0, s0 = 0, k1 = 0, s1 = 0;
    for (const Maksu& m : maksut) {
        if (m.oikaisu == QLatin1String("1")) {
            ++k1;
            s1 += m.sentit;
        } else {
            ++k0;
            s0 += m.sentit;
        }
    }
    return QStringLiteral("9") + QString::number(k0).rightJustified(6, QLatin1Char('0')) +
           QString::number(s0).rightJustified(11, QLatin1Char('0')) +
           QString::number(k1).rightJustified(6, QLatin1Char('0')) +
           QString::number(s1).rightJustified(11, QLatin1Char('0')) + QString(55, QLatin1Char(' '));
}

// A whole sound file of one batch.
inline QStringList ktlRivit(const QList<Maksu>& maksut, const QString& raha = QStringLiteral("1"))
{
    QStringList rivit{eratietue(raha)};
    for (const Maksu& m : maksut)
        rivit << m.rivi();
    rivit << summatietue(maksut);
    return rivit;
}

class KTLtesti : public OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
        vb::setNow(vb::DateSerial(2025, 3, 20));
        kolvek::ReskontraTietokanta = yritysKansio() + QStringLiteral("laskut.mdb");
        ASSERT_TRUE(kolvek::LuoSaveTietokantaNyt(kolvek::ReskontraTietokanta));
        reskontra = jet::OpenDatabase(kolvek::ReskontraTietokanta);
        kolvek::LuoOletusRsPerustiedot();
        ASSERT_TRUE(kolvek::LuoKTLapuDB());
    }

    void TearDown() override
    {
        reskontra = jet::Database();
        vb::resetClock();
        OhjelmaTesti::TearDown();
    }

    // Replaces the ledger setting's line, or adds it.
    void asetaRs(const QString& avain, const QString& arvo)
    {
        const QString polku = yritysKansio() + QStringLiteral("rsperus.oma");
        QStringList rivit = vb::readLines(polku);
        rivit.removeIf([&](const QString& r) { return r.startsWith(avain + QStringLiteral(" = ")); });
        rivit << avain + QStringLiteral(" = ") + arvo;
        vb::writeLines(polku, rivit);
    }

    // An open ledger row.
    void avoinLasku(const QString& tunniste, const QString& viite, double avoinna, const QString& erapaiva = QStringLiteral("1.3.2025"),
                    const QString& tila = QStringLiteral("1"), double laskutettu = -1,
                    const QString& kassaPvm = {}, const vb::Variant& kassaMk = vb::Variant::Null(),
                    const QString& asno = QStringLiteral("100"))
    {
        reskontra.Execute(QStringLiteral("INSERT INTO Reskontra (Reskontratunniste, Laskuntunniste, Tila, Viitenumero, "
                                         "[Avoinna mk], [Laskutettu mk], [Eräpäivä], [Kassa-ale pvm], [Kassa-mk], "
                                         "Laskunnumero, Asiakasnumero) VALUES (?,?,?,?,?,?,?,?,?,?,?)"),
                          {tunniste, tunniste, tila, viite, avoinna, laskutettu < 0 ? avoinna : laskutettu, erapaiva,
                           kassaPvm.isEmpty() ? vb::Variant::Null() : vb::Variant(kassaPvm), kassaMk,
                           QStringLiteral("L") + tunniste, asno});
    }

    QString kirjoitaTiedosto(const QStringList& rivit, const QString& nimi = QStringLiteral("pankki.ktl"))
    {
        const QString polku = tilapaisKansio() + nimi;
        vb::writeLines(polku, rivit);
        return polku;
    }

    // The rows of a work table, each column by name.
    QList<QHash<QString, vb::Variant>> taulu(const QString& nimi = QStringLiteral("KTL"))
    {
        QList<QHash<QString, vb::Variant>> tulos;
        jet::Database db = jet::OpenDatabase(kolvek::KTLapuDB);
        jet::Recordset rs = db.OpenRecordset(QLatin1Char('[') + nimi + QLatin1Char(']'), jet::dbOpenSnapshot);
        while (!rs.Eof()) {
            QHash<QString, vb::Variant> r;
            for (int i = 0; i < rs.Fields().Count(); ++i)
                r.insert(rs(i).Name(), rs(i).Value());
            tulos << r;
            rs.MoveNext();
        }
        return tulos;
    }

    // Whether another program could begin a write of the ledger now: a
    // box of the booking waits with the write lock let go.
    static bool kirjoitettavissa()
    {
        sqlite3* h = nullptr;
        const bool voi = sqlite3_open(QFile::encodeName(kolvek::ReskontraTietokanta).constData(), &h) == SQLITE_OK &&
                         sqlite3_exec(h, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
        return voi;
    }

    jet::Database reskontra;
};

} // namespace testtuki
