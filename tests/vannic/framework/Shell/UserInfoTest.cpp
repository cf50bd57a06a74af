#include <gtest/gtest.h>

#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

class UserInfoTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        player_ = givePlayer();
        constants_ = giveConstants();
    }
    // Energy with a fixed maximum (no schedules, no level increments).
    void energyWithMaximum(int32_t max, int32_t recoveryTime, int32_t increment = 1) {
        constants_->setDefaultMaxEnergy(max);
        constants_->setEnergyRecoveryTime(recoveryTime);
        constants_->setEnergyIncrement(increment);
    }
    void store(int32_t itemId, int64_t count) {
        Ref<TestStoredItem> stored = make<TestStoredItem>();
        stored->setItemId(itemId);
        stored->setCount(count);
        context().storedItems()->setObject(Value(stored), Value(std::to_string(itemId)));
    }
    int64_t storedCount(int32_t itemId) {
        Ref<TestStoredItem> stored = context().storedItems()->objectForKey(std::to_string(itemId)).as<TestStoredItem>();
        return stored ? stored->count() : -1;
    }

    Ref<UserInfoBase> player_;
    Ref<TestConstants> constants_;
};

TEST_F(UserInfoTest, DisplayCopiesFollowTheRealValuesAndNeverStandAbove) {
    player_->setCash(100, true);
    EXPECT_EQ(player_->displayCash(), 100);
    player_->setCash(150, true);
    EXPECT_EQ(player_->displayCash(), 150);
    player_->setCash(50, true);
    EXPECT_EQ(player_->displayCash(), 50);

    player_->setCash(100, true);
    player_->setDisplayCash(60);
    player_->setCash(130, true);
    EXPECT_EQ(player_->displayCash(), 90);
    player_->setCash(200, false);
    EXPECT_EQ(player_->displayCash(), 90);
    player_->setDisplayCash(500);
    EXPECT_EQ(player_->displayCash(), 200);

    player_->setFavorAmount(100);
    player_->setTotalSpentFavorPoints(5);
    player_->adjustFavorAmount(30);
    EXPECT_EQ(player_->favorAmount(), 70);
    EXPECT_EQ(player_->totalSpentFavorPoints(), 35);
    EXPECT_EQ(player_->displayFavor(), 70);

    player_->setEnergy(12, false);
    player_->setDisplayEnergy(-4);
    EXPECT_EQ(player_->displayEnergy(), 0);
    player_->setDisplayEnergy(40);
    EXPECT_EQ(player_->displayEnergy(), 12);

    // Every display write of the currencies asks for the achievement check.
    EXPECT_NE(std::find(services_->calls.begin(), services_->calls.end(), "achievement:70"), services_->calls.end());
    EXPECT_NE(std::find(services_->calls.begin(), services_->calls.end(), "achievement:60"), services_->calls.end());
}

TEST_F(UserInfoTest, LevelComesFromTheScheduleAndIsKeptPerRecord) {
    context().setLevelSchedule(Array::mutableWith({100, 250, 500}));
    struct Case {
        int64_t experience, level;
        int32_t maxExperience;
    };
    const Case cases[] = {{0, 1, 100}, {99, 1, 100}, {100, 2, 250}, {249, 2, 250}, {250, 3, 500}, {499, 3, 500}, {500, 4, -1}, {9000, 4, -1}};
    for (const Case& c : cases) {
        player_->setExperience(c.experience);
        EXPECT_EQ(player_->level(), c.level) << c.experience;
        EXPECT_EQ(player_->maxExperience(), c.maxExperience) << c.experience;
    }

    // The level is kept until the experience changes, even when the schedule changes.
    player_->setExperience(120);
    EXPECT_EQ(player_->level(), 2);
    context().setLevelSchedule(Array::mutableWith({1000}));
    EXPECT_EQ(player_->level(), 2);
    player_->setExperience(121);
    EXPECT_EQ(player_->level(), 1);

    // Another record's level does not change this one's.
    Ref<UserInfoBase> other = make<UserInfoBase>();
    other->setExperience(5000);
    EXPECT_EQ(other->level(), 2);
    EXPECT_EQ(player_->level(), 1);
}

