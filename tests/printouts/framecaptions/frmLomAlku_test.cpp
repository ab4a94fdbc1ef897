// The frame captions dialog: its language sets and numbering, the clipboard
// in and out, its file in the program folder, and the test prints, each a
// job of its own.

#include "printouts/framecaptions/frmLomAlku.h"

#include "platform/forms/application.h"
#include "platform/forms/seams.h"
#include "platform/printer/printerobject.h"
#include "platform/runtime/error.h"
#include "printouts/framecaptions/lomalkutekstit.h"
#include "shared/settings/asetustiedostot.h"
#include "shared/values/luvut.h"
#include "support/ohjelmatesti.h"

#include <QCoreApplication>
#include <QFile>

using namespace kolvek;

namespace {

// Fixture for the caption dialog's tests. A test either takes the form with forms::get and presses
// its buttons directly, or goes through avaa() to have it opened and closed as a user would. The
// file the dialog saves to is looked up through tiedosto(), so a test can write it before the
// dialog loads or read it afterwards.
class LomAlku : public testtuki::OhjelmaTesti {
protected:
    void SetUp() override
    {
        OhjelmaTesti::SetUp();
        asetaYrityksenKansiot();
        se_KytkeLomAlku();
    }
    void TearDown() override
    {
        // The driver is registered under the form's name, so it is taken away here even when a
        // test stopped halfway; otherwise it would still be set for the next one.
        forms::seams::clearModalDriver(QStringLiteral("frmLomAlku"));
        OhjelmaTesti::TearDown();
    }

    QString tiedosto() const { return ohjelmaKansio() + QStringLiteral("lomalku.oma"); }

