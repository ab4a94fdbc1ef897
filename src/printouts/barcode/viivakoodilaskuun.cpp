#include "printouts/barcode/viivakoodilaskuun.h"

#include "platform/printer/printerobject.h"
#include "printouts/documents/laskuntulostus.h"
#include "shared/errors/virhesuoja.h"
#include "shared/printing/pankkiviivakooditulostus.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"
#include "shared/values/code128.h"
#include "shared/values/luvut.h"
#include "shared/values/pankkiviivakoodi.h"
#include "shell/settings/perustiedot.h"

namespace kolvek {

namespace {

// Read key by key at every barcode: the dialog may have changed it.
QString asetus(const char* avain)
{
    return fe_LueIni(YritysKansio + QStringLiteral("viivakdi.oma"), QString(), QString::fromLatin1(avain));
}

QString otsikkorivi(int rivi)
{
    return Ots1Tiedot[rivi][1].toStringOr();
}

// The pattern of the document in the window; "" when there is no barcode.
// A cash-discount date leaves out the amount and the due date. A page
// printed in markkas still has the euros billed in its barcode.
QString laskunKuvio()
{
    const bool kassaAle = !otsikkorivi(7).isEmpty();
    const std::optional<QString> eurot = MarkkasivunEurot();
    const double summa = fe_yleisval(eurot ? *eurot : SummaTiedot[5][1].toStringOr());
    // The barcode's version digit follows the unit: the company's own here.
    struct Yksikko {
        QString ennen = YrityksenRahayksikko;
        ~Yksikko() { YrityksenRahayksikko = ennen; }
    } palautus;
    if (eurot)
        YrityksenRahayksikko = QStringLiteral("EURO");
    const QString teksti = fe_PankkiviivakoodiTeksti(Perustieto(QStringLiteral("PANKKI1")), otsikkorivi(4),
                                                     kassaAle ? 0.0 : summa, kassaAle ? QString() : otsikkorivi(3));
    return fe_Code128Kuvio(teksti);
}

} // namespace

void ViivakoodiLaskuunNyt(int tapa)
{
    suojattu(4076, "frmLasku", "ViivakoodiLaskuun", OsoitinEnnallaan, [&] {
        if (asetus("chkViivakoodi") != QLatin1String("1") && tapa <= 0)
            return;
        const QString kuvio = laskunKuvio();
        const double x = fe_yleisval(asetus("txtViivakoodiX"));
        const double y = fe_yleisval(asetus("txtViivakoodiY"));
        if (asetus("chkYhteensopiva") == QLatin1String("1")) {
            se_TulostaViivatCm(kuvio, x, y, 0, 0);
        } else {
            double korkeus = 0;
            se_TulostaViivat(kuvio, x, y, korkeus);
        }
    });
}

void ViivakoodiLaskuun3ps(int tilisiirtoPaikka)
{
    suojattu(4076, "frmLasku", "ViivakoodiLaskuun3ps", OsoitinEnnallaan, [&] {
        if (asetus("chkViivakoodi") != QLatin1String("1"))
            return;
        const QString kuvio = laskunKuvio();
        const double x = fe_yleisval(asetus("txtViivakoodiX"));
        printer::PrinterObject& p = printer::Printer();
        p.setScaleMode(printer::vbMillimeters);
        const double paikanKorkeus = p.ScaleHeight() / 3;
        PiirraViivakoodi(kuvio, x, (tilisiirtoPaikka * paikanKorkeus - 15) / 10, 0, 0);
    });
}

void se_KytkeViivakoodi()
{
    ViivakoodiLaskuun.aseta(&ViivakoodiLaskuunNyt);
}

} // namespace kolvek
