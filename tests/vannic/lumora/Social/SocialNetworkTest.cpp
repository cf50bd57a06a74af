// The social-network helper and Game Center: where the system has no client (this one)
// nothing is reached and the player is told so; with scriptable platform clients, the
// friends in turns, the log-in and its notifications, requests and dialogs, the pictures,
// the sign-in and the achievement progress.

#include <gtest/gtest.h>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/UserDefaults.h"
#include "tests/test_support/FakeFacebookClient.h"
#include "tests/test_support/FakeGameKit.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Social/FBLoginButton.h"
#include "vannic/framework/Social/FacebookHelperIOS.h"
#include "vannic/framework/Social/GameCenterManager.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/lumora/ChangeEvents/LumoraChangeEventServices.h"

// The screen a request answers: every (code, data) it was given.
class SocialNetworkTestScreen : public Object {
    DECLARE_CLASS(SocialNetworkTestScreen, Object)
public:
    void answered(const Value& code, const Value& data) { answers.emplace_back(code.intValue(), data); }
    std::vector<std::pair<int, Value>> answers;
};
BEGIN_METHODS(SocialNetworkTestScreen)
METHOD("answered:data:", &SocialNetworkTestScreen::answered)
END_METHODS

// The item-mastery service: progress by Game Center achievement id.
class SocialNetworkTestMastery : public Object {
    DECLARE_CLASS(SocialNetworkTestMastery, Object)
public:
    bool gameCenterAchievementsNeedUpdate() const { return true; }
    Ref<Dictionary> gkAchievementProgress() const { return progress; }
    void refreshUserItemMasteryDictionary() { ++refreshes; }
    Ref<Dictionary> progress = Dictionary::mutableDictionary();
    int refreshes = 0;
};
BEGIN_METHODS(SocialNetworkTestMastery)
METHOD("gameCenterAchievementsNeedUpdate", &SocialNetworkTestMastery::gameCenterAchievementsNeedUpdate)
METHOD("gkAchievementProgress", &SocialNetworkTestMastery::gkAchievementProgress)
METHOD("refreshUserItemMasteryDictionary", &SocialNetworkTestMastery::refreshUserItemMasteryDictionary)
END_METHODS

namespace {

class SocialNetworkTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            methods_.push_back(r.queryValue("method"));
            answerJson(res, R"({"callResult": {"success": 1}})");
        });
        FacebookHelper::resetInstance();
        SingletonSlot<GameCenterManager>::reset();
        UserDefaults::standardUserDefaults()->removeObjectForKey("FacebookPermissions");
        observer_ = NotificationCenter::defaultCenter().observe("", nullptr, [this](const Notification& n) {
            const std::string name = n.name().str();
            if (name.rfind("Facebook", 0) == 0 || name.rfind("GC", 0) == 0) posted_.push_back({name, n.userInfo()});
        });
        load(R"("facebookId": "F:1")", R"("fbPermissions": "a,b", "canUseGameCenter": true)", "", "");
    }
    void TearDown() override {
        observer_.reset();
        ViewUtilOverlays::dismissAllDialogs();
        FacebookHelper::resetInstance();
        SingletonSlot<FacebookClient>::reset();
        SingletonSlot<GameKit>::reset();
        SingletonSlot<GameCenterManager>::reset();
        ClassFactory::instance().setObject(nullptr, "ItemMasteryProtocol");
        UserDefaults::standardUserDefaults()->removeObjectForKey("FacebookPermissions");
        CellDialogsTest::TearDown();
    }

    // The scriptable client, installed before the helper is first asked for.
    FakeFacebookClient& client() {
        if (!client_) {
            client_ = make<FakeFacebookClient>();
            client_->profile = Dictionary::with({{Value("id"), Value("F:1")}, {Value("name"), Value("Mira Lumen")}, {Value("first_name"), Value("Mira")}});
            SingletonSlot<FacebookClient>::install(client_);
        }
        return *client_;
    }
    FacebookHelperIOS& helper() {
        client();
        return *cast<FacebookHelperIOS>(FacebookHelper::instance());
    }
    std::vector<std::string> methods() {
        settled();
        std::lock_guard<std::mutex> lock(mutex_);
        return methods_;
    }
    std::vector<std::string> postedNames() const {
        std::vector<std::string> names;
        for (const auto& p : posted_) names.push_back(p.first);
        return names;
    }
    // The user information of the last state notification.
    Ref<Dictionary> lastState() const {
        for (auto it = posted_.rbegin(); it != posted_.rend(); ++it)
            if (it->first == "FacebookStateChangedNotification") return it->second;
        return {};
    }
    static Ref<MessageDialogView> shownMessage() {
        return cast<MessageDialogView>(Ref<Object>(ViewUtilOverlays::overlayOfClass("MessageDialogView")));
    }
    void suggest(const std::vector<int>& requestCounts) {
        Ref<Array> list = Array::mutableArray();
        for (size_t i = 0; i < requestCounts.size(); ++i)
            list->addObject(Value(Dictionary::with({{Value("uid"), Value(static_cast<int>(i))}, {Value("requestCount"), Value(requestCounts[i])}})));
        context().setSuggestedFacebookFriends(list);
    }
    static std::vector<int> uids(const Ref<Array>& list) {
        std::vector<int> out;
        if (list)
            for (const Value& v : *list) out.push_back(v.ptr<Dictionary>()->intForKey("uid"));
        return out;
    }

    std::mutex mutex_;
    std::vector<std::string> methods_;
    std::vector<std::pair<std::string, Ref<Dictionary>>> posted_;
    ObserverToken observer_;
    Ref<FakeFacebookClient> client_;
};

