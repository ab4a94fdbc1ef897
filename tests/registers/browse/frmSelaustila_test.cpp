// The browse view over a real card file: the card's labels and boxes in
// their columns, the caption as the register moves, a key with no current
// card, adding, saving (an empty number box stored as 0, a text that is no
// number refused), cancelling, deleting, the decimal keys, a payment-term
// code of no term, calling the customer, a number the card cannot take and
// a price past the money range as the card is left, the menus and the close
// box.

#include "registers/browse/frmSelaustila.h"

#include "platform/forms/keys.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "platform/jet/database.h"
#include "registers/cardfiles/kortistot.h"
#include "registers/cardfiles/kortistotesti.h"
#include "registers/cardfiles/maksuehdot.h"
#include "registers/modes/kortistotila.h"
#include "registers/rowview/frmRivitila.h"
#include "shared/state/ohjelmatila.h"
#include "support/hiiri.h"
#include "support/testilomakkeet.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>
#include <cstdlib>
#include <map>

using namespace kolvek;

namespace {

class Selaustila : public testtuki::KortistoIkkunaTesti {
protected:
    // Customers numbered from 1001, named "Asiakas n".
    static QStringList asiakkaat(int n)
    {
        QStringList r;
        for (int i = 1; i <= n; ++i)
            r << QStringLiteral("(Nimi, Numero, [Ostanut mk]) VALUES ('Asiakas %1', '%2', %1)").arg(i).arg(1000 + i);
        return r;
    }

    frmSelaustila& nayta()
    {
        forms::get<testtuki::frmMDI>().Show();
        frmSelaustila& f = forms::get<frmSelaustila>();
        f.Show();
        QApplication::processEvents();
        return f;
    }

    // A column of the open register, read by another connection.
    QStringList sarake(const QString& kentta)
    {
        return rivit(KortistoTietokanta, QStringLiteral("SELECT [") + kentta + QStringLiteral("] FROM ")
                                             + KortistoLahdetaulu);
    }

    // Types into box i as the user does.
    static void kirjoita(frmSelaustila& f, int i, const QString& nappaimet)
    {
        f.Text1(i)->setFocus();
        forms::SendKeys(nappaimet, true);
        QApplication::processEvents();
    }

    // "viewing", "editing" or "adding" by the buttons.
    static QString tila(frmSelaustila& f)
    {
        const bool lisaa = f.cmdLisaa->visible();
        const bool peruuta = f.cmdPeruuta->visible();
        const bool paivita = f.cmdPaivita->enabled();
        const bool poista = f.cmdPoista->enabled();
        if (lisaa && !peruuta && !paivita && poista)
            return QStringLiteral("viewing");
        if (!lisaa && peruuta && paivita)
            return poista ? QStringLiteral("editing") : QStringLiteral("adding");
        return QStringLiteral("lisää %1 peruuta %2 päivitä %3 poista %4").arg(lisaa).arg(peruuta).arg(paivita).arg(poista);
    }

