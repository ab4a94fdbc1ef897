/*
 * Runs the Finvoice dialog frmXmlFinvoice from start to finish and checks the XML files it writes,
 * the messages it shows and the programs it starts. A test stores header, row, ledger and VAT rows
 * in the invoicing database, fills the dialog with a number range and a file name through dialogi,
 * and presses a button. The written file is cut into messages by sanomat, and polut flattens a
 * message into "path=value" strings, with "@" before an attribute, which arvo and arvot look up.
 * Message boxes, file dialogs and started programs pass through forms::seams, so an expected box
 * and its answer have to be queued before the button is pressed. Forms, program settings and the
 * databases are shared state: a loop over cases has to unload the dialog, or reset what it
 * changed, before its next round.
 */
#include "einvoicing/finvoice/finvoicetesti.h"
#include "einvoicing/viewer/frmFinvoiceKatselu.h"

#include "einvoicing/common/osapuolitiedot.h"
#include "invoicing/entry/frmLasku.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/ohjelmanasetukset.h"
#include "shared/state/koukut.h"
#include "shared/system/tiedostot.h"
#include "shared/values/tunnisteet.h"
#include "support/kansiot.h"

#include "invoicing/rows/frmPorrasAle.h"
#include "registers/cardfiles/kortistot.h"
#include "shared/database/tietokannat.h"
#include "platform/runtime/dates.h"

#include <QDateTime>
#include <QDir>

using namespace kolvek;
using testtuki::Arvot;

namespace {

// Base of the fixtures below. Its helper ties the two kinds of check together: the whole message
// against the DTD, and single values through the paths it returns.
class XmlFinvoice : public testtuki::FinvoiceTesti {
protected:
    // Every message of the file valid against the DTD, its paths.
    QList<QStringList> kirjoitetut(const QString& nimi, int odotettuja)
    {
        // The counts and the DTD result are EXPECTs, so a wrong number of messages does not end
        // the test here. A caller that indexes the result has to ASSERT its size first, or s[0]
        // would read past an empty list.
        const QByteArray sisalto = tiedosto(nimi);
        const QList<QByteArray> s = sanomat(sisalto);
        EXPECT_EQ(s.size(), odotettuja) << sisalto.toStdString();
        QList<QStringList> tulos;
        for (const QByteArray& m : s) {
            // Without xmllint the DTD check drops out, but the messages are still counted and
            // turned into paths, so the value checks of the tests work on such a machine too.
            if (xmllintLoytyy()) {
                EXPECT_EQ(tarkista(m), QString());
            }
            tulos << polut(m);
        }
        return tulos;
    }
};

// Root element at the head of the paths in the tests. An attribute is addressed with "@" after its
// element, as in "InvoiceDetails/InvoiceDate@Format", and a missing element reads as "<puuttuu>",
// which differs from an element with empty text.
const QString F = QStringLiteral("Finvoice/");

// The dialog is modal, so its checks run inside a driver called while it is open, and the driver
// has to close it with cmdPeruuta for choose() to return. Cancelling leaves Peruttu at -1, which
// is tested after the return.
TEST_F(XmlFinvoice, MenuOpensTheDialogWithItsDesignValues)
{
    se_KytkeFinvoice();
    // Set by the driver. Without it the test would pass when the menu opened no dialog at all,
    // since the checks inside the driver would not have run.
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

// Two stars in the file name stand for the first and last number joined by a hyphen:
// "LASKUT-**.XML" with 1001 and 1003 gives LASKUT-1001-1003.XML, one file for the whole range. One
// star gives a file for each invoice instead, and a name without stars is used as it is.
TEST_F(XmlFinvoice, RangeNameWritesOneFileOfValidMessagesWithThePartsValues)
{
    for (const char* n : {"1001", "1002", "1003"})
        lisaaLasku(QString::fromLatin1(n));
    dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("LASKUT-**.XML")).cmdOK->press();
    EXPECT_TRUE(fe_OnkoTiedosto(yritysKansio() + QStringLiteral("LASKUT-1001-1003.XML")));
    // Escapes, the encoding line and the CR LF line ends are looked for in the raw bytes, because
    // they are gone once the message is parsed: "&amp;" in the file is "&" in the paths checked
    // further down.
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
    // The barcode has 54 characters, the last being a check digit counted from the first 53. The
    // sum sits at 15 to 22 in cents with leading zeros, so 124,00 is 00012400, and the due date at
    // 43 to 48 as year, month and day, so 17.2.2005 is 050217.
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
    // arvot returns the values of a repeated element in file order. One value here means that the
    // VAT classes without sales wrote no group of their own.
    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceDetails/VatSpecificationDetails/VatRatePercent")),
              QStringList{QStringLiteral("22")});
}

// The proposals are made when the dialog loads: the business ID is taken out of the company's text
// with or without its label, and account 1 is turned into an IBAN. 123456-785 is padded to the
// fourteen digits 12345600000785 and gets FI21 in front. A text with no usable ID or account gives
// empty boxes.
TEST_F(XmlFinvoice, EmptySellerBoxesGetTheCompanysBusinessIdAndFirstAccountSoNothingNeedsTypingAgain)
{
    const struct {
        const char* nimi;
        const char* lytunnus;
        const char* pankki1;
        const char* ytunnus;
        const char* iban;
        const char* bic;
    } tapaukset[] = {
        {"labelled ID, domestic account", "Y-tunnus 1234567-1", "123456-785", "1234567-1", "FI21 1234 5600 0007 85",
         "NDEAFIHH"},
        {"bare ID, account typed as IBAN", "1234567-1", "FI2112345600000785", "1234567-1", "FI21 1234 5600 0007 85",
         "NDEAFIHH"},
        {"no ID and no account", "Y-tunus XXXXX-X", "Pankkitili puuttuu", "", "", ""},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        asetaPerustieto(QStringLiteral("LY-TUNNUS"), QString::fromUtf8(t.lytunnus));
        asetaPerustieto(QStringLiteral("PANKKI1"), QString::fromUtf8(t.pankki1));
        // The settings have to be in place before this get, which loads the dialog and fills its
        // boxes. The Unload at the end of the round makes the next round load it afresh; a dialog
        // still open would show the previous case's proposals.
        frmXmlFinvoice& f = forms::get<frmXmlFinvoice>();
        EXPECT_EQ(f.txtSellerPartyIdentifier->text(), QString::fromLatin1(t.ytunnus));
        EXPECT_EQ(f.txtSellerAccountIBAN(1)->text(), QString::fromLatin1(t.iban));
        EXPECT_EQ(f.txtSellerAccountBIC(1)->text(), QString::fromLatin1(t.bic));
        EXPECT_EQ(f.txtSellerAccountIBAN(2)->text(), QString());
        forms::Unload(f);
    }

    // What the dialog keeps stays; a BIC is proposed only for account 1.
    asetaPerustieto(QStringLiteral("LY-TUNNUS"), QStringLiteral("Y-tunnus 1234567-1"));
    asetaPerustieto(QStringLiteral("PANKKI1"), QStringLiteral("123456-785"));
    {
        // Stored values win over proposals. The BIC is emptied on purpose: an empty box that was
        // saved comes back empty and is not proposed again, even though account 1 holds an IBAN.
        frmXmlFinvoice& f = forms::get<frmXmlFinvoice>();
        f.txtSellerPartyIdentifier->setText(QStringLiteral("7654321-6"));
        f.txtSellerAccountIBAN(1)->setText(QStringLiteral("FI49 5000 0120 0000 01"));
        f.txtSellerAccountBIC(1)->setText(QString());
        se_TallennaOletustekstit(fe_FinvoiceAsetustiedosto(), f);
        forms::Unload(f);
        frmXmlFinvoice& g = forms::get<frmXmlFinvoice>();
        EXPECT_EQ(g.txtSellerPartyIdentifier->text(), QStringLiteral("7654321-6"));
        EXPECT_EQ(g.txtSellerAccountIBAN(1)->text(), QStringLiteral("FI49 5000 0120 0000 01"));
        EXPECT_EQ(g.txtSellerAccountBIC(1)->text(), QString());
        forms::Unload(g);
        // The saved boxes would hide the proposals on the next opening, so the settings file is
        // removed before the run that is to use the proposals alone.
        QFile::remove(fe_FinvoiceAsetustiedosto());
    }

    // A run with the proposals alone.
    lisaaLasku(QStringLiteral("1001"));
    // Just the range, the file and the choice for after the run are typed. The seller boxes are
    // left as proposed, so the run below proves that the proposals pass the dialog's own checks
    // and reach the message.
    frmXmlFinvoice& f = forms::get<frmXmlFinvoice>();
    f.txtEkaLsno->setText(QStringLiteral("1001"));
    f.txtVikaLsno->setText(QStringLiteral("1001"));
    f.txtTiedosto->setText(yritysKansio() + QStringLiteral("L.XML"));
    f.optEiToimenpiteita->setValue(true);
    f.SSTab1->setTab(frmXmlFinvoice::TabMyyja);
    f.Show();
    // The picture is taken just when kuvaKansio names a folder; in other runs the step is skipped
    // and the test does not depend on it.
    if (const QString k = testtuki::kuvaKansio(QStringLiteral("finvoice")); !k.isEmpty())
        forms::seams::screenshot(&f, k + QStringLiteral("myyja-ehdotettu.png"));
    f.cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(arvo(s[0], F + QStringLiteral("SellerPartyDetails/SellerPartyIdentifier")), QStringLiteral("1234567-1"));
    const QString t = F + QStringLiteral("SellerInformationDetails/SellerAccountDetails/");
    // The box shows the IBAN in groups of four, the message has it without blanks: FI21 1234 5600
    // 0007 85 becomes FI2112345600000785.
    EXPECT_EQ(arvo(s[0], t + QStringLiteral("SellerAccountID")), QStringLiteral("FI2112345600000785"));
    EXPECT_EQ(arvo(s[0], t + QStringLiteral("SellerBic")), QStringLiteral("NDEAFIHH"));
}

TEST_F(XmlFinvoice, EachMessagesHeadCommentNamesTheProgramsVersion)
{
    // The version text is read from this global during the run, so it has to be set before OK is
    // pressed.
    VersioPaiva = QStringLiteral("12.12.2026");
    lisaaLasku(QStringLiteral("1001"));
    dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("L.XML")).cmdOK->press();
    // The search text starts with the end of the XML declaration and includes both line ends, so
    // it also fixes the place of the comment: right after the first line.
    EXPECT_TRUE(tiedosto(QStringLiteral("L.XML"))
                    .contains("?>\r\n<!-- Created by Kolvek laskutus (versio 12.12.2026) -->\r\n"));
}

// One invoice 1001 written through OK into "L.XML"; its one message's paths.
class YksiLasku : public XmlFinvoice {
protected:
    // The given function runs after dialogi has filled the boxes, so it can override any of them
    // before OK. When no message was written the result is an empty list instead of an index
    // error; the count has then already failed in kirjoitetut, and the caller's lookups find
    // nothing.
    QStringList aja(const std::function<void(frmXmlFinvoice&)>& asetus = {})
    {
        frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("L.XML"));
        if (asetus)
            asetus(f);
        f.cmdOK->press();
        const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
        return s.isEmpty() ? QStringList() : s.first();
    }
    // Adds a row to the invoice's row table alone. Tests that call it store the header, the ledger
    // row and the VAT row themselves, so they can leave one out or change it.
    void lisaaRivi(const Arvot& rivi)
    {
        lisaa(LaskutusTietokannanPolku, QStringLiteral("Tuoterivit"), rivi);
    }
};

// The sign of the invoice total decides the type: -124 gives INV02 and the title HYVITYSLASKU,
// where +124 gives INV01. The amount keeps its minus sign in the message, but the barcode's sum is
// all zeros.
TEST_F(YksiLasku, CreditNoteGetsItsCodeTitleAndNegativeAmounts)
{
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Loppusumma"), -124.0}});
    const QStringList p = aja();
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTypeCode")), QStringLiteral("INV02"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTypeText")), QStringLiteral("HYVITYSLASKU"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTotalVatIncludedAmount")), QStringLiteral("-124,00"));
    // A negative amount fixes no sum in the barcode.
    EXPECT_EQ(arvo(p, F + QStringLiteral("VirtualBankBarcode")).mid(15, 8), QStringLiteral("00000000"));
}

// The terms "7 vrk -2%, 14 vrk netto" give 2 % of 124,00, which is 2,48. The ledger row carries
// the discount date 10.2.2005, seven days after the invoice date 3.2.2005. The option optCAC adds
// a sub-row with the same percent under the invoice row.
TEST_F(YksiLasku, CashDiscountGivesItsFourElementsAndAnOpenBarcode)
{
    Arvot o = otsikko(QStringLiteral("1001"));
    o[QStringLiteral("Maksuehto")] = QStringLiteral("7 vrk -2%, 14 vrk netto");
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), o);
    lisaaRivi(rivi(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001"), QStringLiteral("10.2.2005")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    const QStringList p = aja([](frmXmlFinvoice& f) { f.optCAC->setValue(true); });
    const QString t = F + QStringLiteral("InvoiceDetails/PaymentTermsDetails/");
    EXPECT_EQ(arvo(p, t + QStringLiteral("CashDiscountDate")), QStringLiteral("20050210"));
    EXPECT_EQ(arvo(p, t + QStringLiteral("CashDiscountBaseAmount")), QStringLiteral("124,00"));
    EXPECT_EQ(arvo(p, t + QStringLiteral("CashDiscountPercent")), QStringLiteral("2"));
    EXPECT_EQ(arvo(p, t + QStringLiteral("CashDiscountAmount")), QStringLiteral("2,48"));
    // The payer may choose between 121,52 by 10.2. and 124,00 by the due date, so neither the sum
    // nor the date is fixed in the barcode: both fields are zeros.
    const QString koodi = arvo(p, F + QStringLiteral("VirtualBankBarcode"));
    EXPECT_EQ(koodi.mid(15, 8), QStringLiteral("00000000"));
    EXPECT_EQ(koodi.mid(43, 6), QStringLiteral("000000"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceRow/SubInvoiceRow/SubRowIdentifier")), QStringLiteral("CAC"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceRow/SubInvoiceRow/SubRowDiscountPercent")), QStringLiteral("2"));
}

