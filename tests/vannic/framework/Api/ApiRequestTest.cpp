// How a call goes on the wire: URL keys, "p", the GET/POST switch, the signature and "q".

#include <cstdio>

#include "base/PAL/Device.h"
#include "base/platform/app/Pasteboard.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Api/ApiFixture.h"

namespace {

std::string run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

class ApiRequestTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) {
            answerJson(res, R"({"callResult":{"success":1}})");
        });
        context().setSession(Dictionary::with({{Value("token"), Value("tok-abc")}}));
        context().setNews(Dictionary::mutableWith({{Value("lastReadTime"), Value("1700000000")}}));
        apiServices_->apiContext = "GameViewController";
    }
    void TearDown() override {
        StringUtilPal::setPublicKeyCertificatePath("");
        ApiTest::TearDown();
    }
    FixtureServer::Request sendAndReceive(const std::function<void()>& issue) {
        const size_t before = server_.requestCount();
        issue();
        EXPECT_TRUE(settled());
        EXPECT_EQ(server_.requestCount(), before + 1);
        return server_.requests().back();
    }
};

TEST_F(ApiRequestTest, UrlCarriesEveryKeyAndTheSignatureMatchesAnIndependentComputation) {
    auto r = sendAndReceive([&] { api().getBoardForProfileId("12345", 7, nullptr); });

    // Golden value: the mixing rule written apart in signature_golden.py, the two
    // HMAC-SHA256 steps by the openssl CLI:
    //   mixed=$(python3 signature_golden.py tok-abc getBoardForProfileId '{"profileId":"12345","boardVersion":7}' GameViewController Lumora-Api-Sign-v01)
    //   inner=$(printf %s "$mixed" | openssl dgst -sha256 -hmac Lumora-Api-Sign-v01 -binary | base64)
    //   printf %s "$mixed" | openssl dgst -sha256 -hmac "tok-abc$inner" -binary | base64
    const std::string sh = "xBF/e3Q0hqSJQFCalaFXyEWPsXfcLXmDX+JHd8tOryE=";
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target,
              "/api.php?cv=1.2.3&method=getBoardForProfileId&ctx=GameViewController&nflrt=1700000000&st=tok-abc"
              "&sh=xBF%2Fe3Q0hqSJQFCalaFXyEWPsXfcLXmDX%2BJHd8tOryE%3D&rf=json&ct=b&vsdrf=patch2"
              "&p=%7B%22profileId%22%3A%2212345%22%2C%22boardVersion%22%3A7%7D");
    EXPECT_EQ(r.queryValue("sh"), sh);
    EXPECT_EQ(r.queryValue("p"), R"({"profileId":"12345","boardVersion":7})");
}

TEST_F(ApiRequestTest, SigningConstantIsASettingReadFromTheResources) {
    EXPECT_EQ(Hmac::signingKey().str(), "Lumora-Api-Sign-v01");
    // mixed=$(python3 signature_golden.py '' login '{"points":0}' '' Lumora-Api-Sign-v01), then as above with the empty token.
    EXPECT_EQ(Hmac::calculateApiHash("", "login", R"({"points":0})", "").str(), "Tb58hICSXuFmUrW3/+Lq3Sy/+4l4c9JnxTLS6f4THDQ=");
    Hmac::setSigningKey("another-constant");
    EXPECT_NE(Hmac::calculateApiHash("", "login", R"({"points":0})", "").str(), "Tb58hICSXuFmUrW3/+Lq3Sy/+4l4c9JnxTLS6f4THDQ=");
    Hmac::setSigningKey(String());
    EXPECT_EQ(Hmac::signingKey().str(), "Lumora-Api-Sign-v01");
}

TEST_F(ApiRequestTest, LoginNeverCarriesTheSessionToken) {
    auto r = sendAndReceive([&] { api().loginWithDelegate(nullptr); });
    EXPECT_EQ(r.queryValue("method"), "login");
    EXPECT_TRUE(r.hasQuery("st"));
    EXPECT_EQ(r.queryValue("st"), "");
    EXPECT_EQ(r.queryValue("sh"), Hmac::calculateApiHash("", "login", String(parametersText(r)), "GameViewController").str());
    EXPECT_EQ(r.target.find("tok-abc"), std::string::npos);
}

