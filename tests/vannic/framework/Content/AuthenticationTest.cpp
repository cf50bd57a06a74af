// The authentication manager: platform authentication, credentials, account switches and
// polling, against a recording API client and a scriptable social layer.

#include "base/PAL/StringUtilPal.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/RunLoop.h"
#include "tests/vannic/framework/Content/ContentFixture.h"
#include "vannic/framework/Shell/AppDelegateBase.h"

namespace {

// Records every call instead of sending it.
class RecordingApi : public TavrelApi {
public:
    std::vector<Ref<ApiCall>> calls;
    void executeApiCall(const Ref<ApiCall>& call) override { calls.push_back(call); }
    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c->method().str());
        return out;
    }
    // Answers the last call as the server would.
    void answerLast(const Ref<Dictionary>& result) { calls.back()->delegate()->apiCalledWithResult(result); }
};

class ScriptedSocial : public SocialServices {
public:
    bool gameCenter = false;
    bool facebook = false;
    bool noLogin = true;
    String playerId = "G:1";
    std::vector<std::string> calls;
    bool gameCenterSupportsNoLogin() const override { return noLogin; }
    bool gameCenterIsAuthenticated() const override { return gameCenter; }
    String gameCenterLocalPlayerId() const override { return gameCenter ? playerId : String(); }
    void gameCenterAuthenticate(bool showProcessing, bool askToLogin) override { calls.push_back("gameCenterAuthenticate"); }
    bool facebookIsConnected() const override { return facebook; }
    void facebookLogout() override { calls.push_back("facebookLogout"); }
    void showAccountGCConfirmationView(const Ref<Dictionary>& info) override {
        calls.push_back("confirmation " + (info ? info->stringForKey("name").str() : std::string("none")));
    }
    void showAccountSelectionView(const Ref<Array>& accounts) override { calls.push_back("selection " + std::to_string(accounts->count())); }
};

class RecordingUi : public ContentServices {
public:
    std::vector<std::string> calls;
    bool showing = false;
    void setProcessing(bool on) override {
        showing = on;
        calls.push_back(on ? "processing" : "done");
    }
    bool processing() const override { return showing; }
    void showAlert(const Ref<Dictionary>& alert) override {
        calls.push_back("alert " + alert->stringForKey("title").str() + "/" + alert->stringForKey("message").str());
    }
};

class AuthenticationTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        SingletonSlot<TavrelApi>::install(api_);
        SingletonSlot<SocialServices>::install(social_);
        SingletonSlot<ContentServices>::install(ui_);
        ConfigManager::instance().setC_MULTI_DEVICE_LOGIN(true);
        delegate_->setHasLoadedBefore(true);
        Application::sharedApplication().setDelegate(delegate_);
        player_ = givePlayerAtLevel(2);
        player_->setIsMultiDeviceEnabled(true);
        player_->setShouldAutoDetectPlatforms(true);
        player_->setFacebookId("F:1");
    }
    AuthenticationManager& auth() { return AuthenticationManager::instance(); }
    Ref<Dictionary> parameters() { return api_->calls.back()->parameters(); }

    Ref<RecordingApi> api_ = make<RecordingApi>();
    Ref<ScriptedSocial> social_ = make<ScriptedSocial>();
    Ref<RecordingUi> ui_ = make<RecordingUi>();
    Ref<AppDelegateBase> delegate_ = make<AppDelegateBase>();
    Ref<UserInfoBase> player_;
};

