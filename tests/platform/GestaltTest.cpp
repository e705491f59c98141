/*
 * Tests for the Gestalt shim. With no answerer installed, every selector gives
 * gestaltUndefSelectorErr. An answerer installed with SetGestaltAnswerer answers only the
 * selectors it returns a value for, and the response is written only on noErr.
 */
#include "platform/Gestalt.h"

#include <gtest/gtest.h>

namespace {

class GestaltTest : public ::testing::Test {
protected:
    // Reinstalls an empty answerer after every test, so one test's answerer does not reach the
    // next.
    void TearDown() override { SetGestaltAnswerer({}); }
};

TEST_F(GestaltTest, SelectorsPackTheirCharactersFirstHighest) {
    static_assert(FourCharCode("sysv") == 0x73797376u);
    // A selector shorter than four characters is filled out with 0x20 bytes in its low positions.
    EXPECT_EQ(FourCharCode("ab"), 0x61622020u);
}

TEST_F(GestaltTest, EverySelectorIsUnknownAndLeavesTheResponse) {
    std::int32_t response = 42;
    EXPECT_EQ(Gestalt(FourCharCode("sysv"), response), gestaltUndefSelectorErr);
    EXPECT_EQ(response, 42);
}

TEST_F(GestaltTest, AnInstalledAnswererAnswersOnlyWhatItKnows) {
    SetGestaltAnswerer([](std::uint32_t selector) -> std::optional<std::int32_t> {
        if (selector == FourCharCode("sysv"))
            return 0x1050;
        return std::nullopt;
    });
    std::int32_t response = 0;
    EXPECT_EQ(Gestalt(FourCharCode("sysv"), response), noErr);
    EXPECT_EQ(response, 0x1050);
    response = 7;
    EXPECT_EQ(Gestalt(FourCharCode("cput"), response), gestaltUndefSelectorErr);
    EXPECT_EQ(response, 7);

    SetGestaltAnswerer({});
    EXPECT_EQ(Gestalt(FourCharCode("sysv"), response), gestaltUndefSelectorErr);
    EXPECT_EQ(response, 7);
}

} // namespace
