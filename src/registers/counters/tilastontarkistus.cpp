#include "registers/counters/tilastontarkistus.h"

#include "platform/forms/application.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/groupsums.h"
#include "platform/runtime/numbers.h"
#include "registers/counters/tilasto.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/rspaperille.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tyolukko.h"
#include "shared/values/luvut.h"
#include "shared/values/pyoristys.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace kolvek {

namespace {

const char* const Moduuli = "Tilasto";
constexpr int TarkistusKutsu = 5116;
constexpr int LuetteloKutsu = 5117;
constexpr int KorjausKutsu = 5118;

const QString Otsikko = QStringLiteral("Myyntitilaston tarkistus");

bool nettona()
{
    return fe_LueIniHiljaa(YritysKansio + QStringLiteral("tilatapa.oma"), QString(), QStringLiteral("optNetto")) ==
           QLatin1String("True");
}

QString summasarake(bool netto)
{
    return netto ? QStringLiteral("[netto mk]") : QStringLiteral("[brutto mk]");
}

// Null reads as 0 in the sums.
double luku(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? 0.0 : arvo.toDouble();
}

// A value the run cannot go on without (a header's amount payable): Null
// stops it as it always has.
vb::Variant pakollinen(const vb::Variant& arvo)
{
    if (arvo.isNull())
        vb::raise(94);
    return arvo;
}

// The lock of tiltark.tmp covers both work files for the whole run.
std::unique_ptr<vb::LockFile> varaaTyotiedostot()
{
    std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(fe_TilastontarkistusKanta());
    if (!lukko)
        forms::MsgBox(QStringLiteral("Myyntitilaston tarkistus on jo käynnissä toisella työasemalla."),
                      forms::vbExclamation, Otsikko);
    return lukko;
}

// The progress "n / total" in the main window's caption. Shown at the
// first and the last step and otherwise a few times a second: a hundred
// thousand captions would take longer than the check itself.
class Laskuri {
public:
    explicit Laskuri(qint64 yhteensa) : m_yhteensa(yhteensa) { m_kello.start(); }

