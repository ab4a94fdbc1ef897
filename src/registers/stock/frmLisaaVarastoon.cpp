/*
 * Books a purchase of one product from a piece count and either a unit price or a total.
 * cmdOk_Click checks the input, finds the product's card by the form's tag in the record set of
 * `dat`, has fe_Ostolaskelma work out the new figures, writes them to the card and then adds a row
 * to the stock log. Refused input leaves the card untouched and the dialog open; a finished
 * purchase, a cancel or a product that is not found closes it.
 */
#include "registers/stock/frmLisaaVarastoon.h"

#include "platform/forms/msgbox.h"
#include "platform/jet/recordset.h"
#include "platform/jet/sql/connection.h"
#include "registers/cardfiles/tuotehinnat.h"
#include "registers/stock/varastonmuutosloki.h"
#include "shared/errors/virhesuoja.h"
#include "shared/system/dialogipohja.h"
#include "shared/values/luvut.h"
#include "shell/startup/yleisrutiinit.h"

#include <optional>

namespace kolvek {

namespace {

// A Null field on the card counts as 0, as does a value that gives no number, so a card whose
// figures were never filled in can still be calculated with.
double luku(const vb::Variant& arvo)
{
    return arvo.isNull() ? 0 : arvo.toDoubleOr(0);
}

} // namespace

frmLisaaVarastoon::frmLisaaVarastoon() : Form(QStringLiteral("frmLisaaVarastoon"))
{
    setCaption(QStringLiteral("Lisätään tuotetta"));
    setClientSize(5160, 2220);
    lblKpl = SijoitettuSeloste(this, QStringLiteral("lblKpl"), QStringLiteral("Ostettu kpl"), 180, 240, 2400);
    txtKpl = SijoitettuKentta(this, QStringLiteral("txtKpl"), 2640, 240, 2280);
    lblKplHinta =
        SijoitettuSeloste(this, QStringLiteral("lblKplHinta"), QStringLiteral("Ostohinta/kpl"), 180, 720, 2400);
    txtKplHinta = SijoitettuKentta(this, QStringLiteral("txtKplHinta"), 2640, 720, 2280);
    lblYhthinta =
        SijoitettuSeloste(this, QStringLiteral("lblYhthinta"), QStringLiteral("Ostohinta yhteensä"), 180, 1200, 2400);
    txtYhthinta = SijoitettuKentta(this, QStringLiteral("txtYhthinta"), 2640, 1200, 2280);
    cmdOk = new forms::CommandButton(this, QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdOk->setCaption(QStringLiteral("&Lisää varastoon"));
    cmdOk->move(1260, 1680, 2100, 420);
    cmdPeruuta = PeruutaPainike(this);
    cmdPeruuta->move(3480, 1680, 1440, 420);
    // Never seen by the user: it only carries the record set that cmdOk_Click searches and edits.
    dat = new forms::DataControl(this, QStringLiteral("dat"));
    dat->setVisible(false);
    cmdOk->Click.connect(this, &frmLisaaVarastoon::cmdOk_Click);
    cmdPeruuta->Click.connect(this, &frmLisaaVarastoon::cmdPeruuta_Click);
}

void frmLisaaVarastoon::Form_Load()
{
    suojattu(0, "frmLisaaVarastoon", "Form_Load", OsoitinPalautetaan, [this] { AlustaLomake(*this); });
}

void frmLisaaVarastoon::cmdOk_Click()
{
    suojattu(999, "frmLisaaVarastoon", "cmdOk", OsoitinPalautetaan, [this] {
        // Only two filled prices are refused. With both empty fe_Ostolaskelma counts a total of 0:
        // 10 pieces in stock at 3.00 and 5 more then give a price of 30 / 15 = 2.00.
        if (!txtKplHinta->text().isEmpty() && !txtYhthinta->text().isEmpty()) {
            forms::MsgBox(QStringLiteral("Anna joko yhteishinta tai kappalehinta"));
            return;
        }
        // A number past what the card holds as money is refused as a typed
        // price is, before anything is read or written.
        const std::optional<double> maara = fe_yleisvalRajoissa(txtKpl->text());
        if (!maara) {
            forms::MsgBox(fe_LiianSuuriLukuTeksti(QStringLiteral("Ostettu kpl")), forms::vbExclamation);
            return;
        }
        const double kpl = *maara;
        // When the stock is zero or below, fe_Ostolaskelma divides the total price by this count,
        // so 0 must not get past here.
        if (kpl == 0) {
            forms::MsgBox(QStringLiteral("Anna ostettu kappalemäärä"));
            return;
        }
        if (!fe_yleisvalRajoissa(txtKplHinta->text()) || !fe_yleisvalRajoissa(txtYhthinta->text())) {
            forms::MsgBox(fe_LiianSuuriHintaTeksti(), forms::vbExclamation);
            return;
        }
        jet::Recordset rs = dat->Recordset();
        rs.FindFirst(QStringLiteral("Tuotenumero = ") + jet::sql::quoteText(tag()));
        // A product number without a card closes the dialog with no message and nothing written.
        if (rs.NoMatch()) {
            forms::Unload(this);
            return;
        }
        // The values are matched to the members by position: price, pieces bought, money spent,
        // pieces in stock. All are doubles, so the compiler would not notice two of them swapped.
        const Ostolaskelma kortilla{luku(rs(QStringLiteral("Ostohinta")).Value()),
                                    luku(rs(QStringLiteral("Ostettu kpl")).Value()),
                                    luku(rs(QStringLiteral("Ostettu mk")).Value()),
                                    luku(rs(QStringLiteral("Varastossa kpl")).Value())};
        const double ennen = kortilla.varastossa;
        // The new price is an average weighted by pieces: 10 in stock at 2.00 and 5 bought at 5.00
        // give (20 + 25) / 15 = 3.00. With a stock of zero or below the old price is dropped and
        // the purchase alone sets it.
        const Ostolaskelma uusi = fe_Ostolaskelma(ennen, kortilla.ostohinta, kortilla.ostettuKpl, kortilla.ostettuMk,
                                                  kpl, txtKplHinta->text(), txtYhthinta->text());
        // Two purchases within the range may sum past it: the card keeps
        // what it had, and the dialog stays for another number.
        const QString rajavirhe = fe_OstonRajavirhe(kortilla, uusi);
        if (!rajavirhe.isEmpty()) {
            forms::MsgBox(rajavirhe, forms::vbExclamation);
            return;
        }
        // The four fields change between one Edit and one Update, so they are saved together.
        rs.Edit();
        rs(QStringLiteral("Ostohinta")) = vb::Variant(uusi.ostohinta);
        rs(QStringLiteral("Ostettu kpl")) = vb::Variant(uusi.ostettuKpl);
        rs(QStringLiteral("Ostettu mk")) = vb::Variant(uusi.ostettuMk);
        rs(QStringLiteral("Varastossa kpl")) = vb::Variant(uusi.varastossa);
        rs.Update();
        const vb::Variant nimike = rs(QStringLiteral("Nimike")).Value();
        // The log row is written only after Update has gone through. The stock after the purchase
        // is read back from the card, so the log shows the stored figure, while `ennen` was taken
        // before the edit.
        vml_KirjaaTapahtumaNyt(tag(), nimike.isNull() ? QString() : nimike.toString(), ennen, kpl,
                               luku(rs(QStringLiteral("Varastossa kpl")).Value()), QString(), QString(),
                               QStringLiteral("varastoonlisääminen"), QStringLiteral("frmLisaaVarastoon"));
        forms::Unload(this);
    });
}

void frmLisaaVarastoon::cmdPeruuta_Click()
{
    forms::Unload(this);
}

} // namespace kolvek
