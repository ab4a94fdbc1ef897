#include "shell/converter/aloitus.h"

#include "platform/forms/form.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/files.h"
#include "shell/converter/frmSepaksi.h"

namespace kolvek {

void Main()
{
    // The state file lives in the program folder, which a first run may
    // not have yet.
    vb::makeFolders(vb::appPath());
    forms::get<frmSepaksi>().Show();
}

} // namespace kolvek
