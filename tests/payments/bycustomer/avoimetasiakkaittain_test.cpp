// Open invoices by customer from the ledger main window's print menu: the
// days, interest and overdue amount of each row on the ledger's today, the
// blocks by name and number, whole names matched, and the page breaks.

#include "payments/bycustomer/avoimetasiakkaittain.h"

#include "payments/bycustomer/asiakkaittaintesti.h"
#include "payments/bycustomer/vanhatrivit.h"
#include "platform/forms/menu.h"
#include "platform/forms/screen.h"
#include "shared/state/ohjelmatila.h"
#include "support/kansiot.h"
#include "support/pdfapu.h"

#include <QFile>


using namespace kolvek;

namespace {

const QString Otsikko = QStringLiteral("Avoimet laskut asiakkaittain");

class AvoimetAsiakkaittainTesti : public testtuki::AsiakkaittainTesti {
protected:
    void tulosta() { nayta().mnuTulostaAvoimetAsiakkaittain->choose(); }

    // The block headings printed, in order.
    static QStringList lohkot()
    {
        QStringList tulos;
        for (const auto& op : tekstit()) {
            if (op.font.size == 12)
                tulos << op.text;
        }
        return tulos;
    }
};

} // namespace

TEST_F(AvoimetAsiakkaittainTesti, EachOpenRowGetsItsDaysInterestAndOverdueAmountOnTheLedgersToday)
{
    const vb::Variant aalto(QStringLiteral("Aalto Oy"));
    // KÄSITTELYPÄIVÄ 15.3.2025, 10 %.
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("101"), "13.2.2025", 1000);  // 30 days
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("102"), "15.3.2025", 500);   // due today
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("103"), "14.3.2025", 200);   // one day
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("104"), "25.3.2025", 40);    // not due yet
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("105"), "1.3.2025", 300, QStringLiteral("2"), 600);
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("ENSU"), nullptr, -300, QStringLiteral("7"));
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("106"), "heti", 70);         // no date: 0 days
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("107"), "1.1.2025", 0);      // nothing open
    rivi(QStringLiteral("1001"), aalto, QStringLiteral("108"), "1.1.2025", 90, QStringLiteral("3"));
    tulosta();

    EXPECT_TRUE(raportit.isEmpty());
    ASSERT_EQ(printer::Printer().jobs().size(), 1u);
    EXPECT_FALSE(printer::Printer().jobs().front().killed);
    EXPECT_EQ(lohkot(), QStringList({"1001  Aalto Oy"}));
    EXPECT_EQ(alkavat(QStringLiteral("Lsno")),
              QStringList({"Lsno|Ls pvm|Eräpäivä|Laskutettu|Avoinna|Ylipäiviä|Korko|Erääntynyt"}));
    // In the ledger's order; the sums under the four amounts only.
    QStringList rivitJaSumma;
    for (const auto& [sivu, r] : rivit()) {
        if (r.contains(QStringLiteral("1.2.2025")) || r.startsWith(QStringLiteral("2110,00")))
            rivitJaSumma << r;
    }
    EXPECT_EQ(rivitJaSumma,
              QStringList({"101|1.2.2025|13.2.2025|1000,00|1000,00|30|8,22|1008,22",
                           "102|1.2.2025|15.3.2025|500,00|500,00|0|0,00|0,00",
                           "103|1.2.2025|14.3.2025|200,00|200,00|1|0,05|200,05",
                           "104|1.2.2025|25.3.2025|40,00|40,00|0|0,00|0,00",
                           "105|1.2.2025|1.3.2025|600,00|300,00|14|1,15|301,15",
                           "106|1.2.2025|heti|70,00|70,00|0|0,00|0,00", "2110,00|1810,00|9,42|1509,42"}));
    EXPECT_EQ(alkavat(QStringLiteral("ENSU")), QStringList({"ENSU|-300,00|-300,00|0|0,00|0,00"}));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(QFile::exists(TilapaisKansio + QStringLiteral("~avoias.tmp")));
    pdfapu::tallennaKatsottavaksi(printer::Printer().jobs().front().file, QStringLiteral("avoimet_asiakkaittain_rivit"));
}

