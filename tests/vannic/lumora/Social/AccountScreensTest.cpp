// The maker-account screens with their shipped interface files against a fixture server:
// the frame and its slides, the account rows, the settings screen's states, the switch
// confirmation and the credential screens' checks, requests and answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "base/PAL/StringUtilPal.h"
#include "base/platform/social/GameKit.h"
#include "base/platform/ui/UIAlertView.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Social/AccountTexts.h"
#include "vannic/framework/Social/GameCenterManager.h"
#include "vannic/framework/Social/Q7AccountScreens.h"
#include "vannic/framework/Social/Q7CredentialViews.h"
#include "vannic/framework/UIToolkit/Cells.h"

// A signed-in game centre player.
class AccountTestGameKit : public UnavailableGameKit {
    DECLARE_CLASS(AccountTestGameKit, UnavailableGameKit)
public:
    bool hasLocalPlayer() const override { return true; }
    bool isAuthenticated() const override { return true; }
    String playerID() const override { return "G:77"; }
    String alias() const override { return "Sky"; }
};
DEFINE_CLASS(AccountTestGameKit)

// The root controller as the switch reaches it by name: takes the log-in's answer.
class AccountTestRoot : public Object {
    DECLARE_CLASS(AccountTestRoot, Object)
public:
    void completedLoginApiCall(const Ref<Dictionary>&) { ++answers; }
    int answers = 0;
};
BEGIN_METHODS(AccountTestRoot)
METHOD("completedLoginApiCall:", &AccountTestRoot::completedLoginApiCall)
END_METHODS

namespace account_screens_test {

const char* const kTexts = R"("multiDeviceStrings": {
    "accountGCConnectDefaultAccountName": "Guest", "accountSetPasswordButton": "Set password",
    "accountChangeInfoButton": "Change password", "accountGCConnectCreateID": "Create ID",
    "accountGameCount": "%d games", "accountSettingConfirmation": "Switch to %@?",
    "accountWarning": "Warning", "accountAlertText": "No way back", "accountAlertNo": "No", "accountProceed": "Proceed",
    "accountOops": "Oops", "accountOK": "OK", "accountLoginFailedMessage": "Wrong name or password",
    "accountPutIdPassword": "Type both", "accountAlreadyLoggedin": "That is you",
    "resetAccountSetPassword": "Set password", "resetAccountChangePassword": "Change password",
    "missingAccountCreateFields": {"title": "Account", "message": "Name and password"},
    "missingQ7ID": {"title": "Q7", "message": "no id"}, "missingPassword": {"title": "Pw", "message": "no password"},
    "passwordMismatch": {"title": "Mismatch", "message": "differ"}})";

// An account record with that many games.
Ref<Dictionary> account(const char* profileId, const char* name, int games) {
    Ref<Array> played = Array::mutableArray();
    for (int i = 0; i < games; ++i)
        played->addObject(Value(Dictionary::with({{Value("level"), Value(String(std::to_string(i + 1)))}, {Value("appIcon"), Value("file:///etc/passwd")}})));
    return Dictionary::with({{Value("profileId"), Value(profileId)}, {Value("accountName"), Value(name)}, {Value("gamesPlayed"), Value(played)}});
}

class AccountScreensTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(SOCIAL_RESOURCES))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(dir_ / "res") / entry.path().filename());
        // The password travels encrypted with the game's key.
        std::filesystem::copy_file(LUMORA_SOURCE_DIR "/base/PAL/resources/public_key.der", dir_ / "res/public_key.der");
        ConfigManager::instance().setC_MULTI_DEVICE_LOGIN(true);
        CallCenter::registerViewController(root_, "MasterViewController");
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            const std::string method = r.hasQuery("method") ? r.queryValue("method") : r.formValue("method");
            Ref<Dictionary> p = parameters(r);
            std::string keys;
            for (const char* key : {"accountName", "email", "password", "profileId", "username"})
                if (p && p->containsKey(key)) keys += std::string(keys.empty() ? "" : ",") + key;
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back(r.method + " " + method + " " + keys);
            answerJson(res, R"({"callResult": {"success": 0}})");
        });
        SingletonSlot<AuthenticationManager>::reset();
        SingletonSlot<GameCenterManager>::reset();
    }
    void TearDown() override {
        for (const Ref<UIAlertView>& alert : UIAlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        ViewUtilOverlays::dismissAllNonSliderDialogs();
        SingletonSlot<GameKit>::reset();
        SingletonSlot<GameCenterManager>::reset();
        SingletonSlot<AuthenticationManager>::reset();
        CellDialogsTest::TearDown();
    }

    void player(const std::string& members) { load(members.empty() ? R"("isMultiDeviceEnabled": true)" : R"("isMultiDeviceEnabled": true, )" + members, "", "", "", kTexts); }
    std::vector<std::string> calls() {
        settled();
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }
    // Titles and messages of the alerts showing, closing them.
    static std::vector<std::string> alerts() {
        std::vector<std::string> shown;
        for (const Ref<UIAlertView>& alert : UIAlertView::visibleAlerts()) {
            shown.push_back(alert->title().str() + "/" + alert->message().str());
            alert->dismissWithClickedButtonIndex(0, false);
        }
        return shown;
    }
    static void post(const char* name, const std::string& json) {
        NotificationCenter::defaultCenter().post(name, Value(), JsonParser::parseWithString(json).as<Dictionary>());
    }

    std::mutex mutex_;
    std::vector<std::string> calls_;
    Ref<AccountTestRoot> root_ = make<AccountTestRoot>();
};

// ---- frame ----

TEST_F(AccountScreensTest, AScreenIsSizedForTheDeviceFlushRightWithItsPanelUnderTheTitle) {
    struct Case {
        Size screen;
        UserInterfaceIdiom idiom;
        Rect frame, panel;
    };
    for (const Case& c : {Case{{320, 480}, UserInterfaceIdiom::Phone, makeRect(0, 0, 480, 320), makeRect(1, 35, 478, 284)},
                          Case{{768, 1024}, UserInterfaceIdiom::Pad, makeRect(448, 0, 576, 384), makeRect(2, 35, 572, 347)}}) {
        ScreenProfile::setCurrent({c.screen, 1, c.idiom});
        ScreenMetrics::resetCachedValues();
        Ref<Q7LoginView> view = make<Q7LoginView>();
        view->init();
        EXPECT_EQ(view->frame(), c.frame);
        ASSERT_TRUE(view->bgView());
        EXPECT_EQ(view->bgView()->frame(), c.panel);
    }
}

TEST_F(AccountScreensTest, ASlideOutReportsTheDismissalOnceWhenItEnds) {
    player("");
    int dismissals = 0;
    Ref<Q7CreateAccountView> view = Q7CreateAccountView::showCreateAccountView();
    ObserverToken heard = NotificationCenter::defaultCenter().observe(ViewUtilOverlays::kDismissedNotification, nullptr, [&](const Notification& n) {
        if (n.object().ptr<Object>() == view.get()) ++dismissals;
    });
    secondsPass(1);
    EXPECT_EQ(view->transform(), AffineTransform::identity()) << "slid in";
    EXPECT_TRUE(showing("Q7CreateAccountView"));
    view->slideOutView();
    // A second slide replaces the first, which then reports nothing.
    view->slideOutView();
    EXPECT_EQ(dismissals, 0) << "not before the slide ends";
    secondsPass(1);
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(showing("Q7CreateAccountView"));
}

// ---- rows ----