TEST_F(ApiRequestTest, ParametersOfNinetyNineCharactersGoInTheUrlAndOfAHundredInAFormBody) {
    // {"userName":"…"} is 15 characters around the name.
    auto get = sendAndReceive([&] { api().setUserName(String(std::string(84, 'n')), nullptr); });
    auto post = sendAndReceive([&] { api().setUserName(String(std::string(85, 'n')), nullptr); });

    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(parametersText(get).size(), 99u);
    EXPECT_TRUE(get.body.empty());

    EXPECT_EQ(post.method, "POST");
    EXPECT_FALSE(post.hasQuery("p"));
    EXPECT_EQ(parametersText(post).size(), 100u);
    EXPECT_EQ(post.body, "p=" + StringUtilPal::urlEncode(String(parametersText(post))).str());
    EXPECT_EQ(post.headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    EXPECT_EQ(post.headers.find("User-Agent")->second, "Tavrel/iPhone");
    for (const auto* r : {&get, &post})
        EXPECT_EQ(r->queryValue("sh"),
                  Hmac::calculateApiHash("tok-abc", "setUserName", String(parametersText(*r)), "GameViewController").str());
}

TEST_F(ApiRequestTest, TextParametersNeverGoMissingAndNeverLeakIntoTheNextCall) {
    auto first = sendAndReceive([&] { api().setUserName(String(), nullptr); });
    EXPECT_EQ(parametersText(first), R"({"userName":""})");
    auto second = sendAndReceive([&] { api().resetUserWithDelegate(nullptr); });
    EXPECT_EQ(parametersText(second), "{}");
    EXPECT_TRUE(api().parameters()->isEmpty());
}

TEST_F(ApiRequestTest, DeviceIdentifiersTravelOnlyInsideQ) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    const std::string key = dir / "key.pem", cert = dir / "cert.der";
    run("openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + key + "' -outform DER -out '" + cert +
        "' -subj /CN=fixture -days 1 2>/dev/null");
    ASSERT_TRUE(Files::fileExists(cert)) << "openssl could not make a test certificate";
    StringUtilPal::setPublicKeyCertificatePath(String(cert));

    struct DeviceUuidServices : RecordingApiServices {
        String deviceUuid() const override { return "uuid-7"; }
    };
    SingletonSlot<ApiServices>::install(make<DeviceUuidServices>());

    auto r = sendAndReceive([&] { api().loginWithDelegate(nullptr, " abc , bv = 3"); });
    Ref<Dictionary> p = parameters(r);
    ASSERT_TRUE(p);
    for (const char* hidden : {"loc", "m", "uuid", "idfa", "idfv"}) EXPECT_FALSE(p->containsKey(hidden)) << hidden;
    EXPECT_EQ(p->stringForKey("refId").str(), "abc");
    EXPECT_EQ(p->objectForKey("bv").objCType(), 'i');
    EXPECT_EQ(p->intForKey("bv"), 3);
    ASSERT_TRUE(p->containsKey("q"));

    std::string expected = "loc=" + Device::localeIdentifier().str();
    if (String m = Device::secondaryIdentifier(); !m.isEmpty()) expected += "&m=" + m.str();
    expected += "&uuid=uuid-7";
    const std::string qFile = dir / "q.b64";
    {
        FILE* f = std::fopen(qFile.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs(p->stringForKey("q").c_str(), f);
        std::fclose(f);
    }
    const std::string plain = run("openssl base64 -d -A -in '" + qFile + "' | openssl pkeyutl -decrypt -inkey '" + key +
                                  "' -pkeyopt rsa_padding_mode:pkcs1 2>/dev/null");
    EXPECT_EQ(plain, expected);
}

TEST_F(ApiRequestTest, LoginCarriesTheAttributionPasteboardsTextOrTheEmptyText) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    Files::setUserDataDirectory(dir / "data");
    auto attribution = [&] {
        auto r = sendAndReceive([&] { api().loginWithDelegate(nullptr); });
        Ref<Dictionary> p = parameters(r);
        EXPECT_TRUE(p && p->containsKey("fbAttributionId"));
        return p ? p->stringForKey("fbAttributionId").str() : std::string("?");
    };
    EXPECT_EQ(attribution(), "");
    // Looking did not create the pasteboard.
    EXPECT_FALSE(Pasteboard::pasteboardWithName("fb_app_attribution", false));

    Ref<Pasteboard> board = Pasteboard::pasteboardWithName("fb_app_attribution", true);
    ASSERT_TRUE(board);
    EXPECT_EQ(attribution(), "");
    ASSERT_TRUE(board->setData(Data::withString("A1B2-attr"), "public.utf8-plain-text"));
    EXPECT_EQ(attribution(), "A1B2-attr");
    Files::setUserDataDirectory("");
}

TEST_F(ApiRequestTest, WithoutACertificateTheIdentifiersAreDroppedNotSentInTheClear) {
    StringUtilPal::setPublicKeyCertificatePath("/nonexistent/public_key.der");
    LogCapture log;
    auto r = sendAndReceive([&] { api().loginWithDelegate(nullptr); });
    Ref<Dictionary> p = parameters(r);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->containsKey("q"));
    EXPECT_FALSE(p->containsKey("loc"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(Device::localeIdentifier().str() + "&"), std::string::npos) << line;
}

