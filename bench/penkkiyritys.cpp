/*
 * Builds a made-up company on disk for the benchmarks and supplies the main function that runs
 * them. Constructing Yritys points the program's global folder variables at a temporary folder,
 * has the program write its settings, then fills the card files those settings name. Billing
 * databases come later from laskutuskanta: the program creates the file, and Laskutustaytto writes
 * the rows through prepared statements inside one transaction. Amounts come from rivi(), a pure
 * function of invoice, row and product count, which loppusumma() repeats so that expected totals
 * need no reading. The remaining helpers put the program's windows, registers and dialogs into the
 * state a benchmark needs.
 */
#include "penkkiyritys.h"

#include "raakasqlite.h"

#include "einvoicing/finvoice/frmXmlFinvoice.h"
#include "invoicing/database/laskutuskanta.h"
#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virheraportti.h"
#include "shared/state/ohjelmatila.h"
#include "shell/settings/perustiedot.h"
#include "shell/settings/rsperustiedot.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <variant>

namespace penkki {

namespace {

// Adds nothing to MdiForm except the form name.
class frmPaa : public forms::MdiForm {
public:
    frmPaa() : MdiForm(QStringLiteral("frmMDI")) {}
};

// A benchmark on a half-made data set measures nothing: stop at once.
[[noreturn]] void keskeyta(sqlite3* h, const char* mita)
{
    // sqlite3_errmsg describes the latest call on the handle, so this has to run right after the
    // one that failed. The abort skips destructors, so a Kirjoitus in progress does not commit its
    // rows.
    std::fprintf(stderr, "penkkiyritys: %s: %s\n", mita, sqlite3_errmsg(h));
    std::abort();
}

void suorita(sqlite3* h, const char* sql)
{
    // No message pointer is asked for, because keskeyta takes the text from the handle; the SQL
    // itself serves as the label.
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        keskeyta(h, sql);
}

// Stands for SQL NULL. An empty QByteArray is a different value: it is bound as text of length
// zero.
struct Tyhja {};
using Arvo = std::variant<Tyhja, QByteArray, double>;

// One prepared INSERT, bound by position and run once per row.
class Lisays {
public:
    // A failed prepare aborts, so an existing Lisays holds a usable statement.
    Lisays(sqlite3* h, const QString& sql) : m_h(h)
    {
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &m_s, nullptr) != SQLITE_OK)
            keskeyta(h, "prepare");
    }
    // The statement belongs to a connection, so a Lisays has to be declared after its Kirjoitus:
    // destruction in reverse order then finalizes it before the commit and before the connection
    // is let go.
    ~Lisays() { sqlite3_finalize(m_s); }
    // A copy would finalize the same statement twice.
    Lisays(const Lisays&) = delete;
    Lisays& operator=(const Lisays&) = delete;

    // Values go in the order of the columns given to lisayslause, one for each. SQLite keeps old
    // bindings over a reset, so a list that is too short would silently repeat the previous row's
    // values in the last columns.
    void aja(std::initializer_list<Arvo> arvot)
    {
        int i = 0;
        for (const Arvo& a : arvot) {
            // SQLite numbers its parameters from 1, hence the step before the first bind.
            ++i;
            if (const auto* t = std::get_if<QByteArray>(&a))
                sqlite3_bind_text(m_s, i, t->constData(), int(t->size()), SQLITE_TRANSIENT);
            else if (const auto* d = std::get_if<double>(&a))
                sqlite3_bind_double(m_s, i, *d);
            else
                sqlite3_bind_null(m_s, i);
        }
        // An INSERT returns no rows, so SQLITE_DONE is the one successful outcome here.
        if (sqlite3_step(m_s) != SQLITE_DONE)
            keskeyta(m_h, "insert");
        // Without the reset the next row's binds would be refused, since a statement that has been
        // stepped takes no new values.
        sqlite3_reset(m_s);
    }

private:
    sqlite3* m_h;
    sqlite3_stmt* m_s = nullptr;
};

