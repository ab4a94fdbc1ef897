/*
 * Checks that text handed to the line routine is cut at each CR LF into printed lines of their own
 * at x = 1.5, with y growing, and that the page start turns the scale to centimetres.
 */
#include "shared/printing/tulostuslyhenteet.h"

#include "shared/printing/tulostuksenaloitus.h"
#include "support/tulostustesti.h"

using namespace kolvek;

namespace {

class Tulostuslyhenteet : public testtuki::TulostusTesti {};

TEST_F(Tulostuslyhenteet, EachLineOfATextPrintsOnALineOfItsOwn)
{
    ASSERT_TRUE(fe_AloitaTulostus());
    p().setScaleMode(printer::vbTwips);
    se_AloitaSenttisivu();
    EXPECT_EQ(p().ScaleMode(), printer::vbCentimeters);

    se_PrintRivit("Yksi rivi");
    se_PrintRivit("Ensimmäinen\r\nToinen\r\n");
    p().EndDoc();
    // The closing CR LF leaves an empty piece, printed as a fourth line.
    EXPECT_EQ(tekstit(), (QStringList{"Yksi rivi", "Ensimmäinen", "Toinen", ""}));
    const auto rivit = toimet(printer::RecordedOp::Text);
    ASSERT_EQ(rivit.size(), 4u);
    for (size_t i = 1; i < rivit.size(); ++i) {
        EXPECT_DOUBLE_EQ(rivit[i].x, 1.5);
        EXPECT_GT(rivit[i].y, rivit[i - 1].y);
    }
    EXPECT_TRUE(raportit.isEmpty());
}

} // namespace
