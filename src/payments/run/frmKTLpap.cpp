/*
 * Builds the options dialog of the payment run and lets other code read a single option through
 * it. Loading fills the controls from the state file, OK writes them back and closes, and Peruuta
 * closes without writing. fe_KTLvalinta uses the same form, so an option has one way of being
 * read, whether the user or the run asks for it.
 */
#include "payments/run/frmKTLpap.h"

#include "platform/forms/basiccontrols.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmKTLpap";

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("ktlpap.oma");
}

} // namespace

frmKTLpap::frmKTLpap() : Form(QStringLiteral("frmKTLpap"))
{
    setCaption(QStringLiteral("KTL:n paperitulosteet ja samaviitteisten kohdistus"));
    setClientSize(7200, 2880);
    // The control names matter outside the dialog: ktlraportti.cpp asks for chkKirjatut and
    // chkLoytymattomat as keys of the same file.
    const auto valinta = [this](const char* nimi, const QString& teksti, int y) {
        auto* c = new forms::CheckBox(this, QString::fromLatin1(nimi));
        c->setCaption(teksti);
        c->move(240, y, 6720, 300);
        return c;
    };
    chkKirjatut = valinta("chkKirjatut", QStringLiteral("tulosta paperille kirjattujen luettelo"), 180);
    chkLoytymattomat = valinta("chkLoytymattomat", QStringLiteral("tulosta paperille löytymättömien luettelo"), 540);
    chkAsnoOnViiteno = valinta("chkAsnoOnViiteno",
                               QStringLiteral("Asiakaskohtainen viitenumero (viitenumero = asiakasnumero)"), 900);
    chkYlimenevaYlikoroksi =
        valinta("chkYlimenevaYlikoroksi",
                QStringLiteral("Kirjaa liikaa maksettu suoritus aina ylikoroksi (\"kannatusjäsenmaksu)"), 1260);
    chkKirjaaMyosEiTasanMaksetut =
        valinta("chkKirjaaMyosEiTasanMaksetut", QStringLiteral("Kirjaa myös ei-tasan maksetut "), 1620);
    cmdOK = OKPainike(this);
    cmdOK->move(4200, 2220, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(5700, 2220, 1335, 420);
    cmdOK->Click.connect(this, &frmKTLpap::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKTLpap::cmdPeruuta_Click);
}

void frmKTLpap::Form_Load()
{
    suojattu(0, Moduuli, "Form_Load", OsoitinPalautetaan, [this] { se_LueOletustekstit(tilatiedosto(), *this); });
}

void frmKTLpap::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // Saved before Unload, while the form still has its controls.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        forms::Unload(this);
    });
}

void frmKTLpap::cmdPeruuta_Click()
{
    suojattu(0, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

bool fe_KTLvalinta(forms::CheckBox* frmKTLpap::*valinta)
{
    // Asked before forms::get, which can itself bring the form into being. If the dialog was
    // already open, the answer is its present tick, saved or not, and it stays open.
    const bool ladattu = forms::findForm(QStringLiteral("frmKTLpap")) != nullptr;
    frmKTLpap& f = forms::get<frmKTLpap>();
    const bool valittu = (f.*valinta)->value() == forms::CheckBox::vbChecked;
    if (!ladattu)
        forms::Unload(f);
    return valittu;
}

} // namespace kolvek
