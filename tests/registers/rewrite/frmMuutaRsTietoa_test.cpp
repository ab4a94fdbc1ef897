// "Muuta tietoa" on real card files, opened from the row view and from the
// filtered set, answered through the seams: the test and the run with their
// questions, running numbers, the one transaction of a run, the filtered
// set, and muutakor.oma.

#include "registers/rewrite/frmMuutaRsTietoa.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/seams.h"
#include "registers/filtered/frmRajattu.h"
#include "registers/filtered/rajaus.h"
#include "registers/rewrite/muokkaussaannot.h"
#include "registers/rowview/rivitoiminnot.h"
#include "shared/state/koukut.h"
#include "shared/state/ohjelmatila.h"

#include "../filtered/osakortistotesti.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace kolvek;

namespace {

// Drives the field-changing dialog through its real controls and then reads the card file back to
// see what was written. Message expectations are queued before a button is pressed, because the
// boxes are answered during the press; laatikko looks up the shown boxes afterwards for their
// titles and buttons. A run that succeeds, or one refused at its first question, unloads the
// dialog and reopens the register, so a test fetches the form again before using it further. A
// failed run leaves the dialog open and adds to raportit.
class MuutaTietoa : public testtuki::OsakortistoTesti {
protected:
    void SetUp() override
    {
        OsakortistoTesti::SetUp();
        se_KytkeMuutaTietoa();
    }

    // The dialog opened by the row view's entry on the register.
    frmMuutaRsTietoa& rivitilasta()
    {
        // Opens the dialog through the row view's entry and hands back the loaded form, which
        // stays open for the test to work on.
        RivitilaMuutaTietoa();
        return ladattu();
    }

    // Finds the form by name among the loaded ones and lets pending events run, so that the
    // opening is finished before a test touches the controls.
    static frmMuutaRsTietoa& ladattu()
    {
        forms::Form* f = forms::findForm(QStringLiteral("frmMuutaRsTietoa"));
        EXPECT_NE(f, nullptr);
        QApplication::processEvents();
        return *static_cast<frmMuutaRsTietoa*>(f);
    }

    // Asks whether the form is loaded, not whether it is visible, so it turns false only when the
    // dialog has been unloaded.
    static bool auki() { return forms::findForm(QStringLiteral("frmMuutaRsTietoa")) != nullptr; }

    // Chooses by field name through the list index, which sets off the list's own handling just as
    // a user's choice does. The name is UTF-8, since fields such as "Lisänimi" have letters
    // outside ASCII.
    static void valitse(forms::ComboBox* lista, const char* kentta)
    {
        lista->setListIndex(lista->findItem(QString::fromUtf8(kentta)));
    }

    // Both questions of a run answered Yes.
    static void molempiinKylla(const QString& kentta)
    {
        // The beginning of a prompt is enough for a match: the real question goes on with the
        // description of the rule on its next line.
        forms::seams::expectMessage(QStringLiteral("Muokataan tietoa ") + kentta + QStringLiteral(" seuraavasti:"),
                                    forms::vbYes);
        forms::seams::expectMessage(QStringLiteral("VARMISTA VIELÄ:MUOKKAUS ON PERUUTTAMATON, MUOKATAANKO"),
                                    forms::vbYes);
    }

