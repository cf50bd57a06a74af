#pragma once
// A fresh game for each test of items, crafts and loot: a manual clock, a new game
// context with empty game data, the real server constants, a player (id 12345) whose level
// is set by experience, and scriptable services for the board, the board manager, quests
// and rewards. Subclasses may make the context as another class.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/FakeChangeEventServices.h"
#include "tests/test_support/FakeItemServices.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/CraftHelper.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

// A loot manager that keeps each roll it is asked for: the table's id and the hash text.
template <class Manager = LootManagerBase>
class RecordingLootManager : public Manager {
public:
    std::vector<std::pair<int32_t, std::string>> rolls;
    void selectLoot(const Loot& loot, const String& hashString, Dictionary& outLoots, const Dictionary* change) override {
        rolls.emplace_back(loot.id(), hashString.str());
        Manager::selectLoot(loot, hashString, outLoots, change);
    }
};

// Board versions by board object; nothing else.
class BoardVersionServices : public GameContextServices {
public:
    int32_t version = 1;
    int32_t boardVersion(const Object&) const override { return version; }
    mutable std::vector<int32_t> achievements;
    void increaseAchievementRankIfNeeded(int32_t type) const override { achievements.push_back(type); }
};

// A service the game registers by name: answers "isUserInTutorial", "isActiveWorldEvent:"
// (YES for the ids in `active`) and "incomeMultiplierForItemId:".
class AnswerService : public Object {
    DECLARE_CLASS(AnswerService, Object)
public:
    bool inTutorial = false;
    std::set<int32_t> active;
    float multiplier = 0;
    bool isUserInTutorial() { return inTutorial; }
    bool isActiveWorldEvent(int32_t id) { return active.count(id) > 0; }
    float incomeMultiplierForItemId(int32_t) { return multiplier; }
};

// The market screen, page "MarketViewController": lists the items the predicate allows.
class TestMarketScreen : public Object {
    DECLARE_CLASS(TestMarketScreen, Object)
public:
    std::function<bool(const ItemBase&)> visible = [](const ItemBase&) { return true; };
    bool isItemVisible(ItemBase* item) { return item && visible(*item); }
};

// The game screen, page "GameViewController": records the item pop-ups it shows.
class TestGameScreen : public Object {
    DECLARE_CLASS(TestGameScreen, Object)
public:
    std::vector<std::pair<int32_t, int64_t>> popUps;
    void toggleRewardView(int32_t itemId, int64_t quantity) { popUps.emplace_back(itemId, quantity); }
};

class ItemsTest : public ::testing::Test {
protected:
    virtual Ref<RootGameContext> makeContext() { return make<GameContextBase>(); }

    void SetUp() override {
        Clock::setCurrent(clock_);
        SingletonSlot<Application>::reset();
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<ItemServices>::install(services_);
        SingletonSlot<ChangeEventServices>::install(changeEvents_);
        SingletonSlot<GameContextServices>::install(boards_);
        SingletonSlot<RootGameContext>::install(makeContext());
        SingletonSlot<ItemUpgradeHelper>::reset();
        SingletonSlot<CraftHelper>::reset();
        SingletonSlot<LootManagerBase>::reset();

        GameContextBase& game = context();
        game.setItems(Dictionary::mutableDictionary());
        game.setCrafts(Dictionary::mutableDictionary());
        game.setLoots(Dictionary::mutableDictionary());
        game.setItemLoot(Array::mutableArray());
        game.setBoard(make<ModelObject>());
        game.setUserLootTracking(make<UserLootTracking>());
        Ref<Array> schedule = Array::mutableArray();
        for (int threshold = 1; threshold <= 200; ++threshold) schedule->addObject(Value(threshold));
        game.setLevelSchedule(schedule);
        constants_ = make<AppConstants>();
        game.setAppConstants(constants_);
        player_ = make<UserInfoBase>();
        player_->setId(12345);
        game.setUserInfo(player_);
        setLevel(1);
    }

