// The profile page (wall, news feed, blocked players), the visitor's wall, the received-gift
// rows and the inbox with their shipped interface files against a fixture server: which calls
// go out and when, what the tables show, the unread count and the consumed lists.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/Text.h"
#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "tests/vannic/lumora/Social/SocialPagesFixture.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/Social/GiftRecords.h"
#include "vannic/framework/Social/PartRequestViewController.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/lumora/Social/ProfilePages.h"
#include "vannic/lumora/Social/SocialPages.h"
#include "tests/test_support/GameScreenFields.h"

// The game screen and the root controller as the rows and pages reach them.
class ProfileInboxScreens : public Object {
    DECLARE_MODEL(ProfileInboxScreens, Object, GAME_SCREEN_FIELDS)
public:
    std::vector<std::string>* log = nullptr;
    std::mutex* mutex = nullptr;
    bool usable = true;
    void note(const std::string& line) {
        std::lock_guard<std::mutex> lock(*mutex);
        log->push_back(line);
    }
    void saveFarmStateToServer() { note("save"); }
    void gotoFriendsBoardWithId(const String& id) { note("visit " + id.str()); }
    bool canUseGift(int32_t) { return usable; }
    String firstLabel(int32_t) { return "use"; }
    String secondLabel(int32_t) { return "keep"; }
    void useGift(int32_t itemId, const String& page) { note("use " + std::to_string(itemId) + " " + page.str()); }
};
BEGIN_METHODS(ProfileInboxScreens)
METHOD("saveFarmStateToServer", &ProfileInboxScreens::saveFarmStateToServer)
METHOD("gotoFriendsBoardWithId:", &ProfileInboxScreens::gotoFriendsBoardWithId)
METHOD("canUseGift:", &ProfileInboxScreens::canUseGift)
METHOD("firstReceivedGiftLabelForItemId:", &ProfileInboxScreens::firstLabel)
METHOD("secondReceivedGiftLabelForItemId:", &ProfileInboxScreens::secondLabel)
METHOD("useGift:withClosePageName:", &ProfileInboxScreens::useGift)
END_METHODS

namespace {

const char* const kInboxItems = R"(
    "500": {"type": "Item", "id": 500, "name": "Plank", "category": 22, "flags": 8},
    "510": {"type": "Item", "id": 510, "name": "Gem pouch", "category": 22, "rewardType": 14, "rewardValue": 5})";
const char* const kInboxGroup = R"("groupMembers": [{"accountId": 7, "profileId": "p7", "canSendGift": true, "name": "Ann"},
                                                {"accountId": 8, "profileId": "p8", "canSendGift": false, "name": "Bo"}])";

template <class Row>
Row* inboxRow(const Ref<UITableViewCell>& cell) {
    auto* xib = dynamic_cast<XibViewTableCell*>(cell.get());
    return xib ? dynamic_cast<Row*>(xib->xibView()) : nullptr;
}

UITableViewDataSource* inboxSource(UITableView& table) { return dynamic_cast<UITableViewDataSource*>(table.dataSource().get()); }
UITableViewDelegate* inboxDelegate(UITableView& table) { return dynamic_cast<UITableViewDelegate*>(table.dataSource().get()); }

// Cells asked for stay alive until the test ends, so the rows read from them do.
std::vector<Ref<UITableViewCell>>& keptCells() {
    static std::vector<Ref<UITableViewCell>> cells;
    return cells;
}

Ref<UITableViewCell> inboxCell(UITableView& table, long section, long row) {
    keptCells().push_back(inboxSource(table)->tableViewCellForRowAtIndexPath(table, IndexPath{section, row}));
    return keptCells().back();
}

class ProfileInboxTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        copySocialInterfaceFiles(dir_ / "res");
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            const std::string method = r.hasQuery("method") ? r.queryValue("method") : r.formValue("method");
            Ref<Dictionary> p = parameters(r);
            std::string answer = R"({"callResult": {"success": 1}})";
            {
                std::lock_guard<std::mutex> lock(mutex_);
                log_.push_back(method);
                if (p && p->containsKey("commentText")) texts_.push_back(p->stringForKey("commentText").str());
                if (answers_.count(method)) answer = answers_[method];
            }
            answerJson(res, answer);
        });
        screens_->log = &log_;
        screens_->mutex = &mutex_;
        CallCenter::registerViewController(screens_, "GameViewController");
        CallCenter::registerViewController(screens_, "MasterViewController");
        SingletonSlot<AchievementServices>::install(achievementDialogs_);
        MasterViewControllerBase::adopt(root_.get());
    }
    void TearDown() override {
        keptCells().clear();
        MasterViewControllerBase::forgetInstance();
        ViewUtilOverlays::dismissAllDialogs();
        SingletonSlot<AchievementServices>::reset();
        CellDialogsTest::TearDown();
    }

    void loadNews(const std::string& player, const std::string& news, const std::string& more = "") {
        load(player, "", kInboxItems, "", std::string(kInboxGroup) + R"(, "news": {)" + news + "}" + (more.empty() ? "" : ", " + more));
        context().updateTimestampForKey("news");
    }
    // The calls (and the root's uploads, "save") in the order they went out, then forgotten.
    std::vector<std::string> calls() {
        settled();
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        std::swap(out, log_);
        return out;
    }
    std::vector<std::string> jumps() {
        std::vector<std::string> out;
        std::swap(out, root_->jumps);
        return out;
    }
    static std::string text(const char* key) { return StringFormats::localizedString(key).str(); }
    template <class Page>
    Ref<Page> shown(const char* name) {
        Ref<Page> page = make<Page>();
        CallCenter::registerViewController(page, name);
        window_->addSubview(page->view());
        return page;
    }

    std::mutex mutex_;
    std::vector<std::string> log_, texts_;
    std::map<std::string, std::string> answers_;
    Ref<ProfileInboxScreens> screens_ = make<ProfileInboxScreens>();
    Ref<SocialPagesRoot> root_ = make<SocialPagesRoot>();
    Ref<RecordingAchievementServices> achievementDialogs_ = make<RecordingAchievementServices>();
};

// ---------------------------------------------------------------- inbox

TEST_F(ProfileInboxTest, ConsumedListsGrowWithDeltaChangeNewestFirstAndAreTakenOnce) {
    Ref<MessageCenterViewControllerBase> inbox = make<MessageCenterViewControllerBase>();
    loadNews("", R"("receivedAttacks": [{"id": 1}, {"id": 2}, {"id": 3}])");
    inbox->fetchAll();
    ASSERT_EQ(inbox->attacks()->count(), 3u);
    EXPECT_FALSE(context().news()->containsKey("receivedAttacks")) << "taken out of the news data";

    loadNews("", R"("deltaChange": true, "receivedAttacks": [{"id": 4}, {"id": 5}])");
    inbox->fetchAll();
    ASSERT_EQ(inbox->attacks()->count(), 5u);
    EXPECT_EQ((*inbox->attacks())[0].ptr<Dictionary>()->intForKey("id"), 4);
    EXPECT_EQ((*inbox->attacks())[2].ptr<Dictionary>()->intForKey("id"), 1);
    inbox->fetchAll();
    EXPECT_EQ(inbox->attacks()->count(), 5u) << "a second fetch without a new answer keeps them";

    loadNews("", R"("protectionEvents": "broken", "receivedAttacks": [{"id": 6}])");
    inbox->fetchAll();
    EXPECT_EQ(inbox->attacks()->count(), 1u) << "without deltaChange the new ones replace the held";
    EXPECT_EQ(inbox->protectionEvents()->count(), 0u) << "a list that is no array is ignored";
    EXPECT_FALSE(context().news()->containsKey("protectionEvents"));
}

