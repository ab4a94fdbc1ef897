#include "orders/textimport/laskujentuonti.h"

#include "invoicing/entry/asiakirja.h"
#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskuikkuna.h"
#include "invoicing/header/asiakashaku.h"
#include "invoicing/numbers/laskettavanumero.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/numerolukko.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/rows/tuotehaku.h"
#include "invoicing/rows/tuoterivi.h"
#include "invoicing/rows/tuoterivigridi.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennusesteet.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/totals/maksuehto.h"
#include "invoicing/totals/summat.h"
#include "invoicing/totals/viite.h"
#include "orders/batchrun/eraajo.h"
#include "orders/batchrun/eraajontaytto.h"
#include "platform/forms/application.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/nottext.h"
#include "platform/runtime/text.h"
#include "platform/runtime/textfile.h"
#include "registers/cardfiles/alvkannat.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/errors/laskematonnumero.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/sarakeleveydet.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tyolukko.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace kolvek {

namespace {

const QString VaiheOnLasku = QStringLiteral("vaihe on lasku");
constexpr int Asiakasrivit = 13;
constexpr int NumeroRivi = 5;   // Numero among the 13 customer values
constexpr int LukkoOdotus = 60000;

// The 14 row lines and whether each is a number.
struct Rivisarake {
    const char* nimi;
    bool luku;
};
const Rivisarake Rivisarakkeet[] = {
    {"Tuotenumero", false}, {"Tuoteryhmä", false}, {"Nimike", false},    {"Määrä", true},     {"Yksikkö", false},
    {"a-hinta", true},      {"yhteensä mk", true}, {"ale %", true},      {"ale mk", true},    {"netto mk", true},
    {"alv %", true},        {"alv mk", true},      {"brutto mk", true},  {"kp-tili", false},
};
constexpr int Rivirivit = 14;

QString q(const QString& arvo)
{
    return jet::sql::quoteText(arvo);
}

bool eiArvoa(const QString& arvo)
{
    return arvo.isEmpty() || arvo == QLatin1String(".");
}

// The lock of a file's numbers, waited for; 70 when another program keeps
// it past the wait.
std::unique_ptr<vb::LockFile> numerolukko(const QString& tiedosto)
{
    std::unique_ptr<vb::LockFile> lukko = fe_OdotaTyotiedostoa(fe_LukkojenPohja(tiedosto) + QStringLiteral(".numerot"),
                                                            LukkoOdotus, QStringLiteral("asiakasnumerot"));
    if (!lukko)
        vb::raise(70);
    return lukko;
}

// A value of the file into its column: a double column takes the number.
vb::Variant sarakkeeseen(const jet::Field& kentta, const QString& arvo)
{
    if (kentta.Type() == jet::dbDouble || kentta.Type() == jet::dbSingle)
        return vb::Variant(fe_yleisval(arvo));
    return vb::Variant(arvo);
}

void kirjoitaArvot(jet::Recordset& rs, const QStringList& arvot, bool vainEiTyhjat)
{
    const jet::Fields kentat = rs.Fields();
    for (int k = 0; k < Asiakasrivit && k < kentat.Count(); ++k) {
        if (vainEiTyhjat && vb::Trim(arvot[k]).isEmpty())
            continue;
        rs(k) = sarakkeeseen(kentat.Item(k), arvot[k]);
    }
}

// Whether kirjoitaArvot would change the card. A card written with what it
// holds already would only make every pick list of the register read it
// again.
bool muuttaisi(jet::Recordset& rs, const QStringList& arvot, bool vainEiTyhjat)
{
    const jet::Fields kentat = rs.Fields();
    for (int k = 0; k < Asiakasrivit && k < kentat.Count(); ++k) {
        if (vainEiTyhjat && vb::Trim(arvot[k]).isEmpty())
            continue;
        const vb::Variant uusi = sarakkeeseen(kentat.Item(k), arvot[k]);
        const vb::Variant nyt = rs(k).Value();
        if (nyt.isNull() || nyt.isEmpty() || uusi.isNull() || uusi.isEmpty())
            return true;
        const bool luku = kentat.Item(k).Type() == jet::dbDouble || kentat.Item(k).Type() == jet::dbSingle;
        if (luku ? nyt.toDouble() != uusi.toDouble() : vb::CStr(nyt) != vb::CStr(uusi))
            return true;
    }
    return false;
}

QString numeroTekstina(double n)
{
    return QString::number(n, 'f', 0);
}

// ---------------------------------------------------------------------------
// The file read whole and checked before anything is written.

const QString Otsikko = QStringLiteral("Tuo laskut tekstitiedostosta");
const QString EiTuotu = QStringLiteral("\nYhtään laskua ei tuotu.");
// The range of the money type: an amount beyond it cannot be rounded or
// summed as an invoice's.
constexpr double SuurinLuku = 922337203685477.0;
constexpr int MaaraRivi = 3;
constexpr int AhintaRivi = 5;
constexpr int AleRivi = 7;
constexpr int AlvRivi = 10;

struct Tuontirivi {
    int rivi = 0;   // the file's line of its first value
    QStringList arvot;
};

struct Tuontilasku {
    int rivi = 0;
    QStringList numerotiedot;   // number, date, due date: layouts 1.2 and 1.3
    QStringList laskutus;
    QStringList toimitus;
    QStringList viitteet;
    QStringList lisat;          // extra header fields: layouts 1.3 and 1.4
    QList<Tuontirivi> rivit;
};

struct Tuontiaineisto {
    TuontitiedostonMuoto muoto = TuontitiedostonMuoto::Perus;
    QList<Tuontilasku> laskut;
};

bool numeroinen(TuontitiedostonMuoto muoto)
{
    return muoto == TuontitiedostonMuoto::Versio12 || muoto == TuontitiedostonMuoto::Versio13;
}

bool lisakentat(TuontitiedostonMuoto muoto)
{
    return muoto == TuontitiedostonMuoto::Versio13 || muoto == TuontitiedostonMuoto::Versio14;
}

// A product row: only its number and quantity count, the card gives the rest.
bool tuoterivi(const QStringList& arvot)
{
    return arvot[2].isEmpty() && fe_yleisval(arvot[AhintaRivi]) == 0;
}

enum class Lukuna { Luku, EiLuku, LiianSuuri };

// The counter currency's marks that fe_yleisval converts, longest first.
QStringList vastarahanMerkit()
{
    if (YrityksenRahayksikko == QLatin1String("EURO"))
        return {QStringLiteral("MK"), QStringLiteral("M"), QStringLiteral("+")};
    if (YrityksenRahayksikko == QLatin1String("mk"))
        return {QStringLiteral("EURO"), QStringLiteral("EUR"), QStringLiteral("E"), QStringLiteral("+")};
    return {};
}

// A number line as fe_yleisval reads it (blanks dropped, the last "." or ","
// the decimal sign, the others grouping digits, an exponent and the counter
// currency's mark allowed, an empty line 0), but only when the whole line
// is the number: fe_yleisval takes "abc" as 0 and "12 kpl" as 12.
Lukuna luettuLuku(const QString& teksti, double& arvo)
{
    arvo = 0;
    QString runko;
    for (const QChar c : teksti) {
        if (c != u' ' && c != u'\t')
            runko.append(c);
    }
    if (runko.isEmpty())
        return Lukuna::Luku;
    for (const QString& merkki : vastarahanMerkit()) {
        if (runko.size() > merkki.size() && runko.endsWith(merkki, Qt::CaseInsensitive)) {
            runko.chop(merkki.size());
            break;
        }
    }
    const qsizetype desimaali = std::max(runko.lastIndexOf(u'.'), runko.lastIndexOf(u','));
    QString luku;
    for (qsizetype i = 0; i < runko.size(); ++i) {
        if (runko[i] == u'.' || runko[i] == u',') {
            if (i == desimaali)
                luku.append(u'.');
            continue;
        }
        luku.append(runko[i] == u'd' || runko[i] == u'D' ? QChar(u'e') : runko[i]);
    }
    const QRegularExpression muoto(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!muoto.match(luku).hasMatch())
        return Lukuna::EiLuku;
    bool ok = false;
    const double d = QLocale::c().toDouble(luku, &ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) > SuurinLuku)
        return Lukuna::LiianSuuri;
    arvo = fe_yleisval(teksti);
    return std::fabs(arvo) > SuurinLuku ? Lukuna::LiianSuuri : Lukuna::Luku;
}

