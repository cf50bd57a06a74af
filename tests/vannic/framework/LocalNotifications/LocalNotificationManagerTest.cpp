// The manager's queue, its tests of what may be scheduled, the lapsed notifications of the
// game data, the fire moments by the server clock and the tracking reports.

#include "base/platform/foundation/Data.h"
#include "tests/vannic/framework/LocalNotifications/LocalNotificationFixture.h"
#include "vannic/framework/LocalNotifications/LocalNotificationCategory.h"

namespace {

using namespace LocalNotificationCategory;
using ManagerTest = LocalNotificationTest;

Ref<Dictionary> named(const char* name) { return Dictionary::with({{"name", name}}); }

Ref<LocalNotification> scheduledAt(size_t index) { return LocalNotificationCenter::instance().scheduledLocalNotifications()->objectAtIndex(index).as<LocalNotification>(); }

TEST_F(ManagerTest, FireHoursUpToEightAreSilent) {
    struct Case { double fireAt; const char* sound; const char* expected; };
    const Case cases[] = {
        {8 * 3600 + 59 * 60, "horn.caf", ""},
        {9 * 3600, "horn.caf", "horn.caf"},
        {9 * 3600, "", LocalNotification::kDefaultSoundName},
        {23 * 3600 + 59 * 60, "horn.caf", "horn.caf"},
        {0, "horn.caf", ""},
    };
    for (const Case& c : cases) {
        clock_->set(kMidnight + c.fireAt - 600);
        Ref<LocalNotification> n = localNotificationWithTimeInterval(600, "x", "", c.sound, 0, nullptr);
        EXPECT_EQ(n->soundName().str(), c.expected) << c.fireAt;
        EXPECT_DOUBLE_EQ(n->fireDate(), kMidnight + c.fireAt);
    }
}

TEST_F(ManagerTest, ANotificationTooCloseToOrNamedLikeAScheduledOneIsRefused) {
    constants_->setLocalNotificationFireDateIntervalInSeconds(600);
    LocalNotificationManager& manager = LocalNotificationManager::instance();
    ASSERT_TRUE(manager.addLocalNotification(localNotificationWithTimeInterval(1000, "a", "", "", 0, named("a")), "a", false));
    struct Case { int32_t seconds; const char* name; bool accepted; };
    const Case cases[] = {{1600, "b", false}, {400, "c", false}, {1601, "d", true}, {90000, "a", false}};
    for (const Case& c : cases) {
        Ref<LocalNotification> n = localNotificationWithTimeInterval(c.seconds, c.name, "", "", 0, named(c.name));
        EXPECT_EQ(isSchedulable(*n), c.accepted) << c.seconds << " " << c.name;
    }
    // Not queued: scheduled at once.
    EXPECT_EQ(manager.queuedNotifications()->count(), 0u);
    EXPECT_FALSE(manager.addLocalNotification(localNotificationWithTimeInterval(1000, "a", "", "", 0, named("a")), "a", false));
}

TEST_F(ManagerTest, OnlyTwoEqualNamesMatchAndNoNameMatchesNothing) {
    const Ref<Dictionary> noName = Dictionary::with({{"other", "x"}});
    struct Case { Ref<Dictionary> first, second; bool same; };
    const Case cases[] = {
        {named("a"), named("a"), true}, {named("a"), named("b"), false}, {named(""), named(""), false},
        {named(""), noName, false},     {noName, noName, false},         {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        Ref<LocalNotification> first = localNotificationWithTimeInterval(1000, "x", "", "", 0, c.first);
        Ref<LocalNotification> second = localNotificationWithTimeInterval(90000, "y", "", "", 0, c.second);
        EXPECT_EQ(hasSameNameAs(*first, *second), c.same) << (c.first ? c.first->description().str() : "nil");
    }
}

TEST_F(ManagerTest, LessThanAWholeSecondAheadIsExpired) {
    Ref<LocalNotification> n = localNotificationWithTimeInterval(0, "x", "", "", 0, nullptr);
    n->setFireDate(clock_->now() + 0.9);
    EXPECT_TRUE(isExpired(*n));
    n->setFireDate(clock_->now() + 1.0);
    EXPECT_FALSE(isExpired(*n));
}

TEST_F(ManagerTest, LapsedEntriesBecomeNotificationsNamedByTheirHour) {
    GameContextBase& context = GameContextBase::instance();
    clock_->set(1436000000);
    LocalNotificationManager& manager = LocalNotificationManager::instance();
    manager.scheduleLapsedLocalNotifications(Dictionary::with({{"7200", Value(Array::with({"one", "two", "three"}))}}));
    ASSERT_EQ(scheduled()->count(), 1u);
    Ref<LocalNotification> n = scheduledAt(0);
    EXPECT_TRUE(n->alertBody() == "one" || n->alertBody() == "two" || n->alertBody() == "three") << n->alertBody().str();
    EXPECT_EQ(n->applicationIconBadgeNumber(), 1);
    EXPECT_EQ(n->userInfo()->objectForKey("name").string(), "lapsed2");
    EXPECT_DOUBLE_EQ(n->fireDate(), 1436000000 + 7200);
    Ref<Dictionary> times = UserDefaults::standardUserDefaults()->dictionaryForKey("localNotificationServerTime");
    ASSERT_TRUE(times);
    EXPECT_EQ(times->objectForKey("lapsed2").string(), "457700000");

    manager.sendScheduledLocalNotificationTrackingChangeEvent();
    const auto out = records();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find(",slnce,1,457700000,lapsed2"), std::string::npos) << out[0];
    EXPECT_EQ(context.now(), 1436000000);
}

TEST_F(ManagerTest, LapsedBadgesAndMalformedEntries) {
    struct Case { Value badge; int64_t expected; };
    const Case cases[] = {{Value("0"), 1}, {Value("3"), 3}, {Value(5), 1}, {Value(), 1}};
    int hour = 1;
    for (const Case& c : cases) {
        SingletonSlot<LocalNotificationCenter>::reset();
        Files::removeItem(LocalNotificationCenter::archivePath().view());
        Ref<Dictionary> detail = Dictionary::mutableWith({{"body", "hi"}, {"userInfo", Value(Dictionary::with({{"k", "v"}}))}});
        if (!c.badge.isNil()) detail->setObject(c.badge, Value("badgeNumber"));
        LocalNotificationManager::instance().scheduleLapsedLocalNotifications(
            Dictionary::with({{Value(std::to_string(hour++ * 3600)), Value(detail)}}));
        ASSERT_EQ(scheduled()->count(), 1u) << c.badge.description().str();
        EXPECT_EQ(scheduledAt(0)->applicationIconBadgeNumber(), c.expected) << c.badge.description().str();
        EXPECT_EQ(scheduledAt(0)->userInfo()->objectForKey("k").string(), "v");
    }

    SingletonSlot<LocalNotificationCenter>::reset();
    Files::removeItem(LocalNotificationCenter::archivePath().view());
    LocalNotificationManager::instance().scheduleLapsedLocalNotifications(Dictionary::with({
        {"0", "zero"}, {"-7200", "negative"}, {"12abc", "not a number"}, {"soon", "words"},
        {"3600", ""}, {"7200", Value(7)}, {"10800", Value(Dictionary::with({{"body", Value(Array::array())}}))},
        {"14400", Value(Dictionary::with({{"body", "kept"}, {"sound", Value(3)}, {"userInfo", "not a map"}}))},
    }));
    ASSERT_EQ(scheduled()->count(), 1u);
    EXPECT_EQ(scheduledAt(0)->alertBody(), "kept");
    EXPECT_EQ(scheduledAt(0)->userInfo()->count(), 1u);  // the name alone
}

TEST_F(ManagerTest, TheQueueSurvivesARestartAndAnUnreadableEntryIsDropped) {
    LocalNotificationManager& manager = LocalNotificationManager::instance();
    ASSERT_TRUE(manager.addLocalNotification(localNotificationWithTimeInterval(5000, "old", "Go", "s", 2, named("eggs")), "eggs"));
    ASSERT_TRUE(manager.addLocalNotification(localNotificationWithTimeInterval(6000, "new", "Go", "s", 2, named("eggs")), "eggs"));
    EXPECT_FALSE(manager.addLocalNotification(nullptr, "x"));
    EXPECT_FALSE(manager.addLocalNotification(localNotificationWithTimeInterval(6000, "n", "", "", 0, nullptr), ""));

    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    Ref<Dictionary> stored = defaults->dictionaryForKey("localNotifications")->mutableCopy();
    stored->setObject(Value(Data::withString("junk")), Value("broken"));
    defaults->setObject(Value(stored), "localNotifications");
    defaults->synchronize();
    UserDefaults::resetStandardUserDefaults();
    SingletonSlot<LocalNotificationManager>::reset();

    Ref<Dictionary> queue = LocalNotificationManager::instance().queuedNotifications();
    ASSERT_EQ(queue->count(), 1u);
    Ref<LocalNotification> again = queue->objectForKey("eggs").as<LocalNotification>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->alertBody(), "new");
    EXPECT_EQ(again->alertAction(), "Go");
    EXPECT_EQ(again->applicationIconBadgeNumber(), 2);
    EXPECT_EQ(again->userInfo()->objectForKey("name").string(), "eggs");
    EXPECT_DOUBLE_EQ(again->fireDate(), kMidnight + 6000);
}

