#include "ledger/lists/korstulosta.h"

#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/luettelotulostus.h"

#include <QStringList>

namespace kolvek {

namespace {
const char* const Moduuli = "KoRsTulosta";
} // namespace

void RsLuetteloPaperille(const QString& avain, const jet::Recordset& ikkunanRs,
                         const std::vector<RsLuettelonSarake>& sarakkeet, int kutsukohta, const char* rutiini)
{
    suojattu(kutsukohta, Moduuli, rutiini, OsoitinPalautetaan, [&] {
        forms::setMousePointer(forms::vbHourglass);
        jet::Recordset kopio = ikkunanRs.Clone();
        const int n = kopio.Fields().Count();
        QStringList otsikot;
        std::vector<float> leveydet(size_t(n), 0.0f);
        std::vector<int> oikealle(size_t(n), 0);
        std::vector<int> summat(size_t(n), 0);
        for (int i = 0; i < n; ++i) {
            if (size_t(i) >= sarakkeet.size()) {
                otsikot << QString();
                continue;
            }
            const RsLuettelonSarake& s = sarakkeet[size_t(i)];
            otsikot << s.otsikko;
            leveydet[size_t(i)] = s.leveys;
            oikealle[size_t(i)] = s.oikealle ? -1 : 0;
            summat[size_t(i)] = s.summataan ? -1 : 0;
        }
        LuetteloPaperille(avain, kopio, otsikot, leveydet, oikealle, summat, 0.2f, 1.2f, 1.5f);
        forms::setMousePointer(forms::vbDefault);
    });
}

// The members follow, one per window.

} // namespace kolvek

// frmAvoimetPerPvm.
#include "ledger/views/frmAvoimetPerPvm.h"
#include "platform/forms/datacontrol.h"

namespace kolvek {

void AvoimetPerPvmLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("avoimet-per-pvm"), forms::get<frmAvoimetPerPvm>().datAvoimetPerPvm->Recordset(),
                        {{QStringLiteral("Tila"), 0},
                         {QStringLiteral("Laskuntunniste"), 0},
                         {QStringLiteral("Reskontratunniste"), 0},
                         {QStringLiteral("Asiakas"), 2.7f},
                         {QStringLiteral("As.no"), 1.1f},
                         {QStringLiteral("Ls.no"), 1.5f},
                         {QStringLiteral("Laskun pvm"), 1.8f},
                         {QStringLiteral("Eräpäivä"), 1.8f},
                         {QStringLiteral("Laskutettu"), 1.8f, true, true},
                         {QStringLiteral("Avoinna"), 1.8f, true, true},
                         {QStringLiteral("Maksupäivä"), 1.8f},
                         {QStringLiteral("Maksu"), 1.8f, true, true},
                         {QString(), 0}},
                        289, "AvoimetPerPvmLuetteloPaperille");
}

} // namespace kolvek
