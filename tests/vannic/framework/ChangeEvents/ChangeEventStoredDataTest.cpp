// Records that read stored data (the fire times of local notifications in the user
// defaults), and events kept as model JSON.

#include <string>

#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/ChangeEvents/ChangeEventTestSupport.h"

using namespace cetest;

namespace {


class ChangeEventStoredData : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory(folder_.path());
    }
    void TearDown() override {
        UserDefaults::resetStandardUserDefaults();
        Files::setUserDataDirectory("");
    }
    TempDirectory folder_;
};

// Notifications as the platform describes them: user information and an alert text.
Ref<Dictionary> notification(const char* name, const char* alert) {
    return map({{"userInfo", name ? map({{"name", name}}) : map({})}, {"alertBody", alert}});
}

TEST_F(ChangeEventStoredData, NotificationsWithTheirServerFireTimes) {
    auto scheduled = event<ScheduledLocalNotificationChangeEvent>();
    scheduled->notifications = list({notification("harvest", "Crops ready"), notification(nullptr, "Eggs, hatched")});
    EXPECT_EQ(text(scheduled->csv()), "1,2,slnce,2");  // nothing stored yet: the count alone

    UserDefaults::standardUserDefaults()->setObject(
        Value(map({{"harvest", "1400000100"}, {"Eggs, hatched", "1400000200"}})), "localNotificationServerTime");
    EXPECT_EQ(text(scheduled->csv()), "1,2,slnce,2,1400000100,harvest,1400000200,Eggs. hatched");

    auto cancelled = event<CanceledLocalNotificationChangeEvent>();
    cancelled->notifications = list({notification("gone", "")});
    EXPECT_EQ(text(cancelled->csv()), "1,2,clnce,1,0,gone");
}

TEST_F(ChangeEventStoredData, RegisteredEventsRoundTripThroughModelJson) {
    auto move = event<MoveCellChangeEvent>(57, 1400000000);
    move->x = 240, move->z = 360, move->itemId = 1203, move->newX = 480, move->newZ = 600, move->newItemId = 1303;
    move->lootItemIds = "L";
    String json = JsonParser::JSONRepresentation(Value(move));
    ASSERT_FALSE(json.isNil());
    Ref<Dictionary> members = JsonParser::JSONValue(json.view()).as<Dictionary>();
    ASSERT_TRUE(members);
    EXPECT_EQ(text(members->stringForKey("type")), "MoveCellChangeEvent");
    EXPECT_EQ(members->intForKey("newItemId"), 1303);
    EXPECT_EQ(members->intForKey("version"), 57);

    Ref<MoveCellChangeEvent> back = JsonParser::parseWithString(json).as<MoveCellChangeEvent>();
    ASSERT_TRUE(back);
    EXPECT_EQ(text(back->apiCsv()), "57,1400000000,m,240,360,1203,480,600,1303,0,L");

    // Unset texts and lists come back unset.
    auto sale = event<BuyAllCraftPartsChangeEvent>();
    sale->craftId = 301;
    Ref<BuyAllCraftPartsChangeEvent> saleBack =
        JsonParser::parseWithString(JsonParser::JSONRepresentation(Value(sale))).as<BuyAllCraftPartsChangeEvent>();
    ASSERT_TRUE(saleBack);
    EXPECT_FALSE(saleBack->costs);
    EXPECT_TRUE(saleBack->lootItemIds.isNil());
    EXPECT_EQ(text(saleBack->csv()), "1,2,bacp2ce,301,");
}

TEST_F(ChangeEventStoredData, UnregisteredEventsAreNotMadeFromJson) {
    auto warning = event<MemoryWarningChangeEvent>();
    warning->isApplicationActive = true;
    String json = JsonParser::JSONRepresentation(Value(warning));
    ASSERT_FALSE(json.isNil());
    Value parsed = JsonParser::parseWithString(json);
    EXPECT_FALSE(parsed.ptr<ChangeEvent>());
    EXPECT_TRUE(parsed.ptr<Dictionary>());
}

}  // namespace
