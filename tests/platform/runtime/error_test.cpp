/*
 * Checks how exceptions reach the shared error object and that the table of error texts is
 * complete and Finnish. A raised error keeps its number and gets the table's text.
 */
#include "platform/runtime/error.h"

#include "support/englantia.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(Virhe, CaptureMakesTheHandledExceptionCurrent)
{
    vb::Err().Clear();
    try {
        vb::raise(53);
    } catch (...) {
        vb::Err().capture();
    }
    EXPECT_EQ(vb::Err().Number, 53);
    EXPECT_EQ(vb::Err().Description, QStringLiteral("Tiedostoa ei löydy"));

    try {
        throw std::runtime_error("rikki");
    } catch (...) {
        // Called inside the catch block, where the exception is still the one being handled.
        vb::Err().capture();
    }
    // An exception from outside the runtime has no number of its own, so it becomes 51 and keeps
    // its what() text.
    EXPECT_EQ(vb::Err().Number, 51);
    EXPECT_EQ(vb::Err().Description, QStringLiteral("rikki"));
}

TEST(Virhe, EveryStandardTextIsFinnishAndKeepsItsNumber)
{
    // The numbers the program meets: each keeps a text of its own.
    const int kaytetyt[] = {3,  5,  6,  7,  9,  11, 13, 14, 51, 52, 53, 54, 55, 57, 58, 61, 62, 67,
                            68, 70, 71, 75, 76, 91, 93, 94, 340, 380, 438, 481, 482, 524, 6148, 32755};
    const QList<int> taulussa = vb::errorNumbers();
    for (int n : kaytetyt)
        EXPECT_TRUE(taulussa.contains(n)) << n << " has lost its text";
    for (int n : taulussa) {
        const vb::Error e(n);
        EXPECT_EQ(e.number(), n);
        EXPECT_FALSE(e.description().isEmpty()) << n;
        EXPECT_EQ(testtuki::englanninSanat(e.description()), QStringList())
            << n << " " << e.description().toStdString();
    }
    EXPECT_EQ(vb::errorText(53), QStringLiteral("Tiedostoa ei löydy"));
}
