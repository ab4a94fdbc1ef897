#include "shared/output/leikepoyta.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/runtime/dates.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/error.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "shared/database/tietokannat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"
#include "shared/values/valuutta.h"

#include <optional>
#include <vector>

namespace kolvek {

namespace {

const QString kTab = QStringLiteral("\t");
const QString kCrLf = QStringLiteral("\r\n");
const QString kEiRiveja = QStringLiteral("Ei tulostettavia rivejä.");
const QString kKopiointi = QStringLiteral("Kopiointi leikepöydälle");

// The built text is one string value: past the limit it raises 14 as the
// old run-time ran out of string space.
void lisaa(QString& teksti, const QString& osa)
{
    if (teksti.size() + osa.size() > forms::clipboardTextLimit())
        vb::raise(14);
    teksti += osa;
}

QString arvoTekstina(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? QString() : vb::CStr(arvo);
}

// The last Tab of a row becomes its line end.
void paataRivi(QString& teksti)
{
    if (teksti.endsWith(kTab))
        teksti.chop(1);
    lisaa(teksti, kCrLf);
}

// The rows from the first on; `muistettu` follows the end of the last
// complete row, so a partial copy never needs a copy per row.
void rivitTekstiksi(jet::Recordset& rs, QString& teksti, qsizetype& muistettu)
{
    const jet::Fields kentat = rs.Fields();
    const int n = kentat.Count();
    rs.MoveFirst();
    while (!rs.Eof()) {
        muistettu = teksti.size();
        for (int i = 0; i < n; ++i) {
            lisaa(teksti, arvoTekstina(kentat[i].Value()));
            lisaa(teksti, kTab);
        }
        paataRivi(teksti);
        rs.MoveNext();
    }
}

void leikepoydalle(const QString& teksti)
{
    forms::clipboardClear();
    forms::clipboardSetText(teksti);
    forms::setMousePointer(forms::vbDefault);
}

// Error 14: what fitted goes to the clipboard with a notice; any other
// error is reported.
void kopioinninVirhe(const QString& teksti, qsizetype muistettu, int kutsurivi, const char* rutiini)
{
    if (vb::Err().Number == 14) {
        leikepoydalle(teksti.left(muistettu));
        forms::MsgBox(QStringLiteral("Leikepöydälle mahtui vain aineiston alkuosa."), forms::vbOKOnly,
                      vb::appTitle());
        return;
    }
    raportoi(kutsurivi, "euro", rutiini, OsoitinPalautetaan);
}

// The first `koko` characters of the text; a character of two UTF-16 units
// is not cut in half (its first half alone would be stored as "?").
QString katkaistu(const QString& teksti, int koko)
{
    if (koko >= teksti.size())
        return teksti;
    const bool puolikas = koko > 0 && teksti.at(koko - 1).isHighSurrogate() && teksti.at(koko).isLowSurrogate();
    return teksti.left(puolikas ? koko - 1 : koko);
}

// A number past any double raises the reader's overflow: the line is
// refused, not stored as 0.
vb::Variant muunnaKentalle(const QString& puskuri, int tyyppi, int koko)
{
    switch (tyyppi) {
    case jet::dbInteger:
    case jet::dbLong:
    case jet::dbDouble:
        return vb::Variant(fe_yleisvalKasittelematta(puskuri));
    case jet::dbDate:
        if (vb::IsDate(puskuri))
            return vb::Variant::fromDate(vb::CDate(puskuri));
        return vb::Variant::Null();
    case jet::dbText:
        return vb::Variant(koko > 0 ? katkaistu(puskuri, koko) : puskuri);
    case jet::dbMemo:
        return vb::Variant(puskuri);
    default:
        return vb::Variant::Null();
    }
}

// Where the walk stands: the line of the text (CR LF ends one), and while a
// value of it is checked, read and set, its field; `tallennetaan` while its
// record is saved. An error then is the line's: its table cannot take it.
struct Liitoskohta {
    int rivi = 1;
    QString kentta;
    bool tallennetaan = false;

