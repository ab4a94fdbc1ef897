/*
 * Turns overdue ledger rows into payment reminder letters, one per customer, in the e-letter print
 * file. KarhuaEraantyneeteKirje runs the work: a temporary database yields the customers,
 * ehdokasrivit reads the ledger rows once, and Ajo::kirje computes days and interest and fills a
 * MuistutusKirje. fe_MuistutusKirje lays that out as print lines, which are written before the
 * next customer is taken. The width check and the layout build their cells with the same
 * functions, so what is measured is what is printed. Skipped invoices are gathered and reported
 * after the file is finished.
 */
#include "reminders/eletter/karhuekirje.h"

#include "einvoicing/common/raharajat.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "printouts/batch/eraajotulostus.h"
#include "reminders/documents/vastaanottaja.h"
#include "shared/database/tietokannat.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shared/values/paivat.h"
#include "shared/values/pyoristys.h"
#include "shared/values/teksti.h"
#include "shell/settings/perustiedot.h"
#include "shell/settings/rsperustiedot.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace kolvek {

namespace {

// Lines kept free at the foot of a page while rows are printed. With EkaSivu 45 and the count
// starting at 3, the break comes when n reaches 30, so the first page takes 27 rows; a
// continuation page of 80 starts at 1 and takes 64.
constexpr int Varaus = 15;
constexpr int EkaSivu = 45;
constexpr int JatkoSivu = 80;

// One ledger row of a letter, read once.
struct Rivi {
    QString asiakasnumero;
    QString laskunnumero;
    QString laskunPvm;
    QString erapaiva;
    QString viitenumero;
    QString karhu;
    double avoin = 0;
    // The stored amount is one the program holds as money.
    bool avoinRajoissa = true;
    QString nimi, lisanimi, osoite, paikka;
};

// State of one run. It keeps a reference to the settings, so they must outlive it. kirje appends
// to rivit and the caller writes and clears them, while tulos adds up over the whole run.
struct Ajo {
    explicit Ajo(const KarhueKirjeAsetukset& asetukset) : a(asetukset) {}
    const KarhueKirjeAsetukset& a;
    QString paiva;
    double d = 0;
    double korkoprosentti = 0;
    QString korkoteksti;
    eKirjeLahettaja lahettaja;
    // Rows from the old programs carry no name or address.
    Asiakaskortit kortit;
    QStringList rivit;
    KarhueKirjeTulos tulos;

