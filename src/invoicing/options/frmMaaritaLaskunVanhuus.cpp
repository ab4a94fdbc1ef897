/*
 * A tick box and a number of days kept in aikaraja.oma, with loading, saving and closing inherited
 * from Asetusdialogi.
 */
#include "invoicing/options/frmMaaritaLaskunVanhuus.h"

#include "platform/forms/basiccontrols.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

frmMaaritaLaskunVanhuus::frmMaaritaLaskunVanhuus()
    : Asetusdialogi(QStringLiteral("frmMaaritaLaskunVanhuus"),
                    QStringLiteral("Määritä huomautus vanhasta laskunpäivästä"), QStringLiteral("aikaraja.oma"))
{
    chkHuomautetaan = valintaruutu(this, QStringLiteral("chkHuomautetaan"),
                                   QStringLiteral("&Huomautetaan, jos laskunpäivä enemmän kuin"), 240, 240, 4200);
    // The field sits inside the sentence: it starts 60 past the end of the tick box (240 + 4200 =
    // 4440), and lblPaivaa carries on the text below. The days are not checked here.
    txtAikaraja = SijoitettuKentta(this, QStringLiteral("txtAikaraja"), 4500, 233, 615);
    lblPaivaa = seloste(this, QStringLiteral("lblPaivaa"),
                        QStringLiteral("päivää vanhempi kuin koneen kalenterin päivämäärä"), 540, 660, 5000);
    sijoitaPainikkeet(5760, 1620);
}

void NaytaMaaritaLaskunVanhuusNyt()
{
    forms::get<frmMaaritaLaskunVanhuus>().Show(forms::vbModal);
}

} // namespace kolvek
