// The board's textures the client ships, as the render core and the client's own look-up
// take them, and drawn to fit where the board shows them: the cursor's footprints at the
// shapes the board camera (tests/apps/client/BoardCamera.h) gives the items' ground, the
// edge pieces slanted along the board's edges as it shows them, the repeated grounds without
// seams, and the mirrored sign and arrow matching the sample world's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "apps/client/TextureArt.h"
#include "base/CoreRender/CoreRender/CRTextureFiles.h"
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/proto/CRImageContainer.pb.h"
#include "base/platform/foundation/Bundle.h"
#include "tests/apps/client/BoardCamera.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Content/DownloadManager.h"

namespace {

const std::string kContent = LUMORA_SOURCE_DIR "/apps/devserver/world/content/";

// A texture's pixels with rows counted from the top, as it shows.
struct Pixels {
    CRQ7i image;
    int width() const { return image.width(); }
    int height() const { return image.height(); }
    Color at(int x, int y) const { return image.getPixel(x, image.height() - 1 - y); }
};

bool load(const std::string& path, Pixels& pixels) { return pixels.image.loadFile(path); }

bool powerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The drawn (not clear) pixels' bounds and, per half, their centroid.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    double halfX[2] = {}, halfY[2] = {}, halfCount[2] = {};
};

Ink inkOf(const Pixels& p, int threshold = 0) {
    Ink ink;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, y).a > threshold) {
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
                const int half = 2 * x < p.width() ? 0 : 1;
                ink.halfX[half] += x, ink.halfY[half] += y, ++ink.halfCount[half];
            }
    return ink;
}

class TextureArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDirectory;
        ASSERT_TRUE(folder_->valid());
        std::string error;
        ASSERT_TRUE(writeTextureArt(folder_->path(), error)) << error;
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void TearDown() override { Bundle::setMainBundlePath(""); }

    static Pixels texture(const std::string& name) {
        Pixels p;
        EXPECT_TRUE(load(*folder_ / name, p)) << name;
        return p;
    }

    static TempDirectory* folder_;
};
TempDirectory* TextureArtTest::folder_ = nullptr;

TEST_F(TextureArtTest, EachIsATextureTheRenderCoreReadsAndTheClientFindsInItsBundle) {
    const std::vector<std::string> names = textureArtFiles();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    Bundle::setMainBundlePath(folder_->path());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The path the client's downloads take a shipped copy from, and the preloads too.
        EXPECT_EQ(DownloadManager::instance().bundlePathForFile(String(name)).str(), *folder_ / name);
        ImageContainerPB container;
        ASSERT_TRUE(crContainerFromFile(*folder_ / name, container));
        ASSERT_EQ(container.colorbuffers_size(), 1);
        const int width = container.colorbuffers(0).width(), height = container.colorbuffers(0).height();
        // Every texture wraps: GL ES 2 samples only a power-of-two one that way.
        EXPECT_TRUE(powerOfTwo(width) && powerOfTwo(height)) << width << " x " << height;
        EXPECT_EQ(container.maskbuffer().width(), width);
        Pixels p = texture(name);
        // Not one flat colour: none covers nearly all of the drawn part.
        std::map<uint32_t, int> colours;
        int drawn = 0, mismatched = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const Color c = p.at(x, y);
                if (c.a > 0) ++drawn, ++colours[uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a];
                if (p.image.mask().pixel(x, p.height() - 1 - y) != (c.a > 0)) ++mismatched;
            }
        int commonest = 0;
        for (const auto& entry : colours) commonest = std::max(commonest, entry.second);
        EXPECT_GT(drawn, 0);
        EXPECT_LT(commonest, drawn * 0.95) << "drawn nearly flat";
        EXPECT_EQ(mismatched, 0) << "taps should hit exactly the drawn pixels";
    }
}

// Footprints by x side, z side and billboard size, as the cursor's table names them.
struct FootprintCase {
    const char* name;
    float across, deep, size;
};
constexpr FootprintCase kFootprints[] = {
    {"select0_5x0_5.q7i", 0.5f, 0.5f, 0.7f}, {"select0_5x1.q7i", 0.5f, 1, 1.1f},  {"select1x0_5.q7i", 1, 0.5f, 1.1f},
    {"select1_5x0_5.q7i", 1.5f, 0.5f, 1.1f}, {"select0_5x1_5.q7i", 0.5f, 1.5f, 1.1f}, {"select2x4.q7i", 2, 4, 4.1f},
    {"select4x2.q7i", 4, 2, 4.1f},          {"select4x4.q7i", 4, 4, 4.1f},       {"select2x1.q7i", 2, 1, 2.2f},
    {"select1x2.q7i", 1, 2, 2.2f},          {"select3x3.q7i", 3, 3, 4.3f},       {"select1x3.q7i", 1, 3, 4.4f},
    {"select3x1.q7i", 3, 1, 4.3f},          {"select3x2.q7i", 3, 2, 4.15f},      {"select2x3.q7i", 2, 3, 4.15f},
};

