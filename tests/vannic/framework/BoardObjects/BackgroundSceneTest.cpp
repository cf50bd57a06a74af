// Background scene files written by data/background_scenes.py, read and made into the
// scenery around a 10 x 10 board.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/CoreRender/CoreRender/CRModel3D.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Board/Land.h"
#include "vannic/framework/BoardObjects/BackgroundSceneDriveStar.h"
#include "vannic/framework/BoardObjects/BackgroundSceneFile.h"

namespace {

const std::string kData = LUMORA_SOURCE_DIR "/tests/vannic/framework/BoardObjects/data/";
const std::string kClientBundle = LUMORA_SOURCE_DIR "/apps/client/resources/";

Ref<Data> fixture(const char* name) { return Files::readFile(kData + name); }

class BackgroundSceneTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(sceneVisuals_);
        Bundle::setMainBundlePath(kData);
        previousSink_ = Log::setSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        Log::setSink(previousSink_);
        Bundle::setMainBundlePath("");
        BoardObjectsTest::TearDown();
    }
    Ref<BackgroundSceneDriveStar> starFor(const char* background) {
        board_->setBackground(background);
        land_ = make<Land>();
        Ref<BackgroundSceneDriveStar> star = make<BackgroundSceneDriveStar>();
        star->initWithModel(land_.get());
        return star;
    }

    Ref<ModelVisuals> sceneVisuals_ = make<ModelVisuals>();
    Ref<Land> land_;
    std::vector<std::string> log_;
    Log::Sink previousSink_;
};