TEST_F(UserInfoTest, AddingEnergyRespectsTheMaximum) {
    energyWithMaximum(20, 0);
    player_->setEnergy(18, true);
    EXPECT_EQ(player_->addToEnergy(5), 20);
    EXPECT_EQ(player_->addToEnergy(5, true, true), 25);
    player_->setEnergy(23, true);
    EXPECT_EQ(player_->addToEnergy(-3), 20);
    EXPECT_EQ(player_->displayEnergy(), 20);
    EXPECT_EQ(player_->energyNextUpdateInSeconds(), -1);
}

TEST_F(UserInfoTest, EnergyRegeneratesByWholePeriodsAndKeepsThePartPeriod) {
    energyWithMaximum(20, 300);
    player_->setEnergy(10, true);
    player_->setEnergyLastCheckpoint(1000 - 650);
    EXPECT_EQ(player_->energy(), 12);
    EXPECT_EQ(player_->energyLastCheckpoint(), 1000 - 50);
    EXPECT_EQ(player_->displayEnergy(), 12);
    EXPECT_EQ(player_->energyNextUpdateInSeconds(), 250);

    clock_->advance(250);
    EXPECT_EQ(player_->energy(), 13);
    EXPECT_EQ(player_->energyLastCheckpoint(), 1250);
}

TEST_F(UserInfoTest, EnergyAtTheMaximumStaysThereAndItsCheckpointFollowsNow) {
    energyWithMaximum(20, 300);
    player_->setEnergy(20, true);
    player_->setEnergyLastCheckpoint(100);
    clock_->advance(5000);
    EXPECT_EQ(player_->energy(), 20);
    EXPECT_EQ(player_->energyLastCheckpoint(), 6000);

    // Reaching the maximum drops the part period already run.
    player_->setEnergy(19, true);
    player_->setEnergyLastCheckpoint(6000 - 400);
    EXPECT_EQ(player_->energy(), 20);
    EXPECT_EQ(player_->energyLastCheckpoint(), 6000);
}

TEST_F(UserInfoTest, EnergyDoesNotRegenerateWithoutARecoveryTime) {
    energyWithMaximum(20, 0);
    player_->setEnergy(3, true);
    player_->setEnergyLastCheckpoint(10);
    clock_->advance(100000);
    EXPECT_EQ(player_->energy(), 3);
    EXPECT_EQ(player_->energyLastCheckpoint(), 101000);
}

TEST_F(UserInfoTest, MaximumEnergyComesFromTheScheduleOrTheStoredBonus) {
    constants_->setDefaultMaxEnergy(20);
    constants_->setMaxEnergyLevelIncrement(2);
    context().setLevelSchedule(Array::mutableWith({100}));
    player_->setExperience(150);  // level 2
    player_->setMaxEnergy(5);
    EXPECT_EQ(player_->maxEnergy(), 5 + 2 * 2 + 20);
    player_->addToMaxEnergy(1);
    EXPECT_EQ(player_->maxEnergy(), 30);
    EXPECT_EQ(player_->nextEnergyIncreaseLevel(), -1);

    context().setEnergySchedule(Dictionary::mutableWith({{"1", 3}, {"2", 7}, {"5", 9}}));
    EXPECT_EQ(player_->maxEnergy(), 7 + 4 + 20);
    EXPECT_EQ(player_->nextEnergyIncreaseLevel(), 5);
}

TEST_F(UserInfoTest, UnstoringTakesExactlyWhatIsStored) {
    services_->addItem(501, 500);
    store(500, 3);
    EXPECT_FALSE(player_->unstoreItem(501, 4));
    EXPECT_EQ(storedCount(500), 3);
    EXPECT_TRUE(player_->unstoreItem(501, 2));
    EXPECT_EQ(storedCount(500), 1);
    EXPECT_TRUE(player_->unstoreItem(501));
    EXPECT_EQ(storedCount(500), -1);  // the entry is gone
    EXPECT_FALSE(player_->unstoreItem(501));
    EXPECT_FALSE(player_->unstoreItem(999));  // no definition

    services_->addItem(600, 0);  // no unrotated id
    store(0, 5);
    EXPECT_FALSE(player_->unstoreItem(600));
}

