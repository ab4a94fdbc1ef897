/*
 * Asks where address or product labels go and sends the given cards there. TulostaTarratNyt shows
 * the form modally and reads its controls once Show returns, so "&Tulosta" may only hide the form,
 * while "&Peruuta" unloads it and leaves its answer in the shared Peruttu. The option buttons then
 * decide between the matrix route to a port and the sheet route through a chosen printer. The
 * form's values are loaded from and saved to one settings file.
 */
#include "printouts/labels/frmTarratMinne.h"

#include "platform/printer/devices.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/numbers.h"
#include "registers/labels/tarrat.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/tulostuksenaloitus.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// Built anew on each call, so it follows YritysKansio when that changes. The file name is appended
// directly, which means the folder has to end in its separator.
QString asetustiedosto()
{
    return YritysKansio + QStringLiteral("tarraase.oma");
}

// The drop-down list style allows no typing, so text() gives one of the added entries, or nothing
// when none is chosen.
forms::ComboBox* luettelo(forms::Frame* kehys, const QString& nimi, int x, int y, int leveys)
{
    auto* c = new forms::ComboBox(kehys, nimi);
    c->setStyle(forms::ComboBox::vbComboDropdownList);
    c->move(x, y, leveys, KentanKorkeus);
    return c;
}

forms::CommandButton* painike(forms::Form* ikkuna, const QString& nimi, const QString& teksti, int x)
{
    auto* b = new forms::CommandButton(ikkuna, nimi);
    b->setCaption(teksti);
    b->move(x, 3600, 1695, 420);
    return b;
}

} // namespace

