/*
 * Checks the functions that show an open or a save dialog and those that handle form templates.
 * The seams stand in for the user: nextFile, nextFolder or nextCancel queues the answer before the
 * call, and dialogsShown keeps what the dialog was given. The dialog and the text box that the
 * functions take come from one small form. Some functions put the chosen name into the text box,
 * others return it. A template is opened for editing through the same recorded starts as other
 * files, after a question if it is missing.
 */
#include "shared/system/tiedostodialogit.h"

#include "jarjestelmatesti.h"
#include "platform/forms/basiccontrols.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"

#include <QFileInfo>

using namespace kolvek;
using forms::seams::DialogShown;

namespace {

class frmValinta : public forms::Form {
public:
    forms::CommonDialog* CommonDialog1;
    forms::TextBox* txtTiedosto;
    frmValinta() : Form(QStringLiteral("frmValinta"))
    {
        CommonDialog1 = new forms::CommonDialog(this, QStringLiteral("CommonDialog1"));
        txtTiedosto = new forms::TextBox(this, QStringLiteral("txtTiedosto"));
    }
};

class Tiedostodialogit : public testtuki::JarjestelmaTesti {
protected:
    // The accessors below go through this one form, so the text and the dialog's settings left by
    // one call are there for the next, as in the program.
    frmValinta& ikkuna() { return forms::get<frmValinta>(); }
    forms::CommonDialog& dialogi() { return *ikkuna().CommonDialog1; }
    forms::TextBox& kentta() { return *ikkuna().txtTiedosto; }
    // Gives a blank record when no dialog was shown, so that the checks fail on its fields; last()
    // on an empty list is not allowed.
    DialogShown viimeisin() const
    {
        const auto kaikki = forms::seams::dialogsShown();
        return kaikki.isEmpty() ? DialogShown{} : kaikki.last();
    }
};

// se_ValitseTiedosto offers the text box's present name in the dialog, whereas se_SyotaTiedosto
// starts with an empty one although the box holds a name. Both write the chosen path in small
// letters, folder included.
TEST_F(Tiedostodialogit, TheChosenFileGoesIntoTheTextBoxInLowerCaseAndCancelKeepsIt)
{
    const QString alku = yritysKansio() + "Vanha.zoc";
    kentta().setText(alku);

    forms::seams::nextFile(yritysKansio() + "Asiakkaat.ZOC");
    // A bare extension is built into a filter with the description: "zoc" gives "Kolvek
    // asiakaskortisto (*.zoc)|*.zoc||". A text that already has bars, as in the next call, is used
    // as it stands and the description is left out.
    se_ValitseTiedosto(dialogi(), kentta(), yritysKansio(), "Valitse asiakaskortisto", "Kolvek asiakaskortisto", "zoc");
    EXPECT_EQ(kentta().text(), (yritysKansio() + "Asiakkaat.ZOC").toLower());
    DialogShown d = viimeisin();
    EXPECT_EQ(d.kind, "open");
    EXPECT_EQ(d.title, "Valitse asiakaskortisto");
    EXPECT_EQ(d.filter, "Kolvek asiakaskortisto (*.zoc)|*.zoc||");
    EXPECT_EQ(d.initDir, yritysKansio());
    EXPECT_EQ(d.fileName, alku);
    EXPECT_EQ(d.flags, 4100);

    // The name has a capital V, so finding it unchanged after the Cancel shows that it was not
    // even turned into small letters.
    kentta().setText(alku);
    forms::seams::nextCancel();
    se_ValitseTiedosto(dialogi(), kentta(), yritysKansio(), "Valitse", "Kuvaus", "Tekstit (*.txt)|*.txt|Kaikki (*.*)|*.*||");
    EXPECT_EQ(kentta().text(), alku);
    EXPECT_EQ(viimeisin().filter, "Tekstit (*.txt)|*.txt|Kaikki (*.*)|*.*||");

    forms::seams::nextCancel();
    se_SyotaTiedosto(dialogi(), kentta(), asemaKansio(), "Tallenna", "CSV tiedostot", "csv");
    EXPECT_EQ(kentta().text(), alku);
    d = viimeisin();
    EXPECT_EQ(d.kind, "save");
    EXPECT_EQ(d.fileName, "");
    EXPECT_EQ(d.flags, 6);
    EXPECT_EQ(d.initDir, asemaKansio());

    // The dialog works as before after a Cancel.
    forms::seams::nextFile(asemaKansio() + "Vienti.CSV");
    se_SyotaTiedosto(dialogi(), kentta(), asemaKansio(), "Tallenna", "CSV tiedostot", "csv");
    EXPECT_EQ(kentta().text(), (asemaKansio() + "Vienti.CSV").toLower());
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tiedostodialogit, TheReturningFormsKeepTheLetterCaseAndGiveEmptyOnCancel)
{
    forms::seams::nextFile(yritysKansio() + "Tammi.ZEB");
    // The description is plain text for the filter, even when it looks like a pattern: "*.zeb"
    // with "zeb" gives "*.zeb (*.zeb)|*.zeb||".
    EXPECT_EQ(fe_AvaaTiedosto(dialogi(), yritysKansio(), "Valitse tuotava siirtotiedosto", "*.zeb", "zeb"),
              yritysKansio() + "Tammi.ZEB");
    DialogShown d = viimeisin();
    EXPECT_EQ(d.filter, "*.zeb (*.zeb)|*.zeb||");
    EXPECT_EQ(d.flags, 4100);
    EXPECT_EQ(d.initDir, yritysKansio());
    EXPECT_EQ(dialogi().FilterIndex, 1);

    forms::seams::nextCancel();
    EXPECT_EQ(fe_AvaaTiedosto(dialogi(), yritysKansio(), "Valitse", "", "A (*.a)|*.a|B (*.b)|*.b||"), "");
    EXPECT_EQ(viimeisin().filter, "A (*.a)|*.a|B (*.b)|*.b||");

    forms::seams::nextFile(asemaKansio() + "Vienti.CSV");
    EXPECT_EQ(fe_TallennaNimella(dialogi(), asemaKansio(), "Tallennetaan csv siirtotiedostoksi", "CSV tiedostot", "csv"),
              asemaKansio() + "Vienti.CSV");
    d = viimeisin();
    EXPECT_EQ(d.kind, "save");
    EXPECT_EQ(d.filter, "CSV tiedostot (*.csv)|*.csv||");
    EXPECT_EQ(d.defaultExt, "csv");
    EXPECT_EQ(d.flags, 6);

    // A name typed without its extension gets the default one.
    forms::seams::nextFile(asemaKansio() + "vienti2");
    EXPECT_EQ(fe_TallennaNimella(dialogi(), asemaKansio(), "T", "CSV tiedostot", "csv"), asemaKansio() + "vienti2.csv");

    // A Cancel straight after a successful choice must give "" and not the name chosen before,
    // which the same dialog object was used for.
    forms::seams::nextCancel();
    EXPECT_EQ(fe_TallennaNimella(dialogi(), asemaKansio(), "T", "CSV tiedostot", "csv"), "");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tiedostodialogit, AStartFolderWithALeadingStarIsAFileWhoseFolderTheDialogStartsIn)
{
    QDir().mkpath(asemaKansio() + "siirto");
    forms::seams::nextFolder(asemaKansio() + "siirto");
    // The star and the file name are dropped: "*C:\siirto\edellinen.zeb" leaves the folder siirto
    // with its end separator. It is handed over as the dialog's file name, and initDir stays
    // empty. The test makes neither of the two files named here, so the path need not lead to an
    // existing file.
    fe_AvaaTiedosto(dialogi(), "*C:\\siirto\\edellinen.zeb", "Valitse", "Tietokannat", "zeb");
    DialogShown d = viimeisin();
    EXPECT_EQ(d.initDir, "");
    EXPECT_EQ(d.fileName, asemaKansio() + "siirto/");

    forms::seams::nextCancel();
    fe_TallennaNimella(dialogi(), "*" + yritysKansio() + "lasku.txt", "Tallenna", "Tekstit", "txt");
    EXPECT_EQ(viimeisin().fileName, yritysKansio());
}

TEST_F(Tiedostodialogit, ATemplateChoiceGoesIntoTheTextBoxAndABareNameGetsTheCompanyFolder)
{
    kentta().setText("lasku.lom");
    forms::seams::nextFile(yritysKansio() + "Oma.LOM");
    // The caller gives no filter or extension here: both come from the function. The name already
    // in the box is offered as it is, without a folder.
    se_ValitseSovitus(dialogi(), kentta(), yritysKansio(), "Valitse lomakesovitus");
    EXPECT_EQ(kentta().text(), (yritysKansio() + "oma.lom").toLower());
    const DialogShown d = viimeisin();
    EXPECT_EQ(d.filter, "Lomakesovitukset (*.lom)|*.lom||");
    EXPECT_EQ(d.defaultExt, "lom");
    EXPECT_EQ(d.fileName, "lasku.lom");
    EXPECT_EQ(d.flags, 4100);
    forms::seams::nextCancel();
    se_ValitseSovitus(dialogi(), kentta(), yritysKansio(), "Valitse lomakesovitus");
    EXPECT_EQ(kentta().text(), (yritysKansio() + "oma.lom").toLower());

    // The function changes its argument as well as returning the result, so the caller's variable
    // has the full path afterwards. A name that has a folder is left alone, backslashes included.
    QString nimi = "lasku.lom";
    EXPECT_EQ(fe_Verkkolomakesovitus(nimi), yritysKansio() + "lasku.lom");
    EXPECT_EQ(nimi, yritysKansio() + "lasku.lom");
    QString polullinen = "C:\\lomakkeet\\lasku.lom";
    EXPECT_EQ(fe_Verkkolomakesovitus(polullinen), "C:\\lomakkeet\\lasku.lom");
    EXPECT_EQ(polullinen, "C:\\lomakkeet\\lasku.lom");
    EXPECT_TRUE(raportit.isEmpty());
}

TEST_F(Tiedostodialogit, EditingAMissingTemplateCreatesItOnlyWhenAllowed)
{
    const QString polku = yritysKansio() + "uusi.lom";
    const QString kysymys = "Tiedostoa " + polku + " ei löydy.\nLuodaanko sellainen?";
    forms::seams::expectMessage(kysymys, forms::vbNo);
    se_MuokkaaSovitus(polku);
    EXPECT_FALSE(QFileInfo::exists(polku));
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_EQ(forms::seams::shownBoxes().last().title, "Sovituksen muokkaaminen");
    EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbYesNo | forms::vbQuestion);

