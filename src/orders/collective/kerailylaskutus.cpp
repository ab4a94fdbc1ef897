#include "orders/collective/kerailylaskutus.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/viite.h"
#include "orders/batchrun/eraajo.h"
#include "orders/batchrun/eraajontaytto.h"
#include "orders/collective/frmLaskutuslisa.h"
#include "orders/collective/lahetevalinta.h"
#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/format.h"
#include "registers/cardfiles/kortistotiedosto.h"
#include "registers/counters/tilasto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QHash>
#include <optional>
#include <vector>

namespace kolvek {

namespace {

const QString Otsikko = QStringLiteral("Keräilylaskutus");
const QString VaiheOnLasku = QStringLiteral("vaihe on lasku");
const QString LaheteKysely = QStringLiteral("SELECT * FROM Laheteotsikot ORDER BY Val('' & [Laskuntunniste])");

QString q(const QString& arvo)
{
    return jet::sql::quoteText(arvo);
}

// A Null (or missing) value counts as the empty text.
QString teksti(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : arvo.toString();
}

QString kentta(const jet::Recordset& rs, const char* nimi)
{
    return teksti(rs(QString::fromUtf8(nimi)).Value());
}

Osoitetiedot osoite(const jet::Recordset& rs, const char* nimi, const char* lisanimi, const char* katu,
                    const char* paikka, const char* puhelin)
{
    auto arvo = [&](const char* n) { return rs(QString::fromUtf8(n)).Value(); };
    return {arvo(nimi), arvo(lisanimi), arvo(katu), arvo(paikka), arvo(puhelin)};
}

Osoitetiedot toimitusosoite(const jet::Recordset& rs)
{
    return osoite(rs, "Toimitusnimi", "Toimituslisänimi", "Toimitusosoite", "Toimituspaikka", "Toimituspuhelin");
}

// A statement on the document's rows; the rows control is refreshed once
// the invoice's rows are all there (LisaaLaskutuslisa).
void rivilause(const QString& lause, const QList<vb::Variant>& parametrit = {})
{
    jet::Database kanta = fe_LaskuikkunanRivikanta();
    if (kanta.isNothing())
        kanta = jet::OpenDatabase(TuoterivikannanPolku());
    kanta.Execute(lause, parametrit);
    // A copy from the notes or the billing supplement leaves no file
    // attached: the rows' later writes would want its lock too, the group
    // holding the billing file among them.
    kanta.connection()->detachIdle();
}

// The optLasku button, a new invoice and its billing customer with what is
// derived from the customer's card.
void uusiLaskuAsiakkaalle(const QString& asiakas, const Osoitetiedot& tiedot)
{
    frmLasku& lasku = forms::get<frmLasku>();
    // The previous invoice's rows go in one statement: loop mode's own
    // emptying deletes them one record at a time.
    rivilause(QStringLiteral("DELETE * FROM Tuoterivit"));
    lasku.datTuoterivit->Refresh();
    lasku.optLasku->setValue(true);
    UusiLasku(VaiheOnLasku);
    AsetaLaskutusasiakas(asiakas, tiedot);
    // A customer without a card (deleted, or the note came in a transfer
    // file) gets no card's discount or term.
    PoimintalistaKortille(forms::get<frmAsiakas>().datAsiakas->Recordset(), asiakas);
    KasitteleMaksuehto();
    MuodostaViitenumero();
    AsiakkaanAlennusLaskulle();
    lasku.grdLaskOs->setFocus();
}

// A note as its header was read: what the invoice takes of it, and the
// session stamp the save checks it by before deleting it.
struct Lahete {
    QString numero;
    QString istunto;
    QString asiakas;
    QString toimitusasno;
    vb::Variant paivamaara;
    vb::Variant loppusumma;
    Osoitetiedot laskutus;
    Osoitetiedot toimitus;
};

Lahete luettu(const jet::Recordset& rs)
{
    return {kentta(rs, "Laskuntunniste"),
            kentta(rs, "Istunto"),
            kentta(rs, "Asiakasnumero"),
            kentta(rs, "Toimitusasno"),
            rs(QStringLiteral("Päivämäärä")).Value(),
            rs(QStringLiteral("Loppusumma")).Value(),
            osoite(rs, "Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite", "Laskutuspaikka", "Laskutuspuhelin"),
            toimitusosoite(rs)};
}

// The notes the save deletes with the invoice.
QList<Laskunlahde> lahteina(const std::vector<Lahete>& lahetteet)
{
    QList<Laskunlahde> lahteet;
    for (const Lahete& l : lahetteet)
        lahteet.append({false, l.numero, l.istunto});
    return lahteet;
}

QStringList numeroina(const std::vector<Lahete>& lahetteet)
{
    QStringList numerot;
    for (const Lahete& l : lahetteet)
        numerot << l.numero;
    return numerot;
}

enum class Tulos {
    Tallennettu,
    // A note no longer stood as read: nothing saved, the notes to be read
    // again.
    Luettava,
    // Refused or failed: the run stops (told).
    Keskeytetty,
};

// A note that vanishes under each new read means something else is wrong:
// after a few reads the run stops as for a refused save.
constexpr int Lukukertoja = 3;

// The invoice saved with its notes deleted in the save's own transaction,
// or nothing of it: a kill or a failure between the two cannot leave a
// note whose rows are on a stored invoice.
Tulos tallennaJaPoista(EraAjo& ajo, const std::vector<Lahete>& lahetteet, int lukukerta)
{
    LisaaLaskutuslisa();
    if (ajo.tallennaLasku(true, {}, lahteina(lahetteet)))
        return Tulos::Tallennettu;
    if (TallennusLahteenVuoksiPeruttu() && lukukerta + 1 < Lukukertoja)
        return Tulos::Luettava;
    QString viesti = QStringLiteral("Laskua ei tallennettu, joten keräilylaskutus keskeytettiin.");
    if (!lahetteet.empty())
        viesti += QStringLiteral(" Sen lähetteet jäivät tallennetuiksi: ") +
                  numeroina(lahetteet).join(QStringLiteral(", ")) + u'.';
    forms::MsgBox(viesti, forms::vbExclamation, Otsikko);
    return Tulos::Keskeytetty;
}

// The billing database's write lock for what the run reads next: the
// run's group of saves opened now, unless one is open, so that no other
// workstation invoices a note between the read and the save. The check
// inside the save stands for the times a box let the lock go. False when
// another workstation held the lock past the wait (told).
bool lukittu(jet::Database& kanta)
{
    return kasitellen(
        [&] {
            AloitaTallennusryhma(kanta);
            return true;
        },
        [] {
            if (!fe_LukittuMuualla(vb::Err().Number))
                throw;
            forms::setMousePointer(forms::vbDefault);
            forms::MsgBox(vb::Err().Description +
                              QStringLiteral("\n\nKeräilylaskutus keskeytettiin. Laskuttamattomat lähetteet jäivät "
                                             "tallennetuiksi."),
                          forms::vbExclamation, Otsikko);
            return false;
        });
}

// The notes of one pair of customer and delivery-customer number (a Null
// counting as empty), as the note query gave them at the run's start.
struct Pari {
    QString asiakas;
    QString toimitusasno;
    QStringList numerot;
};

// The pairs in the order of each pair's first note, their notes in the
// query's order: read once, so that no note is taken twice.
std::vector<Pari> parit(jet::Database& kanta)
{
    std::vector<Pari> parit;
    QHash<QString, std::size_t> paikat;
    jet::Recordset rs = kanta.OpenRecordset(LaheteKysely, jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString a = kentta(rs, "Asiakasnumero");
        const QString t = kentta(rs, "Toimitusasno");
        const QString avain = a + QChar(0) + t;
        auto paikka = paikat.constFind(avain);
        if (paikka == paikat.cend()) {
            paikka = paikat.insert(avain, parit.size());
            parit.push_back({a, t, {}});
        }
        parit[*paikka].numerot << kentta(rs, "Laskuntunniste");
    }
    rs.Close();
    return parit;
}

// The notes as they stand now, in the order given, each read by its
// identifier: one another workstation has invoiced meanwhile is passed
// over, and so is one saved again for another customer (or, given one,
// another delivery customer) than the invoice's.
std::vector<Lahete> ennallaan(jet::Database& kanta, const QStringList& numerot, const QString& asiakas,
                              const std::optional<QString>& toimitusasno = std::nullopt)
{
    std::vector<Lahete> lahetteet;
    for (const QString& n : numerot) {
        jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM Laheteotsikot WHERE Laskuntunniste = ?"),
                                                {vb::Variant(n)}, jet::dbOpenSnapshot);
        if (!rs.Eof()) {
            Lahete l = luettu(rs);
            if (l.asiakas == asiakas && (!toimitusasno || l.toimitusasno == *toimitusasno))
                lahetteet.push_back(std::move(l));
        }
        rs.Close();
    }
    return lahetteet;
}

// Asked of the open database without a handler of its own: a look that
// fails stops the run as its failure, never taken for no notes.
bool lahetteita(jet::Database& kanta, const QString& lause)
{
    if (!fe_OnkoTauluAvatussa(kanta, QStringLiteral("Laheteotsikot")))
        return false;
    jet::Recordset rs = kanta.OpenRecordset(lause, jet::dbOpenSnapshot);
    const bool on = !rs.Eof();
    rs.Close();
    return on;
}

// The extra-rows dialog; false when it was cancelled.
bool laskutuslisaHyvaksytty()
{
    Peruttu = -1;
    forms::get<frmLaskutuslisa>().Show(forms::vbModal);
    return Peruttu == 0;
}

// The records behind the chosen rows of a selection dialog, in the order
// they were chosen, each a copy standing on its row.
std::vector<jet::Recordset> valitut(LahetevalintaLomake& lomake)
{
    std::vector<jet::Recordset> rivit;
    const forms::SelBookmarks& merkit = lomake.grdLaskut->selBookmarks();
    for (int i = 0; i < merkit.Count(); ++i) {
        jet::Recordset rivi = lomake.datLaskut->Recordset().Clone();
        rivi.setBookmark(merkit.Item(i).toString());
        rivit.push_back(rivi);
    }
    return rivit;
}

const QString LoppuviestinAlku = QStringLiteral(
    "Laskut ovat kovalevyllä. Voit tarkastella niitä toiminnolla Tiedosto|Avaa vanha lasku ja tulostaa niitä "
    "yksitellen tai kerralla toiminnolla ");

} // namespace

