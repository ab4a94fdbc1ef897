/*
 * Fills the form frmXmlPostiVakio, runs it over a range of invoice numbers and checks the
 * posti.xml it leaves in the company folder, along with the messages, started programs and saved
 * settings around it. A typical test puts invoices in the database with lisaaLasku or
 * laskuRiveilla, queues the messages it expects, runs the form through ajaVakio and then reads the
 * result back with rivit, or with tavut where the bytes matter. That order is binding, since the
 * run reads the database and answers its messages from the queue. Blocks such as SUMMARY or
 * INVOICE are cut out of the lines with lohko, so a check can be tied to one invoice.
 */
#include "reminders/postalxml/postixmltesti.h"

#include "platform/forms/msgbox.h"
#include "reminders/postalxml/postixmlvakio.h"
#include "support/kansiot.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

using namespace kolvek;
using testtuki::Arvot;

namespace {

// Ties the shared PostiXML fixture to one form. The helpers for data, files and settings come from
// the base; what is added here is the form's starting state and one large invoice.
class PostiXmlVakio : public testtuki::PostiXmlTesti {
protected:
    // Runs the form over the numbers eka to vika. The callback tayta fills the fields before the
    // run; when paina is false the callback presses the buttons itself, which is how tests look at
    // the form between two presses.
    void ajaVakio(const QString& eka, const QString& vika, const std::function<void(frmXmlPostiVakio&)>& tayta = {},
                  bool paina = true)
    {
        aja<frmXmlPostiVakio>(eka, vika, [&](frmXmlPostiVakio& f) {
            // Set before tayta is called, so that a test which picks another after-run option,
            // such as optMuistio or optSuorita, overrides this one. In the other order the
            // callback's choice would be lost.
            f.optEiToimenpiteita->setValue(true);
            if (tayta)
                tayta(f);
        }, paina);
    }

