#include "invoicing/totals/summat.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/totals/euromuunnos.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/viite.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "registers/cardfiles/alvkannat.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"
#include "shell/settings/perustiedot.h"

#include <QFile>
#include <QList>
#include <array>
#include <cmath>

namespace kolvek {

namespace {

const char* const Moduuli = "LsLaskunSyotto";
const QString Rahamuoto = QStringLiteral("###########0.00");

QString summarivi(int rivi)
{
    if (rivi >= SummaTiedot.size())
        return QString();
    const vb::Variant& arvo = SummaTiedot.at(rivi).at(1);
    return arvo.isBlank() ? QString() : vb::CStr(arvo);
}

// A row's value of a header table as trimmed text, "" when it has none.
QString taulukonTeksti(const Otsikkotiedot& taulu, int rivi)
{
    if (rivi >= taulu.size() || taulu.at(rivi).size() < 2)
        return QString();
    const vb::Variant& arvo = taulu.at(rivi).at(1);
    return arvo.isBlank() ? QString() : vb::Trim(vb::CStr(arvo));
}

void asetaSummarivi(int rivi, const QString& teksti)
{
    if (SummaTiedot.size() <= rivi)
        vb::raise(9);
    SummaTiedot[rivi][1] = vb::Variant(teksti);
}

// The six columns summed under the row grid, in the panels' order.
const std::array<QString, 6>& summasarakkeet()
{
    static const std::array<QString, 6> sarakkeet = {
        QStringLiteral("Määrä"),   QStringLiteral("yhteensä mk"), QStringLiteral("ale mk"),
        QStringLiteral("netto mk"), QStringLiteral("alv mk"),     QStringLiteral("brutto mk")};
    return sarakkeet;
}

// The rate of each of the classes 0-4 as its settings text ("" for a class
// not in use); class 4 is the 0 % class.
std::array<QString, 5> kantojenTekstit()
{
    return {Perustieto(QStringLiteral("KANTA1")), Perustieto(QStringLiteral("KANTA2")),
            Perustieto(QStringLiteral("KANTA3")), Perustieto(QStringLiteral("KANTA4")), QStringLiteral("0")};
}

// Steps 3-7 of the breakdown: the class sums scaled by the ratio, the cents
// left over to the class with the strictly largest gross amount (in the
// other currency's print the target is in the print's currency already, as
// the rows are then), VAT from the gross amount, and the totals.
void jaaLoppusummaan(double suhde, double f, const std::array<double, 6>& prosentit)
{
    double s = 0;
    for (std::size_t i = 0; i < 6; ++i) {
        AlvErittelyTaulukko[i].Brutto = KaksDes(suhde * AlvErittelyTaulukko[i].Brutto);
        s = fe_LiukulukuYhteenlasku(s, AlvErittelyTaulukko[i].Brutto);
    }
    const double erotus = KaksDes(f - s);
    if (erotus != 0) {
        std::size_t suurin = 0;
        double suurinBrutto = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            if (AlvErittelyTaulukko[i].Brutto > suurinBrutto) {
                suurinBrutto = AlvErittelyTaulukko[i].Brutto;
                suurin = i;
            }
        }
        AlvErittelyTaulukko[suurin].Brutto = fe_LiukulukuYhteenlasku(AlvErittelyTaulukko[suurin].Brutto, erotus);
    }
    AlvKannanSummat yhteensa;
    for (std::size_t i = 0; i < 6; ++i) {
        AlvKannanSummat& luokka = AlvErittelyTaulukko[i];
        const double prosentti = i < 4 ? prosentit[i] : 0;
        luokka.Alv = KaksDes(luokka.Brutto * prosentti / (100 + prosentti));
        luokka.Netto = fe_LiukulukuYhteenlasku(luokka.Brutto, -luokka.Alv);
        yhteensa.Netto = fe_LiukulukuYhteenlasku(yhteensa.Netto, luokka.Netto);
        yhteensa.Alv = fe_LiukulukuYhteenlasku(yhteensa.Alv, luokka.Alv);
        yhteensa.Brutto = fe_LiukulukuYhteenlasku(yhteensa.Brutto, luokka.Brutto);
    }
    AlvErittelyTaulukko[6] = yhteensa;
}

// The rates of KANTA1 .. KANTA4 and the 0 class; an empty class is not in use.
std::array<double, 6> kantojenProsentit(std::array<bool, 6>* kaytossa = nullptr)
{
    const std::array<QString, 5> tekstit = kantojenTekstit();
    std::array<double, 6> prosentit{};
    for (std::size_t i = 0; i < tekstit.size(); ++i) {
        const bool kaytetaan = !vb::Trim(tekstit[i]).isEmpty();
        if (kaytossa)
            (*kaytossa)[i] = kaytetaan;
        prosentit[i] = kaytetaan ? yleisVal(tekstit[i]) : 0;
    }
    return prosentit;
}

// Not by Eof and Bof: a set whose last row was deleted stands before its
// first row with none to move to, and one that got its rows while empty
// shows no current row. Only a set without rows has no first row.
bool ensimmaiselleRiville(jet::Recordset& rivit)
{
    return sietaen({3021}, [&] { rivit.MoveFirst(); }) == 0;
}

// A batch run's walk over the window's own rows: on a clone, so that the
// grid and the row counter do not follow every row, the set itself then
// left past its last row as a walk of its own leaves it.
template <typename F>
void kayRivit(jet::Recordset& rivit, F&& riville)
{
    jet::Recordset klooni = rivit.Clone();
    if (ensimmaiselleRiville(klooni)) {
        for (; !klooni.Eof(); klooni.MoveNext())
            riville(klooni);
        rivit.MoveLast();
        rivit.MoveNext();
    }
    klooni.Close();
}

// Gross sums of the rows by their VAT rate; rows without a rate are left
// out, as a comparison with a rate leaves them out. `rahaa`: a row of the
// rate has a net, VAT or gross amount (at -100 % a sold row's gross is 0).
struct Kantasumma {
    double prosentti;
    double brutto;
    bool rahaa;
};

bool onRahaa(const vb::Variant& netto, const vb::Variant& alv, const vb::Variant& brutto)
{
    return fe_yleisvalVariant(netto) != 0 || fe_yleisvalVariant(alv) != 0 || fe_yleisvalVariant(brutto) != 0;
}

QList<Kantasumma> bruttoKannoittain(jet::Database& kanta)
{
    QList<Kantasumma> summat;
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT [alv %], Sum([brutto mk]), Sum(IIf([netto mk] <> 0 Or [alv mk] <> 0 Or "
                       "[brutto mk] <> 0, 1, 0)) FROM Tuoterivit WHERE [alv %] IS NOT NULL GROUP BY [alv %]"),
        jet::dbOpenSnapshot);
    while (!rs.Eof()) {
        summat.append({fe_yleisvalVariant(rs(0).Value()), fe_yleisvalVariant(rs(1).Value()),
                       fe_yleisvalVariant(rs(2).Value()) != 0});
        rs.MoveNext();
    }
    rs.Close();
    return summat;
}

// The same from the row record set itself (batch runs).
QList<Kantasumma> bruttoKannoittain(jet::Recordset& rivit)
{
    QList<Kantasumma> summat;
    kayRivit(rivit, [&](jet::Recordset& rivi) {
        const vb::Variant prosentti = rivi(QStringLiteral("alv %")).Value();
        if (!prosentti.isBlank()) {
            const double p = fe_yleisvalVariant(prosentti);
            const vb::Variant bruttoArvo = rivi(QStringLiteral("brutto mk")).Value();
            const double brutto = fe_yleisvalVariant(bruttoArvo);
            const bool rahaa =
                onRahaa(rivi(QStringLiteral("netto mk")).Value(), rivi(QStringLiteral("alv mk")).Value(), bruttoArvo);
            bool loytyi = false;
            for (Kantasumma& s : summat) {
                if (s.prosentti == p) {
                    s.brutto += brutto;
                    s.rahaa = s.rahaa || rahaa;
                    loytyi = true;
                    break;
                }
            }
            if (!loytyi)
                summat.append({p, brutto, rahaa});
        }
    });
    return summat;
}

// The rates that no class takes, of rows with an amount whatever their
// gross sum. A row without any (a text row, quantity or price 0) taxes
// nothing and may keep a rate of an old class.
QStringList luokattomatProsentit(const QList<Kantasumma>& summat)
{
    QStringList luokattomat;
    for (const Kantasumma& s : summat) {
        if (s.rahaa && !fe_AlvKannassa(s.prosentti))
            luokattomat << LukuTekstina(s.prosentti);
    }
    return luokattomat;
}

// The rows of the document in the window: the batch run's record set, or
// the work file.
QList<Kantasumma> ikkunanBruttoKannoittain()
{
    if (EraAjoKaynnissa == -1) {
        jet::Recordset rivit = forms::get<frmLasku>().datTuoterivit->Recordset();
        return bruttoKannoittain(rivit);
    }
    jet::Database kanta = jet::OpenDatabase(TilapaisKansio + QStringLiteral("trividb.tmp"));
    QList<Kantasumma> summat = bruttoKannoittain(kanta);
    kanta.Close();
    return summat;
}

// The unconverted rows (zzTuoterivit) in trividb2.tmp, converted into the
// currency of the print: the company's currency is the one not in force.
jet::Database vastarahanRivit()
{
    const QString polku = TilapaisKansio + QStringLiteral("trividb2.tmp");
    if (QFile::exists(polku))
        QFile::remove(polku);
    jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
    kanta.Execute(QStringLiteral("SELECT zzTuoterivit.* INTO Tuoterivit FROM zzTuoterivit IN ") +
                  jet::sql::quoteText(TilapaisKansio + QStringLiteral("trividb.tmp")));
    const bool euroVoimassa = YrityksenRahayksikko.compare(QLatin1String("EURO"), Qt::CaseInsensitive) == 0;
    for (const QString& kentta : {QStringLiteral("netto mk"), QStringLiteral("alv mk"), QStringLiteral("brutto mk")}) {
        if (euroVoimassa)
            MuunnaKenttaEuroiksiPyoristaen(kanta, QStringLiteral("Tuoterivit"), kentta);
        else
            MuunnaKenttaMarkoiksiPyoristaen(kanta, QStringLiteral("Tuoterivit"), kentta);
    }
    return kanta;
}

} // namespace

