#pragma once
// Sorting a register: for the moment (the register's record set or the
// filtered set's window reopened in the order of one field) or for good
// (the register table rewritten in order through the scratch table
// zzAakkostus of its card file, and the windows over it built again).

#include <QString>
#include <functional>

namespace forms {
class Form;
}

namespace kolvek {

// The scratch table of the permanent sort, inside the card file sorted.
inline const QString AakkostusTaulu = QStringLiteral("zzAakkostus");

// KortistoRs reopened as a dynaset on KortistoLahdetaulu ordered by field
// kenttaIndeksi of KortistoRs, ascending when nouseva is not 0; the browse
// view and the row view (those loaded) are bound to it again. The table
// keeps its order. Errors are reported (25 "KoMuokkaa").
void JarjestaKortit(int kenttaIndeksi, int nouseva);

// frmJarjesta, modal: jarjestetaanRajattua -1 sorts the filtered set's
// window, 0 the register (JarjestaKortit). Fills the hook NaytaJarjesta.
void NaytaJarjestaNyt(int jarjestetaanRajattua);

// The order word of the permanent sort for frmAakkosta's choice:
// "NUMEERINEN", "ASC", "DESC", "PAIKKANOUSEVA" or "PAIKKALASKEVA".
QString fe_AakkostuksenJarjestys(bool nouseva, bool numeerinen, bool paikkaNouseva, bool paikkaLaskeva);

// The permanent sort of the table the window shows ("frmRivitila": the
// register, "frmAsiakas", "frmTuote": invoice entry's pick lists). Asks the
// fields and the order in frmAakkosta (cancelled or closed: nothing
// changes). Then, in one write transaction, the table's rows are read and
// copied into zzAakkostus (a failed copy is told and nothing changes), the
// windows over the table are unloaded and the table is refilled in order
// (se_PalautaTauluAakkostettuna: a failed refill leaves the table as it
// was); another workstation's writes wait meanwhile, so none is lost. The
// windows are shown again on their first row, also after a failure. The
// pick lists live above the registers: lataaLista loads the one named (its
// Form_Load opens its table and reads its widths) and gives it back.
// Errors are reported (4017 "KoMuokkaa").
void AakkostaPysyvastiNyt(const QString& ikkuna, const std::function<forms::Form&(const QString&)>& lataaLista);

} // namespace kolvek