// ---------------------------------------------------------------- this system: no client

TEST_F(SocialNetworkTest, WithoutAClientThereIsNoHelperAndThePlayerIsToldWhy) {
    context().setServerLocalizedStrings(Dictionary::mutableWith({{Value("facebookUpgradeToIos6"), Value("Update your system to use Facebook.")}}));
    EXPECT_FALSE(FacebookHelper::instance());
    FacebookHelper& nil = FacebookHelper::shared();
    EXPECT_FALSE(nil.isConnected());
    EXPECT_TRUE(nil.accessToken().isNil());
    EXPECT_FALSE(nil.canSendAppRequestToRecipient("7")) << "as a message to nil";
    suggest({0, 0});
    EXPECT_FALSE(nil.suggestedFacebookFriends(2, false));
    nil.logout();
    EXPECT_EQ(player().facebookId(), "F:1") << "nothing is reached, not even the player record";
    EXPECT_TRUE(LumoraChangeEventServices().socialAccessToken().isNil());
    EXPECT_FALSE(nil.handleOpenURL("fb123pointsfortyeight://authorize#facebook", "com.facebook.Facebook"));

    Ref<FBLoginButton> button = make<FBLoginButton>();
    EXPECT_EQ(button->currentTitle(), "Login");
    button->pressed();
    Ref<MessageDialogView> message = shownMessage();
    ASSERT_TRUE(message);
    ASSERT_TRUE(message->descriptionLabel());
    EXPECT_EQ(message->descriptionLabel()->text(), "Update your system to use Facebook.");
    EXPECT_EQ(button->currentTitle(), "Login");
    EXPECT_TRUE(methods().empty());
    EXPECT_TRUE(posted_.empty());
}

// Without the server's text the dialog still says why: the application's own
// "S_BASE_FACEBOOK_ERROR_CONTACT".
TEST_F(SocialNetworkTest, WithoutTheServersTextTheFailureDialogSaysFacebookCannotBeReached) {
    for (const char* sent : {"none", ""}) {
        SCOPED_TRACE(sent);
        context().setServerLocalizedStrings(*sent ? Dictionary::mutableWith({{Value("facebookUpgradeToIos6"), Value("")}}) : nullptr);
        EXPECT_FALSE(FacebookHelper::loginIfNeededWithErrorDialog());
        Ref<MessageDialogView> message = shownMessage();
        ASSERT_TRUE(message);
        ASSERT_TRUE(message->descriptionLabel());
        EXPECT_EQ(message->descriptionLabel()->text(), "Facebook could not be reached. Please try again later.");
        ViewUtilOverlays::dismissAllDialogs();
    }
}

