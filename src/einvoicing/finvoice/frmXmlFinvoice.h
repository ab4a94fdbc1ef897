/*
 * Declares the dialog that holds the settings for writing invoices as Finvoice messages, together
 * with the free functions that open it and fill its lists. The class has no data members besides
 * its controls, so a setting lives in the control that shows it and is read through that public
 * member. The controls stand in blocks, from the file and the seller to the details of the rows.
 * The click handlers are private and are meant to be reached through the buttons' events.
 */
#pragma once
// "Tallennetaan laskut Finvoice-muotoon": the saved invoices of a number
// range as Finvoice 1.1 messages, with their routing envelope when asked.
// Every input control is kept in the company folder's finvoice.oma.

#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/containers.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"

namespace kolvek {

class frmXmlFinvoice : public forms::Form {
public:
    // The constructor has to create the controls: the plain pointers below have no initializer and
    // hold no usable value until it assigns them. A control added to the class must be created
    // there before any code touches it.
    frmXmlFinvoice();

    forms::TabControl* SSTab1;
    // Range, file and after the run.
    forms::Label* lblEkaLsno;
    // Both ends of the number range are typed as free text. The type rules out neither an empty
    // box, nor letters, nor a first number above the last, so the text needs checking before it is
    // used as a range.
    forms::TextBox* txtEkaLsno;
    forms::Label* lblVikaLsno;
    forms::TextBox* txtVikaLsno;
    forms::Label* lblTiedosto;
    forms::TextBox* txtTiedosto;
    forms::Label* lblNimeaminen;
    forms::Frame* fraJalkeen;
    // A choice among option buttons is not stored as one value. Code that reads it has to test the
    // buttons one by one, and a button added to a group needs its own branch wherever that group
    // is read.
    forms::OptionButton* optMuistio;
    forms::OptionButton* optSuorita;
    forms::TextBox* txtKomento;
    forms::CommandButton* cmdValitse;
    forms::OptionButton* optEiToimenpiteita;
    forms::CommandButton* cmdLinkit;
    forms::CommandButton* cmdTekniset;
    forms::CommandButton* cmdVerkkolaskusivu;
    // Seller.
    forms::Label* lblSellerPartyIdentifier;
    forms::TextBox* txtSellerPartyIdentifier;
    forms::Label* lblSellerOrganisationUnitNumber;
    // The name lacks the txt prefix that the neighbouring text boxes carry, so a search by that
    // prefix misses this box.
    forms::TextBox* SellerOrganisationUnitNumber;
    forms::Label* lblSellerContactPersonName;
    forms::TextBox* txtSellerContactPersonName;
    forms::Label* lblSellerEmailaddressIdentifier;
    forms::TextBox* txtSellerEmailaddressIdentifier;
    forms::Label* lblSellerPostOfficeBoxIdentifier;
    forms::TextBox* txtSellerPostOfficeBoxIdentifier;
    forms::CheckBox* chkSellerInformationDetails;
    forms::Label* lblSellerHomeTownName;
    forms::TextBox* txtSellerHomeTownName;
    forms::Label* lblSellerVatRegistrationText;
    forms::TextBox* txtSellerVatRegistrationText;
    forms::Label* lblSellerVatRegistrationDate;
    forms::TextBox* txtSellerVatRegistrationDate;
    forms::Label* lblSellerWebaddressIdentifier;
    forms::TextBox* txtSellerWebaddressIdentifier;
    forms::Label* lblSellerFreeText;
    forms::TextBox* txtSellerFreeText;
    forms::Label* lblTiliIban;
    forms::Label* lblTiliBic;
    // Unlike the plain pointers, the control arrays are constructed with their name before the
    // constructor body runs. The type does not fix how many elements they get.
    forms::ControlArray<forms::Label> lblTili{QStringLiteral("lblTili")};
    forms::ControlArray<forms::TextBox> txtSellerAccountIBAN{QStringLiteral("txtSellerAccountIBAN")};
    forms::ControlArray<forms::TextBox> txtSellerAccountBIC{QStringLiteral("txtSellerAccountBIC")};
    // Envelope, routing, head lines and text handling.
    forms::CheckBox* chkSoapFrame;
    forms::Label* lblfspid;
    forms::TextBox* txtfspid;
    forms::Label* lblfipid;
    forms::TextBox* txtfipid;
    forms::Frame* fraEiOsoitetta;
    forms::OptionButton* optEiTallenneta;
    forms::OptionButton* optVerkkolaskuosoitteeksi;
    forms::Label* lblVerkkolaskuosoitteeksi;
    forms::ComboBox* cboVerkkolaskuosoitteeksi;
    forms::Label* lblVastaanottajanValittajaksi;
    forms::ComboBox* cboVastaanottajanValittajaksi;
    forms::Frame* fraOtsake;
    // Option buttons exclude each other, so a combination of head lines needs a button of its own:
    // DTD with XSL and all three together have one, while DTD with XSD and XSL with XSD do not.
    forms::OptionButton* optDtd;
    forms::OptionButton* optXsl;
    forms::OptionButton* optXsd;
    forms::OptionButton* optDtdXsl;
    forms::OptionButton* optDtdXslXsd;
    forms::OptionButton* optEi;
    forms::CheckBox* chkEiEntity;
    forms::CheckBox* chkAlaKatkaise;
    // Message options.
    forms::Frame* fraInvoiceRecipientPartyDetails;
    // Six alternatives, two of which are followed by a text box of their own: ToimOsTietty by the
    // box ending in Tietty, LaskOsTietty by the one ending in TiettyLs. The two boxes are
    // separate, so the text of one choice is not shared with the other.
    forms::OptionButton* OptInvoiceRecipientPartyDetailsEiTallenneta;
    forms::OptionButton* OptInvoiceRecipientPartyDetailsLaskOs;
    forms::OptionButton* OptInvoiceRecipientPartyDetailsToimOsTaiEi;
    forms::OptionButton* OptInvoiceRecipientPartyDetailsToimOsLaskOs;
    forms::OptionButton* OptInvoiceRecipientPartyDetailsToimOsTietty;
    forms::TextBox* txtInvoiceRecipientPartyDetailsTietty;
    forms::OptionButton* OptInvoiceRecipientPartyDetailsLaskOsTietty;
    forms::TextBox* txtInvoiceRecipientPartyDetailsTiettyLs;
    forms::Frame* fraBuyerPartyIdentifier;
    forms::OptionButton* optYtunnusBuyerPartyIdentifierKenttaan;
    forms::OptionButton* optAsnoBuyerPartyIdentifierKenttaan;
    forms::Label* lblInvoiceUrlNameText;
    forms::ComboBox* cboInvoiceUrlNameText;
    forms::Label* lblInvoiceUrlText;
    forms::ComboBox* cboInvoiceUrlText;
    forms::Frame* fraSpecificationDetails;
    forms::ControlArray<forms::CheckBox> chkSpecificationFreeText{QStringLiteral("chkSpecificationFreeText")};
    forms::ControlArray<forms::TextBox> txtSpecificationFreeText{QStringLiteral("txtSpecificationFreeText")};
    // Row references.
    forms::Frame* fraRowIdentifier;
    // The four reference frames from here repeat one pattern: a Kentasta button followed by its
    // combo box, one or two buttons for other sources, and an EiTallenneta button last. The
    // delivery date is the one with two other sources, Lahete and Ryhma.
    forms::OptionButton* optRowIdentifierKentasta;
    forms::ComboBox* cboRowIdentifierKentasta;
    forms::OptionButton* optRowIdentifierTilaus;
    forms::OptionButton* optRowIdentifierEiTallenneta;
    forms::Frame* fraRowIdentifierDate;
    forms::OptionButton* optRowIdentifierDateKentasta;
    forms::ComboBox* CboRowIdentifierDateKentasta;
    forms::OptionButton* optRowIdentifierDateTilaus;
    forms::OptionButton* optRowIdentifierDateEiTallenneta;
    forms::Frame* fraRowWayBillIdentifier;
    forms::OptionButton* optRowWayBillIdentifierKentasta;
    forms::ComboBox* CboRowWayBillIdentifierKentasta;
    forms::OptionButton* optRowWayBillIdentifierLahete;
    forms::OptionButton* optRowWayBillIdentifierEiTallenneta;
    forms::Frame* fraRowDeliveryDate;
    forms::OptionButton* optRowDeliveryDateKentasta;
    forms::ComboBox* CboRowDeliveryDateKentasta;
    forms::OptionButton* optRowDeliveryDateLahete;
    forms::OptionButton* optRowDeliveryDateRyhma;
    forms::OptionButton* optRowDeliveryDateEiTallenneta;
    forms::CheckBox* chkVainFreeText;
    // Row codes, free text, discounts.
    forms::Frame* fraRowFreeText;
    forms::OptionButton* optRowFreeTextKentasta;
    forms::ComboBox* CboRowFreeTextKentasta;
    forms::OptionButton* optRowFreeTextEiTallenneta;
    forms::Frame* fraArticleIdentifier;
    // This group has no EiTallenneta button, while the buyer's article identifier below has one.
    // Code that treats the two groups alike must allow for that difference.
    forms::OptionButton* optArticleIdentifierLaskunTuoterivinKoodi;
    forms::OptionButton* optArticleIdentifierTuotekortistosta;
    forms::ComboBox* cboArticleIdentifierTuotekortinKentasta;
    forms::Frame* fraBuyerArticleIdentifier;
    forms::OptionButton* optBuyerArticleIdentifierEiTallenneta;
    forms::OptionButton* optBuyerArticleIdentifierLaskunTuoterivinKoodi;
    forms::OptionButton* optBuyerArticleIdentifierTuotekortistosta;
    forms::ComboBox* cboBuyerArticleIdentifierTuotekortinKentasta;
    forms::Frame* fraZLPDI;
    forms::OptionButton* optZLPDIei;
    forms::OptionButton* optZLPDI;
    forms::OptionButton* optDIZLP;
    // Option5, Option6 and Option1 further down have names that tell nothing of their meaning.
    // Look up their captions and the code that reads them before changing their group.
    forms::OptionButton* Option5;
    forms::OptionButton* Option6;
    forms::Frame* fraCAC;
    forms::OptionButton* optCAC;
    forms::OptionButton* Option1;
    forms::Label* lblUnitCode;
    forms::TextBox* txtUnitCode;
    // Buttons.
    forms::CommandButton* cmdOK;
    forms::CommandButton* cmdTestaa;
    forms::CommandButton* cmdNettiselaimeen;
    forms::CommandButton* cmdPeruuta;
    forms::CommonDialog* CommonDialog1;

    // The dialog's tabs.
    enum Valilehti { TabTiedosto = 0, TabMyyja, TabValitys, TabLasku, TabRiviviitteet, TabRivit };

private:
    // Form_Load overrides the base class's method, but the click handlers are ordinary methods
    // that need connecting to their button's Click event, as the viewer form does in its
    // constructor. A handler left unconnected compiles and never runs from its button.
    void Form_Load() override;
    void cmdOK_Click();
    void cmdTestaa_Click();
    void cmdNettiselaimeen_Click();
    void cmdPeruuta_Click();
    void cmdValitse_Click();
    void cmdLinkit_Click();
    void cmdTekniset_Click();
    void cmdVerkkolaskusivu_Click();
};

// The header columns a Finvoice value can be taken from ("" first: none).
void se_yotcomboboxiin(forms::ComboBox& lista);
// The row columns and name words of RowFreeText ("" first: none).
void se_lrtcomboboxiin(forms::ComboBox& lista);

// Opens the dialog modally. Fills the hook NaytaXmlFinvoice.
void NaytaXmlFinvoiceNyt();
// Kept apart from the function that opens the dialog, so the hook can be filled without creating
// the form.
void se_KytkeFinvoice();

} // namespace kolvek
