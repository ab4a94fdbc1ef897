/*
 * Builds the payment journal's dialog and passes its events on to the shared journal dialog
 * helpers. Loading fills the fields from the state file and then replaces the path with the
 * default one; OK hands that same state file to PvkDialogiOK. The caller, suorituspaivakirja,
 * shows the form modally, tests Peruttu, reads the fields while the form is still loaded and only
 * then unloads it. The label under the path follows the path field as it changes.
 */
#include "journals/payments/frmSuoritusPvk.h"

#include "journals/database/pvkdialogi.h"
#include "platform/forms/basiccontrols.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

constexpr int Leveys = 7200;

// Built on each call, so it follows the YritysKansio in force at that moment.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("suorpvk.oma");
}

} // namespace

QString fe_SuoritusPvkOletuspolku()
{
    return YritysKansio + QStringLiteral("_siirto2.zam").toLower();
}

frmSuoritusPvk::frmSuoritusPvk() : Form(QStringLiteral("frmSuoritusPvk"))
{
    setCaption(QStringLiteral("Suorituspäiväkirja"));
    setClientSize(Leveys, 3960);
    SijoitettuSeloste(this, QStringLiteral("lblAlkaen"), QStringLiteral("alkaen"), 240, 180, 900);
    txtAlkaen = SijoitettuKentta(this, QStringLiteral("txtAlkaen"), 1140, 180, 1335);
    SijoitettuSeloste(this, QStringLiteral("lblPaattyen"), QStringLiteral("päättyen"), 2700, 180, 900);
    txtPaattyen = SijoitettuKentta(this, QStringLiteral("txtPaattyen"), 3600, 180, 1335);
    SijoitettuSeloste(this, QStringLiteral("lblMyyntisaamiset"), QStringLiteral("myyntisaamiset -tili"), 240, 660,
                      2000);
    txtMyyntisaamiset = SijoitettuKentta(this, QStringLiteral("txtMyyntisaamiset"), 2300, 660, 1100);
    SijoitettuSeloste(this, QStringLiteral("lblSaadutEnnakot"), QStringLiteral("saadut ennakot -tili"), 240, 1080,
                      2000);
    txtSaadutEnnakot = SijoitettuKentta(this, QStringLiteral("txtSaadutEnnakot"), 2300, 1080, 1100);
    SijoitettuSeloste(this, QStringLiteral("lblTositelaji"), QStringLiteral("Tositelaji"), 240, 1500, 2000);
    txtTositelaji = SijoitettuKentta(this, QStringLiteral("txtTositelaji"), 2300, 1500, 1100);
    SijoitettuSeloste(this, QStringLiteral("lblPolkuOtsikko"), QStringLiteral("Suorituspäiväkirja tallennetaan nimellä"),
                      240, 2000, 4000);
    txtPolku = SijoitettuKentta(this, QStringLiteral("txtPolku"), 240, 2330, Leveys - 480);
    se_MerkitseYrityspoluksi(*txtPolku);
    lblPolku = new forms::Label(this, QStringLiteral("lblPolku"));
    lblPolku->move(240, 2760, Leveys - 480, 255);
    cmdOK = OKPainike(this);
    // With a width of 7200 the buttons start at 4290 and 5745; each is 1335 wide, which leaves 120
    // between them and 120 at the right edge.
    cmdOK->move(Leveys - 2 * 1455, 3300, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(Leveys - 1455, 3300, 1335, 420);

    // Connected last: the control pointers have no initial value, and the handlers use them.
    txtAlkaen->LostFocus.connect(this, &frmSuoritusPvk::txtAlkaen_LostFocus);
    txtPaattyen->LostFocus.connect(this, &frmSuoritusPvk::txtPaattyen_LostFocus);
    txtPolku->Change.connect(this, &frmSuoritusPvk::txtPolku_Change);
    cmdOK->Click.connect(this, &frmSuoritusPvk::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmSuoritusPvk::cmdPeruuta_Click);
}

void frmSuoritusPvk::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
    // This must follow the reading of the state file, or a path stored there would replace the
    // proposal. The label is set directly and so does not depend on the field raising Change.
    lblPolku->setCaption(fe_SuoritusPvkOletuspolku());
    txtPolku->setText(lblPolku->caption());
}

void frmSuoritusPvk::txtPolku_Change()
{
    lblPolku->setCaption(txtPolku->text());
}

frmSuoritusPvk::~frmSuoritusPvk()
{
}

void frmSuoritusPvk::txtAlkaen_LostFocus()
{
    // The caller later converts both day fields with CDate, so their texts must be readable as
    // dates by then.
    PvkPaivaPoistuu(*txtAlkaen);
}

void frmSuoritusPvk::txtPaattyen_LostFocus()
{
    PvkPaivaPoistuu(*txtPaattyen);
}

void frmSuoritusPvk::cmdOK_Click()
{
    PvkDialogiOK(*this, *txtAlkaen, *txtPaattyen, tilatiedosto());
}

void frmSuoritusPvk::cmdPeruuta_Click()
{
    // Unlike OK, this passes on neither the day fields nor the state file. The caller unloads the
    // form without reading it when Peruttu is not 0.
    PvkDialogiPeruuta(*this);
}

} // namespace kolvek