    // The invoice of the whole-file test: a row of 2,5 at 12,5, a text row
    // and a discounted row with the euro sign.
    void kokoLasku(const QString& numero)
    {
        // The row amounts agree with each other, so the file's sums can be checked by hand: 2.5 x
        // 12.5 = 31.25 net, 24 % of it is 7.50, gross 38.75; the second product is 50.00 net,
        // 12.00 tax, 62.00 gross. The names hold &, < and > to exercise the XML escapes, and the
        // last argument is the date of the cash discount.
        laskuRiveilla(numero,
                      {tuote(numero, QStringLiteral("Ruuvi"), 38.75,
                             {{QStringLiteral("Määrä"), 2.5}, {QStringLiteral("a-hinta"), 12.5},
                              {QStringLiteral("netto mk"), 31.25}, {QStringLiteral("alv mk"), 7.5}}),
                       tekstirivi(numero, QStringLiteral("Huom: <tärkeä>")),
                       tuote(numero, QStringLiteral("Mutteri 5 €"), 62.0,
                             {{QStringLiteral("ale %"), 10.0}, {QStringLiteral("ale mk"), 5.0},
                              {QStringLiteral("netto mk"), 50.0}, {QStringLiteral("alv mk"), 12.0}})},
                      {{QStringLiteral("Toimitus"), QStringLiteral("15.3.2007+Rahti+Kuljetus Oy")},
                       {QStringLiteral("Laskutusnimi"), QStringLiteral("Smith & Co")},
                       {QStringLiteral("Maksuehto"), QStringLiteral("7 pv 2 %, 14 pv netto")},
                       {QStringLiteral("Toimitusasno"), QStringLiteral("502")},
                       {QStringLiteral("Toimitusnimi"), QStringLiteral("Vastaanottaja Oy")},
                       {QStringLiteral("Toimitusosoite"), QStringLiteral("Satama 3")},
                       {QStringLiteral("Toimituspaikka"), QStringLiteral("10400 SZCZECIN--PUOLA")},
                       {QStringLiteral("Huomautusaika"), QStringLiteral("7 vrk")},
                       {QStringLiteral("Viitteemme"), QStringLiteral("Myyjä")}},
                      QStringLiteral("17.2.2005"));
    }
};

// Pins down the complete output, including element order, empty elements and line ends. A change
// anywhere in the writer shows up here first, and the expected list then has to be edited in step
// with it.
TEST_F(PostiXmlVakio, WholeFileByteForByte)
{
    // A second bank account in the company's settings. It is what makes the second SELLERBANK
    // block appear; the first account comes from the fixture's own data.
    asetaPerustieto(QStringLiteral("PANKKI2"), QStringLiteral("800011-1230"));
    kokoLasku(QStringLiteral("1001"));
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1001"), [](frmXmlPostiVakio& f) {
        // The two identifiers end up in two SellerID elements, this one with type LY and the next
        // with type OVT.
        f.txtYtunnus->setText(QStringLiteral("12345671"));
        f.txtOVTtunnus->setText(QStringLiteral("003712345671"));
        f.txtMyyjanSahkoposti->setText(QStringLiteral("myynti@example.fi"));
        // Choosing optLomake2 yields FormID 2 and optSuomi yields Lang FI. With neither chosen
        // both elements are left out, as the next test shows.
        f.optLomake2->setValue(true);
        f.optSuomi->setValue(true);
    });
    // Timestamp and BatchID are constants here, so the comparison holds only while the clock the
    // form reads stands at that moment. Four LINES blocks answer to three invoice rows: the text
    // row has Hierarchy 1, the products 2, and a closing block with Hierarchy 3 carries the sums,
    // 7.50 + 12.00 = 19.50 tax, 31.25 + 50.00 = 81.25 net and 38.75 + 62.00 = 100.75 gross.
    // Quantities keep the decimal comma (2,5) while amounts are written with a point (12.50).
    const QStringList odotettu{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        QStringLiteral("<!-- PostiXML-laskuaineisto, formaatin omistaja Postin EDI-palvelut: 2002-03-05 Invoices "
                       "version 1.0 -->"),
        QStringLiteral("<BATCH>"),
        QStringLiteral("<Timestamp>20261214</Timestamp>"),
        QStringLiteral("<SenderID>LAH1</SenderID>"),
        QStringLiteral("<ReceiverID>VAST1</ReceiverID>"),
        QStringLiteral("<BatchID>20261214101530</BatchID>"),
        QStringLiteral("<INVOICE>"),
        QStringLiteral("<Format Type=\"EINV\"/>"),
        QStringLiteral("<FormID>2</FormID>"),
        QStringLiteral("<Lang>FI</Lang>"),
        QStringLiteral("<InvType Type=\"IN\"/>"),
        QStringLiteral("<InvNr>1001</InvNr>"),
        QStringLiteral("<InvDate>20050203</InvDate>"),
        QStringLiteral("<DueDate>20050217</DueDate>"),
        QStringLiteral("<ReclDate>7 vrk</ReclDate>"),
        QStringLiteral("<PenInt>16</PenInt>"),
        QStringLiteral("<DelDate>20070315</DelDate>"),
        QStringLiteral("<Curr>EUR</Curr>"),
        QStringLiteral("<MeansOfTr>Rahti</MeansOfTr>"),
        QStringLiteral("<Carrier>Kuljetus Oy</Carrier>"),
        QStringLiteral("<REFERENCES>"),
        QStringLiteral("<OurRef>Myyjä</OurRef>"),
        QStringLiteral("<YourRef>Tilaus 5</YourRef>"),
        QStringLiteral("<PayRef>10016</PayRef>"),
        QStringLiteral("</REFERENCES>"),
        QStringLiteral("<PAYTERMS>"),
        QStringLiteral("<PayCode>Maksuehdon koodi</PayCode>"),
        QStringLiteral("<PayName>7 pv 2 %, 14 pv netto</PayName>"),
        QStringLiteral("<CASHDISC>"),
        QStringLiteral("<CashDiscType>Kassa-alennus</CashDiscType>"),
        QStringLiteral("<CashDiscPct>2</CashDiscPct>"),
        QStringLiteral("<CashDiscPayDate>20050217</CashDiscPayDate>"),
        QStringLiteral("<CashDiscGr>2.00</CashDiscGr>"),
        QStringLiteral("</CASHDISC>"),
        QStringLiteral("</PAYTERMS>"),
        QStringLiteral("<PARTIES>"),
        QStringLiteral("<SELLER>"),
        QStringLiteral("<SellerID Type=\"LY\">12345671</SellerID>"),
        QStringLiteral("<SellerID Type=\"OVT\">003712345671</SellerID>"),
        QStringLiteral("<SellerName>Myyjä &amp; Poika Oy</SellerName>"),
        QStringLiteral("<SellerName2></SellerName2>"),
        QStringLiteral("<SellerAddr>Tehdaskatu 1</SellerAddr>"),
        QStringLiteral("<SellerPostcode>00100</SellerPostcode>"),
        QStringLiteral("<SellerCity>HELSINKI</SellerCity>"),
        QStringLiteral("<SellerCountry>SUOMI</SellerCountry>"),
        QStringLiteral("<SellerTel>09 111</SellerTel>"),
        QStringLiteral("<SellerFax>09 222</SellerFax>"),
        QStringLiteral("<SellerEMail>myynti@example.fi</SellerEMail>"),
        QStringLiteral("<SELLERBANK>"),
        QStringLiteral("<Acct>123456-785</Acct>"),
        QStringLiteral("</SELLERBANK>"),
        QStringLiteral("<SELLERBANK>"),
        QStringLiteral("<Acct>800011-1230</Acct>"),
        QStringLiteral("</SELLERBANK>"),
        QStringLiteral("</SELLER>"),
        QStringLiteral("<RECEIVER>"),
        QStringLiteral("<RecID Type=\"CN\">502</RecID>"),
        QStringLiteral("<RecName>Vastaanottaja Oy</RecName>"),
        QStringLiteral("<RecName2></RecName2>"),
        QStringLiteral("<RecAddr>Satama 3</RecAddr>"),
        QStringLiteral("<RecPostcode>10400</RecPostcode>"),
        QStringLiteral("<RecCity>SZCZECIN</RecCity>"),
        QStringLiteral("<RecCountry>PUOLA</RecCountry>"),
        QStringLiteral("</RECEIVER>"),
        QStringLiteral("<INVOICEE>"),
        QStringLiteral("<InvoID Type=\"CN\">501</InvoID>"),
        QStringLiteral("<InvoName>Smith &amp; Co</InvoName>"),
        QStringLiteral("<InvoName2></InvoName2>"),
        QStringLiteral("<InvoAddr>Kuja 1</InvoAddr>"),
        QStringLiteral("<InvoPostcode>00100</InvoPostcode>"),
        QStringLiteral("<InvoCity>HELSINKI</InvoCity>"),
        QStringLiteral("<InvoCountry>SUOMI</InvoCountry>"),
        QStringLiteral("</INVOICEE>"),
        QStringLiteral("</PARTIES>"),
        QStringLiteral("<LINES>"),
        QStringLiteral("<Hierarchy>2</Hierarchy>"),
        QStringLiteral("<ItemID Type=\"SE\">A1</ItemID>"),
        QStringLiteral("<CommGroup>RYH</CommGroup>"),
        QStringLiteral("<ItemName>Ruuvi</ItemName>"),
        QStringLiteral("<QUANTITIES>"),
        QStringLiteral("<Quantity Type=\"IQ\">2,5</Quantity>"),
        QStringLiteral("<Unit>kpl</Unit>"),
        QStringLiteral("</QUANTITIES>"),
        QStringLiteral("<UnitPrice Type=\"CAT\">12.50</UnitPrice>"),
        QStringLiteral("<LINETAX>"),
        QStringLiteral("<LineTaxRate>24</LineTaxRate>"),
        QStringLiteral("<LineTaxAmt>7.50</LineTaxAmt>"),
        QStringLiteral("</LINETAX>"),
        QStringLiteral("<LineGross Type=\"ET\">38.75</LineGross>"),
        QStringLiteral("<LineNet Type=\"ET\">31.25</LineNet>"),
        QStringLiteral("</LINES>"),
        QStringLiteral("<LINES>"),
        QStringLiteral("<Hierarchy>1</Hierarchy>"),
        QStringLiteral("<ItemID Type=\"SE\"></ItemID>"),
        QStringLiteral("<CommGroup></CommGroup>"),
        QStringLiteral("<ItemName>Huom: &lt;tärkeä&gt;</ItemName>"),
        QStringLiteral("<QUANTITIES>"),
        QStringLiteral("<Quantity Type=\"IQ\"></Quantity>"),
        QStringLiteral("<Unit></Unit>"),
        QStringLiteral("</QUANTITIES>"),
        QStringLiteral("<UnitPrice Type=\"CAT\">0.00</UnitPrice>"),
        QStringLiteral("<LINETAX>"),
        QStringLiteral("<LineTaxRate></LineTaxRate>"),
        QStringLiteral("<LineTaxAmt>0.00</LineTaxAmt>"),
        QStringLiteral("</LINETAX>"),
        QStringLiteral("<LineGross Type=\"ET\">0.00</LineGross>"),
        QStringLiteral("<LineNet Type=\"ET\">0.00</LineNet>"),
        QStringLiteral("</LINES>"),
        QStringLiteral("<LINES>"),
        QStringLiteral("<Hierarchy>2</Hierarchy>"),
        QStringLiteral("<ItemID Type=\"SE\">A1</ItemID>"),
        QStringLiteral("<CommGroup>RYH</CommGroup>"),
        QStringLiteral("<ItemName>Mutteri 5 &#8364;</ItemName>"),
        QStringLiteral("<QUANTITIES>"),
        QStringLiteral("<Quantity Type=\"IQ\">1</Quantity>"),
        QStringLiteral("<Unit>kpl</Unit>"),
        QStringLiteral("</QUANTITIES>"),
        QStringLiteral("<UnitPrice Type=\"CAT\">50.00</UnitPrice>"),
        QStringLiteral("<LINEDISC>"),
        QStringLiteral("<LineDiscType>1</LineDiscType>"),
        QStringLiteral("<LineDiscPct>10</LineDiscPct>"),
        QStringLiteral("<LineDiscAmt>5.00</LineDiscAmt>"),
        QStringLiteral("</LINEDISC>"),
        QStringLiteral("<LINETAX>"),
        QStringLiteral("<LineTaxRate>24</LineTaxRate>"),
        QStringLiteral("<LineTaxAmt>12.00</LineTaxAmt>"),
        QStringLiteral("</LINETAX>"),
        QStringLiteral("<LineGross Type=\"ET\">62.00</LineGross>"),
        QStringLiteral("<LineNet Type=\"ET\">50.00</LineNet>"),
        QStringLiteral("</LINES>"),
        QStringLiteral("<LINES>"),
        QStringLiteral("<Hierarchy>3</Hierarchy>"),
        QStringLiteral("<ItemID Type=\"SE\"></ItemID>"),
        QStringLiteral("<CommGroup></CommGroup>"),
        QStringLiteral("<ItemName></ItemName>"),
        QStringLiteral("<QUANTITIES>"),
        QStringLiteral("<Quantity Type=\"IQ\"></Quantity>"),
        QStringLiteral("<Unit></Unit>"),
        QStringLiteral("</QUANTITIES>"),
        QStringLiteral("<UnitPrice Type=\"CAT\"></UnitPrice>"),
        QStringLiteral("<LINEDISC>"),
        QStringLiteral("<LineDiscType>1</LineDiscType>"),
        QStringLiteral("<LineDiscPct></LineDiscPct>"),
        QStringLiteral("<LineDiscAmt>5.00</LineDiscAmt>"),
        QStringLiteral("</LINEDISC>"),
        QStringLiteral("<LINETAX>"),
        QStringLiteral("<LineTaxRate></LineTaxRate>"),
        QStringLiteral("<LineTaxAmt>19.50</LineTaxAmt>"),
        QStringLiteral("</LINETAX>"),
        QStringLiteral("<LineGross Type=\"ET\">100.75</LineGross>"),
        QStringLiteral("<LineNet Type=\"ET\">81.25</LineNet>"),
        QStringLiteral("</LINES>"),
        QStringLiteral("<SUMMARY>"),
        QStringLiteral("<DISC>"),
        QStringLiteral("<DiscType>LOPPUSUMMA-ALENNUS</DiscType>"),
        QStringLiteral("<DiscPct></DiscPct>"),
        QStringLiteral("<DiscAmt>0.00</DiscAmt>"),
        QStringLiteral("</DISC>"),
        QStringLiteral("<TAX>"),
        QStringLiteral("<TaxRate>24</TaxRate>"),
        QStringLiteral("<TaxBasis>81.25</TaxBasis>"),
        QStringLiteral("<TaxAmt>19.50</TaxAmt>"),
        QStringLiteral("</TAX>"),
        QStringLiteral("<InvTotal>100.75</InvTotal>"),
        QStringLiteral("<LinesTotal>81.25</LinesTotal>"),
        QStringLiteral("<TaxTotal>19.50</TaxTotal>"),
        QStringLiteral("<InvPayable>"),
        QStringLiteral("<TotSum>100.75</TotSum>"),
        QStringLiteral("<TotCurr>EUR</TotCurr>"),
        QStringLiteral("</InvPayable>"),
        QStringLiteral("</SUMMARY>"),
        QStringLiteral("</INVOICE>"),
        QStringLiteral("</BATCH>")};
    // ISO-8859-1 as declared; the euro sign, outside it, as a reference.
    EXPECT_EQ(tavut(), (odotettu.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    // The same content once more as separate lines, which makes a failure readable: the byte
    // comparison prints one long string, this one points at the first differing element.
    EXPECT_EQ(rivit(), odotettu);
    // The run also stores the form's fields in this file; the test on the next opening depends on
    // it.
    EXPECT_TRUE(QFileInfo::exists(yritysKansio() + QStringLiteral("xmlvakio.oma")));
    // With optEiToimenpiteita chosen in ajaVakio, nothing may be launched once the file is
    // finished.
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

// Covers what happens to optional parts without a value. Some elements vanish altogether (FormID,
// Lang, CASHDISC), while DelDate stays in place with empty content, so a reader of the file can
// still count on finding it.
TEST_F(PostiXmlVakio, UnchosenFormAndLanguageBlankCashDiscountAndBanksAndUndatedDelivery)
{
    // The delivery text split at "+": no date before the first one.
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Toimitus"), QStringLiteral("+Rahti+Kuljetus Oy")}});
    // No callback, so the form and language options stay as they are when the form opens.
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1001"));
    const QStringList l = rivit();
    // Compares by the start of the line, which catches the element whatever its content. The tag
    // is streamed into the failure text, because the three share one assertion.
    for (const char* puuttuu : {"<FormID>", "<Lang>", "<CASHDISC>"})
        EXPECT_TRUE(std::none_of(l.cbegin(), l.cend(),
                                 [&](const QString& r) { return r.startsWith(QString::fromLatin1(puuttuu)); }))
            << puuttuu;
    // The fixture's data sets a single bank account, hence one block where the whole-file test has
    // two.
    EXPECT_EQ(l.count(QStringLiteral("<SELLERBANK>")), 1);
    // The text splits into an empty part, Rahti and Kuljetus Oy. The empty first part must keep
    // its position: were it dropped, Rahti would be taken for the date and the carrier would move
    // into MeansOfTr.
    EXPECT_TRUE(l.contains(QStringLiteral("<DelDate></DelDate>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<MeansOfTr>Rahti</MeansOfTr>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<Carrier>Kuljetus Oy</Carrier>")));
    // The block is compared as a whole, not line by line, so an unexpected cash discount line
    // between the name and the closing tag fails as well.
    EXPECT_EQ(lohko(l, QStringLiteral("PAYTERMS")),
              (QStringList{QStringLiteral("<PAYTERMS>"), QStringLiteral("<PayCode>Maksuehdon koodi</PayCode>"),
                           QStringLiteral("<PayName>14 vrk netto</PayName>"), QStringLiteral("</PAYTERMS>")}));
}

// Two invoices in one run, one with three tax classes in its breakdown and one whose rows cancel
// out. The second must still get a TAX block, although there is no amount to tax.
TEST_F(PostiXmlVakio, TaxBlocksOnlyForTheClassesUsedAndOneForAZeroTotal)
{
    // Classes 1, 3 and veroton used, 2 not.
    laskuRiveilla(QStringLiteral("1001"), {tuote(QStringLiteral("1001"), QStringLiteral("A"), 124.0)}, {}, {},
                  {{QStringLiteral("Kanta 3: peruste"), 50.0},
                   {QStringLiteral("Kanta 3: vero"), 5.0},
                   {QStringLiteral("Kanta 3: brutto"), 55.0},
                   {QStringLiteral("Kanta veroton: peruste"), 7.0},
                   {QStringLiteral("Kanta veroton: brutto"), 7.0}});
    // A total of 0: the last row's rate, zero amounts.
    laskuRiveilla(QStringLiteral("1002"),
                  {tuote(QStringLiteral("1002"), QStringLiteral("A"), 62.0),
                   tuote(QStringLiteral("1002"), QStringLiteral("B"), -62.0, {{QStringLiteral("alv %"), 14.0}})});
    // Both invoices go through the same run, so the second one also shows that no tax class is
    // carried over from the first.
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1002"));
    const QStringList l = rivit();
    // Builds the five lines of one TAX block. The amounts are passed as finished text, since their
    // exact form is part of what is checked.
    auto tax = [](const char* kanta, const char* peruste, const char* vero) {
        return QStringList{QStringLiteral("<TAX>"), QStringLiteral("<TaxRate>") + QString::fromLatin1(kanta)
                               + QStringLiteral("</TaxRate>"),
                           QStringLiteral("<TaxBasis>") + QString::fromLatin1(peruste) + QStringLiteral("</TaxBasis>"),
                           QStringLiteral("<TaxAmt>") + QString::fromLatin1(vero) + QStringLiteral("</TaxAmt>"),
                           QStringLiteral("</TAX>")};
    };
    // The last argument of lohko picks the block by order of appearance, counted from 0, so eka
    // belongs to invoice 1001 and toka to 1002.
    const QStringList eka = lohko(l, QStringLiteral("SUMMARY"), 0);
    const QStringList toka = lohko(l, QStringLiteral("SUMMARY"), 1);
    // Index 0 is the opening SUMMARY tag and 1 to 5 are the DISC block, so the tax blocks start at
    // 6. Three blocks of five lines fill 6 to 20, which leaves InvTotal at 21. The untaxed class
    // has a single space as its rate, and the unused class 2 would show up as an extra block.
    EXPECT_EQ(eka.mid(6, 15), tax("24", "100.00", "24.00") + tax("10", "50.00", "5.00") + tax(" ", "7.00", "0.00"));
    // The total is that of the row, 124.00. The classes of the breakdown add up to 124 + 55 + 7 =
    // 186, so InvTotal is not summed from them.
    EXPECT_EQ(eka.at(21), QStringLiteral("<InvTotal>124.00</InvTotal>"));
    // The rows are 62 and -62, giving 0, and the rate is the 14 of the last row. One block of five
    // lines follows the DISC block, which puts InvTotal at index 11.
    EXPECT_EQ(toka.mid(6, 5), tax("14", "0,00", "0,00"));
    EXPECT_EQ(toka.at(11), QStringLiteral("<InvTotal>0.00</InvTotal>"));
}

// Rates with decimals: the standard model writes them with a point, as it
// writes its amounts, in the rows, in the summary and in the block of a
// zero total (the last row's rate).
TEST_F(PostiXmlVakio, TaxRatesWithADecimalAreWrittenWithAPointAsTheAmountsAre)
{
    // The company's rates are typed with a decimal comma, while the file must show a point. They
    // have to be in place before the run, as the rates in the summary belong to these classes.
    asetaPerustieto(QStringLiteral("KANTA1"), QStringLiteral("25,5"));
    asetaPerustieto(QStringLiteral("KANTA2"), QStringLiteral("13,5"));
    // Two rows of 100 net, one for each rate: 100 + 25.5 = 125.5 and 100 + 13.5 = 113.5. The
    // breakdown repeats these amounts, so rows and summary can be compared without rounding.
    laskuRiveilla(QStringLiteral("1001"),
                  {tuote(QStringLiteral("1001"), QStringLiteral("A"), 125.5,
                         {{QStringLiteral("alv %"), 25.5}, {QStringLiteral("a-hinta"), 100.0},
                          {QStringLiteral("netto mk"), 100.0}, {QStringLiteral("alv mk"), 25.5}}),
                   tuote(QStringLiteral("1001"), QStringLiteral("B"), 113.5,
                         {{QStringLiteral("alv %"), 13.5}, {QStringLiteral("a-hinta"), 100.0},
                          {QStringLiteral("netto mk"), 100.0}, {QStringLiteral("alv mk"), 13.5}})},
                  {}, {},
                  {{QStringLiteral("Kanta 1: peruste"), 100.0},
                   {QStringLiteral("Kanta 1: vero"), 25.5},
                   {QStringLiteral("Kanta 1: brutto"), 125.5},
                   {QStringLiteral("Kanta 2: peruste"), 100.0},
                   {QStringLiteral("Kanta 2: vero"), 13.5},
                   {QStringLiteral("Kanta 2: brutto"), 113.5}});
    // The rows cancel out, 62 - 62 = 0, and have different rates, so the summary reveals which row
    // the rate was taken from.
    laskuRiveilla(QStringLiteral("1002"),
                  {tuote(QStringLiteral("1002"), QStringLiteral("A"), 62.0, {{QStringLiteral("alv %"), 25.5}}),
                   tuote(QStringLiteral("1002"), QStringLiteral("B"), -62.0, {{QStringLiteral("alv %"), 13.5}})});
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1002"));
    const QStringList l = rivit();
    const QStringList riveilla = l.filter(QStringLiteral("<LineTaxRate>"));
    // Three values for each invoice: its two rows in order and then the closing sum block, whose
    // rate is empty because it adds up rows of different rates.
    EXPECT_EQ(riveilla, (QStringList{"<LineTaxRate>25.5</LineTaxRate>", "<LineTaxRate>13.5</LineTaxRate>",
                                     "<LineTaxRate></LineTaxRate>", "<LineTaxRate>25.5</LineTaxRate>",
                                     "<LineTaxRate>13.5</LineTaxRate>", "<LineTaxRate></LineTaxRate>"}));
    // Two classes for invoice 1001, then a single block for 1002 with 13.5, the rate of its last
    // row and not the 25.5 of its first.
    EXPECT_EQ(l.filter(QStringLiteral("<TaxRate>")),
              (QStringList{"<TaxRate>25.5</TaxRate>", "<TaxRate>13.5</TaxRate>", "<TaxRate>13.5</TaxRate>"}));
    EXPECT_TRUE(l.contains(QStringLiteral("<TaxBasis>100.00</TaxBasis>")));
}

// A date that is no date ("heti") is written blank, as a blank one, and the
// invoice is named when the run ends.
TEST_F(PostiXmlVakio, UndatedDatesAreWrittenBlankAndTheInvoicesNamedAtTheEnd)
{
    // The three invoices take three different paths: 1001 has a due date that cannot be read, 1002
    // has such a date for its cash discount, and 1003 has an empty invoice date.
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Eräpäivä"), QStringLiteral("heti")}});
    laskuRiveilla(QStringLiteral("1002"), {tuote(QStringLiteral("1002"), QStringLiteral("A"), 124.0)}, {},
                  QStringLiteral("heti"));
    lisaaLasku(QStringLiteral("1003"), {{QStringLiteral("Päivämäärä"), QString()}});
    // Queued before the run. The list names 1001 and 1002 but not 1003: a date that was blank to
    // begin with is no surprise to the user and is not reported.
    forms::seams::expectMessage(QStringLiteral("Seuraavien laskujen päivämäärä, eräpäivä tai kassa-alennuksen "
                                               "päivämäärä ei ole päivämäärä, joten se jätettiin tiedostoon "
                                               "tyhjäksi: 1001, 1002"));
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1003"));
    const QStringList l = rivit();
    const QStringList eka = lohko(l, QStringLiteral("INVOICE"), 0);
    const QStringList toka = lohko(l, QStringLiteral("INVOICE"), 1);
    const QStringList kolmas = lohko(l, QStringLiteral("INVOICE"), 2);
    // Blank means one space between the tags here, unlike the empty DelDate. The check is exact,
    // so the two forms cannot be mixed up.
    EXPECT_TRUE(eka.contains(QStringLiteral("<DueDate> </DueDate>")));
    EXPECT_TRUE(eka.contains(QStringLiteral("<InvDate>20050203</InvDate>")));
    // A cash discount without a usable date loses its whole block, not just its date element.
    EXPECT_FALSE(toka.contains(QStringLiteral("<CASHDISC>")));
    // An empty date in the invoice gives the same single space as an unreadable one.
    EXPECT_TRUE(kolmas.contains(QStringLiteral("<InvDate> </InvDate>")));
    // The closing tag shows that unreadable dates do not stop the run; the message comes on top of
    // a complete file.
    EXPECT_EQ(l.last(), QStringLiteral("</BATCH>"));
}

// The refusal has to come before the output is opened, or a user with an older posti.xml would
// lose it. Both the old content and the list of files in the folder are therefore checked.
TEST_F(PostiXmlVakio, MarkkaCompanyIsRefusedBeforeAnyFileIsMade)
{
    lisaaLasku(QStringLiteral("1001"));
    // Known old content, so that an untouched file can be told from a rewritten one.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("posti.xml"), "vanha");
    YrityksenRahayksikko = QStringLiteral("mk");
    forms::seams::expectMessage(QStringLiteral("Yrityksen rahayksikkö on markka. PostiXML-laskun summat merkitään "
                                               "euroina (EUR), joten laskuja ei tallenneta. Muunna yritys euroille "
                                               "ensin."));
    // Set inside the callback and checked after it, because the form can be caught open only
    // between the two button presses.
    bool auki = false;
    // Passing false keeps the button presses in the callback: OK is refused, the form is looked up
    // by name while it should still be open, and then Cancel closes it.
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1001"), [&](frmXmlPostiVakio& f) {
        f.cmdOK->press();
        auki = forms::findForm(QStringLiteral("frmXmlPostiVakio")) == &f;
        f.cmdPeruuta->press();
    }, false);
    EXPECT_TRUE(auki);
    EXPECT_EQ(tavut(), QByteArray("vanha"));
    // The patterns also take in names that begin with a dot or continue after .xml, where a
    // half-written temporary file would show. QDir::Hidden is needed for this, since dot files are
    // otherwise left out of the listing.
    EXPECT_EQ(QDir(yritysKansio()).entryList({QStringLiteral("posti.xml*"), QStringLiteral(".posti.xml*")},
                                             QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("posti.xml")});
}

