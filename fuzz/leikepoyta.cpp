// The clipboard import: text pasted into a card file and into existing rows.
// The input, as UTF-8, goes on the clipboard and is pasted three ways: as new
// products at the end of a product card file with the register's price
// check, as the views paste (se_RsLeikepoydalta), as new rows of a table
// with an auto-number field (se_RsLeikepoydalta2), and into the third to
// sixth fields of a table's three rows (se_RsLeikepoydaltaTasaus). Rows end
// with CR LF and fields with Tab; a lone CR or LF is dropped, and the
// appending pastes pass over empty lines. Each paste must add (or fill)
// exactly the rows the text has, each text or memo field holding its cell (a
// text field cut to its size), the other fields and rows untouched, and
// report no error. A cell its field cannot take (a number no double holds,
// a Long's past its range, a product price past the money range) refuses
// the paste in a box naming its line and field, nothing of it stored.

#include "tuki.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/recordset.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/output/leikepoyta.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/luvut.h"

#include <QApplication>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace sumeistus;
using namespace kolvek;

namespace {

jet::Database kanta;
QStringList raportit;

const QString Kysymys = QStringLiteral("Haluatko tuoda leikepöydältä aineistoa kortiston jatkeeksi?");

// The rows of the pasted text, each a list of its cells; `numerot` gets
// each row's line in the text (CR LF ends one).
QList<QStringList> rivit(const QString& teksti, bool ohitaTyhjat, QList<int>* numerot = nullptr)
{
    QList<QStringList> tulos;
    const QStringList osat = teksti.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < osat.size(); ++i) {
        const QString& osa = osat[i];
        const bool viimeinen = i == osat.size() - 1;
        // The text's end: nothing after the last line end, or only one CR or LF.
        if (viimeinen && (osa.isEmpty() || osa == QStringLiteral("\r") || osa == QStringLiteral("\n")))
            break;
        // An appending paste passes over a line of nothing but line-end characters.
        if (ohitaTyhjat
            && std::all_of(osa.begin(), osa.end(), [](QChar c) { return c == u'\r' || c == u'\n'; }))
            continue;
        QStringList solut = osa.split(u'\t');
        for (QString& s : solut) {
            s.remove(u'\r');
            s.remove(u'\n');
        }
        // A Tab ending the text ends its row: no empty cell after it.
        if (viimeinen && osa.endsWith(u'\t'))
            solut.removeLast();
        tulos.append(solut);
        if (numerot)
            numerot->append(int(i) + 1);
    }
    return tulos;
}

// A text longer than the paste's limit is taken up to its last whole line.
QString kokonaisetRivit(const QString& teksti, qsizetype enintaan)
{
    if (teksti.size() <= enintaan)
        return teksti;
    const qsizetype loppu = teksti.lastIndexOf(QStringLiteral("\r\n"), enintaan - 2);
    return teksti.left(loppu < 0 ? 0 : loppu + 2);
}

