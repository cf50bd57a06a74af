// System-data patches merged into plain game data, and user-state checkpoints.

#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Api/UserStateSyncManagerBase.h"

// The stored-item record of the items layer, which the sync manager makes by name.
#define TEST_USER_ITEM_FIELDS(F) F(int32_t, itemId, setItemId) F(int64_t, count, setCount)
class TestUserItem : public ModelObject {
    DECLARE_MODEL(TestUserItem, ModelObject, TEST_USER_ITEM_FIELDS)
};
DEFINE_CLASS(TestUserItem)

namespace {

std::string json(const Value& v) { return JsonParser::writeObjectToString(v).str(); }

TEST(GameDataPatchTest, MergesInPlaceAsTheFormatSays) {
    struct Case {
        const char* held;   // the held game data
        const char* patch;  // the value patched in under "v"
        const char* merged;
    };
    const Case cases[] = {
        {R"({"v":["a","b","c"]})", R"(["x","[empty]"])", R"({"v":["x"]})"},
        {R"({"v":["a","b","c"]})", R"({"3":"d","4":"e"})", R"({"v":["a","b","c","d","e"]})"},
        {R"({"v":["a","b","c"]})", R"({"1":"[empty]"})", R"({"v":["a"]})"},
        {R"({"v":["a","b","c"]})", R"({"1":"y"})", R"({"v":["a","y","c"]})"},
        {R"({"v":["a"]})", R"(["x","[empty]","z"])", R"({"v":["x","[empty]","z"]})"},
        {R"({"v":{"k":1,"j":2}})", R"({"k":"[empty]","n":3})", R"({"v":{"j":2,"n":3}})"},
        {R"({"v":{"k":1,"j":{"a":1}}})", R"({"j":{"b":2}})", R"({"v":{"k":1,"j":{"b":2}}})"},
        {R"({"v":{"k":1,"j":2}})", R"(["p","q"])", R"({"v":{"k":1,"j":2,"0":"p","1":"q"}})"},
        {R"({"v":{"k":1}})", R"([])", R"({"v":{"k":1}})"},
        {R"({"v":[]})", R"({"0":"a"})", R"({"v":{"0":"a"}})"},
        {R"({"v":5})", R"(["a"])", R"({"v":["a"]})"},
        {R"({})", R"({"x":1})", R"({"v":{"x":1}})"},
    };
    for (const Case& c : cases) {
        Ref<Dictionary> held = JsonParser::JSONValue(c.held).as<Dictionary>();
        ASSERT_TRUE(held) << c.held;
        const Value before = held->objectForKey("v");
        TavrelApiBase::applyGameDataPatch(JsonParser::JSONValue(std::string("[") + c.patch + "]").as<Array>()->firstObject(), "v",
                                          *held);
        EXPECT_EQ(json(Value(held)), c.merged) << c.held << " + " << c.patch;
        // Containers of the same kind are changed in place: others holding them see the change.
        if (before.ptr<Array>() && held->objectForKey("v").ptr<Array>()) {
            EXPECT_EQ(before.object(), held->objectForKey("v").object());
        }
    }
}

class UserStateCheckpointTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        classStandIn<TestUserItem>("UserItem");
        player_ = givePlayer();
        player_->setCash(100);
        player_->setFavorAmount(20);
        player_->setGroupSize(3);
        player_->setExperience(1000);
        context().setStoredItems(Dictionary::mutableDictionary());
    }
    void storeItem(int32_t id, int64_t count) {
        Ref<TestUserItem> item = make<TestUserItem>();
        item->setItemId(id);
        item->setCount(count);
        context().storedItems()->setObject(Value(item), Value(String::valueOf(id)));
    }
    Ref<TestUserItem> stored(int32_t id) { return context().storedItems()->objectForKey(String::valueOf(id).view()).as<TestUserItem>(); }
    static Ref<Dictionary> dict(const char* text) { return JsonParser::JSONValue(text).as<Dictionary>(); }

    Ref<UserInfoBase> player_;
    Ref<UserStateSyncManagerBase> manager_ = make<UserStateSyncManagerBase>();
};

TEST_F(UserStateCheckpointTest, DeltasMoveTheCurrenciesButNeverTakeCoins) {
    manager_->applyCheckpoint(dict(R"({"cash":-50,"favorPoint":-5,"groupSize":2,"exp":40})"));
    EXPECT_EQ(player_->cash(), 100);
    EXPECT_EQ(player_->favorAmount(), 15);
    EXPECT_EQ(player_->groupSize(), 5);
    EXPECT_EQ(player_->experience(), 1040);
    manager_->applyCheckpoint(dict(R"({"cash":30})"));
    EXPECT_EQ(player_->cash(), 130);
}

TEST_F(UserStateCheckpointTest, StoredItemCountsNeverGoBelowZero) {
    storeItem(1201, 2);
    manager_->applyCheckpoint(dict(R"({"userItem":{"1201":-3,"1300":-1,"1400":4}})"));
    ASSERT_TRUE(stored(1201));
    EXPECT_EQ(stored(1201)->count(), 0);
    EXPECT_FALSE(stored(1300));
    ASSERT_TRUE(stored(1400));
    EXPECT_EQ(stored(1400)->itemId(), 1400);
    EXPECT_EQ(stored(1400)->count(), 4);
    manager_->applyCheckpoint(dict(R"({"userItem":{"1201":-1}})"));  // count 0 and a negative change: nothing
    EXPECT_EQ(stored(1201)->count(), 0);
}

TEST_F(UserStateCheckpointTest, ACheckpointIsRecordedOnlyWhileEventsWaitAndItsMessagesAreShown) {
    record("a");
    record("b");
    manager_->processUserStateCheckpoint(dict(R"({"checkpointNumber":9,"messages":[{"text":"hello"},{"text":"again"}]})"));
    ASSERT_EQ(context().changeEvents()->count(), 3u);
    auto* checkpoint = context().changeEvents()->lastObject().ptr<UserStateCheckpointChangeEvent>();
    ASSERT_TRUE(checkpoint);
    EXPECT_EQ(checkpoint->checkpointNumber, 9);
    EXPECT_EQ(apiServices_->calls, (std::vector<std::string>{"dialog:hello", "dialog:again"}));

    context().removeAllChangeEvents();
    manager_->processUserStateCheckpoint(dict(R"({"checkpointNumber":10,"userStateChanges":{"cash":1}})"));
    EXPECT_TRUE(context().changeEvents()->isEmpty());
    EXPECT_EQ(player_->cash(), 101);
    manager_->processUserStateCheckpoint(Dictionary::dictionary());
    EXPECT_EQ(player_->cash(), 101);
}

}  // namespace