// A stop puts the whole invoices written so far in place, without the
// closing line and without the after-run action.
TEST_F(PostiXmlVakio, StoppedRunPutsItsWholeInvoicesInPlace)
{
    // Invoice 1003 is given the identifier T1002, the one the message names as shared. The run
    // stops at the duplicate, which leaves 1001 as the single invoice written in full.
    lisaaLasku(QStringLiteral("1001"));
    lisaaLasku(QStringLiteral("1002"));
    lisaaLasku(QStringLiteral("1003"), {{QStringLiteral("Laskuntunniste"), QStringLiteral("T1002")}});
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("posti.xml"), "vanha");
    forms::seams::expectMessage(QStringLiteral("Usealla eri laskulla on sama laskuntunniste 'T1002'. Aja "
                                               "Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet"));
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1003"), [&](frmXmlPostiVakio& f) {
        // An after-run action is chosen on purpose: without it the empty list of started programs
        // at the end would prove nothing.
        f.optMuistio->setValue(true);
        f.cmdOK->press();
        // The form is still open after the stopped run, so Cancel is what ends it.
        f.cmdPeruuta->press();
    }, false);
    const QStringList l = rivit();
    // Equal counts of opening and closing tags show that no half invoice reached the file, and the
    // count of 1 that the old content has been replaced.
    EXPECT_EQ(l.count(QStringLiteral("<INVOICE>")), 1);
    EXPECT_EQ(l.count(QStringLiteral("</INVOICE>")), 1);
    // The missing BATCH end tag is the sign by which a stopped file differs from a finished one.
    EXPECT_EQ(l.last(), QStringLiteral("</INVOICE>"));
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

