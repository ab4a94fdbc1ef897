// The product look-up of the row grid: a typed number or barcode, the
// customer's own card file, and the F8 search into the hit window.

#include "invoicing/rows/tuotehaku.h"

#include "invoicing/rows/frmLsHakutulos.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "shared/state/ohjelmatila.h"
#include "tuoteritesti.h"

using namespace kolvek;

namespace {

class Tuotehaku : public testtuki::TuoteriviTesti {};

// The headings passed to rivit, which gives each row as one text with the cells joined by '|' in
// this order.
const QStringList Kentat = {QStringLiteral("Tuotenumero"), QStringLiteral("Tuoteryhmä"), QStringLiteral("Nimike"),
                            QStringLiteral("Yksikkö"),     QStringLiteral("a-hinta"),    QStringLiteral("alv %")};

TEST_F(Tuotehaku, APricedProductFillsTheRowAndComputesIt)
{
    // The spaces around pss are deliberate: the unit has to reach the row trimmed. P2 has no price
    // but is not looked up here.
    luoTuotekortisto({{"P1", "Pultti", 2.5, "Rauta", "  pss ", 17.0}, {"P2", "Prikka", vb::Variant::Null(), "Rauta"}},
                     false);
    frmLasku& lasku = avaa();
    kirjoita(QStringLiteral("P1{ENTER}"));
    EXPECT_EQ(rivit(Kentat), QStringList{"P1|Rauta|Pultti|pss|2,5|17"});
    // The order matters: the row is computed first and the posting account is looked up after it.
    EXPECT_EQ(kutsut, (QStringList{"LaskeTuoterivinLuvut(0)", "KpTiliksiTuotteenTiliointikoodi(P1)"}));
    // A product that was found moves the cursor to column 3, past the name it filled. After an
    // unknown number it stops at column 2, where the name can be typed.
    EXPECT_EQ(lasku.grdTuoterivit->col(), 3);
    EXPECT_EQ(forms::seams::beeps(), 0);
}

TEST_F(Tuotehaku, AProductWithoutPriceFillsGroupNameUnitAndVatOnly)
{
    luoTuotekortisto({{"P2", "Prikka", vb::Variant::Null(), "Rauta"}}, false);
    avaa();
    kirjoita(QStringLiteral("P2{ENTER}"));
    // The default unit and the default VAT code of the company.
    EXPECT_EQ(rivit(Kentat), QStringList{"P2|Rauta|Prikka|kpl||22"});
    // Without a price the arithmetic is not called, only the look-up of the posting account.
    EXPECT_EQ(kutsut, QStringList{"KpTiliksiTuotteenTiliointikoodi(P2)"});
}

TEST_F(Tuotehaku, WithABarcodeColumnAnUnknownNumberBeepsAndTheRowIsComputed)
{
    // The last argument gives the card file its barcode column. That column changes what an
    // unknown number does, even when the number is no barcode.
    luoTuotekortisto({{"P1", "Pultti", 2.5, {}, {}, {}, "6412345678901"}}, true);
    frmLasku& lasku = avaa();
    kirjoita(QStringLiteral("X9{ENTER}"));
    EXPECT_EQ(forms::seams::beeps(), 1);
    EXPECT_EQ(kutsut, (QStringList{"LaskeTuoterivinLuvut(0)", "KpTiliksiTuotteenTiliointikoodi(X9)"}));
    EXPECT_EQ(rivit({QStringLiteral("Tuotenumero"), QStringLiteral("Nimike")}), QStringList{"X9|"});
    EXPECT_EQ(lasku.grdTuoterivit->col(), 2);
}

TEST_F(Tuotehaku, ABarcodeFindsItsProductAndWritesTheProductsOwnNumber)
{
    luoTuotekortisto({{"P1", "Pultti", 2.5, {}, {}, {}, "6412345678901"}}, true);
    avaa();
    kirjoita(QStringLiteral("6412345678901{ENTER}"));
    // The typed barcode is replaced by P1, so the row carries the product number from there on.
    EXPECT_EQ(rivit({QStringLiteral("Tuotenumero"), QStringLiteral("Nimike"), QStringLiteral("a-hinta")}),
              QStringList{"P1|Pultti|2,5"});
    EXPECT_EQ(forms::seams::beeps(), 0);
}

TEST_F(Tuotehaku, WithoutABarcodeColumnAnUnknownNumberNeitherBeepsNorComputes)
{
    luoTuotekortisto({{"P1", "Pultti", 2.5}}, false);
    frmLasku& lasku = avaa();
    kirjoita(QStringLiteral("X9{ENTER}"));
    EXPECT_EQ(forms::seams::beeps(), 0);
    EXPECT_EQ(kutsut, QStringList{"KpTiliksiTuotteenTiliointikoodi(X9)"});
    EXPECT_EQ(lasku.grdTuoterivit->col(), 2);
}

TEST_F(Tuotehaku, AnUnknownNumberLeavesThePickListOnNoProduct)
{
    luoTuotekortisto({{"P1", "Pultti", 2.5, {}, {}, {}, "6412345678901"}, {"P2", "Prikka", 3.0}}, true);
    frmLasku& lasku = avaa();
    kirjoita(QStringLiteral("P2{ENTER}"));
    const jet::Recordset lista = forms::get<testtuki::frmTuoteTesti>().datTuote->Recordset();
    EXPECT_EQ(lista(QStringLiteral("Nimike")).Value().toStringOr(), "Prikka");
    // The cursor has moved on after P2, so it is set back to the number column to type over the
    // same row.
    lasku.grdTuoterivit->setCol(0);
    kirjoita(QStringLiteral("X9{ENTER}"));
    // Only the number changes: the name Prikka stays from the earlier look-up.
    EXPECT_EQ(rivit({QStringLiteral("Tuotenumero"), QStringLiteral("Nimike")}), QStringList{"X9|Prikka"});
    // Neither by number nor by barcode: the list, read again onto its
    // first product, is left on none, so nothing of P1 or P2 is current.
    EXPECT_TRUE(forms::get<testtuki::frmTuoteTesti>().datTuote->Recordset().Eof());
    EXPECT_EQ(forms::seams::beeps(), 1);
}

TEST_F(Tuotehaku, ANumberWithAnApostropheIsSearchedLikeAnyOther)
{
    // An apostrophe would end a quoted text in a Jet criterion too early, so a number holding one
    // needs its own check.
    luoTuotekortisto({{"O'B", "Pultti", 2.5}}, false);
    avaa();
    kirjoita(QStringLiteral("O'B{ENTER}"));
    EXPECT_EQ(rivit({QStringLiteral("Tuotenumero"), QStringLiteral("Nimike")}), QStringList{"O'B|Pultti"});
}

TEST_F(Tuotehaku, TheCustomersOwnCardFileServesTheProductsItHolds)
{
    luoTuotekortisto({{"P1", "Pultti", 2.5}}, false);
    // The customer's file is named after the customer number and lies in the company folder. Both
    // files hold P1 with different names and prices, so the row shows which one was read.
    luoTuotekortisto({{"P1", "Oma pultti", 1.75}}, false, yritysKansio() + QStringLiteral("100.zup"));
    frmLasku& lasku = avaa();
    lasku.txtAsno->setText(QStringLiteral("100"));
    QString nahty;
    // The file name is read while the row is being computed, since the form's data control could
    // point elsewhere once the look-up is over.
    LaskeTuoterivinLuvut.aseta(
        [&](int) { nahty = forms::get<testtuki::frmTuoteTesti>().datTuote->databaseName(); });
    kirjoita(QStringLiteral("P1{ENTER}"));
    EXPECT_EQ(nahty, yritysKansio() + QStringLiteral("100.zup"));
    EXPECT_EQ(rivit({QStringLiteral("Nimike"), QStringLiteral("a-hinta")}), QStringList{"Oma pultti|1,75"});
    // A product the customer's file lacks comes from the company's file.
    EXPECT_EQ(ValittuTuotekortisto(QStringLiteral("P2")), tuotekortisto());
}

TEST_F(Tuotehaku, ACustomerNumberThatIsNoPlainFileNameUsesTheCompanysCardFile)
{
    luoTuotekortisto({{"P1", "Pultti", 2.5}}, false);
    QDir().mkpath(yritysKansio() + QStringLiteral("x"));
    // Joined as it is to the company folder, the number "x/100" would lead exactly to this file.
    // It exists so that the test would notice if a number with a path were followed.
    luoTuotekortisto({{"P1", "Vieras", 1.0}}, false, yritysKansio() + QStringLiteral("x/100.zup"));
    frmLasku& lasku = avaa();
    for (const char* asno : {"x/100", "../x/100", ""}) {
        SCOPED_TRACE(asno);
        lasku.txtAsno->setText(QString::fromLatin1(asno));
        EXPECT_EQ(ValittuTuotekortisto(QStringLiteral("P1")), tuotekortisto());
    }
}

TEST_F(Tuotehaku, KpTiliOfAVatCodeFollowsTheClassWhoseRateMatchesIt)
{
    // The classes are not in the order of their rates, so each code must be matched by its rate.
    // 13 matches no class and ends at 3000, the account that 22 also has.
    const struct {
        const char* koodi;
        const char* tili;
    } tapaukset[] = {{"0", "3005"}, {"22", "3000"}, {"17", "3001"}, {"8", "3004"}, {"13", "3000"}, {"", "3000"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.koodi);
        EXPECT_EQ(KpTiliAlvKoodista(QString::fromLatin1(t.koodi)), QString::fromLatin1(t.tili));
    }
}

// ---- F8 and the hit window ----

QList<testtuki::Tuote> ruuvit(int maara)
{
    // The numbers are padded to two digits, R01, R02 and so on, so sorting them as text keeps the
    // counting order. The price equals the running number, which ties a picked row to its product,
    // and the nut M1 is there to be left out of the hits.
    QList<testtuki::Tuote> tuotteet;
    for (int i = 1; i <= maara; ++i)
        tuotteet.append({QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Ruuvi %1").arg(i),
                         double(i)});
    tuotteet.append({QStringLiteral("M1"), QStringLiteral("Mutteri"), 0.5});
    return tuotteet;
}

QStringList pikavalinnat(frmLsHakutulos& ikkuna)
{
    // A clone has its own position, so walking through the hits does not move the current row of
    // the window's grid.
    jet::Recordset rs = ikkuna.datHakutulos->Recordset().Clone();
    QStringList tulos;
    rs.MoveFirst();
    while (!rs.Eof()) {
        tulos << rs(QStringLiteral("Pikavalinta")).Value().toStringOr() + u'=' +
                     rs(QStringLiteral("Tuotenumero")).Value().toStringOr();
        rs.MoveNext();
    }
    return tulos;
}

TEST_F(Tuotehaku, F8InTheNameColumnListsTheProductsHoldingTheTextWithQuickKeysForTheFirst26)
{
    // 28 products with the nut, of which 27 hold the text. That is one more than the letters A to
    // Z, so R27 is listed but has no quick key.
    luoTuotekortisto(ruuvit(27), false);
    frmLasku& lasku = avaa();
    lasku.grdTuoterivit->setCol(2);
    // The text is taken from the middle of "Ruuvi", so a search that only compared beginnings
    // would find nothing.
    kirjoita(QStringLiteral("uuvi{F8}"));
    ASSERT_NE(forms::findForm(QStringLiteral("frmLsHakutulos")), nullptr);
    frmLsHakutulos& ikkuna = forms::get<frmLsHakutulos>();
    EXPECT_TRUE(ikkuna.visible());
    EXPECT_EQ(ikkuna.caption(), "Haun tulos");
    EXPECT_EQ(HakuKonteksti, "tuoterivi");
    const QStringList p = pikavalinnat(ikkuna);
    ASSERT_EQ(p.size(), 27);
    EXPECT_EQ(p.first(), "Ctrl A=R01");
    EXPECT_EQ(p.at(25), "Ctrl Z=R26");
    EXPECT_EQ(p.at(26), "=R27");
    EXPECT_EQ(HakutulosKasittelyssa, 0);
}

TEST_F(Tuotehaku, F8InTheNumberColumnFindsTheNumbersThatBeginWithTheText)
{
    // XAB holds the text but does not begin with it, so the number column must leave it out
    // although the name column would accept such a hit.
    luoTuotekortisto({{"AB1", "Yksi"}, {"XAB", "Kaksi"}, {"AB2", "Kolme"}}, false);
    avaa();
    kirjoita(QStringLiteral("AB{F8}"));
    EXPECT_EQ(pikavalinnat(forms::get<frmLsHakutulos>()), (QStringList{"Ctrl A=AB1", "Ctrl B=AB2"}));
}

TEST_F(Tuotehaku, F8WithoutHitsShowsNothing)
{
    luoTuotekortisto({{"AB1", "Yksi"}}, false);
    frmLasku& lasku = avaa();
    lasku.grdTuoterivit->setCol(1);
    kirjoita(QStringLiteral("ei'tä{F8}"));
    // Without hits the window is not loaded at all, which is more than being hidden.
    EXPECT_EQ(forms::findForm(QStringLiteral("frmLsHakutulos")), nullptr);
    EXPECT_EQ(HakutulosKasittelyssa, 0);
}

TEST_F(Tuotehaku, CtrlBTakesTheSecondHitIntoTheRow)
{
    luoTuotekortisto(ruuvit(3), false);
    frmLasku& lasku = avaa();
    lasku.grdTuoterivit->setCol(2);
    kirjoita(QStringLiteral("ruuvi{F8}"));
    frmLsHakutulos& ikkuna = forms::get<frmLsHakutulos>();
    // The keys go to whatever has the focus, so the hit grid must have it, with the pending events
    // handled, before Ctrl+B is sent.
    ikkuna.grdHakutulos->setFocus();
    QApplication::processEvents();
    // Calls made while the search text was typed are dropped, so the last check sees those of the
    // pick alone.
    kutsut.clear();
    kirjoita(QStringLiteral("^b"));
    EXPECT_FALSE(ikkuna.visible());
    // The pick also fills the quantity with 1 and the account with 3000, neither of which was
    // typed.
    EXPECT_EQ(rivit({QStringLiteral("Tuotenumero"), QStringLiteral("Nimike"), QStringLiteral("Määrä"),
                     QStringLiteral("a-hinta"), QStringLiteral("kp-tili")}),
              QStringList{"R02|Ruuvi 2|1|2|3000"});
    // Unlike a typed number, a picked hit does not call KpTiliksiTuotteenTiliointikoodi.
    EXPECT_EQ(kutsut, QStringList{"LaskeTuoterivinLuvut(0)"});
}

} // namespace
