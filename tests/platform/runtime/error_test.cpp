#include "platform/runtime/error.h"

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
    EXPECT_EQ(vb::Err().Description, QStringLiteral("File not found"));

    try {
        throw std::runtime_error("rikki");
    } catch (...) {
        vb::Err().capture();
    }
    EXPECT_EQ(vb::Err().Number, 51);
    EXPECT_EQ(vb::Err().Description, QStringLiteral("rikki"));
}