QString LoppusummanPyoristys(const QString& tyyppi)
{
    return Perustieto(tyyppi == QLatin1String("kuitti") ? QStringLiteral("KUITINPYÖRISTYS")
                                                         : QStringLiteral("PENNINPYÖRISTYS"));
}

double PyoristaLoppusumma(double summa, const QString& tyyppi)
{
    const QString tapa = LoppusummanPyoristys(tyyppi);
    if (tapa.startsWith(QLatin1Char('e'), Qt::CaseInsensitive))
        return summa;
    if (tapa.startsWith(QLatin1Char('5')))
        return ViisiSenttia(summa);
    return YksDes(summa);
}

void LaskeSummat()
{
    suojattu(5015, Moduuli, "LaskeSummat", OsoitinPalautetaan, [] {
        frmLasku& lasku = forms::get<frmLasku>();
        std::array<double, 6> summat{};
        auto lisaaRivi = [&](jet::Recordset& rs) {
            for (std::size_t i = 0; i < summat.size(); ++i)
                summat[i] = fe_LiukulukuYhteenlasku(summat[i], fe_yleisvalVariant(rs(summasarakkeet()[i]).Value()));
        };
        jet::Recordset rivit = lasku.datTuoterivit->Recordset();
        if (EraAjoKaynnissa == -1) {
            kayRivit(rivit, lisaaRivi);
        } else {
            jet::Recordset klooni = rivit.Clone();
            if (!(rivit.Eof() && rivit.Bof())) {
                klooni.MoveFirst();
                for (; !klooni.Eof(); klooni.MoveNext())
                    lisaaRivi(klooni);
            }
            klooni.Close();
        }
        lasku.pnlMaaraYht->setCaption(vb::CStr(vb::Variant(summat[0])));
        lasku.pnlYhtMkYht->setCaption(vb::Format(summat[1], Rahamuoto));
        lasku.pnlAleMkYht->setCaption(vb::Format(summat[2], Rahamuoto));
        lasku.pnlNtoMkYht->setCaption(vb::Format(summat[3], Rahamuoto));
        lasku.pnlAlvMkYht->setCaption(vb::Format(summat[4], Rahamuoto));
        lasku.pnlLoppusumma->setCaption(vb::Format(summat[5], Rahamuoto));
        LaskeLoppusummat(-1);
    });
}

