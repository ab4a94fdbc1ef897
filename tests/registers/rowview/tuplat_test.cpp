// The duplicate finders on real customer and product card files, called as
// the row view's items call them, and their candidate search checked
// against the old forward-search walk on a varied card file.

#include "registers/rowview/tuplat.h"

#include "platform/forms/application.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "platform/runtime/environment.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include <QRandomGenerator>

using namespace kolvek;

namespace {

// A card's fields by name; nullptr is Null.
using Kortti = QList<std::pair<const char*, const char*>>;

// Cards go in through the global KortistoRs, the set the duplicate finders work on, and jaljella
// reads the result back through a recordset of its own. A test therefore calls avaa first, then
// lisaa once for each card, and the finder last.
class Tuplat : public testtuki::KortistoTesti {
protected:
    void SetUp() override
    {
        KortistoTesti::SetUp();
        se_KytkeTuplat();
    }

    void avaa(const char* tila, const QString& nimi) { uusiKortisto(tila, nimi); }

    // A field left out of kentat is not touched between AddNew and Update, so it keeps what the
    // new record gives it; the expected "Aalto|<Null>" rows rely on that being Null. A nullptr
    // value writes Null and "" writes an empty text, which the finders tell apart when searching.
    static void lisaa(const Kortti& kentat)
    {
        KortistoRs.AddNew();
        for (const auto& [nimi, arvo] : kentat)
            KortistoRs(QString::fromUtf8(nimi)) =
                arvo ? vb::Variant(QString::fromUtf8(arvo)) : vb::Variant::Null();
        KortistoRs.Update();
    }

    // The cards left, in the set's order, as "field|field" with Null "<Null>".
    static QStringList jaljella(const char* eka, const char* toka)
    {
        QStringList kortit;
        // The table is opened afresh from the database, so the rows are the stored ones and not
        // those KortistoRs still has in view.
        jet::Recordset rs = jet::OpenDatabase(KortistoTietokanta).OpenRecordset(KortistoLahdetaulu);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList arvot;
            for (const char* nimi : {eka, toka}) {
                const vb::Variant v = rs(QString::fromUtf8(nimi)).Value();
                // Null needs a mark of its own, or a remaining Null card could not be told from an
                // empty one: "Berg|<Null>" against "Berg|".
                arvot << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
            }
            kortit << arvot.join(QLatin1Char('|'));
        }
        return kortit;
    }
};

QStringList lista(std::initializer_list<const char*> arvot)
{
    QStringList l;
    for (const char* a : arvot)
        l << QString::fromUtf8(a);
    return l;
}

