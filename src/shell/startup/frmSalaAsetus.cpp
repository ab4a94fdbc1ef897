/*
 * Lets the user change the main password and the alternative one, and choose whether the
 * statistics menu still shows. The constructor builds the boxes and lays them out, and Form_Load
 * sets the check box from the stored choice. On OK the typed texts, the check box and the error
 * messages are gathered into one Salasananvaihto and passed to fe_VaihdaSalasanat. The form itself
 * neither compares nor stores passwords, and it closes only when that call returns true.
 */
#include "shell/startup/frmSalaAsetus.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/startup/kirjautuminen.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

namespace kolvek {

namespace {

// The typed text shows as asterisks, so a slip cannot be seen; this is why each new password has
// two boxes.
forms::TextBox* salasanaruutu(forms::Form* f, const char* nimi)
{
    auto* t = new forms::TextBox(f, QString::fromLatin1(nimi));
    t->setPasswordChar(QStringLiteral("*"));
    return t;
}

// Wraps by default, which suits the long explanations; the constructor turns it off again for the
// short field captions.
forms::Label* seliteteksti(forms::Form* f, const char* nimi, const QString& teksti)
{
    auto* l = new forms::Label(f, QString::fromLatin1(nimi));
    l->setCaption(teksti);
    l->setWordWrap(true);
    return l;
}

// Created without a parent. The form's layout gives it one when the grid is added, and Qt then
// deletes it with that parent.
QFrame* viiva()
{
    auto* v = new QFrame;
    v->setFrameShape(QFrame::HLine);
    v->setFrameShadow(QFrame::Sunken);
    return v;
}

} // namespace

frmSalaAsetus::frmSalaAsetus() : Form(QStringLiteral("frmSalaAsetus"))
{
    setCaption(QStringLiteral("Salasanan asetus"));

    txtVanha = salasanaruutu(this, "txtVanha");
    txtUusi1 = salasanaruutu(this, "txtUusi1");
    txtUusi2 = salasanaruutu(this, "txtUusi2");
    txtUusiKakkos1 = salasanaruutu(this, "txtUusiKakkos1");
    txtUusiKakkos2 = salasanaruutu(this, "txtUusiKakkos2");
    chkTilastotNakyviin = new forms::CheckBox(this, QStringLiteral("chkTilastotNakyviin"));
    chkTilastotNakyviin->setCaption(QStringLiteral("Näytetään silti Tilasto-vaikko"));
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);

    Label1 = seliteteksti(this, "Label1",
                          QStringLiteral("Pääkäyttäjän salasana, jolla pääsee kaikkiin ohjelman osiin"));
    Label2 = seliteteksti(this, "Label2",
                          QStringLiteral("Vaihtoehtoinen salasana, jolla pääsee ohjelmaan, muttei näe "
                                         "Tilasto-valikkoa, Myyntireskontra-työvaihetta eikä "
                                         "Pikakortisto-työvaihetta"));
    Label3 = seliteteksti(this, "Label3",
                          QStringLiteral("Pääset tallettamaan uudet salasanat OK-painikkeella, kun syötät "
                                         "tähän vanhan pääkäyttäjän salasanan. "));
    Label4 = seliteteksti(
        this, "Label4",
        QStringLiteral("HUOM! Jos jätät pääkäyttäjän uuden salasanan tyhjäksi, ohjelma ei kysy mitään "
                       "salasanaa vaan käynnistyy vapaasti. Jos jätät vaihtoehtoisen salasanan tyhjäksi, "
                       "käytössä on vain pääkäyttäjän salasana, jos olet sen syöttänyt."));
    Label5 = seliteteksti(this, "Label5", QStringLiteral("Vanha pääkäyttäjän salasana"));
    Label6 = seliteteksti(this, "Label6", QStringLiteral("Uusi pääkäyttäjän salasana"));
    Label7 = seliteteksti(this, "Label7", QStringLiteral("Uusi pääkäyttäjän salasana"));
    Label8 = seliteteksti(this, "Label8", QStringLiteral("Uusi vaihtoehtoinen salasana"));
    Label9 = seliteteksti(this, "Label9", QStringLiteral("Uusi vaihtoehtoinen salasana"));
    Label1->setFontBold(true);
    Label2->setFontBold(true);

