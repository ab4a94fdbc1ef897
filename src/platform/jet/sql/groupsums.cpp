/*
 * Reads a Jet select once and keeps running totals per group in memory. The first columns of a row
 * become a vector of KeyPart, a map ordered by KeyLess finds or adds the group, and the other
 * columns go into that group's Sum objects. The map holds only an index into the vector of groups,
 * and a single text key can skip the map through its raw bytes. When the statement is done, the
 * map is walked in key order to build the result, and only then is an integer overflow raised.
 */
#include "platform/jet/sql/groupsums.h"

#include "platform/jet/sql/errors.h"
#include "platform/runtime/text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <sqlite3.h>
#include <vector>

namespace jet::sql {

namespace {

// One key value as GROUP BY compares it: by storage class first.
struct KeyPart {
    // The order of these names is the sort order of mixed keys, as compareParts compares the kinds
    // by value; moving one changes the order of the groups.
    enum Class { Null, Number, Text, Blob } kind = Null;
    bool whole = false;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
};

int compareNumbers(const KeyPart& a, const KeyPart& b)
{
    // Two integers are compared as such because a double cannot tell all of them apart:
    // 9007199254740993 would equal 9007199254740992, and two groups would become one.
    if (a.whole && b.whole)
        return a.integer < b.integer ? -1 : a.integer > b.integer ? 1 : 0;
    const double x = a.whole ? double(a.integer) : a.real;
    const double y = b.whole ? double(b.integer) : b.real;
    return x < y ? -1 : x > y ? 1 : 0;
}

int compareParts(const KeyPart& a, const KeyPart& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case KeyPart::Null:
        return 0;
    case KeyPart::Number:
        return compareNumbers(a, b);
    case KeyPart::Text:
        return vb::compareFinnishUtf8(a.bytes.constData(), a.bytes.size(), b.bytes.constData(), b.bytes.size());
    case KeyPart::Blob: {
        const int c = std::memcmp(a.bytes.constData(), b.bytes.constData(),
                                  size_t(std::min(a.bytes.size(), b.bytes.size())));
        if (c != 0)
            return c < 0 ? -1 : 1;
        return a.bytes.size() < b.bytes.size() ? -1 : a.bytes.size() > b.bytes.size() ? 1 : 0;
    }
    }
    return 0;
}

struct KeyLess {
    bool operator()(const std::vector<KeyPart>& a, const std::vector<KeyPart>& b) const
    {
        // Both keys must have the same number of parts, since b is indexed by the size of a;
        // sumsByGroup builds its keys with one part per key column.
        for (size_t i = 0; i < a.size(); ++i) {
            if (const int c = compareParts(a[i], b[i]))
                return c < 0;
        }
        return false;
    }
};

KeyPart keyPart(sqlite3_stmt* st, int col)
{
    KeyPart k;
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        k.kind = KeyPart::Number;
        k.whole = true;
        k.integer = sqlite3_column_int64(st, col);
        break;
    case SQLITE_FLOAT:
        k.kind = KeyPart::Number;
        k.real = sqlite3_column_double(st, col);
        break;
    case SQLITE_TEXT:
        k.kind = KeyPart::Text;
        // The bytes are copied, as SQLite's pointer holds only until the next step while the key
        // stays in the map.
        k.bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                             sqlite3_column_bytes(st, col));
        break;
    case SQLITE_BLOB:
        k.kind = KeyPart::Blob;
        k.bytes = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)), sqlite3_column_bytes(st, col));
        break;
    default:
        break;
    }
    return k;
}

// SQLite's Sum of one column of one group.
struct Sum {
    qint64 count = 0;
    qint64 integer = 0;
    // Takes whole numbers as well as fractions, so it is ready the moment a fraction comes: 1, 2
    // and 0.5 leave integer at 3 and real at 3.5, and value() gives 3.5.
    double real = 0;
    bool approximate = false;
    bool overflow = false;

    void addInteger(qint64 v)
    {
        real += double(v);
        // Once the sum is approximate, integer is no longer kept up. An overflow of the
        // whole-number sum is remembered, and value() then raises error 6 even if fractions
        // follow.
        if (!approximate && !overflow && __builtin_add_overflow(integer, v, &integer))
            approximate = overflow = true;
    }

    void add(sqlite3_value* v)
    {
        switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return;
        case SQLITE_INTEGER:
            ++count;
            addInteger(sqlite3_value_int64(v));
            return;
        case SQLITE_FLOAT:
            ++count;
            real += sqlite3_value_double(v);
            approximate = true;
            return;
        default: {
            // A text sums as the number it reads as, the way Sum takes it.
            sqlite3_value* number = sqlite3_value_dup(v);
            if (!number)
                raiseSqlite(nullptr, SQLITE_NOMEM);
            ++count;
            // This call may turn the value into a number in place, hence the copy. The text "12"
            // is added as an integer; "12abc" stays a text, adds 12.0 and makes the sum
            // approximate.
            if (sqlite3_value_numeric_type(number) == SQLITE_INTEGER) {
                addInteger(sqlite3_value_int64(number));
            } else {
                real += sqlite3_value_double(number);
                approximate = true;
            }
            sqlite3_value_free(number);
        }
        }
    }

    vb::Variant value() const
    {
        // A count of zero means that no value but Null was met; without this test such a column
        // would give 0.
        if (count == 0)
            return vb::Variant::Null();
        if (overflow)
            raiseJet(6);
        return approximate ? vb::Variant(real) : vb::Variant(integer);
    }
};

