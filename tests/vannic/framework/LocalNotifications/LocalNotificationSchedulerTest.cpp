// The scheduler keeps one winner per hour of fire time and hands the winners to the manager.

#include "tests/vannic/framework/LocalNotifications/LocalNotificationFixture.h"
#include "vannic/framework/LocalNotifications/LocalNotificationScheduler.h"

namespace {

// Answers fixed configs and records every tie it is asked to break.
class TableProvider : public Object, public LocalNotificationProviderProtocol {
public:
    struct Row { int32_t seconds; float priority; const char* body; };
    explicit TableProvider(std::vector<Row> rows, bool preferAdded = false) : rows_(std::move(rows)), preferAdded_(preferAdded) {}
    std::vector<Ref<LocalNotificationConfig>> generateNotificationConfig() override {
        ++asked;
        std::vector<Ref<LocalNotificationConfig>> out;
        for (const Row& row : rows_) {
            Ref<LocalNotificationConfig> c = make<LocalNotificationConfig>(this);
            c->timeInSeconds = row.seconds;
            c->priority = row.priority;
            c->alertBody = row.body;
            c->name = row.body;
            c->shouldSync = true;
            out.push_back(c);
        }
        return out;
    }
    Ref<LocalNotificationConfig> selectLocalNotificationConfigOnSamePriority(const Ref<LocalNotificationConfig>& held,
                                                                             const Ref<LocalNotificationConfig>& added) override {
        ties.push_back(held->alertBody.str() + "/" + added->alertBody.str());
        return preferAdded_ ? added : held;
    }
    int asked = 0;
    std::vector<std::string> ties;

private:
    std::vector<Row> rows_;
    bool preferAdded_;
};

std::vector<std::string> bodiesOf(const std::vector<Ref<LocalNotificationConfig>>& configs) {
    std::vector<std::string> out;
    for (const auto& c : configs) out.push_back(c->alertBody.str());
    return out;
}

using SchedulerTest = LocalNotificationTest;

TEST(LocalNotificationSchedulerKeys, SecondsTruncateTowardZeroToTheHour) {
    const std::vector<std::pair<int32_t, const char*>> cases = {
        {0, "0"}, {10, "0"}, {3599, "0"}, {3600, "3600"}, {7199, "3600"}, {-1, "0"}, {-3599, "0"}, {-3600, "-3600"}};
    for (const auto& [seconds, key] : cases) EXPECT_EQ(LocalNotificationScheduler::getIntervalKey(seconds), key) << seconds;
}

TEST_F(SchedulerTest, TheLowerPriorityWinsItsHourWhicheverCameFirst) {
    for (bool lowFirst : {true, false}) {
        LocalNotificationScheduler scheduler;
        std::vector<TableProvider::Row> rows = {{10, 100, "low"}, {3000, 200, "high"}};
        if (!lowFirst) std::swap(rows[0], rows[1]);
        scheduler.registerNotificationProvider(make<TableProvider>(rows));
        EXPECT_EQ(bodiesOf(scheduler.generateNotificationConfig()), std::vector<std::string>{"low"}) << lowFirst;
    }
}

TEST_F(SchedulerTest, ATieAsksTheHeldConfigsProviderWithTheHeldFirst) {
    LocalNotificationScheduler scheduler;
    Ref<TableProvider> first = make<TableProvider>(std::vector<TableProvider::Row>{{100, 150, "a"}, {3599, 200, "x"}}, true);
    Ref<TableProvider> second = make<TableProvider>(std::vector<TableProvider::Row>{{200, 150, "b"}, {3600, 200, "y"}});
    scheduler.registerNotificationProvider(first);
    scheduler.registerNotificationProvider(second);
    scheduler.registerNotificationProvider(first);  // once is enough
    EXPECT_EQ(bodiesOf(scheduler.generateNotificationConfig()), (std::vector<std::string>{"b", "y"}));
    EXPECT_EQ(first->ties, std::vector<std::string>{"a/b"});
    EXPECT_TRUE(second->ties.empty());
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(scheduler.notificationProviders().size(), 2u);
}

TEST_F(SchedulerTest, WinnersReachThePlatformAndWithNoProvidersTheLapsedStillDo) {
    GameContextBase::instance().setLapsedLocalNotifications(Dictionary::mutableWith({{"7200", "come back"}}));
    LocalNotificationScheduler empty;
    empty.scheduleLocalNotifications();
    ASSERT_EQ(scheduled()->count(), 1u);

    LocalNotificationScheduler scheduler;
    scheduler.registerNotificationProvider(make<TableProvider>(std::vector<TableProvider::Row>{{30000, 100, "eggs"}}));
    scheduler.scheduleLocalNotifications();
    EXPECT_EQ(scheduled()->count(), 2u);  // the lapsed one is not scheduled twice
    EXPECT_EQ(LocalNotificationManager::instance().queuedNotifications()->count(), 1u);
}

TEST_F(SchedulerTest, AnObjectThatIsNoProviderIsRefused) {
    LocalNotificationScheduler scheduler;
    scheduler.registerNotificationProvider(make<Dictionary>(false));
    scheduler.registerNotificationProvider(nullptr);
    EXPECT_TRUE(scheduler.notificationProviders().empty());
}

}  // namespace