// The sub-row option is on here as well, so this shows that the option by itself adds nothing:
// without a cash discount in the terms there is neither a CashDiscount element nor a sub-row.
TEST_F(YksiLasku, InvoiceWithoutCashDiscountHasNoneOfItsElements)
{
    lisaaLasku(QStringLiteral("1001"));
    const QStringList p = aja([](frmXmlFinvoice& f) { f.optCAC->setValue(true); });
    for (const QString& s : p)
        EXPECT_FALSE(s.contains(QLatin1String("CashDiscount")) || s.contains(QLatin1String("SubInvoiceRow"))) << s.toStdString();
}

// A class is written when it has sales. The tax-free class gets 10,00 here beside the 100,00 of
// the 22 % class, and its group follows with rate 0 even though its tax is 0.
TEST_F(YksiLasku, EachVatClassWithSalesGetsItsGroupTaxFreeWithRateZero)
{
    Arvot o = otsikko(QStringLiteral("1001"));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), o);
    lisaaRivi(rivi(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    Arvot a = alv(QStringLiteral("1001"));
    a[QStringLiteral("Kanta veroton: peruste")] = 10.0;
    a[QStringLiteral("Kanta veroton: brutto")] = 10.0;
    a[QStringLiteral("Kanta veroton: vero")] = 0.0;
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), a);
    const QStringList p = aja();
    const QString v = F + QStringLiteral("InvoiceDetails/VatSpecificationDetails/");
    EXPECT_EQ(arvot(p, v + QStringLiteral("VatRatePercent")), (QStringList{QStringLiteral("22"), QStringLiteral("0")}));
    EXPECT_EQ(arvot(p, v + QStringLiteral("VatBaseAmount")),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("10,00")}));
}

// Without the VAT row the tax is worked out from the invoice rows and scaled to the total: the
// rows have 24 of tax in 124, so a total of 120 gives 120 × 24 / 124 = 23,23, and 120 - 23,23 =
// 96,77 is left without tax. No group by rate is written.
TEST_F(YksiLasku, AnswerNoWithoutVatBreakdownScalesTheRowsVatToTheTotal)
{
    // An invoice discount took the total from 124 to 120.
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"),
          [] { Arvot o = otsikko(QStringLiteral("1001")); o[QStringLiteral("Loppusumma")] = 120.0; return o; }());
    lisaaRivi(rivi(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    // The question asks whether to move on to the next invoice, so No means that this one is
    // written in spite of the missing row. Yes skips the invoice and Cancel ends the run, as tests
    // further down show.
    forms::seams::expectMessage(QStringLiteral("ALV-erittely-taulussa ei ole laskua numero 1001. Siirrytäänkö "
                                               "seuraavaan laskuun?"),
                                forms::vbNo);
    const QStringList p = aja();
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTotalVatAmount")), QStringLiteral("23,23"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTotalVatExcludedAmount")), QStringLiteral("96,77"));
    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceDetails/VatSpecificationDetails/VatRatePercent")), QStringList());
    ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().first().title, QStringLiteral("xml:n luonti"));
}

