#include "registers/cardfiles/tuotehinnat.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/error.h"
#include "shared/values/luvut.h"

namespace kolvek {

bool fe_OnkoTuotteenHinta(const QString& sarake)
{
    static const char* const Hinnat[] = {"Ostohinta", "Myyntihinta", "Myyntihinta2",
                                         "Myyntihinta3", "Myyty mk",   "Ostettu mk"};
    for (const char* hinta : Hinnat) {
        if (sarake.compare(QLatin1String(hinta), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString fe_HintojenRajaTeksti()
{
    return QStringLiteral("Tuotteen hinnat saavat olla enintään 922 337 203 685 477.");
}

QString fe_LiianSuuriHintaTeksti()
{
    return QStringLiteral("Liian suuri luku. ") + fe_HintojenRajaTeksti();
}

bool IlmoitaLiianSuuriHinta(const QString& sarake, const QString& teksti)
{
    if (!fe_OnkoTuotteenHinta(sarake) || fe_yleisvalRajoissa(teksti))
        return false;
    forms::MsgBox(fe_LiianSuuriHintaTeksti(), forms::vbExclamation);
    return true;
}

bool fe_TuotteenHintaRajoissa(const QString& sarake, const vb::Variant& arvo)
{
    if (!fe_OnkoTuotteenHinta(sarake) || arvo.isNull() || arvo.isEmpty())
        return true;
    if (arvo.isNumericType())
        return fe_RahamaaranRajoissa(arvo.number());
    return fe_yleisvalRajoissa(arvo.toStringOr()).has_value();
}

void se_TarkistaTuotteenHinta(const QString& sarake, const vb::Variant& arvo)
{
    if (!fe_TuotteenHintaRajoissa(sarake, arvo))
        vb::raise(6, fe_LiianSuuriHintaTeksti());
}

} // namespace kolvek
