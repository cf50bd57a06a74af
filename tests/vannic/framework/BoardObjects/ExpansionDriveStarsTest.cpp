// The drive stars of block expansions, of the board-wide timed expansion and of a block's
// reward icon.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "tests/vannic/framework/Scene/SceneTestSupport.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/BoardObjects/BlockExpansionRewardDriveStar.h"
#include "vannic/framework/BoardObjects/OnBoardBlockExpansionDriveStar.h"
#include "vannic/framework/BoardObjects/OnBoardTimingExpansionDriveStar.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/Scene/MeshBillboards.h"
#include "vannic/framework/Scene/Model3D.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

namespace {

class WantedBlock : public OnBoardBlockExpansion {
    DECLARE_CLASS(WantedBlock, OnBoardBlockExpansion)
public:
    using OnBoardBlockExpansion::OnBoardBlockExpansion;
    bool wanted = true;
    bool shouldShowArrow() const override { return wanted; }
};

// Marker models that load (one quad) or not.
class MarkerVisuals : public RecordingVisuals {
public:
    std::vector<std::string> models;
    bool loads = true;
    Ref<Billboard3DPrimitive> newModelBillboard(DriveStar* owner, const String& file) override {
        models.emplace_back(file.view());
        Ref<Billboard3DPrimitive> marker = make<Billboard3DPrimitive>(owner);
        if (loads) {
            Ref<Model3D> quad = make<Model3D>();
            const CRInterleavedVertex corners[4] = {};
            quad->addQuadWithVertices(corners);
            marker->addModel(quad.get());
        }
        return marker;
    }
};

}  // namespace

DEFINE_CLASS(WantedBlock)

namespace {

Ref<Dictionary> arrowView(const char* texture, double width) {
    return Dictionary::mutableWith({{"texture", texture}, {"width", width}, {"height", 1.5}, {"offsetX", 0.25}, {"offsetZ", -0.75}});
}

// A block of 600 x 360 at the own board's right edge (grid (10, 0) to (15, 3)), built in
// an hour; the game screen is choosing an expansion.
class BlockExpansionDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(markers_);
        config().setC_USE_BLOCK_EXPANSION(true);
        block_ = addExpansion(5, 1200, 0, 600, 360);
        block_->setMaturity(3600);
        screen_->modeValue = 24;
        setEntry("onBoardExpansion", arrowView("arrow4.q7i", 4));
        setEntry("onBoardExpansion5x5", arrowView("arrow5.q7i", 5));
        setEntry("onBoardExpansion8x8", arrowView("arrow8.q7i", 8));
        setEntry("onBoardExpansion3x3", arrowView("arrow3.q7i", 3));
    }

    Ref<OnBoardBlockExpansionDriveStar> star() {
        Ref<OnBoardBlockExpansionDriveStar> s = cast<OnBoardBlockExpansionDriveStar>(model_->driveStarInstanceForThisModel());
        EXPECT_TRUE(s);
        if (s) s->refresh();
        return s;
    }

    Ref<MarkerVisuals> markers_ = make<MarkerVisuals>();
    Ref<Expansion> block_;
    Ref<WantedBlock> model_ = make<WantedBlock>(5);
};

