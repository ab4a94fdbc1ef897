/*
 * Computes the invoice's product rows, checks that their numbers and the invoice's sums stay
 * within limits, and chooses a product's price and posting account. A row is read from the record
 * set into a Tuoterivi, goes through the arithmetic together with the settings, and the columns it
 * changed are written back, after which the sums are computed. The limit checks run the same
 * arithmetic on a copy and store nothing. Other code reaches the routines through hooks that
 * se_KytkeRivilaskenta sets, so that has to run before a row is computed or looked up.
 */
#include "invoicing/rows/tuoterivi.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/rows/frmALVkayttaytyminen.h"
#include "invoicing/rows/frmKolmenKertolasku.h"
#include "invoicing/rows/frmMaaritaAhinta.h"
#include "invoicing/rows/frmMaaritaBruttohinnanSyotto.h"
#include "invoicing/rows/frmNettoAhinta.h"
#include "invoicing/rows/frmPorrasAle.h"
#include "invoicing/rows/rividialogit.h"
#include "invoicing/rows/tuotehaku.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/datacontrol.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/puuttuvakortisto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

#include <iterator>

namespace kolvek {

namespace {

const char* const Moduuli = "LsLaskunSyotto";

// Read once in a batch run, which computes every row of every invoice.
QString asetus(const QString& tiedosto, const QString& avain)
{
    const QString polku = YritysKansio + tiedosto;
    return fe_AjonAsetus(polku, avain, [&] { return fe_LueIni(polku, QString(), avain); });
}

// A check box as its dialog stores it.
bool rastittu(const QString& arvo)
{
    // The spellings are compared exactly: "true" in small letters or "-1" counts as not ticked.
    return arvo == QLatin1String("1") || arvo == QLatin1String("True") || arvo == QLatin1String("Tosi");
}

jet::Recordset rivienTiedot()
{
    return forms::get<frmLasku>().datTuoterivit->Recordset();
}

} // namespace

// Gathers what the arithmetic needs into one value, so that fe_LaskeTuoterivi and
// fe_LaskeTuoteriviALV get their settings as a parameter. It is read anew for each calculation, so
// a changed setting takes effect from the next one.
RivilaskennanAsetukset LueRivilaskennanAsetukset()
{
    RivilaskennanAsetukset a;
    a.nettohinnoittelu = Perustieto(QStringLiteral("HINNOITTELUTAPA")) == QLatin1String("netto");
    a.oletusAlvKoodi = Perustieto(QStringLiteral("OLETUSALVKOODI"));
    a.oletusYksikko = Perustieto(QStringLiteral("OLETUSYKSIKKÖKOODI"));
    a.tekstirivi = asetus(ALVkayttaytyminenTiedosto, QStringLiteral("optTekstirivi"));
    a.kolmenKertolasku = asetus(KolmenKertolaskuTiedosto, QStringLiteral("chkKolmenKertolasku"));
    // The settings that depend on this one are read only when it is exactly "1"; otherwise they
    // keep the initial values of the struct. chkLaske further down works the same way.
    if (a.kolmenKertolasku == QLatin1String("1")) {
        a.minimiveloitus = rastittu(asetus(KolmenKertolaskuTiedosto, QStringLiteral("chkMinimiveloitus")));
        a.minimi = asetus(KolmenKertolaskuTiedosto, QStringLiteral("txtMinimiveloitus"));
        a.tulosMaaraan = rastittu(asetus(KolmenKertolaskuTiedosto, QStringLiteral("chkLaskennantulosMaarakenttaan")));
    }
    // The dialog stays loaded after its OK: the arithmetic reads its controls.
    const frmPorrasAle& porras = forms::get<frmPorrasAle>();
    a.porrasAle = porras.chkLaske->value() == 1;
    a.porrasAleKentta = porras.lstKentta->text();
    a.nettoAhinta = asetus(NettoAhintaTiedosto, QStringLiteral("chkLaske"));
    if (a.nettoAhinta == QLatin1String("1")) {
        a.nettoAhinnanKentta = asetus(NettoAhintaTiedosto, QStringLiteral("lstKentta"));
        a.nettoAhinnanDesimaalit = asetus(NettoAhintaTiedosto, QStringLiteral("txtDesim"));
    }
    a.summastaAhinta = asetus(BruttohinnanSyottoTiedosto, QStringLiteral("optAhinta")) == QLatin1String("True");
    return a;
}

// Columns are read by position, so the order of the record set's columns must agree with the Tr
// indices used on a Tuoterivi.
Tuoterivi LueTuoterivi(const jet::Recordset& rivit)
{
    Tuoterivi rivi;
    for (int i = 0; i < TuoterivinSarakkeita; ++i)
        rivi[i] = rivit(i).Value();
    return rivi;
}

// Works on the current row as it is stored, so a value just typed must have been written before
// the call. The argument sarake tells the arithmetic which column was changed, and alv selects the
// variant of the arithmetic.
void LaskeTuoteriviTietueessa(jet::Recordset& rivit, int sarake, bool alv)
{
    const RivilaskennanAsetukset asetukset = LueRivilaskennanAsetukset();
    const Tuoterivi rivi = LueTuoterivi(rivit);
    const RivinTulos tulos =
        alv ? fe_LaskeTuoteriviALV(rivi, sarake, asetukset) : fe_LaskeTuoterivi(rivi, sarake, asetukset);
    if (tulos.virheellisetDesimaalit)
        Des(0, *tulos.virheellisetDesimaalit);
    forms::detail::writeOrCancel(rivit, [&] {
        rivit.Edit();
        // Only the columns the arithmetic lists are written; the others are not touched, even with
        // their own value.
        for (const int s : tulos.kirjoitetut)
            rivit(s).setValue(tulos.rivi[s]);
        rivit.Update();
    });
}

namespace {

// The columns summed under the row grid, and the other numbers of a row.
constexpr int Summasarakkeet[] = {TrMaara, TrYhteensa, TrAleMk, TrNettoMk, TrAlvMk, TrBruttoMk};
// Holds every summed column and, in addition, the unit price and the two percentages, which are
// limited row by row but not summed.
constexpr int Lukusarakkeet[] = {TrMaara,   TrAhinta,       TrYhteensa, TrAleProsentti, TrAleMk,
                                 TrNettoMk, TrAlvProsentti, TrAlvMk,    TrBruttoMk};

// Text that fe_yleisvalRajoissa does not accept counts as 0, so a blank cell adds nothing to a
// sum. Values of a numeric type are taken as they are.
double luku(const vb::Variant& kentta)
{
    return kentta.isNumericType() ? kentta.number() : fe_yleisvalRajoissa(kentta.toStringOr()).value_or(0);
}

} // namespace

QString fe_LiianSuuriRivinLukuTeksti()
{
    return QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                          "922 337 203 685 477.");
}

