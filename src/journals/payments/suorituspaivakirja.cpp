#include "journals/payments/suorituspaivakirja.h"

#include "journals/database/frmRuudullePvk.h"
#include "journals/database/paivakirjatulosteet.h"
#include "journals/invoicing/laskutuspaivakirja.h"
#include "journals/payments/frmSuoritusPvk.h"
#include "journals/settings/frmMaaritaNollatPaivakirjoihin.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/screen.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shell/settings/rsperustiedot.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kolvek {

namespace {

QString vasen(const vb::Variant& arvo, int n)
{
    return arvo.isBlank() ? QString() : arvo.toString().left(n);
}

// The journal with its sign normalisation as the summary needs it.
void kaannaNegatiiviset(QList<Paivakirjarivi>& rivit)
{
    for (Paivakirjarivi& r : rivit) {
        if (r.summa && *r.summa < 0) {
            const QString debet = r.debet.value_or(QString());
            r.debet = r.kredit.value_or(QString());
            r.kredit = debet;
            r.summa = -*r.summa;
        }
    }
}

// The advance rows ("ENSU") a payment may have left, by session and
// customer, read once on the first over- or underpayment or advance row
// instead of a query over the ledger for each. The texts compare as the
// database's collation compares them, and a Null never matches. A
// hand-entered advance ([Laskutettu mk] set) is a payment of its own, never
// another's advance. The rows of one advance with a voucher (its voucher,
// day and amount; the payment window splits a row into copies) are taken
// once, by one payment or as a payment of their own, whatever number the
// vouchers carry: a day's payments are often booked under one.
class Ennakot {
public:
    explicit Ennakot(jet::Database& laskutus) : m_laskutus(laskutus) {}

    struct Ennakko {
        QString tosite;   // the voucher of the payment it came from, where the booking wrote it
        QString paiva;    // the day of that payment
        QString vapaa;
        vb::Variant avoinna;
        QString tila;
        double maara = 0;   // the advance taken, where the booking wrote it
        bool otettu = false;
        int ennakko = -1;   // the advance whose copy the row is, where it has a voucher
    };

    struct Maksu {
        QString tosite, istunto, asiakas, paiva;
        double erotus = 0;
    };

    // How closely an advance with the payment's voucher must answer it.
    enum class Osuma { Tasan, Mahtuu, Otettava, Otettukin };

    // The advance row with the payment's voucher not taken yet: one of
    // exactly the payment's difference; one that fits in it, of its day;
    // any; and last, as before, one taken already. Null when none.
    const Ennakko* tositteella(const Maksu& m, Osuma osuma)
    {
        std::vector<Ennakko>* rivit = asiakkaan(m);
        if (!rivit || m.tosite.isEmpty())
            return nullptr;
        const qint64 erotus = qRound64(m.erotus * 100);
        for (Ennakko& e : *rivit) {
            if (e.tosite != m.tosite)
                continue;
            const bool otettu = m_otetut[size_t(e.ennakko)];
            if (osuma == Osuma::Otettukin) {
                if (otettu)
                    return &e;
                continue;
            }
            if (otettu)
                continue;
            if (osuma != Osuma::Otettava) {
                const std::optional<double> maara = tunnettuMaara(e);
                if (!maara || !samaPaiva(e.paiva, m.paiva))
                    continue;
                const qint64 senttia = qRound64(*maara * 100);
                const bool sopii = osuma == Osuma::Tasan ? std::abs(senttia - erotus) <= 2
                                                          : senttia > 0 && senttia <= erotus + 2;
                if (!sopii)
                    continue;
            }
            m_otetut[size_t(e.ennakko)] = true;
            return &e;
        }
        return nullptr;
    }