    // Returns the first shown box whose prompt begins with the text. When there is none the test
    // is marked failed but goes on with an empty box.
    static forms::seams::ShownBox laatikko(const QString& alku)
    {
        for (const forms::seams::ShownBox& b : forms::seams::shownBoxes()) {
            if (b.prompt.startsWith(alku))
                return b;
        }
        ADD_FAILURE() << "no box " << alku.toStdString();
        return {};
    }
};

TEST_F(MuutaTietoa, TestShowsRunningNumbersAndTheRunGoesOnFromTheNextOne)
{
    asiakaskortisto(3);
    frmMuutaRsTietoa& f = rivitilasta();
    valitse(f.cboMuutettava, "Numero");
    f.txtNumerosta->setText(QStringLiteral("100"));
    // No option was clicked: typing the starting number has already selected rule 12.
    ASSERT_TRUE(f.optMuokkaa(12)->value());

    forms::seams::expectMessage(QStringLiteral("Muokataan tietoa Numero seuraavasti:"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("'1001' -> '100'"), forms::vbOK);
    forms::seams::expectMessage(QStringLiteral("'1002' -> '101'"), forms::vbOK);
    forms::seams::expectMessage(QStringLiteral("'1003' -> '102'"), forms::vbOK);
    f.cmdTestaa->press();
    // Three rows took 100, 101 and 102, so the box moves on to 103, although the test wrote
    // nothing and the cards keep 1001 to 1003.
    EXPECT_EQ(f.txtNumerosta->text(), QStringLiteral("103"));
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")),
              (QStringList{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
    const forms::seams::ShownBox kysymys = laatikko(QStringLiteral("Muokataan tietoa"));
    EXPECT_EQ(kysymys.prompt, QStringLiteral("Muokataan tietoa Numero seuraavasti:\nNumeroiden juoksevasti alkaen numerosta 100"));
    EXPECT_EQ(kysymys.title, QStringLiteral("MUUTETAAN TIETOA"));
    EXPECT_EQ(kysymys.buttons, forms::vbYesNo | forms::vbQuestion);
    const forms::seams::ShownBox rivi = laatikko(QStringLiteral("'1001'"));
    EXPECT_EQ(rivi.title, QStringLiteral("Numeroiden juoksevasti alkaen numerosta 100"));
    EXPECT_EQ(rivi.buttons, int(forms::vbOKCancel));

    // Kept for comparison: after the run KortistoRs must be a different recordset, which shows
    // that the register was really opened again.
    const jet::Recordset ennen = KortistoRs;
    molempiinKylla(QStringLiteral("Numero"));
    f.cmdAloita->press();
    // The run starts from the 103 the test left in the box, not from the 100 typed at first, and
    // so gives 103, 104 and 105.
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Numero")),
              (QStringList{QStringLiteral("103"), QStringLiteral("104"), QStringLiteral("105")}));
    EXPECT_EQ(laatikko(QStringLiteral("VARMISTA")).title, QStringLiteral("MUOKATAAN TIETOA"));
    // The register is opened again on its first card, and the dialog is gone.
    EXPECT_NE(KortistoRs, ennen);
    EXPECT_EQ(KortistoRs(QStringLiteral("Numero")).Value().toString(), QStringLiteral("103"));
    EXPECT_FALSE(auki());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(MuutaTietoa, CancelInTheTestEndsItAndTheNumberStaysAtTheCancelledRow)
{
    asiakaskortisto(3);
    frmMuutaRsTietoa& f = rivitilasta();
    valitse(f.cboMuutettava, "Numero");
    // The first row gets the text exactly as typed, '0100'. The next value is counted from it as a
    // number, which makes it '101'.
    f.txtNumerosta->setText(QStringLiteral("0100"));
    forms::seams::expectMessage(QStringLiteral("Muokataan tietoa Numero"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("'1001' -> '0100'"), forms::vbOK);
    // Cancel comes at the row that was offered 101, so 101 is not used up and stays in the box for
    // the next attempt.
    forms::seams::expectMessage(QStringLiteral("'1002' -> '101'"), forms::vbCancel);
    f.cmdTestaa->press();
    // Leading zeros go from the second row on.
    EXPECT_EQ(f.txtNumerosta->text(), QStringLiteral("101"));
    EXPECT_TRUE(auki());
}

TEST_F(MuutaTietoa, WithoutFieldOrRuleTheDialogSaysWhatIsMissingAndChangesNothing)
{
    asiakaskortisto(2);
    const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));
    frmMuutaRsTietoa& f = rivitilasta();
    // Typing here selects rule 15, so a rule is in place and the missing field alone stops both
    // buttons.
    f.txtVakioTeksti->setText(QStringLiteral("X"));
    for (forms::CommandButton* b : {f.cmdTestaa, f.cmdAloita}) {
        forms::seams::expectMessage(QStringLiteral("Valitse ensin muutettava kenttä !"));
        b->press();
    }
    const forms::seams::ShownBox puuttuu = laatikko(QStringLiteral("Valitse ensin muutettava"));
    EXPECT_EQ(puuttuu.title, QStringLiteral("MUUTETTAVA KENTTÄ PUUTTUU"));
    EXPECT_EQ(puuttuu.buttons, int(forms::vbExclamation));

    valitse(f.cboMuutettava, "Nimi");
    // Clearing the option that the typing had selected leaves no rule at all. With a field now
    // chosen, the dialog gets as far as asking for the rule.
    f.optMuokkaa(15)->setValue(false);
    forms::seams::expectMessage(QStringLiteral("Valitse ensin muokkaustapa"));
    f.cmdAloita->press();
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
    EXPECT_TRUE(auki());
}

TEST_F(MuutaTietoa, NoToTheFirstQuestionOfARunReopensTheRegisterAndNoToTheSecondKeepsTheDialog)
{
    asiakaskortisto(2);
    const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));
    frmMuutaRsTietoa& f = rivitilasta();
    valitse(f.cboMuutettava, "Nimi");
    f.txtVakioTeksti->setText(QStringLiteral("X"));

    forms::seams::expectMessage(QStringLiteral("Muokataan tietoa Nimi"), forms::vbYes);
    // No to the second question leaves everything in place: the dialog stays loaded and KortistoRs
    // is still the same recordset.
    forms::seams::expectMessage(QStringLiteral("VARMISTA VIELÄ"), forms::vbNo);
    jet::Recordset rekisteri = KortistoRs;
    f.cmdAloita->press();
    EXPECT_TRUE(auki());
    EXPECT_EQ(KortistoRs, rekisteri);

    // No to the first question ends the whole dialog instead. The register is reopened as after a
    // run, though the table is untouched.
    forms::seams::expectMessage(QStringLiteral("Muokataan tietoa Nimi"), forms::vbNo);
    f.cmdAloita->press();
    EXPECT_FALSE(auki());
    EXPECT_NE(KortistoRs, rekisteri);
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(MuutaTietoa, ARowItsFieldCannotTakeIsReportedUnder701AndNoCardChanges)
{
    asiakaskortisto(3);
    // The third card's address is no number: the first two would go in.
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    // Addresses 7 and 8 can be stored as discounts, so the failure comes only at the third card,
    // after two rows have already been changed within the run.
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Osoite = '7' WHERE Numero = '1001'"));
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET Osoite = '8' WHERE Numero = '1002'"));
    const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));