TEST(BackgroundSceneFile, ReadsEveryKindSkippingWhatIsNotMade) {
    const BackgroundScene scene = background_scene::read(fixture("scene_kinds.q7s"));
    ASSERT_TRUE(scene.complete);
    // The plain billboard, the skipped object and the unknown kind make nothing.
    ASSERT_EQ(scene.objects.size(), 3u);
    const BackgroundObject& custom = scene.objects[0];
    EXPECT_EQ(custom.header.primitiveKind, 1);
    EXPECT_EQ(custom.header.name, "obj");
    EXPECT_EQ(custom.header.spareInt1, 7);
    EXPECT_EQ(custom.header.upperLayer, 1);
    EXPECT_EQ(custom.header.spareFloat, 99.0f);
    EXPECT_EQ(custom.texture, "trees.q7i");
    EXPECT_EQ(xyz(custom.offset), (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(custom.width, 4);
    EXPECT_EQ(custom.height, 5);
    EXPECT_EQ(custom.alpha, 102);
    EXPECT_EQ(scene.objects[1].header.primitiveKind, 2);
    EXPECT_EQ(scene.objects[1].model, "rock.obj");
    EXPECT_EQ(scene.objects[2].header.primitiveKind, 3);
    EXPECT_EQ(scene.objects[2].model, "hut.obj");
    EXPECT_EQ(scene.groundTexture, "meadow.q7i");
    EXPECT_EQ(scene.groundRepeatU, 0.5f);
    EXPECT_EQ(scene.groundRepeatV, 0.25f);
}

TEST(BackgroundSceneFile, ShortDataAndHugeCountsStayInsideTheBytes) {
    const BackgroundScene shortScene = background_scene::read(fixture("scene_short.q7s"));
    EXPECT_FALSE(shortScene.complete);
    ASSERT_EQ(shortScene.objects.size(), 1u);
    EXPECT_EQ(shortScene.objects[0].texture, "first.q7i");
    EXPECT_FALSE(shortScene.hasGround());

    // The count is cut to what the bytes can hold; the bytes after the one object are read
    // as further (unknown) objects until the data ends.
    const BackgroundScene huge = background_scene::read(fixture("scene_huge_counts.q7s"));
    ASSERT_EQ(huge.objects.size(), 1u);
    EXPECT_EQ(huge.objects[0].header.repeatCount, 0x7FFFFFFF);
    EXPECT_EQ(background_scene::placements(huge.objects[0].header, makeRect(0, 0, 10, 10)).size(),
              static_cast<size_t>(background_scene::kMaxRepeatCount));

    EXPECT_TRUE(background_scene::read(Data::data()).objects.empty());
}

TEST(BackgroundSceneFile, PathsLoseTheirDirectories) {
    EXPECT_EQ(background_scene::pathRemoved("a/b/c.q7i"), "c.q7i");
    EXPECT_EQ(background_scene::pathRemoved("c.q7i"), "c.q7i");
    EXPECT_EQ(background_scene::pathRemoved("dir/"), "");
}

TEST_F(BackgroundSceneTest, PrimitivesTakeTheirKindsLayersAndOffsets) {
    Ref<BackgroundSceneDriveStar> star = starFor("scene_kinds");
    ASSERT_EQ(star->billboards().size(), 1u);
    // Held here: the check after clear() reads it once the star has let it go.
    const Ref<BillboardPrimitive> held = star->billboards()[0];
    const BillboardPrimitive& custom = *held;
    EXPECT_EQ(custom.owner(), star.get());
    EXPECT_EQ(custom.layer(), 101);
    EXPECT_EQ(texture(&custom), "trees.q7i");
    EXPECT_EQ(xyz(custom.localPosition()), (std::array<float, 3>{2, 0.5f, 3}));
    EXPECT_EQ(xyz(custom.originalOffset()), (std::array<float, 3>{1.65f, 2.5f, 3.65f}));
    EXPECT_FLOAT_EQ(custom.color().r, 1.0f);
    EXPECT_FLOAT_EQ(custom.color().g, 0.2f);
    EXPECT_FLOAT_EQ(custom.color().a, 0.4f);

    // The 3D billboard, then the ground plane over the board (10 x 10 grid units).
    ASSERT_EQ(star->billboards3d().size(), 2u);
    const Billboard3DPrimitive& prop = *star->billboards3d()[0];
    EXPECT_EQ(prop.layer(), 100);
    EXPECT_EQ(texture(&prop), "rock.q7i");
    EXPECT_EQ(xyz(prop.originalOffset()), (std::array<float, 3>{0.25f, 0, 0.25f}));
    EXPECT_EQ(xyz(prop.scale()), (std::array<float, 3>{2, 2, 2}));
    const Billboard3DPrimitive& ground = *star->billboards3d()[1];
    EXPECT_EQ(ground.layer(), 1);
    EXPECT_EQ(texture(&ground), "meadow.q7i");
    EXPECT_EQ(ground.textureScaleX(), 5.0f);
    EXPECT_EQ(ground.textureScaleY(), 2.5f);
    EXPECT_EQ(xyz(ground.localPosition()), (std::array<float, 3>{5, -0.01f, 5}));
    EXPECT_EQ(sceneVisuals_->billboardModels, (std::vector<std::string>{"rock.obj", "ground.obj"}));

    ASSERT_EQ(star->models().size(), 1u);
    EXPECT_EQ(sceneVisuals_->modelFiles, (std::vector<std::string>{"hut.obj"}));
    EXPECT_EQ(star->models()[0]->textureName(), "hut.q7i");
    EXPECT_EQ(star->models()[0]->owner(), star.get());
    EXPECT_EQ(xyz(star->models()[0]->position()), (std::array<float, 3>{5, 0, 6}));

    star->clear();
    EXPECT_TRUE(star->billboards().empty());
    EXPECT_EQ(custom.owner(), nullptr);
}

TEST_F(BackgroundSceneTest, RowsRepeatClipAndAlignToTheFarEdges) {
    Ref<BackgroundSceneDriveStar> star = starFor("scene_rows");
    std::vector<std::pair<std::string, std::array<float, 3>>> placed;
    for (const Ref<BillboardPrimitive>& b : star->billboards()) placed.emplace_back(texture(b.get()), xyz(b->localPosition()));
    const std::vector<std::pair<std::string, std::array<float, 3>>> expected{
        {"row.q7i", {1, 0.75f, 2}}, {"row.q7i", {3, 0.75f, 2.5f}}, {"row.q7i", {5, 0.75f, 3}},
        // No copy for a count of 0; the cut row stops at x = 10, the board's width.
        {"cut.q7i", {6, 0, 0}}, {"cut.q7i", {8, 0, 0}},
        {"far.q7i", {12.5f, 0, 8.5f}}};
    EXPECT_EQ(placed, expected);
    // "empty": no ground plane.
    EXPECT_TRUE(star->billboards3d().empty());
}

TEST_F(BackgroundSceneTest, GroundWordIsCaseSensitiveAndNightTintsIt) {
    board_->setWeather(1);
    Ref<BackgroundSceneDriveStar> star = starFor("scene_empty_case");
    ASSERT_EQ(star->billboards3d().size(), 1u);
    EXPECT_EQ(texture(star->billboards3d()[0].get()), "Empty");
    const ColorF night = BackgroundSceneDriveStarBase::nightColor();
    EXPECT_EQ(star->billboards3d()[0]->color().b, night.b);

    board_->setWeather(0);
    Ref<BackgroundSceneDriveStar> day = starFor("scene_empty_case");
    ASSERT_EQ(day->billboards3d().size(), 1u);
    EXPECT_EQ(day->billboards3d()[0]->color().b, 1.0f);
}

TEST_F(BackgroundSceneTest, TheLandDrawsTheBoardsBackground) {
    board_->setBackground("scene_kinds");
    Ref<Land> land = make<Land>();
    Ref<BackgroundSceneDriveStar> star = cast<BackgroundSceneDriveStar>(land->driveStarInstanceForThisModel());
    ASSERT_TRUE(star);
    EXPECT_EQ(star->model(), land.get());
    EXPECT_EQ(star->billboards().size(), 1u);
}

TEST_F(BackgroundSceneTest, EmptyOrMissingFilesLeaveTheSceneEmpty) {
    // "EMPTY" picks the default file, which this folder does not hold.
    Ref<BackgroundSceneDriveStar> star = starFor("EMPTY");
    EXPECT_TRUE(star->billboards().empty() && star->billboards3d().empty() && star->models().empty());
    EXPECT_EQ(log_, (std::vector<std::string>{"BackgroundSceneDriveStar.loadFromLocalDrive failed! File not found."}));
}

// The client's own bundle: its default background lays a meadow model under everything and
// tiles the board with its ground plane; its flat models are squares centred on the origin
// whose faces turn up, the meadow's picture repeating once a grid unit at its scale.
TEST_F(BackgroundSceneTest, TheClientsBundleLaysAMeadowAndTilesTheBoard) {
    Bundle::setMainBundlePath(kClientBundle);
    Ref<BackgroundSceneDriveStar> star = starFor("");
    ASSERT_EQ(star->models().size(), 1u);
    EXPECT_EQ(sceneVisuals_->modelFiles, (std::vector<std::string>{"field.obj"}));
    const ModelPrimitive& meadow = *star->models()[0];
    EXPECT_EQ(meadow.textureName(), "land_field.q7i");
    EXPECT_EQ(xyz(meadow.position()), (std::array<float, 3>{5, -0.05f, 5}));
    ASSERT_EQ(star->billboards3d().size(), 1u);
    const Billboard3DPrimitive& ground = *star->billboards3d()[0];
    EXPECT_EQ(texture(&ground), "land_ground.q7i");
    EXPECT_EQ(ground.textureScaleX(), 10.0f);
    EXPECT_EQ(ground.textureScaleY(), 10.0f);

    const struct {
        const char* file;
        float half, uvSpan;
    } models[] = {{"ground.obj", 0.5f, 1}, {"field.obj", 0.5f, 80}, {"expansionMarker.obj", 1, 1}};
    for (const auto& m : models) {
        CRModel3D model;
        ASSERT_TRUE(model.loadFromFile(kClientBundle + m.file)) << m.file;
        ASSERT_GT(model.count(), 0) << m.file;
        float lo = 0, hi = 0, uv = 0;
        for (int32_t i = 0; i < model.count(); ++i) {
            const CRInterleavedVertex& v = model.vertices()[i];
            EXPECT_EQ(v.y, 0.0f) << m.file;
            lo = std::min({lo, v.x, v.z});
            hi = std::max({hi, v.x, v.z});
            uv = std::max({uv, v.u, v.v});
        }
        EXPECT_FLOAT_EQ(lo, -m.half) << m.file;
        EXPECT_FLOAT_EQ(hi, m.half) << m.file;
        EXPECT_FLOAT_EQ(uv, m.uvSpan) << m.file;
        model.computeFaceNormals();
        for (const CRVertex& normal : model.faceNormals()) EXPECT_GT(normal.y, 0.99f) << m.file;
    }
}

}  // namespace