TEST_F(AvoimetAsiakkaittainTesti, CustomersComeByNameAndNumberAndAWholeNameWithAnApostropheIsMatched)
{
    rivi(QStringLiteral("2"), vb::Variant(QStringLiteral("Berg Ab")), QStringLiteral("1"), "1.3.2025", 10);
    rivi(QStringLiteral("10"), vb::Variant(QStringLiteral("Berg Ab")), QStringLiteral("2"), "1.3.2025", 20);
    rivi(QStringLiteral("7"), vb::Variant(QStringLiteral("O'Brien Oy")), QStringLiteral("3"), "1.3.2025", 30);
    // The same number under a second name of the same start: a block of its own.
    rivi(QStringLiteral("7"), vb::Variant(QStringLiteral("O'Malley Oy")), QStringLiteral("4"), "1.3.2025", 40);
    rivi(QStringLiteral("5"), vb::Variant(QStringLiteral("Aalto Oy")), QStringLiteral("5"), "1.3.2025", 50);
    // Listed with an empty name rather than left out.
    rivi(QStringLiteral("9"), vb::Variant::Null(), QStringLiteral("6"), "1.3.2025", 60);
    // Nothing open: no block.
    rivi(QStringLiteral("3"), vb::Variant(QStringLiteral("Cedergren")), QStringLiteral("7"), "1.3.2025", 0);
    tulosta();

    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(lohkot(), QStringList({"9  ", "5  Aalto Oy", "10  Berg Ab", "2  Berg Ab", "7  O'Brien Oy",
                                     "7  O'Malley Oy"}));
    QStringList laskut;
    for (const auto& [sivu, r] : rivit()) {
        if (r.contains(QStringLiteral("|1.2.2025|")))
            laskut << r.section(u'|', 0, 0);
    }
    EXPECT_EQ(laskut, QStringList({"6", "5", "2", "1", "3", "4"}));
}

// Rows from the old programs carry no name: the block is headed by the
// card's, and comes where that name puts it among the others.
TEST_F(AvoimetAsiakkaittainTesti, ABlockOfRowsFromTheOldProgramsIsHeadedAndPlacedByTheCardsName)
{
    kortti(QStringLiteral("2002"), QStringLiteral("Kivi Oy"), QStringLiteral("Osasto B"), QStringLiteral("Kuja 2"),
           QStringLiteral("00200 HELSINKI"), QString());
    kortti(QStringLiteral("3003"), QStringLiteral("Sisu Ab"), QString(), QStringLiteral("Polku 3"),
           QStringLiteral("00300 HELSINKI"), QString());
    // A card's name never overrides the row's own.
    kortti(QStringLiteral("5"), QStringLiteral("Aalto Yhtiöt Oy"), QString(), QString(), QString(), QString());
    rivi(QStringLiteral("5"), vb::Variant(QStringLiteral("Aalto Oy")), QStringLiteral("1"), "1.3.2025", 10);
    rivi(QStringLiteral("9"), vb::Variant(QStringLiteral("Öberg Oy")), QStringLiteral("2"), "1.3.2025", 20);
    testtuki::tuoDosAvoimet(nayta(), tilapaisKansio(), {{"2002", 501, 100}, {"2009", 502, 50}});
    testtuki::tuoSisarReskontra(ikkuna(), tilapaisKansio(), {{"3003", 601, 200}});
    ASSERT_TRUE(raportit.isEmpty());
    tulosta();

    EXPECT_TRUE(raportit.isEmpty());
    // Without a card the block is headed as its rows are, first.
    EXPECT_EQ(lohkot(), QStringList({"2009  ", "5  Aalto Oy", "2002  Kivi Oy", "3003  Sisu Ab", "9  Öberg Oy"}));
    QStringList laskut;
    for (const auto& [sivu, r] : rivit()) {
        if (r.contains(QStringLiteral("|1.2.2025|")) || r.contains(QStringLiteral("|01.02.25|")))
            laskut << r.section(u'|', 0, 0);
    }
    EXPECT_EQ(laskut, QStringList({"502", "1", "501", "00000601", "2"}));
    pdfapu::tallennaKatsottavaksi(printer::Printer().jobs().front().file,
                                  QStringLiteral("avoimet_asiakkaittain_vanhat_rivit"));
}