// The cash discount needs the ledger row, so after the answer No the message goes out without it.
// The VAT row is there, and the tax is therefore the stored 24,00.
TEST_F(YksiLasku, AnswerNoWithoutLedgerRowWritesNoCashDiscount)
{
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    lisaaRivi(rivi(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    // A part of the box's text is enough here: the full question goes on after this sentence.
    // Tests that care about the whole text compare it through viestit instead.
    forms::seams::expectMessage(QStringLiteral("Reskontra-taulussa ei ole laskua numero 1001."), forms::vbNo);
    const QStringList p = aja([](frmXmlFinvoice& f) { f.optCAC->setValue(true); });
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceTotalVatAmount")), QStringLiteral("24,00"));
    for (const QString& s : p)
        EXPECT_FALSE(s.contains(QLatin1String("CashDiscount")) || s.contains(QLatin1String("SubInvoiceRow"))) << s.toStdString();
}

// A row with amount 0 is an explanation row, and its text is read for references. "Lähete 12 /
// 3.2.2005" gives the waybill number 12 with its date, and "Tilaus 7 / 1.2.2005 / Viitteenne: X1"
// gives X1, not 7, as the row identifier, with the order's date.
TEST_F(YksiLasku, ExplanationRowsGiveTheFollowingRowsTheirReferences)
{
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    lisaaRivi(rivi(QStringLiteral("1001"), QStringLiteral("Lähete 12 / 3.2.2005 / 1 234,50 €"), 0));
    lisaaRivi(rivi(QStringLiteral("1001"), QStringLiteral("Tilaus 7 / 1.2.2005 / Viitteenne: X1"), 0));
    lisaaRivi(rivi(QStringLiteral("1001")));
    lisaaRivi(rivi(QStringLiteral("1001"), QStringLiteral("Mutteri")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    const QStringList p = aja([](frmXmlFinvoice& f) {
        f.optRowWayBillIdentifierLahete->setValue(true);
        f.optRowDeliveryDateLahete->setValue(true);
        f.optRowIdentifierTilaus->setValue(true);
        f.optRowIdentifierDateTilaus->setValue(true);
    });
    const QString r = F + QStringLiteral("InvoiceRow/");
    // Four rows are stored and four ArticleNames come out, so the explanation rows are written as
    // rows of their own besides giving their references.
    EXPECT_EQ(arvot(p, r + QStringLiteral("ArticleName")).size(), 4);
    // The order line takes nothing from the delivery-note line above it.
    EXPECT_EQ(arvot(p, r + QStringLiteral("RowDeliveryDetails/RowWaybillIdentifier")),
              (QStringList{QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("12")}));
    EXPECT_EQ(arvot(p, r + QStringLiteral("RowDeliveryDate")),
              (QStringList{QStringLiteral("20050203"), QStringLiteral("20050203"), QStringLiteral("20050203"),
                           QStringLiteral("20050203")}));
    // A reference holds from the row that brings it to the end of the invoice. The order row is
    // the second of four, so X1 appears three times, while the waybill number from the first row
    // appears four times.
    EXPECT_EQ(arvot(p, r + QStringLiteral("RowIdentifier")),
              (QStringList{QStringLiteral("X1"), QStringLiteral("X1"), QStringLiteral("X1")}));
    EXPECT_EQ(arvot(p, r + QStringLiteral("RowIdentifierDate")),
              (QStringList{QStringLiteral("20050201"), QStringLiteral("20050201"), QStringLiteral("20050201")}));
    // ISO-8859-1 has no euro sign, so it has to go out as the character reference &#8364;. Written
    // as a plain byte it would be lost or read as another character.
    EXPECT_TRUE(tiedosto(QStringLiteral("L.XML")).contains("1 234,50 &#8364;</ArticleName>"));
    // Explanation lines are full rows: no quantity, price or amount.
    EXPECT_EQ(arvot(p, r + QStringLiteral("RowAmount")).size(), 2);
    EXPECT_EQ(arvot(p, r + QStringLiteral("DeliveredQuantity")).size(), 2);
}

// With chkVainFreeText ticked an explanation row holds its text in RowFreeText, trimmed of the
// blanks at both ends, and no article identifier. The single A1 found belongs to the product row.
TEST_F(YksiLasku, ExplanationRowsAsFreeTextOnly)
{
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    lisaaRivi(rivi(QStringLiteral("1001"), QStringLiteral(" Lähete 12 / 3.2.2005 "), 0));
    lisaaRivi(rivi(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    const QStringList p = aja([](frmXmlFinvoice& f) { f.chkVainFreeText->setValue(1); });
    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceRow/RowFreeText")), QStringList{QStringLiteral("Lähete 12 / 3.2.2005")});
    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceRow/ArticleIdentifier")), QStringList{QStringLiteral("A1")});
}

// The product group may hold a day and a month, which take their year from the invoice date
// 3.2.2005: "12.3." and "12.3" both give 20050312. A full date keeps its own year, and "A4" is no
// date, so that row has no delivery date and three values come from four rows.
TEST_F(YksiLasku, ProductGroupGivesTheDeliveryDateOfTheInvoicesYear)
{
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    for (const char* ryhma : {"12.3.", "A4", "12.3", "1.4.2006"}) {
        Arvot r = rivi(QStringLiteral("1001"));
        r[QStringLiteral("Tuoteryhmä")] = QString::fromLatin1(ryhma);
        lisaaRivi(r);
    }
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    const QStringList p = aja([](frmXmlFinvoice& f) { f.optRowDeliveryDateRyhma->setValue(true); });
    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceRow/RowDeliveryDate")),
              (QStringList{QStringLiteral("20050312"), QStringLiteral("20050312"), QStringLiteral("20060401")}));
}

TEST_F(YksiLasku, ThreeFactorUnitGoesToFreeTextWithTheUnitCode)
{
    // The setting has to be in the company folder before the run. It turns on the calculation with
    // three factors, where the unit column holds a number, here 2,5, and not a unit.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("kolmkert.oma"), "chkKolmenKertolasku = 1\r\n");
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    Arvot r = rivi(QStringLiteral("1001"));
    r[QStringLiteral("Yksikkö")] = QStringLiteral("2,5");
    lisaaRivi(r);
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    const QStringList p = aja();
    const QString rr = F + QStringLiteral("InvoiceRow/");
    // Since the row's own unit is a factor, the unit code comes from the dialog's box, "kpl". The
    // factor is not lost: it goes to the free text as "yks.:2,5".
    EXPECT_EQ(arvo(p, rr + QStringLiteral("DeliveredQuantity@QuantityUnitCode")), QStringLiteral("kpl"));
    EXPECT_EQ(arvo(p, rr + QStringLiteral("UnitPriceAmount@UnitPriceUnitCode")), QStringLiteral("e / kpl"));
    EXPECT_EQ(arvo(p, rr + QStringLiteral("RowFreeText")), QStringLiteral("yks.:2,5"));
}

// The steps of a discount are read from the column chosen in frmPorrasAle. "50% 4% 3%" gives its
// first step as ZLP and its second as DI, and the third is not written. "-7" has a single step and
// gives one ZLP of 7 without the sign.
TEST_F(YksiLasku, MultiStepDiscountGivesZlpAndDi)
{
    // The run reads its choices from this form, so it is loaded and set first and stays loaded
    // until OK has been pressed.
    frmPorrasAle& porras = forms::get<frmPorrasAle>();
    porras.chkLaske->setValue(1);
    porras.lstKentta->setText(QStringLiteral("Tuoteryhmä"));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    Arvot r = rivi(QStringLiteral("1001"));
    r[QStringLiteral("Tuoteryhmä")] = QStringLiteral("50% 4% 3%");
    lisaaRivi(r);
    r[QStringLiteral("Tuoteryhmä")] = QStringLiteral("-7");
    lisaaRivi(r);
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    const QStringList p = aja([](frmXmlFinvoice& f) { f.optZLPDI->setValue(true); });
    const QString s = F + QStringLiteral("InvoiceRow/SubInvoiceRow/");
    EXPECT_EQ(arvot(p, s + QStringLiteral("SubRowIdentifier")),
              (QStringList{QStringLiteral("ZLP"), QStringLiteral("DI"), QStringLiteral("ZLP")}));
    EXPECT_EQ(arvot(p, s + QStringLiteral("SubRowDiscountPercent")),
              (QStringList{QStringLiteral("50"), QStringLiteral("4"), QStringLiteral("7")}));
}

// The name is cut to 35 characters, and the 35th of this one is "&". The cut has to come before
// the escaping: done after it, "&amp;" could be split and the message would no longer be XML.
TEST_F(YksiLasku, LongCompanyNameIsCutUnlessAskedNotToAndStaysValidNextToAnAmpersand)
{
    const QString nimi = QStringLiteral("Kolvekin Erittäin Pitkä Nimi Oy Ab& Co:t");
    // Guards the test's own data: with another length the "&" would no longer be the last
    // character kept, and the case would not be tested.
    ASSERT_EQ(nimi.size(), 40);
    asetaPerustieto(QStringLiteral("NIMI"), nimi);
    lisaaLasku(QStringLiteral("1001"));
    const QString polku = F + QStringLiteral("SellerPartyDetails/SellerOrganisationName");
    EXPECT_EQ(arvo(aja([](frmXmlFinvoice& f) { f.chkAlaKatkaise->setValue(1); }), polku), nimi);
    forms::Unload(forms::get<frmXmlFinvoice>());
    // The cut falls just after the "&": the message stays XML.
    EXPECT_EQ(arvo(aja([](frmXmlFinvoice& f) { f.chkAlaKatkaise->setValue(0); }), polku),
              QStringLiteral("Kolvekin Erittäin Pitkä Nimi Oy Ab&"));
}

// With chkEiEntity on, references such as "&amp;" and "&#228;" typed by the user are kept as they
// are, while an "&" that starts no reference becomes "&amp;" and "<" becomes "&lt;". The parsed
// value then has "ä" for "&#228;".
TEST_F(YksiLasku, TypedReferencesStayUnderNoEntitiesAndABareAmpersandIsEscaped)
{
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Laskutusnimi"), QStringLiteral("A &amp; B & C <D> &#228;")}});
    const QStringList p = aja([](frmXmlFinvoice& f) { f.chkEiEntity->setValue(1); });
    EXPECT_EQ(arvo(p, F + QStringLiteral("BuyerPartyDetails/BuyerOrganisationName")),
              QStringLiteral("A & B & C <D> ä"));
    // The raw bytes show what the parsed value cannot: that the typed "&amp;" was not escaped a
    // second time to "&amp;amp;", and that ">" stays as typed.
    EXPECT_TRUE(tiedosto(QStringLiteral("L.XML")).contains("A &amp; B &amp; C &lt;D> &#228;<"));
}

// The lines at the head of the file do not appear among the paths, so the raw bytes are searched.
// The run through aja still checks the message itself in the usual way.
TEST_F(YksiLasku, OptionEiWritesNoDoctypeStyleSheetOrSchemaLine)
{
    lisaaLasku(QStringLiteral("1001"));
    aja([](frmXmlFinvoice& f) { f.optEi->setValue(true); });
    const QByteArray s = tiedosto(QStringLiteral("L.XML"));
    EXPECT_FALSE(s.contains("<!DOCTYPE"));
    EXPECT_FALSE(s.contains("xml-stylesheet"));
    EXPECT_FALSE(s.contains("noNamespaceSchemaLocation"));
    EXPECT_TRUE(s.startsWith("<?xml"));
}

TEST_F(YksiLasku, EveryHeadOptionWritesItsLines)
{
    lisaaLasku(QStringLiteral("1001"));
    aja([](frmXmlFinvoice& f) { f.optDtdXslXsd->setValue(true); });
    const QByteArray s = tiedosto(QStringLiteral("L.XML"));
    // One search text spans the lines, so it fixes their order and line ends as well: DOCTYPE,
    // then the style sheet, then the schema line, which goes out inside a comment.
    EXPECT_TRUE(s.contains("\r\n<!DOCTYPE Finvoice SYSTEM \"Finvoice.dtd\">\r\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>\r\n<!--Finvoice xmlns:xsi="));
}

// "heti" cannot be turned into a date. InvoiceDueDate is then left out and the barcode's date is
// zeros, but the payment instruction still gets a date and falls back on the invoice date,
// 20050203.
TEST_F(YksiLasku, DueDateThatIsNoDateIsLeftOutAndThePaymentDateTakesTheInvoiceDate)
{
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Eräpäivä"), QStringLiteral("heti")}});
    const QStringList p = aja();
    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceDetails/PaymentTermsDetails/InvoiceDueDate")), QStringList());
    EXPECT_EQ(arvo(p, F + QStringLiteral("EpiDetails/EpiPaymentInstructionDetails/EpiDateOptionDate")),
              QStringLiteral("20050203"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("VirtualBankBarcode")).mid(43, 6), QStringLiteral("000000"));
}

// 31.2.2005 looks like a date but is not in the calendar. The invoice is left out, the run goes on
// to 1002, and the message gives the number of the one left out.
TEST_F(XmlFinvoice, InvoiceWhoseOwnDateIsNoDateIsLeftOutAndNamed)
{
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Päivämäärä"), QStringLiteral("31.2.2005")}});
    lisaaLasku(QStringLiteral("1002"));
    forms::seams::expectMessage(QStringLiteral("Seuraavien laskujen päivämäärä ei ole päivämäärä, joten niitä ei "
                                               "tallennettu: 1001"));
    dialogi(QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("L.XML")).cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(arvo(s.first(), F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("1002"));
}

// A run over a narrow range has to give the same bytes as the same invoices in a wide one. The
// identifiers make the lookup hard: one that ignored case would mix the rows Ruuvi and Vieras of
// T1001 and t1001, and the quote in T'1003 would end an SQL text early unless it is escaped.
TEST_F(XmlFinvoice, ARangeOfAFewInvoicesWritesWhatTheWholeRangeWritesForThem)
{
    // 1002's identifier differs from 1001's only in case, 1003's has a quote.
    const QString tunnisteet[] = {QStringLiteral("T1001"), QStringLiteral("t1001"), QStringLiteral("T'1003"),
                                  QStringLiteral("T1004")};
    const QString nimikkeet[] = {QStringLiteral("Ruuvi"), QStringLiteral("Vieras"), QStringLiteral("Mutteri"),
                                 QStringLiteral("Naula")};
    for (int i = 0; i < 4; ++i) {
        const QString numero = QString::number(1001 + i);
        // The identifier joins the four tables, so the same one is put on the header, row, ledger
        // and VAT rows of an invoice.
        const auto tunnisteella = [&](Arvot a) {
            a[QStringLiteral("Laskuntunniste")] = tunnisteet[i];
            return a;
        };
        const QString kanta = LaskutusTietokannanPolku;
        lisaa(kanta, QStringLiteral("Laskuotsikot"), tunnisteella(otsikko(numero)));
        lisaa(kanta, QStringLiteral("Tuoterivit"), tunnisteella(rivi(numero, nimikkeet[i])));
        lisaa(kanta, QStringLiteral("Reskontra"), tunnisteella(reskontra(numero)));
        lisaa(kanta, QStringLiteral("ALV-erittely"), tunnisteella(alv(numero)));
    }
    dialogi(QStringLiteral("1001"), QStringLiteral("1004"), QStringLiteral("K.XML")).cmdOK->press();
    const QList<QStringList> kaikki = kirjoitetut(QStringLiteral("K.XML"), 4);
    ASSERT_EQ(kaikki.size(), 4);
    const QList<QByteArray> kaikkiSanomat = sanomat(tiedosto(QStringLiteral("K.XML")));
    // The first three are run again one by one; 1004 is there just for the whole range. The file
    // Y.XML is written anew in each round.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arvot(kaikki[i], F + QStringLiteral("InvoiceRow/ArticleName")), QStringList{nimikkeet[i]});
        const QString numero = QString::number(1001 + i);
        dialogi(numero, numero, QStringLiteral("Y.XML")).cmdOK->press();
        const QList<QByteArray> yksi = sanomat(tiedosto(QStringLiteral("Y.XML")));
        ASSERT_EQ(yksi.size(), 1);
        // Whole messages are compared byte by byte, not chosen values, so a difference in any
        // element, its order or the line ends is seen.
        EXPECT_EQ(yksi.first(), kaikkiSanomat[i]);
    }
}

// Invoice numbers are stored as text, where "10" sorts before "9", so the ranges cross from one
// number of digits to another and from negative to positive. The right invoices are those whose
// numbers lie within the limits, whatever their length.
TEST_F(XmlFinvoice, AMiddleRangeOfNumbersOfEveryLengthWritesWhatTheWholeRangeWritesForIt)
{
    // Numbers across the lengths of their digits, negative ones, and texts
    // that are no number of a range; customers whose cards differ only in case.
    const QString reitti = QStringLiteral("FI2112345600000785 + NDEAFIHH");
    lisaaAsiakas(QStringLiteral("502"), reitti, QStringLiteral("2345678-9"));
    lisaaAsiakas(QStringLiteral("Ä5"), reitti, QStringLiteral("3456789-0"));
    lisaaAsiakas(QStringLiteral("ä5"), reitti, QStringLiteral("4567890-1"));
    const QString asiakkaat[] = {QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("ä5"),
                                 QStringLiteral("Ä5")};
    QStringList numerot;
    for (int n : {-12, -9, -3, 0, 1, 7, 9, 10, 11, 98, 99, 100, 101, 999, 1000, 1001, 9999, 10000, 10001})
        numerot << QString::number(n);
    // Each of these could be read as a number by a loose conversion, but none is written the way a
    // whole number is printed: a leading zero or blank, a sign, a letter or an exponent keeps them
    // out.
    numerot << QStringLiteral("0100") << QStringLiteral("100K") << QStringLiteral("+5") << QStringLiteral("1e3")
            << QStringLiteral(" 101") << QStringLiteral("-0");
    // Customers are dealt out in turn by i % 4, so the third invoice, -3, gets "ä5" and the
    // fourth, 0, gets "Ä5". The checks on kaikki[2] and kaikki[3] rest on this order.
    for (int i = 0; i < numerot.size(); ++i)
        lisaaLasku(numerot[i], {{QStringLiteral("Asiakasnumero"), asiakkaat[i % 4]}});
    const auto numerollaan = [](const QByteArray& sisalto) {
        QList<QPair<qint64, QByteArray>> tulos;
        for (const QByteArray& m : sanomat(sisalto)) {
            // 15 is the length of "<InvoiceNumber>", so a points at the first digit. The number is
            // kept beside the message so that the expected part of the range can be picked without
            // parsing again.
            const qsizetype a = m.indexOf("<InvoiceNumber>") + 15;
            tulos << qMakePair(m.mid(a, m.indexOf("</InvoiceNumber>") - a).toLongLong(), m);
        }
        return tulos;
    };
    dialogi(QStringLiteral("-100"), QStringLiteral("999999999"), QStringLiteral("K.XML")).cmdOK->press();
    const QList<QPair<qint64, QByteArray>> kaikki = numerollaan(tiedosto(QStringLiteral("K.XML")));
    // Nineteen numbers and six other texts were stored. The count shows that the six texts are
    // left out even when the range spans all the numbers.
    ASSERT_EQ(kaikki.size(), 19);
    // Invoices -3 and 0 of the customers "ä5" and "Ä5" take each its own card.
    EXPECT_TRUE(kaikki[2].second.contains("4567890-1") && !kaikki[2].second.contains("3456789-0"));
    EXPECT_TRUE(kaikki[3].second.contains("3456789-0") && !kaikki[3].second.contains("4567890-1"));
    // The limits are put on, beside and between stored numbers. For 9 to 101 the expected ones are
    // 9, 10, 11, 98, 99, 100 and 101, which comparing as text would not find. Two of the ranges
    // hold a single number.
    for (const auto& [eka, vika] : {std::pair{-10, 10}, std::pair{9, 101}, std::pair{99, 1000}, std::pair{100, 100},
                                    std::pair{1000, 10000}, std::pair{-3, -3}}) {
        SCOPED_TRACE(QStringLiteral("%1..%2").arg(eka).arg(vika).toStdString());
        // The expected list is taken from the whole run, not typed in, so this compares both the
        // choice of invoices and their bytes.
        QList<QPair<qint64, QByteArray>> odotetut;
        for (const auto& s : kaikki)
            if (s.first >= eka && s.first <= vika)
                odotetut << s;
        dialogi(QString::number(eka), QString::number(vika), QStringLiteral("V.XML")).cmdOK->press();
        EXPECT_EQ(numerollaan(tiedosto(QStringLiteral("V.XML"))), odotetut);
        // Removed so that the next round cannot read this round's file if its own run writes none.
        QFile::remove(yritysKansio() + QStringLiteral("V.XML"));
    }
}

// "0123" and "123K" would both be 123 to a reader that skips zeros or stops at a letter. They are
// not taken for that invoice, and the one message written is the one stored as "123".
TEST_F(XmlFinvoice, ReceiptsAndLeadingZerosAreNeverTakenEvenOverTheWholeRange)
{
    lisaaLasku(QStringLiteral("0123"));
    lisaaLasku(QStringLiteral("123K"));
    lisaaLasku(QStringLiteral("123"));
    dialogi(QStringLiteral("1"), QStringLiteral("999999999"), QStringLiteral("L.XML")).cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(arvo(s.first(), F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("123"));
}

// Invoice 1001 has a header and nothing else. The rows are looked at before the ledger and the VAT
// table, for in the other order the run would stop to ask about the missing rows there.
TEST_F(XmlFinvoice, InvoiceWithoutRowsIsSkippedWithoutAWordEvenWithoutLedgerAndVat)
{
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    lisaaLasku(QStringLiteral("1002"));
    dialogi(QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("L.XML")).cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(arvo(s.first(), F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("1002"));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

// The second header has the same number under an identifier that has no rows. Taking it instead
// would give the name Toinen or leave the invoice out, so the name in the message shows which
// header was used.
TEST_F(XmlFinvoice, OfTwoHeadersWithOneNumberTheFirstStoredIsTaken)
{
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Laskutusnimi"), QStringLiteral("Ensimmäinen")}});
    Arvot toinen = otsikko(QStringLiteral("1001"));
    toinen[QStringLiteral("Laskuntunniste")] = QStringLiteral("T9999");
    toinen[QStringLiteral("Laskutusnimi")] = QStringLiteral("Toinen");
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), toinen);
    dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("L.XML")).cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(arvo(s.first(), F + QStringLiteral("BuyerPartyDetails/BuyerOrganisationName")),
              QStringLiteral("Ensimmäinen"));
}

// These texts are compared whole, not in part. EiOsoitetta starts with a blank and "laskua"
// because the number of invoices is put in front of it, and when nothing was written EiTallennettu
// follows on a line of its own.
const QString EiTallennettu = QStringLiteral("Yhtään laskua ei tallennettu, joten tiedostoa ei tehty.");
const QString EiOsoitetta = QStringLiteral(" laskua jätettiin pois: asiakkaalla ei ole verkkolaskuosoitetta. Osoite "
                                           "kirjoitetaan asiakaskortin kenttään Koodirivi muodossa "
                                           "verkkolaskuosoite + välittäjän tunnus.");

// The whole texts of the boxes shown, from the given one on.
QStringList viestit(qsizetype alku = 0)
{
    // The list of shown boxes grows through a test, so a loop passes the count it had before its
    // round and gets just the boxes of that round.
    QStringList tulos;
    for (const forms::seams::ShownBox& b : forms::seams::shownBoxes().mid(alku))
        tulos << b.prompt;
    return tulos;
}

// No invoice has the numbers 5000 and 5001. The run then creates no file, not even an empty one,
// tells the user, and leaves the dialog open.
TEST_F(XmlFinvoice, RangeWithoutInvoicesMakesNoFileSaysSoAndOpensNothing)
{
    const QStringList ennen = kansionTiedostot();
    frmXmlFinvoice& f = dialogi(QStringLiteral("5000"), QStringLiteral("5001"), QStringLiteral("T-**.XML"));
    // Notepad is chosen on purpose: with no action chosen, the empty list of started programs
    // below would prove nothing.
    f.optMuistio->setValue(true);
    forms::seams::expectMessage(EiTallennettu);
    f.cmdOK->press();
    EXPECT_EQ(viestit(), QStringList{EiTallennettu});
    EXPECT_EQ(kansionTiedostot(), ennen);
    EXPECT_TRUE(forms::seams::started().isEmpty());
    // The dialog stays open for another range.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), &f);
}

// Runs the same invoice through the options for the recipient. Customer 501 is the billed party
// and 77 the delivery number, so the identifier found in the message tells which party was chosen,
// and an empty list means that the group was left out.
TEST_F(YksiLasku, RecipientOptionsChooseTheParty)
{
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Toimitusnimi"), QStringLiteral("Toimitus Oy")},
                                        {QStringLiteral("Toimituslisänimi"), QStringLiteral("Varasto")},
                                        {QStringLiteral("Toimitusasno"), QStringLiteral("77")},
                                        {QStringLiteral("Toimitusosoite"), QStringLiteral("Tie 2")},
                                        {QStringLiteral("Toimituspaikka"), QStringLiteral("33100 TAMPERE")},
                                        {QStringLiteral("Toimitus"), QStringLiteral("Rahti *+* Kuljetus Oy")}});
    struct Tapaus {
        const char* nimi;
        std::function<void(frmXmlFinvoice&)> valinta;
        QStringList tunnus;
    };
    const QStringList laskutettava{QStringLiteral("501")}, toimitus{QStringLiteral("77")};
    const Tapaus tapaukset[] = {
        {"none", [](frmXmlFinvoice& f) { f.OptInvoiceRecipientPartyDetailsEiTallenneta->setValue(true); }, {}},
        {"billing", [](frmXmlFinvoice& f) { f.OptInvoiceRecipientPartyDetailsLaskOs->setValue(true); }, laskutettava},
        {"delivery or none", [](frmXmlFinvoice& f) { f.OptInvoiceRecipientPartyDetailsToimOsTaiEi->setValue(true); },
         toimitus},
        {"delivery or billing", [](frmXmlFinvoice& f) { f.OptInvoiceRecipientPartyDetailsToimOsLaskOs->setValue(true); },
         toimitus},
        {"listed delivery number",
         [](frmXmlFinvoice& f) {
             // The box holds a list parted by commas, and blanks around an item do not count: " 77
             // " matches the delivery number 77. With "5,x" there is no match and no recipient is
             // written.
             f.OptInvoiceRecipientPartyDetailsToimOsTietty->setValue(true);
             f.txtInvoiceRecipientPartyDetailsTietty->setText(QStringLiteral("5, 77 ,x"));
         },
         toimitus},
        {"unlisted delivery number",
         [](frmXmlFinvoice& f) {
             f.OptInvoiceRecipientPartyDetailsToimOsTietty->setValue(true);
             f.txtInvoiceRecipientPartyDetailsTietty->setText(QStringLiteral("5,x"));
         },
         {}},
        {"listed customer number",
         [](frmXmlFinvoice& f) {
             // Here the list is compared with the customer number 501, yet the party written on a
             // match is the delivery party 77.
             f.OptInvoiceRecipientPartyDetailsLaskOsTietty->setValue(true);
             f.txtInvoiceRecipientPartyDetailsTiettyLs->setText(QStringLiteral("501"));
         },
         toimitus},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        const QStringList p = aja(t.valinta);
        forms::Unload(forms::get<frmXmlFinvoice>());
        const QString r = F + QStringLiteral("InvoiceRecipientPartyDetails/");
        EXPECT_EQ(arvot(p, r + QStringLiteral("InvoiceRecipientPartyIdentifier")), t.tunnus);
        // The name has two lines, the name and its additional name, and "33100 TAMPERE" is split
        // into post code and town. These are checked just for the cases that expect the delivery
        // party.
        if (t.tunnus == toimitus) {
            EXPECT_EQ(arvot(p, r + QStringLiteral("InvoiceRecipientOrganisationName")),
                      (QStringList{QStringLiteral("Toimitus Oy"), QStringLiteral("Varasto")}));
            EXPECT_EQ(arvo(p, r + QStringLiteral("InvoiceRecipientPostalAddressDetails/InvoiceRecipientTownName")),
                      QStringLiteral("TAMPERE"));
        }
        // The delivery details are written whatever recipient was chosen, so these checks are the
        // same in each round.
        EXPECT_EQ(arvot(p, F + QStringLiteral("DeliveryPartyDetails/DeliveryOrganisationName")),
                  (QStringList{QStringLiteral("Toimitus Oy"), QStringLiteral("Varasto")}));
        EXPECT_EQ(arvo(p, F + QStringLiteral("DeliveryPartyDetails/DeliveryPostalAddressDetails/DeliveryPostCodeIdentifier")),
                  QStringLiteral("33100"));
        EXPECT_EQ(arvo(p, F + QStringLiteral("DeliveryDetails/DeliveryMethodText")),
                  QStringLiteral("Rahti *+* Kuljetus Oy"));
    }
}

// By default the identifier is the business ID from the customer's card, passed on as it stands
// there. With the other option the customer number 501 from the invoice takes its place.
TEST_F(YksiLasku, BuyerIdentifierIsTheCardsBusinessIdOrTheCustomerNumber)
{
    lisaaLasku(QStringLiteral("1001"));
    const QString polku = F + QStringLiteral("BuyerPartyDetails/BuyerPartyIdentifier");
    EXPECT_EQ(arvo(aja(), polku), QStringLiteral("7654321-?"));
    forms::Unload(forms::get<frmXmlFinvoice>());
    EXPECT_EQ(arvo(aja([](frmXmlFinvoice& f) { f.optAsnoBuyerPartyIdentifierKenttaan->setValue(true); }), polku),
              QStringLiteral("501"));
}

// Customer 502 has a card with an address but no business ID. The default option then falls back
// on the customer number, so the element is not left empty.
TEST_F(YksiLasku, CustomerWithoutBusinessIdIsIdentifiedByItsNumber)
{
    lisaaAsiakas(QStringLiteral("502"), QStringLiteral("003798765432"), QString());
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Asiakasnumero"), QStringLiteral("502")}});
    EXPECT_EQ(arvo(aja(), F + QStringLiteral("BuyerPartyDetails/BuyerPartyIdentifier")), QStringLiteral("502"));
}

// The form of the account decides its scheme: 123456-785 is padded to 12345600000785 and marked
// BBAN, and the IBAN loses its blanks. Empty boxes between 1 and 4 leave no gap in the message.
TEST_F(YksiLasku, DomesticAccountGoesInMachineFormAndAnIbanWithoutBlanks)
{
    lisaaLasku(QStringLiteral("1001"));
    const QStringList p = aja([](frmXmlFinvoice& f) {
        f.txtSellerAccountIBAN(1)->setText(QStringLiteral("123456-785"));
        f.txtSellerAccountIBAN(4)->setText(QStringLiteral("FI21 1234 5600 0007 85"));
        f.txtSellerAccountBIC(4)->setText(QStringLiteral(" NDEAFIHHXXXX "));
    });
    const QString t = F + QStringLiteral("SellerInformationDetails/SellerAccountDetails/");
    EXPECT_EQ(arvot(p, t + QStringLiteral("SellerAccountID")),
              (QStringList{QStringLiteral("12345600000785"), QStringLiteral("FI2112345600000785")}));
    EXPECT_EQ(arvot(p, t + QStringLiteral("SellerAccountID@IdentificationSchemeName")),
              (QStringList{QStringLiteral("BBAN"), QStringLiteral("IBAN")}));
    // The BIC is trimmed and cut to eleven characters, the longest a BIC can be: " NDEAFIHHXXXX "
    // has twelve letters and goes out as NDEAFIHHXXX.
    EXPECT_EQ(arvot(p, t + QStringLiteral("SellerBic")), (QStringList{QStringLiteral("NDEAFIHH"), QStringLiteral("NDEAFIHHXXX")}));
    const QString e = F + QStringLiteral("EpiDetails/EpiPartyDetails/EpiBeneficiaryPartyDetails/EpiAccountID");
    EXPECT_EQ(arvo(p, e), QStringLiteral("12345600000785"));
    EXPECT_EQ(arvo(p, e + QStringLiteral("@IdentificationSchemeName")), QStringLiteral("BBAN"));
}

// The payment instruction takes its account from box 1 directly, not from the seller group, so
// turning that group off does not remove the account to pay to.
TEST_F(YksiLasku, WithoutSellerInformationTheFirstAccountStillPays)
{
    lisaaLasku(QStringLiteral("1001"));
    const QStringList p = aja([](frmXmlFinvoice& f) { f.chkSellerInformationDetails->setValue(0); });
    for (const QString& s : p)
        EXPECT_FALSE(s.contains(QLatin1String("SellerInformationDetails"))) << s.toStdString();
    EXPECT_EQ(arvo(p, F + QStringLiteral("EpiDetails/EpiPartyDetails/EpiBeneficiaryPartyDetails/EpiAccountID")),
              QStringLiteral("FI2112345600000785"));
}

// The box takes a date as eight digits, with blanks around it allowed, or as day, month and year
// with dots. Month 13, seven digits and an empty box give no date, and the element is then left
// out.
TEST_F(YksiLasku, VatRegistrationDateTypedAsTheBoxAsksGoesOutAndANonDateIsLeftOut)
{
    lisaaLasku(QStringLiteral("1001"));
    const struct {
        const char* syotetty;
        const char* kirjoitettu;
    } tapaukset[] = {
        {"20050101", "20050101"}, {" 20041231 ", "20041231"}, {"3.2.2005", "20050203"},
        {"20051301", "<puuttuu>"}, {"2005011", "<puuttuu>"}, {"", "<puuttuu>"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.syotetty);
        const QStringList p = aja([&](frmXmlFinvoice& f) {
            f.txtSellerVatRegistrationDate->setText(QString::fromLatin1(t.syotetty));
        });
        const QString e = F + QStringLiteral("SellerInformationDetails/SellerVatRegistrationDate");
        EXPECT_EQ(arvo(p, e), QString::fromLatin1(t.kirjoitettu));
        // "<puuttuu>" is what arvo gives for an element that is not there. The format attribute
        // can be checked just when the element exists.
        if (arvo(p, e) != QStringLiteral("<puuttuu>")) {
            EXPECT_EQ(arvo(p, e + QStringLiteral("@Format")), QStringLiteral("CCYYMMDD"));
        }
    }
}

TEST_F(YksiLasku, TickedFreeTextDetailLinesAndTheUrlColumns)
{
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Lisätieto1"), QStringLiteral(" Lasku verkossa ")},
                                        {QStringLiteral("Lisätieto2"), QStringLiteral("https://x.fi/?a=1&b=2")}});
    const QStringList p = aja([](frmXmlFinvoice& f) {
        const char* rivit[] = {"Rivi A", "  ", "Rivi C"};
        for (int i = 0; i < 3; ++i) {
            f.txtSpecificationFreeText(i)->setText(QString::fromLatin1(rivit[i]));
            f.chkSpecificationFreeText(i)->setValue(i < 2 ? 1 : 0);
        }
        f.txtSpecificationFreeText(14)->setText(QStringLiteral("Rivi O"));
        f.chkSpecificationFreeText(14)->setValue(1);
        f.cboInvoiceUrlNameText->setText(QStringLiteral("Lisätieto1"));
        f.cboInvoiceUrlText->setText(QStringLiteral("Lisätieto2"));
    });
    EXPECT_EQ(arvot(p, F + QStringLiteral("SpecificationDetails/SpecificationFreeText")),
              (QStringList{QStringLiteral("Rivi A"), QStringLiteral("Rivi O")}));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceUrlNameText")), QStringLiteral("Lasku verkossa"));
    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceUrlText")), QStringLiteral("https://x.fi/?a=1&b=2"));
    forms::Unload(forms::get<frmXmlFinvoice>());
    // Only blank lines ticked: no group at all.
    const QStringList q = aja([](frmXmlFinvoice& f) {
        // OK saves the boxes and a later opening reads them back, so the ticks of the first run
        // are cleared before the one blank line is ticked.
        for (int i = 0; i < 15; ++i)
            f.chkSpecificationFreeText(i)->setValue(0);
        f.chkSpecificationFreeText(1)->setValue(1);
    });
    for (const QString& s : q)
        EXPECT_FALSE(s.startsWith(F + QStringLiteral("SpecificationDetails"))) << s.toStdString();
}

// The box takes either a column name or a word position. For " Ruuvi M6 sinkitty " the first word
// is Ruuvi and the last sinkitty, and the blanks at the ends do not give an empty word.
TEST_F(YksiLasku, RowFreeTextTakesTheChosenColumnOrWord)
{
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"), otsikko(QStringLiteral("1001")));
    lisaaRivi(rivi(QStringLiteral("1001"), QStringLiteral(" Ruuvi M6 sinkitty ")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001")));
    lisaa(LaskutusTietokannanPolku, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));
    const std::pair<const char*, const char*> tapaukset[] = {
        {"Nimikkeen alussa", "Ruuvi"}, {"Nimikkeen lopussa", "sinkitty"}, {"Tuotenumero", "A1"}, {"Yksikkö", "kpl"}};
    for (const auto& [kohdaksi, odotettu] : tapaukset) {
        const char* const kohta = kohdaksi;   // a lambda takes a variable, not a binding (clang 14)
        const QStringList p = aja([&](frmXmlFinvoice& f) {
            f.optRowFreeTextKentasta->setValue(true);
            f.CboRowFreeTextKentasta->setText(QString::fromUtf8(kohta));
        });
        forms::Unload(forms::get<frmXmlFinvoice>());
        EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceRow/RowFreeText")), QStringList{QString::fromUtf8(odotettu)})
            << kohta;
    }
}

TEST_F(YksiLasku, ArticleCodesComeFromTheProductCardAndTheBuyersFollowsTheName)
{
    const QString tuotteet = yritysKansio() + QStringLiteral("tuote.zup");
    // The product card file has to be created with its table before a card can be stored. Card A1
    // matches the product number of the default row, which is how the run finds the codes.
    jet::Database kanta = jet::CreateDatabase(tuotteet, JetKieliasetus);
    kanta.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
    kanta.Close();
    lisaa(tuotteet, QStringLiteral("Tuotteet"),
          {{QStringLiteral("Tuotenumero"), QStringLiteral("A1")},
           {QStringLiteral("Koodirivi"), QStringLiteral("EAN123")},
           {QStringLiteral("Tilausnumero"), QStringLiteral("OST-9")}});
    lisaaLasku(QStringLiteral("1001"));
    const QStringList p = aja([](frmXmlFinvoice& f) {
        f.optArticleIdentifierTuotekortistosta->setValue(true);
        f.cboArticleIdentifierTuotekortinKentasta->setText(QStringLiteral("Koodirivi"));
        f.optBuyerArticleIdentifierTuotekortistosta->setValue(true);
        f.cboBuyerArticleIdentifierTuotekortinKentasta->setText(QStringLiteral("Tilausnumero"));
    });
    const QString r = F + QStringLiteral("InvoiceRow/");
    EXPECT_EQ(arvo(p, r + QStringLiteral("ArticleIdentifier")), QStringLiteral("EAN123"));
    EXPECT_EQ(arvo(p, r + QStringLiteral("BuyerArticleIdentifier")), QStringLiteral("OST-9"));
    // The place in the list is the place in the message. The DTD fixes the order of the elements
    // in a row, so the buyer's code has to come after the article's name.
    EXPECT_LT(p.indexOf(r + QStringLiteral("ArticleName=Ruuvi")),
              p.indexOf(r + QStringLiteral("BuyerArticleIdentifier=OST-9")));
}

// Runs that depend on the customer's e-invoice address, which is read from the Koodirivi column of
// the customer card in the form "address + intermediary".
class Reititys : public XmlFinvoice {};

// Two ways to have no address: customer 999 has no card, and 502 has a card with an empty address.
// Both invoices are left out and counted in one message at the end, even though no envelope was
// asked for, and with one star in the name neither leaves a file behind.
TEST_F(Reititys, InvoicesWithoutAddressAreLeftOutWithoutFilesAndCounted)
{
    lisaaLasku(QStringLiteral("1001"));
    lisaaLasku(QStringLiteral("1002"), {{QStringLiteral("Asiakasnumero"), QStringLiteral("999")}});
    lisaaAsiakas(QStringLiteral("502"), QString(), QString());
    lisaaLasku(QStringLiteral("1003"), {{QStringLiteral("Asiakasnumero"), QStringLiteral("502")}});
    const QStringList ennen = kansionTiedostot();
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("LASKU-*.XML"));
    f.optMuistio->setValue(true);
    forms::seams::expectMessage(QStringLiteral("2") + EiOsoitetta);
    f.cmdOK->press();
    EXPECT_EQ(viestit(), QStringList{QStringLiteral("2") + EiOsoitetta});
    EXPECT_EQ(sanomat(tiedosto(QStringLiteral("LASKU-1001.XML"))).size(), 1);
    // The folder is compared as a whole list, so an extra empty file or work file would be seen
    // too. The new name is added at the end and has to be sorted into place.
    QStringList odotetut = ennen + QStringList{QStringLiteral("LASKU-1001.XML")};
    odotetut.sort();
    EXPECT_EQ(kansionTiedostot(), odotetut);
    // The file that was written is the one opened.
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started().first().target, yritysKansio() + QStringLiteral("LASKU-1001.XML"));
}