frmTarratMinne::frmTarratMinne() : Form(QStringLiteral("frmTarratMinne"))
{
    setCaption(QStringLiteral("Tulostetaan tarrat"));
    setClientSize(6000, 4260);
    fraAsetukset = new forms::Frame(this, QStringLiteral("fraAsetukset"));
    fraAsetukset->setCaption(QStringLiteral("Tulostusasetukset:"));
    fraAsetukset->move(120, 120, 5760, 3300);

    optArkki = new forms::OptionButton(fraAsetukset, QStringLiteral("optArkki"));
    optArkki->setCaption(QStringLiteral("Arkkitulostimelle (laser, mustesuihku)"));
    optArkki->move(180, 300, 5400, 300);
    lblPrinter = SijoitettuSeloste(fraAsetukset, QStringLiteral("lblPrinter"), QStringLiteral("Tulostetaan kirjoittimelle"),
                                   480, 690, 2160);
    cboPrinter = luettelo(fraAsetukset, QStringLiteral("cboPrinter"), 2700, 690, 2880);
    lblRinnan = SijoitettuSeloste(fraAsetukset, QStringLiteral("lblRinnan"), QStringLiteral("Tarroja vierekkäin:"), 480,
                                  1080, 2160);
    txtRinnan = SijoitettuKentta(fraAsetukset, QStringLiteral("txtRinnan"), 2700, 1080, 735);
    lblAlakkain = SijoitettuSeloste(fraAsetukset, QStringLiteral("lblAlakkain"), QStringLiteral("Tarroja allekkain:"),
                                    480, 1470, 2160);
    txtAlakkain = SijoitettuKentta(fraAsetukset, QStringLiteral("txtAlakkain"), 2700, 1470, 735);

    optMatriisi = new forms::OptionButton(fraAsetukset, QStringLiteral("optMatriisi"));
    optMatriisi->setCaption(QStringLiteral("Matriisikirjoittimelle (DOS tilan kautta)"));
    optMatriisi->move(180, 1980, 5400, 300);
    lblLpt = SijoitettuSeloste(fraAsetukset, QStringLiteral("lblLpt"), QStringLiteral("Tulostus kirjoitinporttiin"), 480,
                               2370, 2160);
    cboLpt = luettelo(fraAsetukset, QStringLiteral("cboLpt"), 2700, 2370, 1335);
    lblRiveja = SijoitettuSeloste(fraAsetukset, QStringLiteral("lblRiveja"), QStringLiteral("Rivejä tarrasta tarraan"),
                                  480, 2760, 2160);
    txtRiveja = SijoitettuKentta(fraAsetukset, QStringLiteral("txtRiveja"), 2700, 2760, 735);

    cmdOk = painike(this, QStringLiteral("cmdOk"), QStringLiteral("&Tulosta"), 300);
    cmdOk->setDefault(true);
    cmdTallenna = painike(this, QStringLiteral("cmdTallenna"), QStringLiteral("T&allenna asetukset"), 2150);
    cmdPeruuta = painike(this, QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"), 4000);
    cmdPeruuta->setCancel(true);
    cmdOk->Click.connect(this, &frmTarratMinne::cmdOk_Click);
    cmdTallenna->Click.connect(this, &frmTarratMinne::cmdTallenna_Click);
    cmdPeruuta->Click.connect(this, &frmTarratMinne::cmdPeruuta_Click);

    // Starting values for a company with no saved settings; Form_Load reads the settings file
    // later and may replace them.
    optArkki->setValue(true);
    txtRinnan->setText(QStringLiteral("3"));
    txtAlakkain->setText(QStringLiteral("7"));
    txtRiveja->setText(QStringLiteral("6"));
}

void frmTarratMinne::Form_Load()
{
    suojattu(0, "frmTarratMinne", "Form_Load", OsoitinPalautetaan, [this] {
        for (const QString& portti : {QStringLiteral("LPT1:"), QStringLiteral("LPT2:"), QStringLiteral("LPT3:")})
            cboLpt->addItem(portti);
        cboLpt->setListIndex(0);
        // The printer in use is preselected, compared without regard to case. If no name matches,
        // the box stays without a choice until the saved settings are read.
        const QString nykyinen = printer::Printer().DeviceName();
        for (const printer::PrinterInfo& tulostin : printer::Printers()) {
            cboPrinter->addItem(tulostin.DeviceName);
            if (tulostin.DeviceName.compare(nykyinen, Qt::CaseInsensitive) == 0)
                cboPrinter->setListIndex(cboPrinter->listCount() - 1);
        }
        // Has to come after both lists are filled: a saved port or printer can be selected only if
        // it is already an entry. It also lets the saved printer win over the current one.
        se_LueOletustekstit(asetustiedosto(), *this);
    });
}

void frmTarratMinne::cmdOk_Click()
{
    // Saved before hiding, because Hide ends the modal Show and the caller goes on to print.
    se_TallennaOletustekstit(asetustiedosto(), *this);
    Hide();
}

void frmTarratMinne::cmdTallenna_Click()
{
    se_TallennaOletustekstit(asetustiedosto(), *this);
}

void frmTarratMinne::cmdPeruuta_Click()
{
    Peruttu = -1;
    forms::Unload(this);
}

void TulostaTarratNyt(const jet::Recordset& kortit)
{
    suojattu(0, "x1", "x2:65545", OsoitinPalautetaan, [&] {
        // Cleared before the dialog opens, since only the cancel handler writes to it and a value
        // left by an earlier cancel would stop this run.
        Peruttu = 0;
        // "tk" in Tyovaihe selects the product label's columns; every other value gets the
        // customer label's.
        const TarraSarakkeet sarakkeet =
            Tyovaihe == QLatin1String("tk") ? fe_TuotetarranSarakkeet() : fe_AsiakastarranSarakkeet();
        forms::get<frmTarratMinne>().Show(forms::vbModal);
        // Tested before the form is fetched again: cancelling has unloaded it, and its controls
        // hold no answer to read.
        if (Peruttu != 0) {
            Peruttu = -1;
            return;
        }
        frmTarratMinne& f = forms::get<frmTarratMinne>();
        // The matrix route writes to the named port and returns here, so the Windows printer
        // selection below is left untouched.
        if (f.optMatriisi->value()) {
            se_rsTarratMatriisille(kortit, f.cboLpt->text(), vb::CInt(vb::Val(f.txtRiveja->text())), sarakkeet);
            return;
        }
        // TarratPaperille is not told which printer to use, so the choice has to be made before it
        // runs. The cleanup then undoes the choice for the printouts that follow.
        se_ValitseTulostin(f.cboPrinter->text());
        siivoten([&] {
            TarratPaperille(kortit, vb::CInt(vb::Val(f.txtRinnan->text())), vb::CInt(vb::Val(f.txtAlakkain->text())),
                            sarakkeet);
        }, [] { se_ValitseTulostin(QString()); });
        se_ValitseTulostin(QString());
    });
}

} // namespace kolvek
