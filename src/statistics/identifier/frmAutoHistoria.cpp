/*
 * Asks for the search values of the identifier report and remembers them in a file between uses.
 * The constructor builds the controls at fixed places and selects starting options, and Form_Load
 * then puts the saved values over them. OK saves the values and hides the form once both dates are
 * valid, while cancelling just hides it; unloading saves once more. The report reads the controls
 * directly from the hidden form and learns the outcome from Peruttu.
 */
#include "statistics/identifier/frmAutoHistoria.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/dates.h"
#include "shared/errors/virhesuoja.h"
#include "shared/settings/dialogitila.h"
#include "shared/state/ohjelmatila.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

namespace {

// The y is counted from the top of the frame, since the button is the frame's child.
forms::OptionButton* vaihtoehto(forms::Frame* kehys, const QString& nimi, const QString& teksti, int y)
{
    auto* o = new forms::OptionButton(kehys, nimi);
    o->setCaption(teksti);
    o->move(180, y, 2900, 285);
    return o;
}

// All frames share x 120 and width 3300, so they end at 3420 and leave room at the right for the
// buttons at 3600.
forms::Frame* kehys(forms::Form* ikkuna, const QString& nimi, const QString& otsikko, int y, int korkeus)
{
    auto* k = new forms::Frame(ikkuna, nimi);
    k->setCaption(otsikko);
    k->move(120, y, 3300, korkeus);
    return k;
}

} // namespace

frmAutoHistoria::frmAutoHistoria()
    : Form(QStringLiteral("frmAutoHistoria"))
{
    setCaption(QStringLiteral("Tunnuksen tuoterivit -tilasto"));
    lblAlku = SijoitettuSeloste(this, QStringLiteral("lblAlku"), QStringLiteral("&Alkaen päivästä"), 120, 120, 1700);
    txtAlku = SijoitettuKentta(this, QStringLiteral("txtAlku"), 1860, 120, 1560);
    lblAlkuEsim = SijoitettuSeloste(this, QStringLiteral("lblAlkuEsim"), QStringLiteral("esim. 1.5.2002"), 3540, 120,
                                    1500);
    lblLoppu = SijoitettuSeloste(this, QStringLiteral("lblLoppu"), QStringLiteral("päätt&yen päivään"), 120, 540, 1700);
    txtLoppu = SijoitettuKentta(this, QStringLiteral("txtLoppu"), 1860, 540, 1560);
    lblLoppuEsim = SijoitettuSeloste(this, QStringLiteral("lblLoppuEsim"), QStringLiteral("esim. 31.5.2002"), 3540,
                                     540, 1500);
    lblTunnus = SijoitettuSeloste(this, QStringLiteral("lblTunnus"), QStringLiteral("T&unnus on"), 120, 960, 1700);
    txtTunnus = SijoitettuKentta(this, QStringLiteral("txtTunnus"), 1860, 960, 3180);

    // The frames are stacked by hand with a gap of 90: this one ends at 1440 + 1140 = 2580 and the
    // next starts at 2670. Options are 270 apart, so the third, at 840 and 285 high, ends at 1125,
    // just inside the height of 1140. A further option means moving everything below.
    fraKentta = kehys(this, QStringLiteral("fraKentta"), QStringLiteral("Tunnus on kentässä"), 1440, 1140);
    optViitteenne = vaihtoehto(fraKentta, QStringLiteral("optViitteenne"), QStringLiteral("Viittee&nne"), 300);
    optViitteemme = vaihtoehto(fraKentta, QStringLiteral("optViitteemme"), QStringLiteral("Viittee&mme"), 570);
    optToimAsno =
        vaihtoehto(fraKentta, QStringLiteral("optToimAsno"), QStringLiteral("&Toimitusasiakasnumero"), 840);
    fraJarjestys = kehys(this, QStringLiteral("fraJarjestys"), QStringLiteral("Tapahtumien järjestys"), 2670, 870);
    optAsc = vaihtoehto(fraJarjestys, QStringLiteral("optAsc"), QStringLiteral("&vanhimmasta uusimpaan"), 300);
    optDesc = vaihtoehto(fraJarjestys, QStringLiteral("optDesc"), QStringLiteral("uu&simmasta vanhimpaan"), 570);
    fraTulostetaan = kehys(this, QStringLiteral("fraTulostetaan"), QStringLiteral("Tulostetaan"), 3630, 870);
    optRuudulle = vaihtoehto(fraTulostetaan, QStringLiteral("optRuudulle"), QStringLiteral("&ruudulle"), 300);
    optPaperille = vaihtoehto(fraTulostetaan, QStringLiteral("optPaperille"), QStringLiteral("pap&erille"), 570);
    lblOtsikko = SijoitettuSeloste(this, QStringLiteral("lblOtsikko"), QStringLiteral("Otsikko"), 120, 4620, 1700);
    txtOtsikko = SijoitettuKentta(this, QStringLiteral("txtOtsikko"), 1860, 4620, 3180);

    cmdOK = OKPainike(this);
    cmdPeruuta = PeruutaPainike(this);
    // The buttons end at 3600 + 1440 = 5040, in line with the identifier and title boxes (1860 +
    // 3180), and the window width of 5160 leaves a margin of 120.
    cmdOK->move(3600, 1500, 1440, 420);
    cmdPeruuta->move(3600, 2010, 1440, 420);
    cmdOK->Click.connect(this, &frmAutoHistoria::cmdOK_Click);
    cmdPeruuta->Click.connect(this, &frmAutoHistoria::cmdPeruuta_Click);
    setClientSize(5160, 5100);

    // One choice for each of the three frames, which are separate option groups. They hold until
    // Form_Load reads the file, and stay when there is none yet.
    optViitteenne->setValue(true);
    optDesc->setValue(true);
    optRuudulle->setValue(true);
}

// Reading and saving both take the path from here. The name is appended directly, so YritysKansio
// must end in a folder separator.
QString frmAutoHistoria::tilatiedosto() const
{
    return YritysKansio + QStringLiteral("autohist.oma");
}

void frmAutoHistoria::Form_Load()
{
    se_LueOletustekstit(tilatiedosto(), *this);
}

// Saves whatever the controls hold at that moment, also after cancelling. `cancel` is left
// untouched, so the unloading is not stopped.
void frmAutoHistoria::Form_Unload(int& cancel)
{
    (void)cancel;
    se_TallennaOletustekstit(tilatiedosto(), *this);
}

void frmAutoHistoria::cmdOK_Click()
{
    suojattu(22, "frmAutoHistoria", "cmdOK_Click", OsoitinEnnallaan, [this] {
        se_TallennaOletustekstit(tilatiedosto(), *this);
        Peruttu = 0;
        // Both texts must be dates because the report puts them into DateValue in its SQL.
        // Otherwise the form stays open after the message, with the entries in place for
        // correcting.
        if (vb::IsDate(txtAlku->text()) && vb::IsDate(txtLoppu->text()))
            Hide();
        else
            forms::MsgBox(QStringLiteral("Anna alkaen- ja päättyen-kohtiin päivämäärät"));
    });
}

// With -1 the report returns before it opens the database. The form is hidden rather than
// unloaded, because AutoHistoriaTilastoNyt still holds a reference to it.
void frmAutoHistoria::cmdPeruuta_Click()
{
    suojattu(23, "frmAutoHistoria", "cmdPeruuta_Click", OsoitinEnnallaan, [this] {
        Peruttu = -1;
        Hide();
    });
}

} // namespace kolvek
