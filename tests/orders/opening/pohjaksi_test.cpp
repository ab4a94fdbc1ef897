// Stored orders and delivery notes loaded into the entry window: every
// header value in place, the rows in their typed order, the provenance
// kept, the window unchanged, and what the chain makes of the source.

#include "orders/opening/pohjaksi.h"

#include "invoicing/entry/frmLasku.h"
#include "invoicing/picklists/frmAsiakas.h"
#include "invoicing/saving/tallennus.h"
#include "invoicing/saving/tallennustesti.h"
#include "invoicing/database/tilaustaulut.h"
#include "invoicing/oldinvoices/vanhalasku.h"
#include "orders/saving/tilaustallennus.h"
#include "shared/values/luvut.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shell/companies/frmLuoUusiYritys.h"
#include "shell/settings/frmPerustiedot.h"
#include "shell/settings/perustiedot.h"
#include "support/raportit.h"

#include <QApplication>
#include <functional>

using namespace kolvek;
using namespace testtuki;

namespace {

// A fixture writes an order or delivery note straight into the database tables, and tests open it
// in the entry window through PohjaksiTilaus or PohjaksiLahete. They then read what landed in
// shared global state: the header tables such as LaskOsTiedot and Ots1Tiedot, the Pohjana and
// Pohjan values that remember the source, and the work rows behind the window. Several tests go on
// to save the opened document and count the stored headers and rows. Expected message boxes and
// their answers have to be queued before the call that shows them, because the call runs through
// to its end.
class Pohjaksi : public TallennusTesti {
protected:
    // The base set-up has to come first, since the customer, the products and the tables all go
    // into what it prepares. A failed table creation ends the test here, before any insert can
    // fail less clearly.
    void SetUp() override
    {
        TallennusTesti::SetUp();
        se_KytkeTilaustallennus();
        lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
        for (const char* t : {"1", "2", "3"})
            lisaaTuote(QString::fromLatin1(t), 10, 4);
        ASSERT_TRUE(LuoTilaustaulut());
        ASSERT_TRUE(LuoLahetetaulut());
    }

    // A stored document with every header value and rows whose Järjestys
    // are given, one product per row ("1", "2", ...).
    void tallennettu(const QString& otsikot, const QString& rivit, const QString& numero,
                     const QStringList& jarjestykset)
    {
        // The table name goes in through arg, the document number through the bound parameter. The
        // percent signs in [Ale %] and '11%' survive arg because no digit follows them. Loppusumma
        // is stored as 0 on purpose of contrast: a test that later sees a real total knows it was
        // computed from the rows.
        jet::Database db = jet::OpenDatabase(LaskutusTietokannanPolku);
        db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Päivämäärä, Asiakasnumero, "
                                  "Laskutusnimi, Laskutuslisänimi, Laskutusosoite, Laskutuspaikka, Laskutuspuhelin, "
                                  "Toimitusasno, Toimitusnimi, Toimituslisänimi, Toimitusosoite, Toimituspaikka, "
                                  "Toimituspuhelin, Maksuehto, Eräpäivä, Viitenumero, Huomautusaika, Viivekorko, "
                                  "Viitteenne, Viitteemme, Toimitus, [Ale %], [Ale mk], Loppusumma, Lisätieto1, "
                                  "Lisätieto2, Lisätieto3, Lisätieto4, Lisätieto5, Lisätieto6) VALUES ('28.2.2007 "
                                  "9:00:00', ?, '20.2.2007', '100', 'Virta Oy', 'Osasto B', 'Katu 1', '00100 "
                                  "HELSINKI', '09 123', '200', 'Varasto Oy', 'Halli 3', 'Tie 2', '02100 ESPOO', "
                                  "'09 456', '7 vrk netto', '27.2.2007', '999', '8 vrk', '11%', 'Ostaja 77', "
                                  "'Myyjä 5', 'Nouto', 0, 0, 0, 'L1', 'L2', 'L3', 'L4', 'L5', 'L6')")
                       .arg(otsikot),
                   {numero});
        // The product number follows the insertion position, while Järjestys comes from the list.
        // {"2", "10", "1"} thus gives product 1 the order 2, product 2 the order 10 and product 3
        // the order 1. A null QString is stored as Null, which differs from the text "0". Each row
        // is 10 net plus 2.2 of VAT at 22 %, so 12.2 gross.
        int n = 0;
        for (const QString& j : jarjestykset) {
            ++n;
            db.Execute(QStringLiteral("INSERT INTO [%1] (Istunto, Laskuntunniste, Tuotenumero, Nimike, Määrä, "
                                      "[a-hinta], [yhteensä mk], [netto mk], [alv %], [alv mk], [brutto mk], "
                                      "[Järjestys]) VALUES ('28.2.2007 9:00:00', ?, ?, ?, 1, 12.2, 12.2, 10, 22, "
                                      "2.2, 12.2, ?)")
                           .arg(rivit),
                       {numero, QString::number(n), QStringLiteral("Rivi ") + QString::number(n),
                        j.isNull() ? vb::Variant::Null() : vb::Variant(j)});
        }
    }

    // Reads the window's own work table, not the stored document. The query has no ORDER BY, so
    // the list shows the sequence in which the table yields the rows, and that is what the order
    // checks rely on.
    QStringList tyorivit() const
    {
        QStringList r;
        jet::Recordset rs = lasku->datTuoterivit->Database().OpenRecordset(
            QStringLiteral("SELECT Tuotenumero, Nimike FROM Tuoterivit"), jet::dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            r << rs(0).Value().toStringOr() + u'/' + rs(1).Value().toStringOr();
        return r;
    }

    // Column 1 of a header table holds the value; column 0 holds its label, which tests read
    // directly when the label itself matters.
    static QString solu(const Otsikkotiedot& taulu, int rivi) { return taulu.at(rivi).at(1).toStringOr(); }
};