    void TearDown() override {
        setCurrentBundleProvider(nullptr);
        RunLoop::main().cancelAll();
        SingletonSlot<LootManagerBase>::reset();
        SingletonSlot<CraftHelper>::reset();
        SingletonSlot<ItemUpgradeHelper>::reset();
        SingletonSlot<RootGameContext>::reset();
        SingletonSlot<GameContextServices>::reset();
        SingletonSlot<ChangeEventServices>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<CallCenter>::reset();
        SingletonSlot<Application>::reset();
        Clock::setCurrent(nullptr);
    }

    GameContextBase& context() { return GameContextBase::instance(); }

    // The experience schedule has one level per point.
    void setLevel(int64_t level) { player_->setExperience(level - 1); }

    // A definition of the class, kept in the game context's items under its id.
    template <class T = ItemBase>
    Ref<T> addItem(int32_t id, int32_t group = 0, int32_t subgroup = 0) {
        Ref<T> item = make<T>();
        item->setId(id);
        item->setGroup(group);
        item->setSubgroup(subgroup);
        context().items()->setObject(Value(item), Value(std::to_string(id)));
        return item;
    }

    template <class T = CraftBase>
    Ref<T> addCraft(int32_t id, const Ref<Dictionary>& recipe, const Ref<Dictionary>& products) {
        Ref<T> craft = make<T>();
        craft->setId(id);
        craft->setRecipe(recipe);
        craft->setProducts(products);
        context().crafts()->setObject(Value(craft), Value(std::to_string(id)));
        return craft;
    }

    // A loot table of (itemId, quantity, frequency) entries; more keys through `extra`.
    Ref<Loot> addLootTable(int32_t id, std::initializer_list<std::tuple<int, int, int>> entries) {
        Ref<Array> info = Array::mutableArray();
        for (const auto& [itemId, quantity, frequency] : entries)
            info->addObject(Value(Dictionary::mutableWith({{"itemId", itemId}, {"quantity", quantity}, {"frequency", frequency}})));
        Ref<Loot> loot = make<Loot>();
        loot->setId(id);
        loot->setInfo(info);
        context().loots()->setObject(Value(loot), Value(std::to_string(id)));
        return loot;
    }

    Ref<ItemLoot> addRule(int32_t itemId, std::initializer_list<Value> lootIds) {
        Ref<ItemLoot> rule = make<ItemLoot>();
        rule->setItemId(itemId);
        rule->setLootIds(Array::with(lootIds));
        context().itemLoot()->addObject(Value(rule));
        return rule;
    }

    // A service registered under the name ("TutorialHelper", "WorldEventProtocol", ...).
    Ref<AnswerService> registerService(const char* name) {
        Ref<AnswerService> service = make<AnswerService>();
        ClassFactory::instance().setObject(service, name);
        return service;
    }
    Ref<TestMarketScreen> showMarket() {
        Ref<TestMarketScreen> screen = make<TestMarketScreen>();
        CallCenter::registerViewController(screen, "MarketViewController");
        return screen;
    }

    // The game's texts for the "S_" keys the item screens format.
    void useTexts(std::initializer_list<std::pair<const char*, const char*>> texts) {
        Files::createDirectories(texts_ / "en.lproj");
        std::string table;
        for (const auto& [key, text] : texts) table += std::string("\"") + key + "\" = \"" + text + "\";\n";
        Files::writeFileAtomically(texts_ / "en.lproj/Localizable.strings", table.data(), table.size());
        Ref<Bundle> bundle = Bundle::bundleWithPath(texts_.path());
        setCurrentBundleProvider([bundle] { return bundle; });
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1400000000);
    Ref<FakeItemServices> services_ = make<FakeItemServices>();
    Ref<FakeChangeEventServices> changeEvents_ = make<FakeChangeEventServices>();
    Ref<BoardVersionServices> boards_ = make<BoardVersionServices>();
    Ref<AppConstants> constants_;
    Ref<UserInfoBase> player_;
    TempDirectory texts_;
};
