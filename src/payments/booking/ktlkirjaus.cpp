#include "payments/booking/ktlkirjaus.h"

#include "invoicing/numbers/tunnisteet.h"
#include "ledger/model/rsyleiset.h"
#include "payments/reader/ktlrivit.h"
#include "payments/reader/ktltiedosto.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/rsperustiedot.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace kolvek {

namespace {

const char* const Moduuli = "RsKTL";

qint64 sentteina(double markkaa)
{
    return qint64(std::llround(markkaa * 100));
}

QString paivaTunnukseen(const vb::Variant& v)
{
    if (v.isNull())
        return QString();
    const double d = v.toDoubleOr();
    int y = 0, m = 0, p = 0;
    vb::splitDate(d, y, m, p);
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(p, 2, 10, QLatin1Char('0'));
}

QString tunnistusRivista(const KTLrivi& r)
{
    return fe_KTLtunnistus(r[ktlTilinumero].toStringOr(), r[ktlArkistointitunnus].toStringOr(),
                           r[ktlMaksupaiva].isNull() ? -1e9 : r[ktlMaksupaiva].toDoubleOr(),
                           r[ktlViitenumero].toStringOr(), r[ktlMarkkaa].toDoubleOr(),
                           r[ktlOikaisutunnus].toStringOr());
}

// Creates the identity table when the ledger database does not have it yet;
// another workstation may be making it at the same moment.
void varmistaKirjatutTaulu(jet::Database& db)
{
    db.CreateTableIfMissing(QStringLiteral("CREATE TABLE [") + KTLkirjatutTaulu +
               QStringLiteral("] ([Tunnistus] TEXT (255), [Tilinumero] TEXT (14), [Arkistointitunnus] TEXT (16), "
                              "[Maksupäivä] DATETIME, [Viitenumero] TEXT (20), [Markkaa] DOUBLE, "
                              "[Oikaisutunnus] TEXT (1), [Istunto] TEXT (255), [Tiedosto] TEXT (255))"));
}

QSet<QString> kirjatutTunnistukset(jet::Database& db)
{
    varmistaKirjatutTaulu(db);
    QSet<QString> tulos;
    jet::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT [Tunnistus] FROM [") + KTLkirjatutTaulu + QLatin1Char(']'), jet::dbOpenSnapshot);
    while (!rs.Eof()) {
        tulos.insert(rs(0).Value().toStringOr());
        rs.MoveNext();
    }
    rs.Close();
    return tulos;
}

const char* const Asiakassarakkeet[] = {"Asiakasnumero",    "Asiakkaan nimi",   "Asiakkaan lisänimi",
                                        "Asiakkaan osoite", "Asiakkaan paikka", "Asiakkaan puhelin"};

// An invoice of the open ledger as the booking goes on: its current open
// row (a bookmark of the set) and the row that last was.
struct Lasku {
    QString avoin;       // "" once the invoice is closed
    QString viimeisin;   // the row last current, for the customer's data
    double avoimenTunniste = -1;
};

struct Kirjaus {
    jet::Database db;
    jet::Recordset rs;                    // the open rows, updatable
    QHash<QString, QString> laskuTunnisteelle;   // Reskontratunniste -> Laskuntunniste
    QHash<QString, Lasku> laskut;
    QString teksti;
    QString kassaAleTili;
    QString korkotili;
    bool maksupaivana = false;
    qint64 seuraavaTunniste = 0;
    qint64 seuraavaTosite = 0;
    qint64 viimeisinTosite = -1;
    QHash<QString, QString> kirjanpitotilit;   // payee account -> bookkeeping account
    QHash<QString, int> sarakkeet;              // column indexes of the set, looked up once
    jet::Recordset tunnistukset;                // the identity table, for adding

    jet::Field kentta(const QString& nimi) { return rs(sarakkeet.value(nimi)); }
};

// The settings file is read once per payee account, not once per payment.
QString kirjanpitotili(Kirjaus& k, const QString& tilinumero)
{
    auto osuma = k.kirjanpitotilit.constFind(tilinumero);
    if (osuma == k.kirjanpitotilit.constEnd())
        osuma = k.kirjanpitotilit.insert(tilinumero, KPtiliTilinumerosta(tilinumero));
    return *osuma;
}

void lueAvoimet(Kirjaus& k)
{
    // Only the open rows of the file's references, as an updatable set.
    k.rs = k.db.OpenRecordset(QStringLiteral("SELECT * FROM Reskontra WHERE (Tila = '1' OR Tila = '2') AND Viitenumero IN "
                                             "(SELECT Viitenumero FROM KTL IN ") +
                                  jet::sql::quoteText(KTLapuDB) + QLatin1Char(')'),
                              jet::dbOpenDynaset);
    for (int i = 0; i < k.rs.Fields().Count(); ++i)
        k.sarakkeet.insert(k.rs(i).Name(), i);
    while (!k.rs.Eof()) {
        const QString tunniste = k.kentta(QStringLiteral("Reskontratunniste")).Value().toStringOr();
        const QString lasku = k.kentta(QStringLiteral("Laskuntunniste")).Value().toStringOr();
        k.laskuTunnisteelle.insert(tunniste, lasku);
        Lasku& l = k.laskut[lasku];
        const double n = vb::Val(tunniste);
        if (n > l.avoimenTunniste) {
            l.avoimenTunniste = n;
            l.avoin = k.rs.Bookmark();
            l.viimeisin = l.avoin;
        }
        k.rs.MoveNext();
    }
}

// The advance row of an overpayment, with the customer's data of the row
// at the bookmark. It carries the voucher of the payment that brought the
// money, the advance taken and the bank's account: the payment journal
// finds a payment's own advance by that voucher, and takes a payment that
// was wholly advance from this row alone.
void lisaaEnnakko(Kirjaus& k, const QString& asiakkaanRivi, const KTLrivi& r, qint64 tosite, const vb::Variant& paiva,
                  bool suorituspaivaMyos)
{
    const double ensu = r[ktlEnsuksiMk].toDoubleOr();
    k.rs.setBookmark(asiakkaanRivi);
    vb::Variant asiakas[std::size(Asiakassarakkeet)];
    for (size_t i = 0; i < std::size(Asiakassarakkeet); ++i)
        asiakas[i] = k.kentta(QString::fromUtf8(Asiakassarakkeet[i])).Value();
    k.rs.AddNew();
    k.kentta(QStringLiteral("Istunto")) = vb::Variant(NykyinenIstunto);
    k.kentta(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("7"));
    for (size_t i = 0; i < std::size(Asiakassarakkeet); ++i)
        k.kentta(QString::fromUtf8(Asiakassarakkeet[i])) = asiakas[i];
    k.kentta(QStringLiteral("Reskontratunniste")) = vb::Variant(QString::number(k.seuraavaTunniste++));
    k.kentta(QStringLiteral("Laskuntunniste")) = vb::Variant(QStringLiteral("0"));
    k.kentta(QStringLiteral("Laskunnumero")) = vb::Variant(QStringLiteral("ENSU"));
    k.kentta(QStringLiteral("Avoinna mk")) = vb::Variant(-ensu);
    if (suorituspaivaMyos)
        k.kentta(QStringLiteral("Viimeisin suorituspäivä")) = vb::Variant(vb::CStr(paiva));
    k.kentta(QStringLiteral("Laskun pvm")) = vb::Variant(vb::CStr(paiva));
    k.kentta(QStringLiteral("Vapaa teksti")) = vb::Variant(k.teksti);
    k.kentta(QStringLiteral("Suorituksen tositenumero")) = vb::Variant(QString::number(tosite));
    k.kentta(QStringLiteral("Viimeisin suoritus mk")) = vb::Variant(ensu);
    k.kentta(QStringLiteral("Pankkitili")) = vb::Variant(kirjanpitotili(k, r[ktlTilinumero].toStringOr()));
    k.rs.Update();
}

// The payment's columns on the row being edited or added.
void kirjaaMaksu(Kirjaus& k, const KTLrivi& r, int numero, const vb::Variant& paiva)
{
    const double avoimeksi = r[ktlAvoimeksiMk].toDoubleOr();
    k.kentta(QStringLiteral("Suorituksen istunto")) = vb::Variant(NykyinenIstunto);
    k.kentta(QStringLiteral("Viimeisin suoritus numero")) = vb::Variant(QString::number(numero));
    k.kentta(QStringLiteral("Viimeisin suorituspäivä")) = vb::Variant(vb::CStr(paiva));
    k.kentta(QStringLiteral("Viimeisin suoritus mk")) = r[ktlMarkkaa];
    k.kentta(QStringLiteral("Pankkitili")) = vb::Variant(kirjanpitotili(k, r[ktlTilinumero].toStringOr()));
    k.kentta(QStringLiteral("Suorituksen tositenumero")) = vb::Variant(QString::number(k.seuraavaTosite));
    k.kentta(QStringLiteral("Tila")) = vb::Variant(avoimeksi > 0 ? QStringLiteral("2") : QStringLiteral("3"));
    k.kentta(QStringLiteral("Avoinna mk")) = vb::Variant(avoimeksi);
    k.kentta(QStringLiteral("Suoritusta mk")) = vb::Variant(r[ktlSuoritustaMk].toDoubleOr());
    k.kentta(QStringLiteral("Kassa-alea mk")) = vb::Variant(r[ktlKassaAleksiMk].toDoubleOr());
    k.kentta(QStringLiteral("Kassa-ale tili")) = vb::Variant(k.kassaAleTili);
    k.kentta(QStringLiteral("Ylikorkoa mk")) = vb::Variant(r[ktlYlikoroksiMk].toDoubleOr());
    k.kentta(QStringLiteral("Korkotili")) = vb::Variant(k.korkotili);
    k.kentta(QStringLiteral("Vapaa teksti")) = vb::Variant(k.teksti);
    k.viimeisinTosite = k.seuraavaTosite++;
}

// One payment on its invoice's current open row; false when the invoice
// is no longer open.
bool kirjaaLaskulle(Kirjaus& k, Lasku& l, const KTLrivi& r, const vb::Variant& paiva)
{
    if (l.avoin.isEmpty())
        return false;
    const double ensu = r[ktlEnsuksiMk].toDoubleOr();
    k.rs.setBookmark(l.avoin);
    const QString tila = k.kentta(QStringLiteral("Tila")).Value().toStringOr();
    bool jatkoRivina = false;
    if (tila == QLatin1String("1")) {
        k.rs.Edit();
        kirjaaMaksu(k, r, 1, paiva);
        k.rs.Update();
    } else {
        // The partly paid row stays as history; its copy carries the payment.
        const int kenttia = k.rs.Fields().Count();
        std::vector<vb::Variant> arvot;
        arvot.reserve(size_t(kenttia));
        for (int i = 0; i < kenttia; ++i)
            arvot.push_back(k.rs(i).Value());
        const int numero = int(vb::Val(k.kentta(QStringLiteral("Viimeisin suoritus numero")).Value().toStringOr())) + 1;
        k.rs.Edit();
        k.kentta(QStringLiteral("Tila")) = vb::Variant(QStringLiteral("4"));
        k.rs.Update();
        k.rs.AddNew();
        for (int i = 0; i < kenttia; ++i)
            k.rs(i) = arvot[size_t(i)];
        k.kentta(QStringLiteral("Reskontratunniste")) = vb::Variant(QString::number(k.seuraavaTunniste++));
        kirjaaMaksu(k, r, numero, paiva);
        k.rs.Update();
        k.rs.setBookmark(k.rs.LastModified());
        l.avoin = k.rs.Bookmark();
        l.viimeisin = l.avoin;
        jatkoRivina = true;
    }
    if (k.kentta(QStringLiteral("Tila")).Value().toStringOr() != QLatin1String("2"))
        l.avoin.clear();
    if (ensu > 0)
        lisaaEnnakko(k, l.viimeisin, r, k.viimeisinTosite, paiva, !jatkoRivina);
    return true;
}

// Lets go of the files the connection attached when it goes out of scope.
class Irrotus {
public:
    explicit Irrotus(const jet::Database& kanta) : m_kanta(kanta) {}
    ~Irrotus()
    {
        nielaise("a file still read stays attached until the next booking", [&] {
            m_kanta.connection()->detachIdle();
        });
    }
    Irrotus(const Irrotus&) = delete;
    Irrotus& operator=(const Irrotus&) = delete;

private:
    jet::Database m_kanta;
};

bool kirjaa(const char* rutiini)
{
    std::vector<KTLrivi> siirrettavat;
    std::vector<KTLrivi> jaavat;
    const bool ok = arvoSuojattu(0, Moduuli, rutiini, OsoitinPalautetaan, false, [&] {
        jet::Database apu = jet::OpenDatabase(KTLapuDB);
        const std::vector<KTLrivi> rivit = fe_KTLtaulunRivit(apu, QStringLiteral("KTL"));
        apu.Close();
        if (rivit.empty())
            return true;

        Kirjaus k;
        k.kassaAleTili = RsPerustieto(QStringLiteral("KASSA-ALETILI"));
        k.korkotili = RsPerustieto(QStringLiteral("KORKOTILI"));
        k.maksupaivana = RsPerustieto(QStringLiteral("PÄIVÄNÄMAKSUPÄIVÄ")) == QStringLiteral("kyllä");
        k.teksti = QStringLiteral("Kirjattu KTL-tiedostosta ") + KTLtiedosto;

        k.db = jet::OpenDatabase(ReskontraTietokanta);
        // The open rows are chosen through the work file: however the
        // booking ends, the ledger's connection lets go of it after the
        // transaction, lest a later write of the ledger take its lock along.
        const Irrotus irrotus(k.db);
        jet::Transaction tapahtuma(k.db);
        // Searched inside the transaction, so no other program can take
        // what the booking counts on from it.
        const std::optional<QString> tunniste = ReskontratunnisteidenAlku();
        if (!tunniste)
            return false;
        k.seuraavaTunniste = qint64(vb::Val(*tunniste));
        // Held to the commit, so no other program takes the vouchers
        // counted here.
        SuorTositteet tositteet;
        k.seuraavaTosite = tositteet.seuraava();
        // What earlier runs booked; two equal records of this file both book.
        const QSet<QString> kirjatut = kirjatutTunnistukset(k.db);
        lueAvoimet(k);
        k.tunnistukset = k.db.OpenRecordset(KTLkirjatutTaulu, jet::dbOpenTable);

        for (const KTLrivi& r : rivit) {
            const QString tunnistus = tunnistusRivista(r);
            if (kirjatut.contains(tunnistus)) {
                // Told after the rollback: a box never holds the write lock.
                tapahtuma.Rollback();
                tositteet.vapauta();
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Viitenumeron ") + r[ktlViitenumero].toStringOr() +
                                  QStringLiteral(" suoritus ") + vb::Format(r[ktlMarkkaa], QStringLiteral("0.00")) +
                                  QStringLiteral(" on jo kirjattu reskontraan.\nMitään ei kirjattu."),
                              forms::vbExclamation, QStringLiteral("Suoritus on jo kirjattu"));
                return false;
            }
            const QString rivinTunniste = r[ktlReskontratunniste].toStringOr();
            const auto lasku = k.laskuTunnisteelle.constFind(rivinTunniste);
            if (rivinTunniste.isEmpty() || lasku == k.laskuTunnisteelle.constEnd()) {
                // Told after the rollback: a box never holds the write lock.
                tapahtuma.Rollback();
                tositteet.vapauta();
                forms::setMousePointer(forms::vbDefault);
                forms::MsgBox(QStringLiteral("Viitenumeron ") + r[ktlViitenumero].toStringOr() +
                                  QStringLiteral(" suoritukselle kohdistettua reskontrariviä ") + rivinTunniste +
                                  QStringLiteral(" ei enää löydy avoimista.\nMitään ei kirjattu."),
                              forms::vbExclamation, QStringLiteral("KTL-kirjaus keskeytetty"));
                return false;
            }
            const vb::Variant paiva = r[k.maksupaivana ? ktlMaksupaiva : ktlKirjauspaiva];
            Lasku& l = k.laskut[*lasku];
            if (!kirjaaLaskulle(k, l, r, paiva)) {
                // An earlier payment of the file closed the invoice: only a
                // payment that is wholly advance can still be booked. It is a
                // payment of its own and takes the next voucher, so that its
                // money reaches the payment journal.
                const double ensu = r[ktlEnsuksiMk].toDoubleOr();
                if (ensu <= 0 || sentteina(ensu) < sentteina(r[ktlMarkkaa].toDoubleOr())) {
                    siirrettavat.push_back(r);
                    continue;
                }
                lisaaEnnakko(k, l.viimeisin, r, k.seuraavaTosite, paiva, true);
                k.viimeisinTosite = k.seuraavaTosite++;
            }
            jaavat.push_back(r);
            const vb::Variant arvot[] = {tunnistus,         r[ktlTilinumero],   r[ktlArkistointitunnus], r[ktlMaksupaiva],
                                         r[ktlViitenumero], r[ktlMarkkaa],      r[ktlOikaisutunnus],     NykyinenIstunto,
                                         KTLtiedosto};
            k.tunnistukset.AddNew();
            for (int i = 0; i < int(std::size(arvot)); ++i)
                k.tunnistukset(i) = arvot[i];
            k.tunnistukset.Update();
        }
        k.rs.Close();
        k.tunnistukset.Close();
        // Before the commit: a stop between the two leaves a gap in the
        // vouchers, never one given twice.
        if (k.viimeisinTosite >= 0)
            tositteet.kirjaa(k.viimeisinTosite);
        tapahtuma.Commit();
        tositteet.kirjattu();
        return true;
    });
    // The identifiers counted here are used now: the next one is searched.
    ReskontratunnisteLaskuri = 0;
    if (!ok)
        return false;
    return arvoSuojattu(0, Moduuli, rutiini, OsoitinPalautetaan, false, [&] {
        if (!siirrettavat.empty()) {
            jet::Database apu = jet::OpenDatabase(KTLapuDB);
            jet::Transaction tapahtuma(apu);
            se_KirjoitaKTLtaulu(apu, QStringLiteral("KTL"), jaavat);
            se_LisaaKTLriveja(apu, QStringLiteral("Löytymättömät"), siirrettavat);
            tapahtuma.Commit();
            apu.Close();
        }
        return true;
    });
}

} // namespace