    bool rivinVirhe() const { return !kentta.isEmpty() || tallennetaan; }
};

// The walk over the pasted text shared by the appending pastes and the
// filling one. `aloitaTietue` begins a record (false: none left, stop),
// `kentta` maps a field index to the field written (-1: dropped); the
// check, when given, sees each value's text before it is stored. `kohta`
// tells where an error came.
template <typename Aloita, typename Kentta>
void kavele(const QString& teksti, jet::Recordset& rs, Aloita&& aloitaTietue, Kentta&& kentta, int& vaihe,
            bool ohitaTyhjat, const LiitettavanTarkistus& tarkistus, Liitoskohta& kohta)
{
    const jet::Fields kentat = rs.Fields();
    QString puskuri;
    int indeksi = 0;
    bool kenttaValmis = false;
    bool tietueValmis = true;
    bool aloitettu = false;
    const qsizetype pituus = teksti.size();
    const auto rivinLoppu = [&](qsizetype i) {
        return teksti[i] == QLatin1Char('\r') && i + 1 < pituus && teksti[i + 1] == QLatin1Char('\n');
    };
    for (qsizetype i = 0; i < pituus; ++i) {
        vaihe = 10;
        // A line end where a record would begin ends an empty line: no record.
        if (ohitaTyhjat && tietueValmis && (teksti[i] == QLatin1Char('\r') || teksti[i] == QLatin1Char('\n'))) {
            kohta.rivi += rivinLoppu(i);
            continue;
        }
        // A record begins when characters remain after this one, or when
        // this last one is itself a value (a one-letter last line).
        if (tietueValmis
            && (i + 1 < pituus || (teksti[i] != QLatin1Char('\r') && teksti[i] != QLatin1Char('\n')))) {
            if (!aloitaTietue())
                return;
            indeksi = 0;
            aloitettu = true;
        }
        vaihe = 15;
        const QChar c = teksti[i];
        bool rivinvaihto = false;
        if (c == QLatin1Char('\t')) {
            kenttaValmis = true;
            tietueValmis = false;
        } else if (rivinLoppu(i)) {
            kenttaValmis = true;
            tietueValmis = true;
            rivinvaihto = true;
            ++i;   // the LF belongs to the line end
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            kenttaValmis = false;
            tietueValmis = false;
        } else {
            puskuri += c;
            kenttaValmis = false;
            tietueValmis = false;
        }
        vaihe = 20;
        if (i == pituus - 1 && aloitettu && !tietueValmis) {
            kenttaValmis = true;
            tietueValmis = true;
        }
        vaihe = 25;
        if (kenttaValmis && aloitettu) {
            const int k = kentta(indeksi);
            if (k >= 0 && k < kentat.Count()) {
                jet::Field f = kentat[k];
                kohta.kentta = f.Name();
                if (tarkistus)
                    tarkistus(kohta.kentta, vb::Variant(puskuri));
                f.setValue(muunnaKentalle(puskuri, f.Type(), f.Size()));
                kohta.kentta.clear();
            }
            ++indeksi;
            puskuri.clear();
        }
        vaihe = 30;
        if (tietueValmis && aloitettu) {
            kohta.tallennetaan = true;
            rs.Update();
            kohta.tallennetaan = false;
            aloitettu = false;
        }
        kohta.rivi += rivinvaihto;
    }
}

// The lines of a text that hold something, as the walk sees them: CR LF
// ends a line, other CRs and LFs are dropped.
qsizetype riveja(QStringView teksti)
{
    qsizetype n = 0;
    bool sisaltoa = false;
    for (qsizetype i = 0; i < teksti.size(); ++i) {
        const QChar c = teksti[i];
        if (c == QLatin1Char('\r') && i + 1 < teksti.size() && teksti[i + 1] == QLatin1Char('\n')) {
            n += sisaltoa;
            sisaltoa = false;
            ++i;
        } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            sisaltoa = true;
        }
    }
    return n + sisaltoa;
}

// The clipboard's text, whole lines only when it is longer than `enintaan`:
// a cut line would be stored as a broken record. The lines left out are
// told once the lines that fitted are in.
struct Liitettava {
    QString teksti;
    qsizetype tuotuja = 0;
    qsizetype poisjaaneita = 0;
    qsizetype raja = 0;
};

Liitettava leikepoydanTeksti(qsizetype enintaan)
{
    Liitettava l;
    l.teksti = forms::clipboardGetText();
    l.raja = enintaan;
    if (l.teksti.size() <= enintaan)
        return l;
    // The last line end that fits whole.
    const qsizetype loppu = l.teksti.lastIndexOf(QStringLiteral("\r\n"), enintaan - 2);
    const qsizetype pituus = loppu < 0 ? 0 : loppu + 2;
    l.poisjaaneita = riveja(QStringView(l.teksti).mid(pituus));
    l.teksti.truncate(pituus);
    l.tuotuja = riveja(l.teksti);
    return l;
}

// 32767 as "32 767".
QString tuhansittain(qsizetype luku)
{
    QString t = QString::number(luku);
    for (qsizetype i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, QLatin1Char(' '));
    return t;
}

void kerroPoisjaaneista(const Liitettava& l)
{
    if (l.poisjaaneita == 0)
        return;
    forms::MsgBox(QStringLiteral("Leikepöydältä tuotiin vain %1 riviä; %2 riviä jäi pois, koska leikepöydän "
                                 "teksti on yli %3 merkkiä.")
                      .arg(l.tuotuja)
                      .arg(l.poisjaaneita)
                      .arg(tuhansittain(l.raja)),
                  forms::vbExclamation, QStringLiteral("Leikepöydältä liittäminen"));
}

// The walk's records go to the file in one transaction: a paste is stored
// whole or not at all, so that one pasted again after a failure is not
// stored twice.
struct Tapahtuma {
    std::optional<jet::Transaction> t;
    void aloita(jet::Recordset& rs) { t.emplace(rs.Parent()); }
    void vahvista()
    {
        if (t) {
            t->Commit();
            t.reset();
        }
    }
    // In a handler: nothing of the paste stays, and the set shows the rows
    // as they are.
    void peru(jet::Recordset& rs)
    {
        if (!t)
            return;
        nielaise("a record left half-filled goes with the rollback", [&] {
            if (rs.EditMode() != jet::dbEditNone)
                rs.CancelUpdate();
        });
        t.reset();   // rolls back
        nielaise("the failure is told already; a set that cannot be read again keeps its rows",
                 [&] { rs.Requery(); });
    }
};

// A failed paste stores nothing; out of memory is told before the report.
void liittamisenVirhe(Tapahtuma& tapahtuma, jet::Recordset& rs)
{
    tapahtuma.peru(rs);
    if (vb::Err().Number == 7)
        forms::MsgBox(QStringLiteral("Leikepöydällä oleva aineisto on liian pitkä liitettäväksi. "
                                     "Aineisto voi olla enintään 64 kt. Liitä aineisto "
                                     "pienemmissä osissa."),
                      forms::vbExclamation, QStringLiteral("Liittäminen ei onnistu"));
}

// A line its table or the register does not take (a number past any
// double, a value out of its column's range, a price past the money range,
// a record the table refuses) is told after the rollback in the error's own
// words, naming the line and the column when it was a value's: no fault of
// the program, so no report. `loppu` says what was left undone. A message
// box never holds the write lock. False for any other error.
bool kerroHylatty(const Liitoskohta& kohta, const QString& loppu)
{
    if (!kohta.rivinVirhe() || vb::Err().Number == 7)
        return false;
    forms::setMousePointer(forms::vbDefault);
    QString teksti = QStringLiteral("Riviä ") + QString::number(kohta.rivi) + QStringLiteral(" ei voitu tallentaa");
    if (!kohta.kentta.isEmpty())
        teksti += QStringLiteral(" (sarake ") + kohta.kentta + u')';
    forms::MsgBox(teksti + QStringLiteral(": ") + fe_VirheenSanat() + u'\n' + loppu, forms::vbExclamation,
                  QStringLiteral("Leikepöydältä liittäminen"));
    return true;
}

void liitaPeraan(jet::Recordset& rs, bool ohitaLaskuri, const LiitettavanTarkistus& tarkistus)
{
    int vaihe = 0;
    Tapahtuma tapahtuma;
    Liitettava liitettava;
    Liitoskohta kohta;
    kasitellen(
        [&] {
            vaihe = 1;
            if (forms::MsgBox(QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?"),
                              forms::vbYesNo, QStringLiteral("Leikepöydältä liittäminen"))
                != forms::vbYes)
                return;
            vaihe = 2;
            forms::setMousePointer(forms::vbHourglass);
            liitettava = leikepoydanTeksti(32767);
            vaihe = 3;
            if (liitettava.teksti.isEmpty() && liitettava.poisjaaneita == 0) {
                forms::setMousePointer(forms::vbDefault);
                return;
            }
            // Field index to field: an auto-number field is stepped over.
            std::vector<int> kohteet;
            const jet::Fields kentat = rs.Fields();
            for (int k = 0; k < kentat.Count(); ++k)
                if (!ohitaLaskuri || !fe_OnkoLaskuriKentta(vb::Variant::fromLong(kentat[k].Attributes())))
                    kohteet.push_back(k);
            vaihe = 5;
            tapahtuma.aloita(rs);
            kavele(
                liitettava.teksti, rs,
                [&] {
                    rs.AddNew();
                    return true;
                },
                [&](int indeksi) { return indeksi < int(kohteet.size()) ? kohteet[std::size_t(indeksi)] : -1; },
                vaihe, true, tarkistus, kohta);
            vaihe = 33;
            tapahtuma.vahvista();
            vaihe = 35;
            if (rs.RecordCount() > 0)
                rs.MoveLast();
            vaihe = 38;
            forms::setMousePointer(forms::vbDefault);
            kerroPoisjaaneista(liitettava);
        },
        [&] {
            liittamisenVirhe(tapahtuma, rs);
            if (kerroHylatty(kohta, QStringLiteral("Kortistoon ei lisätty yhtään riviä.")))
                return;
            raportoi(2015, "euro:se_RsLeikepoydalta", QStringLiteral("Rivillä:") + QString::number(vaihe),
                     OsoitinPalautetaan);
        });
}

} // namespace