    QString T(const QString& s) const { return fe_eKirjeKoodaus(s, a.merkisto); }
    // False, nothing written, when a value does not fit its column.
    bool kirje(const std::vector<const Rivi*>& r);
};

// Cells before index oikealtaAlkaen go through va and the rest through oi; the calls here pass 4,
// so the open amount and the columns after it take oi. The width is applied before T, so it is
// counted on the uncoded text.
QString sarakkeet(const std::array<int, 9>& w, const std::array<QString, 9>& arvot, int oikealtaAlkaen,
                  const std::function<QString(const QString&)>& T)
{
    QString s;
    for (size_t i = 0; i < 9; ++i) {
        const bool oikea = int(i) >= oikealtaAlkaen;
        s += T(oikea ? oi(arvot[i], w[i]) : va(arvot[i], w[i]));
    }
    return s;
}

QString summa(double x)
{
    return vb::Format(x, QStringLiteral("###########0.00"));
}

// The order must match leveydet and the headings in fe_MuistutusKirje. Both the width check and
// the printing take their cells from here.
std::array<QString, 9> rivinSolut(const MuistutusRivi& rv)
{
    return {rv.kierros, rv.laskunnumero, rv.laskunPvm, rv.erapaiva, summa(rv.avoin), rv.ylipaivat,
            summa(rv.korko), summa(rv.korko + rv.avoin), rv.viitenumero};
}

MuistutusSummat laskeSummat(const std::vector<MuistutusRivi>& rivit)
{
    MuistutusSummat s;
    for (const MuistutusRivi& rv : rivit) {
        s.avoin += rv.avoin;
        s.korko += rv.korko;
        s.yhteensa += rv.avoin + rv.korko;
    }
    return s;
}

std::array<QString, 9> summanSolut(const MuistutusSummat& s)
{
    return {QString(), QString(), QString(), QString(), fe_RahamaaraLuvusta(s.avoin), QString(),
            fe_RahamaaraLuvusta(s.korko), fe_RahamaaraLuvusta(s.yhteensa), QString()};
}

// A column with width 0 is passed over. With width 11 the text 12345678.00 just fits, while
// 123456789.00 has 12 characters and makes the answer false.
bool mahtuvat(const std::array<int, 9>& w, const std::array<QString, 9>& arvot)
{
    for (size_t i = 0; i < 9; ++i) {
        if (w[i] > 0 && arvot[i].size() > w[i])
            return false;
    }
    return true;
}

// r must hold at least one row, and rows of a single customer, because the number, name and
// address come from the first.
bool Ajo::kirje(const std::vector<const Rivi*>& r)
{
    const Rivi& eka = *r.front();
    MuistutusKirje k;
    k.lahettaja = lahettaja;
    k.lomakepohja = a.lomakepohja;
    const Vastaanottaja v = kortit.taydenna(eka.asiakasnumero, {eka.nimi, eka.lisanimi, eka.osoite, eka.paikka});
    k.eplkPaikka = v.paikka;
    k.vastaanottaja = {v.nimi, v.lisanimi, v.osoite, v.paikka};
    k.otsikko = QStringLiteral("MAKSUMUISTUTUS");
    k.paivays = paiva;
    k.asiakasnumero = eka.asiakasnumero;
    k.korkoprosentti = korkoteksti;
    k.leveydet = a.leveydet;
    for (const Rivi* rv : r) {
        // An empty due date counts as no delay, and a due date in the future gives 0 days instead
        // of a negative number. floor drops a time of day from the date.
        const double ero = rv->erapaiva.isEmpty() ? 0 : d - std::floor(vb::CDate(rv->erapaiva));
        const int paivat = ero > 0 ? int(ero) : 0;
        // Simple interest: days times yearly per cent times amount, over 365 days and 100 per
        // cent. For 1000 euros, 8 % and 30 days it is 240000 / 36500, about 6.575 before KaksDes.
        // A negative result, as from a credit balance, is replaced by 0 below.
        const double i0 = paivat * korkoprosentti * rv->avoin / 36500.0;
        // The stored count is raised by one for this letter: 2 in the ledger prints as "3.".
        const int kierros = int(fe_yleisval(rv->karhu)) + 1;
        k.rivit.push_back({QString::number(kierros) + u'.', rv->laskunnumero, rv->laskunPvm, rv->erapaiva, rv->avoin,
                           QString::number(paivat), i0 < 0 ? 0 : KaksDes(i0), rv->viitenumero});
    }
    // Checked before rivit and tulos are touched, so a refused letter adds nothing to the file or
    // to the totals.
    if (!fe_MuistutusRivitMahtuvat(k.leveydet, k.rivit))
        return false;
    k.tekstit = QStringList(a.tekstit.begin(), a.tekstit.end());
    k.sahkoposti = a.sahkoposti;
    k.www = a.www;
    k.lisatieto = a.lisatieto;
    k.merkisto = a.merkisto;
    MuistutusSummat s;
    rivit << fe_MuistutusKirje(k, s);
    tulos.avoin += s.avoin;
    tulos.korko += s.korko;
    tulos.yhteensa += s.yhteensa;
    ++tulos.kirjeita;
    return true;
}

// The pointer is put back to normal while the message waits; a caller that goes on working must
// set the hourglass again.
void eiPaivamaara(const QString& laskunnumero)
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Laskussa ") + laskunnumero
                      + QStringLiteral(" eräpäivä ei ole päivämäärämuotoinen. Käy muuttamassa se ja yritä tulostusta uudelleen."),
                  forms::vbOKOnly);
}

