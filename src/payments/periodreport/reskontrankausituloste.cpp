/*
 * Builds the ledger's period report in two stages: a customer's ledger rows become dated events in
 * a small work database, and those events, read back in date order, become report rows with a
 * running balance. One Kausiajo carries the run through all steps, with its open databases, its
 * report table and the totals that kirjoitaAsiakas adds to. The lock comes before the report file
 * is made, the rows are written in one transaction, and the output starts only after the commit.
 * Totals are zeroed before the first customer and written after the last.
 */
#include "payments/periodreport/reskontrankausituloste.h"

#include "payments/periodreport/frmReKaEdistys.h"
#include "payments/periodreport/frmResKausi.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/output/ruudulle.h"
#include "shared/printing/frmRuudulle.h"
#include "shared/printing/rspaperille.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shell/settings/perustiedot.h"

#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace kolvek {

namespace {

const char* const Moduuli = "Reskontrankausituloste";

// How long a second workstation waits for another one's report.
constexpr int Vuoronodotus = 60000;

const QString Ruutuikkuna = QStringLiteral("frmRuudulle");
// Has to equal the name frmReKaEdistys gives its Form base, or piilotaEdistys finds no window and
// the progress stays on the screen.
const QString Edistys = QStringLiteral("frmReKaEdistys");

vb::Variant tyhja()
{
    return vb::Variant::Null();
}

// Closes a work database however its customer ends, so that the next one
// can delete the file.
class Sulkija {
public:
    // Keeps a reference, so the guard can be set up before the database is opened; the destructor
    // looks at what the variable holds by then.
    explicit Sulkija(jet::Database& kanta) : m_kanta(kanta) {}
    // The closing goes through nielaise because an exception leaving a destructor would end the
    // program.
    ~Sulkija()
    {
        if (!m_kanta.isNothing())
            nielaise("a database already closed needs no closing", [&] { m_kanta.Close(); });
    }
    // A copy would close the same database a second time.
    Sulkija(const Sulkija&) = delete;
    Sulkija& operator=(const Sulkija&) = delete;

private:
    jet::Database& m_kanta;
};

// The run's databases: the billing database and the customer card file.
void avaaKannat(Kausiajo& ajo)
{
    ajo.laskut = jet::OpenDatabase(LaskutusTietokannanPolku);
    ajo.kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")));
}

// The work files' turn: held from the first write to the end of the
// output. None, after a word to the user, when another workstation keeps
// it too long.
std::unique_ptr<vb::LockFile> raportinVuoro()
{
    // Comes back as null when the wait runs out. The caller has to keep the returned object alive
    // until its output is done, since the turn ends with it.
    std::unique_ptr<vb::LockFile> vuoro = fe_OdotaTyotiedostoa(fe_KausitulosteKanta(), Vuoronodotus);
    if (!vuoro) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Toinen työasema tekee parhaillaan reskontran kausitulostetta. Yritä hetken "
                                     "kuluttua uudelleen."),
                      forms::vbExclamation);
    }
    return vuoro;
}

// One row of Kausituloste. A field the caller doesn't name stays Null, so an event row carries no
// customer number or name and the closing row no amount.
struct Raporttirivi {
    vb::Variant asiakasnumero = tyhja();
    vb::Variant nimi = tyhja();
    vb::Variant selite = tyhja();
    vb::Variant paivays = tyhja();
    vb::Variant summa = tyhja();
    vb::Variant saldo = tyhja();
};

// Writes by position, so the order here has to follow the column order of the CREATE TABLE in
// reka_AlustettuRs.
void lisaaRaporttiin(Kausiajo& ajo, const Raporttirivi& r)
{
    jet::Recordset& rs = ajo.kausituloste;
    rs.AddNew();
    rs(0).setValue(r.asiakasnumero);
    rs(1).setValue(r.nimi);
    rs(2).setValue(r.selite);
    rs(3).setValue(r.paivays);
    rs(4).setValue(r.summa);
    rs(5).setValue(r.saldo);
    rs.Update();
}

