#include "registers/cardfiles/kortistotiedosto.h"

#include "platform/jet/database.h"
#include "platform/jet/sql/errors.h"
#include "platform/jet/sql/filereader.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kolvek {

TietokannanSulkija::~TietokannanSulkija()
{
    nielaise("a destructor must not throw: the routine's own outcome stands", [this] {
        if (!m_db.isNothing())
            m_db.Close();
    });
}

bool fe_OnkoTauluAvatussa(const jet::Database& db, const QString& taulu)
{
    const jet::TableDefs taulut = db.TableDefs();
    for (int i = 0; i < taulut.Count(); ++i) {
        if (taulut.Item(i).Name() == taulu)
            return true;
    }
    return false;
}

QList<QPair<QString, qint64>> fe_TaulujenRivimaarat(const jet::Database& db, const QStringList& taulut)
{
    QList<QPair<QString, qint64>> maarat;
    for (const QString& taulu : taulut) {
        if (fe_OnkoTauluAvatussa(db, taulu))
            maarat.append({taulu, qint64(db.TableDefs().Item(taulu).RecordCount())});
    }
    return maarat;
}

void se_KorvaaKortistoUudella(const QString& tyotiedosto, const QString& kortisto,
                              const QList<QPair<QString, qint64>>& maarat)
{
    // A card file marked read-only is not replaced, by anyone.
    if (vb::isReadOnly(kortisto))
        vb::raise(75);
    {
        jet::Database db = jet::OpenDatabase(tyotiedosto, false, true);
        TietokannanSulkija sulkija(db);
        for (const auto& [taulu, maara] : maarat) {
            if (!fe_OnkoTauluAvatussa(db, taulu) || db.TableDefs().Item(taulu).RecordCount() != maara)
                jet::sql::raiseJet(3049, {tyotiedosto});
        }
    }
    // A journal left beside the card file belongs to the old file; it must
    // never be played back into the new one.
    if (jet::sql::writeUnderway(kortisto))
        jet::sql::raiseJet(3045, {kortisto});
    QFile::setPermissions(tyotiedosto, QFile::permissions(kortisto));
    if (std::rename(QFile::encodeName(tyotiedosto).constData(), QFile::encodeName(kortisto).constData()) != 0)
        vb::raise(75);
}

void se_KopioiKortisto(const QString& lahde, const QString& kohde)
{
    // Through the runtime, which reads without letting go of the locks this
    // program holds on the card file.
    vb::FileCopy(lahde, kohde);
    if (QFileInfo(kohde).size() != QFileInfo(lahde).size())
        vb::raise(75);
}

} // namespace kolvek
