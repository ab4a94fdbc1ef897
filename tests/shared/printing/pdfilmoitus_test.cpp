// A printout written to a PDF file: the user is told where it went and may
// open it.

#include "shared/printing/pdfilmoitus.h"

#include "platform/forms/msgbox.h"
#include "support/tulostustesti.h"

#include <QDir>
#include <QFileInfo>

using namespace kolvek;

namespace {

class PdfIlmoitus : public testtuki::TulostusTesti {
protected:
    // One page to the PDF printer; the file it went to.
    QString tulosta()
    {
        p().Print(QStringLiteral("Lasku"));
        p().EndDoc();
        return p().lastOutputFile();
    }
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
    forms::seams::expectMessage(QStringLiteral("Tuloste tallennettiin tiedostoon ") + pdfKansio(), forms::vbYes);
    const QString tiedosto = tulosta();
    ASSERT_TRUE(QFileInfo::exists(tiedosto));
    ASSERT_EQ(forms::seams::shownBoxes().size(), 1);
    EXPECT_EQ(forms::seams::shownBoxes()[0].prompt, kysymys(tiedosto));
    EXPECT_EQ(forms::seams::shownBoxes()[0].title, QStringLiteral("Tulostus"));
    EXPECT_EQ(forms::seams::shownBoxes()[0].buttons, forms::vbYesNo | forms::vbQuestion);
    ASSERT_EQ(forms::seams::started().size(), 1);
    EXPECT_EQ(forms::seams::started()[0].kind, QStringLiteral("document"));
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