    static void kuva(QWidget* w, const QString& nimi)
    {
        const QString kansio = testtuki::kuvaKansio(QStringLiteral("selaus"));
        if (kansio.isEmpty())
            return;
        QApplication::processEvents();
        w->grab().save(kansio + nimi + QStringLiteral(".png"));
    }
};

TEST_F(Selaustila, ACardShowsAPairForEveryFieldInColumnsOfSixteen)
{
    const struct {
        const char* tila;
        int pareja;
        QList<int> sarakkeissa;
        int ohje;
        const char* data;
    } tapaukset[] = {
        {"asiakas", 46, {16, 16, 14}, 26, "asiakaskortisto"},
        {"tuote", 25, {16, 9}, 41, "tuotekortisto"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        avaaKortisto(t.tila);
        frmSelaustila& f = nayta();
        ASSERT_EQ(f.laatikoita(), t.pareja);
        EXPECT_EQ(f.helpContextId(), t.ohje);
        EXPECT_EQ(f.datKortisto->caption(), t.data);

        // Twips are placed on whole pixels (15 twips each).
        const auto lahella = [](int a, int b) { return std::abs(a - b) < 15; };
        std::map<int, int> vasemmat; // box left edge -> boxes
        for (int i = 0; i < t.pareja; ++i) {
            const forms::TextBox* b = f.Text1(i);
            const forms::Label* l = f.Label1(i);
            EXPECT_TRUE(b->visible() && l->visible()) << i;
            EXPECT_EQ(f.datKortisto->dataField(b), KortistoRs.Fields().Item(i).Name()) << i;
            EXPECT_PRED2(lahella, b->left() - l->left(), f.Text1(0)->left() - f.Label1(0)->left()) << i;
            const int rivi = i % 16;
            EXPECT_PRED2(lahella, b->top(), f.Text1(0)->top() + 400 * rivi) << i;
            EXPECT_PRED2(lahella, l->top(), f.Label1(0)->top() + 400 * rivi) << i;
            ++vasemmat[b->left()];
        }
        QList<int> maarat;
        for (const auto& [vasen, maara] : vasemmat)
            maarat << maara;
        EXPECT_EQ(maarat, t.sarakkeissa);
        // The second column 400 past box 0, the third 800 past box 16.
        EXPECT_PRED2(lahella, f.Label1(16)->left(), f.Text1(0)->left() + f.Text1(0)->width() + 400);
        if (t.pareja > 32) {
            EXPECT_PRED2(lahella, f.Label1(32)->left(), f.Text1(16)->left() + f.Text1(16)->width() + 800);
        }
        // Nothing stands on the boxes.
        EXPECT_GT(f.cmdLisaa->top(), f.Text1(15)->top() + f.Text1(15)->height());
        kuva(&f, QStringLiteral("selaustila-%1").arg(t.tila));
        forms::detail::discardAllForms();
    }
}

TEST_F(Selaustila, MoneyNamesCarryTheCompanysUnitWord)
{
    const struct {
        const char* yksikko;
        const char* otsikko;
    } tapaukset[] = {{"EURO", "Ostanut euro"}, {"mk", "Ostanut mk"}};
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.yksikko);
        YrityksenRahayksikko = QString::fromLatin1(t.yksikko);
        avaaKortisto("asiakas", asiakkaat(1));
        frmSelaustila& f = nayta();
        EXPECT_EQ(f.Label1(9)->caption(), t.otsikko);
        EXPECT_EQ(f.Label1(8)->caption(), "Ostanut kpl");
        EXPECT_EQ(f.Label1(0)->caption(), "Nimi");
        forms::detail::discardAllForms();
    }
}

TEST_F(Selaustila, TheCaptionAndTheBoxesFollowTheRegister)
{
    avaaKortisto("asiakas", asiakkaat(120));
    KortistoRs.MoveLast();
    KortistoRs.MoveFirst();
    frmSelaustila& f = nayta();
    EXPECT_EQ(f.caption(), "Selaustila - kortti 1/120");
    KortistoRs.Move(4);
    EXPECT_EQ(f.caption(), "Selaustila - kortti 5/120");
    kuva(&forms::get<testtuki::frmMDI>(), QStringLiteral("paaikkuna-selaustila-5"));
    EXPECT_EQ(f.Text1(5)->text(), "1005");
    EXPECT_EQ(f.Text1(0)->text(), "Asiakas 5");
    EXPECT_EQ(tila(f), "viewing");
    // Past the last card "Päi&vitä" is offered and "P&oista" not.
    KortistoRs.MoveLast();
    KortistoRs.MoveNext();
    EXPECT_TRUE(f.cmdPaivita->enabled());
    EXPECT_FALSE(f.cmdPoista->enabled());
}

TEST_F(Selaustila, AKeyInAnyBoxOfAnEmptyRegisterStartsANewCardAndEmptyNumbersAreStoredAsZero)
{
    const struct {
        const char* tila;
        int laatikko;
        const char* kentta;
        const char* numero;   // box 5 after the key
        const char* luku;     // a number field and its stored value
    } tapaukset[] = {
        {"asiakas", 0, "Nimi", "1001", "Alennus"},
        {"asiakas", 30, "Osasto", "1001", "Ostanut mk"},
        {"tuote", 2, "Nimike", "", "Myyntihinta"},
        {"tuote", 24, "Tiliöintikoodi", "", "Ostohinta"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.tila) + " " + t.kentta);
        avaaKortisto(t.tila);
        frmSelaustila& f = nayta();
        EXPECT_EQ(f.caption(), "Selaustila - kortti 0/0");
        kirjoita(f, t.laatikko, "x");
        EXPECT_TRUE(f.lisataan());
        EXPECT_EQ(tila(f), "adding");
        EXPECT_EQ(f.Text1(t.laatikko)->text(), "x");
        EXPECT_EQ(f.Text1(5)->text(), t.numero);
        f.cmdPaivita->press();
        EXPECT_EQ(sarake(QString::fromUtf8(t.kentta)), QStringList{"x"});
        EXPECT_EQ(sarake(QString::fromUtf8(t.luku)), QStringList{"0"});
        EXPECT_FALSE(f.lisataan());
        EXPECT_EQ(tila(f), "viewing");
        EXPECT_EQ(f.caption(), "Selaustila - kortti 1/1");
        forms::detail::discardAllForms();
    }
}

