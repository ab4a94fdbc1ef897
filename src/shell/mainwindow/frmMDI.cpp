/*
 * Builds the main frame of the invoicing program, prepares it for the current work phase and takes
 * it down in a fixed order. The phase is the shared Tyovaihe, and the code here tells "ak", "tk",
 * "ls" and "rs" apart. Closing from outside is refused with a message, while an unload from code
 * reaches Form_Unload, which closes the data and ends the program unless OhjelmaJatkuu is -1. The
 * wizard button sets that value before unloading the frame, then moves on from "ak" to "tk" or
 * from "tk" to "ls". An ending desktop session takes a path of its own, IstuntoPaattyy, without
 * questions.
 */
#include "shell/mainwindow/frmMDI.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/menu.h"
#include "platform/forms/menuitems.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/variant.h"
#include "shared/database/aikaleima.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shell/mainwindow/lopetus.h"
#include "shell/mainwindow/vaihdot.h"
#include "shell/settings/rsperustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFileInfo>
#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <functional>
#include <initializer_list>

namespace kolvek {

namespace {

const char* const Moduuli = "frmMDI";

// A menu item whose handler reports its failures under its own name.
forms::MenuItem* toiminto(forms::MenuItem* ylempi, const char* nimi, const QString& otsikko,
                          std::function<void()> tehtava)
{
    forms::MenuItem* m = forms::newMenuItem(ylempi, nimi, otsikko);
    const QString rutiini = QString::fromLatin1(nimi) + QStringLiteral("_Click");
    m->Click += [rutiini, tehtava = std::move(tehtava)] {
        suojattu(7424, Moduuli, rutiini, OsoitinPalautetaan, tehtava);
    };
    return m;
}

// Lets the error out when there is nothing to close, so the callers wrap it: Form_Unload in
// sietaen for 91 and 3420, IstuntoPaattyy in nielaise.
void suljeTietokanta(forms::DataControl* data)
{
    jet::Database db = data->Database();
    db.Close(); // 91 when it never opened
}

} // namespace

frmMDI::frmMDI() : MdiForm(QStringLiteral("frmMDI"))
{
    setCaption(QStringLiteral("KOLVEK LASKUTUS"));
    setClientSize(12000, 8400);
    // The cast is not checked at run time: the client area must have a box layout, or the strips
    // cannot be placed in it.
    auto* asettelu = static_cast<QBoxLayout*>(client()->layout());

    // The pause button's strip along the top.
    SSPanel1 = new forms::Panel(this, QStringLiteral("SSPanel1"));
    SSPanel1->setFixedHeight(forms::pixels(480));
    // Index 0 puts the strip above what the layout already holds, while pnlJatka is added at the
    // end and so lands below.
    asettelu->insertWidget(0, SSPanel1);
    cmdTauko = new forms::CommandButton(SSPanel1, QStringLiteral("cmdTauko"));
    cmdTauko->setCaption(QStringLiteral("Tauolle"));
    cmdTauko->move(60, 45, 1400, 390);

    datLaskenta = new forms::DataControl(this, QStringLiteral("datLaskenta"));
    // The two data controls are not for the user to see: they hold databases that Form_Unload and
    // IstuntoPaattyy close.
    datLaskenta->setVisible(false);
    datApu = new forms::DataControl(this, QStringLiteral("datApu"));
    datApu->setVisible(false);

    // The wizard's strip along the bottom, with the lock-key indicators.
    pnlJatka = new forms::Panel(this, QStringLiteral("pnlJatka"));
    pnlJatka->setFixedHeight(forms::pixels(600));
    asettelu->addWidget(pnlJatka);
    cmdJatka = new forms::CommandButton(pnlJatka, QStringLiteral("cmdJatka"));
    cmdJatka->setCaption(QStringLiteral("Jatka perustamista!"));
    cmdJatka->move(120, 90, 2800, 420);
    capsLockState = new forms::KeyState(pnlJatka, QStringLiteral("capsLockState"));
    capsLockState->setStyle(0);
    numLockState = new forms::KeyState(pnlJatka, QStringLiteral("numLockState"));
    numLockState->setStyle(1);
    insertState = new forms::KeyState(pnlJatka, QStringLiteral("insertState"));
    insertState->setStyle(2);
    scrollLockState = new forms::KeyState(pnlJatka, QStringLiteral("scrollLockState"));
    scrollLockState->setStyle(3);
    // The order follows the styles 0 to 3 set above and decides the places from left to right.
    forms::KeyState* ilmaisimet[4] = {capsLockState, numLockState, insertState, scrollLockState};
    for (int i = 0; i < 4; ++i) {
        // Steps of 900 with a width of 800 leave a gap of 100: the first indicator starts at 3200,
        // the last at 3200 + 3 * 900 = 5900.
        ilmaisimet[i]->move(3200 + i * 900, 150, 800, 300);
        ilmaisimet[i]->setVisible(false);
    }
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    mnuTiedosto = forms::newMenuItem(this, "mnuTiedosto", QStringLiteral("&Tiedosto"));
    mnuTiedostoLopeta = forms::newMenuItem(mnuTiedosto, "mnuTiedostoLopeta", QStringLiteral("&Lopeta"));
    mnuTyovaihe = forms::newMenuItem(this, "mnuTyovaihe", QStringLiteral("Työ&vaihe"));
    mnuTyovaiheAk = toiminto(mnuTyovaihe, "mnuTyovaiheAk", QStringLiteral("&Asiakaskortisto"), VaihdaAsiakaskortistoon);
    mnuTyovaiheTk = toiminto(mnuTyovaihe, "mnuTyovaiheTk", QStringLiteral("&Tuotekortisto"), VaihdaTuotekortistoon);
    mnuTyovaiheMr = toiminto(mnuTyovaihe, "mnuTyovaiheMr", QStringLiteral("Myynti&reskontra"), VaihdaReskontraan);
    mnuTyovaiheLs = toiminto(mnuTyovaihe, "mnuTyovaiheLs", QStringLiteral("&Laskunsyöttö"), VaihdaLaskunSyottoon);
    mnuTyovaihePika = forms::newMenuItem(mnuTyovaihe, "mnuTyovaihePika", QStringLiteral("&Pikakortisto"));
    mnuTyovaihePikaTasta = toiminto(mnuTyovaihePika, "mnuTyovaihePikaTasta",
                                    QStringLiteral("&Tästä laskutustietokannasta..."), VaihdaPikakortistoonTasta);
    mnuTyovaihePikaValitusta = toiminto(mnuTyovaihePika, "mnuTyovaihePikaValitusta",
                                        QStringLiteral("&Valitusta tietokannasta..."), VaihdaPikakortistoonValitusta);
    mnuYritys = forms::newMenuItem(this, "mnuYritys", QStringLiteral("&Yritys"));
    mnuYritysVaihdaTietokanta = toiminto(mnuYritys, "mnuYritysVaihdaTietokanta", QStringLiteral("Vaihda &tietokanta"),
                                         VaihdaTietokantaa);
    mnuYritysVaihdaYritys = toiminto(mnuYritys, "mnuYritysVaihdaYritys", QStringLiteral("Vaihda &yritys"),
                                     VaihdaYritysta);
    mnuOhje = forms::newMenuItem(this, "mnuOhje", QStringLiteral("&Ohje"));
    mnuOhjeAihe = forms::newMenuItem(mnuOhje, "mnuOhjeAihe", QStringLiteral("Tästä &aiheesta"));
    mnuOhjeSisallys = forms::newMenuItem(mnuOhje, "mnuOhjeSisallys", QStringLiteral("&Sisällys"));
    mnuOhjeEtsi = forms::newMenuItem(mnuOhje, "mnuOhjeEtsi", QStringLiteral("&Etsi ohje aiheesta..."));
    mnuOhjeOhje = forms::newMenuItem(mnuOhje, "mnuOhjeOhje", QStringLiteral("&Ohjeen käyttö"));
    mnuOhjeViiva1 = forms::newMenuItem(mnuOhje, "mnuOhjeViiva1", QStringLiteral("-"));
    mnuTukisivut = toiminto(mnuOhje, "mnuTukisivut", QStringLiteral("Tukisivut &netissä"), [] { se_AvaaTukisivu(0); });
    mnuOhjeViiva2 = forms::newMenuItem(mnuOhje, "mnuOhjeViiva2", QStringLiteral("-"));
    mnuOhjeTietoja = toiminto(mnuOhje, "mnuOhjeTietoja", QStringLiteral("&Tietoja Kolvek Laskutuksesta..."),
                              [] { NaytaTietoja(); });

    cmdTauko->Click.connect(this, &frmMDI::cmdTauko_Click);
    cmdJatka->Click.connect(this, &frmMDI::cmdJatka_Click);
    // The items made with plain newMenuItem get their handlers here, and these run without the
    // suojattu wrapper that toiminto adds.
    mnuTiedostoLopeta->Click += [] { Lopeta(); };
    mnuOhjeAihe->Click += [] { OhjeAihe(); };
    mnuOhjeSisallys->Click += [this] { OhjeSisallys(*this); };
    mnuOhjeEtsi->Click += [this] { OhjeEtsi(*this); };
    mnuOhjeOhje->Click += [this] { OhjeOhje(*this); };

    // A desktop session that ends does not ask: the stamp and the databases
    // are seen to before the process goes.
    if (auto* sovellus = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // One ending session may send both this signal and the one below; m_istuntoPaattynyt makes
        // the second call do nothing. Giving the frame as context drops the connection when the
        // frame is destroyed.
        connect(sovellus, &QCoreApplication::aboutToQuit, this, [this] { IstuntoPaattyy(); });
#if QT_CONFIG(sessionmanager)
        connect(sovellus, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { IstuntoPaattyy(); });
#endif
    }
}

void frmMDI::Form_Load()
{
    suojattu(7421, Moduuli, "MDIForm_Load", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        AlustaLomake(*this);
        // Starts at 0 on each load, so an unload ends the program unless cmdJatka_Click has set -1
        // first.
        OhjelmaJatkuu = 0;
        if (Tyovaihe == QLatin1String("ls")) {
            OletusLaskupaiva = vb::CStr(vb::Variant::fromDate(vb::Date()));
            PiippausSallittu = -1;
        } else if (Tyovaihe == QLatin1String("rs")) {
            // The defaults are made only when the company folder has no "rsperus.oma", so settings
            // already there are not overwritten.
            if (!QFileInfo::exists(YritysKansio + QStringLiteral("rsperus.oma")))
                LuoOletusRsPerustiedot();
            AsetaJuurenPolku();
        }
        // The wizard's strip starts hidden, and with it the button that leads to the next phase.
        pnlJatka->setVisible(false);
        setWindowState(forms::vbMaximized);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmMDI::Form_QueryUnload(int& cancel, int unloadMode)
{
    suojattu(7422, Moduuli, "MDIForm_QueryUnload", OsoitinPalautetaan, [&] {
        // An unload asked for by the program's own code, as in cmdJatka_Click, goes through
        // without a message.
        if (unloadMode == forms::vbFormCode)
            return;
        if (qApp->isSavingSession()) {
            // Logging out: nobody is there to answer, and the session goes anyway.
            IstuntoPaattyy();
            return;
        }
        forms::MsgBox(QStringLiteral("Sulje ohjelma valitsemalla Tiedosto|Lopeta"), forms::vbOKOnly);
        // Any value but 0 cancels; -1 is Visual Basic's True. The frame stays open and the user
        // leaves through the menu.
        cancel = -1;
    });
}

void frmMDI::Form_Unload(int& cancel)
{
    (void)cancel;
    // A record set or database never opened gives 91 or 3420: that step is
    // passed over and the next one runs.
    kasitellen(
        [this] {
            // Only the two card file phases close the card record set here. The test reads
            // Tyovaihe, so a caller must not change the phase before unloading.
            if (Tyovaihe == QLatin1String("ak") || Tyovaihe == QLatin1String("tk"))
                sietaen({91, 3420}, [] { KortistoRs.Close(); });
            sietaen({91, 3420}, [] {
                if (forms::Form* f = forms::findForm(QStringLiteral("frmMaaritaReskontratietojenNayttaminen")))
                    forms::Unload(f);
            });
            if (PoistutaanTietokannasta != 0) {
                // Each close has its own sietaen, so a first database that was never opened does
                // not keep the second from being closed.
                sietaen({91, 3420}, [this] { suljeTietokanta(datLaskenta); });
                sietaen({91, 3420}, [this] { suljeTietokanta(datApu); });
                forms::DoEvents();
                // Offered only after both databases are closed and waiting events have run.
                sietaen({91, 3420}, [] { TarjoaVarmuus(); });
                // Cleared so that a later unload does not close the databases and offer the backup
                // a second time.
                PoistutaanTietokannasta = 0;
            }
            // With -1 the wizard goes on after the frame is gone, so the process must live; with
            // any other value the program ends here.
            if (OhjelmaJatkuu != -1)
                forms::End();
        },
        [] { raportoi(7423, Moduuli, "MDIForm_Unload", OsoitinPalautetaan); });
}

void frmMDI::IstuntoPaattyy()
{
    // The call can come from aboutToQuit, commitDataRequest or Form_QueryUnload, but the work is
    // done once. After an ordinary unload the frame is no longer loaded, and there is nothing left
    // to do.
    if (m_istuntoPaattynyt || !isLoaded())
        return;
    // Set before the steps, so a signal arriving while they run does not start them again.
    m_istuntoPaattynyt = true;
    nielaise("the session ends whatever fails here", [] {
        // The closing stamp is written first, while the databases are still open. Each step has
        // its own nielaise, so one that fails does not stop those after it.
        se_Aikaleima(YritysNimi, YritysKansio, QStringLiteral("päättyi"));
    });
    nielaise("never opened", [this] { suljeTietokanta(datLaskenta); });
    nielaise("never opened", [this] { suljeTietokanta(datApu); });
    nielaise("never opened", [] { KortistoRs.Close(); });
    nielaise("the stamp's own database goes last", [] {
        // The record set is let go before the database it belongs to is closed, and the handle is
        // then emptied.
        AikaleimaRs = jet::Recordset();
        AikaleimaTietokanta.Close();
        AikaleimaTietokanta = jet::Database();
    });
}

void frmMDI::cmdTauko_Click()
{
    suojattu(7425, Moduuli, "cmdTauko_Click", OsoitinPalautetaan, [] { se_AikaleimaTauolle(); });
}

void frmMDI::cmdJatka_Click()
{
    suojattu(7426, Moduuli, "cmdJatka_Click", OsoitinPalautetaan, [this] {
        // Made before the unload and kept in a local variable: after forms::Unload the code uses
        // only locals and shared state, nothing of the frame itself.
        const QString otsikko = QStringLiteral("KOLVEK LASKUTUS - ") + YritysNimi;
        // The wizard's next steps must all be there before the frame goes.
        const auto saatavilla = [](std::initializer_list<const KoukkuPohja*> palvelut) {
            // One service that is not available is enough for False. The click then does nothing,
            // and the frame and the phase stay as they are.
            for (const KoukkuPohja* p : palvelut)
                if (!p->saatavilla())
                    return false;
            return true;
        };
        if (Tyovaihe == QLatin1String("ak")) {
            if (!saatavilla({&NaytaVelhoTuote, &AvaaKausiluettelo, &KaynnistaTuotekortistoVelhosta}))
                return;
            // Must come before the unload, as Form_Unload would otherwise end the program in the
            // middle of the wizard.
            OhjelmaJatkuu = -1;
            forms::Unload(this);
            Tyovaihe = QStringLiteral("tk");
            // Cancelled is the starting assumption: unless the wizard's page changes the value,
            // the user is taken to the period list and not to the product cards.
            Peruttu = -1;
            if (!NaytaVelhoTuote(otsikko))
                return;
            if (Peruttu == -1)
                AvaaKausiluettelo(otsikko);
            else
                KaynnistaTuotekortistoVelhosta();
        } else if (Tyovaihe == QLatin1String("tk")) {
            if (!saatavilla({&NaytaVelhoDBnimi, &AvaaKausiluettelo, &LuoSaveTietokanta, &KaynnistaLaskunSyotto}))
                return;
            OhjelmaJatkuu = -1;
            forms::Unload(this);
            // Changed only after the unload: Form_Unload closes the card record set when it still
            // sees "tk", and with "ls" it would pass that step over.
            Tyovaihe = QStringLiteral("ls");
            Peruttu = -1;
            if (!NaytaVelhoDBnimi(otsikko))
                return;
            if (Peruttu == -1) {
                AvaaKausiluettelo(otsikko);
                return;
            }
            TyovaiheetKaytossa = -1;
            // Three outcomes: no value ends the wizard here, False leads back to the period list,
            // and True goes on to entering invoices in the new database.
            const std::optional<bool> luotu = LuoSaveTietokanta(LaskutusTietokannanPolku);
            if (!luotu)
                return;
            // The failure has been reported: the user chooses again from the
            // period list instead of entering invoices into no database.
            if (!*luotu) {
                AvaaKausiluettelo(otsikko);
                return;
            }
            Tyovaihe = QStringLiteral("ls");
            KaynnistaLaskunSyotto(LaskutusTietokannanPolku);
        }
    });
}

} // namespace kolvek
