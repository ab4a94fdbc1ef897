/*
 * Chooses overdue ledger rows with a Jet SELECT, prints one reminder letter per row, reports the
 * rows that go to the collection agency and records the run on the same rows. The function
 * perittava is the shared gate: the letters, the report and the recording all ask it, so with the
 * same settings and date they skip the same rows. KirjaaPerinta has to come after
 * KirjoitaPerintakirjeet, because it changes the round and the state by which the letters are
 * chosen. The record set is walked several times, and each walk starts again from the first row.
 */
#include "reminders/eletter/perintakirje.h"

#include "reminders/eletter/karhuekirje.h"

#include "einvoicing/common/raharajat.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/format.h"
#include "printouts/batch/eraajotulostus.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace kolvek {

namespace {

// One listener for the whole program, made on first use. It is returned by reference so that the
// setter can replace it and KirjaaPerinta can call it.
std::function<void(int)>& kirjausKuuntelija()
{
    static std::function<void(int)> k;
    return k;
}

// A filter date inside a Jet date expression; a text that is not a date
// stops the run before anything is written.
QString pvm(const QString& teksti)
{
    if (!vb::IsDate(teksti))
        vb::Err().Raise(13);
    // The engine turns the quoted text into a date, so the filters compare days and not the
    // letters of the text.
    return QStringLiteral("DateValue(") + jet::sql::quoteText(teksti) + u')';
}

// A box that is not a number above 0 sets no limit.
bool yliNollan(const QString& teksti, double& luku)
{
    // The number is stored also when the answer is false, so a caller may use it only after a true
    // answer.
    luku = fe_yleisval(teksti);
    return luku > 0;
}

QString teksti(const jet::Recordset& rs, const QString& kentta)
{
    return rs(kentta).Value().toStringOr();
}

// Null and blank both read as round 0, which suits arithmetic. Where a Null round must differ from
// a stored 0, the callers look at the field itself.
double kierros(const jet::Recordset& rs)
{
    const vb::Variant r = rs(QStringLiteral("Monesko karhu")).Value();
    return r.isNull() || r.toString().trimmed().isEmpty() ? 0 : fe_yleisval(r.toString());
}

// The customer card of a ledger row, or none.
class Kortisto {
public:
    Kortisto()
    {
        // Without a customer file the run still goes on: m_auki stays false, kortti finds no card
        // for any row, and the letters take the address from the ledger row.
        const QString polku = Perustieto(QStringLiteral("ASIAKKAAT"));
        if (polku.isEmpty() || !QFileInfo::exists(polku))
            return;
        m_kanta = jet::OpenDatabase(polku);
        m_auki = true;
    }
    ~Kortisto()
    {
        if (m_auki)
            m_kanta.Close();
    }
    jet::Recordset kortti(const jet::Recordset& rivi)
    {
        const QString numero = teksti(rivi, QStringLiteral("Asiakasnumero")).trimmed();
        if (!m_auki || numero.isEmpty())
            return {};
        // Both sides are compared as trimmed text, so a number matches whether the columns hold it
        // as a number or as padded text. If several cards match, the first one returned is used.
        jet::Recordset rs = m_kanta.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Trim(CStr(Numero)) = ?"),
                                                  {vb::Variant(numero)}, jet::dbOpenSnapshot);
        // An empty Recordset object tests false, which is how the callers tell a missing card from
        // a found one.
        if (rs.Eof())
            return {};
        return rs;
    }

private:
    jet::Database m_kanta;
    bool m_auki = false;
};

// The choice is made by the card and not by the field: when a card exists its value is used even
// if blank, and the row's own value serves only customers without a card.
QString kortinTaiRivin(const jet::Recordset& kortti, const char* kortinKentta, const jet::Recordset& rivi,
                       const char* rivinKentta)
{
    return kortti ? teksti(kortti, QString::fromUtf8(kortinKentta)) : teksti(rivi, QString::fromUtf8(rivinKentta));
}

// The row's open amount, overdue days and interest to the processing date.
struct Perittava {
    double avoinna = 0, paivia = 0, korko = 0;
};

