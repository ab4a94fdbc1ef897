#pragma once
// Printing saved invoices again in one batch: frmLasku › Tiedosto ›
// "Tulosta e&räajona...". Each invoice of the range is loaded into the
// invoice window as a base and printed through its template without the
// accept question; nothing is saved. A template's "@VAIHTO" puts the next
// invoice on the same sheet.

#include <QSet>
#include <QString>
#include <QStringList>

namespace jet {
class Database;
}

namespace kolvek {

// The whole run: the range dialog, the invoices of the range in the text
// order of their numbers (receipts never), the Finvoice choice, and the
// run's flags put back on every way out, errors included, so that the
// window's next print asks and saves again. An invoice past the money range
// is passed over (fe_EraAjonLaskuRajoissa). The invoices written to PDF
// files are told of in one box when the run has ended, then those passed
// over.
void mnuTiedostoTulostaEraAjona_Click();

// Fills TulostaEraAjona.
void se_KytkeEraAjotulostus();

// The pieces of a run over saved invoices, which the text-file print
// shares. The start: EraAjoKaynnissa, the run's identifiers, the hourglass;
// false (reported by the search) when the identifiers cannot be had.
// PalautaEraAjonLiput belongs after it however the run ends.
bool AloitaEraAjo();
// The criterion of a range: receipts never, the numbers compared as numbers,
// and no document whose identifier has not the form of one
// (shared/database/asiakirjatunnisteet.h: a Null or empty one, "x1"): its
// rows cannot be told from another's.
QString fe_EraAjonEhto(double eka, double vika);
// What a run over the range passes over: the identifiers of the criterion's
// invoices that another header carries too (`jaetut`, skipped as the run
// meets them), and the numbers, in the run's order, of every invoice of the
// range without an identifier of its own; the run adds those of the
// invoices past the money range (`rajojenYli`, fe_EraAjonLaskuRajoissa).
struct EraAjonOhitettavat {
    QStringList numerot;
    QSet<QString> jaetut;
    QStringList rajojenYli;
};
EraAjonOhitettavat fe_EraAjonOhitettavat(jet::Database& kanta, double eka, double vika);
// Whether the invoice the run loaded into the window may be put out: only
// as a save would store it (its VAT breakdown computed here, then
// fe_TallennettavatRajoissa). One another program wrote may hold a number
// past what the program holds as money; its number joins `rajojenYli`.
bool fe_EraAjonLaskuRajoissa(EraAjonOhitettavat& ohitettavat, const QString& laskunnumero);
// The invoices passed over told after the run: those without an identifier
// of their own in one box, with the repair that gives them one, those past
// the money range in another, in the words of the save's refusal; nothing
// when none. `teko` is what was not done to them: a run that writes a file
// says "kirjoitettu tiedostoon".
void fe_KerroOhitetut(const EraAjonOhitettavat& ohitettavat, const QString& teko = QStringLiteral("tulostettu"));
// EraAjonTietokanta and its three sets over the documents that meet the
// criterion, for PohjaksiVanhaLasku's loop mode; TallennetunTulostus -1.
void AvaaEraAjonJoukot(const QString& ehto);
// Every flag of the run back and the normal pointer, so that the window
// prints, asks and saves as usual again.
void PalautaEraAjonLiput();

} // namespace kolvek
