// Serial invoicing from a chosen customer card file: the same template for
// every customer, the per-customer price from a card field, the multi-row
// invoice built from fields and constants; numbering by the run's counter,
// the customer's own data, terms and discount on each invoice.

#include "orders/serial/sarjalaskutus.h"

#include "invoicing/database/laskutuskanta.h"
#include "invoicing/instalments/frmOsamaksu2.h"
#include "invoicing/instalments/osamaksutesti.h"
#include "invoicing/numbers/laskunnumerot.h"
#include "invoicing/numbers/numerolukko.h"
#include "invoicing/options/frmSarjalaskunSelitemuodostus.h"
#include "invoicing/options/frmSarjalaskutusMonirivinen.h"
#include "invoicing/saving/katkaistava.h"
#include "invoicing/saving/tallennusryhma.h"
#include "invoicing/saving/toinentyoasema.h"
#include "orders/instalments/osamaksulaskutus.h"
#include "orders/serial/sarjatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/tyolukko.h"
#include "support/kaksiohjelmaa.h"
#include "support/lukonodotus.h"
#include "support/raportit.h"

#include <QSet>
#include <algorithm>
#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

const QString Sama =
    QStringLiteral("Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle. Aloitetaanko laskutus?");
const QString Asiakaskohtainen = QStringLiteral(
    "Kirjoita ensin laskupohjan tuoterivit. Ohjelma sijoittaa ensimmäiselle tuoteriville a-hinnaksi asiakkaan "
    "koodirivi-kentän alussa olevan summan. Aloitetaanko laskutus?");

// A customer card of the chosen file.
struct Kortti {
    const char* numero;
    const char* nimi;
    const char* maksuehto = "1";
    double alennus = 0;
    const char* koodirivi = "";
    const char* toimitusosoite = "";
    const char* lisatieto1 = "";
};

class Sarjalaskutus : public SarjaTesti {
protected:
    void SetUp() override
    {
        SarjaTesti::SetUp();
        se_KytkeSarjalaskutus();
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('2', '7 vrk netto')"));
        // The pick list's own card of number 2 has another discount: the
        // invoice must not take it.
        jet::OpenDatabase(asiakaskortisto())
            .Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus, Koodirivi) VALUES ('2', 'Väärä Oy', "
                                    "50, 'väärä')"));
        UudistaAsiakkaatIkkuna();
    }

    QString sarja() const { return yritysKansio() + QStringLiteral("sarja.zoc"); }

    void kortisto(const QList<Kortti>& kortit)
    {
        QFile::remove(sarja());
        jet::Database k = jet::CreateDatabase(sarja(), JetKieliasetus);
        k.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        for (const Kortti& c : kortit)
            k.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Osoite, Paikka, Maksuehto, Alennus, "
                                     "Koodirivi, Toimitusosoite, Lisätieto1) VALUES (?, ?, ?, '00100 HELSINKI', ?, ?, "
                                     "?, ?, ?)"),
                      {QString::fromUtf8(c.numero), QString::fromUtf8(c.nimi) + u' ',
                       QStringLiteral("Katu ") + QString::fromUtf8(c.numero), QString::fromUtf8(c.maksuehto),
                       c.alennus, QString::fromUtf8(c.koodirivi), QString::fromUtf8(c.toimitusosoite),
                       QString::fromUtf8(c.lisatieto1)});
        k.Close();
    }

    // The template: one row of 2 x 10,00 at 22 %, and more text rows.
    void pohja(int rivejaYhteensa = 1)
    {
        UusiLasku();
        rivi(QStringLiteral("1"), 2, 20);
        for (int i = 1; i < rivejaYhteensa; ++i)
            rivi(QString(), 0, 0);
    }

    // number|customer|name|address|term|discount|delivery customer|its name
    QStringList laskut() const
    {
        return sarake(QStringLiteral("SELECT Laskunnumero, Asiakasnumero, Laskutusnimi, Laskutusosoite, Maksuehto, "
                                     "[Ale %], Toimitusasno, Toimitusnimi FROM Laskuotsikot ORDER BY "
                                     "Val(Laskuntunniste)"));
    }
    // The rows of an invoice: name|quantity|unit price|gross.
    QStringList rivit(const QString& numero) const
    {
        return sarake(QStringLiteral("SELECT Nimike, Määrä, [a-hinta], [brutto mk] FROM Tuoterivit WHERE "
                                     "Laskunnumero = '") +
                      numero + QStringLiteral("' ORDER BY Val(Järjestys)"));
    }

    // The question answered Yes, the card file chosen, and the closing
    // message (its start) expected.
    void aja(const QString& kysymys, const QString& loppu)
    {
        forms::seams::expectMessage(kysymys, forms::vbYes);
        forms::seams::nextFile(sarja());
        forms::seams::expectMessage(loppu);
    }

    // The per-customer dialog: the price and quantity fields, the ticked
    // texts (row number and field).
    void selitteet(const QString& hinta, const QString& maara, const QList<std::pair<int, QString>>& tekstit = {})
    {
        forms::seams::setModalDriver(QStringLiteral("frmSarjalaskunSelitemuodostus"), [=](forms::Form& f) {
            auto& d = static_cast<frmSarjalaskunSelitemuodostus&>(f);
            d.cboAhinta->setText(hinta);
            d.cboMaara->setText(maara);
            forms::CheckBox* ruudut[] = {d.chk1, d.chk2, d.chk3};
            forms::ComboBox* kentat[] = {d.cbo1, d.cbo2, d.cbo3};
            for (int i = 0; i < 3; ++i)
                ruudut[i]->setValue(0);
            for (const auto& [r, k] : tekstit) {
                ruudut[r - 1]->setValue(1);
                kentat[r - 1]->setText(k);
            }
            kuva(d, "sarjalaskutus", "frmSarjalaskunSelitemuodostus");
            d.cmdOK->press();
        });
    }
};

