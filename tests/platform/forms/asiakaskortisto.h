/*
 * Gives each test a freshly filled customer database and an open dynaset on it, placed on the
 * first record. Tests work through the shared record set and then compare the stored rows, which
 * are read back as text through a separate query. A derived fixture that overrides SetUp or
 * TearDown has to call these, as they call the base's.
 */
#pragma once
// A customer card file with three customers and the shared record set over
// it that the register's windows bind to.

#include "lomaketesti.h"

#include "platform/forms/seams.h"
#include "platform/jet/database.h"

#include <QStringList>

namespace testtuki {

class AsiakaskortistoTesti : public LomakeTesti {
protected:
    jet::Database db;
    jet::Recordset KortistoRs;

    void SetUp() override
    {
        LomakeTesti::SetUp();
        db = jet::CreateDatabase(yritysKansio() + "asiakkaat.zoc",
                                 QStringLiteral(";LANGID=0x041D;CP=1252;COUNTRY=0"));
        db.Execute("CREATE TABLE Asiakkaat (Nimi TEXT (50), Numero TEXT (10), Alennus DOUBLE, Aktiivinen BIT)");
        db.Execute("INSERT INTO Asiakkaat VALUES ('Aalto Oy', '1001', 5, -1)");
        db.Execute("INSERT INTO Asiakkaat VALUES ('Berg Ky', '1002', 0, 0)");
        db.Execute("INSERT INTO Asiakkaat VALUES ('Öhman', '1003', NULL, -1)");
        KortistoRs = db.OpenRecordset("Asiakkaat", jet::dbOpenDynaset);
        KortistoRs.MoveLast();
        KortistoRs.MoveFirst();
    }

    void TearDown() override
    {
        forms::seams::reset();
        // Let go from the inside out: the record set before the database it was opened from, then
        // whatever databases are still open, before the base fixture's own clean-up.
        KortistoRs = jet::Recordset();
        db = jet::Database();
        jet::CloseAllDatabases();
        LomakeTesti::TearDown();
    }

    // The stored rows as "name|number|discount" (and "|active" when asked).
    QStringList taulu(bool aktiivinen = false)
    {
        // A record set of its own, so reading the table leaves KortistoRs on its current record.
        jet::Recordset rs = db.OpenRecordset("SELECT * FROM Asiakkaat", jet::dbOpenSnapshot);
        QStringList rivit;
        while (!rs.Eof()) {
            // An empty discount shows as "Null", so the third row reads "Öhman|1003|Null".
            QString rivi = QStringLiteral("%1|%2|%3").arg(rs("Nimi").Value().toStringOr("Null"),
                                                           rs("Numero").Value().toStringOr("Null"),
                                                           rs("Alennus").Value().toStringOr("Null"));
            if (aktiivinen)
                rivi += u'|' + rs("Aktiivinen").Value().toStringOr("Null");
            rivit << rivi;
            rs.MoveNext();
        }
        return rivit;
    }
};

} // namespace testtuki