// The letter's one table row.
MuistutusRivi perintarivi(const jet::Recordset& rivi, const Perittava& p)
{
    // The printed round is the one this letter makes, one above the stored: a row with no round
    // yet prints "1.". Str leaves a space for the sign in front of the number, hence the trimming.
    return {vb::Str(kierros(rivi) + 1).trimmed() + u'.', teksti(rivi, QStringLiteral("Laskunnumero")),
            teksti(rivi, QStringLiteral("Laskun pvm")), teksti(rivi, QStringLiteral("Eräpäivä")), p.avoinna,
            vb::Str(p.paivia).trimmed(), p.korko, teksti(rivi, QStringLiteral("Viitenumero"))};
}

std::array<int, 9> leveydet(const PerintaAsetukset& a)
{
    // A list shorter than nine gives empty texts for the rest through value(), so the index never
    // runs past its end.
    std::array<int, 9> w{};
    for (int i = 0; i < 9; ++i)
        w[size_t(i)] = fe_SarakeLeveys(a.sarakeleveydet.value(i));
    return w;
}

// State "2" marks a row for the agency. It gets no letter, stands in the report, and becomes "3"
// when the run is recorded.
bool siirretaan(const jet::Recordset& rivi)
{
    return teksti(rivi, QStringLiteral("Protestoitu")).trimmed() == QLatin1String("2");
}

// Nothing when the amount as stored is past what the program holds as
// money, or when a row that gets a letter (not one for the agency) has a
// value wider than its column: such a row gets no letter, is in no report
// and is not recorded.
std::optional<Perittava> perittava(const jet::Recordset& rivi, const PerintaAsetukset& a,
                                   const QString& kasittelypaiva)
{
    const vb::Variant avoinna = rivi(QStringLiteral("Avoinna mk")).Value();
    // Tested on the stored value before it is turned into a double and used in any sum.
    if (!fe_TallennettuRahaRajoissa(avoinna))
        return std::nullopt;
    Perittava p;
    p.avoinna = fe_yleisvalVariant(avoinna);
    const QString era = teksti(rivi, QStringLiteral("Eräpäivä"));
    // Whole days from the due date to the processing date, never below 0: due 1.3. and processed
    // 31.3. gives 30.
    p.paivia = std::max(0.0, std::floor(vb::DateValue(kasittelypaiva) - vb::DateValue(era)));
    // Simple yearly interest, where 36500 is 365 days times 100 for the percentage. 30 days at 8 %
    // on 500 is 120000 / 36500, about 3.29. A negative result becomes 0.
    p.korko = std::max(0.0, KaksDes(p.paivia * fe_yleisval(a.korkoprosentti) * p.avoinna / 36500));
    // The widths and the row are built by the same functions that kirje uses, so what is measured
    // here is what the letter prints. Agency rows are let through, as they have no letter columns
    // to fit.
    if (!siirretaan(rivi) && !fe_MuistutusRivitMahtuvat(leveydet(a), {perintarivi(rivi, p)}))
        return std::nullopt;
    return p;
}

// The reminder letter with one table row, this invoice, and no page breaks.
void kirje(EplTiedosto& f, const PerintaAsetukset& a, const jet::Recordset& rivi, jet::Recordset kortti,
           bool viimeinen, const QString& kasittelypaiva, const Perittava& p)
{
    MuistutusKirje k;
    k.lahettaja = fe_eKirjeLahettaja();
    k.lomakepohja = a.lomakepohja;
    k.vastaanottaja = {kortinTaiRivin(kortti, "nimi", rivi, "Asiakkaan nimi"),
                       kortinTaiRivin(kortti, "Lisänimi", rivi, "Asiakkaan lisänimi"),
                       kortinTaiRivin(kortti, "osoite", rivi, "Asiakkaan osoite"),
                       kortinTaiRivin(kortti, "paikka", rivi, "Asiakkaan paikka")};
    // The postal code is the row's own; a row from the old programs has no
    // place, and the letter goes where the card sends it.
    k.eplkPaikka = teksti(rivi, QStringLiteral("Asiakkaan paikka"));
    if (k.eplkPaikka.trimmed().isEmpty())
        k.eplkPaikka = k.vastaanottaja.postinumeroJaPaikka;
    k.otsikko = viimeinen ? QStringLiteral("VIIMEINEN MAKSUMUISTUTUS") : QStringLiteral("MAKSUMUISTUTUS");
    k.paivays = kasittelypaiva;
    k.asiakasnumero = teksti(rivi, QStringLiteral("Asiakasnumero"));
    // The field is read only from a card table with more than 24 fields; with a shorter one the
    // letter goes without it. The card itself is tested first, since a missing one has no fields
    // to count.
    if (kortti && kortti.Fields().Count() > 24)
        k.ytunnus = teksti(kortti, QStringLiteral("Y-tunnus"));
    k.korkoprosentti = a.korkoprosentti;
    k.leveydet = leveydet(a);
    k.rivit.push_back(perintarivi(rivi, p));
    // The 27 texts are three blocks of nine: 0 to 8 for the milder letter, 9 to 17 for the last
    // reminder, 18 to 26 for the alternative. The alternative block wins over both letter kinds.
    const int alku = a.vaihtoehtoinen ? 18 : (viimeinen ? 9 : 0);
    k.tekstit = a.tekstit.mid(alku, 9);
    k.sivunvaihdot = false;
    k.sahkoposti = a.sahkoposti;
    k.www = a.www;
    k.lisatieto = a.lisatieto;
    k.merkisto = a.merkisto;
    // fe_MuistutusKirje needs somewhere to put its totals, but the run's sums are gathered from
    // Perittava by the caller.
    MuistutusSummat summat;
    f.rivit(fe_MuistutusKirje(k, summat));
}

