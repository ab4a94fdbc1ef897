#pragma once
// The diskette backup: the billing database and the two card files packed
// beside their sources (gzip), then copied with the company's settings files
// and layout templates onto the removable medium, diskette by diskette. Each
// diskette gets "tietoja.txt", which ties the diskettes of one run together
// and numbers them. The run's state is the Levyke... values of the program
// state.

#include <QString>

namespace kolvek {

// The key of ohjelma.oma naming the removable medium's folder (a mounted
// stick); the runtime's removable folder when it is missing or empty.
inline constexpr const char* AsetusLevykeasema = "LEVYKEASEMA";
// The removable medium's folder, ending with "/".
QString fe_Levykekansio();
// A target as the program spells it: "a:\..." (either case, either slash)
// on the removable medium's folder; any other path as it stands, with "/".
QString fe_LevykeKohde(const QString& kohde);

// The packed copy's name: the billing database with the extension "ze_",
// a card file with its last character replaced by "_".
QString fe_PakattuTietokanta(const QString& tietokanta);
QString fe_PakattuKortisto(const QString& kortisto);
// Packs the file into `kohde` in the gzip format, through a new file put in
// place at the end. A database is read under its shared lock, so another
// program's write waits and the copy is never torn. Raises vb::Error.
void se_PakkaaTiedosto(const QString& lahde, const QString& kohde, bool tietokanta);

// The backup dialog's diskette method: "uusi" onto the removable medium,
// the database from ValittuTietokanta; tapa "ainapäälle" overwrites an
// older backup without asking, "varoitaVanhasta" asks first.
void TeeVarmuuskopioUusi(const QString& tapa);
// The same with the first argument: "" asks for the destination with
// formVarmuuskopio, any other text targets the removable medium.
void TeeVarmuuskopioUusi(const QString& uusi, const QString& tapa);

// Writes tietoja.txt: laji 1 the run's first diskette, 0 its last write,
// -1 a diskette may have been changed (the previous target is used). Sets
// Peruttu -1 when the user cancels.
void TallennaVarmuuskopionTiedot(const QString& kohde, int laji, const QString& tapa);
// Copies one file into the target folder (ending with "/") on the
// medium, with the questions of a full or missing diskette; Peruttu -1 when
// the user cancels the whole backup.
void KopioiLevykkeelle(const QString& lahde, const QString& kohde);

// The older form: the destination always asked, an older backup warned
// about; the database given ("" the row selected in the period list).
// Nothing in the program calls these two.
void TeeLevykevarmuuskopioKysyen(const QString& tietokanta);
// The same for the open billing database LaskutusTietokannanPolku.
void TeeLevykevarmuuskopioKysyen2();

} // namespace kolvek