TEST_F(TextureArtTest, EachFootprintOutlinesItsItemsGroundAsTheCameraShowsItInTheWorldsCursorStyle) {
    // The sample world's own footprint: the faint fill in its middle and the rim's strength.
    Pixels world;
    ASSERT_TRUE(load(kContent + "select1x1.q7i", world));
    const Color worldFill = world.at(world.width() / 2, world.height() / 2);
    const glm::vec3 focus(10, 0, 10);
    const BoardCamera camera(focus, 1136, 640);
    for (const FootprintCase& f : kFootprints) {
        SCOPED_TRACE(f.name);
        // The item's ground on the screen, and its billboard's width there.
        const glm::vec2 corners[4] = {camera.pixel(focus), camera.pixel(focus + glm::vec3(f.across, 0, 0)),
                                      camera.pixel(focus + glm::vec3(f.across, 0, f.deep)), camera.pixel(focus + glm::vec3(0, 0, f.deep))};
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f, lowestX = 0;
        for (const glm::vec2& c : corners) {
            left = std::min(left, c.x), right = std::max(right, c.x), top = std::min(top, c.y);
            if (c.y > bottom) bottom = c.y, lowestX = c.x;
        }
        const float billboard = glm::length(camera.pixel(focus + BoardCamera::right() * f.size * BoardCamera::kBillboardSpan) - camera.pixel(focus));

        const Pixels p = texture(f.name);
        const Ink ink = inkOf(p);
        ASSERT_GE(ink.right, 0);
        const double inkWidth = ink.right - ink.left + 1, inkHeight = ink.bottom - ink.top + 1;
        EXPECT_NEAR(inkWidth / p.width(), (right - left) / billboard, 0.03);
        EXPECT_NEAR(inkHeight / inkWidth, (bottom - top) / (right - left), 0.03);
        // The corner nearest the viewer, where the x side meets the z side.
        double lowest = 0;
        int count = 0;
        for (int x = 0; x < p.width(); ++x)
            if (p.at(x, ink.bottom).a > 0) lowest += x, ++count;
        EXPECT_NEAR((lowest / count - ink.left) / inkWidth, (lowestX - left) / (right - left), 0.06);
        // White, so that the cursor's colour tints it; faint inside a solid rim.
        const Color middle = p.at((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2);
        EXPECT_NEAR(middle.a, worldFill.a, 4);
        bool solidRim = false;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const Color c = p.at(x, y);
                if (c.a == 0) continue;
                ASSERT_TRUE(c.r >= 250 && c.g >= 250 && c.b >= 250) << x << "," << y;
                solidRim = solidRim || c.a == 255;
            }
        EXPECT_TRUE(solidRim);
    }
}

TEST_F(TextureArtTest, EachEdgePieceRunsAlongItsEdgeOfTheBoardAsTheCameraShowsIt) {
    const BoardCamera camera(glm::vec3(10, 0, 10), 1136, 640);
    auto slope = [&](glm::vec3 along) {
        const glm::vec2 d = camera.pixel(glm::vec3(10, 0, 10) + along) - camera.pixel(glm::vec3(10, 0, 10));
        return d.y / d.x;
    };
    const float alongX = slope({1, 0, 0}), alongZ = slope({0, 0, 1});
    ASSERT_GT(alongX, 0);
    ASSERT_LT(alongZ, 0);
    const struct {
        const char* name;
        float slope;
    } pieces[] = {{"fence.q7i", alongZ}, {"brick2.q7i", alongZ}, {"orlenby-gate-vector.q7i", alongZ}, {"fence2.q7i", alongX}, {"bricks.q7i", alongX}};
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const Ink ink = inkOf(texture(piece.name), 128);
        ASSERT_GT(ink.halfCount[0], 0);
        ASSERT_GT(ink.halfCount[1], 0);
        const double x0 = ink.halfX[0] / ink.halfCount[0], y0 = ink.halfY[0] / ink.halfCount[0];
        const double x1 = ink.halfX[1] / ink.halfCount[1], y1 = ink.halfY[1] / ink.halfCount[1];
        EXPECT_NEAR((y1 - y0) / (x1 - x0), piece.slope, 0.04);
    }
}

