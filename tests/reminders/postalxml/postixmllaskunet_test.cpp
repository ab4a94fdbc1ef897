#include "reminders/postalxml/postixmltesti.h"

#include "platform/runtime/codepage.h"
#include "reminders/postalxml/postixmllaskunet.h"
#include "support/kansiot.h"

#include <QDir>
#include <QFileInfo>

using namespace kolvek;
using testtuki::Arvot;

namespace {

class PostiXmlLaskunet : public testtuki::PostiXmlTesti {
protected:
    // The required boxes filled, then the test's own choices.
    void ajaLaskunet(const QString& eka, const QString& vika, const std::function<void(frmXmlPostiLaskunet&)>& tayta = {},
                     bool paina = true)
    {
        aja<frmXmlPostiLaskunet>(eka, vika, [&](frmXmlPostiLaskunet& f) {
            f.txtEranTunniste->setText(QStringLiteral("ERA1"));
            f.txtMyyjanSahkoposti->setText(QStringLiteral("myynti@example.fi"));
            f.txtMyyjanID->setText(QStringLiteral("003712345671"));
            if (tayta)
                tayta(f);
        }, paina);
    }

    // The Hierarchy numbers of the file, in order.
    QStringList osanumerot() const
    {
        QStringList t;
        for (const QString& r : rivit())
            if (r.startsWith(QStringLiteral("<Hierarchy>")))
                t << r.mid(11, r.size() - 11 - 12);
        return t;
    }
};

TEST_F(PostiXmlLaskunet, WholeFileByteForByteInTheAnsiCodePage)
{
    laskuRiveilla(QStringLiteral("1001"),
                  {tuote(QStringLiteral("1001"), QStringLiteral("Ruuvi €"), 124.0,
                         {{QStringLiteral("Määrä"), 2.5},
                          {QStringLiteral("a-hinta"), 40.0},
                          {QStringLiteral("ale %"), 10.0},
                          {QStringLiteral("ale mk"), 11.11}}),
                   tuote(QStringLiteral("1001"), QStringLiteral("Kirja"), 1234.5,
                         {{QStringLiteral("alv %"), 10.0},
                          {QStringLiteral("alv mk"), 112.23},
                          {QStringLiteral("netto mk"), 1122.27},
                          {QStringLiteral("a-hinta"), 1122.27}})},
                  {{QStringLiteral("Toimitus"), QStringLiteral("Rahti *+* Kuljetus Oy")},
                   {QStringLiteral("Toimitusasno"), QStringLiteral("502")},
                   {QStringLiteral("Toimitusnimi"), QStringLiteral("Vastaanottaja Oy")},
                   {QStringLiteral("Toimitusosoite"), QStringLiteral("Satama 3")},
                   {QStringLiteral("Toimituspaikka"), QStringLiteral("10400 SZCZECIN--PUOLA")},
                   {QStringLiteral("Viitenumero"), QStringLiteral("123456789012")},
                   {QStringLiteral("Maksuehto"), QStringLiteral("7 pv 2 %, 14 pv netto")},
                   {QStringLiteral("Ale %"), QStringLiteral("1")},
                   {QStringLiteral("Ale mk"), 1.25},
                   {QStringLiteral("Loppusumma"), 1357.25}},
                  QStringLiteral("17.2.2005"),
                  {{QStringLiteral("Kanta 1: peruste"), 100.0},
                   {QStringLiteral("Kanta 1: vero"), 24.0},
                   {QStringLiteral("Kanta 1: brutto"), 124.0},
                   {QStringLiteral("Kanta 3: peruste"), 1122.27},
                   {QStringLiteral("Kanta 3: vero"), 112.23},
                   {QStringLiteral("Kanta 3: brutto"), 1234.5},
                   {QStringLiteral("Yhteensä: vero"), 136.23}});
    ajaLaskunet(QStringLiteral("1001"), QStringLiteral("1001"), [](frmXmlPostiLaskunet& f) {
        f.optEKirjeeksi->setValue(true);
        f.optMyyjanIDovt->setValue(true);
        f.optBuyerLask->setValue(true);
        f.chkToimituksetTuoteriveiksi->setValue(forms::CheckBox::vbChecked);
        f.txtEkanRivinTeksti->setText(QStringLiteral("Toimitus:"));
    });
    QStringList odotettu;
    for (const char* r :
         {"<BATCH>", "<Timestamp>14.12.2026 10:15:30</Timestamp>", "<SenderID>LAH1</SenderID>",
          "<ReceiverID>VAST1</ReceiverID>", "<BatchID>ERA1</BatchID>", "<INVOICE>", "<Format Type=\"EK\"/>",
          "<Lang>FIN</Lang>", "<InvType Type=\"IN\"/>", "<InvNr>1001</InvNr>", "<InvDate>20050203</InvDate>",
          "<DueDate>20050217</DueDate>", "<PenInt>16 %</PenInt>", "<ReclDate></ReclDate>", "<Curr>EUR</Curr>",
          "<MeansOfTr>Rahti</MeansOfTr>", "<Carrier>Kuljetus Oy</Carrier>", "<REFERENCES>", "<OurRef></OurRef>",
          "<YourRef>Tilaus 5</YourRef>", "<PayRef>12 34567 89012</PayRef>", "</REFERENCES>", "<PAYTERMS>",
          "<PayName>7 pv 2 %, 14 pv netto</PayName>", "<PayDate>20050217</PayDate>", "<PayPct>2</PayPct>",
          "<PayAmt>2,00</PayAmt>", "</PAYTERMS>", "<PARTIES>", "<BUYER>", "<BuyerID Type=\"CN\">501</BuyerID>",
          "<BuyerName>Asiakas &amp; Co Oy</BuyerName>", "<BuyerName2></BuyerName2>", "<BuyerAddr>Kuja 1</BuyerAddr>",
          "<BuyerPostcode>00100</BuyerPostcode>", "<BuyerCity>HELSINKI</BuyerCity>",
          "<BuyerCountry>SUOMI</BuyerCountry>", "</BUYER>", "<SELLER>",
          "<SellerID Type=\"OVT\">003712345671</SellerID>", "<SellerName>Myyjä &amp; Poika Oy</SellerName>",
          "<SellerName2></SellerName2>", "<SellerAddr>Tehdaskatu 1</SellerAddr>",
          "<SellerPostcode>00100</SellerPostcode>", "<SellerCity>HELSINKI</SellerCity>",
          "<SellerCountry>SUOMI</SellerCountry>", "<SellerTel>09 111</SellerTel>", "<SellerFax>09 222</SellerFax>",
          "<SellerEMail>myynti@example.fi</SellerEMail>", "<SELLERBANK>", "<Acct>123456-785</Acct>",
          "</SELLERBANK>", "</SELLER>", "<RECEIVER>", "<RecID Type=\"CN\">502</RecID>",
          "<RecName>Vastaanottaja Oy</RecName>", "<RecName2></RecName2>", "<RecAddr>Satama 3</RecAddr>",
          "<RecPostcode>10400</RecPostcode>", "<RecCity>SZCZECIN</RecCity>", "<RecCountry>PUOLA</RecCountry>",
          "</RECEIVER>", "<INVOICEE>", "<InvoID Type=\"CN\">501</InvoID>", "<InvoName>Asiakas &amp; Co Oy</InvoName>",
          "<InvoName2></InvoName2>", "<InvoAddr>Kuja 1</InvoAddr>", "<InvoPostcode>00100</InvoPostcode>",
          "<InvoCity>HELSINKI</InvoCity>", "<InvoCountry>SUOMI</InvoCountry>", "</INVOICEE>", "</PARTIES>",
          // The delivery customer's name as the first line.
          "<LINES>", "<ItemID Type=\"SE\"></ItemID>", "<CommGroup></CommGroup>",
          "<ItemName>Toimitus: Vastaanottaja Oy</ItemName>", "<QUANTITIES>", "<Quantity Type=\"IQ\"></Quantity>",
          "<Unit></Unit>", "</QUANTITIES>", "<UnitPrice></UnitPrice>", "<LINETAX>", "<LineTaxRate></LineTaxRate>",
          "<LineTaxAmt></LineTaxAmt>", "</LINETAX>", "<LineNet Type=\"IT\"></LineNet>", "</LINES>",
          // The rows: amounts with the decimal comma.
          "<LINES>", "<ItemID Type=\"SE\">A1</ItemID>", "<CommGroup>RYH</CommGroup>", "<ItemName>Ruuvi €</ItemName>",
          "<QUANTITIES>", "<Quantity Type=\"IQ\">2,5</Quantity>", "<Unit>kpl</Unit>", "</QUANTITIES>",
          "<UnitPrice>40</UnitPrice>", "<LINEDISC>", "<LineDiscPct>10</LineDiscPct>",
          "<LineDiscAmt>11,11</LineDiscAmt>", "</LINEDISC>", "<LINETAX>", "<LineTaxRate>24</LineTaxRate>",
          "<LineTaxAmt>24,00</LineTaxAmt>", "</LINETAX>", "<LineNet Type=\"IT\">124,00</LineNet>", "</LINES>",
          "<LINES>", "<ItemID Type=\"SE\">A1</ItemID>", "<CommGroup>RYH</CommGroup>", "<ItemName>Kirja</ItemName>",
          "<QUANTITIES>", "<Quantity Type=\"IQ\">1</Quantity>", "<Unit>kpl</Unit>", "</QUANTITIES>",
          "<UnitPrice>1122,27</UnitPrice>", "<LINETAX>", "<LineTaxRate>10</LineTaxRate>",
          "<LineTaxAmt>112,23</LineTaxAmt>", "</LINETAX>", "<LineNet Type=\"IT\">1234,50</LineNet>", "</LINES>",
          // One TAX element with a triple for each class used.
          "<SUMMARY>", "<DISC>", "<DiscType>LOPPUSUMMA-ALENNUS  </DiscType>", "<DiscPct>1</DiscPct>",
          "<DiscAmt>-1,25</DiscAmt>", "</DISC>", "<TAX>", "<TaxRate>24</TaxRate>", "<TaxBasis>100,00</TaxBasis>",
          "<TaxAmt>24,00</TaxAmt>", "<TaxRate>10</TaxRate>", "<TaxBasis>1122,27</TaxBasis>",
          "<TaxAmt>112,23</TaxAmt>", "</TAX>", "<TaxTotal>136,23</TaxTotal>", "<RoundOff>0,00</RoundOff>",
          "<InvPayable>", "<TotSum>1357,25</TotSum>", "<TotCurr>EUR</TotCurr>", "</InvPayable>", "</SUMMARY>",
          "</INVOICE>", "</BATCH>"})
        odotettu << QString::fromUtf8(r);
    EXPECT_EQ(tavut(),
              vb::encode(odotettu.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), vb::CodePage::Ansi1252));
    EXPECT_TRUE(tavut().contains("Ruuvi \x80"));
    EXPECT_TRUE(QFileInfo::exists(yritysKansio() + QStringLiteral("xmlposti.oma")));
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

TEST_F(PostiXmlLaskunet, PartNumbersOfTheRows)
{
    const QStringList nimet{QStringLiteral("Osa A"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                            QStringLiteral("w"), QStringLiteral("Osa B"), QStringLiteral("v")};
    struct Tapaus {
        const char* osa;
        double juoksevia;
        QStringList numerot;
    };
    const QList<Tapaus> tapaukset{
        {"Osa", 3, {"1", "2", "3", "9", "9", "1", "2"}},
        // An empty marker is in every name.
        {"", 3, {"1", "1", "1", "1", "1", "1", "1"}},
        // Case counts: "osa" is not "Osa".
        {"osa", 2, {"1", "2", "9", "9", "9", "9", "9"}},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.osa);
        EXPECT_EQ(fe_PostiXmlOsanumerot(nimet, QString::fromLatin1(t.osa), t.juoksevia,
                                        QStringLiteral("9")),
                  t.numerot);
    }
    QList<Arvot> r;
    for (const QString& n : nimet)
        r << tuote(QStringLiteral("1001"), n, 12.4);
    laskuRiveilla(QStringLiteral("1001"), r);
    ajaLaskunet(QStringLiteral("1001"), QStringLiteral("1001"), [](frmXmlPostiLaskunet& f) {
        f.chkHierarchy->setValue(forms::CheckBox::vbChecked);
        f.txtItemNamenOsa->setText(QStringLiteral("Osa"));
        f.txtNroJuoksevia->setText(QStringLiteral("3"));
        f.txtNroLopuille->setText(QStringLiteral("9"));
    });
    EXPECT_EQ(osanumerot(), tapaukset.first().numerot);
}

TEST_F(PostiXmlLaskunet, EmptyBuyerWritesSevenEmptyElements)
{
    lisaaLasku(QStringLiteral("1001"));
    for (bool tyhja : {true, false}) {
        SCOPED_TRACE(tyhja);
        ajaLaskunet(QStringLiteral("1001"), QStringLiteral("1001"), [&](frmXmlPostiLaskunet& f) {
            f.optBuyerTyhja->setValue(tyhja);
            f.optBuyerToim->setValue(false);
            f.optBuyerLask->setValue(false);
        });
        EXPECT_EQ(lohko(rivit(), QStringLiteral("BUYER")),
                  (QStringList{QStringLiteral("<BUYER>"), QStringLiteral("<BuyerID Type=\"CN\"></BuyerID>"),
                               QStringLiteral("<BuyerName></BuyerName>"), QStringLiteral("<BuyerName2></BuyerName2>"),
                               QStringLiteral("<BuyerAddr></BuyerAddr>"),
                               QStringLiteral("<BuyerPostcode></BuyerPostcode>"),
                               QStringLiteral("<BuyerCity></BuyerCity>"),
                               QStringLiteral("<BuyerCountry></BuyerCountry>"), QStringLiteral("</BUYER>")}));
    }
}

// The values the model writes unescaped are escaped here too; a blank cash
// discount, an undated due date and a zero total.
TEST_F(PostiXmlLaskunet, RawValuesEscapedBlankPaymentTermsAndZeroTotal)
{
    laskuRiveilla(QStringLiteral("1001"),
                  {tuote(QStringLiteral("1001"), QStringLiteral("A"), 12.4),
                   tuote(QStringLiteral("1001"), QStringLiteral("B"), -12.4, {{QStringLiteral("alv %"), 14.0}})},
                  {{QStringLiteral("Viitenumero"), QStringLiteral("RF<1>")},
                   {QStringLiteral("Eräpäivä"), QStringLiteral("heti")}});
    forms::seams::expectMessage(QStringLiteral("Seuraavien laskujen päivämäärä, eräpäivä tai kassa-alennuksen "
                                               "päivämäärä ei ole päivämäärä, joten se jätettiin tiedostoon "
                                               "tyhjäksi: 1001"));
    ajaLaskunet(QStringLiteral("1001"), QStringLiteral("1001"));
    const QStringList l = rivit();
    EXPECT_TRUE(l.contains(QStringLiteral("<PayRef>RF&lt;1&gt;</PayRef>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<DueDate> </DueDate>")));
    EXPECT_FALSE(l.contains(QStringLiteral("<Format Type=\"EINV\"/>")));
    EXPECT_FALSE(l.join(QString()).contains(QStringLiteral("<SellerID")));
    EXPECT_TRUE(osanumerot().isEmpty());
    const QStringList maksu = lohko(l, QStringLiteral("PAYTERMS"));
    EXPECT_EQ(maksu.mid(2), (QStringList{QStringLiteral("<PayDate> </PayDate>"), QStringLiteral("<PayPct> </PayPct>"),
                                         QStringLiteral("<PayAmt> </PayAmt>"), QStringLiteral("</PAYTERMS>")}));
    EXPECT_EQ(lohko(l, QStringLiteral("TAX")),
              (QStringList{QStringLiteral("<TAX>"), QStringLiteral("<TaxRate>14</TaxRate>"),
                           QStringLiteral("<TaxBasis>0,00</TaxBasis>"), QStringLiteral("<TaxAmt>0,00</TaxAmt>"),
                           QStringLiteral("</TAX>")}));
}

// A blank required box, or a markka company, writes nothing; the blank box
// is refused before the settings are saved.
TEST_F(PostiXmlLaskunet, RefusedRunsWriteNothing)
{
    lisaaLasku(QStringLiteral("1001"));
    struct Tapaus {
        const char* nimi;
        std::function<void(frmXmlPostiLaskunet&)> muuta;
        bool tallennettu;
        QString viesti;
    };
    const QString tayta = QStringLiteral("Täytä kaikkiin tekstikenttiin jotakin");
    QList<Tapaus> tapaukset;
    for (const char* kentta : {"txtEkaLsno", "txtVikaLsno", "txtTiedosto", "txtLahettajanTunniste",
                               "txtVastaanottajanTunniste", "txtEranTunniste", "txtMyyjanSahkoposti", "txtMyyjanID"})
        tapaukset.append({kentta,
                          [kentta](frmXmlPostiLaskunet& f) {
                              f.findChild<forms::TextBox*>(QString::fromLatin1(kentta))->setText(QStringLiteral("  "));
                          },
                          false, tayta});
    tapaukset.append({"markka", [](frmXmlPostiLaskunet&) { YrityksenRahayksikko = QStringLiteral("mk"); }, true,
                      QStringLiteral("Yrityksen rahayksikkö on markka. PostiXML-laskun summat merkitään euroina "
                                     "(EUR), joten laskuja ei tallenneta. Muunna yritys euroille ensin.")});
    const QString oma = yritysKansio() + QStringLiteral("xmlposti.oma");
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        QFile::remove(oma);
        forms::seams::expectMessage(t.viesti);
        bool auki = false;
        ajaLaskunet(QStringLiteral("1001"), QStringLiteral("1001"), [&](frmXmlPostiLaskunet& f) {
            t.muuta(f);
            f.cmdOK->press();
            auki = forms::findForm(QStringLiteral("frmXmlPostiLaskunet")) == &f;
            f.cmdPeruuta->press();
        }, false);
        YrityksenRahayksikko = QStringLiteral("EURO");
        EXPECT_TRUE(auki);
        EXPECT_EQ(QFileInfo::exists(oma), t.tallennettu);
        EXPECT_TRUE(QDir(yritysKansio()).entryList({QStringLiteral("*posti.xml*")}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(PostiXmlLaskunet, SettingsComeBackAtTheNextOpening)
{
    ajaLaskunet(QStringLiteral("5000"), QStringLiteral("5000"), [](frmXmlPostiLaskunet& f) {
        f.optXML->setValue(true);
        f.optMyyjanIDkr->setValue(true);
        f.optBuyerToim->setValue(true);
        f.chkHierarchy->setValue(forms::CheckBox::vbChecked);
        f.txtItemNamenOsa->setText(QStringLiteral("Osa"));
    });
    forms::Unload(&forms::get<frmXmlPostiLaskunet>());
    forms::seams::setModalDriver(QStringLiteral("frmXmlPostiLaskunet"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmXmlPostiLaskunet&>(lomake);
        EXPECT_TRUE(f.optXML->value());
        EXPECT_TRUE(f.optMyyjanIDkr->value());
        EXPECT_TRUE(f.optBuyerToim->value());
        EXPECT_EQ(f.chkHierarchy->value(), forms::CheckBox::vbChecked);
        EXPECT_EQ(f.txtItemNamenOsa->text(), QStringLiteral("Osa"));
        EXPECT_EQ(f.txtEranTunniste->text(), QStringLiteral("ERA1"));
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("postixml"));
        if (!kansio.isEmpty())
            forms::seams::screenshot(&f, kansio + QStringLiteral("frmXmlPostiLaskunet.png"));
        f.cmdPeruuta->press();
    });
    forms::get<frmLasku>().mnuXmlPostiLaskunet->choose();
    EXPECT_EQ(Peruttu, -1);
}

} // namespace
