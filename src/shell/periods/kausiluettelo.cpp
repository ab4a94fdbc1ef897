#include "shell/periods/kausiluettelo.h"

#include "platform/forms/form.h"
#include "platform/runtime/files.h"
#include "shared/database/aikaleima.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/kaynnistyskerta.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/companies/frmYritykset.h"
#include "shell/companies/yritysluettelo.h"
#include "shell/periods/frmVuodet.h"
#include "shell/periods/kaynnistys.h"

namespace kolvek {

void NaytaKausiluettelo(const QString& otsikko)
{
    frmVuodet& f = forms::get<frmVuodet>();
    if (!otsikko.isEmpty())
        f.setCaption(otsikko);
    f.Show();
}

void NaytaKausiluetteloUudelleen()
{
    QString otsikko;
    if (forms::Form* f = forms::findForm(QStringLiteral("frmVuodet"))) {
        otsikko = f->caption();
        forms::Unload(f);
    }
    NaytaKausiluettelo(otsikko);
}

void AvaaKausi(const QString& tietokanta)
{
    // The phase question and the launch it starts are one launch.
    const Kaynnistyskerta kerta;
    if (!LaskutustietokantaAukeaa(tietokanta))
        return;
    TyovaiheetKaytossa = -1;
    // As the disk spells it: the locks and work files named after the
    // database are then the ones every workstation makes.
    LaskutusTietokannanPolku = vb::resolvePath(tietokanta);
    if (!LisaaKentatOtsikoihin().value_or(false))
        return;
    TiivistaKaynnistyksessa(LaskutusTietokannanPolku);
    if (!vml_AlustaVarastonmuutosloki())
        return;
    NaytaAvaaVuosi();
}

void VaihdaYritys()
{
    se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    forms::get<frmYritykset>();
    if (forms::Form* f = forms::findForm(QStringLiteral("frmVuodet")))
        forms::Unload(f);
    // The company list goes too: shown again, it lists the companies afresh.
    forms::unloadAll();
    se_SuljeYrityksenTietokannat();
    forms::get<frmYritykset>().Show();
}

void se_KytkeKausiluettelo()
{
    AvaaKausiluettelo.aseta([](const QString& otsikko) { NaytaKausiluettelo(otsikko); });
}

} // namespace kolvek