// Positions again: Selite, Päiväys, Summa, as tapahtumatPaivittain creates the table. The sign of
// summa is the caller's business: plus raises the customer's balance, minus lowers it.
void lisaaTapahtuma(jet::Recordset& tapahtumat, const QString& selite, const vb::Variant& paivays,
                    const vb::Variant& summa)
{
    tapahtumat.AddNew();
    tapahtumat(0).setValue(selite);
    tapahtumat(1).setValue(paivays);
    tapahtumat(2).setValue(summa);
    tapahtumat.Update();
}

// The amount times -1; Null stays Null.
vb::Variant vastaluku(const vb::Variant& v)
{
    // A payment of 250.00 comes out as -250.00 and so lowers the running balance.
    return v.isNull() ? v : vb::Variant(-v.toDouble());
}

// The names are read as UTF-8 because ledger columns such as "Viimeisin suorituspäivä" have
// letters outside ASCII.
vb::Variant kentta(const jet::Recordset& rs, const char* nimi)
{
    return rs(QString::fromUtf8(nimi)).Value();
}

// The run total an event's text feeds, by its first four letters.
void lisaaYhteissummaan(Kausiajo& ajo, const QString& selite, double summa)
{
    // The texts come from the reka_Ota functions: "Lasku 1001" gives "lask", "Suoritus laskuun
    // 1001" gives "suor". If such a text is reworded so that its first four letters change, its
    // sums drop out of the totals without any error.
    const QString alku = selite.left(4).toLower();
    if (alku == QLatin1String("lask"))
        ajo.laskutus += summa;
    else if (alku == QLatin1String("suor"))
        ajo.suoritukset += summa;
    else if (alku == QLatin1String("kass"))
        ajo.kassaAlennukset += summa;
    else if (alku == QLatin1String("enna"))
        ajo.ennakot += summa;
}

// The customer's name in the card file; empty when it has none.
QString asiakkaanNimi(Kausiajo& ajo, const QString& asiakasnumero)
{
    // The number travels as a parameter, so a quote mark in it cannot break the statement. Only
    // the first matching card is read.
    jet::Recordset rs = ajo.kortisto.OpenRecordset(QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = ?"),
                                                   {vb::Variant(asiakasnumero)}, jet::dbOpenForwardOnly);
    const QString nimi = rs.Eof() ? QString() : rs(0).Value().toStringOr();
    rs.Close();
    return nimi;
}

// Takes the error text from vb::Err(), so it has to be called while the handled error is still the
// current one, as reka_LisaaAsiakas does.
void naytaTyhjanVirhe(const QString& asiakasnumero)
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringList{vb::Err().Description, QString(),
                              QStringLiteral("Asiakkaan numero ") + asiakasnumero
                                  + QStringLiteral(" laskenta ei onnistu,"),
                              QStringLiteral("koska jossain on tyhjää, vaikkei saisi."),
                              QStringLiteral("Mene Myyntireskontra-työvaiheen Näytä|Kaikki reskontratapahtumat,"),
                              QStringLiteral("Muokkaa|Etsi, Asiakasnumero = ") + asiakasnumero
                                  + QStringLiteral(", Näytä tulosjoukko."),
                              QStringLiteral("Jos rivin lähinnä nollaa ja tarpeeton, paina Valitse, mustaa rivi "
                                             "ja poista se."),
                              QStringLiteral("Muutoin jos rivin [Viimeisin suorituspäivä] on tyhjä, syötä siihen "
                                             "sopiva päiväys.")}
                      .join(QLatin1Char('\n')));
}

