/*
 * Sets where a product row's barcode is printed, which documents get it and where it is fetched
 * from. The constructor builds the controls with their defaults, Form_Load adds the product card
 * columns and then lays the saved state on top. OK saves and hides the form, whereas the inherited
 * cancel unloads it.
 */
#include "invoicing/options/frmMaaritaViivakoodiLaskunTuoteriville.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"
#include "shared/settings/dialogitila.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// Takes a ready button, because some come from the control array optHaeViivakoodia and others are
// created by name.
forms::OptionButton* valinta(forms::OptionButton* o, const QString& teksti, int y)
{
    o->setCaption(teksti);
    o->move(180, y, 5100, 300);
    return o;
}

} // namespace

frmMaaritaViivakoodiLaskunTuoteriville::frmMaaritaViivakoodiLaskunTuoteriville()
    : Asetusdialogi(QStringLiteral("frmMaaritaViivakoodiLaskunTuoteriville"),
                    QStringLiteral("Viivakoodin tulostuminen lähetteeseen tai laskuun tuoteriville"),
                    QStringLiteral("eanlaskuun.oma"))
{
    fraTulosta = new forms::Frame(this, QStringLiteral("fraTulosta"));
    fraTulosta->setCaption(QStringLiteral("Tulosta viivakoodi tuoteriville "));
    fraTulosta->move(240, 120, 2760, 2160);
    chkLaskuun = valintaruutu(fraTulosta, QStringLiteral("chkLaskuun"), QStringLiteral("Laskuun"), 180, 330, 2400);
    chkKuittiin = valintaruutu(fraTulosta, QStringLiteral("chkKuittiin"), QStringLiteral("Käteiskuittiin"), 180, 690, 2400);
    chkTilaukseen = valintaruutu(fraTulosta, QStringLiteral("chkTilaukseen"), QStringLiteral("Tilaukseen"), 180, 1050, 2400);
    chkLahetteeseen =
        valintaruutu(fraTulosta, QStringLiteral("chkLahetteeseen"), QStringLiteral("Lähetteeseen"), 180, 1410, 2400);
    chkOmalomakkeeseen = valintaruutu(fraTulosta, QStringLiteral("chkOmalomakkeeseen"),
                                      QStringLiteral("Omalomaketulosteeseen"), 180, 1770, 2400);

    lblLaskurivilla = seloste(this, QStringLiteral("lblLaskurivilla"), QStringLiteral("Viivakoodi laskurivillä:"), 3240,
                              240, 3000);
    cboLaskurivilla = new forms::ComboBox(this, QStringLiteral("cboLaskurivilla"));
    // This style allows no typed text, so the choice is one of the listed places; index 0 below
    // makes "Tuotenumero" the default.
    cboLaskurivilla->setStyle(forms::ComboBox::vbComboDropdownList);
    cboLaskurivilla->move(3240, 540, 3000, 315);
    for (const char* s : {"Tuotenumero", "Tuoteryhmä", "Nimike", "Yksikkö", "Nimikkeen alussa", "Nimikkeen lopussa"})
        cboLaskurivilla->addItem(QString::fromUtf8(s));
    cboLaskurivilla->setListIndex(0);
    lblTuotekortissa = seloste(this, QStringLiteral("lblTuotekortissa"), QStringLiteral("Viivakoodi tuotekortissa:"),
                               3240, 1020, 3000);
    cboTuotekortissa = new forms::ComboBox(this, QStringLiteral("cboTuotekortissa"));
    cboTuotekortissa->move(3240, 1320, 3000, 315);
    // This box keeps a style that takes free text, so the default can stand before any column
    // names have been added.
    cboTuotekortissa->setText(QStringLiteral("Nimike2"));

    fraHae = new forms::Frame(this, QStringLiteral("fraHae"));
    fraHae->setCaption(QStringLiteral("Viivakoodi haetaan"));
    fraHae->move(240, 2400, 6000, 1680);
    // The position in this table becomes the option's index in optHaeViivakoodia, so reordering
    // the texts would change the meaning of an index.
    const char* const haut[] = {"ensin laskuriviltä, sitten tuotekortistosta",
                                "ensin tuotekortistosta, sitten laskuriviltä", "vain laskuriviltä",
                                "vain tuotekortistosta"};
    // The rows come to y 330, 660, 990 and 1320; the last one ends at 1620, just inside the
    // frame's height of 1680. A fifth option would need a taller frame.
    for (int i = 0; i < 4; ++i)
        valinta(optHaeViivakoodia.create(i, fraHae), QString::fromUtf8(haut[i]), 330 + 330 * i);
    // Index 1 is the second text: the product card first, then the invoice row.
    optHaeViivakoodia(1)->setValue(true);

    fraPaikka = new forms::Frame(this, QStringLiteral("fraPaikka"));
    fraPaikka->setCaption(QStringLiteral("Viivakoodin paikka"));
    fraPaikka->move(240, 4200, 6000, 1020);
    OptRivinLoppuun = valinta(new forms::OptionButton(fraPaikka, QStringLiteral("OptRivinLoppuun")),
                              QStringLiteral("Tuoterivin lopussa (paperinsäästöä)"), 330);
    optRivinAlapuolella = valinta(new forms::OptionButton(fraPaikka, QStringLiteral("optRivinAlapuolella")),
                                  QStringLiteral("Tuoterivin alapuolella (suositus)"), 660);
    optRivinAlapuolella->setValue(true);

    cmdOK->setCaption(QStringLiteral("&Tallenna"));
    // The width 6480 makes cmdPeruuta end at 6240, level with the right edge of the lower frames
    // (240 + 6000).
    sijoitaPainikkeet(6480, 6060);
}

void frmMaaritaViivakoodiLaskunTuoteriville::Form_Load()
{
    // The text is kept aside and put back, so that filling the list cannot change the default. If
    // the product file cannot be read, the list stays empty and the default text remains.
    const QString oletus = cboTuotekortissa->text();
    for (const QString& nimi : fe_KortistonSarakkeet(Perustieto(QStringLiteral("TUOTTEET")), QStringLiteral("Tuotteet")))
        cboTuotekortissa->addItem(nimi);
    cboTuotekortissa->setText(oletus);
    // Has to come last: the saved state then replaces the default, and the column names are
    // already in the list when it is restored.
    Asetusdialogi::Form_Load();
}

void frmMaaritaViivakoodiLaskunTuoteriville::cmdOK_Click()
{
    se_TallennaOletustekstit(tilatiedosto(), *this);
    // The form stays loaded with the saved values, so Form_Load does not run at the next showing
    // and the columns are not added a second time.
    Hide();
}

void NaytaMaaritaViivakoodiLaskunTuoterivilleNyt()
{
    forms::get<frmMaaritaViivakoodiLaskunTuoteriville>().Show(forms::vbModal);
}

} // namespace kolvek