    frmMuutaRsTietoa& f = rivitilasta();
    valitse(f.cboMuutettava, "Alennus");
    // Choosing the source field selects rule 14, copying from another field, as the assertion
    // below confirms.
    valitse(f.cboKopioidaanKentasta, "Osoite");
    ASSERT_TRUE(f.optMuokkaa(14)->value());
    molempiinKylla(QStringLiteral("Alennus"));
    f.cmdAloita->press();

    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("701|frmMuutaRsTietoa|muokkaa"));
    // The whole table is compared, so the changes to the first two cards must have been undone
    // together with the third.
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
    EXPECT_TRUE(auki());
    // The pointer has to be back to normal after a failed run too, not only after a finished one.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // The register shows the cards as they are.
    KortistoRs.MoveFirst();
    // The first card has its old discount 1 and not the 7 copied to it before the run failed.
    EXPECT_EQ(KortistoRs(QStringLiteral("Alennus")).Value().toDouble(), 1.0);

    // The same with rule 15: "abc" into Alennus stops at the first card.
    f.txtVakioTeksti->setText(QStringLiteral("abc"));
    molempiinKylla(QStringLiteral("Alennus"));
    f.cmdAloita->press();
    // Reports pile up over the test, so the second failure is the second entry. The dialog stayed
    // open after the first one and is used again as it is.
    ASSERT_EQ(raportit.size(), 2);
    EXPECT_EQ(raportit[1].kutsurivi, 701);
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
}

