/*
 * Rounds amounts by way of text: KiinteaDesimaalimuoto writes the value with the wanted number of
 * decimals and the text is read back as a number. Only ViisiSenttia works by arithmetic, in
 * twentieths.
 */
#include "shared/values/pyoristys.h"

#include "platform/runtime/numbers.h"
#include "shared/errors/virhesuoja.h"
#include "shared/values/luvut.h"

namespace kolvek {

double KaksDes(double luku)
{
    return arvoSuojattu(5012, "LsLaskunSyotto", "KaksDes", OsoitinPalautetaan, 0.0,
                        [&] { return yleisVal(KiinteaDesimaalimuoto(luku, 2)); });
}

double YksDes(double luku)
{
    return arvoSuojattu(5011, "LsLaskunSyotto", "YksDes", OsoitinPalautetaan, 0.0,
                        [&] { return yleisVal(KiinteaDesimaalimuoto(luku, 1)); });
}

double NeljaDes(double luku)
{
    return arvoSuojattu(5005, "LsLaskunSyotto", "NeljaDes", OsoitinPalautetaan, 0.0,
                        [&] { return yleisVal(KiinteaDesimaalimuoto(luku, 4)); });
}

double fe_KaksDes(double luku)
{
    return arvoSuojattu(1232, "EuroBasYht2", "fe_KaksDes", OsoitinPalautetaan, 0.0,
                        [&] { return fe_yleisval(KiinteaDesimaalimuoto(luku, 2)); });
}

double ViisiSenttia(double luku)
{
    return arvoSuojattu(5999, "LsLaskunSyotto", "ViisiSenttia", OsoitinPalautetaan, 0.0, [&] {
        // Int rounds down and Fix rounds towards zero, so each sign has its own branch: 1.13 gives
        // Int(23.1) / 20 = 1.15 and -1.13 gives Fix(-23.1) / 20 = -1.15.
        if (luku >= 0)
            return vb::Int(20 * luku + 0.5) / 20;
        return vb::Fix(20 * luku - 0.5) / 20;
    });
}

} // namespace kolvek