TEST_F(Sarjalaskutus, TheSameSumNumbersFromTheLargestStoredNumberWithEachCustomersOwnDataTermAndDiscount)
{
    struct Tapaus {
        QStringList tallennetut;
        QStringList numerot;
    };
    const Tapaus tapaukset[] = {
        {{}, {"1", "2", "3"}},
        {{"7", "5"}, {"8", "9", "10"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.tallennetut.join(u',').toStdString());
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
        // The saves leave the counter at the last saved number, 5: below the
        // largest, which the run counts on from.
        QFile::remove(yritysKansio() + QStringLiteral("lsno.oma"));
        for (const QString& n : t.tallennetut)
            tallennaVirranLasku(n, {{QStringLiteral("1"), 1, 12.2}});
        db.Execute(QStringLiteral("DELETE * FROM Laskuotsikot WHERE Asiakasnumero = '100'"));
        for (const QString& n : t.tallennetut)
            db.Execute(QStringLiteral("INSERT INTO Laskuotsikot (Istunto, Laskuntunniste, Laskunnumero) VALUES "
                                      "('vanha', ?, ?)"),
                       {QStringLiteral("90") + n, n});
        kortisto({{"1", "Aalto Oy", "1", 5, "V1"}, {"2", "Berg Ab", "2", 10, "V2"}, {"3", "Cee Ky", "1", 0, "V3"}});
        // Viitteenne is tied to the card's Koodirivi.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarvmme.oma"), "cboAkKentta(0) = Koodirivi\r\n");
        pohja();
        aja(Sama, QStringLiteral("Tallennettiin 3 laskua, numerot ") + t.numerot[0] + QChar(0x2013) + t.numerot[2]
                      + u'.');

        Sarjalaskuta.aseta(&mnuSarjalaskuta);
        MuokataanTallennettua = -1;
        int tallennuksia = 0;
        se_AsetaTallennuksenKuuntelija([&](const QString& vaihe) {
            if (vaihe == QLatin1String("TallennaOtsikkotiedot") && ++tallennuksia == 2)
                kuva(*lasku, "sarjalaskutus", "frmLasku-ajossa");
        });
        Sarjalaskuta(1);
        se_AsetaTallennuksenKuuntelija(nullptr);

        const QStringList n = t.numerot;
        QStringList odotetut = {n[0] + "|1|Aalto Oy|Katu 1|14 vrk netto|5||",
                                n[1] + "|2|Berg Ab|Katu 2|7 vrk netto|10||",
                                n[2] + "|3|Cee Ky|Katu 3|14 vrk netto|0||"};
        QStringList tehdyt;
        for (const QString& l : laskut())
            if (l.section(u'|', 1, 1) != QLatin1String(""))
                tehdyt << l;
        EXPECT_EQ(tehdyt, odotetut);
        EXPECT_EQ(sarake(QStringLiteral("SELECT Viitteenne FROM Laskuotsikot WHERE Asiakasnumero <> '' ORDER BY "
                                        "Val(Laskunnumero)")),
                  (QStringList{"V1", "V2", "V3"}))
            << "the card-tied header field from the invoiced customer's card";
        EXPECT_EQ(rivit(n[1]), QStringList{"Rivi 1|2|10|20"}) << "the template row in every invoice";
        EXPECT_EQ(MuokataanTallennettua, 0);
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_TRUE(lasku->txtAsno->text().isEmpty()) << "the template cleared at the end";
        EXPECT_TRUE(raportit.isEmpty());
        const auto dialogit = forms::seams::dialogsShown();
        ASSERT_FALSE(dialogit.isEmpty());
        EXPECT_EQ(dialogit.back().title, "Minkä asiakaskortiston mukaan tehdään sarjalaskut");
        EXPECT_EQ(dialogit.back().filter, "Asiakaskortisto (*.zoc)|*.zoc||");
        EXPECT_EQ(dialogit.back().defaultExt, "zoc");
        EXPECT_EQ(dialogit.back().flags, 4100);
        const auto ruudut = forms::seams::shownBoxes();
        const auto kysymys = std::find_if(ruudut.begin(), ruudut.end(),
                                          [](const auto& r) { return r.title == "Luodaanko laskut?"; });
        ASSERT_NE(kysymys, ruudut.end());
        EXPECT_EQ(kysymys->buttons, forms::vbYesNo | forms::vbDefaultButton2) << "No is the default";
        EXPECT_EQ(ruudut.back().title, "Sarjalaskutus");
        EXPECT_EQ(ruudut.back().buttons, forms::vbInformation);
    }
}

TEST_F(Sarjalaskutus, ACardNamingItselfAsDeliveryCustomerGetsItsDataInBothBlocks)
{
    kortisto({{"1", "Aalto Oy", "1", 0, "", "1"}, {"2", "Berg Ab", "1", 0, "", "1"}, {"3", "Cee Ky", "1", 0, "", "99"}});
    pohja();
    aja(Sama, QStringLiteral("Tallennettiin 3 laskua"));
    SarjalaskutaNyt(Sarjalaskutustapa::SamaSumma);
    EXPECT_EQ(laskut(), (QStringList{"1|1|Aalto Oy|Katu 1|14 vrk netto|0|1|Aalto Oy",
                                     "2|2|Berg Ab|Katu 2|14 vrk netto|0|1|Aalto Oy",
                                     "3|3|Cee Ky|Katu 3|14 vrk netto|0||"}));
}

TEST_F(Sarjalaskutus, ThePerCustomerSumTakesThePriceAndQuantityFromTheCardAndSkipsAZero)
{
    struct Tapaus {
        const char* maara;
        QStringList laskut;
        QStringList ekanRivit;
    };
    const Tapaus tapaukset[] = {
        // No quantity field: the template's quantity 2 stays.
        {"", {"1|1", "2|3", "3|4"}, {"Rivi 1|2|120,5|294,02"}},
        // The quantity from Lisätieto1: customer 3's 0 takes no invoice.
        {"Lisätieto1", {"1|1", "2|4"}, {"Rivi 1|3|120,5|441,03"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.maara);
        jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DELETE * FROM Laskuotsikot"));
        jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DELETE * FROM Tuoterivit"));
        QFile::remove(yritysKansio() + QStringLiteral("lsno.oma"));
        kortisto({{"1", "Aalto Oy", "1", 0, "120,50 e/kk", "", "3"},
                  {"2", "Berg Ab", "1", 0, "Laskutus 50", "", "1"},
                  {"3", "Cee Ky", "1", 0, "10", "", "0"},
                  {"4", "Dee Oy", "1", 0, "7.25", "", "1"}});
        pohja();
        selitteet(QString(), QString::fromUtf8(t.maara));
        aja(Asiakaskohtainen, QStringLiteral("Tallennettiin ") + fe_LaskujaKappaletta(int(t.laskut.size())));
        mnuSarjalaskuta(2);
        QStringList tehdyt;
        for (const QString& l : laskut())
            tehdyt << l.section(u'|', 0, 1);
        EXPECT_EQ(tehdyt, t.laskut);
        EXPECT_EQ(rivit(QStringLiteral("1")), t.ekanRivit);
        EXPECT_TRUE(raportit.isEmpty());
    }
}

// A card's price past the money range refuses that customer's invoice, told
// after the run; the others are invoiced.
TEST_F(Sarjalaskutus, APerCustomerPricePastTheMoneyRangeRefusesItsInvoiceAndTellsItAfterTheRun)
{
    kortisto({{"1", "Aalto Oy", "1", 0, "99999999999999999999"},
              {"2", "Berg Ab", "1", 0, "10"},
              {"3", "Cee Ky", "1", 0, "922337203685478"}});
    pohja();
    selitteet(QString(), QString());
    forms::seams::expectMessage(Asiakaskohtainen, forms::vbYes);
    forms::seams::nextFile(sarja());
    forms::seams::expectMessage(QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla "
                                               "enintään 922 337 203 685 477.\n\nNäiden asiakkaiden laskuja ei "
                                               "tallennettu: Aalto Oy (1), kenttä Koodirivi; Cee Ky (3), kenttä "
                                               "Koodirivi."));
    forms::seams::expectMessage(QStringLiteral("Tallennettiin 1 lasku, numero 1."));
    mnuSarjalaskuta(2);
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(laskut(), QStringList{"1|2|Berg Ab|Katu 2|14 vrk netto|0||"});
    EXPECT_EQ(rivit(QStringLiteral("1")), QStringList{"Rivi 1|2|10|24,4"});
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// The ticked texts each go to their own row: the third text with the
// second unticked lands on the third row, not the second.
TEST_F(Sarjalaskutus, EachTickedTextGoesToItsOwnRow)
{
    kortisto({{"1", "Aalto Oy", "1", 0, "10", "Toimitus", "Lisä"}});
    pohja(3);
    selitteet(QString(), QString(), {{1, QStringLiteral("Nimi")}, {3, QStringLiteral("Lisätieto1")}});
    aja(Asiakaskohtainen, QStringLiteral("Tallennettiin 1 lasku, numero 1."));
    mnuSarjalaskuta(2);
    EXPECT_EQ(rivit(QStringLiteral("1")), (QStringList{"Aalto Oy |2|10|24,4", "Rivi |0|0|0", "Lisä|0|0|0"}));
}

TEST_F(Sarjalaskutus, AFieldTheCardFileLacksOrATooShortTemplateStopsTheRunWithItsReport)
{
    struct Tapaus {
        const char* hinta;
        int rivit;
        QList<std::pair<int, QString>> tekstit;
    };
    const Tapaus tapaukset[] = {
        {"Puuttuva", 1, {}},
        {"", 1, {{2, QStringLiteral("Nimi")}}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.hinta);
        kortisto({{"1", "Aalto Oy", "1", 0, "10"}});
        pohja(t.rivit);
        // Told after the report: the run had started.
        aja(Asiakaskohtainen, QStringLiteral("Yhtään laskua ei tallennettu."));
        frmSarjalaskunSelitemuodostus& d = forms::get<frmSarjalaskunSelitemuodostus>();
        d.cboAhinta->addItem(QStringLiteral("Puuttuva"));
        selitteet(QString::fromUtf8(t.hinta), QString(), t.tekstit);
        forms::seams::setModalDriver(QStringLiteral("frmSarjalaskunSelitemuodostus"), [&](forms::Form&) {
            d.cboAhinta->setText(QString::fromUtf8(t.hinta));
            for (const auto& [r, k] : t.tekstit) {
                d.chk2->setValue(r == 2 ? 1 : 0);
                d.cbo2->setText(k);
            }
            d.cmdOK->press();
        });
        mnuSarjalaskuta(2);
        ASSERT_EQ(raportit.size(), 1);
        EXPECT_EQ(raporttirivi(raportit.front()), "4062|LsTiedosto|Sarjalaskuta");
        raportit.clear();
        EXPECT_EQ(EraAjoKaynnissa, 0);
        forms::Unload(&d);
    }
}

TEST_F(Sarjalaskutus, ACancelledDialogOrFileChoiceMakesNothing)
{
    kortisto({{"1", "Aalto Oy", "1", 0, "10"}});
    pohja();
    // A stored invoice opened for correction stays one.
    MuokataanTallennettua = -1;
    forms::seams::setModalDriver(QStringLiteral("frmSarjalaskunSelitemuodostus"), [](forms::Form& f) {
        static_cast<frmSarjalaskunSelitemuodostus&>(f).cmdPeruuta->press();
    });
    mnuSarjalaskuta(2);
    forms::seams::expectMessage(Sama, forms::vbNo);
    mnuSarjalaskuta(1);
    forms::seams::expectMessage(Sama, forms::vbYes);
    forms::seams::nextCancel();
    mnuSarjalaskuta(1);
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(rivit(QString()).size(), 0);
    EXPECT_EQ(lasku->datTuoterivit->Recordset().RecordCount(), 1) << "the template stays";
    EXPECT_EQ(MuokataanTallennettua, -1);
}

// An invoice with nothing to bill is no template: each customer would get
// an empty invoice of 0,00 booked to the ledger. Told before the question,
// the per-customer run's dialog and the card file.
TEST_F(Sarjalaskutus, AnInvoiceWithoutRowsOrWithAZeroTotalIsRefusedBeforeTheCardFileIsChosen)
{
    const QString Ohje0 = QStringLiteral(" Kirjoita ensin lasku, jollainen tulostetaan joka asiakkaalle.");
    struct Tapaus {
        int tapa;
        bool rivi; // one text row of 0,00
        QString viesti;
    };
    const Tapaus tapaukset[] = {
        {1, false, QStringLiteral("Laskulla ei ole tuoterivejä, joten sarjalaskutusta ei aloitettu.") + Ohje0},
        {1, true, QStringLiteral("Laskun loppusumma on 0,00, joten sarjalaskutusta ei aloitettu.") + Ohje0},
        {2, false, QStringLiteral("Laskupohjalla ei ole tuoterivejä, joten sarjalaskutusta ei aloitettu. Kirjoita "
                                  "ensin laskupohjan tuoterivit.")},
    };
    kortisto({{"1", "Aalto Oy", "1", 0, "10"}, {"2", "Berg Ab", "1", 0, "10"}});
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.viesti.toStdString());
        UusiLasku();
        if (t.rivi)
            rivi(QString(), 0, 0);
        forms::seams::expectMessage(t.viesti);
        mnuSarjalaskuta(t.tapa);
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().back().title, "Sarjalaskutus");
        EXPECT_EQ(forms::seams::shownBoxes().back().buttons, forms::vbExclamation);
        EXPECT_TRUE(forms::seams::dialogsShown().isEmpty()) << "no card file asked";
        EXPECT_EQ(EraAjoKaynnissa, 0);
    }
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    // The per-customer run takes a row of 0,00: its price comes from the card.
    UusiLasku();
    rivi(QString(), 0, 0);
    selitteet(QString(), QString());
    aja(Asiakaskohtainen, QStringLiteral("Tallennettiin 2 laskua, numerot 1") + QChar(0x2013) + u'2');
    mnuSarjalaskuta(2);
    EXPECT_EQ(laskut().size(), 2);
}