// The customer's events of each ledger row by its state, into a new
// "~reskau2.tmp"; the events read back in date order.
jet::Recordset tapahtumatPaivittain(jet::Database& tapahtumakanta, jet::Recordset& rivit, const QString& loppu)
{
    const QString polku = fe_KausitulosteenTapahtumat();
    // Made in a file of the program's own and renamed in: nothing standing
    // at the name is written through.
    se_TeeTyokantaPaikalleen(polku, [](jet::Database& kanta) {
        kanta.Execute(QStringLiteral("CREATE TABLE [Tapahtumat] (Selite TEXT(255),Päiväys TEXT(255),Summa DOUBLE)"));
    });
    // Opened into the caller's variable, which the Sulkija in reka_LisaaAsiakas watches, so the
    // file gets closed also when a step below throws.
    tapahtumakanta = jet::OpenDatabase(polku);
    jet::Recordset tapahtumat = tapahtumakanta.OpenRecordset(QStringLiteral("Tapahtumat"), jet::dbOpenDynaset);
    {
        // All events of the customer go in under one transaction, and the table is read back only
        // after its commit.
        jet::Transaction kirjoitus(tapahtumakanta);
        while (!rivit.Eof()) {
            const vb::Variant tila = kentta(rivit, "Tila");
            // A missing state counts as 0 and gives no events, like the other states not listed.
            // States 2 and 3 give the invoice as well as its payment, state 1 the invoice alone
            // and state 4 the payment alone.
            switch (tila.isNull() ? 0 : int(vb::Val(tila.toString()))) {
            case 1:
                reka_OtaLasku(rivit, tapahtumat);
                break;
            case 2:
            case 3:
                reka_OtaLasku(rivit, tapahtumat);
                reka_OtaSuoritus(rivit, tapahtumat);
                break;
            case 4:
                reka_OtaSuoritus(rivit, tapahtumat);
                break;
            case 7:
                // Only the advance needs the period's end, as its date when the row has none of
                // its own.
                reka_OtaEnsu(rivit, tapahtumat, loppu);
                break;
            default:
                break;
            }
            rivit.MoveNext();
        }
        kirjoitus.Commit();
    }
    tapahtumat.Close();
    // Päiväys is a text column, so the sorting has to go through CDate; in text order the 10th of
    // a month would come before the 2nd.
    return tapahtumakanta.OpenRecordset(QStringLiteral("SELECT * FROM Tapahtumat ORDER BY CDate([Päiväys])"),
                                        jet::dbOpenSnapshot);
}

// Dates as the start's and the end's date values; the events come in date
// order, so those before the start are folded into the opening balance.
void kirjoitaAsiakas(Kausiajo& ajo, jet::Recordset& tapahtumat, const QString& asiakasnumero, const QString& alku,
                     const QString& loppu)
{
    // The two balances run together until the period starts, after which only saldo moves. Earlier
    // events of 100 and -40 make both 60; an invoice of 50 inside the period then gives an opening
    // row of 60, an event row with balance 110 and a closing row of 110.
    double alkusaldo = 0;
    double saldo = 0;
    if (tapahtumat.Eof())
        return;
    const QString nimi = asiakkaanNimi(ajo, asiakasnumero);
    // Tells two things: that the opening row is not to be written twice, and at the end whether
    // the customer appears in the report at all.
    bool alkuKirjoitettu = false;
    const auto kirjoitaAlkusaldo = [&] {
        // The only row of the customer that carries the number and the name. It has no amount,
        // just the balance.
        lisaaRaporttiin(ajo, {.asiakasnumero = asiakasnumero,
                              .nimi = nimi,
                              .selite = QStringLiteral("Alkusaldo"),
                              .paivays = alku,
                              .saldo = alkusaldo});
        // Added together with the row, so a customer left out of the report adds nothing to the
        // total either.
        ajo.alkusaldot += alkusaldo;
        alkuKirjoitettu = true;
    };
    const double alkupaiva = vb::DateValue(alku);
    const double loppupaiva = vb::DateValue(loppu);
    while (!tapahtumat.Eof()) {
        const vb::Variant paivays = tapahtumat(1).Value();
        const double paiva = vb::CDate(paivays);
        // Relies on the date order: an earlier event met after the opening row was written would
        // be missing from that row.
        if (paiva < alkupaiva) {
            const double summa = tapahtumat(2).Value().toDouble();
            alkusaldo += summa;
            saldo += summa;
        } else if (paiva <= loppupaiva) {
            // The start day and the end day both belong to the period. Events after the end match
            // neither branch and touch no balance.
            if (!alkuKirjoitettu)
                kirjoitaAlkusaldo();
            const double summa = tapahtumat(2).Value().toDouble();
            saldo += summa;
            const QString selite = tapahtumat(0).Value().toStringOr();
            lisaaRaporttiin(ajo, {.selite = tapahtumat(0).Value(), .paivays = paivays, .summa = summa, .saldo = saldo});
            lisaaYhteissummaan(ajo, selite, summa);
        }
        tapahtumat.MoveNext();
    }
    // Nothing happened in the period, but a balance was carried into it: the customer gets an
    // opening and a closing row with the same sum. If the earlier events cancel out, say 100 and
    // -100, the customer is left out.
    if (!alkuKirjoitettu && alkusaldo != 0)
        kirjoitaAlkusaldo();
    if (!alkuKirjoitettu)
        return;
    lisaaRaporttiin(ajo, {.selite = QStringLiteral("Loppusaldo"), .paivays = loppu, .saldo = saldo});
    // Matches the opening total: both are added to only for customers who have rows in the report.
    ajo.loppusaldot += saldo;
}

