// A frame shown in a window of another size: the rectangle it is drawn in, and the window's
// places back in frame pixels. Every expected value is worked out by hand in its comment.

#include <gtest/gtest.h>

#include <optional>

#include "base/platform/window/WindowFit.h"

namespace {

using PixelRect = WindowFit::PixelRect;

// The 568x320-point screen at scale 2.
constexpr Size kFrame{1136, 640};

TEST(WindowFitTest, TheFrameFillsTheWindowOneWayAndIsCentredTheOther) {
    const struct {
        const char* what;
        Size drawable, window;
        PixelRect expected;
    } cases[] = {
        // The window's own size: k = 1, no bars.
        {"as opened", {1136, 640}, {1136, 640}, {0, 0, 1136, 640}},
        // k = min(1600/1136, 640/640) = 1: 1136 wide, (1600 - 1136) / 2 = 232 a side.
        {"wider", {1600, 640}, {1600, 640}, {232, 0, 1136, 640}},
        // k = min(1, 1000/640) = 1: 640 high, (1000 - 640) / 2 = 180 above and below.
        {"taller", {1136, 1000}, {1136, 1000}, {0, 180, 1136, 640}},
        // k = 2 both ways.
        {"twice", {2272, 1280}, {2272, 1280}, {0, 0, 2272, 1280}},
        // k = min(568/1136, 400/640) = 0.5: 568x320, (400 - 320) / 2 = 40 above.
        {"smaller", {568, 400}, {568, 400}, {0, 40, 568, 320}},
        // The drawable counts: k = min(1600/1136, 800/640) = 1.25: 1420x800, (1600 - 1420) / 2 = 90.
        {"high-DPI", {1600, 800}, {800, 400}, {90, 0, 1420, 800}},
        // k = min(1137/1136, 641/640) = 1137/1136: 1137 x round(640.56) = 641, no bars.
        {"one pixel more", {1137, 641}, {1137, 641}, {0, 0, 1137, 641}},
        {"no window yet", {0, 0}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ((WindowFit{kFrame, c.drawable, c.window}.frameInDrawable()), c.expected) << c.what;
    EXPECT_EQ((WindowFit{{}, {800, 600}, {800, 600}}.frameInDrawable()), PixelRect{}) << "no frame";
}

TEST(WindowFitTest, APlaceInTheWindowIsAPlaceInTheFrameOrOnABar) {
    const WindowFit same{kFrame, {1136, 640}, {1136, 640}};
    const WindowFit wider{kFrame, {1600, 640}, {1600, 640}};      // the frame at x 232..1368
    const WindowFit taller{kFrame, {1136, 1000}, {1136, 1000}};   // the frame at y 180..820
    const WindowFit twice{kFrame, {2272, 1280}, {2272, 1280}};    // every pixel halved
    const WindowFit smaller{kFrame, {568, 400}, {568, 400}};      // the frame at y 40..360, every pixel doubled
    const WindowFit highDpi{kFrame, {1600, 800}, {800, 400}};     // 2 drawable pixels a unit; the frame at x 90..1510, 1136/1420 = 0.8
    const std::optional<Point> none;
    const struct {
        const char* what;
        const WindowFit& fit;
        Point place;
        std::optional<Point> expected;
    } cases[] = {
        {"top left, as opened", same, {0, 0}, Point{0, 0}},
        {"centre, as opened", same, {568, 320}, Point{568, 320}},
        {"bottom right, as opened", same, {1135, 639}, Point{1135, 639}},
        {"just right of the frame, as opened", same, {1136, 320}, none},
        {"above the window", same, {568, -1}, none},
        {"left bar", wider, {100, 320}, none},
        {"top left of the frame beside a bar", wider, {232, 0}, Point{0, 0}},
        // (800 - 232, 320)
        {"centre of a wider window", wider, {800, 320}, Point{568, 320}},
        // (1367 - 232, 639)
        {"bottom right beside a bar", wider, {1367, 639}, Point{1135, 639}},
        {"right bar", wider, {1368, 320}, none},
        {"top bar", taller, {568, 100}, none},
        {"top left under a bar", taller, {0, 180}, Point{0, 0}},
        // (568, 500 - 180)
        {"centre of a taller window", taller, {568, 500}, Point{568, 320}},
        {"bottom bar", taller, {568, 820}, none},
        {"centre of a window twice the size", twice, {1136, 640}, Point{568, 320}},
        {"bottom right of a window twice the size", twice, {2271, 1279}, Point{1135.5, 639.5}},
        // (284 * 2, (200 - 40) * 2)
        {"centre of a smaller window", smaller, {284, 200}, Point{568, 320}},
        {"bar over a smaller window", smaller, {284, 20}, none},
        // drawable (800, 400): ((800 - 90) * 0.8, 400 * 0.8)
        {"centre on high-DPI", highDpi, {400, 200}, Point{568, 320}},
        // drawable (90, 0)
        {"top left on high-DPI", highDpi, {45, 0}, Point{0, 0}},
        // drawable 80, left of 90
        {"left bar on high-DPI", highDpi, {40, 200}, none},
        {"no window yet", WindowFit{kFrame, {}, {}}, {0, 0}, none},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fit.toFrame(c.place), c.expected) << c.what;
}

TEST(WindowFitTest, APlaceOnABarIsTakenToTheFramesNearestEdge) {
    const WindowFit wider{kFrame, {1600, 640}, {1600, 640}};  // the frame at x 232..1368
    const struct {
        const char* what;
        Point place, expected;
    } cases[] = {
        {"left bar", {100, 320}, {0, 320}},
        {"right bar, above the window", {1500, -10}, {1136, 0}},
        {"below the window", {800, 700}, {568, 640}},
        // (800 - 232, 320): inside, as toFrame has it.
        {"inside", {800, 320}, {568, 320}},
    };
    for (const auto& c : cases) EXPECT_EQ(wider.toFrameClamped(c.place), c.expected) << c.what;
}

}  // namespace
