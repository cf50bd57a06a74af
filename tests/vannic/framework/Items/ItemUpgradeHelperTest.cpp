#include <gtest/gtest.h>

#include <vector>

#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Items/ItemsFixture.h"

namespace {

// A crop in the framework's terms: a contract.
class TestContract : public ItemBase {
public:
    bool isContract() const override { return true; }
};

std::vector<int> numbers(const Ref<Array>& list) {
    std::vector<int> values;
    for (const Value& value : *list) values.push_back(value.intValue());
    return values;
}

class ItemUpgradeHelperTest : public ItemsTest {
protected:
    Ref<ItemBase> link(int32_t id, int32_t predecessor, bool ownsTexture = false) {
        Ref<ItemBase> item = addItem(id);
        item->setRequirementItemId(predecessor);
        item->setItemView(Dictionary::mutableWith({{"ownsTexture", ownsTexture}}));
        return item;
    }
    ItemUpgradeHelper& helper() { return ItemUpgradeHelper::instance(); }
};

TEST_F(ItemUpgradeHelperTest, AChainOfThreeLinks) {
    Ref<ItemBase> x = link(100, 0);
    Ref<ItemBase> y = link(200, 100);
    Ref<ItemBase> z = link(300, 200);
    for (int32_t id : {100, 200, 300}) EXPECT_EQ(helper().totalUpgradeLevels(id), 3) << id;
    EXPECT_EQ(helper().itemLevel(100), 1);
    EXPECT_EQ(helper().itemLevel(200), 2);
    EXPECT_EQ(helper().itemLevel(300), 3);
    EXPECT_EQ(helper().rootItem(300), x);
    EXPECT_EQ(helper().rootItem(100), x);
    EXPECT_FALSE(helper().upgradedItem(300));
    EXPECT_EQ(helper().upgradedItem(100), y);
    EXPECT_FALSE(helper().baseItem(100));
    EXPECT_EQ(helper().baseItem(300), y);

    EXPECT_EQ(z->upgradeChainBaseItem(), x);
    EXPECT_EQ(x->upgradeChainBaseItem(), x);
    EXPECT_EQ(z->baseItemLevel(), 2);
    z->setMinLevel(5);
    EXPECT_FALSE(y->isUpgradable());  // Z is above the player's level
    setLevel(5);
    EXPECT_TRUE(y->isUpgradable());
    EXPECT_FALSE(z->isUpgradable());
}

TEST_F(ItemUpgradeHelperTest, TurnedDefinitionsFindTheirUpgradeByTheUnrotatedId) {
    link(100, 0);
    Ref<ItemBase> y = addItem(1200, 1000, 1200);
    y->setRequirementItemId(100);
    Ref<ItemBase> z = link(300, 1200);
    for (int r = 1; r < 4; ++r) {
        Ref<ItemBase> turned = addItem(1200 + 100 * r, 1000, 1200);
        turned->setRequirementItemId(100);
        EXPECT_EQ(turned->upgradedItem(), z) << r;
        EXPECT_EQ(turned->itemLevel(), 2);
    }
}

TEST_F(ItemUpgradeHelperTest, CropsAndBrokenLinksAreNotChained) {
    Ref<ItemBase> factory = link(100, 0);
    Ref<ItemBase> crop = addItem<TestContract>(500);
    crop->setRequirementItemId(100);
    Ref<ItemBase> orphan = link(600, 999);
    EXPECT_EQ(helper().itemLevel(600), 1);
    EXPECT_FALSE(helper().baseItem(600));
    EXPECT_EQ(helper().rootItem(600), orphan);
    EXPECT_FALSE(helper().upgradedItem(100));  // the crop is no upgrade of its factory
    EXPECT_EQ(helper().upgradedItem(999), nullptr);
}

TEST_F(ItemUpgradeHelperTest, LevelsWithTheirOwnLookInWalkOrder) {
    link(100, 0, true);
    link(200, 100, true);
    link(300, 200, false);
    link(400, 300, true);
    EXPECT_EQ(numbers(helper().texUpgradeLevels(200)), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(numbers(helper().texUpgradeLevels(100)), (std::vector<int>{1, 2, 4}));
}

TEST_F(ItemUpgradeHelperTest, LoopsInTheDataEndTheWalk) {
    // Two definitions naming each other: no first item, so neither has a level, and
    // every walk along the upgrades comes back round and stops.
    Ref<ItemBase> a = link(700, 800, true);
    Ref<ItemBase> b = link(800, 700, true);
    EXPECT_EQ(helper().upgradedItem(700), b);
    EXPECT_EQ(helper().upgradedItem(800), a);
    EXPECT_EQ(helper().totalUpgradeLevels(700), 1);
    EXPECT_EQ(numbers(helper().texUpgradeLevels(700)), (std::vector<int>{1, 2}));
    EXPECT_EQ(a->upgradeChainBaseItem(), a);

    // A second definition of a first item's id that names that id: the walk from the first
    // item comes straight back and stops.
    LogCapture log;
    Ref<ItemBase> first = link(900, 0);
    Ref<ItemBase> twin = make<ItemBase>();
    twin->setId(900);
    twin->setRequirementItemId(900);
    context().items()->setObject(Value(twin), "901");
    helper().buildUpgradeMap();
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(helper().upgradedItem(900), twin);
    EXPECT_EQ(helper().itemLevel(900), 1);
    EXPECT_EQ(helper().rootItem(900), first);
    EXPECT_EQ(helper().totalUpgradeLevels(900), 1);
    EXPECT_EQ(first->upgradeChainBaseItem(), first);
}

TEST_F(ItemUpgradeHelperTest, NewGameDataRebuildTheIndex) {
    link(100, 0);
    EXPECT_FALSE(helper().upgradedItem(100));

    Ref<Dictionary> items = context().items()->mutableCopy();
    Ref<ItemBase> upgrade = make<ItemBase>();
    upgrade->setId(200);
    upgrade->setRequirementItemId(100);
    items->setObject(Value(upgrade), "200");
    context().update(Dictionary::with({{"items", items}}));
    EXPECT_EQ(helper().upgradedItem(100), upgrade);
    EXPECT_EQ(helper().itemLevel(200), 2);

    context().setItems(nullptr);
    EXPECT_FALSE(helper().upgradedItem(100));
    EXPECT_TRUE(helper().itemToBaseMap().empty());
}

}  // namespace
