// New customers and products carried from the document into the card
// files: the offer at a save or print, the "vie kortistoon" button, the
// unknown products of the rows, and the two switches' dialogs.

#include "invoicing/newdata/uudettiedot.h"

#include "invoicing/newdata/frmMaaritaAsiakkaanTallentuminen.h"
#include "invoicing/newdata/frmTallTuot.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/picklists/frmTuote.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/koukut.h"

#include <QCoreApplication>
#include <QDir>

using namespace kolvek;

namespace {

// The tests fill the document through LaskOsTiedot, ToimOsTiedot, the product rows and the entry
// window's fields, run one of the storing calls and then read the card files back with SQL, so an
// expectation speaks of what was stored. A question the code will ask has to be queued with
// expectMessage before the call that asks it.
class UudetTiedot : public testtuki::TallennusTesti {
protected:
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeUudetTiedot();
    }
    void TearDown() override
    {
        // Drivers are kept by form name outside the fixture, and the switch test's lambdas refer
        // to the fixture object and its locals. Clearing both names here keeps them from outliving
        // the test; names that were not set are cleared too.
        forms::seams::clearModalDriver(QStringLiteral("frmTallTuot"));
        forms::seams::clearModalDriver(QStringLiteral("frmMaaritaAsiakkaanTallentuminen"));
        TallennusTesti::TearDown();
    }

    // Writes the switch file directly, as a control name with 1 or 0, so that a test of the offer
    // does not depend on the dialog that normally keeps it.
    void ehdotus(bool paalla)
    {
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("astall.oma"),
                         paalla ? QByteArray("chkEhdotetaan = 1\r\n") : QByteArray("chkEhdotetaan = 0\r\n"));
    }
    // Rows 0, 2 and 3 of column 1 come out on the card as Nimi, Osoite and Paikka. Row 1 is left
    // as it was.
    void osoitteet(const QString& nimi, const QString& osoite, const QString& paikka)
    {
        LaskOsTiedot[0][1] = vb::Variant(nimi);
        LaskOsTiedot[2][1] = vb::Variant(osoite);
        LaskOsTiedot[3][1] = vb::Variant(paikka);
    }
    // Column and number are pasted into the statement, so the number must hold no apostrophe. Null
    // comes back as "<null>", which keeps a field stored as Null apart from one stored as an empty
    // text.
    QString kortti(const QString& numero, const QString& sarake) const
    {
        const vb::Variant v =
            arvo(asiakaskortisto(), QStringLiteral("SELECT [%1] FROM Asiakkaat WHERE Numero = '%2'").arg(sarake, numero));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    int asiakkaita() const
    {
        return arvo(asiakaskortisto(), QStringLiteral("SELECT Count(*) FROM Asiakkaat")).toDoubleOr(0);
    }
    // The product card's counterpart of kortti, with the same rule for the number and the same
    // mark for Null.
    QString tuotteenTieto(const QString& numero, const QString& sarake) const
    {
        const vb::Variant v =
            arvo(tuotekortisto(), QStringLiteral("SELECT [%1] FROM Tuotteet WHERE Tuotenumero = '%2'").arg(sarake, numero));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    int tuotteita() const { return arvo(tuotekortisto(), QStringLiteral("SELECT Count(*) FROM Tuotteet")).toDoubleOr(0); }

    void kuva(forms::Form& f, const QString& nimi)
    {
        // Pictures are taken only when the environment names a folder for them; an ordinary run
        // returns here and writes nothing.
        const QString kansio = QString::fromLocal8Bit(qgetenv("KOLVEK_TULOSTE"));
        if (kansio.isEmpty())
            return;
        QDir().mkpath(kansio);
        forms::seams::screenshot(&f, kansio + QStringLiteral("/") + nimi + QStringLiteral(".png"));
    }
};

} // namespace

TEST_F(UudetTiedot, WithoutTheOfferNothingIsAskedOrStored)
{
    // Name, street and place are all given, so in the first two calls the switch alone holds the
    // offer back: first with no astall.oma, then with a stored 0.
    osoitteet(QStringLiteral("Berg Oy"), QStringLiteral("Katu 1"), QStringLiteral("Turku"));
    EXPECT_FALSE(fe_AsiakkaanTallennusEhdotetaan()); // never saved: off
    EhdotaAsiakkaanTallentamistaNyt();
    ehdotus(false);
    EhdotaAsiakkaanTallentamistaNyt();
    EXPECT_EQ(asiakkaita(), 0);
    EXPECT_EQ(lasku->txtAsno->text(), QString());

    // On, but an empty document: nothing to offer.
    ehdotus(true);
    // Now the switch is on and the name and address are blank. The count below stays 0 because
    // there is no customer to store.
    osoitteet(QString(), QString(), QString());
    EhdotaAsiakkaanTallentamistaNyt();
    EXPECT_EQ(asiakkaita(), 0);
}