// The previous report's table, when the set is one, closed with its
// database; a set of another report is left alone.
void suljeRaportti(jet::Recordset& rs, const QString& polku)
{
    if (rs.isNothing())
        return;
    jet::Database kanta = rs.Parent();
    // Canonical paths make two spellings of the same file equal. Qt gives an empty string for a
    // file that doesn't exist, so the report file must still be in place here; reka_AlustettuRs
    // calls this before it deletes the file.
    if (QFileInfo(kanta.Name()).canonicalFilePath() != QFileInfo(polku).canonicalFilePath())
        return;
    rs.Close();
    kanta.Close();
}

// Looks the window up instead of asking for it, so a call with no progress window open does
// nothing. The error path depends on that, as the failure may come before the window was shown.
void piilotaEdistys()
{
    if (forms::Form* f = forms::findForm(Edistys))
        forms::Unload(f);
}

// The report table out by the mode; on paper and the clipboard it is
// closed after, on the screen the window keeps it.
void tulosta(Kausiajo& ajo, const QString& tulostus, const QString& alku, const QString& loppu)
{
    jet::Recordset& rs = ajo.kausituloste;
    // The rows were added after the table was opened empty: the outputs
    // start from the first.
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    if (tulostus == QLatin1String("paperi")) {
        // The widths, the codes and the headings each have six entries in the column order of
        // Kausituloste; a new column in the table needs an entry in all three.
        QString leveydet = QStringLiteral("1.5;3.5;5.2;1.8;2.5;2.5");
        QString koodit = QStringLiteral("v;v;v;v;r;r");
        se_RsPaperilleEiAlatekstia(rs, QStringLiteral("Reskontran kausituloste"), alku + QStringLiteral(" - ") + loppu,
                                   QString(), QStringLiteral("Asno;Nimi;Tapahtuma;Päiväys;Summa;Saldo"), leveydet,
                                   koodit, QString(), 10, QString());
        rs.Close();
    } else if (tulostus == QLatin1String("leike")) {
        se_RsLeikepoydalle(rs);
        rs.Close();
    } else if (tulostus == QLatin1String("ruutu")) {
        se_RsRuudulle(rs);
        // Has to follow se_RsRuudulle: it looks for the open report window and does nothing when
        // there is none.
        reka_PiilotaSummaluukut();
    }
}

} // namespace

QString fe_KausitulosteKanta()
{
    return YritysKansio + QStringLiteral("~reskau1.tmp");
}

QString fe_KausitulosteenTapahtumat()
{
    return YritysKansio + QStringLiteral("~reskau2.tmp");
}

