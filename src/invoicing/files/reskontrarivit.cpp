#include "invoicing/files/reskontrarivit.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/saving/tallennus.h"
#include "platform/forms/datacontrol.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QApplication>
#include <QStringList>

namespace kolvek {

namespace {

bool onReskontrarivi(jet::Database& db, const QString& tunniste)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Laskuntunniste = ?"),
                                         {vb::Variant(tunniste)}, jet::dbOpenSnapshot);
    const bool on = vb::CDbl(rs(0).Value()) > 0;
    rs.Close();
    return on;
}

// The ledger-row identifier above every one in use, searched under the
// write lock that writes it.
QString seuraavaReskontratunniste(jet::Database& db)
{
    jet::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT Max(Val('' & [Reskontratunniste])) FROM Reskontra"), jet::dbOpenSnapshot);
    const vb::Variant suurin = rs(0).Value();
    rs.Close();
    return QString::number(suurin.isNull() ? qint64(1) : qint64(vb::CDbl(suurin)) + 1);
}

} // namespace

void LuoPuuttuvatReskontrarivitNyt()
{
    // Each stored invoice is loaded into the window in turn.
    if (!fe_AsiakirjanSaaKorvata())
        return;
    suojattu(4090, "LsTiedosto", "LuoPuuttuvatReskontrarivit", OsoitinPalautetaan, [] {
        AlustaSaveDatat();
        frmLasku& lasku = forms::get<frmLasku>();
        jet::Database db = lasku.datSaveResk->Database();
        QStringList tunnisteet;
        {
            // A header without an identifier (a Null an older import left)
            // cannot be told from another's rows: passed over.
            jet::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot ORDER BY ValKey([Laskuntunniste])"),
                jet::dbOpenSnapshot, jet::dbForwardOnly);
            for (; !rs.Eof(); rs.MoveNext())
                if (!rs(0).Value().isNull())
                    tunnisteet << vb::CStr(rs(0).Value());
        }
        if (tunnisteet.isEmpty())
            return;
        const int n = int(tunnisteet.size());
        for (int i = 1; i <= n; ++i) {
            const QString& tunniste = tunnisteet.at(i - 1);
            if (!LataaKorjattavaksi(tunniste))
                return;
            // A failed load has been reported, and what the window holds is
            // no document to write a ledger row from.
            if (MuokataanTallennettua != -1)
                break;
            if (onReskontrarivi(db, tunniste))
                continue;
            lasku.setCaption(QStringLiteral("Laskuri = ") + QString::number(i) + QStringLiteral(" / ") +
                             QString::number(n));
            QApplication::processEvents();
            // Looked for again under the write lock: another program may
            // have written the row meanwhile.
            jet::Transaction tapahtuma(db);
            if (onReskontrarivi(db, tunniste))
                continue;
            if (!TallennaReskontra(tunniste, seuraavaReskontratunniste(db)))
                return;
            tapahtuma.Commit();
        }
        UusiLasku();
    });
}

} // namespace kolvek