// A range without invoices is no error: the file is written, and the after-run command runs as it
// would after a full run.
TEST_F(PostiXmlVakio, EmptyRangeWritesHeadAndTailAndRunsTheCommandWithThePathAsOneArgument)
{
    // Contains a semicolon and spaces, so any splitting of the text, or handing it to a shell,
    // would change the recorded target.
    const QString komento = QStringLiteral("siirto; rm -rf x");
    ajaVakio(QStringLiteral("5000"), QStringLiteral("5001"), [&](frmXmlPostiVakio& f) {
        f.optSuorita->setValue(true);
        f.txtKomento->setText(komento);
    });
    const QStringList l = rivit();
    // Eight lines are the XML declaration, the comment, the BATCH tag, its four header elements
    // and the end tag. This is an ASSERT because the indexes below would otherwise run past the
    // end of a shorter list.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l.at(2), QStringLiteral("<BATCH>"));
    EXPECT_EQ(l.at(7), QStringLiteral("</BATCH>"));
    const QList<forms::seams::Started> s = forms::seams::started();
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s.first().kind, QStringLiteral("program"));
    EXPECT_EQ(s.first().target, komento);
    // The path travels as one separate argument and is not appended to the command text, so a
    // space in the folder name cannot break it in two.
    EXPECT_EQ(s.first().arguments, QStringList{yritysKansio() + QStringLiteral("posti.xml")});
}