// Text that cannot be read as a number within the limits is refused before the row is looked at.
// The column serves both as the place of the value and as the one the arithmetic starts from.
bool fe_TuoteriviRajoissa(int sarake, const QString& teksti)
{
    const std::optional<double> kirjoitettu = fe_yleisvalRajoissa(teksti);
    if (!kirjoitettu)
        return false;
    return fe_TuoteriviRajoissa({{sarake, *kirjoitettu}}, sarake);
}

// Tries the values out in four stages: the values themselves, the number columns of the computed
// row, the column sums with that row in them, and last the invoice discount on the gross sum.
// Nothing is stored, so the caller can ask before it writes.
bool fe_TuoteriviRajoissa(const QList<QPair<int, double>>& luvut, int sarake, bool uusiRivi)
{
    for (const auto& [s, arvo] : luvut) {
        if (!fe_RahamaaranRajoissa(arvo))
            return false;
    }
    jet::Recordset rivit = rivienTiedot();
    // Without a current row, or for a row yet to be added, the old row is empty: its numbers count
    // as 0 and nothing is taken off the sums.
    const bool uusi = uusiRivi || rivit.Eof() || rivit.Bof();
    const Tuoterivi vanha = uusi ? Tuoterivi() : LueTuoterivi(rivit);
    Tuoterivi rivi = vanha;
    for (const auto& [s, arvo] : luvut)
        rivi[s] = vb::Variant(arvo);
    // A change of the net sum, the VAT percentage or the gross sum is computed with the VAT
    // variant, other columns with the plain one.
    const bool alv = sarake == TrNettoMk || sarake == TrAlvProsentti || sarake == TrBruttoMk;
    const std::optional<Tuoterivi> laskettu =
        nielaise("the arithmetic reports its own failure when the cell is stored", std::optional<Tuoterivi>(), [&] {
            const RivilaskennanAsetukset asetukset = LueRivilaskennanAsetukset();
            return std::optional<Tuoterivi>(alv ? fe_LaskeTuoteriviALV(rivi, sarake, asetukset).rivi
                                                : fe_LaskeTuoterivi(rivi, sarake, asetukset).rivi);
        });
    // Failed arithmetic does not refuse the values: the failure is left to be reported when the
    // cell is stored and computed for real.
    if (!laskettu)
        return true;
    for (const int s : Lukusarakkeet) {
        if (!fe_RahamaaranRajoissa(luku((*laskettu)[s])))
            return false;
    }
    // The sums with this row as it would be.
    double summat[std::size(Summasarakkeet)] = {};
    // The rows are walked in a clone, so the current row of the grid stays where it is.
    jet::Recordset kaikki = rivit.Clone();
    // Error 3021, no current record, is what an empty record set gives; it is tolerated and the
    // sums stay 0.
    if (sietaen({3021}, [&] { kaikki.MoveFirst(); }) == 0) {
        for (; !kaikki.Eof(); kaikki.MoveNext()) {
            for (std::size_t i = 0; i < std::size(Summasarakkeet); ++i)
                summat[i] += luku(kaikki(Summasarakkeet[i]).Value());
        }
    }
    kaikki.Close();
    for (std::size_t i = 0; i < std::size(Summasarakkeet); ++i) {
        // The stored sum still holds the old row, so the difference is added. With a sum of 500,
        // an old value of 100 and a new one of 150 the result is 550; for a new row it would be
        // 650.
        summat[i] += luku((*laskettu)[Summasarakkeet[i]]) - luku(vanha[Summasarakkeet[i]]);
        if (!fe_RahamaaranRajoissa(summat[i]))
            return false;
    }
    // Takes the last element as the gross sum, so TrBruttoMk has to remain last in Summasarakkeet.
    // The same holds in fe_RivitRajojenYli.
    return fe_LaskunAlennusRajoissa(KaksDes(summat[std::size(Summasarakkeet) - 1]), true,
                                    LaskunAleprosenttiRivilta());
}

