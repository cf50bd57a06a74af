// The upload text of a batch, the cell-id switch read at writing time, and what the game
// context's decoration shows the loot and collection services.

#include <string>

#include <gtest/gtest.h>

#include "tests/test_support/FakeChangeEventServices.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/ChangeEvents/ChangeEventTestSupport.h"

using namespace cetest;

namespace {

// A service answering by selector text, as the game's registered services do.
class RecordingLootService : public Object {
    DECLARE_CLASS(RecordingLootService, Object)
public:
    String selectLootItems(const Ref<Dictionary>& change) {
        seen = change;
        return answer;
    }
    Ref<Dictionary> seen;
    String answer = "L12:3";
};

}  // namespace

BEGIN_METHODS(RecordingLootService)
    METHOD("selectLootItems:", &RecordingLootService::selectLootItems)
END_METHODS

namespace {

Ref<MoveCellChangeEvent> workedMove() {
    auto e = event<MoveCellChangeEvent>(57, 1400000000);
    e->x = 240, e->z = 360, e->itemId = 1203, e->newX = 480, e->newZ = 600, e->newItemId = 1303;
    return e;
}


TEST(ChangeEventUpload, BatchJoinsUploadFormsWithSemicolons) {
    auto move = workedMove();
    move->lootItemIds = "L";
    auto harvest = event<HarvestCellChangeEvent>(58, 1400000004);
    harvest->x = 720, harvest->z = 120, harvest->itemId = 1005, harvest->lootItemIds = "L";

    EXPECT_EQ(text(ChangeEvent::apiCsvOfEvents(list({move, harvest}).get())),
              "57,1400000000,m,240,360,1203,480,600,1303,0,L;58,1400000004,h,720,120,1005,0,L");
    EXPECT_EQ(text(ChangeEvent::apiCsvOfEvents(list({}).get())), "");
    EXPECT_EQ(text(ChangeEvent::apiCsvOfEvents(nullptr)), "");

    LogCapture log;
    EXPECT_EQ(text(ChangeEvent::apiCsvOfEvents(list({"not an event", harvest}).get())), "58,1400000004,h,720,120,1005,0,L");
    EXPECT_EQ(log.count(), 1u);
}

TEST(ChangeEventUpload, CellIdSwitchIsReadWhenTheRecordIsWritten) {
    auto e = cellEvent<AddCellChangeEvent>();
    e->cellId = 9;
    EXPECT_EQ(text(e->csv()), "1,2,a,120,240,3");
    {
        CellIds on(true);
        EXPECT_EQ(text(e->csv()), "1,2,a,120,240,3,9");
        EXPECT_EQ(text(e->apiCsv()), "1,2,a,120,240,3,9,0");
    }
    EXPECT_EQ(text(e->csv()), "1,2,a,120,240,3");
}

TEST(ChangeEventUpload, FieldsSetAfterQueueingReachTheUpload) {
    auto services = FakeChangeEventServices::install();
    auto loot = make<RecordingLootService>();
    services->services["LootManagerProtocol"] = loot;
    auto e = cellEvent<HarvestCraftChangeEvent>();
    ChangeEvent::decorate(*e, false, 0, true);
    EXPECT_EQ(text(loot->seen->stringForKey("action")), "harvestcraft");
    e->productItemId = 55;
    e->rewardLootItems = "7:1";
    EXPECT_EQ(text(e->apiCsv()), "1,2,harvestcraft,120,240,3,55,7:1,0,L12:3");
}

TEST(ChangeEventNormalizedChange, PlainMoveUsesTheNewItem) {
    auto services = FakeChangeEventServices::install();
    auto e = workedMove();
    Ref<Dictionary> change = ChangeEvent::normalizedChange(*e);
    EXPECT_EQ(text(change->stringForKey("version")), "57");
    EXPECT_EQ(text(change->stringForKey("time")), "1400000000");
    EXPECT_EQ(text(change->stringForKey("action")), "m");
    EXPECT_EQ(text(change->stringForKey("x")), "240");
    EXPECT_EQ(text(change->stringForKey("sz")), "360");
    EXPECT_EQ(text(change->stringForKey("itemId")), "1303");
    EXPECT_EQ(text(change->stringForKey("secondaryItemId")), "0");
    EXPECT_EQ(text(change->stringForKey("interactionId")), "0");
    EXPECT_EQ(text(change->stringForKey("isLootEligible")), "1");
    EXPECT_EQ(change->objectForKey("ce").object(), e.get());
    EXPECT_FALSE(change->containsKey("cell"));
    EXPECT_FALSE(change->containsKey("citizen"));
}

TEST(ChangeEventNormalizedChange, ContractActionTakesTheCellsSecondaryItem) {
    auto services = FakeChangeEventServices::install();
    auto contractCell = make<Dictionary>();
    services->cells[{120, 240, 3}] = contractCell;
    services->secondaryItems[contractCell.get()] = 77;

    Ref<Dictionary> change = ChangeEvent::normalizedChange(*cellEvent<HarvestContractCellChangeEvent>());
    EXPECT_EQ(text(change->stringForKey("secondaryItemId")), "77");
    EXPECT_EQ(change->objectForKey("cell").object(), contractCell.get());

    // A class with its own secondary item keeps it; a plain harvest looks nothing up.
    auto start = cellEvent<StartContractCellChangeEvent>();
    start->secondaryItemId = 5;
    EXPECT_EQ(text(ChangeEvent::normalizedChange(*start)->stringForKey("secondaryItemId")), "5");
    EXPECT_EQ(text(ChangeEvent::normalizedChange(*cellEvent<HarvestCellChangeEvent>())->stringForKey("secondaryItemId")), "0");
}

TEST(ChangeEventNormalizedChange, GroundAndWallPositionsAreScaledAndNotLookedUp) {
    auto services = FakeChangeEventServices::install();
    services->cells[{4, 0, 903}] = make<Dictionary>();
    auto wall = event<ReplaceWallxChangeEvent>();
    wall->x = 4, wall->itemId = 903;
    Ref<Dictionary> change = ChangeEvent::normalizedChange(*wall);
    EXPECT_EQ(text(change->stringForKey("action")), "rw");
    EXPECT_EQ(text(change->stringForKey("x")), "4");
    EXPECT_EQ(text(change->stringForKey("sx")), "480");
    EXPECT_EQ(text(change->stringForKey("isLootEligible")), "0");
    EXPECT_FALSE(change->containsKey("cell"));
    wall->charged = true;
    EXPECT_EQ(text(ChangeEvent::normalizedChange(*wall)->stringForKey("isLootEligible")), "1");

    auto ground = cellEvent<ReplaceGroundChangeEvent>();
    ground->x = 2, ground->z = 3;
    change = ChangeEvent::normalizedChange(*ground);
    EXPECT_EQ(text(change->stringForKey("sx")), "240");
    EXPECT_EQ(text(change->stringForKey("sz")), "360");
    EXPECT_FALSE(ground->isLootEligible());
}

TEST(ChangeEventNormalizedChange, CitizensGiveTheItemWhenTheEventHasNone) {
    auto services = FakeChangeEventServices::install();
    auto citizen = make<Dictionary>();
    services->citizens[5] = citizen;
    services->citizenItems[citizen.get()] = 88;

    auto feed = event<FeedCitizenChangeEvent>();
    feed->citizenId = 5;
    Ref<Dictionary> change = ChangeEvent::normalizedChange(*feed);
    EXPECT_EQ(text(change->stringForKey("itemId")), "88");
    EXPECT_EQ(change->objectForKey("citizen").object(), citizen.get());

    auto move = cellEvent<MoveCitizenFromCellToCellChangeEvent>();
    move->citizenItemId = 11, move->citizenId = 5, move->newItemId = 8;
    change = ChangeEvent::normalizedChange(*move);
    EXPECT_EQ(text(change->stringForKey("itemId")), "3");
    EXPECT_EQ(text(change->stringForKey("secondaryItemId")), "11");

    auto interaction = cellEvent<InteractCellChangeEvent>();
    interaction->interactionId = 2;
    EXPECT_EQ(text(ChangeEvent::normalizedChange(*interaction)->stringForKey("interactionId")), "2");
}

TEST(ChangeEventDecoration, AsksTheLootServiceOnlyWithLootOnAndNeverPicksACollectionItem) {
    auto services = FakeChangeEventServices::install();
    auto loot = make<RecordingLootService>();
    services->services["LootManagerProtocol"] = loot;

    auto e = workedMove();
    ChangeEvent::decorate(*e, true, 3, false);
    EXPECT_FALSE(loot->seen);
    EXPECT_EQ(e->collectionItemId, 0);
    EXPECT_TRUE(e->lootItemIds.isNil());

    // Collections on above level 3: still no collection item, this game has no service for it.
    e->collectionItemId = 4;
    ChangeEvent::decorate(*e, true, 4, true);
    EXPECT_EQ(e->collectionItemId, 0);
    EXPECT_EQ(text(e->lootItemIds), "L12:3");
    ASSERT_TRUE(loot->seen);
    EXPECT_EQ(loot->seen->objectForKey("ce").object(), e.get());
    EXPECT_EQ(text(e->apiCsv()), "57,1400000000,m,240,360,1203,480,600,1303,0,L12:3");
}

TEST(ChangeEventDecoration, MissingServicesAnswerNothing) {
    auto e = workedMove();
    e->collectionItemId = 4;
    e->lootItemIds = "stale";
    ChangeEvent::decorate(*e, true, 10, true);
    EXPECT_EQ(e->collectionItemId, 0);
    EXPECT_TRUE(e->lootItemIds.isNil());
    EXPECT_EQ(text(e->apiCsv()), "57,1400000000,m,240,360,1203,480,600,1303,0");
}

}  // namespace
