/*
 * Runs the window that exports a range of invoices, orders or delivery notes into a transfer file.
 * The constructor builds the controls, and loading the window restores the entries of the last
 * export that was started. The export button settles the target path first, then stores the
 * entries and passes both bounds and the path to the export of the chosen kind. That export checks
 * the range and writes the file, and its answer decides whether the window closes.
 */
#include "invoicing/transfer/frmSiirtoVie.h"

#include "invoicing/transfer/siirtolajit.h"
#include "invoicing/transfer/siirtotietokanta.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// A file of its own, apart from the import window's siirtuo.oma, so the two windows do not
// overwrite each other's entries.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("siirtoti.oma");
}

} // namespace

frmSiirtoVie::frmSiirtoVie() : Form(QStringLiteral("frmSiirtoVie"))
{
    // Must run before the fields are made, since they are placed in the frame it returns.
    const Siirtolajit lajit = LuoSiirtolajit(this, QStringLiteral("Vie siirtotiedostoon"));
    Frame1 = lajit.kehys;
    optLaskut = lajit.laskut;
    optTilaukset = lajit.tilaukset;
    optLahetteet = lajit.lahetteet;
    lblNumerosta = SijoitettuSeloste(Frame1, QStringLiteral("lblNumerosta"), QStringLiteral("numerosta"), 1920, 330, 1100);
    txtNumerosta = SijoitettuKentta(Frame1, QStringLiteral("txtNumerosta"), 3120, 330, 1500);
    lblNumeroon = SijoitettuSeloste(Frame1, QStringLiteral("lblNumeroon"), QStringLiteral("numeroon"), 1920, 750, 1100);
    txtNumeroon = SijoitettuKentta(Frame1, QStringLiteral("txtNumeroon"), 3120, 750, 1500);
    // There is no browse button here, so the field runs to 240 + 5280 = 5520, the right edge that
    // button has in the import window.
    txtSiirtoTiedosto = SijoitettuKentta(Frame1, QStringLiteral("txtSiirtoTiedosto"), 240, 1530, 5280);
    se_MerkitseYrityspoluksi(*txtSiirtoTiedosto);
    txtSiirtoTiedosto->setToolTip(QStringLiteral("siirtotiedoston polku ja nimi, esim. c:\\hubra\\firma\\siirto.zeb"));
    // Sets cmdPeruuta as well, through the last argument; connecting its Click must wait until
    // then.
    cmdVie = LuoSiirtopainikkeet(this, QStringLiteral("cmdVie"), QStringLiteral("&Vie"), cmdPeruuta);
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
        // A path of spaces alone counts as missing.
        if (tiedosto.trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Syötä siirtotiedoston polku ja nimi."));
            txtSiirtoTiedosto->setFocus();
            return;
        }
        if (vb::fileExists(tiedosto)) {
            if (forms::MsgBox(QStringLiteral("Tiedosto ") + tiedosto + QStringLiteral(" on jo levyllä.\n")
                                  + QStringLiteral("Haluatko varmasti viedä sen tilalle?"),
                              forms::vbYesNo + forms::vbInformation, QStringLiteral("Tiedosto on jo levyllä"))
                == forms::vbNo)
                return;
            // The old file has to go first: the export builds its file under another name and
            // renames it into place without replacing, so a file still there would end it with
            // error 58.
            vb::Kill(tiedosto);
        }
        forms::setMousePointer(forms::vbHourglass);
        // Stored before the export runs, so a refused range is still there the next time the
        // window opens.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        // The bounds go on as typed text. Invoices look them up as invoice numbers, while orders
        // and notes need whole numbers of at most 15 digits. Their order does not matter: 20 to 10
        // exports 10 to 20.
        const QString alku = txtNumerosta->text();
        const QString loppu = txtNumeroon->text();
        bool tehty = false;
        // With neither of the first two buttons chosen, delivery notes are exported.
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
        // Touches nothing of the window, so it may follow the unloading.
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmSiirtoVie::cmdPeruuta_Click()
{
    // Closes without storing, so the next opening shows the entries of the last started export.
    forms::Unload(this);
}

} // namespace kolvek
