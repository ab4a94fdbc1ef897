/*
 * Asks whether the printer should be chosen for each paper printout, and shows the printers found.
 * Opening the dialog builds the printer list and then reads the saved state into the form. OK
 * writes the state to the same file and closes, while cancel closes without writing.
 */
#include "shell/settings/frmTulostimenKysyminen.h"

#include "platform/printer/devices.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

#include <QDir>

namespace kolvek {

namespace {

// Both the read and the write take the path from here, so they cannot drift apart.
QString tilatiedosto()
{
    return OhjelmaKansio + QStringLiteral("kysytulo.oma");
}

// One line a printer; a PDF printer tells where its files go.
QString tulostinluettelo()
{
    // With no printers the text is this heading alone.
    QString teksti = QStringLiteral("Tulostimet:");
    for (const printer::PrinterInfo& t : printer::Printers()) {
        teksti += QStringLiteral("\n    ") + t.DeviceName;
        // The search may find no device for a listed name, so the result is tested before use.
        // Such a printer is listed by its name without a folder.
        const std::optional<printer::PrinterDevice> laite = printer::findDevice(t.DeviceName);
        if (laite && laite->kind == printer::PrinterDevice::Kind::Pdf)
            teksti += QStringLiteral(" (tallennetaan kansioon ") + QDir::toNativeSeparators(laite->port)
                      + u')';
    }
    return teksti;
}

} // namespace

frmTulostimenKysyminen::frmTulostimenKysyminen() : Form(QStringLiteral("frmTulostimenKysyminen"))
{
    setCaption(QStringLiteral("Tulostimen kysyminen"));
    setClientSize(6600, 2820);
    chkKysyTulostin = new forms::CheckBox(this, QStringLiteral("chkKysyTulostin"));
    chkKysyTulostin->setCaption(
        QStringLiteral("kysy jokaisen paperitulosteen yhteydessä, mille kirjoittimelle tulostetaan"));
    chkKysyTulostin->move(240, 240, 6120, 300);
    lblTulostimet = new forms::Label(this, QStringLiteral("lblTulostimet"));
    lblTulostimet->setWordWrap(true);
    lblTulostimet->move(240, 720, 6120, 1320);
    cmdOK = OKPainike(this);
    cmdOK->move(3600, 2160, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(5040, 2160, 1335, 420);
    cmdOK->Click.connect(this, &frmTulostimenKysyminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTulostimenKysyminen::cmdPeruuta_Click);
}

// The state reader and writer report their own failures. The printers are
// listed as they are when the dialog opens.
void frmTulostimenKysyminen::Form_Load()
{
    lblTulostimet->setCaption(tulostinluettelo());
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmTulostimenKysyminen::cmdOK_Click()
{
    se_TallennaOletustekstit(tilatiedosto(), *this);
    forms::Unload(this);
}

void frmTulostimenKysyminen::cmdPeruuta_Click()
{
    // The file is not touched, so the earlier choice stays in force.
    forms::Unload(this);
}

} // namespace kolvek
