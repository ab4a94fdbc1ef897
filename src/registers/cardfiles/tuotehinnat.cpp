/*
 * Keeps the prices, quantities and purchase totals of the card files within the range of a money
 * amount and words the refusal. The table Sarakkeet decides which columns are limited, and an
 * empty answer from fe_SarakkeenRajaTeksti means that a column is not. Typed text is checked by
 * IlmoitaLiianSuuriLuku, which shows a box, and card values by se_TarkistaKortinLuku, which raises
 * an error with the same words.
 */
#include "registers/cardfiles/tuotehinnat.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/error.h"
#include "shared/values/luvut.h"

namespace kolvek {

namespace {

// Starts with a blank because the subject is put before it. The figure is the whole part of the
// largest Currency value.
const QString Raja = QStringLiteral(" saavat olla enintään 922 337 203 685 477.");

// Chooses only the subject of the message; the limit is the same for all three.
enum class Laji { Hinta, Maara, Osto };

struct RajattuSarake {
    const char* nimi;
    Laji laji;
};

// Those of Tuotteet, then those of Asiakkaat.
const RajattuSarake Sarakkeet[] = {
    {"Ostohinta", Laji::Hinta},         {"Myyntihinta", Laji::Hinta},      {"Myyntihinta2", Laji::Hinta},
    {"Myyntihinta3", Laji::Hinta},      {"Myyty mk", Laji::Hinta},         {"Ostettu mk", Laji::Hinta},
    {"Myyty kpl", Laji::Maara},         {"Ostettu kpl", Laji::Maara},      {"Varastossa kpl", Laji::Maara},
    {"Tilauspiste kpl", Laji::Maara},   {"Tulossa kpl", Laji::Maara},      {"Menossa kpl", Laji::Maara},
    {"Laskuttamatta kpl", Laji::Maara}, {"Ostanut kpl", Laji::Osto},       {"Ostanut mk", Laji::Osto},
};

} // namespace

QString fe_HintojenRajaTeksti()
{
    return QStringLiteral("Tuotteen hinnat") + Raja;
}

QString fe_LiianSuuriHintaTeksti()
{
    return QStringLiteral("Liian suuri luku. ") + fe_HintojenRajaTeksti();
}

QString fe_SarakkeenRajaTeksti(const QString& sarake)
{
    for (const RajattuSarake& s : Sarakkeet) {
        // Case is ignored, so "OSTOHINTA" finds Ostohinta. The names in the table are plain ASCII,
        // as QLatin1String needs; one with an ä would have to be converted from UTF-8.
        if (sarake.compare(QLatin1String(s.nimi), Qt::CaseInsensitive) != 0)
            continue;
        switch (s.laji) {
        case Laji::Hinta:
            return fe_HintojenRajaTeksti();
        case Laji::Maara:
            return QStringLiteral("Tuotteen määrät") + Raja;
        case Laji::Osto:
            return QStringLiteral("Asiakkaan ostot") + Raja;
        }
    }
    return {};
}

bool fe_OnkoRahanRajoissaPidettava(const QString& sarake)
{
    return !fe_SarakkeenRajaTeksti(sarake).isEmpty();
}

QString fe_LiianSuuriLukuTeksti(const QString& sarake)
{
    return QStringLiteral("Liian suuri luku. ") + fe_SarakkeenRajaTeksti(sarake);
}

QString fe_EiLukuTeksti(const QString& sarake, const QString& teksti)
{
    return QStringLiteral("sarakkeeseen ") + sarake + QStringLiteral(" tuleva arvo \"") + teksti
           + QStringLiteral("\" ei ole luku");
}

bool IlmoitaLiianSuuriLuku(const QString& sarake, const QString& teksti)
{
    if (!fe_OnkoRahanRajoissaPidettava(sarake) || fe_yleisvalRajoissa(teksti))
        return false;
    forms::MsgBox(fe_LiianSuuriLukuTeksti(sarake), forms::vbExclamation);
    return true;
}

bool fe_KortinLukuRajoissa(const QString& sarake, const vb::Variant& arvo)
{
    // An unfilled field is within the limits, so a card may leave its numbers out.
    if (!fe_OnkoRahanRajoissaPidettava(sarake) || arvo.isNull() || arvo.isEmpty())
        return true;
    // A number is tested as it is; anything else is read as typed text is, so both checks draw the
    // limit alike.
    if (arvo.isNumericType())
        return fe_RahamaaranRajoissa(arvo.number());
    return fe_yleisvalRajoissa(arvo.toStringOr()).has_value();
}

void se_TarkistaKortinLuku(const QString& sarake, const vb::Variant& arvo)
{
    // 6 is the runtime's overflow error.
    if (!fe_KortinLukuRajoissa(sarake, arvo))
        vb::raise(6, fe_LiianSuuriLukuTeksti(sarake));
}

} // namespace kolvek
