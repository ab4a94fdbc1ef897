#pragma once
// The page frame the invoicing lists print on (the VAT breakdowns, the
// invoice lists and the cash-sale list): two sets of margins, the heading
// block every list's heading begins with, the rule under the captions, the
// page-break test and the footer with the page number.
//
// The frame is an object of the list that runs, so its margins last as long
// as the list. Its PiirraViiva and TulostaFooter take no x and are members:
// they stay apart from the report engines' free PiirraViiva(x) of
// shared/printing/tulostusrutiinit.h and TulostaFooter(x) of
// shared/printing/luettelotulostus.h, which draw from another left edge.

#include <QString>
#include <functional>

namespace jet {
class Database;
class Recordset;
} // namespace jet

namespace kolvek {

inline constexpr const char* LsTulostaModuuli = "LsTulosta";

// The page-break reserve in text heights: the VAT lists keep room for their
// three lines, the other lists for one.
inline constexpr double AlvListanVara = 4.0;
inline constexpr double ListanVara = 1.5;

class LsTulosta {
public:
    // Left, right and bottom margin in cm: 1.0 / 1.0 / 2.5 for the invoice
    // and cash-sale lists, 1.0 / 0 / 2.5 for the VAT lists.
    void AsetaMLEV();
    void AsetaMLEValv();

    float vasen() const { return m_vasen; }
    float oikea() const { return m_oikea; }
    float ala() const { return m_ala; }

    // The rule under the captions: from 1.0 to 19.8 cm, 1.1 text heights
    // down, then 0.2 more.
    void PiirraViiva();
    // Closes the page: a rule between the margins above the bottom margin
    // and "Sivu n" centred below it in 14 pt italic.
    void TulostaFooter();

    // Hourglass, centimetres, Times New Roman 10 pt with an opaque
    // background; the list sets its margins next. False when
    // fe_AloitaTulostus refuses: the list ends without a word.
    bool aloita();
    // The company name and the print date of tulpvm.oma, then the title in
    // 14 pt bold and an empty line; the size in force before the title comes
    // back.
    void yhteinenOtsikko(const QString& otsikko);
    // True when the current line lies below the page's last line for the
    // reserve of `vara` text heights.
    bool rajanAlla(double vara) const;
    // The page-break test: below the limit, the footer, a new page and the
    // list's own heading. True when the page changed.
    bool vaihdaSivu(double vara, const std::function<void()>& otsikko);
    // The footer of the last page, the normal pointer and the end of the job.
    void lopeta();

private:
    float m_vasen = 0;
    float m_oikea = 0;
    float m_ala = 0;
};

// Text that ends at x = reuna on the current line (no line end).
void TulostaOikeaan(double reuna, const QString& teksti);
// Text from x on the current line (no line end).
void TulostaKohtaan(double x, const QString& teksti);
// The text of "dq"'s height times the factor.
double Rivikorkeus(double kerroin = 1.0);

// "Ei tulostettavaa" with the normal pointer.
void EiTulostettavaa();

// A list's handler: its record set and database closed where open; a
// failure here is dropped, the list's own report tells what went wrong.
void SuljeVirheessa(jet::Recordset& rs, jet::Database& db);
// The same, and the print job ended, for a list on the page frame.
void LopetaListaVirheessa(jet::Recordset& rs, jet::Database& db);

} // namespace kolvek
