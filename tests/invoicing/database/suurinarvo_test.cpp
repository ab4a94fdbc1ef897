// The largest Val of a number column read from the index on ValKey gives
// what Max(Val(...)) over every row gave, in the cases where text order and
// Val order part and where Val raises; the largest identifier passes over
// the rows Val raises on.

#include "invoicing/database/suurinarvo.h"

#include "invoicing/numbers/laskutuskanta.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/jet/sql/connection.h"
#include "support/ohjelmatesti.h"

#include <sqlite3.h>

using namespace kolvek;
using namespace testtuki;

namespace {

class SuurinArvo : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        db = luoLaskutuskanta(yritysKansio() + QStringLiteral("2026.zeb"));
    }

    void TearDown() override
    {
        db.Close();
        OhjelmaTesti::TearDown();
    }

    // A value with its type, or the error raised.
    template <typename F>
    static QString tulos(F f)
    {
        try {
            const vb::Variant v = f();
            return v.isNull() ? QStringLiteral("Null") : QString::number(int(v.type())) + u':' + vb::CStr(v);
        } catch (const vb::Error& e) {
            return QStringLiteral("#") + QString::number(e.number());
        }
    }

    jet::Database db;
};

} // namespace

TEST_F(SuurinArvo, GivesWhatTheMaximumOfValOverEveryRowGave)
{
    const QList<QList<const char*>> aineistot = {
        {},
        {"9", "10"},
        {"10", "9", "100", "99"},
        {"12K", "11", "9", "41K"},
        {"A12", "abc", "3", ""},
        {" 15", "1 6", "007"},
        {"1e3", "999"},
        {"&H20", "31"},
        {"-3", "-10"},
        {"2.5", "2", "3K"},
        {"5", nullptr},
        {"5", "1e400"},
        {"5K", "1e400K"},
        {nullptr},
    };
    const QStringList ehdot = {QString(), QStringLiteral("Right([Laskunnumero],1) <> 'K'"),
                               QStringLiteral("Right([Laskunnumero],1) = 'K'")};
    for (const bool indeksilla : {true, false}) {
        if (!indeksilla) {
            ASSERT_TRUE(poistaValKeyIndeksi(db));
        }
        for (const QList<const char*>& aineisto : aineistot) {
            korvaaNumerot(db, aineisto);
            for (const QString& ehto : ehdot) {
                const QString ennen = tulos([&] {
                    jet::Recordset rs = db.OpenRecordset(
                        QStringLiteral("SELECT Max(Val([Laskunnumero])) FROM Laskuotsikot") +
                            (ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + ehto),
                        jet::dbOpenSnapshot);
                    return rs(0).Value();
                });
                EXPECT_EQ(tulos([&] {
                              return fe_SuurinVal(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero"),
                                                  ehto);
                          }),
                          ennen)
                    << aineisto.size() << " rows, " << ehto.toStdString() << (indeksilla ? ", index" : "");
            }
        }
    }
}

TEST_F(SuurinArvo, AnIndexOnValKeyTakesEveryValueValRaisesOn)
{
    // Val raises on these; the index stores Null for them and the write stands.
    korvaaNumerot(db, {"7", nullptr, "1e400", "x"});
    EXPECT_TRUE(fe_ValNostaaVirheen(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero")));
    korvaaNumerot(db, {"7", "x", ""});
    EXPECT_FALSE(fe_ValNostaaVirheen(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero")));
}

// An identifier's largest passes over the rows Val raises on (a Null an older
// import left, a number beyond a Double) and those past the largest the
// program hands out instead of failing; the others are read as Val reads
// them.
TEST_F(SuurinArvo, TheLargestIdentifierPassesOverWhatValCannotRead)
{
    const struct {
        QList<const char*> arvot;
        const char* odotus;
    } tapaukset[] = {
        {{}, "Null"},
        {{nullptr}, "Null"},
        {{"5", nullptr}, "5"},
        {{nullptr, "9", "10", nullptr}, "10"},
        {{"5", "1e400"}, "5"},
        {{"12A", "x1", nullptr}, "12"},
        {{"x1"}, "0"},
        // Past the largest identifier the program hands out.
        {{"5", "1E+25"}, "5"},
        {{"9999999999999999999999999", "7"}, "7"},
        {{"7", "9007199254740993"}, "7"},
        {{"999999999999999", "1000000000000000"}, "999999999999999"},
        {{"1E+25"}, "Null"},
    };
    for (const bool indeksilla : {true, false}) {
        if (!indeksilla) {
            ASSERT_TRUE(poistaValKeyIndeksi(db));
        }
        for (const auto& t : tapaukset) {
            korvaaNumerot(db, t.arvot);
            const QString tulos = SuurinArvo::tulos([&] {
                return fe_SuurinTunniste(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero"));
            });
            EXPECT_EQ(tulos.section(u':', -1), QString::fromLatin1(t.odotus))
                << t.arvot.size() << " rows" << (indeksilla ? ", index" : "");
        }
    }
}

// The bounded search still walks the index on ValKey down from its bound
// rather than reading every row.
TEST_F(SuurinArvo, TheLargestIdentifierIsReadFromTheIndex)
{
    const QString lause = QStringLiteral("SELECT Max(ValKey([Laskunnumero])) FROM Laskuotsikot WHERE ValKey([Laskunnumero]) "
                                         "<= 999999999999999");
    const auto yhteys = db.connection();
    const QByteArray sql = (QStringLiteral("EXPLAIN QUERY PLAN ") + yhteys->prepareQuery(lause).sqlite).toUtf8();
    sqlite3_stmt* st = nullptr;
    QStringList rivit;
    ASSERT_EQ(sqlite3_prepare_v2(yhteys->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW)
        rivit << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    EXPECT_TRUE(rivit.join(u'/').contains(QLatin1String("SEARCH"))) << rivit.join(u'/').toStdString();
    EXPECT_TRUE(rivit.join(u'/').contains(QLatin1String("INDEX"))) << rivit.join(u'/').toStdString();
}
