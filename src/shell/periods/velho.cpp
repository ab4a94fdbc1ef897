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

// Shows the wizard page modally; Peruttu is 0 only when the user went on
// with "&OK" (closing the page counts as cancelling it).
void naytaSivu(forms::Form& sivu, const QString& otsikko)
{
    sivu.setCaption(otsikko);
    Peruttu = -1;
    sivu.Show(forms::vbModal);
}

// The page with the company's caption; true when accepted.
bool sivuHyvaksytty(forms::Form& sivu)
{
    naytaSivu(sivu, QStringLiteral("KOLVEK LASKUTUS - ") + YritysNimi);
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

void se_KytkePerustamisvelho()
{
    KaynnistaPerustamisvelho.aseta([] { se_Perustamisvelho(); });
    NaytaVelhoTuote.aseta([](const QString& otsikko) { naytaSivu(forms::get<frmVelhoTuote>(), otsikko); });
    NaytaVelhoDBnimi.aseta([](const QString& otsikko) { naytaSivu(forms::get<frmVelhoDBnimi>(), otsikko); });
    KaynnistaTuotekortistoVelhosta.aseta([] {
        if (!kortistoVelhosta(QStringLiteral("tuote"), QStringLiteral("TUOTTEET"), QStringLiteral("Tuotteet"),
                              KaynnistaTuotekortisto))
            naytaKausiluettelo();
    });
}

} // namespace kolvek