// Any id shows the avatar here (the none avatar for none), and no address is asked for.
TEST_F(SocialNetworkTest, WithoutAClientEveryPictureIsTheAvatarAndNoAddressIsAskedFor) {
    for (const char* fbuid : {"12345", "0", "", "../me/permissions"}) {
        SCOPED_TRACE(fbuid);
        Ref<Q7ImageView> view = make<Q7ImageView>(makeRect(0, 0, 40, 40));
        performSelector(view.get(), "setImageByFbuid:avatarBackupName:useCached:", {Value(fbuid), Value(""), Value(true)});
        EXPECT_TRUE(view->holder()->fullURL().isEmpty());
    }
}

TEST_F(SocialNetworkTest, WithoutGameKitGameCenterIsUnavailableWhateverTheServerSays) {
    EXPECT_TRUE(context().appConstantForKey("canUseGameCenter").boolValue());
    EXPECT_FALSE(GameCenterManager::isGameCenterAvailable());
    ViewUtilOverlays::setProcessing(true);
    GameCenterManager::instance().authenticate();
    EXPECT_FALSE(ViewUtilOverlays::processing());
    EXPECT_FALSE(GameCenterManager::instance().authenticating());
    EXPECT_TRUE(posted_.empty());
}

// ---------------------------------------------------------------- friends