TEST_F(PostiXmlVakio, SettingsComeBackAtTheNextOpening)
{
    // The range holds no invoices; this run is made to get the fields saved, and a normal run does
    // that as a side effect.
    ajaVakio(QStringLiteral("5000"), QStringLiteral("5000"), [](frmXmlPostiVakio& f) {
        f.txtYtunnus->setText(QStringLiteral("12345671"));
        f.optLomakeMuu->setValue(true);
        f.txtLomakeMuu->setText(QStringLiteral("7"));
        f.optMuuKieli->setValue(true);
        f.txtMuuKieli->setText(QStringLiteral("DE"));
        f.maanErotin.optMaanNimiValilyonti->setValue(true);
    });
    // Drops the form's current instance. Without this the second run could find the old values
    // still in the controls, and the saved file would go untested.
    forms::Unload(&forms::get<frmXmlPostiVakio>());
    // The place uses spaces as separators, which suits the optMaanNimiValilyonti option saved
    // above: 10400 becomes the postcode, SZCZECIN the city and PUOLA the country.
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Laskutuspaikka"), QStringLiteral("10400 SZCZECIN PUOLA")}});
    // Calls aja directly, because ajaVakio would set optEiToimenpiteita itself and so hide whether
    // it came back from the saved settings.
    aja<frmXmlPostiVakio>(QStringLiteral("1001"), QStringLiteral("1001"), [&](frmXmlPostiVakio& f) {
        EXPECT_EQ(f.txtYtunnus->text(), QStringLiteral("12345671"));
        EXPECT_TRUE(f.optLomakeMuu->value());
        EXPECT_TRUE(f.optEiToimenpiteita->value());
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("postixml"));
        // A picture is taken only when a folder for it has been given; an empty name skips the
        // step.
        if (!kansio.isEmpty())
            forms::seams::screenshot(&f, kansio + QStringLiteral("frmXmlPostiVakio.png"));
    });
    const QStringList l = rivit();
    // The remaining settings are checked by their effect in the file, which covers both their
    // return to the form and their use in the run.
    EXPECT_TRUE(l.contains(QStringLiteral("<FormID>7</FormID>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<Lang>DE</Lang>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<InvoCity>SZCZECIN</InvoCity>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<InvoCountry>PUOLA</InvoCountry>")));
}

