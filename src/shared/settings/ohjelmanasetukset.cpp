#include "shared/settings/ohjelmanasetukset.h"

#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"

#include <optional>

namespace kolvek {

namespace {

// The value of the first line "key = value" for the key, compared without
// regard to case; nothing when no line has the key.
std::optional<QString> lueAvain(const QString& polku, const QString& avain)
{
    if (!vb::fileExists(polku))
        return std::nullopt;
    const QString etuliite = avain.trimmed() + QStringLiteral(" = ");
    for (const QString& rivi : fe_AsetustiedostonRivit(polku)) {
        if (rivi.startsWith(etuliite, Qt::CaseInsensitive))
            return rivi.mid(etuliite.size()).trimmed();
        // A key written with nothing after it ("KEY =").
        if (rivi.trimmed().compare(avain.trimmed() + QStringLiteral(" ="), Qt::CaseInsensitive) == 0)
            return QString();
    }
    return std::nullopt;
}

} // namespace

QString OhjelmanAsetustiedosto()
{
    return vb::appPath() + QStringLiteral("ohjelma.oma");
}

QString fe_OhjelmanAsetus(const QString& avain, const QString& oletus)
{
    return nielaise("an unreadable settings file is as good as a missing one", oletus,
                    [&] { return lueAvain(OhjelmanAsetustiedosto(), avain).value_or(oletus); });
}

} // namespace kolvek