TEST_F(ProfileInboxTest, TheUnreadCountSkipsRequestsAndAcceptedGiftsAndFollowsTheLastReadTimes) {
    Ref<MessageCenterViewControllerBase> inbox = make<MessageCenterViewControllerBase>();
    loadNews("", R"("receivedGifts": [{"type": "ReceivedGiftItem", "giftId": "a", "receivedTime": 50},
                                      {"type": "ReceivedGiftItem", "giftId": "b", "receivedTime": 60, "hasAcceptedGift": true}],
                    "partRequests": [{"storyId": "p", "createdTime": "70"}],
                    "receivedAttacks": [{"createdTime": 80}, {"createdTime": 90}])",
             R"("groupInvites": [{"profileId": "x"}, {"profileId": "y"}])");
    inbox->fetchAll();
    EXPECT_EQ(inbox->newMessagesCount(), 7);
    EXPECT_EQ(inbox->unreadNewsCount(), 4) << "gift a, the request (its time as text) and two attacks";
    inbox->didJumpIntoPage();
    EXPECT_EQ(inbox->unreadNewsCount(), 0);
    EXPECT_EQ(inbox->lastReadTime("receivedGifts"), 50) << "accepted gifts do not move the mark";
    EXPECT_EQ(inbox->lastReadTime("partRequests"), 70);

    loadNews("", R"("partRequests": [{"createdTime": 70}, {"createdTime": 71}], "receivedGifts": [])");
    EXPECT_EQ(inbox->unreadNewsCount(), 0) << "cached until new game data arrive";
    inbox->gameDataDidUpdate("news");
    EXPECT_EQ(inbox->unreadNewsCount(), 1) << "only the request a second newer than the one read";
}

TEST_F(ProfileInboxTest, AnEmptyInboxShowsTheCountLineAloneAndNoBackButtonFromTheGiftsButton) {
    loadNews("", "");
    Ref<MessageCenterViewController> inbox = make<MessageCenterViewController>();
    inbox->setOnBackAnimation(0);
    window_->addSubview(inbox->view());
    EXPECT_FALSE(inbox->hasNewMessages());
    UITableView& table = *inbox->mainView();
    const Ref<UIView> header = inboxDelegate(table)->tableViewViewForHeaderInSection(table, 0);
    auto* line = dynamic_cast<UILabel*>(header.get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text().str(), format(text("S_BASE_YOU_HAVE_X_MESSAGES").c_str(), 0).str());
    for (long section = 1; section < 6; ++section) {
        EXPECT_EQ(inboxDelegate(table)->tableViewHeightForHeaderInSection(table, section), 0) << section;
        EXPECT_EQ(inboxSource(table)->tableViewNumberOfRowsInSection(table, section), 0) << section;
    }
    EXPECT_TRUE(inbox->backButton()->isHidden());
    inbox->setOnBackAnimation(6);
    inbox->refresh();
    EXPECT_FALSE(inbox->backButton()->isHidden());
}

TEST_F(ProfileInboxTest, ARowAskedForPastAListThatShrankShowsNothing) {
    loadNews(R"("name": "Ann")", R"("receivedGifts": [{"type": "ReceivedGiftItem", "giftId": "g", "itemId": 500, "senderAccountId": 8}],
                       "content": [{"fromName": "Ann", "content": "hi", "storyId": "n"}])");
    Ref<MessageCenterViewController> inbox = make<MessageCenterViewController>();
    window_->addSubview(inbox->view());
    UITableView& table = *inbox->mainView();
    context().news()->arrayForKey("receivedGifts")->removeObjectAtIndex(0);
    Ref<UITableViewCell> cell = inboxCell(table, 1, 0);
    ASSERT_TRUE(inboxRow<ReceivedGiftRowView>(cell));
    EXPECT_TRUE(inboxRow<ReceivedGiftRowView>(cell)->isHidden());
    EXPECT_TRUE(inboxRow<NewsFeedRowView>(inboxCell(table, 5, 3))->isHidden());
}

