#include "orders/batchrun/eraajo.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/numbers/laskettavanumero.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusesteet.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/laskematonnumero.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <QSet>
#include <utility>

namespace kolvek {

namespace {

struct Kohta {
    int kutsurivi;
    const char* moduuli;
    const char* rutiini;
    // The box's title, and what it says of the run, when another
    // workstation's lock held past the wait stops it (the company's
    // numbers): none where the run tells such a lock itself.
    const char* otsikko;
    const char* keskeytetty;
};

// In the order of EraAjonLaji.
const Kohta Virhekohdat[] = {
    {4099, "frmLasku", "Kerailylaskuta", nullptr, nullptr},
    {4100, "frmLasku", "KerailylaskutaValitut", nullptr, nullptr},
    {4062, "LsTiedosto", "Sarjalaskuta", "Sarjalaskutus", "Sarjalaskutus keskeytettiin."},
    {4992, "LsTiedosto", "SarjalaskutaMonirivinen", "Sarjalaskutus", "Sarjalaskutus keskeytettiin."},
    {8401, "frmLasku", "mnuOsamaksulaskutus, vaihe = ", "Osamaksulaskutus",
     "Osamaksulaskutus keskeytettiin. Jo tallennetut laskut jäivät tallennetuiksi."},
    {147, "frmLasku", "mnuTuoLaskutTekstitiedostosta", nullptr, nullptr},
};

// The runs that bill the document the window holds, the template the user
// typed for them: no question about saving it first, whose Yes would store
// the same sale once more beside the run's invoices.
bool laskuttaaIkkunanAsiakirjan(EraAjonLaji laji)
{
    return laji == EraAjonLaji::Sarjalaskuta || laji == EraAjonLaji::Osamaksulaskutus;
}

// The run's counter past the numbers the program counts: none is left.
[[noreturn]] void numerotLopussa()
{
    throw vb::Error(LaskematonNumero, fe_EiSeuraavaaNumeroaTeksti(false));
}

// The billing customer of the invoice in the window, as the user knows it.
QString asiakkaana()
{
    const vb::Variant nimi = OtsikkotiedonTeksti(LaskOsTiedot, 0);
    const QString n = nimi.isNull() ? QString() : vb::Trim(vb::CStr(nimi));
    const QString numero = vb::Trim(forms::get<frmLasku>().txtAsno->text());
    if (numero.isEmpty())
        return n;
    return n.isEmpty() ? numero : n + QStringLiteral(" (") + numero + u')';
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
    // The run makes its invoices over the window's document: an unsaved
    // one is asked about as leaving it is, and one the user wanted saved
    // but that stayed unsaved keeps the window, the run not started.
    if (!laskuttaaIkkunanAsiakirjan(laji_) && !fe_AsiakirjanSaaKorvata()) {
        forms::setMousePointer(forms::vbDefault);
        return false;
    }
    kaynnissa_ = true;
    EraAjoAlkaa();
    EraAjoKaynnissa = -1;
    if (!AloitaEraAjonTunnisteet()) {
        lopeta();
        return false;
    }
    // A group taken back before this run is none of its own.
    OtaKumoamisenSyy();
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
    const auto raportoiAjon = [&] { raportoi(kohta.kutsurivi, kohta.moduuli, kohta.rutiini, OsoitinPalautetaan); };
    kasitellen(
        [&] {
            // The last group, before the end lets go of the run's numbers;
            // another workstation's lock is told below, not reported.
            PaataTallennusryhmaHiljaa();
            LopetaEraAjonTunnisteet();
            if (uusi)
                UusiLasku();
            EraAjoPaattyy();
        },
        raportoiAjon);
    kasitellen([&] { tarkistaKumotut(); }, raportoiAjon);
    EraAjoKaynnissa = 0;
    // A save of the run refused last is no cancel of the next save typed.
    TallennusPeruttu = 0;
    forms::setMousePointer(forms::vbDefault);
    if (kumotut_.isEmpty())
        return;
    forms::MsgBox(kumoamisenSyy_ + QStringLiteral("\n\nNäiden asiakkaiden laskuja ei tallennettu: ") +
                      std::exchange(kumotut_, {}).join(QStringLiteral(", ")) + u'.',
                  forms::vbExclamation, QStringLiteral("Tallenna lasku"));
}

bool EraAjo::aloitaNumerolaskuri()
{
    numerolaskuri_ = fe_SeuraavaNumeroTekstina(SuurinLaskunnumeroNyt());
    if (numerolaskuri_.isEmpty())
        numerotLopussa();
    return true;
}

void EraAjo::ohitaAnnetutNumerot()
{
    // The company's periods count on one counter: a number it has reached
    // was given, in this period or another, however long ago. One the
    // program cannot count from stops the run, named.
    const qint64 laskuri = fe_NumerolaskurinArvo(false);
    const std::optional<qint64> oma = fe_LaskettavaNumero(numerolaskuri_);
    if (oma && laskuri >= *oma)
        numerolaskuri_ = QString::number(laskuri + 1);
}

void EraAjo::numeroLaskurista()
{
    // Counted exactly: past 15 digits no number is given, and every number
    // given is past the last.
    const std::optional<qint64> numero = fe_LaskettavaNumero(numerolaskuri_);
    if (!numero)
        numerotLopussa();
    Ots1Tiedot[0][1] = vb::Variant(numerolaskuri_);
    forms::get<frmLasku>().grdOts1->Refresh();
    numerolaskuri_ = QString::number(*numero + 1);
}

bool EraAjo::tallennaLasku(bool kerailylaskutus, const QString& sallittuNumero, const QList<Laskunlahde>& lahteet)
{
    LaskeSummat();
    TallennusPeruttu = 0;
    TallennaLaskuNyt(Silmukassa, kerailylaskutus ? std::optional<QString>(Kerailylaskutus) : std::nullopt,
                     sallittuNumero, lahteet);
    const bool tallennettu = TallennusPeruttu != -1;
    // A save that met a full disk may have taken its group's earlier saves
    // with it.
    if (!tallennettu)
        HylkaaKatkennutTallennusryhma();
    // The identifier the save took: the run's own stands one past it.
    const double tunniste = vb::Val(EraAjonLaskuntunniste) - 1;
    if (tallennettu) {
        const vb::Variant numero = OtsikkotiedonTeksti(Ots1Tiedot, 0);
        tallennetut_.append({numero.isNull() ? QString() : vb::CStr(numero), tunniste, asiakkaana()});
    }
    tarkistaKumotut();
    return tallennettu && !tallennetut_.isEmpty() && tallennetut_.last().tunniste == tunniste;
}

QStringList EraAjo::tallennetut() const
{
    QStringList numerot;
    for (const Tallennettu& t : tallennetut_)
        numerot << t.numero;
    return numerot;
}

void EraAjo::tarkistaKumotut()
{
    const std::optional<QString> syy = OtaKumoamisenSyy();
    if (!syy)
        return;
    if (kumotut_.isEmpty())
        kumoamisenSyy_ = *syy;
    // Read on the run's own connection: what its open group holds stands.
    QSet<double> tallessa;
    jet::Recordset rs = jet::OpenDatabase(LaskutusTietokannanPolku)
                            .OpenRecordset(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE Istunto = ?"),
                                           {vb::Variant(NykyinenIstunto)}, jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        tallessa.insert(vb::Val(rs(0).Value().toStringOr()));
    qint64 ensimmainen = 0;
    tallennetut_.removeIf([&](const Tallennettu& t) {
        if (tallessa.contains(t.tunniste))
            return false;
        kumotut_ << t.asiakas;
        const qint64 numero = fe_LaskettavaNumero(t.numero).value_or(0);
        if (numero > 0 && (ensimmainen == 0 || numero < ensimmainen))
            ensimmainen = numero;
        return true;
    });
    // The numbers taken back are given again: the run leaves no gap.
    const std::optional<qint64> laskuri = fe_LaskettavaNumero(numerolaskuri_);
    if (ensimmainen > 0 && !numerolaskuri_.isEmpty() && (!laskuri || ensimmainen < *laskuri))
        numerolaskuri_ = QString::number(ensimmainen);
}

void EraAjo::raportoiVirhe()
{
    if (virhesiivous_) {
        // The error in hand is the one to report.
        const vb::ErrObject virhe = vb::Err();
        nielaise("the run's own error is the one reported", [&] { virhesiivous_(); });
        vb::Err() = virhe;
    }
    // A group its counter took back is told at the end, with the customers
    // left without an invoice.
    if (vb::Err().Number == LaskurinKirjoitusvirhe)
        return;
    const Kohta& k = Virhekohdat[static_cast<int>(laji_)];
    if (k.keskeytetty && (fe_LukittuMuualla(vb::Err().Number) || vb::Err().Number == LaskematonNumero)) {
        // No fault: told in words once the run has ended.
        lukittu_ = vb::Err().Description;
        yritaUudelleen_ = vb::Err().Number != LaskematonNumero;
        return;
    }
    const EraAjonVirhekohta kohta = EraAjonVirhekohdaksi(laji_, vaihe_);
    raportoi(kohta.kutsurivi, kohta.moduuli, kohta.rutiini, OsoitinPalautetaan);
}

void EraAjo::kerroLukosta()
{
    if (lukittu_.isEmpty())
        return;
    const Kohta& k = Virhekohdat[static_cast<int>(laji_)];
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(std::exchange(lukittu_, {}) + QStringLiteral("\n\n") + QString::fromUtf8(k.keskeytetty) +
                      (yritaUudelleen_ ? QStringLiteral(" Yritä hetken kuluttua uudelleen.") : QString()),
                  forms::vbExclamation, QString::fromUtf8(k.otsikko));
}

QStringList AjaEraAjo(EraAjonLaji laji, const std::function<void(EraAjo&)>& runko)
{
    // Before the run's dialogs: no invoice of it is made from settings
    // that cannot be read.
    if (!fe_PerustiedotLuettavissa(laji == EraAjonLaji::TuoLaskutTekstitiedostosta
                                       ? QStringLiteral("Laskuja ei tuotu")
                                       : QStringLiteral("Laskuja ei tallennettu")))
        return {};
    EraAjo ajo(laji);
    kasitellen([&] { runko(ajo); }, [&] { ajo.raportoiVirhe(); });
    ajo.lopeta();
    ajo.kerroLukosta();
    return ajo.tallennetut();
}

} // namespace kolvek