TEST_F(ManagerTest, TrackingReportsWhatWasScheduledAndCancelled) {
    LocalNotificationManager& manager = LocalNotificationManager::instance();
    manager.addLocalNotification(localNotificationWithTimeInterval(5000, "eggs hatched", "", "", 0, nullptr), "eggs");
    constants_->setLocalNotificationTracking(false);
    manager.scheduleAllLocalNotifications();
    manager.checkToSendLocalNotificationTrackingChangeEvent();
    manager.sendCanceledLocalNotificationTrackingChangeEvent();
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(scheduled()->count(), 1u);

    constants_->setLocalNotificationTracking(true);
    manager.checkToSendLocalNotificationTrackingChangeEvent();  // before the first load: kept for the log-in
    LocalNotificationCenter::instance().cancelAllLocalNotifications();
    EXPECT_TRUE(records().empty());
    manager.onLoginCallFinishedNotification();
    const auto out = records();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find(",clnce,1,"), std::string::npos) << out[0];
    EXPECT_NE(out[0].find(",eggs hatched"), std::string::npos) << out[0];
    manager.onLoginCallFinishedNotification();  // sent once
    manager.sendScheduledLocalNotificationTrackingChangeEvent();  // nothing scheduled: nothing to say
    EXPECT_EQ(records().size(), 1u);
    EXPECT_EQ(manager.queuedNotifications()->count(), 1u);  // the queue is kept for the next resign
}