void se_RsLeikepoydalle(jet::Recordset& rs, bool hiljaa)
{
    QString teksti;
    qsizetype muistettu = 0;
    kasitellen(
        [&] {
            if (rs.RecordCount() == 0) {
                if (!hiljaa)
                    forms::MsgBox(kEiRiveja, forms::vbInformation, QStringLiteral("Tulostus ruudulle"));
                return;
            }
            forms::setMousePointer(forms::vbHourglass);
            rivitTekstiksi(rs, teksti, muistettu);
            leikepoydalle(teksti);
        },
        [&] { kopioinninVirhe(teksti, muistettu, 2014, "se_RsLeikepoydalle"); });
}

void se_RsLeikepoydalle2(jet::Recordset& rs)
{
    QString teksti;
    qsizetype muistettu = 0;
    kasitellen(
        [&] {
            if (rs.RecordCount() == 0) {
                forms::MsgBox(kEiRiveja, forms::vbInformation, kKopiointi);
                return;
            }
            forms::setMousePointer(forms::vbHourglass);
            const jet::Fields kentat = rs.Fields();
            for (int i = 0; i < kentat.Count(); ++i) {
                muistettu = teksti.size();
                lisaa(teksti, kentat[i].Name());
                rs.MoveFirst();
                while (!rs.Eof()) {
                    muistettu = teksti.size();
                    lisaa(teksti, kTab);
                    lisaa(teksti, arvoTekstina(kentat[i].Value()));
                    rs.MoveNext();
                }
                muistettu = teksti.size();
                lisaa(teksti, kCrLf);
            }
            leikepoydalle(teksti);
        },
        [&] { kopioinninVirhe(teksti, muistettu, 2014, "se_RsLeikepoydalle"); });
}