    // The first answer was No and made nothing, so the same question comes again. Yes makes an
    // empty file and then opens it in Notepad.
    forms::seams::expectMessage(kysymys, forms::vbYes);
    se_MuokkaaSovitus(polku);
    EXPECT_TRUE(QFileInfo(polku).isFile());
    EXPECT_EQ(QFileInfo(polku).size(), 0);
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started().first().kind, "notepad");
    EXPECT_EQ(forms::seams::started().first().target, polku);

    // An existing template opens without a question.
    se_MuokkaaSovitus(polku);
    EXPECT_EQ(forms::seams::started().size(), 2);
}

// A folder is told as no file: neither opened as a template nor offered to
// be made, which could only fail.
TEST_F(Tiedostodialogit, EditingAFolderNamedAsATemplateTellsThereIsNoSuchFile)
{
    // Making this file also makes the folder lomakkeet, which the loop then names without an end
    // separator and, in another letter case, with one. The message repeats the path as it was
    // given.
    tyhja(yritysKansio() + "lomakkeet/lasku.lom");
    for (const QString& polku : {yritysKansio(), yritysKansio() + "lomakkeet", yritysKansio() + "Lomakkeet/"}) {
        SCOPED_TRACE(polku.toStdString());
        forms::seams::expectMessage("Tiedostoa " + polku + " ei löydy.");
        se_MuokkaaSovitus(polku);
        // An expectation still pending would mean that the message was never shown.
        EXPECT_TRUE(forms::seams::pendingExpectations().isEmpty());
        EXPECT_EQ(forms::seams::shownBoxes().last().title, "Sovituksen muokkaaminen");
        EXPECT_EQ(forms::seams::shownBoxes().last().buttons, forms::vbExclamation);
    }
    EXPECT_TRUE(forms::seams::started().isEmpty());
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