    // These captions share a row with a text box. Unwrapped, each asks for its full width, and the
    // first column becomes as wide as the longest of them.
    for (forms::Label* l : {Label5, Label6, Label7, Label8, Label9})
        l->setWordWrap(false);

    // One grid, so that every box starts at the same column.
    auto* ulko = DialoginPalsta(this);
    auto* ruudukko = new QGridLayout;
    // Only the column of the boxes takes spare width; the captions keep what they need.
    ruudukko->setColumnStretch(1, 1);
    ruudukko->setVerticalSpacing(6);
    // The next free row, shared by both lambdas through capture by reference. The calls below
    // therefore set the order from top to bottom: Label3 gets row 0, Label5 with txtVanha row 1
    // and the first line row 2.
    int r = 0;
    auto otsake = [&](QWidget* w) { ruudukko->addWidget(w, r++, 0, 1, 2); };
    auto rivi = [&](forms::Label* l, forms::TextBox* t) {
        // r is not advanced until the box is added, so that the caption and its box land on the
        // same row.
        ruudukko->addWidget(l, r, 0, Qt::AlignVCenter);
        ruudukko->addWidget(t, r++, 1);
    };
    otsake(Label3);
    rivi(Label5, txtVanha);
    otsake(viiva());
    otsake(Label1);
    rivi(Label6, txtUusi1);
    rivi(Label7, txtUusi2);
    otsake(viiva());
    otsake(Label2);
    rivi(Label8, txtUusiKakkos1);
    rivi(Label9, txtUusiKakkos2);
    otsake(chkTilastotNakyviin);
    otsake(viiva());
    otsake(Label4);
    // The grid is filled first and joins the form's column here, above the button row and the
    // stretch that takes up spare height.
    ulko->addLayout(ruudukko);
    LisaaPainikerivi(ulko, {cmdOK, cmdPeruuta});
    ulko->addStretch(1);
    setClientSize(7800, 5700);

    cmdOK->Click.connect(this, &frmSalaAsetus::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSalaAsetus::cmdPeruuta_Click);
}

void frmSalaAsetus::Form_Load()
{
    // OK passes the state of the check box on at every change, so it must start from the stored
    // choice; otherwise someone changing only a password would also switch the statistics setting
    // off.
    const QString tilastot =
        fe_LueYksiRivi(fe_SalasanatiedostonPolku(QString::fromLatin1(TilastoSallittuTiedosto)));
    // Only the exact text "1" ticks the box; any other text, an empty one included, clears it.
    chkTilastotNakyviin->setValue(tilastot == QLatin1String("1") ? forms::CheckBox::vbChecked
                                                                  : forms::CheckBox::vbUnchecked);
}

void frmSalaAsetus::cmdOK_Click()
{
    suojattu(7392, "frmSalaAsetus", "cmdOK_Click", OsoitinPalautetaan, [this] {
        Salasananvaihto vaihto;
        // The texts are taken as typed, without trimming, so a leading or trailing space counts as
        // part of a password.
        vaihto.vanha = txtVanha->text();
        vaihto.uusi1 = txtUusi1->text();
        vaihto.uusi2 = txtUusi2->text();
        // The messages travel with the data because the comparison happens inside
        // fe_VaihdaSalasanat, which serves this form with its own wording.
        vaihto.vanhaVaarinViesti = QStringLiteral("Syötä vanha pääkäyttäjän salasana oikein!");
        vaihto.uusiEriViesti = QStringLiteral("Syötä uusi pääkäyttäjän salasana kahdesti samalla tavalla!");
        // Filled by position: password, repeat, message for a mismatch, statistics choice. The
        // first three are all strings, so the compiler would not notice two of them swapped.
        vaihto.vaihtoehtoinen = Salasananvaihto::Vaihtoehtoinen{
            txtUusiKakkos1->text(), txtUusiKakkos2->text(),
            QStringLiteral("Syötä uusi vaihtoehtoinen salasana kahdesti samalla tavalla!"),
            chkTilastotNakyviin->value() == forms::CheckBox::vbChecked};
        // When the change is refused the window stays open and the boxes keep their contents, so
        // the user can correct one entry and press OK again.
        if (fe_VaihdaSalasanat(vaihto))
            forms::Unload(this);
    });
}

void frmSalaAsetus::cmdPeruuta_Click()
{
    // Closes without reading the boxes, so nothing typed, nor a changed check box, is passed on.
    forms::Unload(this);
}

} // namespace kolvek
