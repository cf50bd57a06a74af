// Crops, decorations, buildings, multi-phase items, factories and the placement cursor's
// marker on board cells whose frame and state a test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "tests/vannic/framework/BoardObjects/BoardObjectsFixture.h"
#include "vannic/framework/BoardObjects/BuildingDriveStar.h"
#include "vannic/framework/BoardObjects/CropDriveStar.h"
#include "vannic/framework/BoardObjects/CursorDriveStar.h"

// A board cell whose frame, death and harvest a test sets.
class ScriptedCell : public CellBase {
    DECLARE_CLASS(ScriptedCell, CellBase)
public:
    int32_t frame = 0;
    bool dead = false, harvestable = false;
    int32_t frameId() const override { return frame; }
    bool isDead() const override { return dead; }
    bool canHarvest() const override { return harvestable; }
};
DEFINE_CLASS(ScriptedCell)

namespace {

class DrawnCellTest : public BoardObjectsTest {
protected:
    Ref<ScriptedCell> scripted(int32_t itemId, int32_t x = 0, int32_t z = 0, int32_t flags = 0) {
        Ref<ScriptedCell> cell = make<ScriptedCell>();
        cell->initWithX(x, z, itemId, 0, 0, kNow - 10, flags, 0, nullptr);
        board_->addCell(cell);
        return cell;
    }
    static Ref<Array> pictures(int n, const char* stem = "t") {
        Ref<Array> list = Array::mutableArray();
        for (int i = 0; i < n; ++i) list->addObject(Value(std::string(stem) + std::to_string(i) + ".q7i"));
        return list;
    }
};

// ---- crops ----

TEST_F(DrawnCellTest, ACropShowsItsGrowthFrameAndKeepsTheWitheredPictureWhileDead) {
    viewItem(10, Dictionary::mutableWith({{"textures", pictures(3)}, {"witheredTexture", "withered.q7i"},
                                          {"witheredHaloTexture", "withered.q7h"}, {"haloTextures", pictures(3, "h")}}));
    Ref<ScriptedCell> cell = scripted(10);
    Ref<CropDriveStar> star = starFor<CropDriveStar>(cell);
    EXPECT_EQ(star->refreshFrequency(), 15);
    star->refresh();
    EXPECT_EQ(texture(star->existingBillboard()), "t0.q7i");
    cell->frame = 2;
    star->refresh();
    EXPECT_EQ(texture(star->existingBillboard()), "t2.q7i");
    cell->frame = 5;
    star->refresh();
    EXPECT_EQ(texture(star->existingBillboard()), "empty") << "a frame outside the list shows no plant";

    cell->dead = true;
    star->refresh();
    EXPECT_EQ(texture(star->existingBillboard()), "withered.q7i");
    EXPECT_EQ(star->showingFrameId(), -1);
    EXPECT_EQ(star->haloTexture(), "withered.q7h");
    star->existingBillboard()->setTextureFile("other.q7i");
    star->refresh();
    EXPECT_EQ(texture(star->existingBillboard()), "other.q7i") << "set once on entering the state";
}

TEST_F(DrawnCellTest, AWateredCropsDropBobsOneCycleEveryFourPiTicks) {
    viewItem(11, Dictionary::mutableWith({{"textures", pictures(2)}}));
    setEntry("watered", Dictionary::mutableWith({{"texture", "drop.q7i"}, {"offsetX", 0.2}, {"offsetZ", -0.3}, {"width", 0.5}}));
    Ref<ScriptedCell> cell = scripted(11, 240, 360, CellBase::kWatered);
    Ref<CropDriveStar> star = starFor<CropDriveStar>(cell);
    star->refresh();
    BillboardPrimitive* drop = star->existingWaterBillboard();
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(drop->hidden());
    const float start = 600;  // x + z
    EXPECT_FLOAT_EQ(star->bounceAnimation(), start);
    for (int tick = 1; tick <= 26; ++tick) {
        star->selfRefresh();
        EXPECT_NEAR(drop->originalOffset().y, 0.1 * std::cos(start + 0.5 * tick), 1e-4) << tick;
        EXPECT_FLOAT_EQ(drop->originalOffset().x, 0.2f);
        EXPECT_FLOAT_EQ(drop->originalOffset().z, -0.3f);
    }
    // 4 pi ticks of 0.5 make one turn of the cosine.
    EXPECT_NEAR(0.5 * 4 * M_PI, 2 * M_PI, 1e-12);

    cell->setFlags(0);
    star->refresh();
    EXPECT_TRUE(drop->hidden());
    const float phase = star->bounceAnimation();
    star->selfRefresh();
    EXPECT_FLOAT_EQ(star->bounceAnimation(), phase) << "a hidden drop does not bob";
}

// ---- decorations ----

TEST_F(DrawnCellTest, ADecorationShowsItsMarkersOnlyWhenItsViewAndTheScreenAllow) {
    viewItem(20, Dictionary::mutableWith({{"textures", pictures(2)}}));
    setEntry("watered", Dictionary::mutableWith({{"texture", "drop.q7i"}}));
    setEntry("ready", Dictionary::mutableWith({{"texture", "ready.q7i"}}));
    Ref<ScriptedCell> cell = scripted(20, 0, 0, CellBase::kWatered);
    cell->harvestable = true;
    Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(cell);
    screen_->displayStateValue = 3;
    star->refresh();
    EXPECT_EQ(star->existingReadyBillboard(), nullptr) << "no \"usesReady\": never made";
    EXPECT_EQ(star->existingWaterBillboard(), nullptr) << "moving or placing: no water marker";
    EXPECT_TRUE(services_->timers.empty());

    screen_->displayStateValue = 0;
    star->refresh();
    ASSERT_NE(star->existingWaterBillboard(), nullptr);
    EXPECT_FALSE(star->existingWaterBillboard()->hidden());
    EXPECT_TRUE(services_->timers.empty()) << "the bob is off by default";

    star->setWaterAnimationEnabled(true);
    star->refresh();
    star->refresh();
    ASSERT_EQ(services_->timers.size(), 1u) << "one timer while watered";
    star->clear();
    EXPECT_TRUE(services_->timers.empty());
}

TEST_F(DrawnCellTest, ADecorationUsingReadyShowsTheMarkerExactlyWhileHarvestable) {
    viewItem(21, Dictionary::mutableWith({{"textures", pictures(1)}, {"usesReady", true}, {"readyOffsetX", 0.5}}));
    setEntry("ready", Dictionary::mutableWith({{"texture", "ready.q7i"}, {"width", 0.8}}));
    Ref<ScriptedCell> cell = scripted(21);
    Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(cell);
    star->refresh();
    EXPECT_EQ(star->existingReadyBillboard(), nullptr);
    cell->harvestable = true;
    star->refresh();
    ASSERT_NE(star->existingReadyBillboard(), nullptr);
    EXPECT_EQ(texture(star->existingReadyBillboard()), "ready.q7i");
    EXPECT_FLOAT_EQ(star->existingReadyBillboard()->originalOffset().x, 0.5f);
    EXPECT_FALSE(star->existingReadyBillboard()->hidden());
    cell->harvestable = false;
    star->refresh();
    EXPECT_TRUE(star->existingReadyBillboard()->hidden());
}

TEST_F(DrawnCellTest, ARandomVariantDecorationPicksOnePictureForItsLifeAndShowsIt) {
    Ref<TestItem> item = viewItem(22, Dictionary::mutableWith({{"textures", pictures(5)}}));
    item->setFlags(0x100);
    std::set<int64_t> picks;
    for (int n = 0; n < 20; ++n) {
        Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(scripted(22));
        star->refresh();
        const int64_t pick = star->showingFrameId();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 5);
        EXPECT_EQ(texture(star->existingBillboard()), "t" + std::to_string(pick) + ".q7i");
        star->refresh();
        EXPECT_EQ(star->showingFrameId(), pick) << "kept for the drive star's life";
        picks.insert(pick);
    }
    EXPECT_GT(picks.size(), 1u) << "drive stars pick independently";
}

