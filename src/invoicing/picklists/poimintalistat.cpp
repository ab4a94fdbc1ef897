/*
 * Hands cards from the customer and product lists to the invoice and keeps the lists themselves
 * read and filled. Opening a list points its data control at a table of a card file; from then on
 * the record the list stands on is the shared state. The hand-over routines read that record and
 * the new-row rules write to it, so a caller must have the list on the right row first. Card file
 * errors are sorted by number: a missing file and a lock held elsewhere get their own treatment,
 * and the rest goes to the error report.
 */
#include "invoicing/picklists/poimintalistat.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/rows/tuotehaku.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/viite.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/field.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/counters/tilasto.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/grids/rahaotsikot.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// Falls back to an empty string, so callers can trim the text and test isEmpty() without a Null
// check of their own.
QString tekstina(const jet::Recordset& rs, const QString& kentta)
{
    return rs(kentta).Value().toStringOr(QString());
}

// Whether the grid's columns are the record set's fields in order.
bool samatSarakkeet(const forms::DataGrid& gridi, const jet::Recordset& rs)
{
    const jet::Fields kentat = rs.Fields();
    // Counts first, so that the loop can use one index on both sides without running past either.
    // The same names in another order also give false.
    if (gridi.columnCount() != kentat.Count())
        return false;
    for (int i = 0; i < gridi.columnCount(); ++i)
        if (gridi.Columns(i).dataField() != kentat.Item(i).Name())
            return false;
    return true;
}

// Saves one field of the current row as an edit of its own; a row that gets two defaults is
// therefore saved twice. The assignment and Update both sit inside writeOrCancel, because either
// may be refused while the edit is open.
void kirjoita(jet::Recordset& rs, const QString& kentta, const vb::Variant& arvo)
{
    rs.Edit();
    forms::detail::writeOrCancel(rs, [&] {
        rs(kentta).setValue(arvo);
        rs.Update();
    });
}

// The default VAT code as a number, with the percent sign taken off before it is read.
// fe_TuotteenKpTili compares the same setting as plain text instead.
double oletusAlvkoodi()
{
    return fe_yleisval(fe_IlmanProsenttimerkkia(Perustieto(QStringLiteral("OLETUSALVKOODI"))));
}

} // namespace

void AvaaPoimintalista(forms::DataControl& data, forms::DataGrid& gridi, const QString& kortisto,
                       const QString& taulu)
{
    // File and table must be set before the refresh, which opens by them.
    data.setDatabaseName(kortisto);
    data.setRecordSource(taulu);
    // Read anew only when someone changed the card file since: a look-up
    // still sees a card another program added.
    data.RefreshWhenChanged();
    jet::Recordset rs = data.Recordset();
    // Moving in an empty set is an error, hence the test. The first card is current afterwards
    // even when nothing was read anew, so a caller that wants its earlier row must find it again.
    if (!rs.Eof()) {
        rs.MoveLast();
        rs.MoveFirst();
    }
    // Columns made anew only when the table's are other than the grid's, so
    // a re-read keeps the widths the user gave.
    if (!samatSarakkeet(gridi, rs))
        gridi.ReBind();
    // After the ReBind, because columns made anew need their captions set again.
    se_RahasarakkeidenOtsikot(gridi);
}

bool AvaaKortistonPoimintalista(forms::DataControl& data, forms::DataGrid& gridi, const QString& kortisto,
                                const QString& taulu, bool asiakas)
{
    // An empty name is answered without trying to open anything. Both ways of failing end in
    // avattu being false, so they share the message below.
    const bool avattu = !kortisto.trimmed().isEmpty() && kasitellenLajia<vb::Error>(
                                                             [&] {
                                                                 AvaaPoimintalista(data, gridi, kortisto, taulu);
                                                                 return true;
                                                             },
                                                             [] {
                                                                 // Only a missing card file becomes false here. Any
                                                                 // other error, a lock included, goes on to the
                                                                 // caller's handler.
                                                                 if (!fe_KortistoPuuttuu(vb::Err().Number))
                                                                     throw;
                                                                 return false;
                                                             });
    if (!avattu)
        KerroPuuttuvaKortisto(kortisto, asiakas);
    return avattu;
}