// Table Maksuehdot with Koodi and Teksti gives INSERT INTO [Maksuehdot] ([Koodi],[Teksti]) VALUES
// (?,?). The brackets admit names with spaces, hyphens and signs, such as Y-tunnus or a-hinta.
QString lisayslause(const char* taulu, std::initializer_list<const char*> sarakkeet)
{
    QStringList nimet, paikat;
    for (const char* s : sarakkeet) {
        nimet << QStringLiteral("[%1]").arg(QString::fromUtf8(s));
        paikat << QStringLiteral("?");
    }
    // Passing the three strings to one arg call replaces the markers in a single pass, so the
    // percent sign in a column such as "alv %" cannot be taken for a marker.
    return QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
        .arg(QString::fromUtf8(taulu), nimet.join(u','), paikat.join(u','));
}

// The result is text, so a number passed through here is stored by Lisays as text, while a plain
// double is bound as a number.
QByteArray luku(qint64 n)
{
    return QByteArray::number(n);
}

// Halves round away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double senteiksi(double x)
{
    return std::round(x * 100) / 100;
}

// Invoice i of a share: the i at which the running count of the share
// steps up, so that 0.1 is every tenth and 0.25 every fourth.
bool osuuteen(int i, double osuus)
{
    // With 0.1, invoice 9 gives floor 0 and invoice 10 gives floor 1, so 10 is in the share. A
    // share of 0 takes no invoice and a share of 1 takes them all.
    return std::floor(i * osuus) != std::floor((i - 1) * osuus);
}

// Day and month carry no leading zeros, as in 5.3.2025; raaka::paivaksi takes such text apart by
// its dots.
QByteArray paivays(const QDate& d)
{
    return luku(d.day()) + '.' + luku(d.month()) + '.' + luku(d.year());
}

// Prices run from 10 to 19 in whole units: product 27 costs 17 and product 30 costs 10. Card file
// and invoice rows both use this, so they agree.
double myyntihinta(int p)
{
    return 10 + p % 10;
}

// Rows count from 0, so a five-row invoice has four rows at 22 and its last at 17. A shorter
// invoice has 22 alone.
double alvProsentti(int r)
{
    return r % 5 == 4 ? 17 : 22;
}

// netto is before tax and brutto after it; alv is already rounded to cents.
struct Rivi {
    int tuote;
    double maara, netto, alvProsentti, alv, brutto;
};

// Invoice 1, row 4, with 20 products: product 12, quantity 5, price 12, net 60, tax 17 % or 10.20,
// gross 70.20. lasku() and loppusumma() both build on this, so a change here moves the stored rows
// and the expected totals together.
Rivi rivi(int i, int r, int tuotteita)
{
    Rivi x;
    x.tuote = rivinTuote(i, r, tuotteita);
    x.maara = 1 + r;
    x.netto = x.maara * myyntihinta(x.tuote);
    x.alvProsentti = alvProsentti(r);
    // Rounding happens per row, before summing, so that the header total equals the sum of the row
    // amounts as stored.
    x.alv = senteiksi(x.netto * x.alvProsentti / 100);
    x.brutto = x.netto + x.alv;
    return x;
}

// The engine's own handle on a file the layer made, so that its collations
// are in force; one transaction for everything written.
class Kirjoitus {
public:
    explicit Kirjoitus(const QString& polku) : m_yhteys(jet::sql::Connection::open(polku, false, false))
    {
        // Without an open transaction SQLite would commit after each INSERT, which is what makes
        // mass insertion slow.
        suorita(h(), "BEGIN");
    }
    // The rows become visible to other connections at this point, so the object has to be gone
    // before anyone reads the file. A failed commit aborts the run.
    ~Kirjoitus() { suorita(h(), "COMMIT"); }
    sqlite3* h() const { return m_yhteys->handle(); }

private:
    std::shared_ptr<jet::sql::Connection> m_yhteys;
};

// Takes the CREATE statements in order, so a table has to come before its index.
void luoKortisto(const QString& polku, const QStringList& lauseet)
{
    jet::Database db = jet::CreateDatabase(polku, kolvek::JetKieliasetus);
    for (const QString& l : lauseet)
        db.Execute(l);
    // Closed here because the caller next opens the same file through a Kirjoitus of its own.
    db.Close();
}

