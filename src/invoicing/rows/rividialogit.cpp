/*
 * Helpers for the option dialogs: one breaks a check box caption into lines by measuring the words
 * in the box's own font, the other decides whether OK may go on. The check tells the user itself
 * what is wrong, so a caller has only to return on false.
 */
#include "invoicing/rows/rividialogit.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/text.h"
#include "shared/values/luvut.h"

#include <QFontMetrics>
#include <QStyle>

namespace kolvek {

void RivitaSeloste(forms::CheckBox* ruutu, const QString& teksti)
{
    // Room left of the text for the box itself and its gap.
    const int tila = ruutu->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                     ruutu->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 6;
    // Qt's own width in pixels, the unit in which the font metrics measure.
    const int leveys = ruutu->QWidget::width() - tila;
    const QFontMetrics mitat(ruutu->font());
    QStringList rivit;
    QString rivi;
    for (const QString& sana : teksti.split(QLatin1Char(' '))) {
        const QString pidempi = rivi.isEmpty() ? sana : rivi + QLatin1Char(' ') + sana;
        // A word wider than the box still gets a line of its own, since an empty line takes any
        // word.
        if (!rivi.isEmpty() && mitat.horizontalAdvance(pidempi) > leveys) {
            rivit << rivi;
            rivi = sana;
        } else {
            rivi = pidempi;
        }
    }
    rivit << rivi;
    ruutu->setCaption(rivit.join(QLatin1Char('\n')));
}

bool DesimaalitJaKenttaKelpaavat(forms::TextBox* desimaalit, bool rastittu, const QString& kentta,
                                  const QString& kentatonViesti)
{
    // Int rounds down, so a value of 15.5 passes and 16 is cut to 15.
    if (vb::Int(fe_yleisval(desimaalit->text())) > 15) {
        forms::MsgBox(QStringLiteral("Suurin sallittu desimaalien määrän määritys on 15."));
        desimaalit->setText(QStringLiteral("15"));
        return false;
    }
    if (rastittu && vb::Trim(kentta).isEmpty()) {
        forms::MsgBox(kentatonViesti);
        return false;
    }
    return true;
}

} // namespace kolvek