TEST_F(ManagerTest, ExpiredQueueEntriesLeaveAtScheduling) {
    LocalNotificationManager& manager = LocalNotificationManager::instance();
    manager.addLocalNotification(localNotificationWithTimeInterval(10, "soon", "", "", 0, named("soon")), "soon");
    manager.addLocalNotification(localNotificationWithTimeInterval(100, "later", "", "", 0, named("later")), "later");
    clock_->advance(10);
    manager.scheduleAllLocalNotifications();
    EXPECT_EQ(manager.queuedNotifications()->count(), 1u);
    ASSERT_EQ(scheduled()->count(), 1u);
    EXPECT_EQ(scheduledAt(0)->alertBody(), "later");
    EXPECT_FALSE(manager.scheduleNotificationWithInterval(0, "x", "", "", 0, "x"));
    EXPECT_TRUE(manager.scheduleNotificationWithInterval(30.7f, "x", "", "", 0, "x"));
    EXPECT_DOUBLE_EQ(manager.queuedNotifications()->objectForKey("x").ptr<LocalNotification>()->fireDate(), clock_->now() + 30);
}

TEST_F(ManagerTest, TheCentreKeepsItsListOverARestartAndShowsDueOnesOnce) {
    LocalNotificationCenter::instance().scheduleLocalNotification(localNotificationWithTimeInterval(60, "due", "", "", 0, nullptr));
    LocalNotificationCenter::instance().scheduleLocalNotification(localNotificationWithTimeInterval(600, "later", "", "", 0, nullptr));
    SingletonSlot<LocalNotificationCenter>::reset();
    LocalNotificationCenter::instance().setPresenter([this](const LocalNotification& n) { shown_.push_back(n.alertBody().str()); });
    EXPECT_EQ(scheduled()->count(), 2u);
    clock_->advance(60);
    EXPECT_EQ(LocalNotificationCenter::instance().presentDueNotifications(), 1u);
    EXPECT_EQ(LocalNotificationCenter::instance().presentDueNotifications(), 0u);
    EXPECT_EQ(shown_, std::vector<std::string>{"due"});
    EXPECT_EQ(scheduled()->count(), 1u);
}

}  // namespace
