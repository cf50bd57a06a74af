#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"

namespace {

std::vector<int32_t> ids(const Ref<Array>& items) {
    std::vector<int32_t> list;
    if (items) {
        for (const Value& item : *items) list.push_back(item.ptr<ItemBase>()->id());
    }
    return list;
}

class ItemBaseTest : public ItemsTest {};

// Loot tables by id, as the loot manager finds them.
struct LootTables : LootManagerBase {
    using LootManagerBase::lootNamed;
};

// The held and the lent look-up answer the same definition.
Ref<ItemBase> found(int64_t id) {
    Ref<ItemBase> held = ItemBase::loadById(id);
    EXPECT_EQ(ItemBase::definitionById(id), held.get()) << "id " << id;
    return held;
}

TEST_F(ItemBaseTest, LoadByIdReadsTheItemMapOnceItHoldsAnything) {
    Ref<ItemBase> inData = addItem(10);
    EXPECT_EQ(found(10), inData);
    EXPECT_FALSE(found(11));

    Ref<ItemBase> mapped = make<ItemBase>();
    mapped->setId(11);
    services_->itemMap[11] = mapped;
    EXPECT_EQ(found(11), mapped);
    EXPECT_FALSE(found(10));  // only in the game data

    // Objects that are not definitions are not answered as definitions.
    services_->itemMap.clear();
    context().items()->setObject(Value(Dictionary::dictionary()), "12");
    EXPECT_FALSE(found(12));
    EXPECT_EQ(ItemBase::unrotatedItemIdForItemId(12), 0);
}

// Look-ups by id answer what the game data hold right now: changed in place or replaced.
TEST_F(ItemBaseTest, LoadByIdFollowsTheGameDataThroughChangesAndReplacement) {
    Ref<ItemBase> first = addItem(20);
    EXPECT_EQ(found(20), first);
    Ref<ItemBase> patched = make<ItemBase>();
    patched->setId(20);
    context().items()->setObject(Value(patched), "20");  // a patch replaces one definition
    EXPECT_EQ(found(20), patched);
    context().items()->removeObjectForKey("20");
    EXPECT_FALSE(found(20));

    // Only the ids' plain decimal texts name them, as a look-up of the text would.
    Ref<ItemBase> other = make<ItemBase>();
    for (const Value& key : {Value("021"), Value("+21"), Value(21)}) context().items()->setObject(Value(other), key);
    EXPECT_FALSE(found(21));

    Ref<ItemBase> fresh = make<ItemBase>();
    context().setItems(Dictionary::mutableWith({{"20", Value(fresh)}}));  // new game data
    EXPECT_EQ(found(20), fresh);
}

// What the look-ups by id of items, crafts and loot hand out is held: it outlives the game
// data that named it, and nothing keeps a definition the data dropped once it is let go.
TEST_F(ItemBaseTest, DefinitionsLookedUpLiveWhileHeldOnly) {
    struct Kind {
        const char* name;
        std::function<Ref<Object>(int32_t)> make;
        std::function<void(const Ref<Dictionary>&)> setData;
        std::function<Ref<Object>(int64_t)> load;
    };
    const std::vector<Kind> kinds = {
        {"item", [](int32_t id) { Ref<ItemBase> d = make<ItemBase>(); d->setId(id); return Ref<Object>(d); },
         [this](const Ref<Dictionary>& data) { context().setItems(data); }, [](int64_t id) { return Ref<Object>(ItemBase::loadById(id)); }},
        {"craft", [](int32_t id) { Ref<CraftBase> d = make<CraftBase>(); d->setId(id); return Ref<Object>(d); },
         [this](const Ref<Dictionary>& data) { context().setCrafts(data); }, [](int64_t id) { return Ref<Object>(CraftBase::loadById(id)); }},
        {"loot", [](int32_t id) { Ref<Loot> d = make<Loot>(); d->setId(id); return Ref<Object>(d); },
         [this](const Ref<Dictionary>& data) { context().setLoots(data); },
         [](int64_t id) { return Ref<Object>(LootTables::lootNamed(Value(std::to_string(id)))); }},
    };
    for (const Kind& kind : kinds) {
        WeakRef<Object> held, dropped;
        Ref<Object> kept;
        {
            Ref<Object> seven = kind.make(7), eight = kind.make(8);
            held = seven;
            dropped = eight;
            kind.setData(Dictionary::mutableWith({{"7", Value(seven)}, {"8", Value(eight)}}));
        }
        kept = kind.load(7);
        EXPECT_EQ(kept, held.lock()) << kind.name;
        EXPECT_TRUE(kind.load(8)) << kind.name;

        kind.setData(Dictionary::mutableDictionary());
        EXPECT_FALSE(kind.load(7)) << kind.name;
        EXPECT_TRUE(dropped.expired()) << kind.name;
        EXPECT_EQ(kept, held.lock()) << kind.name;
        kept = nullptr;
        EXPECT_TRUE(held.expired()) << kind.name;
    }
}

TEST_F(ItemBaseTest, RotationsOfASetAndItsUnrotatedId) {
    Ref<ItemBase> plain = addItem(7);
    EXPECT_EQ(plain->unrotatedItemId(), 7);
    EXPECT_EQ(plain->rotation(), 0);
    EXPECT_FALSE(plain->rotations());
    EXPECT_FALSE(plain->rotatedItem());
    EXPECT_FALSE(plain->isRotatable());

    for (int id : {1105, 1205, 1305, 1405}) addItem(id, 1000, 1105);
    Ref<ItemBase> turned = ItemBase::loadById(1305);
    EXPECT_EQ(turned->unrotatedItemId(), 1105);
    EXPECT_EQ(turned->rotation(), 2);
    EXPECT_EQ(turned->rotatedItemId(3), 1405);
    EXPECT_EQ(turned->unrotatedItemIdString(), "1105");
    EXPECT_EQ(turned->idString(), "1305");
    EXPECT_EQ(ids(turned->rotations()), (std::vector<int32_t>{1105, 1205, 1305, 1405}));
    EXPECT_EQ(turned->rotatedItem()->id(), 1405);
    EXPECT_EQ(ItemBase::loadById(1405)->rotatedItem()->id(), 1105);  // the last turns to the first
    EXPECT_TRUE(turned->isRotatable());
    EXPECT_EQ(ItemBase::rotationStrings()->componentsJoinedByString(","), "SW,SE,NE,NW");

    // No turning during the tutorial.
    registerService("TutorialHelper")->inTutorial = true;
    EXPECT_FALSE(turned->isRotatable());
}

TEST_F(ItemBaseTest, ColourVariationsComeInTextOrderOfTheirIds) {
    addItem(1000, 1000, 1000);
    addItem(900, 1000, 900);
    addItem(1100, 1000, 900);  // a turn of 900, not a variation
    addItem(200, 200, 200);
    EXPECT_EQ(ids(ItemBase::loadById(900)->variations()), (std::vector<int32_t>{1000, 900}));
    EXPECT_TRUE(ItemBase::loadById(900)->hasVariations());
    EXPECT_FALSE(ItemBase::loadById(200)->hasVariations());
    EXPECT_FALSE(addItem(5)->variations());
}

TEST_F(ItemBaseTest, EqualityAndOrderFollowTheId) {
    Ref<ItemBase> a = addItem(5);
    Ref<ItemBase> copy = make<ItemBase>();
    copy->setId(5);
    EXPECT_TRUE(a->isEqual(copy.get()));
    EXPECT_FALSE(a->isEqual(addItem(6).get()));
    EXPECT_FALSE(a->isEqual(Dictionary::dictionary().get()));
    EXPECT_EQ(a->compareById(*ItemBase::loadById(6)), -1);
    EXPECT_EQ(a->compareById(*copy), 0);
    EXPECT_EQ(ItemBase::loadById(6)->compareById(*a), 1);
}

TEST_F(ItemBaseTest, RotatedDefinitionsShareTheUnrotatedParts) {
    Ref<ItemBase> unrotated = addItem(1105, 1000, 1105);
    unrotated->setParts(Dictionary::mutableWith({{"22", Dictionary::with({{"quantity", 3}})}}));
    Ref<ItemBase> turned = addItem(1205, 1000, 1105);
    turned->setParts(Dictionary::mutableDictionary());
    EXPECT_EQ(turned->parts(), unrotated->parts());
    EXPECT_TRUE(turned->isConstructable());
    EXPECT_EQ(turned->addToWorldExperience(), 0);
    // A turn whose unrotated definition is missing has no parts.
    EXPECT_FALSE(addItem(1305, 1000, 1999)->parts());
}

TEST_F(ItemBaseTest, UnlockingIsPaidForInFullOrNotAtAll) {
    Ref<ItemBase> item = addItem(1105, 1000, 1105);
    item->setMinLevel(10);
    item->setUnlockFp(25);
    setLevel(5);
    player_->setFavorAmount(24);
    EXPECT_FALSE(item->isUnlocked());
    EXPECT_FALSE(item->tryUnlock());
    EXPECT_EQ(player_->favorAmount(), 24);
    EXPECT_FALSE(context().changeEvents());

    player_->setFavorAmount(25);
    boards_->achievements.clear();
    EXPECT_TRUE(item->tryUnlock());
    EXPECT_EQ(player_->favorAmount(), 0);
    EXPECT_EQ(player_->totalSpentFavorPoints(), 25);
    ASSERT_FALSE(boards_->achievements.empty());
    EXPECT_EQ(boards_->achievements.back(), 60);
    ASSERT_EQ(context().changeEvents()->count(), 1u);
    auto* event = context().changeEvents()->objectAtIndex(0).ptr<UnlockItemChangeEvent>();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->itemId, 1105);
    EXPECT_EQ(event->time, 1400000000);
    EXPECT_TRUE(item->isUnlocked());
    EXPECT_FALSE(item->tryUnlock());