bool PoimintalistaKortille(jet::Recordset lista, const QString& numero, const QString& kentta)
{
    // Eof and Bof together mean a set without rows, where neither the search nor the MoveLast
    // further down has anything to stand on.
    if (lista.isNothing() || (lista.Eof() && lista.Bof()))
        return false;
    // The number goes in as quoted text, so a quote mark inside it cannot end the criterion early.
    lista.FindFirst(kentta + QStringLiteral(" = ") + jet::sql::quoteText(numero));
    if (!lista.NoMatch())
        return true;
    // A failed find leaves the card it stood on current.
    lista.MoveLast();
    // One step past the last row reaches Eof, the position where no record is current.
    lista.MoveNext();
    return false;
}

bool LueMaksuehtoLista(frmAsiakas& asiakkaat)
{
    // The payment terms are in the same card file as the customers, so datAsiakas must have its
    // database name before this is called.
    forms::DataControl& data = *asiakkaat.datMaksuehto;
    data.setDatabaseName(asiakkaat.datAsiakas->databaseName());
    data.setRecordSource(QStringLiteral("Maksuehdot"));
    data.Refresh();
    jet::Recordset rs = data.Recordset();
    if (rs.Eof())
        return false;
    // To the end and back, so that RecordCount below is the full count when the space is reserved.
    rs.MoveLast();
    rs.MoveFirst();
    // Collected in a local list and handed over only when complete: an error halfway leaves
    // MaksuehtoLista with its earlier rows.
    QList<MaksuehtoRivi> lista;
    lista.reserve(rs.RecordCount());
    while (!rs.Eof()) {
        lista.append({tekstina(rs, QStringLiteral("Koodi")), tekstina(rs, QStringLiteral("Teksti"))});
        rs.MoveNext();
    }
    // The loop ended at Eof; this puts the control back on a real row.
    rs.MoveFirst();
    MaksuehtoLista = lista;
    return true;
}

void PoimintalistanKomento(int kutsurivi, const QString& lomake, const QString& rutiini, const QString& otsikko,
                           const QString& jaiTekematta, const std::function<void()>& komento)
{
    kasitellen(komento, [&] {
        // The caller's own line, form and routine go into the report, so it names the command and
        // not this wrapper.
        if (!fe_LukittuMuualla(vb::Err().Number))
            return raportoi(kutsurivi, lomake, rutiini, OsoitinPalautetaan);
        // A command stopped halfway may have left the hourglass on, so the pointer is reset before
        // the box waits for an answer.
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(vb::Err().Description + QStringLiteral("\n\n") + jaiTekematta, forms::vbExclamation, otsikko);
    });
}

