#pragma once
// The machine-wide settings file of the program, "ohjelma.oma" in the
// program's own folder, and its keys.

#include <QString>

namespace kolvek {

QString OhjelmanAsetustiedosto();
inline constexpr const char* AsetusSalausavain = "SALAUSAVAIN";
// Root address of the maker's site (ending with "/") and its domain label.
inline constexpr const char* AsetusTukisivusto = "TUKISIVUSTO";
inline constexpr const char* AsetusTukiverkkotunnus = "TUKIVERKKOTUNNUS";
// The remote-support page and the download of the update package (full
// addresses, empty by default: then nothing opens).
inline constexpr const char* AsetusEtatukisivu = "ETATUKISIVU";
inline constexpr const char* AsetusPaivityspaketti = "PAIVITYSPAKETTI";
// The value of the key in the program's settings file, read anew each time;
// `oletus` when the file has no line for the key (an empty value counts).
QString fe_OhjelmanAsetus(const QString& avain, const QString& oletus = {});

} // namespace kolvek
