#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Items/Item.h"

namespace {

class ItemTest : public ItemsTest {
protected:
    Ref<RootGameContext> makeContext() override { return make<GameContext>(); }

    Ref<Item> item(int32_t id, int32_t category, int32_t subcategory = 0, std::initializer_list<const char*> infoKeys = {}) {
        Ref<Item> made = addItem<Item>(id);
        made->setCategory(category);
        made->setSubcategory(subcategory);
        Ref<Dictionary> info = Dictionary::mutableDictionary();
        for (const char* key : infoKeys) info->setObject(Value(1), key);
        made->setInfo(info);
        return made;
    }
    GameContext& game() { return static_cast<GameContext&>(context()); }
};

std::vector<int32_t> ids(const Ref<Array>& items) {
    std::vector<int32_t> list;
    for (const Value& item : *items) list.push_back(item.ptr<ItemBase>()->id());
    return list;
}

TEST_F(ItemTest, TypePredicatesByCodeInfoAndId) {
    struct Case {
        int32_t category, subcategory, subgroup;
        std::initializer_list<const char*> info;
        const char* predicate;
        bool expected;
    };
    const Case cases[] = {
        {1, 0, 0, {}, "isAnimal", true},
        {1, 0, 0, {}, "isOnBoardItem", true},
        {3, 2, 0, {}, "isFactory", true},
        {3, 2, 0, {}, "isFarm", true},
        {3, 6, 0, {}, "isRoost", true},
        {3, 7, 0, {}, "isMetamorphosisCave", true},
        {3, 7, 3024, {}, "isMetamorphosisCave", false},
        {3, 13, 0, {"craft"}, "isAdventureBuilding", true},
        {3, 13, 0, {"craft"}, "isRegularCraftShop", false},
        {3, 13, 0, {}, "isAdventureBuilding", false},
        {3, 1, 0, {"craft", "isFireMill"}, "isFireMill", true},
        {3, 0, 0, {"isSilo", "isFireCrucible"}, "isRegularSilo", false},
        {3, 0, 0, {"isSilo"}, "isRegularSilo", true},
        {4, 0, 0, {"isArena"}, "isArena", false},
        {3, 0, 0, {"isTournamentArena"}, "isArenaBuilding", true},
        {3, 0, 0, {"isTournamentArena"}, "isArena", false},
        {12, 1, 0, {}, "isCrop", true},
        {12, 2, 0, {}, "isSuperFoodCrop", true},
        {12, 2, 0, {}, "isCrop", false},
        {22, 2, 0, {}, "isCraftable", false},
        {22, 1, 0, {}, "isCraftable", true},
        {22, 1, 0, {}, "isConstructablePart", true},
        {5, 0, 0, {}, "isStamp", true},
        {8, 0, 0, {}, "updatesFrame", false},
        {1, 0, 0, {}, "updatesFrame", true},
    };
    int32_t id = 1;
    for (const Case& c : cases) {
        Ref<Item> made = item(id++, c.category, c.subcategory, c.info);
        made->setSubgroup(c.subgroup);
        EXPECT_EQ(performSelector(made.get(), c.predicate).boolValue(), c.expected)
            << c.predicate << " of " << c.category << "/" << c.subcategory;
    }
    EXPECT_TRUE(item(3043, 3)->isPortal());
    EXPECT_TRUE(item(3058, 3)->isMine());
    EXPECT_TRUE(item(2090, 1)->isGMD());
    EXPECT_TRUE(item(4061, 4)->isGMDHabitat());
    EXPECT_TRUE(CreatureItem::isExpansionItem(96));
    EXPECT_FALSE(ItemBase::isExpansionItem(96));

    Ref<Item> foliage = item(900, 8);
    EXPECT_FALSE(foliage->isMovable());
    Ref<Item> reward = item(901, 1);
    reward->setFlags(0x4);
    EXPECT_TRUE(reward->isRewardAnimal());
    // A ground tile is an item the data puts in the ground layer.
    Ref<Item> tile = item(902, 2);
    EXPECT_FALSE(tile->isGroundTile());
    tile->setFlags(0x80000);
    EXPECT_TRUE(tile->isGroundTile());
}

TEST_F(ItemTest, BuildingsArePricedByHowManyTheBoardHolds) {
    Ref<Item> roost = item(3100, 3, 6);
    roost->setCost(500);
    game().setRoostCostMap(Dictionary::with(
        {{"1", Dictionary::with({{"3", Dictionary::with({{"cost", 900}})}, {"4", Dictionary::with({{"favorCost", 12}})}})}}));
    services_->itemsOnBoard["isRoost"] = 2;
    EXPECT_EQ(roost->itemSelector(), "isRoost");
    EXPECT_EQ(roost->itemCostDictionary()->intForKey("cost"), 900);
    EXPECT_EQ(roost->itemCoinCost(), 900);
    EXPECT_EQ(roost->itemCost(), 900);
    EXPECT_EQ(roost->getCostForAction(2), 900);
    EXPECT_EQ(roost->costLabel(), "coins_xsmall.png");

    services_->itemsOnBoard["isRoost"] = 3;
    EXPECT_EQ(roost->itemFavorCost(), 12);
    EXPECT_EQ(roost->itemCost(), 12);
    EXPECT_EQ(roost->getFavorCostForAction(9), 12);
    EXPECT_EQ(roost->costLabel(), "gem_xsmall.png");

    // More than the schedule lists, or another board: the item's own prices.
    services_->itemsOnBoard["isRoost"] = 9;
    EXPECT_FALSE(roost->itemCostDictionary());
    EXPECT_EQ(roost->itemCost(), 500);
    services_->itemsOnBoard["isRoost"] = 2;
    boards_->version = 2;
    EXPECT_EQ(roost->itemCost(), 500);
}

TEST_F(ItemTest, ScheduleEntriesWithoutPricesFallBackToTheItems) {
    Ref<Item> shop = item(3200, 3, 1, {"craft"});
    shop->setCost(500);
    context().setCraftShopCostArray(Dictionary::mutableWith({{"1", Dictionary::with({{"cost", 0}, {"favorCost", 0}})}}));
    EXPECT_EQ(shop->itemSelector(), "isRegularCraftShop");
    EXPECT_EQ(shop->itemCost(), 500);
    EXPECT_EQ(shop->costLabel(), "coins_xsmall.png");
    shop->setFavorCost(20);
    EXPECT_EQ(shop->itemCost(), 20);

    Ref<Item> cave = item(3300, 3, 7);
    cave->setSubgroup(3024);
    game().setMetamorphosisCaveCostMap(Dictionary::with({{"1", Dictionary::with({{"1", Dictionary::with({{"cost", 5}})}})}}));
    EXPECT_FALSE(cave->itemCostSchedule());
    EXPECT_TRUE(cave->limitKey().isNil());
    cave->setSubgroup(0);
    EXPECT_EQ(cave->limitKey(), "metamorphosisCaveLimit");
    EXPECT_EQ(cave->itemCoinCost(), 5);
}

TEST_F(ItemTest, LimitKeysByKind) {
    struct Case {
        int32_t category, subcategory;
        std::initializer_list<const char*> info;
        const char* key;
    };
    const Case cases[] = {{3, 0, {}, nullptr},               {3, 2, {}, "farmLimitMap"},      {4, 0, {}, "habitatLimitMap"},
                          {3, 6, {}, "roostLimit"},          {3, 5, {}, "breedingCaveLimit"}, {3, 1, {"craft"}, "craftShopLimit"},
                          {3, 13, {"craft"}, nullptr},       {3, 0, {"isTradeShop"}, "tradeShopLimit"},
                          {3, 11, {}, "storageCaveLimit"},   {5, 0, {}, nullptr}};
    int32_t id = 1;
    for (const Case& c : cases) {
        Ref<Item> made = item(id++, c.category, c.subcategory, c.info);
        EXPECT_EQ(made->limitKey(), c.key ? String(c.key) : String()) << id;
    }
    // A gem tree yields premium currency.
    Ref<Item> tree = item(50, 3);
    tree->info()->setInt(4, "favor_income");
    EXPECT_EQ(tree->limitKey(), "gemTreeLimit");
    EXPECT_EQ(tree->adjustedIncome(), 4.0f);
}

TEST_F(ItemTest, DiscountsRoundDownToFives) {
    Ref<Item> offer = item(1, 5);
    EXPECT_EQ(offer->discountPercentage(), 0);
    offer->info()->setInt(100, "preSaleCost");
    for (auto [favor, percent] : {std::pair{63, 35}, {100, 0}, {50, 50}, {1, 95}, {104, -5}}) {
        offer->setFavorCost(favor);
        EXPECT_EQ(offer->discountPercentage(), percent) << favor;
    }
    offer->info()->setInt(12, "discount");
    EXPECT_EQ(offer->discountPercentage(), 12);
}

TEST_F(ItemTest, ExperienceIsSplitOverPreparationStages) {
    Ref<Item> crop = item(1, 12, 1);
    crop->setExperience(100);
    EXPECT_EQ(crop->addToWorldExperience(), 100);
    EXPECT_EQ(crop->netFinishExperience()->componentsJoinedByString(","), "100");
    crop->setPreparationStages(Array::with({Value(Dictionary::dictionary())}));
    EXPECT_EQ(crop->preparationExperience(), 33);
    EXPECT_EQ(crop->addToWorldExperience(), 0);
    EXPECT_EQ(crop->netFinishExperience()->componentsJoinedByString(","), "33,33,34");
    crop->setPreparationStages(Array::with({Value(Dictionary::dictionary()), Value(Dictionary::dictionary()), Value(Dictionary::dictionary())}));
    EXPECT_EQ(crop->netFinishExperience()->componentsJoinedByString(","), "20,20,20");
}

TEST_F(ItemTest, CreatureImagesAndTypeIcons) {
    Ref<Item> animal = item(1, 1);
    animal->setImagePath("x.png");
    animal->setTypes(Array::with({"fire", "water"}));
    EXPECT_EQ(animal->getAdultImagePath(), "x-3.png");
    EXPECT_EQ(animal->getShadowImagePath(), "x-3-shadow.png");
    EXPECT_EQ(animal->typeImages()->componentsJoinedByString(","), "items/type_icon_fire.png,items/type_icon_water.png");
    Ref<Item> building = item(2, 3);
    building->setImagePath("x.png");
    EXPECT_EQ(building->getAdultImagePath(), "x.png");
    EXPECT_EQ(building->getShadowImagePath(), "x-shadow.png");
}

TEST_F(ItemTest, LockedCreatureTypesLockTheirCreaturesAndHabitats) {
    Ref<Object> fire = services_->addCreatureType("fire", false, "Open by Expansion");
    services_->addCreatureType("water", true);
    Ref<Item> animal = item(1, 1);
    animal->setTypes(Array::with({"water", "fire", "unknown"}));
    EXPECT_FALSE(animal->isUnlocked());
    EXPECT_EQ(animal->expansionLockedType(), fire);
    services_->unlockedTypes.insert(fire.get());
    EXPECT_TRUE(animal->isUnlocked());
    EXPECT_FALSE(animal->expansionLockedType());

    services_->unlockedTypes.clear();
    Ref<Item> decoration = item(2, 5);
    decoration->setTypes(Array::with({"fire"}));
    EXPECT_TRUE(decoration->isUnlocked());  // only creatures and habitats have types that lock
    services_->typeInfo[fire.get()] = Dictionary::with({{"action", "quest"}});
    EXPECT_FALSE(animal->expansionLockedType());
}

TEST_F(ItemTest, ValuesReadFromTheRecordAndTheConstants) {
    constants_->setTypeToSubcategoryMap(Dictionary::with({{"fire", 4}}));
    constants_->setSubcategoryToTypeMap(Dictionary::with({{"9", "water"}}));
    constants_->setPartProducingItemTypes(Array::with({"water"}));
    constants_->setFavorProducingColor("gold");
    Ref<Item> animal = item(1, 1, 2);
    EXPECT_EQ(animal->getPrimaryType(), 0);  // no types
    animal->setTypes(Array::with({"fire", "water"}));
    EXPECT_EQ(animal->getPrimaryType(), 4);
    EXPECT_TRUE(animal->hasSubcategory(2));
    EXPECT_TRUE(animal->hasSubcategory(9));
    EXPECT_FALSE(animal->hasSubcategory(8));
    EXPECT_EQ(animal->typeOfPartProducingItem(), "water");
    animal->setCreature(Value(Dictionary::with({{"breedingMaturity", 60}, {"breedingInstantCompleteCost", 4}})));
    EXPECT_EQ(animal->getBreedingMaturity(), 60);
    EXPECT_EQ(animal->getBreedingCompleteCost(), 4);

    Ref<Item> habitat = item(2, 4, 3, {});
    habitat->info()->setInt(77, "part");
    habitat->setTypes(Array::with({"gold"}));
    EXPECT_EQ(habitat->getPrimaryType(), 3);
    EXPECT_EQ(habitat->getPartForHabitat(), 77);
    EXPECT_TRUE(habitat->isFavorProducingItem());
    EXPECT_FALSE(habitat->canWater());

    Ref<Item> building = item(3, 3);
    EXPECT_EQ(building->getMaxPoweredCount(), -1);
    EXPECT_FALSE(building->isPoweredBuilding());
    building->info()->setInt(2, "repowerCount");
    building->info()->setInt(1, "repowerFavorCost");
    building->info()->setObject(Value(Dictionary::with({{"3", 250}})), "capacity");
    EXPECT_EQ(building->getMaxPoweredCount(), 2);
    EXPECT_TRUE(building->isPoweredBuilding());
    EXPECT_EQ(building->getStorageLimit(3), 250);
    EXPECT_EQ(building->getStorageLimit(4), 0);
    building->setBoardVersion(2);
    EXPECT_FALSE(building->isCurrentBoard());
    boards_->version = 2;
    EXPECT_TRUE(building->isCurrentBoard());
    EXPECT_EQ(building->description(), "Item 3: (null)  ver:2  stg:0  mul:0.000000");
}

TEST_F(ItemTest, LevelSchedulesOfTheItemNeedCustomLevels) {
    constants_->setMorphingLevels(Array::with({10, 20}));
    Ref<Item> animal = item(1, 1);
    animal->info()->setObject(Value(Array::with({5, 6})), "morphingLevelSchedule");
    EXPECT_EQ(animal->getMorphingLevels()->componentsJoinedByString(","), "10,20");
    constants_->setCustomLevelEnabled(1);
    EXPECT_EQ(animal->getMorphingLevels()->componentsJoinedByString(","), "5,6");
    animal->info()->setObject(Value(Array::array()), "morphingLevelSchedule");
    EXPECT_EQ(animal->getMorphingLevels()->componentsJoinedByString(","), "10,20");
}

TEST_F(ItemTest, FindingItemsByTypeAndLevel) {
    Ref<Item> turnedRoost = item(3200, 3, 6);
    turnedRoost->setSubgroup(3100);
    Ref<Item> roost = item(3100, 3, 6);
    roost->setSubgroup(3100);
    Ref<Item> otherWorld = item(3101, 3, 6);
    otherWorld->setBoardVersion(2);
    EXPECT_EQ(CreatureItem::itemBySelector("isRoost", 0), roost);
    EXPECT_EQ(CreatureItem::itemBySelector("isRoost", 2), otherWorld);
    EXPECT_FALSE(CreatureItem::itemBySelector("isNoSuchKind", 0));
    EXPECT_FALSE(CreatureItem::itemByCategory(3, 6));  // no market screen to list it
    Ref<TestMarketScreen> market = showMarket();
    EXPECT_EQ(CreatureItem::itemByCategory(3, 6), roost);

    Ref<Item> animal = item(10, 1);
    animal->setMinLevel(4);
    Ref<Item> crop = item(11, 12, 1);
    crop->setMinLevel(4);
    Ref<Item> grown = item(12, 3, 2);
    Ref<Item> elsewhere = item(13, 3, 2);
    elsewhere->setBoardVersion(2);
    constants_->setLimitIncraseTypes(Array::with({12, 13, 404, 10}));
    grown->setBoardVersion(1);
    services_->limitIncreases = {{12, 1}, {13, 1}, {10, 2}};
    animal->setBoardVersion(1);
    EXPECT_EQ(ids(Item::loadItemsAtLevel(4)), (std::vector<int32_t>{10, 12, 10}));
    market->visible = [](const ItemBase& shown) { return shown.id() != 10; };
    EXPECT_EQ(ids(Item::loadItemsAtLevel(4)), (std::vector<int32_t>{12, 10}));
}

TEST_F(ItemTest, TheTutorialStoresFlaggedItemsOnTheSecondWorld) {
    Ref<Item> item3 = item(1, 3);
    item3->setFlags(0x8);
    EXPECT_TRUE(item3->isStorable());
    registerService("TutorialHelper")->inTutorial = true;
    EXPECT_FALSE(item3->isStorable());
    boards_->version = 2;
    EXPECT_TRUE(item3->isStorable());
    item3->setFlags(0);
    EXPECT_FALSE(item3->isStorable());
}

TEST_F(ItemTest, GameDataBecomeItemDefinitions) {
    Value parsed = JsonParser::parseWithString(R"({"type": "Item", "id": 1305, "group": 1000, "subgroup": 1105,
        "name": "Arch", "cost": 5000000000, "info": [], "parts": {"22": {"quantity": 2}}, "itemView": [],
        "types": ["fire"], "creature": {"breedingMaturity": 60}, "metamorphosisMultiplier": 1.5,
        "animationTimings": [0.1, 0.2], "unknownKey": 3})");
    Ref<Item> arch = parsed.as<Item>();
    ASSERT_TRUE(arch);
    EXPECT_EQ(arch->rotation(), 2);
    EXPECT_EQ(arch->cost(), 5000000000LL);
    ASSERT_TRUE(arch->info());
    EXPECT_TRUE(arch->info()->isMutable());
    EXPECT_TRUE(arch->info()->isEmpty());
    EXPECT_TRUE(arch->itemView());
    EXPECT_EQ(arch->getBreedingMaturity(), 60);
    EXPECT_EQ(arch->metamorphosisMultiplier(), 1.5f);
    EXPECT_TRUE(arch->animationTimings().ptr<Array>());
    EXPECT_EQ(arch->types()->count(), 1u);
}

}  // namespace