// The window and the customer list are first put on something else, so a value that opening fails
// to replace shows up as a wrong one instead of passing by luck.
TEST_F(Pohjaksi, AnOrderComesBackWithEveryHeaderValueAndItsRowsInTheirTypedOrder)
{
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                {QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("1")});
    // The window holds another document first.
    rivi(QStringLiteral("3"), 5, 61.0);
    // Leftover rows for opening to clear away; if they stayed, the list of work rows below would
    // be longer than three. The sums are 5 and 6 times 12.2.
    rivi(QStringLiteral("3"), 6, 73.2);
    // The cards are written again so that 100 is neither the first record nor the one chosen
    // before opening. The picklist can then stand on 100 only if opening moved it there.
    jet::OpenDatabase(asiakaskortisto()).Execute(QStringLiteral("DELETE * FROM Asiakkaat"));
    lisaaAsiakas(QStringLiteral("050"), QStringLiteral("Alku Oy"));
    lisaaAsiakas(QStringLiteral("300"), QStringLiteral("Muu Oy"));
    lisaaAsiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    asiakas(QStringLiteral("300"), QStringLiteral("Muu Oy"));

    PohjaksiTilaus(QStringLiteral("12"), 0);

    // Järjestys has to be compared as a number: 1, 2, 10 gives products 3, 1, 2. Compared as text,
    // "10" would sort before "2" and the result would be 3, 2, 1.
    EXPECT_EQ(tyorivit(), (QStringList{"3/Rivi 3", "1/Rivi 1", "2/Rivi 2"}));
    EXPECT_EQ(lasku->txtAsno->text(), "100");
    EXPECT_EQ(lasku->txtToimAsno->text(), "200");
    // The customer picklist's current record has to follow the document too, not just the number
    // box in the window.
    EXPECT_EQ(forms::get<frmAsiakas>().datAsiakas->Recordset()(QStringLiteral("Numero")).Value().toStringOr(), "100");
    EXPECT_EQ(solu(LaskOsTiedot, 0), "Virta Oy");
    EXPECT_EQ(solu(LaskOsTiedot, 4), "09 123");
    EXPECT_EQ(solu(ToimOsTiedot, 1), "Halli 3");
    EXPECT_EQ(solu(ToimOsTiedot, 3), "02100 ESPOO");
    // The label of the first row changes with the kind of document; a delivery note is expected to
    // show "Lähetenumero" in the same cell.
    EXPECT_EQ(Ots1Tiedot[0][0].toStringOr(), "Tilausnumero");
    EXPECT_EQ(solu(Ots1Tiedot, 0), "12");
    EXPECT_EQ(solu(Ots1Tiedot, 1), "20.2.2007");
    EXPECT_EQ(solu(Ots1Tiedot, 2), "7 vrk netto");
    EXPECT_EQ(solu(Ots1Tiedot, 3), "27.2.2007");
    EXPECT_EQ(solu(Ots1Tiedot, 5), "8 vrk");
    EXPECT_EQ(solu(Ots1Tiedot, 6), "11%");
    EXPECT_NE(solu(Ots1Tiedot, 4), "999") << "the reference number is built anew";
    EXPECT_EQ(solu(Ots2Tiedot, 0), "Ostaja 77");
    EXPECT_EQ(solu(Ots2Tiedot, 1), "Myyjä 5");
    EXPECT_EQ(solu(Ots2Tiedot, 2), "Nouto");
    // The six extra fields are split three and three over two tables, so checking the first and
    // last of each catches a shift by one or a swap of the tables.
    EXPECT_EQ(solu(Ots3Tiedot, 0) + solu(Ots3Tiedot, 2) + solu(Ots4Tiedot, 0) + solu(Ots4Tiedot, 2), "L1L3L4L6");
    // Three rows of 12.2 make 36.60, while the stored Loppusumma is 0.
    EXPECT_DOUBLE_EQ(yleisVal(solu(SummaTiedot, 5)), 36.60) << "the totals are computed from the rows";
    EXPECT_EQ(AsiakirjaTyyppi, "tilaus");
    EXPECT_TRUE(lasku->optTilaus->value());
    // The source is remembered by kind, number, session stamp and day. The value for the other
    // kind has to be empty, or a later save could ask about the wrong document.
    EXPECT_EQ(PohjanaTilaus, "12");
    EXPECT_EQ(PohjanaLahete, "");
    EXPECT_EQ(PohjanLaskuntunniste, "12");
    EXPECT_EQ(PohjanIstunto, "28.2.2007 9:00:00");
    EXPECT_EQ(PohjanaTilauksenPaiva, "20.2.2007");
    // Carries the second argument of the opening call: 0 here, -1 in the delivery note test.
    EXPECT_EQ(MuokataanTallennettua, 0);
    // Filling the window must not count as a change by the user; the closing check below depends
    // on this.
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(raportit.isEmpty());

    // Closing the window at once asks nothing.
    forms::Unload(lasku);
    // The list of shown boxes is not reset in this test, so it also proves that opening the order
    // was silent.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// Zero and Null both mean that no order was typed, and they have to tie. If Null sorted before or
