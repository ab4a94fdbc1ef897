#include "orders/textimport/laskujentuonti.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusryhma.h"
#include "orders/batchrun/eraajo.h"
#include "orders/batchrun/eraajontaytto.h"
#include "platform/forms/application.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tyolukko.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QLockFile>

#include <array>
#include <memory>

namespace kolvek {

namespace {

const QString VaiheOnLasku = QStringLiteral("vaihe on lasku");
constexpr int Asiakasrivit = 13;
constexpr int NumeroRivi = 5;   // Numero among the 13 customer values
constexpr int LukkoOdotus = 60000;

// The 14 row lines and whether each is a number.
struct Rivisarake {
    const char* nimi;
    bool luku;
};
const Rivisarake Rivisarakkeet[] = {
    {"Tuotenumero", false}, {"Tuoteryhmä", false}, {"Nimike", false},    {"Määrä", true},     {"Yksikkö", false},
    {"a-hinta", true},      {"yhteensä mk", true}, {"ale %", true},      {"ale mk", true},    {"netto mk", true},
    {"alv %", true},        {"alv mk", true},      {"brutto mk", true},  {"kp-tili", false},
};
constexpr int Rivirivit = 14;

QString q(const QString& arvo)
{
    return jet::sql::quoteText(arvo);
}

bool eiArvoa(const QString& arvo)
{
    return arvo.isEmpty() || arvo == QLatin1String(".");
}

// The lock of a file's numbers, waited for; 70 when another program keeps
// it past the wait.
std::unique_ptr<QLockFile> numerolukko(const QString& tiedosto)
{
    std::unique_ptr<QLockFile> lukko = fe_OdotaTyotiedostoa(tiedosto + QStringLiteral(".numerot"), LukkoOdotus);
    if (!lukko)
        vb::raise(70);
    return lukko;
}

// A value of the file into its column: a double column takes the number.
vb::Variant sarakkeeseen(const jet::Field& kentta, const QString& arvo)
{
    if (kentta.Type() == jet::dbDouble || kentta.Type() == jet::dbSingle)
        return vb::Variant(fe_yleisval(arvo));
    return vb::Variant(arvo);
}

void kirjoitaArvot(jet::Recordset& rs, const QStringList& arvot, bool vainEiTyhjat)
{
    const jet::Fields kentat = rs.Fields();
    for (int k = 0; k < Asiakasrivit && k < kentat.Count(); ++k) {
        if (vainEiTyhjat && vb::Trim(arvot[k]).isEmpty())
            continue;
        rs(k) = sarakkeeseen(kentat.Item(k), arvot[k]);
    }
}

// Whether kirjoitaArvot would change the card. A card written with what it
// holds already would only make every pick list of the register read it
// again.
bool muuttaisi(jet::Recordset& rs, const QStringList& arvot, bool vainEiTyhjat)
{
    const jet::Fields kentat = rs.Fields();
    for (int k = 0; k < Asiakasrivit && k < kentat.Count(); ++k) {
        if (vainEiTyhjat && vb::Trim(arvot[k]).isEmpty())
            continue;
        const vb::Variant uusi = sarakkeeseen(kentat.Item(k), arvot[k]);
        const vb::Variant nyt = rs(k).Value();
        if (nyt.isNull() || nyt.isEmpty() || uusi.isNull() || uusi.isEmpty())
            return true;
        const bool luku = kentat.Item(k).Type() == jet::dbDouble || kentat.Item(k).Type() == jet::dbSingle;
        if (luku ? nyt.toDouble() != uusi.toDouble() : vb::CStr(nyt) != vb::CStr(uusi))
            return true;
    }
    return false;
}

QString numeroTekstina(double n)
{
    return QString::number(n, 'f', 0);
}

// The import's file and what it is read as.
class Tuontitiedosto {
public:
    explicit Tuontitiedosto(const QString& polku) : polku_(polku) {}