TEST_F(BlockExpansionDriveStarTest, TheArrowTakesTheViewOfTheBlocksWidth) {
    const struct {
        int32_t width;
        const char* texture;
    } rows[] = {{480, "arrow4.q7i"}, {599, "arrow4.q7i"}, {600, "arrow5.q7i"}, {960, "arrow8.q7i"}, {360, "arrow3.q7i"}};
    for (const auto& row : rows) {
        block_->setWidth(row.width);
        Ref<OnBoardBlockExpansionDriveStar> s = star();
        ASSERT_NE(s->existingArrowBillboard(), nullptr) << row.width;
        EXPECT_EQ(texture(s->existingArrowBillboard()), row.texture) << row.width;
    }
    block_->setWidth(600);

    // The arrow at the block's corner, the outline over its middle.
    Ref<OnBoardBlockExpansionDriveStar> s = star();
    BillboardPrimitive* arrow = s->existingArrowBillboard();
    EXPECT_EQ(arrow->width(), 5);
    EXPECT_EQ(arrow->height(), 1.5f);
    EXPECT_EQ(xyz(arrow->originalOffset()), (std::array<float, 3>{0.25f, 0, -0.75f}));
    EXPECT_EQ(xyz(arrow->localPosition()), (std::array<float, 3>{10, 0, 0}));
    EXPECT_EQ(arrow->layer(), 150);
    Billboard3DPrimitive* border = s->existingBorderBillboard();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(xyz(border->localPosition()), (std::array<float, 3>{12.5f, 0.01f, 1.5f}));
    EXPECT_EQ(xyz(border->scale()), (std::array<float, 3>{2.5f, 1, 1.5f}));
    EXPECT_EQ(border->layer(), 150);
    EXPECT_EQ(texture(border), "yellow.q7i");
    EXPECT_EQ(markers_->models.back(), "expansionMarker.obj");
    EXPECT_FALSE(arrow->hidden());
    EXPECT_FALSE(border->hidden());

    // Outside the select-expansion mode, for a block away from the open land, or while the
    // model wants no arrow, both hide.
    std::array<Primitive*, DriveStar::kMaxPrimitives> list{};
    const int32_t listed = s->billboardList(list);
    screen_->modeValue = 0;
    s->refresh();
    EXPECT_TRUE(arrow->hidden());
    EXPECT_TRUE(border->hidden());
    screen_->modeValue = 24;
    block_->setX(2400);
    s->refresh();
    EXPECT_TRUE(arrow->hidden());
    block_->setX(1200);
    model_->wanted = false;
    s->refresh();
    EXPECT_TRUE(arrow->hidden());
    EXPECT_EQ(s->billboardList(list), listed) << "hidden, not dropped";
}

TEST_F(BlockExpansionDriveStarTest, ABlockAboveThePlayersLevelIsHalfTransparentUntilTheLevelIsReached) {
    block_->setMinLevel(4);
    Ref<OnBoardBlockExpansionDriveStar> s = star();
    EXPECT_EQ(s->existingArrowBillboard()->color().a, 0.5f);
    EXPECT_EQ(s->existingBorderBillboard()->color().a, 0.5f);
    setLevel(4);
    s->refresh();
    EXPECT_EQ(s->existingArrowBillboard()->color().a, 1.0f);
    EXPECT_EQ(s->existingBorderBillboard()->color().a, 1.0f);
}

TEST_F(BlockExpansionDriveStarTest, AMarkerModelThatDoesNotLoadLeavesTheOutlineWithoutPicture) {
    markers_->loads = false;
    Ref<OnBoardBlockExpansionDriveStar> s = star();
    ASSERT_NE(s->existingBorderBillboard(), nullptr);
    EXPECT_EQ(texture(s->existingBorderBillboard()), "");
    EXPECT_FALSE(s->existingBorderBillboard()->hidden()) << "placed and shown all the same";
}

TEST_F(BlockExpansionDriveStarTest, TheProgressIsTheShareOfTheMaturityThatHasPassed) {
    constexpr int32_t kNoUserExpansion = -1;
    const struct {
        int32_t left;  // seconds
        bool flexible;
        int32_t maturity;  // the block's, or the flexible price row's
        bool disabled;
        float progress;
    } rows[] = {{900, false, 3600, false, 0.75f}, {kNoUserExpansion, false, 3600, false, 1.0f},
                {0, false, 3600, false, 1.0f},    {900, false, 0, false, 1.0f},
                {900, false, 3600, true, 1.0f},   {1800, true, 7200, false, 0.75f},
                {1800, true, 0, false, 1.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.left << " s left, flexible " << row.flexible << ", maturity " << row.maturity);
        board_ = makeBoard<BoardBase>();
        context().setBoard(board_);
        constants_->setIsFlexBlockExpansionCostEnabled(row.flexible);
        block_->setFlags(row.disabled ? 0x1 : 0);
        block_->setMaturity(row.flexible ? 3600 : row.maturity);
        // The price row of board version 1 (the board's) for one block held.
        Ref<ExpansionCost> cost = make<ExpansionCost>();
        cost->setMaturity(row.maturity);
        Ref<Dictionary> rowsByCount = Dictionary::mutableDictionary();
        rowsByCount->setObject(Value(cost), Value("1"));
        context().expansionCostsMap()->setObject(Value(rowsByCount), Value("1"));
        if (row.left != kNoUserExpansion) board_->addUserExpansion(UserExpansion::userExpansionWithId(5, kNow + row.left));
        EXPECT_FLOAT_EQ(star()->progress(), row.progress);
    }
}

