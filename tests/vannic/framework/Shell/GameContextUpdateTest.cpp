#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Date.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Shell/ShellModel.h"

namespace {

// A context with one field whose setter notes whether the constants were already there.
#define PROBE_CONTEXT_FIELDS(F, G, S, A) S(String, probe, setProbe)
class ProbeContext : public GameContextBase {
    DECLARE_SHELL_MODEL(ProbeContext, GameContextBase, PROBE_CONTEXT_FIELDS)
public:
    bool sawConstants = false;
};
}  // namespace

DEFINE_CLASS(ProbeContext)
void ProbeContext::setProbe(const String& value) {
    probe_ = value;
    sawConstants = appConstants() != nullptr;
}

namespace {

Ref<Dictionary> json(const char* text) { return JsonParser::JSONValue(text).as<Dictionary>(); }

std::vector<std::string> texts(const Array* list) {
    std::vector<std::string> out;
    if (list)
        for (const Value& v : *list) out.push_back(v.stringValue().str());
    return out;
}

class GameContextUpdateTest : public ShellTest {};

TEST_F(GameContextUpdateTest, AnUpdateAppliesItsKeysAndPostsExactlyThem) {
    NotificationLog willUpdate("gameContextWillBeUpdatedNotification");
    NotificationLog updated("gameContextUpdatedNotification");
    context().update(json(R"({"systemDataVersion": "v7", "levelSchedule": [100, 250], "boardType": 1,
                              "items": {"12": {"name": "tree"}}, "notAField": 5})"));

    EXPECT_EQ(context().systemDataVersion(), "v7");
    EXPECT_EQ(texts(context().levelSchedule().get()), (std::vector<std::string>{"100", "250"}));
    EXPECT_EQ(context().boardType(), 1);
    ASSERT_TRUE(context().items());
    EXPECT_TRUE(context().items()->containsKey("12"));

    ASSERT_EQ(willUpdate.posts.size(), 1u);
    EXPECT_EQ(willUpdate.posts[0].object().object(), &context());
    EXPECT_EQ(willUpdate.keysOfLast("receivedKeys"),
              (std::vector<std::string>{"boardType", "items", "levelSchedule", "notAField", "systemDataVersion"}));
    ASSERT_EQ(updated.posts.size(), 1u);
    EXPECT_EQ(updated.keysOfLast("updatedKeys"),
              (std::vector<std::string>{"boardType", "items", "levelSchedule", "systemDataVersion"}));
    EXPECT_TRUE(context().isKeyValid("items", 60));
    EXPECT_FALSE(context().isKeyValid("notAField", 60));
}

TEST_F(GameContextUpdateTest, EmptyAndFlagOnlyUpdatesPostOnlyWhatTheyMust) {
    NotificationLog willUpdate("gameContextWillBeUpdatedNotification");
    NotificationLog updated("gameContextUpdatedNotification");
    context().update(Dictionary::mutableDictionary());
    EXPECT_TRUE(willUpdate.posts.empty());

    context().update(json(R"({"[patchedKeys]": {"items": 1}})"));
    ASSERT_EQ(willUpdate.posts.size(), 1u);
    EXPECT_EQ(willUpdate.keysOfLast("receivedKeys"), std::vector<std::string>{"[patchedKeys]"});
    EXPECT_TRUE(updated.posts.empty());
}

TEST_F(GameContextUpdateTest, ConstantsApplyBeforeEveryOtherKey) {
    Ref<ProbeContext> probe = make<ProbeContext>();
    SingletonSlot<RootGameContext>::install(probe);
    Ref<Dictionary> data = Dictionary::mutableDictionary();
    data->setObject("x", "probe");  // first in the dictionary's order
    data->setObject(Value(make<TestConstants>()), "appConstants");
    probe->update(data);
    EXPECT_TRUE(probe->sawConstants);
}

TEST_F(GameContextUpdateTest, MarkersClearFieldsAndEmptyCountsEvenForUnknownKeys) {
    NotificationLog updated("gameContextUpdatedNotification");
    context().update(json(R"({"cdnVersion": "c1", "offersHtml": "<p>"})"));
    ASSERT_TRUE(context().isKeyValid("cdnVersion", 60));

    Ref<Dictionary> data = json(R"({"cdnVersion": "[empty]", "notAField": "[empty]"})");
    data->setObject(Value::null(), "offersHtml");
    context().update(data);
    EXPECT_TRUE(context().cdnVersion().isNil());
    EXPECT_TRUE(context().offersHtml().isNil());
    EXPECT_FALSE(context().isKeyValid("cdnVersion", 60));  // "[empty]" forgets the timestamp
    EXPECT_TRUE(context().isKeyValid("offersHtml", 60));   // null records it
    EXPECT_EQ(updated.keysOfLast("updatedKeys"), (std::vector<std::string>{"cdnVersion", "notAField", "offersHtml"}));
}

TEST_F(GameContextUpdateTest, WholeValuesAreCastToTheFieldsKind) {
    context().update(json(R"({"items": [], "cdnVersion": 12, "levelSchedule": {"a": 1}, "quests": "x"})"));
    ASSERT_TRUE(context().items());
    EXPECT_TRUE(context().items()->isEmpty());
    EXPECT_EQ(context().cdnVersion(), "");
    EXPECT_FALSE(context().levelSchedule());
    EXPECT_FALSE(context().quests());
}

struct ListPatch {
    const char* held;  // nullptr: nothing held
    const char* patch;
    std::vector<std::string> expected;
};

TEST_F(GameContextUpdateTest, ListPatches) {
    const ListPatch cases[] = {
        {R"(["a","b","c","d","e"])", R"(["x","y","z","u","v","w","q"])", {"x", "y", "z", "u", "v", "w", "q"}},
        {R"(["a","b","c","d","e"])", R"(["x","y","[empty]","z"])", {"x", "y"}},
        {R"(["a","b","c"])", R"(["x","[empty]"])", {"x"}},
        {R"(["a","b","c","d","e"])", R"({"3": "[empty]"})", {"a", "b", "c"}},
        {R"(["a","b","c"])", R"({"3": "d", "4": "e"})", {"a", "b", "c", "d", "e"}},
        {R"(["a","b","c"])", R"({"1": "[empty]"})", {"a"}},
        {R"(["a","b","c"])", R"({"0": "z", "2": "y"})", {"z", "b", "y"}},
        {nullptr, R"({"0": "a", "1": "b"})", {"a", "b"}},
        {nullptr, R"(["a"])", {"a"}},
        // Items past a gap would leave holes: they are dropped.
        {R"(["a"])", R"({"1": "b", "3": "d"})", {"a", "b"}},
    };
    for (const ListPatch& c : cases) {
        SCOPED_TRACE(c.patch);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        if (c.held) context().update(json((std::string(R"({"levelSchedule": )") + c.held + "}").c_str()));
        context().update(json((std::string(R"({"[patchedKeys]": {"levelSchedule": true}, "levelSchedule": )") + c.patch + "}").c_str()));
        EXPECT_EQ(texts(context().levelSchedule().get()), c.expected);
    }
}

TEST_F(GameContextUpdateTest, DictionaryPatchesCopyTheHeldDictionary) {
    context().update(json(R"({"items": {"k": 1, "j": 2}})"));
    Ref<Dictionary> before = context().items();
    context().update(json(R"({"[patchedKeys]": {"items": 1}, "items": {"k": "[empty]", "n": 3}})"));
    EXPECT_FALSE(context().items()->containsKey("k"));
    EXPECT_EQ(context().items()->intForKey("j"), 2);
    EXPECT_EQ(context().items()->intForKey("n"), 3);
    EXPECT_TRUE(before->containsKey("k"));  // the held dictionary itself is not changed

    context().update(json(R"({"[patchedKeys]": {"items": 1}, "items": ["p", "q"]})"));
    EXPECT_EQ(context().items()->stringForKey("0"), "p");
    EXPECT_EQ(context().items()->stringForKey("1"), "q");

    context().update(json(R"({"[patchedKeys]": {"items": 1}, "items": 7})"));
    EXPECT_FALSE(context().items());  // a patch of the wrong form clears the field
}

TEST_F(GameContextUpdateTest, ObjectPatchesGoThroughTheHeldObjectsSetters) {
    Ref<UserInfoBase> player = givePlayer();
    player->setCash(100, true);
    context().update(json(R"({"[patchedKeys]": {"userInfo": 1}, "userInfo": {"cash": 150, "name": "Ada", "unknown": 1},
                              "cdnVersion": "x"})"));
    EXPECT_EQ(context().userInfo(), player);
    EXPECT_EQ(player->cash(), 150);
    EXPECT_EQ(player->displayCash(), 150);  // the setter moved the display copy
    EXPECT_EQ(player->name(), "Ada");
}

TEST_F(GameContextUpdateTest, PausedNotificationsGatherKeysUntilResumed) {
    NotificationLog willUpdate("gameContextWillBeUpdatedNotification");
    NotificationLog updated("gameContextUpdatedNotification");
    context().pauseNotification();
    context().update(json(R"({"cdnVersion": "a"})"));
    context().update(json(R"({"news": {}})"));
    EXPECT_EQ(context().cdnVersion(), "a");
    EXPECT_TRUE(willUpdate.posts.empty());
    EXPECT_TRUE(updated.posts.empty());
    context().resumeNotification();
    ASSERT_EQ(updated.posts.size(), 1u);
    EXPECT_EQ(updated.keysOfLast("updatedKeys"), (std::vector<std::string>{"cdnVersion", "news"}));
    context().resumeNotification();
    EXPECT_EQ(updated.posts.size(), 1u);
}

TEST_F(GameContextUpdateTest, LockedUpdatesApplyInOrderWithoutLosingPatches) {
    context().update(json(R"({"levelSchedule": ["a", "b", "c"], "items": {"k": 1}})"));
    context().lockForUpdate();
    context().update(json(R"({"[patchedKeys]": {"levelSchedule": 1}, "levelSchedule": {"3": "d"}})"));
    context().update(json(R"({"[patchedKeys]": {"levelSchedule": 1, "items": 1}, "levelSchedule": {"4": "e"},
                              "items": {"j": 2}})"));
    EXPECT_EQ(texts(context().levelSchedule().get()), (std::vector<std::string>{"a", "b", "c"}));
    context().unlockForUpdate();
    EXPECT_EQ(texts(context().levelSchedule().get()), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(context().items()->intForKey("k"), 1);
    EXPECT_EQ(context().items()->intForKey("j"), 2);
}

TEST_F(GameContextUpdateTest, APatchThatDoesNotFollowTheHeldOneIsRefusedAndChangesNothing) {
    NotificationLog willUpdate("gameContextWillBeUpdatedNotification");
    context().update(json(R"({"systemDataPatchId": "p1", "items": {"k": 1}, "levelSchedule": [1, 2]})"));
    Ref<UserInfoBase> player = givePlayer();
    player->setCash(40, true);
    const size_t postsBefore = willUpdate.posts.size();
    Ref<Dictionary> itemsBefore = context().items();

    Ref<Dictionary> stale = json(R"({"oldSystemDataPatchId": "p0", "systemDataPatchId": "p2",
                                     "[patchedKeys]": {"items": 1, "levelSchedule": 1},
                                     "items": {"k": "[empty]"}, "levelSchedule": ["[empty]"],
                                     "userInfo": {"type": "UserInfoBase", "cash": 7}})");
    EXPECT_FALSE(context().followsHeldSystemData(stale.get()));
    EXPECT_FALSE(context().updateIfFollowsHeldSystemData(stale));
    EXPECT_EQ(context().systemDataPatchId(), "p1");
    EXPECT_EQ(context().items(), itemsBefore);
    EXPECT_EQ(context().items()->intForKey("k"), 1);
    EXPECT_EQ(texts(context().levelSchedule().get()), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(context().userInfo(), player);
    EXPECT_EQ(player->cash(), 40);
    EXPECT_EQ(willUpdate.posts.size(), postsBefore);

    // A locked context refuses too, and keeps nothing of the refused answer for later.
    context().lockForUpdate();
    EXPECT_FALSE(context().updateIfFollowsHeldSystemData(stale));
    context().unlockForUpdate();
    EXPECT_EQ(context().items()->intForKey("k"), 1);

    Ref<Dictionary> next = json(R"({"oldSystemDataPatchId": "p1", "systemDataPatchId": "p2",
                                    "[patchedKeys]": {"items": 1}, "items": {"n": 2}})");
    EXPECT_TRUE(context().updateIfFollowsHeldSystemData(next));
    EXPECT_EQ(context().systemDataPatchId(), "p2");
    EXPECT_EQ(context().items()->intForKey("n"), 2);
}

TEST_F(GameContextUpdateTest, PatchFollowingRules) {
    struct Case {
        const char* held;  // nullptr: no patch id held
        const char* data;
        bool follows;
    };
    const Case cases[] = {
        {"p1", R"({"oldSystemDataPatchId": "p1", "systemDataPatchId": "p2"})", true},
        {"p1", R"({"oldSystemDataPatchId": "p0", "systemDataPatchId": "p2"})", false},
        {nullptr, R"({"oldSystemDataPatchId": "p1", "systemDataPatchId": "p2"})", false},
        {"", R"({"oldSystemDataPatchId": "p1", "systemDataPatchId": "p2"})", false},
        {"p1", R"({"systemDataPatchId": "p9"})", true},                               // no old id: no check
        {"p1", R"({"oldSystemDataPatchId": "", "systemDataPatchId": "p9"})", true},   // a complete answer
        {"p1", R"({"oldSystemDataPatchId": "p0", "systemDataPatchId": ""})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        SingletonSlot<RootGameContext>::install(make<GameContextBase>());
        if (c.held) context().setSystemDataPatchId(c.held);
        EXPECT_EQ(context().followsHeldSystemData(json(c.data).get()), c.follows);
    }
}

TEST_F(GameContextUpdateTest, APatchFollowsAnUpdateHeldBackByTheLock) {
    context().setSystemDataPatchId("p1");
    context().lockForUpdate();
    EXPECT_TRUE(context().updateIfFollowsHeldSystemData(json(R"({"oldSystemDataPatchId": "p1", "systemDataPatchId": "p2"})")));
    EXPECT_TRUE(context().updateIfFollowsHeldSystemData(json(R"({"oldSystemDataPatchId": "p2", "systemDataPatchId": "p3"})")));
    EXPECT_FALSE(context().updateIfFollowsHeldSystemData(json(R"({"oldSystemDataPatchId": "p1", "systemDataPatchId": "p4"})")));
    context().unlockForUpdate();
    EXPECT_EQ(context().systemDataPatchId(), "p3");
}

TEST_F(GameContextUpdateTest, SetterRulesOfTheRootFields) {
    Ref<Array> ids = Array::mutableWith({"a"});
    context().setAllAppleStoreProductIds(ids);
    context().setAllAppleStoreProductIds(Array::mutableArray());
    context().setAllAppleStoreProductIds(nullptr);
    EXPECT_EQ(context().allAppleStoreProductIds(), ids);

    // The context starts with an empty list, so notices gather until a log-in answer.
    context().setMandatoryNotices(Array::mutableWith({"n1"}));
    context().setMandatoryNotices(Array::mutableWith({"n2"}));
    context().setMandatoryNotices(nullptr);
    EXPECT_EQ(texts(context().mandatoryNotices().get()), (std::vector<std::string>{"n1", "n2"}));
    services_->lastMethod = "login";
    context().setMandatoryNotices(Array::mutableWith({"n3"}));
    EXPECT_EQ(texts(context().mandatoryNotices().get()), std::vector<std::string>{"n3"});
}

TEST_F(GameContextUpdateTest, LoginClockCountsAFirstCallAsOneDay) {
    EXPECT_DOUBLE_EQ(context().secondsSinceLastLogin(), 86400);
    clock_->advance(10);
    EXPECT_DOUBLE_EQ(context().secondsSinceLastLogin(), 86410);
    context().updateLoginTime();
    clock_->advance(5);
    EXPECT_DOUBLE_EQ(context().secondsSinceLastLogin(), 5);
    EXPECT_DOUBLE_EQ(context().secondsSinceLastGetAds(), 5);
}

TEST_F(GameContextUpdateTest, OfflineSystemDataAppliesOnlyToMatchingOrMissingVersions) {
    NotificationLog applied("offlineSystemDataApplied");
    Ref<Dictionary> loaded = json(R"({"systemDataVersion": "v2", "cdnVersion": "disk"})");

    context().setSystemDataVersion("v1");
    NotificationCenter::defaultCenter().post("offlineSystemDataLoadedNotification", Value(), loaded);
    EXPECT_TRUE(context().cdnVersion().isNil());
    ASSERT_EQ(applied.posts.size(), 1u);
    EXPECT_EQ(applied.posts[0].userInfo(), loaded);

    context().setSystemDataVersion(String());
    NotificationCenter::defaultCenter().post("offlineSystemDataLoadedNotification", Value(), loaded);
    EXPECT_EQ(context().cdnVersion(), "disk");
    EXPECT_EQ(applied.posts.size(), 2u);
}

TEST_F(GameContextUpdateTest, KeyListsOfTheOfflineCache) {
    Ref<Array> cached = context().cachedSystemDataKeys();
    EXPECT_TRUE(cached->containsObject("items"));
    EXPECT_TRUE(cached->containsObject("systemDataPatchId"));
    EXPECT_FALSE(cached->containsObject("session"));
    EXPECT_FALSE(cached->containsObject("userInfo"));
    EXPECT_FALSE(cached->containsObject("changeEvents"));
    EXPECT_FALSE(cached->containsObject("_levelIsNotDirty"));
    EXPECT_EQ(RootGameContext::cacheKeyForKey("items"), "cachedItems");
    context().setCachedValue(Value(Dictionary::mutableWith({{"1", 2}})), "items");
    EXPECT_EQ(context().cachedValueForKey("items").as<Dictionary>()->intForKey("1"), 2);
}

}  // namespace