    // A row without a voucher (booked before rows carried it, or in the
    // payment window) is the first of the payment's session and customer
    // that no earlier payment of the run took, of the payment's day where
    // both have one, whose advance, where the row still tells it, fits in
    // a positive difference. A cent or two over it still fits: amounts
    // converted into euros one by one differ so.
    const Ennakko* ilmanTositetta(const Maksu& m)
    {
        std::vector<Ennakko>* rivit = asiakkaan(m);
        const qint64 erotus = qRound64(m.erotus * 100);
        if (!rivit || erotus <= 0)
            return nullptr;
        for (Ennakko& e : *rivit) {
            if (!e.tosite.isEmpty() || e.otettu || !samaPaiva(e.paiva, m.paiva))
                continue;
            if (const std::optional<double> maara = tunnettuMaara(e)) {
                const qint64 senttia = qRound64(*maara * 100);
                if (senttia <= 0 || senttia > erotus + 2)
                    continue;
            }
            e.otettu = true;
            return &e;
        }
        return nullptr;
    }

    // Whether the advance row with the identifier is a payment of its own:
    // no payment took its advance, and no copy of it was one already.
    // None for a row with no voucher or read otherwise.
    std::optional<bool> omaMaksu(const QString& reskontratunniste)
    {
        if (!m_luettu)
            lue();
        const auto i = m_ennakkoRivilla.constFind(reskontratunniste);
        if (i == m_ennakkoRivilla.constEnd())
            return std::nullopt;
        if (m_otetut[size_t(*i)])
            return false;
        m_otetut[size_t(*i)] = true;
        return true;
    }

    // The advance the row was written with, where it still tells it: the
    // amount the bank-file booking writes beside its voucher; the number in
    // the text, as the payment window and the hand entry write it; else,
    // under the booking's note, the row's open amount while it is unused.
    static std::optional<double> tunnettuMaara(const Ennakko& e)
    {
        if (fe_OnSentteja(e.maara))
            return e.maara;
        const double teksti = -fe_yleisval(e.vapaa);
        if (fe_OnSentteja(teksti))
            return teksti;
        const double avoinna = -fe_yleisvalVariant(e.avoinna);
        if (e.tila == QLatin1String("7") && fe_OnSentteja(avoinna))
            return avoinna;
        return std::nullopt;
    }

private:
    struct Avain {
        QString istunto, asiakas;
    };
    struct Vertailu {
        bool operator()(const Avain& a, const Avain& b) const
        {
            if (const int c = vb::compareFinnish(a.istunto, b.istunto))
                return c < 0;
            return vb::compareFinnish(a.asiakas, b.asiakas) < 0;
        }
    };

    std::vector<Ennakko>* asiakkaan(const Maksu& m)
    {
        if (!m_luettu)
            lue();
        const auto i = m_rivit.find({m.istunto, m.asiakas});
        return i == m_rivit.end() ? nullptr : &i->second;
    }

    // Days written otherwise by hand or by an older program still compare
    // as days; a row or payment without one is of any day.
    static bool samaPaiva(const QString& a, const QString& b)
    {
        if (!vb::IsDate(a) || !vb::IsDate(b))
            return true;
        return std::floor(vb::CDate(a)) == std::floor(vb::CDate(b));
    }

