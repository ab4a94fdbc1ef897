// The payment term of the document being entered: due date, cash-discount
// date and amount, the percent for other writers, and the customer's term.

#include "invoicing/totals/maksuehto.h"

#include "invoicing/totals/summat.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/dates.h"
#include "shared/state/koukut.h"
#include "summatesti.h"
#include "../picklists/poimintatesti.h"

using namespace kolvek;

namespace {

// Compared whole with the box's text, so the space at the end counts.
const QString Epaselva = QStringLiteral("Epäselvä maksuehto: anna maksuehto muodossa '14 vrk netto' tai "
                                        "'7 vrk -2% 30 vrk netto' ");
const QString MontaKassaAlea = QStringLiteral("Maksuehdossa enemmän kuin yksi kassa-alennus");

// Each test starts from a document dated 1.3.2007 with 100,00 to pay, and the expected dates and
// amounts are counted from these. The clock stands at noon of the same day.
class Maksuehto : public testtuki::SummaTesti {
protected:
    void SetUp() override
    {
        SummaTesti::SetUp();
        vb::setNow(vb::DateSerial(2007, 3, 1) + 0.5);
        uusiAsiakirja();
        Ots1Tiedot[1][1] = vb::Variant("1.3.2007");
        SummaTiedot[5][1] = vb::Variant("100,00");
    }

    // Rows 2, 3, 7 and 8 after the term is put in and the due date computed.
    QStringList ehdolla(const QString& ehto)
    {
        // LaskeErapaiva is expected to return true for an unclear term or a bad date as well;
        // those show in the message, the report and the unchanged rows. The list returned holds
        // the term, the due date, the cash-discount date and the cash amount, in that order.
        Ots1Tiedot[2][1] = vb::Variant(ehto);
        EXPECT_TRUE(LaskeErapaiva());
        return tila();
    }

    // An empty value reads "Null" here, as the expected lists write it.
    static QStringList tila()
    {
        return {arvo(Ots1Tiedot, 2), arvo(Ots1Tiedot, 3), arvo(Ots1Tiedot, 7), arvo(Ots1Tiedot, 8)};
    }
};

TEST_F(Maksuehto, TheTermGivesTheDueDateAndTheCashDiscount)
{
    struct Tapaus {
        const char* ehto;
        const char* erapaiva;
        const char* kassaPaiva;
        const char* kassa;
    };
    // With "7 vrk -2%, 14 vrk netto" the due date is 1.3. + 14 days = 15.3., the discount date
    // 1.3. + 7 days = 8.3. and the cash amount 100 - 2 % = 98,00. A bare number counts as days,
    // "netto" alone as none, and a date after "per" is taken as it is.
    const Tapaus tapaukset[] = {
        {"7 vrk -2%, 14 vrk netto", "15.3.2007", "8.3.2007", "98,00"},
        {"14 vrk netto", "15.3.2007", "Null", "Null"},
        {"10 vrk -1,5%, 30 vrk netto", "31.3.2007", "11.3.2007", "98,50"},
        {"30", "31.3.2007", "Null", "Null"},
        {"30 vrk", "31.3.2007", "Null", "Null"},
        {"netto", "1.3.2007", "Null", "Null"},
        {"per 31.12.2007", "31.12.2007", "Null", "Null"},
        // Only the digits before the percent are days.
        {"2% 14 vrk netto", "15.3.2007", "1.3.2007", "98,00"},
        {"-2% 7 vrk netto", "8.3.2007", "1.3.2007", "98,00"},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        // Emptied for each case, so that no discount of the case before can pass for one computed
        // now.
        Ots1Tiedot[7][1] = vb::Variant::Null();
        Ots1Tiedot[8][1] = vb::Variant::Null();
        EXPECT_EQ(ehdolla(QString::fromUtf8(t.ehto)),
                  QStringList({QString::fromUtf8(t.ehto), t.erapaiva, t.kassaPaiva, t.kassa}));
    }
}

TEST_F(Maksuehto, AnUnclearTermIsToldAndChangesNothing)
{
    // A clear term first fills the rows, so that there are values to be left alone.
    ehdolla(QStringLiteral("7 vrk -2%, 14 vrk netto"));
    const QStringList ennen = tila();
    struct Tapaus {
        const char* ehto;
        QString viesti;
        QString otsikko;
        int kuvake;
    };
    // An empty title means that the title is not compared. The first case has a box without an
    // icon, the others the critical one.
    const Tapaus tapaukset[] = {
        {"netto 14 vrk netto", QStringLiteral("Maksuehdossa 'netto'-sana useammin kuin kerran"), QString(), 0},
        {"30 vrk -2%", Epaselva, QStringLiteral("EPÄSELVÄ MAKSUEHTO"), forms::vbCritical},
        {"2% 3%", Epaselva, QStringLiteral("EPÄSELVÄ MAKSUEHTO"), forms::vbCritical},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.ehto);
        // The message must be announced before the call, since the box comes up during it.
        forms::seams::expectMessage(t.viesti);
        QStringList jalkeen = ehdolla(QString::fromUtf8(t.ehto));
        // The term stays as it was typed; it is taken off the list, and the three computed rows
        // must equal those of the clear term.
        EXPECT_EQ(jalkeen.takeFirst(), QString::fromUtf8(t.ehto));
        EXPECT_EQ(jalkeen, ennen.mid(1));
        const forms::seams::ShownBox laatikko = forms::seams::shownBoxes().last();
        EXPECT_EQ(laatikko.prompt, t.viesti);
        if (!t.otsikko.isEmpty()) {
            EXPECT_EQ(laatikko.title, t.otsikko);
        }
        // The mask picks the icon out of the box's flags and leaves out its buttons.
        EXPECT_EQ(laatikko.buttons & 0x70, t.kuvake);
    }
}

