#pragma once
// DAO Field and Fields: a column of a record set (its value on the current
// row) or of a table definition (its name, type and size).

#include "platform/jet/constants.h"
#include "platform/runtime/variant.h"

#include <QString>
#include <memory>

namespace jet {

namespace detail {
struct Cursor;
struct FieldDef;
struct IndexState;
struct TableDefState;
}

class Field {
public:
    Field() = default;   // Nothing
    Field(const Field&) = default;
    // Assigning one field to another assigns nothing by mistake: write
    // a = b.Value() for the value, or keep the handle in a new variable.
    Field& operator=(const Field&) = delete;

    bool isNothing() const { return !m_cursor && !m_def; }

    QString Name() const;
    // Renames the column of an existing table, or names a new field.
    void setName(const QString& name);
    int Type() const;
    void setType(int type);              // new fields only
    int Size() const;                    // characters for Text, bytes for numbers, 0 for Memo
    void setSize(int size);              // new fields only
    long Attributes() const;             // dbFixedField/dbVariableField + dbUpdatableField (+ dbAutoIncrField)
    void setAttributes(long attributes); // new fields only; dbAutoIncrField makes a counter
    bool AllowZeroLength() const;
    void setAllowZeroLength(bool allow);
    bool Required() const;
    void setRequired(bool required);     // new fields only
    int OrdinalPosition() const;
    QString SourceTable() const;
    QString SourceField() const;

    // The value on the current row (the edit buffer while editing): 3021
    // without a current row, 3167 on a deleted one.
    vb::Variant Value() const;
    operator vb::Variant() const { return Value(); }
    // Needs Edit or AddNew (3020). Converts to the field's type: 13 when the
    // value cannot be, 3163 when a text does not fit; Null and Empty store
    // Null.
    void setValue(const vb::Variant& value);
    Field& operator=(const vb::Variant& value)
    {
        setValue(value);
        return *this;
    }

private:
    friend class Fields;
    friend class Recordset;
    friend class TableDef;
    friend class Index;
    friend class Database;
    Field(std::shared_ptr<detail::Cursor> cursor, int index);
    explicit Field(std::shared_ptr<detail::FieldDef> def);

    std::shared_ptr<detail::Cursor> m_cursor;   // a record set's field
    int m_index = -1;
    std::shared_ptr<detail::FieldDef> m_def;    // a definition's field
};

// The Fields of a record set, table definition or index. Item by position
// (0-based) or by name, case-insensitive; 3265 when there is none.
class Fields {
public:
    int Count() const;
    Field Item(int index) const;
    Field Item(const QString& name) const;
    Field operator()(int index) const { return Item(index); }
    Field operator()(const QString& name) const { return Item(name); }
    Field operator[](int index) const { return Item(index); }
    Field operator[](const QString& name) const { return Item(name); }
    // Adds a field made with CreateField: to a new table definition or
    // index, or as a new column of an existing table.
    void Append(const Field& field);
    void Refresh() {}

private:
    friend class Recordset;
    friend class TableDef;
    friend class Index;
    std::shared_ptr<detail::Cursor> m_cursor;
    std::shared_ptr<detail::TableDefState> m_table;
    std::shared_ptr<detail::IndexState> m_indexOf;   // an index's fields
};

} // namespace jet
