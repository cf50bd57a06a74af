// The social page and its sections with their shipped interface files against a fixture
// server: switching sections, back and close, the neighbour list's shapes and edit mode, the
// rows' filling and buttons, the invitation panels with the composers of this system and of a
// fake platform, and the leaderboard list.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Q7Log/Q7Appender.h"
#include "base/Q7Log/Q7LogCore.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/social/MessageComposers.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIAlertView.h"
#include "tests/base/Q7Log/LogTestSupport.h"
#include "tests/test_support/FakeFacebookClient.h"
#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "tests/vannic/lumora/Social/SocialPagesFixture.h"
#include "vannic/framework/Logging/VannicLogManager.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Social/FacebookHelper.h"
#include "vannic/framework/Social/GiftRecipientViewController.h"
#include "vannic/framework/Social/KarmaBoardView.h"
#include "vannic/framework/Social/LeaderList.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Logging/LumoraLogCoreServices.h"
#include "vannic/lumora/Social/NeighborRowViews.h"
#include "vannic/lumora/Social/SocialPages.h"

// A platform that can send mail and texts; each composer it is shown ends as told.
class FakeComposing : public MessageComposing {
    DECLARE_CLASS(FakeComposing, MessageComposing)
public:
    int mailResult = 0, textResult = 0;
    std::vector<std::string> shown;
    bool canSendMail() const override { return true; }
    bool hasTextComposer() const override { return true; }
    bool canSendText() const override { return true; }
    void present(const Ref<Object>& composer) override {
        if (Ref<MFMailComposeViewController> mail = cast<MFMailComposeViewController>(composer)) {
            shown.push_back("mail [" + mail->subject().str() + "] [" + mail->messageBody().str() + "]" + (mail->isHTML() ? " html" : ""));
            mail->finishWithResult(static_cast<MFMailComposeResult>(mailResult));
        } else if (Ref<MFMessageComposeViewController> text = cast<MFMessageComposeViewController>(composer)) {
            shown.push_back("text [" + text->body().str() + "]");
            text->finishWithResult(static_cast<MessageComposeResult>(textResult));
        }
    }
    void dismiss(const Ref<Object>&) override { shown.push_back("dismissed"); }
};
DEFINE_CLASS(FakeComposing)

// The game screen as a visit reaches it: the boards asked for.
class SocialSectionsGameScreen : public Object {
    DECLARE_CLASS(SocialSectionsGameScreen, Object)
public:
    void gotoFriendsBoardWithId(const String& profileId) { visited.push_back(profileId.str()); }
    std::vector<std::string> visited;
};
BEGIN_METHODS(SocialSectionsGameScreen)
METHOD("gotoFriendsBoardWithId:", &SocialSectionsGameScreen::gotoFriendsBoardWithId)
END_METHODS

namespace {

class SocialSectionsTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        copySocialInterfaceFiles(dir_ / "res");
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            methods_.push_back(r.queryValue("method"));
            answerJson(res, R"({"callResult": {"success": 1}})");
        });
        SingletonSlot<AchievementServices>::install(achievementDialogs_);
        MasterViewControllerBase::adopt(root_.get());
    }
    void TearDown() override {
        MasterViewControllerBase::forgetInstance();
        ViewUtilOverlays::dismissAllDialogs();
        SingletonSlot<MessageComposing>::reset();
        SingletonSlot<AchievementServices>::reset();
        CellDialogsTest::TearDown();
    }

    // The group data, fresh; `player` and `more` are JSON members.
    void loadGroup(const std::string& player, const std::string& more, const std::string& constants = "") {
        load(player, constants, R"("500": {"type": "Item", "id": 500, "name": "Plank", "category": 22})", "", more);
        context().updateTimestampForKey("groupMarker");
        context().updateTimestampForKey("karmaList");  // the page's first section asks nothing
    }
    std::vector<std::string> methods() {
        settled();
        std::lock_guard<std::mutex> lock(mutex_);
        return methods_;
    }
    std::vector<std::string> jumps() {
        std::vector<std::string> out;
        std::swap(out, root_->jumps);
        return out;
    }
    static std::vector<std::string> messagesShown() { return messageTextsShown(); }
    static std::string text(const char* key) { return StringFormats::localizedString(key).str(); }
    Ref<SocialViewController> socialPage() {
        Ref<SocialViewController> page = make<SocialViewController>();
        window_->addSubview(page->view());
        return page;
    }

    std::mutex mutex_;
    std::vector<std::string> methods_;
    Ref<SocialPagesRoot> root_ = make<SocialPagesRoot>();
    Ref<RecordingAchievementServices> achievementDialogs_ = make<RecordingAchievementServices>();
};