    // The dialog as the invoice window's menu opens it; the driver runs inside.
    void avaa(const std::function<void(frmLomAlku&)>& ajuri)
    {
        // The driver has to be set before the dialog opens, since it runs while the dialog is up.
        // It holds its own copy of ajuri, and the cast relies on the name frmLomAlku belonging to
        // that class alone.
        forms::seams::setModalDriver(QStringLiteral("frmLomAlku"),
                                     [ajuri](forms::Form& f) { ajuri(static_cast<frmLomAlku&>(f)); });
        ASSERT_TRUE(NaytaLomAlku());
        // No event loop runs between the tests' steps, so deletions put off at closing are carried
        // out here. A second avaa() in the same test then starts from a newly loaded dialog and
        // not from the texts of the previous one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Texts in index order, so that a whole tab can be compared or joined at once.
    static QStringList tekstit(const forms::ControlArray<forms::TextBox>& laatikot)
    {
        QStringList t;
        for (int i = 0; i < laatikot.count(); ++i)
            t << laatikot(i)->text();
        return t;
    }
};

TEST_F(LomAlku, TheLabelsShowTheSwedishSetWithPlaceholdersAndTheSetsSwitchBack)
{
    frmLomAlku& f = forms::get<frmLomAlku>();
    EXPECT_EQ(f.caption(), QStringLiteral("Laskulomakkeen kehysten paikat"));
    for (int i = 0; i < frmLomAlku::TsLaatikoita; ++i) {
        const QString seloste = f.lblTs(i)->caption();
        // These four boxes start empty, and their labels show the box's number counted from one
        // instead: index 6 reads "(7)" and index 11 "(12)".
        if (i == 6 || i == 7 || i == 10 || i == 11) {
            EXPECT_EQ(seloste, u'(' + QString::number(i + 1) + u')');
            EXPECT_EQ(f.txtTs(i)->text(), QString());
        } else if (i >= 17 && i <= 20) {
            // Numbered from one again: index 17 gives "selite 1" and index 20 gives "selite 4".
            // The label is not the box's text here, so the text is not compared with it.
            EXPECT_EQ(seloste, QStringLiteral("selite ") + QString::number(i - 16));
        } else {
            EXPECT_EQ(f.txtTs(i)->text(), seloste) << i;
        }
    }
    for (int i = 0; i < frmLomAlku::YoLaatikoita; ++i)
        EXPECT_EQ(f.txtYo(i)->text(), f.lblYo(i)->caption()) << i;
    EXPECT_EQ(f.txtYo(2)->text(), QStringLiteral("Päivämäärä  Datum"));
    EXPECT_EQ(f.txtTs(20)->text(),
              QStringLiteral("inrikes betalningsförmedling och endast till det kontonummer betalaren angivit."));

    // Both tabs are kept whole before the switch, so that the way back is checked on every box and
    // not only on those named below.
    const QStringList yoRuotsi = tekstit(f.txtYo);
    const QStringList tsRuotsi = tekstit(f.txtTs);
    f.cmdAsetaSuomiEnglantiYo->press();
    f.cmdAsetaSuomiEnglantiTs->press();
    EXPECT_EQ(f.txtYo(1)->text(), QStringLiteral("Sivu Page"));
    EXPECT_EQ(f.txtYo(12)->text(), QStringLiteral("VIITENUMERO  INVOICE REFERENCE NUBER"));
    EXPECT_EQ(f.txtYo(11)->text(), QStringLiteral("Viivästyskorko  Overdue fine%"));
    EXPECT_EQ(f.txtTs(9)->text(), QStringLiteral("."));
    EXPECT_EQ(f.txtTs(16)->text(), QStringLiteral("TILISIIRTO - PAYMENT INSTRUCTION"));
    // This box reads the same in both sets, so it is compared with the text saved before the
    // switch.
    EXPECT_EQ(f.txtTs(17)->text(), tsRuotsi[17]);
    EXPECT_EQ(f.txtTs(19)->text(), QStringLiteral("Please refer to your bank for instructions"));
    EXPECT_EQ(f.txtTs(27)->text(), QStringLiteral("BANK"));
    f.cmdAsetaSuomiRuotsiYo->press();
    f.cmdAsetaSuomiRuotsiTs->press();
    EXPECT_EQ(tekstit(f.txtYo), yoRuotsi);
    EXPECT_EQ(tekstit(f.txtTs), tsRuotsi);
}

TEST_F(LomAlku, NumberingTwiceAndRemovingOnceLeavesOnePrefixOnEitherTab)
{
    frmLomAlku& f = forms::get<frmLomAlku>();
    // The array is held by reference, so the texts set and read in the loop are those of the form
    // itself.
    struct Valilehti {
        forms::ControlArray<forms::TextBox>& laatikot;
        forms::CommandButton* numeroi;
        forms::CommandButton* poista;
    };
    for (const Valilehti& v : {Valilehti{f.txtYo, f.cmdNumeroiYo, f.cmdPoistaNumerotYo},
                               Valilehti{f.txtTs, f.cmdNumeroiTs, f.cmdPoistaNumerotTs}}) {
        const QStringList alussa = tekstit(v.laatikot);
        // Two numberings make this "(4)(4)(oma) teksti". Each removal takes one parenthesised
        // prefix from the front, so two of them bring the caption back and a third takes "(oma)"
        // as well, leaving the space after it.
        v.laatikot(3)->setText(QStringLiteral("(oma) teksti"));
        v.numeroi->press();
        v.numeroi->press();
        EXPECT_EQ(v.laatikot(0)->text(), QStringLiteral("(1)(1)") + alussa[0]);
        v.poista->press();
        // The last box has a number of two digits, which shows that a removal goes by the closing
        // parenthesis and not by a fixed count of characters.
        const int viimeinen = v.laatikot.count() - 1;
        EXPECT_EQ(v.laatikot(0)->text(), QStringLiteral("(1)") + alussa[0]);
        EXPECT_EQ(v.laatikot(viimeinen)->text(), u'(' + QString::number(viimeinen + 1) + u')' + alussa[viimeinen]);
        v.poista->press();
        EXPECT_EQ(v.laatikot(0)->text(), alussa[0]);
        // A caption of its own in parentheses goes the way of a number.
        EXPECT_EQ(v.laatikot(3)->text(), QStringLiteral("(oma) teksti"));
        v.poista->press();
        EXPECT_EQ(v.laatikot(3)->text(), QStringLiteral(" teksti"));
    }
}

TEST_F(LomAlku, TheTopTabsSixteenLinesFillTheFirstSixteenGiroBoxesAndEmptyTheRest)
{
    frmLomAlku& f = forms::get<frmLomAlku>();
    f.cmdLeikepoydalleYo->press();
    const QString leike = forms::clipboardGetText();
    // The last line ends in a line break too, so there are as many breaks as boxes, not one fewer.
    EXPECT_EQ(leike.count(QStringLiteral("\r\n")), 16);
    EXPECT_EQ(leike, tekstit(f.txtYo).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    f.cmdLeikepoydaltaTs->press();
    // The pasted text has only 16 lines, so the boxes from index 16 on must lose the texts they
    // had.
    for (int i = 0; i < frmLomAlku::TsLaatikoita; ++i)
        EXPECT_EQ(f.txtTs(i)->text(), i < 16 ? f.txtYo(i)->text() : QString()) << i;
}

TEST_F(LomAlku, PastingTakesLinesUpToTheBoxesAndCutsTheLastCharacterOfEach)
{
    struct Tapaus {
        const char* leike;
        QStringList alku; // the first boxes; the rest empty
    };
    // Lines part at the line feed, and each one that ended in it loses its last character, meant
    // to be the carriage return. "eka\r\n" gives "eka", but "eka\n" has no carriage return and
    // gives "ek". "toka" at the end of the first case has no line feed after it and stays whole.
    const Tapaus tapaukset[] = {
        {"eka\r\ntoka", {"eka", "toka"}},
        {"eka\ntoka\n", {"ek", "tok"}},
        {"eka\r\n\r\nkolmas\r\n", {"eka", "", "kolmas"}},
    };
    frmLomAlku& f = forms::get<frmLomAlku>();
    for (const Tapaus& t : tapaukset) {
        SCOPED_TRACE(t.leike);
        forms::clipboardSetText(QString::fromLatin1(t.leike));
        f.cmdLeikepoydaltaYo->press();
        QStringList odotettu = t.alku;
        // A paste also empties the boxes it has no line for, so the expected list is filled up to
        // the full tab. The leftovers of the previous case would show here.
        while (odotettu.size() < frmLomAlku::YoLaatikoita)
            odotettu << QString();
        EXPECT_EQ(tekstit(f.txtYo), odotettu);
    }

    // Lines past the last box are left out; an empty clipboard changes nothing.
    QStringList rivit;
    // More lines than the top tab has boxes: r1 to r16 fit and r17 to r30 are dropped.
    for (int i = 1; i <= 30; ++i)
        rivit << QStringLiteral("r") + QString::number(i);
    forms::clipboardSetText(rivit.join(QStringLiteral("\r\n")));
    f.cmdLeikepoydaltaYo->press();
    EXPECT_EQ(tekstit(f.txtYo), rivit.mid(0, frmLomAlku::YoLaatikoita));
    // The boxes still hold r1 to r16 from the paste before, so the comparison below tells "left
    // alone" from "emptied".
    forms::clipboardClear();
    f.cmdLeikepoydaltaYo->press();
    EXPECT_EQ(tekstit(f.txtYo), rivit.mid(0, frmLomAlku::YoLaatikoita));
}

TEST_F(LomAlku, OkWritesTheProgramFoldersFileAndCancelWritesNothing)
{
    avaa([](frmLomAlku& f) {
        f.txtTsAlku->setText(QStringLiteral("0,5"));
        f.txtTs(16)->setText(QStringLiteral("TILISIIRTO"));
        f.cmdPeruuta->press();
    });
    EXPECT_FALSE(QFile::exists(tiedosto()));

    avaa([](frmLomAlku& f) {
        // The 0,5 typed before the cancel is gone, because this is a new dialog and nothing was
        // saved for it to read.
        EXPECT_EQ(f.txtTsAlku->text(), QString());
        // One offset has a point and the other a comma; both must reach the file just as typed.
        f.txtYoAlku->setText(QStringLiteral("1.2"));
        f.txtTsAlku->setText(QStringLiteral("0,5"));
        f.txtYo(0)->setText(QStringLiteral("LASKU"));
        f.txtTs(6)->setText(QStringLiteral("rivi 3"));
        f.cmdOK->press();
    });
    ASSERT_TRUE(QFile::exists(tiedosto()));
    EXPECT_FALSE(QFile::exists(yritysKansio() + QStringLiteral("lomalku.oma")));
    EXPECT_EQ(fe_LueIni(tiedosto(), {}, QStringLiteral("txtYoAlku")), QStringLiteral("1.2"));
    EXPECT_EQ(fe_LueIni(tiedosto(), {}, QStringLiteral("txtTsAlku")), QStringLiteral("0,5"));
    EXPECT_EQ(fe_LueIni(tiedosto(), {}, QStringLiteral("txtYo(0)")), QStringLiteral("LASKU"));
    // A box nobody touched is written as well, with its design text.
    EXPECT_EQ(fe_LueIni(tiedosto(), {}, QStringLiteral("txtTs(27)")), QStringLiteral("BANKEN"));
    // The whole file is kept, so that any change the cancelled round below made to it would show,
    // whichever key it touched.
    const QByteArray tallennettu = lueTiedosto(tiedosto());

    avaa([](frmLomAlku& f) {
        EXPECT_EQ(f.txtYoAlku->text(), QStringLiteral("1.2"));
        EXPECT_EQ(f.txtYo(0)->text(), QStringLiteral("LASKU"));
        EXPECT_EQ(f.txtTs(6)->text(), QStringLiteral("rivi 3"));
        f.txtYo(0)->setText(QStringLiteral("muutettu"));
        f.cmdPeruuta->press();
    });
    EXPECT_EQ(lueTiedosto(tiedosto()), tallennettu);
}

TEST_F(LomAlku, ACaptionReadWithTheDialogClosedLoadsItHiddenFromTheFile)
{
    // The file must be there before the first caption is asked for, since that call is what loads
    // the dialog and reads it.
    kirjoitaTiedosto(tiedosto(), QStringLiteral("txtYo(1) = Sida\r\ntxtTs(26) = BANK\r\n").toLatin1());
    EXPECT_EQ(LomAlkuYoTeksti(1), QStringLiteral("Sida"));
    EXPECT_EQ(LomAlkuTsTeksti(26), QStringLiteral("BANK"));
    // Boxes the file leaves out keep their design texts.
    EXPECT_EQ(LomAlkuTsTeksti(27), QStringLiteral("BANKEN"));
    EXPECT_EQ(LomAlkuYoTeksti(0), QStringLiteral("LASKU FAKTURA"));
    forms::Form* f = forms::findForm(QStringLiteral("frmLomAlku"));
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->visible());
}

// The drawing is the giro form's: here a recorder that reads what the drawing
// reads (the offsets from the file, the captions from the dialog) and draws.
class LomAlkuTestituloste : public LomAlku {
protected:
    // What one drawing saw: the offsets as read from the file and the caption as read from the
    // dialog, kept apart so that a test can tell which source was used.
    struct Piirto {
        QString kehys;
        int sivu = 0;
        double tsAlku = 0;
        double yoAlku = 0;
        QString teksti;
    };
    QList<Piirto> piirrot;
    // Looked at during each drawing, so a test can set it after SetUp.
    bool kaadu = false;

