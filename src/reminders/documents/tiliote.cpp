/*
 * Prints the account statement and supplies the row arithmetic, invoice columns and sum block that
 * the payment reminder uses too. TulostaTilioteNyt picks the rows, checks their due dates, starts
 * the print and hands the description built by tiliote() to RsTuloste together with the record
 * set. That description carries the heading, row and sum printers as callbacks. The row printer
 * adds each row to the sums held in RsTuloste, and the sum block prints those sums, so it has to
 * come after the rows.
 */
#include "reminders/documents/tiliote.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "printouts/batch/eraajotulostus.h"
#include "printouts/documents/tulostusfontit.h"
#include "reminders/documents/vastaanottaja.h"
#include "reminders/templates/rstulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/values/valuutta.h"
#include "shell/settings/rsperustiedot.h"

#include <cmath>

namespace kolvek {

namespace {

printer::PrinterObject& P()
{
    return printer::Printer();
}

// The column list must keep the order in which RsTulostaLaskunSarakkeet fills it, because cells
// are addressed by index alone. Here the invoice columns start at 0, so the sums fall under
// columns 3, 5 and 6.
RsAsiakirja tiliote()
{
    RsAsiakirja a;
    a.lomakeAsetus = QStringLiteral("TILIOTE");
    a.tekstikoodi = QStringLiteral("@TILIOTETEKSTI");
    a.tekstinAlku = QStringLiteral("Tiliotetekstissä ");
    a.varaus = 2;
    a.sarakkeet = {{2.0, QStringLiteral("Lasku"), false},
                   {1.9, QStringLiteral("Laskun pvm"), false},
                   {1.9, QStringLiteral("Eräpäivä"), false},
                   {2.2, QStringLiteral("Avoinna ") + fe_Rahayksikko(), true},
                   {1.3, QStringLiteral("Ylipäiviä"), true},
                   {1.6, QStringLiteral("Korko"), true},
                   {2.3, QStringLiteral("Korko+avoin"), true},
                   {3.5, QStringLiteral("Viitenumero"), true}};
    RsAsiakirjanNimet(a, QStringLiteral("TILIOTE"), QStringLiteral("Tiliote"), 0);
    a.rivikohta = 309;
    a.siirtokohta = 310;
    a.laskentakohta = 286;
    a.otsikot = &TulostaTilioteotsikot;
    a.summarivi = &TulostaTilioteSummarivi;
    a.asiakas = RsAsiakasKortilta();
    a.tekstiAsetus = [](RsTuloste&) { return QStringLiteral("TILIOTETEKSTI"); };
    a.tekstiAsetukset = [](RsTuloste&) { return QStringList{QStringLiteral("TILIOTETEKSTI")}; };
    return a;
}

} // namespace

// Interest is open amount × yearly percent × days / 36500. For example 1000.00 open at 7.3 percent
// and 50 days late gives 1000 × 7.3 × 50 / 36500 = 10.00. A row with an empty due date keeps 0
// days and so gets no interest.
RsRivinArvot RsRivinLaskenta(const jet::Recordset& rivi)
{
    RsRivinArvot r;
    r.avoin = fe_yleisvalVariant(rivi(QStringLiteral("Avoinna mk")).Value());
    const QString era = rivi(QStringLiteral("Eräpäivä")).Value().toStringOr();
    if (!era.isEmpty()) {
        // Both dates lose their time of day before the subtraction, so the difference is whole
        // days: due on the 1st and processed on the 15th gives 14. A due date still ahead gives a
        // negative difference, which becomes 0.
        const double ero = std::floor(vb::CDate(RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"))))
                           - std::floor(vb::CDate(era));
        r.paivat = ero > 0 ? int(ero) : 0;
    }
    // 36500 is 100 for the percent times 365 days. A negative open amount, such as a credit, would
    // give negative interest; the next line turns that into 0.
    const double korko = r.avoin * yleisVal(RsPerustieto(QStringLiteral("KORKOPROSENTTI"))) * r.paivat / 36500.0;
    r.korko = korko < 0 ? 0 : KaksDes(korko);
    return r;
}

// Printing and summing happen together, so call it once for each printed row or the sums grow
// twice. The interest summed is the one already rounded to cents, so the sum agrees with the
// interest printed on the rows.
void RsTulostaLaskunSarakkeet(RsTuloste& t, int sarake, const RsRivinArvot& r)
{
    const jet::Recordset& rs = t.valinta();
    t.sarakkeeseen(sarake, rs(QStringLiteral("Laskunnumero")).Value().toStringOr());
    t.sarakkeeseen(sarake + 1, rs(QStringLiteral("Laskun pvm")).Value().toStringOr());
    t.sarakkeeseen(sarake + 2, rs(QStringLiteral("Eräpäivä")).Value().toStringOr());
    t.sarakkeeseen(sarake + 3, RsSumma(r.avoin));
    t.sarakkeeseen(sarake + 4, QString::number(r.paivat));
    t.sarakkeeseen(sarake + 5, RsSumma(r.korko));
    t.sarakkeeseen(sarake + 6, RsSumma(r.avoin + r.korko));
    t.sarakkeeseen(sarake + 7, rs(QStringLiteral("Viitenumero")).Value().toStringOr());
    t.avoinSumma += r.avoin;
    t.korkoSumma += r.korko;
    t.yhteensaSumma += r.avoin + r.korko;
}

QString RsSumma(double arvo)
{
    return vb::Format(arvo, QStringLiteral("###########0.00"));
}

// With TILIOTE and Tiliote the codes become TILIOTERIVI, TILIOTEOTSIKOT and @000TILIOTERIVI, and
// the row's report name TulostaTilioterivi. The offsets 3, 5 and 6 are the places of open,
// interest and total in RsTulostaLaskunSarakkeet and must change with it.
void RsAsiakirjanNimet(RsAsiakirja& a, const QString& koodi, const QString& nimi, int sarake,
                       std::function<void(RsTuloste&)> alku)
{
    a.rivikoodi = koodi + QStringLiteral("RIVI");
    a.otsikkokoodi = koodi + QStringLiteral("OTSIKOT");
    a.merkkikoodi = QStringLiteral("@000") + a.rivikoodi;
    a.avoinSarake = sarake + 3;
    a.korkoSarake = sarake + 5;
    a.yhteensaSarake = sarake + 6;
    a.rivinimi = QStringLiteral("Tulosta") + nimi + QStringLiteral("rivi");
    a.siirtonimi = QStringLiteral("Tulosta") + nimi + QStringLiteral("Siirtosummat");
    a.laskentanimi = QStringLiteral("Alusta") + nimi + QStringLiteral("Luvut");
    // The row printer holds its own copies of `sarake` and `alku`, so it can be called long after
    // this function has returned. The font size found on entry is put back after the row.
    a.rivi = [sarake, alku = std::move(alku)](RsTuloste& t) {
        auto& p = P();
        const double koko = p.FontSize();
        AsetaPerusfontti();
        if (alku)
            alku(t);
        RsTulostaLaskunSarakkeet(t, sarake, RsRivinLaskenta(t.valinta()));
        p.setFontSize(koko);
    };
}

void RsTulostin(int kohta, const char* nimi, const std::function<void()>& runko)
{
    kasitellen(runko, [&] {
        se_LopetaTyoVirheessa();
        raportoi(kohta, "KoRsTulosta", nimi, OsoitinPalautetaan);
    });
}

// The total is a parameter because it need not equal the sum of the rows; the statement passes
// that sum as it is.
void RsSummarivinSummat(RsTuloste& t, double yhteensa, double nosto, double koko)
{
    auto& p = P();
    const RsAsiakirja& a = t.asiakirja();
    p.setFontBold(true);
    const double y = p.CurrentY();
    // Vertical positions grow down the page, so subtracting `nosto` puts the rule above the text.
    const double viiva = y - nosto;
    const std::pair<int, double> arvot[] = {
        {a.avoinSarake, t.avoinSumma}, {a.korkoSarake, t.korkoSumma}, {a.yhteensaSarake, yhteensa}};
    for (const auto& [sarake, arvo] : arvot) {
        p.Line(t.vasen(sarake), viiva, t.oikea(sarake), viiva);
        // Drawing a line moves the printer's current position to the line's end, so the text line
        // is set again before each sum.
        p.setCurrentY(y);
        t.sarakkeeseen(sarake, RsSumma(arvo));
    }
    p.setFontSize(koko);
    p.setFontBold(false);
}

// A row without an open amount counts as within the limits. The explicit IS NULL test also keeps
// the condition true or false for such a row; a bare comparison would give NULL, and the row would
// then match neither the condition nor its negation.
QString RsAvoinRajoissa()
{
    const QString raja = QStringLiteral("922337203685477.5807");
    return QStringLiteral("([Avoinna mk] IS NULL OR ([Avoinna mk] >= -") + raja + QStringLiteral(" AND [Avoinna mk] <= ")
           + raja + QStringLiteral("))");
}

// Reads from the current row to the end and closes the set, so the caller cannot go on using it.
QStringList RsLaskunnumerot(jet::Recordset rs)
{
    QStringList numerot;
    for (; !rs.Eof(); rs.MoveNext())
        numerot << rs(QStringLiteral("Laskunnumero")).Value().toStringOr().trimmed();
    rs.Close();
    return numerot;
}

// The search moves the set to the row it finds, and the message takes the invoice number from
// there. A caller that goes on to print must return to the first row itself.
bool RsEraPaivaVirheellinen(jet::Recordset& valinta, bool tyhjaKay)
{
    valinta.FindFirst(tyhjaKay ? QStringLiteral("[Eräpäivä] <> '' AND NOT ISDATE([Eräpäivä])")
                               : QStringLiteral("NOT ISDATE([Eräpäivä])"));
    if (valinta.NoMatch())
        return false;
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Laskussa ") + valinta(QStringLiteral("Laskunnumero")).Value().toStringOr()
                      + QStringLiteral(" eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä tulostusta uudelleen."),
                  forms::vbOKOnly);
    return true;
}

void TulostaTilioteotsikot(RsTuloste& t)
{
    RsTulostin(308, "TulostaTilioteotsikot", [&] { t.otsikot(); });
}

void TulostaTilioteSummarivi(RsTuloste& t)
{
    RsTulostin(311, "TulostaTilioteSummarivi", [&] {
        auto& p = P();
        // The size is read before the basic font is set, so RsSummarivinSummat restores the size
        // that was in force on entry.
        const double koko = p.FontSize();
        AsetaPerusfontti();
        RsSummarivinSummat(t, t.yhteensaSumma, 0.1 * p.TextHeight(QStringLiteral("dq")), koko);
    });
}

void TulostaTilioteNyt(const QString& suodatin)
{
    kasitellen(
        [&] {
            jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta);
            // The filter has parentheses of its own, so an OR inside it cannot let in rows of
            // other states. The outer pair lets the limit condition be added with AND to the
            // whole.
            const QString valinta = QStringLiteral("SELECT * FROM Reskontra WHERE ((Tila = '1' OR Tila = '2' OR Tila = '7') AND (")
                                    + suodatin + QStringLiteral("))");
            EraAjonOhitettavat ohitettavat;
            // The same selection is read twice, with the limit condition negated and then as it
            // stands, so a row is either listed as skipped or printed.
            ohitettavat.rajojenYli =
                RsLaskunnumerot(kanta.OpenRecordset(valinta + QStringLiteral(" AND NOT ") + RsAvoinRajoissa()));
            jet::Recordset rs = kanta.OpenRecordset(valinta + QStringLiteral(" AND ") + RsAvoinRajoissa());
            if (rs.Eof()) {
                // When nothing can be printed but some rows were past the limits, the message
                // about no open invoices would be untrue; only the skipped ones are told.
                if (ohitettavat.rajojenYli.isEmpty())
                    forms::MsgBox(QStringLiteral("Ei kyseisenlaisia avoimia laskuja"), forms::vbOKOnly);
                fe_KerroOhitetut(ohitettavat);
                return;
            }
            // A due date such as "heti" would stop the row printer halfway.
            if (RsEraPaivaVirheellinen(rs, true))
                return;
            // The due date check has moved the set's position, so printing must start again from
            // the first row.
            rs.MoveFirst();
            if (!fe_AloitaTulostus())
                return;
            const RsAsiakirja a = tiliote();
            RsTuloste t(a, rs);
            // The skipped invoices are told only when the printout reports success.
            if (t.tulosta())
                fe_KerroOhitetut(ohitettavat);
        },
        [&] {
            se_LopetaTyoVirheessa();
            raportoi(307, "KoRsTulosta", "TulostaTiliote", OsoitinPalautetaan);
        });
}

void se_KytkeTiliotteet()
{
    TulostaTiliote.aseta(&TulostaTilioteNyt);
}

} // namespace kolvek