TEST_F(Selaustila, AddTakesTheNextFreeNumberAndSaveMovesToTheNewCard)
{
    avaaKortisto("asiakas", asiakkaat(3));
    frmSelaustila& f = nayta();
    f.cmdLisaa->press();
    EXPECT_EQ(tila(f), "adding");
    EXPECT_EQ(f.Text1(5)->text(), "1004");
    EXPECT_EQ(f.Text1(0)->text(), "");
    f.Text1(0)->setText("Uusi Oy");
    f.Text1(7)->setText("5");
    f.cmdPaivita->press();
    EXPECT_EQ(sarake("Numero"), (QStringList{"1001", "1002", "1003", "1004"}));
    EXPECT_EQ(sarake("Alennus").last(), "5");
    EXPECT_EQ(f.caption(), "Selaustila - kortti 4/4");
    EXPECT_EQ(f.Text1(0)->text(), "Uusi Oy");
    EXPECT_EQ(tila(f), "viewing");

    // A product card gets no number.
    forms::detail::discardAllForms();
    avaaKortisto("tuote", {"(Tuotenumero, Nimike) VALUES ('100', 'Ruuvi')"});
    frmSelaustila& t = nayta();
    t.cmdLisaa->press();
    EXPECT_EQ(t.Text1(0)->text(), "");
    EXPECT_EQ(t.Text1(5)->text(), "");
}

TEST_F(Selaustila, CancelAfterAddReturnsToTheCardThatWasCurrent)
{
    avaaKortisto("asiakas", asiakkaat(3));
    frmSelaustila& f = nayta();
    KortistoRs.MoveNext();
    f.cmdLisaa->press();
    f.Text1(0)->setText("Keskeneräinen");
    f.cmdPeruuta->press();
    EXPECT_EQ(tila(f), "viewing");
    EXPECT_FALSE(f.lisataan());
    EXPECT_EQ(f.Text1(0)->text(), "Asiakas 2");
    EXPECT_EQ(f.caption(), "Selaustila - kortti 2/3");
    EXPECT_EQ(sarake("Nimi").size(), 3);

    // An edit of the card cancelled: the card as it was.
    kirjoita(f, 0, "{END} muutettu");
    EXPECT_EQ(tila(f), "editing");
    f.cmdPeruuta->press();
    EXPECT_EQ(f.Text1(0)->text(), "Asiakas 2");
    EXPECT_EQ(tila(f), "viewing");
    // ... and saved.
    kirjoita(f, 0, "{END} muutettu");
    f.cmdPaivita->press();
    EXPECT_EQ(sarake("Nimi"), (QStringList{"Asiakas 1", "Asiakas 2 muutettu", "Asiakas 3"}));
    EXPECT_EQ(f.caption(), "Selaustila - kortti 2/3") << "an edit stays on its card";
    EXPECT_TRUE(raportit.isEmpty());
}