// Works in three layers: uudista reads, kortistoPaikalla catches a missing file, and the outermost
// handler takes what is left. The missing file has to be caught inside, since the outer handlers
// single out only the lock and would report it as a fault.
void UudistaAsiakkaatIkkuna(bool kerro)
{
    const auto uudista = [] {
        // Noted before forms::get, which may load the customer list and so move the focus.
        forms::Form* ikkuna = forms::activeForm();
        forms::Control* ohjain = ikkuna ? ikkuna->activeControl() : nullptr;
        frmAsiakas& asiakkaat = forms::get<frmAsiakas>();
        AvaaPoimintalista(*asiakkaat.datAsiakas, *asiakkaat.grdAsiakas, Perustieto(QStringLiteral("ASIAKKAAT")),
                          QStringLiteral("Asiakkaat"));
        if (!LueMaksuehtoLista(asiakkaat))
            return;
        if (ohjain)
            nielaise("a control hidden or disabled meanwhile cannot take the focus back",
                     [&] { ohjain->setFocus(); });
        else if (ikkuna)
            ikkuna->setFocus();
    };
    // A card file that is not there leaves the list as it is: told at the
    // launch, and again at the user's own command.
    const auto kortistoPaikalla = [&] {
        kasitellenLajia<vb::Error>(uudista, [&] {
            if (!fe_KortistoPuuttuu(vb::Err().Number))
                throw;
            if (kerro)
                KerroPuuttuvaKortisto(Perustieto(QStringLiteral("ASIAKKAAT")), true);
        });
    };
    if (kerro) {
        PoimintalistanKomento(7302, QStringLiteral("LsLaskunSyotto"), QStringLiteral("UudistaAsiakkaatIkkuna"),
                              QStringLiteral("Asiakkaat"), AsiakkaatLukematta, kortistoPaikalla);
        return;
    }
    // The quiet way: a lock passes without a word, while other errors are reported under the same
    // call site as in the branch above.
    kasitellen(kortistoPaikalla, [] {
        if (!fe_LukittuMuualla(vb::Err().Number))
            raportoi(7302, "LsLaskunSyotto", "UudistaAsiakkaatIkkuna", OsoitinPalautetaan);
    });
}

bool fe_NumerotarkistusPaalla(const QString& avain)
{
    // Only the exact text "0" turns the check off; an empty value leaves it on.
    return fe_LueIniHiljaa(YritysKansio + QStringLiteral("numtark.oma"), QString(), avain) != QLatin1String("0");
}

// The product's own account wins whenever it is not Null. Otherwise the VAT code is matched as
// text, so two spellings of one rate are different codes here. Code "0" has its own account and
// never reaches the class search.
QString fe_TuotteenKpTili(const vb::Variant& tiliointikoodi, const vb::Variant& alvkoodi)
{
    if (!tiliointikoodi.isNull())
        return tiliointikoodi.toStringOr(QString());
    QString koodi = alvkoodi.isNull() ? QString() : vb::CStr(alvkoodi);
    if (koodi.isEmpty())
        koodi = Perustieto(QStringLiteral("OLETUSALVKOODI"));
    if (koodi == QLatin1String("0"))
        return Perustieto(QStringLiteral("OLETUSTILI0"));
    // Class 1 also serves a code that matches none of KANTA1 to KANTA4. If the code equals KANTA3,
    // luokka becomes 3 and the account is read from OLETUSTILI3. The loop runs to its end, so of
    // two equal settings the later one counts.
    int luokka = 1;
    for (int n = 1; n <= 4; ++n)
        if (Perustieto(QStringLiteral("KANTA") + QString::number(n)) == koodi)
            luokka = n;
    return Perustieto(QStringLiteral("OLETUSTILI") + QString::number(luokka));
}

void SiirryLaskunUudelleRiville()
{
    frmLasku& lasku = forms::get<frmLasku>();
    forms::DataGrid& rivit = *lasku.grdTuoterivit;
    rivit.setFocus();
    nielaise("a row grid without a new-row line leaves the cursor where it is", [&] {
        jet::Recordset rs = lasku.datTuoterivit->Recordset();
        if (rs && !(rs.Bof() && rs.Eof())) {
            rs.MoveLast();
            rivit.setRow(rivit.row() + 1);
        } else {
            rivit.setRow(0);
        }
        rivit.setCol(0);
    });
}

