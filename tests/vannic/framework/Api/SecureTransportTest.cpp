// The scheme rule of server addresses, and calls over https: the peer is verified against
// the system's store and the configured CA file, and a certificate failure fails a call
// the way a refused connection does.

#include "tests/test_support/FakeChangeEventServices.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/test_support/TestCertificates.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/Api/ServerAddress.h"

namespace {

TEST(ServerAddressTest, TheSchemeFollowsTheHostUnlessTheAddressNamesOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"example.org", "https://example.org"},
        {"example.org:8443", "https://example.org:8443"},
        {"127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"localhost", "http://localhost"},
        {"[::1]:9000", "http://[::1]:9000"},
        {"http://example.org", "http://example.org"},
        {"https://127.0.0.1", "https://127.0.0.1"},
        // The whole of 127.0.0.0/8 and the mapped form are this machine; look-alikes are not.
        {"127.200.3.4", "http://127.200.3.4"},
        {"[::ffff:127.0.0.1]:80", "http://[::ffff:127.0.0.1]:80"},
        {"LocalHost:81", "http://LocalHost:81"},
        {"127.0.0.1.example.org", "https://127.0.0.1.example.org"},
        {"localhost.example.org", "https://localhost.example.org"},
        {"127.0.0.1@example.org", "https://127.0.0.1@example.org"},
        {"10.0.0.7:8888", "https://10.0.0.7:8888"},
        {"[::2]:9000", "https://[::2]:9000"},
        {"HTTPS://example.org/", "HTTPS://example.org"},
    };
    for (const auto& [host, url] : cases) EXPECT_EQ(ServerAddress::baseUrl(host), url) << host;
}

TEST(ServerAddressTest, ContentAddressesGoOverHttpsFirst) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://cdn.example.org/content/a.png", "https://cdn.example.org/content/a.png"},
        {"HTTP://cdn.example.org/a", "https://cdn.example.org/a"},
        {"http://127.0.0.1:8080/content/a.png", "http://127.0.0.1:8080/content/a.png"},
        {"http://127.0.0.1.example.org/a", "https://127.0.0.1.example.org/a"},
        {"https://cdn.example.org/a", "https://cdn.example.org/a"},
        {"cdn.example.org/content/a.png", "https://cdn.example.org/content/a.png"},
        {"localhost:8080/content/a.png", "http://localhost:8080/content/a.png"},
        {"cdn.example.org/a?next=http://b", "https://cdn.example.org/a?next=http://b"},
        {"ftp://cdn.example.org/a", "ftp://cdn.example.org/a"},
    };
    for (const auto& [address, url] : cases) EXPECT_EQ(ServerAddress::secureUrl(address), url) << address;
    EXPECT_EQ(ServerAddress::loggable("https://h/api.php?st=tok#x"), "https://h/api.php");
}

// An https server with a certificate made for the test, and the client trusting its CA.
class SecureApiTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        ASSERT_TRUE(TestCertificates::make(folder_.path(), "good", {"127.0.0.1"}, good_));
        ASSERT_TRUE(TestCertificates::make(folder_.path(), "other", {"other.example"}, otherName_));
        context().setSession(Dictionary::with({{Value("token"), Value("tok-Sx19")}}));
    }
    void TearDown() override {
        if (secure_) secure_->stop();
        ApiTest::TearDown();
    }
    // Serves https with the certificate on the port (0: a new one), answering success.
    void serve(const TestCertificates& certificates, int port = 0) {
        if (secure_) secure_->stop();
        secure_ = std::make_unique<FixtureServer>(certificates.certificate, certificates.privateKey, port);
        ASSERT_TRUE(secure_->isRunning());
        secure_->setHandler([](const FixtureServer::Request&, httplib::Response& res) {
            answerJson(res, R"({"callResult":{"success":1}})");
        });
        ConfigManager::instance().setC_BASE_HOST(String("https://" + secure_->hostAndPort()));
    }

    TempDirectory folder_;
    TestCertificates good_;
    TestCertificates otherName_;
    std::unique_ptr<FixtureServer> secure_;
};