TEST_F(UudetTiedot, AnUnknownTypedNumberAnsweredYesGetsExactlyThatNumber)
{
    ehdotus(true);
    // Customer 100 is there to make the next free number 101. Finding the new card under 0555
    // instead shows that the typed number is kept, leading zero included.
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Aalto"));
    lasku->txtAsno->setText(QStringLiteral("0555"));
    // The name carries outer spaces, which are trimmed off before storing, and an apostrophe,
    // which would end a text literal if it were pasted unescaped into SQL. The empty place is to
    // be stored as Null.
    osoitteet(QStringLiteral("  O'Brien Ab "), QStringLiteral("Katu 1"), QString());
    forms::seams::expectMessage(QStringLiteral("Tallennanko asiakkaan kortistoon?"), forms::vbYes);
    EhdotaAsiakkaanTallentamistaNyt();
    // The question's text is the same as for a customer with no number, so the title is what tells
    // the two cases apart.
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Asiakasta ei ole kortistossa"));
    EXPECT_EQ(kortti(QStringLiteral("0555"), QStringLiteral("Nimi")), QStringLiteral("O'Brien Ab"));
    EXPECT_EQ(kortti(QStringLiteral("0555"), QStringLiteral("Osoite")), QStringLiteral("Katu 1"));
    EXPECT_EQ(kortti(QStringLiteral("0555"), QStringLiteral("Paikka")), QStringLiteral("<null>"));
    EXPECT_EQ(asiakkaita(), 2);
}

TEST_F(UudetTiedot, AnEditedAddressOfAKnownCustomerIsOfferedAndAnUnchangedOneIsNot)
{
    ehdotus(true);
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Aalto"));
    lasku->txtAsno->setText(QStringLiteral("100"));
    // The card was made with a number and a name, and its address is Null. An empty address in the
    // document counts as equal to that Null, otherwise the first call would already ask.
    osoitteet(QStringLiteral("Aalto"), QString(), QString());
    EhdotaAsiakkaanTallentamistaNyt(); // nothing differs: no box

    osoitteet(QStringLiteral("Aalto"), QStringLiteral("Uusi katu 2"), QStringLiteral("Pori"));
    forms::seams::expectMessage(QStringLiteral("Tallennanko asiakkaan muuttuneet tiedot kortistoon?"), forms::vbNo);
    EhdotaAsiakkaanTallentamistaNyt();
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Asiakkaan tiedot muuttuneet"));
    // No leaves the card as it was. The difference therefore remains, and the next call asks the
    // same question again.
    EXPECT_EQ(kortti(QStringLiteral("100"), QStringLiteral("Osoite")), QStringLiteral("<null>"));
    forms::seams::expectMessage(QStringLiteral("Tallennanko asiakkaan muuttuneet tiedot kortistoon?"), forms::vbYes);
    EhdotaAsiakkaanTallentamistaNyt();
    EXPECT_EQ(kortti(QStringLiteral("100"), QStringLiteral("Osoite")), QStringLiteral("Uusi katu 2"));
    EXPECT_EQ(kortti(QStringLiteral("100"), QStringLiteral("Paikka")), QStringLiteral("Pori"));
    EhdotaAsiakkaanTallentamistaNyt(); // stored: nothing differs now
    // Still one card: Yes updated customer 100 in place and added no second one.
    EXPECT_EQ(asiakkaita(), 1);
}

TEST_F(UudetTiedot, ACustomerWithoutANumberGetsTheNextFreeOne)
{
    ehdotus(true);
    // The largest number is 1205, so the new customer gets 1205 + 1 = 1206, both on the card and
    // in the window's number field.
    lisaaAsiakas(QStringLiteral("1205"), QStringLiteral("Aalto"));
    osoitteet(QStringLiteral("Berg"), QString(), QString());
    forms::seams::expectMessage(QStringLiteral("Tallennanko asiakkaan kortistoon?"), forms::vbYes);
    EhdotaAsiakkaanTallentamistaNyt();
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Asiakasnumeroa ei ole"));
    EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("1206"));
    EXPECT_EQ(kortti(QStringLiteral("1206"), QStringLiteral("Nimi")), QStringLiteral("Berg"));
}