QString fe_KTLtunnistus(const QString& tili, const QString& arkisto, double maksupaiva, const QString& viite,
                        double markkaa, const QString& oikaisu)
{
    return tili.trimmed() + QLatin1Char('|') + arkisto.trimmed() + QLatin1Char('|') +
           (maksupaiva < -1e8 ? QString() : paivaTunnukseen(vb::Variant::fromDate(maksupaiva))) + QLatin1Char('|') +
           viite.trimmed() + QLatin1Char('|') + QString::number(sentteina(markkaa)) + QLatin1Char('|') + oikaisu.trimmed();
}

bool KirjaaKTLreskontraan()
{
    return kirjaa("KirjaaKTLreskontraan");
}

bool KirjaaKTLreskontraanAsiakaskohtainenViite()
{
    return kirjaa("KirjaaKTLreskontraanAsiakaskohtainenViite");
}

std::optional<KTLjoKirjatut> PoistaJoKirjatutKTL()
{
    return arvoSuojattu(0, Moduuli, "PoistaJoKirjatutKTL", OsoitinPalautetaan, std::optional<KTLjoKirjatut>(), [] {
        QSet<QString> kirjatut;
        {
            jet::Database rdb = jet::OpenDatabase(ReskontraTietokanta);
            kirjatut = kirjatutTunnistukset(rdb);
        }
        jet::Database db = jet::OpenDatabase(KTLapuDB);
        jet::Transaction tapahtuma(db);
        std::vector<KTLrivi> rivit = fe_KTLtaulunRivit(db, QStringLiteral("KTL"));
        KTLjoKirjatut tulos;
        std::vector<KTLrivi> jaavat;
        for (KTLrivi& r : rivit) {
            if (kirjatut.contains(tunnistusRivista(r))) {
                ++tulos.kpl;
                tulos.summa = KaksDes(tulos.summa + r[ktlMarkkaa].toDoubleOr());
            } else {
                jaavat.push_back(std::move(r));
            }
        }
        tulos.jaljella = int(jaavat.size());
        if (tulos.kpl > 0)
            se_KirjoitaKTLtaulu(db, QStringLiteral("KTL"), jaavat);
        tapahtuma.Commit();
        db.Close();
        return std::optional<KTLjoKirjatut>(tulos);
    });
}

} // namespace kolvek