TEST_F(Sarjalaskutus, TheClosingMessageCountsTheInvoicesAndJoinsRunsOfNumbers)
{
    const QString Tulosta = QStringLiteral(" toiminnolla Tiedosto|Tulosta eräajona.");
    const std::pair<QStringList, QString> tapaukset[] = {
        {{}, QStringLiteral("Yhtään laskua ei tallennettu.")},
        {{"7"}, QStringLiteral("Tallennettiin 1 lasku, numero 7. Voit tulostaa sen") + Tulosta},
        {{"3", "4", "5", "6"}, QStringLiteral("Tallennettiin 4 laskua, numerot 3–6. Voit tulostaa ne") + Tulosta},
        {{"3", "4", "9", "11", "12"},
         QStringLiteral("Tallennettiin 5 laskua, numerot 3–4, 9, 11–12. Voit tulostaa ne") + Tulosta},
        {{"9", "10"}, QStringLiteral("Tallennettiin 2 laskua, numerot 9–10. Voit tulostaa ne") + Tulosta},
    };
    for (const auto& [numerot, viesti] : tapaukset)
        EXPECT_EQ(SarjalaskutuksenLoppuviesti(numerot), viesti);
}

// Nothing made of it, the template typed stays for another card file.
TEST_F(Sarjalaskutus, AFileWithoutCustomersSavesNothingAndLeavesTheTemplate)
{
    kortisto({});
    pohja();
    LaskuaMuutettu = -1;
    forms::seams::expectMessage(Sama, forms::vbYes);
    forms::seams::nextFile(sarja());
    mnuSarjalaskuta(1);
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_EQ(lasku->datTuoterivit->Recordset().RecordCount(), 1);
    EXPECT_EQ(LaskuaMuutettu, -1);
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// Two workstations run the same serial run on one company folder at once:
// both counters start above the same largest number, yet every invoice
// gets a number of its own and nobody is asked about a number in use. Each
// run is longer than a group of saves, so the number lock passes between
// them at the groups' commits.
TEST_F(Sarjalaskutus, TwoProgramsRunningAtOnceGiveEveryInvoiceItsOwnNumberWithoutAsking)
{
    constexpr int Asiakkaita = 2 * TallennusryhmanKoko + 10;
    if (KaksiOhjelmaa::lapsena()) {
        YritysKansio = KaksiOhjelmaa::kansio();
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        NykyinenIstunto = QStringLiteral("1.3.2007 10:00:0") + (KaksiOhjelmaa::rooli() == QLatin1String("A") ? u'1' : u'2');
        pohja();
        forms::seams::expectMessage(Sama, forms::vbYes);
        forms::seams::nextFile(YritysKansio + QStringLiteral("sarja.zoc"));
        forms::seams::expectMessage(QStringLiteral("Tallennettiin ") + fe_LaskujaKappaletta(Asiakkaita));
        KaksiOhjelmaa::lahtoviiva();
        SarjalaskutaNyt(Sarjalaskutustapa::SamaSumma);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        return;
    }
    QList<Kortti> kortit;
    QList<QByteArray> numerot;
    for (int i = 1; i <= Asiakkaita; ++i)
        numerot << QByteArray::number(i);
    for (const QByteArray& n : numerot)
        kortit.append(Kortti{n.constData(), "Asiakas"});
    kortisto(kortit);

    KaksiOhjelmaa ohjelmat(yritysKansio());
    ohjelmat.odota();

    QStringList kaikki;
    for (int i = 1; i <= 2 * Asiakkaita; ++i)
        kaikki << QString::number(i);
    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)")), kaikki);
    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskunnumero FROM Reskontra ORDER BY Val(Laskunnumero)")), kaikki);
    const QStringList istunnot = sarake(QStringLiteral("SELECT DISTINCT Istunto FROM Laskuotsikot"));
    EXPECT_EQ(istunnot.size(), 2) << "both programs saved";
}