QString LahetteenSeliteteksti(const QString& numero, const vb::Variant& paivamaara, const vb::Variant& loppusumma)
{
    const QString summa = loppusumma.isBlank() ? QString()
                                               : vb::Format(loppusumma, QStringLiteral("### ### ### ##0.00")).trimmed();
    return QStringLiteral("Lähete ") + numero + QStringLiteral(" / ") + teksti(paivamaara) + QStringLiteral(" / ") +
           summa + QStringLiteral(" €");
}

QString LaheterivienKopio(const QString& numero)
{
    static const char* const Sarakkeet[] = {"Tuotenumero", "Tuoteryhmä", "Nimike",    "Määrä",    "Yksikkö",
                                            "a-hinta",     "yhteensä mk", "ale %",    "ale mk",   "netto mk",
                                            "alv %",       "alv mk",     "brutto mk", "kp-tili"};
    QStringList kohde;
    QStringList lahde;
    for (const char* s : Sarakkeet) {
        const QString nimi = QString::fromUtf8(s);
        kohde << u'[' + nimi + u']';
        lahde << QStringLiteral("Laheterivit.[") + nimi + u']';
    }
    QString lause = QStringLiteral("INSERT INTO Tuoterivit (") + kohde.join(QStringLiteral(", ")) +
                    QStringLiteral(") SELECT ") + lahde.join(QStringLiteral(", ")) +
                    QStringLiteral(" FROM Laheterivit IN ") + q(LaskutusTietokannanPolku) +
                    QStringLiteral(" WHERE Laskuntunniste = ") + q(numero);
    if (OnkoJarjestys(LaskutusTietokannanPolku, QStringLiteral("Laheterivit"), numero))
        lause += QStringLiteral(" ORDER BY Val('' & [Järjestys])");
    return lause;
}

