#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/laskettavanumero.h"
#include "invoicing/numbers/numerolaskuri.h"
#include "invoicing/saving/tallennusryhma.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/database/suurinarvo.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/totals/viite.h"
#include "platform/runtime/error.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/numbers.h"
#include "registers/counters/tilasto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/laskematonnumero.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace kolvek {

namespace {

const char* const LsTiedosto = "LsTiedosto";
const char* const Ikkuna = "frmLasku";

bool onKuitinnumero(const QString& numero)
{
    return numero.endsWith(QLatin1Char('K'));
}

QString laskurinPolku(bool kuitti)
{
    return YritysKansio + (kuitti ? QStringLiteral("kuino.oma") : QStringLiteral("lsno.oma"));
}

// A text of a file or cell as a box quotes it.
QString lainattuna(const QString& teksti)
{
    const QString t = teksti.trimmed();
    return u'"' + (t.size() > 40 ? t.left(40) + QStringLiteral("...") : t) + u'"';
}

// The counter's number, counted exactly. Raises LaskematonNumero naming the
// file when it cannot be.
qint64 laskurinArvo(const QString& polku, const QString& sisalto)
{
    const std::optional<qint64> arvo = fe_LaskettavaNumero(sisalto);
    if (arvo)
        return *arvo;
    const bool kuitti = QFileInfo(polku).fileName().compare(QLatin1String("kuino.oma"), Qt::CaseInsensitive) == 0;
    throw vb::Error(LaskematonNumero,
                    (kuitti ? QStringLiteral("Kuittinumeroiden laskurista ") : QStringLiteral("Laskunumeroiden laskurista ")) +
                        polku + QStringLiteral(" (") + lainattuna(sisalto) +
                        QStringLiteral(") ohjelma ei voi laskea seuraavaa numeroa: se laskee ") +
                        (kuitti ? QStringLiteral("kuittien") : QStringLiteral("laskujen")) +
                        QStringLiteral(" numerot enintään 15-numeroisina kokonaislukuina. Kirjoita tiedostoon "
                                       "viimeksi tallennetun ") +
                        (kuitti ? QStringLiteral("kuitin numero, esimerkiksi 15K.") : QStringLiteral("laskun numero.")));
}

// The company's counter of the number's series, as the program sees it.
qint64 sarjanLaskuri(const QString& numero)
{
    const QString polku = laskurinPolku(onKuitinnumero(numero));
    return laskurinArvo(polku, LueNumerolaskuri(polku));
}

// The document's number counted exactly; LaskematonNumero naming its field
// when it cannot be.
qint64 numeronArvo(const QString& numero)
{
    const std::optional<qint64> arvo = fe_LaskettavaNumero(numero);
    if (!arvo)
        throw vb::Error(LaskematonNumero, fe_LaskematonNumeroTeksti(numero, onKuitinnumero(numero)));
    return *arvo;
}

// The number checks' handler. Another workstation's lock held past the
// wait is no fault of the check, nor a number it cannot count: it goes on
// (the handler runs inside the catch) to the save, which refuses in its
// own box. Anything else is reported, and the check has no answer.
std::optional<bool> eiVastausta(int kutsurivi, const char* rutiini)
{
    if (fe_LukittuMuualla(vb::Err().Number) || vb::Err().Number == LaskematonNumero)
        throw;
    raportoi(kutsurivi, Ikkuna, rutiini, OsoitinPalautetaan);
    return std::nullopt;
}

// The number text of the document being entered (row 0 of Ots1Tiedot).
QString asiakirjanNumero()
{
    if (Ots1Tiedot.isEmpty() || Ots1Tiedot[0].size() < 2)
        throw vb::Error(9);
    return Ots1Tiedot[0][1].toStringOr();
}

// Row 0 of the header takes the caption and the number; the header panel
// shows every row, or only the number for a receipt.
void asetaNumero(const QString& otsikko, const QString& numero, int paneelinKorkeus)
{
    if (Ots1Tiedot.isEmpty() || Ots1Tiedot[0].size() < 2)
        throw vb::Error(9);
    Ots1Tiedot[0][0] = vb::Variant(otsikko);
    Ots1Tiedot[0][1] = vb::Variant(numero);
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.grdOts1->Refresh();
    lasku.pnlOts1->setHeight(paneelinKorkeus);
}

// The largest stored number of the series below `uusi` (by Val, the first
// saved of equals), as "ORDER BY Val([Laskunnumero]) DESC" gives it first;
// none when there is none. Read from the index on ValKey: the largest value
// below, then the rows of that value.
std::optional<QString> edellinenNumero(jet::Database& db, bool kuitti, double uusi)
{
    const QString sarja = QStringLiteral("Right([Laskunnumero],1) ") +
                          (kuitti ? QStringLiteral("=") : QStringLiteral("<>")) + QStringLiteral(" 'K'");
    const QString taulu = QStringLiteral("Laskuotsikot");
    const QString sarake = QStringLiteral("Laskunnumero");
    if (fe_ValNostaaVirheen(db, taulu, sarake)) {
        // Val raises on some row: the whole ordering, as it always was.
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE ") + sarja +
                                                 QStringLiteral(" AND Val([Laskunnumero]) < ? ORDER BY "
                                                                "Val([Laskunnumero]) DESC"),
                                             {vb::Variant(uusi)}, jet::dbOpenSnapshot);
        if (rs.Eof())
            return std::nullopt;
        return rs(0).Value().toStringOr();
    }
    const vb::Variant suurin =
        fe_SuurinVal(db, taulu, sarake, sarja + QStringLiteral(" AND ValKey([Laskunnumero]) < ?"), {vb::Variant(uusi)});
    if (suurin.isNull())
        return std::nullopt;
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE "
                                                        "ValKey([Laskunnumero]) = ? AND ") + sarja,
                                         {suurin}, jet::dbOpenSnapshot);
    return rs.Eof() ? std::nullopt : std::optional<QString>(rs(0).Value().toStringOr());
}