TEST_F(AccountScreensTest, ARowsIconsFillItsStripAndTheContentIsTenWiderWhenTheyFit) {
    player("");
    // The strip is 140 points wide in the list and 224 in a confirmation, its icons 60 square.
    struct Case {
        bool confirmation;
        int games;
        double contentWidth;
    };
    for (const Case& c : {Case{false, 2, 150}, Case{false, 3, 180}, Case{true, 3, 234}, Case{true, 4, 240}, Case{false, 0, 150}}) {
        Ref<Q7AccountSelectionItemView> row = make<Q7AccountSelectionItemView>();
        row->init();
        row->setupWithAccountDetails(account("p", "Ann", 5), c.confirmation);
        const double width = row->gameContainerView()->frame().size.width;
        row->setupWithAccountDetails(account("p", "Ann", c.games), c.confirmation);
        SCOPED_TRACE(std::to_string(c.games) + (c.confirmation ? " in a confirmation" : " in the list"));
        size_t icons = 0;
        for (const Ref<UIView>& view : row->gameIconScrollView()->subviews()) icons += dynamic_cast<Q7AccountGameItemView*>(view.get()) != nullptr;
        EXPECT_EQ(icons, static_cast<size_t>(c.games)) << "the old icons gone";
        EXPECT_EQ(row->gameIconScrollView()->contentSize().width, c.contentWidth);
        EXPECT_EQ(row->gameContainerView()->frame().size.width, width);
        EXPECT_EQ(row->actionButton()->isHidden(), c.confirmation) << "the select button only in the list";
        EXPECT_EQ(row->accountGameCount()->text().str(), std::to_string(c.games) + " games");
    }
}

TEST_F(AccountScreensTest, AnIconOfAnAddressOtherThanTheWebIsNotLoaded) {
    Ref<Q7AccountGameItemView> item = make<Q7AccountGameItemView>();
    item->init();
    item->setupWithGameInfo(Dictionary::with({{Value("level"), Value("7")}, {Value("appIcon"), Value("file:///etc/passwd")}}));
    EXPECT_EQ(item->gameLevelLabel()->text().str(), "Lv 7");
    EXPECT_FALSE(item->appIconImage()->image());
}

TEST_F(AccountScreensTest, TheSelectionListHasARowWithASelectButtonPerAccountAtTheAccountScale) {
    player("");
    for (float scaling : {1.0f, 2.0f}) {
        ConfigManager::instance().setC_SCALING_FACTOR(scaling);
        Ref<Array> accounts = Array::with({Value(account("a", "Ann", 1)), Value(account("b", "Bo", 2))});
        Ref<Q7AccountSelectionView> list = Q7AccountSelectionView::showAccountSelectionView(accounts);
        UITableView& table = *list->accountListTableView();
        ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 2);
        // The row's interface file is 120 high; the account scale is 1.2.
        EXPECT_NEAR(list->tableViewHeightForRowAtIndexPath(table, IndexPath{0, 1}), 144, 1e-4);
        Ref<UITableViewCell> cell = list->tableViewCellForRowAtIndexPath(table, IndexPath{0, 1});
        auto* row = dynamic_cast<Q7AccountSelectionItemView*>(cast<XibViewTableCell>(cell)->xibView());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->accountNameLabel()->text().str(), "Bo");
        EXPECT_FALSE(row->actionButton()->isHidden());
        list->hideView();
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
}

// ---- settings ----

TEST_F(AccountScreensTest, TheSettingsScreenOpensOnlyWithTheFeatureOn) {
    load(R"("isMultiDeviceEnabled": false)", "", "", "", kTexts);
    EXPECT_FALSE(Q7AccountSettingDialogView::showQ7AccountSettingView());
    player("");
    ConfigManager::instance().setC_MULTI_DEVICE_LOGIN(false);
    EXPECT_FALSE(Q7AccountSettingDialogView::showQ7AccountSettingView());
    EXPECT_FALSE(showing("Q7AccountSettingDialogView"));
}