// A column a line goes into.
struct Sarake {
    QString nimi;
    int tyyppi = jet::dbText;
    int koko = 0;   // characters of a text column; 0 for no limit
};

bool numeerinen(int tyyppi)
{
    return tyyppi == jet::dbByte || tyyppi == jet::dbInteger || tyyppi == jet::dbLong || tyyppi == jet::dbCurrency ||
           tyyppi == jet::dbSingle || tyyppi == jet::dbDouble;
}

QList<Sarake> taulunSarakkeet(const QString& tietokanta, const QString& taulu)
{
    const jet::Fields kentat = jet::OpenDatabase(tietokanta).TableDefs().Item(taulu).Fields();
    QList<Sarake> tulos;
    for (int i = 0; i < kentat.Count(); ++i) {
        const jet::Field k = kentat.Item(i);
        tulos.append({k.Name(), k.Type(), k.Type() == jet::dbText ? k.Size() : 0});
    }
    return tulos;
}

Sarake sarakeNimella(const QList<Sarake>& sarakkeet, const QString& nimi, int tyyppi = jet::dbText)
{
    for (const Sarake& s : sarakkeet) {
        if (s.nimi.compare(nimi, Qt::CaseInsensitive) == 0)
            return s;
    }
    return {nimi, tyyppi, 0};
}

// The smaller limit of two columns a value passes through.
Sarake ahtaampi(Sarake a, const Sarake& b)
{
    if (b.koko > 0 && (a.koko == 0 || b.koko < a.koko))
        a.koko = b.koko;
    return a;
}

QString rivilla(int rivi)
{
    return QStringLiteral("Tiedoston rivillä ") + QString::number(rivi);
}

QString lyhyesti(const QString& arvo)
{
    return arvo.size() > 40 ? arvo.left(40) + QStringLiteral("...") : arvo;
}

// Why the line does not go into the column; nothing when it does.
QString sopimaton(int rivi, const Sarake& sarake, const QString& arvo)
{
    if (numeerinen(sarake.tyyppi)) {
        double luku = 0;
        switch (luettuLuku(arvo, luku)) {
        case Lukuna::Luku:
            return {};
        case Lukuna::EiLuku:
            return rivilla(rivi) + QStringLiteral(" (") + sarake.nimi + QStringLiteral(") ei ole luku: \"") +
                   lyhyesti(arvo) + QStringLiteral("\".");
        case Lukuna::LiianSuuri:
            return rivilla(rivi) + QStringLiteral(" (") + sarake.nimi + QStringLiteral(") luku on liian suuri: \"") +
                   lyhyesti(arvo) + QStringLiteral("\".");
        }
    }
    if (sarake.koko > 0 && arvo.size() > sarake.koko)
        return rivilla(rivi) + QStringLiteral(" (") + sarake.nimi + QStringLiteral(") on yli ") +
               QString::number(sarake.koko) + QStringLiteral(" merkkiä.");
    return {};
}

