#pragma once
// A fresh game for each board test: a manual clock, a new game context with empty game
// data, the real server constants and configuration, a player of level 3, a recording
// stand-in for the game above the board, and an empty own board of 1200 x 1200 at the
// origin. Items are made with the kinds a test needs.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "tests/test_support/ClassStandIn.h"
#include "base/PAL/AppConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/test_support/FakeBoardServices.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/ChangeEvents/ChangeEvent.h"
#include "vannic/framework/Items/CraftBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemUpgradeHelper.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

// An item whose kinds a test chooses.
class TestItem : public ItemBase {
    DECLARE_CLASS(TestItem, ItemBase)
public:
    enum Kind : unsigned { Factory = 1, Crop = 2, Contract = 4, CraftShop = 8, Animal = 16, Waterable = 32, Door = 64 };
    unsigned kinds = 0;
    bool isFactory() const override { return kinds & Factory; }
    bool isCrop() const override { return kinds & Crop; }
    bool isContract() const override { return kinds & Contract; }
    bool isCraftShop() const override { return kinds & CraftShop; }
    bool isAnimal() const override { return kinds & Animal; }
    bool canWater() const override { return kinds & Waterable; }
    bool isDoor() const override { return kinds & Door; }
    // Experience granted as the last preparation stage ends; nil keeps the item's own split.
    Ref<Array> finishExperience;
    Ref<Array> netFinishExperience() const override {
        return finishExperience ? finishExperience : ItemBase::netFinishExperience();
    }
};

// Stands in for the game's cell class "Cell", so the factories make it.
class TestLeafCell : public CellBase {
    DECLARE_CLASS(TestLeafCell, CellBase)
public:
    TestLeafCell() = default;
    bool canMove() const override { return true; }
    bool canTransitionToItemId(int32_t) const override { return true; }
};

// A board whose own rating measures a test sets.
class RatedBoard : public BoardBase {
    DECLARE_CLASS(RatedBoard, BoardBase)
public:
    Ref<Array> measures;
    Ref<Array> specificRatingParameters() const override { return measures; }
};

// A service the game registers by name: answers "isUserInTutorial".
class TutorialAnswer : public Object {
    DECLARE_CLASS(TutorialAnswer, Object)
public:
    bool inTutorial = true;
    bool isUserInTutorial() { return inTutorial; }
};

// The player record finds items in the game data.
class ItemLookup : public GameContextServices {
public:
    Ref<Object> itemWithId(int32_t itemId) const override { return ItemBase::loadById(itemId); }
    int32_t unrotatedItemId(const Object& item) const override {
        return dynamic_cast<const ItemBase&>(item).unrotatedItemId();
    }
};

class BoardTest : public ::testing::Test {
protected:
    static constexpr int32_t kNow = 100000;

    void SetUp() override {
        Clock::setCurrent(clock_);
        classStandIn<TestLeafCell>("Cell");
        SingletonSlot<ConfigManager>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<BoardServices>::install(services_);
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<ItemUpgradeHelper>::reset();
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        CellBase::resetNextAvailableCellId();

        GameContextBase& game = context();
        game.setItems(Dictionary::mutableDictionary());
        game.setCrafts(Dictionary::mutableDictionary());
        game.setExpansions(Dictionary::mutableDictionary());
        game.setExpansionCostsMap(Dictionary::mutableDictionary());
        game.setBoardRatings(Dictionary::mutableDictionary());
        game.setStoredItems(Dictionary::mutableDictionary());
        Ref<Array> schedule = Array::mutableArray();
        for (int threshold = 1; threshold <= 200; ++threshold) schedule->addObject(Value(threshold));
        game.setLevelSchedule(schedule);
        constants_ = make<AppConstants>();
        game.setAppConstants(constants_);
        player_ = make<UserInfoBase>();
        player_->setId(12345);
        game.setUserInfo(player_);
        setLevel(3);
        board_ = makeBoard<BoardBase>();
        game.setBoard(board_);
    }

    void TearDown() override {
        RunLoop::main().cancelAll();
        SingletonSlot<RootGameContext>::reset();
        SingletonSlot<ItemUpgradeHelper>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<BoardServices>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<ConfigManager>::reset();
        Clock::setCurrent(nullptr);
    }

