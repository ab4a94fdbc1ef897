/*
 * Gives a column one handle whether it belongs to a record set or to a definition: the handle
 * holds either a cursor with a column position or a shared definition, and one with neither raises
 * 91. Values go through a type conversion into the cursor's edit buffer, which takes them only
 * after editing has begun. New definitions gather in a table's list until that table is appended;
 * from then on its columns are read and changed through the connection. The collection class picks
 * its source in the order cursor, table, index. Copied handles share the state behind them.
 */
#include "platform/jet/field.h"

#include "platform/jet/daostate.h"
#include "platform/jet/tabledef.h"
#include "platform/runtime/error.h"

namespace jet {

using detail::raiseDao;

namespace detail {

namespace {

// Width in bytes; 0 for types without a width here, Text and Memo among them.
int fixedSize(int type)
{
    switch (type) {
    case dbBoolean:
    case dbByte: return 1;
    case dbInteger: return 2;
    case dbLong:
    case dbSingle: return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate: return 8;
    default: return 0;
    }
}

} // namespace

// Only Text takes the caller's size: dbText with 0 gets defaultTextSize, while dbLong asked for
// with size 10 still gets 4.
std::shared_ptr<FieldDef> newFieldDef(const QString& name, int type, int size)
{
    auto f = std::make_shared<FieldDef>();
    f->info.name = name;
    f->info.type = type;
    if (type == dbText)
        f->info.size = size > 0 ? size : defaultTextSize;
    else if (type == dbMemo)
        f->info.size = 0;
    else
        f->info.size = fixedSize(type);
    return f;
}

// Blank values become Null before the type is looked at, so they never reach a conversion that
// could raise. Field::setValue stores the result in the edit buffer.
vb::Variant valueForColumn(const vb::Variant& v, const sql::ColumnInfo& c)
{
    if (v.isBlank())
        return vb::Variant::Null();
    switch (c.type) {
    case dbText:
    case dbMemo: {
        QString s = v.toString();
        // A text that is too long is refused, not cut: with size 5, six characters raise 3163. A
        // size of 0 sets no limit.
        if (c.type == dbText && c.size > 0 && s.size() > c.size)
            raiseDao(3163);
        return vb::Variant(std::move(s));
    }
    case dbBoolean:
        return vb::Variant(v.toBool());
    case dbByte: {
        const int n = v.toLong();
        // The range is tested on the wider number, so 256 or -1 raises 6 instead of wrapping round
        // to 0 or 255.
        if (n < 0 || n > 255)
            vb::raise(6);
        return vb::Variant::fromInteger(n);
    }
    case dbInteger:
        return vb::Variant::fromInteger(v.toInt());
    case dbLong:
        return vb::Variant::fromLong(v.toLong());
    case dbCurrency:
        return vb::Variant::fromCurrency(v.toDouble());
    case dbSingle:
        return vb::Variant::fromSingle(float(v.toDouble()));
    case dbDouble:
        return vb::Variant(v.toDouble());
    case dbDate:
        return vb::Variant::fromDate(v.toDate());
    default:
        return v;
    }
}

} // namespace detail

namespace {

bool isText(int type) { return type == dbText || type == dbMemo; }

long attributesOf(const sql::ColumnInfo& c, bool updatable)
{
    long a = isText(c.type) ? dbVariableField : dbFixedField;
    if (updatable)
        a |= dbUpdatableField;
    if (c.autoNumber)
        a |= dbAutoIncrField;
    return a;
}

// A stored size wins. Where it is 0 and the column is not Memo, a throwaway definition supplies
// the type's usual size, so dbDate gives 8 and Text gives defaultTextSize.
int sizeOf(const sql::ColumnInfo& c)
{
    if (c.size > 0 || c.type == dbMemo)
        return c.size;
    return detail::newFieldDef({}, c.type, 0)->info.size;
}

} // namespace

Field::Field(std::shared_ptr<detail::Cursor> cursor, int index)
    : m_cursor(std::move(cursor)), m_index(index)
{
}

Field::Field(std::shared_ptr<detail::FieldDef> def) : m_def(std::move(def)) {}

namespace {

// The result refers into the cursor's rows or the definition and lives no longer than they do;
// callers here read it at once and keep no reference.
const sql::ColumnInfo& infoOf(const std::shared_ptr<detail::Cursor>& cursor, int index,
                              const std::shared_ptr<detail::FieldDef>& def)
{
    if (cursor)
        return cursor->rows().columns.at(index);
    if (!def)
        vb::raise(91);
    return def->info;
}

// Passes a definition that has no table yet, or whose table is not appended. Setters call it
// first, so a refused change leaves the definition as it was.
void requireNew(const std::shared_ptr<detail::Cursor>& cursor, const std::shared_ptr<detail::FieldDef>& def)
{
    if (cursor)
        raiseDao(3219);
    if (!def)
        vb::raise(91);
    if (def->table && def->table->appended)
        raiseDao(3219);
}

} // namespace

QString Field::Name() const { return infoOf(m_cursor, m_index, m_def).name; }

void Field::setName(const QString& name)
{
    if (m_cursor)
        raiseDao(3219);
    if (!m_def)
        vb::raise(91);
    // The column is renamed in the database while the definition still holds the old name, which
    // the call needs. If the rename throws, the definition keeps that name.
    if (m_def->table && m_def->table->appended) {
        auto& conn = m_def->table->db->connection();
        conn.renameColumn(m_def->table->name, m_def->info.name, name);
    }
    m_def->info.name = name;
}

int Field::Type() const { return infoOf(m_cursor, m_index, m_def).type; }

void Field::setType(int type)
{
    requireNew(m_cursor, m_def);
    const int size = m_def->info.size;
    // The throwaway definition works out the size for the new type: Text of 80 turned into dbLong
    // ends with 4. Only type and size are copied back, so other settings stay.
    auto fresh = detail::newFieldDef(m_def->info.name, type, type == dbText ? size : 0);
    m_def->info.type = type;
    m_def->info.size = fresh->info.size;
}

int Field::Size() const { return sizeOf(infoOf(m_cursor, m_index, m_def)); }

void Field::setSize(int size)
{
    requireNew(m_cursor, m_def);
    // For types other than Text the call is accepted but changes nothing, since their size follows
    // from the type.
    if (m_def->info.type == dbText)
        m_def->info.size = size > 0 ? size : defaultTextSize;
}

long Field::Attributes() const
{
    if (m_cursor) {
        const auto& c = m_cursor->rows().columns.at(m_index);
        // A result column with no base column behind it is reported without dbUpdatableField.
        return attributesOf(c, !c.baseColumn.isEmpty());
    }
    if (!m_def)
        vb::raise(91);
    return attributesOf(m_def->info, true);
}

void Field::setAttributes(long attributes)
{
    requireNew(m_cursor, m_def);
    // The whole mask is kept because Fields::Append later reads dbDescending from it for an index.
    // The counter flag is set anew each time, so a mask without dbAutoIncrField clears it.
    m_def->attributes = attributes;
    m_def->info.autoNumber = (attributes & dbAutoIncrField) != 0;
}

bool Field::AllowZeroLength() const
{
    if (m_cursor)
        return isText(Type());
    if (!m_def)
        vb::raise(91);
    return m_def->allowZeroLength;
}

void Field::setAllowZeroLength(bool allow)
{
    if (m_cursor)
        raiseDao(3219);
    if (!m_def)
        vb::raise(91);
    m_def->allowZeroLength = allow;
}

bool Field::Required() const { return infoOf(m_cursor, m_index, m_def).required; }

void Field::setRequired(bool required)
{
    requireNew(m_cursor, m_def);
    m_def->info.required = required;
}

int Field::OrdinalPosition() const
{
    if (m_cursor)
        return m_index;
    if (!m_def)
        vb::raise(91);
    return m_def->ordinal;
}

QString Field::SourceTable() const { return infoOf(m_cursor, m_index, m_def).baseTable; }
QString Field::SourceField() const { return infoOf(m_cursor, m_index, m_def).baseColumn; }

vb::Variant Field::Value() const
{
    if (!m_cursor) {
        if (!m_def)
            vb::raise(91);
        raiseDao(3219);
    }
    detail::Cursor& c = *m_cursor;
    c.rows();
    c.sync();
    // During an edit the buffer answers, so a value just set is seen before it is saved.
    if (c.editMode != dbEditNone)
        return c.buffer.at(m_index);
    // A row not read yet is read now; it may turn out deleted (3167).
    c.set->ensureRead(c.current());
    return c.set->cells.value(c.current(), m_index);
}

void Field::setValue(const vb::Variant& value)
{
    if (!m_cursor) {
        if (!m_def)
            vb::raise(91);
        raiseDao(3219);
    }
    detail::Cursor& c = *m_cursor;
    detail::RowSet& s = c.rows();
    c.sync();
    if (c.editMode == dbEditNone)
        raiseDao(3020);
    if (s.fixedColumn[size_t(m_index)])
        raiseDao(3164);
    // Conversion comes before the assignment: if it raises, the buffer and the dirty mark keep
    // their earlier state.
    c.buffer[m_index] = detail::valueForColumn(value, s.columns.at(m_index));
    // Set even when the new value equals the old one.
    c.dirty[m_index] = true;
}

// ---------------------------------------------------------------------------
// Fields

namespace {

QList<sql::ColumnInfo> tableColumns(const detail::TableDefState& t)
{
    return t.db->connection().columns(t.name);
}

} // namespace

int Fields::Count() const
{
    if (m_cursor)
        return int(m_cursor->rows().columns.size());
    if (m_table) {
        if (m_table->appended)
            return int(tableColumns(*m_table).size());
        m_table->db->connection();
        return int(m_table->newFields.size());
    }
    if (m_indexOf)
        return int(m_indexOf->info.columns.size());
    vb::raise(91);
}

Field Fields::Item(int index) const
{
    if (m_cursor) {
        if (index < 0 || index >= m_cursor->rows().columns.size())
            raiseDao(3265);
        return Field(m_cursor, index);
    }
    if (m_table) {
        if (m_table->appended) {
            const auto cols = tableColumns(*m_table);
            if (index < 0 || index >= cols.size())
                raiseDao(3265);
            // Each call builds a new definition for an appended table, so two handles to one
            // column share no state. Its table link makes requireNew refuse changes and lets
            // setName rename the real column. A table not yet appended hands out its stored
            // definition instead.
            auto f = std::make_shared<detail::FieldDef>();
            f->info = cols.at(index);
            f->allowZeroLength = true;
            f->ordinal = index;
            f->table = m_table;
            return Field(f);
        }
        if (index < 0 || index >= int(m_table->newFields.size()))
            raiseDao(3265);
        return Field(m_table->newFields[size_t(index)]);
    }
    if (m_indexOf) {
        const auto& info = m_indexOf->info;
        if (index < 0 || index >= info.columns.size())
            raiseDao(3265);
        // An index keeps only column names and directions, so dbText here is a filler and says
        // nothing about the real column's type.
        auto f = detail::newFieldDef(info.columns.at(index), dbText, 0);
        // The direction list may be shorter than the column list; a column without an entry counts
        // as ascending.
        const bool desc = index < info.descending.size() && info.descending.at(index);
        f->attributes = desc ? dbDescending : 0;
        f->ordinal = index;
        return Field(f);
    }
    vb::raise(91);
}

Field Fields::Item(const QString& name) const
{
    if (m_cursor) {
        const int i = m_cursor->rows().columnIndex(name);
        if (i < 0)
            raiseDao(3265);
        return Field(m_cursor, i);
    }
    if (m_table) {
        if (m_table->appended) {
            const auto cols = tableColumns(*m_table);
            for (int i = 0; i < cols.size(); ++i) {
                // Only the position is taken from this list; Item(int) reads the columns again and
                // builds the definition.
                if (cols.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                    return Item(i);
            }
            raiseDao(3265);
        }
        for (size_t i = 0; i < m_table->newFields.size(); ++i) {
            if (m_table->newFields[i]->info.name.compare(name, Qt::CaseInsensitive) == 0)
                return Field(m_table->newFields[i]);
        }
        raiseDao(3265);
    }
    if (m_indexOf) {
        const auto& cols = m_indexOf->info.columns;
        for (int i = 0; i < cols.size(); ++i) {
            if (cols.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return Item(i);
        }
        raiseDao(3265);
    }
    vb::raise(91);
}

void Fields::Append(const Field& field)
{
    if (m_cursor)
        raiseDao(3219);
    // A record set's field has no definition to append and raises 3219; an empty handle raises 91.
    if (!field.m_def)
        vb::raise(field.m_cursor ? 3219 : 91);
    const auto& def = field.m_def;
    if (def->info.name.trimmed().isEmpty())
        raiseDao(3264);
    if (m_table) {
        if (def->table && def->table->appended)
            raiseDao(3367);
        if (m_table->appended) {
            // The column is added to the database at once. The definition is tied to the table
            // only afterwards, so a failed addition leaves it free.
            m_table->db->connection().addColumn(m_table->name, def->info);
            def->table = m_table;
            return;
        }
        for (const auto& f : m_table->newFields) {
            if (f->info.name.compare(def->info.name, Qt::CaseInsensitive) == 0)
                raiseDao(3191);
        }
        // Taken before the push, so the third field gets position 2. The list then shares the
        // caller's definition: later changes through that handle still reach the new table.
        def->ordinal = int(m_table->newFields.size());
        def->table = m_table;
        m_table->newFields.push_back(def);
        return;
    }
    if (m_indexOf) {
        // Columns can be added only while the index is not attached to a table.
        if (m_indexOf->table)
            raiseDao(3219);
        for (const QString& c : std::as_const(m_indexOf->info.columns)) {
            if (c.compare(def->info.name, Qt::CaseInsensitive) == 0)
                raiseDao(3191);
        }
        m_indexOf->info.columns.append(def->info.name);
        // Both lists grow together so that one position serves for name and direction. The test
        // for a positive mask matters because a negative one such as -1 has every bit set and
        // would otherwise read as descending.
        m_indexOf->info.descending.append(def->attributes > 0 && (def->attributes & dbDescending));
        return;
    }
    vb::raise(91);
}

} // namespace jet
