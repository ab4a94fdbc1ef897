#pragma once
// Field codes of the layout templates: every "@" or "#" token of a template
// line is printed here at the printer's current position. The template
// reader (the document print run) calls TulostaMuuttuja for each token.

#include <QString>
#include <optional>

namespace kolvek {

// Prints one field code at the current print position ("@" starts there,
// "#" ends there) or performs its action. `omalomake` is "" for documents
// and the own-form template's name otherwise. An error is not reported
// here: it goes on to the caller (the print run), which stops the document
// and reports it once (call site 5059, "frmLasku", "TulostaLasku2: muu";
// error 94 too). The print run reaches it through the TulostaKenttakoodi
// hook, which se_KytkeKenttakoodit fills.
void TulostaMuuttuja(const QString& teksti, const QString& omalomake);
void se_KytkeKenttakoodit();

// The text before the first "(" ("" without one).
QString EnnenSulkua(const QString& teksti);
// The whole number between the first "(" and the first ")"; 0 on failure.
int SulunNumero(const QString& teksti);
// Field `kentta` of document row `rivi` (1 = first) as printed; "" past the
// last row, for an unknown field (reported, 4016) or a zero number.
QString TuoterivinLuukku(const QString& kentta, int rivi);
// "Toimitusosoite:" when the delivery address has any non-blank row.
QString Toimitusotsikko();

// LOGO1-LOGO4 of logot.oma at the current position (a missing picture: nothing).
void tulostaLogo(const QString& koodi);

// "LASKUTTAJANIBAN1"-"4" and "LASKUTTAJANBIC1"-"4": the IBAN in groups of
// four and the BIC of the account in the basic setting PANKKI1-4, typed in
// the domestic or the IBAN form. A text that is no account prints as typed
// for the IBAN and gives no BIC. Nothing for any other code.
std::optional<QString> LaskuttajanTilikoodi(const QString& koodi);

// The message of an unknown code (without showing it).
QString fe_TuntematonKoodiViesti(const QString& token, const QString& omalomake);

// The value of a named code that prints a value (the biller, the parties,
// the document, the totals, VAT, the other currency, the clock), as it is
// printed before its trailing blanks are cut; nothing for an action, a row
// field, a card-file field, a logo or an unknown code. The text-file print
// reads its codes so.
std::optional<QString> KoodinArvo(const QString& koodi);

} // namespace kolvek
