/*
 * Runs the window that imports invoices, orders or delivery notes from a transfer file into the
 * billing database. The constructor builds the controls and connects the buttons, and loading the
 * window brings back the entries of the last import that was started. The import button checks
 * that the file exists, stores the entries and hands the path to the import of the chosen kind,
 * whose answer decides whether the window closes. The checks on the file's contents and the
 * writing happen in that import, not here.
 */
#include "invoicing/transfer/frmSiirtoTuo.h"

#include "invoicing/transfer/siirtolajit.h"
#include "invoicing/transfer/siirtotietokanta.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// Loading and storing must use the same file, so both take its name from here.
QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("siirtuo.oma");
}

} // namespace

frmSiirtoTuo::frmSiirtoTuo() : Form(QStringLiteral("frmSiirtoTuo"))
{
    // The frame comes first because the file field and the browse button are placed inside it.
    const Siirtolajit lajit = LuoSiirtolajit(this, QStringLiteral("Tuo siirtotiedostosta"));
    Frame1 = lajit.kehys;
    optLaskut = lajit.laskut;
    optTilaukset = lajit.tilaukset;
    optLahetteet = lajit.lahetteet;
    // The field ends at 240 + 3960 = 4200, which leaves 120 before the browse button at 4320.
    txtSiirtoTiedosto = SijoitettuKentta(Frame1, QStringLiteral("txtSiirtoTiedosto"), 240, 1530, 3960);
    se_MerkitseYrityspoluksi(*txtSiirtoTiedosto);
    txtSiirtoTiedosto->setToolTip(QStringLiteral("siirtotiedoston polku ja nimi, esim. a:\\siirto.zeb"));
    cmdSelaa = new forms::CommandButton(Frame1, QStringLiteral("cmdSelaa"));
    cmdSelaa->setCaption(QStringLiteral("&Selaa..."));
    cmdSelaa->move(4320, 1500, 1200, 375);
    // This call also sets cmdPeruuta through its last argument, so it must come before the
    // button's Click is connected below.
    cmdTuo = LuoSiirtopainikkeet(this, QStringLiteral("cmdTuo"), QStringLiteral("&Tuo"), cmdPeruuta);
    cmdSelaa->Click.connect(this, &frmSiirtoTuo::cmdSelaa_Click);
    cmdTuo->Click.connect(this, &frmSiirtoTuo::cmdTuo_Click);
    cmdPeruuta->Click.connect(this, &frmSiirtoTuo::cmdPeruuta_Click);
}

void frmSiirtoTuo::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmSiirtoTuo::cmdSelaa_Click()
{
    suojattu(4182, "frmSiirtoTuo", "cmdSelaa_Click", OsoitinPalautetaan, [this] {
        // The main window's common dialog, as the billing file commands use it.
        forms::CommonDialog dialogi(nullptr, QStringLiteral("CommonDialog1"));
        dialogi.InitDir = YritysKansio;
        dialogi.FileName.clear();
        dialogi.DialogTitle = QStringLiteral("Valitse tuotava siirtotiedosto");
        dialogi.Filter = QStringLiteral("*.zeb");
        dialogi.FilterIndex = 1;
        dialogi.DefaultExt = QStringLiteral("zeb");
        // Cancelling raises no error; it shows as an empty file name, and the path already in the
        // field is then kept.
        dialogi.CancelError = false;
        dialogi.ShowOpen();
        if (!dialogi.FileName.isEmpty())
            txtSiirtoTiedosto->setText(dialogi.FileName);
    });
}

void frmSiirtoTuo::cmdTuo_Click()
{
    suojattu(4183, "frmSiirtoTuo", "cmdTuo_Click", OsoitinPalautetaan, [this] {
        const QString tiedosto = txtSiirtoTiedosto->text();
        // Tested before the pointer changes and the entries are stored, so a mistyped path leaves
        // both as they were.
        if (!vb::fileExists(tiedosto)) {
            forms::MsgBox(QStringLiteral("Tiedostoa ") + tiedosto
                          + QStringLiteral(" ei ole olemassa. Syötä oikea siirtotiedoston polku ja nimi."));
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        // Stored before the import runs, so the entries are remembered even when the file is
        // refused.
        se_TallennaOletustekstit(tilatiedosto(), *this);
        bool tuotu = false;
        // The last branch takes delivery notes without asking their button, which relies on one of
        // the three being chosen.
        if (optLaskut->value())
            tuotu = TuoLaskutSiirtotiedostosta(tiedosto);
        else if (optTilaukset->value())
            tuotu = TuoTilauksetSiirtotiedostosta(tiedosto);
        else
            tuotu = TuoLahetteetSiirtotiedostosta(tiedosto);
        // Nothing imported (a refused file, one without documents of the
        // kind, an overlap not accepted): the window stays for another choice.
        if (tuotu)
            forms::Unload(this);
        // Uses no member of the window, which may have been unloaded just above.
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmSiirtoTuo::cmdPeruuta_Click()
{
    // The entries are not stored here, so changes made since the last started import are
    // forgotten.
    forms::Unload(this);
}

} // namespace kolvek