template <class View>
Ref<View> made() {
    Ref<View> view = make<View>();
    view->init();
    return view;
}

template <class Row>
Row* rowOf(const Ref<UITableViewCell>& cell) {
    auto* xib = dynamic_cast<XibViewTableCell*>(cell.get());
    return xib ? dynamic_cast<Row*>(xib->xibView()) : nullptr;
}

std::string emptyRowText(const Ref<UITableViewCell>& cell) {
    auto* row = rowOf<EmptyRowView>(cell);
    return row ? row->message().str() : "";
}

// ---------------------------------------------------------------- the page

TEST_F(SocialSectionsTest, TheSectionsSwitchOnlyByTheirNamesAndEachSwitchBuildsAFreshView) {
    loadGroup(R"("accountName": "")", "");
    Ref<SocialViewController> page = socialPage();
    ASSERT_TRUE(page->currentSection());
    EXPECT_STREQ(page->currentSection()->className(), "KarmaBoardView") << "a fresh page shows the karma board";
    EXPECT_TRUE(page->karmaBoardButton()->isSelected());
    page->refresh();
    EXPECT_TRUE(page->tavrelIDView()->isHidden()) << "no account name, no line";

    page->jumpToSection("neighborList");
    Ref<UIView> neighbours(page->currentSection());
    EXPECT_STREQ(neighbours->className(), "NeighborListView");
    EXPECT_EQ(page->xibContainer()->subviews().size(), 1u);
    EXPECT_TRUE(page->myNeighborsButton()->isSelected());
    EXPECT_FALSE(page->karmaBoardButton()->isSelected() || page->inviteFriendsButton()->isSelected());
    for (const char* name : {"", "NeighborList", "karma", "neighborList.x"}) {
        page->jumpToSection(name);
        EXPECT_EQ(page->currentSection(), neighbours.get()) << "\"" << name << "\" changes nothing";
    }
    page->jumpToSection("neighborList");
    EXPECT_NE(page->currentSection(), neighbours.get()) << "the section shown again is built afresh";
    page->jumpToSection("inviteFriend");
    EXPECT_STREQ(page->currentSection()->className(), "SocialInviteView");
    EXPECT_TRUE(page->inviteFriendsButton()->isSelected());

    player().setAccountName("mira.k");
    page->refresh();
    EXPECT_FALSE(page->tavrelIDView()->isHidden());
    EXPECT_EQ(page->tavrelIDLabel()->text(), "mira.k");
}