// Answers the number of the first row, counted from 1, that has a number over the limit; 0 when
// each row is within it but a sum or the invoice discount is not; and nothing when all is in
// order. Since 0 is a finding too, callers must test whether there is a value, not whether it is
// nonzero.
std::optional<int> fe_RivitRajojenYli()
{
    double summat[std::size(Summasarakkeet)] = {};
    jet::Recordset kaikki = rivienTiedot().Clone();
    int rivi = 0;
    std::optional<int> yli;
    if (sietaen({3021}, [&] { kaikki.MoveFirst(); }) == 0) {
        for (; !yli && !kaikki.Eof(); kaikki.MoveNext()) {
            ++rivi;
            for (const int s : Lukusarakkeet) {
                if (!fe_RahamaaranRajoissa(luku(kaikki(s).Value())))
                    yli = rivi;
            }
            for (std::size_t i = 0; i < std::size(Summasarakkeet); ++i)
                summat[i] += luku(kaikki(Summasarakkeet[i]).Value());
        }
    }
    kaikki.Close();
    if (yli)
        return yli;
    for (const double summa : summat) {
        if (!fe_RahamaaranRajoissa(summa))
            return 0;
    }
    if (!fe_LaskunAlennusRajoissa(KaksDes(summat[std::size(Summasarakkeet) - 1]), true, LaskunAleprosenttiRivilta()))
        return 0;
    return std::nullopt;
}

// Gathers the checks on what is about to be saved: rows, discount percentage, the sums in
// SummaTiedot and, if erittely asks for it, the VAT breakdown. The first failure ends it with
// false.
bool fe_TallennettavatRajoissa(bool erittely)
{
    if (fe_RivitRajojenYli())
        return false;
    if (!fe_RahamaaranRajoissa(LaskunAleProsentti))
        return false;
    // The second element of each list is the one tested; a list without it, or with a blank one,
    // passes.
    for (const QList<vb::Variant>& rivi : std::as_const(SummaTiedot)) {
        if (rivi.size() > 1 && !rivi[1].isBlank() && !yleisValRajoissa(vb::CStr(rivi[1])))
            return false;
    }
    if (erittely) {
        for (const AlvKannanSummat& luokka : AlvErittelyTaulukko) {
            if (!fe_RahamaaranRajoissa(luokka.Netto) || !fe_RahamaaranRajoissa(luokka.Alv)
                || !fe_RahamaaranRajoissa(luokka.Brutto))
                return false;
        }
    }
    return true;
}

