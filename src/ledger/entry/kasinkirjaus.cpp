/*
 * Shows the two hand entry windows and writes what they hold as new ledger rows. A hook leads to
 * one of the Nyt functions, which empties the window and shows it modally; the window's "&OK" then
 * calls back the matching Tallenna function. That one normalises the amounts, takes new
 * identifiers and inserts the row in a single transaction. Peruttu and LisattyReskontratunniste
 * are shared state, reset before each showing, from which the caller learns the outcome.
 */
#include "ledger/entry/kasinkirjaus.h"

#include "invoicing/numbers/tunnisteet.h"
#include "ledger/entry/frmKirjaaEnsu.h"
#include "ledger/entry/frmLisaaLasku.h"
#include "ledger/model/rsyleiset.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/runtime/format.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <initializer_list>

namespace kolvek {

namespace {

// An empty box leaves its column empty, as a bound box does.
vb::Variant kirjoitettu(const forms::TextBox* laatikko)
{
    // Only a truly empty box gives Null; a box holding spaces is stored as typed.
    const QString teksti = laatikko->text();
    return teksti.isEmpty() ? vb::Variant::Null() : vb::Variant(teksti);
}

// Amounts go to the database as doubles, so the separators used in a box's text play no part in
// what is stored.
vb::Variant luvuksi(double luku)
{
    return vb::Variant(luku);
}

QString tunnisteeksi(const std::optional<QString>& tunniste)
{
    // Throwing here leaves the save before its INSERT, so no row is written without an identifier.
    if (!tunniste)
        throw vb::Error(3021, QStringLiteral("Tunnistetta ei saatu"));
    return *tunniste;
}

void tyhjenna(std::initializer_list<forms::TextBox*> laatikot)
{
    for (forms::TextBox* laatikko : laatikot)
        laatikko->setText(QString());
}

// Resets the shared state and the boxes, then shows the window. All of it must come before Show,
// which being modal returns only once the window is hidden.
template<class Lomake>
void naytaUutena(Lomake& ikkuna, std::initializer_list<forms::TextBox*> laatikot)
{
    forms::setMousePointer(forms::vbHourglass);
    // Cancelled until proved otherwise: only the window's "&OK" sets 0.
    Peruttu = -1;
    // Cleared so that after a cancel the caller does not find the identifier of a row added
    // earlier.
    LisattyReskontratunniste.clear();
    tyhjenna(laatikot);
    // Restored before Show, or the hourglass would stay on while the user types.
    forms::setMousePointer(forms::vbDefault);
    ikkuna.Show(forms::vbModal);
}

} // namespace

void KirjaaEnnakkosuoritusNyt()
{
    frmKirjaaEnsu& f = forms::get<frmKirjaaEnsu>();
    // txtAvoinnaMk comes after txtSuoritusMk, so anything the amount's Change handler puts in the
    // hidden box is emptied as well.
    naytaUutena(f, {f.txtAsno, f.txtLsno, f.txtViite, f.txtSuorituspaiva, f.txtPankkitili, f.txtSuorTosno,
                    f.txtAsiakkaanNimi, f.txtAsiakkaanLisanimi, f.txtAsiakkaanOsoite, f.txtAsiakkaanPaikka,
                    f.txtAsiakkaanPuhelin, f.txtSuoritusMk, f.txtAvoinnaMk, f.txtLaskutettuMk});
}

void LisaaLaskuKasinNyt()
{
    frmLisaaLasku& f = forms::get<frmLisaaLasku>();
    // The hidden txtAvoinnaMk is last, after the invoiced amount it follows. txtMaksuehto is
    // missing because the window empties it on activation.
    naytaUutena(f, {f.txtAsno, f.txtLsno, f.txtViite, f.txtLaskunPvm, f.txtLaskunTosno, f.txtKassaPvm,
                    f.txtKassaMk, f.txtErapaiva, f.txtLaskutettuMk, f.txtKorkoprosentti, f.txtAsiakkaanNimi,
                    f.txtAsiakkaanLisanimi, f.txtAsiakkaanOsoite, f.txtAsiakkaanPaikka, f.txtAsiakkaanPuhelin,
                    f.txtAvoinnaMk});
}

// The typed number is not kept: the deletions and the payment window find
// advance rows by "ENSU".
bool TallennaEnnakkosuoritus(frmKirjaaEnsu& f)
{
    return arvoSuojattu(0, "frmKirjaaEnsu", "cmdOK_Click", OsoitinPalautetaan, false, [&] {
        // An advance is money owed to the customer, so its open amount is negative: a payment of
        // "1.234,50" gives -1234.5.
        const double avoinna = -rsYleisVal(f.txtSuoritusMk->text());
        // Reads the hidden box that naytaUutena emptied; none of the window's handlers writes to
        // it.
        const double laskutettu = rsYleisVal(f.txtLaskutettuMk->text());
        // More than display: the INSERT below stores this box's text in [Vapaa teksti], so it must
        // be formatted first.
        f.txtAvoinnaMk->setText(vb::Format(luvuksi(avoinna)));
        f.txtLaskutettuMk->setText(vb::Format(luvuksi(laskutettu)));
        f.txtSuoritusMk->setText(vb::Format(luvuksi(rsYleisVal(f.txtSuoritusMk->text()))));
        f.txtLsno->setText(QStringLiteral("ENSU"));

        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        jet::Transaction tapahtuma(kanta);
        // Taken inside the transaction, just before the row that uses it; moving it above the
        // transaction would let another workstation get the same one.
        const QString tunniste = tunnisteeksi(UusiReskontratunniste());
        // Parameters are matched by position. Tila, Laskuntunniste and Laskunnumero are literals,
        // so the 18 columns take 15 parameters; a new column must be added at the same place in
        // all three lists.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Tila, Reskontratunniste, Laskuntunniste, "
                                     "Laskunnumero, [Avoinna mk], [Vapaa teksti], [Laskutettu mk], Asiakasnumero, "
                                     "Viitenumero, [Viimeisin suorituspäivä], Pankkitili, [Suorituksen tositenumero], "
                                     "[Asiakkaan nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], [Asiakkaan paikka], "
                                     "[Asiakkaan puhelin]) "
                                     "VALUES (?, '7', ?, '0', 'ENSU', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {vb::Variant(NykyinenIstunto), vb::Variant(tunniste), luvuksi(avoinna),
                       vb::Variant(f.txtAvoinnaMk->text()), luvuksi(laskutettu), kirjoitettu(f.txtAsno),
                       kirjoitettu(f.txtViite), kirjoitettu(f.txtSuorituspaiva), kirjoitettu(f.txtPankkitili),
                       kirjoitettu(f.txtSuorTosno), kirjoitettu(f.txtAsiakkaanNimi),
                       kirjoitettu(f.txtAsiakkaanLisanimi), kirjoitettu(f.txtAsiakkaanOsoite),
                       kirjoitettu(f.txtAsiakkaanPaikka), kirjoitettu(f.txtAsiakkaanPuhelin)});
        tapahtuma.Commit();
        // Set only after the commit, so a failed save leaves it empty.
        LisattyReskontratunniste = tunniste;
        return true;
    });
}

