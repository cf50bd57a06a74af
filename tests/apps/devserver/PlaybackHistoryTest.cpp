// The local server's history for the playback tool, through signed calls as the client makes
// them: change events, a recorded call with its answer and a gift handed over are kept in
// arrival order; a playback log-in answers the sample world with all of them and "playback"
// the records after the client's position.

#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "tests/apps/devserver/SignedCalls.h"

namespace {

class PlaybackHistory : public SignedCallsTest {
protected:
    // Change events as a blocking call carries them.
    static std::string carrying(const std::string& records, const std::string& more = "") {
        const std::string info = R"({"changeEvents":")" + records + R"("})";
        return R"({"piggyBackedInfo":")" + StringUtilPal::urlEncode(String(info)).str() + "\"" + more + "}";
    }
    static std::vector<std::string> records(const Dictionary& result) {
        std::vector<std::string> texts;
        if (Ref<Array> list = result.arrayForKey("playBackEvents"))
            for (const Value& text : *list) texts.push_back(text.stringValue().str());
        return texts;
    }
};

TEST_F(PlaybackHistory, APlaybackLogInAnswersTheWorldWithTheHistoryInArrivalOrder) {
    ASSERT_TRUE(call("login", "{}"));
    ASSERT_TRUE(call("applyChanges", carrying("1,1700000001,h,480,600,3002,0;2,1700000002,a,120,240,55,0")));
    ASSERT_TRUE(call("setUserName", carrying("3,1700000003,st,0,0,9,0", R"(,"name":"Robin","now":1700000004)")));
    ASSERT_TRUE(call("getNews2", "{}"));
    ASSERT_TRUE(call("getNews2", "{}"));  // a gift is handed over once

    Ref<Dictionary> checkpoint = call("login", R"({"playbackOn":1,"eventIndex":0,"startIndex":0,"forward":1})");
    ASSERT_TRUE(checkpoint);
    Ref<Dictionary> result = checkpoint->dictionaryForKey("callResult");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->intForKey("success"), 1);
    EXPECT_TRUE(checkpoint->dictionaryForKey("gameData")->containsKey("board"));
    const std::vector<std::string> history = records(*result);
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history[0], R"(["1","1700000001","h","480","600","3002","0"])");
    EXPECT_EQ(history[1], R"(["2","1700000002","a","120","240","55","0"])");
    EXPECT_EQ(history[2], R"(["3","1700000003","st","0","0","9","0"])");
    Ref<Array> named = JsonParser::JSONValue(history[3]).as<Array>();
    ASSERT_TRUE(named);
    EXPECT_EQ(named->intAtIndex(0), 3);
    EXPECT_EQ(named->intAtIndex(1), 1700000004);
    EXPECT_EQ(named->objectAtIndex(2).stringValue().str(), "setUserName");
    EXPECT_EQ(named->objectAtIndex(3).as<Dictionary>()->stringForKey("name").str(), "Robin");
    EXPECT_FALSE(named->objectAtIndex(3).as<Dictionary>()->containsKey("piggyBackedInfo"));
    EXPECT_TRUE(named->objectAtIndex(4).as<Dictionary>()->containsKey("callResult"));
    Ref<Array> gift = JsonParser::JSONValue(history[4]).as<Array>();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->objectAtIndex(2).stringValue().str(), "receiveGift");
    EXPECT_EQ(gift->objectAtIndex(3).as<Dictionary>()->stringForKey("giftId").str(), "g1");
    EXPECT_EQ(result->intForKey("total"), 5);
    EXPECT_EQ(result->intForKey("startIndex"), 0);

    // A page from the client's position on.
    Ref<Dictionary> page = call("playback", R"({"eventIndex":3,"startIndex":0})");
    ASSERT_TRUE(page);
    EXPECT_EQ(records(*page->dictionaryForKey("callResult")), std::vector<std::string>(history.begin() + 3, history.end()));
    Ref<Dictionary> past = call("playback", R"({"eventIndex":9,"startIndex":0})");
    ASSERT_TRUE(past);
    EXPECT_TRUE(records(*past->dictionaryForKey("callResult")).empty());
}

}  // namespace