    GameContextBase& context() { return GameContextBase::instance(); }
    ConfigManager& config() { return ConfigManager::instance(); }
    BoardManagerBase& manager() { return BoardManagerBase::instance(); }

    // The experience schedule has one level per point.
    void setLevel(int64_t level) { player_->setExperience(level - 1); }

    template <class B>
    Ref<B> makeBoard(int32_t x = 0, int32_t z = 0, int32_t width = 1200, int32_t height = 1200) {
        Ref<B> board = make<B>();
        board->setX(x);
        board->setZ(z);
        board->setWidth(width);
        board->setHeight(height);
        return board;
    }

    // A definition in the game context's items under its id; width and height in server units.
    Ref<TestItem> addItem(int32_t id, int32_t width = 120, int32_t height = 120, unsigned kinds = 0) {
        Ref<TestItem> item = make<TestItem>();
        item->setId(id);
        item->setWidth(width);
        item->setHeight(height);
        item->kinds = kinds;
        context().items()->setObject(Value(item), Value(std::to_string(id)));
        return item;
    }

    // A loot table in the game data (made when there is none): (item id, quantity, frequency) a row.
    void addLootTable(int32_t id, std::initializer_list<std::tuple<int, int, int>> entries) {
        if (!context().loots()) context().setLoots(Dictionary::mutableDictionary());
        Ref<Array> info = Array::mutableArray();
        for (const auto& [itemId, quantity, frequency] : entries)
            info->addObject(Value(Dictionary::mutableWith({{"itemId", itemId}, {"quantity", quantity}, {"frequency", frequency}})));
        Ref<Loot> loot = make<Loot>();
        loot->setId(id);
        loot->setInfo(info);
        context().loots()->setObject(Value(loot), Value(std::to_string(id)));
    }

    // A recipe of the maturity whose product is the item.
    Ref<CraftBase> addCraft(int32_t id, int32_t maturity, int32_t productItemId, int32_t fertilizeCost = 0) {
        Ref<CraftBase> craft = make<CraftBase>();
        craft->setId(id);
        craft->setRecipe(Dictionary::mutableWith({{"maturity", maturity}, {"fertilizeCost", fertilizeCost}}));
        craft->setProducts(Dictionary::mutableWith({{"itemId", productItemId}}));
        context().crafts()->setObject(Value(craft), Value(std::to_string(id)));
        return craft;
    }

    // A block of land of the board's version; flags as the server sends them.
    Ref<Expansion> addExpansion(int32_t id, int32_t x, int32_t z, int32_t width, int32_t height, int32_t flags = 0) {
        Ref<Expansion> expansion = make<Expansion>();
        expansion->setId(id);
        expansion->setX(x);
        expansion->setZ(z);
        expansion->setWidth(width);
        expansion->setHeight(height);
        expansion->setFlags(flags);
        expansion->setBoardVersion(1);
        context().expansions()->setObject(Value(expansion), Value(std::to_string(id)));
        return expansion;
    }

    void store(int32_t itemId, int64_t count) {
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(itemId);
        record->setCount(count);
        context().storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
    }

    // A cell on the own board, in server units.
    Ref<CellBase> place(int32_t x, int32_t z, int32_t itemId, int32_t startTime = kNow, int32_t flags = 0) {
        Ref<CellBase> cell = CellBase::cellWithX(x, z, itemId, startTime, flags);
        board_->addCell(cell);
        return cell;
    }

    void setNow(int32_t now) { clock_->set(now); }

    // The records of the change events queued so far, in order.
    std::vector<std::string> changeEventRecords() const {
        std::vector<std::string> out;
        if (Ref<Array> events = GameContextBase::instance().changeEvents())
            for (const Value& event : *events) out.push_back(event.ptr<ChangeEvent>()->csv().str());
        return out;
    }

    Ref<ManualClock> clock_ = make<ManualClock>(kNow);
    Ref<FakeBoardServices> services_ = make<FakeBoardServices>();
    Ref<AppConstants> constants_;
    Ref<UserInfoBase> player_;
    Ref<BoardBase> board_;
};