// The singular is built from the plural text: " laskua" is cut from its start and "1 lasku" put in
// its place, while the rest of the sentence stays the same.
TEST_F(Reititys, OneInvoiceLeftOutIsCountedInTheSingular)
{
    lisaaLasku(QStringLiteral("1001"));
    lisaaAsiakas(QStringLiteral("502"), QString(), QString());
    lisaaLasku(QStringLiteral("1002"), {{QStringLiteral("Asiakasnumero"), QStringLiteral("502")}});
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("LASKU-*.XML"));
    f.optMuistio->setValue(true);
    const QString viesti = QStringLiteral("1 lasku") + EiOsoitetta.mid(QStringLiteral(" laskua").size());
    forms::seams::expectMessage(viesti);
    f.cmdOK->press();
    EXPECT_EQ(viestit(), QStringList{viesti});
}

// When no invoice has an address, the count and the note that no file was made come in one box,
// parted by a line break. The three names cover a fixed file, a file for the range and a file for
// each invoice.
TEST_F(Reititys, ARunOfCustomersWithoutAddressLeavesNoEmptyFileAndSaysWhy)
{
    lisaaAsiakas(QStringLiteral("502"), QString(), QString());
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Asiakasnumero"), QStringLiteral("502")}});
    lisaaLasku(QStringLiteral("1002"), {{QStringLiteral("Asiakasnumero"), QStringLiteral("502")}});
    // With the file for the range and with the file of its own.
    for (const char* nimi : {"L.XML", "L-**.XML", "L-*.XML"}) {
        SCOPED_TRACE(nimi);
        const QStringList ennen = kansionTiedostot();
        // Boxes from earlier rounds stay in the list, so their count is taken here and viestit
        // starts from it.
        const qsizetype ruutuja = forms::seams::shownBoxes().size();
        frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1002"), QString::fromLatin1(nimi));
        f.optMuistio->setValue(true);
        const QString viesti = QStringLiteral("2") + EiOsoitetta + u'\n' + EiTallennettu;
        forms::seams::expectMessage(viesti);
        f.cmdOK->press();
        EXPECT_EQ(viestit(ruutuja), QStringList{viesti});
        EXPECT_EQ(kansionTiedostot(), ennen);
        EXPECT_TRUE(forms::seams::started().isEmpty());
        EXPECT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), &f);
        forms::Unload(f);
    }
    // The browser button says no file was saved either.
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("L.XML"));
    const qsizetype ruutuja = forms::seams::shownBoxes().size();
    const QString viesti = QStringLiteral("2") + EiOsoitetta + u'\n' + EiTallennettu;
    forms::seams::expectMessage(viesti);
    // This button goes its own way after the run, opening the viewer instead of a program, so it
    // is tested separately: with no file written there is nothing to view, and the message is the
    // same.
    f.cmdNettiselaimeen->press();
    EXPECT_EQ(viestit(ruutuja), QStringList{viesti});
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("L.XML")));
}

