#pragma once
// The program's environment as the old App object and Environ gave it.

#include <QString>

namespace vb {

// App.Path: the program folder, ending with "/".
QString appPath();
// App.EXEName: the executable's name without folder ("kolvek").
QString exeName();
// App.Title: settable, "Kolvek Laskutus" until set.
QString appTitle();
void setAppTitle(const QString& title);

QString temporaryFolderPath(); // as temporaryFolder() in folders.h
QString userName();
QString computerName();

// Environ: the variable's value, "" when unset. TEMP and TMP give the
// private temporary folder, as the old system always had them set.
QString Environ(const QString& name);
void setEnviron(const QString& name, const QString& value);

// The old GetVersion. What the program runs on now is never the 16-bit
// system its version test looks for, so it reports a 32-bit one (5.1).
struct SystemVersion {
    int major = 5;
    int minor = 1;
};
SystemVersion GetVersion();

} // namespace vb
