#pragma once
// The error reports a test collected. Reading them marks them seen; a report
// that arrives after the test last looked is left over, and the program
// fixture fails the test with it.

#include "shared/errors/virheraportti.h"

#include <QList>
#include <QStringList>

namespace testtuki {

class Raportit {
public:
    using const_iterator = QList<kolvek::Virheraportti>::const_iterator;

    void lisaa(const kolvek::Virheraportti& r) { m_kaikki.append(r); }
    void clear()
    {
        m_kaikki.clear();
        m_nahty = 0;
    }

    // Every access below marks all reports so far as seen.
    const QList<kolvek::Virheraportti>& lista() const
    {
        m_nahty = m_kaikki.size();
        return m_kaikki;
    }
    qsizetype size() const { return lista().size(); }
    bool isEmpty() const { return lista().isEmpty(); }
    bool empty() const { return isEmpty(); }
    const kolvek::Virheraportti& operator[](qsizetype i) const { return lista()[i]; }
    const kolvek::Virheraportti& front() const { return lista().front(); }
    const kolvek::Virheraportti& back() const { return lista().back(); }
    const_iterator begin() const { return lista().begin(); }
    const_iterator end() const { return lista().end(); }

    // The reports the test has not looked at, without marking them.
    QList<kolvek::Virheraportti> nakemattomat() const { return m_kaikki.mid(m_nahty); }

private:
    QList<kolvek::Virheraportti> m_kaikki;
    mutable qsizetype m_nahty = 0;
};

// "call site|module|procedure", for failure messages and compact checks.
inline QString raporttirivi(const kolvek::Virheraportti& r)
{
    return QString::number(r.kutsurivi) + u'|' + r.moduuli + u'|' + r.rutiini;
}

} // namespace testtuki