// The receiver and the intermediary come from the card's code text "FI2112345600000785 +
// NDEAFIHH", split at the plus sign. The sender's pair comes from the two boxes of the dialog, and
// the message ID is the invoice number.
TEST_F(Reititys, CodeTextGivesReceiverAndIntermediatorInTheEnvelope)
{
    lisaaLasku(QStringLiteral("1001"));
    auto& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("K.XML"));
    f.chkSoapFrame->setValue(1);
    f.txtfspid->setText(QStringLiteral("003712345671"));
    f.txtfipid->setText(QStringLiteral("OKOYFIHH"));
    f.cmdOK->press();
    const QByteArray s = tiedosto(QStringLiteral("K.XML"));
    // With the envelope on, the file starts with the envelope and not with the XML declaration of
    // the message. The start is asserted, since the envelopes cut out below depend on it.
    ASSERT_TRUE(s.startsWith("<SOAP-ENV:Envelope"));
    const QList<QByteArray> k = kirjekuoret(s);
    ASSERT_EQ(k.size(), 1);
    if (xmllintLoytyy()) {
        EXPECT_EQ(tarkista(k.first(), false), QString());
    }
    const QStringList p = polut(k.first());
    const QString h = QStringLiteral("Envelope/Header/MessageHeader/");
    EXPECT_EQ(arvot(p, h + QStringLiteral("From/PartyId")),
              (QStringList{QStringLiteral("003712345671"), QStringLiteral("OKOYFIHH")}));
    EXPECT_EQ(arvot(p, h + QStringLiteral("To/PartyId")),
              (QStringList{QStringLiteral("FI2112345600000785"), QStringLiteral("NDEAFIHH")}));
    EXPECT_EQ(arvo(p, h + QStringLiteral("MessageData/MessageId")), QStringLiteral("1001"));
    // The real offset of this moment, not "+02" all year.
    const int siirto = QDateTime::currentDateTime().offsetFromUtc();
    // The time stamp ends in the offset in whole hours with two digits: 7200 seconds give "+02"
    // and, in summer time, 10800 give "+03".
    const QString odotettu = (siirto < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             + QString::number(std::abs(siirto) / 3600).rightJustified(2, u'0');
    EXPECT_TRUE(arvo(p, h + QStringLiteral("MessageData/Timestamp")).endsWith(odotettu));
    const QList<QStringList> m = kirjoitetut(QStringLiteral("K.XML"), 1);
    ASSERT_EQ(m.size(), 1);
    // The code text has no third or fourth part. The element for the unit number is then written
    // empty, while the e-mail address gets no element.
    EXPECT_EQ(arvo(m.first(), F + QStringLiteral("BuyerOrganisationUnitNumber")), QString());
    EXPECT_EQ(arvot(m.first(), F + QStringLiteral("BuyerCommunicationDetails/BuyerEmailaddressIdentifier")),
              QStringList());
}

// The print service stands in for a missing address: the receiver is the text TULOSTUSPALVELU from
// its box and the intermediary the one chosen, so the invoice is not left out.
TEST_F(Reititys, PrintServiceOptionRoutesACustomerWithoutAddress)
{
    lisaaAsiakas(QStringLiteral("502"), QString(), QString());
    lisaaLasku(QStringLiteral("1001"), {{QStringLiteral("Asiakasnumero"), QStringLiteral("502")}});
    auto& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("K.XML"));
    f.chkSoapFrame->setValue(1);
    f.optVerkkolaskuosoitteeksi->setValue(true);
    f.cboVastaanottajanValittajaksi->setText(QStringLiteral("OKOYFIHH"));
    f.cmdOK->press();
    const QList<QByteArray> k = kirjekuoret(tiedosto(QStringLiteral("K.XML")));
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(arvot(polut(k.first()), QStringLiteral("Envelope/Header/MessageHeader/To/PartyId")),
              (QStringList{QStringLiteral("TULOSTUSPALVELU"), QStringLiteral("OKOYFIHH")}));
    kirjoitetut(QStringLiteral("K.XML"), 1);
}

// Adds three whole invoices, 1001 to 1003, to the base fixture. Tests that need something missing
// delete it from the database or change the dialog.
class Syotteet : public XmlFinvoice {
protected:
    void SetUp() override
    {
        // The base has to come first, since lisaaLasku writes to the database that it sets up.
        XmlFinvoice::SetUp();
        for (const char* n : {"1001", "1002", "1003"})
            lisaaLasku(QString::fromLatin1(n));
    }
};