    void lue()
    {
        m_luettu = true;
        jet::Recordset rs = m_laskutus.OpenRecordset(
            QStringLiteral("SELECT Istunto, Asiakasnumero, [Vapaa teksti], [Avoinna mk], Tila, "
                           "[Suorituksen tositenumero], [Laskun pvm], [Viimeisin suoritus mk], Reskontratunniste "
                           "FROM [Reskontra] WHERE ISNULL([Laskutettu mk]) AND Laskunnumero = ")
                + jet::sql::quoteText(QStringLiteral("ENSU")),
            jet::dbOpenSnapshot);
        const jet::Field fIstunto = rs(0), fAsiakas = rs(1), fVapaa = rs(2), fAvoinna = rs(3), fTila = rs(4),
                         fTosite = rs(5), fPaiva = rs(6), fMaara = rs(7), fTunniste = rs(8);
        // The advances by session, customer, voucher, day and amount.
        std::map<Avain, QHash<QString, int>, Vertailu> ennakot;
        while (!rs.Eof()) {
            const vb::Variant istunto = fIstunto.Value(), asiakas = fAsiakas.Value();
            if (!istunto.isNull() && !asiakas.isNull()) {
                const Avain avain{istunto.toStringOr(), asiakas.toStringOr()};
                Ennakko e{fTosite.Value().toStringOr().trimmed(), fPaiva.Value().toStringOr(),
                          fVapaa.Value().toStringOr(), fAvoinna.Value(), fTila.Value().toStringOr().trimmed(),
                          fe_yleisvalVariant(fMaara.Value())};
                if (!e.tosite.isEmpty()) {
                    const QString mika = e.tosite + u'\x1f' + e.paiva + u'\x1f' + QString::number(qRound64(e.maara * 100));
                    QHash<QString, int>& asiakkaan = ennakot[avain];
                    const auto uusi = asiakkaan.constFind(mika);
                    if (uusi == asiakkaan.constEnd()) {
                        e.ennakko = int(m_otetut.size());
                        asiakkaan.insert(mika, e.ennakko);
                        m_otetut.push_back(false);
                    } else {
                        e.ennakko = *uusi;
                    }
                    m_ennakkoRivilla.insert(fTunniste.Value().toStringOr(), e.ennakko);
                }
                m_rivit[avain].push_back(std::move(e));
            }
            rs.MoveNext();
        }
        rs.Close();
    }

    jet::Database& m_laskutus;
    bool m_luettu = false;
    std::map<Avain, std::vector<Ennakko>, Vertailu> m_rivit;
    std::vector<bool> m_otetut;   // each advance with a voucher, whether taken
    QHash<QString, int> m_ennakkoRivilla;
};

// The rows of one voucher number come payments first, advance rows last
// (the query's order). An advance row that carries the voucher of a
// payment read already went into that payment's voucher; one that no
// payment carries was a payment wholly advance, taken once, however often
// the payment window has split the row since. Rows the advances do not
// know (Ennakot::omaMaksu) are told by voucher, session and customer.
class Tositteittain {
public:
    // Whether the row begins another voucher number.
    bool toinen(double tosite) const { return tosite != m_tosite; }
    void rivi(double tosite)
    {
        m_tosite = tosite;
        m_nahdyt.clear();
    }
    // False when the voucher's payment or advance of the key was seen.
    // Looked up by key: a day's payments booked under one voucher number
    // are many.
    bool ensimmainen(const QString& tosite, const QString& istunto, const QString& asiakas)
    {
        return m_nahdyt.insert({tosite, istunto, asiakas}).second;
    }

private:
    struct Avain {
        QString tosite, istunto, asiakas;
    };
    // The texts compare as the database's collation compares them.
    struct Vertailu {
        bool operator()(const Avain& a, const Avain& b) const
        {
            if (a.tosite != b.tosite)
                return a.tosite < b.tosite;
            if (const int c = vb::compareFinnish(a.istunto, b.istunto))
                return c < 0;
            return vb::compareFinnish(a.asiakas, b.asiakas) < 0;
        }
    };
    double m_tosite = std::numeric_limits<double>::quiet_NaN();
    std::set<Avain, Vertailu> m_nahdyt;
};

enum class Laji { Yksityiskohtainen, Tileittain };

void suorituspaivakirja(Laji laji)
{
    const bool tileittain = laji == Laji::Tileittain;
    int vaihe = 1;
    kasitellen(
        [&] {
            frmSuoritusPvk& dialogi = forms::get<frmSuoritusPvk>();
            dialogi.Show(forms::vbModal);
            if (Peruttu != 0) {
                forms::Unload(dialogi);
                return;
            }
            vaihe = 2;
            SuorPvkAsetukset a = fe_SuorPvkAsetukset(dialogi);
            // The next showing proposes the default path again.
            forms::Unload(dialogi);
            if (!fe_SaakoPaivakirjanKirjoittaa(a.polku))
                return;
            // The file is this run's until its window and printout are done.
            const std::unique_ptr<vb::LockFile> paivakirja = fe_VaraaPaivakirja(a.polku);
            if (!paivakirja)
                return;
            vaihe = 3;
            {
                jet::Database laskutus = jet::OpenDatabase(LaskutusTietokannanPolku);
                UusiPaivakirja pvk(a.polku, SuorituspaivakirjanTaulu);
                vaihe = 4;
                if (tileittain) {
                    const QList<Paivakirjarivi> rivit = fe_SuorituspaivakirjanRivit(a, laskutus);
                    vaihe = 5;
                    KirjoitaTileittainen(a, rivit, pvk);
                } else {
                    // Each row is written as it is made; the phases stay those of a read and a write.
                    fe_SuorituspaivakirjanRivit(a, laskutus, [&](const Paivakirjarivi& r) {
                        vaihe = 5;
                        pvk.lisaa(r);
                        vaihe = 4;
                    });
                }
                vaihe = 6;
                pvk.korvaa();
            }
            vaihe = 7;
            jet::Database kanta = jet::OpenDatabase(a.polku);
            jet::Recordset rs = kanta.OpenRecordset(SuorituspaivakirjanTaulu,
                                                    tileittain ? jet::dbOpenSnapshot : jet::dbOpenDynaset);
            se_RsRuudullePvk(rs);
            rs.Close();
            kanta.Close();
            if (Peruttu != 0)
                return;
            vaihe = 8;
            forms::setMousePointer(forms::vbHourglass);
            SuorPvkPaperille(a.myyntisaamiset, a.polku, a.alku, a.loppu);
            forms::setMousePointer(forms::vbDefault);
        },
        [&] {
            if (tileittain)
                raportoi(4938, "KoRsTulosta", QStringLiteral("SuorituspaivakirjaTileittain: ") + QString::number(vaihe),
                         OsoitinPalautetaan);
            else
                raportoi(4038, "KoRsTulosta", QStringLiteral("Suorituspaivakirja: ") + QString::number(vaihe),
                         OsoitinPalautetaan);
        });
}

} // namespace

