// What keeps records intact and secrets out of them: separators inside texts, access
// tokens over a plain transport, and lists shorter than the record needs.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "tests/test_support/FakeChangeEventServices.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/ChangeEvents/ChangeEventTestSupport.h"

using namespace cetest;

namespace {


TEST(ChangeEventSafety, SeparatorsInTextsBecomeFullStops) {
    struct Case {
        Ref<ChangeEvent> event;
        std::string expected;
    };
    auto rename = event<CitizenNameChangeChangeEvent>();
    rename->citizenId = 5, rename->changedName = "Rex, the;bold";
    auto tracker = event<TrackerChangeEvent>();
    tracker->key = "crash", tracker->value = "a,b;c";
    auto report = event<ReportUserChangeEvent>();
    report->offenderId = 1, report->reporterId = 2, report->messageId = 3, report->message = "you, there;";
    auto hatch = event<HatchEggFromIncubatorChangeEvent>();
    hatch->cellId = 4, hatch->destinationCellId = 5, hatch->locationId = 6, hatch->slotId = 7, hatch->characterName = "Ash,Ember";
    auto battle = event<SimulationChangeEvent>();
    battle->lootLocations = map({{"a,b", 5}});
    battle->defenderDeadUnits = list({"x;y"});
    auto orders = event<RemoveOrderChangeEvent>();
    orders->orderBucketKey = "b;1", orders->digestsToRemove = Array::mutableWith({"d,1", "d2"});
    auto badge = event<MarketNewBadgeTotalItemsViewedChangeEvent>();
    badge->viewedItems = map({{"k;", 1}});
    auto skins = cellEvent<ApplySkinChangeEvent>();
    skins->itemsToReskin = list({"7;8"});

    const Case cases[] = {
        {rename, "1,2,cncce,5,Rex. the.bold"},
        {tracker, "1,2,trackerce,crash,a.b.c"},
        {report, "1,2,ruce,1,2,3,you. there."},
        {hatch, "1,2,hefntn,4,5,6,7,Ash.Ember"},
        {battle, "1,2,sce,(null),0,0,0,0,0,_a.b#5,0.000000,,0,(null),0,0,0,0,0,0,0,0,0,0,0,0,(null),,_x.y,,,,,0,0,0,0,0"},
        {orders, "1,2,rmoce,b.1,d.1#d2"},
        {badge, "1,2,mnbtivce,{\"k.\":1}"},
        {skins, "1,2,applySkin,120,240,3,0,0,0,7.8"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(c.event->csv()), c.expected);

    // A batch holding such texts still splits into exactly its records.
    std::string batch = text(ChangeEvent::apiCsvOfEvents(list({rename, tracker, report}).get()));
    EXPECT_EQ(std::count(batch.begin(), batch.end(), ';'), 2);
}

TEST(ChangeEventSafety, TokensStayOutUnlessRecordsTravelEncrypted) {
    auto request = event<SendRequestChangeEvent>();
    request->requestId = "r1", request->profileIdList = "p1";
    auto accept = event<AcceptRequestChangeEvent>();
    accept->requestId = "r1", accept->profileId = "p1";
    auto facebook = event<FacebookIdChangeEvent>();
    facebook->facebookId = "fb1";
    auto neighbours = event<AutoAddFBNeighborsChangeEvent>();
    neighbours->facebookId = "fb1", neighbours->facebookAccessToken = "stored-token";

    auto services = FakeChangeEventServices::install();
    services->token = "live-token";
    EXPECT_EQ(text(request->csv()), "1,2,srq,r1,(null),p1");
    EXPECT_EQ(text(accept->csv()), "1,2,arq,r1,p1,(null)");
    EXPECT_EQ(text(facebook->csv()), "1,2,fbuid,fb1,(null)");
    EXPECT_EQ(text(neighbours->csv()), "1,2,fbneighborsce,fb1,(null)");

    services->encrypted = true;
    EXPECT_EQ(text(request->csv()), "1,2,srq,r1,live-token,p1");
    EXPECT_EQ(text(accept->csv()), "1,2,arq,r1,p1,live-token");
    EXPECT_EQ(text(facebook->csv()), "1,2,fbuid,fb1,live-token");
    EXPECT_EQ(text(neighbours->csv()), "1,2,fbneighborsce,fb1,stored-token");
}

TEST(ChangeEventSafety, ShortListsReadZeroAndLog) {
    struct Case {
        Ref<ChangeEvent> event;
        std::string expected;
        size_t logLines;
    };
    auto parts = event<BuyAllCraftPartsChangeEvent>();
    parts->craftId = 301, parts->objectIds = list({812}), parts->quantities = list({2, 1}), parts->costs = list({10, 12});
    auto refused = event<CantAffordMultipleObjectsChangeEvent>();
    refused->type = 53, refused->currency = "fp", refused->costs = list({5});
    auto battle = event<SimulationPvEChangeEvent>();
    battle->deadBuildings = list({list({3}), "not a list"});
    auto citizens = cellEvent<MoveCitizensFromCellToStorageChangeEvent>();
    citizens->citizens = list({5});
    auto prizes = event<CollectMinePrizeWithProratedRepairsChangeEvent>();
    prizes->rewards = map({{"7", "junk"}});

    const Case cases[] = {
        {parts, "1,2,bacp2ce,301,812#2#10_0#1#12", 1},
        {refused, "1,2,camo,53,fp,0,5#0#0", 3},
        {battle, "1,2,spce,0,0,0,0,0.000000,0,0,,,,0,0,_360#0#0_0#0#0", 5},
        {citizens, "1,2,mcfcts,120,240,3,0#0", 2},
        {prizes, "1,2,cmpce,0,0,0,0,,7#0#0#0,0", 1},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(text(c.event->csv()), c.expected);
        EXPECT_EQ(log.count(), c.logLines) << c.expected;
    }
}

}  // namespace
