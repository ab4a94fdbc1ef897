/*
 * Builds the dialog that combines a product choice with the salesperson frame of MyyjaDialogi. The
 * product frame is created before the salesperson frame, viimeistele() follows both, and the
 * starting choices come last: all products, one salesperson, output to the screen.
 */
#include "statistics/dialogs/frmTilastoMyyjaTuotteittain.h"

namespace kolvek {

frmTilastoMyyjaTuotteittain::frmTilastoMyyjaTuotteittain()
    : MyyjaDialogi(QStringLiteral("frmTilastoMyyjaTuotteittain"), QStringLiteral("Myyjän myynti tuotteittain"),
                   QStringLiteral("tilmyytu.oma"))
{
    fraTuotteet = uusiKehys(QStringLiteral("fraTuotteet"), QStringLiteral("Tuotteet"), 0, 1380);
    optKaikkiTuotteet = vaihtoehto(fraTuotteet, QStringLiteral("optKaikkiTuotteet"), QStringLiteral("kaikki"), 300, 1500);
    optTuoteryhma = vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhma"), QStringLiteral("tuoteryhmä"), 660, 1260);
    txtTuoteryhma = kentta(fraTuotteet, QStringLiteral("txtTuoteryhma"), 1440, 660, 1380);
    // The third choice takes no field of its own; its row at 1000 is why the frame is 1380 high
    // and not 1080 as in the dialogs with two choices.
    optTuoteryhmittain =
        vaihtoehto(fraTuotteet, QStringLiteral("optTuoteryhmittain"), QStringLiteral("tuoteryhmittäin"), 1000);
    // The hint helps here as much as in the other product dialogs.
    cmdVinkki = vinkkinappi(fraTuotteet);
    luoMyyjakehys();
    viimeistele();
    optKaikkiTuotteet->setValue(true);
    optYksiMyyja->setValue(true);
    optRuudulle->setValue(true);
}

} // namespace kolvek