// The billing databases whose largest number could not be read, told.
QSet<QString>& lukemattomatKannat()
{
    static QSet<QString> kannat;
    return kannat;
}

constexpr int KokoOtsikko = 2205;
constexpr int PelkkaNumero = 520;

} // namespace

std::optional<QString> fe_SuurinLaskunnumero()
{
    int paikka = 0;
    const QString kanta = LaskutusTietokannanPolku;
    return kasitellen(
        [&]() -> std::optional<QString> {
            forms::DoEvents();
            jet::Database db = jet::OpenDatabase(kanta);
            paikka = 1;
            // A stored number the program cannot count (an older version's
            // "9.22337203685478E+18") is passed over: none it proposes equals it.
            const QString laskettava = QStringLiteral("ValKey([Laskunnumero]) <= ") +
                                       QString::number(SuurinLaskettavaNumero);
            const QString ehto = SisainenAsennus != 0
                                     ? laskettava
                                     : QStringLiteral("Right([Laskunnumero],1) <> 'K' AND ") + laskettava;
            paikka = 2;
            const vb::Variant v =
                fe_SuurinVal(db, QStringLiteral("Laskuotsikot"), QStringLiteral("Laskunnumero"), ehto);
            paikka = 5;
            lukemattomatKannat().remove(kanta);
            return v.isNull() ? QString() : vb::CStr(v);
        },
        [&]() -> std::optional<QString> {
            if (!fe_TietokantaEiLuettavissa(vb::Err().Number)) {
                raportoi(5009, LsTiedosto, QStringLiteral("SuurinLaskunnumero, paikka ") + QString::number(paikka),
                         OsoitinPalautetaan);
                return std::nullopt;
            }
            // A new document and its number type each ask: told once, until
            // the database reads again.
            if (lukemattomatKannat().contains(kanta))
                return std::nullopt;
            lukemattomatKannat().insert(kanta);
            const QString kuvaus = vb::Err().Description;
            // The box with the normal pointer; the work it interrupted goes
            // on with its own.
            const int osoitin = forms::mousePointer();
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(QStringLiteral("Laskutustietokannan suurinta laskunnumeroa ei voi lukea:\n")
                              + (kuvaus.contains(kanta) ? kuvaus : kanta + QStringLiteral(":\n") + kuvaus)
                              + QStringLiteral("\n\nOhjelma ei ehdota laskulle numeroa ennen kuin tietokannan voi "
                                               "lukea."),
                          forms::vbExclamation);
            forms::setMousePointer(osoitin);
            return std::nullopt;
        });
}

QString SuurinLaskunnumeroNyt()
{
    return fe_SuurinLaskunnumero().value_or(QString());
}

QString fe_LaskujaKappaletta(int maara)
{
    return QString::number(maara) + (maara == 1 ? QStringLiteral(" lasku") : QStringLiteral(" laskua"));
}

