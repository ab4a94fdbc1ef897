/*
 * Sends an error no handler caught to exactly one outlet: the installed handler, else a test
 * failure while the seams are active, else a critical message box.
 */
#include "platform/forms/dispatch.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"

namespace forms {

namespace {
std::function<void(int, const QString&)>& handlerSlot()
{
    static std::function<void(int, const QString&)> h;
    return h;
}
} // namespace

void setUncaughtErrorHandler(std::function<void(int, const QString&)> handler)
{
    handlerSlot() = std::move(handler);
}

void handleUncaughtError()
{
    vb::Err().capture();
    // Copied out first, because code run by the outlet may change Err.
    const int number = vb::Err().Number;
    const QString description = vb::Err().Description;
    // An empty function counts as none installed.
    if (handlerSlot()) {
        handlerSlot()(number, description);
        return;
    }
    if (seams::active()) {
        seams::detail::fail(QStringLiteral("Käsittelemätön virhe %1: %2").arg(number).arg(description));
        return;
    }
    MsgBox(QStringLiteral("Suoritusaikainen virhe '%1':\n\n%2").arg(number).arg(description), vbCritical);
}

} // namespace forms
