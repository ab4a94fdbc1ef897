#include "einvoicing/common/laskuvali.h"

#include "einvoicing/common/raharajat.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/database.h"
#include "platform/jet/sql/connection.h"
#include "printouts/batch/eraajotulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/kuori.h"
#include "shared/system/tiedostot.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QSet>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

namespace kolvek {

namespace {

const QString Kysymysotsikko = QStringLiteral("xml:n luonti");

// A table read once, its rows grouped by Laskuntunniste in stored order.
struct Ryhmitelty {
    QHash<QString, QList<Tietue>> tunnisteittain;
};

std::shared_ptr<const QHash<QString, int>> sarakkeet(const jet::Recordset& rs)
{
    auto s = std::make_shared<QHash<QString, int>>();
    const jet::Fields kentat = rs.Fields();
    for (int i = 0; i < kentat.Count(); ++i)
        s->insert(kentat.Item(i).Name(), i);
    return s;
}

Tietue lueTietue(const jet::Recordset& rs, const std::shared_ptr<const QHash<QString, int>>& s)
{
    QList<vb::Variant> arvot;
    const jet::Fields kentat = rs.Fields();
    const int n = kentat.Count();
    arvot.reserve(n);
    for (int i = 0; i < n; ++i)
        arvot << kentat.Item(i).Value();
    return Tietue(s, std::move(arvot));
}

// The headers the walk of the range's numbers takes (ValKey between the
// first and the last): their identifiers hold every invoice of the range,
// and a little more ("0123"), which the exact tests leave out.
const QString ValinEhto = QStringLiteral("ValKey([Laskunnumero]) BETWEEN ? AND ?");
const QString ValinOtsikot = QStringLiteral("FROM [Laskuotsikot] WHERE ") + ValinEhto;

QString valinTunnisteista()
{
    return QStringLiteral("Laskuntunniste IN (SELECT Laskuntunniste ") + ValinOtsikot + u')';
}

// Rows of the table whose identifier is one of the wanted ones, each
// identifier's rows in stored order, read in one pass. The identifier is
// matched exactly here, as the database's comparison may take more.
Ryhmitelty lueRyhmiteltyna(jet::Database& kanta, const QString& taulu, const QSet<QString>& halutut,
                           const QList<vb::Variant>& vali)
{
    Ryhmitelty tulos;
    if (halutut.isEmpty())
        return tulos;
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT * FROM [") + taulu + QStringLiteral("] WHERE ") + valinTunnisteista(), vali,
        jet::dbOpenForwardOnly);
    const auto s = sarakkeet(rs);
    const int tunnisteSarake = s->value(QStringLiteral("Laskuntunniste"), -1);
    while (tunnisteSarake >= 0 && !rs.Eof()) {
        const vb::Variant id = rs.Fields().Item(tunnisteSarake).Value();
        if (!id.isBlank()) {
            const QString teksti = id.toString();
            if (halutut.contains(teksti))
                tulos.tunnisteittain[teksti] << lueTietue(rs, s);
        }
        rs.MoveNext();
    }
    rs.Close();
    return tulos;
}

// How many headers carry each of the identifiers, exactly as written.
QHash<QString, int> otsikoitaTunnisteella(jet::Database& kanta, const QSet<QString>& halutut,
                                          const QList<vb::Variant>& vali)
{
    QHash<QString, int> tulos;
    if (halutut.isEmpty())
        return tulos;
    jet::Recordset rs = kanta.OpenRecordset(
        QStringLiteral("SELECT Laskuntunniste FROM [Laskuotsikot] WHERE ") + valinTunnisteista(), vali,
        jet::dbOpenForwardOnly);
    while (!rs.Eof()) {
        const vb::Variant id = rs.Fields().Item(0).Value();
        if (!id.isBlank() && halutut.contains(id.toString()))
            ++tulos[id.toString()];
        rs.MoveNext();
    }
    rs.Close();
    return tulos;
}

// The ledger rows of the invoice itself: a payment after the first leaves
// the invoice's earlier row behind as a history row ("4") under the same
// identifier, and advance payments ("7", "8") are no invoice's rows.
QList<Tietue> reskontranLaskurivit(const QList<Tietue>& rivit)
{
    QList<Tietue> tulos;
    for (const Tietue& r : rivit) {
        const QString tila = r.teksti(QStringLiteral("Tila")).trimmed();
        if (tila != QLatin1String("4") && tila != QLatin1String("7") && tila != QLatin1String("8"))
            tulos << r;
    }
    return tulos;
}

void kerroTunnisteet(const QString& id)
{
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Usealla eri laskulla on sama laskuntunniste '") + id
                  + QStringLiteral("'. Aja Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet"));
}