// Returns true only when the last step was reached; an error on the way is reported by the guard
// and comes back as false. On success the run holds both the open database, needed for the
// transaction, and the table the rows go to.
bool reka_AlustettuRs(Kausiajo& ajo)
{
    return arvoSuojattu(8751, Moduuli, "reka_AlustettuRs", OsoitinPalautetaan, false, [&] {
        const QString polku = fe_KausitulosteKanta();
        if (QFileInfo::exists(polku)) {
            // The report window may still show the previous report: it
            // goes, and the table it kept is closed with its database.
            jet::Recordset vanha;
            if (auto* ruutu = dynamic_cast<frmRuudulle*>(forms::findForm(Ruutuikkuna))) {
                // The table is fetched before the window is unloaded, because afterwards there is
                // no window left to ask.
                vanha = ruutu->datRuudulle->Recordset();
                forms::Unload(ruutu);
            }
            nielaise("a table already closed needs no closing", [&] { suljeRaportti(vanha, polku); });
            // The old table and its database have to be closed by now, since Windows does not as a
            // rule delete a file that is held open.
            vb::Kill(polku);
        }
        se_TeeTyokantaPaikalleen(polku, [](jet::Database& kanta) {
            // Päiväys is text, so it can take the period's dates as they were typed and the empty
            // date of the totals rows.
            kanta.Execute(QStringLiteral("CREATE TABLE [Kausituloste](Asiakasnumero TEXT(255),[Asiakkaan nimi] "
                                         "TEXT(255),Selite TEXT(255),Päiväys TEXT(255),Summa DOUBLE,Saldo DOUBLE)"));
        });
        ajo.raportti = jet::OpenDatabase(polku);
        ajo.kausituloste = ajo.raportti.OpenRecordset(QStringLiteral("Kausituloste"), jet::dbOpenDynaset);
        return true;
    });
}

// A new Kausiajo starts from zeros anyway; the call matters if the same run object is used for a
// second round.
void reka_NollaaYhtSaldot(Kausiajo& ajo)
{
    suojattu(8760, Moduuli, "reka_NollaaYhtSaldot", OsoitinPalautetaan, [&] {
        ajo.alkusaldot = 0;
        ajo.laskutus = 0;
        ajo.suoritukset = 0;
        ajo.kassaAlennukset = 0;
        ajo.ennakot = 0;
        ajo.loppusaldot = 0;
    });
}

// The rows add up, because an event inside the period adds the same sum to the balance and to one
// of the totals. Payments and discounts are already negative: 1000 at the start, 500 invoiced,
// -300 paid, -10 discount and no advances give 1190 at the end.
void reka_LisaaYhtSaldot(Kausiajo& ajo)
{
    suojattu(8761, Moduuli, "reka_LisaaYhtSaldot", OsoitinPalautetaan, [&] {
        // The heading of the block: no amount and no balance, so both stay Null.
        lisaaRaporttiin(ajo, {.asiakasnumero = QString(), .nimi = QStringLiteral("Asiakkaat yhteensä")});
        const std::pair<const char*, double> rivit[] = {
            {"Saldot kauden alussa", ajo.alkusaldot},
            {"Laskutus kauden aikana", ajo.laskutus},
            {"Suoritukset kauden aikana", ajo.suoritukset},
            {"Kassa-alennukset kauden aikana", ajo.kassaAlennukset},
            {"Ennakkosuoritukset kauden aikana", ajo.ennakot},
            {"Saldot kauden lopussa", ajo.loppusaldot},
        };
        for (const auto& [selite, saldo] : rivit)
            lisaaRaporttiin(ajo, {.selite = QString::fromUtf8(selite), .paivays = QString(), .saldo = saldo});
    });
}

// The invoiced amount goes in with the sign it has in the ledger, so an ordinary invoice raises
// the balance.
void reka_OtaLasku(const jet::Recordset& rivi, jet::Recordset& tapahtumat)
{
    suojattu(8754, Moduuli, "reka_OtaLasku", OsoitinPalautetaan, [&] {
        lisaaTapahtuma(tapahtumat, QStringLiteral("Lasku ") + kentta(rivi, "Laskunnumero").toStringOr(),
                       kentta(rivi, "Laskun pvm"), kentta(rivi, "Laskutettu mk"));
    });
}