void AsiakasLaskulle()
{
    frmAsiakas& asiakkaat = forms::get<frmAsiakas>();
    const jet::Recordset rs = asiakkaat.datAsiakas->Recordset();
    frmLasku& lasku = forms::get<frmLasku>();
    // The customer number goes in before the routines further down. They take no arguments, so
    // they depend on what the forms and shared tables hold by then.
    lasku.txtAsno->setText(vb::RTrim(tekstina(rs, QStringLiteral("Numero"))));
    // The order here is the row order of LaskOsTiedot: Nimi goes to row 0 and Puhelin to row 4,
    // each into column 1. The size test in the loop lets a shorter table take only the rows it
    // has.
    static const char* const kentat[] = {"Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"};
    for (int i = 0; i < 5 && i < LaskOsTiedot.size(); ++i)
        LaskOsTiedot[i][1] = vb::Variant(vb::RTrim(tekstina(rs, QString::fromUtf8(kentat[i]))));
    lasku.grdLaskOs->Refresh();
    KasitteleMaksuehto();
    MuodostaViitenumero();
    // A service not there yet stops the chain: nothing after it pretends.
    if (!AsiakkaanAlennusLaskulle())
        return;
    lasku.grdLaskOs->setFocus();
}

void TuoteLaskulle()
{
    // Lets waiting events run before the list's current product is read.
    forms::DoEvents();
    const jet::Recordset tuote = forms::get<frmTuote>().datTuote->Recordset();
    const vb::Variant alvkoodi = tuote(QStringLiteral("ALVkoodi")).Value();
    QString yksikko = vb::Trim(tekstina(tuote, QStringLiteral("Yksikkö")));
    if (yksikko.isEmpty())
        yksikko = Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"));
    // A Null code takes the default rate, the same fallback that fe_TuotteenKpTili uses for the
    // account, so the rate and the account of the row belong together.
    const double alv = alvkoodi.isNull() ? oletusAlvkoodi() : fe_yleisval(vb::CStr(alvkoodi));
    const QString tili = fe_TuotteenKpTili(tuote(QStringLiteral("Tiliöintikoodi")).Value(), alvkoodi);

    // Checked as typed numbers are: a card the row cannot take is not taken.
    const vb::Variant hinta = tuote(QStringLiteral("Myyntihinta")).Value();
    // A Null price is left out of the check and is later written to the row as Null. The check
    // comes before AddNew, so a refused card leaves no started row behind.
    QList<QPair<int, double>> luvut{{TrAlvProsentti, alv}};
    if (!hinta.isNull())
        luvut.append({TrAhinta, fe_yleisvalVariant(hinta)});
    if (!fe_TuoteriviRajoissa(luvut, TrTuotenumero, true)) {
        KortinLuvutHylatty();
        return;
    }

    frmLasku& lasku = forms::get<frmLasku>();
    jet::Recordset rivit = lasku.datTuoterivit->Recordset();
    rivit.AddNew();
    forms::detail::writeOrCancel(rivit, [&] {
        rivit(QStringLiteral("Tuotenumero")).setValue(tuote(QStringLiteral("Tuotenumero")).Value());
        rivit(QStringLiteral("Tuoteryhmä")).setValue(tuote(QStringLiteral("Tuoteryhmä")).Value());
        rivit(QStringLiteral("Nimike")).setValue(tuote(QStringLiteral("Nimike")).Value());
        rivit(QStringLiteral("Yksikkö")).setValue(vb::Variant(yksikko));
        rivit(QStringLiteral("a-hinta")).setValue(hinta);
        rivit(QStringLiteral("alv %")).setValue(vb::Variant(alv));
        rivit(QStringLiteral("kp-tili")).setValue(vb::Variant(tili));
        rivit.Update();
    });
    // In DAO an added record does not become current on Update. The set must be moved to it before
    // the row's figures are calculated, and the grid is refreshed last to show them.
    rivit.MoveLast();
    LaskeTuoterivinLuvut(0);
    lasku.grdTuoterivit->Refresh();
}

