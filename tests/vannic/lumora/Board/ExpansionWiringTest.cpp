// A timed expansion finished early through the game's own board manager: the call reaches
// a fixture game server on 127.0.0.1 and the answer comes back to the manager by name.

#include "base/PAL/JsonParser.h"
#include "tests/test_support/FakeBoardServices.h"
#include "tests/test_support/SharedGameController.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/lumora/Shell/AppInit.h"
#include "vannic/lumora/Shell/GameContext.h"

namespace {

class ExpansionWiringTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        resetGame();
        SingletonSlot<BoardServices>::install(boardServices_);
        AppInit::setUpClassFactory();
        JsonParser::setup(&ModelObject::staticClassInfo(), ModelObjectManager::instance().registeredClasses(), "type");
        Ref<Dictionary> data = JsonParser::parseWithString(R"({
            "userInfo": {"type": "UserInfo", "id": 12345, "favorAmount": 10, "experience": 0},
            "items": {"77": {"type": "Item", "id": 77, "buildMaturity": 600, "buildFertilizeCost": 3}},
            "board": {"type": "Board", "width": 1200, "height": 1200,
                      "serializedUserExpansions": "77,2000000000"}})")
                                       .as<Dictionary>();
        ASSERT_TRUE(data);
        GameContext::instance().update(data);
        server_.setHandler([](const FixtureServer::Request& r, httplib::Response& res) {
            answerJson(res, r.queryValue("method") == "fertilizeTimingExpansion"
                                ? R"({"callResult":{"success":1},"gameData":{"userInfo":{"type":"UserInfo","id":12345,"favorAmount":7}}})"
                                : R"({"callResult":{"success":1}})");
        });
    }
    void TearDown() override {
        resetGame();
        SingletonSlot<BoardServices>::reset();
        ApiTest::TearDown();
    }
    static void resetGame() {
        retireSharedGameController();  // the answer's board refresh makes one
        SingletonSlot<InteractiveReward>::reset();
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<ItemServices>::reset();
        SingletonSlot<GameContextServices>::reset();
        SingletonSlot<ClassFactory>::reset();
        SingletonSlot<RootGameContext>::reset();
    }

    Ref<FakeBoardServices> boardServices_ = make<FakeBoardServices>();
};

TEST_F(ExpansionWiringTest, TheServerFinishesATimedExpansionAndItsAnswerIsApplied) {
    BoardManagerBase& manager = BoardManagerBase::instance();
    EXPECT_STREQ(manager.className(), "BoardManager");
    ASSERT_TRUE(manager.canFertilizeTimingExpansion(77));
    ASSERT_TRUE(manager.fertilizeTimingExpansion(77));
    EXPECT_TRUE(boardServices_->processing) << "the indicator waits for the server";
    Ref<Array> recorded = GameContext::instance().changeEvents();
    EXPECT_TRUE(!recorded || recorded->isEmpty()) << "nothing recorded here";
    EXPECT_EQ(GameContext::instance().userInfo()->favorAmount(), 10) << "nothing charged here";
    ASSERT_TRUE(settled());

    const auto requests = server_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].queryValue("method"), "fertilizeTimingExpansion");
    Ref<Dictionary> sent = parameters(requests[0]);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->intForKey("expansionId"), 77);
    EXPECT_FALSE(boardServices_->processing);
    EXPECT_EQ(boardServices_->reports.back(), "achievementsFromServer") << "the answer reached the manager";
    EXPECT_EQ(GameContext::instance().userInfo()->favorAmount(), 7) << "the server's new state";
}

}  // namespace