// after 0, product 2 would leave its middle place.
TEST_F(Pohjaksi, RowsWithoutATypedOrderKeepTheTablesOrder)
{
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                {QStringLiteral("0"), QString(), QStringLiteral("0")});
    PohjaksiTilaus(QStringLiteral("12"), 0);
    EXPECT_EQ(tyorivit(), (QStringList{"1/Rivi 1", "2/Rivi 2", "3/Rivi 3"}));
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Pohjaksi, ADeliveryNoteComesBackAsANote)
{
    tallennettu(QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), QStringLiteral("4"),
                {QStringLiteral("1"), QStringLiteral("2")});
    // A stale order number is planted so that the empty PohjanaTilaus expected below proves that
    // opening a note clears it.
    PohjanaTilaus = QStringLiteral("12");
    PohjaksiLahete(QStringLiteral("4"), -1);

    EXPECT_EQ(tyorivit(), (QStringList{"1/Rivi 1", "2/Rivi 2"}));
    EXPECT_EQ(Ots1Tiedot[0][0].toStringOr(), "Lähetenumero");
    EXPECT_EQ(solu(Ots1Tiedot, 0), "4");
    EXPECT_EQ(AsiakirjaTyyppi, "lähete");
    EXPECT_TRUE(lasku->optLahete->value());
    EXPECT_EQ(PohjanaLahete, "4");
    EXPECT_EQ(PohjanaTilaus, "");
    EXPECT_EQ(PohjanaLahetteenPaiva, "20.2.2007");
    EXPECT_EQ(MuokataanTallennettua, -1);
    EXPECT_EQ(LaskuaMuutettu, 0);
    EXPECT_TRUE(raportit.isEmpty());
    lasku->grab().save(testtuki::kuvaPolku(QStringLiteral("tilaukset"), QStringLiteral("i26til-lasku-lahete.png")));
}