// A ledger row has one payment sum and one latest payment date, so it gives one payment event
// however many parts the sum was paid in.
void reka_OtaSuoritus(const jet::Recordset& rivi, jet::Recordset& tapahtumat)
{
    suojattu(8755, Moduuli, "reka_OtaSuoritus", OsoitinPalautetaan, [&] {
        const QString numero = kentta(rivi, "Laskunnumero").toStringOr();
        const vb::Variant paivays = kentta(rivi, "Viimeisin suorituspäivä");
        lisaaTapahtuma(tapahtumat, QStringLiteral("Suoritus laskuun ") + numero, paivays,
                       vastaluku(kentta(rivi, "Suoritusta mk")));
        const vb::Variant kassaAle = kentta(rivi, "Kassa-alea mk");
        // Null is ruled out before the number is read. A discount of 10.00 becomes an event of
        // -10.00 on the payment's date, and a discount of zero gives no event.
        if (!kassaAle.isNull() && kassaAle.toDouble() > 0)
            lisaaTapahtuma(tapahtumat, QStringLiteral("Kassa-alennus laskusta ") + numero, paivays,
                           vastaluku(kassaAle));
    });
}

void reka_OtaEnsu(const jet::Recordset& rivi, jet::Recordset& tapahtumat, const QString& loppu)
{
    suojattu(8756, Moduuli, "reka_OtaEnsu", OsoitinPalautetaan, [&] {
        const vb::Variant maksettu = kentta(rivi, "Viimeisin suorituspäivä");
        const vb::Variant laskutettu = kentta(rivi, "Laskun pvm");
        // A hand-entered advance may have no date at all: it shows on the
        // period's last day.
        vb::Variant paivays = loppu;
        // The payment date goes first, then the invoice date. Checking with IsDate keeps a missing
        // value out of the event table, where the sorting and the period test need a real date.
        if (vb::IsDate(maksettu))
            paivays = maksettu;
        else if (vb::IsDate(laskutettu))
            paivays = laskutettu;
        // Not negated, unlike a payment: the open amount goes in with the sign the ledger row has.
        lisaaTapahtuma(tapahtumat, QStringLiteral("Ennakkosuoritus"), paivays, kentta(rivi, "Avoinna mk"));
    });
}

void reka_LisaaAsiakas(Kausiajo& ajo, const QString& asiakasnumero, const QString& alku, const QString& loppu)
{
    jet::Database tapahtumakanta;
    kasitellen(
        [&] {
            // Declared before the event set, so it is destroyed after it: the set is released
            // first, then its database is closed. That has happened before the next customer's
            // call replaces the file.
            Sulkija sulkija(tapahtumakanta);
            // The customer's rows through the index on Asiakasnumero.
            jet::Recordset rivit = ajo.laskut.OpenRecordset(
                QStringLiteral("SELECT * FROM Reskontra WHERE Asiakasnumero = ?"), {vb::Variant(asiakasnumero)},
                jet::dbOpenSnapshot);
            // A customer without ledger rows leaves the report table untouched, and no event file
            // is made.
            if (rivit.Eof())
                return;
            jet::Recordset tapahtumat = tapahtumatPaivittain(tapahtumakanta, rivit, loppu);
            kirjoitaAsiakas(ajo, tapahtumat, asiakasnumero, alku, loppu);
        },
        [&] {
            // Error 94 gets a message telling which customer's rows to look at. The handler then
            // returns, so a run over all customers goes on with the next one.
            if (vb::Err().Number == 94)
                naytaTyhjanVirhe(asiakasnumero);
            else
                raportoi(8753, Moduuli, "reka_LisaaAsiakas", OsoitinPalautetaan);
        });
}

void reka_PiilotaSummaluukut()
{
    suojattu(8759, Moduuli, "reka_PiilotaSummaluukut", OsoitinPalautetaan, [] {
        auto* ruutu = dynamic_cast<frmRuudulle*>(forms::findForm(Ruutuikkuna));
        if (!ruutu)
            return;
        for (int i = 0; i < ruutu->grdRuudulle->columnCount(); ++i)
            ruutu->lblSumma(i)->setVisible(false);
    });
}