// Goes through the three outcomes of the file choice: cancelled, refused and accepted. The first
// two must leave the old command in the box.
TEST_F(PostiXmlVakio, ChoosingTheCommandTakesAnExecutableAndKeepsTheBoxOnCancel)
{
    const QString ohjelma = tilapaisKansio() + QStringLiteral("siirto");
    kirjoitaTiedosto(ohjelma, "#!/bin/sh\n");
    // Writing a file does not make it executable, so the owner's execute right is added here. That
    // right is what tells the two test files apart, not their names or content.
    QFile(ohjelma).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString teksti = tilapaisKansio() + QStringLiteral("teksti.txt");
    kirjoitaTiedosto(teksti, "x");
    ajaVakio(QStringLiteral("1"), QStringLiteral("1"), [&](frmXmlPostiVakio& f) {
        f.txtKomento->setText(QStringLiteral("vanha"));
        // The answer to the file dialog is queued ahead of the press that opens it; the same goes
        // for nextFile and the expected message below.
        forms::seams::nextCancel();
        f.cmdValitseKomento->press();
        EXPECT_EQ(f.txtKomento->text(), QStringLiteral("vanha"));
        forms::seams::nextFile(teksti);
        forms::seams::expectMessage(QStringLiteral("ei ole suoritettava ohjelma."));
        f.cmdValitseKomento->press();
        EXPECT_EQ(f.txtKomento->text(), QStringLiteral("vanha"));
        forms::seams::nextFile(ohjelma);
        f.cmdValitseKomento->press();
        EXPECT_EQ(f.txtKomento->text(), ohjelma);
        f.cmdPeruuta->press();
    }, false);
    const auto d = forms::seams::dialogsShown();
    // One dialog for each press, cancelled ones included. The size is asserted first, as the next
    // line reads the third entry.
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[2].title, QStringLiteral("Valitse suoritettava komento"));
    // The form was left with cmdPeruuta, and the shared variable Peruttu reports that to the
    // caller as -1.
    EXPECT_EQ(Peruttu, -1);
}