TEST_F(DrawnCellTest, AQueuedCellIsTintedAndWhiteAgainWhenLeavingTheQueue) {
    viewItem(23, Dictionary::mutableWith({{"textures", pictures(1)}}));
    Ref<ScriptedCell> cell = scripted(23);
    Ref<DecorationDriveStar> star = starFor<DecorationDriveStar>(cell);
    star->refresh();
    cell->setQueued(true);
    star->refresh();
    EXPECT_EQ(star->existingBillboard()->color(), (ColorF{0.6f, 1.0f, 0.6f, 0.8f}));
    cell->setQueued(false);
    star->refresh();
    EXPECT_EQ(star->existingBillboard()->color(), (ColorF{1, 1, 1, 1}));
}

// ---- buildings ----

TEST_F(DrawnCellTest, ADeadBuildingShowsTheExpiredSignBeforeTheHarvestSign) {
    viewItem(30, Dictionary::mutableWith({{"textures", pictures(2)}, {"status", Dictionary::with({{"offsetX", 0.4}})}}));
    setEntry("contractExpired", Dictionary::mutableWith({{"texture", "expired.q7i"}}));
    setEntry("statusHarvest", Dictionary::mutableWith({{"texture", "harvest.q7i"}, {"offsetZ", 0.7}}));
    Ref<ScriptedCell> cell = scripted(30);
    cell->dead = cell->harvestable = true;
    Ref<BuildingDriveStar> star = starFor<BuildingDriveStar>(cell);
    star->refresh();
    BillboardPrimitive* sign = star->existingStatusBillboard();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(texture(sign), "expired.q7i");
    EXPECT_FALSE(sign->hidden());
    EXPECT_FLOAT_EQ(star->baseStatusOffset().x, 0.4f) << "the item's \"status\" offset";

    cell->dead = false;
    star->refresh();
    EXPECT_EQ(texture(sign), "harvest.q7i");

    screen_->modeValue = 24;
    star->refresh();
    EXPECT_TRUE(sign->hidden()) << "selecting an expansion hides the sign";
    EXPECT_EQ(texture(sign), "harvest.q7i") << "and keeps its picture";
    screen_->modeValue = 0;
    star->refresh();
    EXPECT_FALSE(sign->hidden());

    context().setBoardType(1);
    star->refresh();
    EXPECT_EQ(texture(sign), "empty") << "never on a neighbour's board";
    EXPECT_TRUE(sign->hidden());
}

