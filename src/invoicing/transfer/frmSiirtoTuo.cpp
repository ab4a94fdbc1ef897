#include "invoicing/transfer/frmSiirtoTuo.h"

#include "invoicing/transfer/siirtotietokanta.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/screen.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

QString tilatiedosto()
{
    return YritysKansio + QStringLiteral("siirtuo.oma");
}

} // namespace

frmSiirtoTuo::frmSiirtoTuo() : Form(QStringLiteral("frmSiirtoTuo"))
{
    setCaption(QStringLiteral("Tuo siirtotiedostosta"));
    setClientSize(6000, 2880);
    Frame1 = new forms::Frame(this, QStringLiteral("Frame1"));
    Frame1->setCaption(QStringLiteral("Tuo siirtotiedostosta..."));
    Frame1->move(120, 120, 5760, 2040);
    optLaskut = new forms::OptionButton(Frame1, QStringLiteral("optLaskut"));
    optLaskut->setCaption(QStringLiteral("laskut"));
    optLaskut->move(240, 330, 1500, 300);
    optLaskut->setValue(true);
    optTilaukset = new forms::OptionButton(Frame1, QStringLiteral("optTilaukset"));
    optTilaukset->setCaption(QStringLiteral("tilaukset"));
    optTilaukset->move(240, 690, 1500, 300);
    optLahetteet = new forms::OptionButton(Frame1, QStringLiteral("optLahetteet"));
    optLahetteet->setCaption(QStringLiteral("lähetteet"));
    optLahetteet->move(240, 1050, 1500, 300);
    txtSiirtoTiedosto = SijoitettuKentta(Frame1, QStringLiteral("txtSiirtoTiedosto"), 240, 1530, 3960);
    txtSiirtoTiedosto->setToolTip(QStringLiteral("siirtotiedoston polku ja nimi, esim. a:\\siirto.zeb"));
    cmdSelaa = new forms::CommandButton(Frame1, QStringLiteral("cmdSelaa"));
    cmdSelaa->setCaption(QStringLiteral("&Selaa..."));
    cmdSelaa->move(4320, 1500, 1200, 375);
    cmdTuo = new forms::CommandButton(this, QStringLiteral("cmdTuo"));
    cmdTuo->setCaption(QStringLiteral("&Tuo"));
    cmdTuo->setDefault(true);
    cmdTuo->move(3240, 2340, 1200, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(4680, 2340, 1200, 420);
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
        if (!vb::fileExists(tiedosto)) {
            forms::MsgBox(QStringLiteral("Tiedostoa ") + tiedosto
                          + QStringLiteral(" ei ole olemassa. Syötä oikea siirtotiedoston polku ja nimi."));
            return;
        }
        forms::setMousePointer(forms::vbHourglass);
        se_TallennaOletustekstit(tilatiedosto(), *this);
        if (optLaskut->value())
            TuoLaskutSiirtotiedostosta(tiedosto);
        else if (optTilaukset->value())
            TuoTilauksetSiirtotiedostosta(tiedosto);
        else
            TuoLahetteetSiirtotiedostosta(tiedosto);
        forms::Unload(this);
        forms::setMousePointer(forms::vbDefault);
    });
}

void frmSiirtoTuo::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