// A text that is no number, saved: told in a box naming the column, nothing
// stored, and the text stays in its box, selected for correcting, until it
// is corrected or cancelled. A new card so too.
TEST_F(Selaustila, ATextInANumberBoxIsToldInABoxNamingTheColumnAndTheCardKeepsIt)
{
    avaaKortisto("asiakas", asiakkaat(2));
    frmSelaustila& f = nayta();
    kirjoita(f, 7, "{END}kymmenen");
    forms::seams::expectMessage(QStringLiteral("Sarakkeeseen Alennus tuleva arvo \"kymmenen\" ei ole luku."));
    f.cmdPaivita->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(tila(f), "editing");
    EXPECT_EQ(sarake("Alennus"), (QStringList{"<Null>", "<Null>"}));
    EXPECT_EQ(f.Text1(7)->text(), "kymmenen");
    EXPECT_TRUE(f.Text1(7)->hasFocus());
    EXPECT_EQ(f.Text1(7)->selLength(), 8);
    // Corrected, it goes in.
    kirjoita(f, 7, "10");
    f.cmdPaivita->press();
    EXPECT_EQ(sarake("Alennus"), (QStringList{"10", "<Null>"}));
    EXPECT_EQ(tila(f), "viewing");
    kirjoita(f, 7, "{END}{BS}{BS}noin 10");
    forms::seams::expectMessage(QStringLiteral("Sarakkeeseen Alennus tuleva arvo \"noin 10\" ei ole luku."));
    f.cmdPaivita->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    f.cmdPeruuta->press();
    EXPECT_EQ(f.Text1(7)->text(), "10");
    // A number no number column holds is refused as past the range.
    kirjoita(f, 7, "{END}{BS}{BS}1e400");
    forms::seams::expectMessage(
        QStringLiteral("Liian suuri luku: sarakkeeseen Alennus tuleva arvo \"1e400\" ei mahdu sarakkeeseen."));
    f.cmdPaivita->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(f.Text1(7)->text(), "1e400");
    f.cmdPeruuta->press();
    EXPECT_EQ(sarake("Alennus"), (QStringList{"10", "<Null>"}));

    // A new card with such a text: nothing added.
    f.cmdLisaa->press();
    kirjoita(f, 0, "Uusi Oy");
    kirjoita(f, 8, "paljon");
    forms::seams::expectMessage(QStringLiteral("Sarakkeeseen Ostanut kpl tuleva arvo \"paljon\" ei ole luku."));
    f.cmdPaivita->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tila(f), "adding");
    EXPECT_EQ(sarake("Nimi"), (QStringList{"Asiakas 1", "Asiakas 2"}));
    EXPECT_EQ(f.Text1(8)->text(), "paljon");
    f.cmdPeruuta->press();
    EXPECT_TRUE(raportit.isEmpty());
    KortistoRs.MoveFirst();

    // A number box emptied on a card is stored as 0.
    kirjoita(f, 7, "{END}{BS}{BS}7");
    f.cmdPaivita->press();
    EXPECT_EQ(sarake("Alennus"), (QStringList{"7", "<Null>"}));
    kirjoita(f, 7, "{END}{BS}");
    f.cmdPaivita->press();
    EXPECT_EQ(sarake("Alennus"), (QStringList{"0", "<Null>"}));
    EXPECT_EQ(f.Text1(7)->text(), "0");
    EXPECT_EQ(tila(f), "viewing");
    EXPECT_TRUE(raportit.isEmpty());
}

// A number the card's column cannot take, left by the Data control's
// next-card button: told in a box, nothing stored, and the card stays with
// the text typed until it is corrected or cancelled ("&Peruuta"). Moved by
// the row view instead, the register has moved on: told the same way, and
// the card shows where it went. Closing the register's windows stores
// nothing and tells nothing.
TEST_F(Selaustila, ANumberTheCardCannotTakeIsToldAsTheCardIsLeftAndNothingStored)
{
    const struct {
        const char* tila;
        int laatikko;
        const char* kentta;
    } tapaukset[] = {
        {"asiakas", 7, "Alennus"},
        {"tuote", 6, "Myyntihinta"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.tila);
        const QString viesti = QStringLiteral("Sarakkeeseen ") + QString::fromLatin1(t.kentta)
                               + QStringLiteral(" tuleva arvo \"1-2\" ei ole luku.");
        avaaKortisto(t.tila, qstrcmp(t.tila, "tuote") == 0
                                 ? QStringList{"(Tuotenumero, Nimike) VALUES ('100', 'Ruuvi')",
                                               "(Tuotenumero, Nimike) VALUES ('101', 'Mutteri')",
                                               "(Tuotenumero, Nimike) VALUES ('102', 'Prikka')"}
                                 : asiakkaat(3));
        const QString kentta = QString::fromLatin1(t.kentta);
        ASSERT_EQ(KortistoRs.Fields().Item(t.laatikko).Name(), kentta);
        const QStringList tallessa = sarake(kentta);
        forms::get<testtuki::frmMDI>().Show();
        frmRivitila& rivit = forms::get<frmRivitila>();
        rivit.Show();
        frmSelaustila& f = nayta();
        QToolButton* seuraava = f.datKortisto->findChildren<QToolButton*>().at(2);

        kirjoita(f, t.laatikko, "1-2");
        EXPECT_EQ(tila(f), "editing");
        forms::seams::expectMessage(viesti);
        testtuki::klikkaa(seuraava, seuraava->rect().center());
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(sarake(kentta), tallessa);
        EXPECT_EQ(f.caption(), "Selaustila - kortti 1/3");
        EXPECT_EQ(f.Text1(t.laatikko)->text(), "1-2");
        EXPECT_EQ(tila(f), "editing");
        // Cancelled, the card is as stored and the button goes on.
        f.cmdPeruuta->press();
        EXPECT_EQ(f.Text1(t.laatikko)->text(), "");
        testtuki::klikkaa(seuraava, seuraava->rect().center());
        EXPECT_EQ(f.caption(), "Selaustila - kortti 2/3");

        // The row view moves the register.
        kirjoita(f, t.laatikko, "1-2");
        forms::seams::expectMessage(viesti);
        rivit.activateWindow();
        QApplication::processEvents();
        rivit.grdRivitila->setFocus();
        forms::SendKeys(QStringLiteral("{DOWN}"), true);
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(sarake(kentta), tallessa);
        EXPECT_EQ(f.caption(), "Selaustila - kortti 3/3");
        EXPECT_EQ(f.Text1(t.laatikko)->text(), "");

        // The register's windows closed with a text typed.
        kirjoita(f, t.laatikko, "1-2");
        KoPoistaLapsiIkkunat();
        QApplication::processEvents();
        EXPECT_EQ(forms::findForm(QStringLiteral("frmSelaustila")), nullptr);
        EXPECT_EQ(forms::seams::shownBoxes().size(), 2);
        EXPECT_TRUE(raportit.isEmpty());
        EXPECT_EQ(sarake(kentta), tallessa);
        forms::detail::discardAllForms();
        forms::seams::reset();
    }
}

