/*
 * Dialog for choosing, editing or copying the layout template used for direct-debit customers'
 * invoices. Its settings live in one file in the company folder: Form_Load reads them into the
 * controls and cmdTallenna_Click writes them back, so what the other buttons put in the text box
 * is not stored until the user saves. The dialog is opened through a hook that
 * se_KytkeSuoraveloitusLomake has to fill first.
 */
#include "einvoicing/directdebittemplate/frmMaaritaSuoraveloitusLomake.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/error.h"
#include "platform/runtime/files.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/settings/yrityspolut.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/tiedostodialogit.h"
#include "shared/system/tiedostot.h"
#include "shell/settings/perustiedot.h"

#include <QFile>

namespace kolvek {

namespace {

QString tilatiedosto()
{
    // Put together at each call, so it follows YritysKansio if that changes. Loading and saving
    // both use it and so stay on the same file.
    return YritysKansio + QStringLiteral("svlomake.oma");
}

forms::CommandButton* painike(forms::Form* f, const char* nimi, const QString& teksti, int x, int y, int leveys)
{
    // The button is created with the form as its parent; nothing here deletes it.
    auto* b = new forms::CommandButton(f, QString::fromLatin1(nimi));
    b->setCaption(teksti);
    b->move(x, y, leveys, 420);
    return b;
}

} // namespace

frmMaaritaSuoraveloitusLomake::frmMaaritaSuoraveloitusLomake()
    : Form(QStringLiteral("frmMaaritaSuoraveloitusLomake"))
{
    setCaption(QStringLiteral("Suoraveloituksen laskulomakesovituksen määrittäminen"));
    // The right edge of the controls is 8280, 120 short of the width (7020 + 1260, 6900 + 1380).
    // The bottom buttons end at 3600 + 420 = 4020 of the 4200.
    setClientSize(8400, 4200);
    chkSvLomake = new forms::CheckBox(this, QStringLiteral("chkSvLomake"));
    chkSvLomake->setCaption(
        QStringLiteral("Suoraveloitusasiakkaille käytetään omaa alla määritettyä lomakesovitusta"));
    chkSvLomake->move(120, 160, 8160, 285);
    txtSvLomake = new forms::TextBox(this, QStringLiteral("txtSvLomake"));
    se_MerkitseYrityspoluksi(*txtSvLomake);
    txtSvLomake->move(120, 560, 5400, 315);
    cmdValitse = painike(this, "cmdValitse", QStringLiteral("&Valitse"), 5640, 510, 1260);
    cmdMuokkaa = painike(this, "cmdMuokkaa", QStringLiteral("&Muokkaa"), 7020, 510, 1260);
    cmdKopioi = painike(this, "cmdKopioi",
                        QStringLiteral("Kopioi nykyinen laskulomake suoraveloituslomakkeeksi ja siirry muokkaamaan sitä"),
                        120, 1080, 8160);
    lblVinkki = new forms::Label(this, QStringLiteral("lblVinkki"));
    lblVinkki->setCaption(
        QStringLiteral("Vinkki: Asiakaskortiston laskutusosoite kenttään määritetään suoraveloitusasiakkaille "
                       "pankkitilin numero. Jos asiakkaalla on laskutusosoitekentässä määritetty pankkitilinnumero, "
                       "laskua tulostettaessa käytetään tässä määritettyä lomakesovitusta"));
    lblVinkki->setWordWrap(true);
    lblVinkki->move(120, 1680, 8160, 1200);
    cmdTallenna = painike(this, "cmdTallenna", QStringLiteral("&Tallenna"), 5400, 3600, 1380);
    // Enter saves and Esc cancels, through the default and cancel roles.
    cmdTallenna->setDefault(true);
    cmdPeruuta = painike(this, "cmdPeruuta", QStringLiteral("&Peruuta"), 6900, 3600, 1380);
    cmdPeruuta->setCancel(true);
    CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));

    cmdValitse->Click.connect(this, &frmMaaritaSuoraveloitusLomake::cmdValitse_Click);
    cmdMuokkaa->Click.connect(this, &frmMaaritaSuoraveloitusLomake::cmdMuokkaa_Click);
    cmdKopioi->Click.connect(this, &frmMaaritaSuoraveloitusLomake::cmdKopioi_Click);
    cmdTallenna->Click.connect(this, &frmMaaritaSuoraveloitusLomake::cmdTallenna_Click);
    cmdPeruuta->Click.connect(this, &frmMaaritaSuoraveloitusLomake::cmdPeruuta_Click);
}

