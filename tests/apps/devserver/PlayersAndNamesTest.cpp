// The local server's players and names, through signed calls as the client makes them: a
// log-in naming a profile id plays that player's game data over the world's, one naming no
// player is refused; "setUserName" takes a sensible name and refuses others with a dialog;
// the social calls answer from the world's neighbours and are recorded.

#include <ctime>
#include <string>
#include <vector>

#include "tests/apps/devserver/SignedCalls.h"

namespace {

using PlayersAndNames = SignedCallsTest;

TEST_F(PlayersAndNames, ALogInPlaysThePlayerItsProfileIdNames) {
    const struct {
        std::string parameters;
        long long id;  // 0: refused
        long long tutorialState;
    } cases[] = {
        {"{}", 1001, 65536},
        {R"({"profileId": "1002"})", 1002, 0},
        {R"({"profileId": "9999"})", 0, 0},
        {R"({"profileId": "../gameData"})", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        Ref<Dictionary> answer = call("login", c.parameters);
        ASSERT_TRUE(answer);
        Ref<Dictionary> result = answer->objectForKey("callResult").as<Dictionary>();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->boolForKey("success"), c.id != 0);
        Ref<Dictionary> data = answer->objectForKey("gameData").as<Dictionary>();
        if (c.id == 0) {
            EXPECT_FALSE(data);
            continue;
        }
        ASSERT_TRUE(data);
        Ref<Dictionary> player = data->objectForKey("userInfo").as<Dictionary>();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->longLongForKey("id"), c.id);
        EXPECT_EQ(player->longLongForKey("tutorialState"), c.tutorialState);
        EXPECT_TRUE(data->objectForKey("board").as<Dictionary>()) << "the world's board for every player";
    }
}

// A client playing in game time says its time with each call; the server's time is then the
// client's, and its own clock otherwise (or for a time that is no time).
TEST_F(PlayersAndNames, TheServersTimeIsTheGameTimeTheCallSays) {
    const long long now = static_cast<long long>(std::time(nullptr));
    const struct {
        const char* header;  // nullptr: none
        long long low, high;
    } cases[] = {
        {"1800000000.750", 1800000000, 1800000000},
        {nullptr, now - 5, now + 60},
        {"soon", now - 5, now + 60},
        {"-3", now - 5, now + 60},
        {"1e300", now - 5, now + 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header ? c.header : "no header");
        httplib::Headers headers;
        if (c.header) headers.emplace("X-Game-Time", c.header);
        Ref<Dictionary> answer = call("login", "{}", headers);
        ASSERT_TRUE(answer);
        Ref<Dictionary> data = answer->objectForKey("gameData").as<Dictionary>();
        ASSERT_TRUE(data);
        const long long serverTime = data->dictionaryForKey("userInfo")->longLongForKey("serverTime");
        EXPECT_GE(serverTime, c.low);
        EXPECT_LE(serverTime, c.high);
    }
}

TEST_F(PlayersAndNames, ASensibleNameIsTakenAndOthersAreRefusedWithADialog) {
    const struct {
        std::string parameters;
        bool taken;
    } cases[] = {
        {R"({"userName": "Mira Lumen"})", true},
        {R"({"userName": "N\u00e4me \u540d\ud83c\udf3e"})", true},
        {R"({"userName": "abcdefghijklmnopqrst"})", true},
        {R"({"userName": "abcdefghijklmnopqrstu"})", false},
        {R"({"userName": "   "})", false},
        {R"({"userName": ""})", false},
        {R"({"userName": "a\u0007b"})", false},
        {R"({"userName": 42})", false},
        {"{}", false},
    };
    std::vector<std::string> taken;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        Ref<Dictionary> answer = call("setUserName", c.parameters);
        ASSERT_TRUE(answer);
        Ref<Dictionary> result = answer->objectForKey("callResult").as<Dictionary>();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->boolForKey("success"), c.taken);
        EXPECT_EQ(result->objectForKey("dialogMessageDictionary").as<Dictionary>() != nullptr, !c.taken);
        if (c.taken) taken.push_back(JsonParser::JSONValue(c.parameters).as<Dictionary>()->stringForKey("userName").str());
    }
    EXPECT_EQ(server_->acceptedUserNames(), taken);
}