// Str puts a space before a number that is not negative, so 5 comes out as " 5" in the report
// lines.
QString kpl(int n)
{
    return vb::Str(n);
}

// The heading figures come ready in s, so the counting must be finished before this is called. The
// rows are walked again only for the details of each agency invoice.
void raportti(const PerintaAsetukset& a, jet::Recordset rivit, Kortisto& kortisto, const PerintaSummat& s,
              const QString& d)
{
    EplTiedosto f(a.raportti);
    f.avaa();
    const QString viiva = QStringLiteral("--------------------------------------------- ");
    f.rivi(QStringLiteral("RAPORTTI PERITTÄVISTÄ ") + d);
    f.rivi(QStringLiteral("================================="));
    f.rivi(QStringLiteral("Perintäkirjeitä ") + kpl(s.lievemmat + s.viimeiset) + QStringLiteral(" kpl, ") +
           fe_RahamaaraLuvusta(s.lievempiSumma + s.viimeinenSumma) + QStringLiteral(" euroa"));
    f.rivi(QStringLiteral("- joista lievemmän perintäkirjeen saa ") + kpl(s.lievemmat) + QStringLiteral(" asiakasta ") +
           fe_RahamaaraLuvusta(s.lievempiSumma) + QStringLiteral(" euroa"));
    f.rivi(QStringLiteral("- joista viimeisen perintäkirjeen saa ") + kpl(s.viimeiset) + QStringLiteral(" asiakasta ") +
           fe_RahamaaraLuvusta(s.viimeinenSumma) + QStringLiteral(" euroa"));
    f.rivi({});
    f.rivi(QStringLiteral("Perintätoimistolle siirettäviä ") + kpl(s.siirrettavat) + QStringLiteral(" asiakasta ") +
           fe_RahamaaraLuvusta(s.siirtoSumma) + QStringLiteral(" euroa"));
    f.rivi({});
    f.rivi({});
    f.rivi({});
    f.rivi(viiva);
    f.rivi(QStringLiteral("Perintätoimistolle siirrettävät ") + d);
    f.rivi(QStringLiteral("- laskuja ") + kpl(s.siirrettavat));
    f.rivi(QStringLiteral("- summa   ") + fe_RahamaaraLuvusta(s.siirtoSumma));
    f.rivi(viiva);
    f.rivi({});
    // Eof and Bof together mean that there are no rows, and MoveFirst would then raise an error.
    // Otherwise the move is needed, because the earlier walks left the record set at its end.
    const bool tyhja = rivit.Eof() && rivit.Bof();
    for (tyhja ? void() : rivit.MoveFirst(); !tyhja && !rivit.Eof(); rivit.MoveNext()) {
        // The same two tests as in the count of siirrettavat, so the invoices listed here agree
        // with the number in the heading.
        if (!siirretaan(rivit) || !perittava(rivit, a, d))
            continue;
        jet::Recordset k = kortisto.kortti(rivit);
        if (k && k.Fields().Count() > 24)
            f.rivi(QStringLiteral("Y-tunnus ... ") + teksti(k, QStringLiteral("Y-tunnus")));
        f.rivi(QStringLiteral("Nimi ....... ") + kortinTaiRivin(k, "nimi", rivit, "Asiakkaan nimi"));
        f.rivi(QStringLiteral("Lisänimi ... ") + kortinTaiRivin(k, "Lisänimi", rivit, "Asiakkaan lisänimi"));
        f.rivi(QStringLiteral("Osoite ..... ") + kortinTaiRivin(k, "osoite", rivit, "Asiakkaan osoite"));
        f.rivi(QStringLiteral("Paikka ..... ") + kortinTaiRivin(k, "paikka", rivit, "Asiakkaan paikka"));
        f.rivi(QStringLiteral("Puhelin .... ") + kortinTaiRivin(k, "puhelin", rivit, "Asiakkaan puhelin"));
        f.rivi(QStringLiteral("Laskunnumero ") + teksti(rivit, QStringLiteral("Laskunnumero")));
        f.rivi(QStringLiteral("Laskun pvm . ") + teksti(rivit, QStringLiteral("Laskun pvm")));
        f.rivi(QStringLiteral("Eräpäivä ... ") + teksti(rivit, QStringLiteral("Eräpäivä")));
        f.rivi(QStringLiteral("Avoinna .... ") + fe_RahamaaraLuvusta(fe_yleisvalVariant(rivit(QStringLiteral("Avoinna mk")).Value())));
        f.rivi(QStringLiteral("Korko% ..... ") + teksti(rivit, QStringLiteral("Korkoprosentti")));
        f.rivi(viiva);
    }
    f.rivi(QStringLiteral("--- LOPPU ------------------------------ "));
    f.valmis();
}

} // namespace