TEST_F(SocialSectionsTest, BackGoesWhereTheOpenerSaidOrToTheMainMenuWhenItIsOpenAndCloseGoesToTheGame) {
    const struct {
        const char* constants;
        const char* backPage;
        std::vector<std::string> jumps;
        const char* backPageAfter;
    } cases[] = {
        {"", "", {"MainMenuController 6"}, ""},
        {R"("features": {"mainMenu": {"level": 99}})", "", {"GameViewController 2"}, ""},
        {R"("features": {"mainMenu": {"level": 99}})", "ProfileViewController", {"ProfileViewController 6"}, "MainMenuController"},
        {R"("features": {"mainMenu": {"level": 99}})", "MainMenuController", {"GameViewController 2"}, "MainMenuController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.constants) + " back to " + c.backPage);
        loadGroup("", "", c.constants);
        Ref<SocialViewController> page = socialPage();
        page->setOnBackPageName(c.backPage);
        jumps();
        page->goBack();
        EXPECT_EQ(jumps(), c.jumps);
        EXPECT_EQ(page->onBackPageName(), c.backPageAfter);
        page->dismissed();
        EXPECT_EQ(jumps(), std::vector<std::string>{"GameViewController 2"});
    }
}

TEST_F(SocialSectionsTest, OnAForeignBoardTheBackButtonIsHidden) {
    loadGroup("", "");
    Ref<SocialViewController> page = socialPage();
    for (bool foreign : {true, false}) {
        context().setBoardType(foreign ? 1 : 0);
        page->viewWillAppear(false);
        EXPECT_EQ(page->backButton()->isHidden(), foreign);
        EXPECT_FALSE(page->closeButton()->isHidden());
    }
}

TEST_F(SocialSectionsTest, TheFightAnswerVisitsTheFirstOpponentOfASuccessfulAnswerOnly) {
    loadGroup("", "");
    Ref<SocialViewController> page = socialPage();
    Ref<SocialSectionsGameScreen> game = make<SocialSectionsGameScreen>();
    CallCenter::registerViewController(game, "GameViewController");
    const struct {
        const char* answer;
        bool visits;
    } cases[] = {
        {R"({"success": 1, "opponentList": [{"profileId": "p9"}, {"profileId": "p8"}]})", true},
        {R"({"success": 1, "opponentList": []})", false},
        {R"({"success": 0, "opponentList": [{"profileId": "p9"}]})", false},
        {R"({"success": 1, "opponentList": {"profileId": "p9"}})", false},
        {R"({"success": 1, "opponentList": [{"name": "no id"}]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        rootScreen_->jumps.clear();
        page->didReceiveOpponentList(JsonParser::parseWithString(c.answer).as<Dictionary>());
        EXPECT_EQ(rootScreen_->jumps, c.visits ? std::vector<std::string>{"GameViewController 2"} : std::vector<std::string>{});
    }
    EXPECT_EQ(game->visited, std::vector<std::string>{"p9"});
    page->fightButtonClicked(nullptr);
    const std::vector<std::string> called = methods();
    EXPECT_EQ(std::count(called.begin(), called.end(), "getNextOpponentBoard"), 1);
}

// ---------------------------------------------------------------- neighbour list

TEST_F(SocialSectionsTest, TheNeighbourListsShapeFollowsTheRequestsTheMembersAndTheGroupBonus) {
    const struct {
        const char* why;
        const char* player;
        const char* more;  // group data, or "" for none fetched
        bool fresh;
        long requestRows;
        double requestHeader;
        long neighbourRows;
        std::string firstRow;  // the empty row's text, or "" for a neighbour row
    } cases[] = {
        {"none fetched, no bonus", R"("groupBonus": 0)", "", false, 0, 0, 1, "S_BASE_LOADING"},
        {"none there", R"("groupBonus": 0)", R"("groupMembers": [], "groupInvites": [])", true, 0, 0, 1, "S_NO_NEIGHBOR_MESSAGE"},
        {"one request", R"("groupBonus": 0)", R"("groupMembers": [], "groupInvites": [{"profileId": "r1", "name": "Ivo"}, 7])", true, 2, 32, 1,
         "S_NO_NEIGHBOR_MESSAGE"},
        {"three and a bonus of two", R"("groupBonus": 2)",
         R"("groupInvites": [], "groupMembers": [{"profileId": "a"}, "junk", {"profileId": "b"}, {"profileId": "c"}])", true, 0, 0, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        loadGroup(c.player, c.more);
        if (!c.fresh) RootGameContext::instance().removeTimestampForKey("groupMarker");
        Ref<NeighborListView> list = made<NeighborListView>();
        list->refresh();
        UITableView& table = *list->neighborsListTable();
        EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), c.requestRows);
        EXPECT_EQ(list->tableViewHeightForHeaderInSection(table, 0), c.requestHeader);
        ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 1), c.neighbourRows);
        Ref<UITableViewCell> first = list->tableViewCellForRowAtIndexPath(table, IndexPath{1, 0});
        if (c.firstRow.empty()) EXPECT_TRUE(rowOf<NeighborRowView>(first));
        else EXPECT_EQ(emptyRowText(first), text(c.firstRow.c_str()));
        if (c.requestRows) EXPECT_TRUE(rowOf<NeighborRequestRowView>(list->tableViewCellForRowAtIndexPath(table, IndexPath{0, 1})));
    }
    // Three members and a bonus of two: the last member row alone is shorter, by the separator.
    Ref<NeighborListView> list = made<NeighborListView>();
    list->refresh();
    UITableView& table = *list->neighborsListTable();
    const double normal = list->normalCellSize().height, separator = list->separatorCellSize().height;
    ASSERT_GT(normal, 0);
    for (long row = 0; row < 5; ++row)
        EXPECT_EQ(list->tableViewHeightForRowAtIndexPath(table, IndexPath{1, row}), row == 2 ? normal - separator : normal) << row;
    const Ref<UITableViewCell> bonusRowCell = list->tableViewCellForRowAtIndexPath(table, IndexPath{1, 4});
        auto* bonusRow = rowOf<NeighborRowView>(bonusRowCell);
    ASSERT_TRUE(bonusRow);
    EXPECT_EQ(bonusRow->profileId().str(), "") << "a bonus row has no neighbour";
}

