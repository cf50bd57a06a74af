// The world event and the prize wheel of the sample world in the whole object graph against
// the local game server: a reached tier is paid once at log-in and stays paid after the
// server's refresh, a spin is decided by the server, and a bought spin reaches it once.

#include "tests/apps/client/GameAgainstServer.h"
#include "vannic/framework/Api/ApiCall.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Events/SpinWheelRules.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/UserInfoBase.h"

namespace {

class WorldEventAgainstServer : public GameAgainstServer {
protected:
    void SetUp() override {
        gameDataAdditions_ = {"additions/worldEvent.json"};
        GameAgainstServer::SetUp();
    }
    WorldEventManagerBase* worlds() { return WorldEventManagerBase::registered(); }
    void settle() { runUntil([&] { return queued().empty() && pending().empty(); }, 10); }
};

class Answers : public TavrelApiRequestDelegate {
public:
    std::vector<Ref<Dictionary>> results;
    void apiCalledWithResult(const Ref<Dictionary>& result) override { results.push_back(result); }
};

TEST_F(WorldEventAgainstServer, AReachedTierIsPaidOnceAndStaysPaidAfterTheServersRefresh) {
    ASSERT_TRUE(worlds()) << "start-up registers the game's manager";
    EXPECT_TRUE(performSelector(ClassFactory::instance().objectWithName("WorldEventProtocol").get(), "isActiveWorldEvent:", {Value(301)})
                    .boolValue());
    ASSERT_TRUE(runUntil([&] { return !received(",receiveWorldEventPrize,").empty(); }, 20)) << "the board switch settles the first tier";
    settle();
    EXPECT_EQ(received(",receiveWorldEventPrize,"), std::vector<std::string>{received(",receiveWorldEventPrize,301,10,12,1201,0,2").at(0)});

    worlds()->refreshWorldEvent();
    ASSERT_TRUE(runUntil([&] { return !worlds()->refreshInFlight(); }, 20));
    const Ref<WorldEvent> event = worlds()->getActiveWorldEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->completedUserRewards()->intForKey("1201"), 2) << "the server kept what it was told";
    worlds()->checkRewards();
    settle();
    EXPECT_EQ(received(",receiveWorldEventPrize,").size(), 1u);
}

TEST_F(WorldEventAgainstServer, TheServerDecidesASpinAndABoughtSpinReachesItOnce) {
    Ref<Answers> answers = make<Answers>();
    TavrelApi::instance().bonusSpin(false, static_cast<int32_t>(GameContextBase::instance().now()), answers);
    ASSERT_TRUE(runUntil([&] { return !answers->results.empty(); }, 20));
    const spin_wheel::SpinAnswer spin = spin_wheel::readBonusSpinAnswer(answers->results[0].get(), 4);
    ASSERT_TRUE(spin.accepted);
    EXPECT_EQ(spin.landingIndex, 0u);
    EXPECT_EQ(spin.itemId, 1105);

    TavrelApi::instance().bonusSpin(false, static_cast<int32_t>(GameContextBase::instance().now()), answers);
    ASSERT_TRUE(runUntil([&] { return answers->results.size() == 2; }, 20));
    EXPECT_FALSE(spin_wheel::readBonusSpinAnswer(answers->results[1].get(), 4).accepted) << "the free spin is used";

    UserInfoBase& player = *GameContextBase::instance().userInfo();
    const int64_t favor = player.favorAmount(), cash = player.cash();
    ASSERT_TRUE(spin_wheel::buySpins(spin_wheel::SpinPrice{5, 500}, 1));
    EXPECT_EQ(player.favorAmount(), favor - 5);
    EXPECT_EQ(player.cash(), cash);
    ASSERT_TRUE(runUntil([&] { return !received(",buySpin,").empty(); }, 20));
    settle();
    EXPECT_EQ(received(",buySpin,").size(), 1u);
    TavrelApi::instance().bonusSpin(true, static_cast<int32_t>(GameContextBase::instance().now()), answers);
    ASSERT_TRUE(runUntil([&] { return answers->results.size() == 3; }, 20));
    const spin_wheel::SpinAnswer bought = spin_wheel::readBonusSpinAnswer(answers->results[2].get(), 4);
    ASSERT_TRUE(bought.accepted);
    EXPECT_EQ(bought.landingIndex, 1u) << "the wheel's next wedge";
}

}  // namespace
