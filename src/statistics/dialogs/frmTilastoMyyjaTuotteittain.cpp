#include "statistics/dialogs/frmTilastoMyyjaTuotteittain.h"

#include "statistics/dialogs/frmVinkkiTuoteryhma.h"

namespace kolvek {

frmTilastoMyyjaTuotteittain::frmTilastoMyyjaTuotteittain()
    : MyyjaDialogi(QStringLiteral("frmTilastoMyyjaTuotteittain"), QStringLiteral("Myyjän myynti tuotteittain"),
                   QStringLiteral("tilmyytu.oma"))
{
    fraTuotteet = uusiKehys(QStringLiteral("fraTuotteet"), QStringLiteral("Tuotteet"), 0, 1380);
    optKaikkiTuotteet = vaihtoehto(fraTuotteet, QStringLiteral("optKaikkiTuotteet"), QStringLiteral("kaikki"), 300, 1500);
    optTuoteryhma = vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhma"), QStringLiteral("tuoteryhmä"), 660, 1260);
    txtTuoteryhma = kentta(fraTuotteet, QStringLiteral("txtTuoteryhma"), 1440, 660, 1380);
    optTuoteryhmittain =
        vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhmittain"), QStringLiteral("tuoteryhmittäin"), 1000);
    cmdVinkki = new forms::CommandButton(fraTuotteet, QStringLiteral("cmdVinkki"));
    cmdVinkki->setCaption(QStringLiteral("Vinkki"));
    cmdVinkki->move(1920, 240, 900, 330);
    // The hint helps here as much as in the other product dialogs.
    cmdVinkki->Click += &NaytaTuoteryhmaVinkki;
    luoMyyjakehys();
    viimeistele();
    optKaikkiTuotteet->setValue(true);
    optYksiMyyja->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