void taytaAsiakkaat(const QString& polku, const Kortistot& k)
{
    QStringList lauseet{kolvek::fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), kolvek::AsiakkaatSarakkeet()),
                        QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))")};
    // The index exists before the rows do, so the inserts below keep it up to date as they go.
    if (k.indeksit)
        lauseet << QStringLiteral("CREATE INDEX Numero ON Asiakkaat (Numero)");
    luoKortisto(polku, lauseet);
    Kirjoitus kirjoitus(polku);
    Lisays ehto(kirjoitus.h(), lisayslause("Maksuehdot", {"Koodi", "Teksti"}));
    for (const auto& [koodi, teksti] : k.maksuehdot.isEmpty() ? kolvek::OletusMaksuehdot() : k.maksuehdot)
        ehto.aja({koodi.toUtf8(), teksti.toUtf8()});
    Lisays asiakas(kirjoitus.h(), lisayslause("Asiakkaat", {"Numero", "Nimi", "Osoite", "Paikka", "Puhelin",
                                                           "Maksuehto", "Alennus", "Koodirivi", "Y-tunnus"}));
    // The name "Asiakas i Oy" is written again by lasku() and counted on by ykkosellaAlkavia(), so
    // the three have to change together. With no customers the tables are still there, with the
    // payment terms filled in.
    for (int i = 1; i <= k.asiakkaita; ++i)
        asiakas.aja({asiakasnumero(i).toUtf8(), "Asiakas " + luku(i) + " Oy", "Katu " + luku(i),
                     QByteArray("00100 Helsinki"), QByteArray("09 123 4567"), QByteArray("1"), 0.0,
                     QByteArray("FI2112345600000785 + NDEAFIHH"), QByteArray("1234567-1")});
}

void taytaTuotteet(const QString& polku, const Kortistot& k)
{
    QStringList lauseet{kolvek::fe_KortistonLuontilause(QStringLiteral("Tuotteet"), kolvek::TuotteetSarakkeet())};
    if (k.indeksit)
        lauseet << QStringLiteral("CREATE INDEX Tuotenumero ON Tuotteet (Tuotenumero)");
    luoKortisto(polku, lauseet);
    Kirjoitus kirjoitus(polku);
    Lisays tuote(kirjoitus.h(), lisayslause("Tuotteet", {"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "Ostohinta",
                                                        "Myyntihinta", "ALVkoodi", "Varastossa kpl"}));
    // The purchase price stays 5 below the selling price. Group, name and price follow the same
    // formulas as the invoice rows; the tax rate does not, since a row takes its rate from its
    // position and not from the card's 22.
    for (int p = 1; p <= k.tuotteita; ++p)
        tuote.aja({tuotenumero(p).toUtf8(), "R" + luku(p % 20), "Tuote " + luku(p), QByteArray("kpl"),
                   5.0 + p % 10, myyntihinta(p), 22.0, 1000.0});
}

// Writes the billing database's rows; the file exists, empty.
class Laskutustaytto {
public:
    // Prepares the four INSERT statements once for the whole run. The column lists here and the
    // value lists in lasku() and reskontrarivi() match by position alone, so a column added to one
    // needs its value at the same place in the other.
    Laskutustaytto(const QString& polku, const Laskutus& l, const Kortistot& k)
        : m_l(l), m_k(k), m_kirjoitus(polku), m_istunto(QByteArray("1.1.") + luku(l.vuosi) + " 8:00"),
          m_otsikko(h(), lisayslause("Laskuotsikot",
                                     {"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä", "Asiakasnumero",
                                      "Laskutusnimi", "Laskutusosoite", "Laskutuspaikka", "Maksuehto", "Eräpäivä",
                                      "Viitenumero", "Huomautusaika", "Viivekorko", "Ale mk", "Loppusumma"})),
          m_rivi(h(), lisayslause("Tuoterivit", {"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä",
                                                 "Asiakasnumero", "Tuotenumero", "Tuoteryhmä", "Nimike", "Määrä",
                                                 "Yksikkö", "a-hinta", "yhteensä mk", "ale mk", "netto mk", "alv %",
                                                 "alv mk", "brutto mk", "kp-tili", "Järjestys"})),
          m_alv(h(), lisayslause("ALV-erittely", {"Istunto", "Laskuntunniste", "Laskunnumero", "Päivämäärä",
                                                  "Asiakasnumero", "Kanta 1: peruste", "Kanta 1: vero",
                                                  "Kanta 1: brutto", "Kanta 2: peruste", "Kanta 2: vero",
                                                  "Kanta 2: brutto", "Yhteensä: peruste", "Yhteensä: vero",
                                                  "Yhteensä: brutto"})),
          m_resk(h(), lisayslause("Reskontra",
                                  {"Istunto", "Laskuntunniste", "Reskontratunniste", "Tila", "Asiakasnumero",
                                   "Laskunnumero", "Viitenumero", "Laskun pvm", "Eräpäivä", "Laskutettu mk",
                                   "Avoinna mk", "Asiakkaan nimi", "Monesko karhu", "Karhupäivä",
                                   "Suorituksen tositenumero", "Viimeisin suorituspäivä", "Viimeisin suoritus mk",
                                   "Suoritusta mk", "Ylikorkoa mk", "Kassa-alea mk", "Pankkitili",
                                   "Suorituksen istunto", "Kassa-ale tili"}))
    {
    }

