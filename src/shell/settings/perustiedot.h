#pragma once
// The company's basic settings "perus.oma" (KEY = value lines in the company
// folder), the printed invoice-row columns "sarat.oma" and the on-screen
// invoice-row grid "saratruu.oma". Every call reads its file anew; a missing
// file is first written with the defaults, and one that is there but cannot
// be read is told once (shared/settings/lukuvirheet.h) and read as empty. Keys are matched exactly, case
// included, and must be followed directly by " = ".

#include <QString>
#include <array>

namespace jet {
class Recordset;
}

namespace kolvek {

// One basic setting of the current company, "" when the key is absent. The
// first non-empty value of the key wins. "TILAUKSIAKPL" and "LÄHETTEITÄKPL"
// give "1" when absent or not above zero. The card files' and layouts'
// paths are read through fe_Yrityspolku (shared/settings/yrityspolut.h):
// one kept relative to the company folder, or an old one into a company
// folder since moved, names the company's folder as it is now.
QString Perustieto(const QString& avain);
// True for the keys that keep a path (ASIAKKAAT, TUOTTEET and the four
// layouts); the settings window stores them through
// fe_YrityspolkuTallennettavaksi.
bool fe_OnPerusPolkuasetus(const QString& avain);
// While a document prints in the other currency, Perustieto answers this
// rounding for "PENNINPYÖRISTYS" in place of the company's own, and
// perus.oma is left alone: other programs on the company, and the company
// after a crash, keep their rounding. "" ends it. The print sets it for the
// length of its own call only.
void AsetaVastarahanPyoristys(const QString& pyoristys);
// The first non-empty value of "KEY = value" lines of a settings file of
// this kind ("" when the key is absent or every value is empty).
QString fe_EnsimmainenAvaimenArvo(const QString& polku, const QString& avain);
// Writes the 55-line default "perus.oma" (sample biller, paths in the
// company folder, relative to it), replacing an existing file that reads. One that is there
// but cannot be read (a link that leads to no file too) is told once, as
// the readers tell it, and kept.
void LuoOletusPerustiedot();
// The VAT rate n (1 .. 4) a new company's settings get as KANTAn: today's
// Finnish rates, written as the settings window shows them ("25,5"); the
// fourth is not in use. The first is also the default code OLETUSALVKOODI.
QString fe_OletusAlvKanta(int n);

// A key of "sarat.oma" (OTSIKKOi, LEVEYSi, JÄRJESTYSi for the columns
// i = 0 .. 12): the first line with the key decides, even when empty; ""
// when absent.
QString Saratieto(const QString& avain);
// The column (0 .. 12) printed at the position (1 .. 13); -1 when no
// column has that position.
int SaraJarjestyksessa(int jarjestys);
// All of "sarat.oma" from one reading, for a printout that lays out every
// column: what Saratieto gives for LEVEYSi and OTSIKKOi, and what
// SaraJarjestyksessa gives for the positions 1 .. 13 ([0] is -1). An error
// is reported once, as Saratieto's, and gives empty values and no columns.
struct Sarakeasetukset {
    std::array<QString, 13> leveys;
    std::array<QString, 13> otsikko;
    std::array<int, 14> jarjestyksessa;
};
Sarakeasetukset Saratiedot();
// The default heading (with the company's currency word) and width in
// centimetres of the printed row column i (0 .. 12); its default position
// is i + 1.
struct Oletussarake {
    QString otsikko;
    double leveys;
};
Oletussarake OletusSaratieto(int i);
// Writes the default "sarat.oma": captions with the company's currency
// word, widths in the regional number form, columns in their own order.
void LuoOletusSaratiedot();

// A key of "saratruu.oma" (LEVEYSi, NÄKYYi for the grid columns 0 .. 13)
// as a number; 0 when absent.
double RuutuSaratieto(const QString& avain);
// Writes the default "saratruu.oma": every column shown, width 645.1654.
void LuoOletusRuutuSaratiedot();

// -1 when the customer pick list's record set has the newer, wider layout
// of the customer register (more than 41 fields, the memo field Muistio1
// among them), else 0. The set's position does not move. Invoice entry
// hands in the record set of its pick list.
int OnkoMuistio1kenttaa(const jet::Recordset& asiakasluettelo);

} // namespace kolvek
