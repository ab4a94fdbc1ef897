#include "platform/jet/sql/connection.h"

#include "platform/runtime/error.h"

#include <sqlite3.h>

namespace jet::sql {

struct Connection::Impl {
    sqlite3* db = nullptr;
    QString path;
    QString locale;
    bool readOnly = false;
    int depth = 0;
};

struct Criteria::Impl {};

Connection::Connection() : d(std::make_unique<Impl>()) {}
Connection::~Connection()
{
    if (d->db)
        sqlite3_close_v2(d->db);
}

std::shared_ptr<Connection> Connection::open(const QString&, bool, bool) { vb::raise(3024); }
std::shared_ptr<Connection> Connection::create(const QString&, const QString&) { vb::raise(3044); }
void Connection::setBusyTimeout(int) {}
sqlite3* Connection::handle() const { return d->db; }
QString Connection::path() const { return d->path; }
bool Connection::readOnly() const { return d->readOnly; }
QString Connection::locale() const { return d->locale; }
void Connection::close() {}
int Connection::execute(const QString&, const QList<vb::Variant>&) { vb::raise(3420); }
QStringList Connection::tableNames() const { return {}; }
QList<ColumnInfo> Connection::columns(const QString&) const { vb::raise(3078); }
QList<IndexInfo> Connection::indexes(const QString&) const { return {}; }
void Connection::createTable(const QString&, const QList<ColumnInfo>&) {}
void Connection::addColumn(const QString&, const ColumnInfo&) {}
void Connection::renameColumn(const QString&, const QString&, const QString&) {}
void Connection::createIndex(const QString&, const IndexInfo&) {}
void Connection::begin() {}
void Connection::commit() {}
void Connection::rollback() {}
int Connection::transactionDepth() const { return d->depth; }

Criteria::Criteria(Connection&, const QString&, const QList<ColumnInfo>&) : d(std::make_unique<Impl>()) {}
Criteria::~Criteria() = default;
bool Criteria::test(const QList<vb::Variant>&) { return false; }

QString sqliteName(const QString& name)
{
    QString s = name;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void raiseSqlite(sqlite3* db, int rc, const QString& context)
{
    vb::raise(3146, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + context);
}

} // namespace jet::sql