TEST_F(MuutaTietoa, AFailedRunLeavesTheFirstRowsAndTheRunningNumberAsTheyWere)
{
    asiakaskortisto(3);
    // The second row's number is the third card's: the unique index stops it.
    jet::Database db = jet::OpenDatabase(KortistoTietokanta);
    db.Execute(QStringLiteral("CREATE UNIQUE INDEX Ainoa ON Asiakkaat ([Lisänimi])"));
    // Numbering from 5 gives the first card 5 and the second 6, which the third card already
    // holds. The index refuses the second row after the first has been changed.
    db.Execute(QStringLiteral("UPDATE Asiakkaat SET [Lisänimi] = '6' WHERE Numero = '1003'"));
    const QStringList ennen = kokoTaulu(QStringLiteral("Asiakkaat"));
    frmMuutaRsTietoa& f = rivitilasta();
    valitse(f.cboMuutettava, "Lisänimi");
    f.txtNumerosta->setText(QStringLiteral("5"));
    molempiinKylla(QString::fromUtf8("Lisänimi"));
    f.cmdAloita->press();
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 701);
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), ennen);
    // The number goes back with the rows. Had the box kept its progress, a new attempt would start
    // from 6 and skip a number.
    EXPECT_EQ(f.txtNumerosta->text(), QStringLiteral("5"));
    EXPECT_TRUE(auki());
}