// The lines of the file and the columns they go into, checked block by
// block. The first refusal stops the reading.
class Tuontitarkastus {
public:
    explicit Tuontitarkastus(QStringList rivit) : rivit_(std::move(rivit))
    {
        asiakas_ = taulunSarakkeet(Perustieto(QStringLiteral("ASIAKKAAT")), QStringLiteral("Asiakkaat"));
        const QList<Sarake> otsikot = taulunSarakkeet(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"));
        numero_ = sarakeNimella(otsikot, QStringLiteral("Laskunnumero"));
        // The reference lines go to Viitteemme, Viitteenne and Toimitus.
        for (const char* nimi : {"Viitteemme", "Viitteenne", "Toimitus"})
            viitteet_.append(sarakeNimella(otsikot, QString::fromUtf8(nimi)));
        for (int i = 1; i <= 6; ++i)
            lisat_.append(sarakeNimella(otsikot, QStringLiteral("Lisätieto") + QString::number(i)));
        const QList<Sarake> tallennettavat = taulunSarakkeet(LaskutusTietokannanPolku, QStringLiteral("Tuoterivit"));
        const QList<Sarake> tyorivit = taulunSarakkeet(TuoterivikannanPolku(), QStringLiteral("Tuoterivit"));
        for (const Rivisarake& r : Rivisarakkeet) {
            const QString nimi = QString::fromUtf8(r.nimi);
            const int tyyppi = r.luku ? jet::dbDouble : jet::dbText;
            Sarake s{nimi, tyyppi, 0};
            if (!r.luku)
                s = ahtaampi(ahtaampi(s, sarakeNimella(tallennettavat, nimi)), sarakeNimella(tyorivit, nimi));
            rivi_.append(s);
        }
    }

    // The invoices of the file, or a refusal naming its line.
    std::optional<Tuontiaineisto> aineisto(QString& hylkays)
    {
        Tuontiaineisto tulos;
        if (rivit_.isEmpty()) {
            hylkays = QStringLiteral("Tiedosto on tyhjä.");
            return std::nullopt;
        }
        tulos.muoto = fe_TuontitiedostonMuoto(rivit_.value(0), rivit_.value(1));
        if (tulos.muoto != TuontitiedostonMuoto::Perus)
            seuraava_ = 2;
        while (!lopussa()) {
            Tuontilasku lasku;
            if (!luoLasku(tulos.muoto, lasku)) {
                hylkays = hylkays_;
                return std::nullopt;
            }
            tulos.laskut.append(lasku);
        }
        return tulos;
    }

private:
    bool lopussa() const { return seuraava_ >= rivit_.size(); }
    int rivinumero() const { return int(seuraava_) + 1; }

    // The next `n` lines, all of them or none (the file ends first).
    std::optional<QStringList> lue(int n)
    {
        if (seuraava_ + n > rivit_.size())
            return std::nullopt;
        const QStringList osa = rivit_.mid(seuraava_, n);
        seuraava_ += n;
        return osa;
    }

    bool hylkaa(const QString& syy)
    {
        hylkays_ = syy;
        return false;
    }

    // Each line of a block against its column; the block starts at `rivi`.
    bool sopivat(int rivi, const QList<Sarake>& sarakkeet, const QStringList& arvot)
    {
        for (int i = 0; i < arvot.size() && i < sarakkeet.size(); ++i) {
            const QString syy = sopimaton(rivi + i, sarakkeet[i], arvot[i]);
            if (!syy.isEmpty())
                return hylkaa(syy);
        }
        return true;
    }

    bool lohko(int n, QStringList& kohde, int alku)
    {
        std::optional<QStringList> osa = lue(n);
        if (!osa)
            return hylkaa(QStringLiteral("Tiedosto loppuu kesken: rivillä ") + QString::number(alku) +
                          QStringLiteral(" alkava lasku on vajaa."));
        kohde = *osa;
        return true;
    }

    // One invoice read as the import takes it in (a lone line at the very
    // end of the file is dropped), its values checked.
    bool luoLasku(TuontitiedostonMuoto muoto, Tuontilasku& lasku)
    {
        const int alku = rivinumero();
        lasku.rivi = alku;
        if (numeroinen(muoto)) {
            const int r = rivinumero();
            if (!lohko(3, lasku.numerotiedot, alku))
                return false;
            const QString& numero = lasku.numerotiedot[0];
            if (!eiArvoa(numero) && !sopivat(r, {numero_}, {numero}))
                return false;
            // The save would refuse it, with the group open.
            if (!eiArvoa(numero) && !fe_LaskettavaNumero(numero))
                return hylkaa(rivilla(r) + QStringLiteral(" laskun numeroa \"") + lyhyesti(numero) +
                              QStringLiteral("\" ohjelma ei voi laskea: se laskee laskujen numerot enintään "
                                             "15-numeroisina kokonaislukuina."));
        }
        int r = rivinumero();
        if (!lohko(Asiakasrivit, lasku.laskutus, alku) || !sopivat(r, asiakas_, lasku.laskutus))
            return false;
        r = rivinumero();
        if (!lohko(Asiakasrivit, lasku.toimitus, alku) || !sopivat(r, asiakas_, lasku.toimitus))
            return false;
        r = rivinumero();
        if (!lohko(3, lasku.viitteet, alku) || !sopivat(r, viitteet_, lasku.viitteet))
            return false;
        if (lisakentat(muoto)) {
            r = rivinumero();
            if (!lohko(6, lasku.lisat, alku))
                return false;
            QStringList kirjoitettavat;
            for (const QString& arvo : std::as_const(lasku.lisat)) {
                const QString t = vb::Trim(arvo);
                kirjoitettavat.append(t == QLatin1String("*") ? QString() : t);
            }
            if (!sopivat(r, lisat_, kirjoitettavat))
                return false;
        }
        double summa = 0;
        for (;;) {
            if (lopussa())
                break;
            const int rivinAlku = rivinumero();
            const QString eka = rivit_[seuraava_++];
            if (eka == QLatin1String("*") || lopussa())
                break;
            std::optional<QStringList> muut = lue(Rivirivit - 1);
            if (!muut)
                return hylkaa(QStringLiteral("Tiedosto loppuu kesken: rivillä ") + QString::number(rivinAlku) +
                              QStringLiteral(" alkava tuoterivi on vajaa."));
            Tuontirivi rivi{rivinAlku, QStringList{eka} + *muut};
            if (!sopivat(rivinAlku, rivi_, rivi.arvot))
                return false;
            if (!tuoterivi(rivi.arvot)) {
                // As the row's arithmetic takes them: quantity by price, the
                // discount and the VAT on it.
                const auto luku = [&](int i) { return std::fabs(fe_yleisval(rivi.arvot[i])); };
                const double rivinSumma =
                    luku(MaaraRivi) * luku(AhintaRivi) * (1 + luku(AleRivi) / 100) * (1 + luku(AlvRivi) / 100);
                if (!(rivinSumma <= SuurinLuku))
                    return hylkaa(rivilla(rivinAlku) + QStringLiteral(" alkavan tuoterivin summa on liian suuri."));
                summa += rivinSumma;
            }
            lasku.rivit.append(rivi);
        }
        if (!(summa <= SuurinLuku))
            return hylkaa(rivilla(alku) + QStringLiteral(" alkavan laskun summa on liian suuri."));
        return true;
    }

    QStringList rivit_;
    qsizetype seuraava_ = 0;
    QString hylkays_;
    QList<Sarake> asiakas_;
    Sarake numero_;
    QList<Sarake> viitteet_;
    QList<Sarake> lisat_;
    QList<Sarake> rivi_;
};

// The file read and checked. A refusal is told, naming the line, and
// nothing is read then.
std::optional<Tuontiaineisto> luettuTiedosto(const QString& polku)
{
    forms::setMousePointer(forms::vbHourglass);
    // Another program may have written it in UTF-8 or UTF-16.
    QStringList rivit;
    QString hylkays;
    // A name there that is no file (a folder, a named pipe) is told as it is.
    if (!vb::fileExists(polku) && vb::pathExists(polku)) {
        hylkays = u'\'' + polku + QStringLiteral("' ei ole tiedosto.");
    } else {
        try {
            rivit = vb::readDetectedLines(polku);
        } catch (const vb::NotTextError& e) {
            hylkays = rivilla(e.line()) + u' ' + e.why() + u'.';
        }
    }
    std::optional<Tuontiaineisto> aineisto;
    // No text has a NUL: the file is damaged or no text of those read.
    for (qsizetype i = 0; i < rivit.size() && hylkays.isEmpty(); ++i) {
        if (rivit[i].contains(QChar(0)))
            hylkays = rivilla(int(i) + 1) + QStringLiteral(" on NUL-merkki.");
    }
    if (hylkays.isEmpty())
        aineisto = Tuontitarkastus(std::move(rivit)).aineisto(hylkays);
    if (!aineisto) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(hylkays + EiTuotu, forms::vbExclamation, Otsikko);
        return std::nullopt;
    }
    return aineisto;
}

