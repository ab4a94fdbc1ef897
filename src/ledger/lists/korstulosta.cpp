#include "ledger/lists/korstulosta.h"

#include "ledger/views/frmSuoritukset.h"
#include "platform/forms/datacontrol.h"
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

// frmSuoritukset
void SuoritustenLuetteloPaperille()
{
    // The window's record set is read inside the member's own handler.
    suojattu(285, Moduuli, "SuoritustenLuetteloPaperille", OsoitinPalautetaan, [] {
        const jet::Recordset rs = forms::get<frmSuoritukset>().datSuoritukset->Recordset();
        RsLuetteloPaperille(QStringLiteral("suoritukset"), rs,
                            {{QString(), 0.0f},
                             {QStringLiteral("Tos.no"), 1.0f},
                             {QStringLiteral("Ls.no"), 1.5f},
                             {QStringLiteral("Asiakas"), 2.3f},
                             {QStringLiteral("Laskutettu"), 1.8f, true, true},
                             {QStringLiteral("Maksupäivä"), 1.8f, true},
                             {QStringLiteral("Maksettu"), 1.8f, true, true},
                             {QStringLiteral("Suoritusta"), 1.8f, true, true},
                             {QStringLiteral("Ylikorkoa"), 1.8f, true, true},
                             {QStringLiteral("Kassa-alea"), 1.8f, true, true},
                             {QStringLiteral("kp-tili"), 1.1f}},
                            285, "SuoritustenLuetteloPaperille");
    });
}

} // namespace kolvek