void se_RsLeikepoydalleSummineen(jet::Recordset& rs)
{
    QString teksti;
    qsizetype muistettu = 0;
    kasitellen(
        [&] {
            if (rs.RecordCount() == 0) {
                forms::MsgBox(kEiRiveja, forms::vbInformation, kKopiointi);
                return;
            }
            const int vastaus = forms::MsgBox(QStringLiteral("Kopioidaanko myös otsikot?"),
                                              forms::vbYesNoCancel | forms::vbQuestion,
                                              QStringLiteral("Kopioidaan leikepöydälle"));
            if (vastaus == forms::vbCancel)
                return;
            forms::setMousePointer(forms::vbHourglass);
            const jet::Fields kentat = rs.Fields();
            const int n = kentat.Count();
            if (vastaus == forms::vbYes) {
                const bool vaihdaYksikko = YrityksenRahayksikko != QStringLiteral("mk");
                for (int i = 0; i < n; ++i) {
                    QString nimi = kentat[i].Name();
                    if (vaihdaYksikko && nimi.endsWith(QStringLiteral("mk")))
                        nimi = nimi.left(nimi.size() - 2) + fe_Rahayksikko();
                    lisaa(teksti, nimi);
                    lisaa(teksti, kTab);
                }
                paataRivi(teksti);
            }
            rivitTekstiksi(rs, teksti, muistettu);
            muistettu = teksti.size();

            std::vector<double> summat(std::size_t(n), 0.0);
            jet::Recordset klooni = rs.Clone();
            const jet::Fields kloonin = klooni.Fields();
            klooni.MoveFirst();
            while (!klooni.Eof()) {
                for (int i = 0; i < n; ++i) {
                    if (kloonin[i].Type() != jet::dbDouble)
                        continue;
                    const vb::Variant arvo = kloonin[i].Value();
                    if (!arvo.isNull())
                        summat[std::size_t(i)] += vb::CDbl(arvo);
                }
                klooni.MoveNext();
            }
            for (int i = 0; i < n; ++i) {
                if (kentat[i].Type() == jet::dbDouble)
                    lisaa(teksti, vb::Format(vb::Variant(summat[std::size_t(i)]), QStringLiteral("### ### ##0.00")));
                lisaa(teksti, kTab);
            }
            paataRivi(teksti);
            leikepoydalle(teksti);
        },
        [&] { kopioinninVirhe(teksti, muistettu, 8265, "se_RsLeikepoydalleSummineen"); });
}

