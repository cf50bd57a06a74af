#include <gtest/gtest.h>

#include "tests/vannic/framework/Items/ItemsFixture.h"
#include "vannic/framework/Items/UserItem.h"

namespace {

class UserItemTest : public ItemsTest {
protected:
    Ref<UserItem> store(int32_t itemId, int64_t count, double lastStoredTime) {
        Ref<UserItem> record = make<UserItem>();
        record->setItemId(itemId);
        record->setCount(count);
        record->setLastStoredTime(lastStoredTime);
        context().storedItems()->setObject(Value(record), Value(std::to_string(itemId)));
        return record;
    }
};

TEST_F(UserItemTest, RecordsAreFoundByTheIdAsGiven) {
    Ref<UserItem> record = store(1105, 2, 10);
    EXPECT_EQ(UserItem::loadById(1105), record);
    EXPECT_FALSE(UserItem::loadById(1205));
    context().storedItems()->setObject(Value(Dictionary::dictionary()), "7");
    EXPECT_FALSE(UserItem::loadById(7));
}

TEST_F(UserItemTest, OrdersByTimeQuantityAndKind) {
    Ref<UserItem> older = store(1, 5, 100);
    Ref<UserItem> newer = store(2, 3, 200);
    Ref<UserItem> sameTime = store(3, 5, 200);
    EXPECT_EQ(newer->sortByDescendingLastStoredTime(*older), -1);
    EXPECT_EQ(older->sortByDescendingLastStoredTime(*newer), 1);
    EXPECT_EQ(newer->sortByDescendingLastStoredTime(*sameTime), 0);
    EXPECT_EQ(older->sortByQuantity(*newer), -1);
    EXPECT_EQ(older->sortByQuantity(*sameTime), 0);
    // No item of this game is food or an energy refill: the storing time decides.
    addItem(1);
    addItem(2);
    EXPECT_EQ(newer->sortByFoodAndEnergy(*older), -1);
    EXPECT_EQ(newer->sortByFoodAndEnergy(*sameTime), 0);
}

TEST_F(UserItemTest, StoredRecordsComeFromGameData) {
    ModelObjectManager::instance();
    Value parsed = parseTree(Value(Dictionary::with({{"type", "UserItem"}, {"itemId", 9}, {"count", 4}, {"giftName", "Ana"},
                                                     {"lastStoredTime", 12.0}})));
    Ref<UserItem> record = parsed.as<UserItem>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->itemId(), 9);
    EXPECT_EQ(record->count(), 4);
    EXPECT_EQ(record->giftName(), "Ana");
    EXPECT_EQ(record->lastStoredTime(), 12.0);
}

}  // namespace
