#include "invoicing/transfer/frmSiirtoVie.h"

#include "invoicing/transfer/siirtotietokanta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("siirtoti.oma");
}

} // namespace

frmSiirtoVie::frmSiirtoVie() : Form(QStringLiteral("frmSiirtoVie"))
{
    setCaption(QStringLiteral("Vie siirtotiedostoon"));
    setClientSize(6000, 2880);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Vie siirtotiedostoon..."));
    Frame1->move(120, 120, 5760, 2040);
    optLaskut = new forms::OptionButton(Frame1, QStringLiteral("optLaskut"));
    optLaskut->setCaption(QStringLiteral("laskut"));
    optLaskut->move(240, 330, 1500, 300);
    optLaskut->setValue(true);
    optTilaukset = new forms::OptionButton(Frame1, QStringLiteral("optTilaukset"));
    optTilaukset->setCaption(QStringLiteral("tilaukset"));
    optTilaukset->move(240, 690, 1500, 300);
    optLahetteet = new forms::OptionButton(Frame1, QStringLiteral("optLahetteet"));
    optLahetteet->setCaption(QStringLiteral("lähetteet"));
    optLahetteet->move(240, 1050, 1500, 300);
    lblNumerosta = SijoitettuSeloste(Frame1, QStringLiteral("lblNumerosta"), QStringLiteral("numerosta"), 1920, 330, 1100);
    txtNumerosta = SijoitettuKentta(Frame1, QStringLiteral("txtNumerosta"), 3120, 330, 1500);
    lblNumeroon = SijoitettuSeloste(Frame1, QStringLiteral("lblNumeroon"), QStringLiteral("numeroon"), 1920, 750, 1100);
    txtNumeroon = SijoitettuKentta(Frame1, QStringLiteral("txtNumeroon"), 3120, 750, 1500);
    txtSiirtoTiedosto = SijoitettuKentta(Frame1, QStringLiteral("txtSiirtoTiedosto"), 240, 1530, 5280);
    txtSiirtoTiedosto->setToolTip(QStringLiteral("siirtotiedoston polku ja nimi, esim. c:\\hubra\\firma\\siirto.zeb"));
    cmdVie = new forms::CommandButton(this, QStringLiteral("cmdVie"));
    cmdVie->setCaption(QStringLiteral("&Vie"));
    cmdVie->setDefault(true);
    cmdVie->move(3240, 2340, 1200, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4680, 2340, 1200, 420);
    cmdVie->Click.connect(this, &frmSiirtoVie::cmdVie_Click);
    cmdPeruuta->Click.connect(this, &frmSiirtoVie::cmdPeruuta_Click);
}

void frmSiirtoVie::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmSiirtoVie::cmdVie_Click()
{
    suojattu(4181, "frmSiirtoVie", "cmdVie_Click", OsoitinPalautetaan, [this] {
        const QString tiedosto = txtSiirtoTiedosto->text();
        if (vb::fileExists(tiedosto)) {
            if (forms::MsgBox(QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" on jo levyllä.\n")
                                  + QStringLiteral("Haluatko varmasti viedä sen tilalle?"),
                              forms::vbYesNo + forms::vbInformation, QStringLiteral("Tiedosto on jo levyllä"))
                == forms::vbNo)
                return;
            vb::Kill(tiedosto);
        }
        forms::setMousePointer(forms::vbHourglass);
        se_TallennaOletustekstit(tilatiedosto(), *this);
        const QString alku = txtNumerosta->text();
        const QString loppu = txtNumeroon->text();
        bool tehty = false;
        if (optLaskut->value())
            tehty = VieLaskutSiirtotiedostoon(alku, loppu, tiedosto);
        else if (optTilaukset->value())
            tehty = VieTilauksetSiirtotiedostoon(alku, loppu, tiedosto);
        else
            tehty = VieLahetteetSiirtotiedostoon(alku, loppu, tiedosto);
        // After an unknown number or a bound that is no number the window
        // stays for a correction.
        if (tehty)
            forms::Unload(this);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmSiirtoVie::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