// The open rows into "rskarhdb.tmp" and the customers with overdue rows,
// in the order of their GROUP BY; nothing when a due date is not a date.
std::optional<std::vector<QString>> eraantyneidenAsiakkaat(const QString& paiva)
{
    const QString polku = TilapaisKansio + QStringLiteral("rskarhdb.tmp");
    if (fe_OnkoTiedosto(polku))
        vb::Kill(polku);
    jet::Database kanta = jet::CreateDatabase(polku, JetKieliasetus);
    kanta.Execute(QStringLiteral(
        "CREATE TABLE [Avoimet laskut] (zLaskuntunniste TEXT(255), zReskontratunniste TEXT(255), "
        "[zAsiakkaan nimi] TEXT(255), zAsiakasnumero TEXT(255), zLaskunnumero TEXT(255), zEräpäivä TEXT(255), "
        "[zLaskutettu mk] DOUBLE, [zAvoinna mk] DOUBLE, zYlipäiviä INTEGER, [zPeritty kertaa] TEXT(255), "
        "[zViimeisin perintäpäivä] TEXT(255))"));
    kanta.Execute(QStringLiteral("INSERT INTO [Avoimet laskut] "
                                 "SELECT Laskuntunniste AS zLaskuntunniste, Reskontratunniste AS zReskontratunniste, "
                                 "[Asiakkaan nimi] AS [zAsiakkaan nimi], Asiakasnumero AS zAsiakasnumero, Laskunnumero "
                                 "AS zLaskunnumero, Eräpäivä AS zEräpäivä, [Laskutettu mk] AS [zLaskutettu mk], "
                                 "[Avoinna mk] AS [zAvoinna mk], [Monesko karhu] AS [zPeritty kertaa], Karhupäivä AS "
                                 "[zViimeisin perintäpäivä] FROM Reskontra IN ")
                  + jet::sql::quoteText(ReskontraTietokanta)
                  + QStringLiteral(" WHERE (Tila = '1' OR Tila = '2') AND [Avoinna mk] <> 0"));
    // Null and empty need a statement each, since a null compares equal to nothing in SQL. Both go
    // before the ISDATE test, so a missing due date does not end the run as an invalid one.
    kanta.Execute(QStringLiteral("DELETE * FROM [Avoimet laskut] WHERE ISNULL([zEräpäivä])"));
    kanta.Execute(QStringLiteral("DELETE * FROM [Avoimet laskut] WHERE [zEräpäivä] = ''"));
    {
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT zLaskunnumero FROM [Avoimet laskut] WHERE NOT ISDATE ([zEräpäivä])"),
            jet::dbOpenSnapshot);
        if (!rs.Eof()) {
            // One bad date ends the whole run. The recordset and the database are closed before
            // the message, so the temporary file is not held open while it waits.
            const QString numero = rs.Fields().Item(0).Value().toStringOr();
            rs.Close();
            kanta.Close();
            eiPaivamaara(numero);
            return std::nullopt;
        }
    }
    const QString d = jet::sql::quoteText(paiva);
    // CDate can be used now that the remaining dates have passed ISDATE. The comparison is strict,
    // so an invoice due on the processing date is not overdue yet.
    kanta.Execute(QStringLiteral("SELECT [Avoimet laskut].* INTO [Erääntyneet laskut] FROM [Avoimet laskut] "
                                 "WHERE CDate([zEräpäivä]) < DateValue(")
                  + d + u')');
    kanta.Execute(QStringLiteral("UPDATE [Erääntyneet laskut] SET zYlipäiviä = DateValue(") + d
                  + QStringLiteral(") - CDate([zEräpäivä])"));
    std::vector<QString> tulos;
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT zAsiakasnumero FROM [Erääntyneet laskut] GROUP BY zAsiakasnumero"), jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext())
        tulos.push_back(rs.Fields().Item(0).Value().toStringOr());
    rs.Close();
    kanta.Close();
    return tulos;
}