    void askel()
    {
        ++m_n;
        if (m_n != 1 && m_n != m_yhteensa && m_kello.elapsed() < 100)
            return;
        m_kello.restart();
        if (forms::MdiForm* paa = forms::MdiForm::current())
            paa->setCaption(QString::number(m_n) + QStringLiteral(" / ") + QString::number(m_yhteensa));
        forms::DoEvents();
    }

private:
    qint64 m_n = 0;
    qint64 m_yhteensa;
    QElapsedTimer m_kello;
};

struct Tuotekortti {
    vb::Variant numero;
    vb::Variant kpl;
    vb::Variant mk;
};

QList<Tuotekortti> tuotekortit(jet::Database& kortisto)
{
    QList<Tuotekortti> kortit;
    jet::Recordset rs = kortisto.OpenRecordset(
        QStringLiteral("SELECT Tuotenumero, [Myyty kpl], [Myyty mk] FROM Tuotteet"), jet::dbOpenSnapshot,
        jet::dbForwardOnly);
    for (; !rs.Eof(); rs.MoveNext())
        kortit.append({rs(0).Value(), rs(1).Value(), rs(2).Value()});
    return kortit;
}

// A card is listed when a counter it holds differs from the sum; a Null
// counter is unknown and lists nothing by itself.
bool eroaa(const vb::Variant& kortilla, double laskettu)
{
    return !kortilla.isNull() && luku(kortilla) != laskettu;
}

struct Ero {
    QString numero;
    vb::Variant vanhaKpl;
    double kpl;
    vb::Variant vanhaSumma;
    double summa;
};

// Each card against its sums (amount, quantity): the cards that differ. A
// card without a product number (one just added) has no rows to sum and is
// passed over.
QList<Ero> vertaaKortteja(const QList<Tuotekortti>& kortit, Laskuri& laskuri,
                          const std::function<std::pair<double, double>(const vb::Variant&)>& summat)
{
    QList<Ero> erot;
    for (const Tuotekortti& k : kortit) {
        laskuri.askel();
        const vb::Variant numero = k.numero;
        if (numero.isNull())
            continue;
        const auto [mk, kpl] = summat(numero);
        if (eroaa(k.mk, mk) || eroaa(k.kpl, kpl))
            erot.append({vb::CStr(numero), k.kpl, kpl, k.mk, mk});
    }
    return erot;
}

// tiltark.tmp made anew with the differences.
jet::Database kirjaaErot(const QList<Ero>& erot)
{
    const QString polku = fe_TilastontarkistusKanta();
    // Built in a file of the program's own and renamed in: nothing standing
    // at the name is written through.
    se_TeeTyokantaPaikalleen(polku, [&](jet::Database& db) {
        db.Execute(QStringLiteral("CREATE TABLE [Tilastontarkistus] (Numero TEXT(255),[vanha kpl] DOUBLE,[tark kpl] "
                                  "DOUBLE,[vanha summa] DOUBLE,[tark summa] DOUBLE)"));
        jet::Transaction tapahtuma(db);
        for (const Ero& e : erot)
            db.Execute(QStringLiteral("INSERT INTO Tilastontarkistus (Numero, [vanha kpl], [tark kpl], [vanha summa], "
                                      "[tark summa]) VALUES (?, ?, ?, ?, ?)"),
                       {vb::Variant(e.numero), e.vanhaKpl, vb::Variant(e.kpl), e.vanhaSumma, vb::Variant(e.summa)});
        tapahtuma.Commit();
    });
    return jet::OpenDatabase(polku);
}

void tulostaErot(jet::Database& db)
{
    jet::Recordset rs = db.OpenRecordset(QStringLiteral("Tilastontarkistus"), jet::dbOpenSnapshot);
    QString leveydet;
    QString koodit;
    se_RsPaperilleEiAlatekstia(rs, QString(), QString(), QString(), QString(), leveydet, koodit, QString(), 8,
                               QString());
}

// The register's set read again and shown, when it is this card file.
void uudistaRivitila(jet::Database& kortisto)
{
    if (KortistoTila != QLatin1String("tuote") || KortistoLahdetaulu.isEmpty())
        return;
    KortistoRs = kortisto.OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
    if (KortistoRsNakymiin.taytetty())
        KortistoRsNakymiin();
}

// The question and the correction; true when the cards were written.
bool korjaa(jet::Database& kortisto, jet::Database& tulos)
{
    if (forms::MsgBox(QStringLiteral("Korjataanko tuotekortisto automaattisesti?"), forms::vbYesNo) !=
        forms::vbYes)
        return false;
    forms::setMousePointer(forms::vbHourglass);
    // A sum past the money range leaves its counter as it was, told once
    // the cards are written.
    QList<JaanytLaskuri> jaaneet;
    {
        // All or nothing: a failed card leaves every card as it was.
        jet::Transaction tapahtuma(kortisto);
        jet::Recordset erot = tulos.OpenRecordset(QStringLiteral("Tilastontarkistus"), jet::dbOpenSnapshot);
        for (; !erot.Eof(); erot.MoveNext()) {
            const vb::Variant numero = erot(QStringLiteral("Numero")).Value();
            jet::Recordset kortti = kortisto.OpenRecordset(
                QStringLiteral("SELECT * FROM Tuotteet WHERE Tuotenumero = ?"), {numero}, jet::dbOpenDynaset);
            if (kortti.Eof())
                continue;
            const QString kuka = QStringLiteral("Tuote ") + vb::CStr(numero);
            kortti.Edit();
            AsetaLaskuri(kortti, QStringLiteral("Myyty kpl"), erot(QStringLiteral("tark kpl")).Value(), kuka, jaaneet);
            AsetaLaskuri(kortti, QStringLiteral("Myyty mk"), erot(QStringLiteral("tark summa")).Value(), kuka,
                         jaaneet);
            kortti.Update();
        }
        tapahtuma.Commit();
    }
    MuistaJaaneetLaskurit(jaaneet);
    forms::setMousePointer(forms::vbDefault);
    uudistaRivitila(kortisto);
    KerroJaaneetLaskurit();
    return true;
}

// The gross total of each invoice's rows, by identifier: Null as 0.
QHash<QString, double> rivienSummat(jet::Database& db)
{
    QHash<QString, double> summat;
    const QList<QList<vb::Variant>> ryhmat = jet::sql::sumsByGroup(
        *db.connection(), QStringLiteral("SELECT Laskuntunniste, [brutto mk] FROM Tuoterivit"), 1);
    for (const QList<vb::Variant>& r : ryhmat)
        if (!r.at(0).isNull())
            summat.insert(vb::CStr(r.at(0)), luku(r.at(1)));
    return summat;
}

// The factor as the statement has always written it, as text and back.
double kerroinTekstina(double loppusumma, double rivit)
{
    return yleisValString(vb::CStr(loppusumma / rivit)).toDouble();
}

// Each invoice's rows on the copy scaled to its amount payable: every row
// amount KaksDes(amount × factor), as the counters round it. Rows of
// invoices whose rows total 0 stay as they are.
void skaalaaKopio(jet::Database& kopio, bool netto, Laskuri& laskuri, const QList<vb::Variant>& tunnisteet,
                  const QList<vb::Variant>& loppusummat)
{
    const QHash<QString, double> rivisummat = rivienSummat(kopio);

    QHash<QString, double> kertoimet;
    for (qsizetype i = 0; i < tunnisteet.size(); ++i) {
        laskuri.askel();
        const double loppusumma = pakollinen(loppusummat.at(i)).toDouble();
        if (tunnisteet.at(i).isNull())
            continue;
        const QString tunniste = vb::CStr(tunnisteet.at(i));
        const double s = rivisummat.value(tunniste, 0.0);
        if (s != 0)
            kertoimet.insert(tunniste, kerroinTekstina(loppusumma, s));
    }
    if (kertoimet.isEmpty())
        return;

    const QString sarake = summasarake(netto);
    // One read through finds the invoices with a row the scaling changes;
    // only their rows are then written, by the identifiers' index.
    QStringList muuttuvat;
    {
        QSet<QString> nahdyt;
        jet::Recordset rivit = kopio.OpenRecordset(
            QStringLiteral("SELECT Laskuntunniste, ") + sarake + QStringLiteral(" FROM Tuoterivit"),
            jet::dbOpenSnapshot, jet::dbForwardOnly);
        for (; !rivit.Eof(); rivit.MoveNext()) {
            const vb::Variant tunniste = rivit(0).Value();
            const vb::Variant arvo = rivit(1).Value();
            if (tunniste.isNull() || arvo.isNull())
                continue;
            const QString t = vb::CStr(tunniste);
            const auto kerroin = kertoimet.constFind(t);
            if (kerroin == kertoimet.constEnd() || KaksDes(arvo.toDouble() * *kerroin) == arvo.toDouble())
                continue;
            if (!nahdyt.contains(t)) {
                nahdyt.insert(t);
                muuttuvat.append(t);
            }
        }
    }
    // The rows of each such invoice scaled by one statement, KaksDes
    // written as the statement's Format to two decimals read back.
    jet::Transaction tapahtuma(kopio);
    const QString lause = QStringLiteral("UPDATE Tuoterivit SET ") + sarake + QStringLiteral(" = CDbl(Format(") + sarake +
                          QStringLiteral(" * ?, '0.00')) WHERE Laskuntunniste = ? AND NOT IsNull(") + sarake + u')';
    for (const QString& t : muuttuvat)
        kopio.Execute(lause, {vb::Variant(kertoimet.value(t)), vb::Variant(t)});
    tapahtuma.Commit();
}

void tarkista()
{
    const bool netto = nettona();
    jet::Database kortisto = jet::OpenDatabase(KortistoTietokanta);
    const QString kopiopolku = fe_TilastontarkistusKopio();
    // What is committed, even while another program writes.
    se_TeeTyotiedostoPaikalleen(kopiopolku,
                                [](const QString& tyo) { jet::CompactDatabase(LaskutusTietokannanPolku, tyo); });
    jet::Database kopio = jet::OpenDatabase(kopiopolku);

    // The headers of the copy: the rows scaled are those of the same moment.
    QList<vb::Variant> tunnisteet;
    QList<vb::Variant> loppusummat;
    {
        jet::Recordset otsikot = kopio.OpenRecordset(QStringLiteral("SELECT Laskuntunniste, Loppusumma FROM "
                                                                    "Laskuotsikot"),
                                                     jet::dbOpenSnapshot, jet::dbForwardOnly);
        for (; !otsikot.Eof(); otsikot.MoveNext()) {
            tunnisteet.append(otsikot(0).Value());
            loppusummat.append(otsikot(1).Value());
        }
    }
    const QList<Tuotekortti> kortit = tuotekortit(kortisto);
    Laskuri laskuri(tunnisteet.size() + kortit.size());
    skaalaaKopio(kopio, netto, laskuri, tunnisteet, loppusummat);

    // The sums per product read by an index of the copy's own.
    kopio.Execute(QStringLiteral("CREATE INDEX zzTarkistusTuote ON Tuoterivit (Tuotenumero)"));
    const QString kysely = QStringLiteral("SELECT Sum(") + summasarake(netto) +
                           QStringLiteral("), Sum([Määrä]) FROM Tuoterivit WHERE Tuotenumero = ?");
    const QList<Ero> erot = vertaaKortteja(kortit, laskuri, [&](const vb::Variant& numero) {
        jet::Recordset summat = kopio.OpenRecordset(kysely, {numero}, jet::dbOpenSnapshot, jet::dbForwardOnly);
        if (summat.Eof())
            return std::make_pair(0.0, 0.0);
        return std::make_pair(luku(summat(0).Value()), luku(summat(1).Value()));
    });
    jet::Database tulos = kirjaaErot(erot);
    forms::setMousePointer(forms::vbDefault);

    if (forms::MsgBox(QStringLiteral("Tulostetaanko paperille?"), forms::vbYesNo) == forms::vbYes)
        tulostaErot(tulos);
    korjaa(kortisto, tulos);
}

} // namespace