QString SuurinKuitinnumero()
{
    return arvoSuojattu(5010, LsTiedosto, "SuurinKuitinnumero", OsoitinPalautetaan, QString(),
                        [] { return LueNumerolaskuri(YritysKansio + QStringLiteral("kuino.oma")); });
}

void AsetaLaskunnumero()
{
    suojattu(5137, Ikkuna, "AsetaLaskunnumero", OsoitinPalautetaan, [] {
        QString numero = fe_SeuraavaNumeroTekstina(LueNumerolaskuri(laskurinPolku(false)));
        // No usable counter: the database decides. One that was not read
        // proposes no number, nor does a counter the program cannot count
        // from: the save tells why.
        if (numero == QLatin1String("1")) {
            const std::optional<QString> suurin = fe_SuurinLaskunnumero();
            numero = suurin ? fe_SeuraavaNumeroTekstina(*suurin) : QString();
        }
        asetaNumero(QStringLiteral("Laskun numero"), numero, KokoOtsikko);
        EhdotettuLaskunnumero = numero;
    });
}

void AsetaKuitinnumero()
{
    suojattu(5138, Ikkuna, "AsetaKuitinnumero", OsoitinPalautetaan, [] {
        const QString seuraava = fe_SeuraavaNumeroTekstina(SuurinKuitinnumero());
        const QString numero = seuraava.isEmpty() ? QString() : seuraava + QStringLiteral("K");
        asetaNumero(QStringLiteral("Kuitin numero"), numero, PelkkaNumero);
        EhdotettuLaskunnumero = numero;
    });
}

void AsetaTilausnumero()
{
    suojattu(5139, Ikkuna, "AsetaTilausnumero", OsoitinPalautetaan, [] {
        const QString numero = VapaaTilauksenLaskuntunniste();
        asetaNumero(QStringLiteral("Tilausnumero"), numero, KokoOtsikko);
        EhdotettuLaskunnumero = numero;
    });
}

void AsetaLahetenumero()
{
    suojattu(5140, Ikkuna, "AsetaLahetenumero", OsoitinPalautetaan, [] {
        const QString numero = VapaaLahetteenLaskuntunniste();
        asetaNumero(QStringLiteral("Lähetenumero"), numero, KokoOtsikko);
        EhdotettuLaskunnumero = numero;
    });
}

bool LaskunnumeroEhdotettu()
{
    return !EhdotettuLaskunnumero.isEmpty() && Ots1Tiedot.size() > 0 && Ots1Tiedot[0].size() > 1 &&
           Ots1Tiedot[0][1].toStringOr() == EhdotettuLaskunnumero;
}

void SeuraavaVapaaLaskunnumero()
{
    const QString numero = asiakirjanNumero();
    const bool kuitti = onKuitinnumero(numero);
    const QString sarja = kuitti ? QStringLiteral("K") : QString();
    jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
    QString seuraava;
    // Past the company's counter too: the numbers below it were given, in
    // this period or another. Each step is past the last, up to the largest
    // number counted: a stored number is passed once.
    for (qint64 ehdokas = std::max(numeronArvo(numero), sarjanLaskuri(numero));;) {
        const std::optional<qint64> perassa = fe_SeuraavaLaskettava(ehdokas);
        if (!perassa)
            throw vb::Error(LaskematonNumero, fe_EiSeuraavaaNumeroaTeksti(kuitti));
        ehdokas = *perassa;
        seuraava = QString::number(ehdokas) + sarja;
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?"),
                                             {vb::Variant(seuraava)}, jet::dbOpenSnapshot);
        if (rs.Eof())
            break;
    }
    Ots1Tiedot[0][1] = vb::Variant(seuraava);
    EhdotettuLaskunnumero = seuraava;
    forms::get<frmLasku>().grdOts1->Refresh();
    // A reference formed from the number follows it; one typed by hand
    // (no reference numbering in use) stays.
    if (Perustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ")).startsWith(QLatin1Char('k'), Qt::CaseInsensitive))
        MuodostaViitenumero();
}