// Another workstation saves into another period of the company while a
// serial run goes on: between the run's groups the counter file they share
// moves past the run's counter, and the run's next invoice counts on past
// it rather than give those numbers again. The run starts past the counter
// as it found it (its own database is empty), and its own saves leave its
// numbering as it was.
TEST_F(Sarjalaskutus, NumbersAnotherPeriodGivesDuringTheRunAreNotGivenAgain)
{
    kortisto({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    pohja();
    const QString lsno = yritysKansio() + QStringLiteral("lsno.oma");
    se_KirjoitaYksiRivi(lsno, QStringLiteral("12"));
    int tallennuksia = 0;
    // Called in each save once it went into its group.
    TallennaUudetTuotteet.aseta([&](const std::optional<QString>&) {
        if (++tallennuksia != 1)
            return;
        // The first invoice in the file and its counter written; then the
        // other period's saves up to 40.
        PaataTallennusryhma();
        EXPECT_EQ(fe_LueYksiRivi(lsno), QStringLiteral("13"));
        se_KirjoitaYksiRivi(lsno, QStringLiteral("40"));
    });
    aja(Sama, QStringLiteral("Tallennettiin 3 laskua"));
    mnuSarjalaskuta(1);

    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskuntunniste)")),
              (QStringList{"13", "41", "42"}));
    EXPECT_EQ(fe_LueYksiRivi(lsno), QStringLiteral("42"));
}