// ---------------------------------------------------------------- profile page

TEST_F(ProfileInboxTest, TheSameProfileIdKeepsTheTabsAndTheNameChoosesTheFirstTab) {
    for (const char* name : {"", "Mira"}) {
        SCOPED_TRACE(name);
        loadNews(std::string(R"("name": ")") + name + "\"", "");
        Ref<ProfileViewController> page = shown<ProfileViewController>("ProfileViewController");
        Ref<ProfileCommentsView> wall = page->commentsView();
        ASSERT_TRUE(wall);
        EXPECT_EQ(page->currentXibView().get(), *name ? static_cast<XibView*>(wall.get()) : page->detailsView().get());
        EXPECT_TRUE(page->achievementButton()->isHidden()) << "no achievements in the game data";
        EXPECT_FALSE(page->achievementView());
        page->setProfileId("me");
        EXPECT_EQ(page->commentsView(), wall);
        page->setProfileId("p7");
        EXPECT_NE(page->commentsView(), wall);
        EXPECT_TRUE(page->backButton()->isHidden());
        EXPECT_EQ(page->onCloseAnimation(), 10);
    }
}

TEST_F(ProfileInboxTest, AcceptingAGiftCountsItOnceAndIgnoringCountsNothing) {
    loadNews(R"("name": "Mira", "totalCollectedGifts": 4)",
             R"("receivedGifts": [{"type": "ReceivedGiftItem", "giftId": "g7", "senderAccountId": 7, "itemId": 500, "itemQuantity": 1},
                                  {"type": "ReceivedGiftItem", "giftId": "g8", "senderAccountId": 8, "itemId": 500, "itemQuantity": 1}])");
    Ref<ProfileViewController> page = shown<ProfileViewController>("ProfileViewController");
    page->acceptGift("g7");
    EXPECT_EQ(player().totalCollectedGifts(), 5);
    page->ignoreGift("g8");
    EXPECT_EQ(player().totalCollectedGifts(), 5);
    EXPECT_EQ(recordsOfKind("ag"), 1u);
    EXPECT_EQ(recordsOfKind("ig"), 1u);
}

TEST_F(ProfileInboxTest, ACommentAnswerWithoutCommentsReloadsTheWall) {
    loadNews(R"("name": "Mira")", "");
    Ref<ProfileViewController> page = shown<ProfileViewController>("ProfileViewController");
    calls();
    page->refreshCommentCallResult(Dictionary::with({{"success", 1}, {"comments", Value(Array::with({}))}}));
    EXPECT_EQ(calls(), std::vector<std::string>{});
    page->refreshCommentCallResult(Dictionary::with({{"success", 1}}));
    EXPECT_EQ(calls(), std::vector<std::string>{"getComments"});
}

TEST_F(ProfileInboxTest, TheVisitorsWallIsFourScaledPointsNarrowerThanItsContainer) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    loadNews(R"("name": "Mira")", "", R"("foreignProfileInfo": {"type": "ProfileInfo", "profileId": "p7", "name": "Ann"})");
    Ref<VisitingViewController> page = shown<VisitingViewController>("VisitingViewController");
    ASSERT_TRUE(page->commentsView());
    const Size container = page->xibContainer()->frame().size;
    EXPECT_EQ(page->commentsView()->frame().size.width, container.width - 8);
    EXPECT_EQ(page->commentsView()->frame().size.height, container.height);
    EXPECT_EQ(page->commentsView()->profileId(), "p7");
    EXPECT_EQ(page->nameLabel()->text().str(), format(text("S_BASE_OBJ_OWNS_WALL").c_str(), "Ann").str());
}

// ---------------------------------------------------------------- news feed

