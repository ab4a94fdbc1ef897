/*
 * Lets the user choose whether the name question returns at every start, with the check box saved
 * and restored through the window's own state. Loading reads the state file into the controls the
 * constructor has made, OK writes them back to the same file, and Cancel closes without writing.
 */
#include "shared/database/frmTyontekijanNimenKysyminen.h"

#include "platform/forms/basiccontrols.h"
#include "shared/database/aikaleima.h"
#include "shared/settings/dialogitila.h"
#include "shared/system/dialogipohja.h"

#include <QVBoxLayout>

namespace kolvek {

frmTyontekijanNimenKysyminen::frmTyontekijanNimenKysyminen()
    : Form(QStringLiteral("frmTyontekijanNimenKysyminen"))
{
    setCaption(QStringLiteral("Aikaleiman työntekijännimen kysymisen määritys"));

    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(fe_AikaleimanSelite());
    Label1->setWordWrap(true);
    chkKysyAinaUudelleen = new forms::CheckBox(this, QStringLiteral("chkKysyAinaUudelleen"));
    chkKysyAinaUudelleen->setCaption(
        QStringLiteral("Kysy aikaleiman työntekijän nimi uudelleen jokaisella käynnistyskerralla"));
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);

    auto* ulko = DialoginPalsta(this);
    ulko->addWidget(Label1);
    ulko->addWidget(chkKysyAinaUudelleen);
    LisaaPainikerivi(ulko, {cmdOK, cmdPeruuta});
    setClientSize(6600, 2600);

    cmdOK->Click.connect(this, &frmTyontekijanNimenKysyminen::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTyontekijanNimenKysyminen::cmdPeruuta_Click);
}

void frmTyontekijanNimenKysyminen::Form_Load()
{
    se_LueOletustekstit(fe_AikaleimaTyontekijanKysymistiedosto(), *this);
}

void frmTyontekijanNimenKysyminen::cmdOK_Click()
{
    // Called for its side effect, the returned path being unused: it creates the folder when
    // missing, so it must come before the save into that folder.
    fe_AikaleimaTyontekijakansio();
    se_TallennaOletustekstit(fe_AikaleimaTyontekijanKysymistiedosto(), *this);
    forms::Unload(this);
}

void frmTyontekijanNimenKysyminen::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