    void kaikki()
    {
        for (int i = 1; i <= m_l.laskuja; ++i)
            lasku(i);
        // Advance payments take identifiers after the last invoice's: with 1000 invoices the first
        // one is 1001.
        for (int n = 1; n <= m_l.ennakoita; ++n) {
            // Customers are taken in turn, starting over after the last. Without customers the
            // number falls back to 1, which also avoids a modulo by zero.
            const int asiakas = m_k.asiakkaita > 0 ? (n - 1) % m_k.asiakkaita + 1 : 1;
            // Nothing is invoiced and the open amount is negative, between -10 and -99: the first
            // payment is -11, the 89th -99 and the 90th -10.
            Reskontrarivi r{luku(m_l.laskuja + n), "7", asiakasnumero(asiakas).toUtf8(), "ENSU", QByteArray(),
                            QByteArray(), QByteArray(), 0, -(10.0 + n % 90)};
            r.nimi = "Asiakas " + luku(asiakas) + " Oy";
            reskontrarivi(r);
        }
    }

private:
    // One ledger row before it is bound. maksettu decides whether the payment columns get values
    // or NULL, separately from the status code in tila.
    struct Reskontrarivi {
        QByteArray tunniste, tila, asiakas, numero, viite, pvm, era;
        double laskutettu, avoinna;
        bool maksettu = false;
        QByteArray nimi = {};
    };

    sqlite3* h() const { return m_kirjoitus.h(); }

