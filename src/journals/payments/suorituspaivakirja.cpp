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

#include <map>
#include <memory>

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

// The advance payments ("ENSU" rows) by session and customer, read once on
// the first over- or underpayment instead of a query over the ledger for
// each. The texts compare as the database's collation compares them (case
// and the letters it counts as one), a Null never matches, and of rows with
// the same key the first in the table stands, as the query gave it.
class Ennakot {
public:
    explicit Ennakot(jet::Database& laskutus) : m_laskutus(laskutus) {}

    struct Ennakko {
        QString vapaa;
        vb::Variant avoinna;
        QString tila;
    };

    const Ennakko* hae(const QString& istunto, const QString& asiakas)
    {
        if (!m_luettu)
            lue();
        const auto i = m_rivit.find({istunto, asiakas});
        return i == m_rivit.end() ? nullptr : &i->second;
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

    void lue()
    {
        m_luettu = true;
        jet::Recordset rs = m_laskutus.OpenRecordset(
            QStringLiteral("SELECT Istunto, Asiakasnumero, [Vapaa teksti], [Avoinna mk], Tila FROM [Reskontra] "
                           "WHERE Laskunnumero = ")
                + jet::sql::quoteText(QStringLiteral("ENSU")),
            jet::dbOpenSnapshot);
        const jet::Field fIstunto = rs(0), fAsiakas = rs(1), fVapaa = rs(2), fAvoinna = rs(3), fTila = rs(4);
        while (!rs.Eof()) {
            const vb::Variant istunto = fIstunto.Value(), asiakas = fAsiakas.Value();
            if (!istunto.isNull() && !asiakas.isNull())
                m_rivit.emplace(Avain{istunto.toStringOr(), asiakas.toStringOr()},
                                Ennakko{fVapaa.Value().toStringOr(), fAvoinna.Value(),
                                        fTila.Value().toStringOr().trimmed()});
            rs.MoveNext();
        }
        rs.Close();
    }

    jet::Database& m_laskutus;
    bool m_luettu = false;
    std::map<Avain, Ennakko, Vertailu> m_rivit;
};

// Minus the advance that a payment with the difference x left, read from
// its advance row: the number the payment window and the hand entry write
// into the row's text. The booking of a bank file writes its note there
// instead; its row holds the advance as its open amount until the advance
// is used, and after that only the difference itself tells it.
double ennakonMaara(const Ennakot::Ennakko& ensu, double x)
{
    double e = fe_yleisval(ensu.vapaa);
    if (!fe_OnSentteja(e) && ensu.tila == QLatin1String("7"))
        e = fe_yleisvalVariant(ensu.avoinna);
    if (!fe_OnSentteja(e))
        e = -x;
    return e;
}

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
                       "Asiakasnumero FROM [Reskontra] WHERE NOT ISNULL([Suorituksen tositenumero]) "
                       "AND NOT ISNULL([Viimeisin suorituspäivä]) AND Trim([Viimeisin suorituspäivä]) <> '' "
                       "AND (CDate([Viimeisin suorituspäivä]) BETWEEN DateValue(")
            + jet::sql::quoteText(a.alku) + QStringLiteral(") AND DateValue(") + jet::sql::quoteText(a.loppu)
            + QStringLiteral(")) ORDER BY Val([Suorituksen tositenumero])"),
        // Read once from start to end: a month's payments need not be held.
        jet::dbOpenForwardOnly);
    const jet::Field fP = rs(QStringLiteral("Viimeisin suoritus mk")), fU = rs(QStringLiteral("Suoritusta mk")),
                     fY = rs(QStringLiteral("Ylikorkoa mk")), fD = rs(QStringLiteral("Kassa-alea mk")),
                     fTosite = rs(QStringLiteral("Suorituksen tositenumero")),
                     fPaiva = rs(QStringLiteral("Viimeisin suorituspäivä")), fPankki = rs(QStringLiteral("Pankkitili")),
                     fKorko = rs(QStringLiteral("Korkotili")), fAle = rs(QStringLiteral("Kassa-ale tili")),
                     fLasku = rs(QStringLiteral("Laskunnumero")), fNimi = rs(QStringLiteral("Asiakkaan nimi")),
                     fVapaa = rs(QStringLiteral("Vapaa teksti")), fIstunto = rs(QStringLiteral("Suorituksen istunto")),
                     fAsno = rs(QStringLiteral("Asiakasnumero"));
    Ennakot ennakot(laskutus);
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

        Paivakirjarivi pohja;
        pohja.tositenumero = qint64(vb::Val(fTosite.Value()));
        pohja.paivamaara = vasen(fPaiva.Value(), 11);
        pohja.tositelaji = a.tositelaji;
        pohja.selite1 = vasen(fNimi.Value(), 30);
        pohja.laskunnumero = QString();
        auto vienti = [&](const QString& tili, bool debet, double summa, bool numero) {
            Paivakirjarivi r = pohja;
            if (numero)
                r.laskunnumero = laskunnumero;
            KirjaaPuolelle(r, tili, debet, summa);
            kirjaa(r);
        };
        auto molemmat = [&](const QString& debet, const QString& kredit, double summa) {
            Paivakirjarivi r = pohja;
            r.laskunnumero = laskunnumero;
            r.debet = debet;
            r.kredit = kredit;
            r.summa = summa;
            kirjaa(r);
        };

        // Whether a row is written is decided in cents: a difference of two
        // amounts carries binary noise where the money is even.
        if (fe_OnSentteja(d)) {
            vienti(a.myyntisaamiset, false, p + d, true);
            vienti(b, true, p, false);
            vienti(fAle.Value().toStringOr(), true, d, false);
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
            const Ennakot::Ennakko* ensu = ennakot.hae(fIstunto.Value().toStringOr(), fAsno.Value().toStringOr());
            if (!ensu) {
                vienti(a.perintakulutili, false, x, false);
            } else {
                const double e = ennakonMaara(*ensu, x);
                // The fee is what the advance leaves of the difference, a row
                // only where that is a cent or more: the voucher balances
                // however the advance row has changed since.
                if (fe_OnSentteja(e + x))
                    vienti(a.perintakulutili, false, e + x, false);
                vienti(a.saadutEnnakot, false, -e, false);
            }
        }
        rs.MoveNext();
    }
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