// Another program reads the billing database past the wait (a report over
// the year) while a serial run saves: the group of saves whose commit it
// keeps waiting is taken back whole. The run goes on as after refused
// saves, gives those numbers again, and tells the truth: the closing
// message lists only the invoices in the file, a box names the customers
// left without one, and the number counter and the card figures (after
// the next opening) follow the invoices stored, each once.
TEST_F(Sarjalaskutus, AGroupTakenBackByAnotherProgramsLongReadIsNeitherCountedNorListedAndItsNumbersAreGivenAgain)
{
    if (toisenaTyoasemana())
        return;
    LyhytOdotus odotus;
    constexpr int Asiakkaita = TallennusryhmanKoko + 10;
    lisaaTuote(QStringLiteral("1"), 1000);
    QList<QByteArray> numerot, nimet;
    for (int i = 1; i <= Asiakkaita; ++i) {
        numerot << QByteArray::number(i);
        nimet << "Asiakas " + QByteArray::number(i);
    }
    QList<Kortti> kortit;
    for (int i = 0; i < Asiakkaita; ++i)
        kortit.append(Kortti{numerot[i].constData(), nimet[i].constData()});
    kortisto(kortit);
    pohja();

    ToinenTyoasema toinen(LaskutusTietokannanPolku, Lukko::Luku);
    int tallennuksia = 0;
    double edellinen = 0;
    // Called in each save once it went into its group.
    TallennaUudetTuotteet.aseta([&](const std::optional<QString>&) {
        const double numero = vb::Val(Ots1Tiedot[0][1].toStringOr());
        if (++tallennuksia == 2) {
            // The first two are in the file before the read begins.
            PaataTallennusryhma();
            toinen.lukitse();
        } else if (numero <= edellinen) {
            // A group was taken back and its numbers come again: the read
            // ends, and the rest go in.
            toinen.vapauta();
        }
        edellinen = numero;
    });
    forms::seams::expectMessage(Sama, forms::vbYes);
    forms::seams::nextFile(sarja());
    forms::seams::expectMessage(QStringLiteral("\n\nNäiden asiakkaiden laskuja ei tallennettu: Asiakas 3 (3), "));
    forms::seams::expectMessage(QStringLiteral("Tallennettiin "));
    mnuSarjalaskuta(1);
    toinen.vapauta();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(EraAjoKaynnissa, 0);

    // The numbers stored run from 1 without a gap; the customers without
    // an invoice are those from the third on, up to the group's end.
    const QStringList laskutetut =
        sarake(QStringLiteral("SELECT Asiakasnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)"));
    const int tallennettu = int(laskutetut.size());
    ASSERT_GE(tallennettu, 2 + 1);
    ASSERT_LT(tallennettu, Asiakkaita);
    QStringList kaikki;
    for (int i = 1; i <= tallennettu; ++i)
        kaikki << QString::number(i);
    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot ORDER BY Val(Laskunnumero)")), kaikki);
    EXPECT_EQ(sarake(QStringLiteral("SELECT Laskunnumero FROM Reskontra ORDER BY Val(Laskunnumero)")), kaikki);
    QStringList ilman;
    QStringList odotetut;
    for (int i = 1; i <= Asiakkaita; ++i) {
        const QString n = QString::number(i);
        if (!laskutetut.contains(n)) {
            ilman << QStringLiteral("Asiakas ") + n + QStringLiteral(" (") + n + u')';
            odotetut << n;
        }
    }
    ASSERT_EQ(ilman.size(), Asiakkaita - tallennettu);
    EXPECT_EQ(odotetut.first(), QStringLiteral("3"));
    EXPECT_EQ(odotetut.last(), QString::number(2 + ilman.size())) << "the customers of one group";
    const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes();
    ASSERT_EQ(ruudut.size(), 3);
    EXPECT_TRUE(ruudut[1].prompt.startsWith(QStringLiteral("Tiedostoa '"))) << ruudut[1].prompt.toStdString();
    EXPECT_TRUE(ruudut[1].prompt.endsWith(QStringLiteral("\n\nNäiden asiakkaiden laskuja ei tallennettu: ") +
                                          ilman.join(QStringLiteral(", ")) + u'.'))
        << ruudut[1].prompt.toStdString();
    EXPECT_EQ(ruudut[1].title, QStringLiteral("Tallenna lasku"));
    EXPECT_EQ(ruudut[2].prompt, SarjalaskutuksenLoppuviesti(kaikki));
    EXPECT_EQ(laskuri("lsno.oma"), QString::number(tallennettu));

    // The figures after the next opening: each stored invoice once.
    ASSERT_TRUE(LisaaKentatOtsikoihinNyt());
    EXPECT_EQ(sarake(QStringLiteral("SELECT Count(*) FROM Kirjaamattomat")), QStringList{"0"});
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Myyty kpl")), 2 * tallennettu);
    EXPECT_EQ(tuote(QStringLiteral("1"), QStringLiteral("Varastossa kpl")), 1000 - 2 * tallennettu);
    EXPECT_EQ(ostanut(QStringLiteral("2"), QStringLiteral("Ostanut kpl")), 2);
    EXPECT_TRUE(raportit.isEmpty());
}