    void SetUp() override
    {
        LomAlku::SetUp();
        PiirraLomakekehys.aseta([this](const QString& kehys, int sivu) {
            const auto siirto = [](const char* avain) {
                // The value may have a decimal comma: "0,5" becomes 0.5.
                return fe_yleisval(fe_LueIniHiljaa(OhjelmaKansio + QStringLiteral("lomalku.oma"), {},
                                                   QString::fromLatin1(avain)));
            };
            Piirto p{kehys, sivu, siirto("txtTsAlku"), siirto("txtYoAlku"),
                     kehys == QStringLiteral("YO") ? LomAlkuYoTeksti(0) : LomAlkuTsTeksti(16)};
            // Recorded before anything is drawn, so a drawing that fails afterwards is still in
            // the list.
            piirrot << p;
            printer::PrinterObject& t = printer::Printer();
            t.setScaleMode(printer::vbMillimeters);
            // The scale is millimetres and the offset is multiplied by ten, so it counts
            // centimetres: a saved 0.5 moves the line from 184.4 to 189.4.
            t.Line(0, 184.4 + 10 * p.tsAlku, 100, 184.4 + 10 * p.tsAlku);
            t.setCurrentX(102.4);
            t.Print(p.teksti);
            // Raised only after the line and the text, so the error comes in the middle of a job
            // that has already been drawn to.
            if (kaadu)
                vb::raise(5);
        });
    }
};

TEST_F(LomAlkuTestituloste, EachTestPrintIsAnEndedJobOfItsOwnWithTheSavedOffsetsAndTheTextsAsTheyStand)
{
    kirjoitaTiedosto(tiedosto(), QByteArray("txtTsAlku = 0,5\r\ntxtYoAlku = 1\r\n"));
    avaa([](frmLomAlku& f) {
        // Typed but not saved, so the drawing must still get the file's 0.5. The caption set next
        // is not saved either, yet it must print, as captions come from the open dialog.
        f.txtTsAlku->setText(QStringLiteral("3"));
        f.txtTs(16)->setText(QStringLiteral("TILISIIRTO KOE"));
        f.cmdTestitulosteTs->press();
        // Checked between the two prints, while the dialog is still open: the first job has to end
        // by itself, not when the dialog closes or the next print starts.
        EXPECT_FALSE(printer::Printer().jobOpen());
        EXPECT_EQ(printer::Printer().jobs().size(), 1u);

        f.txtYo(0)->setText(QStringLiteral("LASKU KOE"));
        f.SSTab1->setTab(1);
        f.cmdTestaaYo->press();
        f.cmdPeruuta->press();
    });
    ASSERT_EQ(piirrot.size(), 2);
    EXPECT_EQ(piirrot[0].kehys, QStringLiteral("PST"));
    EXPECT_EQ(piirrot[0].sivu, 1);
    EXPECT_DOUBLE_EQ(piirrot[0].tsAlku, 0.5);
    EXPECT_EQ(piirrot[0].teksti, QStringLiteral("TILISIIRTO KOE"));
    EXPECT_EQ(piirrot[1].kehys, QStringLiteral("YO"));
    EXPECT_DOUBLE_EQ(piirrot[1].yoAlku, 1.0);
    EXPECT_EQ(piirrot[1].teksti, QStringLiteral("LASKU KOE"));

    const printer::PrinterObject& t = printer::Printer();
    EXPECT_FALSE(t.jobOpen());
    ASSERT_EQ(t.jobs().size(), 2u);
    for (const auto& tyo : t.jobs()) {
        EXPECT_FALSE(tyo.killed);
        EXPECT_EQ(tyo.pages, 1);
        EXPECT_TRUE(QFile::exists(tyo.file)) << tyo.file.toStdString();
    }
    // Separate files show that the second print did not go on in the first one's job or write over
    // its output.
    EXPECT_NE(t.jobs()[0].file, t.jobs()[1].file);
}

TEST_F(LomAlkuTestituloste, AFailedDrawingEndsTheJobAndIsReported)
{
    kaadu = true;
    forms::get<frmLomAlku>().cmdTestitulosteTs->press();
    EXPECT_FALSE(printer::Printer().jobOpen());
    EXPECT_EQ(printer::Printer().jobs().size(), 1u);
    ASSERT_EQ(raportit.size(), 1);
    // The error does not escape from the button press; it ends up in one report that names the
    // form and the handler, with the raised number 5.
    EXPECT_EQ(testtuki::raporttirivi(raportit[0]), QStringLiteral("4071|frmLomAlku|cmdTestitulosteTs_Click"));
    EXPECT_EQ(raportit[0].numero, 5);
}

TEST_F(LomAlkuTestituloste, ACancelledPrinterDialogDrawsNothing)
{
    // With this setting on, the print button asks for the printer first. Both the file and the
    // cancel have to be in place before the press.
    kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kysytulo.oma"), QByteArray("chkKysyTulostin = 1\r\n"));
    forms::seams::nextCancel();
    forms::get<frmLomAlku>().cmdTestaaYo->press();
    EXPECT_TRUE(piirrot.isEmpty());
    EXPECT_FALSE(printer::Printer().jobOpen());
    EXPECT_TRUE(printer::Printer().jobs().empty());
}

TEST_F(LomAlku, TheThreeTabsAsAPicture)
{
    const QString kansio = testtuki::kuvaKansio(QStringLiteral("lomalku"));
    if (kansio.isEmpty())
        GTEST_SKIP() << "KOLVEK_KUVAT ei ole asetettu";
    avaa([&](frmLomAlku& f) {
        f.txtYoAlku->setText(QStringLiteral("0,5"));
        for (int v = 0; v < 3; ++v) {
            f.SSTab1->setTab(v);
            // Tabs count from 0 but the pictures from 1, so tab 0 is saved as frmLomAlku-1.png.
            EXPECT_TRUE(forms::seams::screenshot(&f, kansio + QStringLiteral("frmLomAlku-%1.png").arg(v + 1)));
        }
        // Cancel closes the dialog without saving the offset typed for the picture.
        f.cmdPeruuta->press();
    });
}

} // namespace