bool TallennaKasinlasku(frmLisaaLasku& f)
{
    return arvoSuojattu(0, "frmLisaaLasku", "cmdOK_Click", OsoitinPalautetaan, false, [&] {
        // Read as the payment window reads its amounts: "1.234,50" is 1234.5.
        const double laskutettu = rsYleisVal(f.txtLaskutettuMk->text());
        // An empty cash amount is stored as 0, unlike the empty text and date boxes, which become
        // Null.
        const double kassa = rsYleisVal(f.txtKassaMk->text());
        f.txtLaskutettuMk->setText(vb::Format(luvuksi(laskutettu)));
        // Copied after the line above so that both boxes hold the same formatted text; the row
        // itself gets the number.
        f.txtAvoinnaMk->setText(f.txtLaskutettuMk->text());
        f.txtKassaMk->setText(vb::Format(luvuksi(kassa)));

        jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
        jet::Transaction tapahtuma(kanta);
        const QString tunniste = tunnisteeksi(UusiReskontratunniste());
        // An invoice gets an identifier of its own as well, where an advance row has the fixed
        // '0'. If either cannot be had, nothing is inserted.
        const QString laskuntunniste = tunnisteeksi(VarmastiVapaaLaskuntunniste());
        // Only Tila is a literal here, so 20 columns take 19 parameters. The invoiced amount is
        // passed twice, the second time as [Avoinna mk], because nothing has been paid yet.
        kanta.Execute(QStringLiteral("INSERT INTO Reskontra (Istunto, Tila, Reskontratunniste, Laskuntunniste, "
                                     "Asiakasnumero, Laskunnumero, Viitenumero, [Laskun pvm], [Laskun tositenumero], "
                                     "[Kassa-ale pvm], Eräpäivä, [Asiakkaan nimi], [Asiakkaan lisänimi], "
                                     "[Asiakkaan osoite], [Asiakkaan paikka], [Asiakkaan puhelin], Korkoprosentti, "
                                     "[Laskutettu mk], [Kassa-mk], [Avoinna mk]) "
                                     "VALUES (?, '1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {vb::Variant(NykyinenIstunto), vb::Variant(tunniste), vb::Variant(laskuntunniste),
                       kirjoitettu(f.txtAsno), kirjoitettu(f.txtLsno), kirjoitettu(f.txtViite),
                       kirjoitettu(f.txtLaskunPvm), kirjoitettu(f.txtLaskunTosno), kirjoitettu(f.txtKassaPvm),
                       kirjoitettu(f.txtErapaiva), kirjoitettu(f.txtAsiakkaanNimi),
                       kirjoitettu(f.txtAsiakkaanLisanimi), kirjoitettu(f.txtAsiakkaanOsoite),
                       kirjoitettu(f.txtAsiakkaanPaikka), kirjoitettu(f.txtAsiakkaanPuhelin),
                       kirjoitettu(f.txtKorkoprosentti), luvuksi(laskutettu), luvuksi(kassa), luvuksi(laskutettu)});
        tapahtuma.Commit();
        // As with the advance, the caller sees the identifier only once the row is committed.
        LisattyReskontratunniste = tunniste;
        return true;
    });
}

// Points the two hooks at the functions above; until this has run, calling a hook does not open
// these windows.
void se_KytkeKasinkirjaus()
{
    KirjaaEnnakkosuoritus.aseta(&KirjaaEnnakkosuoritusNyt);
    LisaaLaskuKasin.aseta(&LisaaLaskuKasinNyt);
}

} // namespace kolvek
