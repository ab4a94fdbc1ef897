#include "shell/startup/ohjelmatila.h"

namespace kolvek {

QString OhjelmaKansio;
QString YrityksenRahayksikko;

} // namespace kolvek