// Yes skips the invoice, No goes on without the row, Cancel stops.
int kysyPuuttuva(const QString& taulu, const QString& laskunnumero)
{
    forms::setMousePointer(forms::vbDefault);
    const int vastaus = forms::MsgBox(taulu + QStringLiteral("-taulussa ei ole laskua numero ") + laskunnumero
                                          + QStringLiteral(". Siirrytäänkö seuraavaan laskuun?"),
                                      forms::vbYesNoCancel | forms::vbQuestion | forms::vbDefaultButton1,
                                      Kysymysotsikko);
    forms::setMousePointer(forms::vbHourglass);
    return vastaus;
}

// A box on a tab page brings its page up first.
void kohdistaKenttaan(forms::TextBox* kentta)
{
    if (!kentta)
        return;
    for (QWidget* w = kentta->widget(); w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* valilehdet = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
            valilehdet->setCurrentWidget(w);
    }
    nielaise("a dialog that is not shown cannot take the focus", [&] { kentta->setFocus(); });
}

} // namespace

vb::Variant Tietue::arvo(const QString& sarake) const
{
    if (!m_sarakkeet)
        return vb::Variant::Null();
    const auto it = m_sarakkeet->constFind(sarake);
    if (it == m_sarakkeet->constEnd() || *it >= m_arvot.size())
        return vb::Variant::Null();
    return m_arvot.at(*it);
}

double Tietue::luku(const QString& sarake) const
{
    return luku(this->sarake(sarake));
}

double Tietue::luku(int sarake) const
{
    const vb::Variant v = arvo(sarake);
    if (v.isBlank())
        return 0;
    if (v.isNumericType())
        return v.number();
    return v.isNumeric() ? v.toDouble() : 0;
}

Lahettajatiedot LueLahettajatiedot()
{
    Lahettajatiedot t;
    t.nimi = Perustieto(QStringLiteral("NIMI"));
    t.osoite = Perustieto(QStringLiteral("OSOITE"));
    t.paikka = Perustieto(QStringLiteral("PAIKKA"));
    t.puh1 = Perustieto(QStringLiteral("PUH1"));
    t.puh2 = Perustieto(QStringLiteral("PUH2"));
    t.lyTunnus = Perustieto(QStringLiteral("LY-TUNNUS"));
    t.hyvityslaskuteksti = Perustieto(QStringLiteral("HYVITYSLASKUTEKSTI"));
    t.laskuteksti = Perustieto(QStringLiteral("LASKUTEKSTI"));
    return t;
}

QStringList fe_ArvotEhtoina(const QString& sarake, const QSet<QString>& arvot)
{
    // Each value is looked up on the column's index, and no statement grows
    // with the range.
    constexpr int arvojaLauseessa = 500;
    QStringList ehdot;
    QString ehto;
    int n = 0;
    for (const QString& arvo : arvot) {
        ehto += (n == 0 ? u'[' + sarake + QStringLiteral("] IN (") : QStringLiteral(",")) + jet::sql::quoteText(arvo);
        if (++n == arvojaLauseessa) {
            ehdot << ehto + u')';
            ehto.clear();
            n = 0;
        }
    }
    if (n > 0)
        ehdot << ehto + u')';
    return ehdot;
}

QList<QPair<qint64, QString>> fe_LaskunumerotValilla(const QStringList& numerot, const QStringList& tunnisteet,
                                                     double eka, double vika)
{
    // Only whole steps from the first number are ever searched, and a number
    // is found only by its own plain digits.
    QHash<qint64, QString> loydetyt;
    const bool kokonainen = std::floor(eka) == eka;
    for (qsizetype i = 0; i < numerot.size(); ++i) {
        const QString& t = numerot.at(i);
        if (t.isEmpty() || t.size() > 18 || !kokonainen)
            continue;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok || QString::number(n) != t)
            continue;
        if (double(n) < eka || double(n) > vika)
            continue;
        if (!loydetyt.contains(n))
            loydetyt.insert(n, tunnisteet.at(i));
    }
    QList<QPair<qint64, QString>> tulos;
    tulos.reserve(loydetyt.size());
    for (auto it = loydetyt.cbegin(); it != loydetyt.cend(); ++it)
        tulos << qMakePair(it.key(), it.value());
    std::sort(tulos.begin(), tulos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return tulos;
}