// An invoice number of the file that a stored invoice carries is asked
// about before the run's group, while nothing is held: No leaves the
// invoice out, Yes saves it without the save's own question.
struct Numerovastaus {
    bool kysytty = false;
    bool tallennetaan = true;
    bool sallittu = false;
};

// The invoices whose number of the file a stored invoice carries, of those
// not asked about yet.
QList<int> kysyttavat(const Tuontiaineisto& aineisto, const QList<Numerovastaus>& vastaukset)
{
    QList<int> tulos;
    if (!numeroinen(aineisto.muoto))
        return tulos;
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    for (int i = 0; i < aineisto.laskut.size(); ++i) {
        const QString numero = aineisto.laskut[i].numerotiedot[0];
        if (vastaukset[i].kysytty || eiArvoa(numero))
            continue;
        jet::Recordset rs =
            kanta.OpenRecordset(QStringLiteral("SELECT TOP 1 Laskunnumero FROM Laskuotsikot WHERE Laskunnumero = ?"),
                                {vb::Variant(numero)}, jet::dbOpenSnapshot);
        if (!rs.Eof())
            tulos.append(i);
    }
    return tulos;
}

void kysy(const QList<int>& kysyttavat, QList<Numerovastaus>& vastaukset)
{
    for (const int i : kysyttavat) {
        forms::setMousePointer(forms::vbDefault);
        const bool kylla = forms::MsgBox(QStringLiteral("Tämännumeroinen lasku jo olemassa. Talletetaanko silti?"),
                                         forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2) ==
                           forms::vbYes;
        vastaukset[i] = {true, kylla, kylla};
    }
}

// The products the rows name that the product register lacks, met invoice
// by invoice as the save would add them (the first row naming one gives its
// card) and added with the run's commit, in one transaction of the
// register: a run given up adds none. No product is added while the
// company has switched the additions off. Until then a later invoice's
// product row finds them here, as the window finds them in the register
// once the invoice that brought them is saved.
class UudetTuotteet {
public:
    UudetTuotteet()
        : kaytossa_(fe_LueIniAjossa(YritysKansio + QStringLiteral("talltuot.oma"), QStringLiteral("chkTallenna")) !=
                    QLatin1String("0"))
    {
    }

    // The rows of the invoice in the window.
    void riveilta()
    {
        if (!kaytossa_)
            return;
        jet::Database tyokanta = fe_LaskuikkunanRivikanta();
        if (tyokanta.isNothing())
            tyokanta = jet::OpenDatabase(TuoterivikannanPolku());
        jet::Recordset rivit = tyokanta.OpenRecordset(
            QStringLiteral("SELECT Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, [a-hinta], [alv %] FROM Tuoterivit"),
            jet::dbOpenSnapshot);
        for (; !rivit.Eof(); rivit.MoveNext()) {
            const vb::Variant numero = rivit(0).Value();
            if (numero.isNull() || nahdyt_.contains(vb::CStr(numero)))
                continue;
            nahdyt_.insert(vb::CStr(numero));
            QList<vb::Variant> arvot;
            for (int i = 0; i < 6; ++i)
                arvot.append(rivit(i).Value());
            tuotteet_.append(arvot);
            avaimet_.try_emplace(vb::CStr(numero), tuotteet_.size() - 1);
        }
    }

    // The card the run adds for a number the product pick list lacks: the
    // first saved row naming it gives it (the numbers compared as the
    // register compares them).
    std::optional<jet::Recordset> kortti(const QString& numero) const
    {
        const auto loytyi = avaimet_.find(numero);
        if (loytyi == avaimet_.end())
            return std::nullopt;
        return TuoteTuotelistalla(numero) ? std::nullopt : std::optional(korttina(tuotteet_[loytyi->second]));
    }