void se_AsetaPerintaKirjausKuuntelija(std::function<void(int)> kuuntelija)
{
    // An empty function takes the listener away, as KirjaaPerinta tests it before the call.
    kirjausKuuntelija() = std::move(kuuntelija);
}

// With N rounds, a row whose stored round is below N - 1 gets the milder letter and one at N - 1
// or above the last reminder. For N = 2, round 0 is milder and round 1 is last.
int PerintaKerrat(const PerintaAsetukset& a)
{
    return int(fe_yleisval(a.perintakertoja));
}

// The first conditions hold for every selection: a readable due date, Tila 1 or 2, something still
// open, and a collection state other than "-" or "3". Each option then adds its own bracketed AND,
// so options narrow the result together.
QString PerintaLahde(const PerintaAsetukset& a, const QString& kasittelypaiva)
{
    const QString n1 = vb::Str(PerintaKerrat(a) - 1);
    QString s = QStringLiteral("SELECT * FROM Reskontra WHERE ((ISDATE([Eräpäivä])) AND (Tila = '1' OR Tila = '2' )  AND "
                               "[Avoinna mk] > 0)") +
                QStringLiteral(" AND (IIf(IsNull(protestoitu), true, NOT (protestoitu='-' OR protestoitu='3') ))");
    // A Null round counts as milder here and fails the test of the last reminders below. State "0"
    // keeps a row among the milder ones whatever its round. The comparison sits inside the outer
    // IIF, so Null is never compared.
    if (a.valinta == PerintaValinta::Lievemmat)
        s += QStringLiteral(" AND (IIF(isnull([Monesko karhu]),true,IIF( [Monesko karhu]='',0,VAL([Monesko karhu]))  < ") +
             n1 + QStringLiteral(") OR (IIf(IsNull(protestoitu), false , protestoitu='0') ))");
    else if (a.valinta == PerintaValinta::Viimeiset)
        s += QStringLiteral(" AND (IIF(isnull([Monesko karhu]),false,IIF( [Monesko karhu]='',0,VAL([Monesko karhu]))  >= ") +
             n1 + QStringLiteral(") AND (IIf(IsNull(protestoitu), true , NOT (protestoitu='0' OR protestoitu='2')) ))");
    else if (a.valinta == PerintaValinta::Siirtyvat)
        s += QStringLiteral(" AND (IIf(IsNull(protestoitu), false , protestoitu='2') )");
    s += QStringLiteral(" AND (IIf(IsDate(Eräpäivä), cDate([Eräpäivä]) <= ") + pvm(kasittelypaiva) +
         QStringLiteral(", false))");
    double luku = 0;
    if (a.laskusta) {
        // Each end of the range works alone: an empty or zero box leaves that end open.
        if (yliNollan(a.laskustaNro, luku))
            s += QStringLiteral(" AND (VAL([Laskunnumero]) >= ") + vb::Str(luku) + u')';
        if (yliNollan(a.laskuunNro, luku))
            s += QStringLiteral(" AND (VAL([Laskunnumero]) <= ") + vb::Str(luku) + u')';
    }
    if (a.erapaivasta) {
        // The date boxes pass the number test first. A text that does not read as above 0 sets no
        // limit, while one that does must also be a date or pvm raises 13.
        if (yliNollan(a.erapaivasta1, luku))
            s += QStringLiteral(" AND (IIf(IsDate(Eräpäivä), cDate([Eräpäivä]) >= ") + pvm(a.erapaivasta1) +
                 QStringLiteral(", false))");
        if (yliNollan(a.erapaivaan, luku))
            s += QStringLiteral(" AND (IIf(IsDate(Eräpäivä), cDate([Eräpäivä]) <= ") + pvm(a.erapaivaan) +
                 QStringLiteral(", false))");
    }
    // There is no such test here: with the option on, a box that holds no date stops the run. A
    // row without a readable invoice date is left out.
    if (a.vainLaskupaiva)
        s += QStringLiteral(" AND (IIf(IsDate([Laskun pvm]), cDate([Laskun pvm]) = ") + pvm(a.vainLaskupaivaPvm) +
             QStringLiteral(", false))");
    // The opposite default to the option above: a row without a readable invoice date stays in,
    // since it cannot be of the excluded day.
    if (a.eiLaskupaiva)
        s += QStringLiteral(" AND (IIf(IsDate([Laskun pvm]),NOT cDate([Laskun pvm]) = ") + pvm(a.eiLaskupaivaPvm) +
             QStringLiteral(", true)) ");
    if (a.eiOsaSuorituksia) {
        if (yliNollan(a.eiOsaSuorituksiaPaivia, luku)) {
            // The earliest payment date that still spares the row, as a date.
            const QDate raja = vb::toQDate(vb::DateValue(kasittelypaiva)).addDays(-qint64(luku));
            s += QStringLiteral(" AND (NOT (Tila='2' AND IIf(IsDate([Viimeisin suorituspäivä]), cDate([Viimeisin "
                                "suorituspäivä]) >= ") +
                 pvm(raja.toString(QStringLiteral("d.M.yyyy"))) + QStringLiteral(", false)))");
        } else {
            // Without a number of days every row in Tila 2 is left out, however old its payment.
            s += QStringLiteral(" AND (NOT Tila='2')");
        }
    }
    return s;
}