// Switching the type to invoice after opening must not lose the remembered source, because the
// save needs it to ask about deleting order 12.
TEST_F(Pohjaksi, ALoadedOrderSavedAsAnInvoiceOffersToDeleteTheOrder)
{
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                {QStringLiteral("1"), QStringLiteral("2")});
    PohjaksiTilaus(QStringLiteral("12"), 0);
    lasku->optLasku->setValue(true);
    // Answered Yes, so both the order's header and its rows have to go; a header removed alone
    // would leave rows without a document.
    forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus '12' levyltä?"), forms::vbYes);
    TallennaLaskuNyt();

    EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 1);
    EXPECT_EQ(maara(QStringLiteral("Tuoterivit")), 2);
    EXPECT_EQ(maara(QStringLiteral("Tilausotsikot")), 0);
    EXPECT_EQ(maara(QStringLiteral("Tilausrivit")), 0);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Pohjaksi, ALoadedOrderSavedUnderItsOwnNumberLeavesTheLastNumberAlone)
{
    // The last used number, 20, is set well above the order's own 12, so the two cannot be
    // confused in the checks. The text is written one byte per letter.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("tilaus.oma"),
                     QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO = 20\r\n").toLatin1());
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                {QStringLiteral("1"), QStringLiteral("2")});
    PohjaksiTilaus(QStringLiteral("12"), 0);
    forms::seams::expectInput(QStringLiteral("Millä numerolla tilaus tallennetaan?"), QStringLiteral("12"));
    forms::seams::expectMessage(QStringLiteral("Tilaus '12' on jo levyllä. Tallennetaanko vanhan päälle?"),
                                forms::vbYes);
    TallennaTilausNyt();

    // The number question comes before the overwrite question, hence first(). It has to propose
    // the order's own 12, not a number taken from the 20 in the file.
    EXPECT_EQ(forms::seams::shownBoxes().first().defaultText, "12");
    // Overwriting replaces the old document: still one header and two rows. Had the old ones
    // stayed, the counts would be 2 and 4.
    EXPECT_EQ(maara(QStringLiteral("Tilausotsikot")), 1);
    EXPECT_EQ(maara(QStringLiteral("Tilausrivit")), 2);
    // Saving under 12 must not write 12 here, since that would lower the largest used number.
    EXPECT_EQ(fe_LueIniHiljaa(yritysKansio() + QStringLiteral("tilaus.oma"), QString(),
                              QStringLiteral("SUURIN KÄYTETTY TILAUSNUMERO")),
              "20");
    EXPECT_TRUE(raportit.isEmpty());
}

// Every header and sum value of the window, the proposed number, date and
// due date left out, with the customer boxes, the sum panels and the rows.
QStringList ikkunanTiedot(const frmLasku& l)
{
    // The window is flattened to lines of the form "table label = value", so that two states can
    // be compared in one check and a failure names the field that differs.
    QStringList t;
    // The name in front keeps apart fields that carry the same label in different tables.
    const std::pair<const char*, const Otsikkotiedot*> taulut[] = {
        {"LaskOs", &LaskOsTiedot}, {"ToimOs", &ToimOsTiedot}, {"Ots1", &Ots1Tiedot}, {"Ots2", &Ots2Tiedot},
        {"Ots3", &Ots3Tiedot},     {"Ots4", &Ots4Tiedot},     {"Summat", &SummaTiedot}};
    for (const auto& [nimi, taulu] : taulut) {
        for (int i = 0; i < taulu->size(); ++i) {
            // These rows belong to each invoice by itself. The number, for one, is expected to
            // change after a save, so including them would make equal blank windows differ.
            if (taulu == &Ots1Tiedot && (i == 0 || i == 1 || i == 3))
                continue;
            // Null is spelled out so that a field left as an empty string does not pass for one
            // that was never filled.
            t << QString::fromLatin1(nimi) + u' ' + taulu->at(i).at(0).toStringOr() + QStringLiteral(" = ")
                     + taulu->at(i).at(1).toStringOr(QStringLiteral("<Null>"));
        }
    }
    t << QStringLiteral("txtAsno = ") + l.txtAsno->text() << QStringLiteral("txtToimAsno = ") + l.txtToimAsno->text();
    // The captions are read besides SummaTiedot, since a panel could still show an old sum after
    // the table behind it was cleared.
    for (const forms::Panel* p : {l.pnlMaaraYht, l.pnlYhtMkYht, l.pnlAleMkYht, l.pnlNtoMkYht, l.pnlAlvMkYht,
                                  l.pnlLoppusumma})
        t << p->name() + QStringLiteral(" = ") + p->caption();
    jet::Recordset rs = l.datTuoterivit->Database().OpenRecordset(QStringLiteral("SELECT Count(*) FROM Tuoterivit"),
                                                                   jet::dbOpenSnapshot);
    t << QStringLiteral("rivejä = ") + rs(0).Value().toStringOr();
    return t;
}

