// Invoices from a text file whose later invoices name products an earlier
// invoice of the same file brought: the import adds those to the product
// register only with its end, but a later product row finds them as the
// window finds them once the invoice that brought them is saved, and the
// sales counters count what the rows store.

#include "orders/textimport/laskujentuonti.h"

#include "invoicing/newdata/uudettiedot.h"
#include "invoicing/saving/tallennus.h"
#include "platform/forms/seams.h"
#include "platform/runtime/error.h"
#include "shared/settings/asetustiedostot.h"
#include "tuontitesti.h"

#include <QFile>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Tahti = QStringLiteral("*");

class TuonninUudetTuotteet : public TuontiTesti {
protected:
    void SetUp() override
    {
        TuontiTesti::SetUp();
        se_KytkeUudetTiedot();
        asetaPerustieto(QStringLiteral("OLETUSALVKOODI"), QStringLiteral("25,5"));
        asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("25,5"));
        asetaPerustieto(QStringLiteral("KANTA2"), QStringLiteral("14"));
        asetaPerustieto(QStringLiteral("KANTA3"), QStringLiteral("13,5"));
        asetaPerustieto(QStringLiteral("KANTA4"), QStringLiteral("10"));
        lisaaKortti(QStringLiteral("100"), QStringLiteral("Virta Oy"), QStringLiteral("Katu 1"),
                    QStringLiteral("Oulu"));
    }
    void TearDown() override
    {
        se_AsetaTallennuksenKuuntelija(nullptr);
        TuontiTesti::TearDown();
    }

    // A priced row with its product group and unit.
    static QStringList hinnoiteltu(const QString& tuote, const QString& ryhma, const QString& nimike,
                                   const QString& maara, const QString& yksikko, const QString& ahinta,
                                   const QString& alv)
    {
        QStringList r = rivi(tuote, nimike, maara, ahinta, alv);
        r[1] = ryhma;
        r[4] = yksikko;
        return r;
    }
    // A product row: the number and the quantity, no name, price 0.
    static QStringList tuotteelta(const QString& tuote, const QString& maara)
    {
        return rivi(tuote, QString(), maara, QStringLiteral("0"), QString());
    }
    // Invoices of card 100, each its rows closed by a star.
    static QStringList sadalle(const QList<QStringList>& laskujenRivit)
    {
        QStringList aineisto;
        for (const QStringList& rivit : laskujenRivit)
            aineisto += asiakas(QStringLiteral("100")) + tyhjaAsiakas() + QStringList(3) + rivit + QStringList{Tahti};
        return aineisto;
    }

    QStringList kortti(const QString& numero) const
    {
        return sarake(tuotekortisto(),
                      QStringLiteral("SELECT Tuotenumero, Tuoteryhmä, Nimike, Yksikkö, Myyntihinta, ALVkoodi, "
                                     "[Myyty kpl], [Myyty mk] FROM Tuotteet WHERE Tuotenumero = '") +
                          numero + u'\'');
    }
    // Every invoice, row, ledger row and VAT breakdown gone, and the cards
    // but those kept.
    void tyhjenna(const QString& pidettavat = QStringLiteral("''"))
    {
        jet::Database laskutus = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra", "ALV-erittely"})
            laskutus.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("DELETE * FROM Tuotteet WHERE Tuotenumero NOT IN (") + pidettavat + u')');
    }
};