TEST_F(AccountScreensTest, TheSettingsPasswordButtonFollowsThePlayersPassword) {
    struct Case {
        const char* player;
        const char* title;
        const char* panelTitle;
    };
    for (const Case& c : {Case{R"("accountName": "Sam")", "Set password", "Set password"},
                          Case{R"("accountName": "Sam", "hasPassword": true)", "Change password", "Change password"}}) {
        player(c.player);
        Ref<Q7AccountSettingDialogView> settings = Q7AccountSettingDialogView::showQ7AccountSettingView();
        ASSERT_TRUE(settings);
        EXPECT_TRUE(settings->createAccountButton()->isHidden());
        EXPECT_FALSE(settings->setPasswordButton()->isHidden());
        EXPECT_EQ(settings->setPasswordButton()->titleForState(UIControl::StateNormal).str(), c.title);
        EXPECT_EQ(settings->accountNameLabel()->text().str(), "Sam!");
        tap(settings->setPasswordButton().get());
        auto* panel = dynamic_cast<Q7ResetPasswordView*>(ViewUtilOverlays::overlayOfClass("Q7ResetPasswordView"));
        ASSERT_TRUE(panel);
        // The panel outlet shares its name with the operation that configures it.
        EXPECT_FALSE(std::as_const(*panel).setupPasswordView()->isHidden());
        EXPECT_TRUE(panel->resetPasswordView()->isHidden());
        EXPECT_EQ(panel->dialogTitleLabel()->text().str(), c.panelTitle);
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
}

TEST_F(AccountScreensTest, TheSettingsShowTheGameCenterNoteAfterAFailedSignInAndTheAliasOnceLinked) {
    player(R"("gcid": "G:77")");
    GameCenterManager::instance().setFailedAuthentication(true);
    Ref<Q7AccountSettingDialogView> settings = Q7AccountSettingDialogView::showQ7AccountSettingView();
    EXPECT_FALSE(settings->gcAlertLabel()->isHidden());
    EXPECT_TRUE(settings->gcConnectButton()->isHidden());
    EXPECT_TRUE(settings->accountLinkedView()->isHidden()) << "no one signed in";
    EXPECT_EQ(settings->accountNameLabel()->text().str(), "Guest");
    EXPECT_FALSE(settings->createAccountButton()->isHidden());

    SingletonSlot<GameKit>::install(make<AccountTestGameKit>());
    GameCenterManager::instance().setFailedAuthentication(false);
    NotificationCenter::defaultCenter().post("Q7RefreshAccountInfo");
    EXPECT_TRUE(settings->gcAlertLabel()->isHidden());
    EXPECT_FALSE(settings->accountLinkedView()->isHidden());
    EXPECT_TRUE(settings->extraLoginView()->isHidden());
    EXPECT_EQ(settings->gcIdLabel()->text().str(), "Sky");
    EXPECT_FALSE(GameKit::instance().openGameCenterApplication()) << "no game centre application here";
}

// ---- switch ----

TEST_F(AccountScreensTest, ProceedSwitchesAtOnceWithANameAndPasswordElseAfterTheWarning) {
    struct Case {
        const char* player;
        bool warned;
    };
    for (const Case& c : {Case{R"("accountName": "Sam", "hasPassword": true)", false}, Case{R"("accountName": "Sam")", true}, Case{"", true}}) {
        SCOPED_TRACE(c.player);
        player(c.player);
        calls_.clear();
        Ref<Q7AccountConfirmationView> confirmation = Q7AccountConfirmationView::showAccountConfirmationView(account("p9", "Bo", 1));
        EXPECT_EQ(confirmation->confirmTextLabel()->text().str(), "Switch to Bo?");
        EXPECT_TRUE(confirmation->toAcctView()->actionButton()->isHidden());
        EXPECT_TRUE(confirmation->originalAcctView()->actionButton()->isHidden());
        confirmation->acceptPressed();
        if (c.warned) {
            std::vector<Ref<UIAlertView>> shown = UIAlertView::visibleAlerts();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->title().str(), "Warning");
            EXPECT_EQ(shown[0]->buttonTitleAtIndex(shown[0]->cancelButtonIndex()).str(), "No");
            shown[0]->clickButtonAtIndex(shown[0]->cancelButtonIndex());
            EXPECT_TRUE(confirmation->onScreen()) << "No keeps the confirmation";
            EXPECT_TRUE(calls().empty());
            confirmation->acceptPressed();
            shown = UIAlertView::visibleAlerts();
            ASSERT_EQ(shown.size(), 1u);
            shown[0]->clickButtonAtIndex(confirmation->alertViewYesButtonIndex());
        }
        EXPECT_TRUE(UIAlertView::visibleAlerts().empty());
        EXPECT_FALSE(confirmation->onScreen());
        EXPECT_EQ(calls(), std::vector<std::string>{"POST login profileId"});
        EXPECT_EQ(root_->answers, 1);
        root_->answers = 0;
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
}

TEST_F(AccountScreensTest, AnAccountChangeClosesTheSettingsTheListAndTheLogIn) {
    player("");
    Ref<Q7AccountSettingDialogView> settings = Q7AccountSettingDialogView::showQ7AccountSettingView();
    Ref<Q7AccountSelectionView> list = Q7AccountSelectionView::showAccountSelectionView(Array::with({Value(account("a", "Ann", 0))}));
    Ref<Q7LoginView> login = Q7LoginView::showQ7LoginView();
    Ref<Q7CreateAccountView> creation = Q7CreateAccountView::showCreateAccountView();
    NotificationCenter::defaultCenter().post("Q7AccountInfoChangedNotification");
    secondsPass(1);
    EXPECT_FALSE(settings->onScreen());
    EXPECT_FALSE(list->onScreen());
    EXPECT_FALSE(login->onScreen());
    EXPECT_TRUE(creation->onScreen()) << "only while it waits for its answer";
}

TEST_F(AccountScreensTest, ThePlatformAnswerOpensTheGameCenterLinkOrTheListThroughTheSocialPort) {
    player(R"("accountName": "Sam", "gcid": "G:1")");
    SingletonSlot<GameKit>::install(make<AccountTestGameKit>());
    AuthenticationManager& manager = AuthenticationManager::instance();
    manager.authenticateResponse(JsonParser::parseWithString(
        R"({"success": true, "authType": "platforms", "linkedAccounts": [], "originalAccount": {"profileId": "me", "accountName": "Sam"}})").as<Dictionary>());
    auto* link = dynamic_cast<Q7AccountGCConfirmationView*>(ViewUtilOverlays::overlayOfClass("Q7AccountGCConfirmationView"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->toAcctView()->accountNameLabel()->text().str(), "Sam");
    link->acceptPressed();
    EXPECT_FALSE(link->onScreen());
    EXPECT_EQ(calls(), std::vector<std::string>{"GET linkToPlatform "});

    // Accounts linked to another game centre player than the record's.
    manager.authenticateResponse(JsonParser::parseWithString(
        R"({"success": true, "authType": "platforms", "linkedAccounts": [{"profileId": "a", "accountName": "Ann"}, {"profileId": "b", "accountName": "Bo"}]})").as<Dictionary>());
    auto* list = dynamic_cast<Q7AccountSelectionView*>(ViewUtilOverlays::overlayOfClass("Q7AccountSelectionView"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(*list->accountListTableView(), 0), 2);
}

// ---- credentials ----

TEST_F(AccountScreensTest, CreationNeedsANameAndAPasswordAndLeavesAnEmptyAddressOut) {
    player("");
    Ref<Q7CreateAccountView> creation = Q7CreateAccountView::showCreateAccountView();
    for (auto [name, password] : {std::pair{"", "pw"}, std::pair{"Sam", ""}}) {
        creation->q7AccountName()->setText(name);
        creation->q7Password()->setText(password);
        tap(creation->createAccountButton().get());
        EXPECT_EQ(alerts(), std::vector<std::string>{"Account/Name and password"});
    }
    EXPECT_TRUE(calls().empty());
    creation->q7AccountName()->setText("Sam");
    creation->q7Password()->setText("pw");
    tap(creation->createAccountButton().get());
    EXPECT_EQ(calls(), std::vector<std::string>{"POST setCredentials accountName,password"});
    EXPECT_EQ(alerts().size(), 1u) << "the refusal";
    EXPECT_TRUE(creation->onScreen());
}

TEST_F(AccountScreensTest, LogInRefusesTheCurrentAccountAndEmptiesTheFieldsAfterARefusal) {
    player(R"("accountName": "Sam")");
    Ref<Q7LoginView> login = Q7LoginView::showQ7LoginView();
    struct Case {
        const char* name;
        const char* password;
        const char* message;
    };
    for (const Case& c : {Case{"sAM", "pw", "That is you"}, Case{"Bo", "", "Type both"}, Case{"", "pw", "Type both"}}) {
        login->loginAccountName()->setText(c.name);
        login->loginPassword()->setText(c.password);
        tap(login->loginButton().get());
        EXPECT_EQ(alerts(), std::vector<std::string>{std::string("Oops/") + c.message});
    }
    EXPECT_TRUE(calls().empty());
    login->loginAccountName()->setText("Bo");
    login->loginPassword()->setText("pw");
    tap(login->loginButton().get());
    EXPECT_EQ(login->loginPassword()->text().str(), "") << "emptied once sent";
    // Typed again while the server refuses (no "errorMessage").
    login->loginAccountName()->setText("Bo");
    login->loginPassword()->setText("pw");
    EXPECT_EQ(calls(), std::vector<std::string>{"POST authenticateWithCredentials password,username"});
    EXPECT_EQ(alerts(), std::vector<std::string>{"Oops/Wrong name or password"});
    EXPECT_EQ(login->loginAccountName()->text().str(), "");
    EXPECT_EQ(login->loginPassword()->text().str(), "");
    EXPECT_TRUE(login->onScreen());
}

TEST_F(AccountScreensTest, ASuccessfulLogInConfirmsTheFirstLinkedAccountOrJustCloses) {
    player(R"("accountName": "Sam")");
    struct Case {
        const char* answer;
        const char* confirmed;  // nil: no confirmation
    };
    for (const Case& c : {Case{R"({"success": true, "authType": "credentials", "linkedAccounts": [{"profileId": "p2", "accountName": "Bo"}, {"profileId": "p3", "accountName": "Cy"}]})", "Bo"},
                          Case{R"({"success": true, "authType": "credentials", "linkedAccounts": []})", nullptr},
                          Case{R"({"success": true, "authType": "credentials"})", nullptr},
                          Case{R"({"success": true, "authType": "platforms", "linkedAccounts": [{"profileId": "p2"}]})", nullptr}}) {
        SCOPED_TRACE(c.answer);
        Ref<Q7LoginView> login = Q7LoginView::showQ7LoginView();
        post("AMReceivedLoginResponseNotification", c.answer);
        secondsPass(1);
        EXPECT_FALSE(login->onScreen());
        auto* confirmation = dynamic_cast<Q7AccountConfirmationView*>(ViewUtilOverlays::overlayOfClass("Q7AccountConfirmationView"));
        EXPECT_EQ(confirmation ? confirmation->accountInfo()->stringForKey("accountName").str() : std::string("-"), c.confirmed ? c.confirmed : "-");
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
}

TEST_F(AccountScreensTest, SettingAPasswordChecksTheNameThenThePasswordThenItsRepeat) {
    struct Case {
        const char* player;
        const char* password;
        const char* again;
        const char* alert;
    };
    for (const Case& c : {Case{"", "", "x", "Q7/no id"}, Case{R"("accountName": "")", "a", "a", "Q7/no id"}, Case{R"("accountName": "Sam")", "", "", "Pw/no password"},
                          Case{R"("accountName": "Sam")", "abc", "abC", "Mismatch/differ"}}) {
        player(c.player);
        Ref<Q7ResetPasswordView> panel = Q7ResetPasswordView::showPasswordView();
        panel->q7Password()->setText(c.password);
        panel->confirmPassword()->setText(c.again);
        tap(panel->setPasswordButton().get());
        EXPECT_EQ(alerts(), std::vector<std::string>{c.alert});
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
    EXPECT_TRUE(calls().empty());
}

TEST_F(AccountScreensTest, APasswordThatCannotBeEncryptedIsNeverSentAndTheScreenSaysSo) {
    player(R"("accountName": "Sam")");
    StringUtilPal::setPublicKeyCertificatePath((dir_ / "no_such_key.der").c_str());
    Ref<Q7CreateAccountView> creation = Q7CreateAccountView::showCreateAccountView();
    creation->q7AccountName()->setText("Sam");
    creation->q7Password()->setText("pw");
    tap(creation->createAccountButton().get());
    EXPECT_TRUE(calls().empty()) << "no setCredentials reaches the server";
    // The application's texts of "S_HEADER_FAILURE" and "S_BASE_PASSWORD_NOT_ENCRYPTED".
    const std::string failure = "Oops!/Your password could not be protected for sending, so nothing was saved. Please try again later.";
    EXPECT_EQ(alerts(), std::vector<std::string>{failure});
    EXPECT_TRUE(creation->onScreen());
    EXPECT_FALSE(ViewUtilOverlays::processing()) << "the indicator is off again";
    creation->hideView();

    Ref<Q7ResetPasswordView> panel = Q7ResetPasswordView::showPasswordView();
    panel->q7Password()->setText("new pw");
    panel->confirmPassword()->setText("new pw");
    tap(panel->setPasswordButton().get());
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(alerts(), std::vector<std::string>{failure});
    EXPECT_TRUE(panel->onScreen());
    EXPECT_EQ(panel->q7Password()->text(), "new pw") << "what was typed stays to try again";
    EXPECT_EQ(panel->confirmPassword()->text(), "new pw");
    panel->hideView();

    // The log-in alike: nothing goes out without the password, and its screen says why.
    Ref<Q7LoginView> login = Q7LoginView::showQ7LoginView();
    AuthenticationManager::instance().authenticateWithUsername("Sam", "pw");
    secondsPass(1);
    EXPECT_TRUE(calls().empty()) << "no log-in reaches the server";
    const std::vector<std::string> shown = alerts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("Your password could not be protected for sending"), std::string::npos) << shown[0];
    StringUtilPal::setPublicKeyCertificatePath("");
}

TEST_F(AccountScreensTest, AnAnswerThatNeverReachedTheServerShowsTheOfflineAlertAndTheScreenStays) {
    player(R"("accountName": "Sam")");
    Ref<Q7ResetPasswordView> panel = Q7ResetPasswordView::showChangePasswordView();
    Ref<Q7LoginView> login = Q7LoginView::showQ7LoginView();
    post("AMReceivedSetCredentialsResponseNotification", R"({"success": false, "requestErrorCode": -1009})");
    post("AMReceivedLoginResponseNotification", R"({"success": false, "requestErrorCode": -1})");
    // The application's texts of "S_BASE_OFFLINE_ERROR_TITLE" and "S_BASE_OFFLINE_ERROR_MESSAGE".
    const std::string offline = "No connection/You seem to be offline. Connect to the internet and try again.";
    EXPECT_EQ(alerts(), (std::vector<std::string>{offline, offline}));
    EXPECT_TRUE(panel->onScreen());
    EXPECT_TRUE(login->onScreen());
}

// ---- texts ----

TEST(AccountTexts, FormatsFillOnlyTheirOneArgumentAndShowOtherConversionsAsWritten) {
    struct Case {
        const char* format;
        const char* count;
        const char* text;
    };
    for (const Case& c : {Case{"%d games", "3 games", "%d games"}, Case{"Switch to %@?", "Switch to 3?", "Switch to Bo?"},
                          Case{"%n%s%@%d", "%n%s3%d", "%nBo%@%d"}, Case{"100%% of %ld", "100% of 3", "100% of %ld"},
                          Case{"%", "%", "%"}, Case{"%5d %*d %.2f", "%5d %*d %.2f", "%5d %*d %.2f"}, Case{"", "", ""}}) {
        EXPECT_EQ(account_texts::withCount(c.format, 3).str(), c.count) << c.format;
        EXPECT_EQ(account_texts::withText(c.format, "Bo").str(), c.text) << c.format;
    }
}

}  // namespace account_screens_test