// A price past the money range, left by the Data control's arrows, which
// store the card by themselves: refused as "Päi&vitä" refuses it, told in a
// box, nothing stored, and the card stays with the price typed to be
// corrected. A price just inside is stored and the arrow moves on. Moved
// by the row view instead, the register has moved on: told the same way,
// and the price typed is dropped.
TEST_F(Selaustila, APricePastTheMoneyRangeIsRefusedAsTheArrowsLeaveTheCard)
{
    avaaKortisto("tuote", {"(Tuotenumero, Nimike, Myyntihinta) VALUES ('100', 'Ruuvi', 1)",
                           "(Tuotenumero, Nimike, Myyntihinta) VALUES ('101', 'Mutteri', 2)",
                           "(Tuotenumero, Nimike, Myyntihinta) VALUES ('102', 'Prikka', 3)"});
    const int i = 6;
    ASSERT_EQ(KortistoRs.Fields().Item(i).Name(), QStringLiteral("Myyntihinta"));
    const QString viesti =
        QStringLiteral("Liian suuri luku. Tuotteen hinnat saavat olla enintään 922 337 203 685 477.");
    const QStringList tallessa = {"1", "2", "3"};
    forms::get<testtuki::frmMDI>().Show();
    frmRivitila& rivit = forms::get<frmRivitila>();
    rivit.Show();
    frmSelaustila& f = nayta();
    const QList<QToolButton*> nuolet = f.datKortisto->findChildren<QToolButton*>();
    ASSERT_EQ(nuolet.size(), 4);

    for (const QString& hinta : {QStringLiteral("1e308"), QStringLiteral("1") + QString(308, u'0'),
                                 QStringLiteral("922337203685478")}) {
        for (int nuoli = 0; nuoli < 4; ++nuoli) {
            SCOPED_TRACE(hinta.left(20).toStdString() + ", arrow " + std::to_string(nuoli));
            KortistoRs.MoveFirst();
            KortistoRs.MoveNext();
            kirjoita(f, i, QStringLiteral("{END}{BS}") + hinta);
            ASSERT_EQ(f.Text1(i)->text(), hinta);
            const qsizetype laatikoita = forms::seams::shownBoxes().size();
            forms::seams::expectMessage(viesti);
            testtuki::klikkaa(nuolet[nuoli], nuolet[nuoli]->rect().center());
            QApplication::processEvents();
            EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
            EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
            EXPECT_TRUE(raportit.isEmpty());
            EXPECT_EQ(sarake("Myyntihinta"), tallessa);
            EXPECT_EQ(f.caption(), "Selaustila - kortti 2/3");
            EXPECT_EQ(f.Text1(i)->text(), hinta);
            EXPECT_TRUE(f.Text1(i)->hasFocus());
            EXPECT_EQ(tila(f), "editing");
            f.cmdPeruuta->press();
            EXPECT_EQ(f.Text1(i)->text(), "2");
        }
    }
    const qsizetype laatikoita = forms::seams::shownBoxes().size();
    ASSERT_EQ(laatikoita, 12);

    // Just inside the range: stored, and the arrow goes on.
    KortistoRs.MoveFirst();
    KortistoRs.MoveNext();
    kirjoita(f, i, QStringLiteral("{END}{BS}922337203685477"));
    testtuki::klikkaa(nuolet[2], nuolet[2]->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita);
    EXPECT_EQ(sarake("Myyntihinta"), (QStringList{"1", "922337203685477", "3"}));
    EXPECT_EQ(f.caption(), "Selaustila - kortti 3/3");

    // The row view moves the register.
    kirjoita(f, i, QStringLiteral("{END}{BS}922337203685478"));
    forms::seams::expectMessage(viesti);
    rivit.activateWindow();
    QApplication::processEvents();
    rivit.grdRivitila->setFocus();
    forms::SendKeys(QStringLiteral("{UP}"), true);
    QApplication::processEvents();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().size(), laatikoita + 1);
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(sarake("Myyntihinta"), (QStringList{"1", "922337203685477", "3"}));
    EXPECT_EQ(f.caption(), "Selaustila - kortti 2/3");
    EXPECT_EQ(f.Text1(i)->text(), "922337203685477");
}