TEST_F(DrawnCellTest, TheStatusSignBouncesThroughACycleOf27Ticks) {
    // Cycle length and first heights from data/status_bounce.py.
    viewItem(31, Dictionary::mutableWith({{"textures", pictures(1)}}));
    setEntry("statusHarvest", Dictionary::mutableWith({{"texture", "harvest.q7i"}}));
    Ref<ScriptedCell> cell = scripted(31);
    cell->harvestable = true;
    Ref<BuildingDriveStar> star = starFor<BuildingDriveStar>(cell);
    star->refresh();
    star->setStatusBounceAnimation(0);
    const float heights[] = {0.029879f, 0.029440f, 0.028547f};
    for (int tick = 1; tick <= 27; ++tick) {
        star->selfRefresh();
        if (tick <= 3) { EXPECT_NEAR(star->existingStatusBillboard()->originalOffset().y, heights[tick - 1], 1e-6) << tick; }
        if (tick < 27) { EXPECT_GT(star->statusBounceAnimation(), 0) << tick; }
    }
    EXPECT_EQ(star->statusBounceAnimation(), 0);
}

TEST_F(DrawnCellTest, AMultiPhaseItemShowsItsStagesSignAndPreparationPicture) {
    Ref<TestItem> item = viewItem(32, Dictionary::mutableWith({{"textures", pictures(3)},
                                                                {"preparationTextures", pictures(3, "p")},
                                                                {"status", Dictionary::with({{"prepareOffsetX", 0.9}})}}));
    item->setPreparationStages(Array::with({Value(Dictionary::with({})), Value(Dictionary::with({{"image", "empty"}})),
                                            Value(Dictionary::with({{"image", "stage2.q7i"}}))}));
    setEntry("statusPrepare", Dictionary::mutableWith({{"texture", "prepare.q7i"}, {"offsetX", 0.1}, {"offsetZ", 0.2}}));
    Ref<ScriptedCell> cell = scripted(32, 0, 0, CellBase::kInPreparation);
    cell->frame = 1;
    cell->setState(2);
    Ref<MultiPhaseItemDriveStar> star = starFor<MultiPhaseItemDriveStar>(cell);
    star->refresh();
    EXPECT_EQ(texture(star->existingBillboard()), "p1.q7i");
    EXPECT_EQ(texture(star->existingStatusBillboard()), "stage2.q7i");
    EXPECT_FLOAT_EQ(star->existingStatusBillboard()->originalOffset().x, 0.9f);
    EXPECT_FLOAT_EQ(star->existingStatusBillboard()->originalOffset().z, 0.2f);

    cell->setState(1);
    star->refresh();
    EXPECT_EQ(texture(star->existingStatusBillboard()), "prepare.q7i") << "a stage without its own image";
}

