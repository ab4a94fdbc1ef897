#include "einvoicing/finvoice/finvoicetesti.h"

#include "einvoicing/common/osapuolitiedot.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/system/tiedostot.h"
#include "shared/values/tunnisteet.h"

#include <QDir>

using namespace kolvek;

namespace {

class XmlFinvoice : public testtuki::FinvoiceTesti {
protected:
    // Every message of the file valid against the DTD, its paths.
    QList<QStringList> kirjoitetut(const QString& nimi, int odotettuja)
    {
        const QByteArray sisalto = tiedosto(nimi);
        const QList<QByteArray> s = sanomat(sisalto);
        EXPECT_EQ(s.size(), odotettuja) << sisalto.toStdString();
        QList<QStringList> tulos;
        for (const QByteArray& m : s) {
            if (xmllintLoytyy()) {
                EXPECT_EQ(tarkista(m), QString());
            }
            tulos << polut(m);
        }
        return tulos;
    }
};

const QString F = QStringLiteral("Finvoice/");

TEST_F(XmlFinvoice, MenuOpensTheDialogWithItsDesignValues)
{
    se_KytkeFinvoice();
    bool nahty = false;
    forms::seams::setModalDriver(QStringLiteral("frmXmlFinvoice"), [&](forms::Form& lomake) {
        auto& f = static_cast<frmXmlFinvoice&>(lomake);
        nahty = true;
        EXPECT_EQ(f.caption(), QStringLiteral("Tallennetaan laskut Finvoice-muotoon"));
        EXPECT_EQ(f.SSTab1->tab(), 0);
        EXPECT_TRUE(f.optDtdXsl->value());
        EXPECT_TRUE(f.optMuistio->value());
        EXPECT_TRUE(f.optEiTallenneta->value());
        EXPECT_TRUE(f.optYtunnusBuyerPartyIdentifierKenttaan->value());
        EXPECT_EQ(f.chkSellerInformationDetails->value(), 1);
        EXPECT_TRUE(f.OptInvoiceRecipientPartyDetailsEiTallenneta->value());
        EXPECT_TRUE(f.optRowIdentifierEiTallenneta->value());
        EXPECT_TRUE(f.optRowDeliveryDateEiTallenneta->value());
        EXPECT_TRUE(f.optArticleIdentifierLaskunTuoterivinKoodi->value());
        EXPECT_TRUE(f.optBuyerArticleIdentifierEiTallenneta->value());
        EXPECT_TRUE(f.optZLPDIei->value());
        EXPECT_TRUE(f.Option1->value());
        for (forms::CheckBox* c : {f.chkSoapFrame, f.chkEiEntity, f.chkAlaKatkaise, f.chkVainFreeText})
            EXPECT_EQ(c->value(), 0) << c->name().toStdString();
        EXPECT_EQ(f.txtUnitCode->text(), QStringLiteral("kpl"));
        EXPECT_EQ(f.txtTiedosto->text(), QString());
        EXPECT_EQ(f.cboVerkkolaskuosoitteeksi->text(), QStringLiteral("TULOSTUSPALVELU"));
        EXPECT_EQ(f.cboVastaanottajanValittajaksi->listCount(), 5);
        EXPECT_EQ(f.cboRowIdentifierKentasta->listCount(), 19);
        EXPECT_EQ(f.CboRowFreeTextKentasta->list(7), QStringLiteral("Nimikkeen lopussa"));
        f.cmdPeruuta->press();
    });
    frmLasku& lasku = forms::get<frmLasku>();
    lasku.Show();
    lasku.mnuXmlFinvoice->choose();
    EXPECT_TRUE(nahty);
    EXPECT_EQ(Peruttu, -1);
}

TEST_F(XmlFinvoice, RangeNameWritesOneFileOfValidMessagesWithThePartsValues)
{
    for (const char* n : {"1001", "1002", "1003"})
        lisaaLasku(QString::fromLatin1(n));
    dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("LASKUT-**.XML")).cmdOK->press();
    EXPECT_TRUE(fe_OnkoTiedosto(yritysKansio() + QStringLiteral("LASKUT-1001-1003.XML")));
    const QByteArray raaka = tiedosto(QStringLiteral("LASKUT-1001-1003.XML"));
    EXPECT_TRUE(raaka.contains("<BuyerOrganisationName>Asiakas &amp; Co Oy</BuyerOrganisationName>"));
    EXPECT_TRUE(raaka.contains("<PaymentOverDueFineFreeText>Yliaikakorko 16 %</PaymentOverDueFineFreeText>"));
    EXPECT_TRUE(raaka.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    const QList<QStringList> s = kirjoitetut(QStringLiteral("LASKUT-1001-1003.XML"), 3);
    ASSERT_EQ(s.size(), 3);
    const QStringList& p = s[0];
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("1001"));
    EXPECT_EQ(arvo(s[2], F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("1003"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("BuyerPartyDetails/BuyerOrganisationName")), QStringLiteral("Asiakas & Co Oy"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTotalVatIncludedAmount")), QStringLiteral("124,00"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTotalVatIncludedAmount@AmountCurrencyIdentifier")),
              QStringLiteral("EUR"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTypeCode")), QStringLiteral("INV01"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceDate")), QStringLiteral("20050203"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceDate@Format")), QStringLiteral("CCYYMMDD"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/PaymentTermsDetails/PaymentOverDueFineDetails/"
                                         "PaymentOverDueFineFreeText")),
              QStringLiteral("Yliaikakorko 16 %"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/PaymentTermsDetails/PaymentOverDueFineDetails/"
                                         "PaymentOverDueFinePercent")),
              QStringLiteral("16"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/PaymentTermsDetails/InvoiceDueDate")),
              QStringLiteral("20050217"));
    const QString viivakoodi = arvo(p, F + QStringLiteral("VirtualBankBarcode"));
    ASSERT_EQ(viivakoodi.size(), 54);
    EXPECT_EQ(viivakoodi, fe_LisaaTarkiste731(viivakoodi.left(53)));
    EXPECT_EQ(viivakoodi.mid(15, 8), QStringLiteral("00012400"));
    EXPECT_EQ(viivakoodi.mid(43, 6), QStringLiteral("050217"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("SellerPartyDetails/SellerPartyIdentifier")), QStringLiteral("1234567-1"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("SellerInformationDetails/SellerAccountDetails/SellerAccountID")),
              QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("SellerInformationDetails/SellerAccountDetails/SellerAccountID@"
                                         "IdentificationSchemeName")),
              QStringLiteral("IBAN"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceRow/ArticleName")), QStringLiteral("Ruuvi"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceRow/RowAmount")), QStringLiteral("124,00"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("EpiDetails/EpiPaymentInstructionDetails/EpiDateOptionDate")),
              QStringLiteral("20050217"));
    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceDetails/VatSpecificationDetails/VatRatePercent")),
              QStringList{QStringLiteral("22")});
}

} // namespace