TEST_F(UserInfoTest, SpendingRequirementsUnstoresEachTimesTheCount) {
    services_->addItem(11, 11);
    services_->addItem(12, 12);
    store(11, 10);
    store(12, 10);
    Ref<TestItem> craft = services_->addItem(900, 900);
    craft->setItemRequirements(Dictionary::with({{"11", 2}, {"12", "3"}}));
    player_->spendItemRequirements(*craft, 3);
    EXPECT_EQ(storedCount(11), 4);
    EXPECT_EQ(storedCount(12), 1);
}

TEST_F(UserInfoTest, UsingAPowerUpAppliesUnstoresAndRecordsIt) {
    Ref<TestItem> boost = services_->addItem(70, 70, true);
    boost->setRewardType(12);
    boost->setRewardValue(4);
    services_->addItem(71, 71, false);
    store(70, 2);
    store(71, 1);
    player_->setChangeEventVersion(9);

    EXPECT_EQ(player_->countPowerUpItemOfType(4), 2);
    EXPECT_TRUE(player_->hasPowerUpItemOfType(4));
    EXPECT_FALSE(player_->hasPowerUpItemOfType(5));
    EXPECT_FALSE(player_->useItemFromInventory(71));  // not a power-up

    EXPECT_TRUE(player_->useItemFromInventory(70));
    EXPECT_EQ(storedCount(70), 1);
    ASSERT_EQ(context().changeEvents()->count(), 1u);
    Ref<UseItemChangeEvent> event = (*context().changeEvents())[0].as<UseItemChangeEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->itemId, 70);
    EXPECT_EQ(event->version, 10);
    EXPECT_EQ(event->time, 1000);

    services_->powerUpApplies = false;
    EXPECT_FALSE(player_->useItemFromInventory(70));
    EXPECT_EQ(storedCount(70), 1);
    EXPECT_EQ(context().changeEvents()->count(), 1u);
}

TEST_F(UserInfoTest, SmallRulesOfTheRecord) {
    constants_->setDefaultAvatar("default.png");
    EXPECT_EQ(player_->avatar(), "default.png");
    EXPECT_FALSE(player_->isAvatarSet());
    player_->setAvatar("mine.png");
    EXPECT_EQ(player_->avatar(), "mine.png");

    player_->unlockItem(5);
    EXPECT_TRUE(player_->isItemUnlocked(5));
    player_->unlockItem(6);  // the lookup set follows
    EXPECT_TRUE(player_->isItemUnlocked(6));
    player_->setUnlockedItemIds(Array::mutableWith({7}));
    EXPECT_FALSE(player_->isItemUnlocked(5));
    EXPECT_TRUE(player_->isItemUnlocked(7));

    player_->addToSkillScore(5, 3);
    player_->addToSkillScore(4, 3);
    Ref<Dictionary> skill = player_->savedState()->dictionaryForKey("skills")->dictionaryForKey("3");
    EXPECT_EQ(skill->intForKey("score"), 9);
    EXPECT_EQ(skill->intForKey("level"), 1);

    context().setLevelSchedule(Array::mutableWith({10}));
    player_->setExperience(0);
    EXPECT_FALSE(player_->canStartPendingDownloadWithLevel(2));
    EXPECT_TRUE(player_->canStartPendingDownloadWithLevel(3));
    EXPECT_FALSE(player_->canStartPendingDownloadWithLevel(0));
}

TEST_F(UserInfoTest, TimeUnitsRoundTowardZero) {
    Ref<Dictionary> t = UserInfoBase::timeUnitBetweenTime(1000, 350, 300);
    EXPECT_EQ(t->longLongForKey("units"), 2);
    EXPECT_EQ(t->longLongForKey("remainder"), 50);
    t = UserInfoBase::timeUnitBetweenTime(350, 1000, 300);
    EXPECT_EQ(t->longLongForKey("units"), -2);
    EXPECT_EQ(t->longLongForKey("remainder"), -50);
    t = UserInfoBase::timeUnitBetweenTime(1000, 350, 0);
    EXPECT_EQ(t->longLongForKey("units"), 0);
    EXPECT_EQ(t->longLongForKey("remainder"), 650);
}

}  // namespace
