#include "shell/euro/frmKysyEuroHakemisto.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shared/system/tiedostot.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

namespace {

const char* const Moduuli = "frmKysyEuroHakemisto";

// One plain folder name: the copy goes beside the program, never elsewhere.
bool onPelkkaNimi(const QString& nimi)
{
    return nimi != QStringLiteral(".") && nimi != QStringLiteral("..") && !nimi.contains(u'/')
        && !nimi.contains(u'\\');
}

} // namespace

frmKysyEuroHakemisto::frmKysyEuroHakemisto() : Form(QStringLiteral("frmKysyEuroHakemisto"))
{
    setCaption(QStringLiteral("Kopioi laskutusaineisto euroiksi"));
    Label1 = new forms::Label(this, QStringLiteral("Label1"));
    Label1->setCaption(QStringLiteral("Uusi hakemisto"));
    lblAppPath = new forms::Label(this, QStringLiteral("lblAppPath"));
    // The folder is read in one piece, as the name box continues it.
    lblAppPath->setWordWrap(false);
    txtEuroHakemisto = new forms::TextBox(this, QStringLiteral("txtEuroHakemisto"));
    txtEuroHakemisto->setMinimumWidth(120);
    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);

    auto* palsta = DialoginPalsta(this);
    palsta->addWidget(Label1);
    auto* rivi = new QHBoxLayout;
    rivi->setSpacing(0);
    rivi->addWidget(lblAppPath, 0, Qt::AlignVCenter);
    rivi->addWidget(txtEuroHakemisto, 1);
    palsta->addLayout(rivi);
    palsta->addStretch(1);
    LisaaPainikerivi(palsta, {cmdOK, cmdPeruuta});
    setClientSize(6000, 1500);

    cmdOK->Click.connect(this, &frmKysyEuroHakemisto::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmKysyEuroHakemisto::cmdPeruuta_Click);
}

void frmKysyEuroHakemisto::cmdOK_Click()
{
    suojattu(4006, Moduuli, "cmdOK_Click", OsoitinPalautetaan, [this] {
        const QString nimi = txtEuroHakemisto->text();
        if (nimi.trimmed().isEmpty()) {
            forms::MsgBox(QStringLiteral("Syötä hakemistonimi"));
            return;
        }
        if (!onPelkkaNimi(nimi)) {
            forms::MsgBox(QStringLiteral("Anna pelkkä hakemiston nimi ilman polkua."));
            return;
        }
        const QString kansio = lblAppPath->caption() + nimi;
        if (fe_OnkoHakemisto(kansio)) {
            forms::MsgBox(QStringLiteral("Hakemisto on jo olemassa. Anna hakemistolle toinen nimi."));
            return;
        }
        // Only looked at: the copy is built under a name of its own and
        // takes this one when it is whole (and the run, holding the name's
        // lock, looks again: of two programs proposing it, one gets it).
        if (vb::pathExists(kansio)) {
            forms::MsgBox(QStringLiteral("Hakemistoa ") + kansio + QStringLiteral(" ei voi luoda.\n") +
                          QStringLiteral("Anna hakemistolle toinen nimi."));
            return;
        }
        Peruttu = 0;
        Hide();
    });
}

void frmKysyEuroHakemisto::cmdPeruuta_Click()
{
    Peruttu = -1;
    Hide();
}

} // namespace kolvek
