/*
 * Lets the user pick another billing database and switches the ledger to it. The work runs in the
 * first function given to kasitellen; an error in it, the dialog's cancel included, is handled in
 * the second. Shared state changes only after a file has been chosen.
 */
#include "ledger/model/rstiedosto.h"

#include "ledger/views/rsnayta.h"
#include "platform/forms/commondialog.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/mainwindow/frmMDI.h"

namespace kolvek {

void AvaaReskontra()
{
    kasitellen(
        [] {
            forms::CommonDialog& dialogi = *forms::get<frmMDI>().CommonDialog1;
            dialogi.InitDir = OhjelmaKansio;
            dialogi.FileName = QString();
            dialogi.DefaultExt = QStringLiteral("zeb");
            dialogi.DialogTitle = QStringLiteral("Avaa laskutuksen myyntireskontra");
            dialogi.Filter = QStringLiteral("Laskutustietokanta (*.zeb)|*.zeb||");
            dialogi.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
            // Makes a cancel raise cdlCancel, which the handler below tells apart from real
            // errors.
            dialogi.CancelError = true;
            dialogi.ShowOpen();
            if (dialogi.FileName.isEmpty())
                return;
            forms::setMousePointer(forms::vbHourglass);
            NykyinenIstunto = vb::CStr(vb::Variant::fromDate(vb::Date())) + u' '
                              + vb::CStr(vb::Variant::fromDate(vb::Time()));
            // Must be set before the rebuild, because ledger routines work on the database named
            // here.
            ReskontraTietokanta = dialogi.FileName;
            NaytaAvoimetLaskutNyt();
            forms::setMousePointer(forms::vbDefault);
        },
        [] {
            // A cancelled dialog ends the operation with nothing changed.
            if (vb::Err().Number == forms::cdlCancel)
                return;
            raportoi(312, "RsTiedosto", "AvaaReskontra", OsoitinPalautetaan);
        });
}

} // namespace kolvek
