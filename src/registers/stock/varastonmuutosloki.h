#pragma once
// The stock log vamuutos.log: one row for every change of a product's
// [Varastossa kpl], written by the counters, the purchase dialog and the
// zeroing. The log lies beside the product card file (this program) or in
// the company folder (the sibling order-handling program), so both programs
// of a company write the same log.

#include <QString>

namespace jet {
class Database;
}

namespace kolvek {

// The log's folder with its separator; "" for an unknown program code.
// Read from the basic settings at each call, except while a
// VarastolokinKansioKerralla lives.
QString vml_Kansio();
// The log's folder read from the settings once for the rows of one save or
// one run's batch: while one lives, vml_Kansio answers what it read first.
// The next save reads the settings again, so a change of the paths is seen
// from its first row; one inside another reads nothing anew.
class VarastolokinKansioKerralla {
public:
    VarastolokinKansioKerralla();
    ~VarastolokinKansioKerralla();
    VarastolokinKansioKerralla(const VarastolokinKansioKerralla&) = delete;
    VarastolokinKansioKerralla& operator=(const VarastolokinKansioKerralla&) = delete;
};
// Opens (or creates) the log for the session; the one open before is let go.
void vml_AlustaVarastonmuutoslokiNyt();
// The same with its errors passed to the caller, the log left unprepared:
// the catch-up at the opening leaves what it owes the log to the next
// opening when another workstation holds the log past the wait.
void vml_AvaaVarastonmuutosloki();
// The log where the settings put it now: the one open when it was opened
// for that path, else opened (or created) there now. The paths may have
// changed since the launch (the basic settings window, a folder back
// online). A log that cannot be opened there (its folder missing or not
// writable, the file damaged or held elsewhere) is told in a box naming
// its folder, once while the same trouble lasts, and Nothing is answered:
// the change that called stands without its row.
jet::Database vml_Varastoloki();
// Appends one row to the log vml_Varastoloki gives, none when it gives
// Nothing. Its ID is one above the largest, taken in the same transaction
// that writes the row, so two writers never share an ID.
void vml_KirjaaTapahtumaNyt(const QString& tuotenumero, const QString& nimike, double ennen, double muutos,
                            double jalkeen, const QString& numero, const QString& paivays, const QString& tyovaihe,
                            const QString& aliohjelma);
// The same with its errors passed to the caller, no row written then.
void vml_LisaaTapahtuma(const QString& tuotenumero, const QString& nimike, double ennen, double muutos,
                        double jalkeen, const QString& numero, const QString& paivays, const QString& tyovaihe,
                        const QString& aliohjelma);

// The purchase's new values of one card, Null columns read as 0.
struct Ostolaskelma {
    double ostohinta = 0;
    double ostettuKpl = 0;
    double ostettuMk = 0;
    double varastossa = 0;
};
// A purchase of `kpl` pieces at the unit price `kplHinta` (when not empty)
// or for the total `yhtHinta`, onto a card holding stock `varastossa`,
// purchase price `ostohinta` and the purchase totals.
Ostolaskelma fe_Ostolaskelma(double varastossa, double ostohinta, double ostettuKpl, double ostettuMk, double kpl,
                             const QString& kplHinta, const QString& yhtHinta);

// What keeps a purchase off the card, "" when nothing: a column of the card
// as it was (`kortilla`) or as the purchase makes it (`uusi`) past what the
// program holds as money, or infinite, told in the column's words as the
// register tells it (fe_LiianSuuriLukuTeksti).
QString fe_OstonRajavirhe(const Ostolaskelma& kortilla, const Ostolaskelma& uusi);

// "Nollaa varasto...": the ticked columns of every product set to 0 after
// asking; the caller "frmTuote" works on the product card file of the basic
// setting TUOTTEET, any other on the open register. A file another
// workstation holds past the wait is told in a box in the lock's own words:
// the card file zeroes nothing; the log keeps the zeroing's row from it.
void NollaaVarastoNyt(const QString& kutsuja);

// Fills the hooks vml_AlustaVarastonmuutosloki, vml_KirjaaTapahtuma,
// NollaaVarasto and NaytaVarastonVahentaminen.
void se_KytkeVarasto();

} // namespace kolvek