void KopioiLaheteLaskulle(const QString& numero, const vb::Variant& paivamaara, const vb::Variant& loppusumma)
{
    rivilause(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], "
                             "[ale mk], [netto mk], [alv %], [alv mk], [brutto mk], [kp-tili]) VALUES (?, 0, '', 0, 0, "
                             "0, 0, 0, 0, 0, 0, '')"),
              {LahetteenSeliteteksti(numero, paivamaara, loppusumma)});
    rivilause(LaheterivienKopio(numero));
}

void LisaaLaskutuslisa()
{
    if (LaskutuslisaKaytossa())
        rivilause(QStringLiteral("INSERT INTO Tuoterivit SELECT * FROM Tuoterivit IN ") + q(LaskutuslisaKanta()));
    forms::get<frmLasku>().datTuoterivit->Refresh();
}

void KerailylaskutaNyt()
{
    AjaEraAjo(EraAjonLaji::Kerailylaskuta, [](EraAjo& ajo) {
        UudistaAsiakkaatIkkuna();
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        if (!lahetteita(kanta, LaheteKysely)) {
            forms::MsgBox(QStringLiteral("Ei lähetteitä."));
            return;
        }
        if (forms::MsgBox(QStringLiteral("Luonko kaikista lähetteistä asiakaskohtaiset laskut kovalevylle?"),
                          forms::vbYesNo | forms::vbQuestion, Otsikko)
            != forms::vbYes)
            return;
        if (!laskutuslisaHyvaksytty() || !ajo.aloita())
            return;
        // The rows emptied only now: a run not started keeps the window's.
        LuoTuoteriviApuTietokantaNyt();
        // One pair at a time, its notes read again under the write lock as
        // they stand: a note another workstation has invoiced meanwhile is
        // passed over, and a pair left without notes makes no invoice.
        for (const Pari& pari : parit(kanta)) {
            for (int lukukerta = 0;; ++lukukerta) {
                if (!lukittu(kanta))
                    return;
                const std::vector<Lahete> lahetteet = ennallaan(kanta, pari.numerot, pari.asiakas, pari.toimitusasno);
                if (lahetteet.empty())
                    break;
                const Lahete& eka = lahetteet.front();
                uusiLaskuAsiakkaalle(eka.asiakas, eka.laskutus);
                AsetaToimitusasiakas(eka.toimitusasno, eka.toimitus);
                for (const Lahete& l : lahetteet)
                    KopioiLaheteLaskulle(l.numero, l.paivamaara, l.loppusumma);
                const Tulos tulos = tallennaJaPoista(ajo, lahetteet, lukukerta);
                if (tulos == Tulos::Keskeytetty)
                    return;
                if (tulos == Tulos::Tallennettu)
                    break;
            }
        }
        ajo.lopeta();
        forms::MsgBox(LoppuviestinAlku + QStringLiteral("Tiedosto|Tulostaeräajona."));
    });
}

