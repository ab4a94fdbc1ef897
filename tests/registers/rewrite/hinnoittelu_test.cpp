// Re-pricing on a real product register through the row view's entry and
// the real dialog: the base, the factor, the rounding, the three row
// sources, the refusals, cancelling, the one transaction and the views.

#include "registers/rewrite/hinnoittelu.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/constants.h"
#include "platform/jet/database.h"
#include "platform/runtime/numbers.h"
#include "registers/browse/frmSelaustila.h"
#include "registers/rewrite/frmHinnoittaminen.h"
#include "registers/rowview/frmRivitila.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/state/koukut.h"

#include "../modes/kortistotilatesti.h"

#include <QFile>
#include <sqlite3.h>

using namespace kolvek;

namespace {

// A product card as the tests write it. The prices and the group are variants because a column can
// be Null as well as a number or a text, and the pricing treats these differently.
struct Tuote {
    const char* numero;
    const char* nimike;
    vb::Variant ostohinta;
    vb::Variant myyntihinta;
    vb::Variant ryhma;
};

const vb::Variant Null = vb::Variant::Null();

// The literals are UTF-8, hence the explicit conversion. t("") gives a text of no length, which is
// not the same as Null; the group test depends on that difference.
vb::Variant t(const char* teksti)
{
    return vb::Variant(QString::fromUtf8(teksti));
}

// What the test does in the dialog before "&OK".
using Valinnat = std::function<void(frmHinnoittaminen&)>;

// The fixture behind the dialog tests. A test calls rekisteri first, then hinnoittele, which
// stores a driver for the modal dialog and enters through RivitilaHinnoita, and finally hinnat to
// see what was written. The driver runs inside that entry call, so what it learns of the message
// box is carried out in the fields kysymys, otsikko and kuvake.
class Hinnoittelu : public testtuki::KortistotilaTesti {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the two hookups below build on it.
        KortistotilaTesti::SetUp();
        se_KytkeRivitoiminnot();
        se_KytkeHinnoittelu();
    }

    void TearDown() override
    {
        // The stored driver captures this fixture, and the drivers of some tests capture locals by
        // reference, so it is removed before the base fixture is taken down.
        forms::seams::clearModalDriver(QStringLiteral("frmHinnoittaminen"));
        KortistotilaTesti::TearDown();
    }