// For each kind of bad input the run has to stop before it touches a file: the message is shown,
// the folder is unchanged, nothing is started and the dialog stays open. An equal first and last
// number is accepted, as the runs of one invoice show; 1000 after 1001 is not.
TEST_F(Syotteet, BadInputIsToldAndNoFileIsMade)
{
    struct Tapaus {
        const char* nimi;
        std::function<void(frmXmlFinvoice&)> asetus;
        QString viesti;
        int valilehti;
    };
    const QString puuttuva = yritysKansio() + QStringLiteral("puuttuu");
    const Tapaus tapaukset[] = {
        {"empty path", [](frmXmlFinvoice& f) { f.txtTiedosto->setText(QStringLiteral("  ")); },
         QStringLiteral("Syötä tiedoston polku ja nimi."), frmXmlFinvoice::TabTiedosto},
        {"missing folder", [&](frmXmlFinvoice& f) { f.txtTiedosto->setText(puuttuva + QStringLiteral("/L.XML")); },
         QStringLiteral("Hakemistoa ") + puuttuva
             + QStringLiteral(" ei ole olemassa. Syötä tiedostonimeen sellainen polku, joka on olemassa."),
         frmXmlFinvoice::TabTiedosto},
        {"last below first", [](frmXmlFinvoice& f) { f.txtVikaLsno->setText(QStringLiteral("1000")); },
         QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."),
         frmXmlFinvoice::TabRivit},
        {"no business ID", [](frmXmlFinvoice& f) { f.txtSellerPartyIdentifier->setText(QString()); },
         QStringLiteral("Myyjän Y-tunnus puuttuu. Kirjoita se välilehden Myyjä kenttään Y-tunnus."),
         frmXmlFinvoice::TabMyyja},
        {"invalid business ID", [](frmXmlFinvoice& f) { f.txtSellerPartyIdentifier->setText(QStringLiteral("1234567-2")); },
         QStringLiteral("Myyjän Y-tunnus (välilehden Myyjä kenttä Y-tunnus) ei kelpaa.\nY-tunnus 1234567-2 ei kelpaa."),
         frmXmlFinvoice::TabMyyja},
        {"no account", [](frmXmlFinvoice& f) { f.txtSellerAccountIBAN(1)->setText(QString()); },
         QStringLiteral("Syötä maksutili kenttään IBAN tai BBAN 1"), frmXmlFinvoice::TabMyyja},
        {"invalid account", [](frmXmlFinvoice& f) { f.txtSellerAccountIBAN(1)->setText(QStringLiteral("123456-786")); },
         QStringLiteral("Maksutili 123456-786 (IBAN tai BBAN 1, välilehti Myyjä) ei kelpaa."),
         frmXmlFinvoice::TabMyyja},
        {"invalid IBAN", [](frmXmlFinvoice& f) { f.txtSellerAccountIBAN(1)->setText(QStringLiteral("FI21 1234 5600 0007 86")); },
         QStringLiteral("Maksutili FI21 1234 5600 0007 86"), frmXmlFinvoice::TabMyyja},
        {"markka company", [](frmXmlFinvoice&) { YrityksenRahayksikko = QStringLiteral("mk"); },
         QStringLiteral("Yrityksen rahayksikkö on markka."), frmXmlFinvoice::TabRivit},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        // The last case changes this global and not the dialog, so the currency is put back at the
        // start of each round and the cases do not depend on their order.
        YrityksenRahayksikko = QStringLiteral("EURO");
        const QStringList ennen = kansionTiedostot();
        frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("L-**.XML"));
        // With Notepad chosen, a run that got past its checks would show up among the started
        // programs.
        f.optMuistio->setValue(true);
        // The message's box is brought up from another tab.
        f.SSTab1->setTab(frmXmlFinvoice::TabRivit);
        t.asetus(f);
        forms::seams::expectMessage(t.viesti);
        f.cmdOK->press();
        // An expectation still waiting means that its box was never shown. The list has to be
        // empty before the other checks mean anything.
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        EXPECT_EQ(kansionTiedostot(), ennen);
        // The dialog moves to the tab of the faulty box. The cases with TabRivit expect the tab to
        // stay where it was set before the run.
        EXPECT_EQ(f.SSTab1->tab(), t.valilehti);
        EXPECT_TRUE(forms::seams::started().isEmpty());
        // The dialog stays open for a correction.
        EXPECT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), &f);
        forms::Unload(f);
    }
}

// The range 1003 to 1001 is refused, yet the typed values are already in the settings file. A user
// who closes the dialog after the message does not have to type them again.
TEST_F(Syotteet, SettingsAreSavedBeforeTheRangeIsTested)
{
    frmXmlFinvoice& f = dialogi(QStringLiteral("1003"), QStringLiteral("1001"), QStringLiteral("L.XML"));
    forms::seams::expectMessage(QStringLiteral("Päättyen-laskunnumeron on oltava suurempi kuin alkaen-laskunnumeron."));
    f.cmdOK->press();
    const QString oma = fe_FinvoiceAsetustiedosto();
    EXPECT_EQ(fe_LueIniHiljaa(oma, QString(), QStringLiteral("txtEkaLsno")), QStringLiteral("1003"));
    EXPECT_EQ(fe_LueIniHiljaa(oma, QString(), QStringLiteral("txtSellerPartyIdentifier")), QStringLiteral("1234567-1"));
}

// The run stops at 1002, whose identifier is also that of 1004, so 1001 has been written and 1003
// has not. The file still replaces the old one and holds the one whole message, but Notepad is not
// opened and the dialog stays.
TEST_F(Syotteet, DuplicateIdentifierStopsAndLeavesTheEarlierMessagesWholeInPlaceOfTheOldFile)
{
    // 1004 shares 1002's identifier.
    lisaa(LaskutusTietokannanPolku, QStringLiteral("Laskuotsikot"),
          [] { Arvot o = otsikko(QStringLiteral("1004")); o[QStringLiteral("Laskuntunniste")] = QStringLiteral("T1002"); return o; }());
    // Old content in the target shows that the file is replaced, not added to.
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("L.XML"), "vanha");
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1004"), QStringLiteral("L.XML"));
    f.optMuistio->setValue(true);
    forms::seams::expectMessage(QStringLiteral("Usealla eri laskulla on sama laskuntunniste 'T1002'. Aja "
                                               "Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa tunnisteet"));
    f.cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(arvo(s.first(), F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("1001"));
    EXPECT_FALSE(tiedosto(QStringLiteral("L.XML")).contains("vanha"));
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), &f);
}

// Ledger rows in state "4" do not count when the run looks for a shared identifier; more than one
// other row does stop it. So 4, 4, 2 passes with one current row, while 4, 2, 3 has two and stops
// at 1002 with just 1001 written.
TEST_F(Syotteet, PaymentHistoryRowsShareTheIdentifierButTwoRowsOfTheInvoiceDoNot)
{
    struct Tapaus {
        const char* nimi;
        std::vector<const char*> tilat;
        bool kirjoitetaan;
    };
    // A payment after the first leaves the invoice's earlier row as a
    // history row ("4") under the same identifier.
    const Tapaus tapaukset[] = {
        {"paid in two payments", {"4", "3"}, true},
        {"partly paid three times", {"4", "4", "2"}, true},
        {"paid once", {"3"}, true},
        {"two open rows", {"1", "1"}, false},
        {"a history row and two current rows", {"4", "2", "3"}, false},
    };
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
        // Takes away the ledger rows of 1002 left by SetUp or the round before, so that the round
        // has exactly the states of its case.
        kanta.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Laskuntunniste = 'T1002'"));
        kanta.Close();
        int tunniste = 0;
        for (const char* tila : t.tilat) {
            Arvot r = reskontra(QStringLiteral("1002"));
            r[QStringLiteral("Tila")] = QString::fromLatin1(tila);
            // Each row gets its own number, 1, 2, 3, so the rows differ from one another even when
            // their states are the same.
            r[QStringLiteral("Reskontratunniste")] = QString::number(++tunniste);
            lisaa(LaskutusTietokannanPolku, QStringLiteral("Reskontra"), r);
        }
        frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("L.XML"));
        if (!t.kirjoitetaan)
            forms::seams::expectMessage(QStringLiteral("Usealla eri laskulla on sama laskuntunniste 'T1002'. Aja "
                                                       "Yritysluettelo-ikkunan toiminto Tiedosto|Korjaa|Korjaa "
                                                       "tunnisteet"));
        f.cmdOK->press();
        EXPECT_EQ(forms::seams::pendingExpectations(), QStringList());
        const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), t.kirjoitetaan ? 3 : 1);
        QStringList numerot;
        for (const QStringList& p : s)
            numerot << arvo(p, F + QStringLiteral("InvoiceDetails/InvoiceNumber"));
        EXPECT_EQ(numerot, t.kirjoitetaan ? (QStringList{QStringLiteral("1001"), QStringLiteral("1002"),
                                                         QStringLiteral("1003")})
                                          : QStringList{QStringLiteral("1001")});
        // A finished run has closed the dialog and the reference f is then no longer valid, so it
        // is used just when the dialog is still found.
        if (forms::findForm(QStringLiteral("frmXmlFinvoice")))
            forms::Unload(f);
    }
}

// Cancel ends the whole run at 1002, and the message of 1001 stays in the target file. 1003 is not
// tried, and the chosen Notepad is not opened.
TEST_F(Syotteet, CancelAtTheLedgerQuestionKeepsWhatWasWritten)
{
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    kanta.Execute(QStringLiteral("DELETE FROM Reskontra WHERE Laskuntunniste = 'T1002'"));
    kanta.Close();
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("L.XML"));
    f.optMuistio->setValue(true);
    forms::seams::expectMessage(QStringLiteral("Reskontra-taulussa ei ole laskua numero 1002. Siirrytäänkö seuraavaan "
                                               "laskuun?"),
                                forms::vbCancel);
    // Taken after the dialog is filled and before OK, so the difference is what the run itself
    // left in the folder.
    const QStringList ennen = kansionTiedostot();
    f.cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 1);
    // Only the target itself: no work file is left beside it.
    QStringList odotetut = ennen + QStringList{QStringLiteral("L.XML")};
    odotetut.sort();
    EXPECT_EQ(kansionTiedostot(), odotetut);
    EXPECT_TRUE(forms::seams::started().isEmpty());
    ASSERT_FALSE(forms::seams::shownBoxes().isEmpty());
    // The question needs three answers: skip this invoice, write it all the same, or end the run.
    // The buttons have to match, because the run acts on each answer differently.
    EXPECT_EQ(forms::seams::shownBoxes().first().buttons, forms::vbYesNoCancel | forms::vbQuestion);
}

// With a file for each invoice, an error in the middle leaves the earlier files new and the later
// ones untouched. The old content in L-1001 and L-1003 tells the two apart after the run.
TEST_F(Syotteet, AFileErrorDuringTheRunIsReportedAndEndsItWithTheWholeFilesInPlace)
{
    // Invoice 1002's own file cannot be put in place: a folder has its name.
    ASSERT_TRUE(QDir(yritysKansio()).mkdir(QStringLiteral("L-1002.XML")));
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("L-1001.XML"), "vanha");
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("L-1003.XML"), "vanha");
    const QStringList ennen = kansionTiedostot();
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("L-*.XML"));
    f.optMuistio->setValue(true);
    f.cmdOK->press();

    // The error goes to the error report and not to a message box of its own. The report names the
    // dialog and the button whose run failed.
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "4|frmXMLFinvoice|cmdOK_Click");
    EXPECT_EQ(raportit[0].numero, 75);
    // The message written before the error is whole in place; the run went
    // no further, and no work file is left beside the targets.
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L-1001.XML"), 1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(arvo(s.first(), F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("1001"));
    // The old text in the third file proves that the run ended at 1002 and did not skip over it.
    EXPECT_EQ(tiedosto(QStringLiteral("L-1003.XML")), QByteArray("vanha"));
    EXPECT_TRUE(QDir(yritysKansio() + QStringLiteral("L-1002.XML")).isEmpty());
    // The list is the same as before because the three names were there already: one file
    // replaced, one folder and one file left alone. A work file would make it longer.
    EXPECT_EQ(kansionTiedostot(), ennen);
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), &f);
}

// Yes leaves out the invoice without its VAT row and carries on, so the file has 1001 and 1003.
// The answer No to the same question writes the invoice, and Cancel ends the run.
TEST_F(Syotteet, AnswerYesSkipsTheInvoiceAndTheRunGoesOn)
{
    jet::Database kanta = jet::OpenDatabase(LaskutusTietokannanPolku);
    kanta.Execute(QStringLiteral("DELETE FROM [ALV-erittely] WHERE Laskuntunniste = 'T1002'"));
    kanta.Close();
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("L.XML"));
    forms::seams::expectMessage(QStringLiteral("ALV-erittely-taulussa ei ole laskua numero 1002."), forms::vbYes);
    f.cmdOK->press();
    const QList<QStringList> s = kirjoitetut(QStringLiteral("L.XML"), 2);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(arvo(s[1], F + QStringLiteral("InvoiceDetails/InvoiceNumber")), QStringLiteral("1003"));
}