    // Writes the rows, the header and the tax breakdown, then the ledger rows that the chosen
    // Reskontra asks for. Several ledger rows may share one invoice identifier.
    void lasku(int i)
    {
        const bool kuitti = osuuteen(i, m_l.kuitteja);
        const bool alennettu = osuuteen(i, m_l.alennettuja);
        const QByteArray tunniste = luku(i);
        // With first number 1 and a receipt share of 0.1, invoice 10 is numbered 10K.
        const QByteArray numero = luku(m_l.ensimmainenNumero + i - 1) + (kuitti ? "K" : "");
        // Days stop at 28 so that the date is valid in February too. Spread over the year, invoice
        // 30 falls on 2 June: month 1 + 29 % 12, day 1 + 29 % 28.
        const QDate pvm(m_l.vuosi, m_l.kuukausi ? m_l.kuukausi : 1 + (i - 1) % 12, 1 + (i - 1) % 28);
        const QByteArray paiva = paivays(pvm);
        // Calendar arithmetic, so an invoice of 28 December falls due on 11 January of the next
        // year.
        const QByteArray era = paivays(pvm.addDays(14));
        const int asiakas = m_k.asiakkaita > 0 ? (i - 1) % m_k.asiakkaita + 1 : 1;
        const QByteArray asno = asiakasnumero(asiakas).toUtf8();
        const QByteArray nimi = "Asiakas " + luku(asiakas) + " Oy";
        const QByteArray viite = viitenumero(i).toUtf8();
        const double summa = loppusumma(i, m_l.rivejaLaskulla, m_k.tuotteita, alennettu);

        if (!m_l.vainReskontra) {
            double peruste[2] = {0, 0}, vero[2] = {0, 0};
            for (int r = 0; r < m_l.rivejaLaskulla; ++r) {
                const Rivi x = rivi(i, r, m_k.tuotteita);
                // Exact comparison of doubles works because alvProsentti() returns the whole
                // numbers 22 and 17 untouched.
                const int kanta = x.alvProsentti == 22 ? 0 : 1;
                peruste[kanta] += x.netto;
                vero[kanta] += x.alv;
                m_rivi.aja({m_istunto, tunniste, numero, paiva, asno, tuotenumero(x.tuote).toUtf8(),
                            "R" + luku(x.tuote % 20), "Tuote " + luku(x.tuote), x.maara, QByteArray("kpl"),
                            myyntihinta(x.tuote), x.netto, 0.0, x.netto, x.alvProsentti, x.alv, x.brutto,
                            r % 5 == 3 ? Arvo(QByteArray("3100")) : Arvo(Tyhja{}), luku(r + 1)});
            }
            m_otsikko.aja({m_istunto, tunniste, numero, paiva, asno, nimi, "Katu " + luku(asiakas),
                           QByteArray("00100 HELSINKI"), QByteArray("14 vrk netto"), era, viite,
                           QByteArray("14 vrk"), QByteArray("10 %"), alennettu ? 10.0 : 0.0, summa});
            // The breakdown adds up the rows before the discount, so on a discounted invoice its
            // gross total is 10 above the header's total.
            m_alv.aja({m_istunto, tunniste, numero, paiva, asno, peruste[0], vero[0], peruste[0] + vero[0],
                       peruste[1], vero[1], peruste[1] + vero[1], peruste[0] + peruste[1], vero[0] + vero[1],
                       peruste[0] + peruste[1] + vero[0] + vero[1]});
        }

        // Starts as a fully open row; the branches below change the status and the open amount,
        // while the invoiced amount stays whole.
        Reskontrarivi r{tunniste, "1", asno, numero, viite, paiva, era, summa, summa};
        r.nimi = nimi;
        switch (m_l.reskontra) {
        case Reskontra::Ei:
            return;
        case Reskontra::Avoin:
            reskontrarivi(r);
            return;
        case Reskontra::Maksettu:
            break;
        }
        // With avoimia 0.2 and 1000 invoices, numbers 1 to 200 stay open. Of these the even ones
        // are half paid with status 2, yet their payment columns stay NULL because maksettu is not
        // set.
        if (i <= std::lround(m_l.avoimia * m_l.laskuja)) {
            if (i % 2 == 0) {
                r.tila = "2";
                r.avoinna = senteiksi(summa / 2);
            }
            reskontrarivi(r);
            return;
        }
        // History rows are copied before r is marked paid, so they carry half the sum as open and
        // no payment data. An odd invoice gets one and an even invoice two.
        if (m_l.historia) {
            Reskontrarivi historia = r;
            historia.tila = "4";
            historia.avoinna = senteiksi(summa / 2);
            for (int n = i % 2 ? 1 : 2; n > 0; --n)
                reskontrarivi(historia);
        }
        r.tila = "3";
        r.avoinna = 0;
        r.maksettu = true;
        reskontrarivi(r);
    }

    // A paid row: every tenth paid 5 over, every seventh with a cash discount.
    void reskontrarivi(const Reskontrarivi& r)
    {
        const int i = r.tunniste.toInt();
        const Arvo ei = Tyhja{};
        // Invoice 70 meets both conditions: it is paid 5 over and also has the 1.25 discount. The
        // overpayment goes into the latest payment column, not into the paid total.
        const double maksu = r.laskutettu + (i % 10 == 0 ? 5 : 0);
        // The ledger identifier is a running count over all rows written, history and advance
        // payments included, so it stays unique where the invoice identifier repeats.
        m_resk.aja({m_istunto, r.tunniste, luku(++m_reskontrarivit), r.tila, r.asiakas, r.numero, r.viite, r.pvm,
                    r.era, r.laskutettu, r.avoinna, r.nimi.isEmpty() ? Arvo(ei) : Arvo(r.nimi), QByteArray("0"),
                    QByteArray(), r.maksettu ? Arvo(luku(5000 + i)) : ei, r.maksettu ? Arvo(r.pvm) : ei,
                    r.maksettu ? Arvo(maksu) : ei, r.maksettu ? Arvo(r.laskutettu) : ei, r.maksettu ? Arvo(0.0) : ei,
                    r.maksettu ? Arvo(i % 7 == 0 ? 1.25 : 0.0) : ei, r.maksettu ? Arvo(QByteArray("1910")) : ei,
                    r.maksettu ? Arvo(QByteArray("S")) : ei, r.maksettu ? Arvo(QByteArray("3500")) : ei});
    }

    // Held by reference, so the caller's two structures have to outlive this object.
    const Laskutus& m_l;
    const Kortistot& m_k;
    // Has to stay above the four statements: members are built in this order, so h() is ready when
    // they are prepared, and destroyed in reverse, so they are finalized before the commit.
    Kirjoitus m_kirjoitus;
    QByteArray m_istunto;
    Lisays m_otsikko, m_rivi, m_alv, m_resk;
    qint64 m_reskontrarivit = 0;
};

} // namespace

