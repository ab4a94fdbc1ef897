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

// --- frmMyohassaMaksetut and frmMyMaAsJakso: the paid-late lists, the one
// customer's without its customer-number column. (Kept with the block so
// that the blocks of the windows merge side by side.)
} // namespace kolvek

#include "ledger/views/frmMyMaAsJakso.h"
#include "ledger/views/frmMyohassaMaksetut.h"
#include "platform/forms/datacontrol.h"

namespace kolvek {

namespace {

std::vector<RsLuettelonSarake> myohaistenSarakkeet(bool yksiAsiakas)
{
    // Width of every customer's list, width of one customer's.
    auto sarake = [yksiAsiakas](const char* otsikko, float kaikki, float yksi, bool oikealle, bool summataan) {
        return RsLuettelonSarake{QString::fromUtf8(otsikko), yksiAsiakas ? yksi : kaikki, oikealle, summataan};
    };
    return {sarake("Laskuntunniste", 0, 0, false, false),
            sarake("Reskontratunniste", 0, 0, false, false),
            sarake("Asiakas", 1.5f, 2.3f, false, false),
            sarake(yksiAsiakas ? "Asiakasnumero" : "Asno", 1, 0, false, false),
            sarake("Ls.no", 1.5f, 1.6f, false, false),
            sarake("Eräpäivä", 1.7f, 2, false, false),
            sarake("Laskutettu", 1.5f, 1.5f, true, true),
            sarake("Maksupäivä", 1.7f, 2, false, false),
            sarake("Suoritusta", 1.5f, 1.5f, true, true),
            sarake("Ylikorkoa", 1, 1, true, true),
            sarake("Avoinna", 1.5f, 1.5f, true, true),
            sarake("Ylipv", 1, 1, true, false),
            sarake("Korko", 1.5f, 1.5f, true, true)};
}

} // namespace

void MyohaistenLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("myöhäiset"), forms::get<frmMyohassaMaksetut>().datMyohassaMaksetut->Recordset(),
                        myohaistenSarakkeet(false), 290, "MyohaistenLuetteloPaperille");
}

void MyMaAsJaksoLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("mymaasjakso"), forms::get<frmMyMaAsJakso>().datMyohassaMaksetut->Recordset(),
                        myohaistenSarakkeet(true), 291, "MyMaAsJaksoLuetteloPaperille");
}

} // namespace kolvek