TEST_F(Maksuehto, TwoCashDiscountsMetWhenTheTotalsChangeLeaveTheCashRows)
{
    ehdolla(QStringLiteral("7 vrk -2%, 14 vrk netto"));
    // Put in directly, not through ehdolla: LaskeErapaiva calls this same term unclear, while the
    // totals tell of more than one discount.
    Ots1Tiedot[2][1] = vb::Variant("2% 3%");
    forms::seams::expectMessage(MontaKassaAlea);
    LaskeSummat();
    EXPECT_EQ(arvo(Ots1Tiedot, 7), "8.3.2007");
    EXPECT_EQ(arvo(Ots1Tiedot, 8), "98,00");
    // The amount payable has been computed anew to 0,00, so the 98,00 above shows that the cash
    // amount was left alone and not worked out from the new total.
    EXPECT_EQ(arvo(SummaTiedot, 5), "0,00");
}

// 33,33 less 3 % is 32,3301. To the cent that is 32,33, to five cents 32,35 and to ten cents
// 32,30.
TEST_F(Maksuehto, TheCashDiscountIsRoundedLikeTheAmountPayable)
{
    SummaTiedot[5][1] = vb::Variant("33,33");
    EXPECT_EQ(ehdolla(QStringLiteral("7 vrk -3%, 14 vrk netto")).at(3), "32,33");
    asetaPerustieto(QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("5"));
    EXPECT_EQ(ehdolla(QStringLiteral("7 vrk -3%, 14 vrk netto")).at(3), "32,35");
    asetaPerustieto(QStringLiteral("PENNINPYÖRISTYS"), QStringLiteral("10"));
    EXPECT_EQ(ehdolla(QStringLiteral("7 vrk -3%, 14 vrk netto")).at(3), "32,30");
}

TEST_F(Maksuehto, ADocumentWithoutDateIsDatedTodayAndABadDateIsReported)
{
    // Without a date the clock's day is used and also written into row 1, so the due date is 1.3.
    // + 14 days.
    Ots1Tiedot[1][1] = vb::Variant::Null();
    EXPECT_EQ(ehdolla(QStringLiteral("14 vrk netto")).at(1), "15.3.2007");
    EXPECT_EQ(arvo(Ots1Tiedot, 1), "1.3.2007");

    Ots1Tiedot[1][1] = vb::Variant("ei päivä");
    // Thirty days would give 31.3.; the 15.3. still there is the due date of the call before,
    // which a date that cannot be read leaves standing.
    EXPECT_EQ(ehdolla(QStringLiteral("30 vrk netto")).at(1), "15.3.2007");
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit.front()), "5009|LsLaskunSyotto|LaskeErapaiva");
}

TEST_F(Maksuehto, ThePercentForOtherWritersIsTheWholeNumber)
{
    // The percent comes back as text with the decimal sign it was typed with, comma or point, and
    // without its minus. A term with no percent gives an empty text.
    const std::pair<const char*, const char*> tapaukset[] = {
        {"7 vrk -2%, 14 vrk netto", "2"},
        {"10 vrk -1,5%, 30 vrk netto", "1,5"},
        {"1.5%", "1.5"},
        {"14 vrk netto", ""},
        {"", ""},
    };
    for (const auto& [ehto, prosentti] : tapaukset)
        EXPECT_EQ(KassaAleProsMaksuehdosta(QString::fromUtf8(ehto)), prosentti) << ehto;
    forms::seams::expectMessage(MontaKassaAlea);
    // With two percents none is chosen: the message is shown and the result is empty.
    EXPECT_EQ(KassaAleProsMaksuehdosta(QStringLiteral("2% 3%")), "");
}