TEST_F(Tuplat, DeletingFindersKeepTheFirstOfEachDuplicateAsTheWalkDoes)
{
    enum Rutiini { Esiintymat, Nimet };
    struct Tapaus {
        const char* nimi;
        Rutiini rutiini;
        QList<Kortti> kortit;
        QStringList odotettu;   // "Nimi|Osoite" of the cards left
    };
    // In the apostrophe case the first O'Brien searches by "O", so Oksanen and o'brien come up as
    // candidates too, but only the third card is an exact copy and goes. In the Null case card 1
    // searches for "" and removes card 2, whose address X is the same; card 3, the empty name with
    // Y, never meets card 4, whose name is Null, so both stay.
    const Tapaus tapaukset[] = {
        {"three identical cards", Esiintymat,
         {{{"Nimi", "Aalto"}, {"Numero", "1"}, {"Osoite", "Katu 1"}},
          {{"Nimi", "Aalto"}, {"Numero", "1"}, {"Osoite", "Katu 1"}},
          {{"Nimi", "Aalto"}, {"Numero", "1"}, {"Osoite", "Katu 1"}}},
         lista({"Aalto|Katu 1"})},
        {"a Null and an empty text are equal", Esiintymat,
         {{{"Nimi", "Berg"}, {"Numero", "2"}, {"Osoite", nullptr}},
          {{"Nimi", "Berg"}, {"Numero", "2"}, {"Osoite", ""}}},
         lista({"Berg|<Null>"})},
        {"letter case counts in the exact copy", Esiintymat,
         {{{"Nimi", "Virtanen"}, {"Osoite", "Katu"}}, {{"Nimi", "VIRTANEN"}, {"Osoite", "Katu"}},
          {{"Nimi", "Virtanen"}, {"Osoite", "KATU"}}},
         lista({"Virtanen|Katu", "VIRTANEN|Katu", "Virtanen|KATU"})},
        {"an apostrophe searches by the part before it", Esiintymat,
         {{{"Nimi", "O'Brien"}, {"Osoite", "A"}}, {{"Nimi", "Oksanen"}, {"Osoite", "A"}},
          {{"Nimi", "O'Brien"}, {"Osoite", "A"}}, {{"Nimi", "o'brien"}, {"Osoite", "A"}}},
         lista({"O'Brien|A", "Oksanen|A", "o'brien|A"})},
        // A card with a Null name searches for "", which finds the empty
        // name; an empty name's "=" search never finds a Null.
        {"a Null first field finds the empty one but not the other way", Esiintymat,
         {{{"Nimi", nullptr}, {"Osoite", "X"}}, {{"Nimi", ""}, {"Osoite", "X"}},
          {{"Nimi", ""}, {"Osoite", "Y"}}, {{"Nimi", nullptr}, {"Osoite", "Y"}}},
         lista({"<Null>|X", "|Y", "<Null>|Y"})},
        {"the same name with different numbers survives", Nimet,
         {{{"Nimi", "Aalto"}, {"Numero", "1"}}, {{"Nimi", "Aalto"}, {"Numero", "2"}}},
         lista({"Aalto|<Null>", "Aalto|<Null>"})},
        {"the same name and number with different addresses lose the later", Nimet,
         {{{"Nimi", "Aalto"}, {"Numero", "1"}, {"Osoite", "A"}},
          {{"Nimi", "Aalto"}, {"Numero", "1"}, {"Osoite", "B"}},
          {{"Nimi", "O'Brien"}, {"Numero", "3"}, {"Osoite", "C"}},
          {{"Nimi", "Oksanen"}, {"Numero", "3"}, {"Osoite", "D"}},
          {{"Nimi", "O'Brien"}, {"Numero", "3"}, {"Osoite", "E"}}},
         lista({"Aalto|A", "O'Brien|C", "Oksanen|D"})},
    };
    int i = 0;
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        // A new file for each case, tuplat1.zoc onwards, keeps the cards of one case out of the
        // next.
        avaa("asiakas", QStringLiteral("tuplat%1.zoc").arg(++i));
        for (const Kortti& k : c.kortit)
            lisaa(k);
        if (c.rutiini == Esiintymat)
            RivitilaPoistaTuplaesiintymat();
        else
            RivitilaPoistaTuplanimet();
        // The comparison covers the order as well, which shows that the first card of each group
        // is the one kept.
        EXPECT_EQ(jaljella("Nimi", "Osoite"), c.odotettu);
        // The views' set shows what is left, from its first card.
        jet::Recordset nakyva = KortistoRs.Clone();
        // A DAO dynaset counts only the records visited so far, so the set goes to its end before
        // RecordCount is read. The clone does the moving to leave the position of KortistoRs
        // alone.
        nakyva.MoveLast();
        EXPECT_EQ(nakyva.RecordCount(), c.odotettu.size());
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        EXPECT_TRUE(raportit.isEmpty());
    }
}