TEST_F(AuthenticationTest, PlatformAuthenticationIsSentOncePerRunUnlessForced) {
    social_->gameCenter = true;
    social_->facebook = true;
    auth().authenticateWithPlatforms();
    ASSERT_EQ(api_->methods(), std::vector<std::string>{"authenticateWithPlatforms"});
    EXPECT_EQ(parameters()->stringForKey("gcPlayerId"), "G:1");
    EXPECT_EQ(parameters()->stringForKey("fbuid"), "F:1");
    EXPECT_EQ(ui_->calls, std::vector<std::string>{"processing"}) << "a level-2 player sees the indicator";

    NotificationLog responses("AMReceivedLoginResponseNotification");
    Ref<Dictionary> original = Dictionary::with({{"name", "Old"}});
    api_->answerLast(Dictionary::with({{"success", 1}, {"authType", "platforms"}, {"originalAccount", original}}));
    EXPECT_EQ(responses.posts.size(), 1u);
    EXPECT_EQ(auth().getOriginalInfo().get(), original.get());
    EXPECT_EQ(social_->calls, std::vector<std::string>{"confirmation Old"}) << "no linked accounts";
    EXPECT_EQ(ui_->calls.back(), "done");

    auth().authenticateWithPlatforms();
    EXPECT_EQ(api_->calls.size(), 1u);
    auth().authenticateWithPlatforms(true);
    EXPECT_EQ(api_->calls.size(), 2u);

    // A refused answer allows another try.
    api_->answerLast(Dictionary::with({{"success", 0}}));
    EXPECT_FALSE(auth().alreadyAuthenticated());
    auth().authenticateWithPlatforms();
    EXPECT_EQ(api_->calls.size(), 3u);
}

TEST_F(AuthenticationTest, LinkedAccountsRefreshAndOfferTheChoiceForAnotherPlayer) {
    social_->gameCenter = true;
    player_->setGcid("G:1");
    givePlayerAtLevel(1);
    auth().authenticateWithPlatforms();
    EXPECT_TRUE(ui_->calls.empty()) << "a level-1 player sees no indicator";
    NotificationLog refresh("Q7RefreshAccountInfo");
    Ref<Dictionary> answer = Dictionary::with({{"success", 1}, {"authType", "platforms"}, {"linkedAccounts", Array::with({"a", "b"})}});
    api_->answerLast(answer);
    EXPECT_EQ(refresh.posts.size(), 1u);
    EXPECT_TRUE(social_->calls.empty()) << "the same Game Center player";
    EXPECT_FALSE(player_->shouldAutoDetectPlatforms());

    player_->setGcid("G:2");
    auth().authenticateWithPlatforms(true);
    api_->answerLast(answer);
    EXPECT_EQ(social_->calls, std::vector<std::string>{"selection 2"});
}

TEST_F(AuthenticationTest, NothingIsSentWithoutMultiDeviceLoginOrAPlatform) {
    auth().authenticateWithPlatforms(true);  // no platform signed in
    social_->gameCenter = true;
    ConfigManager::instance().setC_MULTI_DEVICE_LOGIN(false);
    auth().authenticateWithPlatforms(true);
    auth().autoDetectPlatforms();
    NotificationCenter::defaultCenter().post("applicationDidBecomeActive");
    EXPECT_TRUE(api_->calls.empty());
    EXPECT_TRUE(social_->calls.empty());

    // The account operations do not depend on it.
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");  // the key a password is sent under
    auth().authenticateWithUsername("ann", "secret");
    auth().setPassword("new secret");
    auth().askForPasswordReset("ann@example.invalid");
    auth().linkToGameCenter();
    EXPECT_EQ(api_->methods(), (std::vector<std::string>{"authenticateWithCredentials", "setCredentials", "sendPasswordReset", "linkToPlatform"}));
}

TEST_F(AuthenticationTest, APasswordThatCannotBeEncryptedIsNotSentAndTheRefusalIsPostedAsAnAnswer) {
    std::vector<Ref<Dictionary>> answers;
    auto observer = NotificationCenter::defaultCenter().observe("AMReceivedSetCredentialsResponseNotification", nullptr,
                                                                [&answers](const Notification& note) { answers.push_back(note.userInfo()); });
    StringUtilPal::setPublicKeyCertificatePath("/nonexistent/public_key.der");
    auth().setAccountName("ann", "", "secret");
    EXPECT_TRUE(api_->calls.empty());
    EXPECT_TRUE(answers.empty()) << "the refusal comes after the caller is done";
    RunLoop::main().runOnce();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]->boolForKey("success"));
    EXPECT_FALSE(answers[0]->stringForKey("message").isEmpty());
    EXPECT_FALSE(ui_->showing) << "the processing indicator is off";
    auth().setAccountName("ann", "", String());  // no password: nothing to encrypt, sent
    EXPECT_EQ(api_->methods(), std::vector<std::string>{"setCredentials"});
    StringUtilPal::setPublicKeyCertificatePath("");
}