    // Already unlocked (by level here): nothing is spent.
    Ref<ItemBase> reached = addItem(8);
    reached->setMinLevel(5);
    reached->setUnlockFp(1);
    player_->setFavorAmount(10);
    EXPECT_TRUE(reached->isUnlocked());
    EXPECT_FALSE(reached->tryUnlock());
    EXPECT_EQ(player_->favorAmount(), 10);
    EXPECT_EQ(context().changeEvents()->count(), 1u);

    // Items of other reward kinds cannot be bought early and show no unlock price.
    Ref<ItemBase> expansion = addItem(9);
    expansion->setMinLevel(50);
    expansion->setRewardType(1);
    expansion->setUnlockFp(1);
    EXPECT_EQ(expansion->unlockFp(), 0);
    EXPECT_FALSE(expansion->tryUnlock());
    expansion->setRewardType(9);
    EXPECT_EQ(expansion->unlockFp(), 1);
}

TEST_F(ItemBaseTest, AnItemIsUnlockedByItsUnrotatedId) {
    Ref<ItemBase> turned = addItem(1305, 1000, 1105);
    turned->setMinLevel(10);
    player_->unlockItem(Value("1105"));
    EXPECT_TRUE(turned->isUnlocked());
}

TEST_F(ItemBaseTest, TimeLeftCountsUpInTheLargestUnit) {
    useTexts({{"S_BASE_TIME_LEFT", "%u %@"}, {"S_BASE_SEC", "sec"}, {"S_BASE_SECS", "secs"}, {"S_BASE_MIN", "min"},
              {"S_BASE_MINS", "mins"}, {"S_BASE_HOUR", "hour"}, {"S_BASE_HOURS", "hours"}, {"S_BASE_DAY", "day"},
              {"S_BASE_DAYS", "days"}});
    Ref<ItemBase> offer = addItem(1);
    struct Case {
        int32_t left;
        const char* text;
    };
    const Case cases[] = {{1, "1 sec"},     {59, "59 secs"},  {60, "1 min"},     {61, "2 mins"},   {3599, "60 mins"},
                          {3600, "1 hour"}, {3601, "2 hours"}, {86399, "24 hours"}, {86400, "1 day"}, {86401, "2 days"}};
    for (const Case& c : cases) {
        offer->setExpiryTime(1400000000 + c.left);
        EXPECT_EQ(offer->timeLeft(), c.text) << c.left;
    }
    offer->setExpiryTime(1400000000);
    EXPECT_TRUE(offer->timeLeft().isNil());
    offer->setExpiryTime(0);
    EXPECT_TRUE(offer->timeLeft().isNil());
}

