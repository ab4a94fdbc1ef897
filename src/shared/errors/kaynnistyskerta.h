#pragma once
// A launch of a work phase: the quick start, a period opened from its list,
// a launcher. Its steps and the windows it opens may each meet the same
// file that cannot be used (a card file the settings name in a folder that
// is not there); the launch tells each such file once, however many of its
// steps meet it, and goes on as each step's own rule says. Outside a launch
// every step tells as its own rule says.

#include <QString>

namespace kolvek {

// Held by a launch for its length; launches inside one are part of it.
class Kaynnistyskerta {
public:
    Kaynnistyskerta();
    ~Kaynnistyskerta();
    Kaynnistyskerta(const Kaynnistyskerta&) = delete;
    Kaynnistyskerta& operator=(const Kaynnistyskerta&) = delete;
};

// Whether the trouble with the file is to be told now: always outside a
// launch, during one the first time only.
bool fe_KerrotaankoKaynnistyksessa(const QString& tiedosto);

} // namespace kolvek