void se_Jalkitoimi(JalkitoimiLaji laji, const QString& komento, const QString& tiedosto)
{
    switch (laji) {
    case JalkitoimiLaji::Muistio:
        se_AvaaMuistiossa(tiedosto);
        break;
    case JalkitoimiLaji::Komento:
        // The path is one argument of its own: no command line is built.
        fe_KaynnistaTiedosto(komento.trimmed(), QStringList{tiedosto});
        break;
    case JalkitoimiLaji::Ei:
        break;
    }
}

bool fe_TiedostonKansioOlemassa(const QString& tiedosto, forms::TextBox* kentta)
{
    const QString kansio = fe_PaljasHakemisto(tiedosto);
    if (fe_OnkoHakemisto(kansio))
        return true;
    forms::setMousePointer(forms::vbDefault);
    forms::MsgBox(QStringLiteral("Hakemistoa ") + kansio
                  + QStringLiteral(" ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka on olemassa."));
    kohdistaKenttaan(kentta);
    return false;
}

Ajotulos AjaLaskuvali(Laskuvalinkirjoittaja& k)
{
    const QString tiedosto = k.tiedosto.trimmed();
    if (k.tyhjaPolkuKielletty && tiedosto.isEmpty()) {
        forms::MsgBox(QStringLiteral("Syötä tiedoston polku ja nimi."));
        kohdistaKenttaan(k.tiedostokentta);
        return Ajotulos::EiAloitettu;
    }
    if (!fe_TiedostonKansioOlemassa(tiedosto, k.tiedostokentta))
        return Ajotulos::EiAloitettu;
    forms::setMousePointer(forms::vbHourglass);
    if (k.tallennaAsetukset)
        k.tallennaAsetukset();
    const double eka = fe_yleisval(k.ekaLsno);
    const double vika = fe_yleisval(k.vikaLsno);
    if (vika < eka) {
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
        return Ajotulos::EiAloitettu;
    }
    if (k.tarkista && !k.tarkista()) {
        forms::setMousePointer(forms::vbDefault);
        return Ajotulos::EiAloitettu;
    }

    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku, false, true);
    // The headers whose number may be of the range, with equal numbers in
    // stored order, then only the identifiers, rows, ledger rows and VAT
    // breakdowns of the invoices taken.
    QList<Tietue> otsikot;
    QStringList numerot, tunnisteet;
    RajojenYliLaskut rajojenYli;
    // The plain digits of a number n are read by Val as the double nearest
    // to n, the one the exact test below compares: the range of ValKey
    // takes every number of the range, and the index on it only those.
    const QList<vb::Variant> vali{vb::Variant(eka), vb::Variant(vika)};
    if (std::floor(eka) == eka) {
        jet::Recordset rs =
            kanta.OpenRecordset(QStringLiteral("SELECT * ") + ValinOtsikot, vali, jet::dbOpenForwardOnly);
        const auto s = sarakkeet(rs);
        while (!rs.Eof()) {
            Tietue t = lueTietue(rs, s);
            numerot << t.teksti(QStringLiteral("Laskunnumero"));
            const vb::Variant id = t.arvo(QStringLiteral("Laskuntunniste"));
            tunnisteet << (id.isBlank() ? QString() : id.toString());
            otsikot << std::move(t);
            rs.MoveNext();
        }
        rs.Close();
        rajojenYli = fe_RajojenYliLaskut(kanta, ValinEhto, vali);
    }
    const QList<QPair<qint64, QString>> valilla = fe_LaskunumerotValilla(numerot, tunnisteet, eka, vika);
    QHash<qint64, int> otsikonPaikka;
    for (qsizetype i = 0; i < numerot.size(); ++i) {
        bool ok = false;
        const qint64 n = numerot.at(i).toLongLong(&ok);
        // Only the number's own digits: "0123" is not invoice 123.
        if (ok && QString::number(n) == numerot.at(i) && !otsikonPaikka.contains(n))
            otsikonPaikka.insert(n, int(i));
    }
    QSet<QString> halutut;
    for (const auto& [n, id] : valilla)
        if (!id.isEmpty())
            halutut.insert(id);
    const QHash<QString, int> tunnisteenOtsikoita = otsikoitaTunnisteella(kanta, halutut, vali);
    const Ryhmitelty rivit = lueRyhmiteltyna(kanta, QStringLiteral("Tuoterivit"), halutut, vali);
    const Ryhmitelty reskontra = lueRyhmiteltyna(kanta, QStringLiteral("Reskontra"), halutut, vali);
    const Ryhmitelty alv = lueRyhmiteltyna(kanta, QStringLiteral("ALV-erittely"), halutut, vali);
    kanta.Close();
    if (k.valinOtsikot) {
        QList<Tietue> valinOtsikot;
        for (const auto& [n, id] : valilla)
            valinOtsikot << otsikot.at(otsikonPaikka.value(n));
        k.valinOtsikot(valinOtsikot);
    }

    Ajotulos tulos = Ajotulos::Valmis;
    EraAjonOhitettavat ohitettavat;
    siivoten(
        [&] {
            if (k.alku && !k.alku(eka, vika)) {
                tulos = Ajotulos::Keskeytetty;
                return;
            }
            for (const auto& [n, id] : valilla) {
                const Tietue& otsikko = otsikot.at(otsikonPaikka.value(n));
                if (k.loydetty)
                    k.loydetty(otsikko);
                if (tunnisteenOtsikoita.value(id) > 1) {
                    kerroTunnisteet(id);
                    tulos = Ajotulos::Keskeytetty;
                    break;
                }
                const QList<Tietue> laskunRivit = rivit.tunnisteittain.value(id);
                if (id.isEmpty() || laskunRivit.isEmpty())
                    continue;
                const QString numero = otsikko.teksti(QStringLiteral("Laskunnumero"));
                // Nothing of it goes into the file, and nothing is asked of it.
                if (rajojenYli.sisaltaa(id, numero)) {
                    ohitettavat.rajojenYli << numero.trimmed();
                    continue;
                }
                const QList<Tietue> res = reskontranLaskurivit(reskontra.tunnisteittain.value(id));
                if (res.isEmpty()) {
                    const int v = kysyPuuttuva(QStringLiteral("Reskontra"), numero);
                    if (v == forms::vbCancel) {
                        tulos = Ajotulos::Keskeytetty;
                        break;
                    }
                    if (v == forms::vbYes)
                        continue;
                }
                const QList<Tietue> erittely = alv.tunnisteittain.value(id);
                if (erittely.isEmpty()) {
                    const int v = kysyPuuttuva(QStringLiteral("ALV-erittely"), numero);
                    if (v == forms::vbCancel) {
                        tulos = Ajotulos::Keskeytetty;
                        break;
                    }
                    if (v == forms::vbYes)
                        continue;
                }
                if (erittely.size() > 1 || res.size() > 1) {
                    kerroTunnisteet(id);
                    tulos = Ajotulos::Keskeytetty;
                    break;
                }
                Laskunippu nippu;
                nippu.otsikko = otsikko;
                nippu.rivit = laskunRivit;
                if (!res.isEmpty())
                    nippu.reskontra = res.first();
                if (!erittely.isEmpty())
                    nippu.alv = erittely.first();
                k.lasku(nippu);
            }
            if (tulos == Ajotulos::Valmis && k.loppu)
                k.loppu();
        },
        [&] {
            if (k.sulje)
                k.sulje();
        });
    if (k.sulje)
        k.sulje();
    forms::setMousePointer(forms::vbDefault);
    fe_KerroOhitetut(ohitettavat, QStringLiteral("kirjoitettu tiedostoon"));
    if (tulos == Ajotulos::Valmis && k.viimeisinTiedosto) {
        const QString viimeisin = k.viimeisinTiedosto();
        if (!viimeisin.isEmpty())
            se_Jalkitoimi(k.jalkitoimi, k.komento, viimeisin);
    }
    return tulos;
}

} // namespace kolvek