TEST_F(ItemBaseTest, FootprintAndSizeLabels) {
    useTexts({{"S_BASE_ONE_BY_ONE", "%dx%d"}, {"S_BASE_ONE_BY_TWO", "%dx%d.%d"}, {"S_BASE_TWO_BY_ONE", "%d.%dx%d"},
              {"S_BASE_TWO_BY_TWO", "%d.%dx%d.%d"}, {"S_BASE_OBJ_BY_OBJ", "%@ by %@"}});
    struct Case {
        int32_t id, width, height;
        const char* cursor;
        const char* size;
    };
    const Case cases[] = {
        {10, 180, 120, "1.5x1", "1 by 1"},     {11, 60, 60, "0.5x0.5", "_5 by _5"}, {12, 240, 240, "2x2", "2 by 2"},
        {13, 120, 150, "1x1.25", "1 by 1"},    {14, 200, 120, "1.66x1", "1 by 1"},  {15, 60, 240, "0.5x2", "_5 by 2"},
        {2, 360, 60, "1x1", "3 by _5"},
    };
    for (const Case& c : cases) {
        Ref<ItemBase> item = addItem(c.id);
        item->setWidth(c.width);
        item->setHeight(c.height);
        EXPECT_EQ(item->cursorKey(), c.cursor) << c.id;
        EXPECT_EQ(item->sizeString(), c.size) << c.id;
    }
    // Made once and kept.
    Ref<ItemBase> kept = ItemBase::loadById(10);
    kept->setWidth(120);
    EXPECT_EQ(kept->cursorKey(), "1.5x1");
}

