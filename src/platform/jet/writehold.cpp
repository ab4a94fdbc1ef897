#include "platform/jet/writehold.h"

#include "platform/jet/sql/connection.h"

namespace jet {

WriteHold::WriteHold(const QString& path) : m_conn(sql::Connection::open(path, false, false))
{
    try {
        m_conn->begin();
    } catch (...) {
        m_conn->close();
        throw;
    }
}

WriteHold::~WriteHold()
{
    Release();
}

void WriteHold::Release()
{
    // Closing rolls the empty transaction back.
    if (m_conn)
        m_conn->close();
    m_conn.reset();
}

} // namespace jet