// The multi-row run: rows of each customer from the dialog's lists and boxes.
class Monirivinen : public Sarjalaskutus {
protected:
    void SetUp() override
    {
        Sarjalaskutus::SetUp();
        jet::OpenDatabase(tuotekortisto())
            .Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta, ALVkoodi) VALUES ('100', "
                                    "'Huolto', 50, 22)"));
    }

    // Row i of the dialog: list fields and box constants by column
    // (0 product, 1 text, 2 quantity, 3 price, 4 VAT).
    struct Rivi {
        int i;
        QStringList listat;
        QStringList kentat;
    };
    void rivit_(const QList<Rivi>& maaritys, bool kortistoValitaan = true)
    {
        forms::seams::setModalDriver(QStringLiteral("frmSarjalaskutusMonirivinen"), [=](forms::Form& f) {
            auto& d = static_cast<frmSarjalaskutusMonirivinen&>(f);
            for (int i = 0; i < frmSarjalaskutusMonirivinen::Riveja; ++i) {
                forms::ComboBox* l[] = {d.lstTuoteno(i), d.lstSelite(i), d.lstMaara(i), d.lstAhinta(i),
                                        d.lstAlvPros(i)};
                forms::TextBox* k[] = {d.txtTuoteno(i), d.txtSelite(i), d.txtMaara(i), d.txtAhinta(i),
                                       d.txtAlvPros(i)};
                for (int s = 0; s < 5; ++s) {
                    l[s]->setText(QString());
                    k[s]->setText(QString());
                }
                for (const Rivi& r : maaritys) {
                    if (r.i != i)
                        continue;
                    for (int s = 0; s < 5; ++s) {
                        l[s]->setText(r.listat.value(s));
                        k[s]->setText(r.kentat.value(s));
                    }
                }
            }
            kuva(d, "sarjalaskutus", "frmSarjalaskutusMonirivinen");
            d.cmdOK->press();
        });
        if (kortistoValitaan)
            forms::seams::nextFile(sarja());
    }
};

TEST_F(Monirivinen, ADialogWithoutRowsIsRefusedBeforeTheCardFileAndAZeroRunIsTold)
{
    kortisto({{"1", "Aalto Oy", "1", 0, "", "", "0"}});
    rivit_({}, false);
    forms::seams::expectMessage(
        QStringLiteral("Yhdellekään riville ei ole annettu tietoja, joten sarjalaskutusta ei aloitettu."));
    UusiLasku();
    MuokataanTallennettua = -1;
    mnuSarjalaskutaMonirivinen();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(forms::seams::dialogsShown().isEmpty()) << "no card file asked";
    EXPECT_EQ(MuokataanTallennettua, -1) << "nothing started, nothing changed";
    MuokataanTallennettua = 0;
    // Rows that give every customer 0: the run says it saved nothing.
    rivit_({{0, {"", "", "Lisätieto1"}, {"", "Huolto", "", "5"}}});
    forms::seams::expectMessage(QStringLiteral("Yhtään laskua ei tallennettu."));
    mnuSarjalaskutaMonirivinen();
    EXPECT_TRUE(laskut().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Monirivinen, ProductDefaultsQuantityZeroAndNoInvoiceForAZeroGross)
{
    kortisto({{"1", "Aalto Oy", "1", 0, "", "", "2"}, {"2", "Berg Ab", "1", 0, "", "", "0"}});
    rivit_({{0, {}, {"100"}},
            {1, {"", "", "Lisätieto1"}, {"100", "Oma teksti", "", "", "0"}},
            {2, {"", "", "Lisätieto1"}, {"999", "", "", "5"}},
            {3, {"Numero", "", "Lisätieto1"}, {"", "", "", "1"}}});
    UusiLasku();
    forms::seams::expectMessage(QStringLiteral("Tallennettiin 1 lasku, numero 1."));
    mnuSarjalaskutaMonirivinen();
    EXPECT_EQ(laskut(), QStringList{"1|1|Aalto Oy|Katu 1|14 vrk netto|0||"}) << "customer 2's gross is 0";
    EXPECT_EQ(rivit(QStringLiteral("1")),
              (QStringList{"Huolto|0|50|0", "Oma teksti|2|50|100", "|2|5|10", "|2|1|2"}));
    EXPECT_EQ(sarake(QStringLiteral("SELECT Tuotenumero, [alv %] FROM Tuoterivit WHERE Laskunnumero = '1' ORDER BY "
                                    "Val(Järjestys)")),
              (QStringList{"100|22", "100|0", "999|0", "1|0"}));
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// A product card priced past the money range (stored before the register
// refused such prices, or brought in a card file) gives its customer no
// invoice, told after the run without a box during it; a card just inside
// the range is still invoiced.
TEST_F(Monirivinen, ACardPricedPastTheMoneyRangeRefusesItsCustomersInvoiceAndTheOthersAreInvoiced)
{
    jet::OpenDatabase(tuotekortisto())
        .Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Myyntihinta, ALVkoodi) VALUES ('200', "
                                "'Kallis', 1e308, 25.5), ('201', 'Yli', 922337203685478, 24), ('202', 'Raja', "
                                "922337203685477, 0)"));
    kortisto({{"1", "Aalto Oy", "1", 0, "", "", "200"},
              {"2", "Berg Ab", "1", 0, "", "", "201"},
              {"3", "Cee Ky", "1", 0, "", "", "202"}});
    // One row of the product the customer's card names.
    rivit_({{0, {"Lisätieto1"}, {"", "", "1"}}});
    UusiLasku();
    forms::seams::expectMessage(QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla "
                                               "enintään 922 337 203 685 477.\n\nNäiden asiakkaiden laskuja ei "
                                               "tallennettu: Aalto Oy (1), tuote 200; Berg Ab (2), tuote 201."));
    forms::seams::expectMessage(QStringLiteral("Tallennettiin 1 lasku, numero 1."));
    mnuSarjalaskutaMonirivinen();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(laskut(), QStringList{"1|3|Cee Ky|Katu 3|14 vrk netto|0||"});
    EXPECT_EQ(rivit(QStringLiteral("1")), QStringList{"Raja|1|922337203685477|922337203685477"});
    EXPECT_EQ(sarake(QStringLiteral("SELECT Count(*) FROM Tuoterivit WHERE Tuotenumero IN ('200', '201') OR "
                                    "Laskunnumero <> '1'")),
              QStringList{"0"});
    EXPECT_EQ(sarake(QStringLiteral("SELECT Count(*) FROM Reskontra WHERE Laskunnumero <> '1'")),
              QStringList{"0"});
    EXPECT_EQ(EraAjoKaynnissa, 0);
    EXPECT_TRUE(raportit.isEmpty());
}