// The program opened gets the name with the stars filled in, not the one typed in the box. After a
// run that succeeds the dialog is closed, so it is no longer found.
TEST_F(Syotteet, AfterTheRunNotepadOpensTheFile)
{
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("L-**.XML"));
    f.optMuistio->setValue(true);
    f.cmdOK->press();
    const QList<forms::seams::Started> k = forms::seams::started();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k.first().kind, QStringLiteral("notepad"));
    EXPECT_EQ(k.first().target, yritysKansio() + QStringLiteral("L-1001-1003.XML"));
    EXPECT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), nullptr);
}

TEST_F(Syotteet, CommandGetsTheFilesPathAsItsOneArgument)
{
    // The blanks and signs in both names would be split or acted on by a command shell. The
    // program's path has to arrive whole as the target and the file's path whole as the single
    // argument.
    const QString ohjelma = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("ohjelma; rm -rf"), "#!/bin/sh\n");
    QFile(ohjelma).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("L & $(x).XML"));
    f.optSuorita->setValue(true);
    f.txtKomento->setText(ohjelma);
    f.cmdOK->press();
    const QList<forms::seams::Started> k = forms::seams::started();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k.first().kind, QStringLiteral("program"));
    EXPECT_EQ(k.first().target, ohjelma);
    EXPECT_EQ(k.first().arguments, QStringList{yritysKansio() + QStringLiteral("L & $(x).XML")});
}

// The file chosen is checked before it reaches the box. A text file brings a message and leaves
// the command empty; an executable is put in the box, and the option to run a command is chosen
// with it.
TEST_F(Syotteet, ChooseOffersExecutablesOnly)
{
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("L.XML"));
    const QString teksti = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("teksti.txt"), "x");
    // Queues what the file dialog will return, so it has to be called before the button is
    // pressed, once for each press.
    forms::seams::nextFile(teksti);
    forms::seams::expectMessage(QStringLiteral("ei ole suoritettava ohjelma."));
    f.cmdValitse->press();
    EXPECT_EQ(f.txtKomento->text(), QString());
    const QString ohjelma = kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("ohjelma"), "#!/bin/sh\n");
    QFile(ohjelma).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    forms::seams::nextFile(ohjelma);
    f.cmdValitse->press();
    EXPECT_EQ(f.txtKomento->text(), ohjelma);
    EXPECT_TRUE(f.optSuorita->value());
    const QList<forms::seams::DialogShown> d = forms::seams::dialogsShown();
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d.first().title, QStringLiteral("Valitse suoritettava komento"));
    EXPECT_EQ(d.first().initDir, QStringLiteral("/"));
}

// Changes boxes, ticks, lists and options on several tabs, closes the dialog through a successful
// run and reads them from a new one. Choosing optXsd also has to turn off optDtdXsl, the design's
// default, since one option of a group can be on at a time.
TEST_F(Syotteet, EverySettingComesBackOnTheNextOpening)
{
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1003"), QStringLiteral("L-**.XML"));
    f.txtSellerAccountIBAN(3)->setText(QStringLiteral("FI4950000120000001"));
    f.txtSpecificationFreeText(14)->setText(QStringLiteral("Viimeinen rivi"));
    f.chkSpecificationFreeText(14)->setValue(1);
    f.chkSoapFrame->setValue(1);
    f.optVerkkolaskuosoitteeksi->setValue(true);
    f.cboVastaanottajanValittajaksi->setText(QStringLiteral("PSPBFIHH"));
    f.optXsd->setValue(true);
    f.optZLPDI->setValue(true);
    f.CboRowDeliveryDateKentasta->setText(QStringLiteral("Toimituspaikka"));
    f.optRowDeliveryDateKentasta->setValue(true);
    f.txtUnitCode->setText(QStringLiteral("m2"));
    f.cmdOK->press();
    // Checked before the next get: a dialog still loaded would be returned as it is, and the
    // comparisons below would say nothing about the settings file.
    ASSERT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), nullptr);
    frmXmlFinvoice& g = forms::get<frmXmlFinvoice>();
    EXPECT_EQ(g.txtTiedosto->text(), yritysKansio() + QStringLiteral("L-**.XML"));
    EXPECT_EQ(g.txtSellerAccountIBAN(3)->text(), QStringLiteral("FI4950000120000001"));
    EXPECT_EQ(g.txtSpecificationFreeText(14)->text(), QStringLiteral("Viimeinen rivi"));
    EXPECT_EQ(g.chkSpecificationFreeText(14)->value(), 1);
    EXPECT_EQ(g.chkSoapFrame->value(), 1);
    EXPECT_TRUE(g.optVerkkolaskuosoitteeksi->value());
    EXPECT_EQ(g.cboVastaanottajanValittajaksi->text(), QStringLiteral("PSPBFIHH"));
    EXPECT_TRUE(g.optXsd->value());
    EXPECT_FALSE(g.optDtdXsl->value());
    EXPECT_TRUE(g.optZLPDI->value());
    EXPECT_TRUE(g.optRowDeliveryDateKentasta->value());
    EXPECT_EQ(g.CboRowDeliveryDateKentasta->text(), QStringLiteral("Toimituspaikka"));
    EXPECT_EQ(g.txtUnitCode->text(), QStringLiteral("m2"));
    EXPECT_EQ(g.txtSellerPartyIdentifier->text(), QStringLiteral("1234567-1"));
}

// The test button does the whole run, with the file and the saved settings, but leaves the dialog
// open, so f stays valid after the press.
TEST_F(Syotteet, TestRunStaysOpenAndSavesAgain)
{
    frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("T.XML"));
    f.cmdTestaa->press();
    EXPECT_EQ(forms::findForm(QStringLiteral("frmXmlFinvoice")), &f);
    EXPECT_EQ(sanomat(tiedosto(QStringLiteral("T.XML"))).size(), 1);
    // Kept relative to the company folder.
    EXPECT_EQ(fe_LueIniHiljaa(fe_FinvoiceAsetustiedosto(), QString(), QStringLiteral("txtTiedosto")),
              QStringLiteral("T.XML"));
}

TEST_F(Syotteet, BrowserButtonWritesOneFileAndPutsTheTypedNameBack)
{
    frmXmlFinvoice& f = dialogi(QStringLiteral(" 1001 "), QStringLiteral("1002"), QStringLiteral("N-*.XML"));
    f.optMuistio->setValue(true);
    // The viewer opens modally on the file just written.
    QStringList listalla;
    QString lahde;
    // The viewer is modal and the press does not return before it is closed, so what it shows is
    // collected here and compared after the run.
    forms::seams::setModalDriver(QStringLiteral("frmFinvoiceKatselu"), [&](forms::Form& lomake) {
        auto& k = static_cast<frmFinvoiceKatselu&>(lomake);
        lahde = k.txtFinvoicet->text();
        for (int i = 0; i < k.lstLaskut->listCount(); ++i)
            listalla << k.lstLaskut->list(i);
        k.cmdPoistu->press();
    });
    f.cmdNettiselaimeen->press();
    EXPECT_EQ(lahde, yritysKansio() + QStringLiteral("N-1001-1002.XML"));
    EXPECT_EQ(listalla, QStringList({QStringLiteral("Asiakas & Co Oy - 20050203 - 1001 - 124,00"),
                                     QStringLiteral("Asiakas & Co Oy - 20050203 - 1002 - 124,00")}));
    EXPECT_EQ(sanomat(tiedosto(QStringLiteral("N-1001-1002.XML"))).size(), 2);
    EXPECT_EQ(f.txtTiedosto->text(), yritysKansio() + QStringLiteral("N-*.XML"));
    // Kept relative to the company folder.
    EXPECT_EQ(fe_LueIniHiljaa(fe_FinvoiceAsetustiedosto(), QString(), QStringLiteral("txtTiedosto")),
              QStringLiteral("N-*.XML"));
    // Notepad was chosen, but this button shows the file in the viewer in its place, so nothing is
    // started. The button can be used again after the run.
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_TRUE(f.cmdNettiselaimeen->isEnabled());
}

