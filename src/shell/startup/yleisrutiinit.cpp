#include "shell/startup/yleisrutiinit.h"

#include "platform/forms/application.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"
#include "platform/forms/othercontrols.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/folders.h"
#include "platform/runtime/format.h"
#include "platform/runtime/textfile.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shell/startup/kirjautuminen.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <signal.h>

namespace kolvek {

namespace {

const QString Moduuli = QStringLiteral("ohjelmatila");
const QString OhjelmanVersio = QStringLiteral("12.12.2026");
// The cipher key used before it became a setting; password files written
// under it stay readable.
const QString SisainenSalausavain = QStringLiteral("KolvekLaskutus");
const QString Ohjenimi = QStringLiteral("ohje.html");

void naytaOhje(forms::Form& ikkuna, int komento)
{
    const auto nayta = [komento](forms::CommonDialog& d) {
        d.HelpFile = OhjeTiedosto;
        d.HelpCommand = komento;
        d.ShowHelp();
    };
    forms::Control* c = ikkuna.control(QStringLiteral("CommonDialog1"));
    if (auto* d = c ? c->as<forms::CommonDialog>() : nullptr) {
        nayta(*d);
        return;
    }
    // A window without a dialog of its own (the pick lists) shows the help
    // through one made for the moment.
    forms::CommonDialog oma(nullptr, QStringLiteral("CommonDialog1"));
    nayta(oma);
}

const char* const Ilmaisimet[4] = {"capsLockState", "numLockState", "insertState", "scrollLockState"};

forms::KeyState* ilmaisin(forms::Form* paaikkuna, int i)
{
    if (!paaikkuna)
        return nullptr;
    forms::Control* c = paaikkuna->control(QString::fromLatin1(Ilmaisimet[i]));
    return c ? c->as<forms::KeyState>() : nullptr;
}

const QString OhjelmanKansioEtuliite = QStringLiteral("ohjelma-");

// The work databases of this program (the rows' trividb.tmp among them) in
// a folder of its own under the user's private one: two programs of one
// user on this machine would otherwise work on the same files. The folders
// of programs no longer running go first.
QString omaTilapaisKansio()
{
    const QString yhteinen = vb::withSlash(vb::temporaryFolder());
    const qint64 oma = QCoreApplication::applicationPid();
    const QStringList nimet =
        QDir(yhteinen).entryList({OhjelmanKansioEtuliite + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& nimi : nimet) {
        bool luku = false;
        const qint64 pid = nimi.mid(OhjelmanKansioEtuliite.size()).toLongLong(&luku);
        if (luku && pid > 0 && pid != oma && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(yhteinen + nimi).removeRecursively();
    }
    const QString kansio = yhteinen + OhjelmanKansioEtuliite + QString::number(oma) + u'/';
    if (!QDir().mkpath(kansio))
        vb::raise(75);
    return kansio;
}

} // namespace

void AsetaKaynnistysarvot()
{
    Kayttooikeus = -1;
    OhjelmaKoodi = QStringLiteral("QZ");
    OhjelmaKansio = vb::withSlash(vb::programFolder());
    // Without a private temporary folder the work databases lie in the
    // current folder, which the launchers set to the company folder.
    if (!nielaise("the current folder stands in", [] { TilapaisKansio = omaTilapaisKansio(); }))
        TilapaisKansio.clear();
    OhjeTiedosto = vb::appPath() + Ohjenimi;
    VersioPaiva = OhjelmanVersio;
    SalausAvain = fe_OhjelmanAsetus(QString::fromLatin1(AsetusSalausavain), SisainenSalausavain).left(255);
    TarkistaSisainenAsennus();
}

void TarkistaSisainenAsennus()
{
    if (vb::fileExists(OhjelmaKansio + QStringLiteral("qyls.oma")))
        SisainenAsennus = -1;
}

void AlustaPolut()
{
    // The old program lower-cased both; here names are case-sensitive, so
    // the folders keep their spelling.
    suojattu(3301, Moduuli, "AlustaPolut", OsoitinPalautetaan, [] {
        const QString ohjelma = vb::withSlash(vb::appPath());
        const QString yritys = vb::withSlash(vb::CurDir());
        OhjelmaKansio = ohjelma;
        YritysKansio = yritys;
    });
}

void AsetaFirmanPolku()
{
    FirmanPolku = vb::withSlash(vb::CurDir());
}

void AsetaJuurenPolku()
{
    JuurenPolku = vb::withSlash(vb::appPath());
}

void OhjeAihe()
{
    suojattu(3302, Moduuli, "OhjeAihe", OsoitinPalautetaan, [] { LahetaNappaimia(QStringLiteral("{F1}"), -1); });
}

void OhjeSisallys(forms::Form& ikkuna)
{
    suojattu(3303, Moduuli, "OhjeSisallys", OsoitinPalautetaan, [&] { naytaOhje(ikkuna, forms::cdlHelpContents); });
}

void OhjeEtsi(forms::Form& ikkuna)
{
    suojattu(3304, Moduuli, "OhjeEtsi", OsoitinPalautetaan, [&] { naytaOhje(ikkuna, forms::cdlHelpPartialKey); });
}

void OhjeOhje(forms::Form& ikkuna)
{
    suojattu(3305, Moduuli, "OhjeOhje", OsoitinPalautetaan, [&] { naytaOhje(ikkuna, forms::cdlHelpHelpOnHelp); });
}

void AlustaLomake(forms::Form& ikkuna)
{
    for (forms::Control* c : ikkuna.controls())
        if (auto* data = c->as<forms::DataControl>())
            data->setConnectString(QStringLiteral("Access 2000;"));
    PaaseekoTilastoihinJaReskontraan(ikkuna);
}

void LahetaDesimaalierotin(int nappain, bool numeerinen, bool& lahetetty)
{
    if (nappain != forms::vbKeyDecimal && nappain != forms::vbKeyComma && nappain != forms::vbKeyPeriod)
        return;
    if (!numeerinen)
        return;
    if (lahetetty) {
        lahetetty = false;
        return;
    }
    lahetetty = true;
    LahetaNappaimia(QStringLiteral("{BS}") + vb::Format(vb::Variant(0), QStringLiteral("###.###")), 0);
}

void LahetaNappaimia(const QString& nappaimet, int odota)
{
    suojattu(3306, "frmLasku", "LahetaNappaimia", OsoitinPalautetaan, [&] {
        // The lock-key states kept over the sending.
        bool lukitukset[4];
        forms::Form* paaikkuna = forms::findForm(QStringLiteral("frmMDI"));
        for (int i = 0; i < 4; ++i) {
            forms::KeyState* k = ilmaisin(paaikkuna, i);
            lukitukset[i] = k ? k->value() : forms::lockKeyState(static_cast<forms::LockKey>(i));
        }
        forms::SendKeys(nappaimet, odota == -1);
        // The main window may have gone while the keys were handled.
        paaikkuna = forms::findForm(QStringLiteral("frmMDI"));
        for (int i = 0; i < 4; ++i) {
            if (forms::KeyState* k = ilmaisin(paaikkuna, i))
                k->setValue(lukitukset[i]);
            else
                forms::setLockKeyState(static_cast<forms::LockKey>(i), lukitukset[i]);
        }
    });
}

void EraAjoAlkaa() {}

void EraAjoPaattyy() {}

void Piippaa()
{
    if (PiippausSallittu)
        forms::Beep();
}

QString KentanNimi(const jet::Recordset& rs, int i)
{
    return rs.Fields().Item(i).Name();
}

} // namespace kolvek
