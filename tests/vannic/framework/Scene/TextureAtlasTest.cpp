// Atlases: file names, the coordinate text and the table of images built from it, requested
// through the texture manager and read when the file arrives.
#include <gtest/gtest.h>

#include <fstream>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIGeometry.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Scene/RecordingTextureServices.h"
#include "vannic/framework/Scene/TextureAtlas.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

namespace {

std::array<double, 4> rect(const Rect& r) { return {r.origin.x, r.origin.y, r.size.width, r.size.height}; }

TEST(TextureAtlasCoordinatesTest, LinesEndAtCrOrLfAndVIsMeasuredFromTheBottom) {
    struct Case {
        const char* name;
        const char* text;
        size_t entries;
    };
    const Case cases[] = {
        {"LF", "2\na.png\n0 0 0.5 0.25\nb.png\n0.5 0.5 0.25 0.5\n", 2},
        {"CR", "2\ra.png\r0 0 0.5 0.25\rb.png\r0.5 0.5 0.25 0.5", 2},
        {"CRLF", "2\r\na.png\r\n0 0 0.5 0.25\r\nb.png\r\n0.5 0.5 0.25 0.5\r\n", 2},
        {"short coordinate line stops", "3\na.png\n0 0 0.5 0.25\nb.png\n0.5 0.5 0.25\nc.png\n0 0 1 1\n", 1},
        {"not a number stops", "2\na.png\n0 0 0.5 0.25\nb.png\n0.5 x 0.25 0.5\n", 1},
        {"lines run out", "5\na.png\n0 0 0.5 0.25\nb.png\n", 1},
        {"count first", "1\na.png\n0 0 0.5 0.25\nb.png\n0.5 0.5 0.25 0.5\n", 1},
        {"no count", "a.png\n0 0 1 1\n", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        const Ref<Dictionary> table = TextureManager::parseTexCoords(c.text);
        ASSERT_TRUE(table) << c.name;
        ASSERT_EQ(table->count(), c.entries) << c.name;
        if (c.entries == 0) continue;
        auto entry = table->begin();
        EXPECT_EQ(entry->key.string(), "a.png") << c.name;
        // y 0 height 0.25 from the top is 0.75 from the bottom.
        EXPECT_EQ(rect(entry->value.as<GeometryValue>()->rectValue()), (std::array<double, 4>{0, 0.75, 0.5, 0.25})) << c.name;
        if (c.entries > 1) {
            ++entry;
            EXPECT_EQ(rect(entry->value.as<GeometryValue>()->rectValue()), (std::array<double, 4>{0.5, 0, 0.25, 0.5})) << c.name;
        }
    }
}

TEST(TextureAtlasImageTest, CornersOfTheRectangleGoToTheQuadInCornerOrder) {
    TextureAtlasImage whole("icon.png");
    EXPECT_EQ(whole.imageBaseName(), "icon");
    EXPECT_EQ((std::array<float, 4>{whole.u1(), whole.v1(), whole.u2(), whole.v2()}), (std::array<float, 4>{0, 0, 1, 1}));

    TextureAtlasImage part("icon", makeRect(0.25, 0.5, 0.5, 0.25));
    Quad quad;
    quad.vertex[0] = {1, 2, 3};
    quad.alpha = 0.5f;
    part.setQuadUV(&quad);
    EXPECT_EQ((std::array<float, 4>{quad.u[0], quad.u[1], quad.u[2], quad.u[3]}), (std::array<float, 4>{0.25f, 0.75f, 0.75f, 0.25f}));
    EXPECT_EQ((std::array<float, 4>{quad.v[0], quad.v[1], quad.v[2], quad.v[3]}), (std::array<float, 4>{0.5f, 0.5f, 0.75f, 0.75f}));
    EXPECT_EQ(quad.vertex[0].z, 3);
    EXPECT_EQ(quad.alpha, 0.5f);
}

TEST(TextureAtlasTest, FileNamesGetTheOwnImageTypeOnlyWithoutAnExtension) {
    EXPECT_EQ(TextureAtlas::texFileNameWithType("x"), "x.q7i");
    EXPECT_EQ(TextureAtlas::texFileNameWithType("x.png"), "x.png");
    EXPECT_EQ(TextureAtlas::texFileNameWithType("x.q7i"), "x.q7i");
    EXPECT_NE(TextureManager::texKeyForTexAtlas("ui", "x.q7i", String()), 0u);
    EXPECT_NE(TextureManager::texKeyForTexAtlas("ui", "x.png", String()), 0u);
    EXPECT_EQ(TextureManager::texKeyForTexAtlas("ui", "x.txt", String()), 0u);
}

class TextureAtlasFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextureManager::reset();
        SingletonSlot<TextureServices>::install(services_);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
    }
    void TearDown() override {
        SingletonSlot<RootGameContext>::reset();
        SingletonSlot<TextureServices>::reset();
        TextureManager::reset();
    }
    Ref<RecordingTextureServices> services_ = make<RecordingTextureServices>();
    TempDirectory files_;
};

TEST_F(TextureAtlasFileTest, TableWaitsForTheFileAndKeepsTheFirstOfNamesDifferingByExtension) {
    TextureAtlas* atlas = TextureManager::texAtlas("atlasTestIcons", "atlasTestIcons", String());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(TextureManager::texAtlas("atlasTestIcons", "other", String()), atlas);
    EXPECT_NE(atlas->texKey(), 0u);
    ASSERT_EQ(services_->requests.size(), 1u);  // the atlas picture
    EXPECT_EQ(services_->requests[0].url, "atlasTestIcons.q7i");

    atlas->setUpTexCoords("atlasTestIcons", String());
    EXPECT_FALSE(atlas->isCoordsReady());
    EXPECT_EQ(atlas->subImage("coin.png"), nullptr);
    ASSERT_EQ(services_->requests.size(), 2u);
    EXPECT_EQ(services_->requests[1].url, "atlasTestIcons.txt");

    std::ofstream(files_ / "atlasTestIcons.txt") << "3\ncoin.png\n0 0 0.5 0.5\ncoin.q7i\n0.5 0 0.5 0.5\ngem.png\n0 0.5 0.5 0.5\n";
    RecordingTextureServices::deliver(services_->requests[1], files_ / "atlasTestIcons.txt");
    atlas->setUpTexCoords("atlasTestIcons", String());
    ASSERT_TRUE(atlas->isCoordsReady());
    TextureAtlasImage* coin = atlas->subImage("coin.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(atlas->subImage("coin"), coin);
    EXPECT_EQ(atlas->subImage("coin.q7i"), coin);
    EXPECT_EQ((std::array<float, 4>{coin->u1(), coin->v1(), coin->u2(), coin->v2()}), (std::array<float, 4>{0, 0.5f, 0.5f, 1}));
    EXPECT_NE(atlas->subImage("gem"), nullptr);
    EXPECT_EQ(atlas->subImage("ruby"), nullptr);

    Ref<Dictionary> swaps = make<Dictionary>(true);
    swaps->setObject(Value(String("gem.png")), Value(String("atlasTestIcons")));
    TextureAtlasManager::instance().swapSubImagesForAtlases(swaps.get());
    EXPECT_EQ(atlas->subImage("gem")->u1(), 0);
}

}  // namespace
