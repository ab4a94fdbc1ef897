/*
 * Makes two invoicing journals for a period, one summed by sales account and one by VAT rate. Each
 * run shows its dialog modally, stops if Peruttu is set, and copies the controls into a
 * JaksoPvkAsetukset. The common ajaJaksonPaivakirja then reserves the journal file, lets the run's
 * own fill function write the rows and has the result shown and printed. The hooks at the end are
 * how the rest of the program gets to these runs.
 */
#include "journals/invoicing/jaksonpaivakirjat.h"

#include "journals/invoicing/frmLaskutusPvkKuunBrutto.h"
#include "journals/invoicing/frmLaskutusPvkTileittain.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "platform/forms/basiccontrols.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>
#include <memory>

namespace kolvek {

namespace {

const char* const Moduuli = "LsTulosta";

// Quotes a text as an SQL literal, for values that are joined into the statement text, such as the
// period's dates and the database path.
QString q(const QString& teksti)
{
    return jet::sql::quoteText(teksti);
}

// The period as an SQL condition, both end days included. Product rows, invoice headers and the
// VAT breakdown are all limited by this one condition, each by its own Päivämäärä column.
QString jakso(const JaksoPvkAsetukset& a)
{
    return QStringLiteral("CDate([Päivämäärä]) BETWEEN DateValue(") + q(a.alku) + QStringLiteral(") AND DateValue(")
           + q(a.loppu) + u')';
}

QString paivaTekstina(const QString& teksti)
{
    return fe_PaivaTekstina(vb::CDate(teksti));
}

// What both dialogs have: the period as dates in the short date form, the
// first voucher number rounded to a whole number, the rest as typed.
JaksoPvkAsetukset yhteiset(const forms::TextBox& alkaen, const forms::TextBox& paattyen,
                           const forms::TextBox& ekaTosno, const forms::TextBox& tositelaji,
                           const forms::TextBox& myyntisaamiset, const forms::TextBox& polku)
{
    JaksoPvkAsetukset a;
    a.alku = paivaTekstina(alkaen.text());
    a.loppu = paivaTekstina(paattyen.text());
    // Halves round away from zero: 12,5 typed as the number becomes 13.
    a.tosite = qint64(std::llround(fe_yleisval(ekaTosno.text())));
    a.tositelaji = tositelaji.text();
    a.myyntisaamiset = myyntisaamiset.text();
    a.polku = polku.text();
    return a;
}

// Each invoice's payable total over the gross sum of its copied rows, for
// the invoices whose rows are to be scaled: one pass over the rows and one
// over the headers, instead of a sum and a header search per invoice.
QHash<QString, double> skaalaussuhteet(const JaksoPvkAsetukset& a, jet::Database& laskutus, jet::Database& pvk)
{
    // The flag keeps an invoice whose rows all lack an amount apart from one whose amounts add up
    // to zero.
    struct Summa {
        bool on = false;   // a row with an amount: Sum is not Null
        double s = 0;
    };
    QHash<QString, Summa> summat;
    {
        jet::Recordset rs = pvk.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, [brutto mk] FROM ") + TileittainTyotaulu, jet::dbOpenForwardOnly);
        // The fields are fetched once, ahead of the loop, and give the value of whichever row is
        // current.
        const jet::Field tunniste = rs(0), brutto = rs(1);
        while (!rs.Eof()) {
            Summa& s = summat[tunniste.Value().toStringOr()];
            const vb::Variant b = brutto.Value();
            if (!b.isNull()) {
                s.on = true;
                s.s += fe_yleisvalVariant(b);
            }
            rs.MoveNext();
        }
        rs.Close();
    }
    QHash<QString, double> suhteet;
    if (summat.isEmpty())
        return suhteet;
    QSet<QString> haettu;
    // Headers are picked through the dates of their rows, not their own date, so an invoice dated
    // outside the period still gets its ratio if one of its rows falls within it.
    jet::Recordset o = laskutus.OpenRecordset(
        QStringLiteral("SELECT Laskuntunniste, Loppusumma FROM Laskuotsikot WHERE Laskuntunniste IN "
                       "(SELECT Laskuntunniste FROM Tuoterivit WHERE ")
            + jakso(a) + u')',
        jet::dbOpenForwardOnly);
    const jet::Field tunniste = o(0), loppusumma = o(1);
    while (!o.Eof()) {
        const QString t = tunniste.Value().toStringOr();
        // The first header of the identifier in stored order, as a search finds it.
        if (!haettu.contains(t)) {
            // Marked before the sum is looked at: even when the first header yields no ratio, a
            // later one with the same identifier is passed over.
            haettu.insert(t);
            const auto s = summat.constFind(t);
            // A zero sum would mean dividing by zero, so such an invoice gets no ratio and its
            // rows stay as copied. Otherwise a payable total of 99 over rows of 100 gives 0.99.
            if (s != summat.constEnd() && s->on && s->s != 0)
                suhteet.insert(t, fe_yleisvalVariant(loppusumma.Value()) / s->s);
        }
        o.MoveNext();
    }
    o.Close();
    return suhteet;
}

// Rewrites the amounts in the work table by their invoice's ratio: with 0.99, rows of 40 and 60
// become 39.6 and 59.4, together the payable 99. KaksDes is applied to each row, not to the sum.
// Rows whose invoice has no ratio are left alone.
void skaalaa(const QHash<QString, double>& suhteet, jet::Database& pvk)
{
    if (suhteet.isEmpty())
        return;
    jet::Recordset rs = pvk.OpenRecordset(
        QStringLiteral("SELECT Laskuntunniste, [brutto mk] FROM ") + TileittainTyotaulu, jet::dbOpenDynaset);
    while (!rs.Eof()) {
        const auto s = suhteet.constFind(rs(0).Value().toStringOr());
        if (s != suhteet.constEnd()) {
            const double brutto = fe_yleisvalVariant(rs(1).Value());
            rs.Edit();
            rs(1).setValue(vb::Variant(KaksDes(*s * brutto)));
            rs.Update();
        }
        rs.MoveNext();
    }
    rs.Close();
}

// A total row of the per-account journal: every text column filled, the
// amount on the account's debit side.
void summarivi(const JaksoPvkAsetukset& a, jet::Database& pvk, const QString& tili, const vb::Variant& summa)
{
    // Texts are cut to 11 characters for the date and 8 for the voucher type and account. The
    // account stands in Debet whatever the sign, so a negative total stays there with its minus.
    pvk.Execute(QStringLiteral("INSERT INTO [") + LaskutuspaivakirjanTaulu
                    + QStringLiteral("] (Tositenumero, Paivamaara, Tositelaji, Kustannuspaikka, Laskunnumero, Selite1, "
                                     "Selite2, Debet, Kredit, Summa, Tunniste) "
                                     "VALUES (?, ?, ?, '', '', '', '', ?, '****', ?, '')"),
                {vb::Variant::fromLong(a.tosite), vb::Variant(a.loppu.left(11)), vb::Variant(a.tositelaji.left(8)),
                 vb::Variant(tili.left(8)), vb::Variant(fe_yleisvalVariant(summa))});
}

// The common run after the dialog: the journal built beside its path and
// put in place, then shown and printed, the file held all the while.
void ajaJaksonPaivakirja(const JaksoPvkAsetukset& a,
                         const std::function<void(jet::Database& laskutus, UusiPaivakirja& pvk)>& tayta)
{
    if (!fe_SaakoPaivakirjanKirjoittaa(a.polku))
        return;
    // Held until the function returns, which covers the showing and printing too. No lock means
    // the run ends here with nothing built.
    const std::unique_ptr<vb::LockFile> paivakirja = fe_VaraaPaivakirja(a.polku);
    if (!paivakirja)
        return;
    {
        // The inner block ends before the journal is shown, so both database objects are gone by
        // the time the finished file is opened again for the screen and paper.
        jet::Database laskutus = jet::OpenDatabase(LaskutusTietokannanPolku);
        UusiPaivakirja pvk(a.polku, LaskutuspaivakirjanTaulu);
        tayta(laskutus, pvk);
        // Comes only after the rows are complete: an exception while filling skips it.
        pvk.korvaa();
        laskutus.Close();
    }
    LaskPvkRuudulleJaPaperille(a.myyntisaamiset, a.polku, a.alku, a.loppu);
}

} // namespace

JaksoPvkAsetukset fe_TileittainAsetukset(const frmLaskutusPvkTileittain& d)
{
    JaksoPvkAsetukset a = yhteiset(*d.txtAlkaen, *d.txtPaattyen, *d.txtEkaTosno, *d.txtTositelaji,
                                   *d.txtMyyntisaamistili, *d.txtPolku);
    a.kateismyynti = d.txtKateismyyntitili->text();
    return a;
}

JaksoPvkAsetukset fe_KuunBruttoAsetukset(const frmLaskutusPvkKuunBrutto& d)
{
    JaksoPvkAsetukset a = yhteiset(*d.txtAlkaen, *d.txtPaattyen, *d.txtEkaTosno, *d.txtTositelaji,
                                   *d.txtMyyntisaamistili, *d.txtPolku);
    // Index i is the same rate class in the dialog, in ambTili and in TaytaKuunBrutto.
    for (int i = 0; i < 6; ++i)
        a.ambTili[i] = d.txtAMBtili(i)->text();
    return a;
}

// Copies the period's product rows into a work table in the new journal database, scales them
// there, and sums them by account into the journal table. The remaining columns are filled next
// and the balancing totals added last. The invoicing database is only read.
void TaytaTileittain(const JaksoPvkAsetukset& a, const QString& laskutusPolku, jet::Database& laskutus,
                     UusiPaivakirja& pvk)
{
    jet::Database& kanta = pvk.kanta();
    kanta.Execute(QStringLiteral("SELECT Tuoterivit.* INTO ") + TileittainTyotaulu + QStringLiteral(" FROM Tuoterivit IN ")
                  + q(laskutusPolku) + QStringLiteral(" WHERE ") + jakso(a)
                  + QStringLiteral(" ORDER BY Laskuntunniste"));
    // Has to run before the sums below, which are taken from the scaled amounts. The ratios are
    // all worked out before the first row is changed, so no scaled amount gets into them.
    skaalaa(skaalaussuhteet(a, laskutus, kanta), kanta);

    // A row's amount counts from a cent (as fe_OnSentteja rounds): rows of
    // less make no account row of 0,00.
    const QString taulu = u'[' + LaskutuspaivakirjanTaulu + u']';
    // Sales go to the credit side here and credits to the debit side in the next statement with
    // the sign turned, without being set off against each other. Rows of 100, 50 and -30 on one
    // account give a credit row of 150 and a debit row of 30.
    kanta.Execute(QStringLiteral("INSERT INTO ") + taulu
                  + QStringLiteral(" (Kredit, Summa) SELECT [kp-tili] AS Kredit, Sum([brutto mk]) AS Summa FROM ")
                  + TileittainTyotaulu
                  + QStringLiteral(" WHERE [brutto mk] >= 0.005 GROUP BY [kp-tili] ORDER BY [kp-tili]"));
    kanta.Execute(QStringLiteral("INSERT INTO ") + taulu
                  + QStringLiteral(" (Debet, Summa) SELECT [kp-tili] AS Debet, -1*Sum([brutto mk]) AS Summa FROM ")
                  + TileittainTyotaulu
                  + QStringLiteral(" WHERE [brutto mk] <= -0.005 GROUP BY [kp-tili] ORDER BY [kp-tili]"));
    // These updates touch every row in the table, so they must run before the total rows are
    // added: afterwards they would blank the voucher type that summarivi writes.
    const QString paivita = QStringLiteral("UPDATE ") + taulu + QStringLiteral(" SET ");
    kanta.Execute(paivita + QStringLiteral("Tositenumero = ") + QString::number(a.tosite));
    kanta.Execute(paivita + QStringLiteral("Paivamaara = ") + q(a.loppu.left(11)));
    for (const char* sarake : {"Tositelaji", "Kustannuspaikka", "Laskunnumero", "Selite1", "Selite2"})
        kanta.Execute(paivita + QString::fromLatin1(sarake) + QStringLiteral(" = ''"));
    // Each insert above filled one account column and left the other Null. The unused side gets
    // the same four asterisks that summarivi puts in Kredit.
    kanta.Execute(paivita + QStringLiteral("Debet = '****' WHERE ISNULL([Debet])"));
    kanta.Execute(paivita + QStringLiteral("Kredit = '****' WHERE ISNULL([Kredit])"));
    kanta.Execute(paivita + QStringLiteral("Tunniste = ''"));

    // The receipts' total on the cash-sale account, then the invoices' on
    // the receivables account.
    const QString summa = QStringLiteral("SELECT Sum([Loppusumma]) FROM Laskuotsikot WHERE ") + jakso(a)
                          + QStringLiteral(" AND Right([Laskunnumero],1) ");
    // An invoice number ending in K counts as a receipt: 1024K goes to the cash-sale account and
    // 1024 to receivables.
    for (const bool kuitit : {true, false}) {
        jet::Recordset rs = laskutus.OpenRecordset(summa + (kuitit ? QStringLiteral("= 'K'") : QStringLiteral("<> 'K'")),
                                                   jet::dbOpenSnapshot);
        // A Sum over no rows is Null and not zero, so a period without receipts, or without
        // invoices, gets no total row for them.
        const vb::Variant s = rs.Eof() ? vb::Variant::Null() : rs(0).Value();
        rs.Close();
        if (!s.isNull())
            summarivi(a, kanta, kuitit ? a.kateismyynti : a.myyntisaamiset, s);
    }
}

// Reads the six gross sums in a single query, writes a journal row for each class that has an
// amount, and closes with one receivables row for them all.
void TaytaKuunBrutto(const JaksoPvkAsetukset& a, jet::Database& laskutus, UusiPaivakirja& pvk)
{
    // The order ties each sum to its account: position i is used for the query column, for ambTili
    // and for the description. The texts are also part of the column names, as in "Kanta 1:
    // brutto".
    const char* const luokat[] = {"1", "2", "3", "4", "0", "veroton"};
    QStringList summat;
    for (const char* r : luokat)
        summat << QStringLiteral("Sum([Kanta ") + QString::fromLatin1(r) + QStringLiteral(": brutto])");
    jet::Recordset rs = laskutus.OpenRecordset(QStringLiteral("SELECT ") + summat.join(QStringLiteral(", "))
                                                   + QStringLiteral(" FROM [ALV-erittely] WHERE (") + jakso(a) + u')',
                                               jet::dbOpenSnapshot);
    double yhteensa = 0;
    for (int i = 0; i < 6; ++i) {
        const vb::Variant arvo = rs.Eof() ? vb::Variant::Null() : rs(i).Value();
        // A class skipped here is left out of yhteensa too, so the closing row equals the sum of
        // the rows actually written.
        if (arvo.isNull() || !fe_OnSentteja(fe_yleisvalVariant(arvo)))
            continue;
        const double s = fe_yleisvalVariant(arvo);
        QString kuvaus;
        // Rates are numbered from 1 in the basic settings but from 0 here: i = 0 reads KANTA1, and
        // a value of 24 gives "myynti ALV 24%".
        if (i < 4)
            kuvaus = QStringLiteral("ALV ") + Perustieto(QStringLiteral("KANTA") + QString::number(i + 1)) + u'%';
        else
            kuvaus = i == 4 ? QStringLiteral("ALV 0%") : QStringLiteral("veroton");
        Paivakirjarivi r;
        r.tositenumero = a.tosite;
        r.paivamaara = a.loppu;
        r.tositelaji = a.tositelaji;
        r.selite1 = QStringLiteral("myynti ") + kuvaus;
        KirjaaPuolelle(r, a.ambTili[i], false, s);
        pvk.lisaa(r);
        yhteensa += s;
    }
    rs.Close();
    Paivakirjarivi r;
    r.tositenumero = a.tosite;
    r.paivamaara = a.loppu;
    r.tositelaji = a.tositelaji;
    // Thirty characters just hold two dates of ten: 7 for "laskut ", 10, 3 for the dash with its
    // spaces, and 10.
    r.selite1 = (QStringLiteral("laskut ") + a.alku + QStringLiteral(" - ") + a.loppu).left(30);
    // The closing row is written even when no class had an amount, with a sum of 0.
    r.debet = a.myyntisaamiset;
    r.kredit = AvoinPuoli;
    r.summa = yhteensa;
    pvk.lisaa(r);
}

// Show returns once the dialog is hidden, and Peruttu then tells which button did it. The dialog
// object still exists at that point, so its boxes can be read into the settings before any
// database is opened.
void LaskutuspaivakirjaTileittainNyt()
{
    suojattu(4444, Moduuli, "LaskutuspaivakirjaTileittain", OsoitinPalautetaan, [] {
        frmLaskutusPvkTileittain& dialogi = forms::get<frmLaskutusPvkTileittain>();
        dialogi.Show(forms::vbModal);
        if (Peruttu != 0)
            return;
        const JaksoPvkAsetukset a = fe_TileittainAsetukset(dialogi);
        ajaJaksonPaivakirja(a, [&](jet::Database& laskutus, UusiPaivakirja& pvk) {
            TaytaTileittain(a, LaskutusTietokannanPolku, laskutus, pvk);
        });
    });
}

// The same course as the run by account, with its own dialog, error number and fill function.
void LaskutuspaivakirjaKuunBruttoNyt()
{
    suojattu(4037, Moduuli, "LaskutuspaivakirjaKuunBrutto", OsoitinPalautetaan, [] {
        frmLaskutusPvkKuunBrutto& dialogi = forms::get<frmLaskutusPvkKuunBrutto>();
        dialogi.Show(forms::vbModal);
        if (Peruttu != 0)
            return;
        const JaksoPvkAsetukset a = fe_KuunBruttoAsetukset(dialogi);
        ajaJaksonPaivakirja(a, [&](jet::Database& laskutus, UusiPaivakirja& pvk) { TaytaKuunBrutto(a, laskutus, pvk); });
    });
}

// Sets the two runs as the targets of their hooks. It has to be called before anything invokes
// those hooks expecting a journal.
void se_KytkeJaksonPaivakirjat()
{
    LaskutuspaivakirjaTileittain.aseta(&LaskutuspaivakirjaTileittainNyt);
    LaskutuspaivakirjaKuunBrutto.aseta(&LaskutuspaivakirjaKuunBruttoNyt);
}

} // namespace kolvek