// Two passes over the same rows put all the milder letters into the file before the last
// reminders. A third walk then counts the agency rows and gathers those past the money range.
PerintaSummat KirjoitaPerintakirjeet(jet::Recordset rivit, const PerintaAsetukset& a, const QString& kasittelypaiva)
{
    PerintaSummat s;
    const int n = PerintaKerrat(a);
    Kortisto kortisto;
    EplTiedosto f(a.tiedosto);
    f.avaa();
    // The header record has to stand before the first letter.
    f.rivi(a.epl1);
    QStringList mahtumattomat;
    for (int kierrosNro = 1; kierrosNro <= 2; ++kierrosNro) {
        if (rivit.Eof() && rivit.Bof())
            break;
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext()) {
            const QString tila = teksti(rivit, QStringLiteral("Protestoitu")).trimmed();
            if (tila == QLatin1String("2"))
                continue;
            const double r = kierros(rivit);
            const bool nolla = tila == QLatin1String("0");
            // The two conditions exclude each other, so no row gets two letters. For N = 2, Null
            // or round 0 goes to the first pass and round 1 to the second; state "0" goes to the
            // first whatever the round.
            const bool saa = kierrosNro == 1
                                 ? nolla || r < n - 1
                                 : !nolla && !rivit(QStringLiteral("Monesko karhu")).Value().isNull() && r >= n - 1;
            // Asked only in the pass where the row is due a letter, so a row that is too wide is
            // listed once and not twice.
            const std::optional<Perittava> p = saa ? perittava(rivit, a, kasittelypaiva) : std::nullopt;
            if (!p) {
                // An amount within the range means that the row failed by its width. Rows past the
                // range are gathered in the last walk instead.
                if (saa && fe_TallennettuRahaRajoissa(rivit(QStringLiteral("Avoinna mk")).Value()))
                    mahtumattomat << teksti(rivit, QStringLiteral("Laskunnumero")).trimmed();
                continue;
            }
            kirje(f, a, rivit, kortisto.kortti(rivit), kierrosNro == 2, kasittelypaiva, *p);
            if (kierrosNro == 1) {
                ++s.lievemmat;
                s.lievempiSumma += p->avoinna;
            } else {
                ++s.viimeiset;
                s.viimeinenSumma += p->avoinna;
            }
        }
    }
    f.valmis();
    EraAjonOhitettavat ohitettavat;
    const bool tyhja = rivit.Eof() && rivit.Bof();
    for (tyhja ? void() : rivit.MoveFirst(); !tyhja && !rivit.Eof(); rivit.MoveNext()) {
        const std::optional<Perittava> p = perittava(rivit, a, kasittelypaiva);
        // The range is tested first, so that a row past it lands in this list. A row with no
        // Perittava for its width falls through both branches, having been noted in the passes
        // above.
        if (!fe_TallennettuRahaRajoissa(rivit(QStringLiteral("Avoinna mk")).Value()))
            ohitettavat.rajojenYli << teksti(rivit, QStringLiteral("Laskunnumero")).trimmed();
        else if (p && siirretaan(rivit)) {
            ++s.siirrettavat;
            s.siirtoSumma += p->avoinna;
        }
    }
    raportti(a, rivit, kortisto, s, kasittelypaiva);
    fe_KerroOhitetut(ohitettavat, QStringLiteral("kirjoitettu tiedostoihin"));
    fe_KerroKenttaanMahtumattomat(mahtumattomat, MuistutussarakkeetOhje);
    return s;
}