TEST_F(SocialSectionsTest, FreshGroupDataAreReusedAndOldOnesAskedForAgain) {
    loadGroup("", R"("groupMembers": [{"profileId": "a"}])");
    made<NeighborListView>()->refresh();
    made<SocialInviteView>()->refresh();
    EXPECT_TRUE(methods().empty()) << "within 30 s no call";
    RootGameContext::instance().removeTimestampForKey("groupMarker");
    Ref<NeighborListView> list = made<NeighborListView>();
    list->refresh();
    EXPECT_FALSE(list->groupMembers()) << "cleared until the answer";
    EXPECT_EQ(methods(), std::vector<std::string>{"getGroupData"});
}

TEST_F(SocialSectionsTest, TheEditButtonHidesGiftAndVisitAndShowsDelete) {
    loadGroup("", R"("groupMembers": [{"profileId": "a", "name": "Ada"}])");
    Ref<NeighborListView> list = made<NeighborListView>();
    list->refresh();
    UITableView& table = *list->neighborsListTable();
    auto header = cast<NeighborListHeader>(list->tableViewViewForHeaderInSection(table, 1));
    ASSERT_TRUE(header && header->editButton());
    table.addSubview(header.get());
    for (bool editing : {true, false}) {
        header->editClicked(nullptr);
        EXPECT_EQ(table.isEditing(), editing);
        const Ref<UITableViewCell> rowCell = list->tableViewCellForRowAtIndexPath(table, IndexPath{1, 0});
        auto* row = rowOf<NeighborRowView>(rowCell);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->giftButton()->isHidden(), editing);
        EXPECT_EQ(row->visitButton()->isHidden(), editing);
        EXPECT_EQ(row->deleteButton()->isHidden(), !editing);
    }
}

// ---------------------------------------------------------------- rows

TEST_F(SocialSectionsTest, ARowWithoutADictionaryIsEmptyAndAsksNothingOfTheServer) {
    loadGroup("", "");
    Ref<NeighborRowView> row = made<NeighborRowView>();
    row->setWithNeighborItem(Dictionary::with({{Value("profileId"), Value("a")}, {Value("canSendGift"), Value(true)}}));
    row->setWithNeighborItem(nullptr);
    EXPECT_EQ(row->nameLabel()->text().str(), "");
    EXPECT_EQ(row->levelLabel()->text().str(), format(text("S_BASE_LEVEL").c_str(), 0).str());
    EXPECT_EQ(row->giftButton()->alpha(), 0.5);
    rootScreen_->jumps.clear();
    row->visit(nullptr);
    row->remove(nullptr);
    Ref<NeighborRequestRowView> request = made<NeighborRequestRowView>();
    request->setWithRequestItem(nullptr);
    request->acceptInvite(nullptr);
    request->rejectInvite(nullptr);
    Ref<FriendRequestRowView> suggested = made<FriendRequestRowView>();
    suggested->setWithRequestItem(nullptr);
    suggested->invite(nullptr);
    suggested->visit(nullptr);
    EXPECT_TRUE(methods().empty());
    EXPECT_TRUE(jumps().empty());
    EXPECT_TRUE(rootScreen_->jumps.empty());
    EXPECT_TRUE(records().empty());
}

TEST_F(SocialSectionsTest, TheNameIsCappedAndTheKarmaBadgeFollowsTheWiderLine) {
    loadGroup("", "");
    Ref<NeighborRowView> row = made<NeighborRowView>();
    const double nameX = row->nameLabel()->frame().origin.x;
    row->setWithNeighborItem(Dictionary::with({{Value("name"), Value(std::string(80, 'W'))}, {Value("level"), Value(3)}}));
    EXPECT_EQ(row->nameLabel()->frame().size.width, 160);
    EXPECT_EQ(row->karmaView()->frame().origin.x, nameX + 170);
    row->setWithNeighborItem(Dictionary::with({{Value("name"), Value("I")}, {Value("level"), Value(3)}}));
    const double level = textSize(row->levelLabel()->text(), row->levelLabel()->font().get()).width;
    ASSERT_GT(level, row->nameLabel()->frame().size.width);
    EXPECT_EQ(row->karmaView()->frame().origin.x, nameX + level + 10) << "the level line is the wider";
}