// The case as filed and its neighbours: which card a later product row
// finds is the one the window would find after saving the earlier
// invoices (the first saved adds the card, a later one finds it; a row of
// the same invoice comes before its save; no card while the additions are
// off), and what it takes of it: group, name, unit, VAT rate and the price
// the company's price field gives (a new card has only its sales price).
// Row sums by hand: 3 x 12,35 = 37,05 + 14 % 5,19 = 42,24; 2 x 12,35 =
// 24,70 + 3,46 = 28,16; 1 x 12,35 = 12,35 + 1,73 = 14,08; 1 x 20 = 20 +
// 10 % 2 = 22; 2 x 4 = 8 + 25,5 % 2,04 = 10,04.
TEST_F(TuonninUudetTuotteet, ALaterProductRowFindsTheProductAnEarlierInvoiceOfTheRunBrought)
{
    jet::OpenDatabase(tuotekortisto())
        .Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta, Myyntihinta2, ALVkoodi) "
                                "VALUES ('M2', 'Mappi', 5, 4, 25.5)"));
    const QString kirja = QStringLiteral("Kirja");
    const struct {
        const char* miksi;
        std::function<void()> valmistele;
        QList<QStringList> tiedosto;
        QStringList rivit;      // Tuotenumero|Tuoteryhmä|Nimike|Määrä|Yksikkö|a-hinta|alv %|brutto mk
        QStringList summat;     // Loppusumma of each invoice
        QStringList kortti;     // P14 in the register with its Myyty kpl and Myyty mk
    } tapaukset[] = {
        {"the case as filed", [] {},
         {{hinnoiteltu("P14", {}, kirja, "3", {}, "12,35", "14")}, {tuotteelta("P14", "2")}},
         {"P14||Kirja|3||12,35|14|42,24", "P14||Kirja|2|kpl|12,35|14|28,16"},
         {"42,24", "28,16"},
         {"P14||Kirja||12,35|14|5|70,4"}},
        {"two earlier invoices with other data: the first saved gives the card", [] {},
         {{hinnoiteltu("P14", "Kirjat", kirja, "3", "nid", "12,35", "14")},
          {hinnoiteltu("P14", "Romaanit", "Kirja, sid.", "1", "kpl", "20", "10")},
          {tuotteelta("P14", "1")}},
         {"P14|Kirjat|Kirja|3|nid|12,35|14|42,24", "P14|Romaanit|Kirja, sid.|1|kpl|20|10|22",
          "P14|Kirjat|Kirja|1|nid|12,35|14|14,08"},
         {"42,24", "22", "14,08"},
         {"P14|Kirjat|Kirja|nid|12,35|14|5|78,32"}},
        {"a row of the same invoice comes before the save that adds the card", [] {},
         {{hinnoiteltu("P14", {}, kirja, "3", {}, "12,35", "14") + tuotteelta("P14", "2")},
          {tuotteelta("P14", "1")}},
         {"P14||Kirja|3||12,35|14|42,24", "P14|||2||0|25,5|0", "P14||Kirja|1|kpl|12,35|14|14,08"},
         {"42,24", "14,08"},
         {"P14||Kirja||12,35|14|6|56,32"}},
        {"no card while the additions are off",
         [this] {
             se_IniKirjoita(yritysKansio() + QStringLiteral("talltuot.oma"), QString(),
                            QStringLiteral("chkTallenna"), QStringLiteral("0"));
         },
         {{hinnoiteltu("P14", {}, kirja, "3", {}, "12,35", "14")}, {tuotteelta("P14", "2")}},
         {"P14||Kirja|3||12,35|14|42,24", "P14|||2||0|25,5|0"},
         {"42,24", "0"},
         {}},
        {"the company's price field: a new card has only its sales price",
         [this] {
             QFile::remove(yritysKansio() + QStringLiteral("talltuot.oma"));
             se_IniKirjoita(yritysKansio() + QStringLiteral("ahinta.oma"), QString(),
                            QStringLiteral("lstTkKentta"), QStringLiteral("Myyntihinta2"));
         },
         {{hinnoiteltu("P14", {}, kirja, "3", {}, "12,35", "14")}, {tuotteelta("P14", "2") + tuotteelta("M2", "2")}},
         {"P14||Kirja|3||12,35|14|42,24", "P14||Kirja|2|kpl|12,35|14|28,16",
          "M2||Mappi|2|kpl|4|25,5|10,04"},
         {"42,24", "38,2"},
         {"P14||Kirja||12,35|14|5|70,4"}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.miksi);
        tyhjenna(QStringLiteral("'M2'"));
        t.valmistele();

        TuoLaskutTiedostosta(tiedosto(sadalle(t.tiedosto)));

        EXPECT_EQ(tuoterivit(QStringLiteral("Tuotenumero, Tuoteryhmä, Nimike, Määrä, Yksikkö, [a-hinta], [alv %], "
                                            "[brutto mk]")),
                  t.rivit);
        EXPECT_EQ(laskut(QStringLiteral("Loppusumma")), t.summat);
        EXPECT_EQ(kortti(QStringLiteral("P14")), t.kortti);
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// A later row finds a product the run brought when the register would take
// its number as the product's: small and capital letters alike, but every
// blank, accent and digit counts, and a number is looked up as its text.
TEST_F(TuonninUudetTuotteet, ALaterRowFindsTheRunsProductOnlyByANumberTheRegisterTakesAsItsOwn)
{
    const struct {
        const char* tuotu;  // by the first invoice
        const char* haettu; // by a row of the second
        bool loytyy;
    } tapaukset[] = {
        {"ABC-1", "abc-1", true}, {"Äyräs", "äYRÄS", true}, {"ÅS9", "ås9", true},  {"É5", "é5", true},
        {"X 1", "X  1", false},   {"A1", "A 1", false},     {"10", "010", false},  {"7", "7,0", false},
        {"E6", "É6", false},      {"Y2", "Ü2", false},      {"O4", "Ö4", false},   {"A5", "Ä5", false},
        {"V3", "W3", false},      {"S-1", "S_1", false},
    };
    QList<QStringList> ensimmainen(1), toinen(1);
    QStringList odotetut;
    int n = 0;
    for (const auto& t : tapaukset) {
        const QString nimike = QStringLiteral("Tuote ") + QString::number(++n);
        ensimmainen[0] += hinnoiteltu(QString::fromUtf8(t.tuotu), {}, nimike, QStringLiteral("1"), {},
                                      QStringLiteral("2"), QStringLiteral("25,5"));
        toinen[0] += tuotteelta(QString::fromUtf8(t.haettu), QStringLiteral("1"));
        odotetut << QString::fromUtf8(t.haettu) + u'|' + (t.loytyy ? nimike : QString());
    }

    TuoLaskutTiedostosta(tiedosto(sadalle({ensimmainen[0], toinen[0]})));

    const QStringList rivit = tuoterivit(QStringLiteral("Tuotenumero, Nimike"));
    ASSERT_EQ(rivit.size(), 2 * n);
    EXPECT_EQ(rivit.mid(n), odotetut);
    EXPECT_TRUE(raportit.isEmpty());
}

// The row a later invoice stores from a card the run brought is, column by
// column, the row the window stores from that card once it is in the
// register: the same row imported again finds the card the first run added.
TEST_F(TuonninUudetTuotteet, TheRowIsStoredAsFromTheCardTheRunAdds)
{
    const QStringList jalkimmainen = sadalle({{tuotteelta(QStringLiteral("P14"), QStringLiteral("2"))}});
    TuoLaskutTiedostosta(tiedosto(sadalle({{hinnoiteltu(QStringLiteral("P14"), QStringLiteral("Kirjat"),
                                                        QStringLiteral("Kirja"), QStringLiteral("3"),
                                                        QStringLiteral("nid"), QStringLiteral("12,35"),
                                                        QStringLiteral("14"))}}) +
                                  jalkimmainen));
    TuoLaskutTiedostosta(tiedosto(jalkimmainen));
    ASSERT_EQ(kortti(QStringLiteral("P14")).size(), 1);

    // Every column but those that name the invoice.
    const auto rivi = [](const QString& laskunnumero) {
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        jet::Recordset rs = kanta.OpenRecordset(
            QStringLiteral("SELECT Tuoterivit.* FROM Tuoterivit INNER JOIN Laskuotsikot ON "
                           "Tuoterivit.Laskuntunniste = Laskuotsikot.Laskuntunniste WHERE Laskuotsikot.Laskunnumero = '") +
                laskunnumero + u'\'',
            jet::dbOpenSnapshot);
        QStringList arvot;
        const jet::Fields kentat = rs.Fields();
        for (int i = 0; i < kentat.Count(); ++i) {
            const QString nimi = kentat.Item(i).Name();
            if (!QStringList{QStringLiteral("Laskuntunniste"), QStringLiteral("Laskunnumero")}.contains(nimi))
                arvot << nimi + u'=' + (rs(i).Value().isNull() ? QStringLiteral("Null") : vb::CStr(rs(i).Value()));
        }
        return arvot;
    };
    EXPECT_EQ(rivi(QStringLiteral("2")), rivi(QStringLiteral("3")));
    EXPECT_TRUE(raportit.isEmpty());
}

// A file of three invoices whose later ones name the products the first
// brought, among rows of a product the register had and a row of work.
// Worked out by hand (net pricing, VAT on the net, no rounding of the
// total):
//   1: P14 3 x 12,35 = 37,05 + 14 % 5,19 = 42,24; T10 2 x 4,90 = 9,80 +
//      10 % 0,98 = 10,78; 1 (Mutteri) 4 x 2,50 = 10,00 + 25,5 % 2,55 =
//      12,55; total 65,57.
//   2: P14 2 x 12,35 = 24,70 + 3,46 = 28,16; T10 5 x 4,90 = 24,50 + 2,45 =
//      26,95; work 40,00 + 10,20 = 50,20; total 105,31.
//   3: P14 "Kirja, 2. painos" 1 x 15,00 + 2,10 = 17,10 (the card stays the
//      first invoice's); P14 1 x 12,35 + 1,73 = 14,08; total 31,18.
// Sold (gross): 1 4 pcs 12,55; P14 7 pcs 42,24 + 28,16 + 17,10 + 14,08 =
// 101,58; T10 7 pcs 10,78 + 26,95 = 37,73. Card 100 bought 9 + 8 + 2 = 19
// pcs for 202,06. A save failing at the third invoice first leaves nothing:
// no invoice, no card, no counter.
TEST_F(TuonninUudetTuotteet, AFileOfSeveralInvoicesIsStoredToTheCentWithItsProductsAndCounters)
{
    lisaaHinnoiteltuTuote(QStringLiteral("1"), QStringLiteral("Mutteri"), 2.5, QStringLiteral("25,5"));
    const QString polku = tiedosto(sadalle({
        {rivi(QStringLiteral("P14"), QStringLiteral("Kirja"), QStringLiteral("3"), QStringLiteral("12,35"),
              QStringLiteral("14")) +
             rivi(QStringLiteral("T10"), QStringLiteral("Lehti"), QStringLiteral("2"), QStringLiteral("4,90"),
                  QStringLiteral("10")) +
             tuotteelta(QStringLiteral("1"), QStringLiteral("4"))},
        {tuotteelta(QStringLiteral("P14"), QStringLiteral("2")) + tuotteelta(QStringLiteral("T10"), QStringLiteral("5")) +
         rivi(QString(), QStringLiteral("Työ"), QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("25,5"))},
        {rivi(QStringLiteral("P14"), QStringLiteral("Kirja, 2. painos"), QStringLiteral("1"), QStringLiteral("15"),
              QStringLiteral("14")) +
         tuotteelta(QStringLiteral("P14"), QStringLiteral("1"))},
    }));
    const auto tuotteet = [this] {
        return sarake(tuotekortisto(),
                      QStringLiteral("SELECT Tuotenumero, Nimike, Myyntihinta, ALVkoodi, [Myyty kpl], [Myyty mk] "
                                     "FROM Tuotteet ORDER BY Tuotenumero"));
    };

    int tallennuksia = 0;
    se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
        if (vaihe == QLatin1String("TallennaReskontra") && ++tallennuksia == 3)
            throw vb::Error(3026, QStringLiteral("Levy täynnä"));
    });
    forms::seams::expectMessage(QStringLiteral("Tiedoston rivillä 145 alkavaa laskua ei voitu tallentaa.\n"
                                               "Yhtään laskua ei tuotu."));
    TuoLaskutTiedostosta(polku);
    ASSERT_EQ(raportit.size(), 1);
    raportit.clear();
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
    EXPECT_EQ(tuotteet(), QStringList{"1|Mutteri|2,5|25,5||"});
    EXPECT_EQ(ostanut(QStringLiteral("100")), 0);

    se_AsetaTallennuksenKuuntelija(nullptr);
    TuoLaskutTiedostosta(polku);

    EXPECT_EQ(tuoterivit(QStringLiteral("Tuotenumero, Nimike, Määrä, [a-hinta], [alv %], [netto mk], [alv mk], "
                                        "[brutto mk]")),
              (QStringList{"P14|Kirja|3|12,35|14|37,05|5,19|42,24", "T10|Lehti|2|4,9|10|9,8|0,98|10,78",
                           "1|Mutteri|4|2,5|25,5|10|2,55|12,55", "P14|Kirja|2|12,35|14|24,7|3,46|28,16",
                           "T10|Lehti|5|4,9|10|24,5|2,45|26,95", "|Työ|1|40|25,5|40|10,2|50,2",
                           "P14|Kirja, 2. painos|1|15|14|15|2,1|17,1", "P14|Kirja|1|12,35|14|12,35|1,73|14,08"}));
    EXPECT_EQ(laskut(QStringLiteral("Laskunnumero, Loppusumma")),
              (QStringList{"1|65,57", "2|105,31", "3|31,18"}));
    // By class: 25,5 %, 14 % and 10 %, then the whole.
    EXPECT_EQ(sarake(LaskutusTietokannanPolku,
                     QStringLiteral("SELECT [Kanta 1: peruste], [Kanta 1: vero], [Kanta 2: peruste], "
                                    "[Kanta 2: vero], [Kanta 4: peruste], [Kanta 4: vero], [Yhteensä: brutto] "
                                    "FROM [ALV-erittely] ORDER BY Val('' & Laskuntunniste)")),
              (QStringList{"10|2,55|37,05|5,19|9,8|0,98|65,57", "40|10,2|24,7|3,46|24,5|2,45|105,31",
                           "0|0|27,35|3,83|0|0|31,18"}));
    EXPECT_EQ(sarake(LaskutusTietokannanPolku,
                     QStringLiteral("SELECT Laskunnumero, [Laskutettu mk], [Avoinna mk] FROM Reskontra "
                                    "ORDER BY Val(Laskunnumero)")),
              (QStringList{"1|65,57|65,57", "2|105,31|105,31", "3|31,18|31,18"}));
    EXPECT_EQ(tuotteet(), (QStringList{"1|Mutteri|2,5|25,5|4|12,55", "P14|Kirja|12,35|14|7|101,58",
                                       "T10|Lehti|4,9|10|7|37,73"}));
    EXPECT_EQ(ostanut(QStringLiteral("100"), QStringLiteral("Ostanut kpl")), 19);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 202.06);
    EXPECT_EQ(laskuri("lsno.oma"), "3");
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
