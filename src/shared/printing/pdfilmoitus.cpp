#include "shared/printing/pdfilmoitus.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/shell.h"
#include "platform/printer/devices.h"
#include "shared/errors/virhesuoja.h"

#include <QDir>

namespace kolvek {

void se_KerroPdfTiedosto(const QString& tiedosto)
{
    suojattu(7291, "tulostus", "se_KerroPdfTiedosto", OsoitinPalautetaan, [&] {
        const QString polku = QDir::toNativeSeparators(tiedosto);
        if (forms::MsgBox(QStringLiteral("Tuloste tallennettiin tiedostoon ") + polku
                              + QStringLiteral(". Avataanko se?"),
                          forms::vbYesNo | forms::vbQuestion, QStringLiteral("Tulostus"))
            != forms::vbYes)
            return;
        if (forms::openDocument(tiedosto) != forms::shellStarted)
            forms::MsgBox(QStringLiteral("Tiedostoa ") + polku + QStringLiteral(" ei voitu avata."),
                          forms::vbExclamation, QStringLiteral("Tulostus"));
    });
}

void se_KytkePdfIlmoitus()
{
    printer::setPdfWrittenHook([](const QString&, const QString& tiedosto) { se_KerroPdfTiedosto(tiedosto); });
}

} // namespace kolvek