    // Those the register still lacks, in one transaction.
    void lisaa()
    {
        if (tuotteet_.isEmpty())
            return;
        jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
        jet::Transaction tapahtuma(kanta);
        for (const QList<vb::Variant>& arvot : std::as_const(tuotteet_)) {
            jet::Recordset loytyi = kanta.OpenRecordset(
                QStringLiteral("SELECT Count(*) FROM Tuotteet WHERE Tuotenumero = ?"), {arvot[0]}, jet::dbOpenSnapshot);
            const bool on = loytyi(0).Value().toDoubleOr(0) > 0;
            loytyi.Close();
            if (!on)
                kanta.Execute(QStringLiteral("INSERT INTO Tuotteet (") + sarakkeet().join(QStringLiteral(", ")) +
                                  QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?)"),
                              arvot);
        }
        tapahtuma.Commit();
    }

private:
    // The columns a card gets from its row, in the order of the values kept.
    static QStringList sarakkeet()
    {
        return {QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"),
                QStringLiteral("Yksikkö"),     QStringLiteral("Myyntihinta"), QStringLiteral("ALVkoodi")};
    }

    // The card as the register will hold it: a record set with the
    // register's columns, those the addition writes and the others empty.
    static jet::Recordset korttina(const QList<vb::Variant>& arvot)
    {
        jet::Database kanta = jet::OpenDatabase(Perustieto(QStringLiteral("TUOTTEET")));
        const jet::Fields kentat = kanta.TableDefs().Item(QStringLiteral("Tuotteet")).Fields();
        const QStringList kirjoitettavat = sarakkeet();
        QStringList valinnat;
        QList<vb::Variant> parametrit;
        for (int i = 0; i < kentat.Count(); ++i) {
            const QString nimi = kentat.Item(i).Name();
            qsizetype j = kirjoitettavat.size() - 1;
            while (j >= 0 && kirjoitettavat[j].compare(nimi, Qt::CaseInsensitive) != 0)
                --j;
            valinnat << (j < 0 ? QStringLiteral("Null") : QStringLiteral("?")) + QStringLiteral(" AS [") + nimi + u']';
            if (j >= 0)
                parametrit << arvot[j];
        }
        return kanta.OpenRecordset(QStringLiteral("SELECT ") + valinnat.join(QStringLiteral(", ")), parametrit,
                                   jet::dbOpenSnapshot);
    }

    // The register's collation of Tuotenumero: numbers it takes as equal
    // (case, accents' weight) are one key.
    struct RekisterinJarjestys {
        bool operator()(const QString& a, const QString& b) const { return vb::compareFinnish(a, b) < 0; }
    };

    bool kaytossa_;
    QSet<QString> nahdyt_;
    QList<QList<vb::Variant>> tuotteet_;
    // The first product of each number, by the register's comparison.
    std::map<QString, qsizetype, RekisterinJarjestys> avaimet_;
};

// What invoice entry would have told in boxes while the group held the
// billing file, where no box may wait for the user: the warnings of each
// payment term the invoices met and of the reference number, each told
// once after the run.
class Huomautukset {
public:
    // The term in the window before the group: its warnings came then.
    Huomautukset() { ehdot_.insert(ehto()); }

    // What the document in the window gives now.
    void kirjaa()
    {
        const QString nyt = ehto();
        if (!ehdot_.contains(nyt)) {
            ehdot_.insert(nyt);
            laatikot_.append(fe_MaksuehdonHuomautukset(nyt));
        }
        for (const QString& teksti : fe_ViitenumeronHuomautukset()) {
            if (!viitteet_.contains(teksti)) {
                viitteet_.insert(teksti);
                laatikot_.append({teksti, 0, {}});
            }
        }
    }

    void kerro() const
    {
        forms::setMousePointer(forms::vbDefault);
        for (const Maksuehtohuomautus& laatikko : laatikot_)
            forms::MsgBox(laatikko.teksti, laatikko.tyyli, laatikko.otsikko);
    }

private:
    static QString ehto()
    {
        return Ots1Tiedot.size() > 2 && !Ots1Tiedot[2][1].isBlank() ? vb::CStr(Ots1Tiedot[2][1]) : QString();
    }

    QSet<QString> ehdot_;
    QSet<QString> viitteet_;
    QList<Maksuehtohuomautus> laatikot_;
};

// What keeps the import whole: one group of saves over every invoice,
// holding the company's number lock (the saves and runs of other
// workstations, in any period, wait for it), and the new products. The card files'
// counters and the number counter follow the group's commit; all of it is
// committed at the end or given up together, the lock let go with it. The
// error report of a save that failed comes once the group is given up.
class KokonainenTuonti {
public:
    KokonainenTuonti(const QString& lukonNimi, std::unique_ptr<vb::LockFile> numerot)
        : ryhma_(jet::OpenDatabase(LaskutusTietokannanPolku))
    {
        PidaRyhmanLoppuun(lukonNimi, std::move(numerot));
    }

    // Before the save of each invoice.
    void ennenTallennusta() { tuotteet_.riveilta(); }

    void valmis()
    {
        // The products first: a stop between the two commits leaves only
        // product cards, which the next import finds, and the counters the
        // commit owes them find their cards.
        tuotteet_.lisaa();
        ryhma_.paata();
    }

    void luovu() { ryhma_.hylkaa(); }

    // A product an earlier invoice of the run brought.
    std::optional<jet::Recordset> tulevaTuote(const QString& numero) const { return tuotteet_.kortti(numero); }

private:
    KokonainenTallennusryhma ryhma_;
    UudetTuotteet tuotteet_;
};