TEST_F(BlockExpansionDriveStarTest, TheBarShowsWhileTheOwnBlockIsBuiltAndGivesWayToADetailView) {
    board_->addUserExpansion(UserExpansion::userExpansionWithId(5, kNow + 900));
    screen_->modeValue = 0;
    Ref<OnBoardBlockExpansionDriveStar> s = star();
    ProgressBarBillboardPrimitive* bar = s->existingProgressBillboard();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->hidden());
    EXPECT_FLOAT_EQ(bar->width(), 3.0f) << "5 grid units x 0.6";
    EXPECT_FLOAT_EQ(bar->height(), 0.6f);
    EXPECT_EQ(xyz(bar->localPosition()), (std::array<float, 3>{10, 0.01f, 0}));
    EXPECT_EQ(xyz(bar->originalOffset()), (std::array<float, 3>{0, 0.25f, 0}));
    EXPECT_EQ(bar->layer(), 1001);
    EXPECT_TRUE(bar->selfUpdating());
    EXPECT_EQ(bar->owner(), s.get()) << "reads the drive star's progress as it draws";

    // The construction outline, a little wider than the block.
    Billboard3DPrimitive* outline = s->existingConstructionBorderBillboard();
    ASSERT_NE(outline, nullptr);
    EXPECT_FALSE(outline->hidden());
    EXPECT_EQ(xyz(outline->scale()), (std::array<float, 3>{2.6f, 1, 1.6f}));
    EXPECT_EQ(outline->layer(), 99);

    screen_->detailView = true;
    EXPECT_FLOAT_EQ(s->progress(), 0.75f);
    EXPECT_TRUE(outline->hidden());
    EXPECT_EQ(bar->alphaMultiplier(), 0.0f);
    screen_->detailView = false;
    s->progress();
    EXPECT_FALSE(outline->hidden());
    EXPECT_EQ(bar->alphaMultiplier(), 1.0f);

    // In the select-expansion mode the outline stays away, even as the bar draws.
    screen_->modeValue = 24;
    s->refresh();
    s->progress();
    EXPECT_TRUE(outline->hidden());

    // A disabled block lets go of its bar; on a neighbour's board the bar hides.
    block_->setFlags(0x1);
    s->refresh();
    EXPECT_EQ(s->existingProgressBillboard(), nullptr);
    block_->setFlags(0);
    s->refresh();
    ASSERT_NE(s->existingProgressBillboard(), nullptr);
    context().setBoardType(1);
    s->refresh();
    EXPECT_EQ(s->existingProgressBillboard()->drawState(), 1) << "shrinking away";
}

TEST_F(BlockExpansionDriveStarTest, TheConstructionGroundCoversTheBlockAndTakesTaps) {
    Ref<OnBoardBlockExpansionDriveStar> s = star();
    ModelPrimitive* ground = s->construction3DGround();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->filePath(), "construction_ground");
    const CRModel3D& model = ground->model3D();
    ASSERT_EQ(model.count(), 6);
    std::vector<std::vector<float>> corners;
    for (int32_t i = 0; i < 6; ++i) {
        const CRInterleavedVertex& v = model.vertices()[i];
        corners.push_back({v.x, v.y, v.z, v.u, v.v});
    }
    const std::vector<std::vector<float>> expected{{0, 0, 0, 0, 0}, {5, 0, 0, 5, 0}, {0, 0, 3, 0, 3},
                                                   {5, 0, 3, 5, 3}, {5, 0, 0, 5, 0}, {0, 0, 3, 0, 3}};
    EXPECT_EQ(corners, expected);
    EXPECT_EQ(xyz(ground->position()), (std::array<float, 3>{10, 0.01f, 0}));

    // Straight down through grid points on the block and beside it.
    const struct {
        float x, z;
        bool hit;
    } rays[] = {{11, 1, true}, {14.9f, 2.9f, true}, {15.1f, 1, false}, {11, -0.1f, false}};
    for (const auto& ray : rays) {
        const float distance = s->intersectsWithRay(Line{{ray.x, 5, ray.z}, {ray.x, -5, ray.z}}, nullptr);
        if (ray.hit) EXPECT_NEAR(distance, 4.99f, 1e-4) << ray.x << "," << ray.z;
        else EXPECT_EQ(distance, DriveStar::kNoHit) << ray.x << "," << ray.z;
    }
}

