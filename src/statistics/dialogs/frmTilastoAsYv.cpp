/*
 * Builds the customer summary's dialog on top of TilastoDialogi and adds one check of its own,
 * that a due date has been given. The constructor creates the frames with their choices, calls
 * viimeistele() and then preselects alphabetical order and output to the screen. The check is an
 * override that reads the field made here and reports the result as a bool.
 */
#include "statistics/dialogs/frmTilastoAsYv.h"

#include "platform/forms/msgbox.h"
#include "shared/system/dialogipohja.h"

namespace kolvek {

frmTilastoAsYv::frmTilastoAsYv()
    : TilastoDialogi(QStringLiteral("frmTilastoAsYv"), QStringLiteral("Asiakasyhteenveto"),
                     QStringLiteral("tilasiyv.oma"))
{
    fraAsiakkaat = uusiKehys(QStringLiteral("fraAsiakkaat"), QStringLiteral("Asiakkaat"), 0, 1380);
    optAsnoKaikki = vaihtoehto(fraAsiakkaat, QStringLiteral("optAsnoKaikki"), QStringLiteral("kaikki"), 300);
    optAsnoVali =
        vaihtoehto(fraAsiakkaat, QStringLiteral("optAsnoVali"), QStringLiteral("asiakasnumero välillä"), 620);
    // The range sits on one row below its option: the lower bound ends at 420 + 1050 = 1470, the
    // dash takes 1530 to 1680 and the upper bound starts at 1740.
    txtAsnoAla = kentta(fraAsiakkaat, QStringLiteral("txtAsnoAla"), 420, 960, 1050);
    lblAsnoVali = SijoitettuSeloste(fraAsiakkaat, QStringLiteral("lblAsnoVali"), QStringLiteral("_"), 1530, 945, 150);
    txtAsnoYla = kentta(fraAsiakkaat, QStringLiteral("txtAsnoYla"), 1740, 960, 1050);
    fraEraantymispaiva =
        uusiKehys(QStringLiteral("fraEraantymispaiva"), QStringLiteral("Erääntymispäivä"), 0, 720);
    txtEraantynytPvm = kentta(fraEraantymispaiva, QStringLiteral("txtEraantynytPvm"), 180, 315, 1680);
    paivakentaksi(txtEraantynytPvm);

    // Five choices 260 apart, from 300 to 1340, have to fit the height of 1620; a sixth needs a
    // taller frame.
    fraJarjestys = uusiKehys(QStringLiteral("fraJarjestys"), QStringLiteral("Järjestys"), 1, 1620);
    optAakkos = vaihtoehto(fraJarjestys, QStringLiteral("optAakkos"), QStringLiteral("aakkos"), 300);
    optOstos = vaihtoehto(fraJarjestys, QStringLiteral("optOstos"), QStringLiteral("ostos"), 560);
    optKate = vaihtoehto(fraJarjestys, QStringLiteral("optKate"), QStringLiteral("kate"), 820);
    optAvoinna = vaihtoehto(fraJarjestys, QStringLiteral("optAvoinna"), QStringLiteral("avoinna"), 1080);
    optEraantynyt = vaihtoehto(fraJarjestys, QStringLiteral("optEraantynyt"), QStringLiteral("erääntynyt"), 1340);

    fraTulosta = uusiKehys(QStringLiteral("fraTulosta"), QStringLiteral("Tulosta"), 0, 1260);
    optKaikki = vaihtoehto(fraTulosta, QStringLiteral("optKaikki"), QStringLiteral("kaikki"), 300);
    // This option and optAsiakasta share the caption "enintään"; the field and the label on the
    // same row tell them apart, as pages at 600 and as customers at 900.
    optSivua = vaihtoehto(fraTulosta, QStringLiteral("optSivua"), QStringLiteral("enintään"), 600, 1140);
    txtSivua = kentta(fraTulosta, QStringLiteral("txtSivua"), 1380, 600, 600);
    lblSivua = SijoitettuSeloste(fraTulosta, QStringLiteral("lblSivua"), QStringLiteral("sivua"), 2040, 585, 900);
    optAsiakasta = vaihtoehto(fraTulosta, QStringLiteral("optAsiakasta"), QStringLiteral("enintään"), 900, 1140);
    txtAsiakasta = kentta(fraTulosta, QStringLiteral("txtAsiakasta"), 1380, 900, 600);
    lblAsiakasta =
        SijoitettuSeloste(fraTulosta, QStringLiteral("lblAsiakasta"), QStringLiteral("asiakasta"), 2040, 885, 900);
    viimeistele();
    optAakkos->setValue(true);
    optRuudulle->setValue(true);
}

// Returns true as soon as the due date field holds some text; what the text says is not examined
// here. With an empty field the user gets a message and the result is false.
bool frmTilastoAsYv::tarkistaLisaksi()
{
    if (!txtEraantynytPvm->text().isEmpty())
        return true;
    forms::MsgBox(QStringLiteral("Anna erääntymispäivä"));
    return false;
}

} // namespace kolvek