// PANKKI1 left blank still has its block; the other three only when set.
TEST_F(PostiXmlVakio, BlankFirstBankKeepsItsBlock)
{
    // The setting is removed by rewriting the file without its line. Latin-1 is used for both
    // reading and writing, so each byte maps to one character and back, and the other lines
    // survive unchanged.
    const QString perus = yritysKansio() + QStringLiteral("perus.oma");
    QStringList jaljelle;
    for (const QString& r : QString::fromLatin1(lueTiedosto(perus)).split(QStringLiteral("\r\n")))
        if (!r.startsWith(QStringLiteral("PANKKI1")))
            jaljelle << r;
    kirjoitaTiedosto(perus, jaljelle.join(QStringLiteral("\r\n")).toLatin1());
    // PANKKI4 is set while 2 and 3 are not, so the gap must close: the fourth account follows the
    // empty first block directly.
    asetaPerustieto(QStringLiteral("PANKKI4"), QStringLiteral("FI21 1234 5600 0007 85"));
    lisaaLasku(QStringLiteral("1001"));
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1001"));
    const QStringList myyja = lohko(rivit(), QStringLiteral("SELLER"));
    // Compares from the first bank block to the end of SELLER, so an extra block for an unset
    // account, or a wrong order, fails too.
    EXPECT_EQ(myyja.mid(myyja.indexOf(QStringLiteral("<SELLERBANK>"))),
              (QStringList{QStringLiteral("<SELLERBANK>"), QStringLiteral("<Acct></Acct>"),
                           QStringLiteral("</SELLERBANK>"), QStringLiteral("<SELLERBANK>"),
                           QStringLiteral("<Acct>FI21 1234 5600 0007 85</Acct>"), QStringLiteral("</SELLERBANK>"),
                           QStringLiteral("</SELLER>")}));
}

