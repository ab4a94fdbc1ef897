// A printout written to a PDF file: the user is told where it went and may
// open it; a batch run's files are told of in one box at its end.

#include "shared/printing/pdfilmoitus.h"

#include "platform/forms/msgbox.h"
#include "shared/state/ohjelmatila.h"
#include "support/tulostustesti.h"

#include <QDir>
#include <QFileInfo>

using namespace kolvek;

namespace {

// Each test queues the answers it wants with expectMessage(), prints through tulosta(), and then
// reads back what was shown from shownBoxes() and what was opened from started(). The box comes up
// while the print runs, so an answer queued after it would be too late.
class PdfIlmoitus : public testtuki::TulostusTesti {
protected:
    // One page to the PDF printer; the file it went to.
    QString tulosta()
    {
        p().Print(QStringLiteral("Lasku"));
        p().EndDoc();
        return p().lastOutputFile();
    }
    // The whole question for a single file. The boxes show the path with native separators, while
    // tulosta() returns it as the printer gives it, so the conversion belongs here.
    static QString kysymys(const QString& tiedosto)
    {
        return QStringLiteral("Tuloste tallennettiin tiedostoon ") + QDir::toNativeSeparators(tiedosto)
               + QStringLiteral(". Avataanko se?");
    }
};

} // namespace

TEST_F(PdfIlmoitus, APrintoutToAPdfFileTellsWhereItWentAndOpensItOnYes)
{
    se_KytkePdfIlmoitus();
    // The file's name is not known before the print, so the expected message gives just the
    // beginning of the prompt; the full text is compared afterwards.
    forms::seams::expectMessage(QStringLiteral("Tuloste tallennettiin tiedostoon ") + pdfKansio(), forms::vbYes);
    const QString tiedosto = tulosta();
    ASSERT_TRUE(QFileInfo::exists(tiedosto));
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].prompt, kysymys(tiedosto));
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("Tulostus"));
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbYesNo | forms::vbQuestion);
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started()[0].kind, QStringLiteral("document"));
    // The file is opened by the unconverted path; native separators are for the prompt alone.
    EXPECT_EQ(forms::seams::started()[0].target, tiedosto);
}

TEST_F(PdfIlmoitus, NoLeavesTheFileUnopened)
{
    se_KytkePdfIlmoitus();
    forms::seams::expectMessage(QStringLiteral("Tuloste tallennettiin tiedostoon"), forms::vbNo);
    const QString tiedosto = tulosta();
    EXPECT_TRUE(QFileInfo::exists(tiedosto));
    EXPECT_TRUE(forms::seams::started().isEmpty());
}

TEST_F(PdfIlmoitus, AFileThatDoesNotOpenIsToldSo)
{
    se_KytkePdfIlmoitus();
    // With this start result the opening after the Yes counts as failed, which brings the second
    // box.
    forms::seams::setStartResult(31);
    forms::seams::expectMessage(QStringLiteral("Tuloste tallennettiin tiedostoon"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Tiedostoa "), forms::vbOK);
    const QString tiedosto = tulosta();
    ASSERT_EQ(forms::seams::shownBoxes().size(), 2);
    EXPECT_EQ(forms::seams::shownBoxes()[1].prompt,
              QStringLiteral("Tiedostoa ") + QDir::toNativeSeparators(tiedosto) + QStringLiteral(" ei voitu avata."));
}

TEST_F(PdfIlmoitus, WithoutTheHookAPrintoutShowsNothing)
{
    // The fixture's printer tells no one: the tests print without boxes.
    EXPECT_TRUE(QFileInfo::exists(tulosta()));
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
}

TEST_F(PdfIlmoitus, ABatchTellsOfItsFilesInOneBoxAtItsEndAndYesOpensTheirFolder)
{
    se_KytkePdfIlmoitus();
    PdfKooste kooste;
    QStringList nimet;
    // Twelve files are two more than the ten names the box lists, hence "ja 2 muuta" below.
    for (int i = 0; i < 12; ++i)
        nimet << QFileInfo(tulosta()).fileName();
    EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
    // pdfKansio() ends in a slash, so absolutePath() gives that folder itself without the slash,
    // not its parent.
    const QString kansio = QFileInfo(pdfKansio()).absolutePath();
    forms::seams::expectMessage(QStringLiteral("Tulosteet tallennettiin kansioon"), forms::vbYes);
    kooste.kerro();
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    // A box of hundreds of names would not fit the screen.
    EXPECT_EQ(forms::seams::shownBoxes()[0].prompt,
              QStringLiteral("Tulosteet tallennettiin kansioon ") + QDir::toNativeSeparators(kansio)
                  + QStringLiteral(" tiedostoihin:\n\n") + nimet.mid(0, 10).join(u'\n')
                  + QStringLiteral("\n… ja 2 muuta\n\nAvataanko kansio?"));
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbYesNo | forms::vbQuestion);
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started()[0].target, kansio);
    // Printouts after the run are told one by one again.
    forms::seams::expectMessage(QStringLiteral("Tuloste tallennettiin tiedostoon"), forms::vbNo);
    tulosta();
    // kooste is still in scope here, so it is kerro() that ends the batch, not the object's
    // destruction.
    EXPECT_EQ(PdfKoonti, 0);
}