// The candidate rows of every customer, read once, in stored order.
std::map<QString, std::vector<Rivi>> ehdokasrivit()
{
    // Grouped by customer number so that the run needs no query per customer. State 7 is accepted
    // here but not in the customer list: an overdue row in that state joins a letter but does not
    // cause one by itself.
    std::map<QString, std::vector<Rivi>> tulos;
    jet::Database kanta = jet::OpenDatabase(ReskontraTietokanta, false, true);
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Asiakasnumero, Laskunnumero, [Laskun pvm], Eräpäivä, Viitenumero, [Monesko karhu], "
                       "[Avoinna mk], [Asiakkaan nimi], [Asiakkaan lisänimi], [Asiakkaan osoite], [Asiakkaan paikka] "
                       "FROM Reskontra WHERE (NOT ISNULL([Eräpäivä])) AND (Tila = '1' OR Tila = '2' OR Tila = '7')"),
        jet::dbOpenForwardOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        const jet::Fields f = rs.Fields();
        const auto s = [&](int i) { return f.Item(i).Value().toStringOr(); };
        Rivi r;
        r.asiakasnumero = s(0);
        r.laskunnumero = s(1);
        r.laskunPvm = s(2);
        r.erapaiva = s(3);
        r.viitenumero = s(4);
        r.karhu = s(5);
        r.avoinRajoissa = fe_TallennettuRahaRajoissa(f.Item(6).Value());
        // An amount outside the range becomes 0 but the row is kept, so the run can name its
        // invoice among the skipped ones.
        r.avoin = r.avoinRajoissa ? fe_yleisvalVariant(f.Item(6).Value()) : 0;
        r.nimi = s(7);
        r.lisanimi = s(8);
        r.osoite = s(9);
        r.paikka = s(10);
        tulos[r.asiakasnumero].push_back(std::move(r));
    }
    rs.Close();
    kanta.Close();
    return tulos;
}

} // namespace

