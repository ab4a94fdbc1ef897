/*
 * Edits the one-line file that holds this workstation's employee name. Loading puts the stored
 * line into the text box, and OK writes the box's text back to the same path before the window
 * unloads. Cancel leaves the file as it was.
 */
#include "shared/database/frmTyontekijanNimi.h"

#include "platform/forms/basiccontrols.h"
#include "shared/database/aikaleima.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/system/dialogipohja.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

frmTyontekijanNimi::frmTyontekijanNimi() : Form(QStringLiteral("frmTyontekijanNimi"))
{
    setCaption(QStringLiteral("Aikaleiman työntekijännimen syöttäminen"));

    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(fe_AikaleimanSelite());
    Label1->setWordWrap(true);
    Label2 = new forms::Label(this, QStringLiteral("Label2"));
    Label2->setCaption(QStringLiteral("Tällä koneella työntekijän nimi on"));
    Label2->setWordWrap(false);
    txtTyontekijanNimi = new forms::TextBox(this, QStringLiteral("txtTyontekijanNimi"));
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);

    auto* ulko = DialoginPalsta(this);
    ulko->addWidget(Label1);
    auto* nimi = new QHBoxLayout;
    nimi->addWidget(Label2);
    // The stretch of 1 gives the spare width of the row to the text box, while the label keeps to
    // its single line.
    nimi->addWidget(txtTyontekijanNimi, 1);
    ulko->addLayout(nimi);
    LisaaPainikerivi(ulko, {cmdOK, cmdPeruuta});
    setClientSize(6600, 2600);

    cmdOK->Click.connect(this, &frmTyontekijanNimi::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmTyontekijanNimi::cmdPeruuta_Click);
}

void frmTyontekijanNimi::Form_Load()
{
    txtTyontekijanNimi->setText(fe_LueYksiRivi(fe_AikaleimaTyontekijanNimitiedosto()));
}

void frmTyontekijanNimi::cmdOK_Click()
{
    // The folder is made when missing, so that the name typed is not lost.
    fe_AikaleimaTyontekijakansio();
    // The text goes in as typed, neither trimmed nor checked, so an emptied box is passed on as an
    // empty name.
    se_KirjoitaYksiRivi(fe_AikaleimaTyontekijanNimitiedosto(), txtTyontekijanNimi->text());
    forms::Unload(this);
}

void frmTyontekijanNimi::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
