#include "platform/jet/writehold.h"

#include "platform/jet/sql/connection.h"

#include <sqlite3.h>

namespace jet {

WriteHold::WriteHold(const QString& path)
{
    // A hold that waited may have got the lock of a file another program
    // has meanwhile put a new one in place of (its upgrade or renaming):
    // it would keep nobody out of the file now under the name, so it is
    // taken again on that one.
    for (;;) {
        m_conn = sql::Connection::open(path, false, false);
        int moved = 0;
        try {
            m_conn->begin();
            if (sqlite3_file_control(m_conn->handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
                moved = 0;
        } catch (...) {
            m_conn->close();
            m_conn.reset();
            throw;
        }
        if (!moved)
            return;
        m_conn->close();
        m_conn.reset();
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
