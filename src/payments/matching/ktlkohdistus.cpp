/*
 * Proposes how the payments in table KTL of the database KTLapuDB fall on the ledger's open rows.
 * Both matching steps read the payment rows into memory, take a snapshot of the ledger rows their
 * references name, fill in the payments and write them back in one transaction; the ledger itself
 * is only read. PaivitaKTLapu puts a reference's payments on its earliest due row and splits each
 * amount by the settings, while the customer-reference step accepts only an open amount equal to
 * the payment. EriytaTuplatapahtumat uses no ledger: it moves later payments of a repeated
 * reference to a database of their own, named in KTLtuplaDB.
 */
#include "payments/matching/ktlkohdistus.h"

#include "payments/reader/ktlrivit.h"
#include "payments/reader/ktltiedosto.h"
#include "payments/run/frmKTLpap.h"
#include "platform/jet/database.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shared/system/tiedostot.h"
#include "shared/values/teksti.h"
#include "shell/settings/rsperustiedot.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

namespace kolvek {

namespace {

// The open ledger rows, read once per step in due-date order (rows whose
// due date is no date last), looked up by reference.
struct Avoin {
    // Kept as read, so that kopioiReskontrasta can hand them to the payment row with nulls and odd
    // texts intact.
    vb::Variant reskontratunniste, tila, laskunnumero, kassaAlePvm, kassaMk, erapaiva, moneskoKarhu, avoinna;
    double laskutettu = 0;
    // The due date and the cash-discount date as day numbers, read once;
    // false when the text is no date.
    bool onErapaiva = false;
    // Valid only when onErapaiva is true; may carry a time of day, which jaa cuts off with floor.
    double erapaivaPvm = 0;
    bool onKassaPvm = false;
    double kassaPvm = 0;
};

struct Reskontrakuva {
    // In the order read, never re-sorted: the indexes in viitteittain point here.
    std::vector<Avoin> rivit;
    QHash<QString, std::vector<int>> viitteittain;   // row indexes in due-date order
};

// Only the rows of the references asked for (as look-up keys) are kept.
Reskontrakuva lueReskontra(const QSet<QString>& viitteet)
{
    Reskontrakuva kuva;
    jet::Database rdb = jet::OpenDatabase(ReskontraTietokanta);
    jet::Recordset rs = rdb.OpenRecordset(
        QStringLiteral("SELECT [Viitenumero], [Reskontratunniste], [Tila], [Laskunnumero], [Kassa-ale pvm], "
                       "[Kassa-mk], [Eräpäivä], [Monesko karhu], [Avoinna mk], [Laskutettu mk] FROM Reskontra "
                       "WHERE Tila = '1' OR Tila = '2'"),
        jet::dbOpenSnapshot);
    // Sorts light pairs of date and index instead of the rows, which stay where they were read.
    struct Jarjestys {
        double erapaiva;
        int rivi;
    };
    std::vector<Jarjestys> jarjestys;
    // Runs parallel to kuva.rivit: both get one element per kept row, so an index into one fits
    // the other. A row skipped for one must be skipped for both.
    std::vector<QString> rivinViite;
    const double eiPaivaa = vb::DateSerial(2030, 1, 1);
    for (; !rs.Eof(); rs.MoveNext()) {
        QString avain = fe_ViiteAvaimeksi(rs(0).Value().toStringOr());
        if (!viitteet.contains(avain))
            continue;
        rivinViite.push_back(std::move(avain));
        Avoin a;
        a.reskontratunniste = rs(1).Value();
        a.tila = rs(2).Value();
        a.laskunnumero = rs(3).Value();
        a.kassaAlePvm = rs(4).Value();
        a.kassaMk = rs(5).Value();
        a.erapaiva = rs(6).Value();
        a.moneskoKarhu = rs(7).Value();
        a.avoinna = rs(8).Value();
        a.laskutettu = rs(9).Value().toDoubleOr();
        a.onErapaiva = vb::parseDate(a.erapaiva.toStringOr(), a.erapaivaPvm);
        a.onKassaPvm = vb::parseDate(a.kassaAlePvm.toStringOr(), a.kassaPvm);
        const double era = a.onErapaiva ? a.erapaivaPvm : eiPaivaa;
        jarjestys.push_back({era, int(kuva.rivit.size())});
        kuva.rivit.push_back(std::move(a));
    }
    rs.Close();
    // The sort has to be stable: rows due on the same day keep the order in which the query gave
    // them, and that decides which of them is tried first.
    std::stable_sort(jarjestys.begin(), jarjestys.end(),
                     [](const Jarjestys& a, const Jarjestys& b) { return a.erapaiva < b.erapaiva; });
    for (const Jarjestys& j : jarjestys)
        kuva.viitteittain[rivinViite[size_t(j.rivi)]].push_back(j.rivi);
    return kuva;
}

// The settings of the step, read once.
struct Saannot {
    // Chooses the column maksupaiva reads: ktlMaksupaiva when true, ktlKirjauspaiva when false.
    bool maksupaivana = false;
    // Days added to the due date before a payment counts as late; interest days are counted from
    // that later day too.
    int eraTolerannsi = 0;
    bool korkoPeritaan = false;
    int kassaToleranssi = 0;
    double korkoprosentti = 0;
    // The larger of rajaEuro and rajaPros per cent of the invoiced amount is the shortfall limit
    // in jaa.
    double rajaEuro = 0;
    double rajaPros = 0;
    double perintakulut = 0;
    bool markkayritys = false;
    // When true, everything paid above the open amount goes to interest, whatever the dates and
    // the rate.
    bool ylimenevaYlikoroksi = false;
};

Saannot lueSaannot()
{
    Saannot s;
    // Only the exact text "kyllä" switches the setting on; an empty or differently written value
    // leaves it off.
    s.maksupaivana = RsPerustieto(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ")) == QStringLiteral("kyllä");
    s.eraTolerannsi = int(vb::Val(RsPerustieto(QStringLiteral("ERÄPÄIVÄTOLERANSSI"))));
    s.korkoPeritaan = RsPerustieto(QStringLiteral("KORKOPERITÄÄN")) == QStringLiteral("kyllä");
    s.kassaToleranssi = int(vb::Val(RsPerustieto(QStringLiteral("KASSAPÄIVÄTOLERANSSI"))));
    s.korkoprosentti = yleisVal(RsPerustieto(QStringLiteral("KORKOPROSENTTI")));
    s.rajaEuro = fe_yleisval(RsPerustieto(QStringLiteral("RAJAEURO")));
    s.rajaPros = fe_yleisval(RsPerustieto(QStringLiteral("RAJAPROS")));
    s.perintakulut = yleisVal(RsPerustieto(QStringLiteral("PERINTÄKULUT")));
    s.markkayritys = YrityksenRahayksikko == QLatin1String("mk");
    s.ylimenevaYlikoroksi = fe_KTLvalinta(&frmKTLpap::chkYlimenevaYlikoroksi);
    return s;
}

// A due date that is no date is never passed: 31.12.9999.
constexpr double EiErapaivaa = 2958465;

// The parts of one payment, named by the column each ends in (kirjoitaJako): S payment, K cash
// discount, Y interest, F collection costs, E "ensu", R left open.
struct Jako {
    double S = 0, K = 0, Y = 0, F = 0, E = 0, R = 0;
};

// Splits payment P made on day PD against the open amount A. The branches go from the closest fit
// to the loosest and the first that holds decides, so their order is part of the rules: an exact
// payment, for one, gets no discount even within the discount time.
Jako jaa(const Saannot& s, const Avoin& a, double P, double A, double PD)
{
    Jako j;
    const double L = a.laskutettu;
    // T is the larger of the two limits: with 5 and 1 % on an invoice of 1000 it is 10. The
    // percentage is taken of the invoiced amount, not of what is still open.
    double T = s.rajaEuro;
    if (L * s.rajaPros / 100 > T)
        T = L * s.rajaPros / 100;
    const double D = a.onErapaiva ? std::floor(a.erapaivaPvm) + s.eraTolerannsi : EiErapaivaa;
    const bool kassaPaiva = !a.kassaAlePvm.toStringOr().isEmpty();
    // Sets the discount K and the amount Aa that would then settle the row. With 100 open and a
    // discounted price of 98, a payment in time gives K 2 and Aa 98; a late one leaves K 0 and Aa
    // 100.
    const auto alennusvaihe = [&](double& K, double& Aa) {
        K = 0;
        Aa = A;
        // A discount date that is no date gives no discount.
        if (!a.onKassaPvm)
            return;
        const double DL = std::floor(a.kassaPvm) + s.kassaToleranssi;
        if (PD <= DL) {
            const double KM = a.kassaMk.isNull() ? 0 : fe_yleisvalVariant(a.kassaMk);
            K = A - KM;
            Aa = KM;
        }
    };
    // Rule 4.3 and the end of 5.1 for P other than A'.
    const auto eiTasan = [&](double Aa) {
        // K is left alone, as alennusvaihe has already set it. With Aa 98, a payment of 105 gives
        // S 98 and E 7, one of 90 gives S 90 and R 8.
        if (P > Aa) {
            j.S = Aa;
            j.E = P - Aa;
        } else if (P < Aa) {
            j.S = P;
            j.R = Aa - P;
        } else {
            j.S = Aa;
        }
    };
    if (P == A) {
        j.S = P;
    } else if (s.markkayritys && std::abs(P - A) < 0.04) {
        // The difference keeps its sign: 99.98 paid on 100 gives S 99.98 and K 0.02, but 100.03
        // gives S 100 and K -0.03.
        j.S = std::min(P, A);
        j.K = A - P;
    } else if (A > P && T > A - P) {
        // A shortfall below T closes the row as a discount, without looking at any discount date.
        // The comparison is strict: with T 10, 991 paid on 1000 gives K 9, while 990 goes on to
        // the later branches.
        j.S = P;
        j.K = A - P;
    } else if (P > A) {
        if (s.ylimenevaYlikoroksi) {
            j.S = A;
            j.Y = P - A;
        } else if (std::floor(PD) > D && s.korkoPeritaan) {
            j.S = A;
            // X is the excess still to be shared out: interest first, then collection costs, the
            // rest to E. With 1000 open, 16 % and 30 days late the interest is 1000 * 16 * 30 /
            // 36500 = 13.15; a payment of 1020 with costs of 5 then gives Y 13.15, F 5 and E 1.85.
            double X = P - A;
            const double paivia = std::floor(PD) - D;
            double I = KaksDes(A * s.korkoprosentti * paivia / 36500);
            if (I < 0)
                I = 0;
            // Interest never takes more than the excess, so S stays the full open amount.
            j.Y = I <= X ? I : X;
            X -= j.Y;
            j.F = s.perintakulut <= X ? s.perintakulut : X;
            X -= j.F;
            j.E = X > 0 ? X : 0;
        } else if (kassaPaiva) {
            double Aa = A;
            alennusvaihe(j.K, Aa);
            eiTasan(Aa);
        } else {
            j.S = A;
            j.E = P - A;
        }
    } else if (kassaPaiva) {
        double Aa = A;
        alennusvaihe(j.K, Aa);
        if (P == Aa) {
            j.S = P;
        } else if (s.markkayritys && std::abs(P - Aa) < 0.04) {
            j.S = std::min(P, Aa);
            // Adds to the discount already granted by alennusvaihe instead of replacing it.
            j.K = j.K + (Aa - P);
        } else {
            eiTasan(Aa);
        }
    } else {
        j.S = P;
        j.R = A - P;
    }
    // Most parts are 0, which needs no rounding.
    for (double* osa : {&j.S, &j.K, &j.Y, &j.F, &j.E, &j.R})
        if (*osa != 0)
            *osa = KaksDes(*osa);
    return j;
}

// Leaves ktlAvoinnaMk to the callers, since PaivitaKTLapu may have to show what an earlier payment
// left open instead of the ledger's figure.
void kopioiReskontrasta(KTLrivi& r, const Avoin& a)
{
    r[ktlReskontratunniste] = a.reskontratunniste;
    r[ktlTila] = a.tila;
    r[ktlLaskunnumero] = a.laskunnumero;
    r[ktlKassaAlePvm] = a.kassaAlePvm;
    r[ktlKassaMk] = a.kassaMk.isNull() ? a.kassaMk : vb::Variant(a.kassaMk.toStringOr());
    r[ktlErapaiva] = a.erapaiva;
    r[ktlMoneskoKarhu] = a.moneskoKarhu;
}

// Writes all six parts, zeros included, so that no amount of an earlier proposal stays in the row.
void kirjoitaJako(KTLrivi& r, const Jako& j)
{
    r[ktlSuoritustaMk] = j.S;
    r[ktlKassaAleksiMk] = j.K;
    r[ktlYlikoroksiMk] = j.Y;
    r[ktlPerintakuluksiMk] = j.F;
    r[ktlEnsuksiMk] = j.E;
    r[ktlAvoimeksiMk] = j.R;
}

// A missing date becomes day 0, which lies before any present-day due date, so such a payment is
// not treated as late.
double maksupaiva(const Saannot& s, const KTLrivi& r)
{
    const vb::Variant& v = r[s.maksupaivana ? ktlMaksupaiva : ktlKirjauspaiva];
    return v.isNull() ? 0 : vb::CDate(v);
}

} // namespace

// The proposal is written back as a whole table: editing the rows one by
// one in place costs many times more.
bool PaivitaKTLapu()
{
    return arvoSuojattu(0, "RsKTL", "PaivitaKTLapu", OsoitinPalautetaan, false, [] {
        const Saannot s = lueSaannot();
        jet::Database db = jet::OpenDatabase(KTLapuDB);
        std::vector<KTLrivi> rivit = fe_KTLtaulunRivit(db, QStringLiteral("KTL"));
        const Reskontrakuva kuva = lueReskontra(fe_KTLviitteet(rivit));
        jet::Transaction tapahtuma(db);
        // What each reference leaves open after its latest payment so far.
        QHash<QString, double> jaaAuki;
        for (KTLrivi& r : rivit) {
            const QString viite = fe_ViiteAvaimeksi(r[ktlViitenumero].toStringOr());
            const auto osuma = kuva.viitteittain.constFind(viite);
            // A payment without a ledger row stays in the list unchanged and is written back with
            // the others.
            if (osuma == kuva.viitteittain.cend() || osuma->empty())
                continue;
            const Avoin& a = kuva.rivit[size_t(osuma->front())];
            const auto aiempi = jaaAuki.constFind(viite);
            // Later payments of a reference meet what the previous one left. With 100 open, no
            // discount date and small limits, payments of 60 and 50 give first S 60 and R 40, then
            // A 40, S 40 and E 10. The result therefore depends on the order of the rows in KTL.
            const double A = aiempi != jaaAuki.cend() ? *aiempi : a.avoinna.toDoubleOr();
            kopioiReskontrasta(r, a);
            r[ktlAvoinnaMk] = A;
            const Jako j = jaa(s, a, r[ktlMarkkaa].toDoubleOr(), A, maksupaiva(s, r));
            kirjoitaJako(r, j);
            jaaAuki[viite] = j.R;
        }
        se_KirjoitaKTLtaulu(db, QStringLiteral("KTL"), rivit);
        tapahtuma.Commit();
        db.Close();
        return true;
    });
}

// For references that several open rows can share. Each payment takes the earliest due row open
// with exactly its amount and not yet taken in this run; nothing is split. Payments without such a
// row leave KTL for the table Löytymättömät.
bool PaivitaKTLapuAsiakaskohtainenViitenumero()
{
    return arvoSuojattu(0, "RsKTL", "PaivitaKTLapuAsiakaskohtainenViitenumero", OsoitinPalautetaan, false, [] {
        jet::Database db = jet::OpenDatabase(KTLapuDB);
        std::vector<KTLrivi> rivit = fe_KTLtaulunRivit(db, QStringLiteral("KTL"));
        const Reskontrakuva kuva = lueReskontra(fe_KTLviitteet(rivit));
        jet::Transaction tapahtuma(db);
        QSet<QString> kaytetyt;
        std::vector<KTLrivi> kohdistetut;
        std::vector<KTLrivi> loytymattomat;
        for (KTLrivi& r : rivit) {
            const double P = r[ktlMarkkaa].toDoubleOr();
            const auto osuma = kuva.viitteittain.constFind(fe_ViiteAvaimeksi(r[ktlViitenumero].toStringOr()));
            const Avoin* valittu = nullptr;
            if (osuma != kuva.viitteittain.cend()) {
                for (int i : *osuma) {
                    const Avoin& a = kuva.rivit[size_t(i)];
                    // Without the check of used rows, two equal payments would both land on the
                    // same row. With rows open at 50, 80 and 50, the first payment of 50 takes the
                    // first row, the second the third, and a third one finds none.
                    if (a.avoinna.toDoubleOr() == P && !kaytetyt.contains(a.reskontratunniste.toStringOr())) {
                        valittu = &a;
                        break;
                    }
                }
            }
            if (!valittu) {
                loytymattomat.push_back(std::move(r));
                continue;
            }
            kaytetyt.insert(valittu->reskontratunniste.toStringOr());
            kopioiReskontrasta(r, *valittu);
            r[ktlAvoinnaMk] = valittu->avoinna;
            Jako j;
            j.S = P;
            kirjoitaJako(r, j);
            kohdistetut.push_back(std::move(r));
        }
        // KTL now loses the unmatched rows, so both writes belong to the same transaction:
        // otherwise an error between them could drop those payments from both tables.
        se_KirjoitaKTLtaulu(db, QStringLiteral("KTL"), kohdistetut);
        se_LisaaKTLriveja(db, QStringLiteral("Löytymättömät"), loytymattomat);
        tapahtuma.Commit();
        db.Close();
        return true;
    });
}

// Splits KTL by reference: the first payment of each stays, later ones go to a new file beside
// KTLapuDB. An empty KTL makes no file and leaves KTLtuplaDB as it was; a KTL without repeats
// still gets a file, with an empty table.
bool EriytaTuplatapahtumat()
{
    return arvoSuojattu(0, "RsKTL", "EriytaTuplatapahtumat", OsoitinPalautetaan, false, [] {
        jet::Database db = jet::OpenDatabase(KTLapuDB);
        std::vector<KTLrivi> rivit = fe_KTLtaulunRivit(db, QStringLiteral("KTL"));
        if (rivit.empty()) {
            db.Close();
            return true;
        }
        const QString kansio = fe_PolunHakemistoOsa(KTLapuDB);
        QString polku;
        for (int n = 1;; ++n) {
            polku = kansio + QStringLiteral("tupla") + QString::number(n) + QStringLiteral(".tmp");
            // A name anything stands at (a link leading nowhere too) is
            // passed over, never made through.
            if (!QFileInfo(polku).exists() && !QFileInfo(polku).isSymLink())
                break;
        }
        jet::Database tupla = jet::CreateDatabase(polku, JetKieliasetus);
        KTLtuplaDB = polku;
        tupla.Execute(QStringLiteral("CREATE TABLE [KTL] (") + fe_KTLsarakkeet().join(QLatin1Char(',')) +
                      QLatin1Char(')'));
        QSet<QString> nahdyt;
        std::vector<KTLrivi> ensimmaiset;
        std::vector<KTLrivi> myohemmat;
        for (KTLrivi& r : rivit) {
            const QString viite = fe_ViiteAvaimeksi(r[ktlViitenumero].toStringOr());
            (nahdyt.contains(viite) ? myohemmat : ensimmaiset).push_back(std::move(r));
            // Must follow the test above, or the first payment of a reference would already count
            // as a repeat.
            nahdyt.insert(viite);
        }
        {
            // The two databases cannot share a transaction, so the repeats are committed to the
            // new file before KTL is cut down. An error in between leaves them in both places
            // rather than in neither.
            jet::Transaction t(tupla);
            se_LisaaKTLriveja(tupla, QStringLiteral("KTL"), myohemmat);
            t.Commit();
        }
        tupla.Close();
        if (!myohemmat.empty()) {
            jet::Transaction t(db);
            se_KirjoitaKTLtaulu(db, QStringLiteral("KTL"), ensimmaiset);
            t.Commit();
        }
        db.Close();
        return true;
    });
}

} // namespace kolvek