TEST_F(Maksuehto, ANewDocumentGetsTheDueDateOfTheFirstTerm)
{
    // UusiLasku dates the document with this, and the due date follows from it: 1.3. + 14 days.
    OletusLaskupaiva = QStringLiteral("1.3.2007");
    UusiLasku();
    EXPECT_EQ(arvo(Ots1Tiedot, 2), "14 vrk netto");
    EXPECT_EQ(arvo(Ots1Tiedot, 3), "15.3.2007");
}

TEST_F(Maksuehto, ABatchRunsCustomerBringsTheTermOfItsCode)
{
    // Code 4 is listed twice with different terms; the first of them is the one expected below.
    MaksuehtoLista = {{QStringLiteral("1"), QStringLiteral("14 vrk netto")},
                      {QStringLiteral("4"), QStringLiteral("7 vrk -2%, 14 vrk netto")},
                      {QStringLiteral("4"), QStringLiteral("30 vrk netto")}};
    jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
    // This fixture's customer table is made without the term column, so it is added before the
    // rows that use it.
    kanta.Execute(QStringLiteral("ALTER TABLE Asiakkaat ADD COLUMN Maksuehto TEXT (255)"));
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Maksuehto) VALUES ('1', '4')"));
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Maksuehto) VALUES ('2', '9')"));
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero) VALUES ('3')"));
    // Differs from the term of customer 1's code, so the change can be seen.
    Ots1Tiedot[2][1] = vb::Variant("14 vrk netto");

    jet::Recordset asiakkaat = kanta.OpenRecordset(QStringLiteral("Asiakkaat"), jet::dbOpenDynaset);
    // Reads the customer at the record set's current row and computes the dates and the cash
    // amount along with the term.
    KasitteleMaksuehtoSarjalaskutus(asiakkaat);
    EXPECT_EQ(tila(), QStringList({"7 vrk -2%, 14 vrk netto", "15.3.2007", "8.3.2007", "98,00"}));

    // An unknown code and an empty one leave the term.
    for (int i = 0; i < 2; ++i) {
        // Customer 2 has code 9, which is not in the list, and customer 3 has no code at all.
        asiakkaat.MoveNext();
        KasitteleMaksuehtoSarjalaskutus(asiakkaat);
        EXPECT_EQ(arvo(Ots1Tiedot, 2), "7 vrk -2%, 14 vrk netto");
    }
    asiakkaat.Close();
    kanta.Close();
}

// The customer pick list in front of the window.
class AsiakkaanMaksuehto : public testtuki::PoimintaTesti {};

// The reference checked at the end is 1000001 with its check digit: the weights 7, 3, 1 from the
// right give 7 + 7 = 14, and 6 are missing from 20.
TEST_F(AsiakkaanMaksuehto, ADoubleClickedCustomerBringsTheTermOfItsCode)
{
    vb::setNow(vb::DateSerial(2007, 3, 1) + 0.5);
    OletusLaskupaiva = QStringLiteral("1.3.2007");
    se_KytkeSummat();
    // The customer's discount is switched off, so that the amounts follow from the term alone.
    AsiakkaanAlennusLaskulle.aseta([] {});
    jet::Database a = jet::OpenDatabase(asiakaskortisto());
    a.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Maksuehto) VALUES ('1', 'Aalto', '4')"));
    a.Close();

    frmLasku& lasku = avaaLasku();
    EXPECT_EQ(Ots1Tiedot.at(2).at(1).toString(), "14 vrk netto");
    // Set after the window is open and before the customer is chosen, as the cash amount 98,00 is
    // worked out from it at the double click.
    SummaTiedot[5][1] = vb::Variant("100,00");
    frmAsiakas& f = avaaAsiakkaat();
    f.grdAsiakas->setRow(0);
    f.grdAsiakas->DblClick();
    EXPECT_EQ(lasku.txtAsno->text(), "1");
    const QStringList odotus = {"7 vrk -2%, 14 vrk netto", "15.3.2007", "8.3.2007", "98,00"};
    int i = 0;
    for (int rivi : {2, 3, 7, 8})
        EXPECT_EQ(Ots1Tiedot.at(rivi).at(1).toString(), odotus.at(i++)) << rivi;
    // The reference: customer 1 and the document's number 1.
    EXPECT_EQ(Ots1Tiedot.at(4).at(1).toString(), "10000016");
}

} // namespace