QString fe_RsStringiksi(jet::Recordset& rs)
{
    return arvoSuojattu(20141, "euro", "fe_RsStringiksi", OsoitinPalautetaan, QString(), [&] {
        if (rs.RecordCount() == 0) {
            forms::MsgBox(kEiRiveja, forms::vbInformation, kKopiointi);
            return QString();
        }
        forms::setMousePointer(forms::vbHourglass);
        QString teksti;
        qsizetype muistettu = 0;
        rivitTekstiksi(rs, teksti, muistettu);
        forms::setMousePointer(forms::vbDefault);
        return teksti;
    });
}

void se_TauLeikepoydalle(const QList<QList<vb::Variant>>& taulu, const QString& otsikko)
{
    // No handler of its own: an error goes on to the caller.
    QString teksti;
    qsizetype riveja = 0;
    for (const QList<vb::Variant>& sarake : taulu)
        riveja = std::max(riveja, sarake.size());
    for (qsizetype r = 0; r < riveja; ++r) {
        for (const QList<vb::Variant>& sarake : taulu) {
            lisaa(teksti, r < sarake.size() ? arvoTekstina(sarake[r]) : QString());
            lisaa(teksti, kTab);
        }
        paataRivi(teksti);
    }
    forms::clipboardClear();
    forms::clipboardSetText(teksti);
    forms::MsgBox(otsikko + QStringLiteral(" kopioitu leikepöydälle"), forms::vbOKOnly, vb::appTitle());
}

void se_RsLeikepoydalta(jet::Recordset& rs, const LiitettavanTarkistus& tarkistus)
{
    liitaPeraan(rs, false, tarkistus);
}

void se_RsLeikepoydalta2(jet::Recordset& rs, const LiitettavanTarkistus& tarkistus)
{
    liitaPeraan(rs, true, tarkistus);
}

void se_RsLeikepoydaltaTasaus(jet::Recordset& rs)
{
    Tapahtuma tapahtuma;
    Liitoskohta kohta;
    kasitellen(
        [&] {
            forms::setMousePointer(forms::vbHourglass);
            const Liitettava liitettava = leikepoydanTeksti(32736);
            if (liitettava.teksti.isEmpty() || rs.RecordCount() == 0) {
                forms::setMousePointer(forms::vbDefault);
                kerroPoisjaaneista(liitettava);
                return;
            }
            rs.MoveFirst();
            bool ensimmainen = true;
            int vaihe = 0;
            tapahtuma.aloita(rs);
            // An empty line empties its record's fields: lines and records go in step.
            kavele(
                liitettava.teksti, rs,
                [&] {
                    if (!ensimmainen)
                        rs.MoveNext();
                    ensimmainen = false;
                    if (rs.Eof())
                        return false;
                    rs.Edit();
                    return true;
                },
                [&](int indeksi) { return indeksi < 4 ? indeksi + 2 : -1; }, vaihe, false, {}, kohta);
            tapahtuma.vahvista();
            forms::setMousePointer(forms::vbDefault);
            kerroPoisjaaneista(liitettava);
        },
        [&] {
            liittamisenVirhe(tapahtuma, rs);
            if (kerroHylatty(kohta, QStringLiteral("Kortistossa ei muutettu yhtään riviä.")))
                return;
            raportoi(2015, "euro", "se_RsLeikepoydaltaTasaus", OsoitinPalautetaan);
        });
}

} // namespace kolvek
