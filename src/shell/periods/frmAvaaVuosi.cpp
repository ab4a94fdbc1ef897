/*
 * Lets the user pick the work phase for the opened database and starts it. Loading preselects
 * invoice entry and hides two options from users without full rights. OK turns the selection into
 * a one-letter code, unloads this dialog and the period list, and hands the code to
 * AloitaTyovaihe. The dialog is reached through the NaytaAvaaVuosi hook, filled at the end.
 */
#include "shell/periods/frmAvaaVuosi.h"

#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/periods/kaynnistys.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmAvaaVuosi";
constexpr int Kutsurivi = 7450;

} // namespace

frmAvaaVuosi::frmAvaaVuosi() : Form(QStringLiteral("frmAvaaVuosi"))
{
    setCaption(QStringLiteral("Avaa laskutus"));
    setClientSize(4200, 3300);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Mihin työvaiheeseen avataan?"));
    Frame1->move(120, 120, 3960, 2340);
    // Rows are 380 twips apart from 360 down: row 4 starts at 1880 and ends at 2180, inside the
    // frame's 2340.
    const auto valinta = [this](const char* nimi, const char* teksti, int rivi) {
        auto* o = new forms::OptionButton(Frame1, QString::fromLatin1(nimi));
        o->setCaption(QString::fromUtf8(teksti));
        o->move(360, 360 + rivi * 380, 3360, 300);
        return o;
    };
    optAsiakaskortisto = valinta("optAsiakaskortisto", "&Asiakaskortisto", 0);
    optTuotekortisto = valinta("optTuotekortisto", "&Tuotekortisto", 1);
    optPikakortisto = valinta("optPikakortisto", "&Pikakortisto", 2);
    optLaskunSyotto = valinta("optLaskunSyotto", "&Laskunsyöttö", 3);
    optReskontra = valinta("optReskontra", "&Myyntireskontra", 4);
    cmdOK = OKPainike(this);
    cmdOK->move(1200, 2640, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2700, 2640, 1335, 420);
    cmdOK->Click.connect(this, &frmAvaaVuosi::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmAvaaVuosi::cmdPeruuta_Click);
}

QString frmAvaaVuosi::valinta() const
{
    if (optAsiakaskortisto->value())
        return QStringLiteral("a");
    if (optTuotekortisto->value())
        return QStringLiteral("t");
    // A hidden option does not count even when selected: with optReskontra set but hidden, the
    // result falls through to "l".
    if (optPikakortisto->value() && optPikakortisto->isVisibleTo(this))
        return QStringLiteral("p");
    if (optReskontra->value() && optReskontra->isVisibleTo(this))
        return QStringLiteral("r");
    // Also the answer when no option is selected, so the code is never empty.
    return QStringLiteral("l");
}

void frmAvaaVuosi::Form_Load()
{
    suojattu(Kutsurivi, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        optLaskunSyotto->setValue(true);
        // Only -1 gives full rights; any other value hides both options.
        const bool kaikki = Kayttooikeus == -1;
        optPikakortisto->setVisible(kaikki);
        optReskontra->setVisible(kaikki);
    });
}

void frmAvaaVuosi::cmdOK_Click()
{
    suojattu(Kutsurivi + 1, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        YrityksenRahayksikko = Perustieto(QStringLiteral("RAHAYKSIKKÖ"));
        // The code is read while the option buttons still exist. After the unload below, nothing
        // here uses the dialog's members.
        const QString koodi = valinta();
        forms::Unload(this);
        if (forms::Form* kausiluettelo = forms::findForm(QStringLiteral("frmVuodet")))
            forms::Unload(kausiluettelo);
        AloitaTyovaihe(koodi);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmAvaaVuosi::cmdPeruuta_Click()
{
    suojattu(Kutsurivi + 2, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void se_KytkeAvaaVuosi()
{
    // The form is fetched when the hook is called, not when it is filled, and is shown modally.
    NaytaAvaaVuosi.aseta([] { forms::get<frmAvaaVuosi>().Show(forms::vbModal); });
}

} // namespace kolvek
