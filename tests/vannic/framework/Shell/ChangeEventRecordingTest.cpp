#include <gtest/gtest.h>

#include "base/platform/foundation/Format.h"
#include "tests/test_support/ServiceStandIn.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

// Services the game registers by name, answering by selector text.
class FakeLootManager : public Object {
    DECLARE_CLASS(FakeLootManager, Object)
public:
    int calls = 0;
    Ref<Dictionary> lastChange;
    String selectLootItems(const Ref<Dictionary>& change) {
        ++calls;
        lastChange = change;
        return "L,5,1";
    }
};

}  // namespace

BEGIN_METHODS(FakeLootManager)
METHOD("selectLootItems:", &FakeLootManager::selectLootItems)
END_METHODS

namespace {

class ChangeEventRecordingTest : public ShellTest {
protected:
    Ref<HarvestCellChangeEvent> harvest(int32_t x = 240, int32_t z = 360, int32_t itemId = 1203) {
        Ref<HarvestCellChangeEvent> event = make<HarvestCellChangeEvent>();
        event->time = context().now();
        event->x = x;
        event->z = z;
        event->itemId = itemId;
        return event;
    }
    void registerServices() { registerServiceStandIn(loot_, "LootManagerProtocol", "LootManager"); }
    Ref<FakeLootManager> loot_ = make<FakeLootManager>();
};

TEST_F(ChangeEventRecordingTest, EventsAreNumberedFromThePlayerRecordAndAppendedInOrder) {
    Ref<UserInfoBase> player = givePlayer();
    player->setChangeEventVersion(41);
    context().setChangeEvents(Array::mutableArray());
    Ref<HarvestCellChangeEvent> first = harvest();
    Ref<HarvestCellChangeEvent> second = harvest();

    EXPECT_EQ(context().addChangeEvent(*first), 42);
    EXPECT_EQ(player->changeEventVersion(), 42);
    EXPECT_EQ(context().addChangeEvent(*second), 43);
    EXPECT_EQ(first->version, 42);
    EXPECT_EQ(second->version, 43);
    ASSERT_EQ(context().changeEvents()->count(), 2u);
    EXPECT_EQ((*context().changeEvents())[0].object(), first.get());
    EXPECT_EQ((*context().changeEvents())[1].object(), second.get());
}

TEST_F(ChangeEventRecordingTest, AnEventIsKeptWhenNoListExistsYet) {
    givePlayer()->setChangeEventVersion(5);
    ASSERT_FALSE(context().changeEvents());
    Ref<HarvestCellChangeEvent> event = harvest();
    EXPECT_EQ(context().addChangeEvent(*event), 6);
    ASSERT_TRUE(context().changeEvents());
    EXPECT_EQ(context().changeEvents()->count(), 1u);

    // Into no list at all the event is numbered and kept nowhere.
    EXPECT_EQ(context().addChangeEvent(*harvest(), nullptr), 7);
    EXPECT_EQ(context().changeEvents()->count(), 1u);
}

TEST_F(ChangeEventRecordingTest, LootComesFromTheServiceRegisteredByNameAndNoCollectionItemIsPicked) {
    registerServices();
    Ref<UserInfoBase> player = givePlayer();
    Ref<TestConstants> constants = giveConstants();

    Ref<HarvestCellChangeEvent> quiet = harvest();
    context().addChangeEvent(*quiet);  // both switched off: nobody is asked
    EXPECT_EQ(loot_->calls, 0);
    EXPECT_EQ(quiet->collectionItemId, 0);
    EXPECT_TRUE(quiet->lootItemIds.isNil());

    constants->setIsLootEnabled(true);
    constants->setIsCollectionEnabled(true);
    context().setLevelSchedule(Array::mutableWith({10, 20, 30, 40}));
    player->setExperience(25);  // level 3: no collection yet
    Ref<HarvestCellChangeEvent> looted = harvest();
    context().addChangeEvent(*looted);
    EXPECT_EQ(looted->lootItemIds, "L,5,1");
    EXPECT_EQ(looted->collectionItemId, 0);
    ASSERT_TRUE(loot_->lastChange);
    EXPECT_EQ(loot_->lastChange->stringForKey("action"), "h");
    EXPECT_EQ(loot_->lastChange->stringForKey("version"), format("%d", looted->version));
    EXPECT_EQ(loot_->lastChange->objectForKey("ce").object(), looted.get());

    player->setExperience(35);  // level 4
    Ref<HarvestCellChangeEvent> collected = harvest();
    context().addChangeEvent(*collected);
    EXPECT_EQ(collected->collectionItemId, 0);
    EXPECT_EQ(collected->lootItemIds, "L,5,1");
}

TEST_F(ChangeEventRecordingTest, PendingListsFollowTheApiClientsSteps) {
    givePlayer();
    context().addChangeEvent(*harvest());
    context().addChangeEvent(*harvest());
    EXPECT_FALSE(context().hasPendingChanges());
    context().populatePendingChangeEvents();
    context().populatePendingChangeEvents();  // without removing: the same events twice
    EXPECT_EQ(context().pendingChangeEvents()->count(), 4u);
    EXPECT_EQ(context().changeEvents()->count(), 2u);
    context().removeAllChangeEvents();
    EXPECT_TRUE(context().changeEvents()->isEmpty());
    EXPECT_TRUE(context().hasPendingChanges());
    context().clearPendingChangeEvents();
    EXPECT_FALSE(context().hasPendingChanges());

    Ref<HarvestCellChangeEvent> late = harvest();
    EXPECT_EQ(context().addPendingChangeEvent(*late), 3);
    EXPECT_EQ(context().pendingChangeEvents()->count(), 1u);
}

TEST_F(ChangeEventRecordingTest, TrackKeyRecordsACounterEvent) {
    givePlayer();
    context().trackKey("multipleUUIDs", "2");
    ASSERT_EQ(context().changeEvents()->count(), 1u);
    Ref<CounterChangeEvent> event = (*context().changeEvents())[0].as<CounterChangeEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->payload, "multipleUUIDs:2");
    EXPECT_EQ(event->time, 1000);
}

