#include "orders/batchrun/eraajo.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

struct Kohta {
    int kutsurivi;
    const char* moduuli;
    const char* rutiini;
};

// In the order of EraAjonLaji.
const Kohta Virhekohdat[] = {
    {4099, "frmLasku", "Kerailylaskuta"},
    {4100, "frmLasku", "KerailylaskutaValitut"},
    {4062, "LsTiedosto", "Sarjalaskuta"},
    {4992, "LsTiedosto", "SarjalaskutaMonirivinen"},
    {8401, "frmLasku", "mnuOsamaksulaskutus, vaihe = "},
    {147, "frmLasku", "mnuTuoLaskutTekstitiedostosta"},
};

// A number as plain digits, however large.
QString numerona(double arvo)
{
    return QString::number(arvo, 'f', 0);
}

} // namespace

EraAjonVirhekohta EraAjonVirhekohdaksi(EraAjonLaji laji, int vaihe)
{
    const Kohta& k = Virhekohdat[static_cast<int>(laji)];
    EraAjonVirhekohta kohta{k.kutsurivi, QString::fromUtf8(k.moduuli), QString::fromUtf8(k.rutiini)};
    if (laji == EraAjonLaji::Osamaksulaskutus)
        kohta.rutiini += QString::number(vaihe);
    return kohta;
}

EraAjo::EraAjo(EraAjonLaji laji) : laji_(laji) {}

EraAjo::~EraAjo()
{
    lopeta();
}

bool EraAjo::aloita(bool asiakastietokanta)
{
    kaynnissa_ = true;
    EraAjoAlkaa();
    EraAjoKaynnissa = -1;
    if (!AloitaEraAjonTunnisteet()) {
        lopeta();
        return false;
    }
    // Opened anew for every run; the previous run's go with the handles.
    EraAjonTietokanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    // The duplicate check of the loop saves looks only at the numbers of
    // this set, read now: a number the run saves itself is not asked about.
    EraAjonLaskuotsikot =
        EraAjonTietokanta.OpenRecordset(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"), jet::dbOpenSnapshot);
    if (asiakastietokanta) {
        EraAjonAsiakastietokanta = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
        EraAjonMaksuehdot = EraAjonAsiakastietokanta.OpenRecordset(QStringLiteral("Maksuehdot"), jet::dbOpenSnapshot);
    }
    aloitettu_ = true;
    forms::setMousePointer(forms::vbHourglass);
    return true;
}

void EraAjo::lopeta()
{
    if (!kaynnissa_)
        return;
    kaynnissa_ = false;
    const bool uusi = aloitettu_;
    aloitettu_ = false;
    // The flag first: whatever fails below, the window is out of loop mode.
    EraAjoKaynnissa = 0;
    const EraAjonVirhekohta kohta = EraAjonVirhekohdaksi(laji_, vaihe_);
    kasitellen(
        [&] {
            LopetaEraAjonTunnisteet();
            if (uusi)
                UusiLasku();
            EraAjoPaattyy();
        },
        [&] { raportoi(kohta.kutsurivi, kohta.moduuli, kohta.rutiini, OsoitinPalautetaan); });
    EraAjoKaynnissa = 0;
    forms::setMousePointer(forms::vbDefault);
}

bool EraAjo::aloitaNumerolaskuri()
{
    const QString suurin = SuurinLaskunnumeroNyt();
    numerolaskuri_ = numerona(vb::Val(suurin) + 1);
    return true;
}

void EraAjo::numeroLaskurista()
{
    Ots1Tiedot[0][1] = vb::Variant(numerolaskuri_);
    forms::get<frmLasku>().grdOts1->Refresh();
    numerolaskuri_ = numerona(vb::Val(numerolaskuri_) + 1);
}

bool EraAjo::tallennaLasku(bool kerailylaskutus, const QString& sallittuNumero)
{
    LaskeSummat();
    TallennusPeruttu = 0;
    TallennaLaskuNyt(Silmukassa, kerailylaskutus ? std::optional<QString>(Kerailylaskutus) : std::nullopt,
                     sallittuNumero);
    if (TallennusPeruttu == -1)
        return false;
    ++tallennettuja_;
    return true;
}

void EraAjo::raportoiVirhe()
{
    if (virhesiivous_) {
        // The error in hand is the one to report.
        const vb::ErrObject virhe = vb::Err();
        nielaise("the run's own error is the one reported", [&] { virhesiivous_(); });
        vb::Err() = virhe;
    }
    const EraAjonVirhekohta kohta = EraAjonVirhekohdaksi(laji_, vaihe_);
    raportoi(kohta.kutsurivi, kohta.moduuli, kohta.rutiini, OsoitinPalautetaan);
}

void AjaEraAjo(EraAjonLaji laji, const std::function<void(EraAjo&)>& runko)
{
    EraAjo ajo(laji);
    kasitellen([&] { runko(ajo); }, [&] { ajo.raportoiVirhe(); });
    ajo.lopeta();
}

} // namespace kolvek
