#include "orders/collective/kerailylaskutus.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/numbers/tunnisteet.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/poimintalistat.h"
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
#include "shared/database/tietokannat.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <algorithm>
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

// The invoice saved, its notes deleted; or the run stopped with the notes
// named. False when the run must stop.
bool tallennaJaPoista(EraAjo& ajo, const QStringList& numerot)
{
    LisaaLaskutuslisa();
    if (!ajo.tallennaLasku(true)) {
        QString viesti = QStringLiteral("Laskua ei tallennettu, joten keräilylaskutus keskeytettiin.");
        if (!numerot.isEmpty())
            viesti += QStringLiteral(" Sen lähetteet jäivät tallennetuiksi: ") + numerot.join(QStringLiteral(", ")) + u'.';
        forms::MsgBox(viesti, forms::vbExclamation, Otsikko);
        return false;
    }
    PoistaLaskutetutLahetteet(numerot);
    return true;
}

bool lahetteita(jet::Database& kanta, const QString& lause)
{
    if (!fe_OnkoTaulu(LaskutusTietokannanPolku, QStringLiteral("Laheteotsikot")))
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

// The notes of one pair of customer and delivery-customer number (a Null
// counting as empty), by their places in the note query.
struct Pari {
    QString a, t;
    QStringList kirjanmerkit;
};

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

void KopioiLaheteLaskulle(const jet::Recordset& otsikko)
{
    const QString numero = kentta(otsikko, "Laskuntunniste");
    rivilause(QStringLiteral("INSERT INTO Tuoterivit (Nimike, Määrä, Yksikkö, [a-hinta], [yhteensä mk], [ale %], "
                             "[ale mk], [netto mk], [alv %], [alv mk], [brutto mk], [kp-tili]) VALUES (?, 0, '', 0, 0, "
                             "0, 0, 0, 0, 0, 0, '')"),
              {LahetteenSeliteteksti(numero, otsikko(QStringLiteral("Päivämäärä")).Value(),
                                     otsikko(QStringLiteral("Loppusumma")).Value())});
    rivilause(LaheterivienKopio(numero));
}

void LisaaLaskutuslisa()
{
    if (LaskutuslisaKaytossa())
        rivilause(QStringLiteral("INSERT INTO Tuoterivit SELECT * FROM Tuoterivit IN ") + q(LaskutuslisaKanta()));
    forms::get<frmLasku>().datTuoterivit->Refresh();
}

void PoistaLaskutetutLahetteet(const QStringList& numerot)
{
    if (numerot.isEmpty())
        return;
    QStringList lainatut;
    for (const QString& n : numerot)
        lainatut << q(n);
    const QString ehto = QStringLiteral(" WHERE Laskuntunniste IN (") + lainatut.join(QStringLiteral(", ")) + u')';
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    jet::Transaction tx(kanta);
    kanta.Execute(QStringLiteral("DELETE * FROM Laheterivit") + ehto);
    kanta.Execute(QStringLiteral("DELETE * FROM Laheteotsikot") + ehto);
    tx.Commit();
}

void KerailylaskutaNyt()
{
    AjaEraAjo(EraAjonLaji::Kerailylaskuta, [](EraAjo& ajo) {
        UudistaAsiakkaatIkkuna();
        LuoTuoteriviApuTietokantaNyt();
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
        // The notes read once, in the query's order, grouped by pair in the
        // order of each pair's first note; a note is never taken twice.
        jet::Recordset rs = kanta.OpenRecordset(LaheteKysely, jet::dbOpenSnapshot);
        std::vector<Pari> parit;
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString a = kentta(rs, "Asiakasnumero");
            const QString t = kentta(rs, "Toimitusasno");
            auto pari = std::find_if(parit.begin(), parit.end(), [&](const Pari& p) { return p.a == a && p.t == t; });
            if (pari == parit.end())
                pari = parit.insert(parit.end(), Pari{a, t, {}});
            pari->kirjanmerkit << rs.Bookmark();
        }
        jet::Recordset lahete = rs.Clone();
        for (const Pari& pari : parit) {
            lahete.setBookmark(pari.kirjanmerkit.first());
            uusiLaskuAsiakkaalle(pari.a, osoite(lahete, "Laskutusnimi", "Laskutuslisänimi", "Laskutusosoite",
                                                "Laskutuspaikka", "Laskutuspuhelin"));
            AsetaToimitusasiakas(pari.t, toimitusosoite(lahete));
            QStringList numerot;
            for (const QString& kirjanmerkki : pari.kirjanmerkit) {
                lahete.setBookmark(kirjanmerkki);
                numerot << kentta(lahete, "Laskuntunniste");
                KopioiLaheteLaskulle(lahete);
            }
            if (!tallennaJaPoista(ajo, numerot))
                return;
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
            const std::vector<jet::Recordset> lahetteet = valitut(lahetevalinta);
            lahetevalinta.LahetteidenValinta = nullptr;
            uusiLaskuAsiakkaalle(a, osoite(asiakas, "Nimi", "Lisänimi", "Osoite", "Paikka", "Puhelin"));
            QStringList numerot;
            for (const jet::Recordset& lahete : lahetteet) {
                AsetaToimitusasiakas(kentta(lahete, "Toimitusasno"), toimitusosoite(lahete));
                numerot << kentta(lahete, "Laskuntunniste");
                KopioiLaheteLaskulle(lahete);
            }
            forms::Unload(lahetevalinta);
            if (!tallennaJaPoista(ajo, numerot))
                return;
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