TEST_F(DrawnCellTest, AFactoryShowsTheSignOfItsState) {
    viewItem(33, Dictionary::mutableWith({{"textures", pictures(1)}}));
    for (const char* entry : {"factoryReady", "factoryWorking", "contractReady", "contractExpired"})
        setEntry(entry, Dictionary::mutableWith({{"texture", std::string(entry) + ".q7i"}}));
    Ref<TestItem> contract = addItem(34, 120, 120, TestItem::Contract);
    contract->setMaturity(100);
    contract->setLifespan(500);
    Ref<ScriptedCell> cell = scripted(33);
    Ref<FactoryDriveStarBase> star = starFor<FactoryDriveStarBase>(cell);
    star->refresh();
    EXPECT_EQ(star->state(), 1);
    EXPECT_EQ(texture(star->existingStatusBillboard()), "factoryReady.q7i");
    cell->setSecondaryItemId(34);
    cell->setStartTime(kNow - 10);
    cell->clearCachedItems();
    star->refresh();
    EXPECT_EQ(star->state(), 2);
    EXPECT_EQ(texture(star->existingStatusBillboard()), "factoryWorking.q7i");
    setNow(kNow + 200);
    star->refresh();
    EXPECT_EQ(star->state(), 3);
    EXPECT_EQ(texture(star->existingStatusBillboard()), "contractReady.q7i");
    context().setBoardType(1);
    star->refresh();
    EXPECT_EQ(star->state(), 0);
    EXPECT_TRUE(star->existingStatusBillboard()->hidden());
}

// ---- the placement cursor ----

TEST(CursorFootprints, MarkersFollowTheFootprintTableAsListed) {
    const struct {
        const char* key;
        const char* texture;
        float x, z, size;
    } rows[] = {{"1x3", "select1x3.q7i", -1.25f, -2.4f, 4.4f},
                {"3x1", "select3x1.q7i", -2.3f, -1.2f, 4.3f},
                {"2x4", "select2x4.q7i", -0.63f, -0.65f, 4.1f},
                {"4x2", "select4x2.q7i", -0.65f, -0.63f, 4.1f},
                {"0_5x0_5", "select0_5x0_5.q7i", -0.12f, -0.12f, 0.7f},
                {"5x5", "empty", 0, 0, 1.1f}};
    for (const auto& row : rows) {
        const CursorDriveStar::Footprint& f = CursorDriveStar::footprintForKey(row.key);
        EXPECT_STREQ(f.texture, row.texture) << row.key;
        EXPECT_FLOAT_EQ(f.offsetX, row.x) << row.key;
        EXPECT_FLOAT_EQ(f.offsetZ, row.z) << row.key;
        EXPECT_FLOAT_EQ(f.size, row.size) << row.key;
    }
    EXPECT_STREQ(CursorDriveStar::footprintForKey(String()).texture, "empty");
}

// A cursor whose point a test sets.
class ScriptedCursorDriveStar : public CursorDriveStar {
public:
    bool moving = false, valid = false, warning = false;
    bool currentlyMoving() const override { return moving; }
    bool cursorValidAtCurrentPoint() const override { return valid; }
    bool cursorWarningAtCurrentPoint() const override { return warning; }
};

TEST_F(DrawnCellTest, TheCursorMarkerFollowsTheCarriedCellAndColoursByThePoint) {
    viewItem(40, Dictionary::mutableWith({{"textures", pictures(1)}}));
    Ref<ScriptedCursorDriveStar> cursor = make<ScriptedCursorDriveStar>();
    cursor->initWithModel(nullptr);
    cursor->refresh();
    EXPECT_EQ(texture(cursor->existingBillboard()), "empty");
    EXPECT_EQ(cursor->existingBillboard()->layer(), 699);

    Ref<ScriptedCell> carried = scripted(40);
    services_->cursor = carried;
    cursor->refresh();
    EXPECT_TRUE(cursor->showingCursor());
    EXPECT_EQ(cursor->showingItemId(), 40);
    const struct {
        int32_t mode;
        bool moving, valid, warning;
        ColorF colour;
    } rows[] = {{11, false, true, false, {1, 1, 1, 1}},
                {11, true, true, false, {0, 1, 0, 1}},
                {0, false, true, true, {1, 1, 0, 1}},
                {0, false, false, false, {1, 0, 0, 1}}};
    for (const auto& row : rows) {
        screen_->modeValue = row.mode;
        cursor->moving = row.moving;
        cursor->valid = row.valid;
        cursor->warning = row.warning;
        cursor->refresh();
        EXPECT_EQ(cursor->existingBillboard()->color(), row.colour) << row.mode << row.moving << row.valid << row.warning;
    }
    services_->cursor = nullptr;
    cursor->refresh();
    EXPECT_EQ(texture(cursor->existingBillboard()), "empty");
    EXPECT_TRUE(cursor->existingBillboard()->hidden());
}

}  // namespace