// The runs that number their invoices by their own counter, one after the
// other on one company folder: the two serial runs and the instalment run,
// each for the two customers of the card file.
class Numeroivat : public Monirivinen {
protected:
    void SetUp() override
    {
        Monirivinen::SetUp();
        se_KytkeOsamaksulaskutus();
    }

    struct Ajo {
        const char* nimi;
        int laskuja;
        // Whether it ends with a closing message (the serial runs).
        bool loppuviesti;
        // Runs it, its questions answered; `lopuksi` the boxes expected
        // once it has started.
        std::function<void(const QStringList& lopuksi)> aja;
    };
    QList<Ajo> ajot()
    {
        const auto odotetaan = [](const QStringList& lopuksi) {
            for (const QString& viesti : lopuksi)
                forms::seams::expectMessage(viesti);
        };
        return {
            {"the same sum", 2, true,
             [=, this](const QStringList& lopuksi) {
                 pohja();
                 forms::seams::expectMessage(Sama, forms::vbYes);
                 forms::seams::nextFile(sarja());
                 odotetaan(lopuksi);
                 mnuSarjalaskuta(1);
             }},
            {"the multi-row run", 2, true,
             [=, this](const QStringList& lopuksi) {
                 rivit_({{0, {}, {"100", "", "1"}}});
                 UusiLasku();
                 odotetaan(lopuksi);
                 mnuSarjalaskutaMonirivinen();
             }},
            {"the instalment run", 6, false,
             [=, this](const QStringList& lopuksi) {
                 forms::seams::setModalDriver(QStringLiteral("frmOsamaksu1"), [](forms::Form& f) {
                     auto& d = static_cast<frmOsamaksu1&>(f);
                     leasingSuunnitelma(d);
                     d.optTuoterivit2->setValue(true);
                     d.cmdJatka->press();
                 });
                 forms::seams::setModalDriver(QStringLiteral("frmOsamaksu2"), [this](forms::Form& f) {
                     auto& d = static_cast<frmOsamaksu2&>(f);
                     d.optKaikille->setValue(true);
                     d.txtAsiakaskortisto->setText(sarja());
                     d.cmdLuo->press();
                 });
                 UusiLasku();
                 forms::seams::expectMessage(QStringLiteral("Asiakasnumero on tyhjä."), forms::vbYes);
                 odotetaan(lopuksi);
                 OsamaksulaskutusNyt();
             }},
        };
    }

    // The company's numbers in the billing databases, in order.
    static QStringList numerot(const QStringList& kannat)
    {
        QStringList kaikki;
        for (const QString& kanta : kannat)
            kaikki << kyselynRivit(kanta, QStringLiteral("SELECT Laskunnumero FROM Laskuotsikot"));
        std::sort(kaikki.begin(), kaikki.end(),
                  [](const QString& a, const QString& b) { return vb::Val(a) < vb::Val(b); });
        return kaikki;
    }
};

