/*
 * Lets the user pick one sort field and a direction for the open-invoices view. Only the controls
 * and their starting values are set up here: the base classes restore them on loading and save
 * them on OK, under the file name given to the constructor.
 */
#include "ledger/dialogs/frmAvointenJarjestys.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/containers.h"
#include "platform/forms/lists.h"

namespace kolvek {

namespace {

// The fields the open view can sort by, in the list's order.
const char* const Kentat[] = {"Laskuntunniste", "Reskontratunniste", "Asiakkaan nimi", "Asiakasnumero",
                              "Laskunnumero",   "Laskun pvm",        "Eräpäivä",       "Laskutettu",
                              "Avoinna",        "Ylipäiviä"};

} // namespace

frmAvointenJarjestys::frmAvointenJarjestys()
    : AvointenAsetusdialogi(QStringLiteral("frmAvointenJarjestys"),
                            QStringLiteral("Avointen laskujen näyttämisjärjestys myyntireskontrassa"),
                            QStringLiteral("avjarj.oma"), 4461)
{
    lblKentta = seloste(this, QStringLiteral("lblKentta"),
                        QStringLiteral("Valitse kenttä, jonka mukaisessa järjestyksessä näytetään avoimet laskut"),
                        240, 240, 6600);
    lstKentta = new forms::ComboBox(this, QStringLiteral("lstKentta"));
    lstKentta->setStyle(forms::ComboBox::vbComboDropdownList);
    lstKentta->move(240, 555, 3600, 315);
    fraSuunta = new forms::Frame(this, QStringLiteral("fraSuunta"));
    fraSuunta->setCaption(QStringLiteral("Suunta"));
    fraSuunta->move(240, 1080, 6600, 1020);
    // Both option buttons have the frame as their parent, which makes them one group: choosing one
    // clears the other.
    optLaskeva = new forms::OptionButton(fraSuunta, QStringLiteral("optLaskeva"));
    optLaskeva->setCaption(QStringLiteral("Suurimmasta pienimpään / uusimmasta vanhimpaan"));
    optLaskeva->move(240, 300, 6120, 300);
    optNouseva = new forms::OptionButton(fraSuunta, QStringLiteral("optNouseva"));
    optNouseva->setCaption(QStringLiteral("Pienimmästä suurimpaan / vanhimmasta uusimpaan"));
    optNouseva->move(240, 630, 6120, 300);
    // The starting direction, set before Form_Load restores anything, so it holds until a saved
    // choice replaces it.
    optNouseva->setValue(true);
    lblHuom = seloste(this, QStringLiteral("lblHuom"),
                      QStringLiteral("HUOM! Jos järjestäminen määräämälläsi tavalla ei onnistu pulmitta, avoimet "
                                     "laskut näytetään siinä järjestyksessä kuin ne ovat tietokannassa."),
                      240, 2280, 6600, 480);
    sijoitaPainikkeet(7080, 3480);
}

void frmAvointenJarjestys::Form_Load()
{
    // Filled first, so that the restored text selects its item.
    lstKentta->clear();
    // The names contain letters such as "ä" in "Eräpäivä", so they are decoded as UTF-8 and this
    // source must stay in that encoding.
    for (const char* kentta : Kentat)
        lstKentta->addItem(QString::fromUtf8(kentta));
    Asetusdialogi::Form_Load();
}

void NaytaAvointenJarjestysNyt()
{
    // Nothing is returned to the caller: the OK handler has already saved and rebuilt the view.
    forms::get<frmAvointenJarjestys>().Show(forms::vbModal);
}

} // namespace kolvek
