// The customer look-ups of the invoice window, typed as the user types:
// a number and Enter in either number box, with the links between the
// billing and delivery customers, and parts of the address and Enter in
// the billing grid; the customer's discount, memo and card-tied rows.

#include "invoicing/header/asiakashaku.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/entry/laskutesti.h"
#include "invoicing/header/frmToimitusosoite.h"
#include "invoicing/rows/frmLsHakutulos.h"
#include "invoicing/totals/summat.h"
#include "platform/forms/keys.h"
#include "platform/forms/seams.h"
#include "platform/jet/sql/connection.h"
#include "platform/runtime/format.h"
#include "registers/cardfiles/kortistot.h"
#include "support/kayttajanoikeudet.h"

#include <QApplication>
#include <QFile>
#include <functional>
#include <unistd.h>

using namespace kolvek;

namespace {

// Drives the invoice window's customer look-ups through its own boxes, grids and buttons, against
// a customer card file built anew for each test. A test opens the window with avaa, types a number
// or part of an address, and then reads the result from the boxes and from the shared tables
// LaskOsTiedot, ToimOsTiedot, Ots1Tiedot, Ots2Tiedot and SummaTiedot. The expected values follow
// from the four cards of SetUp and the links between them, so changing a card there changes what
// many tests expect. Some tests plant a value in a shared table first, so that a look-up which
// leaves it untouched shows up.
class Asiakashaku : public testtuki::LaskuTesti {
protected:
    void SetUp() override
    {
        LaskuTesti::SetUp();
        // Comes before the removal, so that no open connection still holds the old card file when
        // the new one is created under the same name.
        jet::CloseAllDatabases();
        QFile::remove(asiakaskortisto());
        jet::Database kanta = jet::CreateDatabase(asiakaskortisto(), JetKieliasetus);
        kanta.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        kanta.Execute(QStringLiteral("CREATE TABLE Maksuehdot (Koodi TEXT (255), Teksti TEXT (255))"));
        kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '14 vrk netto')"));
        kanta.Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('3', '30 vrk netto')"));
        // The values stand in the column order of the INSERT below: after the discount come the
        // billing customer and then the delivery customer. So 100 delivers to 200, 200 and 300 are
        // billed to 100, 300 delivers to itself, and 400 has no links and a Null discount.
        const char* const asiakkaat[] = {
            "'100', 'Virta Oy', 'Tampere', '3', 5, '', '200', 'muisti 100'",
            "'200', 'Varasto Oy', 'Helsinki', '1', 1, '100', '', ''",
            "'300', 'Kolmas Oy', 'Oulu', '1', 2, '100', '300', ''",
            "'400', 'O''Brien Ltd', 'Turku', '1', Null, '', '', ''",
        };
        for (const char* a : asiakkaat)
            kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Paikka, Maksuehto, Alennus, "
                                         "Laskutusosoite, Toimitusosoite, Muistio1) VALUES (") +
                          QString::fromUtf8(a) + u')');
        kanta.Close();
        se_KytkeAsiakashaku();
        // Viitteenne is tied to the card's Puhelin.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("maarvmme.oma"), "cboAkKentta(0) = Puhelin\r\n");
        asetaPerustieto(QStringLiteral("VIITENUMEROKÄYTÖSSÄ"), QStringLiteral("kyllä"));
        asetaPerustieto(QStringLiteral("VIITENUMERONMUODOSTUS"), QStringLiteral("A"));
    }

    // The events are processed before returning, so that whatever showing the window has queued is
    // done before a test moves the focus or types.
    frmLasku& avaa()
    {
        frmLasku& l = forms::get<frmLasku>();
        l.Show();
        QApplication::processEvents();
        return l;
    }

    // The text goes into the SQL as it is: four quoted literals in the order number, name, town,
    // telephone, with any apostrophe doubled by the caller. Links, discount and payment term are
    // not given, so such a card brings no other customer with it.
    static void lisaaAsiakas(const QString& arvot)
    {
        jet::Database kanta = jet::OpenDatabase(kolvek::Perustieto(QStringLiteral("ASIAKKAAT")));
        kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Paikka, Puhelin) VALUES (") + arvot + u')');
        kanta.Close();
    }

    // The focus must be set first, as SendKeys types into whatever control has it. Only Enter is
    // sent as a key; the number replaces the whole content of the box, so nothing is left of an
    // earlier one.
    static void kirjoitaNumero(forms::TextBox& laatikko, const QString& numero)
    {
        laatikko.setFocus();
        laatikko.setText(numero);
        forms::SendKeys(QStringLiteral("{ENTER}"), true);
    }

    // A Null cell reads as "<Null>", which keeps it apart from an empty text: a test expecting ""
    // fails on a cell left Null.
    static QString arvo(const Otsikkotiedot& taulu, int rivi) { return taulu[rivi][1].toStringOr(QStringLiteral("<Null>")); }
};