QString asiakasnumero(int i)
{
    return QString::number(1000 + i);
}

QString tuotenumero(int p)
{
    return QString::number(1000 + p);
}

// Invoice 3, row 2, with 100 products: 21 + 262 = 283, remainder 83, product 84. With no products
// the numbers run from 1 to 1000 instead of dividing by zero.
int rivinTuote(int i, int r, int tuotteita)
{
    return (i * 7 + r * 131) % (tuotteita > 0 ? tuotteita : 1000) + 1;
}

QString viitenumero(int i)
{
    return QString::number(100000 + i);
}

// Invoice 1 with one row and 20 products is 21.96, or 11.96 discounted. The last rounding removes
// the binary error gathered in the sum; with no rows the result is 0, or -10 with the discount.
double loppusumma(int i, int rivejaLaskulla, int tuotteita, bool alennettu)
{
    double summa = 0;
    for (int r = 0; r < rivejaLaskulla; ++r)
        summa += rivi(i, r, tuotteita).brutto;
    return senteiksi(summa - (alennettu ? 10 : 0));
}

Mittakaava mittakaava(int laskuja)
{
    // Whole-number division: 10000 invoices give 500 customers, 100 products and 200 advance
    // payments. The lower bound of 1 keeps a small run, say 40 invoices, from having no product.
    Mittakaava m;
    m.kortistot.asiakkaita = std::max(1, laskuja / 20);
    m.kortistot.tuotteita = std::max(1, laskuja / 100);
    m.laskutus.laskuja = laskuja;
    m.laskutus.kuitteja = 0.1;
    m.laskutus.alennettuja = 0.1;
    m.laskutus.reskontra = Reskontra::Maksettu;
    m.laskutus.avoimia = 0.2;
    m.laskutus.historia = true;
    m.laskutus.ennakoita = laskuja / 50;
    return m;
}

int koko(int oletus)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KOLVEK_N", &ok);
    // Text that is no number, zero and negative values all fall back to the default.
    return ok && n > 0 ? n : oletus;
}

// Steps back over receipts at the end: ten invoices from number 1 with a share of 0.1 end in 10K,
// so the answer is 9.
int suurinNumero(const Laskutus& l)
{
    int i = l.laskuja;
    while (i > 0 && osuuteen(i, l.kuitteja))
        --i;
    return l.ensimmainenNumero + i - 1;
}