// Every row of the table in its order, each field as a variant.
std::vector<std::vector<vb::Variant>> sisalto(const QString& taulu)
{
    std::vector<std::vector<vb::Variant>> tulos;
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT * FROM [") + taulu + u']', jet::dbOpenSnapshot);
    const jet::Fields kentat = rs.Fields();
    while (!rs.Eof()) {
        std::vector<vb::Variant> rivi;
        for (int i = 0; i < kentat.Count(); ++i)
            rivi.push_back(kentat[i].Value());
        tulos.push_back(rivi);
        rs.MoveNext();
    }
    rs.Close();
    return tulos;
}

QString naytettava(const vb::Variant& v)
{
    return v.isNull() ? QStringLiteral("Null") : QLatin1Char('"') + v.toStringOr() + QLatin1Char('"');
}

// Each field's type and size, read once per table.
struct Kentta {
    int tyyppi = 0;
    int koko = 0;
};
const std::vector<Kentta>& kentat(const QString& taulu)
{
    static QHash<QString, std::vector<Kentta>> muisti;
    auto it = muisti.find(taulu);
    if (it == muisti.end()) {
        std::vector<Kentta> k;
        jet::Recordset rs = kanta.OpenRecordset(taulu, jet::dbOpenTable);
        const jet::Fields f = rs.Fields();
        for (int i = 0; i < f.Count(); ++i)
            k.push_back({f[i].Type(), f[i].Size()});
        rs.Close();
        it = muisti.insert(taulu, k);
    }
    return *it;
}

// A text or memo field of row `rivi` holds the cell, "" and Null alike;
// other types are not compared here.
void vertaa(const char* tapa, const QString& taulu, qsizetype rivi, int kentta, const vb::Variant& arvo,
            const QString& solu)
{
    const Kentta k = kentat(taulu).at(std::size_t(kentta));
    if (k.tyyppi != jet::dbText && k.tyyppi != jet::dbMemo)
        return;
    QString odotettu = solu;
    if (k.tyyppi == jet::dbText && k.koko > 0 && solu.size() > k.koko) {
        // Cut to the size, but not between the halves of a character.
        odotettu = solu.left(k.koko);
        if (odotettu.back().isHighSurrogate() && solu.at(k.koko).isLowSurrogate())
            odotettu.chop(1);
    }
    const QString saatu = arvo.isNull() ? QString() : arvo.toStringOr();
    if (saatu != odotettu)
        loydos(QStringLiteral("%1: row %2 field %3 of %4 holds %5, the cell was \"%6\"")
                   .arg(QLatin1String(tapa)).arg(rivi + 1).arg(kentta).arg(taulu, naytettava(arvo), odotettu));
}

// The field names of the table, in order.
QStringList nimet(const QString& taulu)
{
    QStringList tulos;
    jet::Recordset rs = kanta.OpenRecordset(taulu, jet::dbOpenTable);
    const jet::Fields f = rs.Fields();
    for (int i = 0; i < f.Count(); ++i)
        tulos << f[i].Name();
    rs.Close();
    return tulos;
}

// Whether the field cannot take the cell: a card's number past the money
// range (when the register's check is made), a number no double holds, a
// Long's past its range.
bool eiKelpaa(const QString& solu, const QString& nimi, int tyyppi, bool hintaTarkistus)
{
    if (hintaTarkistus && fe_OnkoRahanRajoissaPidettava(nimi) && !fe_yleisvalRajoissa(solu))
        return true;
    if (tyyppi != jet::dbDouble && tyyppi != jet::dbLong)
        return false;
    double luku = 0;
    if (sietaen({6}, [&] { luku = fe_yleisvalKasittelematta(solu); }) != 0)
        return true;
    return tyyppi == jet::dbLong && !(std::nearbyint(luku) >= -2147483648.0 && std::nearbyint(luku) <= 2147483647.0);
}

// The box that refuses the rows at their first cell its field cannot take,
// up to its column (the reason after it is the program's); "" when every
// cell is taken. `kentta` maps a cell's index to its field (-1 none).
template <typename Kohde>
QString hylkays(const QList<QStringList>& odotetut, const QList<int>& numerot, const QString& taulu, bool hintaTarkistus,
                Kohde&& kentta)
{
    const QStringList n = nimet(taulu);
    const std::vector<Kentta>& k = kentat(taulu);
    for (qsizetype r = 0; r < odotetut.size(); ++r) {
        for (qsizetype c = 0; c < odotetut[r].size(); ++c) {
            const int f = kentta(int(c));
            if (f < 0 || f >= int(k.size()))
                continue;
            if (eiKelpaa(odotetut[r][c], n[f], k[std::size_t(f)].tyyppi, hintaTarkistus))
                return QStringLiteral("Riviä %1 ei voitu tallentaa (sarake %2): ").arg(numerot[r]).arg(n[f]);
        }
    }
    return {};
}

// The refusals the paste showed since `alku` boxes.
QStringList hylkaykset(qsizetype alku)
{
    QStringList tulos;
    const auto laatikot = forms::seams::shownBoxes();
    for (qsizetype i = alku; i < laatikot.size(); ++i) {
        if (laatikot[i].prompt.contains(QStringLiteral(" ei voitu tallentaa")))
            tulos << laatikot[i].prompt;
    }
    return tulos;
}

// The refusal shown is the one foreseen, or none of either.
void vertaaHylkays(const char* tapa, const QStringList& naytetyt, const QString& odotettu)
{
    const bool oikein = odotettu.isEmpty() ? naytetyt.isEmpty()
                                           : naytetyt.size() == 1 && naytetyt[0].startsWith(odotettu);
    if (!oikein)
        loydos(QStringLiteral("%1: refused as \"%2\", foreseen \"%3\"")
                   .arg(QLatin1String(tapa), naytetyt.join(QStringLiteral("; ")), odotettu));
}

// Appends the text's rows to the table; `ohita` is the auto-number field
// the second paste steps over (-1 none), and the first is checked as the
// product register checks a paste.
void liitaPeraan(const QString& teksti, const QString& taulu, int ohita)
{
    const char* tapa = ohita < 0 ? "se_RsLeikepoydalta" : "se_RsLeikepoydalta2";
    const auto ennen = sisalto(taulu);
    forms::seams::expectMessage(Kysymys, forms::vbYes);
    const qsizetype laatikoita = forms::seams::shownBoxes().size();
    {
        jet::Recordset rs = kanta.OpenRecordset(taulu, jet::dbOpenTable);
        if (ohita < 0)
            se_RsLeikepoydalta(rs, se_TarkistaKortinLuku);
        else
            se_RsLeikepoydalta2(rs);
        rs.Close();
    }
    if (!raportit.isEmpty())
        loydos(QLatin1String(tapa) + QStringLiteral(" reported: ") + raportit.join(QStringLiteral("; ")));
    const auto jalkeen = sisalto(taulu);
    QList<int> numerot;
    const QList<QStringList> odotetut = rivit(kokonaisetRivit(teksti, 32767), true, &numerot);
    const QString hylatty = hylkays(odotetut, numerot, taulu, ohita < 0, [&](int solu) {
        return ohita >= 0 && solu >= ohita ? solu + 1 : solu;
    });
    vertaaHylkays(tapa, hylkaykset(laatikoita), hylatty);
    const std::size_t lisatyt = jalkeen.size() - ennen.size();
    const std::size_t odotettu = hylatty.isEmpty() ? std::size_t(odotetut.size()) : 0;
    if (lisatyt != odotettu)
        loydos(QStringLiteral("%1: %2 rows added to %3, the text has %4%5")
                   .arg(QLatin1String(tapa)).arg(qint64(jalkeen.size() - ennen.size())).arg(taulu).arg(odotetut.size())
                   .arg(odotettu == 0 && !odotetut.isEmpty() ? QStringLiteral(" and was refused") : QString()));
    for (qsizetype r = 0; r < qsizetype(lisatyt); ++r) {
        const auto& rivi = jalkeen[ennen.size() + std::size_t(r)];
        int kentta = 0;
        for (const QString& solu : odotetut[r]) {
            if (kentta == ohita)
                ++kentta;
            if (kentta >= int(rivi.size()))
                break;
            vertaa(tapa, taulu, r, kentta, rivi[std::size_t(kentta)], solu);
            ++kentta;
        }
    }
}

// Fills the third to sixth fields of the table's rows from the text's rows.
void tasaa(const QString& teksti, const QString& taulu)
{
    const auto ennen = sisalto(taulu);
    const qsizetype laatikoita = forms::seams::shownBoxes().size();
    {
        jet::Recordset rs = kanta.OpenRecordset(taulu, jet::dbOpenTable);
        se_RsLeikepoydaltaTasaus(rs);
        rs.Close();
    }
    if (!raportit.isEmpty())
        loydos(QStringLiteral("se_RsLeikepoydaltaTasaus reported: ") + raportit.join(QStringLiteral("; ")));
    const auto jalkeen = sisalto(taulu);
    if (jalkeen.size() != ennen.size())
        loydos(QStringLiteral("se_RsLeikepoydaltaTasaus: %1 rows became %2").arg(ennen.size()).arg(jalkeen.size()));
    QList<int> numerot;
    const QList<QStringList> odotetut =
        rivit(kokonaisetRivit(teksti, 32736), false, &numerot).mid(0, qsizetype(ennen.size()));
    numerot = numerot.mid(0, odotetut.size());
    const QString hylatty =
        hylkays(odotetut, numerot, taulu, false, [](int solu) { return solu < 4 ? solu + 2 : -1; });
    vertaaHylkays("se_RsLeikepoydaltaTasaus", hylkaykset(laatikoita), hylatty);
    for (std::size_t r = 0; r < jalkeen.size(); ++r) {
        const bool taytetty = hylatty.isEmpty() && qsizetype(r) < odotetut.size();
        for (std::size_t k = 0; k < jalkeen[r].size(); ++k) {
            const qsizetype solu = qsizetype(k) - 2;
            if (taytetty && solu >= 0 && solu < std::min<qsizetype>(4, odotetut[qsizetype(r)].size())) {
                vertaa("se_RsLeikepoydaltaTasaus", taulu, qsizetype(r), int(k), jalkeen[r][k],
                       odotetut[qsizetype(r)][solu]);
            } else if (!(jalkeen[r][k] == ennen[r][k]) && !(jalkeen[r][k].isNull() && ennen[r][k].isNull())) {
                loydos(QStringLiteral("se_RsLeikepoydaltaTasaus changed row %1 field %2 from %3 to %4")
                           .arg(r + 1).arg(k).arg(naytettava(ennen[r][k]), naytettava(jalkeen[r][k])));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    alusta<QApplication>(argc, argv);
    se_AsetaVirheraportinKuuntelija([](const Virheraportti& r) {
        raportit << QStringLiteral("%1 %2 %3: %4 %5").arg(r.kutsurivi).arg(r.moduuli, r.rutiini).arg(r.numero).arg(r.kuvaus);
    });
    YritysKansio = kansio();
    kanta = jet::CreateDatabase(kansio() + QStringLiteral("tuotteet.zoc"), QStringLiteral(";LANGID=0x040B;CP=1252;COUNTRY=0"));
    kanta.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
    kanta.Execute(QStringLiteral("CREATE TABLE Laskuri (Id COUNTER, Nimi TEXT(20), Pvm DATETIME, Lkm LONG, "
                                 "Maara DOUBLE, Muistio MEMO)"));
    kanta.Execute(QStringLiteral("CREATE TABLE Tasaus (Numero TEXT(10), Nimi TEXT(30), Lisa TEXT(5), Pvm DATETIME, "
                                 "Maara DOUBLE, Muistio MEMO, Loppu TEXT(10))"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    forms::seams::reset();
    forms::seams::enable(true);
    forms::seams::setFailureHandler([](const QString&) {});
    raportit.clear();
    kanta.Execute(QStringLiteral("DELETE * FROM Tuotteet"));
    kanta.Execute(QStringLiteral("DELETE * FROM Laskuri"));
    kanta.Execute(QStringLiteral("DELETE * FROM Tasaus"));
    kanta.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike) VALUES ('1', 'Ruuvi')"));
    for (const char* n : {"1", "2", "3"})
        kanta.Execute(QStringLiteral("INSERT INTO Tasaus (Numero, Nimi, Lisa, Maara, Loppu) VALUES (?, 'Nimi', 'x', 1.5, 'loppu')"),
                      {vb::Variant(QString::fromLatin1(n))});

    forms::clipboardClear();
    forms::clipboardSetText(teksti(data, size));
    // What a paste reads is what the clipboard gives back.
    const QString liitetty = forms::clipboardGetText();

    liitaPeraan(liitetty, QStringLiteral("Tuotteet"), -1);
    liitaPeraan(liitetty, QStringLiteral("Laskuri"), 0);
    tasaa(liitetty, QStringLiteral("Tasaus"));
    forms::seams::reset();
    return 0;
}