TEST_F(Asiakashaku, ABillingCustomerBringsItsDeliveryCustomerTermDiscountAndMemo)
{
    frmLasku& l = avaa();
    kirjoitaNumero(*l.txtAsno, QStringLiteral("100"));
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(arvo(LaskOsTiedot, 3), "Tampere");
    EXPECT_EQ(l.txtToimAsno->text(), "200");
    EXPECT_EQ(arvo(ToimOsTiedot, 0), "Varasto Oy");
    // The card holds only the code '3'; the text comes from the Maksuehdot row of that code.
    EXPECT_EQ(arvo(Ots1Tiedot, 2), "30 vrk netto");
    EXPECT_EQ(arvo(SummaTiedot, 1), "5,0");
    EXPECT_EQ(l.txtAsiakkaanMuistio1->text(), "muisti 100");
    // The grid is asked too, since the table could be right while the window still shows the old
    // text.
    EXPECT_EQ(l.grdLaskOs->Columns(1).cellText(vb::Variant(" 0")), "Virta Oy");
    // Checked after a billing look-up that also filled the delivery side: the mark has to be down
    // again once both are over.
    EXPECT_EQ(ToimHakuKaynnissa, 0);
}

// The links form a circle here: 200 is billed to 100, and 100 delivers to 200. The look-up has to
// stop after one step.
TEST_F(Asiakashaku, ADeliveryCustomerWithAnEmptyBillingBoxBringsItsBillingCustomer)
{
    frmLasku& l = avaa();
    kirjoitaNumero(*l.txtToimAsno, QStringLiteral("200"));
    EXPECT_EQ(arvo(ToimOsTiedot, 0), "Varasto Oy");
    EXPECT_EQ(l.txtAsno->text(), "100");
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(l.txtToimAsno->text(), "200") << "the billing look-up does not start the delivery one again";
    EXPECT_EQ(LaskHakuKaynnissa, 0);
}

// Card 300 names itself as delivery customer and 100 as billing customer. The typed 300 therefore
// moves to the delivery box and 100 takes its place in the billing box, without 100's own delivery
// customer 200 replacing 300.
TEST_F(Asiakashaku, ACustomerDeliveringToItselfIsBilledToTheCustomerItsCardNames)
{
    frmLasku& l = avaa();
    frmToimitusosoite& asetukset = forms::get<frmToimitusosoite>();
    // The expected result depends on this setting, so its starting value is checked before
    // anything is typed.
    EXPECT_EQ(asetukset.chkPidaToimitusosoitteena->value(), forms::CheckBox::vbChecked);
    kirjoitaNumero(*l.txtAsno, QStringLiteral("300"));
    EXPECT_EQ(l.txtToimAsno->text(), "300");
    EXPECT_EQ(arvo(ToimOsTiedot, 0), "Kolmas Oy");
    EXPECT_EQ(l.txtAsno->text(), "100");
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "Virta Oy");
    // The term and the discount are those of 100 (code 3, 5 percent), not those of the typed 300
    // (code 1, 2 percent).
    EXPECT_EQ(arvo(Ots1Tiedot, 2), "30 vrk netto");
    EXPECT_EQ(arvo(SummaTiedot, 1), "5,0");
}

