/*
 * Fills rows of the invoice being entered from product cards, found by a typed number or barcode,
 * handed over by a caller, or picked from a search. A look-up first points the pick list's Data
 * control at the right card file, then finds the card there, copies its fields into the current
 * row and has the row computed. That Data control is shared state: the price hook reads its
 * current row, so the card must be found before the price is asked. Numbers from a card are tested
 * against the row's limits before they are written, and a refusal is kept in a flag that a caller
 * can ask for.
 */
#include "invoicing/rows/tuotehaku.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/rows/frmLsHakutulos.h"
#include "invoicing/rows/tuoterivi.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"
#include "shell/startup/yleisrutiinit.h"

#include <utility>

namespace kolvek {

namespace {

const char* const Moduuli = "LsLaskunSyotto";
const char* const Tiedosto = "LsTiedosto";

QString lainaus(const QString& teksti)
{
    return jet::sql::quoteText(teksti);
}

// Null and Empty both come out as an empty string, so a caller that treats a Null number
// differently from an empty one must test isNull itself, as HakutulosTuoteriviGridiin does.
QString teksti(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? QString() : arvo.toString();
}

// A customer number that names a file in the company folder and nothing
// else: a typed "../x" or "a/b" must not lead the look-up elsewhere.
bool onTavallinenTiedostonimi(const QString& nimi)
{
    // An empty number is refused too, since the path built from it would name a file called just
    // ".zup".
    return !nimi.isEmpty() && !nimi.contains(QLatin1Char('/')) && !nimi.contains(QLatin1Char('\\'))
           && !nimi.contains(QStringLiteral(".."));
}

// The control comes through the TuotelistanTiedot hook, which se_KytkeRivilaskenta sets. Without a
// control, error 91 is raised here, so callers may use the reference without a check of their own.
forms::DataControl& tuotelista()
{
    const std::optional<forms::DataControl*> data = TuotelistanTiedot();
    if (!data || !*data)
        vb::raise(91);
    return **data;
}

// The column name is matched in any letter case, but the type must be text or memo: a numeric
// Viivakoodi counts as no barcode column, and the look-up then stops at the product number.
bool onViivakoodikentta(const jet::Recordset& tuotteet)
{
    const jet::Fields kentat = tuotteet.Fields();
    for (int i = 0; i < kentat.Count(); ++i) {
        const jet::Field k = kentat.Item(i);
        if (k.Name().compare(QLatin1String("Viivakoodi"), Qt::CaseInsensitive) == 0)
            return k.Type() == jet::dbText || k.Type() == jet::dbMemo;
    }
    return false;
}

// A unit of nothing but spaces counts as missing and gives the default unit; any other is returned
// trimmed.
QString yksikkoTuotteelta(const vb::Variant& yksikko)
{
    const QString y = teksti(yksikko).trimmed();
    return y.isEmpty() ? Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI")) : y;
}

// The default code stands in for a missing one only. A card code of 0 reads as the text "0", which
// is not empty, so it stays a zero rate instead of turning into the default.
double alvTuotteelta(const vb::Variant& alvKoodi)
{
    const QString koodi = teksti(alvKoodi);
    return fe_yleisval(koodi.isEmpty() ? fe_IlmanProsenttimerkkia(Perustieto(QStringLiteral("OLETUSALVKOODI")))
                                       : koodi);
}

// Zero is not blank: a card priced 0 has a price, and its row is computed. A text of spaces is not
// blank here either.
bool tyhja(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() || (arvo.isString() && arvo.toString().isEmpty());
}

// Whether a card's numbers were refused since fe_KortinLuvutHylattiin last
// asked, and how many runs ask it instead of a box.
bool g_lukujaHylatty = false;
// A count rather than a flag, so that askers can nest: the box comes back when the last of them is
// gone.
int g_kysyjia = 0;

// The card's group, name, unit and VAT into the row, and its price when it
// has one for the customer; a priced row computed. The VAT and the price
// are checked as typed numbers are: those the row cannot take stay out.
void kortiltaRiville(jet::Recordset& rivi, const jet::Recordset& tuote, const std::optional<vb::Variant>& hinta)
{
    const double alv = alvTuotteelta(tuote(QStringLiteral("ALVkoodi")).Value());
    // No price means either that the price hook gave no answer or that it answered with a blank
    // value.
    const bool hinnoiteltu = hinta && !tyhja(*hinta);
    const double ahinta = hinnoiteltu ? fe_yleisvalVariant(*hinta) : 0;
    QList<QPair<int, double>> luvut{{TrAlvProsentti, alv}};
    if (hinnoiteltu)
        luvut.append({TrAhinta, ahinta});
    // Tested before Edit, against the row as stored plus these values. The answer covers the pair:
    // if either the VAT or the price is too large, neither is written, while the group, name and
    // unit still are.
    const bool rajoissa = fe_TuoteriviRajoissa(luvut, TrTuotenumero);
    rivi.Edit();
    rivi(QStringLiteral("Tuoteryhmä")) = tuote(QStringLiteral("Tuoteryhmä")).Value();
    rivi(QStringLiteral("Nimike")) = tuote(QStringLiteral("Nimike")).Value();
    rivi(QStringLiteral("Yksikkö")) = vb::Variant(yksikkoTuotteelta(tuote(QStringLiteral("Yksikkö")).Value()));
    if (rajoissa) {
        rivi(QStringLiteral("alv %")) = vb::Variant(alv);
        if (hinnoiteltu)
            rivi(QStringLiteral("a-hinta")) = vb::Variant(ahinta);
    }
    // The row has to be stored before it is computed, because the computation reads it back from
    // the record set and opens an Edit of its own.
    rivi.Update();
    if (!rajoissa)
        KortinLuvutHylatty();
    else if (hinnoiteltu)
        LaskeTuoterivinLuvut(0);
}

} // namespace

void KortinLuvutHylatty()
{
    g_lukujaHylatty = true;
    if (g_kysyjia == 0)
        forms::MsgBox(fe_LiianSuuriRivinLukuTeksti());
}

bool fe_KortinLuvutHylattiin()
{
    return std::exchange(g_lukujaHylatty, false);
}

KortinLuvutKysytaan::KortinLuvutKysytaan()
{
    ++g_kysyjia;
    // Starting to ask clears the flag for everyone, so a refusal that an outer asker still wants
    // to know of must be asked for before another asker is created.
    g_lukujaHylatty = false;
}

KortinLuvutKysytaan::~KortinLuvutKysytaan()
{
    --g_kysyjia;
}

QString ValittuTuotekortisto(const QString& tuotenumero)
{
    // The value passed before the body is the fallback of the guard: a customer card file that
    // fails to open or to be read gives the same answer as one that lacks the product.
    return arvoSuojattu(8102, Tiedosto, "ValittuTuotekortisto", OsoitinPalautetaan,
                        Perustieto(QStringLiteral("TUOTTEET")), [&] {
        const QString oletus = Perustieto(QStringLiteral("TUOTTEET"));
        const QString asno = forms::get<frmLasku>().txtAsno->text();
        if (!onTavallinenTiedostonimi(asno))
            return oletus;
        // With customer number 1042 the name is "1042.zup" straight after YritysKansio, which
        // therefore has to end in a folder separator.
        const QString polku = YritysKansio + asno + QStringLiteral(".zup");
        if (!fe_OnkoTiedosto(polku))
            return oletus;
        jet::Database kanta = jet::OpenDatabase(polku, false, true);
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ") + lainaus(tuotenumero), jet::dbOpenSnapshot);
        // A record set without rows stands at Eof and Bof at once. The answer is taken before
        // Close, after which the record set can no longer be asked.
        const bool loytyi = !(rs.Eof() && rs.Bof());
        rs.Close();
        kanta.Close();
        return loytyi ? polku : oletus;
    });
}

void AsiakaskohtainenTuotekortistoKayttoon(const QString& tuotenumero)
{
    suojattu(8101, Tiedosto, "AsiakaskohtainenTuotekortistoKayttoon", OsoitinPalautetaan, [&] {
        // In a batch run the Data control stays on the card file it already has, and the look-ups
        // that follow search that one.
        if (EraAjoKaynnissa != 0)
            return;
        const QString kortisto = ValittuTuotekortisto(tuotenumero);
        forms::DataControl& data = tuotelista();
        data.setDatabaseName(kortisto);
        data.setRecordSource(QStringLiteral("Tuotteet"));
        // A card file that is not there (a folder by its name, say) is told
        // in words that say what to do; the list is left without cards.
        const bool avattu = kasitellenLajia<vb::Error>(
            [&] {
                data.Refresh();
                return true;
            },
            [&] {
                // Only the errors that mean a missing card file are handled here; the rest are
                // thrown on to the guard around the whole routine.
                if (!fe_KortistoPuuttuu(vb::Err().Number))
                    throw;
                KerroPuuttuvaKortisto(kortisto, false);
                return false;
            });
        if (!avattu)
            return;
        if (forms::Form* lomake = data.form())
            se_LueGridLeveydet(*lomake, YritysKansio + QStringLiteral("levtklas.oma"));
    });
}

bool HaeTuoteTuoteriville(const QString& tuotenumero)
{
    frmLasku& lasku = forms::get<frmLasku>();
    jet::Recordset rivi = lasku.datTuoterivit->Recordset();
    // The card file is switched before the list's record set is taken, since Refresh opens a new
    // one; a record set fetched earlier would still belong to the previous card file.
    AsiakaskohtainenTuotekortistoKayttoon(tuotenumero);
    jet::Recordset tuotteet = tuotelista().Recordset();
    // No card file to look in (told): the row keeps what was typed.
    if (tuotteet.isNothing())
        return false;
    bool loytyi = false;
    const bool viivakoodit = onViivakoodikentta(tuotteet);
    if (!(tuotteet.Eof() && tuotteet.Bof())) {
        // A hit leaves this record set standing on the card, which the copying below and the price
        // hook both rely on.
        loytyi = PoimintalistaKortille(tuotteet, tuotenumero, QStringLiteral("Tuotenumero"));
        if (!loytyi && viivakoodit) {
            loytyi = PoimintalistaKortille(tuotteet, tuotenumero, QStringLiteral("Viivakoodi"));
            if (loytyi) {
                // The typed barcode is replaced with the card's product number, and stored at
                // once, before the card's other fields are checked and written. A row typed as
                // 6400000000017 thus ends up holding, say, T-100.
                rivi.Edit();
                rivi(QStringLiteral("Tuotenumero")) = tuotteet(QStringLiteral("Tuotenumero")).Value();
                rivi.Update();
            }
        }
    }
    if (!loytyi) {
        // A register without barcodes ends the look-up here: the row keeps
        // what was typed, uncomputed.
        if (viivakoodit) {
            Piippaa();
            LaskeTuoterivinLuvut(0);
        }
        return false;
    }
    kortiltaRiville(rivi, tuotteet, ValitseAhinnanKentta());
    // True means that a card was found, even if its VAT or price was refused;
    // fe_KortinLuvutHylattiin tells that apart.
    return true;
}

bool TuoteTuotelistalla(const QString& tuotenumero)
{
    jet::Recordset tuotteet = tuotelista().Recordset();
    if (tuotteet.isNothing() || (tuotteet.Eof() && tuotteet.Bof()))
        return false;
    // The search runs in a clone, so the pick list's own current row, from which prices are read,
    // does not move. The card file is not switched either: the list is searched as it stands.
    jet::Recordset haku = tuotteet.Clone();
    haku.FindFirst(QStringLiteral("Tuotenumero = ") + lainaus(tuotenumero));
    return !haku.NoMatch();
}

// The price is chosen from the given card directly and not through the hook, because the hook
// would read whatever card the pick list happens to stand on.
void TuoteTuoterivilleKortilta(const jet::Recordset& kortti)
{
    frmLasku& lasku = forms::get<frmLasku>();
    jet::Recordset rivi = lasku.datTuoterivit->Recordset();
    kortiltaRiville(rivi, kortti, ValitseAhinnanKenttaTuotteelle(kortti, lasku.txtAsno->text()));
}

QString KpTiliAlvKoodista(const QString& alvKoodi)
{
    const QString koodi = alvKoodi.isEmpty() ? Perustieto(QStringLiteral("OLETUSALVKOODI")) : alvKoodi;
    // Tested after the default has been filled in, so an empty code with a default of "0" also
    // ends at OLETUSTILI0, whatever the KANTA settings hold.
    if (koodi == QLatin1String("0"))
        return Perustieto(QStringLiteral("OLETUSTILI0"));
    int luokka = 1;
    // There is no early exit, so a later class wins: if KANTA1 and KANTA3 both read "24", code
    // "24" gives class 3. The comparison is of text, so "24,0" would not match and would fall to
    // class 1.
    for (int n = 0; n <= 4; ++n) {
        if (Perustieto(QStringLiteral("KANTA") + QString::number(n)) == koodi)
            luokka = n;
    }
    return Perustieto(QStringLiteral("OLETUSTILI") + QString::number(luokka));
}

void HaeTuotteetHakutulokseen(int sarake, const QString& haku)
{
    suojattu(5109, "frmLasku", "grdTuoterivit_KeyUp", OsoitinPalautetaan, [&] {
        // Marks the search as under way. Both the exit without hits and the one at the end clear
        // this flag and restore the pointer, and a new early return has to do the same.
        HakutulosKasittelyssa = -1;
        forms::setMousePointer(forms::vbHourglass);
        QString ehto;
        // For the text "ab" a number is matched with 'ab*', a group or a name with '*ab*'; the
        // asterisk is Jet's wildcard for any run of characters.
        if (sarake == 0)
            ehto = QStringLiteral("Tuotenumero LIKE ") + lainaus(haku + QLatin1Char('*'));
        else if (sarake == 1)
            ehto = QStringLiteral("Tuoteryhmä LIKE ") + lainaus(QLatin1Char('*') + haku + QLatin1Char('*'));
        else
            ehto = QStringLiteral("Nimike LIKE ") + lainaus(QLatin1Char('*') + haku + QLatin1Char('*'));
        HakuKonteksti = QStringLiteral("tuoterivi");
        // An earlier hit window shows a record set of hakutulo.tmp, so it is unloaded before that
        // file is deleted and created anew.
        if (forms::findForm(QStringLiteral("frmLsHakutulos")))
            forms::Unload(forms::get<frmLsHakutulos>());
        const QString polku = TilapaisKansio + QStringLiteral("hakutulo.tmp");
        if (fe_OnkoTiedosto(polku) && !fe_PoistaTiedosto(polku, 1))
            vb::raise(75);
        jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
        kanta.Execute(QStringLiteral(
            "CREATE TABLE [Hakutulos] (Pikavalinta TEXT (255),Tuotenumero TEXT (255),Tuoteryhmä TEXT (255),Nimike "
            "TEXT (255),Nimike2 TEXT (255),Yksikkö TEXT (255),Myyntihinta DOUBLE,ALVkoodi DOUBLE,Tiliöintikoodi TEXT "
            "(255),[Varastossa kpl] TEXT (255))"));
        // Searches the card file the pick list points at now, without choosing one for the
        // customer first. The selected columns bear the names of the new table's; Pikavalinta is
        // not among them and is filled in below.
        kanta.Execute(QStringLiteral("INSERT INTO Hakutulos SELECT Tuotenumero, Tuoteryhmä, Nimike, Nimike2, Yksikkö, "
                                     "Myyntihinta, ALVkoodi, Tiliöintikoodi, Tuotteet.[Varastossa kpl] FROM Tuotteet IN ")
                      + lainaus(tuotelista().databaseName()) + QStringLiteral(" WHERE ") + ehto);
        jet::Recordset hakutulos = kanta.OpenRecordset(QStringLiteral("Hakutulos"), jet::dbOpenDynaset);
        if (hakutulos.Eof() && hakutulos.Bof()) {
            hakutulos.Close();
            kanta.Close();
            forms::setMousePointer(forms::vbDefault);
            HakutulosKasittelyssa = 0;
            return;
        }
        // The first hit gets "Ctrl A" (i = 0) and the 26th "Ctrl Z" (i = 25); hits after that are
        // listed without a shortcut.
        for (int i = 0; i < 26 && !hakutulos.Eof(); ++i) {
            hakutulos.Edit();
            hakutulos(QStringLiteral("Pikavalinta")) =
                vb::Variant(QStringLiteral("Ctrl ") + QChar(QLatin1Char('A').unicode() + i));
            hakutulos.Update();
            hakutulos.MoveNext();
        }
        // The loop has left the record set behind the last labelled hit, possibly at Eof, so it is
        // taken back to the first one before the window gets it.
        hakutulos.MoveFirst();
        frmLsHakutulos& ikkuna = forms::get<frmLsHakutulos>();
        ikkuna.naytaHakutulos(hakutulos);
        forms::setMousePointer(forms::vbDefault);
        ikkuna.Show();
        ikkuna.grdHakutulos->setFocus();
        HakutulosKasittelyssa = 0;
    });
}

void HakutulosTuoteriviGridiin()
{
    suojattu(5017, Moduuli, "HakutulosTuoteriviGridiin", OsoitinPalautetaan, [] {
        frmLasku& lasku = forms::get<frmLasku>();
        forms::DataGrid& gridi = *lasku.grdTuoterivit;
        jet::Recordset rivi = lasku.datTuoterivit->Recordset();
        jet::Recordset hit = forms::get<frmLsHakutulos>().datHakutulos->Recordset();
        const bool tyhjaTaulu = rivi.Eof() && rivi.Bof();
        bool uusi = tyhjaTaulu;
        // A current row whose first three columns are empty counts as no row to overwrite: the hit
        // is then added as a new one.
        if (!uusi) {
            bool tekstia = false;
            for (int i = 0; i <= 2; ++i)
                tekstia = tekstia || !gridi.Columns(i).text().isEmpty();
            uusi = !tekstia;
        }
        if (!uusi) {
            // What is still being typed in the grid is stored first, so that it does not collide
            // with the Edit below. If the record set stands past its end, the last row is the one
            // overwritten.
            gridi.Update();
            if (rivi.Eof())
                rivi.MoveLast();
        }
        const vb::Variant numero = hit(QStringLiteral("Tuotenumero")).Value();
        const vb::Variant nimi = hit(QStringLiteral("Nimike")).Value();
        AsiakaskohtainenTuotekortistoKayttoon(teksti(numero));
        jet::Recordset tuotteet = tuotelista().Recordset();
        QString ehto;
        // A product without a number is told apart by its name, and Null and empty text need
        // separate conditions, as in SQL a Null does not equal ''.
        if (numero.isNull())
            ehto = QStringLiteral("ISNULL([Tuotenumero]) AND Nimike = ") + lainaus(teksti(nimi));
        else if (teksti(numero).isEmpty())
            ehto = QStringLiteral("Tuotenumero = '' AND Nimike = ") + lainaus(teksti(nimi));
        else
            ehto = QStringLiteral("Tuotenumero = ") + lainaus(teksti(numero));
        bool loytyi = false;
        if (!tuotteet.isNothing() && !(tuotteet.Eof() && tuotteet.Bof())) {
            tuotteet.FindFirst(ehto);
            loytyi = !tuotteet.NoMatch();
        }
        // A product gone from the card file since the search is taken as
        // the hit shows it.
        jet::Recordset lahde = loytyi ? tuotteet : hit;
        // Card and hit have the same column names, so the code from here on reads either. The
        // hit's own Myyntihinta stands only when no card was found; a found card is priced by the
        // hook.
        vb::Variant hinta = lahde(QStringLiteral("Myyntihinta")).Value();
        if (loytyi) {
            const std::optional<vb::Variant> valittu = ValitseAhinnanKentta();
            hinta = valittu ? *valittu : vb::Variant::Null();
        }
        if (!tyhja(hinta))
            hinta = vb::Variant(fe_yleisvalVariant(hinta));
        const vb::Variant alvKoodi = lahde(QStringLiteral("ALVkoodi")).Value();
        const double alv = alvTuotteelta(alvKoodi);
        // Checked as typed numbers are: a card the row cannot take is not taken.
        QList<QPair<int, double>> luvut{{TrMaara, 1.0}, {TrAlvProsentti, alv}};
        if (!tyhja(hinta))
            luvut.append({TrAhinta, hinta.number()});
        // Tested before AddNew or Edit, so a refusal leaves the rows as they were. Passing uusi
        // makes the check add the row to the sums instead of replacing the current row in them.
        if (!fe_TuoteriviRajoissa(luvut, TrTuotenumero, uusi)) {
            KortinLuvutHylatty();
            gridi.setFocus();
            return;
        }
        if (uusi)
            rivi.AddNew();
        else
            rivi.Edit();
        rivi(QStringLiteral("Tuotenumero")) = lahde(QStringLiteral("Tuotenumero")).Value();
        rivi(QStringLiteral("Tuoteryhmä")) = lahde(QStringLiteral("Tuoteryhmä")).Value();
        rivi(QStringLiteral("Nimike")) = lahde(QStringLiteral("Nimike")).Value();
        // The quantity becomes 1 also when an existing row is overwritten, matching the 1 that was
        // tested above.
        rivi(QStringLiteral("Määrä")) = vb::Variant(1.0);
        rivi(QStringLiteral("Yksikkö")) = vb::Variant(yksikkoTuotteelta(lahde(QStringLiteral("Yksikkö")).Value()));
        // Null is written on purpose when there is no price: an overwritten row would otherwise
        // keep the price of its former product.
        rivi(QStringLiteral("a-hinta")) = tyhja(hinta) ? vb::Variant::Null() : hinta;
        rivi(QStringLiteral("alv %")) = vb::Variant(alv);
        const QString tilikoodi = teksti(lahde(QStringLiteral("Tiliöintikoodi")).Value());
        rivi(QStringLiteral("kp-tili")) = vb::Variant(tilikoodi.isEmpty() ? KpTiliAlvKoodista(teksti(alvKoodi))
                                                                          : tilikoodi);
        rivi.Update();
        // The row just added becomes the current row, whatever stood
        // current before it, so that the computation reaches it.
        if (uusi)
            rivi.setBookmark(rivi.LastModified());
        LaskeTuoterivinLuvut(0);
        gridi.Refresh();
        gridi.setFocus();
    });
}

} // namespace kolvek