// The addresses of these pages come from the settings, and none is set here. Each of the three
// buttons shows the message in place of opening a page.
TEST_F(Syotteet, LinkButtonWithoutAnAddressSaysSoAndOpensNothing)
{
    frmXmlFinvoice& f = forms::get<frmXmlFinvoice>();
    for (forms::CommandButton* b : {f.cmdLinkit, f.cmdTekniset, f.cmdVerkkolaskusivu}) {
        forms::seams::expectMessage(QStringLiteral("Sivun osoitetta ei ole asetettu, joten sivua ei voi avata."));
        b->press();
    }
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

// The characters XML reserves, put into every text the user or a card file
// fills: the company's settings, the cards, the header and rows of an
// invoice and of a credit note, the dialog's boxes and the program's
// addresses.
class Merkit : public XmlFinvoice {
protected:
    // The two invoices of the run, each text column ending in the mark.
    void taytaKaikki(const QString& m)
    {
        // The method is called once for each mark, so rows from the previous mark are deleted
        // first. Otherwise 1001 and 1002 would be stored twice and the run would stop at the
        // shared identifier.
        jet::Database laskut = jet::OpenDatabase(LaskutusTietokannanPolku);
        for (const char* taulu : {"Laskuotsikot", "Tuoterivit", "Reskontra", "ALV-erittely"})
            laskut.Execute(QStringLiteral("DELETE FROM [") + QString::fromUtf8(taulu) + u']');
        laskut.Close();
        for (const char* avain : {"NIMI", "OSOITE", "PUH1", "PUH2", "LY-TUNNUS", "LASKUTEKSTI", "HYVITYSLASKUTEKSTI",
                                  "KANTA1", "KANTA2", "KANTA3", "KANTA4"})
            asetaPerustieto(QString::fromLatin1(avain), QString::fromLatin1(avain) + m);
        asetaPerustieto(QStringLiteral("PAIKKA"), QStringLiteral("00100 HELSINKI") + m);
        LuoOletusSaratiedot();
        // The line with the mark is put in front of the default lines, ahead of the heading that
        // they may have under the same key. The text is turned to Latin-1 so that it matches the
        // bytes it is joined to.
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("sarat.oma"),
                         (QStringLiteral("OTSIKKO4 = yks.") + m + QStringLiteral("\r\n")).toLatin1()
                             + tiedosto(QStringLiteral("sarat.oma")));
        kirjoitaTiedosto(yritysKansio() + QStringLiteral("kolmkert.oma"), "chkKolmenKertolasku = 1\r\n");
        // XML allows no "--" inside a comment, and together with the mark ">" this text would read
        // "-->" and end one early. The address therefore tests more than the escaping of single
        // characters.
        se_IniKirjoita(OhjelmanAsetustiedosto(), {}, QString::fromLatin1(AsetusOhjelmanOsoite),
                       QStringLiteral("http://kolvek.fi/?a=1--") + m);
        se_IniKirjoita(OhjelmanAsetustiedosto(), {}, QString::fromLatin1(AsetusFinvoiceSkeema),
                       QStringLiteral("http://kolvek.fi/s.xsd?") + m);

        // The card files are made anew for each mark, because the customer and product numbers
        // themselves carry the mark and the old cards would no longer match the invoices.
        QFile::remove(asiakaskortisto());
        jet::Database asiakkaat = jet::CreateDatabase(asiakaskortisto(), JetKieliasetus);
        asiakkaat.Execute(fe_KortistonLuontilause(QStringLiteral("Asiakkaat"), AsiakkaatSarakkeet()));
        asiakkaat.Close();
        // A code text with all four parts: address, intermediary, unit number and e-mail address.
        // Each ends in the mark, so each is tested on its own way into the message.
        lisaaAsiakas(QStringLiteral("501") + m,
                     QStringLiteral("FI2112345600000785") + m + QStringLiteral(" + NDEAFIHH") + m
                         + QStringLiteral(" + 0001") + m + QStringLiteral(" + a@b.fi") + m,
                     QStringLiteral("7654321-") + m);
        lisaaAsiakas(QStringLiteral("502") + m, QString(), QStringLiteral("7654321-") + m);
        const QString tuotteet = yritysKansio() + QStringLiteral("tuote.zup");
        QFile::remove(tuotteet);
        jet::Database kortisto = jet::CreateDatabase(tuotteet, JetKieliasetus);
        kortisto.Execute(fe_KortistonLuontilause(QStringLiteral("Tuotteet"), TuotteetSarakkeet()));
        kortisto.Close();
        lisaa(tuotteet, QStringLiteral("Tuotteet"),
              {{QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenumero") + m},
               {QStringLiteral("Koodirivi"), QStringLiteral("EAN") + m},
               {QStringLiteral("Tilausnumero"), QStringLiteral("OST") + m}});

        // Every text column but the keys the run finds the invoice by.
        const auto tekstit = [&](const QStringList& sarakkeet, Arvot a, const Arvot& omat) {
            for (const QString& s : sarakkeet) {
                if (!s.endsWith(QLatin1String(" TEXT (255)")))
                    continue;
                // A column is given as its definition, such as "[kp-tili] TEXT (255)". The ending
                // has 11 characters, and taking it and the brackets away leaves the name. Columns
                // of other types are passed over, as they cannot hold the mark.
                const QString nimi = s.left(s.size() - 11).remove(u'[').remove(u']');
                if (nimi != QLatin1String("Laskuntunniste") && nimi != QLatin1String("Laskunnumero")
                    && nimi != QStringLiteral("Päivämäärä"))
                    a[nimi] = nimi + m;
            }
            // Comes after the loop so that it overrides it: columns that the run reads for a
            // meaning, such as the payment terms or "00100 HELSINKI", need a text it can parse,
            // with the mark at its end.
            for (auto it = omat.cbegin(); it != omat.cend(); ++it)
                a[it.key()] = it.value().toString() + m;
            return a;
        };
        const QString kanta = LaskutusTietokannanPolku;
        const Arvot otsikonOmat{{QStringLiteral("Laskutuspaikka"), QStringLiteral("00100 HELSINKI")},
                                {QStringLiteral("Toimituspaikka"), QStringLiteral("00200 ESPOO")},
                                {QStringLiteral("Maksuehto"), QStringLiteral("14 vrk -2 % 8 vrk")},
                                {QStringLiteral("Viivekorko"), QStringLiteral("16 %")},
                                {QStringLiteral("Eräpäivä"), QStringLiteral("17.2.2005")}};
        // The second step of the discount ends in the mark.
        const Arvot rivinOmat{{QStringLiteral("Tuoteryhmä"), QStringLiteral("50% 4")}};
        Arvot o = tekstit(fe_LaskuotsikoidenSarakkeet(), otsikko(QStringLiteral("1001")), otsikonOmat);
        // The loop has put the column's own name here, for which there is no card. The number has
        // to be that of the card stored above, mark included, or the invoice would have no
        // address.
        o[QStringLiteral("Asiakasnumero")] = QStringLiteral("501") + m;
        lisaa(kanta, QStringLiteral("Laskuotsikot"), o);
        lisaa(kanta, QStringLiteral("Tuoterivit"), tekstit(fe_TuoterivienSarakkeet(), rivi(QStringLiteral("1001")), rivinOmat));
        lisaa(kanta, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1001"), QStringLiteral("10.2.2005")));
        lisaa(kanta, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1001")));

        // A credit note to a customer without an address: explanation rows,
        // a three-part unit and an empty row.
        o = tekstit(fe_LaskuotsikoidenSarakkeet(), otsikko(QStringLiteral("1002")), otsikonOmat);
        o[QStringLiteral("Asiakasnumero")] = QStringLiteral("502") + m;
        o[QStringLiteral("Loppusumma")] = -124.0;
        lisaa(kanta, QStringLiteral("Laskuotsikot"), o);
        const std::pair<const char*, double> rivit[] = {
            {"Tilaus 5/3.2.2005/nro 7", 0}, {"Lähete 12/1.3.2005", 0}, {"Ruuvi", -124}, {"Huom", 0}};
        for (const auto& [nimike, brutto] : rivit) {
            Arvot r = tekstit(fe_TuoterivienSarakkeet(), rivi(QStringLiteral("1002"), QString(), brutto), rivinOmat);
            r[QStringLiteral("Nimike")] = QString::fromUtf8(nimike) + m;
            // Just the row with an amount gets the factor 2,5 as its unit. Its unit code then
            // comes from the dialog's box, which tests the mark there, while on invoice 1001 the
            // row's own unit is used.
            if (brutto != 0)
                r[QStringLiteral("Yksikkö")] = QStringLiteral("2,5") + m;
            lisaa(kanta, QStringLiteral("Tuoterivit"), r);
        }
        lisaa(kanta, QStringLiteral("Reskontra"), reskontra(QStringLiteral("1002"), QStringLiteral("10.2.2005")));
        lisaa(kanta, QStringLiteral("ALV-erittely"), alv(QStringLiteral("1002"), QStringLiteral("1"), -124));
    }

    // The dialog with every box the run reads ending in the mark.
    frmXmlFinvoice& taytettyDialogi(const QString& m)
    {
        frmXmlFinvoice& f = dialogi(QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("M.XML"));
        // Boxes that keep what dialogi gave them: the range, the file and the command steer the
        // run, and the business ID and account 1 are checked before it starts, so a mark there
        // would stop it.
        const QList<const forms::TextBox*> eiMerkkia{f.txtEkaLsno, f.txtVikaLsno, f.txtTiedosto, f.txtKomento,
                                                     f.txtSellerPartyIdentifier, f.txtSellerAccountIBAN(1)};
        // Goes through the controls of the dialog instead of a list of names, so a text box added
        // later is tested without a change here. The unit code is set again after the loop to a
        // value that reads like a unit.
        for (forms::Control* c : f.controls()) {
            auto* t = dynamic_cast<forms::TextBox*>(c);
            if (t && !eiMerkkia.contains(t))
                t->setText(t->name() + m);
        }
        f.txtUnitCode->setText(QStringLiteral("kpl") + m);
        for (int i = 0; i < 15; ++i)
            f.chkSpecificationFreeText(i)->setValue(1);
        f.chkSoapFrame->setValue(1);
        // Customer 502 has no address on its card, so without the print service the credit note
        // would be left out and the file would have one message, not two.
        f.optVerkkolaskuosoitteeksi->setValue(true);
        f.cboVastaanottajanValittajaksi->setText(QStringLiteral("OKOYFIHH"));
        f.cboInvoiceUrlNameText->setText(QStringLiteral("Lisätieto1"));
        f.cboInvoiceUrlText->setText(QStringLiteral("Lisätieto2"));
        return f;
    }
};

// Seven marks, each with and without the entities left to the user and with two sets of choices,
// give 28 runs. The values are the proof that nothing was lost, and xmllint that the result is
// still XML; without it the test is skipped, not passed.
TEST_F(Merkit, EveryTextWithACharacterXmlReservesGivesValidMessagesWithTheTextAsTyped)
{
    if (!xmllintLoytyy())
        GTEST_SKIP() << "xmllint is not installed (Debian: libxml2-utils); the messages cannot be validated";
    frmPorrasAle& porras = forms::get<frmPorrasAle>();
    porras.chkLaske->setValue(1);
    porras.lstKentta->setText(QStringLiteral("Tuoteryhmä"));
    // Two sets of the dialog's choices, so that every text has its element.
    const std::function<void(frmXmlFinvoice&)> valinnat[] = {
        [](frmXmlFinvoice& f) {
            f.OptInvoiceRecipientPartyDetailsToimOsLaskOs->setValue(true);
            f.optRowIdentifierKentasta->setValue(true);
            f.cboRowIdentifierKentasta->setText(QStringLiteral("Lisätieto3"));
            f.optRowIdentifierDateKentasta->setValue(true);
            f.CboRowIdentifierDateKentasta->setText(QStringLiteral("Eräpäivä"));
            f.optRowWayBillIdentifierKentasta->setValue(true);
            f.CboRowWayBillIdentifierKentasta->setText(QStringLiteral("Lisätieto4"));
            f.optRowDeliveryDateRyhma->setValue(true);
            f.optRowFreeTextKentasta->setValue(true);
            f.CboRowFreeTextKentasta->setText(QStringLiteral("kp-tili"));
            f.optArticleIdentifierTuotekortistosta->setValue(true);
            f.cboArticleIdentifierTuotekortinKentasta->setText(QStringLiteral("Koodirivi"));
            f.optBuyerArticleIdentifierTuotekortistosta->setValue(true);
            f.cboBuyerArticleIdentifierTuotekortinKentasta->setText(QStringLiteral("Tilausnumero"));
            f.optZLPDI->setValue(true);
        },
        [](frmXmlFinvoice& f) {
            f.OptInvoiceRecipientPartyDetailsLaskOs->setValue(true);
            f.optAsnoBuyerPartyIdentifierKenttaan->setValue(true);
            f.optRowIdentifierTilaus->setValue(true);
            f.optRowIdentifierDateTilaus->setValue(true);
            f.optRowWayBillIdentifierLahete->setValue(true);
            f.optRowDeliveryDateLahete->setValue(true);
            f.optRowFreeTextKentasta->setValue(true);
            f.CboRowFreeTextKentasta->setText(QStringLiteral("Nimikkeen lopussa"));
            f.optBuyerArticleIdentifierLaskunTuoterivinKoodi->setValue(true);
            f.chkVainFreeText->setValue(1);
            f.optCAC->setValue(true);
            f.chkAlaKatkaise->setValue(1);
        },
    };
    // A typed reference is a text like any other, unless the entities are
    // left to the user.
    const char* const merkit[] = {"&", "<", ">", "\"", "'", "]]>", "&lt;"};
    for (const char* merkki : merkit) {
        const QString m = QString::fromLatin1(merkki);
        // The database and cards depend on the mark alone, so they are filled once for it and the
        // four runs with that mark share them.
        taytaKaikki(m);
        for (const bool eiEntity : {false, true}) {
            for (int v = 0; v < 2; ++v) {
                SCOPED_TRACE(std::string(merkki) + (eiEntity ? " without entities" : " with entities")
                             + ", choices " + std::to_string(v));
                frmXmlFinvoice& f = taytettyDialogi(m);
                f.chkEiEntity->setValue(eiEntity ? 1 : 0);
                valinnat[v](f);
                f.cmdOK->press();
                const QByteArray sisalto = tiedosto(QStringLiteral("M.XML"));
                const QList<QByteArray> kuoret = kirjekuoret(sisalto);
                EXPECT_EQ(kuoret.size(), 2);
                for (const QByteArray& k : kuoret)
                    EXPECT_EQ(tarkista(k, false), QString());
                const QList<QStringList> s = kirjoitetut(QStringLiteral("M.XML"), 2);
                ASSERT_EQ(s.size(), 2);
                const QStringList& p = s[0];
                // What was typed comes back as typed, in elements and attributes alike.
                const auto luettu = [&](const QString& t) {
                    // When the entities are left to the user, a typed "&lt;" is passed on and a
                    // reader sees "<". In the other cases the reader sees just what was typed.
                    return eiEntity ? QString(t).replace(QLatin1String("&lt;"), QLatin1String("<")) : t;
                };
                const QString lm = luettu(m);
                EXPECT_EQ(arvo(p, F + QStringLiteral("BuyerPartyDetails/BuyerOrganisationName")),
                          QStringLiteral("Laskutusnimi") + lm);
                EXPECT_EQ(arvo(p, F + QStringLiteral("SellerPartyDetails/SellerOrganisationName")),
                          QStringLiteral("NIMI") + lm);
                EXPECT_EQ(arvo(p, F + QStringLiteral("EpiDetails/EpiIdentificationDetails/EpiReference")),
                          QStringLiteral("Viitenumero") + lm);
                // The reference number is an ordinary text to the run, so the mark shows up inside
                // the barcode too. The barcode is searched for it, since the other fields stand
                // around it.
                EXPECT_TRUE(arvo(p, F + QStringLiteral("VirtualBankBarcode")).contains(QStringLiteral("Viitenumero") + lm));
                EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceRow/DeliveredQuantity@QuantityUnitCode")),
                          QStringLiteral("Yksikkö") + lm);
                EXPECT_TRUE(arvot(s[1], F + QStringLiteral("InvoiceRow/DeliveredQuantity@QuantityUnitCode"))
                                .contains(QStringLiteral("kpl") + lm));
                const QString ehdot = F + QStringLiteral("InvoiceDetails/PaymentTermsDetails/PaymentOverDueFineDetails/");
                EXPECT_EQ(arvo(p, ehdot + QStringLiteral("PaymentOverDueFineFreeText")), QStringLiteral("Yliaikakorko 16 %") + lm);
                // The percent is the text "16 %" and the mark without its percent sign, so the
                // blank stays: with "&" the value is "16 &".
                EXPECT_EQ(arvo(p, ehdot + QStringLiteral("PaymentOverDueFinePercent")), QStringLiteral("16 ") + lm);
                // The first set of choices writes the discount steps as ZLP and DI. The second has
                // CAC in their place, so these paths would hold other values there.
                if (v == 0) {
                    EXPECT_EQ(arvo(p, F + QStringLiteral("InvoiceRow/SubInvoiceRow/SubRowDiscountPercent")),
                              QStringLiteral("50"));
                    // value(1) gives an empty text when there is no second step, so a missing DI
                    // fails the comparison and does not end the program.
                    EXPECT_EQ(arvot(p, F + QStringLiteral("InvoiceRow/SubInvoiceRow/SubRowDiscountPercent")).value(1),
                              QStringLiteral("4") + lm);
                }
                // The dialog may still be open if the run failed, and the next round has to start
                // from a freshly loaded one in either case.
                forms::Unload(f);
            }
        }
    }
}

// Draws the tabs one by one into picture files, in the folder named by KOLVEK_KUVAT if it is set
// and otherwise in the test's own temporary folder. The number of tabs is asked from the control,
// so a new tab is drawn as well.
TEST_F(Syotteet, EveryTabDrawsForTheScreenshots)
{
    frmXmlFinvoice& f = forms::get<frmXmlFinvoice>();
    f.Show();
    const QString kansio = qEnvironmentVariableIsSet("KOLVEK_KUVAT") ? qEnvironmentVariable("KOLVEK_KUVAT")
                                                                     : tilapaisKansio();
    for (int i = 0; i < f.SSTab1->tabs(); ++i) {
        f.SSTab1->setTab(i);
        const QString polku = kansio + QStringLiteral("/i24fv-valilehti") + QString::number(i) + QStringLiteral(".png");
        EXPECT_TRUE(forms::seams::screenshot(&f, polku));
        // A file can be written and still hold no picture. The size limit is a rough test that
        // something was drawn, not a check of what the tab looks like.
        EXPECT_GT(QFileInfo(polku).size(), 1000);
    }
}

} // namespace
