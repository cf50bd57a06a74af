// The client's bundled font atlases as the scene's font reader takes them: every character
// the game shows has ink in its cell, white inside a dark rim, and the widths the reader
// measures, like the glyphs' heights, follow the ink boxes of DejaVu Sans Bold's own outlines
// (its glyf table, read with Python's struct module; 2048 units an em). The starburst and the
// tutorials' arrows are drawn at their layouts' sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "apps/client/BundleArt.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/platform/foundation/Bundle.h"
#include "tests/test_support/PngFile.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Scene/Font.h"

namespace {

// xMin, yMin, xMax, yMax in font units, y upwards from the baseline.
struct InkBox {
    char c;
    int xMin, yMin, xMax, yMax;
};

constexpr InkBox kDejaVuSansBold[] = {
    {'A', 10, 0, 1575, 1493}, {'B', 188, 0, 1417, 1493}, {'C', 102, -29, 1372, 1520}, {'D', 188, 0, 1593, 1493},
    {'E', 188, 0, 1249, 1493}, {'F', 188, 0, 1227, 1493}, {'G', 102, -29, 1530, 1520}, {'H', 188, 0, 1526, 1493},
    {'I', 188, 0, 573, 1493}, {'J', -115, -410, 573, 1493}, {'K', 188, 0, 1649, 1493}, {'L', 188, 0, 1249, 1493},
    {'M', 188, 0, 1849, 1493}, {'N', 188, 0, 1526, 1493}, {'O', 102, -29, 1638, 1520}, {'P', 188, 0, 1417, 1493},
    {'Q', 102, -299, 1638, 1520}, {'R', 188, 0, 1536, 1493}, {'S', 147, -29, 1325, 1520}, {'T', 10, 0, 1386, 1493},
    {'U', 188, -29, 1475, 1493}, {'V', 10, 0, 1575, 1493}, {'W', 61, 0, 2195, 1493}, {'X', 39, 0, 1538, 1493},
    {'Y', -20, 0, 1503, 1493}, {'Z', 92, 0, 1393, 1493}, {'a', 88, -29, 1221, 1147}, {'b', 172, -29, 1374, 1556},
    {'c', 88, -29, 1077, 1147}, {'d', 92, -29, 1294, 1556}, {'e', 88, -29, 1290, 1147}, {'f', 39, 0, 909, 1556},
    {'g', 92, -442, 1294, 1145}, {'h', 172, 0, 1298, 1556}, {'i', 172, 0, 530, 1556}, {'j', -68, -442, 530, 1556},
    {'k', 172, 0, 1401, 1556}, {'l', 172, 0, 530, 1556}, {'m', 170, 0, 1972, 1147}, {'n', 172, 0, 1298, 1147},
    {'o', 88, -29, 1319, 1147}, {'p', 172, -426, 1374, 1147}, {'q', 92, -426, 1294, 1145},
    {'r', 172, 0, 1004, 1147}, {'s', 106, -29, 1122, 1147}, {'t', 27, 0, 932, 1438}, {'u', 160, -29, 1286, 1120},
    {'v', 31, 0, 1305, 1120}, {'w', 72, 0, 1821, 1120}, {'x', 31, 0, 1290, 1120}, {'y', 25, -442, 1298, 1120},
    {'z', 92, 0, 1094, 1120}, {'0', 98, -29, 1327, 1520}, {'1', 231, 0, 1284, 1493}, {'2', 162, 0, 1247, 1520},
    {'3', 137, -29, 1262, 1520}, {'4', 92, 0, 1331, 1493}, {'5', 158, -29, 1282, 1493},
    {'6', 127, -29, 1315, 1518}, {'7', 137, 0, 1262, 1493}, {'8', 125, -29, 1298, 1520},
    {'9', 106, -29, 1294, 1518}, {'+', 217, 0, 1499, 1284}, {'-', 111, 444, 739, 735}, {'"', 195, 938, 872, 1493},
    {'_', 0, -483, 1024, -293}, {'$', 160, -301, 1286, 1556}, {'.', 209, 0, 569, 387}, {'/', 0, -190, 748, 1493},
    {'\'', 195, 938, 432, 1493}, {'!', 287, 0, 647, 1493}, {':', 229, 0, 590, 1120}, {'?', 141, 0, 1055, 1520},
};

constexpr int kCells = 16;
// The reader's ink: alpha above 20.
constexpr int kInkAlpha = 20;

struct Fit {
    double slope = 0, offset = 0, worst = 0;  // worst: the largest distance from the line
};

// The least-squares line through the points.

Fit fitLine(const std::vector<double>& xs, const std::vector<double>& ys) {
    const double n = static_cast<double>(xs.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        sx += xs[i];
        sy += ys[i];
        sxx += xs[i] * xs[i];
        sxy += xs[i] * ys[i];
    }
    Fit fit;
    fit.slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    fit.offset = (sy - fit.slope * sx) / n;
    for (size_t i = 0; i < xs.size(); ++i) fit.worst = std::max(fit.worst, std::abs(ys[i] - (fit.slope * xs[i] + fit.offset)));
    return fit;
}

class BundleArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        std::string error;
        ASSERT_TRUE(writeBundleArt(folder_.path(), error)) << error;
    }
    void TearDown() override { Bundle::setMainBundlePath(""); }

    TempDirectory folder_;
};

