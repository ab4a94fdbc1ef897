/*
 * Builds the window that asks for the next invoice of a payment series and passes its events on.
 * OK and the search button each call their own function, while the cancel button and the close box
 * both go to LopetaSarja. The window does not read the typed text itself; it only shows the hints
 * on how to write it. The grid lists what datAiemminKirjatut holds.
 */
#include "ledger/payments/frmSeuraavaKirjattava.h"

#include "ledger/payments/suoritussarja.h"

namespace kolvek {

frmSeuraavaKirjattava::frmSeuraavaKirjattava() : Form(QStringLiteral("frmSeuraavaKirjattava"))
{
    setCaption(QStringLiteral("Kirjaa suoritus"));
    setClientSize(7320, 5520);
    QWidget* c = client();

    lblLsno = new forms::Label(c, QStringLiteral("lblLsno"));
    lblLsno->setCaption(QStringLiteral("Anna seuraavan kirjattavan laskunnumero"));
    lblLsno->move(120, 120, 4200, 255);
    txtLsno = new forms::TextBox(c, QStringLiteral("txtLsno"));
    txtLsno->move(120, 420, 2400, 315);
    // Captions only: a prefix changed here does not change how the search reads it.
    const QStringList ohjeet = {
        QStringLiteral("123  = Haetaan laskun numerolla"),
        QStringLiteral("+123 = Haetaan viitenumerolla (lopusta)"),
        QStringLiteral("\"Yritys Oy = Haetaan asiakkaan nimen sisältä"),
        QStringLiteral("'1001 = Haetaan asiakasnumerolla"),
        QStringLiteral("$123 = Haetaan avoin -summalla"),
    };
    // The addresses of the members let the loop store each label in its own field; the array, the
    // hints and the loop count must keep the same length.
    forms::Label** ohjeLabelit[] = {&lblOhje1, &lblOhje2, &lblOhje3, &lblOhje4, &lblOhje5};
    for (int i = 0; i < 5; ++i) {
        auto* l = new forms::Label(c, QStringLiteral("lblOhje%1").arg(i + 1));
        l->setCaption(ohjeet[i]);
        l->setFontSize(8);
        // The fifth hint lies at 420 + 4 * 240 = 1380 and ends at 1620, clear of the next caption
        // at 1740.
        l->move(2700, 420 + i * 240, 4500, 240);
        *ohjeLabelit[i] = l;
    }
    lblAiemminKirjatut = new forms::Label(c, QStringLiteral("lblAiemminKirjatut"));
    lblAiemminKirjatut->setCaption(QStringLiteral("Aiemmin kirjatut:"));
    lblAiemminKirjatut->move(120, 1740, 3000, 255);
    datAiemminKirjatut = new forms::DataControl(this, QStringLiteral("datAiemminKirjatut"));
    datAiemminKirjatut->setVisible(false);
    grdAiemminKirjatut = new forms::DataGrid(c, QStringLiteral("grdAiemminKirjatut"));
    grdAiemminKirjatut->move(120, 2040, 7080, 2760);
    grdAiemminKirjatut->setDataSource(datAiemminKirjatut);

    cmdOK = new forms::CommandButton(c, QStringLiteral("cmdOK"));
    cmdOK->setCaption(QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdOK->move(2160, 4980, 1560, 405);
    cmdEtsi = new forms::CommandButton(c, QStringLiteral("cmdEtsi"));
    cmdEtsi->setCaption(QStringLiteral("&Etsi ..."));
    cmdEtsi->move(3900, 4980, 1560, 405);
    cmdPeruuta = new forms::CommandButton(c, QStringLiteral("cmdPeruuta"));
    cmdPeruuta->setCaption(QStringLiteral("&Peruuta"));
    cmdPeruuta->setCancel(true);
    cmdPeruuta->move(5640, 4980, 1560, 405);

    cmdOK->Click.connect(this, &frmSeuraavaKirjattava::cmdOK_Click);
    cmdEtsi->Click.connect(this, &frmSeuraavaKirjattava::cmdEtsi_Click);
    cmdPeruuta->Click.connect(this, &frmSeuraavaKirjattava::cmdPeruuta_Click);
}

// Runs at each activation, so the window is brought up to date whenever the series returns to it.
void frmSeuraavaKirjattava::Form_Activate()
{
    SeuraavaKirjattavaAktivoituu();
}

void frmSeuraavaKirjattava::Form_QueryUnload(int& cancel, int unloadMode)
{
    // The close box ends the series as "&Peruuta" does.
    if (unloadMode == forms::vbFormControlMenu) {
        // Stops the unload, so that LopetaSarja decides what becomes of the window.
        cancel = 1;
        LopetaSarja();
    }
}

void frmSeuraavaKirjattava::cmdOK_Click()
{
    SeuraavaKirjattavaOK();
}

void frmSeuraavaKirjattava::cmdEtsi_Click()
{
    SeuraavaKirjattavaEtsi();
}

void frmSeuraavaKirjattava::cmdPeruuta_Click()
{
    LopetaSarja();
}

} // namespace kolvek