TEST_F(Asiakashaku, AnUnknownNumberEmptiesTheBillingSideAndRebuildsTheReference)
{
    frmLasku& l = avaa();
    kirjoitaNumero(*l.txtAsno, QStringLiteral("100"));
    // Planted so that the emptying can be seen: this row is the one tied to the card's telephone,
    // and card 100 has none to put there.
    Ots2Tiedot[0][1] = vb::Variant("040 123");
    Ots1Tiedot[4][1] = vb::Variant("vanha");
    // The look-up of 100 filled this box with 200. It is emptied so that the last check shows that
    // an unknown number brings no delivery customer.
    l.txtToimAsno->setText(QString());
    kirjoitaNumero(*l.txtAsno, QStringLiteral("999"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(arvo(LaskOsTiedot, i), "") << i;
    EXPECT_EQ(l.txtAsiakkaanMuistio1->text(), "");
    EXPECT_EQ(arvo(Ots2Tiedot, 0), "");
    EXPECT_NE(arvo(Ots1Tiedot, 4), "vanha");
    EXPECT_TRUE(l.txtToimAsno->text().isEmpty());
}

// A number is found as the card file compares it, by the card file's index;
// the list read for an earlier look-up is read again once anyone, this
// program or another, has added a card since.
TEST_F(Asiakashaku, ANumberIsFoundAsTheCardFileComparesItAlsoOnACardAddedMeanwhile)
{
    jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
    kanta.AddIndexes(fe_KortistonIndeksit());
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('ab-1', 'Kirjain Oy')"));
    kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('o''5', 'Heittomerkki Oy')"));
    frmLasku& l = avaa();
    // A connection of its own, beside the one the program uses, plays the other program that adds
    // a card.
    const std::shared_ptr<jet::sql::Connection> toinen = jet::sql::Connection::open(asiakaskortisto());
    // The order of the cases matters: 600 is added just before its billing look-up and is then
    // expected from the delivery box as well. "ab" finds nothing although 'ab-1' exists, since a
    // number has to match whole.
    const struct {
        bool laskutus;
        const char* numero;
        const char* nimi;   // "" when not found
        std::function<void()> ennen;
    } tapaukset[] = {
        {true, "AB-1", "Kirjain Oy", [] {}},
        {true, "O'5", "Heittomerkki Oy", [] {}},
        {false, "Ab-1", "Kirjain Oy", [] {}},
        {false, "", "", [] {}},
        {true, "ab", "", [] {}},
        {true, "600", "Toinen Oy",
         [&] { toinen->execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi) VALUES ('600', 'Toinen Oy')")); }},
        {true, "700", "Sama Oy", [] { lisaaAsiakas(QStringLiteral("'700', 'Sama Oy', 'Pori', ''")); }},
        {false, "600", "Toinen Oy", [] {}},
        {true, "100", "Virta Oy", [] {}},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.numero);
        t.ennen();
        // Both boxes are emptied, because a customer left from the previous case could keep a
        // linked one from being brought, or be taken for this case's result.
        l.txtAsno->setText(QString());
        l.txtToimAsno->setText(QString());
        kirjoitaNumero(t.laskutus ? *l.txtAsno : *l.txtToimAsno, QString::fromUtf8(t.numero));
        EXPECT_EQ(arvo(t.laskutus ? LaskOsTiedot : ToimOsTiedot, 0), QString::fromUtf8(t.nimi));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asiakashaku, AnEmptyDiscountPutsZeroAndAnApostropheIsALetter)
{
    frmLasku& l = avaa();
    // A discount left from before, so that the Null on card 400 has to overwrite it with zero and
    // not merely leave the row alone.
    SummaTiedot[1][1] = vb::Variant("7");
    kirjoitaNumero(*l.txtAsno, QStringLiteral("400"));
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "O'Brien Ltd");
    EXPECT_EQ(arvo(SummaTiedot, 1), "0,0");
    EXPECT_TRUE(raportit.isEmpty());
}

// A card's discount percent that would take the invoice discount or the
// discounted total past what the program holds as money (the card file
// stores any number, as a CSV merge does) is not taken: told, and the
// invoice gets no discount, its totals agreeing with that.
TEST_F(Asiakashaku, ACardsDiscountPastWhatTheProgramHoldsIsNotTaken)
{
    // With rows of 200,00 the discount in money is twice the percentage. 5e14 percent gives 1e15,
    // past the limit of 922 337 203 685 477, while 4e14 gives 8e14 and fits, as does the total 200
    // - 8e14.
    const struct {
        const char* numero;
        double alennus;
        const char* naytetty; // in the message; nullptr: taken
    } tapaukset[] = {
        {"500", 1e308, "1E+308"},
        {"600", -1e308, "-1E+308"},
        {"700", 5e14, "500000000000000"},
        {"800", 4e14, nullptr},
    };
    jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
    for (const auto& t : tapaukset)
        kanta.Execute(QStringLiteral("INSERT INTO Asiakkaat (Numero, Nimi, Alennus) VALUES (?, 'Iso Oy', ?)"),
                      {QString::fromLatin1(t.numero), t.alennus});
    kanta.Close();
    frmLasku& l = avaa();
    // Rows of 200,00 in all.
    l.pnlLoppusumma->setCaption(QStringLiteral("200,00"));
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.numero);
        // Each case starts from a valid 10 percent already counted into the totals, so a refusal
        // has to bring the discount down to zero and count the totals again.
        SummaTiedot[1][1] = vb::Variant("10");
        LaskeLoppusummat(-1);
        ASSERT_EQ(LaskunAleProsentti, 10);
        if (t.naytetty)
            forms::seams::expectMessage(QStringLiteral("Asiakkaan alennusprosentti ") + QString::fromLatin1(t.naytetty) +
                                        QStringLiteral(" on liian suuri: laskun alennus ja summat saavat olla "
                                                       "enintään 922 337 203 685 477. Laskulle ei tullut alennusta."));
        kirjoitaNumero(*l.txtAsno, QString::fromLatin1(t.numero));
        EXPECT_EQ(arvo(LaskOsTiedot, 0), "Iso Oy");
        // The message is expected only when the case names one, and an expectation still waiting
        // here means that it was never shown.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        const double alennus = t.naytetty ? 0 : t.alennus;
        EXPECT_EQ(LaskunAleProsentti, alennus);
        // 200 * percent / 100 is 2 * percent. For a refused card that gives 0 here and the full
        // 200 in the total below.
        EXPECT_EQ(arvo(SummaTiedot, 2), vb::Format(vb::Variant(2 * alennus), QStringLiteral("0.00")));
        EXPECT_EQ(arvo(SummaTiedot, 5), vb::Format(vb::Variant(200 - 2 * alennus), QStringLiteral("0.00")));
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asiakashaku, TheSearchCriterionQuotesTheTypedPartsAndKeepsWildcards)
{
    avaa();
    LaskOsTiedot[0][1] = vb::Variant("O'Br?en");
    LaskOsTiedot[3][1] = vb::Variant("tampere");
    LaskOsTiedot[1][1] = vb::Variant("   ");
    // Each filled row becomes a condition on its own card column, with * on both sides, and the
    // conditions are joined with AND. The apostrophe is doubled for SQL, the typed ? stays a
    // wildcard, and the row of mere spaces gives no condition.
    EXPECT_EQ(fe_OsoitehaunEhto(true),
              QString::fromUtf8("[Nimi] LIKE '*O''Br?en*' AND [Paikka] LIKE '*tampere*'"));
    EXPECT_EQ(fe_OsoitehaunEhto(false), "");
}

TEST_F(Asiakashaku, OneBillingMatchOfTheAddressPartsIsTakenAtOnce)
{
    frmLasku& l = avaa();
    // The town goes straight into the table, so the grid has to be refreshed to show it. Only the
    // name is typed, and Enter then searches with both; of the four cards just 100 fits "virta"
    // and "tampere".
    LaskOsTiedot[3][1] = vb::Variant("tampere");
    l.grdLaskOs->Refresh();
    l.grdLaskOs->setFocus();
    l.grdLaskOs->setRow(0);
    l.grdLaskOs->setCol(1);
    forms::SendKeys(QStringLiteral("virta{ENTER}"), true);
    EXPECT_EQ(l.txtAsno->text(), "100");
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(arvo(SummaTiedot, 1), "5,0");
    EXPECT_EQ(l.txtToimAsno->text(), "200");
    EXPECT_EQ(forms::findForm(QStringLiteral("frmLsHakutulos")), nullptr);
}

TEST_F(Asiakashaku, OBrienIsFoundByANamePart)
{
    frmLasku& l = avaa();
    l.grdLaskOs->setFocus();
    l.grdLaskOs->setRow(0);
    l.grdLaskOs->setCol(1);
    forms::SendKeys(QStringLiteral("o'brien{ENTER}"), true);
    EXPECT_EQ(l.txtAsno->text(), "400");
    // The test's card gives nothing for this row, and it has to come out as an empty text, not as
    // Null.
    EXPECT_EQ(arvo(LaskOsTiedot, 2), "");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Asiakashaku, SeveralMatchesOpenTheHitWindowWhereCtrlATakesTheFirst)
{
    // Makes a second card that fits both "virta" and "tampere", so the search cannot choose by
    // itself.
    lisaaAsiakas(QStringLiteral("'500', 'Virtanen Ky', 'Tampere', '050 5'"));
    frmLasku& l = avaa();
    LaskOsTiedot[3][1] = vb::Variant("tampere");
    l.grdLaskOs->Refresh();
    l.grdLaskOs->setFocus();
    l.grdLaskOs->setRow(0);
    l.grdLaskOs->setCol(1);
    forms::SendKeys(QStringLiteral("virta{ENTER}"), true);
    // Nothing is taken to the invoice before the user picks a hit.
    EXPECT_TRUE(l.txtAsno->text().isEmpty());
    frmLsHakutulos& haku = forms::get<frmLsHakutulos>();
    ASSERT_TRUE(haku.visible());
    EXPECT_EQ(haku.caption(), "Haun tulos");
    jet::Recordset osumat = haku.datHakutulos->Recordset();
    // A recordset counts only the rows visited so far, so it is moved to the end before the count
    // is read.
    osumat.MoveLast();
    EXPECT_EQ(osumat.RecordCount(), 2);
    osumat.MoveFirst();
    EXPECT_EQ(osumat(QStringLiteral("Pikavalinta")).Value().toString(), "Ctrl A");
    // Ctrl+A released in the hit grid.
    int a = forms::vbKeyA;
    haku.grdHakutulos->KeyUp(a, forms::vbCtrlMask);
    EXPECT_EQ(l.txtAsno->text(), "100");
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(arvo(SummaTiedot, 1), "5,0");
    EXPECT_FALSE(haku.visible());
}

TEST_F(Asiakashaku, ADeliveryHitBringsTheBillingCustomerItsCardNamesWithoutTermOrDiscount)
{
    // With card 200 this gives two names containing "varasto", which is what opens the hit window.
    lisaaAsiakas(QStringLiteral("'600', 'Varasto Etelä', 'Helsinki', '09 6'"));
    frmLasku& l = avaa();
    // Kept from before the search, because the check is that the term stays as it was, whatever
    // the new invoice started with. A number typed in the billing box would have brought 100's
    // term.
    const QString ehto = arvo(Ots1Tiedot, 2);
    l.grdToimOs->setFocus();
    l.grdToimOs->setRow(0);
    l.grdToimOs->setCol(1);
    forms::SendKeys(QStringLiteral("varasto{ENTER}"), true);
    frmLsHakutulos& haku = forms::get<frmLsHakutulos>();
    ASSERT_TRUE(haku.visible());
    // The hit window serves both sides; this text tells which of them the picked customer goes to.
    EXPECT_EQ(HakuKonteksti, "toim.os.");
    int a = forms::vbKeyA;
    haku.grdHakutulos->KeyUp(a, forms::vbCtrlMask);
    EXPECT_EQ(l.txtToimAsno->text(), "200");
    EXPECT_EQ(arvo(ToimOsTiedot, 0), "Varasto Oy");
    EXPECT_EQ(l.txtAsno->text(), "100");
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(l.txtAsiakkaanMuistio1->text(), "muisti 100");
    EXPECT_EQ(arvo(Ots1Tiedot, 2), ehto) << "the billing customer brings no payment term";
}

TEST_F(Asiakashaku, ContractRowsAreFetchedOnlyWithTheInstallationFlag)
{
    QList<int> tavat;
    // The hook is replaced by one that only records its argument, so the test sees whether and in
    // what order the contract rows are asked for, without any being fetched.
    QyYpLsHaeAsiakkaanKoodit.aseta([&](int tapa) { tavat << tapa; });
    frmLasku& l = avaa();
    kirjoitaNumero(*l.txtAsno, QStringLiteral("100"));
    EXPECT_TRUE(tavat.isEmpty());
    YpRivienHaku = -1;
    // Both boxes are emptied so that the second look-up of 100 starts from the same state as the
    // first and differs only by the flag.
    l.txtAsno->setText(QString());
    l.txtToimAsno->setText(QString());
    kirjoitaNumero(*l.txtAsno, QStringLiteral("100"));
    EXPECT_EQ(tavat, QList<int>({0, 2}));
    l.client()->grab().save(
        testtuki::kuvaPolku(QStringLiteral("laskunotsikko"), QStringLiteral("i19_otsikko_asiakas.png")));
}

TEST_F(Asiakashaku, LeavingTheBillingGridCommitsItsCellAndFormsTheReference)
{
    frmLasku& l = avaa();
    Ots1Tiedot[4][1] = vb::Variant("vanha");
    l.grdLaskOs->setFocus();
    l.grdLaskOs->setRow(2);
    l.grdLaskOs->setCol(1);
    // No Enter is sent, so the text is still being edited in the cell; it is the move of the focus
    // on the next line that has to store it.
    forms::SendKeys(QStringLiteral("Katu 5"), true);
    l.txtToimAsno->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(arvo(LaskOsTiedot, 2), "Katu 5");
    EXPECT_NE(arvo(Ots1Tiedot, 4), "vanha");
    EXPECT_EQ(FokusPalautetaan, 0);
}

TEST_F(Asiakashaku, AHitFileThatCannotBeReplacedGivesWayToTheNumberedNamesAndThenToAReport)
{
    avaa();
    EXPECT_EQ(fe_VapaaHakutiedosto(), tilapaisKansio() + "hakutulo.tmp");
    QStringList nimet{QStringLiteral("hakutulo.tmp")};
    // The names are tried in the order hakutulo.tmp, hakutu01.tmp to hakutu19.tmp and last
    // hakutu00.tmp. Each round of the loop below blocks one name and expects the next.
    for (int n = 1; n <= 19; ++n)
        nimet << QStringLiteral("hakutu%1.tmp").arg(n, 2, 10, QLatin1Char('0'));
    nimet << QStringLiteral("hakutu00.tmp");
    // A read-only file is not replaced.
    for (int i = 0; i < nimet.size(); ++i) {
        QFile f(tilapaisKansio() + nimet[i]);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        f.setPermissions(QFile::ReadOwner);
        if (i + 1 < nimet.size()) {
            EXPECT_EQ(fe_VapaaHakutiedosto(), tilapaisKansio() + nimet[i + 1]) << i;
        }
    }
    try {
        // All 21 names are blocked by now, and the failure has to come as error 75, Visual Basic's
        // path/file access error, not as an unusable name.
        fe_VapaaHakutiedosto();
        ADD_FAILURE() << "no name was left";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 75);
    }
    // Write permission is given back, so that the test leaves no read-only files behind.
    for (const QString& n : nimet)
        QFile(tilapaisKansio() + n).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

// Without a private temporary folder the search files lie in the shared
// current folder: another user's is theirs, passed by and never removed,
// whatever its rights.
TEST_F(Asiakashaku, AnotherUsersHitFileIsPassedByAndStaysTheirs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user is played by root only";
    avaa();
    const QString toisen = tilapaisKansio() + QStringLiteral("hakutulo.tmp");
    kirjoitaTiedosto(toisen, "toisen haku");
    ASSERT_EQ(::chown(QFile::encodeName(toisen).constData(), testtuki::Nobody, testtuki::Nobody), 0);
    // Anyone may write to the file now, so only its owner can be the reason for passing it by.
    ASSERT_EQ(::chmod(QFile::encodeName(toisen).constData(), 0666), 0);
    EXPECT_EQ(fe_VapaaHakutiedosto(), tilapaisKansio() + "hakutu01.tmp");
    EXPECT_EQ(lueTiedosto(toisen), QByteArray("toisen haku"));
}

TEST_F(Asiakashaku, TheClearButtonLeavesEmptyTextsAndItsMouseReleaseDoesNotRunItTwice)
{
    frmLasku& l = avaa();
    kirjoitaNumero(*l.txtAsno, QStringLiteral("100"));
    l.cmdTyhjennaLaskOs->press();
    EXPECT_EQ(l.txtAsno->text(), "");
    for (int i = 0; i < 5; ++i) {
        // The type is checked as well as the text, since a Null or unset value would be a
        // different thing from the empty text the button has to leave.
        EXPECT_TRUE(LaskOsTiedot[i][1].isString()) << i;
        EXPECT_EQ(arvo(LaskOsTiedot, i), "") << i;
    }
    EXPECT_TRUE(l.LaskOsTyhjennetty);
    LaskOsTiedot[0][1] = vb::Variant("kirjoitettu");
    // The flag raised by the click makes this release only lower it again, so the text typed in
    // between survives. With the flag down, the next release does the clearing itself.
    cmdTyhjennaLaskOs_MouseUp();
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "kirjoitettu") << "the click had cleared already";
    EXPECT_FALSE(l.LaskOsTyhjennetty);
    // A press whose click never came clears on the release.
    cmdTyhjennaLaskOs_MouseUp();
    EXPECT_EQ(arvo(LaskOsTiedot, 0), "");
}

TEST_F(Asiakashaku, TheMemoButtonStoresTheBoxIntoTheCustomersCard)
{
    frmLasku& l = avaa();
    kirjoitaNumero(*l.txtAsno, QStringLiteral("100"));
    l.txtAsiakkaanMuistio1->setText(QStringLiteral("uusi muistio"));
    l.cmdTallennaMuistio1->press();
    // The card file is read directly, since the box would show the new text even if nothing had
    // been stored.
    jet::Database kanta = jet::OpenDatabase(asiakaskortisto());
    jet::Recordset rs = kanta.OpenRecordset(QStringLiteral("SELECT Muistio1 FROM Asiakkaat WHERE Numero = '100'"),
                                            jet::dbOpenSnapshot);
    EXPECT_EQ(rs(0).Value().toString(), "uusi muistio");
    kanta.Close();
}

} // namespace
