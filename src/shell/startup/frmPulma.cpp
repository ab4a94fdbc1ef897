/*
 * Shows an error report in a modal window and lets the user print it, open a support page or end
 * the program. se_KytkePulmaikkuna installs the hook through which a report arrives; the hook
 * fills the labels and then shows the form. The buttons work from what the labels hold, as the
 * window keeps no other copy of the report. The action for ending the program is kept outside the
 * form, in lopetus(), where AsetaPulmanLopetus can replace it.
 */
#include "shell/startup/frmPulma.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/error.h"
#include "shared/errors/virheraportti.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostusrutiinit.h"
#include "shared/state/koukut.h"
#include "shared/system/kuori.h"
#include "shell/about/frmTietoja.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

namespace {

// One function shared by AsetaPulmanLopetus and cmdLopeta_Click, handed out by reference so that
// the setter can assign to it. Being a local static it is built at the first call, whatever the
// order in which other statics start. It begins empty, which selects forms::End().
std::function<void()>& lopetus()
{
    static std::function<void()> f;
    return f;
}

} // namespace

void se_KytkePulmaikkuna()
{
    NaytaPulma.aseta([](const QString& raportti, const QString& hakuehdot) {
        // Visibility is tested as well as existence, because OK only hides the form: a hidden one
        // must not keep the next report from showing.
        if (forms::Form* auki = forms::findForm(QStringLiteral("frmPulma")); auki && auki->visible())
            return;
        frmPulma& pulma = forms::get<frmPulma>();
        // Both captions are set before Show, since a modal Show does not return until the user is
        // done with the window.
        pulma.lblPulma->setCaption(raportti);
        pulma.lblUrl->setCaption(hakuehdot);
        pulma.Show(forms::vbModal);
    });
}

void AsetaPulmanLopetus(std::function<void()> f)
{
    lopetus() = std::move(f);
}

frmPulma::frmPulma() : Form(QStringLiteral("frmPulma"))
{
    setCaption(QStringLiteral("Pulma"));

    lblPulma = new forms::Label(this, QStringLiteral("lblPulma"));
    lblUrl = new forms::Label(this, QStringLiteral("lblUrl"));
    lblUrl->setVisible(false);
    cmdOK = new forms::CommandButton(this, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdTulosta = new forms::CommandButton(this, QStringLiteral("cmdTulosta"));
    cmdTulosta->setCaption(QStringLiteral("&Tulosta"));
    cmdNettiNeuvot = new forms::CommandButton(this, QStringLiteral("cmdNettiNeuvot"));
    cmdNettiNeuvot->setCaption(QStringLiteral("&Nettineuvot"));
    cmdLopeta = new forms::CommandButton(this, QStringLiteral("cmdLopeta"));
    cmdLopeta->setCaption(QStringLiteral("&Lopeta"));
    cmdEtatuki = new forms::CommandButton(this, QStringLiteral("cmdEtatuki"));
    cmdEtatuki->setCaption(QStringLiteral("&etäKolvek"));
    cmdVinkki = new forms::CommandButton(this, QStringLiteral("cmdVinkki"));
    cmdVinkki->setCaption(QStringLiteral("&Vinkki"));
    cmdVinkki->setVisible(false);
    cmdAsenna6 = new forms::CommandButton(this, QStringLiteral("cmdAsenna6"));
    cmdAsenna6->setCaption(QStringLiteral("Asenna 6-version paketti"));
    cmdAsenna6->setVisible(false);

    // Needs every label and button to exist already, as it sets their sizes and places them
    // through the member pointers.
    asettele();

    cmdOK->Click.connect(this, &frmPulma::cmdOK_Click);
    cmdTulosta->Click.connect(this, &frmPulma::cmdTulosta_Click);
    cmdNettiNeuvot->Click.connect(this, &frmPulma::cmdNettiNeuvot_Click);
    cmdLopeta->Click.connect(this, &frmPulma::cmdLopeta_Click);
    cmdAsenna6->Click += [] { suojattu(0, "frmPulma", "cmdAsenna6_Click", OsoitinPalautetaan, &se_NaytaAsenna6); };
}

// The report on the left, the commands in a column on the right.
void frmPulma::asettele()
{
    auto* ulko = new QHBoxLayout(client());
    ulko->setContentsMargins(12, 12, 12, 12);
    ulko->setSpacing(12);

    lblPulma->setWordWrap(true);
    // The qualified call picks Qt's own setter, which takes Qt alignment flags.
    lblPulma->QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the user select the report with the mouse and copy it.
    lblPulma->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPulma->setMinimumWidth(forms::pixels(5400));
    lblPulma->setBackStyle(1);
    lblPulma->setBorderStyle(1);
    lblPulma->setMargin(6);
    auto* vasen = new QVBoxLayout;
    vasen->addWidget(lblPulma, 1);
    vasen->addWidget(lblUrl);
    ulko->addLayout(vasen, 1);

    auto* napit = new QVBoxLayout;
    napit->setSpacing(6);
    for (forms::CommandButton* b : {cmdOK, cmdTulosta, cmdNettiNeuvot, cmdEtatuki, cmdLopeta})
        b->setMinimumWidth(qMax(forms::pixels(1500), b->sizeHint().width() + 16));
    for (forms::CommandButton* b : {cmdOK, cmdTulosta, cmdNettiNeuvot, cmdEtatuki})
        napit->addWidget(b);
    // The stretch pushes what follows to the bottom, so "&Lopeta" stands apart from the everyday
    // buttons. The two hidden buttons take no room in a Qt layout.
    napit->addStretch(1);
    napit->addWidget(cmdVinkki);
    napit->addWidget(cmdAsenna6);
    napit->addWidget(cmdLopeta);
    ulko->addLayout(napit);

    resize(forms::pixels(8400), forms::pixels(3000));
}

void frmPulma::cmdOK_Click()
{
    Hide();
}

void frmPulma::cmdTulosta_Click()
{
    // A failed print is told in a message box, because the hook shows no new report while this
    // window is visible.
    kasitellen([this] {
        se_TulostaRivitettyna(fe_VirheraportinOtsake() + QStringLiteral("\r\n") + lblPulma->caption());
    }, [] { forms::MsgBox(QStringLiteral("Tulostus ei onnistunut: ") + vb::Err().Description); });
}

void frmPulma::cmdNettiNeuvot_Click()
{
    se_AvaaTukisivu(2);
}

void frmPulma::cmdLopeta_Click()
{
    // The second button, No, is the default in both questions, so pressing Enter by habit leaves
    // the program running.
    const int napit = forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2;
    const QString otsikko = QStringLiteral("Ohjelman lopettaminen");
    if (forms::MsgBox(QStringLiteral("Tämä valinta lopettaa ohjelman ajon\n"
                                     "Valinta on tarkoitettu sellaisia tilanteita varten, \n"
                                     "jossa ohjelma on virhetilanteen takia jäänyt jumiin\n\n"
                                     "Lopetatko ohjelman"),
                      napit, otsikko)
        != forms::vbYes)
        return;
    if (forms::MsgBox(QStringLiteral("Vahvista vielä lopetus"), napit, otsikko) != forms::vbYes)
        return;
    // The error is in the log already; nothing else is saved.
    if (lopetus())
        lopetus()();
    else
        forms::End();
}

} // namespace kolvek
