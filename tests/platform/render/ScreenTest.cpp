// The screen's safe-area insets: what a platform sets is kept, but never so much that no safe area
// is left, and everyone who builds from the screen hears of a change through its generation.

#include <gtest/gtest.h>

#include "platform/render/Screen.h"

namespace engine {
namespace {

class ScreenInsetsTest : public ::testing::Test {
protected:
    ~ScreenInsetsTest() override {
        Screen::SetSize(540, 960);
        Screen::SetSafeInsets({});
    }
};

TEST_F(ScreenInsetsTest, InsetsThatWouldCoverTheScreenLeaveAPixelAndNegativeOnesCountAsZero) {
    Screen::SetSize(540, 960);
    Screen::SetSafeInsets({2000, -5, 2000, 600});
    EXPECT_EQ(Screen::SafeInsets(), (ScreenInsets{959, 0, 0, 539}));
    EXPECT_EQ(Screen::SafeWidth(), 1);
    EXPECT_EQ(Screen::SafeHeight(), 1);
    Screen::SetSafeInsets({47, 0, 34, 0});
    EXPECT_EQ(Screen::SafeHeight(), 960 - 81);
    EXPECT_EQ(Screen::SafeWidth(), 540);
}

TEST_F(ScreenInsetsTest, TheGenerationGrowsOnlyWhenTheSizeOrTheInsetsChange) {
    Screen::SetSize(540, 960);
    const unsigned before = Screen::Generation();
    Screen::SetSize(540, 960);
    Screen::SetSafeInsets({});
    EXPECT_EQ(Screen::Generation(), before);
    Screen::SetSize(390, 844);
    EXPECT_EQ(Screen::Generation(), before + 1);
    Screen::SetSafeInsets({47, 0, 34, 0});
    EXPECT_EQ(Screen::Generation(), before + 2);
}

}  // namespace
}  // namespace engine