TEST_F(ChangeEventRecordingTest, TheServerClockAddsThePlayersSkew) {
    struct Case {
        double appTime, skew;
        int32_t now;
        int64_t milliseconds;
    };
    const Case cases[] = {{1000.5, 0.25, 1000, 1000750}, {-3.5, 0, -3, -3500}, {10, -20.5, -10, -10500}, {5e12, 0, INT32_MAX, 5000000000000000}};
    Ref<UserInfoBase> player = givePlayer();
    for (const Case& c : cases) {
        clock_->set(c.appTime);
        player->setTimeSkew(c.skew);
        EXPECT_EQ(context().now(), c.now) << c.appTime;
        EXPECT_EQ(context().nowInMilliseconds(), c.milliseconds) << c.appTime;
    }
}

TEST_F(ChangeEventRecordingTest, BoardTypesPickTheCurrentBoardAndTellIt) {
    Ref<ModelObject> home = make<ModelObject>();
    Ref<ModelObject> foreign = make<ModelObject>();
    context().setBoard(home);
    context().setForeignBoard(foreign);
    EXPECT_EQ(context().currentBoard(), Ref<Object>(home));
    context().setBoardType(1);
    EXPECT_EQ(context().currentBoard(), Ref<Object>(foreign));
    EXPECT_TRUE(context().isCurrentBoardForeign());
    context().setBoardType(4);
    EXPECT_TRUE(context().isCurrentBoardRival());
    context().setBoardType(2);
    EXPECT_FALSE(context().currentBoard());
    EXPECT_EQ(services_->calls, (std::vector<std::string>{"setCellsToBoardType:1", "setCellsToBoardType:4"}));
}

TEST_F(ChangeEventRecordingTest, SetterRulesOfTheGameFields) {
    Ref<Dictionary> mastery = Dictionary::mutableWith({{"s", Value(Dictionary::with({{"1", "a"}, {"2", "b"}}))}});
    context().setSceneMasteryMap(mastery);
    Ref<Dictionary> shifted = context().sceneMasteryMap()->dictionaryForKey("s");
    EXPECT_EQ(shifted->stringForKey("0"), "a");
    EXPECT_EQ(shifted->stringForKey("1"), "b");
    EXPECT_FALSE(shifted->containsKey("2"));

    context().setCrossBreedingInfos(Dictionary::mutableWith({{"7", Value(Array::with({8, 9}))}}));
    EXPECT_EQ(context().crossBreedingParents()->count(), 3u);
    EXPECT_TRUE(context().crossBreedingParents()->containsObject(9));

    context().setInstalledBinaryList(Dictionary::with({{"ids", Value(Array::with({"12", 40}))}}));
    EXPECT_TRUE(context().hasBinaryInstalled(12));
    EXPECT_TRUE(context().hasBinaryInstalled(40));
    EXPECT_FALSE(context().hasBinaryInstalled(7));

    EXPECT_TRUE(context().storedItems()->isEmpty());  // made on first read
    EXPECT_EQ(context().storedItems(), context().storedItems());
}

}  // namespace