TEST_F(ProfileInboxTest, FreshNewsAreReusedAndOldOnesUploadTheChangesBeforeAskingAgain) {
    loadNews("", R"("content": [{"fromId": "p7", "content": "hi", "storyId": "1"}, {"fromName": "", "content": "x", "storyId": "-1"}])");
    Ref<ProfileNewsFeedView> feed = ProfileNewsFeedView::viewWithProfileId("me");
    calls();
    feed->refresh();
    EXPECT_EQ(calls(), std::vector<std::string>{});
    UITableView& table = *feed->wallTable();
    EXPECT_EQ(inboxDelegate(table)->tableViewHeightForHeaderInSection(table, 0), 0) << "no gifts, no header";
    EXPECT_EQ(inboxDelegate(table)->tableViewHeightForHeaderInSection(table, 1), 0);
    EXPECT_EQ(inboxDelegate(table)->tableViewHeightForHeaderInSection(table, 2), 32);
    auto* first = inboxRow<NewsFeedRowView>(inboxCell(table, 2, 0));
    auto* second = inboxRow<NewsFeedRowView>(inboxCell(table, 2, 1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->nameButton()->titleForState(UIControl::StateNormal), "No Name");
    EXPECT_FALSE(first->removeCommentButton()->isHidden());
    EXPECT_TRUE(second->removeCommentButton()->isHidden()) << "an entry of id -1 cannot be removed";

    Ref<ProfileNewsFeedView> neighbours = ProfileNewsFeedView::viewWithProfileId("p7");
    neighbours->refresh();
    EXPECT_TRUE(inboxRow<NewsFeedRowView>(inboxCell(*neighbours->wallTable(), 2, 0))->removeCommentButton()->isHidden());

    RootGameContext::instance().removeTimestampForKey("news");
    calls();
    feed->refresh();
    EXPECT_EQ(inboxRow<NewsFeedRowView>(inboxCell(table, 2, 0))->messageLabel()->text().str(), text("S_BASE_LOADING"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"save", "getNews2"}));
}

// ---------------------------------------------------------------- wall

TEST_F(ProfileInboxTest, TheWallAsksAgainOnlyAfterThirtySecondsAndShowsNoMessagesForAnAnswerWithout) {
    loadNews(R"("name": "Mira")", "");
    Ref<ProfileCommentsView> wall = ProfileCommentsView::viewWithProfileId("me");
    calls();
    wall->refresh();
    EXPECT_EQ(calls(), std::vector<std::string>{"getComments"});
    EXPECT_EQ(inboxRow<WallRowView>(inboxCell(*wall->wallTable(), 0, 1))->messageLabel()->text().str(), text("S_BASE_NO_MESSAGES"));
    secondsPass(20);
    wall->refresh();
    EXPECT_EQ(calls(), std::vector<std::string>{});
    secondsPass(11);
    wall->refresh();
    EXPECT_EQ(calls(), std::vector<std::string>{"getComments"});
}

TEST_F(ProfileInboxTest, PostingRefusesALineBreakAsksForANameFirstAndEscapesTheText) {
    loadNews(R"("name": "")", "");
    Ref<ProfileViewController> page = shown<ProfileViewController>("ProfileViewController");
    root_->setCurrentViewController(page.get());
    Ref<WallCommentHeader> header = make<WallCommentHeader>();
    header->init();
    header->setProfileId("me");
    header->messageLabel()->setText("a b&é");
    calls();
    header->sendMessageTapped(nullptr);
    EXPECT_TRUE(ViewUtilOverlays::overlayOfClass("ChangeUserNameDialogView")) << "a name first";
    header->dialogDidClose(nullptr);

    player().setName("Mira");
    header->messageLabel()->setText("two\nlines");
    header->sendMessageTapped(nullptr);
    EXPECT_EQ(messageTextsShown(), (std::vector<std::string>{text("S_WALL_NEED_NAME"), text("S_NEED_VALID_WALL_COMMENT")}));
    EXPECT_EQ(header->messageLabel()->text().str(), "two\nlines") << "kept to be mended";
    header->messageLabel()->setText("a b&é");
    header->sendMessageTapped(nullptr);
    EXPECT_TRUE(header->messageLabel()->text().isEmpty());
    EXPECT_EQ(calls(), (std::vector<std::string>{"postComment", "getComments"})) << "an answer without comments reloads the wall";
    std::lock_guard<std::mutex> lock(mutex_);
    EXPECT_EQ(texts_, std::vector<std::string>{"a%20b%26%C3%A9"});
}

