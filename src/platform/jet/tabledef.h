#pragma once
// DAO TableDefs, TableDef, Indexes and Index: the tables of a database in
// their stored order, building new tables, adding and renaming columns.

#include "platform/jet/field.h"

#include <QString>
#include <memory>

namespace jet {

namespace detail {
struct DatabaseState;
struct IndexState;
struct TableDefState;
}

class Index {
public:
    Index() = default;
    bool isNothing() const { return !d; }

    QString Name() const;
    void setName(const QString& name);    // new indexes only
    bool Primary() const;
    void setPrimary(bool primary);
    bool Unique() const;
    void setUnique(bool unique);
    jet::Fields Fields() const;
    // A field for the index's Fields; Attributes dbDescending sorts it down.
    Field CreateField(const QString& name);

private:
    friend class Indexes;
    friend class TableDef;
    friend class Fields;
    explicit Index(std::shared_ptr<detail::IndexState> s) : d(std::move(s)) {}
    std::shared_ptr<detail::IndexState> d;
};

class Indexes {
public:
    int Count() const;
    Index Item(int index) const;
    Index Item(const QString& name) const;
    Index operator()(int index) const { return Item(index); }
    Index operator()(const QString& name) const { return Item(name); }
    // To a new table definition, or created at once on an existing table.
    void Append(const Index& index);
    void Refresh() {}

private:
    friend class TableDef;
    std::shared_ptr<detail::TableDefState> m_table;
};

class TableDef {
public:
    TableDef() = default;
    bool isNothing() const { return !d; }

    QString Name() const;
    void setName(const QString& name);    // new definitions only
    long Attributes() const;              // dbSystemObject for "MSys..." tables
    jet::Fields Fields() const;
    jet::Indexes Indexes() const;
    // Text fields without a size get defaultTextSize characters.
    Field CreateField(const QString& name, int type = dbText, int size = 0);
    Index CreateIndex(const QString& name);
    // Rows in the table now.
    long RecordCount() const;

private:
    friend class TableDefs;
    friend class Database;
    friend class Fields;
    friend class Indexes;
    explicit TableDef(std::shared_ptr<detail::TableDefState> s) : d(std::move(s)) {}
    std::shared_ptr<detail::TableDefState> d;
};

// Always current: every call reads the database's own list.
class TableDefs {
public:
    int Count() const;
    TableDef Item(int index) const;
    // Case-insensitive, as the old collections were; 3265 when missing.
    TableDef Item(const QString& name) const;
    TableDef operator()(int index) const { return Item(index); }
    TableDef operator()(const QString& name) const { return Item(name); }
    // Creates the table of a definition made with CreateTableDef (3010 when
    // a table of that name exists, 3264 without fields).
    void Append(const TableDef& def);
    void Delete(const QString& name);     // DROP TABLE
    void Refresh() {}

private:
    friend class Database;
    std::shared_ptr<detail::DatabaseState> m_db;
};

} // namespace jet
