#pragma once
// The program-wide mouse pointer (the old Screen.MousePointer), the screen's
// size and the twips the program measures its windows in.

namespace forms {

enum MousePointer { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };

void setMousePointer(int pointer);
int mousePointer();

// Fifteen twips to a pixel, as on the screens the program was laid out on.
constexpr int TwipsPerPixel = 15;
int pixels(int twips);
int twips(int pixels);

// Screen.Width and Screen.Height in twips (the primary screen).
int screenWidth();
int screenHeight();

} // namespace forms
