/*
 * Gathers a field, a range and the choice about open invoices, and hands them to the purge as one
 * Poistorajaus. The constructor lays out the controls and connects the two buttons; Form_Load
 * fills in the field list and the path. The delete button runs the range checks first and the
 * purge only when they pass. The window closes itself only after a purge that returned true, so
 * after a refusal the input stays for another try.
 */
#include "invoicing/deleting/frmVanhPois.h"

#include "invoicing/deleting/vanhojenpoisto.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shell/startup/yleisrutiinit.h"

namespace kolvek {

namespace {

const char* const Moduuli = "vanhpois";

} // namespace

frmVanhPois::frmVanhPois() : Form(QStringLiteral("frmVanhPois"))
{
    setCaption(QStringLiteral("Vanhojen laskujen poistaminen"));
    setClientSize(7800, 4300);
    lblOhje = new forms::Label(this, QStringLiteral("lblOhje"));
    lblOhje->setCaption(QStringLiteral(
        "Poistetaan vanhoja laskuja, jotka ovat reskontran mukaan kokonaan maksettuja. HUOM! Laskut poistuvat "
        "kokonaan, eli et saa niistä enää tilastoja. Tosin vanhakin aineisto jää talteen kovalevylle: esimerkiksi "
        "firma.zeb-nimisen aineiston poistamaton versio jää talteen nimelle firma.001, firma.002, firma.003 jne."));
    lblOhje->setWordWrap(true);
    lblOhje->move(120, 120, 7560, 1300);
    lblPoistetaan = new forms::Label(this, QStringLiteral("lblPoistetaan"));
    lblPoistetaan->setCaption(QStringLiteral("Poistetaan maksetut laskut, joissa"));
    lblPoistetaan->move(120, 1620, 2900, 255);
    lstKentta = new forms::ComboBox(this, QStringLiteral("lstKentta"));
    // A dropdown list takes no typed text, so the field name that ends up inside the purge's SQL
    // can only be one of the items Form_Load adds.
    lstKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstKentta->move(3060, 1560, 1900, 315);
    lblVahintaan = new forms::Label(this, QStringLiteral("lblVahintaan"));
    lblVahintaan->setCaption(QStringLiteral("on vähintään"));
    lblVahintaan->move(120, 2100, 1200, 255);
    txtAlku = new forms::TextBox(this, QStringLiteral("txtAlku"));
    txtAlku->move(1380, 2040, 1500, 315);
    lblEnintaan = new forms::Label(this, QStringLiteral("lblEnintaan"));
    lblEnintaan->setCaption(QStringLiteral("ja enintään"));
    lblEnintaan->move(3060, 2100, 1100, 255);
    txtLoppu = new forms::TextBox(this, QStringLiteral("txtLoppu"));
    txtLoppu->move(4200, 2040, 1500, 315);
    lblTietokannasta = new forms::Label(this, QStringLiteral("lblTietokannasta"));
    lblTietokannasta->setCaption(QStringLiteral("Laskutustietokannasta"));
    lblTietokannasta->move(120, 2580, 1900, 255);
    lblPolku = new forms::Label(this, QStringLiteral("lblPolku"));
    lblPolku->move(2060, 2580, 5620, 255);
    chkKaikkiPois = new forms::CheckBox(this, QStringLiteral("chkKaikkiPois"));
    chkKaikkiPois->setCaption(QStringLiteral("poistetaan myös AVOIMET laskut"));
    chkKaikkiPois->move(120, 3000, 4000, 315);
    cmdPoista = new forms::CommandButton(this, QStringLiteral("cmdPoista"));
    cmdPoista->setCaption(QStringLiteral("&Hävitä laskut!"));
    cmdPoista->move(4440, 3720, 1800, 435);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    // Esc presses this button too.
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(6360, 3720, 1320, 435);

    cmdPoista->Click.connect(this, &frmVanhPois::cmdPoista_Click);
    cmdPeruuta->Click.connect(this, &frmVanhPois::cmdPeruuta_Click);
}

void frmVanhPois::Form_Load()
{
    suojattu(5180, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        AlustaLomake(*this);
        // These texts are column names: the purge puts the chosen one in brackets in its condition
        // and compares it with Laskunnumero, Päivämäärä and Eräpäivä to pick the kind of
        // comparison. Changing the wording here breaks both.
        for (const char* kentta : {"Laskunnumero", "Päivämäärä", "Eräpäivä", "Laskuntunniste"})
            lstKentta->addItem(QString::fromUtf8(kentta));
        lstKentta->setListIndex(0);
        // The same global is passed to the purge on the button press, so the label shows the file
        // that will be changed.
        lblPolku->setCaption(LaskutusTietokannanPolku);
    });
}

void frmVanhPois::cmdPoista_Click()
{
    suojattu(5181, Moduuli, "cmdPoista_Click", OsoitinPalautetaan, [this] {
        const Poistorajaus rajaus{lstKentta->text(), txtAlku->text(), txtLoppu->text(),
                                  chkKaikkiPois->value() == forms::CheckBox::vbChecked};
        // The check has already told the user what is wrong; here the focus only moves to the box
        // to correct. A receipt range such as 123K to 130 comes back as Alku, so the start box
        // gets it.
        switch (fe_TarkistaPoistorajaus(rajaus)) {
        case Rajausvirhe::Alku:
            txtAlku->setFocus();
            return;
        case Rajausvirhe::Loppu:
            txtLoppu->setFocus();
            return;
        case Rajausvirhe::Peruttu:
            return;
        case Rajausvirhe::Ei:
            break;
        }
        // False also covers an empty range, a No to the count and a wait that ran out.
        if (!HavitaVanhatLaskut(LaskutusTietokannanPolku, rajaus))
            return;
        Hide();
        forms::Unload(this);
    });
}

void frmVanhPois::cmdPeruuta_Click()
{
    suojattu(5182, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

} // namespace kolvek
