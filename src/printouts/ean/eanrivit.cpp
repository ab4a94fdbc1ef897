/*
 * Picks the EAN-13 code of a document row and draws it next to the row. fe_RivinEanKoodi takes
 * candidates from a row field and from the product card, in the order the settings window gives,
 * and returns a code that passes the check or an empty string. Both printing functions get their
 * code there and draw through piirra, which restores the print position. se_KytkeEanRivit has to
 * run first, because the row printers reach this code through hooks.
 */
#include "printouts/ean/eanrivit.h"

#include "invoicing/options/frmMaaritaViivakoodiLaskunTuoteriville.h"
#include "invoicing/picklists/frmTuote.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/datacontrol.h"
#include "platform/forms/lists.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "platform/printer/printerobject.h"
#include "shared/printing/viivakooditulostus.h"
#include "shared/state/koukut.h"
#include "shared/values/viivakoodit.h"

namespace kolvek {

namespace {

printer::PrinterObject& P()
{
    return printer::Printer();
}

QString teksti(const vb::Variant& arvo)
{
    return arvo.isNull() || arvo.isEmpty() ? QString() : arvo.toString();
}

// A 12-digit code is the 13-digit one without its leading zero: "123456789012" becomes
// "0123456789012". Other lengths pass unchanged and are left for kelpaa to judge.
QString kolmetoista(const QString& koodi)
{
    return koodi.size() == 12 ? QStringLiteral("0") + koodi : koodi;
}

// fe_TarkistaEan answers with a text, and an empty one means the code passed.
bool kelpaa(const QString& koodi)
{
    return fe_TarkistaEan(vb::Variant(koodi)).isEmpty();
}

// The code as it stands on the row, per cboLaskurivilla.
QString rivinKentta(const TulostettavaRivi& rivi, const QString& paikka)
{
    const QString nimike = teksti(rivi[2]);
    if (paikka == QStringLiteral("Tuoteryhmä"))
        return teksti(rivi[1]);
    if (paikka == QStringLiteral("Nimike"))
        return nimike;
    if (paikka == QStringLiteral("Yksikkö"))
        return teksti(rivi[4]);
    // Trimming after the cut lets a 12-digit code work too: "123456789012 Kahvi" gives 12 digits
    // and a blank, and kolmetoista pads the rest.
    if (paikka == QStringLiteral("Nimikkeen alussa"))
        return nimike.left(13).trimmed();
    if (paikka == QStringLiteral("Nimikkeen lopussa"))
        return nimike.right(13).trimmed();
    // Any other setting, an empty one included, means the product number.
    return teksti(rivi[0]);
}

// The card's field of the row's product; "" when the product is not found.
QString kortinKoodi(const TulostettavaRivi& rivi, const QString& kentta)
{
    const jet::Recordset tuotteet = forms::get<frmTuote>().datTuote->Recordset();
    if (!tuotteet)
        return QString();
    // The search runs in a clone, which has its own current record, so the product window stays on
    // its record.
    jet::Recordset kopio = tuotteet.Clone();
    kopio.FindFirst(QStringLiteral("Tuotenumero = ") + jet::sql::quoteText(teksti(rivi[0])));
    if (kopio.NoMatch())
        return QString();
    return teksti(kopio(kentta).Value());
}

// Draws at (x, y) and puts the position back: the run leaves no room for the
// barcode (about four lines; the template has to leave them free), so the
// next row prints where it would have without it.
void piirra(const QString& koodi, double x, double y)
{
    printer::PrinterObject& p = P();
    const double vanhaX = p.CurrentX();
    const double vanhaY = p.CurrentY();
    p.setCurrentX(x);
    p.setCurrentY(y);
    se_TulostaEan13(vb::Variant(koodi), vb::Variant(0), vb::Variant(0.8));
    p.setCurrentX(vanhaX);
    p.setCurrentY(vanhaY);
}

} // namespace

QString fe_RivinEanKoodi(const TulostettavaRivi& rivi)
{
    auto& asetukset = forms::get<frmMaaritaViivakoodiLaskunTuoteriville>();
    QString rivilta = kolmetoista(rivinKentta(rivi, asetukset.cboLaskurivilla->text()));
    // From here an empty rivilta means that the row has no usable code.
    if (!kelpaa(rivilta))
        rivilta.clear();
    const QString kentta = asetukset.cboTuotekortissa->text();
    // A lambda, so that the card is searched just in the cases that need it.
    auto kortilta = [&] { return kortinKoodi(rivi, kentta); };

    int tapa = -1;
    for (int i = 0; i <= 3; ++i) {
        if (asetukset.optHaeViivakoodia.contains(i) && asetukset.optHaeViivakoodia(i)->value())
            tapa = i;
    }
    QString koodi;
    switch (tapa) {
    case 0:
        koodi = rivilta.isEmpty() ? kortilta() : rivilta;
        break;
    case 1:
        koodi = kolmetoista(kortilta());
        // Checked already here, because a bad card code must give way to the row's code.
        if (!kelpaa(koodi))
            koodi = rivilta;
        break;
    case 2:
        koodi = rivilta;
        break;
    case 3:
        koodi = kortilta();
        break;
    default:
        break;
    }
    // Cases 0 and 3 bring the card's code unpadded and unchecked, so both steps are needed here.
    koodi = kolmetoista(koodi);
    return kelpaa(koodi) ? koodi : QString();
}

void TulostaEANViivakoodiTuoteRiville(const TulostettavaRivi& rivi, double selitealkaaX)
{
    const QString koodi = fe_RivinEanKoodi(rivi);
    if (koodi.isEmpty())
        return;
    printer::PrinterObject& p = P();
    if (forms::get<frmMaaritaViivakoodiLaskunTuoteriville>().OptRivinLoppuun->value())
        piirra(koodi, p.CurrentX() + 2, p.CurrentY());
    else
        piirra(koodi, selitealkaaX, p.CurrentY() + 1.1 * p.TextHeight(QStringLiteral("dq")) + 0.1);
}

void TulostaEANValitunRivinEANNyt(int rivi)
{
    // Rows count from 1 and the list from 0, so row 1 reads at(0); at() must not get an index
    // outside the list.
    if (rivi < 1 || rivi > RiviTila.Rivit.size())
        return;
    const QString koodi = fe_RivinEanKoodi(RiviTila.Rivit.at(rivi - 1));
    if (koodi.isEmpty())
        return;
    piirra(koodi, P().CurrentX(), P().CurrentY() + 0.1);
}

void se_KytkeEanRivit()
{
    TulostaEANValitunRivinEAN.aseta(&TulostaEANValitunRivinEANNyt);
    RivinEanViivakoodi = &TulostaEANViivakoodiTuoteRiville;
}

} // namespace kolvek
