#include "shared/database/frmTyontekijanNimenKysyminen.h"

#include "platform/forms/basiccontrols.h"
#include "shared/database/aikaleima.h"
#include "shared/settings/dialogitila.h"

#include <QHBoxLayout>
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
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdPeruuta = new forms::CommandButton(this, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);

    auto* ulko = new QVBoxLayout(client());
    ulko->setContentsMargins(14, 14, 14, 14);
    ulko->setSpacing(8);
    ulko->addWidget(Label1);
    ulko->addWidget(chkKysyAinaUudelleen);
    auto* napit = new QHBoxLayout;
    napit->addStretch(1);
    napit->addWidget(cmdOK);
    napit->addWidget(cmdPeruuta);
    ulko->addLayout(napit);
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
    fe_AikaleimaTyontekijakansio();
    se_TallennaOletustekstit(fe_AikaleimaTyontekijanKysymistiedosto(), *this);
    forms::Unload(this);
}

void frmTyontekijanNimenKysyminen::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