void KerailylaskutaValitutNyt()
{
    AjaEraAjo(EraAjonLaji::KerailylaskutaValitut, [](EraAjo& ajo) {
        UudistaAsiakkaatIkkuna();
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        const QString asiakaskysely = QStringLiteral(
            "SELECT Asiakasnumero,Min([Laskutusnimi]) AS Nimi, Min([Laskutuslisänimi]) AS Lisänimi, "
            "Min([Laskutusosoite]) AS Osoite, Min([Laskutuspaikka]) AS Paikka, Min([Laskutuspuhelin]) AS Puhelin "
            "FROM Laheteotsikot GROUP BY Asiakasnumero");
        if (!lahetteita(kanta, asiakaskysely)) {
            forms::MsgBox(QStringLiteral("Ei laskuttamattomia lähetteitä."));
            return;
        }
        frmValitseLahAsiakas& asiakasvalinta = forms::get<frmValitseLahAsiakas>();
        asiakasvalinta.naytettavat(kanta.OpenRecordset(asiakaskysely, jet::dbOpenSnapshot));
        Peruttu = -1;
        asiakasvalinta.Show(forms::vbModal);
        if (Peruttu != 0)
            return;
        const std::vector<jet::Recordset> asiakkaat = valitut(asiakasvalinta);
        forms::Unload(asiakasvalinta);
        if (!laskutuslisaHyvaksytty() || !ajo.aloita())
            return;
        for (const jet::Recordset& asiakas : asiakkaat) {
            const QString a = kentta(asiakas, "Asiakasnumero");
            // A note without a customer number is that of the empty one.
            const QString ehto = a.isEmpty() ? QStringLiteral("(Asiakasnumero IS NULL OR Asiakasnumero = '')")
                                             : QStringLiteral("Asiakasnumero = ") + q(a);
            frmValitseLahetteet& lahetevalinta = forms::get<frmValitseLahetteet>();
            QString valinta;
            lahetevalinta.LahetteidenValinta = &valinta;
            lahetevalinta.naytettavat(kanta.OpenRecordset(QStringLiteral("SELECT * FROM Laheteotsikot WHERE ") + ehto +
                                                              QStringLiteral(" ORDER BY Val('' & [Laskuntunniste])"),
                                                          jet::dbOpenSnapshot));
            Peruttu = -1;
            lahetevalinta.Show(forms::vbModal);
            if (Peruttu != 0) {
                if (valinta == LahetteetOhitetaan)
                    continue;
                return;
            }
            std::vector<Lahete> lahetteet;
            for (const jet::Recordset& rs : valitut(lahetevalinta))
                lahetteet.push_back(luettu(rs));
            lahetevalinta.LahetteidenValinta = nullptr;
            forms::Unload(lahetevalinta);
            const QStringList numerot = numeroina(lahetteet);
            // The notes as chosen; read again, as they stand, when the save
            // found one of them invoiced by another workstation. None left
            // of those chosen makes no invoice.
            for (int lukukerta = 0;; ++lukukerta) {
                if (lukukerta > 0) {
                    if (!lukittu(kanta))
                        return;
                    lahetteet = ennallaan(kanta, numerot, a);
                    if (lahetteet.empty())
                        break;
                }
                uusiLaskuAsiakkaalle(a, osoite(asiakas, "Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"));
                for (const Lahete& l : lahetteet) {
                    AsetaToimitusasiakas(l.toimitusasno, l.toimitus);
                    KopioiLaheteLaskulle(l.numero, l.paivamaara, l.loppusumma);
                }
                const Tulos tulos = tallennaJaPoista(ajo, lahetteet, lukukerta);
                if (tulos == Tulos::Keskeytetty)
                    return;
                if (tulos == Tulos::Tallennettu)
                    break;
            }
            forms::DoEvents();
        }
        ajo.lopeta();
        forms::MsgBox(LoppuviestinAlku + QStringLiteral("Tiedosto|Tulosta eräajona."));
    });
}

void se_KytkeKerailylaskutus()
{
    Kerailylaskuta.aseta(&KerailylaskutaNyt);
    KerailylaskutaValitut.aseta(&KerailylaskutaValitutNyt);
}

} // namespace kolvek