TEST_F(AuthenticationTest, CredentialsTravelEncryptedAndAnswersArePosted) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");  // the server's public key
    auth().setAccountName(String(), "ann@example.invalid", "secret");
    Ref<Dictionary> sent = parameters();
    EXPECT_FALSE(sent->containsKey("accountName"));
    EXPECT_EQ(sent->stringForKey("email"), "ann@example.invalid");
    String password = sent->stringForKey("password");
    EXPECT_FALSE(password.isEmpty());
    EXPECT_NE(password, "secret");
    NotificationLog posted("AMReceivedSetCredentialsResponseNotification");
    api_->answerLast(Dictionary::with({{"success", 1}}));
    EXPECT_EQ(posted.posts.size(), 1u);
    EXPECT_EQ(ui_->calls, (std::vector<std::string>{"processing", "done"}));

    social_->gameCenter = true;
    auth().linkToGameCenter();
    EXPECT_EQ(parameters()->stringForKey("gcid"), "G:1");
    EXPECT_FALSE(parameters()->containsKey("fbuid"));
    api_->answerLast(Dictionary::with({{"title", "Linked"}, {"message", "Done"}}));
    EXPECT_EQ(ui_->calls.back(), "alert Linked/Done");
}

TEST_F(AuthenticationTest, AnUpdateFoundOnActivationSwitchesAccounts) {
    Ref<CounterChangeEvent> unsent = make<CounterChangeEvent>();
    context().addChangeEvent(*unsent);
    context().populatePendingChangeEvents();
    social_->facebook = true;
    NotificationLog changed("Q7AccountInfoChangedNotification");

    auth();  // made at launch, observing from then on
    NotificationCenter::defaultCenter().post("applicationDidBecomeActive");
    ASSERT_EQ(api_->methods(), std::vector<std::string>{"pollForUpdates"});
    api_->answerLast(Dictionary::with({{"hasUpdate", 1}, {"accountProfileId", "p42"}}));

    ASSERT_EQ(api_->methods(), (std::vector<std::string>{"pollForUpdates", "login"}));
    EXPECT_EQ(parameters()->stringForKey("profileId"), "p42");
    EXPECT_EQ(context().changeEvents()->count(), 0u) << "unsent events are dropped before the log-in";
    EXPECT_EQ(context().pendingChangeEvents()->count(), 0u);
    EXPECT_EQ(changed.posts.size(), 1u);
    EXPECT_EQ(social_->calls, std::vector<std::string>{"facebookLogout"});
    EXPECT_TRUE(auth().isLoggingIn());

    // No update: nothing happens.
    NotificationCenter::defaultCenter().post("applicationDidBecomeActive");
    api_->answerLast(Dictionary::with({{"hasUpdate", 0}}));
    EXPECT_EQ(api_->calls.size(), 3u);
}

TEST_F(AuthenticationTest, DetectionAfterTheTutorialRunsOncePerPlayer) {
    auth().autoDetectPlatforms();
    EXPECT_EQ(social_->calls, std::vector<std::string>{"gameCenterAuthenticate"});
    EXPECT_FALSE(player_->shouldAutoDetectPlatforms());
    social_->gameCenter = true;
    NotificationCenter::defaultCenter().post("GCAuthenticationCompleteNotification");
    EXPECT_EQ(api_->methods(), std::vector<std::string>{"authenticateWithPlatforms"});
    NotificationCenter::defaultCenter().post("GCAuthenticationCompleteNotification");
    EXPECT_EQ(api_->calls.size(), 1u) << "observed only while waiting";
    auth().autoDetectPlatforms();
    EXPECT_EQ(social_->calls.size(), 1u);
}

TEST_F(AuthenticationTest, TheOfflineMessageComesFromTheStrings) {
    write(resources_ / "Base.lproj/Localizable.strings",
          "\"S_BASE_OFFLINE_ERROR_TITLE\" = \"Offline\";\n\"S_BASE_OFFLINE_ERROR_MESSAGE\" = \"Try again later\";\n");
    Bundle::setMainBundlePath(resources_.path());
    auth().showOfflineErrorMessage();
    EXPECT_EQ(ui_->calls, std::vector<std::string>{"alert Offline/Try again later"});
}

}  // namespace
