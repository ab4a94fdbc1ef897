// The print job start: the printer question, the printer dialog and its
// copies, cancelling, failures, batch runs; switching printers by name; the
// font keeper and the one-row table printout.

#include "shared/printing/tulostuksenaloitus.h"

#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/mdi.h"
#include "platform/forms/msgbox.h"
#include "platform/runtime/error.h"
#include "shared/printing/tulostusrutiinit.h"
#include "support/tulostustesti.h"

#include <QDir>
#include <QRegularExpression>

using namespace kolvek;
using printer::RecordedOp;

namespace {

// The message for a printer error, which is shown to the user instead of being reported as a
// program error.
const QString EiTulostinta = QStringLiteral(
    "Pulma: Tulostinta ei löydy. Tarkista kirjoitinasetukset tai vaihda kirjoitinporttia.");

// A window with a printer dialog of its own, which is preferred while the window is active.
class frmLista : public forms::Form {
public:
    forms::CommonDialog* dlgTulostus;
    frmLista() : Form(QStringLiteral("frmLista"))
    {
        dlgTulostus = new forms::CommonDialog(this, QStringLiteral("dlgTulostus"));
    }
};

// The main window, whose dialog is used when the active window has none.
class frmPaa : public forms::MdiForm {
public:
    forms::CommonDialog* CommonDialog1;
    frmPaa() : MdiForm(QStringLiteral("frmPaa"))
    {
        CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
    }
};

class Aloitus : public testtuki::TulostusTesti {
protected:
    void kysyTulostinta(const QByteArray& rivit)
    {
        // Writes the settings file from which the job start learns whether to ask for a printer.
        // The tests that don't call this run without the question.
        kirjoitaTiedosto(ohjelmaKansio() + QStringLiteral("kysytulo.oma"), rivit);
    }
};

} // namespace

