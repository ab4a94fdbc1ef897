// Sums per group in one pass give what the grouped statement gives.

#include "platform/jet/sql/groupsums.h"
#include "platform/runtime/text.h"
#include "sqltesti.h"

using namespace sqltesti;

namespace {

// Checks that jet::sql::sumsByGroup, which reads ungrouped rows once and sums them itself, gives
// the groups, sums and group order of the matching GROUP BY statement. SetUp fills one small
// table, Rivit, with awkward keys and values before each test. The tests run both ways over it,
// turn both results into text of the form "a|b;c|d" and compare group by group. Keys are compared
// by the Finnish text order, sums exactly. The other two tests fix which spelling a group shows
// and which calls are refused.
class GroupSums : public SqlTesti {
protected:
    void SetUp() override
    {
        // Runs before the first aja call, so that the base fixture is ready when the CREATE TABLE
        // is executed.
        SqlTesti::SetUp();
        aja(QStringLiteral("CREATE TABLE Rivit (Avain TEXT (20), Toinen TEXT (20), Luku LONG, Summa DOUBLE, "
                           "Teksti TEXT (20))"));
        // Keys that differ in case only, in accents, Null and empty, digits
        // in text order; sums with Nulls, whole numbers, fractions and text.
        const vb::Variant N = vb::Variant::Null();
        // Fixes the type at qint64, so that a plain literal in the table below becomes a
        // whole-number Variant and not some other kind.
        const auto L = [](qint64 v) { return vb::Variant(v); };
        // In the text fields nullptr stands for Null and "" for an empty string; the two are
        // different keys, so both appear under Avain.
        const struct {
            const char* avain;
            const char* toinen;
            vb::Variant luku;
            vb::Variant summa;
            const char* teksti;
        } rivit[] = {
            {"a1", "x", L(1), 0.5, "2"},
            {"A1", "X", L(2), 0.25, nullptr},
            {"á1", "x", L(3), N, "1,5"},
            {"Äes", "y", N, 2.75, "3"},
            {nullptr, "y", L(4), 1.0, "4"},
            {"", "y", L(5), N, nullptr},
            {"äes", "Y", L(6), -2.75, "abc"},
            {"10", "x", L(7), 10.0, "5"},
            {"9", "x", N, N, nullptr},
            {nullptr, "z", L(8), 0.5, "6"},
            {"aes", "y", L(9), 3.0, "7"},
            {"a1", "y", L(10), 0.125, "8"},
        };
        for (const auto& r : rivit) {
            // Tests the pointer and not the text, so "" is stored as an empty string and only
            // nullptr as Null.
            const auto teksti = [](const char* t) { return t ? vb::Variant(QString::fromUtf8(t)) : vb::Variant::Null(); };
            aja(QStringLiteral("INSERT INTO Rivit VALUES (?, ?, ?, ?, ?)"),
                {teksti(r.avain), teksti(r.toinen), r.luku, r.summa, teksti(r.teksti)});
        }
    }

    // The one-pass rows as "key|...|sum|..." with the keys compared the way
    // the grouped statement compares them.
    static QString kuten(const QList<QList<vb::Variant>>& rivit)
    {
        // Uses the same separators as the text from rivit(), because the test below splits both
        // with the same code.
        QStringList out;
        for (const QList<vb::Variant>& r : rivit) {
            QStringList arvot;
            for (const vb::Variant& v : r)
                arvot << arvo(v);
            out << arvot.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }
};

TEST_F(GroupSums, GiveTheGroupsSumsAndOrderOfTheGroupedStatement)
{
    // avaimia tells how many leading columns of the plain statement are keys; the columns after
    // them are summed. With "SELECT Avain, Toinen, Luku, Summa" and 2, Luku and Summa are summed.
    // The grouped statement must list its columns in the same order.
    const struct {
        const char* rivit;
        int avaimia;
        const char* ryhmiteltyna;
    } tapaukset[] = {
        {"SELECT Avain, Luku, Summa, Teksti FROM Rivit", 1,
         "SELECT Avain, Sum(Luku), Sum(Summa), Sum(Teksti) FROM Rivit GROUP BY Avain"},
        {"SELECT Avain, Toinen, Luku, Summa FROM Rivit", 2,
         "SELECT Avain, Toinen, Sum(Luku), Sum(Summa) FROM Rivit GROUP BY Avain, Toinen"},
        {"SELECT Toinen, Luku FROM Rivit WHERE Luku > 2", 1,
         "SELECT Toinen, Sum(Luku) FROM Rivit WHERE Luku > 2 GROUP BY Toinen"},
        {"SELECT Luku, Summa FROM Rivit", 1, "SELECT Luku, Sum(Summa) FROM Rivit GROUP BY Luku"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.rivit);
        const QList<QList<vb::Variant>> yhdella =
            jet::sql::sumsByGroup(*db, QString::fromUtf8(t.rivit), t.avaimia);
        // Groups are matched by position from here on, so a wrong group order fails just as a
        // wrong sum does.
        const QStringList odotettu = rivit(QString::fromUtf8(t.ryhmiteltyna)).split(QLatin1Char(';'));
        const QStringList saatu = kuten(yhdella).split(QLatin1Char(';'));
        // Stops the test on a different group count, since the loop indexes odotettu with the
        // positions of saatu.
        ASSERT_EQ(saatu.size(), odotettu.size()) << kuten(yhdella).toStdString();
        for (qsizetype i = 0; i < saatu.size(); ++i) {
            const QStringList s = saatu[i].split(QLatin1Char('|')), o = odotettu[i].split(QLatin1Char('|'));
            ASSERT_EQ(s.size(), o.size());
            // A group's key is one of its spellings: equal in the Finnish
            // order, not necessarily the same one the statement shows.
            for (int k = 0; k < t.avaimia; ++k)
                EXPECT_EQ(vb::compareFinnish(s[k], o[k]), 0) << s[k].toStdString() << " / " << o[k].toStdString();
            // The sums follow the keys and get no tolerance: their text must be identical.
            EXPECT_EQ(s.mid(t.avaimia), o.mid(t.avaimia)) << saatu[i].toStdString();
        }
    }
}

TEST_F(GroupSums, ACaseVariantJoinsTheGroupOfItsFirstSpelling)
{
    const QList<QList<vb::Variant>> r =
        jet::sql::sumsByGroup(*db, QStringLiteral("SELECT Avain, Luku FROM Rivit WHERE Avain LIKE ?"), 1,
                              {QStringLiteral("a1")});
    // One group is left of three rows: a1 with 1, A1 with 2 and the later a1 with 10, together 13.
    // The row á1 with 3 stays out, or the sum would be 16. The key shown is a1 because that row
    // was inserted before A1.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("a1"));
    EXPECT_EQ(arvo(r[0][1]), QStringLiteral("13"));
}

TEST_F(GroupSums, AnUnknownColumnOrNoKeyIsRefused)
{
    // The call is wrapped in a lambda so that it runs inside virhe, which hands back the error
    // number for comparison.
    EXPECT_EQ(virhe([&] { jet::sql::sumsByGroup(*db, QStringLiteral("SELECT Puuttuu, Luku FROM Rivit"), 1); }),
              3061);
    EXPECT_EQ(virhe([&] { jet::sql::sumsByGroup(*db, QStringLiteral("SELECT Avain, Luku FROM Rivit"), 0); }), 3075);
}

} // namespace
