// The switch between the home world and the ice-age world asks the game server, a fixture
// server on 127.0.0.1, for the other world, and the game controller takes the answer.

#include "tests/test_support/FakeGameControllerServices.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Shell/LumoraGameContextServices.h"

namespace {

class BoardSwitchTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        SingletonSlot<GameContextServices>::install(make<LumoraGameContextServices>());
        SingletonSlot<GameControllerServices>::install(controllerServices_);
        SingletonSlot<BoardManagerBase>::useClass<BoardManager>();
        server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) {
            answerJson(res, R"({"callResult": {"success": 1}, "success": 0})");
        });
    }
    void TearDown() override {
        SingletonSlot<BoardManagerBase>::reset();
        SingletonSlot<GameControllerBase>::reset();
        SingletonSlot<GameControllerServices>::reset();
        ApiTest::TearDown();
    }

    Ref<FakeGameControllerServices> controllerServices_ = make<FakeGameControllerServices>();
};

TEST_F(BoardSwitchTest, EachWorldAsksForTheOther) {
    for (auto [from, to] : {std::pair{1, 2}, {2, 1}}) {
        SCOPED_TRACE(from);
        Ref<Board> board = make<Board>();
        board->setBoardVersion(from);
        context().setBoard(board);
        const size_t before = server_.requestCount();
        BoardManager::instance().switchToBoard();
        EXPECT_EQ(controllerServices_->count("setProcessing:YES,vurira_travel"), static_cast<size_t>(from)) << "the travel's animation";
        ASSERT_TRUE(settled());
        ASSERT_EQ(server_.requestCount(), before + 1);
        const FixtureServer::Request request = server_.requests().back();
        EXPECT_EQ(request.queryValue("method"), "switchToBoard");
        Ref<Dictionary> sent = parameters(request);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->intForKey("boardVersion"), to);
        EXPECT_EQ(controllerServices_->count("setProcessing:NO"), static_cast<size_t>(from)) << "the controller took the answer";
    }
}

}  // namespace