// The window's own look-up of the box, as Enter typed there runs it, with
// the guard flag raised so that the chained look-up does not turn back.
void hae(forms::TextBox& laatikko, int& lippu, void (*kasittelija)(int&), const QString& numero)
{
    laatikko.setText(numero);
    laatikko.setFocus();
    forms::DoEvents();
    lippu = -1;
    int enter = 13;
    siivoten([&] { kasittelija(enter); }, [&] { lippu = 0; });
    lippu = 0;
    forms::DoEvents();
}

// An empty line leaves the field as the window leaves one nobody typed
// in: Null. Blanks alone count as empty, as the save would keep them as ''
// (it removes trailing blanks), and the reports by salesperson or
// reference would find the invoice under another empty value.
void otsikkorivi(Otsikkogridi gridi, int rivi, const QString& arvo)
{
    AsetaOtsikkotieto(gridi, rivi, vb::RTrim(arvo).isEmpty() ? vb::Variant::Null() : vb::Variant(arvo));
}

// An extra header field: blank keeps, "*" empties, else the trimmed value.
void lisakentta(Otsikkogridi gridi, int rivi, const QString& arvo)
{
    const QString t = vb::Trim(arvo);
    if (t.isEmpty())
        return;
    otsikkorivi(gridi, rivi, t == QLatin1String("*") ? QString() : t);
}

// The record set of the rows on the row just added.
jet::Recordset viimeisinRivi()
{
    jet::Recordset rs = forms::get<frmLasku>().datTuoterivit->Recordset();
    rs.setBookmark(rs.LastModified());
    return rs;
}

// False when a product row's card gives numbers the row cannot take, or
// its quantity makes them so (checked as the window checks typed numbers):
// the run is refused then.
bool lisaaRivi(const QStringList& arvot, const KokonainenTuonti& kokonaan)
{
    frmLasku& lasku = forms::get<frmLasku>();
    if (tuoterivi(arvot)) {
        // Only the number and the quantity: the product's card gives the
        // rest, as when the number is typed into the grid. A card an earlier
        // invoice brought goes into the register only with the run's end.
        LisaaTuoterivi({{QStringLiteral("Tuotenumero"), vb::Variant(arvot[0])}});
        viimeisinRivi();
        lasku.grdTuoterivit->setCol(0);
        const std::optional<jet::Recordset> tuleva = kokonaan.tulevaTuote(arvot[0]);
        if (tuleva)
            TuoteTuoterivilleKortilta(*tuleva);
        else
            grdTuoterivit_AfterColUpdate(0);
        // The handler leaves the rows on the row it fetched the product to.
        const double maara = fe_yleisval(arvot[MaaraRivi]);
        if (fe_KortinLuvutHylattiin() || !fe_TuoteriviRajoissa({{TrMaara, maara}}, TrAhinta))
            return false;
        jet::Recordset rs = lasku.datTuoterivit->Recordset();
        rs.Edit();
        rs(QStringLiteral("Määrä")) = vb::Variant(maara);
        rs.Update();
    } else {
        QList<std::pair<QString, vb::Variant>> sarakkeet;
        for (int i = 0; i < Rivirivit; ++i) {
            const Rivisarake& s = Rivisarakkeet[i];
            vb::Variant arvo;
            if (s.luku)
                arvo = vb::Variant(fe_yleisval(arvot[i]));
            else
                arvo = arvot[i].isEmpty() ? vb::Variant::Null() : vb::Variant(arvot[i]);
            sarakkeet.append({QString::fromUtf8(s.nimi), arvo});
        }
        LisaaTuoterivi(sarakkeet);
        viimeisinRivi();
    }
    // Computed as after an edit of the unit price, except that a rate the
    // file gives stays the row's: a priced row without a product takes the
    // default rate only as the user types it in the window. An edit of the
    // discount percent is the same arithmetic without that rule.
    const bool tiedostonKanta = !tuoterivi(arvot) && !vb::Trim(arvot[AlvRivi]).isEmpty();
    LaskeTuoterivinLuvutNyt(tiedostonKanta ? TrAleProsentti : TrAhinta);
    return true;
}

// The invoice saved; false when the save failed or was refused, with what
// is to be told of it after the group in `hylkays`. The run holds the
// billing file and the company's numbers from its start, so a number the
// window proposed is free unless this run has saved it, or another program
// gave it before the run had them.
bool tallenna(EraAjo& ajo, const Numerovastaus& vastaus, KokonainenTuonti& kokonaan, Huomautukset& huomautukset,
              QString& hylkays)
{
    // The save would refuse a row at a rate of no class in a box, while
    // the group holds the billing file.
    const QStringList luokattomat = LuokattomatAlvProsentit();
    if (!luokattomat.isEmpty()) {
        hylkays = fe_AlvKannatonTeksti(QStringLiteral("Tuoterivin"), luokattomat.first(),
                                       QStringLiteral(", eikä laskua tallennettu"));
        return false;
    }
    kokonaan.ennenTallennusta();
    if (LaskunnumeroEhdotettu()) {
        const QString numero = Ots1Tiedot[0][1].toStringOr();
        const std::optional<bool> kaytossa = fe_LaskunnumeroKaytossa(numero, false);
        // The first proposal was made before the run had the numbers:
        // another period's may have taken it since.
        if ((kaytossa && *kaytossa) || fe_LaskunnumeroAnnettu(numero)) {
            // The reference follows the number.
            SeuraavaVapaaLaskunnumero();
            huomautukset.kirjaa();
        }
    }
    return ajo.tallennaLasku(false, vastaus.sallittu ? Ots1Tiedot[0][1].toStringOr() : QString());
}

// Why the company's invoice counter cannot be counted from, in words
// naming it; empty when it can.
QString laskemattomanLaskurinSyy()
{
    return kasitellen(
        [] {
            return fe_SeuraavaLaskettava(fe_NumerolaskurinArvo(false)) ? QString() : fe_EiSeuraavaaNumeroaTeksti(false);
        },
        [] {
            if (vb::Err().Number != LaskematonNumero)
                throw;
            return vb::Err().Description;
        });
}

