#pragma once
// The program's error reporter. Every procedure with its own error handler
// makes the caught error current (vb::Err().capture()) and ends here.

#include <QString>
#include <functional>

namespace kolvek {

// Reports the current error vb::Err() with the caller's call-site number,
// module text and procedure name.
void se_RaportoiVirhe(int kutsurivi, const QString& moduuli, const QString& rutiini);

// One report as it was made; handed to the listener below.
struct Virheraportti {
    int kutsurivi = 0;
    QString moduuli;
    QString rutiini;
    int numero = 0;
    QString kuvaus;
};

// Test seam: when set, every report is also handed to the listener.
void se_AsetaVirheraportinKuuntelija(std::function<void(const Virheraportti&)> kuuntelija);

} // namespace kolvek