TEST_F(ApiRequestTest, OnlyTheListedMethodsRunBesideABlockingCall) {
    for (const char* method : {"setDeviceToken", "closeHotTip", "getComments", "getAds", "trackRefId", "getLeaderboards",
                               "getTradingPost", "getSideShop", "getSideShopGroupData", "pollForInboxMessages",
                               "pollForChatMessages", "pollForUpdates"})
        EXPECT_TRUE(api().isNonBlockingCall(method)) << method;
    for (const char* method : {"login", "applyChanges", "getSideShopWithCost", "getBoardForProfileId", "facebookLogin", "unknownCall"})
        EXPECT_TRUE(api().isBlockingCall(method)) << method;
}

TEST_F(ApiRequestTest, CallsWithNothingToSendSendNothing) {
    api().closeHotTip("", nullptr);
    api().trackRefId(String(), nullptr);
    api().setDeviceToken(Data::data(), nullptr);
    api().setDeviceTokenString("", nullptr);
    EXPECT_TRUE(api().parameters()->isEmpty());
    auto r = sendAndReceive([&] { api().setDeviceToken(Data::withString("\x01\x02\xff"), nullptr); });
    EXPECT_EQ(parameters(r)->stringForKey("deviceToken").str(), "AQL/");
    EXPECT_EQ(r.queryValue("ct"), "");
}

TEST_F(ApiRequestTest, PercentEscapingLeavesReservedCharacters) {
    EXPECT_EQ(api_detail::percentEscape(R"({"a":"x;y,z"} 100%)").str(), "%7B%22a%22:%22x;y,z%22%7D%20100%25");
    EXPECT_EQ(api_detail::percentEscape("é&=/?").str(), "%C3%A9&=/?");
}

TEST_F(ApiRequestTest, TheTokenNeverReachesTheLog) {
    LogCapture log;
    ConfigManager::instance().setC_API_LOGGING(true);
    server_.setHandler([](const FixtureServer::Request&, httplib::Response& res) { res.status = 500; });
    record("counter:1");
    api().getBoardForProfileId("12345", nullptr);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("tok-abc"), std::string::npos) << line;
}

TEST_F(ApiRequestTest, CallsCarryingSecretsGoInAFormBodyAndNeverReachTheLog) {
    LogCapture log;
    ConfigManager::instance().setC_API_LOGGING(true);
    struct Case {
        const char* method;
        const char* secret;
        std::function<void()> issue;
    };
    const Case cases[] = {
        {"authenticateWithCredentials", "pw-Zq81", [&] { api().authenticateWithUsername("ann", "pw-Zq81", nullptr); }},
        {"setCredentials", "pw-Yx72", [&] { api().TavrelApiBase::setAccountName("", "", "pw-Yx72", nullptr); }},
        {"processAppleStoreTransactions", "rcpt-Wv63", [&] { api().processAppleStoreTransactions("rcpt-Wv63", nullptr); }},
        {"setDeviceToken", "dtok-Vu54", [&] { api().setDeviceTokenString("dtok-Vu54", nullptr); }},
    };
    for (const Case& c : cases) {
        auto r = sendAndReceive(c.issue);
        EXPECT_EQ(r.queryValue("method"), c.method);
        EXPECT_EQ(r.method, "POST") << c.method;
        EXPECT_EQ(r.target.find(c.secret), std::string::npos) << r.target;
        EXPECT_NE(r.formValue("p").find(c.secret), std::string::npos) << c.method;
    }
    for (const auto& line : log.lines())
        for (const Case& c : cases) EXPECT_EQ(line.find(c.secret), std::string::npos) << line;
    // Short calls without a secret still go in the URL.
    EXPECT_EQ(sendAndReceive([&] { api().getVisitorInfo("7", nullptr); }).method, "GET");
}

TEST_F(ApiRequestTest, OverPlainHttpTheSocialTokenIsNotSentAtAll) {
    apiServices_->socialToken = "fbtok-Ts45";
    LogCapture log;
    ConfigManager::instance().setC_API_LOGGING(true);
    const std::function<void()> calls[] = {
        [&] { api().facebookLogin("9", "{}", "fbtok-Ts45", nullptr); },
        [&] { api().groupDataWithDelegate(nullptr); },
        [&] { api().getSuggestedFacebookFriendsWithDelegate(nullptr); },
    };
    for (const auto& issue : calls) {
        auto r = sendAndReceive(issue);
        EXPECT_EQ(r.target.find("fbtok"), std::string::npos) << r.target;
        EXPECT_EQ(parametersText(r).find("fbtok"), std::string::npos) << parametersText(r);
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("fbtok"), std::string::npos) << line;
}

}  // namespace
