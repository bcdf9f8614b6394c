// Where a window stands on screens that hold its design rectangle and on
// screens that do not.
#include <string>

#include <gtest/gtest.h>

#include "platform/WindowFit.h"

namespace {

const QRect kMain(10, 8, 1006, 715), kGame(5, 15, 1018, 737);
const QMargins kOpenbox(1, 20, 1, 5);  // what openbox frames a window with here

struct Case {
    const char* screen;
    QRect design;
    QMargins frame;
    QRect available;
    double ratio;
    QRect outer;  // where the window stands, frame included
};

std::string describe(const QRect& r)
{
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" + std::to_string(r.x()) + ", "
        + std::to_string(r.y()) + ")";
}

TEST(WindowFit, KeepsTheDesignWhereItFitsAndElseScalesTheWindowOntoTheAvailableArea)
{
    const Case cases[] = {
        {"1280 x 1024", kMain, kOpenbox, QRect(0, 0, 1280, 1024), 1, kMain},
        {"1280 x 1024", kGame, kOpenbox, QRect(0, 0, 1280, 1024), 1, kGame},
        {"1024 x 768, the game window to its last pixel", kGame, kOpenbox, QRect(0, 0, 1024, 768), 1, kGame},
        // 715 rows fit 720: the main window keeps its size and moves up.
        {"1280 x 720", kMain, kOpenbox, QRect(0, 0, 1280, 720), 1, QRect(10, 5, 1006, 715)},
        // The client area 1016 x 712 at 695 / 712: 991 x 695.
        {"1280 x 720", kGame, kOpenbox, QRect(0, 0, 1280, 720), 1, QRect(5, 0, 993, 720)},
        // A panel along the top: the window stays below it.
        {"1280 x 720 under a top panel", kGame, kOpenbox, QRect(0, 30, 1280, 690), 1, QRect(5, 30, 950, 690)},
        // 1920 x 1080 at 144 dpi with a 48-pixel taskbar: 1280 x 688 logical
        // pixels, a logical pixel spared for the rounding of a ratio of 1.5.
        {"1920 x 1080 at 150 %", kGame, QMargins(5, 21, 5, 5), QRect(0, 0, 1280, 688), 1.5, QRect(5, 0, 947, 687)},
        // Narrower than the design: the width sets the factor.
        {"800 x 1024", kMain, kOpenbox, QRect(0, 0, 800, 1024), 1, QRect(0, 8, 800, 573)},
        // A second screen to the right of the first.
        {"a second screen", kGame, kOpenbox, QRect(1280, 0, 1280, 720), 1, QRect(1280, 0, 993, 720)},
    };
    for (const Case& c : cases) {
        const lex::WindowPlace place = lex::fitWindow(c.design, c.frame, c.available, c.ratio);
        EXPECT_EQ(describe(place.outer), describe(c.outer)) << c.screen;
        EXPECT_TRUE(c.available.contains(place.outer)) << c.screen;
        EXPECT_EQ(place.outer.size(), place.client.grownBy(c.frame)) << c.screen;
        const QSize designClient = c.design.size().shrunkBy(c.frame);
        EXPECT_NEAR(place.client.width(), designClient.width() * place.factor, 1) << c.screen;
        EXPECT_NEAR(place.client.height(), designClient.height() * place.factor, 1) << c.screen;
        EXPECT_EQ(place.factor == 1, place.client == designClient) << c.screen;
    }
}

}  // namespace