TEST_F(UudetTiedot, TheHandOverButtonStoresTheCustomerOnceWithTheNextFreeNumber)
{
    // The hook is replaced by one that notes its name, so the test can see that the button calls
    // it before it is done.
    VarmistaGriditiedot.aseta([&] { kutsut << QStringLiteral("VarmistaGriditiedot"); });
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Aalto"));

    // Without a name the button only tells what is needed. The count of 2 at the end covers this
    // press as well.
    forms::seams::expectMessage(QStringLiteral("Syötä ainakin asiakkaan nimi."));
    lasku->cmdVieAs->press();

    osoitteet(QStringLiteral("Berg"), QStringLiteral("Katu 1"), QString());
    // The press above may have noted calls of its own. Clearing them makes the list below speak of
    // the next press only.
    kutsut.clear();
    forms::seams::expectMessage(QStringLiteral("Lisätäänkö asiakas Berg kortistoon?"), forms::vbYes);
    // The mouse button going down is enough to store the customer, so the click that follows the
    // same press must not store it again.
    lasku->cmdVieAs->MouseDown(1, 0, 0, 0);
    EXPECT_EQ(forms::seams::shownBoxes().last().title, QStringLiteral("Uusi asiakas"));
    EXPECT_EQ(lasku->txtAsno->text(), QStringLiteral("101"));
    EXPECT_EQ(kortti(QStringLiteral("101"), QStringLiteral("Osoite")), QStringLiteral("Katu 1"));
    EXPECT_EQ(kutsut, QStringList({"VarmistaGriditiedot"}));

    // Pressed again (the click after the press): the number is there.
    lasku->cmdVieAs->press();
    lasku->cmdVieAs->MouseDown(2, 0, 0, 0);
    // Customers 100 and 101 and no more: with a number in the field neither the click nor the
    // other mouse button adds a card, and no question is queued for them.
    EXPECT_EQ(asiakkaita(), 2);
}

TEST_F(UudetTiedot, TheDeliveryCustomerIsStoredOnlyWithoutANumber)
{
    ToimOsTiedot[0][1] = vb::Variant(QStringLiteral("Varasto Oy"));
    // A number typed for the delivery customer is refused with a message asking to leave it empty,
    // and the field has to be cleared before the second try can store anything.
    lasku->txtToimAsno->setText(QStringLiteral("7"));
    forms::seams::expectMessage(QStringLiteral("Jätä asiakasnumero tyhjäksi: ohjelma muodostaa sen."));
    TallennaUusiToimAsiakas();
    lasku->txtToimAsno->setText(QString());
    forms::seams::expectMessage(QStringLiteral("Lisätäänkö asiakas Varasto Oy kortistoon?"), forms::vbYes);
    TallennaUusiToimAsiakas();
    // Numbering starts from 1001 in an empty card file. Where there are cards it goes on from the
    // largest, as 1205 gives 1206 above.
    EXPECT_EQ(lasku->txtToimAsno->text(), QStringLiteral("1001"));
    EXPECT_EQ(kortti(QStringLiteral("1001"), QStringLiteral("Nimi")), QStringLiteral("Varasto Oy"));
}

TEST_F(UudetTiedot, UnknownRowProductsAreAddedAndKnownOnesLeft)
{
    // The same rows are run against a register that knows product 100 and against an empty one,
    // since having no cards at all is an edge case of the search.
    for (bool tyhja : {false, true}) {
        SCOPED_TRACE(tyhja ? "empty register" : "one product");
        // Both tables are emptied for each round, or the second would find the cards and rows the
        // first one left.
        jet::OpenDatabase(tuotekortisto()).Execute(QStringLiteral("DELETE FROM Tuotteet"));
        lasku->datTuoterivit->Database().Execute(QStringLiteral("DELETE FROM Tuoterivit"));
        if (!tyhja)
            lisaaTuote(QStringLiteral("100"));
        // The rows hold product 100, product 200 twice and one row without a number. The repeated
        // number must give one card and the empty one none.
        rivi(QStringLiteral("100"), 1, 10);
        rivi(QStringLiteral("200"), 2, 12.5, 8);
        rivi(QStringLiteral("200"), 1, 6.25, 8);
        rivi(QString(), 1, 5);
        TallennaUudetTuotteetNyt();
        // Two in both rounds: 100 was there and 200 is added, or both are added.
        EXPECT_EQ(tuotteita(), 2);
        // lisaaTuote names the product "Tuote 100" and the row calls it "Rivi 100", so the name
        // tells whether the card is the old one or was made from the row.
        EXPECT_EQ(tuotteenTieto(QStringLiteral("100"), QStringLiteral("Nimike")),
                  tyhja ? QStringLiteral("Rivi 100") : QStringLiteral("Tuote 100"));
        EXPECT_EQ(tuotteenTieto(QStringLiteral("200"), QStringLiteral("Nimike")), QStringLiteral("Rivi 200"));
        EXPECT_EQ(tuotteenTieto(QStringLiteral("200"), QStringLiteral("Yksikkö")), QStringLiteral("kpl"));
        // The card gets the price of one unit. The rows give 12.5 / 2 = 6.25 and 6.25 / 1 = 6.25,
        // so the result is the same whichever of them it is taken from.
        EXPECT_EQ(tuote(QStringLiteral("200"), QStringLiteral("Myyntihinta")), 6.25);
        EXPECT_EQ(tuote(QStringLiteral("200"), QStringLiteral("ALVkoodi")), 8);
    }
}