void reka_KaikistaAsiakkaista(const QString& alku, const QString& loppu, const QString& tulostus)
{
    Kausiajo ajo;
    kasitellen(
        [&] {
            avaaKannat(ajo);
            // Collected before any writing starts: the size is needed for the progress text, and
            // the set is gone when the block ends.
            QStringList asiakkaat;
            {
                jet::Recordset rs = ajo.laskut.OpenRecordset(
                    QStringLiteral("SELECT Asiakasnumero FROM Reskontra GROUP BY Asiakasnumero ORDER BY "
                                   "Val([Asiakasnumero])"),
                    jet::dbOpenForwardOnly);
                while (!rs.Eof()) {
                    asiakkaat << rs(0).Value().toStringOr();
                    rs.MoveNext();
                }
            }
            // An empty ledger ends the run before the lock is asked for and before any window is
            // shown.
            if (asiakkaat.isEmpty())
                return;
            // Lives to the end of this body, so the turn covers the output too and is given up on
            // every way out, also after an error.
            const std::unique_ptr<vb::LockFile> vuoro = raportinVuoro();
            if (!vuoro)
                return;
            if (forms::Form* dialogi = forms::findForm(QStringLiteral("frmResKausi")))
                dialogi->Hide();
            frmReKaEdistys& edistys = forms::get<frmReKaEdistys>();
            edistys.Show();
            // The error has already been reported inside; only the progress window is left to put
            // away.
            if (!reka_AlustettuRs(ajo)) {
                piilotaEdistys();
                return;
            }
            reka_NollaaYhtSaldot(ajo);
            const QString n = QString::number(asiakkaat.size());
            {
                // The report is a work file of this run: written in one go.
                jet::Transaction kirjoitus(ajo.raportti);
                for (qsizetype i = 0; i < asiakkaat.size(); ++i) {
                    edistys.lblAsiakas->setCaption(QString::number(i + 1) + QStringLiteral(" / ") + n);
                    // The loop never returns to the event loop, so the label has to be painted at
                    // once or the count would seem to stand still.
                    edistys.lblAsiakas->repaint();
                    reka_LisaaAsiakas(ajo, asiakkaat.at(i), alku, loppu);
                }
                // Written after the last customer, when the sums are complete, and inside the same
                // transaction as the customers' rows.
                reka_LisaaYhtSaldot(ajo);
                kirjoitus.Commit();
            }
            tulosta(ajo, tulostus, alku, loppu);
            piilotaEdistys();
        },
        [&] {
            // The progress window goes first, so it does not stay up beside the error message.
            piilotaEdistys();
            raportoi(8752, Moduuli, "reka_KaikistaAsiakkaista", OsoitinPalautetaan);
        });
}

void reka_YhdestaAsiakkaasta(const QString& asiakasnumero, const QString& alku, const QString& loppu,
                             const QString& tulostus)
{
    Kausiajo ajo;
    suojattu(8757, Moduuli, "reka_YhdestaAsiakkaasta", OsoitinPalautetaan, [&] {
        avaaKannat(ajo);
        const std::unique_ptr<vb::LockFile> vuoro = raportinVuoro();
        if (!vuoro)
            return;
        if (!reka_AlustettuRs(ajo))
            return;
        {
            jet::Transaction kirjoitus(ajo.raportti);
            // The totals gather in the run here as well but are not written. A number without
            // ledger rows adds nothing, and the empty table still goes to the output.
            reka_LisaaAsiakas(ajo, asiakasnumero, alku, loppu);
            kirjoitus.Commit();
        }
        tulosta(ajo, tulostus, alku, loppu);
    });
}

void NaytaResKausiNyt()
{
    forms::get<frmResKausi>().Show(forms::vbModal);
}

void se_KytkeResKausi()
{
    // The ledger window reaches the dialog through this hook, so the call has to be made before
    // its menu item is used.
    NaytaResKausi.aseta(&NaytaResKausiNyt);
}

} // namespace kolvek