void AsiakasrivinNumero(bool tarkista)
{
    frmAsiakas& asiakkaat = forms::get<frmAsiakas>();
    jet::Recordset rs = asiakkaat.datAsiakas->Recordset();
    const QString kortisto = asiakkaat.datAsiakas->databaseName();
    const QString numero = vb::Trim(tekstina(rs, QStringLiteral("Numero")));
    // Asked anew at each call: the number written is the one free at that moment, which need not
    // be the one named in the question.
    auto vapaa = [&] { return VapaaNumero(kortisto, QStringLiteral("Asiakkaat"), QStringLiteral("Numero")); };
    // An empty number is filled even when the check is off; tarkista governs only the search for
    // duplicates.
    if (numero.isEmpty()) {
        kirjoita(rs, QStringLiteral("Numero"), vb::Variant(vapaa()));
        return;
    }
    if (!tarkista)
        return;
    const QString ehto = QStringLiteral("Numero = ") + jet::sql::quoteText(numero);
    // The clone has a position of its own, so the search does not move the list off the new row.
    // Its bookmarks are comparable with the list's, which is how the row itself is passed over.
    jet::Recordset muut = rs.Clone();
    for (muut.FindFirst(ehto); !muut.NoMatch(); muut.FindNext(ehto)) {
        if (muut.Bookmark() == rs.Bookmark())
            continue;
        const QString kysymys = QStringLiteral("Asiakasnumero ") + numero
                                + QStringLiteral(" on jo käytössä. Seuraava vapaa numero olisi ") + vapaa()
                                + QStringLiteral(". Käytänkö sitä?");
        // Yes writes the free number and ends the search. No keeps the number and goes on, so two
        // other cards with it can bring two questions.
        if (forms::MsgBox(kysymys, forms::vbYesNo) == forms::vbYes) {
            kirjoita(rs, QStringLiteral("Numero"), vb::Variant(vapaa()));
            return;
        }
    }
}

void TuoterivinOletukset(bool tarkista)
{
    // Both defaults are filled regardless of tarkista, and only where the field is blank. Unlike a
    // customer, a product with an empty number is not given one.
    jet::Recordset rs = forms::get<frmTuote>().datTuote->Recordset();
    if (vb::Trim(tekstina(rs, QStringLiteral("ALVkoodi"))).isEmpty())
        kirjoita(rs, QStringLiteral("ALVkoodi"), vb::Variant(oletusAlvkoodi()));
    if (vb::Trim(tekstina(rs, QStringLiteral("Yksikkö"))).isEmpty())
        kirjoita(rs, QStringLiteral("Yksikkö"), vb::Variant(Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"))));
    if (!tarkista)
        return;
    const QString numero = vb::Trim(tekstina(rs, QStringLiteral("Tuotenumero")));
    if (numero.isEmpty())
        return;
    const QString ehto = QStringLiteral("Tuotenumero = ") + jet::sql::quoteText(numero);
    jet::Recordset muut = rs.Clone();
    // A notice for each other card with the number; the new row keeps what was typed.
    for (muut.FindFirst(ehto); !muut.NoMatch(); muut.FindNext(ehto))
        if (muut.Bookmark() != rs.Bookmark())
            forms::MsgBox(QStringLiteral("Tuotenumero ") + numero + QStringLiteral(" on jo käytössä."), forms::vbOKOnly);
}

void se_KytkePoimintalistat()
{
    TuotelistaTuotekortistoon.aseta([] {
        kasitellen(
            [] {
                // An unopened window is only loaded, since reading again right after its load
                // would do the same work twice.
                if (!forms::findForm(QStringLiteral("frmTuote"))) {
                    forms::get<frmTuote>(); // its load opens the card file
                    return;
                }
                frmTuote& tuotteet = forms::get<frmTuote>();
                if (!AvaaKortistonPoimintalista(*tuotteet.datTuote, *tuotteet.grdTuote,
                                                Perustieto(QStringLiteral("TUOTTEET")), QStringLiteral("Tuotteet"),
                                                false))
                    return;
                // Widths come last, because opening may have made the columns anew and lost them.
                se_LueGridLeveydet(tuotteet, tuotteet.leveystiedosto());
            },
            [] {
                // The list keeps its rows until its next use.
                if (!fe_LukittuMuualla(vb::Err().Number))
                    raportoi(0, "LsLaskunSyotto", "TuotelistaTuotekortistoon", OsoitinPalautetaan);
            });
    });
}

} // namespace kolvek