TEST_F(ProfileInboxTest, BlockingTheAuthorOfOnesOwnCommentIsRefusedAndANeighboursWallBlocksNobody) {
    loadNews(R"("name": "Mira")", "");
    Ref<ProfileViewController> page = shown<ProfileViewController>("ProfileViewController");
    root_->setCurrentViewController(page.get());
    Ref<WallRowView> row = make<WallRowView>();
    row->init();
    calls();
    row->setWithProfileId("me", "Mira", "me", "hello", "5", 0);
    EXPECT_TRUE(row->blockUserButton()->isHidden());
    row->block(nullptr);
    row->setWithProfileId("p7", "Ann", "p8", "hello", "6", 0);
    EXPECT_TRUE(row->removeCommentButton()->isHidden());
    row->block(nullptr);
    row->setWithProfileId("me", "Bo", "p8", "hello", "-1", 0);
    EXPECT_TRUE(row->removeCommentButton()->isHidden());
    row->block(nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"block", "getComments"}));
}

// A row shows its age once: the x panel's own date label stays hidden, whether the row has
// the x or not.
TEST_F(ProfileInboxTest, AWallRowShowsOneDate) {
    loadNews(R"("name": "Mira")", "");
    Ref<WallRowView> row = make<WallRowView>();
    row->init();
    for (auto [wall, id] : {std::pair{"me", "5"}, std::pair{"p7", "6"}, std::pair{"me", "-1"}}) {
        row->setWithProfileId(wall, "Ann", "p8", "hello", id, 1);
        EXPECT_FALSE(row->dateLabel()->isHidden()) << wall << " " << id;
        EXPECT_FALSE(row->dateLabel()->text().isEmpty()) << wall << " " << id;
        EXPECT_TRUE(row->xButtonDateLabel()->isHidden()) << wall << " " << id;
    }
}

// The arrow that shows a player's name leads to the player's board stands just after the fitted
// name, its picture where the file puts it inside its container; the name button then grows past
// the name towards the arrow, its name kept at its left edge, so a tap just short of the arrow
// still reaches it.
TEST_F(ProfileInboxTest, TheArrowAfterARowsPlayerNameStandsJustAfterItAndTheNameButtonReachesTowardsIt) {
    loadNews(R"("name": "Mira")", R"("receivedGifts": [{"type": "ReceivedGiftItem", "giftId": "g7", "senderName": "Ada Giver", "senderAccountId": 7, "itemId": 500}],
                                    "partRequests": [{"fromName": "Bram", "fromAccountId": 8, "partId": 500, "storyId": "s1"}])");
    Ref<WallRowView> wall = make<WallRowView>();
    wall->init();
    wall->setWithProfileId("p7", "Annabel Longname", "p8", "hello", "6", 0);
    Ref<NewsFeedRowView> news = make<NewsFeedRowView>();
    news->init();
    news->setWithProfileId("p7", "Ann", "p8", "hello", "6", 0);
    Ref<ReceivedGiftRowView> gift = make<ReceivedGiftRowView>();
    gift->init();
    gift->setWithReceivedGiftItem((*context().news()->arrayForKey("receivedGifts"))[0].as<ReceivedGiftItem>());
    Ref<PartRequestRowView> request = make<PartRequestRowView>();
    request->init();
    request->setWithRequestItem((*context().news()->arrayForKey("partRequests"))[0].as<Dictionary>());
    const struct {
        const char* row;
        UIView* view;
        UIButton* name;
        UIImageView* arrow;
        double gap, widen;
    } rows[] = {{"wall", wall.get(), wall->nameButton().get(), wall->arrowImage().get(), 5, 10},
                {"news", news.get(), news->nameButton().get(), news->arrowImage().get(), 15, 5},
                {"received gift", gift.get(), gift->nameButton().get(), gift->arrowImage().get(), 5, 10},
                {"part request", request.get(), request->nameButton().get(), request->arrowImage().get(), 5, 10}};
    for (const auto& r : rows) {
        ASSERT_TRUE(r.name && r.arrow) << r.row;
        const Rect name = r.name->frame(), arrow = r.arrow->convertRectToView(r.arrow->bounds(), r.view);
        const double fitted = r.name->sizeThatFits({}).width;
        EXPECT_GT(fitted, 0) << r.row;
        EXPECT_DOUBLE_EQ(arrow.origin.x, name.origin.x + fitted + r.gap) << r.row;
        EXPECT_DOUBLE_EQ(r.arrow->frame().origin.x, 0) << r.row;
        EXPECT_DOUBLE_EQ(name.size.width, fitted + r.widen) << r.row;
        r.name->layoutIfNeeded();
        EXPECT_EQ(r.name->titleLabel()->textAlignment(), UILabel::AlignmentLeft) << r.row;
        EXPECT_DOUBLE_EQ(r.name->titleLabel()->frame().origin.x, 0) << r.row;
    }
}

