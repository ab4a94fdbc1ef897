/*
 * Stores as a single line where free text starts on a document row, and offers the choice as two
 * option buttons. The dialog and other code read it through the same function, so they agree on
 * what the file means.
 */
#include "printouts/settings/frmVapaaReuna.h"

#include "shared/errors/virhesuoja.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tiedosto()
{
    return YritysKansio + QStringLiteral("vapaa.oma");
}

} // namespace

bool fe_VapaaTekstiVasemmalta()
{
    // The comparison is exact: only "True" means the left edge, and any other line, such as
    // "False" or "true", means the start of the name column.
    return fe_LueYksiRivi(tiedosto()) == QStringLiteral("True");
}

frmVapaaReuna::frmVapaaReuna() : Form(QStringLiteral("frmVapaaReuna"))
{
    setCaption(QStringLiteral("Vapaan tekstin aloituskohta"));
    setClientSize(4560, 1800);
    optVasen = new forms::OptionButton(this, QStringLiteral("optVasen"));
    optVasen->setCaption(QStringLiteral("vasemmasta laidasta"));
    optVasen->move(240, 180, 4080, 300);
    optNimike = new forms::OptionButton(this, QStringLiteral("optNimike"));
    optNimike->setCaption(QStringLiteral("nimike-sarakkeen alusta"));
    optNimike->move(240, 600, 4080, 300);
    cmdOK = OKPainike(this);
    cmdOK->move(1560, 1200, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3045, 1200, 1335, 420);
    cmdOK->Click.connect(this, &frmVapaaReuna::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmVapaaReuna::cmdPeruuta_Click);
}

void frmVapaaReuna::Form_Load()
{
    suojattu(4056, "frmVapaaReuna", "Form_Load", OsoitinPalautetaan, [this] {
        // One of the two buttons is always set, so the dialog opens with the choice in force
        // showing.
        if (fe_VapaaTekstiVasemmalta())
            optVasen->setValue(true);
        else
            optNimike->setValue(true);
    });
}

void frmVapaaReuna::cmdOK_Click()
{
    suojattu(4057, "frmVapaaReuna", "cmdOK_Click", OsoitinPalautetaan, [this] {
        se_KirjoitaYksiRivi(tiedosto(), optVasen->value() ? QStringLiteral("True") : QStringLiteral("False"));
        forms::Unload(this);
    });
}

void frmVapaaReuna::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