// FNV-1a over the bytes: Qt's own hash was a large part of a pass over
// many short keys.
struct SpellingHash {
    size_t operator()(const QByteArray& b) const
    {
        size_t h = 1469598103934665603ull;
        for (const char c : b)
            h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
};

struct Group {
    QList<vb::Variant> key;
    std::vector<Sum> sums;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
        : m_db(db)
    {
        const QByteArray b = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(db, b.constData(), int(b.size()), &m_st, nullptr);
        if (rc != SQLITE_OK)
            raiseSqlite(db, rc);
    }
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_st; }
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

} // namespace

QList<QList<vb::Variant>> sumsByGroup(Connection& c, const QString& jetSelect, int keys,
                                      const QList<vb::Variant>& params)
{
    const Query q = c.prepareQuery(jetSelect, params);
    const int columns = int(q.columns.size());
    if (keys < 1 || keys > columns)
        raiseJet(3075, {jetSelect});
    Statement st(c.handle(), q.sqlite);
    for (int i = 0; i < q.params.size(); ++i)
        bindValue(st.get(), i + 1, q.params.at(i));

    // Groups stand in the order first met and are referred to by index, as the vector may move
    // them when it grows.
    std::vector<Group> groups;
    // A key of one text column is found by its bytes first: nearly every row
    // repeats a key met before, and only a new spelling needs the collation.
    std::unordered_map<QByteArray, int, SpellingHash> bySpelling;
    std::map<std::vector<KeyPart>, int, KeyLess> byKey;
    const bool oneText = keys == 1;
    QByteArray lastSpelling;
    int lastGroup = -1;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        int g = -1;
        const bool spelled = oneText && sqlite3_column_type(st.get(), 0) == SQLITE_TEXT;
        const char* spelling = nullptr;
        int spellingBytes = 0;
        if (spelled) {
            spelling = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            spellingBytes = sqlite3_column_bytes(st.get(), 0);
            // Rows of one key tend to come together: the key of the row
            // before is tried first.
            if (lastGroup >= 0 && spellingBytes == lastSpelling.size()
                && std::memcmp(spelling, lastSpelling.constData(), size_t(spellingBytes)) == 0)
                g = lastGroup;
            else if (const auto found = bySpelling.find(QByteArray::fromRawData(spelling, spellingBytes));
                     found != bySpelling.end())
                g = found->second;
        }
        // Reached by keys that their bytes did not find. After "ABC" has made group 0, "abc" comes
        // here once, gets 0 through the collation, and is from then on known by its bytes.
        if (g < 0) {
            std::vector<KeyPart> parts;
            parts.reserve(size_t(keys));
            for (int k = 0; k < keys; ++k)
                parts.push_back(keyPart(st.get(), k));
            // One search for both the look-up and the insertion.
            const auto found = byKey.lower_bound(parts);
            // lower_bound gives the first key not less than parts; if parts is not less than that
            // key either, the two are equal.
            if (found != byKey.end() && !byKey.key_comp()(parts, found->first)) {
                g = found->second;
            } else {
                g = int(groups.size());
                Group n;
                for (int k = 0; k < keys; ++k)
                    n.key.append(columnValue(st.get(), k, q.columns[k].type));
                n.sums.resize(size_t(columns - keys));
                groups.push_back(std::move(n));
                byKey.emplace_hint(found, std::move(parts), g);
            }
            // Here the bytes are copied; the look-up above only borrowed SQLite's buffer.
            if (spelled)
                bySpelling.emplace(QByteArray(spelling, spellingBytes), g);
        }
        // When another spelling of the same group comes, the old one is kept; it still belongs to
        // lastGroup.
        if (spelled && g != lastGroup) {
            lastSpelling = QByteArray(spelling, spellingBytes);
            lastGroup = g;
        }
        // The reference is taken only after a possible push_back, which could have moved the
        // groups.
        std::vector<Sum>& sums = groups[size_t(g)].sums;
        for (int i = keys; i < columns; ++i)
            sums[size_t(i - keys)].add(sqlite3_column_value(st.get(), i));
    }
    // A step that ends in an error must not pass for the end of the rows, or partial sums would be
    // returned.
    if (rc != SQLITE_DONE)
        raiseSqlite(st.db(), rc);

    QList<QList<vb::Variant>> rows;
    rows.reserve(qsizetype(groups.size()));
    for (const auto& [parts, g] : byKey) {
        const Group& group = groups[size_t(g)];
        QList<vb::Variant> row = group.key;
        for (const Sum& s : group.sums)
            row.append(s.value());
        rows.append(row);
    }
    return rows;
}

} // namespace jet::sql
