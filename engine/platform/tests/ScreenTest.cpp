/*
 * Checks the values a screen derives from its size, the two-step resize and the parsing of window
 * size text. Resize just records a request; width, height and what follows from them stay as they
 * are until ApplyPendingResize runs.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace engine::test {
namespace {

TEST(Screen, TabletsAreHandheldScreensAboveSevenInches) {
    // Inches are the pixel diagonal over dpi: 2048 by 1536 has a diagonal of 2560 pixels, and 2560
    // / 264 is 9.697. A dpi of 0 must give 0 inches, not a division by zero.
    const struct { int width, height; float dpi; bool desktopWindow; float inches; bool tablet; } cases[] = {
        {2048, 1536, 264, false, 9.697f, true},   // a 10-inch tablet
        {2400, 1080, 400, false, 6.580f, false},  // a phone
        {1920, 1080, 96, true, 22.947f, false},   // a desktop window: large, but no tablet
        {1280, 720, 96, true, 15.298f, false},
        {1920, 1080, 0, false, 0, false},         // no dpi known
    };
    for (const auto& c : cases) {
        Screen s;
        s.width = c.width;
        s.height = c.height;
        s.dpi = c.dpi;
        s.desktopWindow = c.desktopWindow;
        EXPECT_NEAR(s.diagonalInches(), c.inches, 1e-3f) << c.width << "x" << c.height;
        EXPECT_EQ(s.isTablet(), c.tablet) << c.width << "x" << c.height;
    }
}

TEST(Screen, OrientationFollowsTheSize) {
    Screen s;
    s.width = 1080;
    s.height = 2400;
    EXPECT_EQ(s.orientation(), ScreenOrientation::Portrait);
    s.Resize(2400, 1080);
    EXPECT_EQ(s.orientation(), ScreenOrientation::Portrait) << "not before it is applied";
    s.ApplyPendingResize();
    EXPECT_EQ(s.orientation(), ScreenOrientation::Landscape);
}

TEST(Screen, AResizeWaitsForItsApplicationAndTheLastOneWins) {
    Screen s;
    EXPECT_FALSE(s.ApplyPendingResize());
    s.Resize(800, 600);
    s.Resize(0, 0);  // a minimised window
    s.Resize(1024, 768);
    EXPECT_TRUE(s.resizePending());
    // 1280 is the width of a fresh Screen; none of the requests above has touched it yet.
    EXPECT_EQ(s.width, 1280);
    EXPECT_TRUE(s.ApplyPendingResize());
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 768);
    EXPECT_FALSE(s.resizePending());
    // The requests before one application count as a single resize.
    EXPECT_EQ(s.resizeCount(), 1);
    s.Resize(1024, 768);
    EXPECT_FALSE(s.ApplyPendingResize()) << "the same size again is no change";
    EXPECT_EQ(s.resizeCount(), 1);
}

TEST(Screen, WindowSizeText) {
    // Each side is a whole number from 1 to 16384, joined by one x of either case. Signs, spaces,
    // a third number and digits that overflow an int give nullopt.
    const struct { const char* text; std::optional<WindowSize> size; } cases[] = {
        {"1920x1080", WindowSize{1920, 1080}}, {"2400X1080", WindowSize{2400, 1080}}, {"1x1", WindowSize{1, 1}},
        {"16384x16384", WindowSize{16384, 16384}}, {"", std::nullopt}, {"1920", std::nullopt},
        {"1920x", std::nullopt}, {"x1080", std::nullopt}, {"0x720", std::nullopt}, {"-1280x720", std::nullopt},
        {"1280x720x3", std::nullopt}, {"1280 x 720", std::nullopt}, {"16385x100", std::nullopt},
        {"99999999999x1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Application::ParseWindowSize(c.text), c.size) << "'" << c.text << "'";
}

}  // namespace
}  // namespace engine::test