    // A product register of the products, taken into use in its three
    // windows.
    void rekisteri(const QList<Tuote>& tuotteet)
    {
        // The register is created with no cards of its own, so the products inserted below are the
        // whole table and a test can compare the full list of prices.
        polku = kortisto(QStringLiteral("tuote"), 0);
        jet::Database db = jet::OpenDatabase(polku);
        // Bound parameters carry Null, an empty group and a group such as O'Neil into the table
        // unchanged, with no quoting to get wrong here.
        for (const Tuote& p : tuotteet)
            db.Execute(QStringLiteral("INSERT INTO Tuotteet (Tuotenumero, Nimike, Ostohinta, Myyntihinta, Tuoteryhmä) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       {t(p.numero), t(p.nimike), p.ostohinta, p.myyntihinta, p.ryhma});
        db.Close();
        // A failed ASSERT leaves just this helper, not the test that called it; the test would go
        // on to its own expectations.
        ASSERT_TRUE(KaynnistaTuotekortisto(polku, 0));
    }

    // The sales prices by product number, in table order.
    QStringList hinnat() const
    {
        // The prices are read from the file and not from the windows' record set, so they show
        // what was really stored. A row comes back as number and price, such as "102|4,16" with a
        // decimal comma, and a Null price as "102|<Null>".
        return rivit(polku, QStringLiteral("SELECT Tuotenumero, Myyntihinta FROM Tuotteet"));
    }

    // The dialog driven: the choices made, "&OK" pressed and the question
    // answered (vbYes or vbNo); after No the dialog is cancelled.
    void hinnoittele(const Valinnat& valinnat, int vastaus = forms::vbYes)
    {
        // The arguments are captured by copy, since the stored driver can outlive this call and
        // would otherwise refer to parameters that are gone.
        forms::seams::setModalDriver(QStringLiteral("frmHinnoittaminen"), [=, this](forms::Form& f) {
            auto& d = static_cast<frmHinnoittaminen&>(f);
            valinnat(d);
            // The answer has to be waiting before the button is pressed: the question is shown and
            // answered inside press().
            forms::seams::expectMessage(QStringLiteral("Aloitetaanko"), vastaus);
            d.cmdOK->press();
            // The question is the latest box, because boxes of earlier presses may still be in the
            // list. With no box at all the fields are emptied, as last() must not be called on an
            // empty list and a text from an earlier run would mislead.
            kysymys = forms::seams::shownBoxes().isEmpty() ? QString() : forms::seams::shownBoxes().last().prompt;
            kuvake = forms::seams::shownBoxes().isEmpty() ? 0 : forms::seams::shownBoxes().last().buttons;
            otsikko = forms::seams::shownBoxes().isEmpty() ? QString() : forms::seams::shownBoxes().last().title;
            // OK followed by Yes ends the dialog by itself. After No it is still open, so the
            // driver has to cancel it, or the modal call below would not return.
            if (vastaus != forms::vbYes) {
                EXPECT_TRUE(d.isVisible());
                d.cmdPeruuta->press();
            }
        });
        // The driver must be in place before this call. When it returns, the dialog has been
        // answered and the run is over, so tests can check the prices at once.
        RivitilaHinnoita();
    }

    // Fills in the condition as a user would: the source, the field, the operator and the value.
    // It is static so that the captureless lambdas in the tables of cases can call it.
    static void ehto(frmHinnoittaminen& d, const QString& kentta, const QString& operaattori, const QString& arvo)
    {
        d.optEhto->setValue(true);
        int i = 0;
        // The field is looked up by its whole name. If it is not there, i ends equal to
        // listCount(), which the assertion catches before the index is used.
        while (i < d.lstKentta->listCount() && d.lstKentta->list(i) != kentta)
            ++i;
        ASSERT_LT(i, d.lstKentta->listCount()) << kentta.toStdString();
        d.lstKentta->setListIndex(i);
        d.lstOperaattori->setListIndex(d.lstOperaattori->findText(operaattori));
        // Several operators begin alike ("<", "<=" and "<>"), so the chosen text is read back to
        // prove that the very one asked for was found.
        ASSERT_EQ(d.lstOperaattori->text(), operaattori);
        d.txtEhto->setText(arvo);
    }

    // Path of the register made last by rekisteri; hinnat reads from it, and the failure test
    // opens it directly.
    QString polku;
    QString kysymys;
    QString otsikko;
    // The whole buttons value of the box, not the icon alone: it is compared with vbYesNo and
    // vbInformation together.
    int kuvake = 0;
};

TEST_F(Hinnoittelu, TheDialogOpensWithFactorOneThePurchasePriceNoRoundingAndAllProducts)
{
    rekisteri({{"100", "Ruuvi", vb::Variant(10.0), Null, Null}});
    // Set by the driver. The expectations inside the driver would pass unnoticed if the dialog
    // never opened, so the test checks at the end that this is no longer null.
    frmHinnoittaminen* nahty = nullptr;
    forms::seams::setModalDriver(QStringLiteral("frmHinnoittaminen"), [&](forms::Form& f) {
        auto& d = static_cast<frmHinnoittaminen&>(f);
        nahty = &d;
        EXPECT_EQ(d.caption(), QStringLiteral("Hinnoittaminen"));
        EXPECT_EQ(d.txtKerroin->text(), QStringLiteral("1"));
        EXPECT_TRUE(d.optOstohinta->value());
        EXPECT_TRUE(d.optKaikki->value());
        // The count is asserted before the rows are read by position. The positions are not in
        // order of precision: 0 leaves the price alone, 1 keeps one decimal, 2 gives a whole
        // number and 3 keeps two decimals. The same numbers go to fe_PyoristaHinnoiteltu.
        ASSERT_EQ(d.lstPyoristys->listCount(), 4);
        EXPECT_EQ(d.lstPyoristys->listIndex(), 0);
        EXPECT_EQ(d.lstPyoristys->text(), QStringLiteral("ei pyöristetä (esim. 13.312435)"));
        EXPECT_EQ(d.lstPyoristys->list(1), QStringLiteral("1 desimaalin tarkkuus (esim. 13.30)"));
        EXPECT_EQ(d.lstPyoristys->list(2), QStringLiteral("kokonaisluku (esim. 13.00)"));
        EXPECT_EQ(d.lstPyoristys->list(3), QStringLiteral("2 desimaalin tarkkuus (esim. 13.31)"));
        QStringList operaattorit;
        for (int i = 0; i < d.lstOperaattori->listCount(); ++i)
            operaattorit << d.lstOperaattori->list(i);
        EXPECT_EQ(operaattorit, (QStringList{"=", "alkaa", "sisältää", ">", ">=", "<", "<=", "<>"}));
        EXPECT_EQ(d.lstOperaattori->listIndex(), 0);
        // Every field of the register, the first chosen.
        EXPECT_EQ(d.lstKentta->listCount(), KortistoRs.Fields().Count());
        EXPECT_EQ(d.lstKentta->listIndex(), 0);
        EXPECT_EQ(d.lstKentta->text(), KortistoRs.Fields().Item(0).Name());
        EXPECT_EQ(d.lblTulos->caption(), QStringLiteral("sijoitetaan tulos myyntihintaan"));
        kuva(&d, QStringLiteral("frmHinnoittaminen"));
        d.cmdPeruuta->press();
    });
    RivitilaHinnoita();
    ASSERT_NE(nahty, nullptr);
    EXPECT_EQ(hinnat(), QStringList{"100|<Null>"});
}

// The Part's edge cases of the base, the factor and the roundings, with
// the six lines of the question.
TEST_F(Hinnoittelu, TheBaseTimesTheFactorIsRoundedAsChosenAndAZeroPriceLeavesTheCard)
{
    // One run on a register of its own. The products are given before the run and the expected
    // rows after it.
    struct Tapaus {
        const char* nimi;
        // True takes the purchase price as the base, false the present sales price.
        bool ostohinta;
        const char* kerroin;
        // Position in the list of roundings, not a number of decimals.
        int pyoristys;
        QList<Tuote> tuotteet;
        QStringList jalkeen;
        // The full text of the question, or nullptr where the case does not compare it.
        const char* kysymys;
    };
    // In the first case 10 × 1,25 = 12,5 and 3,33 × 1,25 = 4,1625, which rounds to 4,16; card 101
    // has no purchase price and keeps its 8. In the third, " 1.1 " is read as 1,1 and 10,04 × 1,1
    // = 11,044 becomes 11,0, shown as 11. The last keeps all the decimals of 1,23456 × 2.
    const Tapaus tapaukset[] = {
        {"factor 1,25 on the purchase price to the cent", true, "1,25", 3,
         {{"100", "A", vb::Variant(10.0), vb::Variant(7.0), Null},
          {"101", "B", Null, vb::Variant(8.0), Null},
          {"102", "C", vb::Variant(3.33), Null, Null}},
         {"100|12,5", "101|8", "102|4,16"},
         "Muutetaan myyntihinta kertomalla \nostohinta\nkertoimella 1,25 \npyöristys:2 desimaalin tarkkuus "
         "(esim. 13.31)\nrajaus: kaikki tuotteet\nAloitetaanko"},
        {"whole numbers from the sales price", false, "1", 2,
         {{"100", "A", Null, vb::Variant(13.5), Null}, {"101", "B", Null, vb::Variant(13.49), Null}},
         {"100|14", "101|13"},
         "Muutetaan myyntihinta kertomalla \nmyyntihinta\nkertoimella 1 \npyöristys:kokonaisluku (esim. 13.00)\n"
         "rajaus: kaikki tuotteet\nAloitetaanko"},
        {"ten cents, blanks and a point in the factor", false, " 1.1 ", 1,
         {{"100", "A", Null, vb::Variant(10.04), Null}},
         {"100|11"},
         nullptr},
        {"no rounding", true, "2", 0,
         {{"100", "A", vb::Variant(1.23456), Null, Null}},
         {"100|2,46912"},
         nullptr},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        rekisteri(c.tuotteet);
        hinnoittele([&](frmHinnoittaminen& d) {
            (c.ostohinta ? d.optOstohinta : d.optMyyntihinta)->setValue(true);
            d.txtKerroin->setText(QString::fromUtf8(c.kerroin));
            d.lstPyoristys->setListIndex(c.pyoristys);
        });
        EXPECT_EQ(hinnat(), c.jalkeen);
        if (c.kysymys) {
            EXPECT_EQ(kysymys, QString::fromUtf8(c.kysymys));
        }
        EXPECT_EQ(otsikko, QStringLiteral("Hinnoittaminen"));
        EXPECT_EQ(kuvake, forms::vbYesNo | forms::vbInformation);
        // After OK the dialog is hidden and holds its choices. Unloading it makes the next case
        // start from the defaults, among them all products as the row source.
        forms::Unload(&forms::get<frmHinnoittaminen>());
    }
}

TEST_F(Hinnoittelu, TheGroupAndTheConditionChooseTheProducts)
{
    // The sales prices all start as Null, so a number afterwards marks a card that was chosen.
    // With factor 2 on the purchase price the four cards would become 2, 4, 6 and 8. Card 100 has
    // an empty group and card 101 a Null one.
    const QList<Tuote> tuotteet = {
        {"100", "Ruuvi 5 mm", vb::Variant(1.0), Null, t("")},
        {"101", "Ruuvimeisseli", vb::Variant(2.0), Null, Null},
        {"102", "Mutteri", vb::Variant(3.0), Null, t("O'Neil")},
        {"103", "Iso ruuvi", vb::Variant(4.0), Null, t("rauta")},
    };
    struct Tapaus {
        const char* nimi;
        Valinnat valinnat;
        QStringList jalkeen;
        // The line of the question that tells the user which products are taken.
        const char* rajaus;
    };
    // "Iso ruuvi" does not begin with the word, so card 103 is left out by "alkaa" and taken by
    // "sisältää". The search for "ruuvi" also finds "Ruuvi 5 mm": case makes no difference. The
    // comparison >= 3 includes card 102, whose purchase price is exactly 3.
    const Tapaus tapaukset[] = {
        {"an empty group is an empty text, not Null",
         [](frmHinnoittaminen& d) {
             d.optTuoteryhma->setValue(true);
             d.txtTuoteryhma->setText(QString());
         },
         {"100|2", "101|<Null>", "102|<Null>", "103|<Null>"}, "rajaus: tuoteryhmä = "},
        {"a group with an apostrophe",
         [](frmHinnoittaminen& d) {
             d.optTuoteryhma->setValue(true);
             d.txtTuoteryhma->setText(QStringLiteral("O'Neil"));
         },
         {"100|<Null>", "101|<Null>", "102|6", "103|<Null>"}, "rajaus: tuoteryhmä = O'Neil"},
        {"names beginning with the word",
         [](frmHinnoittaminen& d) { ehto(d, QStringLiteral("Nimike"), QStringLiteral("alkaa"), QStringLiteral("Ruuvi")); },
         {"100|2", "101|4", "102|<Null>", "103|<Null>"}, "rajaus: Nimike alkaa Ruuvi"},
        {"names holding the word",
         [](frmHinnoittaminen& d) { ehto(d, QStringLiteral("Nimike"), QStringLiteral("sisältää"), QStringLiteral("ruuvi")); },
         {"100|2", "101|4", "102|<Null>", "103|8"}, "rajaus: Nimike sisältää ruuvi"},
        {"a number field compared with a number",
         [](frmHinnoittaminen& d) { ehto(d, QStringLiteral("Ostohinta"), QStringLiteral(">="), QStringLiteral("3")); },
         {"100|<Null>", "101|<Null>", "102|6", "103|8"}, "rajaus: Ostohinta >= 3"},
        {"a text field compared with a quoted text",
         [](frmHinnoittaminen& d) { ehto(d, QStringLiteral("Tuotenumero"), QStringLiteral("<>"), QStringLiteral("101")); },
         {"100|2", "101|<Null>", "102|6", "103|8"}, "rajaus: Tuotenumero <> 101"},
    };
    for (const Tapaus& c : tapaukset) {
        SCOPED_TRACE(c.nimi);
        rekisteri(tuotteet);
        hinnoittele([&](frmHinnoittaminen& d) {
            // The base is not set here; it is the purchase price because the dialog was unloaded
            // after the previous case.
            d.txtKerroin->setText(QStringLiteral("2"));
            c.valinnat(d);
        });
        EXPECT_EQ(hinnat(), c.jalkeen);
        // The line breaks on both sides pin the whole line. Without the one after it, the empty
        // group's "rajaus: tuoteryhmä = " would also be found in a question that names a group.
        EXPECT_TRUE(kysymys.contains(QLatin1Char('\n') + QString::fromUtf8(c.rajaus) + QStringLiteral("\nAloitetaanko")))
            << kysymys.toStdString();
        forms::Unload(&forms::get<frmHinnoittaminen>());
    }
}

// The condition's value reaches the statement only quoted or as a number.
TEST(HinnoittelunEhto, TheValueIsQuotedOrACheckedNumber)
{
    struct Tapaus {
        const char* kentta;
        // The field's type decides the form of the value: text and memo fields get a quoted text,
        // number fields a bare number.
        int tyyppi;
        const char* operaattori;
        const char* arvo;
        const char* ehto;
    };
    // "alkaa" puts the wildcard * after the value and "sisältää" on both sides. An apostrophe is
    // doubled, so O'Neil becomes 'O''Neil' and a value that looks like more SQL stays one text.
    const Tapaus tapaukset[] = {
        {"Nimike", jet::dbText, "alkaa", "Ruuvi", "[Nimike] LIKE 'Ruuvi*'"},
        {"Nimike", jet::dbText, "sisältää", "O'Neil", "[Nimike] LIKE '*O''Neil*'"},
        {"Nimike", jet::dbText, "=", "x' OR 'a'='a", "[Nimike] = 'x'' OR ''a''=''a'"},
        {"Lisätieto", jet::dbMemo, "<>", "a", "[Lisätieto] <> 'a'"},
        {"Ostohinta", jet::dbDouble, ">=", "3.5", "[Ostohinta] >= 3.5"},
        {"Ostohinta", jet::dbDouble, "<", "-2", "[Ostohinta] < -2"},
        {"Kpl", jet::dbLong, "=", "7", "[Kpl] = 7"},
    };
    for (const Tapaus& c : tapaukset)
        EXPECT_EQ(fe_HinnoittelunEhto(QString::fromUtf8(c.kentta), c.tyyppi, QString::fromUtf8(c.operaattori),
                                      QString::fromUtf8(c.arvo)),
                  QString::fromUtf8(c.ehto));
    // The value must be a number as a whole. "3 OR 1=1" begins with one and is still refused, as
    // is an empty value; the refusal is a thrown vb::Error and not an empty condition, which could
    // take in the entire register.
    for (const char* arvo : {"3 OR 1=1", "abc", ""}) {
        SCOPED_TRACE(arvo);
        EXPECT_THROW(fe_HinnoittelunEhto(QStringLiteral("Ostohinta"), jet::dbDouble, QStringLiteral("="),
                                         QString::fromUtf8(arvo)),
                     vb::Error);
    }
}

TEST(HinnoittelunPyoristys, TheListPositionChoosesTheRounding)
{
    struct Tapaus {
        double hinta;
        int pyoristys;
        double tulos;
    };
    // Halves go upwards, not away from zero: 13.5 gives 14 but -13.5 gives -13. The price 2.675 is
    // held in binary as slightly less than that, and must still round to 2.68 as a user would
    // expect.
    const Tapaus tapaukset[] = {
        {13.312435, 0, 13.312435}, {13.25, 1, 13.3}, {13.24, 1, 13.2}, {13.5, 2, 14},   {13.49, 2, 13},
        {-13.5, 2, -13},           {13.315, 3, 13.32}, {2.675, 3, 2.68}, {13.314, 3, 13.31},
    };
    // Tenths and cents have no exact binary form, so the comparison allows a difference in the
    // last bits.
    for (const Tapaus& c : tapaukset)
        EXPECT_DOUBLE_EQ(fe_PyoristaHinnoiteltu(c.hinta, c.pyoristys), c.tulos) << c.hinta << " " << c.pyoristys;
}

TEST_F(Hinnoittelu, AFactorOfZeroOrNoNumberIsRefusedAndTheFocusGoesToTheFactor)
{
    rekisteri({{"100", "A", vb::Variant(10.0), vb::Variant(5.0), Null}});
    forms::seams::setModalDriver(QStringLiteral("frmHinnoittaminen"), [&](forms::Form& f) {
        auto& d = static_cast<frmHinnoittaminen&>(f);
        // "0,00" is zero written with a decimal comma, so the refusal depends on the number and
        // not on how the text looks.
        for (const char* kerroin : {"0", "abc", "", "0,00"}) {
            SCOPED_TRACE(kerroin);
            d.txtKerroin->setText(QString::fromUtf8(kerroin));
            // The focus is moved away first; otherwise the check below could pass simply because
            // it had stayed in the factor from the round before.
            d.cmdOK->setFocus();
            forms::seams::expectMessage(QStringLiteral("Anna kerroin"));
            d.cmdOK->press();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.activeControl(), static_cast<forms::Control*>(d.txtKerroin));
        }
        // A refusal leaves the dialog open, so the test has to cancel it for RivitilaHinnoita to
        // return.
        d.cmdPeruuta->press();
    });
    RivitilaHinnoita();
    EXPECT_EQ(hinnat(), QStringList{"100|5"});
}

TEST_F(Hinnoittelu, NoToTheQuestionKeepsTheDialogOpenAndCancellingChangesNothing)
{
    rekisteri({{"100", "A", vb::Variant(10.0), vb::Variant(5.0), Null}});
    hinnoittele([](frmHinnoittaminen& d) { d.txtKerroin->setText(QStringLiteral("3")); }, forms::vbNo);
    EXPECT_EQ(hinnat(), QStringList{"100|5"});
    // -1 marks a cancelled dialog. It is left by the Peruuta that the driver presses after the No.
    EXPECT_EQ(Peruttu, -1);
}

// Hidden, not unloaded: the next opening shows the choices of the last.
TEST_F(Hinnoittelu, TheChoicesHoldUntilTheWindowIsUnloaded)
{
    rekisteri({{"100", "A", vb::Variant(10.0), vb::Variant(5.0), Null}});
    // The base is the sales price here, so the two runs build on one another: 5 × 2 = 10 and then
    // 10 × 2 = 20.
    hinnoittele([](frmHinnoittaminen& d) {
        d.optMyyntihinta->setValue(true);
        d.txtKerroin->setText(QStringLiteral("2"));
        d.lstPyoristys->setListIndex(3);
        ehto(d, QStringLiteral("Nimike"), QStringLiteral("alkaa"), QStringLiteral("A"));
    });
    EXPECT_EQ(hinnat(), QStringList{"100|10"});
    EXPECT_NE(forms::findForm(QStringLiteral("frmHinnoittaminen")), nullptr);
    // This driver sets nothing. The price of 20 below shows that the remembered choices are used
    // in the run as well as shown.
    hinnoittele([](frmHinnoittaminen& d) {
        EXPECT_TRUE(d.optMyyntihinta->value());
        EXPECT_EQ(d.txtKerroin->text(), QStringLiteral("2"));
        EXPECT_EQ(d.lstPyoristys->listIndex(), 3);
        EXPECT_TRUE(d.optEhto->value());
        EXPECT_EQ(d.lstKentta->text(), QStringLiteral("Nimike"));
        EXPECT_EQ(d.lstOperaattori->text(), QStringLiteral("alkaa"));
        EXPECT_EQ(d.txtEhto->text(), QStringLiteral("A"));
    });
    EXPECT_EQ(hinnat(), QStringList{"100|20"});
    // Nothing of the dialog went to a file of the company.
    EXPECT_FALSE(QDir(yritysKansio()).entryList({QStringLiteral("*hinn*")}).size());
    forms::Unload(&forms::get<frmHinnoittaminen>());
    // Answered with No, so that this opening serves to read the defaults and changes no price.
    hinnoittele([](frmHinnoittaminen& d) {
        EXPECT_EQ(d.txtKerroin->text(), QStringLiteral("1"));
        EXPECT_TRUE(d.optOstohinta->value());
        EXPECT_TRUE(d.optKaikki->value());
    }, forms::vbNo);
}

TEST_F(Hinnoittelu, BothViewsShowTheNewPrices)
{
    rekisteri({{"100", "A", vb::Variant(10.0), vb::Variant(5.0), Null}, {"101", "B", vb::Variant(4.0), Null, Null}});
    frmRivitila& rivit = forms::get<frmRivitila>();
    frmSelaustila& selaus = forms::get<frmSelaustila>();
    // The set is left on the second card before the run. The checks below find it on the first,
    // with 1/2 in both captions, so the run brings the views back to the start.
    KortistoRs.MoveLast();
    hinnoittele([](frmHinnoittaminen& d) { d.txtKerroin->setText(QStringLiteral("1,5")); });
    EXPECT_EQ(hinnat(), (QStringList{"100|15", "101|6"}));
    // The card view's text boxes are indexed by the field's position in the record set.
    const int kentta = KortistoRs.Fields().Item(QStringLiteral("Myyntihinta")).OrdinalPosition();
    EXPECT_EQ(vb::CStr(KortistoRs(QStringLiteral("Myyntihinta")).Value()), QStringLiteral("15"));
    int sarake = 0;
    while (sarake < rivit.grdRivitila->columnCount()
           && rivit.grdRivitila->Columns(sarake).dataField() != QLatin1String("Myyntihinta"))
        ++sarake;
    ASSERT_LT(sarake, rivit.grdRivitila->columnCount());
    // The row view shows the price with two decimals, while the card view further down shows the
    // plain "15".
    EXPECT_EQ(rivit.grdRivitila->Columns(sarake).text(), QStringLiteral("15,00"));
    // Row 1 is the second card, counted from zero. Reading it through its bookmark leaves the
    // current row where it is: 4 × 1,5 = 6.
    EXPECT_EQ(rivit.grdRivitila->Columns(sarake).cellText(rivit.grdRivitila->rowBookmark(1)), QStringLiteral("6,00"));
    EXPECT_EQ(selaus.Text1(kentta)->text(), QStringLiteral("15"));
    // The captions count every card, not only the one the set has reached.
    EXPECT_EQ(selaus.caption(), QStringLiteral("Selaustila - kortti 1/2"));
    EXPECT_EQ(rivit.caption(), QStringLiteral("Rivitila - rivi 1/2"));
    rinnakkainKuvaksi(QStringLiteral("hinnoittelu"));
}

// Part of a run never stays: a card that cannot be written ends the run,
// the report is shown under 4043 and every price is as it was, so that the
// run can be made again without multiplying any price twice.
TEST_F(Hinnoittelu, AFailureOnTheSecondCardLeavesEveryPriceAsItWas)
{
    rekisteri({{"100", "A", vb::Variant(10.0), vb::Variant(5.0), Null},
               {"101", "B", vb::Variant(20.0), vb::Variant(6.0), Null},
               {"102", "C", vb::Variant(30.0), vb::Variant(7.0), Null}});
    // The trigger is stored in the register's file, so it also stops the program's own connection.
    // It lets card 100 through and fails on 101: by then the first price has been changed within
    // the transaction, and its return to 5 proves the rollback.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(polku).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h,
                           "CREATE TRIGGER esto BEFORE UPDATE ON Tuotteet WHEN OLD.Tuotenumero = '101' "
                           "BEGIN SELECT RAISE(ABORT, 'esto'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(h);
    hinnoittele([](frmHinnoittaminen& d) { d.txtKerroin->setText(QStringLiteral("2")); });
    EXPECT_EQ(hinnat(), (QStringList{"100|5", "101|6", "102|7"}));
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4043|KoMuokkaa|Hinnoita"));
    // The open record set has to agree with the file as well: 5, not the 20 that the failed run
    // had calculated.
    EXPECT_EQ(vb::CStr(KortistoRs(QStringLiteral("Myyntihinta")).Value()), QStringLiteral("5"));
    // The cause gone, the run is made once more.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(polku).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "DROP TRIGGER esto", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    // No choices are made: the dialog was hidden after the failed run and still has factor 2 and
    // the purchase price, so 10, 20 and 30 become 20, 40 and 60.
    hinnoittele([](frmHinnoittaminen&) {});
    EXPECT_EQ(hinnat(), (QStringList{"100|20", "101|40", "102|60"}));
}

// A condition the database refuses is reported and changes nothing.
TEST_F(Hinnoittelu, AConditionThatIsNoNumberForANumberFieldIsReported)
{
    rekisteri({{"100", "A", vb::Variant(10.0), vb::Variant(5.0), Null}});
    hinnoittele([](frmHinnoittaminen& d) {
        // Put into the statement unchecked, this value would hold for all cards, and factor 1 on
        // the purchase price would turn the 5 into 10. The check throws instead, and the run
        // reports it under the same number as a failed write.
        ehto(d, QStringLiteral("Ostohinta"), QStringLiteral("="), QStringLiteral("1 OR 1=1"));
    });
    EXPECT_EQ(hinnat(), QStringList{"100|5"});
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4043|KoMuokkaa|Hinnoita"));
}

} // namespace