// Every reference, address and extra field of the header given a value of
// its own, as a user types them.
void taytaOtsikko()
{
    // Each value is built from its own label, so a leftover in a failed comparison tells which
    // field it came from. Ots1Tiedot and the sums are not touched here.
    for (Otsikkotiedot* taulu : {&LaskOsTiedot, &ToimOsTiedot, &Ots2Tiedot, &Ots3Tiedot, &Ots4Tiedot})
        for (int i = 0; i < taulu->size(); ++i)
            (*taulu)[i][1] = vb::Variant(taulu->at(i).at(0).toStringOr() + QStringLiteral(" kirjoitettu"));
}

// A company made by the new-company window hands nothing of a saved invoice
// on to the next, whichever way the invoice came into the window: typed,
// a stored one corrected, or made of a stored order or note. (A company
// that chose to keep its reference in the settings keeps it.)
TEST_F(Pohjaksi, EveryWayOfSavingAnInvoiceLeavesNoneOfItsHeaderOrSumsToTheNext)
{
    // A new user's settings: those the new-company window writes, accepted
    // in the settings dialog the founding wizard shows, with the VAT rate
    // of these rows.
    UudenYrityksenTiedot uusi;
    uusi.nimi = QStringLiteral("Uusi Oy");
    uusi.rahayksikko = QStringLiteral("EURO");
    KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("perus.oma"), fe_UudenYrityksenPerustiedot(uusi, YritysKansio));
    // Rate 22 matches the test rows, where 12.2 gross is 10 net plus 2.2 of VAT.
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("22"));
    // The driver has to be in place before Show, because a modal form holds the caller until it
    // closes. It is removed afterwards so that it does not press OK in a later showing.
    forms::seams::setModalDriver(QStringLiteral("frmPerustiedot"),
                                 [](forms::Form& f) { static_cast<frmPerustiedot&>(f).cmdOK->press(); });
    forms::get<frmPerustiedot>().Show(forms::vbModal);
    forms::seams::clearModalDriver(QStringLiteral("frmPerustiedot"));
    tallennettu(QStringLiteral("Tilausotsikot"), QStringLiteral("Tilausrivit"), QStringLiteral("12"),
                {QStringLiteral("1")});
    tallennettu(QStringLiteral("Laheteotsikot"), QStringLiteral("Laheterivit"), QStringLiteral("4"),
                {QStringLiteral("1")});
    UusiLasku();
    // The baseline is taken after the settings are accepted, since later blank windows are made
    // under those same settings.
    const QStringList tyhja = ikkunanTiedot(*lasku);
    // Guards the baseline itself: if a blank window already held a reference, comparing with it
    // would prove nothing.
    EXPECT_TRUE(tyhja.contains(QStringLiteral("Ots2 Viitteemme = <Null>")));
    const QString tyhjennetaanko = QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?");

    // The cases build on one another and have to run in this order, as the database is not emptied
    // between them. The invoice count therefore runs 1, 1, 2, 3: the correction replaces the first
    // invoice, while the order and the note each add one.
    const struct {
        const char* nimi;
        std::function<void()> avaa;
        int laskuja;   // stored after the save
    } tavat[] = {
        {"typed", [&] {
             taytaOtsikko();
             asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
             lasku->txtToimAsno->setText(QStringLiteral("200"));
             // Replaces the filler text with a value that the next case uses to find this invoice
             // in the database.
             Ots2Tiedot[1][1] = vb::Variant(QStringLiteral("Tilaus 55"));
             rivi(QStringLiteral("1"), 1, 12.2);
             summat(12.2, 12.2);
         }, 1},
        {"a stored invoice corrected", [&] {
             const QString tunniste = lasku_(QStringLiteral("SELECT Laskuntunniste FROM Laskuotsikot WHERE "
                                                            "Viitteemme = 'Tilaus 55'"))
                                          .toStringOr();
             // A fatal failure inside the lambda returns from the lambda alone; the loop checks
             // HasFatalFailure to stop the test.
             ASSERT_FALSE(tunniste.isEmpty());
             // Yes brings back the old number and date, so the save goes over the stored invoice
             // and the count stays at 1.
             forms::seams::expectMessage(QStringLiteral("Palautetaanko vanha laskunnumero ja päivämäärä?"),
                                         forms::vbYes);
             PohjaksiVanhaLasku(tunniste, -1);
             ASSERT_EQ(solu(Ots2Tiedot, 1), QStringLiteral("Tilaus 55"));
         }, 1},
        {"a stored order", [&] {
             PohjaksiTilaus(QStringLiteral("12"), 0);
             lasku->optLasku->setValue(true);
             // Answered No, so the order stays stored; the check is about what remains in the
             // window, not about deletion.
             forms::seams::expectMessage(QStringLiteral("Poistetaanko tilaus '12' levyltä?"), forms::vbNo);
         }, 2},
        {"a stored delivery note", [&] {
             PohjaksiLahete(QStringLiteral("4"), 0);
             lasku->optLasku->setValue(true);
             forms::seams::expectMessage(QStringLiteral("Poistetaanko lähete '4' levyltä?"), forms::vbNo);
         }, 3},
    };
    for (const auto& tapa : tavat) {
        SCOPED_TRACE(tapa.nimi);
        tapa.avaa();
        ASSERT_FALSE(HasFatalFailure());
        // Read before the save, since afterwards the cell holds the number proposed for the next
        // invoice.
        const QString numero = solu(Ots1Tiedot, 0);
        forms::seams::expectMessage(tyhjennetaanko, forms::vbYes);
        TallennaLaskuValikostaNyt();
        // A queued box that never appeared would still be pending, so this proves that the
        // questions were really asked.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), tapa.laskuja);
        // Compares the whole window with the blank one, sums and row count included, so a leftover
        // in any listed field fails the case.
        EXPECT_EQ(ikkunanTiedot(*lasku), tyhja);
        EXPECT_NE(solu(Ots1Tiedot, 0), numero);
        // The names are C strings, so == would compare addresses instead of text.
        if (qstrcmp(tapa.nimi, "a stored invoice corrected") == 0)
            lasku->grab().save(testtuki::kuvaPolku(QStringLiteral("tilaukset"),
                                                   QStringLiteral("lasku-korjauksen-jalkeen.png")));
    }

    // The setting keeps Viitteemme for the next invoice when chosen.
    asetaPerustieto(QStringLiteral("VIITTEEMMEJÄÄ"), QStringLiteral("kyllä"));
    Ots2Tiedot[1][1] = vb::Variant(QStringLiteral("Myyjä 5"));
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    rivi(QStringLiteral("1"), 1, 12.2);
    summat(12.2, 12.2);
    forms::seams::expectMessage(tyhjennetaanko, forms::vbYes);
    TallennaLaskuValikostaNyt();
    // Typed before the save and still there after the window was cleared, unlike in the cases
    // above, where the same field went back to Null.
    EXPECT_EQ(solu(Ots2Tiedot, 1), QStringLiteral("Myyjä 5"));
    EXPECT_EQ(solu(Ots2Tiedot, 2), QString());
    EXPECT_TRUE(raportit.isEmpty());
}

