// The small icons drawn from the packaged colour icon font: each at one and two pixels a
// point, and drawn in the colours its glyph has (a gold coin, a blue gem), not flat grey.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "apps/client/IconArt.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"

namespace {

struct Ink {
    int opaque = 0;             // pixels fully drawn
    double r = 0, g = 0, b = 0;  // their mean colour
};

Ink inkOf(const PngPicture& picture) {
    Ink ink;
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        if (picture.rgba[i + 3] != 255) continue;
        ++ink.opaque;
        ink.r += picture.rgba[i];
        ink.g += picture.rgba[i + 1];
        ink.b += picture.rgba[i + 2];
    }
    if (ink.opaque > 0) {
        ink.r /= ink.opaque;
        ink.g /= ink.opaque;
        ink.b /= ink.opaque;
    }
    return ink;
}

TEST(IconArt, EveryIconIsDrawnAtBothScalesInItsGlyphsColours) {
    TempDirectory folder;
    ASSERT_TRUE(folder.valid());
    std::string error;
    ASSERT_TRUE(writeIconArt(folder.path(), error)) << error;
    for (const std::string& name : iconArtFiles()) {
        const std::string base = name.substr(0, name.rfind('.'));
        PngPicture one, two;
        ASSERT_TRUE(readPng(folder / name, one)) << name;
        ASSERT_TRUE(readPng(folder / (base + "@2x.png"), two)) << name;
        EXPECT_EQ(two.width, 2 * one.width) << name;
        EXPECT_EQ(two.height, 2 * one.height) << name;
        // A good part of the square is the glyph (a droplet or a star fills a fifth), and it
        // has colour.
        const Ink ink = inkOf(two);
        EXPECT_GT(ink.opaque, two.width * two.height / 5) << name;
        EXPECT_GT(std::max({ink.r, ink.g, ink.b}) - std::min({ink.r, ink.g, ink.b}), 40) << name << " is grey";
    }
    PngPicture coin, gem;
    ASSERT_TRUE(readPng(folder / "coins_xsmall@2x.png", coin));
    ASSERT_TRUE(readPng(folder / "gem_xsmall@2x.png", gem));
    const Ink gold = inkOf(coin), blue = inkOf(gem);
    EXPECT_GT(gold.r, gold.b + 60) << "the coin is gold";
    EXPECT_GT(gold.g, gold.b + 30) << "the coin is gold";
    EXPECT_GT(blue.b, blue.r + 30) << "the gem is blue";
}

}  // namespace
