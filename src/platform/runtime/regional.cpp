/*
 * Keeps one Regional, built on first use; resetting overwrites it in place, so references from
 * regional() stay valid.
 */
#include "platform/runtime/regional.h"

namespace vb {

Regional& regional()
{
    static Regional r;
    return r;
}

void resetRegional()
{
    regional() = Regional();
}

} // namespace vb
