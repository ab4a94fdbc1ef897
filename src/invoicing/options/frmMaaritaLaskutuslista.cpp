/*
 * Edits one list option kept in lasklist.oma and offers a function that reads the saved choice
 * without the dialog.
 */
#include "invoicing/options/frmMaaritaLaskutuslista.h"

#include "platform/forms/basiccontrols.h"

namespace kolvek {

namespace {

// Shared by the dialog and fe_LaskutuslistanNimiLeveana, so that both use the same file.
const QString Tiedosto = QStringLiteral("lasklist.oma");

} // namespace

frmMaaritaLaskutuslista::frmMaaritaLaskutuslista()
    : Asetusdialogi(QStringLiteral("frmMaaritaLaskutuslista"), QStringLiteral("Määritä laskutuslistan tulostus"), Tiedosto)
{
    chkNimiLeveana = valintaruutu(this, QStringLiteral("chkNimiLeveana"),
                                  QStringLiteral("Tulosta asiakkaan nimi leveänä näkyviin, älä tulosta kassa-alennusta"),
                                  240, 240, 6600);
    sijoitaPainikkeet(7080, 1500);
}

void NaytaMaaritaLaskutuslistaNyt()
{
    forms::get<frmMaaritaLaskutuslista>().Show(forms::vbModal);
}

bool fe_LaskutuslistanNimiLeveana()
{
    // The key is the name of the tick box, so renaming the control means changing it here too. The
    // file is read on each call, so a newly saved choice applies from the next one.
    return fe_AsetusValittu(fe_AsetusTiedosto(Tiedosto), QStringLiteral("chkNimiLeveana"));
}

} // namespace kolvek
