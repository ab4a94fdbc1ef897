/*
 * Lists five banks and turns the chosen one into KTLoletuspolku, the starting path that
 * KysyKTLtiedosto reads right after this modal form. Form_Load sets Peruttu to -1, and only
 * cmdOK_Click, reached by the button or a double click, sets it to 0; at -1 the run ends before
 * any file is asked for.
 */
#include "payments/run/frmValitsePankki.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/lists.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/settings/rsperustiedot.h"

namespace kolvek {

namespace {
const char* const Moduuli = "frmValitsePankki";
}

frmValitsePankki::frmValitsePankki() : Form(QStringLiteral("frmValitsePankki"))
{
    setCaption(QStringLiteral("Valitse pankki"));
    setClientSize(4200, 2520);
    lstPankit = new forms::ListBox(this, QStringLiteral("lstPankit"));
    lstPankit->move(120, 120, 3960, 1620);
    cmdOK = OKPainike(this);
    cmdOK->move(1200, 1920, 1335, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(2745, 1920, 1335, 420);
    cmdOK->Click.connect(this, &frmValitsePankki::cmdOK_Click);
    lstPankit->DblClick.connect(this, &frmValitsePankki::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmValitsePankki::cmdPeruuta_Click);
}

void frmValitsePankki::Form_Load()
{
    suojattu(0, Moduuli, "Form_Load", OsoitinPalautetaan, [this] {
        // Closing by the frame ends the run as "&Peruuta" does.
        Peruttu = -1;
        lstPankit->clear();
        // Rows are added in bank-number order, so the list index serves as the bank number in
        // cmdOK_Click; sorting the list would break that.
        for (int i = 0; i <= 4; ++i)
            lstPankit->addItem(RsPankkitieto(i, QStringLiteral("PANKINNIMI")));
        lstPankit->setListIndex(0);
    });
}

void frmValitsePankki::cmdOK_Click()
{
    suojattu(0, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        // With no row selected the negative index becomes 0, the first bank.
        const int pankki = std::max(0, lstPankit->listIndex());
        QString polku = RsPankkitieto(pankki, QStringLiteral("OLETUSHAKEMISTO"));
        // A folder of only spaces becomes empty here and falls back to the program folder.
        while (polku.endsWith(QLatin1Char(' ')))
            polku.chop(1);
        if (polku.isEmpty()) {
            // The program folder as a path without its final separator.
            polku = OhjelmaKansio;
            if (polku.endsWith(QLatin1Char('/')) || polku.endsWith(QLatin1Char('\\')))
                polku.chop(1);
        }
        KTLoletuspolku = polku;
        Peruttu = 0;
        forms::Unload(this);
    });
}

void frmValitsePankki::cmdPeruuta_Click()
{
    suojattu(0, Moduuli, "cmdPeruuta_Click", OsoitinPalautetaan, [this] {
        Peruttu = -1;
        forms::Unload(this);
    });
}

} // namespace kolvek