SuorPvkAsetukset fe_SuorPvkAsetukset(const frmSuoritusPvk& d)
{
    SuorPvkAsetukset a;
    a.alku = fe_PaivaTekstina(vb::CDate(d.txtAlkaen->text()));
    a.loppu = fe_PaivaTekstina(vb::CDate(d.txtPaattyen->text()));
    a.myyntisaamiset = d.txtMyyntisaamiset->text();
    a.saadutEnnakot = d.txtSaadutEnnakot->text();
    a.tositelaji = d.txtTositelaji->text();
    a.polku = d.txtPolku->text();
    a.perintakulutili = RsPerustieto(QStringLiteral("PERINTÄKULUTILI"));
    return a;
}

QList<Paivakirjarivi> fe_SuorituspaivakirjanRivit(const SuorPvkAsetukset& a, jet::Database& laskutus)
{
    QList<Paivakirjarivi> rivit;
    fe_SuorituspaivakirjanRivit(a, laskutus, [&](const Paivakirjarivi& r) { rivit.append(r); });
    return rivit;
}

void fe_SuorituspaivakirjanRivit(const SuorPvkAsetukset& a, jet::Database& laskutus,
                                 const std::function<void(const Paivakirjarivi&)>& kirjaa)
{
    // Only the columns the vouchers take: the period's rows are sorted
    // whole before the first is read.
    jet::Recordset rs = laskutus.OpenRecordset(
        QStringLiteral("SELECT [Viimeisin suoritus mk], [Suoritusta mk], [Ylikorkoa mk], [Kassa-alea mk], "
                       "[Suorituksen tositenumero], [Viimeisin suorituspäivä], Pankkitili, Korkotili, "
                       "[Kassa-ale tili], Laskunnumero, [Asiakkaan nimi], [Vapaa teksti], [Suorituksen istunto], "
                       "Asiakasnumero, Istunto, Reskontratunniste FROM [Reskontra] "
                       "WHERE NOT ISNULL([Suorituksen tositenumero]) "
                       "AND NOT ISNULL([Viimeisin suorituspäivä]) AND Trim([Viimeisin suorituspäivä]) <> '' "
                       "AND (CDate([Viimeisin suorituspäivä]) BETWEEN DateValue(")
            + jet::sql::quoteText(a.alku) + QStringLiteral(") AND DateValue(") + jet::sql::quoteText(a.loppu)
            + QStringLiteral(")) ORDER BY Val([Suorituksen tositenumero]), IIf(Laskunnumero = 'ENSU', 1, 0)"),
        // Read once from start to end: a month's payments need not be held.
        jet::dbOpenForwardOnly);
    const jet::Field fP = rs(QStringLiteral("Viimeisin suoritus mk")), fU = rs(QStringLiteral("Suoritusta mk")),
                     fY = rs(QStringLiteral("Ylikorkoa mk")), fD = rs(QStringLiteral("Kassa-alea mk")),
                     fTosite = rs(QStringLiteral("Suorituksen tositenumero")),
                     fPaiva = rs(QStringLiteral("Viimeisin suorituspäivä")), fPankki = rs(QStringLiteral("Pankkitili")),
                     fKorko = rs(QStringLiteral("Korkotili")), fAle = rs(QStringLiteral("Kassa-ale tili")),
                     fLasku = rs(QStringLiteral("Laskunnumero")), fNimi = rs(QStringLiteral("Asiakkaan nimi")),
                     fVapaa = rs(QStringLiteral("Vapaa teksti")), fIstunto = rs(QStringLiteral("Suorituksen istunto")),
                     fAsno = rs(QStringLiteral("Asiakasnumero")), fEnsunIstunto = rs(QStringLiteral("Istunto")),
                     fTunniste = rs(QStringLiteral("Reskontratunniste"));
    Ennakot ennakot(laskutus);
    Tositteittain tositteittain;
    // The rows of one voucher number are written once its payments have
    // taken their advances: those answering a payment's difference exactly
    // first, so that a payment whose difference holds a fee as well takes
    // none of another's.
    std::vector<std::function<void()>> jono;
    std::vector<Ennakot::Maksu> maksut;
    std::vector<const Ennakot::Ennakko*> osumat;
    const auto kirjoitaTosite = [&] {
        std::vector<bool> haettu(maksut.size(), false);
        for (const Ennakot::Osuma osuma : {Ennakot::Osuma::Tasan, Ennakot::Osuma::Mahtuu, Ennakot::Osuma::Otettava,
                                           Ennakot::Osuma::Otettukin}) {
            for (size_t i = 0; i < maksut.size(); ++i) {
                if (!haettu[i] && (osumat[i] = ennakot.tositteella(maksut[i], osuma)))
                    haettu[i] = true;
            }
        }
        for (size_t i = 0; i < maksut.size(); ++i) {
            if (!haettu[i])
                osumat[i] = ennakot.ilmanTositetta(maksut[i]);
        }
        for (const std::function<void()>& k : jono)
            k();
        jono.clear();
        maksut.clear();
        osumat.clear();
    };
    while (!rs.Eof()) {
        const double p = fe_yleisvalVariant(fP.Value());
        const double u = fe_yleisvalVariant(fU.Value());
        const double y = fe_yleisvalVariant(fY.Value());
        const double d = fe_yleisvalVariant(fD.Value());
        const double x = p - (u + y);
        const double xr = fe_yleisval(fe_RahamaaraLuvusta(x));
        const QString vapaa = fVapaa.Value().toStringOr();
        const QString pankkitili = fPankki.Value().toStringOr();
        const QString b = vapaa.left(16) == QLatin1String("Kirjattu ensulla") ? a.saadutEnnakot : pankkitili;
        const QString laskunnumero = fLasku.Value().toStringOr();
        const QString tosite = fTosite.Value().toStringOr().trimmed();
        const QString asiakas = fAsno.Value().toStringOr();
        const double tositeluku = vb::Val(fTosite.Value());
        if (tositteittain.toinen(tositeluku)) {
            kirjoitaTosite();
            tositteittain.rivi(tositeluku);
        }
        const bool ennakkorivi = laskunnumero == QLatin1String("ENSU");
        if (!ennakkorivi)
            tositteittain.ensimmainen(tosite, fIstunto.Value().toStringOr(), asiakas);

        Paivakirjarivi pohja;
        pohja.tositenumero = qint64(tositeluku);
        pohja.paivamaara = vasen(fPaiva.Value(), 11);
        pohja.tositelaji = a.tositelaji;
        pohja.selite1 = vasen(fNimi.Value(), 30);
        pohja.laskunnumero = QString();
        // A row on one side of the account; on both.
        const auto puolelle = [pohja, laskunnumero](const QString& tili, bool debet, double summa, bool numero) {
            Paivakirjarivi r = pohja;
            if (numero)
                r.laskunnumero = laskunnumero;
            KirjaaPuolelle(r, tili, debet, summa);
            return r;
        };
        const auto kummallekin = [pohja, laskunnumero](const QString& debet, const QString& kredit, double summa) {
            Paivakirjarivi r = pohja;
            r.laskunnumero = laskunnumero;
            r.debet = debet;
            r.kredit = kredit;
            r.summa = summa;
            return r;
        };
        const auto jonoon = [&](const Paivakirjarivi& r) { jono.push_back([&kirjaa, r] { kirjaa(r); }); };
        const auto vienti = [&](const QString& tili, bool debet, double summa, bool numero) {
            jonoon(puolelle(tili, debet, summa, numero));
        };
        const auto molemmat = [&](const QString& debet, const QString& kredit, double summa) {
            jonoon(kummallekin(debet, kredit, summa));
        };

        // Whether a row is written is decided in cents: a difference of two
        // amounts carries binary noise where the money is even.
        if (fe_OnSentteja(d)) {
            vienti(a.myyntisaamiset, false, p + d, true);
            vienti(b, true, p, false);
            vienti(fAle.Value().toStringOr(), true, d, false);
        } else if (ennakkorivi && fe_OnSentteja(p) && !fe_OnSentteja(u) && !fe_OnSentteja(y)) {
            // An advance row the bank-file booking wrote with its payment's
            // voucher: a payment wholly advance when no payment took it.
            // Asked once the voucher's payments have taken theirs.
            const QString tunniste = fTunniste.Value().toStringOr();
            const QString istunto = fEnsunIstunto.Value().toStringOr();
            const Paivakirjarivi r = kummallekin(pankkitili, a.saadutEnnakot, p);
            jono.push_back([&ennakot, &tositteittain, &kirjaa, tunniste, tosite, istunto, asiakas, r] {
                const std::optional<bool> oma = ennakot.omaMaksu(tunniste);
                if (oma ? *oma : tositteittain.ensimmainen(tosite, istunto, asiakas))
                    kirjaa(r);
            });
        } else if (xr == 0 && !fe_OnSentteja(y)) {
            if (laskunnumero == QLatin1String("ENSU"))
                molemmat(pankkitili, a.saadutEnnakot, -fe_yleisval(vapaa));
            else if (p >= 0)
                molemmat(b, a.myyntisaamiset, p);
            else
                molemmat(a.myyntisaamiset, b, -p);
        } else if (xr == 0) {
            vienti(b, true, p, false);
            vienti(a.myyntisaamiset, false, u, true);
            vienti(fKorko.Value().toStringOr(), false, y, false);
        } else {
            vienti(b, true, p, false);
            vienti(a.myyntisaamiset, false, u, true);
            if (fe_OnSentteja(y))
                vienti(fKorko.Value().toStringOr(), false, y, false);
            // The advance payment this payment created, if any.
            const size_t maksu = maksut.size();
            maksut.push_back({tosite, fIstunto.Value().toStringOr(), asiakas, fPaiva.Value().toStringOr(), x});
            osumat.push_back(nullptr);
            jono.push_back([&osumat, &kirjaa, &a, maksu, x, puolelle] {
                if (const Ennakot::Ennakko* ensu = osumat[maksu]) {
                    // Once used, an older row under the booking's note no
                    // longer tells its advance: the difference itself is
                    // taken.
                    const double e = Ennakot::tunnettuMaara(*ensu).value_or(x);
                    // The fee is what the advance leaves of the difference,
                    // a row only where that is a cent or more: the voucher
                    // balances however the advance row has changed since.
                    if (fe_OnSentteja(x - e))
                        kirjaa(puolelle(a.perintakulutili, false, x - e, false));
                    kirjaa(puolelle(a.saadutEnnakot, false, e, false));
                } else {
                    kirjaa(puolelle(a.perintakulutili, false, x, false));
                }
            });
        }
        rs.MoveNext();
    }
    kirjoitaTosite();
    rs.Close();
}