void LaskeTuoterivinLuvutNyt(int sarake)
{
    suojattu(5016, Moduuli, "LaskeTuoterivinLuvut", OsoitinPalautetaan, [&] {
        jet::Recordset rivit = rivienTiedot();
        LaskeTuoteriviTietueessa(rivit, sarake, false);
        // A batch run, marked by -1, skips the sums here, so they have to be computed by the run
        // itself once its rows are in. The VAT variant below has no such exception.
        if (EraAjoKaynnissa != -1)
            LaskeSummat();
    });
}

void LaskeTuoterivinLuvutALVNyt(int sarake)
{
    suojattu(5004, Moduuli, "LaskeTuoterivinLuvutALV", OsoitinPalautetaan, [&] {
        jet::Recordset rivit = rivienTiedot();
        LaskeTuoteriviTietueessa(rivit, sarake, true);
        LaskeSummat();
    });
}

vb::Variant ValitseAhinnanKenttaTuotteelle(const jet::Recordset& tuote, const QString& asiakasnumero)
{
    // Read first, because it is the fallback for every way the choice below can fail. If even this
    // column is missing, the fallback is Null, that is, no price.
    const vb::Variant myyntihinta =
        nielaise("a product without the column has no price", vb::Variant::Null(),
                 [&] { return tuote(QStringLiteral("Myyntihinta")).Value(); });
    // A field that does not exist, or a card file that cannot be read,
    // leaves the sales price.
    return nielaise("any failure leaves the sales price", myyntihinta, [&] {
        const QString polku = YritysKansio + AhintaTiedosto;
        if (!fe_OnkoTiedosto(polku))
            return myyntihinta;
        const QString tkKentta = fe_LueIni(polku, QString(), QStringLiteral("lstTkKentta"));
        std::optional<QString> asiakkaanKentta;
        const QString numero = vb::Trim(asiakasnumero);
        const QString akKentta = vb::Trim(fe_LueIni(polku, QString(), QStringLiteral("lstAkKentta")));
        // The customer card is opened only when there is both a customer number and a field name
        // to read from the card. If the customer or the column is not found, asiakkaanKentta stays
        // without a value, which differs from a column that is found but empty.
        if (!numero.isEmpty() && !akKentta.isEmpty()) {
            jet::Database kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
            jet::Recordset asiakas =
                kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ") +
                                           jet::sql::quoteText(numero),
                                       jet::dbOpenSnapshot);
            if (!asiakas.Eof()) {
                const jet::Fields kentat = asiakas.Fields();
                for (int i = 0; i < kentat.Count(); ++i) {
                    if (kentat.Item(i).Name().compare(akKentta, Qt::CaseInsensitive) == 0)
                        asiakkaanKentta = kentat.Item(i).Value().toStringOr();
                }
            }
            asiakas.Close();
        }
        const jet::Fields tuotteenKentat = tuote.Fields();
        // The choice between the general field and the customer's is made by fe_AhinnanKentta,
        // which can ask through the function given here whether the product card has a column of
        // some name.
        const QString kentta = fe_AhinnanKentta(tkKentta, asiakkaanKentta, [&](const QString& nimi) {
            for (int i = 0; i < tuotteenKentat.Count(); ++i) {
                if (tuotteenKentat.Item(i).Name().compare(nimi, Qt::CaseInsensitive) == 0)
                    return true;
            }
            return false;
        });
        // A name the card does not have makes this line fail, and the surrounding nielaise then
        // answers with the sales price.
        const vb::Variant arvo = tuote(kentta).Value();
        // Blank or all spaces falls back to the sales price, but 0 does not: a zero in the chosen
        // field is a price of zero.
        if (arvo.isBlank() || vb::Trim(vb::CStr(arvo)).isEmpty())
            return myyntihinta;
        return vb::Variant(fe_yleisval(vb::CStr(arvo)));
    });
}

// Prices the card on which the pick list stands, so the caller must have moved the list to the
// wanted product first. Without a list the answer is Null, no price.
vb::Variant ValitseAhinnanKenttaNyt()
{
    const std::optional<forms::DataControl*> tuotteet = TuotelistanTiedot();
    if (!tuotteet || !*tuotteet)
        return vb::Variant::Null();
    return ValitseAhinnanKenttaTuotteelle((*tuotteet)->Recordset(), forms::get<frmLasku>().txtAsno->text());
}

