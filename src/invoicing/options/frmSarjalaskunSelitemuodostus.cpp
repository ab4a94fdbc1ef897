/*
 * Lets the user choose which customer card fields supply the texts, unit price and quantity of a
 * serial invoice. The constructor lays out the controls, and Form_Load puts the same field names
 * into the five lists before the base class loads. The Laskuta button goes through the base class,
 * while Tallenna has a handler of its own that writes the choices to the state file, marks the
 * dialog as cancelled and hides it.
 */
#include "invoicing/options/frmSarjalaskunSelitemuodostus.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"

namespace kolvek {

namespace {

// The dropdown-list style lets the user pick a name but not type one, so a choice can only be one
// of the items added in Form_Load.
forms::ComboBox* luettelo(forms::Form* ikkuna, const QString& nimi, int y)
{
    auto* c = new forms::ComboBox(ikkuna, nimi);
    c->setStyle(forms::ComboBox::vbComboDropdownList);
    c->move(3300, y, 2700, 315);
    return c;
}

} // namespace

frmSarjalaskunSelitemuodostus::frmSarjalaskunSelitemuodostus()
    : Ajodialogi(QStringLiteral("frmSarjalaskunSelitemuodostus"), QStringLiteral("Sarjalaskun tulostusohje"),
                 QStringLiteral("sarjseli.oma"))
{
    chk1 = valintaruutu(this, QStringLiteral("chk1"), QStringLiteral("1. rivin selite kentästä:"), 240, 240, 3000);
    cbo1 = luettelo(this, QStringLiteral("cbo1"), 233);
    chk2 = valintaruutu(this, QStringLiteral("chk2"), QStringLiteral("2. rivin selite kentästä:"), 240, 660, 3000);
    cbo2 = luettelo(this, QStringLiteral("cbo2"), 653);
    chk3 = valintaruutu(this, QStringLiteral("chk3"), QStringLiteral("3. rivin selite kentästä:"), 240, 1080, 3000);
    cbo3 = luettelo(this, QStringLiteral("cbo3"), 1073);
    lblAhinta = seloste(this, QStringLiteral("lblAhinta"), QStringLiteral("1. rivin a hinta kentästä:"), 540, 1560, 2700);
    cboAhinta = luettelo(this, QStringLiteral("cboAhinta"), 1500);
    lblMaara = seloste(this, QStringLiteral("lblMaara"), QStringLiteral("1. rivin määrä kentästä:"), 540, 1980, 2700);
    cboMaara = luettelo(this, QStringLiteral("cboMaara"), 1920);
    lblHuom = seloste(this, QStringLiteral("lblHuom"),
                      QStringLiteral("Kirjoita ensin laskupohjaan yläosan tiedot ja kirjoita AINAKIN YKSI TUOTERIVI, "
                                     "muuten ei laskutus onnistu."),
                      240, 2460, 5760, 480);
    cmdOK->setCaption(QStringLiteral("&Laskuta"));
    cmdTallenna = new forms::CommandButton(this, QStringLiteral("cmdTallenna"));
    cmdTallenna->setCaption(QStringLiteral("&Tallenna"));
    sijoitaPainikkeet(6240, 3660);
    // The base call places its own buttons, so this one is placed by hand: it ends at 3060 + 420 =
    // 3480, which leaves 180 below it in the height of 3660.
    cmdTallenna->move(1695, 3060, 1335, 420);
    cmdTallenna->Click.connect(this, &frmSarjalaskunSelitemuodostus::cmdTallenna_Click);
}

void frmSarjalaskunSelitemuodostus::Form_Load()
{
    const QStringList kentat = asiakaskentat();
    // The items go in before the base class's Form_Load, because a dropdown list can only show a
    // text that is among its items.
    for (forms::ComboBox* c : {cbo1, cbo2, cbo3, cboAhinta, cboMaara})
        for (const QString& k : kentat)
            c->addItem(k);
    Asetusdialogi::Form_Load();
}

void frmSarjalaskunSelitemuodostus::cmdTallenna_Click()
{
    se_TallennaOletustekstit(tilatiedosto(), *this);
    // -1 is Basic's True. The dialog ends as cancelled although the choices were saved, which
    // keeps saving apart from starting the run.
    Peruttu = -1;
    Hide();
}

} // namespace kolvek