TEST_F(SocialNetworkTest, SuggestedFriendsComeInTurnsFromWhereTheLastCallStopped) {
    FacebookHelperIOS& h = helper();
    const struct {
        const char* what;
        std::vector<int> requestCounts;
        int start, count;
        bool filter;
        std::vector<int> answered;
        int next;
    } cases[] = {
        {"three of five from the end", {0, 0, 0, 0, 0}, 4, 3, false, {4, 0, 1}, 2},
        {"all requested: a full turn, nothing", {1, 2, 1, 1, 3}, 3, 2, true, {}, 3},
        {"filtered", {1, 0, 1, 0, 0}, 0, 2, true, {1, 3}, 4},
        {"none asked", {0, 0, 0}, 1, 0, false, {}, 1},
        {"a position past a list that became shorter", {0, 0, 0}, 7, 2, false, {1, 2}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        suggest(c.requestCounts);
        h.setSuggestedFacebookFriendsIndex(c.start);
        EXPECT_EQ(uids(h.suggestedFacebookFriends(c.count, c.filter)), c.answered);
        EXPECT_EQ(h.suggestedFacebookFriendsIndex(), c.next);
    }
    suggest({0, 1, 0});
    EXPECT_EQ(h.countOfFacebookFriendsNotSentRequests(), 2);
    context().setSuggestedFacebookFriends(Array::with({Value(7), Value("x")}));
    EXPECT_EQ(uids(h.suggestedFacebookFriends(2, true)), std::vector<int>{}) << "entries that are no records are never requested";
}

TEST_F(SocialNetworkTest, AnInvitationCoolsDownForTheGivenSeconds) {
    FacebookHelperIOS& h = helper();
    clock_->set(1000);
    h.addInvitedFbuid("42");
    for (const auto& [now, cooling] : std::vector<std::pair<int, bool>>{{1000, true}, {4599, true}, {4600, false}}) {
        clock_->set(now);
        EXPECT_EQ(h.fbuidIsInCooldown("42", 3600), cooling) << now;
    }
    EXPECT_FALSE(h.fbuidIsInCooldown("43", 3600));
    h.logout();
    clock_->set(1001);
    EXPECT_FALSE(h.fbuidIsInCooldown("42", 3600)) << "a log-out forgets the invitations";
}

TEST_F(SocialNetworkTest, PictureAddressesGoToTheGraphHostOverHttps) {
    EXPECT_EQ(FacebookHelper::profilePictureUrlForFacebookUserId("12345", false), "https://graph.facebook.com/12345/picture");
    EXPECT_EQ(FacebookHelper::profilePictureUrlForFacebookUserId("12345", true), "https://graph.facebook.com/12345/picture?type=large");
    EXPECT_EQ(FacebookHelper::profilePictureUrlForFacebookUserId("12345", 50, 60), "https://graph.facebook.com/12345/picture?width=50&height=60");
    client();
    const struct {
        const char* fbuid;
        const char* size;  // nullptr: by pixel size 50 x 60
        const char* url;   // "" : the avatar
    } cases[] = {
        {"12345", "small", "https://graph.facebook.com/12345/picture?type=small"},
        {"12345", "medium", "https://graph.facebook.com/12345/picture?type="},
        {"12345", nullptr, "https://graph.facebook.com/12345/picture?width=50&height=60"},
        {"0", "large", ""},
        {"", "large", ""},
        {"12/../me", "large", ""},
        {"me?x=1", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fbuid);
        Ref<Q7ImageView> view = make<Q7ImageView>(makeRect(0, 0, 40, 40));
        if (c.size) view->setImageByFbuid(c.fbuid, "", true, String(c.size));
        else view->setImageByFbuid(c.fbuid, "", true, 50, 60);
        EXPECT_EQ(view->holder()->fullURL().str(), c.url);
    }
}

TEST_F(SocialNetworkTest, NamesFillTheTemplatesAndOtherValuesStay) {
    FacebookHelperIOS& h = helper();
    client().cachedToken = true;
    h.openSessionWithAllowLoginUI(false);
    Ref<Dictionary> filled = FacebookHelper::populateParamsWithFacebookName(
        Dictionary::with({{Value("m"), Value("[first_name] ([name]) says hi")}, {Value("n"), Value(3)}}));
    EXPECT_EQ(filled->stringForKey("m"), "Mira (Mira Lumen) says hi");
    EXPECT_EQ(filled->intForKey("n"), 3);
}

// ---------------------------------------------------------------- log-in

TEST_F(SocialNetworkTest, ThePermissionsComeFromTheServerUntilAChangeIsSaved) {
    ConfigManager::instance().setC_POINTS(48);
    FacebookHelperIOS& h = helper();
    ASSERT_EQ(h.permissions()->componentsJoinedByString(","), "a,b");
    EXPECT_FALSE(UserDefaults::standardUserDefaults()->objectForKey("FacebookPermissions").isObject() ||
                 UserDefaults::standardUserDefaults()->objectForKey("FacebookPermissions").isString());
    h.updatePermissions(Array::with({Value("publish_actions")}));
    EXPECT_EQ(UserDefaults::standardUserDefaults()->arrayForKey("FacebookPermissions")->componentsJoinedByString(","), "a,b,publish_actions");
    client().cachedToken = true;
    h.openSessionWithAllowLoginUI(false);
    ASSERT_EQ(client().createdSessions.size(), 1u);
    EXPECT_EQ(client().createdSessions[0]->permissions()->componentsJoinedByString(","), "a,b") << "never opened with publishing";
    EXPECT_EQ(client().createdSessions[0]->urlSchemeSuffix(), "pointsfortyeight");

    // A list stored by another version, with things that are no names in it.
    FacebookHelper::resetInstance();
    UserDefaults::standardUserDefaults()->setObject(Value(Array::with({Value(1), Value("user_friends"), Value(Dictionary::dictionary())})),
                                                    "FacebookPermissions");
    EXPECT_EQ(helper().permissions()->componentsJoinedByString(","), "user_friends");
}

TEST_F(SocialNetworkTest, TheSchemeSuffixSpellsThePointsOut) {
    for (const auto& [points, suffix] : std::vector<std::pair<int, const char*>>{{48, "pointsfortyeight"}, {21, "pointstwentyone"}, {100, "pointsonehundred"}}) {
        ConfigManager::instance().setC_POINTS(points);
        EXPECT_EQ(FacebookHelperIOS::getURLSchemeSuffix(), suffix);
    }
}

TEST_F(SocialNetworkTest, WithoutACachedTokenASilentOpeningDoesNothing) {
    FacebookHelperIOS& h = helper();
    h.openSessionWithAllowLoginUI(false);
    EXPECT_EQ(client().opened, 0);
    EXPECT_TRUE(posted_.empty());
    EXPECT_FALSE(shownMessage());
    EXPECT_FALSE(h.isConnected());
}

TEST_F(SocialNetworkTest, AnAccountAlreadyLinkedLogsInWithoutTheServer) {
    FacebookHelperIOS& h = helper();
    bool ran = false;
    h.loginIfNeededWithPostLoginActionBlock([&] { ran = true; });
    EXPECT_EQ(client().profileRequests, 1);
    EXPECT_TRUE(ran) << "didLoginToFacebook: ran the action";
    EXPECT_TRUE(h.isConnected());
    EXPECT_EQ(h.myFirstName(), "Mira");
    ASSERT_TRUE(lastState());
    EXPECT_EQ(lastState()->stringForKey("state"), "open");
    const auto called = methods();
    EXPECT_EQ(std::count(called.begin(), called.end(), "facebookLogin"), 0);
    EXPECT_EQ(LumoraChangeEventServices().socialAccessToken(), "fake-token");

    // Another account: the server is told, and the player record takes the new id.
    h.logout();
    client().profile = Dictionary::with({{Value("id"), Value("77")}, {Value("name"), Value("Bo")}});
    h.loginIfNeeded();
    EXPECT_EQ(player().facebookId(), "77");
    const auto after = methods();
    EXPECT_EQ(std::count(after.begin(), after.end(), "facebookLogin"), 1);
}

TEST_F(SocialNetworkTest, EveryStateReachesTheListenersAsItsName) {
    helper();
    const struct {
        const char* what;
        int32_t state;
        Ref<FBError> error;
        const char* name;
        const char* errorText;  // nullptr: none
        bool notify;
    } cases[] = {
        {"open again", FBSessionStateOpenTokenExtended, nullptr, "open", nullptr, false},
        {"cancelled", FBSessionStateClosedLoginFailed, make<FBError>(FBErrorCategoryUserCancelled, true, String("x")), "closed", "cancelled", false},
        {"refused", FBSessionStateClosedLoginFailed, make<FBError>(FBErrorCategoryServer, false, String("no")), "closed", "2", false},
        {"unknown", 3, nullptr, "unknown", nullptr, false},
        {"creating", FBSessionStateCreatedOpening, nullptr, "created", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        posted_.clear();
        bool ran = false;
        client().profileRequests = 0;
        client().setActiveSession(nullptr);
        client().openOutcome = c.state;
        client().openError = c.error;
        FacebookHelper::resetInstance();
        FacebookHelperIOS& fresh = helper();
        fresh.loginIfNeededWithPostLoginActionBlock([&] { ran = true; });
        ASSERT_TRUE(lastState());
        EXPECT_EQ(lastState()->stringForKey("state"), c.name);
        EXPECT_EQ(lastState()->containsKey("error"), c.errorText != nullptr);
        if (c.errorText) {
            EXPECT_EQ(lastState()->stringForKey("error"), c.errorText);
            EXPECT_EQ(lastState()->objectForKey("shouldNotifyUser").boolValue(), c.notify);
        }
        EXPECT_FALSE(ran) << "no completed log-in, no action";
        EXPECT_FALSE(fresh.hasPostLoginAction());
        EXPECT_EQ(client().profileRequests, 0);
    }
}

TEST_F(SocialNetworkTest, AProfileWithoutAnIdLinksNothingAndCrashesNothing) {
    client().profile = Dictionary::with({{Value("name"), Value("Nobody")}});
    FacebookHelperIOS& h = helper();
    h.loginIfNeeded();
    EXPECT_EQ(player().facebookId(), "F:1");
    const auto called = methods();
    EXPECT_EQ(std::count(called.begin(), called.end(), "facebookLogin"), 0);
    client().profile = nullptr;
    client().profileError = make<FBError>(FBErrorCategoryServer, false, String("down"));
    client().setActiveSession(nullptr);
    FacebookHelper::resetInstance();
    helper().loginIfNeeded();
    EXPECT_TRUE(player().facebookId().isEmpty()) << "a failed profile clears the link";
    EXPECT_EQ(lastState()->stringForKey("state"), "closed");
}

// ---------------------------------------------------------------- requests

TEST_F(SocialNetworkTest, AQueryBecomesParametersWhateverItsShape) {
    const struct {
        const char* query;
        std::vector<std::pair<std::string, std::string>> params;
    } cases[] = {
        {"request=1&to%5B0%5D=7&to%5B1%5D=8", {{"request", "1"}, {"to%5B0%5D", "7"}, {"to%5B1%5D", "8"}}},
        {"a=1&a=2", {{"a", "2"}}},
        {"flag&b=%E2%82%AC", {{"b", "\xE2\x82\xAC"}}},
        {"c=x=y&d=", {{"c", "x"}, {"d", ""}}},
        {"e=%ZZ&&=", {{"e", ""}, {"", ""}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Ref<Dictionary> parsed = FacebookHelperIOS::parseURLParams(c.query);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& e : *parsed) got.emplace_back(e.key.string().str(), e.value.string().str());
        EXPECT_EQ(got, c.params);
    }
    Ref<Array> ids = FacebookHelperIOS::getIdsFromURLParams(*FacebookHelperIOS::parseURLParams("request=1&to%5B0%5D=7&to%5B1%5D=8"));
    EXPECT_EQ(ids->componentsJoinedByString(","), "7,8");
}

TEST_F(SocialNetworkTest, ARequestDialogAnswersByHowItClosed) {
    FacebookHelperIOS& h = helper();
    Ref<SocialNetworkTestScreen> screen = make<SocialNetworkTestScreen>();
    const struct {
        const char* what;
        bool completed;
        const char* url;
        Ref<FBError> error;
        int code;
        std::string ids;
    } cases[] = {
        {"sent", true, "fbconnect://success?request=1&to%5B0%5D=7&to%5B1%5D=8", nullptr, 0, "7,8"},
        {"closed without request", true, "fbconnect://success", nullptr, 4, ""},
        {"not completed", false, "", nullptr, 4, ""},
        {"an error", true, "fbconnect://success?request=1", make<FBError>(FBErrorCategoryServer, false, String()), 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen->answers.clear();
        h.sendAppRequestWithParams(Dictionary::with({{Value("to"), Value("7,8")}}), screen, "answered:data:");
        ASSERT_FALSE(client().dialogs.empty());
        EXPECT_EQ(client().dialogs.back().message, "Facebook") << "no message given";
        EXPECT_TRUE(client().dialogs.back().frictionlessCache);
        client().closeDialog(c.completed, c.url, c.error);
        ASSERT_EQ(screen->answers.size(), 1u);
        EXPECT_EQ(screen->answers[0].first, c.code);
        Ref<Array> ids = screen->answers[0].second.as<Array>();
        EXPECT_EQ(ids ? ids->componentsJoinedByString(",").str() : std::string(), c.ids);
    }
    for (const char* to : {"0,abc", "", "-5"}) {
        h.sendAppRequestWithMessage("Hi", "", Dictionary::with({{Value("to"), Value(to)}}), screen, "answered:data:");
        EXPECT_FALSE(client().dialogs.back().frictionlessCache) << to;
    }
}

TEST_F(SocialNetworkTest, AFriendListOfACachedSizeIsAnsweredWithoutARequest) {
    FacebookHelperIOS& h = helper();
    Ref<SocialNetworkTestScreen> screen = make<SocialNetworkTestScreen>();
    h.getFacebookFriendsPlayingGameWithParams(nullptr, 50, 50, screen, "answered:data:");
    ASSERT_EQ(client().graphRequests.size(), 1u);
    EXPECT_EQ(client().graphRequests[0].path, "/me/friends?fields=id,name,picture.width(50).height(50)");
    client().answerGraph(Value(Dictionary::with({{Value("data"), Value(Array::with({Value("f1")}))}})));
    EXPECT_FALSE(h.getInvitableFriendsIfAvailableWithWidth(50, 50)) << "another list";
    EXPECT_FALSE(h.getFacebookFriendsPlayingGameIfAvailableWithWidth(60, 50)) << "another size";
    ASSERT_TRUE(h.getFacebookFriendsPlayingGameIfAvailableWithWidth(50, 50));

    h.getFacebookFriendsPlayingGameWithParams(nullptr, 50, 50, screen, "answered:data:");
    EXPECT_TRUE(client().graphRequests.empty());
    ASSERT_EQ(screen->answers.size(), 2u);
    EXPECT_EQ(screen->answers[1].first, 0);

    // An answer whose "data" is no list, then an error: nothing usable is kept.
    h.getInvitableFriendsWithParams(nullptr, 40, 40, screen, "answered:data:", true);
    client().answerGraph(Value(Dictionary::with({{Value("data"), Value("oops")}})));
    EXPECT_TRUE(h.getInvitableFriendsIfAvailableWithWidth(40, 40)->isEmpty());
    h.getInvitableFriendsWithParams(nullptr, 40, 40, screen, "answered:data:", true);
    client().answerGraph(Value(), make<FBError>(FBErrorCategoryServer, false, String()));
    EXPECT_FALSE(h.getInvitableFriendsIfAvailableWithWidth(40, 40));
    EXPECT_EQ(screen->answers.back().first, 2);
}

TEST_F(SocialNetworkTest, AFeedAttachmentBecomesTheDialogsParameters) {
    const struct {
        const char* attachment;
        const char* picture;
        const char* link;
    } cases[] = {
        {R"({"name": "N", "href": "https://x", "media": [{"src": "p.png"}]})", "p.png", "https://x"},
        {R"({"name": "N"})", "", ""},
        {R"({"media": []})", "", ""},
        {R"({"media": "p.png", "href": 5})", "", ""},
        {R"({"media": [7]})", "", ""},
        {"not json", "", ""},
        {"[1, 2]", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attachment);
        Ref<Dictionary> params = FacebookHelperIOS::feedParamsWithAttachment(c.attachment);
        EXPECT_EQ(params->stringForKey("picture"), c.picture);
        EXPECT_EQ(params->stringForKey("link"), c.link);
        EXPECT_EQ(params->count(), 5u);
    }
}

TEST_F(SocialNetworkTest, OnlyRequestIdsAreDeletedAndOnlyOverAnOpenSession) {
    FacebookHelperIOS& h = helper();
    h.deleteRequests(Array::with({Value("123")}));
    RunLoop::main().runOnce();
    EXPECT_TRUE(client().groupedRequests.empty()) << "no session open";
    h.loginIfNeeded();
    h.deleteRequests(Array::array());
    h.deleteRequests(Array::with({Value("123"), Value("45_67"), Value("me/permissions"), Value(89)}));
    while (RunLoop::main().runOnce() > 0) {
    }
    std::vector<std::string> paths;
    for (const auto& r : client().groupedRequests) paths.push_back(r.path.str() + " " + r.httpMethod.str());
    EXPECT_EQ(paths, (std::vector<std::string>{"123 DELETE", "45_67 DELETE", "89 DELETE"}));
}

TEST_F(SocialNetworkTest, ASendersRequestsAreDeletedAndAnswersWithoutListsOrSendersAreSkipped) {
    FacebookHelperIOS& h = helper();
    h.loginIfNeeded();
    const char* const answers[] = {
        R"({"paging": {}})",
        R"({"data": 5})",
        R"({"data": [7, {"id": "1_1"}, {"id": "1_2", "from": "7"}, {"id": "1_3", "from": {"id": "8"}}, {"id": "1_4", "from": {"id": "7"}}]})",
    };
    for (const char* answer : answers) {
        h.deleteRequestsFromFacebookUserId("7");
        ASSERT_EQ(client().graphRequests.size(), 1u);
        client().answerGraph(JsonParser::JSONValue(answer));
    }
    while (RunLoop::main().runOnce() > 0) {
    }
    std::vector<std::string> paths;
    for (const auto& r : client().groupedRequests) paths.push_back(r.path.str() + " " + r.httpMethod.str());
    EXPECT_EQ(paths, (std::vector<std::string>{"1_4 DELETE"}));
}

// ---------------------------------------------------------------- Game Center

class GameCenterTest : public SocialNetworkTest {
protected:
    void SetUp() override {
        SocialNetworkTest::SetUp();
        SingletonSlot<GameKit>::install(kit_);
    }
    Ref<FakeGameKit> kit_ = make<FakeGameKit>();
};

TEST_F(GameCenterTest, OneSignInAtATimeAndOnlyAChangeIsAnnounced) {
    GameCenterManager& gc = GameCenterManager::instance();
    gc.authenticate();
    gc.authenticate();
    EXPECT_EQ(kit_->handlersSet, 1) << "the second request is ignored while the first runs";
    kit_->offerSignInScreen(make<Object>());
    EXPECT_TRUE(gc.authenticating());
    kit_->finishSignIn(true);
    EXPECT_FALSE(gc.authenticating());
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"GCAuthenticationChangedNotification", "GCAuthenticationCompleteNotification"}));
    posted_.clear();
    gc.authenticate();
    kit_->finishSignIn(true);
    EXPECT_TRUE(posted_.empty()) << "already announced";
    EXPECT_EQ(kit_->achievementLoads, 2);

    player().setGcid("G:1");
    EXPECT_TRUE(gc.isCurrentUserConnectedToThisGameCenter());
    kit_->authenticated = false;
    NotificationCenter::defaultCenter().post(GameKit::kAuthenticationDidChangeNotification);
    EXPECT_EQ(postedNames(), std::vector<std::string>{"GCAuthenticationChangedNotification"});
    EXPECT_FALSE(gc.isCurrentUserConnectedToThisGameCenter());

    posted_.clear();
    gc.authenticate();
    kit_->failSignIn();
    EXPECT_TRUE(gc.failedAuthentication());
    EXPECT_EQ(postedNames(), std::vector<std::string>{"GCAuthenticationFailedNotification"});
}

TEST_F(GameCenterTest, ProgressIsReportedOnlyWhenItGrows) {
    Ref<SocialNetworkTestMastery> mastery = make<SocialNetworkTestMastery>();
    ClassFactory::instance().setObject(mastery, "ItemMasteryProtocol");
    for (const auto& [id, percent] : std::vector<std::pair<const char*, double>>{{"a55", 55}, {"b55", 55}, {"c100", 100}}) {
        Ref<GKAchievement> loaded = make<GKAchievement>(id);
        loaded->setPercentComplete(percent);
        kit_->loaded->addObject(Value(loaded));
    }
    GameCenterAchievementManager::instance().updateAchievements();
    EXPECT_EQ(kit_->handlersSet, 1) << "signed out: a sign-in first";
    kit_->finishSignIn(true);
    mastery->progress = Dictionary::mutableWith({{Value("a55"), Value(60)}, {Value("b55"), Value(40)}, {Value("c100"), Value(100)},
                                                 {Value("new"), Value(0)}, {Value("fresh"), Value("30")}});
    GameCenterAchievementManager::instance().updateAchievements();
    std::vector<std::string> reported;
    for (const auto& a : kit_->reported) reported.push_back(a->identifier().str() + ":" + std::to_string(static_cast<int>(a->percentComplete())));
    EXPECT_EQ(reported, (std::vector<std::string>{"a55:60", "fresh:30"}));
    EXPECT_TRUE(GameCenterAchievementManager::instance().gkAchievementForGKAchievementId("fresh"));
    EXPECT_FALSE(GameCenterAchievementManager::instance().gkAchievementForGKAchievementId("new"));
    EXPECT_EQ(mastery->refreshes, 1);
}

}  // namespace