std::optional<Numerolaskurinpalautus> KirjoitaNumerolaskuri()
{
    const QString numero = asiakirjanNumero();
    const QString laskuri = laskurinPolku(AsiakirjaTyyppi == QLatin1String("kuitti"));
    const QString entinen = LueNumerolaskuri(laskuri);
    const bool pohjasta = !PohjanaTilaus.isEmpty() || !PohjanaLahete.isEmpty();
    // Whatever the rule asks is counted exactly, the counter named by its
    // file.
    numeronArvo(numero);
    if (!pohjasta && AvattuListalta != 0)
        laskurinArvo(laskuri, entinen);
    if (!fe_KirjoitetaankoLaskuriin(numero, entinen, pohjasta, AvattuListalta != 0))
        return std::nullopt;
    // An open group writes its counters just before its commit.
    if (TallennusryhmaAuki())
        NumerolaskuriRyhmanJalkeen(laskuri, numero);
    else
        se_KirjoitaLaskuritiedosto(laskuri, numero);
    return Numerolaskurinpalautus{laskuri, entinen};
}

void PalautaNumerolaskuri(const Numerolaskurinpalautus& palautus)
{
    nielaise("a counter left ahead of the numbers stored leaves only a gap", [&] {
        if (TallennusryhmaAuki())
            NumerolaskuriRyhmanJalkeen(palautus.polku, palautus.entinen);
        else
            se_KirjoitaLaskuritiedosto(palautus.polku, palautus.entinen);
    });
}

bool fe_KirjoitetaankoLaskuriin(const QString& numero, const QString& laskuri, bool pohjanaTilausTaiLahete,
                                bool avattuListalta)
{
    if (pohjanaTilausTaiLahete || !avattuListalta)
        return true;
    return numeronArvo(numero) >
           laskurinArvo(laskurinPolku(onKuitinnumero(numero)), laskuri);
}

qint64 fe_NumerolaskurinArvo(bool kuitti)
{
    const QString polku = laskurinPolku(kuitti);
    return laskurinArvo(polku, LueNumerolaskuri(polku));
}

void VarmistaLaskettavatNumerot()
{
    const bool kuitti = AsiakirjaTyyppi == QLatin1String("kuitti");
    const qint64 laskuri = fe_NumerolaskurinArvo(kuitti);
    const QString numero = asiakirjanNumero();
    // No number proposed, none typed: an invoice without one would be
    // stored.
    if (numero.trimmed().isEmpty())
        throw vb::Error(LaskematonNumero,
                        !fe_SeuraavaLaskettava(laskuri)
                            ? fe_EiSeuraavaaNumeroaTeksti(kuitti)
                            : (kuitti ? QStringLiteral("Kuitilta puuttuu numero. Kirjoita se kenttään Kuitin numero.")
                                      : QStringLiteral("Laskulta puuttuu numero. Kirjoita se kenttään Laskun numero.")));
    numeronArvo(numero);
}

QString fe_SeuraavaNumeroTekstina(const QString& numero)
{
    const std::optional<qint64> arvo = fe_LaskettavaNumero(numero);
    const std::optional<qint64> seuraava = arvo ? fe_SeuraavaLaskettava(*arvo) : std::nullopt;
    return seuraava ? QString::number(*seuraava) : QString();
}

QString fe_LaskematonNumeroTeksti(const QString& numero, bool kuitti)
{
    return (kuitti ? QStringLiteral("Kuitin numero ") : QStringLiteral("Laskun numero ")) + lainattuna(numero) +
           QStringLiteral(" ei kelpaa: ohjelma laskee ") +
           (kuitti ? QStringLiteral("kuittien") : QStringLiteral("laskujen")) +
           QStringLiteral(" numerot enintään 15-numeroisina kokonaislukuina. Kirjoita kenttään ") +
           (kuitti ? QStringLiteral("Kuitin numero enintään 15-numeroinen kokonaisluku ja sen perään K.")
                   : QStringLiteral("Laskun numero enintään 15-numeroinen kokonaisluku."));
}

QString fe_EiSeuraavaaNumeroaTeksti(bool kuitti)
{
    return kuitti ? QStringLiteral("Seuraava vapaa kuitin numero olisi yli 15-numeroinen, eikä ohjelma voi laskea "
                                   "sitä. Kirjoita kuitille vapaa numero, jossa on enintään 15 numeroa ja K.")
                  : QStringLiteral("Seuraava vapaa laskunnumero olisi yli 15-numeroinen, eikä ohjelma voi laskea "
                                   "sitä. Kirjoita laskulle vapaa numero, jossa on enintään 15 numeroa.");
}