// A customer's payment-term code of no term, left by the arrows: refused as
// "Päi&vitä" refuses it, and the code stays in its box.
TEST_F(Selaustila, APaymentTermCodeOfNoTermIsRefusedAsTheArrowsLeaveTheCard)
{
    avaaKortisto("asiakas", {QStringLiteral("(Nimi, Numero, Maksuehto) VALUES ('Aalto Oy', '1001', '1')"),
                             QStringLiteral("(Nimi, Numero, Maksuehto) VALUES ('Berg Ky', '1002', '1')")});
    frmSelaustila& f = nayta();
    const int i = 6;
    ASSERT_EQ(KortistoRs.Fields().Item(i).Name(), QStringLiteral("Maksuehto"));
    QToolButton* seuraava = f.datKortisto->findChildren<QToolButton*>().at(2);
    kirjoita(f, i, QStringLiteral("{END}{BS}30"));
    forms::seams::expectMessage(fe_TuntematonMaksuehtoTeksti(QStringLiteral("30"), OletusMaksuehdot()));
    testtuki::klikkaa(seuraava, seuraava->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(sarake(QStringLiteral("Maksuehto")), (QStringList{"1", "1"}));
    EXPECT_EQ(f.caption(), "Selaustila - kortti 1/2");
    EXPECT_EQ(f.Text1(i)->text(), "30");
    EXPECT_EQ(tila(f), "editing");

    // A code of the table goes in as the arrow leaves.
    kirjoita(f, i, QStringLiteral("{END}{BS}{BS}3"));
    testtuki::klikkaa(seuraava, seuraava->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(sarake(QStringLiteral("Maksuehto")), (QStringList{"3", "1"}));
    EXPECT_EQ(f.caption(), "Selaustila - kortti 2/2");
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Selaustila, ARegisterThatCannotBeReadIsReportedWhenTheCardIsBuilt)
{
    KortistoTila = QStringLiteral("asiakas");
    AsetaSanatNyt();
    KortistoRs = jet::Recordset();
    frmSelaustila& f = nayta();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), "0|frmSelaustila|Form_Load");
    EXPECT_EQ(f.laatikoita(), 1);
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(Selaustila, DeleteAsksAndLeavesTheNextCard)
{
    avaaKortisto("asiakas", asiakkaat(3));
    frmSelaustila& f = nayta();
    forms::seams::expectMessage("Poistan tämän rivin/kortin.", forms::vbCancel);
    f.cmdPoista->press();
    EXPECT_EQ(sarake("Nimi").size(), 3);
    forms::seams::expectMessage("Poistan tämän rivin/kortin.", forms::vbOK);
    f.cmdPoista->press();
    EXPECT_EQ(sarake("Nimi"), (QStringList{"Asiakas 2", "Asiakas 3"}));
    EXPECT_EQ(f.Text1(0)->text(), "Asiakas 2");
    EXPECT_EQ(tila(f), "viewing");
}

TEST_F(Selaustila, DecimalKeysGiveTheSeparatorInNumberBoxesOnly)
{
    avaaKortisto("tuote", {"(Tuotenumero, Nimike) VALUES ('100', 'Ruuvi')"});
    frmSelaustila& f = nayta();
    // Box 6 is the sales price, box 2 the name.
    kirjoita(f, 6, "12.");
    kirjoita(f, 6, "5");
    EXPECT_EQ(f.Text1(6)->text(), "12,5");
    kirjoita(f, 2, "{END}.A,B");
    EXPECT_EQ(f.Text1(2)->text(), "Ruuvi.A,B");
    f.cmdPaivita->press();
    EXPECT_EQ(sarake("Myyntihinta"), QStringList{"12,5"});
    // In a customer card only 7 to 9 are numbers.
    forms::detail::discardAllForms();
    avaaKortisto("asiakas", asiakkaat(1));
    frmSelaustila& a = nayta();
    kirjoita(a, 6, "{END}1.5");
    EXPECT_EQ(a.Text1(6)->text(), "1.5");
    kirjoita(a, 7, "1.");
    kirjoita(a, 7, "5");
    EXPECT_EQ(a.Text1(7)->text(), "1,5");
}

// The browse view's product card says it as the card is saved, and keeps it.
TEST_F(Selaustila, AProductsVatPercentOfNoClassIsToldWhenTheCardIsSaved)
{
    kirjoitaTiedosto(yritysKansio() + QStringLiteral("perus.oma"), "KANTA1 = 24\r\n");
    avaaKortisto("tuote", {"(Tuotenumero, Nimike, ALVkoodi) VALUES ('100', 'Ruuvi', 24)"});
    frmSelaustila& f = nayta();
    int i = 0;
    while (KortistoRs.Fields().Item(i).Name() != QLatin1String("ALVkoodi"))
        ++i;
    kirjoita(f, i, "{END}{BS}{BS}2");
    forms::seams::expectMessage(
        QStringLiteral("Tuotteen ALV-prosentti 2 ei kuulu mihinkään ALV-kantaan.\nALV-kannat ovat 24 ja 0 %."));
    f.cmdPaivita->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(sarake("ALVkoodi"), QStringList{"2"});
    kirjoita(f, i, "{END}{BS}24");
    f.cmdPaivita->press();
    EXPECT_EQ(sarake("ALVkoodi"), QStringList{"24"});
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_TRUE(raportit.isEmpty());
}

// A customer's payment term is the code of a term of the card file's table:
// any other text would put the customer's invoices on the first term
// without a word. "Päi&vitä" refuses it with the codes there, stores
// nothing of the card and leaves the code in its box; a term added to the
// table is a code at once, blank is the first term, and a code the card
// already had is not asked about when another box is changed.
TEST_F(Selaustila, APaymentTermCodeOfNoTermIsRefusedOnSaveAndStaysInItsBox)
{
    avaaKortisto("asiakas", {QStringLiteral("(Nimi, Numero, Maksuehto) VALUES ('Aalto Oy', '1001', '1')"),
                             QStringLiteral("(Nimi, Numero, Maksuehto) VALUES ('Berg Ky', '1002', '99')")});
    frmSelaustila& f = nayta();
    const int i = 6;
    ASSERT_EQ(KortistoRs.Fields().Item(i).Name(), QStringLiteral("Maksuehto"));
    const QString koodit = fe_TuntematonMaksuehtoTeksti(QStringLiteral("30"), OletusMaksuehdot());
    ASSERT_TRUE(koodit.startsWith(QStringLiteral("Maksuehtoa '30' ei ole maksuehtotaulussa. Maksuehdoksi kirjoitetaan "
                                                 "jokin taulun koodeista:\n1 = 14 vrk netto\n")));
    const QString tyhjaTaulu = QStringLiteral("Maksuehtoa '3' ei ole maksuehtotaulussa, jossa ei ole yhtään "
                                              "maksuehtoa.\nMaksuehtoja lisätään valitsemalla Muokkaa|Maksuehdot.");
    const struct {
        const char* nimi;
        const char* teksti;  // typed into the box for what it held
        const char* taulu;   // SQL run on the card file first, or none
        QString viesti;      // empty: stored
        const char* tallessa;
    } tapaukset[] = {
        {"days typed for a code", "30", nullptr, koodit, "1"},
        {"a code of the table", "3", nullptr, {}, "3"},
        {"blank is the first term", "", nullptr, {}, ""},
        {"a term added to the table", "30", "INSERT INTO Maksuehdot VALUES ('30', '30 pv netto')", {}, "30"},
        {"an emptied table has no codes", "3", "DELETE FROM Maksuehdot", tyhjaTaulu, "30"},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(t.nimi);
        if (t.taulu)
            jet::OpenDatabase(KortistoTietokanta).Execute(QString::fromUtf8(t.taulu));
        kirjoita(f, i, QStringLiteral("{END}") + QStringLiteral("{BS}").repeated(f.Text1(i)->text().size())
                           + QString::fromLatin1(t.teksti));
        EXPECT_EQ(tila(f), "editing");
        if (!t.viesti.isEmpty())
            forms::seams::expectMessage(t.viesti);
        f.cmdPaivita->press();
        QApplication::processEvents();
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(sarake(QStringLiteral("Maksuehto")), (QStringList{QString::fromLatin1(t.tallessa), "99"}));
        if (t.viesti.isEmpty()) {
            EXPECT_EQ(tila(f), "viewing");
            continue;
        }
        // The card is still being edited, with the code in its box.
        EXPECT_EQ(tila(f), "editing");
        EXPECT_EQ(f.Text1(i)->text(), QString::fromLatin1(t.teksti));
        EXPECT_TRUE(f.Text1(i)->hasFocus());
        if (qstrcmp(t.nimi, "days typed for a code") == 0)
            kuva(&f, QStringLiteral("selaustila-maksuehto-hylatty"));
        f.cmdPeruuta->press();
        EXPECT_EQ(f.Text1(i)->text(), QString::fromLatin1(t.tallessa));
    }
    jet::OpenDatabase(KortistoTietokanta).Execute(QStringLiteral("INSERT INTO Maksuehdot VALUES ('1', '14 vrk')"));

    // A new card with such a code is not added until it is corrected.
    f.cmdLisaa->press();
    kirjoita(f, 0, QStringLiteral("Uusi Oy"));
    kirjoita(f, i, QStringLiteral("7"));
    forms::seams::expectMessage(fe_TuntematonMaksuehtoTeksti(
        QStringLiteral("7"), QList<QPair<QString, QString>>{{QStringLiteral("1"), QStringLiteral("14 vrk")}}));
    f.cmdPaivita->press();
    EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
    EXPECT_EQ(tila(f), "adding");
    EXPECT_EQ(sarake(QStringLiteral("Numero")), (QStringList{"1001", "1002"}));
    kirjoita(f, i, QStringLiteral("{BS}1"));
    f.cmdPaivita->press();
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), (QStringList{"Aalto Oy", "Berg Ky", "Uusi Oy"}));
    EXPECT_EQ(sarake(QStringLiteral("Maksuehto")), (QStringList{"30", "99", "1"}));

    // A card stored with a code of no term keeps it when another box changes.
    KortistoRs.MoveFirst();
    KortistoRs.MoveNext();
    ASSERT_EQ(f.Text1(i)->text(), "99");
    kirjoita(f, 0, QStringLiteral("{END} Ab"));
    f.cmdPaivita->press();
    EXPECT_EQ(sarake(QStringLiteral("Nimi")), (QStringList{"Aalto Oy", "Berg Ky Ab", "Uusi Oy"}));
    EXPECT_EQ(forms::seams::shownBoxes().size(), 3);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Selaustila, CallDialsThePhoneBoxAndAnEmptyBoxDoesNothing)
{
    avaaKortisto("asiakas", {"(Nimi, Puhelin, Numero) VALUES ('Aalto Oy', '03 123 456', '1001')",
                             "(Nimi, Numero) VALUES ('Berg Ky', '1002')"});
    frmSelaustila& f = nayta();
    f.cmdSoita->setVisible(true);
    EXPECT_EQ(f.Text1(4)->text(), "03 123 456");
    f.cmdSoita->press();
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started()[0].target, "tel:03123456");
    KortistoRs.MoveNext();
    f.cmdSoita->press();
    EXPECT_EQ(forms::seams::started().size(), 1);
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Selaustila, TheMenusStandWhateverThePhaseAndTheCloseBoxDoesNothing)
{
    TyovaiheetKaytossa = 0;
    Tyovaihe = QStringLiteral("ak");
    avaaKortisto("asiakas", asiakkaat(1));
    frmSelaustila& f = nayta();
    QStringList paavalikot;
    for (forms::MenuItem* m : f.topMenus())
        paavalikot << m->caption() + (m->visible() ? "" : " (hidden)");
    EXPECT_EQ(paavalikot, (QStringList{"&Tiedosto", "Työ&vaihe", "&Yritys", "&Ikkuna", "&Ohje"}));
    QStringList vaiheet;
    for (forms::MenuItem* m : f.mnuTyovaihe->items())
        vaiheet << m->caption() + (m->visible() ? "" : " (hidden)");
    EXPECT_EQ(vaiheet, (QStringList{"&Asiakaskortisto", "&Tuotekortisto", "&Laskunsyöttö", "&Myyntireskontra",
                                    "&Pikakortisto"}));
    // The support pages do nothing here: no page, no message.
    f.valikko("mnuTukisivut")->choose();
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());

    EXPECT_FALSE(forms::Unload(f, forms::vbFormControlMenu));
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(forms::Unload(f));
}

} // namespace