// ---------------------------------------------------------------- blocked players

TEST_F(ProfileInboxTest, TheBlockedPlayersDialogUsesTheHeldListAndAsksOnceAfterAnUnblock) {
    loadNews("", "", R"("blockedUsers": [{"profileId": "z1", "name": "Zed"}, {"profileId": "z2"}, {"profileId": "z3"}])");
    answers_["getBlockedUsers"] = R"({"callResult": {"success": 1}, "gameData": {"blockedUsers": [{"profileId": "z2"}, {"profileId": "z3"}]}})";
    Ref<BlockedUserListDialogView> dialog = BlockedUserListDialogView::dialog();
    calls();
    dialog->showDialog();
    UITableView& table = *dialog->listTable();
    ASSERT_EQ(inboxSource(table)->tableViewNumberOfRowsInSection(table, 0), 4);
    auto* header = inboxRow<EmptyRowView>(inboxCell(table, 0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->message().str(), format(text("S_BASE_BLOCKED_USER_LIST_HEADER").c_str(), 3).str());
    const double normal = inboxDelegate(table)->tableViewHeightForRowAtIndexPath(table, IndexPath{0, 1});
    EXPECT_EQ(inboxDelegate(table)->tableViewHeightForRowAtIndexPath(table, IndexPath{0, 3}), normal + 7);
    EXPECT_EQ(inboxRow<BlockedUserRowView>(inboxCell(table, 0, 2))->nameLabel()->text().str(), "No Name");
    EXPECT_EQ(calls(), std::vector<std::string>{});

    inboxRow<BlockedUserRowView>(inboxCell(table, 0, 1))->unblock(nullptr);
    EXPECT_FALSE(context().blockedUsers()) << "the held list is dropped at once";
    EXPECT_EQ(calls(), (std::vector<std::string>{"unblock", "getBlockedUsers"}));
    ASSERT_EQ(inboxSource(table)->tableViewNumberOfRowsInSection(table, 0), 3);
    EXPECT_EQ(inboxRow<BlockedUserRowView>(inboxCell(table, 0, 1))->profileId(), "z2");
    ViewUtilOverlays::dismissAllDialogs();
}

TEST_F(ProfileInboxTest, WithoutAHeldListTheDialogShowsLoadingAndAsksOnce) {
    loadNews("", "");
    answers_["getBlockedUsers"] = R"({"callResult": {"success": 0}})";
    calls();
    Ref<BlockedUserListDialogView> dialog = BlockedUserListDialogView::dialog();
    dialog->showDialog();
    UITableView& table = *dialog->listTable();
    ASSERT_EQ(inboxSource(table)->tableViewNumberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(inboxRow<EmptyRowView>(inboxCell(table, 0, 0))->message().str(), text("S_BASE_LOADING"));
    EXPECT_EQ(calls(), std::vector<std::string>{"getBlockedUsers"});
    EXPECT_EQ(inboxRow<EmptyRowView>(inboxCell(table, 0, 0))->message().str(), text("S_BASE_LOADING")) << "a refused answer loads nothing";
    ViewUtilOverlays::dismissAllDialogs();
}

// ---------------------------------------------------------------- gift rows

TEST_F(ProfileInboxTest, AGiftRowNamesItsSenderAndAcceptsOnce) {
    loadNews(R"("name": "Mira")",
             R"("receivedGifts": [{"type": "ReceivedGiftItem", "giftId": "g7", "senderAccountId": 7, "itemId": 500, "itemQuantity": 1, "receivedTime": 100000},
                                  {"type": "ReceivedGiftItem", "giftId": "g9", "senderAccountId": 8, "itemId": 510, "itemQuantity": 1}])");
    shown<ProfileViewController>("ProfileViewController");
    Ref<ReceivedGiftRowView> row = make<ReceivedGiftRowView>();
    row->init();
    Ref<Array> gifts = context().news()->arrayForKey("receivedGifts");
    row->setWithReceivedGiftItem((*gifts)[1].as<ReceivedGiftItem>());
    EXPECT_EQ(row->senderName().str(), text("S_BASE_NO_NAME"));
    EXPECT_EQ(row->dateLabel()->text().str(), text("S_BASE_TODAY"));
    row->setWithReceivedGiftItem((*gifts)[0].as<ReceivedGiftItem>());
    EXPECT_EQ(row->dateLabel()->text().str(), text("S_BASE_TODAY")) << "received this very second";
    row->acceptGiftButtonPressed(nullptr);
    row->acceptGiftButtonPressed(nullptr);
    EXPECT_EQ(recordsOfKind("ag"), 1u);
    EXPECT_FALSE(row->giftBackButton()->isHidden());
    EXPECT_TRUE(row->acceptGiftButton()->isHidden());
}

TEST_F(ProfileInboxTest, GiftingBackGoesStraightToTheRecipientsWithOneGiftItemAndIsRefusedForABusySender) {
    loadNews(R"("name": "Mira")",
             R"("receivedGifts": [{"type": "ReceivedGiftItem", "giftId": "g8", "senderAccountId": 8, "senderName": "Bo", "itemId": 510, "hasAcceptedGift": true},
                                  {"type": "ReceivedGiftItem", "giftId": "g7", "senderAccountId": 7, "itemId": 500, "hasAcceptedGift": true}])",
             R"("giftItems": {"500": {"type": "GiftItem", "id": 500}})");
    Ref<ReceivedGiftRowView> row = make<ReceivedGiftRowView>();
    row->init();
    Ref<Array> gifts = context().news()->arrayForKey("receivedGifts");
    screens_->usable = false;
    row->setWithReceivedGiftItem((*gifts)[0].as<ReceivedGiftItem>());
    EXPECT_EQ(row->useGiftButton()->alpha(), 0.5);
    EXPECT_FALSE(row->useGiftButton()->isEnabled());
    jumps();
    row->giftBackButtonPressed(nullptr);
    EXPECT_EQ(messageTextsShown(), std::vector<std::string>{format(text("S_GIFT_ALREADY_SENT").c_str(), "Bo").str()});
    EXPECT_EQ(jumps(), std::vector<std::string>{});

    screens_->usable = true;
    row->setWithReceivedGiftItem((*gifts)[1].as<ReceivedGiftItem>());
    EXPECT_EQ(row->giftBackButton()->alpha(), 1.0);
    row->giftBackButtonPressed(nullptr);
    EXPECT_EQ(jumps(), std::vector<std::string>{"GiftRecipientViewController 5"});
}

}  // namespace