TEST_F(Tuplat, ProductDuplicatesCompareProductNumberAndName)
{
    avaa("tuote", QStringLiteral("tuotteet.zoc"));
    lisaa({{"Tuotenumero", "T1"}, {"Nimike", "Ruuvi"}, {"Yksikkö", "kpl"}});
    lisaa({{"Tuotenumero", "T1"}, {"Nimike", "Ruuvi"}, {"Yksikkö", "rs"}});
    lisaa({{"Tuotenumero", "T1"}, {"Nimike", "Mutteri"}, {"Yksikkö", "kpl"}});
    RivitilaPoistaTuplanimet();
    // The unit is not compared but tells the cards apart: the second card, "rs", repeats T1 and
    // Ruuvi and goes, while the third has the same number with another name and stays.
    EXPECT_EQ(jaljella("Tuotenumero", "Yksikkö"), lista({"T1|kpl", "T1|kpl"}));
}

TEST_F(Tuplat, TheOlderNameAndNumberFormComparesCustomerFieldsOnly)
{
    avaa("asiakas", QStringLiteral("asno.zoc"));
    lisaa({{"Nimi", "Aalto"}, {"Numero", "1"}, {"Osoite", "A"}});
    lisaa({{"Nimi", "Aalto"}, {"Numero", "1"}, {"Osoite", "B"}});
    lisaa({{"Nimi", "Aalto"}, {"Numero", "2"}, {"Osoite", "C"}});
    PoistaTuplatNimiAsno();
    // The addresses only label the cards. B repeats both name and number of A and goes although
    // its address differs; C shares the name but has number 2.
    EXPECT_EQ(jaljella("Nimi", "Osoite"), lista({"Aalto|A", "Aalto|C"}));
}

TEST_F(Tuplat, ClipboardListHasEachLaterRepeatOfAFirstFieldValue)
{
    struct Tapaus {
        const char* nimi;
        QStringList nimet;
        QString odotettu;
    };
    // With Aalto, Berg, AALTO, Aalto the first card finds AALTO and the last Aalto, and AALTO then
    // finds the last Aalto once more: 3 * 2 / 2 = 3 lines. Letter case does not count here, unlike
    // in the exact copy. Oksanen shares the "O" before the apostrophe but is not listed.
    const Tapaus tapaukset[] = {
        {"no repeats", lista({"Aalto", "Berg", "Carlsson"}), QString()},
        // n copies are listed n (n - 1) / 2 times, each by the found card's
        // own value.
        {"three copies", lista({"Aalto", "Berg", "AALTO", "Aalto"}), QStringLiteral("AALTO\nAalto\nAalto\n")},
        {"an apostrophe", lista({"O'Brien", "Oksanen", "O'Brien"}), QStringLiteral("O'Brien\n")},
    };
    int i = 0;
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        avaa("asiakas", QStringLiteral("lista%1.zoc").arg(++i));
        for (const QString& nimi : c.nimet) {
            // Kortti holds bare pointers, so the bytes need an owner that lives until lisaa has
            // read them.
            const QByteArray n = nimi.toUtf8();
            lisaa({{"Nimi", n.constData()}});
        }
        // The old text shows that the clipboard is emptied even when there are no repeats; without
        // it an untouched clipboard could pass the first case.
        forms::clipboardSetText(QStringLiteral("vanha"));
        forms::seams::expectMessage(QStringLiteral("Leikepöydällä on! "), forms::vbOK);
        RivitilaTulostaTuplat();
        EXPECT_EQ(forms::clipboardGetText(), c.odotettu);
        // An ASSERT, since last() must not be called on an empty list.
        ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().last().title, vb::appTitle());
        EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbOKOnly);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        // Nothing is deleted.
        jet::Recordset kaikki = KortistoRs.Clone();
        kaikki.MoveLast();
        EXPECT_EQ(kaikki.RecordCount(), c.nimet.size());
    }
}

