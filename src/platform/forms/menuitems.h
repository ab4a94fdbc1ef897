#pragma once
// Menu items as the windows build their menus: named and captioned at once
// ("&" for the access key, "-" for a separator).

#include "platform/forms/menu.h"

namespace forms {

// A top-level item of the form's menu bar.
MenuItem* newMenuItem(Form* form, const QString& name, const QString& caption);
// An item of the parent's menu.
MenuItem* newMenuItem(MenuItem* parent, const QString& name, const QString& caption);

} // namespace forms
