/*
 * Tests a VAT percent against the rates of the settings and words the message about one that
 * matches none of them. The list is built anew through Perustieto for every test and every
 * message.
 */
#include "registers/cardfiles/alvkannat.h"

#include "platform/forms/msgbox.h"
#include "platform/runtime/text.h"
#include "shared/values/luvut.h"
#include "shell/settings/perustiedot.h"

#include <QStringList>

namespace kolvek {

namespace {

// The rates of the classes in use as the settings write them, 0 last.
QStringList kannat()
{
    QStringList tulos;
    for (int n = 1; n <= 4; ++n) {
        const QString kanta = vb::Trim(Perustieto(QStringLiteral("KANTA") + QString::number(n)));
        if (!kanta.isEmpty())
            tulos << kanta;
    }
    tulos << QStringLiteral("0");
    return tulos;
}

} // namespace

bool fe_AlvKannassa(double prosentti)
{
    for (const QString& kanta : kannat()) {
        if (yleisVal(kanta) == prosentti)
            return true;
    }
    return false;
}

QString fe_AlvKannatonTeksti(const QString& kohde, const QString& prosentti, const QString& seuraus)
{
    QStringList luettelo = kannat();
    // The fixed 0 guarantees an entry to take. With rates 24 and 14 in use the message lists "24,
    // 14 ja 0", and with none in use just "0".
    const QString viimeinen = luettelo.takeLast();
    return kohde + QStringLiteral(" ALV-prosentti ") + QString(prosentti).replace(u'.', u',')
           + QStringLiteral(" ei kuulu mihinkään ALV-kantaan") + seuraus + QStringLiteral(".\nALV-kannat ovat ")
           + (luettelo.isEmpty() ? viimeinen : luettelo.join(QStringLiteral(", ")) + QStringLiteral(" ja ") + viimeinen)
           + QStringLiteral(" %. Lisää ALV-kanta valitsemalla Määritä|Perustiedot.");
}

bool IlmoitaKannatonAlv(const QString& kohde, const QString& teksti)
{
    if (vb::Trim(teksti).isEmpty())
        return false;
    const double prosentti = fe_yleisval(teksti);
    if (fe_AlvKannassa(prosentti))
        return false;
    forms::MsgBox(fe_AlvKannatonTeksti(kohde, LukuTekstina(prosentti)), forms::vbExclamation);
    return true;
}

} // namespace kolvek