TEST_F(TextureArtTest, EachRepeatedGroundCoversItsTileAndMeetsItsNeighboursWithoutASeam) {
    for (const char* name : {"grass.q7i", "grassloop.q7i", "groundloop.q7i", "construction-groundloop.q7i", "ZooSideWalk.q7i",
                             "gray_hq.q7i", "Edit_mode_color.q7i"}) {
        SCOPED_TRACE(name);
        const Pixels p = texture(name);
        auto difference = [&](int x0, int y0, int x1, int y1) {
            const Color a = p.at(x0, y0), b = p.at(x1, y1);
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        };
        int holes = 0;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) holes += p.at(x, y).a != 255;
        EXPECT_EQ(holes, 0);
        // Across the last column to the first (the next tile's) no sharper than all but the
        // sharpest twentieth of the steps between neighbouring columns inside, and the same
        // down the rows.
        for (const bool columns : {true, false}) {
            const int lines = columns ? p.width() : p.height(), length = columns ? p.height() : p.width();
            auto step = [&](int from, int to) {
                double sum = 0;
                for (int i = 0; i < length; ++i) sum += columns ? difference(from, i, to, i) : difference(i, from, i, to);
                return sum / length;
            };
            std::vector<double> inside;
            for (int l = 0; l + 1 < lines; ++l) inside.push_back(step(l, l + 1));
            std::sort(inside.begin(), inside.end());
            EXPECT_LE(step(lines - 1, 0), inside[inside.size() * 95 / 100] + 1) << (columns ? "across the columns" : "down the rows");
        }
    }
}

// The sample world's picture at its own pixels, read from ours at the same place.
template <class Place>
double agreement(const Pixels& ours, const Pixels& world, Place place) {
    int same = 0;
    for (int y = 0; y < world.height(); ++y)
        for (int x = 0; x < world.width(); ++x) {
            const auto [wx, wy] = place(x, y);
            const Color o = ours.at(static_cast<int>((x + 0.5) * ours.width() / world.width()),
                                    static_cast<int>((y + 0.5) * ours.height() / world.height()));
            same += (o.a > 127) == (world.at(wx, wy).a > 127);
        }
    return static_cast<double>(same) / (world.width() * world.height());
}

TEST_F(TextureArtTest, TheFlippedSignAndTheLeftArrowMirrorTheWorldsSignAndArrow) {
    Pixels sign, arrow;
    ASSERT_TRUE(load(kContent + "expansion_sign_256x256.q7i", sign));
    ASSERT_TRUE(load(kContent + "tutorialArrow.q7i", arrow));
    const Pixels flipped = texture("expansion_sign_256x256_flip.q7i");
    const int w = sign.width();
    EXPECT_GE(agreement(flipped, sign, [&](int x, int y) { return std::pair{w - 1 - x, y}; }), 0.9);
    // The arrow's head, its tallest run of white, is on the other side of the board.
    auto headColumn = [](const Pixels& p) {
        int best = 0, column = 0;
        for (int x = 0; x < p.width(); ++x) {
            int white = 0;
            for (int y = 0; y < p.height(); ++y) {
                const Color c = p.at(x, y);
                white += c.a > 127 && c.r > 200 && c.g > 200 && c.b > 200;
            }
            if (white > best) best = white, column = x;
        }
        return static_cast<double>(column) / p.width();
    };
    EXPECT_LT(headColumn(sign), 0.5);
    EXPECT_GT(headColumn(flipped), 0.5);

    // The arrow hanging down, turned a quarter so it points left, in its colour.
    const Pixels left = texture("tutorialVisitorHomeArrowLeft.q7i");
    const int side = arrow.width();
    ASSERT_EQ(arrow.height(), side);
    EXPECT_GE(agreement(left, arrow, [&](int x, int y) { return std::pair{y, side - 1 - x}; }), 0.9);
    const Color colour = arrow.at(side / 2, side / 2), ours = left.at(left.width() / 2, left.height() / 2);
    EXPECT_NEAR(ours.r, colour.r, 6);
    EXPECT_NEAR(ours.g, colour.g, 6);
    EXPECT_NEAR(ours.b, colour.b, 6);
}

}  // namespace