TEST_F(Tuplat, QuickCardFileWithoutNumberAndNameReportsAtTheFirstCandidate)
{
    avaa("asiakas", QStringLiteral("pika.zoc"));
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    db.Execute(QStringLiteral("CREATE TABLE Muut (Otsikko TEXT(50), Teksti TEXT(50))"));
    db.Execute(QStringLiteral("INSERT INTO Muut (Otsikko, Teksti) VALUES ('a', 'b')"));
    db.Execute(QStringLiteral("INSERT INTO Muut (Otsikko, Teksti) VALUES ('c', 'd')"));
    // State and set are switched by hand to a table that has neither Numero nor Nimi, in the same
    // database file.
    KortistoTila = QStringLiteral("pika");
    KortistoRs = db.OpenRecordset(QStringLiteral("Muut"), jet::dbOpenDynaset);
    // Without a candidate nothing is read of the missing fields.
    RivitilaPoistaTuplanimet();
    EXPECT_TRUE(raportit.isEmpty());
    // The new row repeats 'a' in the first field, Otsikko, and so becomes the first candidate.
    // Comparing it needs the fields Muut lacks, and the error must end in a report instead of
    // leaving the call.
    db.Execute(QStringLiteral("INSERT INTO Muut (Otsikko, Teksti) VALUES ('a', 'e')"));
    // The set is opened again so that it surely includes the row just inserted by SQL.
    KortistoRs = db.OpenRecordset(QStringLiteral("Muut"), jet::dbOpenDynaset);
    RivitilaPoistaTuplanimet();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 4444);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("LrkAloitus"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("PoistaTuplanimet"));
}

// The candidates by value are exactly those of the database's forward
// search from every card: case-insensitive "=", Null never found, the
// prefix pattern (with its wildcards) for an apostrophe.
TEST_F(Tuplat, CandidatesByValueAreExactlyTheForwardSearchesResults)
{
    avaa("asiakas", QStringLiteral("vertailu.zoc"));
    const char* nimet[] = {"Aalto", "aalto", "AALTO", "Åberg", "åberg", "O'Brien", "O'brien", "Oksanen", "O",
                           "o'", "'", "", nullptr, "A*B", "A*B'x", "A?'", "[a]'s", "Äijä", "äijä ", "Aalto "};
    const char* numerot[] = {"1", "2", nullptr, ""};
    // The fixed seed gives the same cards on every run, so a difference can be repeated.
    QRandomGenerator arpa(43);
    // There are 20 names and 4 numbers, 80 combinations at most, so 300 cards are bound to contain
    // repeats.
    for (int i = 0; i < 300; ++i)
        lisaa({{"Nimi", nimet[arpa.bounded(int(std::size(nimet)))]},
               {"Numero", numerot[arpa.bounded(int(std::size(numerot)))]}});
    // A clone accepts the bookmarks of the set it was made from, so numbers can be looked up while
    // KayTuplatLapi keeps its own place in KortistoRs.
    jet::Recordset lukija = KortistoRs.Clone();
    auto numero = [&](const QString& kirjanmerkki) {
        lukija.setBookmark(kirjanmerkki);
        const vb::Variant v = lukija(QStringLiteral("Numero")).Value();
        return v.isNull() ? QStringLiteral("<Null>") : v.toString();
    };
    for (const bool listana : {false, true}) {
        SCOPED_TRACE(listana ? "list" : "deleting");
        QStringList arvoittain, kavellen;
        for (const bool kavele : {false, true}) {
            // Each way of searching fills its own list: kavele false the one by value, true the
            // one by walking.
            QStringList& parit = kavele ? kavellen : arvoittain;
            KayTuplatLapi(
                KortistoRs, listana,
                [&](const QString& nyk, const QString& loydetty) {
                    // The callback records the pair and answers whether the found card goes, but
                    // deletes nothing itself. When listing, the answer is always false.
                    parit << nyk + QLatin1Char('>') + loydetty;
                    // Some found cards go, so the passing over is compared too.
                    return !listana && numero(nyk) == numero(loydetty);
                },
                kavele);
        }
        // Two empty lists would be equal too, so a fair number of pairs is required before the
        // comparison means anything.
        EXPECT_GT(arvoittain.size(), 100);
        EXPECT_EQ(arvoittain, kavellen);
    }
}

} // namespace
