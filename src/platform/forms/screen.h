#pragma once
// The program-wide mouse pointer (the old Screen.MousePointer).

namespace forms {

enum MousePointer { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

void setMousePointer(int pointer);
int mousePointer();

} // namespace forms