// ---- the timed expansion ----

// A board allowed 1200 x 960 whose expansion item 77 grows it to 1440 x 1200.
class TimingExpansionDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        config().setC_USE_TIMING_EXPANSION(true);
        board_->setHeight(960);
        setEntry("onBoardExpansion",
                 Dictionary::mutableWith({{"southTexture", "s.q7i"}, {"eastTexture", "e.q7i"}, {"width", 2.0}, {"height", 1.0}}));
        Ref<TestItem> item = addItem(77);
        item->setRewardType(1);
        item->setRewardValue(1440);
        item->setRewardValue2(1200);
    }
    Ref<OnBoardTimingExpansionDriveStar> star() {
        Ref<OnBoardTimingExpansionDriveStar> s = cast<OnBoardTimingExpansionDriveStar>(model_->driveStarInstanceForThisModel());
        EXPECT_TRUE(s);
        if (s) s->refresh();
        return s;
    }

    Ref<OnBoardTimingExpansion> model_ = make<OnBoardTimingExpansion>();
};

TEST_F(TimingExpansionDriveStarTest, AnExpansionUnderWayShowsTheConeAndTheTwoStripsTheBoardGrowsBy) {
    board_->addUserExpansion(UserExpansion::userExpansionWithId(77, kNow + 600));
    Ref<OnBoardTimingExpansionDriveStar> s = star();
    ASSERT_TRUE(s->constructionBillboards());
    ASSERT_EQ(s->constructionBillboards()->size(), 1u);
    BillboardPrimitive* cone = s->constructionBillboards()->front().get();
    EXPECT_EQ(texture(cone), "construction_cone.q7i");
    EXPECT_EQ(xyz(cone->localPosition()), (std::array<float, 3>{10, 0.01f, 0}));
    EXPECT_EQ(cone->layer(), 100);
    EXPECT_EQ(cone->width(), 1.0f);

    // Beyond the far x edge 2 by 10 grid units, beyond the far z edge 10 by 2.
    const struct {
        ModelPrimitive* strip;
        std::array<float, 3> position, farCorner;
    } strips[] = {{s->ground1(), {10, 0.01f, 0}, {2, 0, 10}}, {s->ground2(), {0, 0.01f, 8}, {10, 0, 2}}};
    for (const auto& strip : strips) {
        ASSERT_NE(strip.strip, nullptr);
        EXPECT_EQ(xyz(strip.strip->position()), strip.position);
        const CRInterleavedVertex& far = strip.strip->model3D().vertices()[3];
        EXPECT_EQ((std::array<float, 3>{far.x, far.y, far.z}), strip.farCorner);
        EXPECT_EQ(strip.strip->textureName(), "construction-groundloop.q7i");
    }
    // A tap on the far z strip at grid (3, 9); none past it.
    EXPECT_LT(s->intersectsWithRay(Line{{3, 5, 9}, {3, -5, 9}}, nullptr), DriveStar::kNoHit);
    EXPECT_EQ(s->intersectsWithRay(Line{{3, 5, 10.5f}, {3, -5, 10.5f}}, nullptr), DriveStar::kNoHit);

    // Refreshing rebuilds rather than adds; the arrows stay hidden meanwhile.
    s->refresh();
    EXPECT_EQ(s->constructionBillboards()->size(), 1u);
    ASSERT_EQ(s->arrows().size(), 6u);
    for (const Ref<BillboardPrimitive>& arrow : s->arrows()) EXPECT_TRUE(arrow->hidden());
}

TEST_F(TimingExpansionDriveStarTest, ArrowsStandOnTheAllowedEdgesAndNothingIsBuiltWithoutAnExpansionUnderWay) {
    Ref<OnBoardTimingExpansionDriveStar> s = star();
    std::vector<std::array<float, 3>> at;
    for (const Ref<BillboardPrimitive>& arrow : s->arrows()) at.push_back(xyz(arrow->localPosition()));
    const std::vector<std::array<float, 3>> expected{{0, 0, 9.2f}, {5, 0, 9.2f}, {10, 0, 9.2f}, {11.2f, 0, 0}, {11.2f, 0, 4}, {11.2f, 0, 8}};
    EXPECT_EQ(at, expected);
    EXPECT_EQ(texture(s->arrows()[0].get()), "s.q7i");
    EXPECT_EQ(texture(s->arrows()[5].get()), "e.q7i");
    EXPECT_FALSE(s->constructionBillboards());
    EXPECT_EQ(s->ground1(), nullptr);

    // An expansion item that does not widen the board gives no strip along x.
    ItemBase::loadById(77)->setRewardValue(1200);
    ItemBase::loadById(77)->setRewardValue2(1320);
    board_->addUserExpansion(UserExpansion::userExpansionWithId(77, kNow + 600));
    board_->refreshOnBoardExpansions();
    s->refresh();
    EXPECT_EQ(s->ground1(), nullptr);
    EXPECT_NE(s->ground2(), nullptr);
}

