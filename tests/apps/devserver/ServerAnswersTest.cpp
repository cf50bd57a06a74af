// Every call the local server answers, made as the client makes it in game time: each answer
// is a call result, and each player record it carries says the server's time (the client
// takes its clock's skew from it). The calls that change the player record carry it.

#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/apps/devserver/SignedCalls.h"

namespace {

using ServerAnswers = SignedCallsTest;

TEST_F(ServerAnswers, EveryAnswerIsACallResultAndEveryPlayerRecordInItSaysTheServersTime) {
    const struct {
        const char* method;
        const char* parameters;
        bool carriesPlayer;
    } cases[] = {
        {"login", "{}", true},
        {"login", R"({"profileId": "1002"})", true},
        {"login", R"({"playbackOn": 1})", true},
        {"playback", R"({"startIndex": 0})", false},
        {"applyChanges", "{}", false},
        {"buyItem", R"({"itemId": 1201, "count": 1})", true},
        {"buyItem", R"({"itemId": 1450, "count": 1})", true},
        {"buyItem", R"({"itemId": 1501, "count": 1})", true},
        {"buyCash", R"({"fp": 1})", true},
        {"buyCrate", R"({"itemId": 1950})", true},
        {"buyBundle", R"({"itemId": 1512})", true},
        {"getStoredItems", "{}", false},
        {"processAppleStoreTransactions", R"({"transactions": "[]"})", true},
        {"setUserName", R"({"userName": "Tamsin"})", true},
        {"setAccountName", R"({"accountName": "tamsin"})", true},
        {"setCredentials", R"({"accountName": "tamsin2", "password": "secret"})", true},
        {"authenticateWithCredentials", R"({"username": "tamsin2", "password": "secret"})", false},
        {"sendPasswordReset", R"({"email": "t@example.org"})", false},
        {"linkToPlatform", R"({"gcid": "G1"})", false},
        {"startMining", R"({"toolItemId": 3100, "startingMoves": 10})", false},
        {"breedCitizen", R"({"citizenId1": 1, "citizenId2": 2})", false},
        {"bonusSpin", R"({"now": 1800000000})", false},
        {"getActiveWorldEvent", "{}", false},
        {"getActiveWorldEventCommunityCount", "{}", false},
        {"getGroupData", "{}", false},
        {"getKarmaList", "{}", false},
        {"getBoardForProfileId", R"({"profileId": "2001"})", false},
        {"getNextOpponentBoard", "{}", false},
        {"sendGifts", R"({"itemId": 2201, "profileIds": "[\"2001\"]"})", false},
        {"requestPart", R"({"itemId": 2202, "profileIds": "[\"2001\"]"})", false},
        {"inviteWithAccountName", R"({"accountName": "ada"})", false},
        {"inviteWithProfileId", R"({"profileId": "2009"})", false},
        {"removeGroupMember", R"({"profileId": "2006"})", false},
        {"getNews2", "{}", false},
        {"getComments", R"({"profileId": "me"})", false},
        {"postComment", R"({"profileId": "2001", "comment": "Hello"})", false},
        {"deleteComment", R"({"commentId": "c1"})", false},
        {"block", R"({"profileId": "2009"})", false},
        {"unblock", R"({"profileId": "2009"})", false},
        {"getBlockedUsers", "{}", false},
        {"getInstalledAppleBinaryList", "{}", false},
    };
    const long long gameTime = 1800000123;
    const httplib::Headers headers{{"X-Game-Time", std::to_string(gameTime) + ".5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.parameters);
        Ref<Dictionary> answer = call(c.method, c.parameters, headers);
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->objectForKey("callResult").as<Dictionary>()) << "a call result";
        Ref<Dictionary> data = answer->objectForKey("gameData").as<Dictionary>();
        Ref<Dictionary> player = data ? data->objectForKey("userInfo").as<Dictionary>() : nullptr;
        EXPECT_EQ(bool(player), c.carriesPlayer) << "the player record";
        if (player) EXPECT_EQ(player->longLongForKey("serverTime"), gameTime);
    }
}

// The world's dates are written as times before or after the start of the day the server
// starts on, so the forge is two days from done and the news a few hours old on whatever day
// the world is played.
TEST_F(ServerAnswers, TheWorldsDatesAreTheServersDayMovedByTheirOffsets) {
    const long long now = static_cast<long long>(std::time(nullptr));
    const long long started = now - now % 86400;
    Ref<Dictionary> login = call("login", "{}");
    ASSERT_TRUE(login);
    Ref<Dictionary> data = login->dictionaryForKey("gameData");
    ASSERT_TRUE(data && data->dictionaryForKey("board"));
    const std::string cells = data->dictionaryForKey("board")->stringForKey("serializedCells").str();
    const size_t forge = cells.find(",3003,");
    ASSERT_NE(forge, std::string::npos) << cells;
    const long long ready = std::atoll(cells.c_str() + forge + 6);
    EXPECT_NEAR(static_cast<double>(ready), static_cast<double>(started + 172800), 1) << "the forge's finish";

    Ref<Dictionary> news = call("getNews2", "{}");
    ASSERT_TRUE(news);
    Ref<Dictionary> held = news->dictionaryForKey("gameData") ? news->dictionaryForKey("gameData")->dictionaryForKey("news") : nullptr;
    ASSERT_TRUE(held);
    Ref<Array> gifts = held->arrayForKey("receivedGifts");
    ASSERT_TRUE(gifts && gifts->count() > 0);
    Ref<Dictionary> gift = (*gifts)[0].as<Dictionary>();
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->objectForKey("receivedTime").isNumber()) << "a number, as written times are";
    EXPECT_NEAR(static_cast<double>(gift->longLongForKey("receivedTime")), static_cast<double>(started - 7200), 1) << "Ada's gift";
}

}  // namespace