void KirjaaPerinta(jet::Recordset rivit, const PerintaAsetukset& a, const QString& kasittelypaiva)
{
    if (rivit.Eof() && rivit.Bof())
        return;
    const int kerrat = PerintaKerrat(a);
    // The transaction is opened on the database the rows belong to, so the edits below fall inside
    // it.
    jet::Database kanta = rivit.Parent();
    kanta.BeginTrans();
    try {
        int i = 0;
        for (rivit.MoveFirst(); !rivit.Eof(); rivit.MoveNext(), ++i) {
            // Called also for rows that are then skipped, so the position counts every selected
            // row.
            if (kirjausKuuntelija())
                kirjausKuuntelija()(i);
            if (!perittava(rivit, a, kasittelypaiva))
                continue;
            const QString tila = teksti(rivit, QStringLiteral("Protestoitu")).trimmed();
            // The old state and round are read before the edit, because every decision below rests
            // on them.
            const bool nullKierros = rivit(QStringLiteral("Monesko karhu")).Value().isNull();
            const double r = kierros(rivit);
            rivit.Edit();
            // Stored as the text given. The reminder labels find their customers by comparing this
            // field with the processing date as text.
            rivit(QStringLiteral("Karhupäivä")).setValue(vb::Variant(kasittelypaiva));
            if (tila == QLatin1String("2")) {
                // The selection leaves out state "3", so a row once handed over does not come back
                // in a later run.
                rivit(QStringLiteral("Protestoitu")).setValue(vb::Variant(QStringLiteral("3")));
            } else if (tila != QLatin1String("0")) {
                // For N = 2, a row at Null or 0 becomes "1" and keeps its state. A row in state
                // "0" reaches neither branch and gets only the new date.
                if (kerrat - 1 > r) {
                    rivit(QStringLiteral("Monesko karhu")).setValue(vb::Variant(vb::CStr(r + 1)));
                } else if (!nullKierros) {
                    // The last reminder has been sent: for N = 2, round 1 becomes "2" and the
                    // state turns to "2", so the next run passes the row to the agency.
                    rivit(QStringLiteral("Monesko karhu")).setValue(vb::Variant(vb::CStr(r + 1)));
                    rivit(QStringLiteral("Protestoitu")).setValue(vb::Variant(QStringLiteral("2")));
                }
            }
            rivit.Update();
        }
        kanta.CommitTrans();
    } catch (...) {
        kanta.Rollback();
        throw;
    }
}

} // namespace kolvek