TEST_F(SocialSectionsTest, ARefusedGiftSaysWhyAndOneGiftItemLeadsStraightToTheRecipients) {
    loadGroup(R"("giftRecipientMap": {"7": 1})", "");
    Ref<NeighborRowView> row = made<NeighborRowView>();
    for (int accountId : {7, 8}) {
        row->setWithNeighborItem(Dictionary::with({{Value("accountId"), Value(accountId)}, {Value("name"), Value("Bo")}, {Value("canSendGift"), Value(false)}}));
        row->giftButtonTapped(nullptr);
        EXPECT_EQ(messagesShown(), std::vector<std::string>{accountId == 7 ? format(text("S_GIFT_ALREADY_SENT").c_str(), "Bo").str()
                                                                          : text("S_GIFT_REACHED_DAILY_LIMIT")});
    }
    loadGroup("", R"("giftItems": {"500": {"type": "GiftItem", "id": 500, "quantity": 1}})");
    ASSERT_TRUE(context().giftItems() && context().giftItems()->count() == 1);
    Ref<GiftRecipientViewController> recipients = make<GiftRecipientViewController>();
    CallCenter::registerViewController(recipients);
    row->setWithNeighborItem(Dictionary::with({{Value("accountId"), Value(9)}, {Value("canSendGift"), Value(true)}}));
    row->giftButtonTapped(nullptr);
    EXPECT_EQ(jumps(), std::vector<std::string>{"GiftRecipientViewController 5"});
    EXPECT_EQ(recipients->itemId(), 500);
    EXPECT_EQ(recipients->accountId(), 9);
    EXPECT_EQ(recipients->onBackPageName(), "SocialViewController");
}

TEST_F(SocialSectionsTest, ASuggestedPlayerWithoutPopulationGetsTheNeutralHappinessIcon) {
    loadGroup("", "", R"("happinessNeutral": 0.5)");
    Ref<FriendRequestRowView> row = made<FriendRequestRowView>();
    row->nameLabel()->setText("before");
    row->setWithRequestItem(Dictionary::with({{Value("population"), Value(0)}, {Value("happiness"), Value(9)}}));
    EXPECT_EQ(row->populationLabel()->text(), "0");
    EXPECT_EQ(row->nameLabel()->text(), "before") << "no user or account name keeps the label";
    Ref<UIImage> neutral = UIImage::imageNamed(UserInfoBase::happinessIconForRatio(0.5));
    EXPECT_EQ(row->happinessImageView()->image(), neutral);
}

// ---------------------------------------------------------------- invitations

TEST_F(SocialSectionsTest, OnThisSystemNoMailOrTextCanBeSentAndAnEmptyInviteAsksForAName) {
    loadGroup("", "");
    Ref<SocialAccountLoginView> panel = made<SocialAccountLoginView>();
    panel->refresh();
    panel->emailButtonPressed();
    panel->smsButtonPressed();
    EXPECT_EQ(messagesShown(), (std::vector<std::string>{text("S_ERROR_INVITE_EMAIL_NOT_CONFIGURED"), text("S_ERROR_INVITE_TEXT_DEVICE_DOES_NOT_SUPPORT")}));
    panel->inviteField()->setText("");
    panel->sendAccountInvitePressed();
    const auto alerts = UIAlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message().str(), text("S_ERROR_INVITE_TEXT_ENTER_TAVREL_ID"));
    EXPECT_TRUE(methods().empty());
}

