/*
 * Builds the dialog for the journal of gross sums by VAT rate, with one sales account box for each
 * of six rate classes, and ties its events to the shared journal dialog handlers. Activation
 * refreshes the rate captions and loads the saved state. After the dialog is hidden,
 * fe_KuunBruttoAsetukset reads the period, voucher and account boxes from it.
 */
#include "journals/invoicing/frmLaskutusPvkKuunBrutto.h"

#include "journals/database/pvkdialogi.h"
#include "journals/invoicing/laskupvkkentat.h"
#include "platform/forms/basiccontrols.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

constexpr int Leveys = 6360;
constexpr int RivinVali = 375;
constexpr int TaulukonAlku = 1500;

} // namespace

// Put together at each call from the current company folder. Loading and saving both go through
// it, so they meet in the same file.
QString fe_LaskutusPvkKuunBruttoTiedosto()
{
    return YritysKansio + QStringLiteral("laskpvkb.oma");
}

frmLaskutusPvkKuunBrutto::frmLaskutusPvkKuunBrutto() : Form(QStringLiteral("frmLaskutusPvkKuunBrutto"))
{
    setCaption(QStringLiteral("Laskutuspäiväkirja jakson bruttosummin"));
    const LaskuPvkYlarivit ylarivit = LuoLaskuPvkYlarivit(this);
    txtAlkaen = ylarivit.alkaen;
    txtPaattyen = ylarivit.paattyen;
    txtEkaTosno = ylarivit.ekaTosno;
    txtTositelaji = ylarivit.tositelaji;

    SijoitettuSeloste(this, QStringLiteral("lblVerokanta"), QStringLiteral("Verokanta"), 240, 1140, 1200);
    SijoitettuSeloste(this, QStringLiteral("lblAMB"), QStringLiteral("myyntitili (brutto, AMB)"), 1500, 1140, 2400);
    // The row index carries meaning beyond the layout: 0 to 3 are the rates KANTA1 to KANTA4, 4 is
    // the zero rate and 5 is tax-free. TaytaKuunBrutto takes its sums in this same order, so rows
    // must not be reordered here alone.
    for (int i = 0; i < 6; ++i) {
        const int y = TaulukonAlku + i * RivinVali;
        Label8.create(i, this)->move(240, y + 60, 1200, 255);
        txtAMBtili.create(i, this)->move(1500, y, 1500, KentanKorkeus);
    }
    Label8(4)->setCaption(QStringLiteral("0"));
    Label8(5)->setCaption(QStringLiteral("veroton"));

    const int tili = TaulukonAlku + 6 * RivinVali + 120;
    SijoitettuSeloste(this, QStringLiteral("lblMyyntisaamistili"), QStringLiteral("Myyntisaamiset -tili"), 240, tili,
                      1900);
    txtMyyntisaamistili = SijoitettuKentta(this, QStringLiteral("txtMyyntisaamistili"), 2150, tili, 1100);
    const int polku = tili + 540;
    const LaskuPvkAlarivit alarivit = LuoLaskuPvkAlarivit(this, polku, Leveys);
    txtPolku = alarivit.polku;
    cmdOK = alarivit.ok;
    cmdPeruuta = alarivit.peruuta;
    // The height follows from the last row: the accounts are at 3870 and the path at 4410, which
    // gives 5790. That is why the size is set only after the rows have been placed.
    setClientSize(Leveys, polku + 1380);

    txtAlkaen->LostFocus.connect(this, &frmLaskutusPvkKuunBrutto::txtAlkaen_LostFocus);
    txtPaattyen->LostFocus.connect(this, &frmLaskutusPvkKuunBrutto::txtPaattyen_LostFocus);
    cmdOK->Click.connect(this, &frmLaskutusPvkKuunBrutto::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmLaskutusPvkKuunBrutto::cmdPeruuta_Click);
}

// Label k - 1 shows rate k, so KANTA4 lands on label 3. No default accounts are filled in here:
// the boxes hold what the settings file or the user gives.
void frmLaskutusPvkKuunBrutto::Form_Activate()
{
    for (int k = 1; k <= 4; ++k)
        Label8(k - 1)->setCaption(QString::number(k) + QStringLiteral(":  ")
                                  + Perustieto(QStringLiteral("KANTA") + QString::number(k)) + u'%');
    LueLaskuPvkDialogi(*this, *txtPolku, fe_LaskutusPvkKuunBruttoTiedosto());
}

void frmLaskutusPvkKuunBrutto::txtAlkaen_LostFocus()
{
    PvkPaivaPoistuu(*txtAlkaen);
}

void frmLaskutusPvkKuunBrutto::txtPaattyen_LostFocus()
{
    PvkPaivaPoistuu(*txtPaattyen);
}

// Neither optional function is passed, so the state is saved by se_TallennaOletustekstit, with the
// first voucher number just as it stands in the box.
void frmLaskutusPvkKuunBrutto::cmdOK_Click()
{
    PvkDialogiOK(*this, *txtAlkaen, *txtPaattyen, fe_LaskutusPvkKuunBruttoTiedosto());
}

void frmLaskutusPvkKuunBrutto::cmdPeruuta_Click()
{
    PvkDialogiPeruuta(*this);
}

} // namespace kolvek