// One invoice of the file through the window; false when its save failed.
bool tuoLasku(const Tuontilasku& tuotava, TuontitiedostonMuoto muoto, const Numerovastaus& vastaus, EraAjo& ajo,
              KokonainenTuonti& kokonaan, Huomautukset& huomautukset, QString& edellinenUusi, QString& hylkays)
{
    frmLasku& lasku = forms::get<frmLasku>();
    forms::DoEvents();

    const QString asno = AsiakasRekisteriin(tuotava.laskutus, true, edellinenUusi);
    hae(*lasku.txtAsno, LaskHakuKaynnissa, &txtAsno_KeyPress, asno);
    huomautukset.kirjaa();

    const QStringList& toimitus = tuotava.toimitus;
    QString toimasno = toimitus[NumeroRivi];
    if (!eiArvoa(toimasno) || !eiArvoa(toimitus[0]))
        toimasno = AsiakasRekisteriin(toimitus, false, edellinenUusi);
    // "." is no number: the invoice then has no delivery customer.
    if (toimasno == QLatin1String("."))
        toimasno.clear();
    hae(*lasku.txtToimAsno, ToimHakuKaynnissa, &txtToimAsno_KeyPress, toimasno);
    huomautukset.kirjaa();

    const QStringList& viitteet = tuotava.viitteet;
    otsikkorivi(Otsikkogridi::Ots2, 1, viitteet[0]);
    otsikkorivi(Otsikkogridi::Ots2, 0, viitteet[1]);
    otsikkorivi(Otsikkogridi::Ots2, 2, viitteet[2]);

    if (numeroinen(muoto)) {
        const QStringList& numerotiedot = tuotava.numerotiedot;
        if (!eiArvoa(numerotiedot[0]))
            otsikkorivi(Otsikkogridi::Ots1, 0, numerotiedot[0]);
        if (!eiArvoa(numerotiedot[1]) && vb::IsDate(numerotiedot[1])) {
            otsikkorivi(Otsikkogridi::Ots1, 1, numerotiedot[1]);
            // The look-ups counted the due date from the date the window
            // had: the day of the import, or the previous invoice's.
            LaskeErapaivaNyt();
        }
        if (!eiArvoa(numerotiedot[2]) && vb::IsDate(numerotiedot[2])) {
            otsikkorivi(Otsikkogridi::Ots1, 2, QStringLiteral("per ") + numerotiedot[2]);
            otsikkorivi(Otsikkogridi::Ots1, 3, numerotiedot[2]);
        }
    }
    if (lisakentat(muoto)) {
        for (int i = 0; i < 6; ++i)
            lisakentta(i < 3 ? Otsikkogridi::Ots3 : Otsikkogridi::Ots4, i % 3, tuotava.lisat[i]);
    }
    // The look-ups built the reference from what the window had: its
    // proposed number and date, the previous invoice's references. Built
    // again from the file's, as a header typed in the window is.
    MuodostaViitenumero();

    for (const Tuontirivi& rivi : tuotava.rivit) {
        if (!lisaaRivi(rivi.arvot, kokonaan)) {
            hylkays = rivilla(rivi.rivi) + QStringLiteral(" alkava tuoterivi, tuote ") + rivi.arvot[0]
                      + QStringLiteral(": ") + fe_LiianSuuriRivinLukuTeksti();
            return false;
        }
    }
    lasku.datTuoterivit->Refresh();
    huomautukset.kirjaa();
    if (vastaus.tallennetaan && !tallenna(ajo, vastaus, kokonaan, huomautukset, hylkays))
        return false;
    // The rows go in one statement: loop mode's own emptying deletes them
    // one record at a time.
    AjaRivilause(QStringLiteral("DELETE * FROM Tuoterivit"));
    UusiLaskuSilmukassa(VaiheOnLasku);
    huomautukset.kirjaa();
    return true;
}

} // namespace

TuontitiedostonMuoto fe_TuontitiedostonMuoto(const QString& rivi1, const QString& rivi2)
{
    if (rivi2 != QLatin1String("*"))
        return TuontitiedostonMuoto::Perus;
    const QString r = rivi1.toLower();
    if (r == QLatin1String("versio 1.2"))
        return TuontitiedostonMuoto::Versio12;
    if (r == QLatin1String("versio 1.3"))
        return TuontitiedostonMuoto::Versio13;
    if (r == QLatin1String("versio 1.4"))
        return TuontitiedostonMuoto::Versio14;
    return TuontitiedostonMuoto::Perus;
}

QString AsiakasRekisteriin(QStringList arvot, bool kaytaSopimustilaa, QString& edellinenUusi)
{
    jet::Database kortisto = EraAjonAsiakastietokanta.isNothing()
                                 ? jet::OpenDatabase(Perustieto(QStringLiteral("ASIAKKAAT")))
                                 : EraAjonAsiakastietokanta;
    const QString numero = arvot[NumeroRivi];
    if (!eiArvoa(numero)) {
        jet::Recordset rs = kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE Numero = ") +
                                                       q(numero),
                                                   jet::dbOpenDynaset);
        if (!rs.Eof()) {
            if (!(kaytaSopimustilaa && YpLaskutus == -1) && muuttaisi(rs, arvot, true)) {
                rs.Edit();
                kirjoitaArvot(rs, arvot, true);
                rs.Update();
            }
        } else {
            rs.AddNew();
            kirjoitaArvot(rs, arvot, false);
            rs.Update();
        }
        return numero;
    }
    // The whole name compared: the quoting keeps an apostrophe a letter.
    const QString ehto = QStringLiteral("Nimi = ") + q(arvot[0]) + QStringLiteral(" AND Osoite = ") + q(arvot[2]) +
                         QStringLiteral(" AND Paikka = ") + q(arvot[3]);
    jet::Recordset rs =
        kortisto.OpenRecordset(QStringLiteral("SELECT * FROM Asiakkaat WHERE ") + ehto, jet::dbOpenDynaset);
    if (!rs.Eof()) {
        const vb::Variant kortilla = rs(QStringLiteral("Numero")).Value();
        arvot[NumeroRivi] = kortilla.isBlank() ? QString() : kortilla.toString();
        rs.Edit();
        kirjoitaArvot(rs, arvot, true);
        rs.Update();
        return arvot[NumeroRivi];
    }
    // The number and the card under the register's lock: another program
    // importing at the same time gets the next number.
    const QString kortistonPolku = kortisto.Name();
    std::unique_ptr<vb::LockFile> lukko = numerolukko(kortistonPolku);
    QString uusi = edellinenUusi.isEmpty() ? QString() : numeroTekstina(vb::Val(edellinenUusi) + 1);
    if (!uusi.isEmpty()) {
        jet::Recordset varattu = kortisto.OpenRecordset(
            QStringLiteral("SELECT Numero FROM Asiakkaat WHERE Numero = ") + q(uusi), jet::dbOpenSnapshot);
        if (!varattu.Eof())
            uusi.clear();
    }
    if (uusi.isEmpty())
        uusi = VapaaNumero(kortistonPolku, QStringLiteral("Asiakkaat"), QStringLiteral("Numero"));
    edellinenUusi = uusi;
    arvot[NumeroRivi] = uusi;
    rs.AddNew();
    kirjoitaArvot(rs, arvot, false);
    rs.Update();
    return uusi;
}

