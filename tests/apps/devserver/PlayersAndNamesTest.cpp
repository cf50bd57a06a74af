// The local server's players and names, through signed calls as the client makes them: a
// log-in naming a profile id plays that player's game data over the world's, one naming no
// player is refused; "setUserName" takes a sensible name and refuses others with a dialog.

#include <httplib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/devserver/DevServer.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Api/Hmac.h"

namespace {

class PlayersAndNames : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        DevServer::Options options;
        options.worldDirectory = LUMORA_SOURCE_DIR "/apps/devserver/world";
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
    }
    void TearDown() override { Bundle::setMainBundlePath(""); }

    // The answer of a signed call with these parameters (a JSON object's text).
    Ref<Dictionary> call(const std::string& method, const std::string& parameters) {
        const String signature = Hmac::calculateApiHash("", String(method), String(parameters), "", Hmac::signingKey());
        httplib::Client client("127.0.0.1", server_->port());
        httplib::Params form{{"p", parameters}};
        const std::string path = "/api.php?method=" + method + "&sh=" + StringUtilPal::urlEncode(signature).str();
        httplib::Result result = client.Post(path, form);
        if (!result || result->status != 200) return nullptr;
        return JsonParser::JSONValue(result->body).as<Dictionary>();
    }

    std::unique_ptr<DevServer> server_;
};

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

}  // namespace