TEST_F(SocialSectionsTest, TheComposersResultsLeaveForTheMainMenuOrSayWhatHappened) {
    loadGroup("", "", R"("invitationEmailSubject": "Come %@ over", "invitationEmailBody": "%s%n body", "invitationTextBody": "txt")");
    Ref<FakeComposing> platform = make<FakeComposing>();
    SingletonSlot<MessageComposing>::install(platform);
    const struct {
        bool mail;
        int result;
        bool textButtonTakesTouches;
        std::vector<std::string> jumps;
        std::vector<std::string> messages;
    } cases[] = {
        {true, 0, true, {}, {}},
        {true, 0, false, {"MainMenuController 6"}, {}},
        {true, 1, true, {"MainMenuController 6"}, {}},
        {true, 2, true, {"MainMenuController 6"}, {"S_BASE_EMAIL_SENT"}},
        {true, 3, true, {}, {"S_BASE_CANNOT_SEND_EMAIL"}},
        {false, 0, true, {}, {}},
        {false, 1, true, {"MainMenuController 6"}, {"S_BASE_TEXT_SENT"}},
        {false, 2, true, {}, {"S_BASE_CANNOT_SEND_TEXT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mail ? "mail " : "text ") + std::to_string(c.result));
        Ref<SocialAccountLoginView> panel = made<SocialAccountLoginView>();
        panel->inviteSmsButton()->setUserInteractionEnabled(c.textButtonTakesTouches);
        platform->mailResult = platform->textResult = c.result;
        platform->shown.clear();
        if (c.mail) panel->emailButtonPressed();
        else panel->smsButtonPressed();
        EXPECT_EQ(platform->shown, (std::vector<std::string>{c.mail ? "mail [Come %@ over] [%s%n body]" : "text [txt]", "dismissed"}))
            << "the server's texts as they are, plain";
        EXPECT_EQ(jumps(), c.jumps);
        std::vector<std::string> expected;
        for (const std::string& key : c.messages) expected.push_back(text(key.c_str()));
        EXPECT_EQ(messagesShown(), expected);
        EXPECT_FALSE(panel->composer()->presented());
    }
}

TEST_F(SocialSectionsTest, TheInvitationListLeadsWithTheAccountPanelAndSkipsEntriesThatAreNoPlayers) {
    loadGroup("", R"("suggestedGroupInvites": [{"profileId": "g", "accountName": "gus.m"}, "junk", null])");
    Ref<SocialInviteView> list = made<SocialInviteView>();
    list->refresh();
    UITableView& table = *list->friendsListTable();
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 2);
    EXPECT_TRUE(rowOf<SocialAccountLoginView>(list->tableViewCellForRowAtIndexPath(table, IndexPath{0, 0})));
    const Ref<UITableViewCell> rowCell = list->tableViewCellForRowAtIndexPath(table, IndexPath{0, 1});
        auto* row = rowOf<FriendRequestRowView>(rowCell);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->accountName().str(), "gus.m");
    EXPECT_EQ(row->nameLabel()->text(), "gus.m");

    loadGroup("", R"("suggestedGroupInvites": [])");
    Ref<SocialInviteView> empty = made<SocialInviteView>();
    empty->refresh();
    EXPECT_EQ(empty->tableViewNumberOfRowsInSection(*empty->friendsListTable(), 0), 1) << "the panel alone";
}

TEST_F(SocialSectionsTest, TheFriendListShowsTheFacebookRowOnlyWhereFacebookInvitesAreOn) {
    for (bool facebook : {false, true}) {
        SCOPED_TRACE(facebook ? "invites on" : "invites off");
        loadGroup("", R"("suggestedGroupInvites": [{"profileId": "g", "userName": "Gus"}])",
                  facebook ? R"("isFacebookEnabled": true, "allowFacebookInvite": true)" : "");
        Ref<FriendListView> list = made<FriendListView>();
        list->refresh();
        UITableView& table = *list->friendsListTable();
        EXPECT_EQ(list->showFacebook(), facebook);
        const long row = facebook ? 2 : 1;
        EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), row + 1);
        const Ref<UITableViewCell> suggestionCell = list->tableViewCellForRowAtIndexPath(table, IndexPath{0, row});
        auto* suggestion = rowOf<FriendRequestRowView>(suggestionCell);
        ASSERT_TRUE(suggestion);
        EXPECT_EQ(suggestion->nameLabel()->text(), "Gus");
    }
}

// The log core with the social tracker, over the loaded constants' tracking preference.
class SocialRecordsWatch {
public:
    SocialRecordsWatch() {
        SingletonSlot<LogCoreServices>::install(make<LumoraLogCoreServices>());
        VannicLogManager::setupQ7LogSocialTrackers();
        Q7LogCore::loginCompleteCallback();
    }
    ~SocialRecordsWatch() {
        Q7LogCore::resetInstance();
        SingletonSlot<LogCoreServices>::reset();
    }
    // The authorization funnel's records queued for the collector so far.
    static size_t funnelRecords() {
        std::vector<DecodedItem> items;
        EXPECT_TRUE(decodeGroup(Q7LogCore::instance().networkAppender()->serializeQueue(), items));
        return static_cast<size_t>(std::count_if(items.begin(), items.end(), [](const DecodedItem& item) {
            return item.category == VannicLogManager::kSocialCategory && item.message.find("FBAuth") != std::string::npos;
        }));
    }
};

