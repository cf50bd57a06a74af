// The sample world's checked-in pictures are what the painting tool writes today, and each
// is a 64 x 64 32-bit RGBA .q7i whose middle shows its kind's key colour, read byte by byte
// from the file layout (32-byte header, rows bottom first, then the mask trailer); pictures of
// different things have key colours a drawn board tells apart. The client's bundled
// background scene is the tool's too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "apps/devserver/SampleArt.h"
#include "tests/test_support/TempDirectory.h"

namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

uint32_t little32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

float littleFloat(const std::string& bytes, size_t at) {
    const uint32_t bits = little32(bytes, at);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(SampleArt, TheCheckedInPicturesAreTheToolsAndShowTheirKeyColourInTheMiddle) {
    TempDirectory fresh;
    std::string error;
    ASSERT_TRUE(writeSampleArt(fresh.path(), error)) << error;
    ASSERT_EQ(sampleArt().size(), 77u);
    for (const SampleArt& art : sampleArt()) {
        const std::string checkedIn = readBytes(LUMORA_SOURCE_DIR "/apps/devserver/world/content/" + art.fileName);
        EXPECT_EQ(checkedIn, readBytes(fresh.path() + "/" + art.fileName)) << art.fileName << ": run scripts/make-sample-art";

        // Header: kind 2 (8-bit channels), 64 x 64 x 4 bytes, 32 bits, bounds 0 0 64 64.
        const size_t pixelBytes = 64 * 64 * 4;
        const size_t maskBytes = 64 * (64 / 8 + 1);
        ASSERT_EQ(checkedIn.size(), 32 + pixelBytes + 12 + maskBytes) << art.fileName;
        EXPECT_EQ(checkedIn[0], 2);
        EXPECT_EQ(little32(checkedIn, 4), pixelBytes);
        EXPECT_EQ(little32(checkedIn, 12), 32u);
        EXPECT_EQ(littleFloat(checkedIn, 24), 64.0f);
        EXPECT_EQ(littleFloat(checkedIn, 28), 64.0f);
        // Pixel (32, 32) counted from the top is row 31 counted from the bottom.
        const size_t middle = 32 + (31 * 64 + 32) * 4;
        const uint8_t* p = reinterpret_cast<const uint8_t*>(checkedIn.data()) + middle;
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}),
                  (std::vector<int>{art.keyColour.r, art.keyColour.g, art.keyColour.b, art.keyColour.a}))
            << art.fileName;
        // Taps hit the pixels that are not clear: the middle's bit in the mask after the trailer.
        const uint8_t* mask = reinterpret_cast<const uint8_t*>(checkedIn.data()) + 32 + pixelBytes + 12;
        EXPECT_EQ((mask[32 / 8 + 31 * 8] >> (7 - 32 % 8)) & 1, art.keyColour.a > 0 ? 1 : 0) << art.fileName;
    }
}

// The road item's pictures: its own and one for each way its neighbours join it.
std::set<std::string> roadTiles() {
    std::set<std::string> names{"sample_road.q7i"};
    for (int joins = 0; joins < 16; ++joins) names.insert("item6001-" + std::to_string(joins) + ".q7i");
    return names;
}

// The pictures clear in their middle (the grid's lines, the halos' rings), which no board
// check looks for by colour.
std::set<std::string> clearInTheMiddle() {
    std::set<std::string> names;
    for (const SampleArt& art : sampleArt())
        if (art.keyColour.a == 0) names.insert(art.fileName);
    return names;
}

// The board checks find a picture by its key colour, allowing each channel 6 either way, so
// one picture's key colour is never taken for that of a picture of something else.
TEST(SampleArt, PicturesOfDifferentThingsHaveKeyColoursTheBoardChecksTellApart) {
    EXPECT_TRUE(clearInTheMiddle().count("gridLines.q7i"));
    EXPECT_TRUE(clearInTheMiddle().count("sample_building_halo.q7i"));
    const std::vector<std::set<std::string>> oneThing = {
        clearInTheMiddle(),
        {"sample_sprite_1.q7i", "animation7001_1.q7i"},                                   // the creature as it stands and fights
        {"sample_wall.q7i", "sample_wall_face.q7i"},                                      // a wall and its model's face
        {"select1x1.q7i", "select2x2.q7i", "select.q7i", "cursor.q7i", "cursor3d.q7i"},  // the cursor, tinted as it is drawn
        roadTiles(),                                                                      // the road, however its tiles join
    };
    const auto same = [&](const std::string& a, const std::string& b) {
        for (const auto& group : oneThing)
            if (group.count(a) && group.count(b)) return true;
        return false;
    };
    const std::vector<SampleArt>& arts = sampleArt();
    for (size_t i = 0; i < arts.size(); ++i)
        for (size_t j = i + 1; j < arts.size(); ++j) {
            const Color a = arts[i].keyColour, b = arts[j].keyColour;
            const int apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (same(arts[i].fileName, arts[j].fileName)) EXPECT_EQ(apart, 0) << arts[i].fileName << " " << arts[j].fileName;
            else EXPECT_GT(apart, 6) << arts[i].fileName << " " << arts[j].fileName;
        }
}