TEST_F(AvoimetAsiakkaittainTesti, ABlockThatWouldStartInTheLastFiveCentimetresStartsANewPageWithTheHeading)
{
    for (int i = 1; i <= 40; ++i)
        rivi(QString::number(100 + i), vb::Variant(QStringLiteral("Asiakas %1").arg(100 + i)), QString::number(i),
             "1.3.2025", 10 * i);
    tulosta();

    EXPECT_TRUE(raportit.isEmpty());
    ASSERT_EQ(printer::Printer().jobs().size(), 1u);
    const int sivuja = printer::Printer().jobs().front().pages;
    ASSERT_GE(sivuja, 3);
    const double alaraja = printer::Printer().ScaleHeight() - 5;
    std::map<int, std::vector<double>> alut;
    int otsikoita = 0;
    for (const auto& op : tekstit()) {
        otsikoita += op.text == Otsikko ? 1 : 0;
        if (op.font.size == 12)
            alut[op.page].push_back(op.y);
    }
    EXPECT_EQ(otsikoita, sivuja);
    EXPECT_EQ(lohkot().size(), 40);
    ASSERT_GE(alut[1].size(), 2u);
    // Every block is one row high.
    const double askel = alut[1][1] - alut[1][0];
    for (int s = 1; s <= sivuja; ++s) {
        SCOPED_TRACE(s);
        // Checked before the empty line: a block starts at most a line below the limit ...
        EXPECT_LT(alut[s].back(), alaraja + 0.6);
        // ... and the next one would have started below it.
        if (s < sivuja) {
            EXPECT_GT(alut[s].back() + askel, alaraja);
        }
        // Under the page heading, not at the top as the engine's own page break puts it.
        EXPECT_GT(alut[s].front(), 3.0);
    }
    int sivunumeroita = 0;
    for (const auto& op : tekstit())
        sivunumeroita += op.text.startsWith(QStringLiteral("Sivu ")) ? 1 : 0;
    EXPECT_EQ(sivunumeroita, sivuja);

    const QString pdf = printer::Printer().jobs().front().file;
    pdfapu::tallennaKatsottavaksi(pdf, QStringLiteral("avoimet_asiakkaittain"));
}

TEST_F(AvoimetAsiakkaittainTesti, SettingsThatAreNoDateOrNumberEndThePrintoutWithItsReport)
{
    rivi(QStringLiteral("1001"), vb::Variant(QStringLiteral("Aalto Oy")), QStringLiteral("101"), "13.2.2025", 1000);
    const struct {
        const char* avain;
        const char* arvo;
    } tapaukset[] = {{"KORKOPROSENTTI", "10); DROP TABLE Reskontra; --"},
                     {"KÄSITTELYPÄIVÄ", "1.1.2000') + 99999 - DateValue('1.1.2000"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.avain);
        const QString rsperus = yritysKansio() + QStringLiteral("rsperus.oma");
        const QString ennen = kolvek::fe_LueIniHiljaa(rsperus, QString(), QString::fromUtf8(t.avain));
        kolvek::se_IniKirjoita(rsperus, QString(), QString::fromUtf8(t.avain), QString::fromUtf8(t.arvo));
        printer::Printer().clearRecording();
        raportit.clear();
        tulosta();

        // The value is taken whole as a number or a date text and fails as
        // one, rather than print every row 0 days overdue.
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(testtuki::raporttirivi(raportit.front()), QStringLiteral("324|RsNayta|AvoimetAsiakkaittain"));
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_EQ(reskontra({QStringLiteral("Laskunnumero")}), QStringList({"101"}));
        EXPECT_TRUE(alkavat(QStringLiteral("101")).isEmpty());
        kolvek::se_IniKirjoita(rsperus, QString(), QString::fromUtf8(t.avain), ennen);
    }
}