TEST_F(PlayersAndNames, TheSocialCallsAnswerFromTheWorldsNeighboursAndAreRecorded) {
    // The neighbours' profile ids as the client escapes its JSON list.
    const auto list = [](const char* json) { return StringUtilPal::urlEncode(String(json)).str(); };
    const struct {
        std::string method, parameters;
        bool success;
        long long sentGiftCount;  // -1: none in the answer
    } cases[] = {
        // Cleo (2003) may get no gift now; 9999 is nobody's.
        {"sendGifts", R"({"itemId": "2201", "profileIdList": ")" + list(R"(["2004","2001","2003","9999"])") + R"("})", true, 2},
        {"sendGifts", R"({"itemId": "2201", "profileIdList": "not a list"})", true, 0},
        {"requestPart", R"({"partId": "2202", "friendsIds": ")" + list(R"(["2003","2002"])") + R"("})", true, -1},
        {"setAccountName", R"({"accountName": "mira"})", true, -1},
        {"setAccountName", R"({"accountName": ""})", false, -1},
        {"inviteWithAccountName", R"({"accountName": "bram"})", true, -1},
        {"inviteWithProfileId", R"({"profileId": "2005"})", true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method + " " + c.parameters);
        Ref<Dictionary> answer = call(c.method, c.parameters);
        ASSERT_TRUE(answer);
        Ref<Dictionary> result = answer->objectForKey("callResult").as<Dictionary>();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->boolForKey("success"), c.success);
        EXPECT_EQ(result->containsKey("sentGiftCount"), c.sentGiftCount >= 0);
        if (c.sentGiftCount >= 0) EXPECT_EQ(result->longLongForKey("sentGiftCount"), c.sentGiftCount);
    }
    EXPECT_EQ(server_->socialCalls(), (std::vector<std::string>{"sendGifts 2201 2001,2003,2004,9999", "sendGifts 2201 ",
                                                                "requestPart 2202 2002,2003", "setAccountName mira",
                                                                "inviteWithAccountName bram", "inviteWithProfileId 2005"}));

    // The group: the world's six neighbours, time-stamped.
    Ref<Dictionary> group = call("getGroupData", "{}");
    ASSERT_TRUE(group);
    Ref<Dictionary> data = group->objectForKey("gameData").as<Dictionary>();
    ASSERT_TRUE(data);
    Ref<Array> members = data->objectForKey("groupMembers").as<Array>();
    ASSERT_TRUE(members);
    ASSERT_EQ(members->count(), 6u);
    EXPECT_EQ((*members)[2].ptr<Dictionary>()->stringForKey("name"), "Cleo");
    EXPECT_FALSE((*members)[2].ptr<Dictionary>()->boolForKey("canSendGift"));
    EXPECT_TRUE(data->containsKey("groupMarker"));
}

// Ivo's request accepted (the client's "agice" record): he leaves the requests and joins the
// neighbours with his account, so his valley is visited like any neighbour's; a record naming
// nobody who asked changes nothing.
TEST_F(PlayersAndNames, AnAcceptedRequestMakesItsPlayerANeighbourWhoseBoardAVisitGets) {
    EXPECT_FALSE(call("getBoardForProfileId", R"({"profileId": "2010"})")->dictionaryForKey("callResult")->boolForKey("success"))
        << "not yet a neighbour";
    const auto upload = [](const char* record) {
        const std::string info = JsonParser::writeObjectToString(Value(Dictionary::with({{Value("changeEvents"), Value(record)}}))).str();
        return R"({"piggyBackedInfo": ")" + StringUtilPal::urlEncode(String(info)).str() + "\"}";
    };
    ASSERT_TRUE(call("applyChanges", upload("1,1800000000,agice,9999")));
    ASSERT_TRUE(call("applyChanges", upload("2,1800000000,agice,2010")));
    Ref<Dictionary> group = call("getGroupData", "{}")->dictionaryForKey("gameData");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->arrayForKey("groupInvites")->count(), 0u);
    Ref<Array> members = group->arrayForKey("groupMembers");
    ASSERT_EQ(members->count(), 7u);
    const Dictionary* ivo = members->lastObject().ptr<Dictionary>();
    ASSERT_TRUE(ivo);
    EXPECT_EQ(ivo->stringForKey("name"), "Ivo");
    EXPECT_EQ(ivo->longLongForKey("accountId"), 2010);
    EXPECT_TRUE(ivo->boolForKey("canSendGift"));
    Ref<Dictionary> visit = call("getBoardForProfileId", R"({"profileId": "2010"})");
    ASSERT_TRUE(visit);
    EXPECT_TRUE(visit->dictionaryForKey("callResult")->boolForKey("success"));
    Ref<Dictionary> profile = visit->dictionaryForKey("gameData")->dictionaryForKey("foreignProfileInfo");
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->longLongForKey("accountId"), 2010) << "the account the group names him by";
}

// A request answered either way leaves the requests, so the next log-in's group does not ask
// it again; only an accepted one adds a neighbour. A record naming nobody who asked changes
// nothing.
TEST_F(PlayersAndNames, AnAnsweredRequestIsNotAskedAgain) {
    const auto upload = [](const std::string& record) {
        const std::string info = JsonParser::writeObjectToString(Value(Dictionary::with({{Value("changeEvents"), Value(record)}}))).str();
        return R"({"piggyBackedInfo": ")" + StringUtilPal::urlEncode(String(info)).str() + "\"}";
    };
    const struct {
        std::string record;
        size_t requests, neighbours;
        bool visited;
    } cases[] = {
        {"1,1800000000,rgice,2010", 0, 6, false},
        {"1,1800000000,rgice,9999", 1, 6, false},
        {"1,1800000000,agice,2010", 0, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        SetUp();  // a server of its own for each case
        ASSERT_TRUE(call("login", "{}"));
        ASSERT_TRUE(call("applyChanges", upload(c.record)));
        ASSERT_TRUE(call("login", "{}")) << "the next log-in";
        Ref<Dictionary> group = call("getGroupData", "{}")->dictionaryForKey("gameData");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->arrayForKey("groupInvites")->count(), c.requests);
        EXPECT_EQ(group->arrayForKey("groupMembers")->count(), c.neighbours);
        EXPECT_EQ(call("getBoardForProfileId", R"({"profileId": "2010"})")->dictionaryForKey("callResult")->boolForKey("success"), c.visited);
    }
}

}  // namespace