void TuoLaskutTiedostosta(const QString& polku)
{
    std::optional<Huomautukset> huomautukset;
    AjaEraAjo(EraAjonLaji::TuoLaskutTekstitiedostosta, [&](EraAjo& ajo) {
        // The whole file first: a damaged one is refused before anything
        // is written.
        const std::optional<Tuontiaineisto> aineisto = luettuTiedosto(polku);
        if (!aineisto)
            return;
        // The run empties the window first: an unsaved document is asked about.
        if (!fe_AsiakirjanSaaKorvata())
            return;
        frmLasku& lasku = forms::get<frmLasku>();
        // The save handles invoices and receipts: an order or a note of the
        // stage setting would not be saved as one, so the run makes invoices.
        lasku.optLasku->setValue(true);
        UusiLasku(VaiheOnLasku);
        if (!ajo.aloita(true))
            return;
        // The questions come while nothing is held. Under the group's lock
        // no other program saves a number any more: one saved meanwhile is
        // asked about with the group given up, and the saves ask nothing.
        QList<Numerovastaus> vastaukset(aineisto->laskut.size());
        // The company's number lock, by one name for the run.
        const QString numerolukko = fe_Numerolukko();
        std::optional<KokonainenTuonti> kokonaan;
        for (QList<int> kysyttava = kysyttavat(*aineisto, vastaukset); !kokonaan;) {
            kysy(kysyttava, vastaukset);
            forms::setMousePointer(forms::vbHourglass);
            std::unique_ptr<vb::LockFile> numerot = fe_OtaNumerolukko(numerolukko, LukkoOdotus);
            if (!numerot) {
                ajo.lopeta();
                forms::MsgBox(QStringLiteral("Toinen työasema tallentaa laskuja tämän yrityksen laskunumeroilla.") +
                                  EiTuotu + QStringLiteral(" Yritä hetken kuluttua uudelleen."),
                              forms::vbExclamation, Otsikko);
                return;
            }
            // Under the numbers: a counter the program cannot count from
            // would refuse every save, with the group open.
            if (const QString syy = laskemattomanLaskurinSyy(); !syy.isEmpty()) {
                numerot.reset();
                ajo.lopeta();
                forms::MsgBox(syy + EiTuotu, forms::vbExclamation, Otsikko);
                return;
            }
            kokonaan.emplace(numerolukko, std::move(numerot));
            kysyttava = kysyttavat(*aineisto, vastaukset);
            if (!kysyttava.isEmpty()) {
                kokonaan->luovu();
                kokonaan.reset();
            }
        }
        huomautukset.emplace();
        // A card's price the rows cannot take refuses the run, not a box.
        const KortinLuvutKysytaan kortinLuvut;
        QString edellinenUusi;
        for (int i = 0; i < aineisto->laskut.size(); ++i) {
            const Tuontilasku& tuotava = aineisto->laskut[i];
            QString hylkays;
            if (tuoLasku(tuotava, aineisto->muoto, vastaukset[i], ajo, *kokonaan, *huomautukset, edellinenUusi,
                         hylkays))
                continue;
            kokonaan->luovu();
            ajo.lopeta();
            if (!hylkays.isEmpty())
                forms::MsgBox(hylkays, forms::vbExclamation);
            forms::MsgBox(rivilla(tuotava.rivi) + QStringLiteral(" alkavaa laskua ei voitu tallentaa.") + EiTuotu,
                          forms::vbExclamation, Otsikko);
            return;
        }
        kokonaan->valmis();
        se_LueGridLeveydet(forms::get<frmAsiakas>(), YritysKansio + QStringLiteral("levaklas.oma"));
        se_LueGridLeveydet(forms::get<frmTuote>(), YritysKansio + QStringLiteral("levtklas.oma"));
        ajo.lopeta();
        forms::setMousePointer(forms::vbDefault);
    });
    // Told once the group is gone, whatever became of the run.
    if (huomautukset)
        huomautukset->kerro();
}

void TuoLaskutTekstitiedostostaNyt()
{
    // Asked before the file is chosen; the run asks again.
    if (!fe_PerustiedotLuettavissa(QStringLiteral("Laskuja ei tuotu")))
        return;
    const QString polku =
        fe_AvaaTiedosto(*forms::get<frmLasku>().CommonDialog1, OhjelmaKansio,
                        QStringLiteral("Tuo laskut tekstitiedostosta"), QStringLiteral("Kaikki tiedostot"),
                        QStringLiteral("*"));
    if (polku.isEmpty())
        return;
    TuoLaskutTiedostosta(polku);
}

void se_KytkeLaskujenTuonti()
{
    TuoLaskutTekstitiedostosta.aseta(&TuoLaskutTekstitiedostostaNyt);
}

} // namespace kolvek