TEST_F(UudetTiedot, TheProductSwitchOffAddsNothing)
{
    // With no such file the products are added, as the tests above show, so the 0 has to be
    // written out here.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("talltuot.oma"), "chkTallenna = 0\r\n");
    rivi(QStringLiteral("200"), 1, 10);
    TallennaUudetTuotteetNyt();
    EXPECT_EQ(tuotteita(), 0);
}

TEST_F(UudetTiedot, TheProductPickListIsReadAgainInItsPlace)
{
    lisaaTuote(QStringLiteral("100"));
    lisaaTuote(QStringLiteral("300"));
    // The list is loaded and moved to 300 before anything is added. Only then can the test show
    // both that it is read again and that its place survives.
    frmTuote& tuotteet = forms::get<frmTuote>();
    jet::Recordset rs = tuotteet.datTuote->Recordset();
    rs.FindFirst(QStringLiteral("Tuotenumero = '300'"));
    ASSERT_FALSE(rs.NoMatch());
    rivi(QStringLiteral("200"), 1, 10);
    TallennaUudetTuotteetNyt();
    // The record set is fetched anew, because the one taken before the call stands for the earlier
    // reading.
    jet::Recordset uusi = tuotteet.datTuote->Recordset();
    EXPECT_EQ(uusi(QStringLiteral("Tuotenumero")).Value().toString(), QStringLiteral("300"));
    uusi.FindFirst(QStringLiteral("Tuotenumero = '200'"));
    EXPECT_FALSE(uusi.NoMatch());
}

TEST_F(UudetTiedot, ASaveReadsTheCustomerPickListAgainInItsPlace)
{
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    lisaaAsiakas(QStringLiteral("300"), QStringLiteral("Kivi Oy"));
    frmAsiakas& asiakkaat = forms::get<frmAsiakas>();
    jet::Recordset rs = asiakkaat.datAsiakas->Recordset();
    rs.FindFirst(QStringLiteral("Numero = '100'"));
    ASSERT_FALSE(rs.NoMatch());
    // The grid gives a cell's text by row bookmark, so the row of customer 100 is remembered while
    // the list stands on it.
    const vb::Variant sata = rs.Bookmark();
    // The column is looked up by the field it is bound to, not by a fixed position. If no column
    // has the field, -1 remains and the assertion stops the test before it is used as an index.
    int sarake = -1;
    for (int i = 0; i < asiakkaat.grdAsiakas->columnCount(); ++i)
        if (asiakkaat.grdAsiakas->Columns(i).dataField() == QLatin1String("Ostanut mk"))
            sarake = i;
    ASSERT_GE(sarake, 0);
    EXPECT_EQ(asiakkaat.grdAsiakas->Columns(sarake).cellText(sata), QString());
    // The list is left on 300 while the invoice goes to 100. Finding it on 300 afterwards shows
    // the place was kept and not moved to the customer just saved.
    rs.FindFirst(QStringLiteral("Numero = '300'"));
    ASSERT_FALSE(rs.NoMatch());
    // A card another workstation adds meanwhile shows once the list is read again.
    lisaaAsiakas(QStringLiteral("500"), QStringLiteral("Uusi Oy"));

    lisaaTuote(QStringLiteral("1"));
    rivi(QStringLiteral("1"), 2, 24.40);
    summat(24.40, 24.40);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    TallennaLaskuNyt();
    // A cancelled save would make the expectations below meaningless, so the test ends here if it
    // was.
    ASSERT_EQ(TallennusPeruttu, 0);
    EXPECT_DOUBLE_EQ(ostanut(QStringLiteral("100")), 24.40);
    jet::Recordset uusi = asiakkaat.datAsiakas->Recordset();
    EXPECT_EQ(uusi(QStringLiteral("Numero")).Value().toString(), QStringLiteral("300"));
    uusi.FindFirst(QStringLiteral("Numero = '100'"));
    ASSERT_FALSE(uusi.NoMatch());
    // The cell is read with a bookmark from the new record set, as sata came from the earlier one.
    // The amount 24.40 shows as 24,4, with a decimal comma and no trailing zero.
    EXPECT_EQ(asiakkaat.grdAsiakas->Columns(sarake).cellText(uusi.Bookmark()), QStringLiteral("24,4"));
    uusi.FindFirst(QStringLiteral("Numero = '500'"));
    EXPECT_FALSE(uusi.NoMatch());
}