double RivienBruttosumma()
{
    return KaksDes(yleisVal(forms::get<frmLasku>().pnlLoppusumma->caption()));
}

double LaskunAleprosenttiRivilta()
{
    return yleisVal(summarivi(1));
}

bool fe_LaskunAlennusRajoissa(double t, bool prosentteina, double annettu)
{
    if (!fe_RahamaaranRajoissa(t) || !fe_RahamaaranRajoissa(annettu))
        return false;
    // As LaskeLoppusummat computes them, the products before their rounding.
    const double ale = prosentteina ? t * annettu / 100 : annettu;
    const double prosentti = prosentteina ? annettu : t != 0 ? 100 * annettu / t : 0;
    return fe_RahamaaranRajoissa(ale) && fe_RahamaaranRajoissa(prosentti) && fe_RahamaaranRajoissa(t - ale);
}

void LaskeLoppusummat(int prosentteina)
{
    suojattu(5014, Moduuli, "LaskeLoppusummat", OsoitinPalautetaan, [&] {
        frmLasku& lasku = forms::get<frmLasku>();
        const double t = RivienBruttosumma();
        double aleProsentti = 0;
        double ale = 0;
        if (prosentteina != 0) {
            aleProsentti = LaskunAleprosenttiRivilta();
            ale = KaksDes(t * aleProsentti / 100);
        } else {
            ale = yleisVal(summarivi(2));
            aleProsentti = t != 0 ? 100 * ale / t : 0;
        }
        const double alennettu = fe_LiukulukuYhteenlasku(t, -ale);
        const double loppusumma = PyoristaLoppusumma(alennettu, AsiakirjaTyyppi);
        LaskunAleProsentti = aleProsentti;
        asetaSummarivi(0, vb::Format(t, Rahamuoto));
        asetaSummarivi(1, vb::Format(aleProsentti, QStringLiteral("###########0.0")));
        asetaSummarivi(2, vb::Format(ale, Rahamuoto));
        asetaSummarivi(3, vb::Format(alennettu, Rahamuoto));
        asetaSummarivi(4, vb::Format(fe_LiukulukuYhteenlasku(loppusumma, -alennettu), Rahamuoto));
        asetaSummarivi(5, vb::Format(loppusumma, Rahamuoto));
        lasku.grdSummat->Refresh();
        LaskeKassaAle();
        lasku.grdOts1->Refresh();
    });
}