// Returns the lines of one letter and overwrites summat with its totals. Widths are not checked
// here; a caller that needs that asks fe_MuistutusRivitMahtuvat first, as Ajo::kirje does.
QStringList fe_MuistutusKirje(const MuistutusKirje& k, MuistutusSummat& summat)
{
    const auto T = [&k](const QString& s) { return fe_eKirjeKoodaus(s, k.merkisto); };
    int leveys = 0;
    for (int w : k.leveydet)
        leveys += w;
    QStringList rivit;
    const auto viiva = [&] { rivit << QStringLiteral(" 1") + fe_Viiva(leveys); };
    rivit << fe_EPLK(k.eplkPaikka);
    rivit << fe_eKirjeAlku(k.lahettaja, k.lomakepohja, k.vastaanottaja, k.otsikko, k.merkisto);
    for (int i = 0; i < 3; ++i)
        rivit << QStringLiteral(" 0");
    rivit << QStringLiteral(" 0") + T(va(QStringLiteral("PÄIVÄYS ") + k.paivays, 34));
    rivit << QStringLiteral(" 0") + T(va(QStringLiteral("AS.NRO  ") + k.asiakasnumero, 34));
    if (k.ytunnus)
        rivit << QStringLiteral(" 0") + T(va(QStringLiteral("Y-TUNNUS ") + *k.ytunnus, 34));
    rivit << QStringLiteral("31") + T(va(QStringLiteral("VIIVÄSTYSKORKO:") + k.korkoprosentti + QStringLiteral(" %"), 34));
    int sivu = EkaSivu;
    viiva();
    rivit << QStringLiteral(" 8")
                 + sarakkeet(k.leveydet,
                             {QString(), QStringLiteral("Lasku"), QStringLiteral("Laskupvm"), QStringLiteral("Eräpäivä"),
                              QStringLiteral("Avoinna"), QStringLiteral("Ylipv"), QStringLiteral("Korko"),
                              QStringLiteral("Korko+avoin"), QStringLiteral("Viitenumero")},
                             4, T);
    int n = 3;
    for (const MuistutusRivi& rv : k.rivit) {
        // Tested before the row is printed, so the row that no longer fits opens the next page.
        // With sivunvaihdot false the rows run on without a break.
        if (k.sivunvaihdot && n + Varaus >= sivu) {
            rivit << QStringLiteral("11") + va(QStringLiteral("... jatkoa edelliseltä sivulta"), 42);
            n = 1;
            rivit << EplJatkoMuistutus;
            sivu = JatkoSivu;
        }
        rivit << QStringLiteral(" 1") + sarakkeet(k.leveydet, rivinSolut(rv), 4, T);
        ++n;
    }
    summat = laskeSummat(k.rivit);
    viiva();
    rivit << QStringLiteral(" 8") + sarakkeet(k.leveydet, summanSolut(summat), 4, T);
    rivit << QStringLiteral(" 1");
    n += 3;
    // value() gives an empty string past the end of the list, so nine lines come out even when
    // fewer texts are given, as the count below assumes.
    for (int i = 0; i < 9; ++i)
        rivit << QStringLiteral(" 1") + T(k.tekstit.value(i));
    n += 9;
    for (int j = n + 1; j <= sivu - 5; ++j)
        rivit << QStringLiteral(" 1");
    viiva();
    const auto jalka = [&](const QString& x, const QString& y, const QString& z) {
        rivit << QStringLiteral(" 0") + va(x, 25) + u' ' + va(y, 25) + u' ' + va(z, 25);
    };
    jalka(T(Perustieto(QStringLiteral("OSOITE"))), QStringLiteral("Pankkiyhteys:"),
          Perustieto(QStringLiteral("LY-TUNNUS")));
    jalka(T(Perustieto(QStringLiteral("PAIKKA"))), T(Perustieto(QStringLiteral("PANKKI1"))), T(k.sahkoposti));
    jalka(T(Perustieto(QStringLiteral("PUH1"))), T(Perustieto(QStringLiteral("PANKKI2"))), T(k.www));
    jalka(T(Perustieto(QStringLiteral("PUH2"))), T(Perustieto(QStringLiteral("PANKKI3"))), T(k.lisatieto));
    return rivit;
}

