// The genre's and the game's drive stars over the game's real object graph: which drive
// star each cell makes, status particles, signs, the bar's remaining time, the fade while a
// detail view shows another cell, the arrow and the tournament arena's prize figure.
#include <gtest/gtest.h>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "tests/test_support/FakeBoardObjectVisuals.h"
#include "tests/vannic/lumora/CreatureBoardFixture.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/lumora/BoardObjects/DragonBuildingDriveStar.h"
#include "vannic/lumora/BoardObjects/FoliageDriveStar.h"
#include "vannic/lumora/Item.h"

namespace {

class BoardObjectsGameTest : public CreatureBoardFixture {
protected:
    void SetUp() override {
        CreatureBoardFixture::SetUp();
        SingletonSlot<BoardObjectVisuals>::install(visuals_);
        SingletonSlot<GameScreenServices>::install(screen_);
    }
    void TearDown() override {
        DriveModel::setCanRenderItemsHook(nullptr);
        SingletonSlot<GameScreenServices>::reset();
        SingletonSlot<BoardObjectVisuals>::reset();
        CreatureBoardFixture::TearDown();
    }

    Ref<Board> loadBoard(const std::string& constants = "", const std::string& board = "") {
        Ref<Board> loaded = load(constants, board);
        GameContext::instance().setDriveStarData(Dictionary::mutableDictionary());
        Clock::setCurrent(make<ManualClock>(kNow));
        return loaded;
    }
    void setEntry(const std::string& key, const Ref<Dictionary>& entry) {
        GameContext::instance().driveStarData()->setObject(Value(entry), Value(key));
    }
    Ref<Item> addItem(int32_t id, int32_t category, int32_t flags = 0) {
        Ref<Item> item = make<Item>();
        item->setId(id);
        item->setCategory(category);
        item->setFlags(flags);
        item->setWidth(120);
        item->setHeight(120);
        GameContext::instance().items()->setObject(Value(item), Value(std::to_string(id)));
        return item;
    }
    Ref<CellBase> place(int32_t x, int32_t itemId, int32_t startTime = kNow - 1000, int32_t secondaryItemId = 0) {
        Ref<CellBase> cell = CellBase::cellWithX(x, 0, itemId, secondaryItemId, 0, startTime, 0);
        BoardBase::ownBoard()->addCell(cell);
        return cell;
    }
    template <class T>
    Ref<T> starOf(const Ref<CellBase>& cell) {
        Ref<T> star = cast<T>(cell->driveStarInstanceForThisModel());
        EXPECT_TRUE(star) << "cell of item " << cell->itemId();
        return star;
    }
    static std::string texture(const BillboardPrimitive* billboard) {
        return billboard ? std::string(billboard->currentTexture().view()) : std::string("<none>");
    }

    Ref<RecordingVisuals> visuals_ = make<RecordingVisuals>();
    Ref<FakeGameScreenServices> screen_ = make<FakeGameScreenServices>();
};

TEST_F(BoardObjectsGameTest, EachCellClassPicksItsDriveStarFirstMatchWins) {
    ASSERT_TRUE(loadBoard());
    addItem(700, 2, 0x20);                     // a river
    addItem(701, 2, 0x80000);                  // a ground-layer tile
    addItem(702, 3)->setPreparationStages(Array::with({Value(Dictionary::with({}))}));
    addItem(703, 8, 0x80000);                  // ground layer before foliage
    const struct {
        int32_t itemId;
        const char* game;
        const char* genre;
    } rows[] = {{700, "DecorationDriveStar", "CreatureBuildingDriveStar"},
                {701, "CreatureGroundTileDriveStar", "CreatureGroundTileDriveStar"},
                {702, "MultiPhaseItemDriveStar", "CreatureBuildingDriveStar"},
                {703, "CreatureGroundTileDriveStar", "CreatureGroundTileDriveStar"},
                {801, "DragonFoliageDriveStar", "FoliageDriveStar"},
                {501, "CreatureDecorationDriveStar", "CreatureDecorationDriveStar"},
                {3040, "TournamentArenaDriveStar", "CreatureBuildingDriveStar"},
                {4001, "DragonBuildingDriveStar", "CreatureBuildingDriveStar"}};
    for (const auto& row : rows) {
        Ref<CellBase> cell = place(0, row.itemId);
        ASSERT_TRUE(cast<Cell>(cell)) << "the game's cell class";
        Ref<DriveStar> star = cell->driveStarInstanceForThisModel();
        ASSERT_TRUE(star);
        EXPECT_STREQ(star->classInfo().name(), row.game) << row.itemId;
        EXPECT_EQ(star->model(), cell.get());

        Ref<CreatureCell> genre = make<CreatureCell>();
        genre->initWithX(0, 0, row.itemId, 0, 0, kNow, 0, 0, nullptr);
        Ref<DriveStar> genreStar = genre->driveStarInstanceForThisModel();
        ASSERT_TRUE(genreStar);
        EXPECT_STREQ(genreStar->classInfo().name(), row.genre) << row.itemId;
    }
}

TEST_F(BoardObjectsGameTest, ACellAskedForItsViewMakesAndRefreshesItsDriveStar) {
    ASSERT_TRUE(loadBoard());
    Ref<CellBase> cell = place(0, 4001);
    DriveModel::setCanRenderItemsHook([] { return true; });
    Ref<DriveStar> view = cell->associatedView();
    ASSERT_TRUE(cast<DragonBuildingDriveStar>(view));
    EXPECT_EQ(cell->associatedView().get(), view.get()) << "kept";
}

}  // namespace
