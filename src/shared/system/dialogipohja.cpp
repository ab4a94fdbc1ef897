/*
 * Builds the shared pieces of the dialogs in two styles. Layout-based dialogs take a column from
 * DialoginPalsta, add their rows and finish with LisaaPainikerivi; the others place fields and
 * labels at fixed twip positions.
 */
#include "shared/system/dialogipohja.h"

#include "platform/forms/basiccontrols.h"
#include "platform/forms/form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kolvek {

forms::CommandButton* OKPainike(forms::Form* ikkuna)
{
    auto* b = new forms::CommandButton(ikkuna, QStringLiteral("cmdOK"));
    b->setCaption(QStringLiteral("&OK"));
    b->setDefault(true);
    return b;
}

forms::CommandButton* PeruutaPainike(forms::Form* ikkuna)
{
    auto* b = new forms::CommandButton(ikkuna, QStringLiteral("cmdPeruuta"));
    b->setCaption(QStringLiteral("&Peruuta"));
    b->setCancel(true);
    return b;
}

QVBoxLayout* DialoginPalsta(forms::Form* ikkuna)
{
    auto* palsta = new QVBoxLayout(ikkuna->client());
    palsta->setContentsMargins(14, 14, 14, 14);
    palsta->setSpacing(8);
    return palsta;
}

void LisaaPainikerivi(QVBoxLayout* palsta, std::initializer_list<QWidget*> painikkeet)
{
    auto* rivi = new QHBoxLayout;
    // The stretch comes before the buttons and takes up the spare width, which pushes them to the
    // right edge in the order given.
    rivi->addStretch(1);
    for (QWidget* p : painikkeet)
        rivi->addWidget(p);
    palsta->addLayout(rivi);
}

forms::TextBox* SijoitettuKentta(QWidget* sivu, const QString& nimi, int x, int y, int leveys)
{
    auto* t = new forms::TextBox(sivu, nimi);
    t->move(x, y, leveys, KentanKorkeus);
    return t;
}

forms::Label* SijoitettuSeloste(QWidget* sivu, const QString& nimi, const QString& teksti, int x, int y, int leveys)
{
    auto* l = new forms::Label(sivu, nimi);
    l->setCaption(teksti);
    // The offset and height add up to the box height, 60 + 255 = 315, so label and box end level:
    // at y = 600 both end at 915.
    l->move(x, y + 60, leveys, 255);
    return l;
}

} // namespace kolvek
