/*
 * Posts a period's invoices as voucher rows into a new journal database, then shows and prints it.
 * LaskutuspaivakirjaNyt copies the dialog into LaskPvkAsetukset, and TaytaLaskutuspaivakirja picks
 * the posting method from it; the methods add rows to one UusiPaivakirja and answer the next free
 * voucher number. That number is saved before the journal is put in place, both under a numbering
 * lock that is held inside the lock on the journal file. EhdotettuLaskuPvkTosite remembers the
 * last proposed number between runs, which tells a proposal from a number the user typed.
 */
#include "journals/invoicing/laskutuspaivakirja.h"

#include "journals/database/frmRuudullePvk.h"
#include "journals/database/paivakirjatulosteet.h"
#include "journals/invoicing/frmLaskutusPvk.h"
#include "journals/settings/frmMaaritaNollatPaivakirjoihin.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <cmath>
#include <memory>

namespace kolvek {

namespace {

const char* const Moduuli = "LsTulosta";

// A blank value gives an empty string, others at most their first `n` characters.
QString vasen(const vb::Variant& arvo, int n)
{
    return arvo.isBlank() ? QString() : arvo.toString().left(n);
}

// An amount that makes a row: a cent or more.
bool eiNolla(const vb::Variant& arvo)
{
    return !arvo.isNull() && fe_OnSentteja(fe_yleisvalVariant(arvo));
}

// Builds a breakdown column's name: kanta(2, ": vero") gives "Kanta 2: vero". The text must match
// the table's column exactly.
QString kanta(int k, const char* osa)
{
    return QStringLiteral("Kanta ") + QString::number(k) + QString::fromLatin1(osa);
}

// A sales or VAT row of a voucher. It passes false to KirjaaPuolelle where fe_SaamisRivi passes
// true, which sets these rows against the receivables row. The invoice number stays empty here;
// only the receivables row carries it.
Paivakirjarivi vientirivi(const LaskPvkAsetukset& a, qint64 n, const QString& paivays, const QString& selite,
                          const QString& tili, double summa)
{
    Paivakirjarivi r;
    r.tositenumero = n;
    r.paivamaara = paivays;
    r.tositelaji = a.tositelaji;
    r.laskunnumero = QString();
    r.selite1 = selite;
    KirjaaPuolelle(r, tili, false, summa);
    return r;
}

// "laskukohtainen alv" and "ensin laskut, sitten alv:t".
std::optional<qint64> AlvErittelysta(const LaskPvkAsetukset& a, jet::Database& laskutus, UusiPaivakirja& pvk)
{
    jet::Recordset rs = fe_JaksonRivit(a, laskutus, QStringLiteral("[ALV-erittely]"));
    // No source rows means no number is used, and the caller then leaves the saved numbering as it
    // was.
    if (rs.Eof())
        return std::nullopt;
    // True for the method that posts receivables per invoice but sales and VAT as period sums
    // under one voucher.
    const bool kontta = a.tapa == LaskPvkAsetukset::ALVkontta;
    Asiakasnimet nimet;
    qint64 n = a.ekaTosite;
    // Period sums of "ensin laskut, sitten alv:t": gross, net and VAT per rate,
    // then 0 % and tax-free.
    std::array<double, 4> g{}, s{}, v{};
    double s0 = 0, sVeroton = 0;
    while (!rs.Eof()) {
        const vb::Variant yhteensa = rs(QStringLiteral("Yhteensä: brutto")).Value();
        // An invoice whose total is under a cent is posted only in the per-invoice method and only
        // when `nollat` is set. It then gets its receivables row and a voucher number of its own.
        const bool postataan = eiNolla(yhteensa) || (!kontta && a.nollat);
        if (postataan) {
            const QString paivays = vasen(rs(QStringLiteral("Päivämäärä")).Value(), 11);
            const QString nimi = nimet.nimi(rs(QStringLiteral("Asiakasnumero")).Value().toStringOr());
            pvk.lisaa(fe_SaamisRivi(a, n, paivays, rs(QStringLiteral("Laskunnumero")).Value().toStringOr(), nimi,
                                    fe_yleisvalVariant(yhteensa)));
            // Columns count the rates from 1 and the arrays from 0, hence k - 1 throughout. A rate
            // whose net amount is under a cent adds nothing.
            for (int k = 1; k <= 4; ++k) {
                const vb::Variant peruste = rs(kanta(k, ": peruste")).Value();
                if (!eiNolla(peruste))
                    continue;
                // A rate with a VAT account is split into net and VAT; one without is posted gross
                // on its sales account. For net 100 and VAT 24 that is rows of 100 and 24, or a
                // single row of 124, so both ways match a receivable of 124.
                const bool alvTili = !a.maTili[k - 1].isEmpty();
                if (kontta) {
                    if (alvTili) {
                        s[k - 1] += fe_yleisvalVariant(peruste);
                        v[k - 1] += fe_yleisvalVariant(rs(kanta(k, ": vero")).Value());
                    } else {
                        g[k - 1] += fe_yleisvalVariant(rs(kanta(k, ": brutto")).Value());
                    }
                } else if (alvTili) {
                    pvk.lisaa(vientirivi(a, n, paivays, nimi, a.amnTili[k - 1], fe_yleisvalVariant(peruste)));
                    pvk.lisaa(vientirivi(a, n, paivays, nimi, a.maTili[k - 1],
                                         fe_yleisvalVariant(rs(kanta(k, ": vero")).Value())));
                } else {
                    pvk.lisaa(vientirivi(a, n, paivays, nimi, a.amnTili[k - 1],
                                         fe_yleisvalVariant(rs(kanta(k, ": brutto")).Value())));
                }
            }
            // The 0 % and tax-free amounts carry no VAT, so the net amount is the whole posting.
            // They use sales accounts 4 and 5, which have no counterpart in `maTili`.
            const vb::Variant nolla = rs(QStringLiteral("Kanta 0: peruste")).Value();
            const vb::Variant veroton = rs(QStringLiteral("Kanta veroton: peruste")).Value();
            if (kontta) {
                if (eiNolla(nolla))
                    s0 += fe_yleisvalVariant(nolla);
                if (eiNolla(veroton))
                    sVeroton += fe_yleisvalVariant(veroton);
            } else {
                if (eiNolla(nolla))
                    pvk.lisaa(vientirivi(a, n, paivays, nimi, a.amnTili[4], fe_yleisvalVariant(nolla)));
                if (eiNolla(veroton))
                    pvk.lisaa(vientirivi(a, n, paivays, nimi, a.amnTili[5], fe_yleisvalVariant(veroton)));
                // Raised only for a posted invoice, so skipped ones leave no gap in the numbers.
                // From 100, three posted invoices take 100, 101 and 102, and the answer is 103.
                ++n;
            }
        }
        rs.MoveNext();
    }
    rs.Close();
    // The sum rows are dated to the period's last day and share the voucher number of the
    // receivables rows, as `n` has not moved during the loop.
    if (kontta) {
        const QString loppu = a.loppu;
        for (int k = 0; k < 4; ++k) {
            const QString myynti = QStringLiteral("Myynti ALV ") + a.kantaTeksti[k];
            // The same test as in the loop decides which sums were gathered: gross in `g` without
            // a VAT account, net and VAT in `s` and `v` with one.
            if (a.maTili[k].isEmpty()) {
                if (fe_OnSentteja(g[k]))
                    pvk.lisaa(vientirivi(a, n, loppu, myynti, a.amnTili[k], g[k]));
            } else if (fe_OnSentteja(s[k])) {
                pvk.lisaa(vientirivi(a, n, loppu, myynti, a.amnTili[k], s[k]));
                pvk.lisaa(vientirivi(a, n, loppu, QStringLiteral("Myynnin ALV-velka ") + a.kantaTeksti[k],
                                     a.maTili[k], v[k]));
            }
        }
        if (fe_OnSentteja(s0))
            pvk.lisaa(vientirivi(a, n, loppu, QStringLiteral("Myynti ALV 0%"), a.amnTili[4], s0));
        if (fe_OnSentteja(sVeroton))
            pvk.lisaa(vientirivi(a, n, loppu, QStringLiteral("Myynti veroton"), a.amnTili[5], sVeroton));
        // One number covers the whole period: from 100 the answer is 101, however many invoices
        // were posted.
        ++n;
    }
    return n;
}

} // namespace

// Both ends of the period are included. The column is compared as a date through CDate, and
// `sarake` goes into the SQL as it is, so a name that needs brackets must arrive with them.
QString fe_JaksonEhto(const LaskPvkAsetukset& a, const QString& sarake)
{
    return QStringLiteral("CDate(") + sarake + QStringLiteral(") BETWEEN DateValue(") + jet::sql::quoteText(a.alku)
           + QStringLiteral(") AND DateValue(") + jet::sql::quoteText(a.loppu) + u')';
}

// Voucher numbers are given in the order of these rows. Val sorts invoice numbers by value, 9
// before 10, and reads only the leading digits, so "12K" sorts as 12. `taulu` is put into the SQL
// unquoted and must bring its own brackets.
jet::Recordset fe_JaksonRivit(const LaskPvkAsetukset& a, jet::Database& laskutus, const QString& taulu, int tyyppi)
{
    return laskutus.OpenRecordset(QStringLiteral("SELECT * FROM ") + taulu + QStringLiteral(" WHERE (")
                                      + fe_JaksonEhto(a, QStringLiteral("[Päivämäärä]"))
                                      + QStringLiteral(") ORDER BY CDate([Päivämäärä]), Val([Laskunnumero])"),
                                  tyyppi);
}

// The debtor side of an invoice. A number ending in K, such as "123K", goes to the cash sales
// account and the others to receivables; the test is case-sensitive.
Paivakirjarivi fe_SaamisRivi(const LaskPvkAsetukset& a, qint64 n, const QString& paivays, const QString& laskunnumero,
                             const QString& nimi, double yhteensa)
{
    Paivakirjarivi r;
    r.tositenumero = n;
    r.paivamaara = paivays;
    r.tositelaji = a.tositelaji;
    r.laskunnumero = laskunnumero;
    r.selite1 = nimi;
    const QString tili = laskunnumero.endsWith(u'K') ? a.kateismyynti : a.myyntisaamiset;
    KirjaaPuolelle(r, tili, true, yhteensa);
    return r;
}

Asiakasnimet::Asiakasnimet() = default;

// Looks a customer up once per object and answers from `m_nimet` after that, so a period with many
// invoices to one customer costs one query.
QString Asiakasnimet::nimi(const QString& asiakasnumero)
{
    const auto loydetty = m_nimet.constFind(asiakasnumero);
    if (loydetty != m_nimet.constEnd())
        return *loydetty;
    // The register is opened at the first name needed and stays open for the later ones, so a run
    // that needs no names never opens it.
    if (!m_avattu) {
        m_kortisto = jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")), false, true);
        m_avattu = true;
    }
    jet::Recordset rs = m_kortisto.OpenRecordset(
        QStringLiteral("SELECT Nimi FROM Asiakkaat WHERE Numero = ") + jet::sql::quoteText(asiakasnumero),
        jet::dbOpenSnapshot);
    // An unknown customer gives an empty name, which is stored too and therefore not queried
    // again.
    const QString nimi = rs.Eof() ? QString() : rs(0).Value().toStringOr();
    rs.Close();
    m_nimet.insert(asiakasnumero, nimi);
    return nimi;
}

QString Rivitili(const LaskPvkAsetukset& a, const QString& omaTili, double kantaProsentti)
{
    QString tulos;
    return arvoSuojattu(4035, Moduuli, "Rivitili", OsoitinPalautetaan, tulos, [&] {
        if (!omaTili.isEmpty())
            return omaTili;
        // Tested before the rates, so that a rate row whose own setting is 0 cannot catch a 0 %
        // product.
        if (kantaProsentti == 0)
            return a.amnTili[4];
        // The rate must equal the setting exactly. With rates 24, 14, 10 and 8, a row at 14 gets
        // `amnTili[1]`; a rate that is none of them gets an empty account.
        for (int k = 0; k < 4; ++k) {
            if (kantaProsentti == a.kanta[k])
                return a.amnTili[k];
        }
        return QString();
    });
}

QString RivitiliALV(const LaskPvkAsetukset& a, const QString& tili)
{
    QString tulos;
    return arvoSuojattu(4036, Moduuli, "RivitiliALV", OsoitinPalautetaan, tulos, [&] {
        // Without this an empty account would match a rate row whose sales account was left blank.
        if (tili.isEmpty())
            return QString();
        // Only the four rate rows are searched, so the 0 % and tax-free accounts give no VAT
        // account. If two rates share a sales account, the first one's VAT account is answered.
        for (int k = 0; k < 4; ++k) {
            if (a.amnTili[k] == tili)
                return a.maTili[k];
        }
        return QString();
    });
}

LaskPvkAsetukset fe_LaskPvkAsetukset(const frmLaskutusPvk& d, bool nollat)
{
    LaskPvkAsetukset a;
    // Going through a date value turns what was typed into the one short form that the SQL
    // criterion and the sum rows use.
    a.alku = fe_PaivaTekstina(vb::CDate(d.txtAlkaen->text()));
    a.loppu = fe_PaivaTekstina(vb::CDate(d.txtPaattyen->text()));
    a.ekaTosite = qint64(std::llround(fe_yleisval(d.txtEkaTosno->text())));
    a.tositelaji = d.txtTositelaji->text();
    a.myyntisaamiset = d.txtMyyntisaamistili->text();
    a.kateismyynti = d.txtKateismyyntitili->text();
    for (int i = 0; i < 6; ++i)
        a.amnTili[i] = d.txtAMNtili(i)->text();
    for (int k = 0; k < 4; ++k) {
        a.maTili[k] = d.txtMAtili(k)->text();
        a.kantaTeksti[k] = d.Label8(k)->caption().mid(2).trimmed();
        // The settings are numbered from 1: KANTA1 goes into `kanta[0]`, beside the accounts of
        // the same dialog row.
        a.kanta[k] = fe_yleisval(Perustieto(QStringLiteral("KANTA") + QString::number(k + 1)));
    }
    // With no option chosen `tapa` keeps its default Ei, for which TaytaLaskutuspaivakirja posts
    // nothing.
    if (d.optTapaALVlaskukohtaisesti->value())
        a.tapa = LaskPvkAsetukset::ALVlaskukohtaisesti;
    else if (d.optTapaALVkontta->value())
        a.tapa = LaskPvkAsetukset::ALVkontta;
    else if (d.optTapaTuoteriveittain->value())
        a.tapa = LaskPvkAsetukset::Tuoteriveittain;
    else if (d.optTapaTileittainLaskukohtaisesti->value())
        a.tapa = LaskPvkAsetukset::TileittainLaskukohtaisesti;
    a.kustp = d.chkKustp->value() == 1;
    a.nollat = nollat;
    a.polku = d.txtPolku->text();
    return a;
}

std::optional<qint64> TaytaLaskutuspaivakirja(const LaskPvkAsetukset& a, jet::Database& laskutus,
                                              UusiPaivakirja& pvk)
{
    switch (a.tapa) {
    case LaskPvkAsetukset::ALVlaskukohtaisesti:
    case LaskPvkAsetukset::ALVkontta:
        return AlvErittelysta(a, laskutus, pvk);
    case LaskPvkAsetukset::Tuoteriveittain:
        return TuoteriveittainPvk(a, laskutus, pvk);
    case LaskPvkAsetukset::TileittainLaskukohtaisesti:
        return TileittainLaskukohtaisestiPvk(a, laskutus, pvk);
    case LaskPvkAsetukset::Ei:
        break;
    }
    return std::nullopt;
}

void LaskPvkRuudulleJaPaperille(const QString& tili, const QString& polku, const QString& alku, const QString& loppu)
{
    jet::Database kanta = jet::OpenDatabase(polku);
    jet::Recordset rs = kanta.OpenRecordset(LaskutuspaivakirjanTaulu, jet::dbOpenDynaset);
    se_RsRuudullePvk(rs);
    rs.Close();
    kanta.Close();
    // Leaving the screen window sets Peruttu, and the printout is then skipped; the journal file
    // stays in place.
    if (Peruttu != 0)
        return;
    forms::setMousePointer(forms::vbHourglass);
    LaskPvkPaperille(tili, polku, alku, loppu);
    forms::setMousePointer(forms::vbDefault);
}

// Say the dialog proposed 101 and the file now holds 108: an untouched 101 becomes 108, while a
// typed 50 stands. If the file holds 101 or less, 101 stands. The comparison is by text, so typing
// the proposed number again counts as leaving it untouched.
QString fe_LaskuPvkEnsimmainenTosite(const QString& annettu)
{
    const QString kirjattu =
        vb::Trim(fe_LueIniHiljaa(fe_LaskutusPvkTiedosto(), QString(), QStringLiteral("txtEkaTosno")));
    const bool omaEhdotus = !EhdotettuLaskuPvkTosite.isEmpty() && annettu == EhdotettuLaskuPvkTosite;
    if (!omaEhdotus || fe_yleisval(kirjattu) <= fe_yleisval(annettu))
        return annettu;
    // The dialog will show this number next, so it has to be remembered as the proposal, or a
    // later call would take it for one the user typed.
    EhdotettuLaskuPvkTosite = kirjattu;
    return kirjattu;
}

void KerroLaskuPvkNumeroimatta(const QString& syy)
{
    forms::setMousePointer(forms::vbDefault);
    // Both values go into one arg call, so a percent sign in the path is not taken for a place
    // marker.
    forms::MsgBox(QStringLiteral("Laskutuspäiväkirjan tositenumeroita ei voitu tallentaa tiedostoon '%1': %2"
                                 "\n\nPäiväkirjaa ei tehty.")
                      .arg(fe_LaskutusPvkTiedosto(), syy),
                  forms::vbExclamation, QStringLiteral("Päiväkirjan tallennus"));
}

void LaskutuspaivakirjaNyt()
{
    kasitellen(
        [&] {
            frmLaskutusPvk& dialogi = forms::get<frmLaskutusPvk>();
            dialogi.Show(forms::vbModal);
            if (Peruttu != 0)
                return;
            // `ekaTosite` is only provisional here; it is set again once the numbering lock is
            // held.
            LaskPvkAsetukset a = fe_LaskPvkAsetukset(dialogi, fe_NollatPaivakirjoihin());
            if (!fe_SaakoPaivakirjanKirjoittaa(a.polku))
                return;
            // The file is this run's until its window and printout are done.
            const std::unique_ptr<vb::LockFile> paivakirja = fe_VaraaPaivakirja(a.polku);
            if (!paivakirja)
                return;
            // A numbering that could not be written: told once the
            // numbering's lock is let go.
            std::optional<vb::ErrObject> numeroimatta;
            {
                // The company's voucher numbering, from the first number
                // read to the next one written: a run of another period or
                // into another file at the same moment numbers after it.
                const std::unique_ptr<vb::LockFile> numerot = fe_OdotaTyotiedostoa(
                    fe_LukkojenPohja(fe_LaskutusPvkTiedosto()) + QStringLiteral(".numerot"), fe_PaivakirjanOdotus(),
                    QStringLiteral("laskutuspäiväkirjan tositenumerot"));
                if (!numerot) {
                    forms::setMousePointer(forms::vbDefault);
                    forms::MsgBox(QStringLiteral("Toinen työasema tekee parhaillaan laskutuspäiväkirjaa, joten "
                                                 "päiväkirjaa ei tehty. Yritä myöhemmin uudelleen."),
                                  forms::vbExclamation, QStringLiteral("Päiväkirjan tallennus"));
                    return;
                }
                // Read under the lock, as another run may have written a later number while this
                // dialog was open. The box and `a.ekaTosite` are both updated, so the postings and
                // the dialog agree.
                const QString eka = fe_LaskuPvkEnsimmainenTosite(dialogi.txtEkaTosno->text());
                dialogi.txtEkaTosno->setText(eka);
                a.ekaTosite = qint64(std::llround(fe_yleisval(eka)));
                std::optional<qint64> seuraava;
                {
                    // This inner block closes the billing database and the journal being built
                    // before the numbering lock is released and before the finished journal is
                    // opened for the screen.
                    jet::Database laskutus = jet::OpenDatabase(LaskutusTietokannanPolku);
                    UusiPaivakirja pvk(a.polku, LaskutuspaivakirjanTaulu);
                    seuraava = TaytaLaskutuspaivakirja(a, laskutus, pvk);
                    // The next run's first number is written before the
                    // journal is put in place: numbers that could not be
                    // kept go into no journal, so no later run gives them
                    // again. The number written is the next run's proposal.
                    if (seuraava) {
                        const QString annettu = dialogi.txtEkaTosno->text();
                        // se_KirjoitaOletustekstit saves the dialog's own texts, so the next
                        // number has to be in the box before the call.
                        dialogi.txtEkaTosno->setText(QString::number(*seuraava));
                        try {
                            se_KirjoitaOletustekstit(fe_LaskutusPvkTiedosto(), dialogi);
                        } catch (...) {
                            // The error is copied out because its message box waits until the lock
                            // is released; otherwise other workstations would wait for the user to
                            // answer it. The box gets its earlier number back, as no voucher was
                            // used.
                            vb::Err().capture();
                            numeroimatta = vb::Err();
                            dialogi.txtEkaTosno->setText(annettu);
                        }
                    }
                    // A period without source rows also gets here: its journal is put in place,
                    // but the saved number and the proposal stay unchanged.
                    if (!numeroimatta) {
                        pvk.korvaa();
                        if (seuraava)
                            EhdotettuLaskuPvkTosite = dialogi.txtEkaTosno->text();
                    }
                }
            }
            if (numeroimatta) {
                KerroLaskuPvkNumeroimatta(numeroimatta->Description);
                return;
            }
            // Runs with the numbering lock released but the journal file still reserved, so others
            // can number their vouchers while this user studies the screen.
            LaskPvkRuudulleJaPaperille(a.myyntisaamiset, a.polku, a.alku, a.loppu);
        },
        [&] { raportoi(4037, Moduuli, "Laskutuspaivakirja", OsoitinPalautetaan); });
}

} // namespace kolvek