TEST_F(MuutaTietoa, FromTheFilteredSetOnlyItsCopiesChange)
{
    asiakaskortisto(4);
    Tyovaihe = QStringLiteral("ak");
    // The condition takes cards 1001 and 1002 of the four, which is why the dialog's recordset
    // must count two.
    RajausSQL(QStringLiteral("[Numero] <= '1002'"), 0);
    frmRajattu& r = rajattu();
    const QStringList rekisteri = kokoTaulu(QStringLiteral("Asiakkaat"));
    // Open on the register first: the set's entry opens it afresh on the set.
    rivitilasta();
    r.mnuMuutaTietoa->choose();
    frmMuutaRsTietoa& f = ladattu();
    EXPECT_EQ(MuutettavaRs.RecordCount(), 2);
    // The dialog changes the set through a recordset of its own, so its row moves are not those of
    // the window's recordset.
    EXPECT_NE(MuutettavaRs, r.datRajattu->Recordset());

    valitse(f.cboMuutettava, "Nimi");
    // The box holds only "Oy", yet the names become "Asiakas 1 Oy": the rule puts the space
    // between.
    f.txtLoppuunTeksti->setText(QStringLiteral("Oy"));
    ASSERT_TRUE(f.optMuokkaa(25)->value());
    molempiinKylla(QStringLiteral("Nimi"));
    f.cmdAloita->press();

    const QStringList uudet{QStringLiteral("Asiakas 1 Oy"), QStringLiteral("Asiakas 2 Oy")};
    // The result is checked in three places: the set's copies have changed, the register's cards
    // have not, and the grid shows the new names without being reopened by the test.
    EXPECT_EQ(rajatut(QStringLiteral("Nimi")), uudet);
    EXPECT_EQ(kokoTaulu(QStringLiteral("Asiakkaat")), rekisteri);
    // The set's window shows the changed copies.
    EXPECT_EQ(gridissa(r, QStringLiteral("Nimi")), uudet);
    EXPECT_FALSE(auki());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(MuutaTietoa, TypingInARulesBoxOrChoosingInItsListSelectsTheRule)
{
    asiakaskortisto(1);
    frmMuutaRsTietoa& f = rivitilasta();
    const std::pair<forms::TextBox*, int> laatikot[] = {
        {f.txtNumerosta, 12},          {f.txtNumerostaViitteeksi, 13}, {f.txtVakioTeksti, 15},
        {f.txtAlustaPoisMerkkia, 16},  {f.txtAlussaSailytetaan, 17},   {f.txtLopustaPoisMerkkia, 18},
        {f.txtMerkkiinPois, 19},       {f.txtMerkistaPois, 20},        {f.txtKerroin, 21},
        {f.txtAlkuunTeksti, 24},       {f.txtLoppuunTeksti, 25},       {f.txtKorvattava, 26},
        {f.txtKorvaava, 26},
    };
    for (const auto& [laatikko, saanto] : laatikot) {
        // Rule 0 is put back before each box. Otherwise the two boxes of rule 26 would hide a
        // fault in the second, since the first had already selected it.
        f.optMuokkaa(0)->setValue(true);
        laatikko->setText(QStringLiteral("2"));
        EXPECT_TRUE(f.optMuokkaa(saanto)->value()) << laatikko->name().toStdString();
    }
    const std::pair<forms::ComboBox*, int> listat[] = {
        {f.cboKopioidaanKentasta, 14}, {f.cboKerrotaanTiedolla, 22}, {f.cboYhdista1, 23}, {f.cboYhdista2, 23}};
    for (const auto& [lista, saanto] : listat) {
        // The same reset serves the lists, where two of them share rule 23.
        f.optMuokkaa(0)->setValue(true);
        valitse(lista, "Nimi");
        EXPECT_TRUE(f.optMuokkaa(saanto)->value()) << lista->name().toStdString();
    }
    // The EAN running number's box does not.
    f.optMuokkaa(0)->setValue(true);
    f.txtEANnumerosta->setText(QStringLiteral("641234567890"));
    EXPECT_TRUE(f.optMuokkaa(0)->value());
    // The lists hold the set's fields in field order.
    EXPECT_EQ(f.cboMuutettava->list(0), MuutettavaRs.Fields().Item(0).Name());
    EXPECT_EQ(f.cboYhdista2->listCount(), MuutettavaRs.Fields().Count());
}

TEST_F(MuutaTietoa, MuutakorOmaBringsBackTheLastFieldRuleAndParameters)
{
    asiakaskortisto(1);
    {
        // The reference is kept in a block of its own because closing unloads the form; the
        // reopened dialog is fetched anew below.
        frmMuutaRsTietoa& f = rivitilasta();
        valitse(f.cboMuutettava, "Alennus");
        f.txtAlkuunTeksti->setText(QStringLiteral("Oy "));
        valitse(f.cboYhdista2, "Paikka");
        // Typing the factor selects rule 21, and the choice of rule 9 after it overrides that. The
        // saved rule must therefore be 9 and not one worked out from the filled boxes.
        f.txtKerroin->setText(QStringLiteral("1,5"));
        // The rule chosen last is not the box typed in last.
        f.optMuokkaa(9)->setValue(true);
        f.cmdSulje->press();
    }
    EXPECT_FALSE(auki());
    ASSERT_TRUE(QFile::exists(YritysKansio + QStringLiteral("muutakor.oma")));

    frmMuutaRsTietoa& f = rivitilasta();
    EXPECT_EQ(f.cboMuutettava->text(), QStringLiteral("Alennus"));
    EXPECT_EQ(f.txtAlkuunTeksti->text(), QStringLiteral("Oy "));
    EXPECT_EQ(f.cboYhdista2->text(), QStringLiteral("Paikka"));
    EXPECT_EQ(f.txtKerroin->text(), QStringLiteral("1,5"));
    // Every option is checked, so refilling the boxes at the opening must not leave one of their
    // own rules selected in place of 9.
    for (int i = 0; i < MuokkaustapojenMaara; ++i)
        EXPECT_EQ(f.optMuokkaa(i)->value(), i == 9) << i;

    // The close box saves as well.
    f.optMuokkaa(21)->setValue(true);
    // Unloading with this reason is what the window's close box does, so saving must not depend on
    // the close button.
    forms::Unload(&f, forms::vbFormControlMenu);
    EXPECT_TRUE(rivitilasta().optMuokkaa(21)->value());
}

TEST_F(MuutaTietoa, Rule21MultipliesEveryCardInTheRun)
{
    asiakaskortisto(3);
    frmMuutaRsTietoa& f = rivitilasta();
    valitse(f.cboMuutettava, "Alennus");
    // The factor is written with a decimal comma. Discounts 1, 2 and 3 become 1,5, 3 and 4,5, one
    // multiplication for each card.
    f.txtKerroin->setText(QStringLiteral("1,5"));
    molempiinKylla(QStringLiteral("Alennus"));
    f.cmdAloita->press();
    EXPECT_EQ(sarake(QStringLiteral("Asiakkaat"), QStringLiteral("Alennus")),
              (QStringList{QStringLiteral("1,5"), QStringLiteral("3"), QStringLiteral("4,5")}));
    EXPECT_TRUE(raportit.isEmpty());
}

// The dialog and a rule's test message, rendered for a look: the message
// is the real box, so the seams step aside for it.
TEST_F(MuutaTietoa, ScreenshotOfTheDialogWithARulesTestMessage)
{
    asiakaskortisto(1);
    frmMuutaRsTietoa& f = rivitilasta();
    valitse(f.cboMuutettava, "Paikka");
    f.optMuokkaa(3)->setValue(true);
    f.Show();
    QApplication::processEvents();

    QImage viesti;
    QStringList tekstit;
    QTimer vastaaja;
    vastaaja.setInterval(50);
    // The press below does not return while a message box is open, so the answers come from a
    // timer that fires inside the box's own event loop.
    QObject::connect(&vastaaja, &QTimer::timeout, [&] {
        // The cast gives null when no modal window is open or it is not a message box, and that
        // tick then does nothing.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        tekstit << box->windowTitle() + u'|' + box->text();
        // Only a row's message begins with an apostrophe, so the question before it is not
        // pictured. The picture is taken before the click, which closes the box.
        if (box->text().startsWith(u'\''))
            viesti = box->grab().toImage();
        box->defaultButton()->click();
    });
    vastaaja.start();
    // The timer is already running when the seams go off, since from here on a real box waits for
    // an answer. They are switched on again straight after the press.
    forms::seams::enable(false);
    f.cmdTestaa->press();
    forms::seams::enable(true);
    vastaaja.stop();

    // One card gives exactly two boxes, the question and one row, so index 1 below is the row's
    // message.
    ASSERT_EQ(tekstit.size(), 2);
    EXPECT_EQ(tekstit[1], QString::fromUtf8(
                              "Paikkakunnaksi (isoiksi kirjaimiksi, 2 väliä postinumeron jälkeen)|'33101 TAMPERE' -> "
                              "'33101  TAMPERE'"));
    ASSERT_FALSE(viesti.isNull());
    // Offscreen windows have no frames: each caption is written above its
    // window.
    const QImage ikkuna = f.grab().toImage();
    constexpr int Otsikko = 24;
    // The two pictures stand side by side with a gap of 20 pixels, and the height is the taller
    // one plus the 24-pixel caption strip.
    QImage kuva(ikkuna.width() + viesti.width() + 20, std::max(ikkuna.height(), viesti.height()) + Otsikko,
                QImage::Format_RGB32);
    kuva.fill(Qt::white);
    QPainter p(&kuva);
    p.fillRect(0, 0, ikkuna.width(), Otsikko, QColor(0, 0, 128));
    p.fillRect(ikkuna.width() + 20, 0, viesti.width(), Otsikko, QColor(0, 0, 128));
    p.setPen(Qt::white);
    p.drawText(QRect(6, 0, ikkuna.width() - 6, Otsikko), Qt::AlignVCenter, f.caption());
    // The part before the bar is the window title collected by the timer, here the description of
    // the rule.
    p.drawText(QRect(ikkuna.width() + 26, 0, viesti.width() - 6, Otsikko), Qt::AlignVCenter,
               tekstit[1].section(u'|', 0, 0));
    p.drawImage(0, Otsikko, ikkuna);
    p.drawImage(ikkuna.width() + 20, Otsikko, viesti);
    // Painting is ended before the image is saved, so that nothing is still drawing on it.
    p.end();
    // The environment variable chooses where the picture goes; without it the test's temporary
    // folder is used. The folder is created if it is not there, as saving does not create it.
    const QString kansio = qEnvironmentVariable("KOLVEK_KUVAKANSIO", tilapaisKansio());
    QDir().mkpath(kansio);
    EXPECT_TRUE(kuva.save(kansio + QStringLiteral("/frmMuutaRsTietoa.png")));
}

} // namespace
