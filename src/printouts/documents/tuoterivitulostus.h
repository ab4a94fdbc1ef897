#pragma once
// The document rows of a layout-template printout: the row slots
// ("@TUOTERIVI", "@LÄHETERIVI"), the column headings, the carried-forward
// line, and after the last row the summary row, the totals block and the
// VAT breakdown line. Everything prints on the printer object in
// centimetres, without line end; the template reader steps the line.
//
// Errors are never swallowed here: they end up with the caller (the
// template reader), which stops the document.

#include "platform/runtime/variant.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace kolvek {

// One document row: fields 0-12 of the rows work table in their order
// ("Tuotenumero", "Tuoteryhmä", "Nimike", "Määrä", "Yksikkö", "a-hinta",
// "yhteensä mk", "ale %", "ale mk", "netto mk", "alv %", "alv mk",
// "brutto mk").
using TulostettavaRivi = std::array<vb::Variant, 13>;

// The four sums a marker row prints.
struct Rivisummat {
    double Brutto = 0;
    double Netto = 0;
    double Maara = 0;
    double Yhteensa = 0;
};

// What the row printers share with the template reader. The reader fills
// the document's rows, the page count and the slot counts before a copy,
// calls AloitaRivienKopio at each copy and AloitaRivienSivu at each page.
struct RivitulostuksenTila {
    // TulostusRivit: the rows of the document and the next one to print.
    QList<TulostettavaRivi> Rivit;
    int SeuraavaRivi = 0;

    // Page count of the copy and the row slots of its pages.
    int SivujaYhteensa = 1;
    int RivipaikatViimeinen = 0;
    int RivipaikatMuut = 0;
    // Slots the summary row and totals take (0 in a delivery-note layout).
    int YhteenvetoPaikat = 0;

    // Per page.
    int SivunRivipaikka = 0;
    bool SiirtoTehty = false;
    bool RivialueSuljettu = false;
    // Per copy.
    bool LoppusummatTulostettu = false;
    int OhitettavatPaikat = 0;
    // Set by a slot that takes no line step; the reader clears it.
    bool EiRivinvaihtoa = false;

    // Column layout (TulostaRiviotsikot and the print run read it).
    double Sarakevali = 0.25;
    std::array<double, 13> Sarakeleveys{};
    std::array<QString, 13> Sarakeotsikko{};
    std::array<int, 14> Sarakejarjestys{}; // [1..13] = column at print position k
    double Sarake12Loppu = 0;

    // Sums (per copy).
    Rivisummat Ryhmasummat;
    Rivisummat Juoksevatsummat;
    // Quantity, "yhteensä mk", "ale mk", "netto mk", "alv mk", "brutto mk".
    std::array<double, 6> SiirtoSummat{};

    // The captions of the invoice window's column-sum panels by column
    // (6, 8, 9, 11, 12; the others stay empty).
    std::array<QString, 13> SarakeSummat{};

    // The x where the last row's description ended (EAN barcodes start there).
    double SelitealkaaX = 2;
    // Delivery note: "Tulosta a-hinta läheteriville".
    bool HintaLahetteelle = false;
};
extern RivitulostuksenTila RiviTila;

// Sets the basic print font; the template engine points it at its own
// (fonts.oma). Without it: Times New Roman 10, not bold.
extern std::function<void()> RivienPerusfontti;
// Prints the row's EAN barcode from x; called while Tulostus.EanRiveille is
// set. Empty: none (the EAN printer comes later).
extern std::function<void(const TulostettavaRivi&, double)> RivinEanViivakoodi;

// Everything of RiviTila back to its start, keeping the rows, the page and
// slot counts and the column-sum captions: SeuraavaRivi 0, sums 0, flags off.
void AloitaRivienKopio();
// SivunRivipaikka 0, SiirtoTehty and RivialueSuljettu off.
void AloitaRivienSivu();
// Reads the column settings (Saratieto, SaraJarjestyksessa) into RiviTila.
void LueSarakeasetukset();
// The column-sum captions from the invoice window's panels; all empty when
// the window is not loaded.
void LueSarakesummatIkkunasta();

void TulostaSeuraavaTuoterivi();
void TulostaSeuraavaLaheterivi();
void TulostaRiviotsikot();
void TulostaLaheteotsikot();
void TulostaSiirtosummat();

void TulostaSummarivi();
void TulostaLoppusummat();
// tapa 0: the document's amounts; -1: the other currency.
void TulostaALVerittelyRivi(int tapa);
// The smallest font size the breakdown line shrinks to.
inline constexpr double AlvRivinPieninKoko = 4;
// The smallest font size an amount too wide for its column's room (the
// column, the gap before it less a blank) shrinks to on the row, the
// carried-forward and the summary lines.
inline constexpr double SummanPieninKoko = 4;

// Fixed-width texts of the text-file output.
QString vas(const QString& teksti, int pituus);
QString oik(const QString& teksti, int pituus);

} // namespace kolvek
