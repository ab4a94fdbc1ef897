/*
 * Edits the settings for using the unit column as a third factor of the row sum, with an optional
 * minimum and an option to put the product into the quantity. The dialog does no calculating
 * itself: it reads its controls from a file of the company folder on loading and writes them back
 * on OK. The minimum's text box can be edited only while its check box is ticked, and Cancel
 * leaves the file as it was.
 */
#include "invoicing/rows/frmKolmenKertolasku.h"

#include "invoicing/rows/rividialogit.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Lomake = "frmKolmenKertolasku";

} // namespace

frmKolmenKertolasku::frmKolmenKertolasku() : Form(QStringLiteral("frmKolmenKertolasku"))
{
    setCaption(QStringLiteral("Kolmen tekijän kertolasku"));
    setClientSize(7680, 2760);
    chkKolmenKertolasku = new forms::CheckBox(this, QStringLiteral("chkKolmenKertolasku"));
    chkKolmenKertolasku->move(240, 180, 7320, 540);
    // By the caption's formula, a quantity of 3, a unit of 2*1,5 and a price of 10 make 3 * 3 * 10
    // = 90.
    RivitaSeloste(chkKolmenKertolasku,
                  QStringLiteral("Käytä yksikkö-sarakkeeseen syötettyä lukua tai kahden-neljän tekijän kertolaskua "
                                 "yhtenä kertolaskun tekijänä (määrä*yksikkö*a-hinta)"));
    chkMinimiveloitus = new forms::CheckBox(this, QStringLiteral("chkMinimiveloitus"));
    chkMinimiveloitus->setCaption(QStringLiteral("Yksikkökentän kertolaskun minimiarvo"));
    chkMinimiveloitus->move(240, 900, 4080, 300);
    txtMinimiveloitus = new forms::TextBox(this, QStringLiteral("txtMinimiveloitus"));
    // The starting minimum is written with a decimal comma, as text; nothing in this form turns it
    // into a number or checks it.
    txtMinimiveloitus->setText(QStringLiteral("0,2"));
    txtMinimiveloitus->move(4440, 893, 1095, KentanKorkeus);
    // Matches the check box, which starts unticked; the Click handler keeps the two in step from
    // here on.
    txtMinimiveloitus->setEnabled(false);
    chkLaskennantulosMaarakenttaan = new forms::CheckBox(this, QStringLiteral("chkLaskennantulosMaarakenttaan"));
    chkLaskennantulosMaarakenttaan->move(240, 1380, 7320, 540);
    RivitaSeloste(chkLaskennantulosMaarakenttaan,
                  QStringLiteral("Sijoita yo. tapauksessa yksikkö kentän laskutoimituksen tulos määrä kenttään "
                                 "määrä = yksikkö kentän kertolaskun tulos)"));
    cmdOK = OKPainike(this);
    cmdOK->move(4740, 2160, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(6225, 2160, 1335, 420);
    chkMinimiveloitus->Click.connect(this, &frmKolmenKertolasku::chkMinimiveloitus_Click);
    cmdOK->Click.connect(this, &frmKolmenKertolasku::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKolmenKertolasku::cmdPeruuta_Click);
}

void frmKolmenKertolasku::Form_Load()
{
    // Runs after the constructor, so the starting values there are in place before the file is
    // read.
    suojattu(8308, Lomake, "Form_Load", OsoitinPalautetaan,
             [this] { se_LueOletustekstit(YritysKansio + KolmenKertolaskuTiedosto, *this); });
}

void frmKolmenKertolasku::chkMinimiveloitus_Click()
{
    // Only the enabled state changes. A minimum already typed stays in the box when the tick is
    // removed and is there again when it is put back.
    txtMinimiveloitus->setEnabled(chkMinimiveloitus->value() == forms::CheckBox::vbChecked);
}

void frmKolmenKertolasku::cmdOK_Click()
{
    suojattu(8306, Lomake, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // The controls are the source of what is saved, so this has to happen before the form is
        // unloaded.
        se_TallennaOletustekstit(YritysKansio + KolmenKertolaskuTiedosto, *this);
        forms::Unload(this);
    });
}

void frmKolmenKertolasku::cmdPeruuta_Click()
{
    suojattu(8307, Lomake, "cmdPeruuta_Click", OsoitinPalautetaan, [this] { forms::Unload(this); });
}

void NaytaKolmenKertolaskuNyt()
{
    forms::get<frmKolmenKertolasku>().Show(forms::vbModal);
}

} // namespace kolvek