// Both atlases, as the board's texts and the region map's level numbers ask for them.
TEST_F(BundleArtTest, EachAtlasHasEveryShownCharacterWhiteInADarkRimAtItsFontsProportions) {
    Bundle::setMainBundlePath(folder_.path());
    std::map<char, InkBox> boxes;
    for (const InkBox& box : kDejaVuSansBold) boxes[box.c] = box;
    for (const char* name : {"arial_bold.q7i", "arial_bold_battle_map.q7i"}) {
        SCOPED_TRACE(name);
        CRQ7i atlas;
        ASSERT_TRUE(atlas.loadFile(folder_ / name));
        const int side = atlas.width();
        ASSERT_EQ(atlas.height(), side);
        ASSERT_EQ(side % kCells, 0);
        const int cell = side / kCells;
        // Rows from the top, as the cells are counted.
        auto pixel = [&](int x, int y) { return atlas.getPixel(x, side - 1 - y); };
        Ref<Font> font = make<Font>(name);

        std::vector<double> inkWidths, measuredWidths, tops, bottoms;
        std::vector<const InkBox*> shown;
        for (int code = 33; code < 127; ++code) {
            const char c = static_cast<char>(code);
            if (!font->characterInWhiteList(c) && code != Font::kMissingCharacterDefault) continue;
            ASSERT_TRUE(boxes.count(c)) << "no ink box for '" << c << "'";
            const InkBox& box = boxes[c];
            shown.push_back(&box);
            const int x0 = code % kCells * cell, y0 = code / kCells * cell;
            int white = 0, rim = 0, top = cell, bottom = -1;
            bool enclosed = true, edgesClear = true;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    const Color p = pixel(x0 + x, y0 + y);
                    const bool edge = x == 0 || y == 0 || x == cell - 1 || y == cell - 1;
                    if (edge && p.a > kInkAlpha) edgesClear = false;
                    if (p.a > kInkAlpha) {
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                    if (p.a == 255 && std::max({p.r, p.g, p.b}) < 90) ++rim;
                    if (!(p == bundleTextColour())) continue;
                    ++white;
                    // The rim goes all round: no white pixel touches one that is not opaque.
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (pixel(x0 + x + dx, y0 + y + dy).a != 255) enclosed = false;
                }
            EXPECT_GT(white, 0) << "'" << c << "' has no white";
            EXPECT_GT(rim, white / 3) << "'" << c << "' has too little of a dark rim";
            EXPECT_TRUE(enclosed) << "'" << c << "' shows white without its rim";
            EXPECT_TRUE(edgesClear) << "'" << c << "' reaches its cell's edge, where a neighbour's ink would bleed in";
            const Margin m = font->marginForCharacter(code);
            EXPECT_FLOAT_EQ(m.bottom - m.top, 1.0f / kCells) << "'" << c << "' spans its cell's height";
            inkWidths.push_back(box.xMax - box.xMin);
            measuredWidths.push_back((m.right - m.left) * side);
            tops.push_back(top);
            bottoms.push_back(bottom);
        }
        ASSERT_EQ(shown.size(), 73u) << "letters, digits, the reader's ten marks and the question mark";

        // The measured widths follow the outlines' widths: a scale, plus the rim and the
        // reader's pixel either side, the same for every glyph.
        const Fit widths = fitLine(inkWidths, measuredWidths);
        EXPECT_LE(widths.worst, cell / 16.0) << "a glyph's width off its outline's by more than hinting moves it";
        EXPECT_GT(widths.offset, 2) << "the rim widens every glyph";
        // The same scale upwards: every glyph's ink top and bottom stand at its outline's
        // height at that scale over one baseline shared by the whole atlas.
        for (const bool upper : {true, false}) {
            std::vector<double> offBaseline;
            for (size_t i = 0; i < shown.size(); ++i)
                offBaseline.push_back(upper ? tops[i] + shown[i]->yMax * widths.slope : bottoms[i] + shown[i]->yMin * widths.slope);
            const auto [lo, hi] = std::minmax_element(offBaseline.begin(), offBaseline.end());
            EXPECT_LE(*hi - *lo, cell / 8.0) << (upper ? "a glyph's top" : "a glyph's bottom") << " off the others' baseline";
        }

        const auto width = [&](char c) { return font->marginForCharacter(c).right - font->marginForCharacter(c).left; };
        EXPECT_GT(width('W'), 2 * width('i'));
        EXPECT_GT(width('m'), width('n'));
        EXPECT_GT(width('0'), width('1'));
        EXPECT_GT(width('0'), 1.5f * width(':'));
    }
}

