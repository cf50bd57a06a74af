// Gifts, part requests and neighbour invitations applied without any screen, as recorded
// events are applied again: each applies once, and unknown ids change nothing.

#include <gtest/gtest.h>

#include "tests/vannic/lumora/Board/CreatureActionsFixture.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/PartRequestViewController.h"
#include "vannic/framework/Social/SocialManagerBase.h"

namespace {

// Items: a plank (storable), a gem pouch (reward type 14, 5 gems each).
const char* const kItems = R"(
    "500": {"type": "Item", "id": 500, "name": "Plank", "category": 22, "flags": 8},
    "510": {"type": "Item", "id": 510, "name": "Gem pouch", "category": 22, "rewardType": 14, "rewardValue": 5})";

class SocialRecordsTest : public CreatureActionsTest {
protected:
    void SetUp() override {
        CreatureActionsTest::SetUp();
        load(R"("favorAmount": 10, "groupSize": 1)", "", kItems, "",
             R"("groupMembers": [{"accountId": 7, "profileId": "p7", "canSendGift": true, "name": "Ann"},
                                 {"accountId": 8, "profileId": "p8", "canSendGift": false, "name": "Bo"},
                                 {"accountId": 9, "profileId": "p9", "canSendGift": true, "name": "Cy"}],
                "news": {"receivedGifts": [
                    {"type": "ReceivedGiftItem", "giftId": "g7", "senderAccountId": 7, "senderName": "Ann", "itemId": 500, "itemQuantity": 2},
                    {"type": "ReceivedGiftItem", "giftId": "g8", "senderAccountId": 8, "itemId": 500, "itemQuantity": 1},
                    {"type": "ReceivedGiftItem", "giftId": "gems", "senderAccountId": 9, "itemId": 510, "itemQuantity": 3},
                    {"type": "ReceivedGiftItem", "giftId": "lost", "senderAccountId": 9, "itemId": 4444, "itemQuantity": 1},
                    "not a gift"],
                  "partRequests": [{"storyId": "s1", "partId": 500}, {"storyId": 42, "partId": 500}, 17],
                  "boostRequests": [{"storyId": "s1"}, {"storyId": "b2"}]})");
    }

    static Ref<Array> gifts() { return social_detail::newsList("receivedGifts"); }
    static Ref<ReceivedGiftItem> gift(const char* id) {
        for (const Value& v : *gifts())
            if (Ref<ReceivedGiftItem> g = v.as<ReceivedGiftItem>(); g && g->giftId() == id) return g;
        return {};
    }
    // The records' kinds and ids, without version and time.
    std::vector<std::string> recorded() const {
        std::vector<std::string> out;
        for (const std::string& record : records()) {
            const size_t second = record.find(',', record.find(',') + 1);
            out.push_back(record.substr(second + 1));
        }
        return out;
    }
    static size_t storedPlanks() { return static_cast<size_t>(BoardManagerBase::instance().numberOfItemsInStorage(500)); }
};

TEST_F(SocialRecordsTest, AcceptingStoresOnceAndKeepsOnlyGiftsOfGiftableSenders) {
    GiftReceiver& receiver = GiftReceiver::instance();
    receiver.acceptGift("g7");
    receiver.acceptGift("g7");
    EXPECT_EQ(storedPlanks(), 2u);
    // Ann can be gifted back: her gift stays, marked accepted.
    ASSERT_TRUE(gift("g7"));
    EXPECT_TRUE(gift("g7")->hasAcceptedGift());
    receiver.acceptGift("g8");
    EXPECT_EQ(storedPlanks(), 3u);
    EXPECT_FALSE(gift("g8")) << "Bo cannot be gifted now, so his gift leaves the list";
    EXPECT_EQ(recorded(), (std::vector<std::string>{"ag,g7", "ag,g8"}));
    ASSERT_FALSE(records().empty());
    EXPECT_EQ(records()[0].substr(records()[0].find(',') + 1), std::to_string(kNow) + ",ag,g7");
}

TEST_F(SocialRecordsTest, AFailedStoreLeavesTheGiftWaitingWithoutAnEvent) {
    GiftReceiver::instance().acceptGift("lost");
    ASSERT_TRUE(gift("lost"));
    EXPECT_FALSE(gift("lost")->hasAcceptedGift());
    EXPECT_TRUE(records().empty());
}

