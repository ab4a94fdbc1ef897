/*
 * Finds cards of KortistoRs whose first field repeats an earlier card's, and deletes them or lists
 * them on the clipboard. KayTuplatLapi hands pairs of bookmarks, current card and later match, to
 * a callback; a true answer takes the later card out of the rest of the walk. Text keys go through
 * haeArvoittain, other keys through kavele, and both must report the same pairs in the same order.
 * The deleting routines meet in poistaTuplat, which compares a key built from each card, and
 * afterwards they renew KortistoRs and rebind the views.
 */
#include "registers/rowview/tuplat.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/jet/field.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/environment.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "platform/runtime/variant.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <typeindex>
#include <vector>

namespace kolvek {

namespace {

// A value as the search takes it: Null as an empty text.
QString teksti(const vb::Variant& arvo)
{
    return arvo.isBlank() ? QString() : vb::CStr(arvo);
}

// A field's value for the exact-copy test: texts exactly, numbers and dates
// by value, a Null as an empty text.
QString vertailuarvo(const vb::Variant& arvo)
{
    // An empty text gives the same "T" as a Null, so the two count as equal; the letter keeps the
    // text 5 (T5) apart from the number 5 (L5).
    if (arvo.isBlank())
        return QStringLiteral("T");
    if (arvo.isString())
        return QStringLiteral("T") + arvo.toString();
    return QStringLiteral("L") + QString::number(vb::CDbl(arvo), 'g', 17);
}

struct Korttitieto {
    QString kirjanmerkki;
    QString arvo;          // the first field, Null as ""
    bool tyhjaArvo = false;  // Null: no "=" search ever finds it
};

// The deleting search's prefix, when the value has an apostrophe.
bool katkaistaan(const QString& arvo, bool lista, QString* alku)
{
    // O'Brien gives the prefix O and later the pattern O*. With the apostrophe first the prefix is
    // empty and the pattern is *, which fits every later card that is not Null, so the choice then
    // rests on the callback alone.
    const qsizetype heittomerkki = arvo.indexOf(QLatin1Char('\''));
    if (lista || heittomerkki < 0)
        return false;
    *alku = arvo.left(heittomerkki);
    return true;
}

// The old walk: the database's forward search from every card.
void kavele(const jet::Recordset& rs, bool lista, const TuplanKasittely& kasittele)
{
    jet::Recordset paa = rs.Clone();
    jet::Recordset klooni = rs.Clone();
    if (paa.RecordCount() == 0)
        return;
    const QString kentta = paa.Fields().Item(0).Name();
    QSet<QString> poistetut;
    for (paa.MoveFirst(); !paa.Eof(); paa.MoveNext()) {
        const QString nykyinen = paa.Bookmark();
        // A card already taken must not serve as the current card; the test comes before its
        // fields are read, as the record may be deleted.
        if (poistetut.contains(nykyinen))
            continue;
        const QString arvo = teksti(paa.Fields().Item(0).Value());
        QString alku;
        QString ehto;
        if (lista)
            ehto = kentta + QStringLiteral(" = ") + jet::sql::quoteText(arvo);
        else if (katkaistaan(arvo, lista, &alku))
            ehto = QStringLiteral("[") + kentta + QStringLiteral("] LIKE '") + alku + QStringLiteral("*'");
        else
            ehto = QStringLiteral("[") + kentta + QStringLiteral("] = '") + arvo + QStringLiteral("'");
        // FindNext starts after the clone's current record, so setting klooni on the current card
        // limits the hits to later cards, while paa keeps its place.
        klooni.setBookmark(nykyinen);
        for (klooni.FindNext(ehto); !klooni.NoMatch(); klooni.FindNext(ehto)) {
            const QString loydetty = klooni.Bookmark();
            if (!poistetut.contains(loydetty) && kasittele(nykyinen, loydetty))
                poistetut.insert(loydetty);
        }
    }
}

// The same results from one read of the first field: the cards ordered by
// the database's text comparison, each "=" search a run of that order.
void haeArvoittain(const jet::Recordset& rs, bool lista, const TuplanKasittely& kasittele)
{
    std::vector<Korttitieto> kortit;
    jet::Recordset lukija = rs.Clone();
    if (lukija.RecordCount() > 0) {
        for (lukija.MoveFirst(); !lukija.Eof(); lukija.MoveNext()) {
            const vb::Variant arvo = lukija.Fields().Item(0).Value();
            kortit.push_back({lukija.Bookmark(), teksti(arvo), arvo.isNull()});
        }
    }
    const auto n = static_cast<qsizetype>(kortit.size());
    // Positions of the cards an "=" search can find, by value, then by
    // position.
    std::vector<qsizetype> jarjestys;
    // A Null card stays out of the order but still takes its turn as the current card, where it
    // searches for the empty text.
    for (qsizetype i = 0; i < n; ++i) {
        if (!kortit[i].tyhjaArvo)
            jarjestys.push_back(i);
    }
    // Stable sorting keeps equal values in ascending position, which the upper_bound below depends
    // on. With Aho, Brax, aho, Aho at positions 0 to 3 the order becomes 0, 2, 3, 1.
    std::stable_sort(jarjestys.begin(), jarjestys.end(), [&](qsizetype a, qsizetype b) {
        return vb::compareFinnish(kortit[a].arvo, kortit[b].arvo) < 0;
    });
    std::vector<bool> poistettu(static_cast<size_t>(n), false);
    auto loydetty = [&](qsizetype nyk, qsizetype j) {
        if (!poistettu[j] && kasittele(kortit[nyk].kirjanmerkki, kortit[j].kirjanmerkki))
            poistettu[j] = true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (poistettu[i])
            continue;
        const QString& arvo = kortit[i].arvo;
        QString alku;
        if (katkaistaan(arvo, lista, &alku)) {
            // A prefix pattern: few values hold an apostrophe, so a plain
            // pass over the later cards.
            const QString kuvio = alku + QStringLiteral("*");
            for (qsizetype j = i + 1; j < n; ++j) {
                if (!kortit[j].tyhjaArvo && vb::Like(kortit[j].arvo, kuvio, vb::vbTextCompare))
                    loydetty(i, j);
            }
            continue;
        }
        // The index -1 stands for the searched value itself, which is why positions are signed.
        // For position 0 in the example above the run is 0, 2, 3, and upper_bound leaves 2 and 3.
        // A Null card works too, though its own position is not in the run.
        auto [alkaen, asti] = std::equal_range(jarjestys.begin(), jarjestys.end(), qsizetype(-1),
                                               [&](qsizetype a, qsizetype b) {
                                                   const QString& x = a < 0 ? arvo : kortit[a].arvo;
                                                   const QString& y = b < 0 ? arvo : kortit[b].arvo;
                                                   return vb::compareFinnish(x, y) < 0;
                                               });
        for (auto p = std::upper_bound(alkaen, asti, i); p != asti; ++p)
            loydetty(i, *p);
    }
}

// The finders' common part: the walk, each found card that passes the
// test deleted at once. The deletions share one write transaction, kept
// also when an error ends the walk.
void poistaTuplat(const std::function<QString(const jet::Recordset& kortti)>& avain)
{
    forms::setMousePointer(forms::vbHourglass);
    jet::Recordset lukija = KortistoRs.Clone();
    jet::Recordset poistaja = KortistoRs.Clone();
    QHash<QString, QString> avaimet;
    auto avainKortille = [&](const QString& kirjanmerkki) {
        // A card can be compared with several others, so its key is built once and kept by
        // bookmark.
        auto p = avaimet.constFind(kirjanmerkki);
        if (p != avaimet.constEnd())
            return *p;
        lukija.setBookmark(kirjanmerkki);
        return *avaimet.insert(kirjanmerkki, avain(lukija));
    };
    jet::Transaction tapahtuma(KortistoRs.Parent());
    siivoten(
        [&] {
            KayTuplatLapi(KortistoRs, false, [&](const QString& nykyinen, const QString& loydetty) {
                // The search ignores letter case but this comparison does not: Aho and aho meet as
                // candidates, yet with the name in the key both stay.
                if (avainKortille(nykyinen) != avainKortille(loydetty))
                    return false;
                poistaja.setBookmark(loydetty);
                poistaja.Delete();
                return true;
            });
        },
        [&] { tapahtuma.Commit(); });
    // Ends the normal walk; the commit in the cleanup is for an error, so that three deletions
    // made before it remain made.
    tapahtuma.Commit();
}

// The separator character keeps the fields ab, c and a, bc from giving the same key. One differing
// field is enough to keep both cards.
QString kaikkiKentat(const jet::Recordset& kortti)
{
    const jet::Fields kentat = kortti.Fields();
    QString avain;
    for (int i = 0; i < kentat.Count(); ++i)
        avain += vertailuarvo(kentat.Item(i).Value()) + QChar(0x1F);
    return avain;
}

// The names are captured by value, since the returned function outlives the call. The pair only
// narrows the candidates: cards alike in both fields but with unrelated first fields in the set
// are never brought together.
std::function<QString(const jet::Recordset&)> kentista(const QString& eka, const QString& toka)
{
    return [eka, toka](const jet::Recordset& kortti) {
        return teksti(kortti(eka).Value()) + QChar(0x1F) + teksti(kortti(toka).Value());
    };
}

template <class Lomake>
Lomake* ladattu()
{
    return static_cast<Lomake*>(forms::detail::defaultInstance(std::type_index(typeid(Lomake))));
}

} // namespace

void KayTuplatLapi(const jet::Recordset& rs, bool lista, const TuplanKasittely& kasittele, bool kavellen)
{
    jet::Recordset tutkija = rs.Clone();
    const bool tekstia = tutkija.Fields().Count() > 0
                         && (tutkija.Fields().Item(0).Type() == jet::dbText
                             || tutkija.Fields().Item(0).Type() == jet::dbMemo);
    // A number or date key compares as the database converts it: walked.
    if (kavellen || !tekstia)
        kavele(rs, lista, kasittele);
    else
        haeArvoittain(rs, lista, kasittele);
}

// The source table is opened only after poistaTuplat has committed, so the new set lacks the
// deleted cards, and it is assigned before the views are renewed from KortistoRs.
void PoistaTuplaesiintymatNyt()
{
    suojattu(4444, "LrkAloitus", "PoistaTuplaesiintymat", OsoitinPalautetaan, [] {
        poistaTuplat(&kaikkiKentat);
        KortistoRs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu, jet::dbOpenDynaset);
        KortistoRsNakymiinNyt();
        forms::setMousePointer(forms::vbDefault);
    });
}