TEST_F(SocialSectionsTest, TheInvitationPanelsFacebookInviteOnThisSystemShowsTheFailureAndStartsNoFunnel) {
    loadGroup("", "", R"("isFacebookEnabled": true, "trackingPreference": {"root": {"priority": 600}})");
    context().setServerLocalizedStrings(Dictionary::mutableWith({{Value("facebookUpgradeToIos6"), Value("No social network here")}}));
    SocialRecordsWatch records;
    Ref<SocialInviteViewHeader> header = made<SocialInviteViewHeader>();
    EXPECT_FALSE(header->inviteWithFBButton()->isHidden()) << "not connected";
    header->loadInviteWithFBView();
    EXPECT_EQ(messagesShown(), std::vector<std::string>{"No social network here"});
    EXPECT_EQ(records.funnelRecords(), 0u) << "no log-in was started";

    // Where a social network runs, the same button logs in and starts the funnel, which the
    // watch sees; a panel made then hides the button.
    SingletonSlot<FacebookClient>::install(make<FakeFacebookClient>());
    FacebookHelper::resetInstance();
    header->loadInviteWithFBView();
    EXPECT_EQ(records.funnelRecords(), 1u);
    EXPECT_TRUE(made<SocialInviteViewHeader>()->inviteWithFBButton()->isHidden()) << "connected now";
    FacebookHelper::resetInstance();
    SingletonSlot<FacebookClient>::reset();

    header->inviteTextField()->setText("gus.m");
    header->textFieldShouldReturn(*header->inviteTextField());
    EXPECT_EQ(header->inviteTextField()->text().str(), "") << "the send key sends and empties the field";
}

// ---------------------------------------------------------------- leaderboard

TEST_F(SocialSectionsTest, TheLeaderboardShowsItsRowsAsGiven) {
    loadGroup("", "");
    Ref<LeaderListViewBase> list = made<LeaderListViewBase>();
    UITableView& table = *list->leaderListTable();
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 0) << "empty: the header alone";
    EXPECT_TRUE(list->tableViewViewForHeaderInSection(table, 0));
    list->leaderboardRowObjects()->addObject(
        JsonParser::parseWithString(R"({"rank": 3, "userName": "Ann", "level": 7, "displayValue": 1234567})"));
    list->didReceiveLeaderboardData(nullptr);
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(list->tableViewNumberOfRowsInSection(table, 1), 0);
    const Ref<UITableViewCell> rowCell = list->tableViewCellForRowAtIndexPath(table, IndexPath{0, 0});
        auto* row = rowOf<LeaderRowViewBase>(rowCell);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->rankLabel()->text(), "3");
    EXPECT_EQ(row->friendLevel()->text(), "Level 7");
    EXPECT_EQ(row->friendValue()->text(), "1,234,567");
    EXPECT_EQ(row->friendProfileImage()->holder()->fullURL(), "zozi_profile_pink.png");
}

// Only a user id of digits reaches the graph host; anything else would name another graph path.
TEST_F(SocialSectionsTest, ALeaderboardRowAsksTheGraphHostOnlyForAUserIdOfDigits) {
    loadGroup("", "");
    Ref<LeaderRowViewBase> row = made<LeaderRowViewBase>();
    const std::string large = FacebookHelper::graphHost().str() + "/1234/picture?type=large";
    for (auto [fbuid, address] : {std::pair{"1234", large.c_str()}, std::pair{"", "zozi_profile_pink.png"}, std::pair{"0", "zozi_profile_pink.png"},
                                  std::pair{"me/friends?x=", "zozi_profile_pink.png"}, std::pair{"../1234", "zozi_profile_pink.png"},
                                  std::pair{"12 34", "zozi_profile_pink.png"}}) {
        row->setUpWithItem(Dictionary::with({{Value("fbuid"), Value(fbuid)}, {Value("rank"), Value(1)}}));
        EXPECT_EQ(row->friendProfileImage()->holder()->fullURL().str(), address) << fbuid;
    }
}

}  // namespace
