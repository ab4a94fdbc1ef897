// The invoicing journal's methods that post each invoice from its product
// rows: "tuoteriveittäin" and "tileittäin laskukohtaisesti".

#include "journals/invoicing/laskutuspaivakirja.h"

#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <QHash>
#include <cmath>

namespace kolvek {

namespace {

// A blank value gives an empty string, and other values give at most their first n characters.
QString vasen(const vb::Variant& arvo, int n)
{
    return arvo.isBlank() ? QString() : arvo.toString().left(n);
}

// One product row as posting needs it. yhteensa stays a Variant because a Null there makes the row
// be skipped, and bruttoOn remembers whether the gross was Null, which the plain double cannot
// tell.
struct Tuoterivi {
    vb::Variant yhteensa;
    double netto = 0;
    double brutto = 0;
    bool bruttoOn = false;
    double alv = 0;
    QString kpTili;
    QString ryhma;
    QString nimike;
};

// The rows of the period's invoices by their identifier, in stored order:
// one read instead of one per invoice.
QHash<QString, QList<Tuoterivi>> jaksonTuoterivit(const LaskPvkAsetukset& a, jet::Database& laskutus)
{
    QHash<QString, QList<Tuoterivi>> rivit;
    // The subquery picks the invoices by the header's date, so a product row belongs to the period
    // through its header. There is no ORDER BY: the rows come in the order the database gives
    // them, and that order later decides which of two equally large rows takes the rounding
    // difference.
    jet::Recordset rs = laskutus.OpenRecordset(
        QStringLiteral("SELECT Laskuntunniste, [yhteensä mk], [netto mk], [brutto mk], [alv %], [kp-tili], "
                       "Tuoteryhmä, Nimike FROM [Tuoterivit] WHERE Laskuntunniste IN "
                       "(SELECT Laskuntunniste FROM [Laskuotsikot] WHERE ")
            + fe_JaksonEhto(a, QStringLiteral("[Päivämäärä]")) + QStringLiteral(")"),
        jet::dbOpenForwardOnly);
    // The fields are bound once by their position in the SELECT list, and Value() then reads the
    // row the recordset stands on. A change to the SELECT list must be carried over to these
    // numbers.
    const jet::Field tunniste = rs(0), yhteensa = rs(1), netto = rs(2), brutto = rs(3), alv = rs(4), tili = rs(5),
                     ryhma = rs(6), nimike = rs(7);
    while (!rs.Eof()) {
        Tuoterivi r;
        r.yhteensa = yhteensa.Value();
        r.netto = fe_yleisvalVariant(netto.Value());
        const vb::Variant b = brutto.Value();
        r.bruttoOn = !b.isNull();
        r.brutto = fe_yleisvalVariant(b);
        r.alv = fe_yleisvalVariant(alv.Value());
        r.kpTili = tili.Value().toStringOr();
        r.ryhma = ryhma.Value().toStringOr();
        r.nimike = nimike.Value().toStringOr();
        rivit[tunniste.Value().toStringOr()].append(r);
        rs.MoveNext();
    }
    rs.Close();
    return rivit;
}

// Loppusumma over the rows' gross sum; 1 without rows or with a sum of 0.
double suhde(double loppusumma, const QList<Tuoterivi>& rivit)
{
    // Example: rows with gross 60.00 and 50.00 under a total of 99.00 give 99 / 110 = 0.9, and the
    // caller multiplies the row amounts by it. Null gross amounts are left out of the sum.
    bool summaOn = false;
    double summa = 0;
    for (const Tuoterivi& r : rivit) {
        if (r.bruttoOn) {
            summaOn = true;
            summa += r.brutto;
        }
    }
    // A sum of 0 would divide by zero, so the rows then keep their own amounts.
    return (!summaOn || summa == 0) ? 1.0 : loppusumma / summa;
}

} // namespace

// Posts one voucher per invoice: the receivables row, then for each product row either a net and a
// tax row or a single gross row. The result is the number after the last one used: starting from
// 100, three vouchers give 103. A period without headers gives nullopt, which differs from headers
// that were all skipped, where ekaTosite itself comes back.
std::optional<qint64> TuoteriveittainPvk(const LaskPvkAsetukset& a, jet::Database& laskutus, UusiPaivakirja& pvk)
{
    // The period's headers and rows are read once, forward: a month of a
    // large company need not be held in memory.
    jet::Recordset rs = fe_JaksonRivit(a, laskutus, QStringLiteral("[Laskuotsikot]"), jet::dbOpenForwardOnly);
    if (rs.Eof())
        return std::nullopt;
    const QHash<QString, QList<Tuoterivi>> kaikki = jaksonTuoterivit(a, laskutus);
    // A named empty list, so that the choice further down can bind a reference for an invoice
    // without rows and no list is copied.
    const QList<Tuoterivi> eiRiveja;
    const jet::Field loppusummaKentta = rs(QStringLiteral("Loppusumma")), paivaKentta = rs(QStringLiteral("Päivämäärä")),
                     nimiKentta = rs(QStringLiteral("Laskutusnimi")), numeroKentta = rs(QStringLiteral("Laskunnumero")),
                     tunnisteKentta = rs(QStringLiteral("Laskuntunniste"));
    qint64 n = a.ekaTosite;
    QList<Paivakirjarivi> tosite;
    while (!rs.Eof()) {
        const vb::Variant loppuArvo = loppusummaKentta.Value();
        // An invoice whose total is Null or under a cent is passed over unless nollat is set. The
        // number grows inside this branch, so a skipped invoice leaves no gap in the numbering.
        if ((!loppuArvo.isNull() && fe_OnSentteja(fe_yleisvalVariant(loppuArvo))) || a.nollat) {
            const double loppusumma = fe_yleisvalVariant(loppuArvo);
            const QString paivays = vasen(paivaKentta.Value(), 11);
            tosite.clear();
            tosite.append(fe_SaamisRivi(a, n, paivays, numeroKentta.Value().toStringOr(),
                                        vasen(nimiKentta.Value(), 30), loppusumma));
            // What the rows still have to cover: a credit lowers it and a debit raises it, so 0
            // means the voucher balances. A total of 124.00 falls to 24.00 after a credit of
            // 100.00 and to 0 after a tax credit of 24.00; a total of -124.00 is brought to 0 by
            // debits.
            double erotus = loppusumma;
            // The first sales or gross row with the largest amount takes the
            // rounding difference.
            double suurin = 0;
            qsizetype suurimmanRivi = -1;
            const auto loytyi = kaikki.constFind(tunnisteKentta.Value().toStringOr());
            const QList<Tuoterivi>& rivit = loytyi == kaikki.constEnd() ? eiRiveja : *loytyi;
            const double s = suhde(loppusumma, rivit);
            // Appends one row to the voucher and updates erotus. summa comes in without a sign, as
            // debet alone chooses the side; the other side is marked with AvoinPuoli. Rounding
            // erotus at each step keeps binary residue from growing into a false difference.
            auto vienti = [&](const Tuoterivi& r, const QString& tili, bool debet, double summa) {
                Paivakirjarivi v;
                v.tositenumero = n;
                v.paivamaara = paivays;
                v.tositelaji = a.tositelaji;
                v.laskunnumero = QString();
                if (a.kustp)
                    v.kustannuspaikka = r.ryhma.left(6);
                v.selite1 = r.nimike.left(30);
                v.debet = debet ? tili : AvoinPuoli;
                v.kredit = debet ? AvoinPuoli : tili;
                v.summa = summa;
                tosite.append(v);
                erotus = KaksDes(debet ? erotus + summa : erotus - summa);
            };
            // Must be called straight after the vienti that added the row, since it takes the last
            // index of tosite. The strict comparison keeps the first of equal amounts.
            auto myyntirivi = [&](double summa) {
                if (suurimmanRivi < 0 || summa > suurin) {
                    suurin = summa;
                    suurimmanRivi = tosite.size() - 1;
                }
            };
            for (const Tuoterivi& r : rivit) {
                if (r.yhteensa.isNull() || !fe_OnSentteja(fe_yleisvalVariant(r.yhteensa)))
                    continue;
                const QString tili = Rivitili(a, r.kpTili, r.alv);
                // An empty tax account means that the row's tax is not posted separately, and the
                // gross amount then goes to the sales account in one row.
                const QString alvTili = RivitiliALV(a, tili);
                if (!alvTili.isEmpty()) {
                    // netto stays unrounded because the tax is counted from it. With a rate of 24,
                    // a scaled net of 10.2251 is posted as 10.23 and its tax, 2.454, as 2.45;
                    // counted from the rounded 10.23 it would be 2.4552 and become 2.46.
                    const double netto = std::fabs(r.netto * s);
                    const double m = KaksDes(netto);
                    // A negative net, such as a refund, goes to debit as a positive amount. The
                    // tax row uses the same test, so both land on the same side.
                    vienti(r, tili, r.netto < 0, m);
                    myyntirivi(m);
                    // The tax row is not offered to myyntirivi, so the rounding difference does
                    // not change the tax.
                    vienti(r, alvTili, r.netto < 0, KaksDes(r.alv * netto / 100));
                } else {
                    const double m = KaksDes(std::fabs(r.brutto * s));
                    vienti(r, tili, r.brutto < 0, m);
                    myyntirivi(m);
                }
            }
            // If no product row was posted there is nothing to adjust, and the voucher goes on as
            // it is.
            if (erotus != 0 && suurimmanRivi >= 0) {
                Paivakirjarivi& rivi = tosite[suurimmanRivi];
                // A positive erotus means too little credit, so it is added to a credit row or
                // taken off a debit row. Example: a total of 100.00 against credits of 80.65 and
                // 19.36 leaves -0.01, and the 80.65 becomes 80.64.
                rivi.summa = KaksDes(rivi.debet == AvoinPuoli ? *rivi.summa + erotus : *rivi.summa - erotus);
            }
            pvk.lisaa(tosite);
            ++n;
        }
        rs.MoveNext();
    }
    rs.Close();
    return n;
}

// Posts one voucher per row of ALV-erittely: the receivables, then the gross amounts of the
// product rows summed by account, with no separate tax rows. The result follows the same rule as
// in TuoteriveittainPvk: nullopt for no rows, otherwise the next free number.
std::optional<qint64> TileittainLaskukohtaisestiPvk(const LaskPvkAsetukset& a, jet::Database& laskutus,
                                                    UusiPaivakirja& pvk)
{
    jet::Recordset rs = fe_JaksonRivit(a, laskutus, QStringLiteral("[ALV-erittely]"));
    if (rs.Eof())
        return std::nullopt;
    Asiakasnimet nimet;
    qint64 n = a.ekaTosite;
    QList<Paivakirjarivi> tosite;
    while (!rs.Eof()) {
        const vb::Variant yhteensa = rs(QStringLiteral("Yhteensä: brutto")).Value();
        if ((!yhteensa.isNull() && fe_OnSentteja(fe_yleisvalVariant(yhteensa))) || a.nollat) {
            const double t = fe_yleisvalVariant(yhteensa);
            const QString paivays = vasen(rs(QStringLiteral("Päivämäärä")).Value(), 11);
            const QString nimi = nimet.nimi(rs(QStringLiteral("Asiakasnumero")).Value().toStringOr());
            const QString tunniste = rs(QStringLiteral("Laskuntunniste")).Value().toStringOr();
            tosite.clear();
            tosite.append(
                fe_SaamisRivi(a, n, paivays, rs(QStringLiteral("Laskunnumero")).Value().toStringOr(), nimi, t));
            // Decides which side may take the balancing difference; a total of 0 counts as debit.
            const bool saamisetDebet = t >= 0;

            // The same ratio as suhde gives, but summed by the database. It stays 1 when the
            // header is not found or the gross sum is Null or 0. A Sum without GROUP BY returns
            // one row even for no matches, so summa is read without testing Eof.
            double s = 1;
            {
                jet::Recordset otsikko = laskutus.OpenRecordset(
                    QStringLiteral("SELECT Loppusumma FROM [Laskuotsikot] WHERE Laskuntunniste = ")
                        + jet::sql::quoteText(tunniste),
                    jet::dbOpenSnapshot);
                jet::Recordset summa = laskutus.OpenRecordset(
                    QStringLiteral("SELECT Sum([brutto mk]) FROM Tuoterivit WHERE Laskuntunniste = ")
                        + jet::sql::quoteText(tunniste),
                    jet::dbOpenSnapshot);
                const vb::Variant bruttoSumma = summa(0).Value();
                if (!otsikko.Eof() && !bruttoSumma.isNull() && fe_yleisvalVariant(bruttoSumma) != 0)
                    s = fe_yleisvalVariant(otsikko(0).Value()) / fe_yleisvalVariant(bruttoSumma);
            }
            // A row's amount counts from a cent, as fe_OnSentteja rounds.
            for (const bool hyvitys : {false, true}) {
                // Sales and refunds are summed in separate passes so that they are not netted. An
                // account with rows of 50.00 and -20.00 gets a credit of 50.00 and a debit of
                // 20.00, not a credit of 30.00.
                jet::Recordset ryhmat = laskutus.OpenRecordset(
                    QStringLiteral("SELECT [kp-tili], Sum([brutto mk]) FROM Tuoterivit WHERE Laskuntunniste = ")
                        + jet::sql::quoteText(tunniste)
                        + (hyvitys ? QStringLiteral(" AND [brutto mk] <= -0.005 ")
                                   : QStringLiteral(" AND [brutto mk] >= 0.005 "))
                        + QStringLiteral("GROUP BY [kp-tili]"),
                    jet::dbOpenSnapshot);
                while (!ryhmat.Eof()) {
                    Paivakirjarivi v;
                    v.tositenumero = n;
                    v.paivamaara = paivays;
                    v.tositelaji = a.tositelaji;
                    v.laskunnumero = QString();
                    v.selite1 = nimi;
                    const QString tili = ryhmat(0).Value().toStringOr();
                    const double m = KaksDes(fe_yleisvalVariant(ryhmat(1).Value()) * s);
                    v.debet = hyvitys ? tili : AvoinPuoli;
                    v.kredit = hyvitys ? AvoinPuoli : tili;
                    // The pass has already chosen the side, so the amount is stored without its
                    // sign.
                    v.summa = std::fabs(m);
                    tosite.append(v);
                    ryhmat.MoveNext();
                }
            }
            // Balancing: the first row on the side opposite the receivables
            // with the largest amount takes the difference.
            double dt = 0, kt = 0;
            // The receivables row is counted too, and summa is dereferenced unchecked, so the rows
            // of tosite must all carry an amount.
            for (const Paivakirjarivi& v : tosite) {
                if (v.debet != AvoinPuoli)
                    dt += *v.summa;
                if (v.kredit != AvoinPuoli)
                    kt += *v.summa;
            }
            // The difference is rounded before the test, so that binary residue from the additions
            // does not start an adjustment.
            if (KaksDes(dt - kt) != 0) {
                qsizetype valittu = -1;
                for (qsizetype i = 0; i < tosite.size(); ++i) {
                    const Paivakirjarivi& v = tosite[i];
                    const bool vastapuoli = saamisetDebet ? v.kredit != AvoinPuoli : v.debet != AvoinPuoli;
                    if (vastapuoli && (valittu < 0 || *v.summa > *tosite[valittu].summa))
                        valittu = i;
                }
                if (valittu >= 0) {
                    Paivakirjarivi& v = tosite[valittu];
                    // Example for a debit receivable: debits of 100.00 and credits of 99.99 add
                    // 0.01 to the chosen credit row. For a credit receivable the roles are swapped
                    // and a debit row takes the difference.
                    v.summa = KaksDes(saamisetDebet ? *v.summa + dt - kt : *v.summa + kt - dt);
                }
            }
            pvk.lisaa(tosite);
            ++n;
        }
        rs.MoveNext();
    }
    rs.Close();
    return n;
}

} // namespace kolvek