std::optional<QStringList> LaskeALVerittely()
{
    using Tulos = std::optional<QStringList>;
    return arvoSuojattu(5019, "frmLasku", "LaskeALVerittely", OsoitinPalautetaan, Tulos(), [&]() -> Tulos {
        frmLasku& lasku = forms::get<frmLasku>();
        const bool vastarahassa = lasku.TulostetaanVastarahassa == -1;
        QList<Kantasumma> summat;
        if (vastarahassa) {
            jet::Database kanta = vastarahanRivit();
            summat = bruttoKannoittain(kanta);
            kanta.Close();
        } else {
            summat = ikkunanBruttoKannoittain();
        }

        std::array<bool, 6> kaytossa{};
        const std::array<double, 6> prosentit = kantojenProsentit(&kaytossa);
        AlvErittelynKannat = {};

        // 2. Class sums; two classes of one rate both collect its rows.
        AlvErittelyTaulukko = {};
        for (std::size_t i = 0; i < 5; ++i) {
            if (!kaytossa[i])
                continue;
            for (const Kantasumma& s : summat) {
                if (s.prosentti == prosentit[i])
                    AlvErittelyTaulukko[i].Brutto = fe_LiukulukuYhteenlasku(AlvErittelyTaulukko[i].Brutto, s.brutto);
            }
        }
        const QStringList luokattomat = luokattomatProsentit(summat);

        // 3. Scaled to the amount payable.
        const double t = yleisVal(summarivi(0));
        const double f = yleisVal(summarivi(5));
        jaaLoppusummaan(t != 0 ? f / t : 0, f, prosentit);
        return luokattomat;
    });
}

QStringList LuokattomatAlvProsentit()
{
    return luokattomatProsentit(ikkunanBruttoKannoittain());
}

