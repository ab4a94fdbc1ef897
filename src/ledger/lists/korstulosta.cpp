#include "ledger/lists/korstulosta.h"

#include "ledger/mainwindow/frmAvoimetLaskut.h"
#include "ledger/views/frmAsAvoimet.h"
#include "ledger/views/frmEraantyneetLaskut.h"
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

} // namespace kolvek

// frmAvoimetLaskut, frmAsAvoimet, frmEraantyneetLaskut.
namespace kolvek {

namespace {

// The open list's columns; the one-customer list differs in three widths.
std::vector<RsLuettelonSarake> avointenSarakkeet(bool asiakkaan)
{
    return {{QStringLiteral("Laskuntunniste"), 0},
            {QStringLiteral("Reskontratunniste"), 0},
            {QStringLiteral("Asiakas"), asiakkaan ? 3.7f : 3.4f},
            {QStringLiteral("As.no"), 1},
            {QStringLiteral("Ls.no"), asiakkaan ? 1.2f : 1.5f},
            {QStringLiteral("Laskun pvm"), 2.1f},
            {QStringLiteral("Eräpäivä"), 2.1f},
            {QStringLiteral("Laskutettu"), 2, true, true},
            {QStringLiteral("Avoinna"), 2, true, true},
            {QStringLiteral("Ylipäiviä"), 1, true}};
}

} // namespace

void AvointenLuetteloPaperilleNyt()
{
    RsLuetteloPaperille(QStringLiteral("avoimet"), forms::get<frmAvoimetLaskut>().datAvoimetLaskut->Recordset(),
                        avointenSarakkeet(false), 293, "AvointenLuetteloPaperille");
}

void AsAvointenLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("as.avoimet"), forms::get<frmAsAvoimet>().datAvoimetLaskut->Recordset(),
                        avointenSarakkeet(true), 280, "AsAvointenLuetteloPaperille");
}

void EraantyneidenLuetteloPaperille()
{
    RsLuetteloPaperille(QStringLiteral("erääntyneet"),
                        forms::get<frmEraantyneetLaskut>().datEraantyneetLaskut->Recordset(),
                        {{QStringLiteral("Laskuntunniste"), 0},
                         {QStringLiteral("Reskontratunniste"), 0},
                         {QStringLiteral("Asiakas"), 3.2f},
                         {QStringLiteral("As.no"), 1},
                         {QStringLiteral("Ls.no"), 1.5f},
                         {QStringLiteral("Eräpäivä"), 2},
                         {QStringLiteral("Laskutettu"), 2, true, true},
                         {QStringLiteral("Avoinna"), 2, true, true},
                         {QStringLiteral("Ylipäiviä"), 1, true},
                         {QStringLiteral("Karhuja"), 0.6f, true},
                         {QStringLiteral("Karhupvm"), 2}},
                        292, "EraantyneidenLuetteloPaperille");
}

} // namespace kolvek
