/*
 * Shows a short help window on the wildcards accepted in a product group field.
 * NaytaTuoteryhmaVinkki takes no arguments, so a hint button's Click can be bound to it directly;
 * it opens the window modally, and the window's one button closes it.
 */
#include "statistics/dialogs/frmVinkkiTuoteryhma.h"

namespace kolvek {

frmVinkkiTuoteryhma::frmVinkkiTuoteryhma() : Form(QStringLiteral("frmVinkkiTuoteryhma"))
{
    setCaption(QStringLiteral("Vinkki"));
    setClientSize(5400, 2280);
    lblVinkki = new forms::Label(this, QStringLiteral("lblVinkki"));
    lblVinkki->setWordWrap(true);
    lblVinkki->setCaption(QStringLiteral(
        "Jos haluat etsiä tuoteryhmän osan perusteella, ympäröi osa tähdillä. Esimerkiksi *naisten* löytää sekä "
        "'punaisten' että 'naisten osasto'. Voit myös käyttää kysymysmerkkiä siten, että sen paikalla saa olla mikä "
        "tahansa kirjain. Esimerkiksi ??aa löytää 'aaaa', 'enaa', 12aa' jne."));
    lblVinkki->move(180, 150, 5040, 1440);
    cmdSulje = new forms::CommandButton(this, QStringLiteral("cmdSulje"));
    cmdSulje->setCaption(QStringLiteral("Sulje"));
    // Enter presses the default button, so it closes the window.
    cmdSulje->setDefault(true);
    cmdSulje->move(3885, 1710, 1335, 420);
    cmdSulje->Click.connect(this, &frmVinkkiTuoteryhma::cmdSulje_Click);
}

void frmVinkkiTuoteryhma::cmdSulje_Click()
{
    forms::Unload(this);
}

void NaytaTuoteryhmaVinkki()
{
    forms::get<frmVinkkiTuoteryhma>().Show(forms::vbModal);
}

} // namespace kolvek