TEST_F(PdfIlmoitus, ABatchOfOneFileAsksAsAPrintoutAloneAndInsideAnotherIsToldByTheOuter)
{
    se_KytkePdfIlmoitus();
    PdfKooste ulompi;
    {
        PdfKooste sisempi;
        const QString tiedosto = tulosta();
        // The inner batch shows nothing and leaves its file to the outer one, which is still open.
        sisempi.kerro();
        EXPECT_TRUE(forms::seams::shownBoxes().isEmpty());
        // The full single-file question is expected: a batch holding one file does not use the
        // list form of the prompt.
        forms::seams::expectMessage(kysymys(tiedosto), forms::vbNo);
    }
    ulompi.kerro();
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
    // Nothing written, nothing told.
    PdfKooste tyhja;
    // The count stays at the one box already shown, so an empty batch adds none.
    tyhja.kerro();
    EXPECT_EQ(forms::seams::shownBoxes().size(), 1);
}

TEST_F(PdfIlmoitus, ABatchOverTwoFoldersNamesEveryPathAndAFolderThatDoesNotOpenIsToldSo)
{
    se_KytkePdfIlmoitus();
    const QString toinen = tilapaisKansio() + QStringLiteral("toinen/");
    QDir().mkpath(toinen);
    lisaaTulostin(QStringLiteral("Toinen"), toinen);
    PdfKooste kooste;
    const QString eka = tulosta();
    // The printer changes in the middle of the batch, so its two files lie in different folders.
    ASSERT_TRUE(p().selectDevice(QStringLiteral("Toinen")));
    const QString toka = tulosta();
    forms::seams::setStartResult(31);
    forms::seams::expectMessage(QStringLiteral("Tulosteet tallennettiin tiedostoihin:"), forms::vbYes);
    forms::seams::expectMessage(QStringLiteral("Kansiota "), forms::vbOK);
    kooste.kerro();
    ASSERT_EQ(forms::seams::shownBoxes().size(), 2);
    // With files in several folders the question offers the folder of the first file, and the
    // prompt lists full paths instead of bare names.
    const QString kansio = QDir::toNativeSeparators(QFileInfo(eka).absolutePath());
    EXPECT_EQ(forms::seams::shownBoxes()[0].prompt,
              QStringLiteral("Tulosteet tallennettiin tiedostoihin:\n\n") + QDir::toNativeSeparators(eka) + u'\n'
                  + QDir::toNativeSeparators(toka) + QStringLiteral("\n\nAvataanko kansio ") + kansio + u'?');
    EXPECT_EQ(forms::seams::shownBoxes()[1].prompt, QStringLiteral("Kansiota ") + kansio + QStringLiteral(" ei voitu avata."));
}