void frmMaaritaSuoraveloitusLomake::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

void frmMaaritaSuoraveloitusLomake::cmdValitse_Click()
{
    se_ValitseSovitus(*CommonDialog1, *txtSvLomake, YritysKansio,
                      QStringLiteral("Valitse suoraveloituslaskussa käytettävä lomakesovitus"));
}

void frmMaaritaSuoraveloitusLomake::cmdMuokkaa_Click()
{
    // Opens what the box holds at the moment, saved or not.
    se_MuokkaaSovitus(txtSvLomake->text());
}

void frmMaaritaSuoraveloitusLomake::cmdKopioi_Click()
{
    suojattu(2345, "frmMaaritaSuoraveloituslomake", "cmdKopioi", OsoitinPalautetaan, [&] {
        // The path goes through fe_Verkkolomakesovitus before the test, so the existence check and
        // the copy work on the same file.
        QString lahde = Perustieto(QStringLiteral("LOMAKESOVITUS"));
        fe_Verkkolomakesovitus(lahde);
        if (!fe_OnkoTiedosto(lahde)) {
            forms::MsgBox(QStringLiteral("Laskulomakesovitusta ") + lahde + QStringLiteral(" ei löydy"),
                          forms::vbOKOnly, QStringLiteral("Ei voi kopioida"));
            // Leaves just the guarded block; the text box keeps its earlier path.
            return;
        }
        const QString kopio = fe_VapaaSuoraveloLomake();
        // A failed copy raises here, so the box is not pointed at a file that was not written and
        // the editor is not opened.
        if (!vb::copyFile(lahde, kopio, true))
            vb::raise(75, QStringLiteral("Tiedostoa ") + kopio + QStringLiteral(" ei voitu kirjoittaa."));
        // The original layout stays as it is, since the editor gets the copy. The new path is kept
        // for later only if the user saves the dialog.
        txtSvLomake->setText(kopio);
        se_MuokkaaSovitus(kopio);
    });
}

void frmMaaritaSuoraveloitusLomake::cmdTallenna_Click()
{
    // Written before hiding, while the controls still hold the values to be saved.
    se_TallennaOletustekstit(tilatiedosto(), *this);
    Hide();
}

void frmMaaritaSuoraveloitusLomake::cmdPeruuta_Click()
{
    // Nothing is written to the settings. A template already copied by cmdKopioi_Click stays in
    // the company folder.
    forms::Unload(this);
}

QString fe_VapaaSuoraveloLomake()
{
    // With suoravelo1.lom and suoravelo3.lom present the answer is suoravelo2.lom: gaps are filled
    // first. The name is not reserved, so the caller should create the file at once.
    for (int n = 1;; ++n) {
        const QString polku = YritysKansio + QStringLiteral("suoravelo") + QString::number(n) + QStringLiteral(".lom");
        if (!fe_OnkoTiedosto(polku))
            return polku;
    }
}

void NaytaMaaritaSuoraveloitusLomakeNyt()
{
    forms::get<frmMaaritaSuoraveloitusLomake>().Show();
}

void se_KytkeSuoraveloitusLomake()
{
    // Code elsewhere can open the dialog through the hook without including this form; it works
    // after this call has been made.
    NaytaMaaritaSuoraveloitusLomake.aseta([] { NaytaMaaritaSuoraveloitusLomakeNyt(); });
}

} // namespace kolvek