TEST_F(ItemBaseTest, ExperienceSplitOfTheFramework) {
    Ref<ItemBase> item = addItem(1);
    item->setExperience(10);
    EXPECT_EQ(item->preparationExperience(), 0);
    EXPECT_EQ(item->addToWorldExperience(), 10);
    EXPECT_EQ(item->netFinishExperience()->intAtIndex(0), 10);

    item->setPreparationStages(Array::with({Value(Dictionary::dictionary()), Value(Dictionary::with({{"postPreparation", true}}))}));
    EXPECT_EQ(item->preprocessingStageCount(), 1);
    EXPECT_EQ(item->preparationExperience(), 3);
    EXPECT_EQ(item->addToWorldExperience(), 3);
    ASSERT_EQ(item->netFinishExperience()->count(), 1u);
    EXPECT_EQ(item->netFinishExperience()->intAtIndex(0), 4);
}

TEST_F(ItemBaseTest, PricesIncomeAndInfoValues) {
    Ref<ItemBase> item = addItem(1);
    item->setCost(500);
    EXPECT_EQ(item->itemCost(), 500);
    EXPECT_EQ(item->costLabel(), "coins_xsmall.png");
    item->setFavorCost(20);
    EXPECT_EQ(item->itemCost(), 20);
    EXPECT_EQ(item->costLabel(), "gem_xsmall.png");
    addItem(2)->setCost(77);
    EXPECT_EQ(item->getCostForAction(2), 500);
    EXPECT_EQ(item->getCostForAction(9), 77);
    EXPECT_EQ(item->getCostForAction(3), 0);
    EXPECT_EQ(item->getFavorCostForAction(7), 20);
    EXPECT_EQ(item->getFavorCostForAction(1), 0);

    item->setIncome(40);
    EXPECT_EQ(item->adjustedIncome(), 40.0f);

    EXPECT_EQ(item->preSaleCost(), 0);
    EXPECT_FALSE(item->isBundleItem());
    EXPECT_FALSE(item->bundleItemLootIds());
    item->setInfo(Dictionary::mutableWith({{"preSaleCost", 90}, {"product_id", "gems.small"}, {"pack", Value::null()},
                                           {"bundleItem", Dictionary::with({{"lootIds", Array::with({3, 4})}})}}));
    EXPECT_EQ(item->preSaleCost(), 90);
    EXPECT_EQ(item->productId(), "gems.small");
    EXPECT_TRUE(item->isPack());
    EXPECT_EQ(item->bundleItemLootIds()->count(), 2u);
    EXPECT_EQ(item->getPackString(3), "x3");
    EXPECT_EQ(item->marketThumbnailImageUrl(), "items/");
    item->setImagePath("a.png");
    EXPECT_EQ(item->marketThumbnailImageUrl(), "items/a.png");

    services_->storage[1105] = 4;
    EXPECT_EQ(addItem(1205, 1000, 1105)->numInStorage(), 4);
}