TEST_F(UudetTiedot, TheSwitchDialogsKeepTheirStateInTheCompanyFolder)
{
    // The driver plays the user while the dialog is modal. It has to press a button that closes
    // the form, or the call that shows it would not return.
    forms::seams::setModalDriver(QStringLiteral("frmMaaritaAsiakkaanTallentuminen"), [&](forms::Form& f) {
        auto& d = static_cast<frmMaaritaAsiakkaanTallentuminen&>(f);
        kuva(d, QStringLiteral("frmMaaritaAsiakkaanTallentuminen"));
        EXPECT_EQ(d.caption(), QStringLiteral("Määritä asiakastietojen tallentuminen"));
        // Without a file the customer switch starts off, while the product switch below starts on.
        // Each driver then stores the opposite of what it found.
        EXPECT_EQ(d.chkEhdotetaan->value(), 0);
        d.chkEhdotetaan->setValue(1);
        d.cmdOK->press();
    });
    ASSERT_TRUE(NaytaMaaritaAsiakkaanTallentuminen());
    // Qt deletes an object left to deleteLater when its event is delivered. No event loop runs
    // here, so the test delivers those events itself and the closed dialog is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fe_AsiakkaanTallennusEhdotetaan());

    forms::seams::setModalDriver(QStringLiteral("frmTallTuot"), [&](forms::Form& f) {
        auto& d = static_cast<frmTallTuot&>(f);
        kuva(d, QStringLiteral("frmTallTuot"));
        EXPECT_EQ(d.caption(), QStringLiteral("Uusien tuotteiden tallentuminen"));
        EXPECT_EQ(d.chkTallenna->caption(), QStringLiteral("Tallenna uudet tuoteet automaattisesti tuotekortistoon"));
        EXPECT_EQ(d.chkTallenna->value(), 1);
        d.chkTallenna->setValue(0);
        d.cmdOK->press();
    });
    ASSERT_TRUE(NaytaTallTuot());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(lueTiedosto(yritysKansio() + QStringLiteral("talltuot.oma")), QByteArray("chkTallenna = 0\r\n"));
    rivi(QStringLiteral("200"), 1, 10);
    // The stored 0 takes effect on the next call, with nothing started anew in between.
    TallennaUudetTuotteetNyt();
    EXPECT_EQ(tuotteita(), 0);
}

TEST_F(UudetTiedot, ASavedInvoiceAddsItsUnknownProductsOnly)
{
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    lisaaTuote(QStringLiteral("100"), 10);
    rivi(QStringLiteral("100"), 1, 12.20);
    rivi(QStringLiteral("200"), 2, 24.40);
    // The totals match the rows: 12.20 + 24.40 = 36.60.
    summat(36.60, 36.60);
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    LaskuaMuutettu = -1;
    // After the save the program asks whether to empty the entry window. The test answers No.
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbNo);
    TallennaLaskuValikostaNyt();
    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(tuotteita(), 2);
    // The row calls product 100 "Rivi 100" at 12.20, yet its existing card keeps its own name.
    EXPECT_EQ(tuotteenTieto(QStringLiteral("100"), QStringLiteral("Nimike")), QStringLiteral("Tuote 100"));
    EXPECT_EQ(tuotteenTieto(QStringLiteral("200"), QStringLiteral("Nimike")), QStringLiteral("Rivi 200"));
    // Two units for 24.40 make 12.20 apiece.
    EXPECT_EQ(tuote(QStringLiteral("200"), QStringLiteral("Myyntihinta")), 12.20);
    EXPECT_EQ(tuote(QStringLiteral("200"), QStringLiteral("ALVkoodi")), 22);
}