void PoistaTuplanimetNyt()
{
    suojattu(4444, "LrkAloitus", "PoistaTuplanimet", OsoitinPalautetaan, [] {
        if (KortistoTila == QLatin1String("tuote"))
            poistaTuplat(kentista(QStringLiteral("tuotenumero"), QStringLiteral("nimike")));
        else
            poistaTuplat(kentista(QStringLiteral("numero"), QStringLiteral("nimi")));
        // Requery runs the set's query again so that the deleted cards drop out; an empty set is
        // not moved.
        KortistoRs.Requery();
        KortistoRsNakymiinNyt();
        if (KortistoRs.RecordCount() > 0)
            KortistoRs.MoveFirst();
        forms::setMousePointer(forms::vbDefault);
    });
}

void PoistaTuplatNimiAsno()
{
    suojattu(4445, "LrkAloitus", "PoistaTuplatNimiAsno", OsoitinPalautetaan, [] {
        poistaTuplat(kentista(QStringLiteral("nimi"), QStringLiteral("numero")));
        KortistoRs.Requery();
        // Only an existing row view is bound again.
        if (frmRivitila* rivit = ladattu<frmRivitila>())
            rivit->SidoKortistoRs();
        forms::setMousePointer(forms::vbDefault);
    });
}

void TuplaesiintymatLeikepoydalleNyt()
{
    forms::setMousePointer(forms::vbHourglass);
    QString luettelo;
    // No handler of its own: an error goes to the caller, the pointer back.
    siivoten(
        [&] {
            jet::Recordset lukija = KortistoRs.Clone();
            // Answering false keeps every card standing, so a card is listed once for each earlier
            // match: a value on three cards gives 2 + 1 = 3 lines.
            KayTuplatLapi(KortistoRs, true, [&](const QString&, const QString& loydetty) {
                lukija.setBookmark(loydetty);
                luettelo += teksti(lukija.Fields().Item(0).Value()) + QLatin1Char('\n');
                return false;
            });
        },
        [] { forms::setMousePointer(forms::vbDefault); });
    // The pointer goes back before the message box waits for the user. With no duplicates the
    // clipboard gets an empty text and the message still appears.
    forms::setMousePointer(forms::vbDefault);
    forms::clipboardClear();
    forms::clipboardSetText(luettelo);
    forms::MsgBox(QStringLiteral("Leikepöydällä on! "), forms::vbOKOnly, vb::appTitle());
}

void se_KytkeTuplat()
{
    PoistaTuplaesiintymat.aseta(&PoistaTuplaesiintymatNyt);
    PoistaTuplanimet.aseta(&PoistaTuplanimetNyt);
    TuplaesiintymatLeikepoydalle.aseta(&TuplaesiintymatLeikepoydalleNyt);
}

} // namespace kolvek