// A pixel of a checked-in picture (x, y from the top left) as RGBA.
std::vector<int> pixelOf(const std::string& bytes, int x, int y) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data()) + 32 + ((63 - y) * 64 + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A selected item's halo is a white ring just inside its picture's outline, clear elsewhere,
// so the item shows through it: every ring pixel lies on the picture (not on its shadow) within
// three pixels of where the picture is clear or ends.
TEST(SampleArt, AHaloIsAWhiteRingInsideItsPicturesOutline) {
    const std::string content = LUMORA_SOURCE_DIR "/apps/devserver/world/content/";
    size_t halos = 0;
    for (const SampleArt& art : sampleArt()) {
        const std::string suffix = "_halo.q7i";
        if (art.fileName.size() <= suffix.size() || art.fileName.compare(art.fileName.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        ++halos;
        const std::string picture = art.fileName.substr(0, art.fileName.size() - suffix.size()) + ".q7i";
        const std::string halo = readBytes(content + art.fileName), item = readBytes(content + picture);
        ASSERT_EQ(halo.size(), item.size()) << art.fileName;
        const auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < 64 && y < 64 && pixelOf(item, x, y)[3] > 128; };
        size_t ring = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::vector<int> p = pixelOf(halo, x, y);
                if (p[3] == 0) continue;
                ++ring;
                EXPECT_EQ(p, (std::vector<int>{255, 255, 255, 255})) << art.fileName << " at " << x << ", " << y;
                EXPECT_TRUE(solid(x, y)) << art.fileName << " at " << x << ", " << y << ": off its picture";
                bool nearEdge = false;
                for (int oy = -3; oy <= 3; ++oy)
                    for (int ox = -3; ox <= 3; ++ox) nearEdge = nearEdge || (ox * ox + oy * oy <= 9 && !solid(x + ox, y + oy));
                EXPECT_TRUE(nearEdge) << art.fileName << " at " << x << ", " << y << ": inside its picture";
            }
        EXPECT_GT(ring, 64u) << art.fileName;
    }
    EXPECT_GT(halos, 0u);
}

TEST(SampleArt, TheBundledBackgroundSceneIsTheTools) {
    TempDirectory fresh;
    std::string error;
    const std::string written = fresh.path() + "/backgroundDay.q7s";
    ASSERT_TRUE(writeBackgroundScene(written, error)) << error;
    const std::string bundled = readBytes(LUMORA_SOURCE_DIR "/apps/client/resources/backgroundDay.q7s");
    EXPECT_FALSE(bundled.empty());
    EXPECT_EQ(bundled, readBytes(written)) << "run scripts/make-sample-art";
    EXPECT_EQ(bundled, sampleBackgroundScene());
}

// The world serves the effects its items are drawn with, as the build encodes them from
// the render core's effect texts; each effect's passes come with it.
TEST(SampleArt, TheWorldsEffectFilesAreTheBuildsEncodedEffects) {
    const std::string content = LUMORA_SOURCE_DIR "/apps/devserver/world/content/";
    for (const char* effect :
         {"default", "defaultNoVertexColor", "defaultCutout", "defaultCutoutNoVertexColor", "defaultNoTexture", "Q7UI_Default"})
        for (const char* extension : {".efxbin", ".pasbin"}) {
            const std::string name = std::string(effect) + extension;
            const std::string served = readBytes(content + name);
            EXPECT_FALSE(served.empty()) << name;
            EXPECT_EQ(served, readBytes(LUMORA_RESOURCES_DIR "/effects/" + name)) << name << ": run scripts/make-sample-art";
        }
}

}  // namespace
