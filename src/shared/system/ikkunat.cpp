/*
 * Places windows and controls, runs the colour choice, unloads child windows and drives the status
 * window. Both stretching functions go through venyta and differ only in the space kept below.
 * Hiding the status window is the same call as showing it, with both texts empty.
 */
#include "shared/system/ikkunat.h"

#include "platform/forms/application.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "shared/errors/virhesuoja.h"
#include "shared/system/frmKerro.h"

namespace kolvek {

namespace {

void venyta(forms::Control& c, forms::Form& ikkuna, int alavara)
{
    // The control keeps its top left corner; only its size follows the window. In a window 6000
    // high, a control at top 1000 with 420 kept free becomes 4580 high.
    const int leveys = ikkuna.scaleWidth() - c.left();
    const int korkeus = ikkuna.scaleHeight() - c.top();
    if (leveys - alavara > 0 && korkeus - alavara > 0)
        c.move(c.left(), c.top(), leveys, korkeus - alavara);
}

} // namespace

void se_KeskitaLomake(forms::Form& ikkuna)
{
    ikkuna.setLeft((forms::screenWidth() - ikkuna.width()) / 2);
    ikkuna.setTop((forms::screenHeight() - ikkuna.height()) / 2);
}

void se_VenytaReunoihin(forms::Control& kontrolli, forms::Form& ikkuna)
{
    venyta(kontrolli, ikkuna, 0);
}

void se_VenytaReunoihin2(forms::Control& kontrolli, forms::Form& ikkuna)
{
    venyta(kontrolli, ikkuna, 420);
}

QString fe_KontrollinIndeksi(const forms::Control& kontrolli)
{
    return kontrolli.inArray() ? QString::number(kontrolli.index()) : QString();
}

void se_ValitseVari(forms::CommonDialog& variDialogi, forms::TextBox& tekstikentta)
{
    suojattu(9568, "EuroBasYhteinen", "se_ValitseVari", OsoitinPalautetaan, [&] {
        // CancelError turns Cancel into the error cdlCancel, which sietaen accepts and reports as
        // a non-zero result, so the box keeps its colour.
        variDialogi.CancelError = true;
        variDialogi.Color = tekstikentta.backColor();
        variDialogi.Flags = forms::cdlCCRGBInit | forms::cdlCCPreventFullOpen;
        if (sietaen({forms::cdlCancel}, [&] { variDialogi.ShowColor(); }) != 0)
            return;
        tekstikentta.setBackColor(variDialogi.Color);
    });
}

void se_UnloadMDIchildren()
{
    kasitellen([] {
        // The first loaded window is never examined (the main window).
        int i = 1;
        // The size is read again on each pass because unloading shortens the list. After a
        // successful unload i stays put, since the next window has moved into that position.
        while (i < forms::loadedForms().size()) {
            forms::Form* f = forms::loadedForms().at(i);
            // A child that refuses to unload stays in the list: step over it
            // rather than asking it again forever.
            if (!(f->isMdiChild() && forms::Unload(f)))
                ++i;
        }
    }, [] {
        // A window without the property is no child to unload.
        if (vb::Err().Number == 438)
            return;
        raportoi(2999, "euro", "se_UnloadMDIchildren", OsoitinPalautetaan);
    });
}

void se_naytakerro(const QString& teksti, const QString& otsikko)
{
    if (teksti.isEmpty() && otsikko.isEmpty()) {
        if (forms::findForm(QStringLiteral("frmKerro")))
            forms::get<frmKerro>().Hide();
    } else {
        frmKerro& kerro = forms::get<frmKerro>();
        kerro.setCaption(otsikko);
        kerro.lblTeksti->setCaption(teksti);
        kerro.Show(forms::vbModeless);
    }
    // A long operation doesn't return to the event loop, so pending painting is handled here.
    // Other waiting events run too, so callers must expect their handlers to be entered.
    forms::DoEvents();
}

void se_piilotakerro()
{
    se_naytakerro(QString(), QString());
}

} // namespace kolvek