TEST_F(Aloitus, ThePrinterDialogComesOnlyWhenAskedForAndNotInBatchRuns)
{
    // The dialog needs both the exact value 1 in the file and a TulostinValittu of 0. "True" and
    // an empty value don't count as 1, and both -1 and 1 in TulostinValittu suppress the question.
    const struct {
        const char* tiedosto; // nullptr: no kysytulo.oma
        int tulostinValittu;
        bool dialogi;
    } tapaukset[] = {
        {nullptr, 0, false},
        {"chkKysyTulostin = 1\r\n", 0, true},
        {"chkKysyTulostin = 0\r\n", 0, false},
        {"chkKysyTulostin = \r\n", 0, false},
        {"txtMuu = 1\r\n", 0, false},
        {"chkKysyTulostin = True\r\n", 0, false},
        {"chkKysyTulostin = 1\r\n", -1, false},
        {"chkKysyTulostin = 1\r\n", 1, false},
        {nullptr, -1, false},
    };
    for (const auto& t : tapaukset) {
        SCOPED_TRACE(std::string(t.tiedosto ? t.tiedosto : "(ei tiedostoa)") + " TulostinValittu="
                     + std::to_string(t.tulostinValittu));
        // The expected count of dialogs is per case, so nothing shown in an earlier case may carry
        // over.
        forms::seams::reset();
        // The file outlives a case, so without this the nullptr cases would run with the one
        // written before them.
        QFile::remove(ohjelmaKansio() + QStringLiteral("kysytulo.oma"));
        if (t.tiedosto)
            kysyTulostinta(t.tiedosto);
        TulostinValittu = t.tulostinValittu;
        // Set to another scale first, so that centimetres afterwards prove that the job start set
        // them.
        p().setScaleMode(printer::vbTwips);
        if (t.dialogi)
            forms::seams::nextPrinter(1);

        EXPECT_TRUE(fe_AloitaTulostus());
        EXPECT_EQ(printerDialogs(), t.dialogi ? 1 : 0);
        EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Aloitus, TheDialogChoosesThePrinterAndTheCopies)
{
    lisaaTulostin(QStringLiteral("Laskutulostin"));
    kysyTulostinta("chkKysyTulostin = 1\r\n");
    // The name is given in lower case on purpose, as the printer has to be found regardless of
    // case.
    forms::seams::nextPrinter(2, QStringLiteral("laskutulostin"));
    p().setFontName(QStringLiteral("Arial"));
    p().setFontSize(12);
    p().setFontBold(true);

    ASSERT_TRUE(fe_AloitaTulostus());
    EXPECT_EQ(p().DeviceName(), QStringLiteral("Laskutulostin"));
    EXPECT_EQ(p().Copies(), 2);
    // The font survives the change of printer.
    EXPECT_EQ(p().FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(p().FontSize(), 12);
    EXPECT_TRUE(p().FontBold());

    p().Print(QStringLiteral("Ensimmäinen sivu"));
    p().NewPage();
    p().Print(QStringLiteral("Toinen sivu"));
    p().EndDoc();
    ASSERT_FALSE(p().jobs().empty());
    EXPECT_EQ(p().jobs().back().device, QStringLiteral("Laskutulostin"));
    // The job counts the two pages printed, and the copies are kept apart from them.
    EXPECT_EQ(p().jobs().back().pages, 2);
    EXPECT_EQ(p().jobs().back().copies, 2);
    // Every page twice in the file.
    const QString pdf = QString::fromLatin1(lueTiedosto(p().lastOutputFile()));
    // The lookahead leaves out the /Pages nodes of the PDF, so only real pages count: 2 pages * 2
    // copies = 4.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 4);
}

TEST_F(Aloitus, CancelledDialogPrintsNothing)
{
    kysyTulostinta("chkKysyTulostin = 1\r\n");
    forms::seams::nextCancel();
    // The hourglass is put on first, so the check below shows that the cancelled start takes it
    // off again.
    forms::setMousePointer(forms::vbHourglass);
    EXPECT_FALSE(fe_AloitaTulostus());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // Cancelling is the user's choice and not an error: there is no report, no message box and no
    // open job.
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    EXPECT_FALSE(p().jobOpen());
}

TEST_F(Aloitus, TheActiveWindowsDialogIsUsedElseTheMainWindows)
{
    kysyTulostinta("chkKysyTulostin = 1\r\n");
    // No dialog passes -1 here, so the value also shows whether the hook ran at all.
    int liput = -1;
    // Answers in place of the user: it notes the flags it is given, asks for three copies and
    // accepts.
    printer::setPrinterDialogHook([&](printer::PrinterDialogRequest& r) {
        liput = r.flags;
        r.copies = 3;
        return true;
    });

    frmPaa& paa = forms::get<frmPaa>();
    frmLista& lista = forms::get<frmLista>();
    lista.Show();
    // Both windows exist at this point, so the choice between their dialogs rests on which one is
    // active.
    forms::detail::activate(&lista);
    ASSERT_EQ(forms::activeForm(), &lista);
    ASSERT_TRUE(fe_AloitaTulostus());
    EXPECT_EQ(liput, 1310860);
    EXPECT_EQ(lista.dlgTulostus->Flags, 1310860);
    EXPECT_EQ(lista.dlgTulostus->Copies, 3);
    // The main window's dialog stays untouched while the active window has its own.
    EXPECT_EQ(paa.CommonDialog1->Flags, 0);
    EXPECT_EQ(p().Copies(), 3);

    // A window without a dialog of its own: the main window's.
    lista.dlgTulostus->Flags = 0;
    delete lista.dlgTulostus;
    // Cleared straight after the delete, so that nothing can reach the freed dialog through the
    // window.
    lista.dlgTulostus = nullptr;
    ASSERT_TRUE(fe_AloitaTulostus());
    EXPECT_EQ(paa.CommonDialog1->Flags, 1310860);
    EXPECT_EQ(paa.CommonDialog1->Copies, 3);
}

TEST_F(Aloitus, AnUnexpectedFailureIsReportedAndAnswersFalse)
{
    kysyTulostinta("chkKysyTulostin = 1\r\n");
    // A number of copies the printer refuses.
    printer::setPrinterDialogHook([](printer::PrinterDialogRequest& r) {
        // The dialog itself succeeds; the failure comes when this number is handed to the printer.
        r.copies = 100000;
        return true;
    });
    forms::setMousePointer(forms::vbHourglass);
    EXPECT_FALSE(fe_AloitaTulostus());
    ASSERT_EQ(raportit.size(), 1);
    EXPECT_EQ(raportit[0].kutsurivi, 7277);
    EXPECT_EQ(raportit[0].moduuli, QStringLiteral("EuroBasYht2"));
    EXPECT_EQ(raportit[0].rutiini, QStringLiteral("fe_AloitaTulostus"));
    // 380 is Visual Basic's "Invalid property value", which here comes from the refused number of
    // copies.
    EXPECT_EQ(raportit[0].numero, 380);
    // The failing path has to give the pointer back just like the cancelled one.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(Aloitus, APrinterThatFailsWhenTheDefaultIsFollowedIsNoPrinter)
{
    // A job open on a printer whose folder disappears under it: ending it,
    // as following the default printer does, fails with a printer error.
    const QString kansio = tilapaisKansio() + QStringLiteral("katoava/");
    QDir().mkpath(kansio);
    lisaaTulostin(QStringLiteral("Katoava"), kansio);
    // Stops the printer object from following the default, so that it stays on the printer
    // selected next.
    p().setTrackDefault(false);
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Katoava")));
    // Printing opens the job that the start of the next one has to end.
    p().Print(QStringLiteral("kesken"));
    QDir(kansio).removeRecursively();
    // A plain file under the folder's name keeps the folder from being created again, so the
    // ending job has nowhere to write.
    kirjoitaTiedosto(tilapaisKansio() + QStringLiteral("katoava"), "x");

    forms::seams::expectMessage(EiTulostinta);
    forms::setMousePointer(forms::vbHourglass);
    EXPECT_FALSE(fe_AloitaTulostus());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    // A printer error ends in the message box alone, unlike the refused copies, which are
    // reported.
    EXPECT_TRUE(raportit.isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().at(0).buttons, forms::vbOKOnly);
}

TEST_F(Aloitus, PrintersAreSwitchedByNameAndBackToTheDefault)
{
    lisaaTulostin(QStringLiteral("Tarrakirjoitin"));
    lisaaTulostin(QStringLiteral("Kolmas"));
    // Noted before any switch, because this is the printer that an empty name has to lead back to.
    const QString oletus = p().DeviceName();

    // "" before any switch: the printer stays, the font and scale are set.
    p().setFontName(QStringLiteral("Arial"));
    p().setFontSize(14);
    p().setFontTransparent(true);
    // Wrong values are set above first, so the checks below show that the call puts font, size,
    // scale and transparency right even when the printer doesn't change.
    se_ValitseTulostin(QString());
    EXPECT_EQ(p().DeviceName(), oletus);
    EXPECT_EQ(p().FontName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(p().FontSize(), 10);
    EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
    EXPECT_FALSE(p().FontTransparent());

    // The steps run in order and build on each other. Case doesn't matter in a name, an unknown
    // name leaves the current printer in place, and an empty one returns to the default even after
    // that.
    const struct {
        const char* nimi;
        QString odotettu;
    } vaiheet[] = {
        {"TARRAKIRJOITIN", QStringLiteral("Tarrakirjoitin")},
        {"", oletus},
        {"Kolmas", QStringLiteral("Kolmas")},
        {"Ei ole olemassa", QStringLiteral("Kolmas")},
        {"", oletus},
        {"kolmas", QStringLiteral("Kolmas")},
        {"", oletus},
    };
    for (const auto& v : vaiheet) {
        se_ValitseTulostin(QString::fromUtf8(v.nimi));
        EXPECT_EQ(p().DeviceName(), v.odotettu) << v.nimi;
        EXPECT_EQ(p().FontName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
    }
    // The unknown name is passed over without a message as well.
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(Aloitus, APageBreakKeepsTheFont)
{
    ASSERT_TRUE(fe_AloitaTulostus());
    p().setFontName(QStringLiteral("Arial"));
    p().setFontSize(14);
    p().setFontBold(true);
    p().Print(QStringLiteral("Sivu yksi"));
    // Called without an argument, this starts a new page and carries the font over to it.
    se_SailytaTulostinfontti();
    EXPECT_EQ(p().Page(), 2);
    EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);
    p().Print(QStringLiteral("Sivu kaksi"));
    const auto toinen = p().recordedText(QStringLiteral("Sivu kaksi"));
    ASSERT_EQ(toinen.size(), 1u);
    EXPECT_EQ(toinen[0].page, 2);
    EXPECT_EQ(toinen[0].font.name, QStringLiteral("Arial"));
    EXPECT_EQ(toinen[0].font.size, 14);
    EXPECT_TRUE(toinen[0].font.bold);
    // The first text after the break starts at the very top, so the position is not carried over
    // as the font is.
    EXPECT_DOUBLE_EQ(toinen[0].y, 0);

    // With a mode, only the font is written back.
    se_SailytaTulostinfontti(vb::Variant(QStringLiteral("aloitus")));
    // A call with a mode starts no page, so the job is still on the second.
    EXPECT_EQ(p().Page(), 2);
    p().EndDoc();
}

TEST_F(Aloitus, OneTableRowIsPrintedAsNumberedLinesUnderATitle)
{
    // The title carries the current date, so the clock is fixed to 5.3.2024 to make it
    // predictable.
    asetaKello(5, 3, 2024, 10);
    // Rows run from 0 to 1 and columns from 1 to 3, both ends included.
    Taulukko arvot(0, 1, 1, 3);
    arvot(0, 1) = vb::Variant(QStringLiteral("Nimi"));
    arvot(0, 2) = vb::Variant(12.5);
    arvot(0, 3) = vb::Variant::Null();
    arvot(1, 1) = vb::Variant(QStringLiteral("toinen rivi"));
    // Row 0 is the one printed; the text put in row 1 must not appear among the lines below.
    se_TaulukkoPaperille(arvot, QStringLiteral("Asiakas"));

    // The number gets the regional comma, and the Null keeps its numbered line with nothing after
    // it, so the numbers still match the columns.
    EXPECT_EQ(tekstit(), QStringList({"Asiakas - 5.3.2024", "", "1: Nimi", "2: 12,5", "3: "}));
    const auto otsikko = p().recordedText(QStringLiteral("Asiakas - 5.3.2024"));
    ASSERT_EQ(otsikko.size(), 1u);
    EXPECT_EQ(otsikko[0].font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(otsikko[0].font.size, 12);
    EXPECT_EQ(otsikko[0].scaleMode, printer::vbCentimeters);
    // The routine ends its own job, so the caller has no EndDoc to call.
    EXPECT_FALSE(p().jobOpen());
    ASSERT_EQ(p().jobs().size(), 1u);
    EXPECT_FALSE(p().jobs()[0].killed);

    // Out of the table's bounds is error 9.
    EXPECT_THROW(arvot(2, 1), vb::Error);
    // Row 0 exists, but the columns start from 1, so this goes below the lower bound.
    EXPECT_THROW(arvot(0, 0), vb::Error);
}

TEST_F(Aloitus, AStartedJobClearsABrokenOne)
{
    lisaaRikkinainenTulostin(QStringLiteral("Rikki"));
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Rikki")));
    // Keeps the printer object on the broken printer, so that the next print goes there and fails.
    p().setTrackDefault(false);
    se_Print(QStringLiteral("ei tule"));
    ASSERT_EQ(raportit.size(), 1);
    // The failure is reported once and also remembered as a broken job until a new one is started.
    EXPECT_TRUE(fe_TulostusKatkennut());

    // The next job starts on the default printer and prints again.
    ASSERT_TRUE(fe_AloitaTulostus());
    EXPECT_FALSE(fe_TulostusKatkennut());
    se_Print(QStringLiteral("tulee"));
    EXPECT_EQ(p().recordedText(QStringLiteral("tulee")).size(), 1u);
    p().EndDoc();
    // Still the one report from the broken printer, so neither the new start nor its printing
    // added another.
    EXPECT_EQ(raportit.size(), 1);
}