// A company made before the new-company window wrote VIITTEEMMEJÄÄ and
// TOIMITUSJÄÄ has neither line: its settings accepted in the settings
// dialog hand nothing of one customer's invoice on to the next.
TEST_F(Pohjaksi, SettingsAcceptedWithoutTheKeepLinesHandNoReferenceToTheNextInvoice)
{
    UudenYrityksenTiedot vanha;
    vanha.nimi = QStringLiteral("Vanha Oy");
    vanha.rahayksikko = QStringLiteral("EURO");
    QStringList tiedosto = fe_UudenYrityksenPerustiedot(vanha, YritysKansio);
    // The removed lines are counted: if the founding settings lacked either of them, the test
    // would not be exercising a file from which both are absent.
    ASSERT_EQ(tiedosto.removeIf([](const QString& r) {
        return r.startsWith(QStringLiteral("VIITTEEMMEJÄÄ")) || r.startsWith(QStringLiteral("TOIMITUSJÄÄ"));
    }), 2);
    KorvaaTiedostoRiveilla(YritysKansio + QStringLiteral("perus.oma"), tiedosto);
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("22"));
    forms::seams::setModalDriver(QStringLiteral("frmPerustiedot"),
                                 [](forms::Form& f) { static_cast<frmPerustiedot&>(f).cmdOK->press(); });
    forms::get<frmPerustiedot>().Show(forms::vbModal);
    forms::seams::clearModalDriver(QStringLiteral("frmPerustiedot"));
    // Accepting the dialog has to turn the absent lines into an explicit "ei", which is what makes
    // the next invoice start without the old values.
    EXPECT_EQ(Perustieto(QStringLiteral("VIITTEEMMEJÄÄ")), QStringLiteral("ei"));
    EXPECT_EQ(Perustieto(QStringLiteral("TOIMITUSJÄÄ")), QStringLiteral("ei"));

    UusiLasku();
    asiakas(QStringLiteral("100"), QStringLiteral("Virta Oy"));
    Ots2Tiedot[1][1] = vb::Variant(QStringLiteral("Myyjä 5"));
    Ots2Tiedot[2][1] = vb::Variant(QStringLiteral("Nouto"));
    rivi(QStringLiteral("1"), 1, 12.2);
    summat(12.2, 12.2);
    forms::seams::expectMessage(QStringLiteral("Tyhjennetäänkö laskunsyöttöikkuna?"), forms::vbYes);
    TallennaLaskuValikostaNyt();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    // Both values have to reach the stored invoice before the window drops them. Joining with &
    // treats Null as empty, so a lost reference would show as "/Nouto" instead of turning the
    // whole result Null.
    EXPECT_EQ(lasku_(QStringLiteral("SELECT Viitteemme & '/' & Toimitus FROM Laskuotsikot")).toStringOr(),
              QStringLiteral("Myyjä 5/Nouto"));
    EXPECT_EQ(solu(Ots2Tiedot, 1), QString());
    EXPECT_EQ(solu(Ots2Tiedot, 2), QString());
    EXPECT_TRUE(raportit.isEmpty());
}

