#pragma once
// The own list printouts' run, one for every caller: the register windows'
// "&Listatulosteet" slots and the SQL report window's own printouts.

#include <QString>
#include <functional>

namespace jet {
class Recordset;
}

namespace kolvek {

// Edits the definition kept in `tiedosto` with frmOmatuloste over the fields
// of `rs` and acts on the answer: "&Peruuta" stops; anything else saves the
// definition, and "T&allenna" stops there; then the menu name goes to
// `menunimi` (the caller's menu entry) and the records are printed with
// se_RsOmaPaperille. A test print stops after the first page and brings the
// dialog back.
void se_Omatuloste(jet::Recordset& rs, const QString& tiedosto, const std::function<void(const QString&)>& menunimi);

// The register windows' slot n (0..9) of the source window ("frmRivitila"
// or "frmRajattu"), on its records; the slot's menu entry takes the name,
// or its own "Tuloste n" when the name is empty.
void AjaOmatulosteNyt(const QString& lahde, int n, const QString& tiedosto);

void se_KytkeOmatulosteet();

} // namespace kolvek