std::optional<bool> LaskunnumeroJoKaytossa(const std::optional<QString>& silmukassa,
                                           const std::optional<QString>& kerailylaskutus)
{
    if (kerailylaskutus)
        return false;
    return kasitellen([&] { return fe_LaskunnumeroKaytossa(asiakirjanNumero(), silmukassa.has_value()); },
                      [] { return eiVastausta(5133, "LaskunnumeroJoKaytossa"); });
}

std::optional<bool> LaskunnumeroHypannyt(const std::optional<QString>& silmukassa,
                                         const std::optional<QString>& kerailylaskutus)
{
    // No question in batch runs.
    if (silmukassa || kerailylaskutus)
        return false;
    return kasitellen(
        [] {
            const QString numero = asiakirjanNumero();
            // The program's own proposal right after the company's counter:
            // the numbers below it were given, in this period or another, the
            // last perhaps by a save that is committing it at this moment
            // (the counter is written before the commit).
            if (LaskunnumeroEhdotettu()) {
                const qint64 laskuri = sarjanLaskuri(numero);
                if (laskuri > 0 && laskuri >= numeronArvo(numero) - 1)
                    return std::optional<bool>(false);
            }
            return fe_LaskunnumeroHypannyt(numero);
        },
        [] { return eiVastausta(5134, "LaskunnumeroHypannyt"); });
}

std::optional<bool> fe_LaskunnumeroKaytossa(const QString& numero, bool silmukassa)
{
    return kasitellen(
        [&]() -> std::optional<bool> {
            const QString ehto = QStringLiteral("Laskunnumero = ") + jet::sql::quoteText(numero);
            if (silmukassa) {
                // Only the numbers the run read at its start: a number it
                // saved itself is not asked about. Another program's is
                // caught inside the save (fe_LaskunnumeroMuualla).
                EraAjonLaskuotsikot.FindFirst(ehto);
                return !EraAjonLaskuotsikot.NoMatch();
            }
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            jet::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE ") + ehto,
                                                 jet::dbOpenSnapshot);
            return !rs.Eof();
        },
        [] { return eiVastausta(5133, "LaskunnumeroJoKaytossa"); });
}

bool fe_LaskunnumeroAnnettu(const QString& numero)
{
    const qint64 laskuri = sarjanLaskuri(numero);
    return laskuri > 0 && numeronArvo(numero) <= laskuri;
}

std::optional<bool> fe_LaskunnumeroMuualla(const QString& numero)
{
    return kasitellen(
        [&]() -> std::optional<bool> {
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            jet::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ? AND ('' & Istunto) <> ?"),
                {vb::Variant(numero), vb::Variant(NykyinenIstunto)}, jet::dbOpenSnapshot);
            return !rs.Eof();
        },
        [] { return eiVastausta(5133, "LaskunnumeroJoKaytossa"); });
}

std::optional<bool> fe_LaskunnumeroHypannyt(const QString& numero)
{
    return kasitellen(
        [&]() -> std::optional<bool> {
            const bool kuitti = onKuitinnumero(numero);
            const qint64 uusi = numeronArvo(numero);
            const QString odotettu = QString::number(uusi - 1) + (kuitti ? QStringLiteral("K") : QString());
            jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
            const QString edellinen = edellinenNumero(db, kuitti, double(uusi)).value_or(odotettu);
            if (edellinen == odotettu)
                return false;
            const QString sarja = kuitti ? QStringLiteral("kuitin") : QStringLiteral("laskun");
            const QString kysymys =
                (kuitti ? QStringLiteral("Välistä on jäänyt kuitinnnumeroita käyttämättä.")
                        : QStringLiteral("Välistä on jäänyt laskunnumeroita käyttämättä.")) +
                QStringLiteral("\nSuurin aiemmin käytetty ") + sarja + QStringLiteral("numero on ") + edellinen +
                QStringLiteral("\nTallennetaanko silti ") + sarja + QStringLiteral("numerolla ") + numero +
                QStringLiteral(" ?");
            forms::setMousePointer(forms::vbDefault);
            if (forms::MsgBox(kysymys, forms::vbYesNo | forms::vbDefaultButton2) == forms::vbYes) {
                forms::setMousePointer(forms::vbHourglass);
                return false;
            }
            return true;
        },
        [] { return eiVastausta(5134, "LaskunnumeroHypannyt"); });
}

void se_KytkeLaskunnumerot()
{
    SuurinLaskunnumero.aseta(SuurinLaskunnumeroNyt);
}

} // namespace kolvek
