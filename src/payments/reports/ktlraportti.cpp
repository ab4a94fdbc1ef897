/*
 * Copies the payment rows of a run from a work database into a fresh report database in the
 * company folder, then lays them out from there as a text file or a printed list. Two column
 * tables drive both layouts: one entry gives a column's SQL type, source index, heading, widths
 * and whether it is summed. Each report function builds a snapshot with raporttitaulu, passes it
 * with parallel per-column lists to a list writer and closes it. The writers of booked payments
 * then rewind the same snapshot for a summary. The company folder and the database paths come from
 * shared global state.
 */
#include "payments/reports/ktlraportti.h"

#include "payments/reader/ktlrivit.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/printer/printerobject.h"
#include "platform/printer/savedstate.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/textfile.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/luettelotulostus.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/pyoristys.h"
#include "shared/values/valuutta.h"
#include "shell/settings/rsperustiedot.h"

namespace kolvek {

namespace {

const char* const Moduuli = "RsKTL";
// Measured with TextHeight as a sample: one letter reaches above the small letters, the other
// below the base line.
const QString Naytemerkit = QStringLiteral("dq");

// One report column. The order of the entries is also the field order of the report table, so
// entry i, field i of the recordset and item i of the lists made by Raportti mean the same column.
// Names and headings hold UTF-8 letters and must be decoded as such; the types are plain ASCII.
struct Sarake {
    const char* nimi;
    const char* tyyppi;
    int lahde;   // KTL column, -1: the pay day
    const char* otsikko;
    int merkit;
    // Width on paper; 0 keeps the column off the paper while the text file still shows it.
    float cm;
    // Marks an amount: it is formatted with two decimals, totalled at the foot and set to the
    // right edge of its column.
    bool summa;
};

// On paper the columns and their gaps (KirjatutVali) end inside the
// printable width of A4 (about 20.1 cm): the reference column holds 20
// digits (2.84 cm in 8 pt), an amount column "123456,78".
constexpr float KirjatutVali = 0.15f;
// The twelve columns with a paper width take 16.7 cm and the eleven gaps of 0.15 cm between them
// 1.65 cm; from the left margin of 1.5 cm used by PaperilleKirjatut they end at 19.85 cm. A wider
// column has to be paid for elsewhere in the row. The text file shows all fourteen: 193 characters
// plus fourteen gaps of 2 make lines of 221.
const Sarake Kirjatut[] = {
    {"zAsiakas", "TEXT (13)", ktlAsiakas, "Asiakas", 13, 1.5f, false},
    {"zLsno", "TEXT (255)", ktlLaskunnumero, "Lsno", 10, 1.0f, false},
    {"zAvoinna", "DOUBLE", ktlAvoinnaMk, "Avoin", 15, 1.4f, true},
    {"zMaksupäivä", "DATETIME", -1, "Maksupäivä", 10, 1.5f, false},
    {"zMaksettu", "DOUBLE", ktlMarkkaa, "Maksettu", 15, 1.4f, true},
    {"zSuoritusta", "DOUBLE", ktlSuoritustaMk, "Suoritusta", 15, 1.4f, true},
    {"zKassaAle", "DOUBLE", ktlKassaAleksiMk, "K-ale", 15, 0.9f, true},
    {"zKorko", "DOUBLE", ktlYlikoroksiMk, "Korko", 15, 0.9f, true},
    {"zPerintäkulu", "DOUBLE", ktlPerintakuluksiMk, "Per.kulu", 15, 1.0f, true},
    {"zEnsu", "DOUBLE", ktlEnsuksiMk, "Ensu", 15, 1.4f, true},
    {"zAvoimeksi", "DOUBLE", ktlAvoimeksiMk, "Avoimeksi", 15, 1.4f, true},
    {"zViitenumero", "TEXT (20)", ktlViitenumero, "Viite", 20, 2.9f, false},
    {"zKassaPvm", "TEXT (255)", ktlKassaAlePvm, "KassaPvm", 10, 0.0f, false},
    {"zEräpäivä", "TEXT (255)", ktlErapaiva, "Eräpäivä", 10, 0.0f, false},
};

// Serves both the payments without an invoice and the repeated ones, as fe_KTLtaulunRivit turns
// either source table into KTLrivi rows with the same indexes.
const Sarake Loytymattomat[] = {
    {"zAsiakas", "TEXT (13)", ktlAsiakas, "Asiakas", 15, 3.5f, false},
    {"zViitenumero", "TEXT (20)", ktlViitenumero, "Viitenumero", 20, 5.0f, false},
    {"zMaksupäivä", "DATETIME", -1, "Maksupäivä", 10, 2.0f, false},
    {"zMaksettu", "DOUBLE", ktlMarkkaa, "Maksettu", 15, 3.0f, true},
};

// Turns a column table into the separate lists that the list writers take, all in table order. It
// holds a reference to the array, so the table must outlive it; the two tables above are static.
template <size_t N>
struct Raportti {
    const Sarake (&sarakkeet)[N];
    QStringList otsikot() const
    {
        QStringList t;
        for (const Sarake& s : sarakkeet)
            t << QString::fromUtf8(s.otsikko);
        return t;
    }
    std::vector<int> merkit() const
    {
        std::vector<int> t;
        for (const Sarake& s : sarakkeet)
            t.push_back(s.merkit);
        return t;
    }
    std::vector<float> cm() const
    {
        std::vector<float> t;
        for (const Sarake& s : sarakkeet)
            t.push_back(s.cm);
        return t;
    }
    // 1 for an amount column, 0 for the others. The report functions pass the same list as the
    // alignment flags, so the summed columns are also the right-aligned ones.
    std::vector<int> summat() const
    {
        std::vector<int> t;
        for (const Sarake& s : sarakkeet)
            t.push_back(s.summa ? 1 : 0);
        return t;
    }
};

QString yrityksen(const char* nimi)
{
    // The name is appended as it is, so YritysKansio has to end with its separator.
    return YritysKansio + QString::fromUtf8(nimi);
}

// Copies the source table's rows into the report table of a new report
// database; the rows are handed back as a snapshot.
template <size_t N>
jet::Recordset raporttitaulu(const char* kanta, const char* taulu, const QString& lahdekanta, const QString& lahde,
                             const Sarake (&sarakkeet)[N])
{
    const QString polku = yrityksen(kanta);
    // The rows wait in memory between the two databases: the inner block ends the use of the
    // source before the report database is made.
    std::vector<KTLrivi> rivit;
    {
        jet::Database apu = jet::OpenDatabase(lahdekanta);
        rivit = fe_KTLtaulunRivit(apu, lahde);
    }
    // Settles which date fills a column whose lahde is -1: ktlMaksupaiva when the setting is
    // exactly "kyllä", ktlKirjauspaiva for any other value. It is read once, so one report does
    // not mix the two.
    const bool maksupaivana = RsPerustieto(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ")) == QStringLiteral("kyllä");
    // Filled in one pass so that definitions, names and placeholders stay in step. Loytymattomat
    // gives the columns ([zAsiakas],[zViitenumero],[zMaksupäivä],[zMaksettu]) and the values
    // (?,?,?,?).
    QStringList maarat, nimet, paikat;
    for (const Sarake& s : sarakkeet) {
        maarat << QLatin1Char('[') + QString::fromUtf8(s.nimi) + QStringLiteral("] ") + QString::fromLatin1(s.tyyppi);
        nimet << QLatin1Char('[') + QString::fromUtf8(s.nimi) + QLatin1Char(']');
        paikat << QStringLiteral("?");
    }
    const QString nimi = QString::fromUtf8(taulu);
    // Table and column names are joined into the statement because SQL takes no parameters for
    // them; the payment values are bound to the question marks and need no quoting or number
    // formatting.
    const QString lisays = QStringLiteral("INSERT INTO [") + nimi + QStringLiteral("] (") + nimet.join(QLatin1Char(',')) +
                           QStringLiteral(") VALUES (") + paikat.join(QLatin1Char(',')) + QLatin1Char(')');
    // Made in a file of the program's own and renamed in: nothing standing
    // at the name is written through.
    se_TeeTyokantaPaikalleen(polku, [&](jet::Database& db) {
        db.Execute(QStringLiteral("CREATE TABLE [") + nimi + QStringLiteral("] (") + maarat.join(QLatin1Char(','))
                   + QLatin1Char(')'));
        // The rows go in as one transaction, which spares a commit for each insert. Commit comes
        // after the loop, when the last row is in.
        jet::Transaction tapahtuma(db);
        for (const KTLrivi& r : rivit) {
            QList<vb::Variant> arvot;
            // The values must follow the order of sarakkeet, as the names in lisays do.
            for (const Sarake& s : sarakkeet)
                arvot << (s.lahde < 0 ? r[maksupaivana ? ktlMaksupaiva : ktlKirjauspaiva] : r[size_t(s.lahde)]);
            db.Execute(lisays, arvot);
        }
        tapahtuma.Commit();
    });
    // Opened anew under the final name, where se_TeeTyokantaPaikalleen has put the finished file.
    jet::Database db = jet::OpenDatabase(polku);
    return db.OpenRecordset(QLatin1Char('[') + nimi + QLatin1Char(']'), jet::dbOpenSnapshot);
}

bool onkoRiveja(const QString& taulu)
{
    // Looks in the work database only. The reports of repeated references call fe_OnkoTietueita
    // themselves, because their rows are in KTLtuplaDB.
    return fe_OnkoTietueita(KTLapuDB, QLatin1Char('[') + taulu + QLatin1Char(']'));
}

// A missing file or key prints.
bool paperille(const char* avain)
{
    // The keys match the check box names in frmKTLpap, whose state file this is, so the two have
    // to be renamed together. Just the exact text "0" holds a report back.
    return fe_LueIniHiljaa(yrityksen("ktlpap.oma"), QString(), QString::fromLatin1(avain)) != QLatin1String("0");
}

QString tasattu(const QString& teksti, int leveys, bool oikealle)
{
    // Cuts and pads to exactly leveys characters, which keeps the columns in line. Right-aligned
    // text loses its beginning and left-aligned text its end: "1234567" in 5 characters gives
    // "34567" or "12345".
    return oikealle ? teksti.right(leveys).rightJustified(leveys) : teksti.left(leveys).leftJustified(leveys);
}

// The finished lines and one running total for each field; the total stays 0 for a field that is
// not summed.
struct Tekstilista {
    QStringList rivit;
    std::vector<double> summat;
};

// Headings, rows and sums of a text list (steps 2 to 5).
Tekstilista tekstilista(jet::Recordset& rs, const QStringList& otsikot, const std::vector<int>& leveydet,
                        const std::vector<int>& oikealle, const std::vector<int>& summattavat, int vali)
{
    Tekstilista t;
    // The field count of the recordset governs the loops, so the width, alignment and sum lists
    // need at least that many items. A missing heading just comes out blank, as value(i) then
    // gives an empty string.
    const int kentat = rs.Fields().Count();
    t.summat.assign(size_t(kentat), 0.0);
    // A gap follows each column, the last one too, and the rule covers it: widths 13 and 10 with a
    // gap of 2 give 27 dashes.
    int w = 0;
    for (int i = 0; i < kentat; ++i)
        w += leveydet[size_t(i)] + vali;
    const QString viiva(w, QLatin1Char('-'));
    const QString vali_(vali, QLatin1Char(' '));
    QString otsikkorivi;
    for (int i = 0; i < kentat; ++i)
        otsikkorivi += tasattu(otsikot.value(i), leveydet[size_t(i)], oikealle[size_t(i)] != 0) + vali_;
    t.rivit << viiva << otsikkorivi << viiva;
    // Bof and Eof together mean an empty recordset, in which MoveFirst has no record to go to. The
    // rewind lets a caller pass a recordset that has already been read.
    if (!(rs.Bof() && rs.Eof()))
        rs.MoveFirst();
    while (!rs.Eof()) {
        QString rivi;
        for (int i = 0; i < kentat; ++i) {
            const int leveys = leveydet[size_t(i)];
            const vb::Variant arvo = rs(i).Value();
            QString solu;
            // Null and empty text become blanks before any conversion to a number, so a missing
            // amount shows as empty and not as zero.
            if (arvo.isNull() || arvo.toStringOr().isEmpty()) {
                solu = QString(leveys, QLatin1Char(' '));
            } else if (summattavat[size_t(i)] != 0) {
                solu = tasattu(vb::formatNumber(arvo.toDoubleOr(), QStringLiteral("##############0.00")), leveys,
                               oikealle[size_t(i)] != 0);
                // The value is added as it is; KaksDes rounds once, on the finished total.
                t.summat[size_t(i)] += arvo.toDoubleOr();
            } else {
                solu = tasattu(vb::CStr(arvo), leveys, oikealle[size_t(i)] != 0);
            }
            rivi += solu + vali_;
        }
        t.rivit << rivi;
        rs.MoveNext();
    }
    // Columns without a sum get blanks of their width, so each total stands under its own column.
    // With no rows the list still has its headings and zero totals.
    QString summarivi;
    for (int i = 0; i < kentat; ++i) {
        const int leveys = leveydet[size_t(i)];
        summarivi += (summattavat[size_t(i)] != 0
                          ? tasattu(vb::formatNumber(KaksDes(t.summat[size_t(i)]), QStringLiteral("###########0.00")),
                                    leveys, oikealle[size_t(i)] != 0)
                          : QString(leveys, QLatin1Char(' '))) +
                     vali_;
    }
    t.rivit << viiva << summarivi;
    return t;
}

// One summary line: caption, number of payments and their sum. tyhja stands for an empty line, and
// both writers test it before they use the other fields.
struct Yhteenveto {
    QString otsikko;
    int kpl = 0;
    double summa = 0;
    bool tyhja = false;
};

// The summary of booked payments; the rows of Löytymättömät last.
std::vector<Yhteenveto> yhteenveto(jet::Recordset& rs)
{
    // Column i here is counted into line i of t, so the two lists must keep the same order and
    // length.
    const char* const sarakkeet[] = {"zMaksettu", "zSuoritusta", "zKassaAle", "zKorko", "zEnsu"};
    std::vector<Yhteenveto> t{{QStringLiteral("Reskontraan kirjattu suorituksia")},
                              {QStringLiteral("- joista suorituksiksi kirjattu")},
                              {QStringLiteral("- kassa-alennuksia hyväksytty")},
                              {QStringLiteral("- korkoja kirjattu")},
                              {QStringLiteral("- ennakkosuorituksia kirjattu")}};
    // The list writers have read rs to its end before they ask for the summary.
    if (!(rs.Bof() && rs.Eof()))
        rs.MoveFirst();
    while (!rs.Eof()) {
        for (size_t i = 0; i < std::size(sarakkeet); ++i) {
            const double v = rs(QString::fromUtf8(sarakkeet[i])).Value().toDoubleOr();
            // Zero and negative amounts are neither counted nor added: zKorko values 5, 0 and -2
            // give a count of 1 and a sum of 5. One payment can count on several lines, so the
            // counts do not add up to the number of rows.
            if (v > 0) {
                ++t[i].kpl;
                t[i].summa += v;
            }
        }
        rs.MoveNext();
    }
    // Sets the payments without an invoice apart from the five lines that come from rs.
    Yhteenveto tyhja;
    tyhja.tyhja = true;
    t.push_back(tyhja);
    Yhteenveto loytymattomat{QStringLiteral("Suoritusta vastaavaa laskua ei löydy reskontrasta")};
    jet::Database apu = jet::OpenDatabase(KTLapuDB);
    // These payments are not in rs, so they are counted in the work database. An aggregate query
    // without GROUP BY gives one row for an empty table too, with a count of 0 and a Null sum, so
    // l can be read without an Eof test.
    jet::Recordset l = apu.OpenRecordset(QStringLiteral("SELECT Count(*), Sum([Markkaa]) FROM [Löytymättömät]"),
                                         jet::dbOpenSnapshot);
    loytymattomat.kpl = int(l(0).Value().toDoubleOr());
    loytymattomat.summa = l(1).Value().toDoubleOr();
    t.push_back(loytymattomat);
    return t;
}

QString maara(double summa)
{
    // Trimmed so that no blank of the pattern is left in front of a small amount.
    return vb::formatNumber(KaksDes(summa), QStringLiteral("### ### ##0.00")).trimmed() + QLatin1Char(' ') +
           fe_Rahayksikko();
}

// The keys that give a text list a title line, the column lists' title.
const char* const Levyavaimet[] = {"KTLlöytymättömät", "KTLtuplat",        "kaikki",
                                   "avoimet",          "avoimet-per-pvm",  "erääntyneet",
                                   "suoritukset",      "myöhäiset",        "osoitteet",
                                   "as.myyntitilasto", "tuot.myyntitilasto"};

} // namespace

// The text files come before the paper lists. Each function makes its own report table, so none of
// them relies on what an earlier one left behind.
void TulostaKTLraportti()
{
    LevylleKirjatut();
    LevylleLoytymattomat();
    PaperilleKirjatut();
    PaperilleLoytymattomat();
}

// Asks neither "ktlpap.oma" nor whether KTL has rows: an empty KTL still gives a file with
// headings, zero totals and the summary.
void LevylleKirjatut()
{
    suojattu(0, Moduuli, "LevylleKirjatut", OsoitinPalautetaan, [] {
        const Raportti<std::size(Kirjatut)> r{Kirjatut};
        jet::Recordset rs = raporttitaulu("ktltulo1.tmp", "TulostaKTLkirjatut", KTLapuDB, QStringLiteral("KTL"), Kirjatut);
        std::vector<int> oikealle = r.summat();
        LuetteloLevylleKTLkirjatut(rs, r.otsikot(), r.merkit(), oikealle, r.summat(), 2);
        // Closed here because PaperilleKirjatut later puts a new database at the same name.
        rs.Close();
    });
}

void LevylleLoytymattomat()
{
    suojattu(0, Moduuli, "LevylleLoytymattomat", OsoitinPalautetaan, [] {
        // With no such payments, neither the report database nor the text file is made.
        if (!onkoRiveja(QStringLiteral("Löytymättömät")))
            return;
        const Raportti<std::size(Loytymattomat)> r{Loytymattomat};
        jet::Recordset rs = raporttitaulu("ktltulo2.tmp", "TulostaKTLlöytymättömät", KTLapuDB,
                                          QStringLiteral("Löytymättömät"), Loytymattomat);
        LuetteloLevylle(yrityksen("ktlrapo2.txt"), QStringLiteral("KTLlöytymättömät"), rs, r.otsikot(), r.merkit(),
                        r.summat(), r.summat(), 1);
        rs.Close();
    });
}

// Copies KTL again instead of using the table left by LevylleKirjatut, so it can be called alone.
// Of the last two figures given to the writer, 1.2 is the row spacing in line heights and 1.5 the
// left margin in centimetres.
void PaperilleKirjatut()
{
    suojattu(0, Moduuli, "PaperilleKirjatut", OsoitinPalautetaan, [] {
        if (!paperille("chkKirjatut"))
            return;
        const Raportti<std::size(Kirjatut)> r{Kirjatut};
        jet::Recordset rs = raporttitaulu("ktltulo1.tmp", "TulostaKTLkirjatut", KTLapuDB, QStringLiteral("KTL"), Kirjatut);
        LuetteloPaperilleKTLkirjatut(rs, r.otsikot(), r.cm(), r.summat(), r.summat(), KirjatutVali, 1.2f, 1.5f);
        rs.Close();
    });
}

void PaperilleLoytymattomat()
{
    suojattu(0, Moduuli, "PaperilleLoytymattomat", OsoitinPalautetaan, [] {
        // The option is tested first, so the database is not asked about a list that is switched
        // off.
        if (!paperille("chkLoytymattomat") || !onkoRiveja(QStringLiteral("Löytymättömät")))
            return;
        const Raportti<std::size(Loytymattomat)> r{Loytymattomat};
        jet::Recordset rs = raporttitaulu("ktltulo2.tmp", "TulostaKTLlöytymättömät", KTLapuDB,
                                          QStringLiteral("Löytymättömät"), Loytymattomat);
        LuetteloPaperille(QStringLiteral("KTLlöytymättömät"), rs, r.otsikot(), r.cm(), r.summat(), r.summat(), 0.2f,
                          1.2f, 1.5f);
        rs.Close();
    });
}

void LevylleTuplat()
{
    suojattu(0, Moduuli, "LevylleTuplat", OsoitinPalautetaan, [] {
        // The path is tested first: an empty one means there is no database to ask.
        if (KTLtuplaDB.isEmpty() || !fe_OnkoTietueita(KTLtuplaDB, QStringLiteral("[KTL]")))
            return;
        const Raportti<std::size(Loytymattomat)> r{Loytymattomat};
        jet::Recordset rs = raporttitaulu("ktltulo3.tmp", "TulostaKTLtuplat", KTLtuplaDB, QStringLiteral("KTL"), Loytymattomat);
        LuetteloLevylle(yrityksen("ktlrapo3.txt"), QStringLiteral("KTLtuplat"), rs, r.otsikot(), r.merkit(), r.summat(),
                        r.summat(), 1);
        rs.Close();
    });
}

// Unlike the other two paper reports it does not ask paperille, so "ktlpap.oma" cannot switch it
// off.
void PaperilleTuplat()
{
    suojattu(0, Moduuli, "PaperilleTuplat", OsoitinPalautetaan, [] {
        if (KTLtuplaDB.isEmpty() || !fe_OnkoTietueita(KTLtuplaDB, QStringLiteral("[KTL]")))
            return;
        const Raportti<std::size(Loytymattomat)> r{Loytymattomat};
        jet::Recordset rs = raporttitaulu("ktltulo3.tmp", "TulostaKTLtuplat", KTLtuplaDB, QStringLiteral("KTL"), Loytymattomat);
        LuetteloPaperille(QStringLiteral("KTLtuplat"), rs, r.otsikot(), r.cm(), r.summat(), r.summat(), 0.2f, 1.2f, 1.5f);
        rs.Close();
    });
}

void LuetteloLevylleKTLkirjatut(jet::Recordset& rs, const QStringList& otsikot, const std::vector<int>& leveydet,
                                const std::vector<int>& oikealle, const std::vector<int>& summattavat, int vali)
{
    suojattu(0, Moduuli, "LuetteloLevylleKTLkirjatut", OsoitinPalautetaan, [&] {
        QStringList rivit{QStringLiteral("Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan"),
                          QStringLiteral("Tiedosto: ") + KTLtiedosto};
        // rs is walked twice, here for the list and in yhteenveto for the summary, so it must
        // allow moving back to the first row; a snapshot does.
        rivit << tekstilista(rs, otsikot, leveydet, oikealle, summattavat, vali).rivit;
        rivit << QString() << QString() << QString();
        for (const Yhteenveto& y : yhteenveto(rs)) {
            if (y.tyhja) {
                rivit << QString();
                continue;
            }
            // Caption 50, count 10 and amount 15 characters make a line of 75. leftJustified pads
            // but does not cut, so a caption must stay within 50 to keep the figures in line; the
            // longest now has 49.
            rivit << y.otsikko.leftJustified(50) + (QString::number(y.kpl) + QStringLiteral(" kpl")).rightJustified(10) +
                         maara(y.summa).right(15).rightJustified(15);
        }
        vb::writeOwnLines(yrityksen("ktlrapo.txt"), rivit);
    });
}

void LuetteloLevylle(const QString& polku, const QString& avain, jet::Recordset& rs, const QStringList& otsikot,
                     const std::vector<int>& leveydet, const std::vector<int>& oikealle,
                     const std::vector<int>& summattavat, int vali)
{
    suojattu(0, Moduuli, "LuetteloLevylle", OsoitinPalautetaan, [&] {
        QStringList rivit;
        // A title is looked up just for the keys in Levyavaimet. For another key, or when
        // fe_LuettelonOtsikko gives nothing, the list starts straight from its rule.
        for (const char* a : Levyavaimet) {
            if (avain == QString::fromUtf8(a)) {
                if (const std::optional<QString> o = fe_LuettelonOtsikko(avain))
                    rivit << *o;
            }
        }
        rivit << tekstilista(rs, otsikot, leveydet, oikealle, summattavat, vali).rivit;
        vb::writeOwnLines(polku, rivit);
    });
}

// Draws the title, the file name and the column headings between two rules. It starts from a fixed
// height, 1.0 cm, and the caller goes on from the position it leaves, so the rows need no
// knowledge of the heading's height.
void LuettelonOtsPapKTLkirjatut(const QStringList& otsikot, const std::vector<float>& leveydet,
                                const std::vector<int>& oikealle, float vali, float vasen)
{
    printer::PrinterObject& p = printer::Printer();
    // Taken before the font grows to 14 points, so the space under the title is half a line of the
    // caller's font.
    const double korkeus = p.TextHeight(Naytemerkit);
    double y0 = 0;
    {
        // The title's size and boldness go back; its position stays.
        printer::SavedState tila(p);
        p.setCurrentY(1.0);
        p.setCurrentX(vasen);
        p.setFontBold(true);
        p.setFontSize(14);
        p.Print(QStringLiteral("Konekielisen tapahtumaluettelon kirjausraportti myyntireskontraan"));
        y0 = p.CurrentY() + 0.5 * korkeus;
    }
    p.setCurrentY(y0);
    p.setCurrentX(vasen);
    p.Print(QStringLiteral("Tiedosto: ") + KTLtiedosto);
    PiirraViiva(vasen);
    double x = vasen;
    // The headings share this height; printing one moves the position, so it is set again for each
    // column.
    const double y = p.CurrentY();
    for (int i = 0; i < otsikot.size() && size_t(i) < leveydet.size(); ++i) {
        const float leveys = leveydet[size_t(i)];
        // A column of width 0 is skipped here and in the rows alike, yet x passes through
        // fe_SeuraavaSarake for it in both places. That keeps headings and cells at equal
        // positions.
        if (leveys > 0) {
            p.setCurrentY(y);
            p.setCurrentX(fe_SolunPaikka(x, leveys, otsikot[i], oikealle[size_t(i)] != 0));
            TulostaSaraanMahtuen(vb::Variant(otsikot[i]), leveys);
        }
        x = fe_SeuraavaSarake(x, leveys, vali);
    }
    PiirraViiva(vasen);
}

void LuetteloPaperilleKTLkirjatut(jet::Recordset& rs, const QStringList& otsikot, const std::vector<float>& leveydet,
                                  const std::vector<int>& oikealle, const std::vector<int>& summattavat, float vali,
                                  float rivivali, float vasen)
{
    // Has an error handler of its own, because a failure here can come in the middle of a print
    // job.
    kasitellen([&] {
        if (!fe_AloitaTulostus())
            return;
        printer::PrinterObject& p = printer::Printer();
        // Unit and font are set before korkeus is measured, since TextHeight answers in the
        // current scale and for the current font. Positions from here on are in centimetres.
        p.setScaleMode(printer::vbCentimeters);
        p.setFontName(QStringLiteral("Times New Roman"));
        p.setFontSize(8);
        p.setFontTransparent(false);
        // Shared bottom margin of the lists. The page checks below subtract the same 2.5 cm from
        // ScaleHeight, so the figures have to change together.
        LuettelonAlareuna = 2.5f;
        const double korkeus = p.TextHeight(Naytemerkit);
        const auto sivunvaihto = [&] {
            TulostaFooter(vasen);
            LuettelonOtsPapKTLkirjatut(otsikot, leveydet, oikealle, vali, vasen);
        };
        LuettelonOtsPapKTLkirjatut(otsikot, leveydet, oikealle, vali, vasen);
        const int kentat = rs.Fields().Count();
        std::vector<double> summat(size_t(kentat), 0.0);
        if (!(rs.Bof() && rs.Eof()))
            rs.MoveFirst();
        while (!rs.Eof()) {
            double x = vasen;
            const double y = p.CurrentY();
            for (int i = 0; i < kentat; ++i) {
                const float leveys = leveydet[size_t(i)];
                const vb::Variant arvo = rs(i).Value();
                if (!arvo.isNull() && leveys > 0) {
                    QString solu = vb::CStr(arvo);
                    if (summattavat[size_t(i)] != 0) {
                        solu = vb::formatNumber(arvo.toDoubleOr(), QStringLiteral("##############0.00"));
                        // Each amount goes through KaksDes before it is added, and the total once
                        // more when it is printed.
                        summat[size_t(i)] += KaksDes(arvo.toDoubleOr());
                    }
                    p.setCurrentY(y);
                    p.setCurrentX(fe_SolunPaikka(x, leveys, solu, oikealle[size_t(i)] != 0));
                    TulostaSaraanMahtuen(vb::Variant(solu), leveys);
                }
                x = fe_SeuraavaSarake(x, leveys, vali);
            }
            rs.MoveNext();
            // The next row is placed from the height of this one, whatever the cells did to the
            // position. The page is checked after the row, so when the last payment fills it, the
            // totals come under a new heading.
            p.setCurrentY(y + rivivali * korkeus);
            if (p.CurrentY() > p.ScaleHeight() - 2.5)
                sivunvaihto();
        }
        // The totals need room for two more lines. After a page change the heading has just drawn
        // a rule; otherwise one is drawn here, starting close under the last row: with a spacing
        // of 1.2 line heights, going back 1.1 leaves 0.1 below the top of that row.
        if (p.CurrentY() > p.ScaleHeight() - 2.5 - 2 * korkeus) {
            sivunvaihto();
        } else {
            p.setCurrentY(p.CurrentY() - 1.1 * korkeus);
            PiirraViiva(vasen);
        }
        double x = vasen;
        const double y = p.CurrentY();
        for (int i = 0; i < kentat; ++i) {
            const float leveys = leveydet[size_t(i)];
            if (summattavat[size_t(i)] != 0 && leveys > 0) {
                const QString solu = vb::formatNumber(KaksDes(summat[size_t(i)]), QStringLiteral("###########0.00"));
                p.setCurrentY(y);
                p.setCurrentX(fe_SolunPaikka(x, leveys, solu, oikealle[size_t(i)] != 0));
                TulostaSaraanMahtuen(vb::Variant(solu), leveys);
            }
            x = fe_SeuraavaSarake(x, leveys, vali);
        }
        // Seven lines follow: five from rs, an empty one and the payments without an invoice. Ten
        // line heights are asked for, which keeps the summary on one page.
        p.setCurrentY(y + 3 * korkeus);
        if (p.CurrentY() > p.ScaleHeight() - 2.5 - 10 * korkeus)
            sivunvaihto();
        for (const Yhteenveto& yv : yhteenveto(rs)) {
            const double rivinY = p.CurrentY();
            if (!yv.tyhja) {
                p.setCurrentX(vasen);
                p.Print(yv.otsikko);
                const QString kpl = QString::number(yv.kpl) + QStringLiteral(" kpl");
                // Printing the caption moved the position, so the height is put back before the
                // count and again before the amount.
                p.setCurrentY(rivinY);
                // Set to the right by its own width: with a margin of 1.5 cm the counts end at 9.5
                // cm and the amounts at 13.5 cm.
                p.setCurrentX(vasen + 8 - p.TextWidth(kpl));
                p.Print(kpl);
                const QString summa = maara(yv.summa);
                p.setCurrentY(rivinY);
                p.setCurrentX(vasen + 12 - p.TextWidth(summa));
                p.Print(summa);
            }
            p.setCurrentY(rivinY + korkeus);
        }
        TulostaFooter(vasen);
        if (fe_TulostusKatkennut())
            return;
        p.EndDoc();
    }, [] {
        // The print job is dealt with first, and the error is reported after that.
        se_LopetaTyoVirheessa();
        raportoi(0, Moduuli, "LuetteloPaperilleKTLkirjatut", OsoitinPalautetaan);
    });
}

} // namespace kolvek