TEST_F(ItemBaseTest, FlagsAndTheTutorialRuleForStoring) {
    Ref<ItemBase> item = addItem(1);
    item->setFlags(0x8 | 0x800 | 0x800000);
    EXPECT_TRUE(item->isStorable());
    EXPECT_TRUE(item->isVirtual());
    EXPECT_FALSE(item->isSellable());
    EXPECT_TRUE(item->isMovable());
    EXPECT_FALSE(item->isLoot());
    registerService("TutorialHelper")->inTutorial = true;
    EXPECT_FALSE(item->isStorable());
    EXPECT_FALSE(item->isUnlockable());
}

TEST_F(ItemBaseTest, DisplayOrderPutsUnlockedThenFrontItemsFirst) {
    Ref<ItemBase> a = addItem(1);
    Ref<ItemBase> b = addItem(2);
    a->setDisplayOrder(5);
    b->setDisplayOrder(3);
    EXPECT_EQ(a->compareDisplayOrder(*b), 1);
    EXPECT_EQ(b->compareDisplayOrder(*a), -1);

    b->setMoveToFront(false);
    a->setMoveToFront(true);
    constants_->setMoveCurrentLevelItemsToTheFront(true);
    constants_->setMinLevelToMoveItemsToTheFront(3);
    setLevel(2);
    EXPECT_EQ(a->compareDisplayOrder(*b), 1);
    setLevel(3);
    EXPECT_EQ(a->compareDisplayOrder(*b), -1);

    // Both above the player's level: the one bought early comes first.
    a->setMinLevel(10);
    b->setMinLevel(10);
    player_->unlockItem(Value("2"));
    EXPECT_EQ(a->compareDisplayOrder(*b), 1);
}

TEST_F(ItemBaseTest, TextureNamesSkipEmptyEntriesAndAreKept) {
    Ref<ItemBase> item = addItem(1);
    item->setItemView(Dictionary::mutableWith({{"textures", Array::with({"a.pvr", "empty", "b.pvr"})},
                                               {"haloTextures", Array::with({"h.pvr"})},
                                               {"witheredTexture", "w.pvr"}, {"groundTexture", "empty"},
                                               {"seedGroundTexture", "s.pvr"}, {"ownsTexture", true}, {"offsetY", 1.5}}));
    EXPECT_EQ(item->offset().y, 1.5f);
    std::vector<std::string> names;
    for (const Value& name : *item) names.push_back(name.string().str());
    EXPECT_EQ(names, (std::vector<std::string>{"a.pvr", "b.pvr", "h.pvr", "s.pvr", "w.pvr"}));
    item->itemView()->removeAllObjects();
    EXPECT_EQ(item->textureNames()->count(), 5u);
    EXPECT_FALSE(item->ownsTexture());
    EXPECT_EQ(item->offset().y, 1.5f);  // read once, before the change
    EXPECT_EQ(item->offsetDetail(), 0.0f);  // read each time
    EXPECT_EQ(addItem(3)->textureNames()->count(), 0u);
}

TEST_F(ItemBaseTest, ListsByCategoryAndLevel) {
    Ref<ItemBase> a = addItem(1);
    a->setCategory(3);
    a->setSubcategory(2);
    a->setMinLevel(4);
    Ref<ItemBase> b = addItem(2);
    b->setCategory(3);
    b->setMinLevel(4);
    b->setFlags(0x4);
    Ref<ItemBase> c = addItem(3);
    c->setCategory(5);
    c->setMinLevel(4);
    c->setFavorCost(1);
    EXPECT_EQ(ids(ItemBase::loadItemsWithCategory(3)), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ids(ItemBase::loadItemsWithCategory(3, 2)), (std::vector<int32_t>{1}));
    EXPECT_TRUE(ItemBase::loadItemsAtLevel(4)->isEmpty());  // no market screen
    showMarket();
    EXPECT_EQ(ids(ItemBase::loadItemsAtLevel(4)), (std::vector<int32_t>{1}));
}

}  // namespace