QString fe_TilastontarkistusKanta()
{
    return YritysKansio + QStringLiteral("tiltark.tmp");
}

QString fe_TilastontarkistusKopio()
{
    return YritysKansio + QStringLiteral("tiltark2.tmp");
}

void TarkistaMyyntitilastoNyt()
{
    if (KortistoTila != QLatin1String("tuote"))
        return;
    if (forms::MsgBox(QStringLiteral("Tämän toiminnon suorittaminen saattaa kestää useita minuutteja. Etenemistä "
                                     "voit seurata otsikkopalkkiin ilmestyvästä laskurista. Jatketaanko?"),
                      forms::vbYesNo, Otsikko) != forms::vbYes)
        return;
    suojattu(TarkistusKutsu, Moduuli, "TarkistaMyyntitilasto", OsoitinPalautetaan, [] {
        const std::unique_ptr<vb::LockFile> lukko = varaaTyotiedostot();
        if (!lukko)
            return;
        forms::setMousePointer(forms::vbHourglass);
        tarkista();
    });
}

void LuetteloiMyyntitilastonErot()
{
    suojattu(LuetteloKutsu, Moduuli, "LuetteloiMyyntitilastonErot", OsoitinPalautetaan, [] {
        const std::unique_ptr<vb::LockFile> lukko = varaaTyotiedostot();
        if (!lukko)
            return;
        forms::setMousePointer(forms::vbHourglass);
        const bool netto = nettona();
        jet::Database kortisto = jet::OpenDatabase(KortistoTietokanta);
        jet::Database lasku = jet::OpenDatabase(LaskutusTietokannanPolku);

        // Each invoice's amount payable over its rows' gross total, for the
        // invoices whose rows do not total 0.
        const QHash<QString, double> rivisummat = rivienSummat(lasku);
        QHash<QString, double> loppusummat;
        {
            jet::Recordset otsikot = lasku.OpenRecordset(
                QStringLiteral("SELECT Laskuntunniste, Loppusumma FROM Laskuotsikot"), jet::dbOpenSnapshot,
                jet::dbForwardOnly);
            for (; !otsikot.Eof(); otsikot.MoveNext())
                if (!otsikot(0).Value().isNull() && rivisummat.contains(vb::CStr(otsikot(0).Value())))
                    loppusummat.insert(vb::CStr(otsikot(0).Value()), pakollinen(otsikot(1).Value()).toDouble());
        }

        const QList<Tuotekortti> kortit = tuotekortit(kortisto);
        Laskuri laskuri(kortit.size());
        const QString kysely = QStringLiteral("SELECT Laskuntunniste, Määrä, ") + summasarake(netto) +
                               QStringLiteral(" FROM Tuoterivit WHERE Tuotenumero = ?");
        const QList<Ero> erot = vertaaKortteja(kortit, laskuri, [&](const vb::Variant& numero) {
            double summa = 0;
            double kpl = 0;
            jet::Recordset rivit = lasku.OpenRecordset(kysely, {numero}, jet::dbOpenSnapshot, jet::dbForwardOnly);
            for (; !rivit.Eof(); rivit.MoveNext()) {
                const vb::Variant tunniste = rivit(0).Value();
                if (tunniste.isNull())
                    continue;
                const QString t = vb::CStr(tunniste);
                const auto s = rivisummat.constFind(t);
                const auto l = loppusummat.constFind(t);
                if (s == rivisummat.constEnd() || *s == 0 || l == loppusummat.constEnd())
                    continue;
                summa = KaksDes(summa + luku(rivit(2).Value()) * *l / *s);
                kpl = KaksDes(kpl + luku(rivit(1).Value()));
            }
            return std::make_pair(summa, kpl);
        });
        jet::Database tulos = kirjaaErot(erot);
        forms::setMousePointer(forms::vbDefault);
        tulostaErot(tulos);
    });
}

void KorjaaMyyntitilasto()
{
    suojattu(KorjausKutsu, Moduuli, "KorjaaMyyntitilasto", OsoitinPalautetaan, [] {
        const std::unique_ptr<vb::LockFile> lukko = varaaTyotiedostot();
        if (!lukko)
            return;
        jet::Database kortisto = jet::OpenDatabase(KortistoTietokanta);
        jet::Database tulos = jet::OpenDatabase(fe_TilastontarkistusKanta());
        korjaa(kortisto, tulos);
    });
}

} // namespace kolvek