    void avaa()
    {
        tiedosto_.open(polku_, vb::TextFile::Input);
        const QString r1 = tiedosto_.lineInput();
        const QString r2 = tiedosto_.lineInput();
        tiedosto_.close();
        muoto_ = fe_TuontitiedostonMuoto(r1, r2);
        tiedosto_.open(polku_, vb::TextFile::Input);
        if (muoto_ != TuontitiedostonMuoto::Perus) {
            tiedosto_.lineInput();
            tiedosto_.lineInput();
        }
    }
    void sulje() { tiedosto_.close(); }
    bool lopussa() const { return tiedosto_.atEnd(); }
    QString rivi() { return tiedosto_.lineInput(); }
    QStringList rivit(int n)
    {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r << rivi();
        return r;
    }
    TuontitiedostonMuoto muoto() const { return muoto_; }
    bool numeroinen() const
    {
        return muoto_ == TuontitiedostonMuoto::Versio12 || muoto_ == TuontitiedostonMuoto::Versio13;
    }
    bool lisakentat() const
    {
        return muoto_ == TuontitiedostonMuoto::Versio13 || muoto_ == TuontitiedostonMuoto::Versio14;
    }

private:
    QString polku_;
    vb::TextFile tiedosto_;
    TuontitiedostonMuoto muoto_ = TuontitiedostonMuoto::Perus;
};

// The window's own look-up of the box, as Enter typed there runs it, with
// the guard flag raised so that the chained look-up does not turn back.
void hae(forms::TextBox& laatikko, int& lippu, void (*kasittelija)(int&), const QString& numero)
{
    laatikko.setText(numero);
    laatikko.setFocus();
    forms::DoEvents();
    lippu = -1;
    int enter = 13;
    siivoten([&] { kasittelija(enter); }, [&] { lippu = 0; });
    lippu = 0;
    forms::DoEvents();
}

void otsikkorivi(Otsikkogridi gridi, int rivi, const QString& arvo)
{
    AsetaOtsikkotieto(gridi, rivi, vb::Variant(arvo));
}

// An extra header field: blank keeps, "*" empties, else the trimmed value.
void lisakentta(Otsikkogridi gridi, int rivi, const QString& arvo)
{
    const QString t = vb::Trim(arvo);
    if (t.isEmpty())
        return;
    otsikkorivi(gridi, rivi, t == QLatin1String("*") ? QString() : t);
}

// The record set of the rows on the row just added.
jet::Recordset viimeisinRivi()
{
    jet::Recordset rs = forms::get<frmLasku>().datTuoterivit->Recordset();
    rs.setBookmark(rs.LastModified());
    return rs;
}

void lisaaRivi(const QStringList& arvot)
{
    frmLasku& lasku = forms::get<frmLasku>();
    const bool tuoterivi = arvot[2].isEmpty() && fe_yleisval(arvot[5]) == 0;
    if (tuoterivi) {
        // Only the number and the quantity: the product's card gives the
        // rest, as when the number is typed into the grid.
        LisaaTuoterivi({{QStringLiteral("Tuotenumero"), vb::Variant(arvot[0])}});
        viimeisinRivi();
        lasku.grdTuoterivit->setCol(0);
        grdTuoterivit_AfterColUpdate(0);
        // The handler leaves the rows on the row it fetched the product to.
        jet::Recordset rs = lasku.datTuoterivit->Recordset();
        rs.Edit();
        rs(QStringLiteral("Määrä")) = vb::Variant(fe_yleisval(arvot[3]));
        rs.Update();
    } else {
        QList<std::pair<QString, vb::Variant>> sarakkeet;
        for (int i = 0; i < Rivirivit; ++i) {
            const Rivisarake& s = Rivisarakkeet[i];
            vb::Variant arvo;
            if (s.luku)
                arvo = vb::Variant(fe_yleisval(arvot[i]));
            else
                arvo = arvot[i].isEmpty() ? vb::Variant::Null() : vb::Variant(arvot[i]);
            sarakkeet.append({QString::fromUtf8(s.nimi), arvo});
        }
        LisaaTuoterivi(sarakkeet);
        viimeisinRivi();
    }
    LaskeTuoterivinLuvutNyt(5);
}

// The invoice saved; a number the window proposed that another program has
// saved meanwhile moves on to the next free one first.
void tallenna(EraAjo& ajo)
{
    TallennaUudetTuotteetNyt(Silmukassa);
    // Held only over a number the window proposed, which the save does not
    // ask about: a number from the file may ask, and no question waits with
    // the lock held.
    const QString numerot = LaskutusTietokannanPolku + QStringLiteral(".numerot");
    std::unique_ptr<QLockFile> lukko = RyhmanLukko(numerot);
    if (LaskunnumeroEhdotettu()) {
        if (!lukko)
            lukko = numerolukko(LaskutusTietokannanPolku);
        const QString numero = Ots1Tiedot[0][1].toStringOr();
        const std::optional<bool> kaytossa = fe_LaskunnumeroKaytossa(numero, false);
        if (kaytossa && *kaytossa)
            SeuraavaVapaaLaskunnumero();
    }
    ajo.tallennaLasku();
    // Until the open group of saves commits.
    PidaRyhmanLoppuun(numerot, std::move(lukko));
}

void tuoLasku(Tuontitiedosto& tiedosto, EraAjo& ajo, QString& edellinenUusi)
{
    frmLasku& lasku = forms::get<frmLasku>();
    forms::DoEvents();
    QStringList numerotiedot;
    if (tiedosto.numeroinen())
        numerotiedot = tiedosto.rivit(3);

    QStringList laskutus = tiedosto.rivit(Asiakasrivit);
    const QString asno = AsiakasRekisteriin(laskutus, true, edellinenUusi);
    hae(*lasku.txtAsno, LaskHakuKaynnissa, &txtAsno_KeyPress, asno);

    QStringList toimitus = tiedosto.rivit(Asiakasrivit);
    QString toimasno = toimitus[NumeroRivi];
    if (!eiArvoa(toimasno) || !eiArvoa(toimitus[0]))
        toimasno = AsiakasRekisteriin(toimitus, false, edellinenUusi);
    // "." is no number: the invoice then has no delivery customer.
    if (toimasno == QLatin1String("."))
        toimasno.clear();
    hae(*lasku.txtToimAsno, ToimHakuKaynnissa, &txtToimAsno_KeyPress, toimasno);

    const QStringList viitteet = tiedosto.rivit(3);
    otsikkorivi(Otsikkogridi::Ots2, 1, viitteet[0]);
    otsikkorivi(Otsikkogridi::Ots2, 0, viitteet[1]);
    otsikkorivi(Otsikkogridi::Ots2, 2, viitteet[2]);

    if (tiedosto.numeroinen()) {
        if (!eiArvoa(numerotiedot[0]))
            otsikkorivi(Otsikkogridi::Ots1, 0, numerotiedot[0]);
        if (!eiArvoa(numerotiedot[1]) && vb::IsDate(numerotiedot[1]))
            otsikkorivi(Otsikkogridi::Ots1, 1, numerotiedot[1]);
        if (!eiArvoa(numerotiedot[2]) && vb::IsDate(numerotiedot[2])) {
            otsikkorivi(Otsikkogridi::Ots1, 2, QStringLiteral("per ") + numerotiedot[2]);
            otsikkorivi(Otsikkogridi::Ots1, 3, numerotiedot[2]);
        }
    }
    if (tiedosto.lisakentat()) {
        const QStringList lisat = tiedosto.rivit(6);
        for (int i = 0; i < 6; ++i)
            lisakentta(i < 3 ? Otsikkogridi::Ots3 : Otsikkogridi::Ots4, i % 3, lisat[i]);
    }

    for (;;) {
        if (tiedosto.lopussa())
            break;
        const QString eka = tiedosto.rivi();
        // A lone line at the very end of the file is dropped.
        if (eka == QLatin1String("*") || tiedosto.lopussa())
            break;
        QStringList rivi{eka};
        rivi << tiedosto.rivit(Rivirivit - 1);
        lisaaRivi(rivi);
    }
    lasku.datTuoterivit->Refresh();
    tallenna(ajo);
    // The rows go in one statement: loop mode's own emptying deletes them
    // one record at a time.
    AjaRivilause(QStringLiteral("DELETE * FROM Tuoterivit"));
    UusiLaskuSilmukassa(VaiheOnLasku);
}

} // namespace

TuontitiedostonMuoto fe_TuontitiedostonMuoto(const QString& rivi1, const QString& rivi2)
{
    if (rivi2 != QLatin1String("*"))
        return TuontitiedostonMuoto::Perus;
    const QString r = rivi1.toLower();
    if (r == QLatin1String("versio 1.2"))
        return TuontitiedostonMuoto::Versio12;
    if (r == QLatin1String("versio 1.3"))
        return TuontitiedostonMuoto::Versio13;
    if (r == QLatin1String("versio 1.4"))
        return TuontitiedostonMuoto::Versio14;
    return TuontitiedostonMuoto::Perus;
}

QString AsiakasRekisteriin(QStringList arvot, bool kaytaSopimustilaa, QString& edellinenUusi)
{
    jet::Database kortisto = EraAjonAsiakastietokanta.isNothing()
                                 ? jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")))
                                 : EraAjonAsiakastietokanta;
    const QString numero = arvot[NumeroRivi];
    if (!eiArvoa(numero)) {
        jet::Recordset rs = kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ") +
                                                       q(numero),
                                                   jet::dbOpenDynaset);
        if (!rs.Eof()) {
            if (!(kaytaSopimustilaa && YpLaskutus == -1) && muuttaisi(rs, arvot, true)) {
                rs.Edit();
                kirjoitaArvot(rs, arvot, true);
                rs.Update();
            }
        } else {
            rs.AddNew();
            kirjoitaArvot(rs, arvot, false);
            rs.Update();
        }
        return numero;
    }
    // The whole name compared: the quoting keeps an apostrophe a letter.
    const QString ehto = QStringLiteral("Nimi = ") + q(arvot[0]) + QStringLiteral(" AND Osoite = ") + q(arvot[2]) +
                         QStringLiteral(" AND Paikka = ") + q(arvot[3]);
    jet::Recordset rs =
        kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE ") + ehto, jet::dbOpenDynaset);
    if (!rs.Eof()) {
        const vb::Variant kortilla = rs(QStringLiteral("Numero")).Value();
        arvot[NumeroRivi] = kortilla.isBlank() ? QString() : kortilla.toString();
        rs.Edit();
        kirjoitaArvot(rs, arvot, true);
        rs.Update();
        return arvot[NumeroRivi];
    }
    // The number and the card under the register's lock: another program
    // importing at the same time gets the next number.
    const QString kortistonPolku = kortisto.Name();
    std::unique_ptr<QLockFile> lukko = numerolukko(kortistonPolku);
    QString uusi = edellinenUusi.isEmpty() ? QString() : numeroTekstina(vb::Val(edellinenUusi) + 1);
    if (!uusi.isEmpty()) {
        jet::Recordset varattu = kortisto.OpenRecordset(
            QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Numero = ") + q(uusi), jet::dbOpenSnapshot);
        if (!varattu.Eof())
            uusi.clear();
    }
    if (uusi.isEmpty())
        uusi = VapaaNumero(kortistonPolku, QStringLiteral("Asiakkaat"), QStringLiteral("Numero"));
    edellinenUusi = uusi;
    arvot[NumeroRivi] = uusi;
    rs.AddNew();
    kirjoitaArvot(rs, arvot, false);
    rs.Update();
    return uusi;
}

void TuoLaskutTiedostosta(const QString& polku)
{
    // Outside the run: its error handler closes the file.
    Tuontitiedosto tiedosto(polku);
    AjaEraAjo(EraAjonLaji::TuoLaskutTekstitiedostosta, [&](EraAjo& ajo) {
        frmLasku& lasku = forms::get<frmLasku>();
        // The save handles invoices and receipts: an order or a note of the
        // stage setting would not be saved as one, so the run makes invoices.
        lasku.optLasku->setValue(true);
        UusiLasku(VaiheOnLasku);
        if (!ajo.aloita(true))
            return;
        ajo.asetaVirhesiivous([&] { tiedosto.sulje(); });
        tiedosto.avaa();
        QString edellinenUusi;
        while (!tiedosto.lopussa())
            tuoLasku(tiedosto, ajo, edellinenUusi);
        se_LueGridLeveydet(forms::get<frmAsiakas>(), YritysKansio + QStringLiteral("levaklas.oma"));
        se_LueGridLeveydet(forms::get<frmTuote>(), YritysKansio + QStringLiteral("levtklas.oma"));
        tiedosto.sulje();
        ajo.lopeta();
        forms::setMousePointer(forms::vbDefault);
    });
}

void TuoLaskutTekstitiedostostaNyt()
{
    const QString polku =
        fe_AvaaTiedosto(*forms::get<frmLasku>().CommonDialog1, OhjelmaKansio,
                        QStringLiteral("Tuo laskut tekstitiedostosta"), QStringLiteral("Kaikki tiedostot"),
                        QStringLiteral("*"));
    if (polku.isEmpty())
        return;
    TuoLaskutTiedostosta(polku);
}

void se_KytkeLaskujenTuonti()
{
    TuoLaskutTekstitiedostosta.aseta(&TuoLaskutTekstitiedostostaNyt);
}

} // namespace kolvek
