/*
 * Hands the table picked in the list to the code that opens it as the register, or forgets the
 * chosen card file on Cancel.
 */
#include "registers/modes/frmAvaaTaulu.h"

#include "platform/forms/screen.h"
#include "platform/runtime/folders.h"
#include "registers/modes/kortistotila.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {
const char* const Moduuli = "frmAvaaTaulu";
}

frmAvaaTaulu::frmAvaaTaulu()
    : TaulunValinta(QStringLiteral("frmAvaaTaulu"), QStringLiteral("Avaa kortisto"),
                    QStringLiteral("Valitse avattava taulu"))
{
}

void frmAvaaTaulu::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        forms::setMousePointer(forms::vbHourglass);
        KortistoLahdetaulu = lstTaulut->text();
        // Closes the modal dialog before the next steps bring up the three register windows.
        Hide();
        vb::ChDir(YritysKansio);
        OtaKortistoKayttoonNyt(0);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmAvaaTaulu::cmdPeruuta_Click()
{
    suojattu(0, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        // SaaSulkea reads an empty path as no card file open, so the next opening asks nothing.
        KortistoTietokanta.clear();
        Hide();
    });
}

} // namespace kolvek
