/*
 * Asks for a customer number and a period and shows that customer's late payments. The constructor
 * lays out three rows and connects the buttons. Both handlers record the outcome in Peruttu and
 * hide the form; OK does so after JaksoAnnettu has accepted both dates, and then opens the view
 * with the texts still in the boxes.
 */
#include "ledger/dialogs/frmMyMaKysy.h"

#include "ledger/dialogs/jaksokentat.h"
#include "ledger/views/myohassamaksetut.h"
#include "platform/forms/basiccontrols.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

const char* const Moduuli = "frmMyMaKysy";

} // namespace

frmMyMaKysy::frmMyMaKysy() : Form(QStringLiteral("frmMyMaKysy"))
{
    setCaption(QStringLiteral("Asiakkaan myöhässä maksetut"));
    setClientSize(5700, 2500);
    lblAsno = SijoitettuSeloste(this, QStringLiteral("lblAsno"), QStringLiteral("Asiakasnumero"), 240, 240, 1800);
    txtAsno = SijoitettuKentta(this, QStringLiteral("txtAsno"), 2100, 240, 1335);
    lblAlku = SijoitettuSeloste(this, QStringLiteral("lblAlku"), QStringLiteral("&Alkaen päivästä"), 240, 720, 1800);
    txtAlku = SijoitettuKentta(this, QStringLiteral("txtAlku"), 2100, 720, 1335);
    lblAlkuEsim = SijoitettuSeloste(this, QStringLiteral("lblAlkuEsim"), QStringLiteral("esim. 1.5.1997"), 3600, 720,
                                    1800);
    lblLoppu = SijoitettuSeloste(this, QStringLiteral("lblLoppu"), QStringLiteral("pää&ttyen päivään"), 240, 1200,
                                 1800);
    txtLoppu = SijoitettuKentta(this, QStringLiteral("txtLoppu"), 2100, 1200, 1335);
    lblLoppuEsim = SijoitettuSeloste(this, QStringLiteral("lblLoppuEsim"), QStringLiteral("esim. 31.5.1997"), 3600,
                                     1200, 1800);
    cmdOK = OKPainike(this);
    // The buttons end 240 short of the client width, the same margin as on the left: 2640 + 1335 =
    // 3975, a gap of 150, then 4125 + 1335 = 5460 of 5700.
    cmdOK->move(2640, 1800, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4125, 1800, 1335, 420);
    cmdOK->Click.connect(this, &frmMyMaKysy::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmMyMaKysy::cmdPeruuta_Click);
}

void frmMyMaKysy::cmdOK_Click()
{
    suojattu(102, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // A refused period returns before Peruttu is written, so the flag keeps its old value
        // while the dialog stays up for a correction.
        if (!JaksoAnnettu(*txtAlku, *txtLoppu))
            return;
        Peruttu = 0;
        Hide();
        // The number goes as typed: a customer without rows gives an empty list.
        NaytaMyohassaMaksetutAsJakso(txtAsno->text(), txtAlku->text(), txtLoppu->text());
    });
}

void frmMyMaKysy::cmdPeruuta_Click()
{
    suojattu(103, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        Hide();
    });
}

} // namespace kolvek
