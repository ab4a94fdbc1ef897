#include "shell/periods/velho.h"

#include "platform/forms/form.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shell/periods/frmVelhoAsiakas.h"
#include "shell/periods/frmVelhoDBnimi.h"
#include "shell/periods/frmVelhoPerus.h"
#include "shell/periods/frmVelhoTuote.h"
#include "shell/periods/frmVuodet.h"
#include "shell/periods/kausiluettelo.h"
#include "shell/settings/frmPerustiedot.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// Shows the wizard page modally with the company's caption; true when the
// user went on with "&OK". Closing the page counts as cancelling it.
bool sivuHyvaksytty(forms::Form& sivu)
{
    sivu.setCaption(QStringLiteral("KOLVEK LASKUTUS - ") + YritysNimi);
    Peruttu = -1;
    sivu.Show(forms::vbModal);
    return Peruttu == 0;
}

// Back to the period list: the hidden one as it was, or a new one when the
// wizard has already unloaded it.
void naytaKausiluettelo()
{
    if (forms::Form* f = forms::findForm(QStringLiteral("frmVuodet")))
        f->Show();
    else
        NaytaKausiluettelo(QString());
}

bool kortistoVelhosta(const QString& tila, const QString& avain, const QString& taulu,
                      Koukku<void(const QString&, int)>& vaihe)
{
    if (!AsetaSanat(tila))
        return false;
    const QString kortisto = Perustieto(avain);
    const bool avattu = fe_OnkoTiedosto(kortisto) ? AvaaKortistoRs(kortisto, taulu) : LuoUusiTietokanta(kortisto);
    return avattu && vaihe(kortisto, -1);
}

} // namespace

void se_Perustamisvelho()
{
    TyovaiheetKaytossa = 0;
    Tyovaihe = QStringLiteral("pe");
    if (!sivuHyvaksytty(forms::get<frmVelhoPerus>()))
        return;
    Peruttu = 0;
    forms::get<frmPerustiedot>().Show(forms::vbModal);
    if (Peruttu == -1)
        return;
    Tyovaihe = QStringLiteral("ak");
    if (!sivuHyvaksytty(forms::get<frmVelhoAsiakas>()))
        return;
    forms::get<frmVuodet>().Hide();
    if (!vml_AlustaVarastonmuutosloki() || !KaynnistaAsiakaskortistoVelhosta())
        naytaKausiluettelo();
}

bool KaynnistaAsiakaskortistoVelhosta()
{
    return kortistoVelhosta(QStringLiteral("asiakas"), QStringLiteral("ASIAKKAAT"), QStringLiteral("Asiakkaat"),
                            KaynnistaAsiakaskortisto);
}

bool KaynnistaTuotekortistoVelhosta()
{
    return kortistoVelhosta(QStringLiteral("tuote"), QStringLiteral("TUOTTEET"), QStringLiteral("Tuotteet"),
                            KaynnistaTuotekortisto);
}

void JatkaPerustamistaKortistosta()
{
    if (Tyovaihe == QStringLiteral("ak")) {
        Tyovaihe = QStringLiteral("tk");
        if (!sivuHyvaksytty(forms::get<frmVelhoTuote>()) || !KaynnistaTuotekortistoVelhosta())
            naytaKausiluettelo();
    } else if (Tyovaihe == QStringLiteral("tk")) {
        Tyovaihe = QStringLiteral("ls");
        if (!sivuHyvaksytty(forms::get<frmVelhoDBnimi>())) {
            naytaKausiluettelo();
            return;
        }
        TyovaiheetKaytossa = -1;
        if (!LuoSaveTietokanta(LaskutusTietokannanPolku)) {
            naytaKausiluettelo();
            return;
        }
        Tyovaihe = QStringLiteral("ls");
        if (!KaynnistaLaskunSyotto(LaskutusTietokannanPolku))
            naytaKausiluettelo();
    }
}

void se_KytkePerustamisvelho()
{
    KaynnistaPerustamisvelho.aseta([] { se_Perustamisvelho(); });
    JatkaPerustamista.aseta([] { JatkaPerustamistaKortistosta(); });
}

} // namespace kolvek