// The globals are set for the whole process and outlast this object, while its temporary folder
// goes with it, so keep the Yritys alive as long as the program uses its files. A second one
// redirects the globals to itself.
Yritys::Yritys(const Kortistot& kortistot) : m_kortistot(kortistot)
{
    const QString juuri = m_juuri.path() + u'/';
    QDir().mkpath(juuri + QStringLiteral("yritys"));
    QDir().mkpath(juuri + QStringLiteral("tmp"));
    kolvek::OhjelmaKansio = juuri;
    kolvek::YritysKansio = kansio();
    kolvek::TilapaisKansio = juuri + QStringLiteral("tmp/");
    kolvek::YritysNimi = QStringLiteral("Acme Oy");
    kolvek::YrityksenRahayksikko = QStringLiteral("EURO");
    kolvek::LuoOletusPerustiedot();
    kolvek::LuoOletusRsPerustiedot();
    // The path comes from the settings, so the defaults have to be written first.
    taytaAsiakkaat(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")), m_kortistot);
    taytaTuotteet(kolvek::Perustieto(QStringLiteral("TUOTTEET")), m_kortistot);
}

QString Yritys::kansio() const
{
    return m_juuri.path() + QStringLiteral("/yritys/");
}

QString Yritys::laskutuskanta(const Laskutus& laskutus, const QString& nimi) const
{
    const QString polku = kansio() + nimi;
    // A second call with the same name replaces the earlier database.
    QFile::remove(polku);
    if (!kolvek::LuoSaveTietokantaNyt(polku))
        std::abort();
    // The temporary is destroyed at the end of this statement, which commits the rows before the
    // path is returned.
    Laskutustaytto(polku, laskutus, m_kortistot).kaikki();
    return polku;
}

void Yritys::avaaLaskuikkuna() const
{
    // The default shape has no invoices and no advance payments, so no row is written to the new
    // file.
    kolvek::LaskutusTietokannanPolku = laskutuskanta({});
    kolvek::LuoTuoteriviApuTietokantaNyt();
    naytaPaaikkuna();
    forms::get<kolvek::frmLasku>().Show();
}

void naytaPaaikkuna()
{
    forms::get<frmPaa>().Show();
}

// A window that is not found counts as not visible.
bool rekisterinIkkunatNakyvat()
{
    for (const char* nimi : {"frmRajattu", "frmSelaustila", "frmRivitila"}) {
        const forms::Form* f = forms::findForm(QString::fromLatin1(nimi));
        if (!f || !f->visible())
            return false;
    }
    return true;
}

// Needs a Yritys made beforehand, since the path is read from its settings. The mode is set before
// the words that go with it.
jet::Database asiakaskortistoKayttoon()
{
    kolvek::KortistoTila = QStringLiteral("asiakas");
    kolvek::AsetaSanatNyt();
    kolvek::KortistoTietokanta = kolvek::Perustieto(QStringLiteral("ASIAKKAAT"));
    kolvek::KortistoLahdetaulu = QStringLiteral("Asiakkaat");
    return jet::OpenDatabase(kolvek::KortistoTietokanta);
}

// Of 12 customers the numbers 1, 10, 11 and 12 match, so the answer is 4.
int ykkosellaAlkavia(int asiakkaita)
{
    int n = 0;
    for (int i = 1; i <= asiakkaita; ++i)
        n += QString::number(i).startsWith(u'1');
    return n;
}

void suljeKortisto()
{
    // Forms go first, so that none is still open when the databases close. KortistoRs is a global
    // and is therefore emptied by hand.
    forms::detail::discardAllForms();
    jet::CloseAllDatabases();
    kolvek::KortistoRs = jet::Recordset();
}

kolvek::LaskPvkAsetukset tuoteriveittainAsetukset(const QString& alku, const QString& loppu, const QString& polku)
{
    kolvek::LaskPvkAsetukset a;
    a.alku = alku;
    a.loppu = loppu;
    a.ekaTosite = 1;
    a.tositelaji = QStringLiteral("MY");
    a.myyntisaamiset = QStringLiteral("1500");
    a.kateismyynti = QStringLiteral("1700");
    // The empty string holds its place, so that the accounts after it keep their index.
    a.amnTili = {QStringLiteral("3000"), QStringLiteral("3010"), QStringLiteral("3020"), QString(),
                 QStringLiteral("3040"), QStringLiteral("3050")};
    a.maTili = {QStringLiteral("2939"), QStringLiteral("2938"), QStringLiteral("2937"), QString()};
    a.kanta = {22, 17, 8, 0};
    a.tapa = kolvek::LaskPvkAsetukset::Tuoteriveittain;
    a.kustp = true;
    a.polku = polku;
    return a;
}

void finvoiceDialogilla(const QString& eka, const QString& vika, const QString& tiedosto)
{
    // The fields have to be filled before the press, which starts the work with whatever they
    // hold.
    auto& f = forms::get<kolvek::frmXmlFinvoice>();
    f.txtEkaLsno->setText(eka);
    f.txtVikaLsno->setText(vika);
    f.txtTiedosto->setText(tiedosto);
    f.txtSellerPartyIdentifier->setText(QStringLiteral("1234567-1"));
    f.txtSellerAccountIBAN(1)->setText(QStringLiteral("FI2112345600000785"));
    f.optEiToimenpiteita->setValue(true);
    f.cmdOK->press();
}

int aja(int argc, char** argv, const std::function<void()>& lopuksi)
{
    // Qt reads this while QApplication is being constructed, so it has to be set earlier. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A box nobody answers must not stop the run.
    forms::seams::enable(true);
    kolvek::se_AsetaVirheraportinKuuntelija([](const kolvek::Virheraportti& r) {
        std::fprintf(stderr, "virhe %d %s\n", r.kutsurivi, qPrintable(r.rutiini));
    });
    // QApplication has already taken its own options out of argv; an option that neither it nor
    // the benchmark library knows ends the run with 1, without calling lopuksi.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while the QApplication still exists, so lopuksi may still deal with forms.
    if (lopuksi)
        lopuksi();
    // A baseline whose work differed from the program's measured nothing.
    return raaka::hylattyja() > 0 ? 1 : 0;
}

} // namespace penkki