TEST_F(SecureApiTest, ACallReachesAServerWhoseCertificateTheGivenCaSigned) {
    ConfigManager::instance().setC_EXTRA_CA_FILE(String(good_.caFile));
    serve(good_);
    Ref<ResultCollector> results = make<ResultCollector>();
    api().getVisitorInfo("7", results);
    ASSERT_TRUE(settled());
    ASSERT_EQ(secure_->requestCount(), 1u);
    EXPECT_EQ(secure_->requests()[0].queryValue("method"), "getVisitorInfo");
    ASSERT_EQ(results->results.size(), 1u);
    EXPECT_TRUE(results->results[0]->boolForKey("success"));
}

TEST_F(SecureApiTest, OverHttpsTheSocialTokenTravelsOnlyInAFormBody) {
    ConfigManager::instance().setC_EXTRA_CA_FILE(String(good_.caFile));
    ConfigManager::instance().setC_API_LOGGING(true);
    serve(good_);
    apiServices_->socialToken = "ft9";
    auto events = FakeChangeEventServices::install();
    events->token = "ft9";
    events->encrypted = true;
    LogCapture log;
    struct Case {
        const char* what;
        std::function<void()> issue;
    };
    const Case cases[] = {
        {"the log-in", [&] { api().facebookLogin("9", "{}", "ft9", nullptr); }},
        {"a call with a token row", [&] { api().groupDataWithDelegate(nullptr); }},
        // Short enough for an address, but its record carries the token.
        {"a short call carrying a record with the token", [&] {
             Ref<FacebookIdChangeEvent> linked = make<FacebookIdChangeEvent>();
             linked->facebookId = "7";
             context().addChangeEvent(*linked);
             api().getVisitorInfo("7", nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = secure_->requestCount();
        c.issue();
        ASSERT_TRUE(settled());
        ASSERT_EQ(secure_->requestCount(), before + 1);
        const auto r = secure_->requests().back();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target.find("ft9"), std::string::npos) << r.target;
        EXPECT_NE(r.formValue("p").find("ft9"), std::string::npos) << r.formValue("p");
    }
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("ft9"), std::string::npos) << line;
}

TEST_F(SecureApiTest, ACertificateFailureKeepsTheEventsForTheNextGoodCall) {
    struct Case {
        const char* what;
        const char* payload;
        bool otherName;  // the certificate names another host
        bool caGiven;
    };
    const Case cases[] = {{"a certificate for another name", "otherName", true, true}, {"no CA given", "noCa", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigManager::instance().setC_EXTRA_CA_FILE(c.caGiven ? String(good_.caFile) : String());
        serve(c.otherName ? otherName_ : good_);
        const int port = secure_->port();
        LogCapture log;
        record(c.payload);
        api().getVisitorInfo("7", nullptr);
        ASSERT_TRUE(settled());
        EXPECT_EQ(secure_->requestCount(), 0u);
        EXPECT_FALSE(api().isOnline());
        EXPECT_EQ(context().pendingChangeEvents()->count() + context().changeEvents()->count(), 1u);
        const bool logged = std::any_of(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("certificate error") != std::string::npos;
        });
        EXPECT_TRUE(logged);
        for (const auto& line : log.lines()) EXPECT_EQ(line.find("tok-Sx19"), std::string::npos) << line;

        // The same address, now with a certificate the client trusts: the event goes once.
        ConfigManager::instance().setC_EXTRA_CA_FILE(String(good_.caFile));
        serve(good_, port);
        api().getVisitorInfo("7", nullptr);
        ASSERT_TRUE(settled());
        ASSERT_EQ(secure_->requestCount(), 1u);
        const auto records = carriedRecords(secure_->requests()[0]);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_NE(records[0].find(c.payload), std::string::npos) << records[0];
        EXPECT_TRUE(context().pendingChangeEvents()->isEmpty());
    }
}

}  // namespace