TEST_F(BundleArtTest, TheStarburstAndTheArrowsAreDrawnAtBothScalesAtTheirLayoutsSizes) {
    const struct {
        const char* name;
        int side;  // points: the hatch dialog's rays, the largest tutorial arrow (the fight's)
    } pictures[] = {{"starburst.png", 120}, {"tutorialArrowRight.png", 60}, {"tutorialArrowLeft.png", 60}};
    for (const auto& expected : pictures) {
        SCOPED_TRACE(expected.name);
        const std::string base = std::string(expected.name).substr(0, std::string(expected.name).rfind('.'));
        PngPicture one, two;
        ASSERT_TRUE(readPng(folder_ / expected.name, one));
        ASSERT_TRUE(readPng(folder_ / (base + "@2x.png"), two));
        EXPECT_EQ(one.width, expected.side);
        EXPECT_EQ(one.height, expected.side);
        EXPECT_EQ(two.width, 2 * expected.side);
        EXPECT_EQ(two.height, 2 * expected.side);
    }
    // The arrows point their way: the tip's column holds ink on the pointed side only.
    PngPicture right, left;
    ASSERT_TRUE(readPng(folder_ / "tutorialArrowRight@2x.png", right));
    ASSERT_TRUE(readPng(folder_ / "tutorialArrowLeft@2x.png", left));
    const auto alpha = [](const PngPicture& p, int x, int y) { return p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + 3]; };
    const int middle = right.height / 2, nearRight = right.width * 9 / 10, nearLeft = right.width / 10;
    const int corner = right.height / 10;
    EXPECT_GT(alpha(right, nearRight, middle), 200);
    EXPECT_EQ(alpha(right, nearRight, corner), 0) << "the right arrow's tip narrows";
    EXPECT_GT(alpha(left, nearLeft, middle), 200);
    EXPECT_EQ(alpha(left, nearLeft, corner), 0) << "the left arrow's tip narrows";
    // The rays turn in place: their corners are clear.
    PngPicture rays;
    ASSERT_TRUE(readPng(folder_ / "starburst@2x.png", rays));
    EXPECT_EQ(alpha(rays, 0, 0), 0);
    EXPECT_EQ(alpha(rays, rays.width - 1, rays.height - 1), 0);
    EXPECT_GT(alpha(rays, rays.width / 2, rays.height / 2), 200);
}

}  // namespace
