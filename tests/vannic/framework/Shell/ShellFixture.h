#pragma once
// A fresh shell for each test: a manual clock, a new game context, new registries, and
// services that record what the context and the player record ask of the game.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/ChangeEvents/ChangeEventServices.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

// The server constants the shell reads, as the server would send them.
#define TEST_CONSTANTS_FIELDS(F)                                                    \
    F(bool, isLootEnabled, setIsLootEnabled)                                        \
    F(bool, isCollectionEnabled, setIsCollectionEnabled)                            \
    F(int32_t, energyIncrement, setEnergyIncrement)                                 \
    F(int32_t, energyRecoveryTime, setEnergyRecoveryTime)                           \
    F(int32_t, defaultMaxEnergy, setDefaultMaxEnergy)                               \
    F(int32_t, maxEnergyLevelIncrement, setMaxEnergyLevelIncrement)                 \
    F(int32_t, minHighEndDevicePerformanceRating, setMinHighEndDevicePerformanceRating) \
    F(Mutable<Dictionary>, devicePerformanceRatings, setDevicePerformanceRatings)   \
    F(bool, shouldSendMemoryWarningChangeEvent, setShouldSendMemoryWarningChangeEvent) \
    F(Ref<Dictionary>, flexiblePNSurfacingTimes, setFlexiblePNSurfacingTimes)       \
    F(String, defaultAvatar, setDefaultAvatar)                                      \
    F(int32_t, liveTournamentId, setLiveTournamentId)

class TestConstants : public ModelObject {
    DECLARE_MODEL(TestConstants, ModelObject, TEST_CONSTANTS_FIELDS)
};

// A stored item and an item definition, as the game's records would carry them.
#define TEST_STORED_ITEM_FIELDS(F) F(int32_t, itemId, setItemId) F(int64_t, count, setCount)
class TestStoredItem : public ModelObject {
    DECLARE_MODEL(TestStoredItem, ModelObject, TEST_STORED_ITEM_FIELDS)
};

#define TEST_ITEM_FIELDS(F)                            \
    F(int32_t, id, setId)                              \
    F(int32_t, unrotatedId, setUnrotatedId)            \
    F(bool, powerUp, setPowerUp)                       \
    F(int32_t, rewardType, setRewardType)              \
    F(int32_t, rewardValue, setRewardValue)            \
    F(Ref<Dictionary>, itemRequirements, setItemRequirements)
class TestItem : public ModelObject {
    DECLARE_MODEL(TestItem, ModelObject, TEST_ITEM_FIELDS)
};

// Answers from a table of items and records every request.
class RecordingGameServices : public GameContextServices {
public:
    std::map<int32_t, Ref<TestItem>> items;
    mutable std::vector<std::string> calls;
    bool powerUpApplies = true;
    String lastMethod;

    Ref<Object> itemWithId(int32_t itemId) const override {
        auto it = items.find(itemId);
        return it == items.end() ? Ref<Object>() : Ref<Object>(it->second);
    }
    int32_t unrotatedItemId(const Object& item) const override { return static_cast<const TestItem&>(item).unrotatedId(); }
    bool isPowerUp(const Object& item) const override { return static_cast<const TestItem&>(item).powerUp(); }
    void setCellsToBoardType(Object& board, int32_t boardType) const override {
        calls.push_back("setCellsToBoardType:" + std::to_string(boardType));
    }
    bool applyPowerUp(const Object& item, int32_t count) const override {
        calls.push_back("applyPowerUp:" + std::to_string(count));
        return powerUpApplies;
    }
    void increaseAchievementRankIfNeeded(int32_t type) const override { calls.push_back("achievement:" + std::to_string(type)); }
    String lastCalledApiMethod() const override { return lastMethod; }

    Ref<TestItem> addItem(int32_t id, int32_t unrotated, bool powerUp = false) {
        Ref<TestItem> item = make<TestItem>();
        item->setId(id);
        item->setUnrotatedId(unrotated);
        item->setPowerUp(powerUp);
        items[id] = item;
        return item;
    }
};

// Change events reach services through the class factory, as in the game.
class FactoryChangeEventServices : public ChangeEventServices {
public:
    Ref<Object> objectWithName(const String& name) const override { return ClassFactory::instance().objectWithName(name); }
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::setCurrent(clock_);
        SingletonSlot<Application>::reset();
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<GameContextServices>::install(services_);
        SingletonSlot<ChangeEventServices>::install(make<FactoryChangeEventServices>());
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        AppDelegateBase::resetDevicePerformanceRating();
    }
    void TearDown() override {
        RunLoop::main().cancelAll();
        SingletonSlot<RootGameContext>::reset();
        SingletonSlot<ChangeEventServices>::reset();
        SingletonSlot<GameContextServices>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<Application>::reset();
        AppDelegateBase::resetDevicePerformanceRating();
        Clock::setCurrent(nullptr);
    }

    GameContextBase& context() { return GameContextBase::instance(); }
    Ref<UserInfoBase> givePlayer() {
        Ref<UserInfoBase> player = make<UserInfoBase>();
        context().setUserInfo(player);
        return player;
    }
    Ref<TestConstants> giveConstants() {
        Ref<TestConstants> constants = make<TestConstants>();
        context().setAppConstants(constants);
        return constants;
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<RecordingGameServices> services_ = make<RecordingGameServices>();
};

// Collects the notifications of one name posted while it lives.
class NotificationLog {
public:
    explicit NotificationLog(const char* name) {
        token_ = NotificationCenter::defaultCenter().observe(name, nullptr, [this](const Notification& n) { posts.push_back(n); });
    }
    std::vector<Notification> posts;

    // The set under the key of the last post, as sorted texts.
    std::vector<std::string> keysOfLast(const char* key) const {
        std::vector<std::string> keys;
        if (posts.empty() || !posts.back().userInfo()) return keys;
        Ref<Set> set = posts.back().userInfo()->objectForKey(key).as<Set>();
        if (!set) return keys;
        for (const auto& entry : *set) keys.push_back(entry.key.stringValue().str());
        std::sort(keys.begin(), keys.end());
        return keys;
    }

private:
    ObserverToken token_;
};