TEST_F(SocialRecordsTest, ACurrencyGiftPaysPremiumAndStoresNothing) {
    GiftReceiver::instance().acceptGift("gems");
    EXPECT_EQ(player().favorAmount(), 10 + 3 * 5);
    EXPECT_EQ(BoardManagerBase::instance().numberOfItemsInStorage(510), 0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"ag,gems"}));
}

TEST_F(SocialRecordsTest, IgnoringRemovesWaitingGiftsOnly) {
    GiftReceiver& receiver = GiftReceiver::instance();
    receiver.acceptGift("g7");
    receiver.ignoreGift("g7");       // accepted: cannot be ignored
    receiver.ignoreGift("nothing");  // no such gift
    receiver.ignoreGift("g8");
    receiver.ignoreGift("g8");
    EXPECT_TRUE(gift("g7"));
    EXPECT_FALSE(gift("g8"));
    EXPECT_EQ(recorded(), (std::vector<std::string>{"ag,g7", "ig,g8"}));
}

TEST_F(SocialRecordsTest, GiftableNeighboursPutTheFavouredFirstAndNeverOnesTheServerBars) {
    GiftSender& sender = GiftSender::instance();
    auto accounts = [&] {
        std::vector<int> out;
        for (const Value& v : *sender.giftableNeighbors()) out.push_back(v.ptr<Dictionary>()->objectForKey("accountId").intValue());
        return out;
    };
    sender.setPotentialRecipients(9);
    EXPECT_EQ(accounts(), (std::vector<int>{9, 7}));
    EXPECT_FALSE(sender.isPotentialGiftRecipient(8));
    EXPECT_EQ(accounts(), (std::vector<int>{7, 9}));
    context().groupMembers()->addObject(Value("not a member"));
    EXPECT_TRUE(sender.isPotentialGiftRecipient(7));
}

TEST_F(SocialRecordsTest, AnsweredPartRequestsLeaveTheNewsOnceWithOneEvent) {
    Ref<PartRequestViewController> page = make<PartRequestViewController>();
    page->sendPartWithStoryId("s1");  // in both lists: only the part request goes
    page->sendPartWithStoryId("s1");  // now only the boost request: it goes
    page->sendPartWithStoryId("s1");  // in neither
    page->ignorePartRequestWithStoryId("42");  // sent as a number, matched as text
    page->ignorePartRequestWithStoryId("unknown");
    EXPECT_EQ(social_detail::newsList("partRequests")->count(), 1u) << "only the entry that is no request stays";
    EXPECT_EQ(social_detail::newsList("boostRequests")->count(), 1u);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"sp,s1", "sp,s1", "ip,42"}));
}

class SocialInvitesTest : public SocialRecordsTest {
protected:
    void SetUp() override {
        SocialRecordsTest::SetUp();
        context().setGroupMembers(nullptr);
        context().setGroupInvites(Array::mutableWith({Value(Dictionary::mutableWith({{"profileId", Value(1001)}}))}));
        player().setAccountName("me");
        player().setName("Me");
    }
};

TEST_F(SocialInvitesTest, AcceptingTheFirstNeighbourStartsTheGroup) {
    SocialManagerBase::instance().acceptInvite("1001");  // a numeric id matches its text
    ASSERT_TRUE(context().groupMembers());
    EXPECT_EQ(context().groupMembers()->count(), 1u);
    EXPECT_EQ(context().groupInvites()->count(), 0u);
    EXPECT_EQ(player().groupSize(), 2);
    SocialManagerBase::instance().acceptInvite("1001");  // no longer invited: only the event
    EXPECT_EQ(context().groupMembers()->count(), 1u);
    EXPECT_EQ(player().groupSize(), 2);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"agice,1001", "agice,1001"}));
}

TEST_F(SocialInvitesTest, RejectingRecordsEvenAnUnlistedInvitation) {
    SocialManagerBase::instance().rejectInvite("555");
    EXPECT_EQ(context().groupInvites()->count(), 1u);
    SocialManagerBase::instance().rejectInvite("1001");
    EXPECT_EQ(context().groupInvites()->count(), 0u);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"rgice,555", "rgice,1001"}));
}

}  // namespace