// Rows another tool or a transfer file wrote past what the program holds
// as money: opening the document tells it in a box, naming the row (or the
// sums), and no save stores it: the invoice save after its question about
// the source, the note save before its number question; nothing is written
// and the source stays.
TEST_F(Pohjaksi, RowsPastTheMoneyRangeAreToldOnOpeningAndNoSaveStoresThem)
{
    // The same limit text is part of the box on opening and of the one on saving, so it is kept in
    // one place.
    const QString raja = QStringLiteral("Liian suuri luku. Tuoterivin luvut ja laskun summat saavat olla enintään "
                                        "922 337 203 685 477.");
    enum Tallennus { Laskuna, Lahetteena };
    const struct Tapaus {
        bool tilaus;
        // Goes after SET in an UPDATE, with one ? for arvo. Without a WHERE it changes both rows
        // of the document.
        const char* muutos;  // of the stored rows, with one number
        // The limit holds for negative values as well, and 922337203685478 is just one above it.
        // With 5e14 in both rows each row is within the limit, but together they make 1e15, which
        // is past it; the box then names the sums instead of a row.
        double arvo;
        // The piece between the document number and the colon, as in "Tilauksen 12 tuoterivi 2: ".
        const char* kerrottu;
        Tallennus tallennus;
    } tapaukset[] = {
        {true, "[a-hinta] = ? WHERE Tuotenumero = '2'", 1e308, " tuoterivi 2", Laskuna},
        {true, "[a-hinta] = ?, [yhteensä mk] = 1E16, [netto mk] = 1E16, [brutto mk] = 1E16 WHERE Tuotenumero = '1'",
         1e16, " tuoterivi 1", Laskuna},
        {false, "[brutto mk] = ?", 5e14, " tuoterivien summat", Laskuna},
        {true, "[alv mk] = ? WHERE Tuotenumero = '2'", -1e308, " tuoterivi 2", Lahetteena},
        {false, "Määrä = ? WHERE Tuotenumero = '1'", 922337203685478, " tuoterivi 1", Lahetteena},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(std::string(t.muutos) + " " + std::to_string(t.arvo));
        const QString otsikot = t.tilaus ? QStringLiteral("Tilausotsikot") : QStringLiteral("Laheteotsikot");
        const QString rivit = t.tilaus ? QStringLiteral("Tilausrivit") : QStringLiteral("Laheterivit");
        const QString numero = t.tilaus ? QStringLiteral("12") : QStringLiteral("4");
        tallennettu(otsikot, rivit, numero, {QStringLiteral("1"), QStringLiteral("2")});
        // The rows are first stored whole and then changed directly in the database, so the
        // program's own entry checks play no part.
        jet::OpenDatabase(LaskutusTietokannanPolku)
            .Execute(QStringLiteral("UPDATE [") + rivit + QStringLiteral("] SET ") + QString::fromUtf8(t.muutos),
                     {vb::Variant(t.arvo)});

        forms::seams::expectMessage((t.tilaus ? QStringLiteral("Tilauksen ") : QStringLiteral("Lähetteen ")) + numero
                                    + QString::fromLatin1(t.kerrottu) + QStringLiteral(": ") + raja
                                    + QStringLiteral("\nKorjaa se ennen tallentamista."));
        if (t.tilaus)
            PohjaksiTilaus(numero, 0);
        else
            PohjaksiLahete(numero, 0);
        // The warning does not stop the opening: both rows have to be in the window so that the
        // user can correct them there.
        EXPECT_EQ(tyorivit(), (QStringList{"1/Rivi 1", "2/Rivi 2"}));

        if (t.tallennus == Laskuna) {
            lasku->optLasku->setValue(true);
            // Even with Yes given here, the source has to remain, because the refusal comes after
            // the answer and before any deletion. The counts of 1 header and 2 rows below check
            // that.
            forms::seams::expectMessage(QStringLiteral("Poistetaanko ")
                                            + (t.tilaus ? QStringLiteral("tilaus '") : QStringLiteral("lähete '"))
                                            + numero + QStringLiteral("' levyltä?"),
                                        forms::vbYes);
            forms::seams::expectMessage(raja + QStringLiteral("\nLaskua ei tallennettu."));
            TallennaLaskuNyt();
        } else {
            lasku->optLahete->setValue(true);
            forms::seams::expectMessage(raja + QStringLiteral("\nLähetettä ei tallennettu."));
            TallennaLaheteNyt();
        }
        // A refused save leaves -1 here. It is set back to 0 by hand so that the next case does
        // not start with the flag of this one.
        EXPECT_EQ(TallennusPeruttu, -1);
        TallennusPeruttu = 0;
        EXPECT_EQ(maara(QStringLiteral("Laskuotsikot")), 0);
        EXPECT_EQ(maara(QStringLiteral("Tuoterivit")), 0);
        EXPECT_EQ(maara(QStringLiteral("ALV-erittely")), 0);
        EXPECT_EQ(maara(QStringLiteral("Reskontra")), 0);
        EXPECT_EQ(maara(otsikot), 1);
        EXPECT_EQ(maara(rivit), 2);
        // The table of the other kind matters most when an order is saved as a delivery note,
        // where a half-done save would leave a header.
        EXPECT_EQ(maara(t.tilaus ? QStringLiteral("Laheteotsikot") : QStringLiteral("Tilausotsikot")), 0);
        EXPECT_TRUE(raportit.isEmpty());
        // The next case stores a document under the same number again, so the old header and rows
        // have to go or the counts would grow from case to case.
        jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DELETE * FROM [") + otsikot + u']');
        jet::OpenDatabase(LaskutusTietokannanPolku).Execute(QStringLiteral("DELETE * FROM [") + rivit + u']');
    }
}

// No note 77 was stored. The failure has to arrive as one error report that names the module and
// the procedure; the size is asserted first because the next line indexes the list.
TEST_F(Pohjaksi, AMissingDocumentIsReported)
{
    PohjaksiLahete(QStringLiteral("77"), 0);
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raporttirivi(raportit[0]), "5006|Lahete|PohjaksiLahete");
}

} // namespace
