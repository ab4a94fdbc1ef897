#include "reminders/postalxml/postixmltesti.h"

#include "reminders/postalxml/postixmlvakio.h"
#include "support/kansiot.h"

#include <QFileInfo>

using namespace kolvek;
using testtuki::Arvot;

namespace {

class PostiXmlVakio : public testtuki::PostiXmlTesti {
protected:
    void ajaVakio(const QString& eka, const QString& vika, const std::function<void(frmXmlPostiVakio&)>& tayta = {},
                  bool paina = true)
    {
        aja<frmXmlPostiVakio>(eka, vika, [&](frmXmlPostiVakio& f) {
            f.optEiToimenpiteita->setValue(true);
            if (tayta)
                tayta(f);
        }, paina);
    }

    // The invoice of the whole-file test: a row of 2,5 at 12,5, a text row
    // and a discounted row with the euro sign.
    void kokoLasku(const QString& numero)
    {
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

TEST_F(PostiXmlVakio, WholeFileByteForByte)
{
    asetaPerustieto(QStringLiteral("PANKKI2"), QStringLiteral("800011-1230"));
    kokoLasku(QStringLiteral("1001"));
    ajaVakio(QStringLiteral("1001"), QStringLiteral("1001"), [](frmXmlPostiVakio& f) {
        f.txtYtunnus->setText(QStringLiteral("12345671"));
        f.txtOVTtunnus->setText(QStringLiteral("003712345671"));
        f.txtMyyjanSahkoposti->setText(QStringLiteral("myynti@example.fi"));
        f.optLomake2->setValue(true);
        f.optSuomi->setValue(true);
    });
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
    EXPECT_EQ(rivit(), odotettu);
    EXPECT_TRUE(QFileInfo::exists(yritysKansio() + QStringLiteral("xmlvakio.oma")));
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

} // namespace