void KpTiliksiTuotteenTiliointikoodiKortistosta(const vb::Variant& tuotenumero, const QString& kortisto)
{
    suojattu(5003, Moduuli, "KpTiliksiTuotteenTiliointikoodi", OsoitinPalautetaan, [&] {
        // A card file that is not there (told by the look-up) has no code.
        const QString koodi = kasitellenLajia<vb::Error>(
            [&] {
                jet::Database kanta = jet::OpenDatabase(kortisto);
                jet::Recordset tuote = kanta.OpenRecordset(
                    QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ") +
                        jet::sql::quoteText(tuotenumero.toStringOr()),
                    jet::dbOpenSnapshot);
                // A product that is not in the card file gives an empty code, the same as a card
                // without one, and both lead to the default account below.
                const QString k = tuote.Eof() ? QString() : tuote(QStringLiteral("Tiliöintikoodi")).Value().toStringOr();
                tuote.Close();
                return k;
            },
            [] {
                if (!fe_KortistoPuuttuu(vb::Err().Number))
                    throw;
                return QString();
            });
        // A code of spaces counts as missing, yet a code that is there is stored untrimmed, as the
        // card has it.
        if (vb::Trim(koodi).isEmpty()) {
            KpTiliksiKannanOletustiliNyt();
            return;
        }
        jet::Recordset rivit = rivienTiedot();
        forms::detail::writeOrCancel(rivit, [&] {
            rivit.Edit();
            rivit(TrKpTili).setValue(vb::Variant(koodi));
            rivit.Update();
        });
    });
}

// Chooses the card file anew for this product, so the code comes from the customer's own file when
// that has the product, whichever file the pick list points at.
void KpTiliksiTuotteenTiliointikoodiNyt(const vb::Variant& tuotenumero)
{
    KpTiliksiTuotteenTiliointikoodiKortistosta(tuotenumero, ValittuTuotekortisto(tuotenumero.toStringOr()));
}

void KpTiliksiKannanOletustiliNyt()
{
    suojattu(5002, Moduuli, "KpTiliksiKannanOletustili", OsoitinPalautetaan, [] {
        jet::Recordset rivit = rivienTiedot();
        QStringList kannat;
        // Rates are collected from class 1 but accounts from class 0, so the lists are offset by
        // one: kannat[0] is KANTA1, whereas its account OLETUSTILI1 is tilit[1]. Changing either
        // loop's start breaks that pairing for fe_KannanOletustili.
        for (int n = 1; n <= 4; ++n)
            kannat << Perustieto(QStringLiteral("KANTA") + QString::number(n));
        QStringList tilit;
        for (int n = 0; n <= 4; ++n)
            tilit << Perustieto(QStringLiteral("OLETUSTILI") + QString::number(n));
        // Uses the VAT percentage stored in the row, so that must be written first. When no
        // account is found, the row keeps the kp-tili it has.
        const std::optional<QString> tili = fe_KannanOletustili(rivit(TrAlvProsentti).Value(), kannat, tilit);
        if (!tili)
            return;
        forms::detail::writeOrCancel(rivit, [&] {
            rivit.Edit();
            rivit(TrKpTili).setValue(vb::Variant(*tili));
            rivit.Update();
        });
    });
}

void se_KytkeRivilaskenta()
{
    // From here on a call such as LaskeTuoterivinLuvut(0) in the product look-up lands in
    // LaskeTuoterivinLuvutNyt, and likewise for the other hooks.
    LaskeTuoterivinLuvut.aseta(LaskeTuoterivinLuvutNyt);
    LaskeTuoterivinLuvutALV.aseta(LaskeTuoterivinLuvutALVNyt);
    ValitseAhinnanKentta.aseta(ValitseAhinnanKenttaNyt);
    KpTiliksiTuotteenTiliointikoodi.aseta(KpTiliksiTuotteenTiliointikoodiNyt);
    KpTiliksiKannanOletustili.aseta(KpTiliksiKannanOletustiliNyt);
    // The price and the look-ups read the product pick list's current row.
    TuotelistanTiedot.aseta([] { return forms::get<frmTuote>().datTuote; });
    NaytaALVkayttaytyminen.aseta(NaytaALVkayttaytyminenNyt);
    NaytaKolmenKertolasku.aseta(NaytaKolmenKertolaskuNyt);
    NaytaNettoAhinta.aseta(NaytaNettoAhintaNyt);
    NaytaPorrasAle.aseta(NaytaPorrasAleNyt);
    NaytaMaaritaBruttohinnanSyotto.aseta(NaytaMaaritaBruttohinnanSyottoNyt);
    NaytaMaaritaAhinta.aseta(NaytaMaaritaAhintaNyt);
}

} // namespace kolvek