bool TallennettuAlvErittely()
{
    if (forms::get<frmLasku>().TulostetaanVastarahassa != 0 || LaskuaMuutettu != 0 || PohjanLaskuntunniste.isEmpty())
        return false;
    // Loaded as a base the document is a new one; opened for correction
    // it is the stored one only with the stored number and date.
    if (TallennetunTulostus == 0 && MuokataanTallennettua == 0)
        return false;
    if (AsiakirjaTyyppi != QLatin1String("lasku") && AsiakirjaTyyppi != QLatin1String("kuitti"))
        return false;
    const auto teksti = [](const vb::Variant& v) { return v.isBlank() ? QString() : vb::Trim(vb::CStr(v)); };

    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    const QList<vb::Variant> tunniste{vb::Variant(PohjanLaskuntunniste)};
    jet::Recordset otsikko = kanta.OpenRecordset(
        QStringLiteral("SELECT Laskunnumero, Päivämäärä, Istunto FROM Laskuotsikot WHERE Laskuntunniste = ?"), tunniste,
        jet::dbOpenSnapshot);
    // Saved again or removed since (here or by another workstation): not
    // the invoice the window holds.
    const bool sama = !otsikko.Eof() && teksti(otsikko(2).Value()) == vb::Trim(PohjanIstunto)
                      && teksti(otsikko(0).Value()) == taulukonTeksti(Ots1Tiedot, 0)
                      && teksti(otsikko(1).Value()) == taulukonTeksti(Ots1Tiedot, 1);
    otsikko.Close();
    if (!sama)
        return false;

    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM [ALV-erittely] WHERE Laskuntunniste = ?"),
                                            tunniste, jet::dbOpenSnapshot);
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    static const char* const luokat[] = {"Kanta 1", "Kanta 2", "Kanta 3", "Kanta 4",
                                         "Kanta 0", "Kanta veroton", "Yhteensä"};
    std::array<AlvKannanSummat, 7> erittely{};
    for (std::size_t i = 0; i < erittely.size(); ++i) {
        const QString nimi = QString::fromUtf8(luokat[i]);
        erittely[i].Netto = fe_yleisvalVariant(rs(nimi + QStringLiteral(": peruste")).Value());
        erittely[i].Alv = fe_yleisvalVariant(rs(nimi + QStringLiteral(": vero")).Value());
        erittely[i].Brutto = fe_yleisvalVariant(rs(nimi + QStringLiteral(": brutto")).Value());
    }
    rs.Close();
    // The paper's amount payable is the window's: a breakdown of another
    // total (the rounding setting changed since) is not this copy's.
    const double maksettava = yleisVal(summarivi(5));
    if (KaksDes(erittely[6].Brutto) != KaksDes(maksettava))
        return false;

    // Each class's rate: of the rates of the rows with money, the one that
    // gives the class's stored VAT from its stored gross as the breakdown
    // computes it; of two such, the one whose rows' gross, scaled to the
    // amount payable, is the class's.
    const QList<Kantasumma> summat = ikkunanBruttoKannoittain();
    const double t = yleisVal(summarivi(0));
    const double suhde = t != 0 ? maksettava / t : 0;
    const std::array<QString, 5> asetukset = kantojenTekstit();
    std::array<QString, 4> kannat{};
    for (std::size_t i = 0; i < kannat.size(); ++i) {
        const AlvKannanSummat& luokka = erittely[i];
        if (luokka.Brutto == 0 && luokka.Alv == 0)
            continue;
        const Kantasumma* paras = nullptr;
        double parasAlv = 0;
        double parasBrutto = 0;
        for (const Kantasumma& s : summat) {
            if (!s.rahaa || s.prosentti <= -100)
                continue;
            const double alv = std::abs(KaksDes(luokka.Brutto * s.prosentti / (100 + s.prosentti)) - luokka.Alv);
            const double brutto = std::abs(KaksDes(suhde * s.brutto) - luokka.Brutto);
            if (!paras || alv < parasAlv - 0.001 || (alv <= parasAlv + 0.001 && brutto < parasBrutto)) {
                paras = &s;
                parasAlv = alv;
                parasBrutto = brutto;
            }
        }
        // The setting's own text where it is the rate (24 as "24,0").
        if (paras && !(!vb::Trim(asetukset[i]).isEmpty() && yleisVal(asetukset[i]) == paras->prosentti))
            kannat[i] = LukuTekstina(paras->prosentti).replace(u'.', u',');
    }
    AlvErittelyTaulukko = erittely;
    AlvErittelynKannat = kannat;
    return true;
}

std::optional<QStringList> TulostettavaAlvErittely()
{
    using Tulos = std::optional<QStringList>;
    const Tulos luokattomat = LaskeALVerittely();
    if (!luokattomat)
        return luokattomat;
    return arvoSuojattu(5019, "frmLasku", "LaskeALVerittely", OsoitinPalautetaan, Tulos(),
                        [&]() -> Tulos { return TallennettuAlvErittely() ? QStringList() : *luokattomat; });
}

QString fe_ErittelynKanta(int luokka)
{
    if (luokka >= 0 && luokka < int(AlvErittelynKannat.size()) && !AlvErittelynKannat[std::size_t(luokka)].isEmpty())
        return AlvErittelynKannat[std::size_t(luokka)];
    return Perustieto(QStringLiteral("KANTA") + QString::number(luokka + 1));
}

void SkaalaaAlvErittely(double tavoite)
{
    const double yhteensa = AlvErittelyTaulukko[6].Brutto;
    if (yhteensa == 0)
        return;
    jaaLoppusummaan(tavoite / yhteensa, tavoite, kantojenProsentit());
}

void se_KytkeSummat()
{
    LaskeErapaiva.aseta(LaskeErapaivaNyt);
}

} // namespace kolvek