// Two periods of one company (two billing databases of one folder, one
// counter file), one after the other: a run in the old period, the first
// run of the new one, then the old period's again. Each starts past the
// company's counter, so neither gives a number the other period has given.
TEST_F(Numeroivat, ARunInEitherPeriodStartsPastTheNumbersTheOtherPeriodGave)
{
    kortisto({{"1", "Aalto Oy"}, {"2", "Berg Ab"}});
    const QString vanha = LaskutusTietokannanPolku;
    int kausia = 0;
    for (const Ajo& a : ajot()) {
        SCOPED_TRACE(a.nimi);
        // A company of its own: the old period empty, a new one, no counter.
        jet::Database db = jet::OpenDatabase(vanha);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
        QFile::remove(yritysKansio() + QStringLiteral("lsno.oma"));
        const QString uusi = yritysKansio() + QStringLiteral("laskut2027-") + QString::number(++kausia) +
                             QStringLiteral(".zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(uusi));

        int annettu = 0;
        for (const QString& kanta : {vanha, uusi, vanha}) {
            SCOPED_TRACE(kanta.toStdString());
            LaskutusTietokannanPolku = kanta;
            a.aja(a.loppuviesti ? QStringList{QStringLiteral("Tallennettiin ") + fe_LaskujaKappaletta(a.laskuja)}
                                : QStringList{});
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            annettu += a.laskuja;
            QStringList odotetut;
            for (int i = 1; i <= annettu; ++i)
                odotetut << QString::number(i);
            EXPECT_EQ(numerot({vanha, uusi}), odotetut);
            EXPECT_EQ(laskuri("lsno.oma"), QString::number(annettu));
        }
        LaskutusTietokannanPolku = vanha;
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// A run killed between its group's two writes, the counter and the commit,
// as a workstation whose power goes: the next save in another period of
// the company gives none of the numbers the run stored, and the counter is
// never behind a number stored. The group's numbers are left a gap at most.
TEST_F(Numeroivat, ARunKilledBetweenItsCounterAndItsCommitLeavesNoNumberToBeGivenTwice)
{
    kortisto({{"1", "Aalto Oy"}, {"2", "Berg Ab"}});
    const QList<Ajo> kaikki = ajot();
    if (const QString kansio = katkaistavana(); !kansio.isEmpty()) {
        YritysKansio = kansio;
        LaskutusTietokannanPolku = YritysKansio + QStringLiteral("laskut.zeb");
        se_AsetaRyhmanLaskurienKuuntelija([] { odotaTappoa(); });
        kaikki[qEnvironmentVariableIntValue("KOLVEK_AJO")].aja({});
        ADD_FAILURE() << "the run's group never came between its writes";
        return;
    }
    const QString vanha = LaskutusTietokannanPolku;
    for (int ajo = 0; ajo < kaikki.size(); ++ajo) {
        SCOPED_TRACE(kaikki[ajo].nimi);
        jet::Database db = jet::OpenDatabase(vanha);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "ALV-erittely", "Reskontra"})
            db.Execute(QStringLiteral("DELETE * FROM [") + QString::fromUtf8(taulu) + u']');
        db.Close();
        QFile::remove(yritysKansio() + QStringLiteral("lsno.oma"));
        const QString uusi = yritysKansio() + QStringLiteral("laskut2027-") + QString::number(ajo) +
                             QStringLiteral(".zeb");
        ASSERT_TRUE(LuoSaveTietokantaNyt(uusi));
        ASSERT_NO_FATAL_FAILURE(
            tapaKunOdottaa(yritysKansio(), {{QStringLiteral("KOLVEK_AJO"), QString::number(ajo)}}));

        // A typed save in the other period.
        LaskutusTietokannanPolku = uusi;
        UusiLasku();
        rivi(QString(), 1, 12.20);
        summat(12.20, 12.20);
        TallennaLaskuNyt();
        LaskutusTietokannanPolku = vanha;
        ASSERT_EQ(TallennusPeruttu, 0);

        const QStringList annetut = numerot({vanha, uusi});
        EXPECT_EQ(QSet<QString>(annetut.begin(), annetut.end()).size(), annetut.size())
            << annetut.join(u',').toStdString();
        ASSERT_FALSE(annetut.isEmpty());
        EXPECT_GE(vb::Val(laskuri("lsno.oma")), vb::Val(annetut.last()));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

// Another workstation keeps the company's numbers past the wait (its import
// of a long file): the run stops, and says so in a box in words once it has
// ended; nothing goes to the problem window and nothing is saved. The
// serial runs then tell what they saved, as at any end.
TEST_F(Numeroivat, ARunThatCannotHaveTheNumbersStopsAndSaysSoInABox)
{
    if (const QString numerot = Lukonpitaja::lapsena(); !numerot.isEmpty()) {
        const std::unique_ptr<vb::LockFile> lukko = fe_VaraaTyotiedosto(numerot);
        ASSERT_NE(lukko, nullptr);
        Lukonpitaja::pida();
        return;
    }
    kortisto({{"1", "Aalto Oy"}, {"2", "Berg Ab"}});
    Lukonpitaja toinen(fe_Numerolukko());
    ASSERT_TRUE(toinen.lukossa()) << toinen.tuloste().toStdString();
    // The wait for the numbers made short.
    const struct Odotus {
        int ennen = se_AsetaNumerolukonOdotus(200);
        ~Odotus() { se_AsetaNumerolukonOdotus(ennen); }
    } odotus;
    const QString lukossa = QStringLiteral("Toinen työasema tallentaa parhaillaan laskuja tämän yrityksen "
                                           "laskunumeroilla.\n\n");
    for (const Ajo& a : ajot()) {
        SCOPED_TRACE(a.nimi);
        const QString otsikko = a.loppuviesti ? QStringLiteral("Sarjalaskutus") : QStringLiteral("Osamaksulaskutus");
        const QString laatikko =
            lukossa + (a.loppuviesti ? QStringLiteral("Sarjalaskutus keskeytettiin.")
                                     : QStringLiteral("Osamaksulaskutus keskeytettiin. Jo tallennetut laskut jäivät "
                                                      "tallennetuiksi.")) +
            QStringLiteral(" Yritä hetken kuluttua uudelleen.");
        QStringList lopuksi{laatikko};
        if (a.loppuviesti)
            lopuksi << QStringLiteral("Yhtään laskua ei tallennettu.");
        const qsizetype ennen = forms::seams::shownBoxes().size();
        a.aja(lopuksi);

        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const QList<forms::seams::ShownBox> ruudut = forms::seams::shownBoxes().mid(ennen);
        const auto kerrottu = std::find_if(ruudut.begin(), ruudut.end(),
                                           [&](const auto& r) { return r.prompt == laatikko; });
        ASSERT_NE(kerrottu, ruudut.end());
        EXPECT_EQ(kerrottu->title, otsikko);
        EXPECT_EQ(kerrottu->buttons, forms::vbExclamation);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(EraAjoKaynnissa, 0);
        EXPECT_TRUE(laskut().isEmpty());
    }
    toinen.loppuun();
}

} // namespace