// Going on without the VAT breakdown writes no class and zero tax.
TEST_F(PostiXmlVakio, AnInvoiceWithoutItsVatBreakdownGoesOnWithZeroTax)
{
    // The rows go into the tables one by one instead of through lisaaLasku, because this invoice
    // must lack its row in the VAT breakdown table.
    const QString kanta = LaskutusTietokannanPolku;
    lisaa(kanta, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    lisaa(kanta, QStringLiteral("Tuoterivit"), tuote(QStringLiteral("1001"), QStringLiteral("A"), 124.0));
    lisaa(kanta, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    // The question offers to move on to the next invoice; answering No means staying with this
    // one, so it is written without a breakdown.
    forms::seams::expectMessage(
        QStringLiteral("ALV-erittely-taulussa ei ole laskua numero 1001. Siirrytäänkö seuraavaan laskuun?"),
        forms::vbNo);
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1001"));
    const QStringList l = rivit();
    // The invoice keeps its total of 124.00, but TaxTotal is 0.00: the tax comes from the
    // breakdown and is not worked out from the row.
    EXPECT_EQ(l.count(QStringLiteral("<TAX>")), 0);
    EXPECT_TRUE(l.contains(QStringLiteral("<InvTotal>124.00</InvTotal>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<TaxTotal>0.00</TaxTotal>")));
    EXPECT_EQ(l.last(), QStringLiteral("</BATCH>"));
}

} // namespace