void KirjoitaTileittainen(const SuorPvkAsetukset&, const QList<Paivakirjarivi>& rivit, UusiPaivakirja& pvk)
{
    QList<Paivakirjarivi> kaannetyt = rivit;
    kaannaNegatiiviset(kaannetyt);
    const QString kopio = YritysKansio + QStringLiteral("~supvkti.tmp");
    {
        UusiPaivakirja tyo(kopio, SuorituspaivakirjanTaulu);
        tyo.lisaa(kaannetyt);
        tyo.korvaa();
    }
    {
        jet::Database k = jet::OpenDatabase(kopio);
        k.TableDefs().Item(SuorituspaivakirjanTaulu).Fields().Item(QStringLiteral("Summa")).setName(
            QStringLiteral("Summ"));
        k.Close();
    }
    const QString taulu = u'[' + SuorituspaivakirjanTaulu + u']';
    for (const QString& puoli : {QStringLiteral("Debet"), QStringLiteral("Kredit")}) {
        pvk.kanta().Execute(QStringLiteral("INSERT INTO ") + taulu + QStringLiteral(" (") + puoli
                            + QStringLiteral(", Summa) SELECT ") + puoli + QStringLiteral(", Sum([Summ]) AS Summa FROM ")
                            + taulu + QStringLiteral(" IN ") + jet::sql::quoteText(kopio)
                            + QStringLiteral(" WHERE NOT ISNULL([") + puoli + QStringLiteral("]) AND ") + puoli
                            + QStringLiteral(" <> '' AND ") + puoli + QStringLiteral(" <> '****' GROUP BY ") + puoli
                            + QStringLiteral(" ORDER BY ") + puoli);
    }
}

void SuorituspaivakirjaNyt()
{
    suorituspaivakirja(Laji::Yksityiskohtainen);
}

void SuorituspaivakirjaTileittainNyt()
{
    suorituspaivakirja(Laji::Tileittain);
}

void se_KytkePaivakirjat()
{
    Suorituspaivakirja.aseta(&SuorituspaivakirjaNyt);
    SuorituspaivakirjaTileittain.aseta(&SuorituspaivakirjaTileittainNyt);
    NaytaMaaritaNollatPaivakirjoihin.aseta(&NaytaMaaritaNollatPaivakirjoihinNyt);
    Laskutuspaivakirja.aseta(&LaskutuspaivakirjaNyt);
}

} // namespace kolvek