// ---- the reward icon ----

class BlockRewardDriveStarTest : public BoardObjectsTest {
protected:
    void SetUp() override {
        BoardObjectsTest::SetUp();
        addExpansion(9, 1200, 240, 600, 600);
        setEntry("expansionReward", Dictionary::mutableWith({{"texture", "chest.q7i"}, {"width", 1.0}, {"height", 2.0},
                                                             {"offsetX", 0.5}, {"offsetY", 0.25}}));
    }
    Ref<BlockExpansionRewardDriveStarBase> star(int32_t expansionId) {
        reward_ = make<BlockExpansionReward>(expansionId);
        Ref<BlockExpansionRewardDriveStarBase> s =
            madeStars_.keep(cast<BlockExpansionRewardDriveStarBase>(reward_->driveStarInstanceForThisModel()));
        EXPECT_TRUE(s);
        if (s) s->refresh();
        return s;
    }

    Ref<BlockExpansionReward> reward_;
};

TEST_F(BlockRewardDriveStarTest, TheIconBobsToItsHeightNearTick105AndBackNear209OnTheGameLoopsClock) {
    Ref<BlockExpansionRewardDriveStarBase> s = star(9);
    BillboardPrimitive* icon = s->existingRewardBillboard();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(texture(icon), "chest.q7i");
    EXPECT_EQ(xyz(icon->localPosition()), (std::array<float, 3>{10, 0, 2}));
    EXPECT_EQ(icon->layer(), 150);
    EXPECT_EQ(s->refreshFrequency(), 30);
    const Ref<GameLoopTimerSelector> timer = s->timerSelector();
    ASSERT_TRUE(timer);

    // The game loop offers the timer each frame's time, 30 frames a second.
    std::vector<float> lift{0};
    for (int tick = 1; tick <= 209; ++tick) {
        timer->fireIfReadyAtTime(AppDelegateBase::absoluteTimeGetCurrent());
        lift.push_back(icon->originalOffset().z);
        clock_->advance(timer->repeatInterval());
    }
    EXPECT_EQ(s->timeElapsed(), 209u);
    EXPECT_NEAR(lift[1], 0, 1e-3);
    EXPECT_NEAR(lift[105], 2.0f, 1e-3);
    EXPECT_NEAR(lift[209], 0, 1e-3);
    size_t top = 0;
    for (size_t tick = 1; tick < lift.size(); ++tick)
        if (lift[tick] > lift[top]) top = tick;
    EXPECT_EQ(top, 105u);
    EXPECT_EQ(icon->originalOffset().x, 0.5f);
    EXPECT_EQ(icon->originalOffset().y, 0.25f);

    // Placed again, it starts from the ground.
    s->refresh();
    EXPECT_EQ(s->timeElapsed(), 0u);
    timer->fireIfReadyAtTime(AppDelegateBase::absoluteTimeGetCurrent());
    EXPECT_NEAR(icon->originalOffset().z, 0, 1e-3);
}

TEST_F(BlockRewardDriveStarTest, AnUnknownBlockStandsAtTheOriginAndANeighboursBoardHidesTheIcon) {
    Ref<BlockExpansionRewardDriveStarBase> s = star(404);
    EXPECT_EQ(xyz(s->existingRewardBillboard()->localPosition()), (std::array<float, 3>{0, 0, 0}));
    EXPECT_FALSE(s->existingRewardBillboard()->hidden());
    context().setBoardType(1);
    s->refresh();
    EXPECT_TRUE(s->existingRewardBillboard()->hidden());
    std::array<Primitive*, DriveStar::kMaxPrimitives> list{};
    EXPECT_EQ(s->billboardList(list), 1);
}

}  // namespace
