#include "shared/errors/virheraportti.h"

#include "platform/runtime/error.h"

#include <QDebug>

namespace kolvek {

namespace {
std::function<void(const Virheraportti&)>& kuuntelija()
{
    static std::function<void(const Virheraportti&)> k;
    return k;
}
} // namespace

void se_AsetaVirheraportinKuuntelija(std::function<void(const Virheraportti&)> k)
{
    kuuntelija() = std::move(k);
}

void se_RaportoiVirhe(int kutsurivi, const QString& moduuli, const QString& rutiini)
{
    const vb::ErrObject& err = vb::Err();
    Virheraportti r{kutsurivi, moduuli, rutiini, err.Number, err.Description};
    if (kuuntelija()) {
        kuuntelija()(r);
        return;
    }
    // Until the problem window and the error log exist, the report goes to stderr.
    qWarning().noquote() << QStringLiteral("%1 (virhe %2) Kutsurivi %3 Moduulista %4 Rutiinista %5")
                                .arg(r.kuvaus).arg(r.numero).arg(r.kutsurivi).arg(r.moduuli, r.rutiini);
}

} // namespace kolvek