std::optional<KarhueKirjeTulos> KarhuaEraantyneeteKirje(const KarhueKirjeAsetukset& a)
{
    forms::setMousePointer(forms::vbHourglass);
    Ajo ajo(a);
    ajo.paiva = RsPerustieto(QStringLiteral("KÄSITTELYPÄIVÄ"));
    const auto asiakkaat = eraantyneidenAsiakkaat(ajo.paiva);
    // The output file has not been opened yet, so this function leaves it as it was. A bad date
    // has already been reported; an empty customer list ends without a message.
    if (!asiakkaat || asiakkaat->empty()) {
        forms::setMousePointer(forms::vbDefault);
        return std::nullopt;
    }
    ajo.d = std::floor(vb::CDate(ajo.paiva));
    ajo.korkoteksti = RsPerustieto(QStringLiteral("KORKOPROSENTTI"));
    ajo.korkoprosentti = yleisVal(ajo.korkoteksti);
    ajo.lahettaja = fe_eKirjeLahettaja();
    EplTiedosto tiedosto(a.tiedosto);
    tiedosto.avaa();
    tiedosto.rivi(fe_EPL1(a.asiakastunnus, a.salasana, a.palvelutoimenpiteet, a.kirjeluokka, ajo.T(a.yhteystiedot)));
    const auto rivit = ehdokasrivit();
    EraAjonOhitettavat ohitettavat;
    QStringList mahtumattomat;
    for (const QString& c : *asiakkaat) {
        const auto loytyi = rivit.find(c);
        if (loytyi == rivit.end()) {
            forms::MsgBox(QStringLiteral("Ei kyseisenlaisia erääntyneitä laskuja"));
            continue;
        }
        const Rivi* virhe = nullptr;
        std::vector<const Rivi*> eraantyneet;
        QStringList yli;
        for (const Rivi& r : loytyi->second) {
            // The earlier date test did not cover rows in state 7, so a bad date may first turn up
            // here. It leaves out the customer's whole letter, but the run goes on with the next
            // one.
            if (!vb::IsDate(r.erapaiva)) {
                virhe = &r;
                break;
            }
            // The same limit as in the customer query: due on the processing date is not overdue.
            if (std::floor(vb::CDate(r.erapaiva)) >= ajo.d)
                continue;
            // A row past the money range goes into no letter.
            if (r.avoinRajoissa)
                eraantyneet.push_back(&r);
            else
                yli << r.laskunnumero.trimmed();
        }
        if (virhe) {
            eiPaivamaara(virhe->laskunnumero);
            forms::setMousePointer(forms::vbHourglass);
            continue;
        }
        ohitettavat.rajojenYli << yli;
        if (eraantyneet.empty() && yli.isEmpty())
            forms::MsgBox(QStringLiteral("Ei kyseisenlaisia erääntyneitä laskuja"));
        else if (!eraantyneet.empty()) {
            if (ajo.kirje(eraantyneet)) {
                tiedosto.rivit(ajo.rivit);
                // Cleared after writing, because kirje appends and the next customer's letter
                // would otherwise repeat these lines.
                ajo.rivit.clear();
            } else {
                // One value too wide for its column costs the customer the whole letter, so all
                // the invoices meant for it are listed.
                for (const Rivi* r : eraantyneet)
                    mahtumattomat << r->laskunnumero.trimmed();
            }
        }
    }
    // Finished before the reports and before jalkitoimi is given the file name, so the follow-up
    // action comes after the last line is written.
    tiedosto.valmis();
    fe_KerroOhitetut(ohitettavat, QStringLiteral("kirjoitettu tiedostoon"));
    fe_KerroKenttaanMahtumattomat(mahtumattomat, MuistutussarakkeetOhje);
    if (a.jalkitoimi)
        a.jalkitoimi(a.tiedosto);
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Karhuttu ") + QString::number(ajo.tulos.kirjeita) + QStringLiteral(" kpl, ")
                      + fe_RahamaaraLuvusta(ajo.tulos.avoin) + QStringLiteral(" euroa"),
                  forms::vbOKOnly, QStringLiteral("TULOSTETTU"));
    return ajo.tulos;
}

bool fe_MuistutusRivitMahtuvat(const std::array<int, 9>& leveydet, const std::vector<MuistutusRivi>& rivit)
{
    for (const MuistutusRivi& rv : rivit) {
        if (!mahtuvat(leveydet, rivinSolut(rv)))
            return false;
    }
    // The totals row is tested as well, since a sum can be wider than the amounts it is made of.
    return mahtuvat(leveydet, summanSolut(laskeSummat(rivit)));
}

QString fe_KarhueYhteenveto(const KarhueKirjeTulos& t)
{
    return QStringList{QStringLiteral("eKarhuttu ") + fe_Tanaan(), QString(),
                       QStringLiteral("Erääntynyt:") + fe_RahamaaraLuvusta(t.avoin),
                       QStringLiteral("Korko:") + fe_RahamaaraLuvusta(t.korko),
                       QStringLiteral("Er.+korko:") + fe_RahamaaraLuvusta(t.yhteensa),
                       QStringLiteral("kpl: ") + QString::number(t.kirjeita)}
        .join(QStringLiteral("\r\n"));
}

} // namespace kolvek
