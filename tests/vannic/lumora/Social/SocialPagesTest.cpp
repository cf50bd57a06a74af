// The neighbour pages with their shipped interface files against a fixture server: the
// recipient page's rows, ticks and limits, its send call and answer, the part request
// page's candidates and back button, and the gift page's list.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/vannic/lumora/Achievements/AchievementsFixture.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "tests/vannic/lumora/Social/SocialPagesFixture.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/Social/GiftRecipientViewController.h"
#include "vannic/framework/Social/PartRequestViewController.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Social/GiftViewController.h"

DEFINE_CLASS(SocialPagesRoot)

namespace {

// Five neighbours, the third of whom may get no gift now.
const char* const kPageGroup = R"("groupMembers": [
    {"accountId": 1, "profileId": "p1", "name": "Ann", "level": 3, "canSendGift": true},
    {"accountId": 2, "profileId": "p2", "name": "Bo", "level": 4, "canSendGift": true},
    {"accountId": 3, "profileId": "p3", "name": "Cy", "level": 5, "canSendGift": false},
    {"accountId": 4, "profileId": "p4", "name": "Di", "level": 6, "canSendGift": true},
    {"accountId": 5, "profileId": "p5", "name": "Ed", "level": 7, "canSendGift": true},
    {"accountId": 6, "profileId": "p6", "name": "Fy", "level": 8, "canSendGift": true}])";

// A plank, a gem pouch (a currency gift) and a virtual coin bag.
const char* const kPageItems = R"(
    "500": {"type": "Item", "id": 500, "name": "Plank", "category": 22, "flags": 8},
    "510": {"type": "Item", "id": 510, "name": "Gem pouch", "category": 22, "rewardType": 14, "rewardValue": 5},
    "520": {"type": "Item", "id": 520, "name": "Coin bag", "category": 22, "flags": 2048})";

class SocialPagesTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(SOCIAL_RESOURCES))
            std::filesystem::copy_file(entry.path(), std::filesystem::path(dir_ / "res") / entry.path().filename());
        server_.setHandler([this](const FixtureServer::Request& r, httplib::Response& res) {
            const std::string method = r.queryValue("method");
            std::lock_guard<std::mutex> lock(mutex_);
            methods_.push_back(method);
            answerJson(res, method == "sendGifts" || method == "requestPart" ? answer_ : R"({"callResult": {"success": 1}})");
        });
        SingletonSlot<AchievementServices>::install(achievementDialogs_);
        MasterViewControllerBase::adopt(root_.get());
    }
    void TearDown() override {
        MasterViewControllerBase::forgetInstance();
        ViewUtilOverlays::dismissAllDialogs();
        SingletonSlot<AchievementServices>::reset();
        CellDialogsTest::TearDown();
    }

    void loadGroup(const std::string& constants = "") {
        load(R"("totalSentGifts": 4)", constants, kPageItems, "", kPageGroup);
        context().updateTimestampForKey("groupMarker");
    }
    template <class Page>
    Ref<Page> shown(Ref<Page> page) {
        page->view();
        window_->addSubview(page->view());
        return page;
    }
    Ref<GiftRecipientViewController> recipients(int32_t itemId, int32_t favoured = 0) {
        Ref<GiftRecipientViewController> page = shown(make<GiftRecipientViewController>());
        page->setUpWithItemId(itemId, favoured, "GameViewController", 2);
        return page;
    }
    std::vector<std::string> methods() {
        settled();
        std::lock_guard<std::mutex> lock(mutex_);
        return methods_;
    }
    static std::vector<std::string> failuresShown() { return messageTextsShown(); }
    static std::vector<std::string> sorted(const Ref<Array>& ids) {
        std::vector<std::string> out;
        for (const Value& id : *ids) out.push_back(id.stringValue().str());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::mutex mutex_;
    std::vector<std::string> methods_;
    std::string answer_ = R"({"callResult": {"success": 1, "sentGiftCount": 2}})";
    Ref<SocialPagesRoot> root_ = make<SocialPagesRoot>();
    Ref<RecordingAchievementServices> achievementDialogs_ = make<RecordingAchievementServices>();
};

// Per row: its two columns' names, "-" for a hidden column.
std::vector<std::string> rowsShown(GiftRecipientViewController& page) {
    std::vector<std::string> rows;
    UITableView& table = *page.tableView();
    const long count = page.tableViewNumberOfRowsInSection(table, 1);
    for (long row = 0; row < count; ++row) {
        Ref<UITableViewCell> cell = page.tableViewCellForRowAtIndexPath(table, IndexPath{1, row});
        auto* xib = dynamic_cast<XibViewTableCell*>(cell.get());
        std::string line;
        for (size_t column = 0; column < 2; ++column) {
            auto* view = xib ? dynamic_cast<RecipientsRowView*>(xib->xibViewAtIndex(column)) : nullptr;
            line += column ? " " : "";
            line += !view || view->isHidden() ? "-" : view->nameLabel()->text().str() + (view->checkButton()->isSelected() ? "*" : "");
        }
        rows.push_back(line);
    }
    return rows;
}

TEST_F(SocialPagesTest, TheRecipientRowsHoldTwoGiftableNeighboursEachAndTickTheFavoured) {
    loadGroup();
    Ref<GiftRecipientViewController> page = recipients(500, 4);
    EXPECT_EQ(rowsShown(*page), (std::vector<std::string>{"Di* Ann", "Bo Ed", "Fy -"})) << "Cy may get no gift; Di favoured comes first";
    // The list shortened under the page (a new group): the row beyond it shows nobody.
    page->giftableNeighbors()->removeLastObject();
    page->giftableNeighbors()->removeLastObject();
    Ref<UITableViewCell> stale = page->tableViewCellForRowAtIndexPath(*page->tableView(), IndexPath{1, 2});
    auto* xib = dynamic_cast<XibViewTableCell*>(stale.get());
    ASSERT_TRUE(xib);
    EXPECT_TRUE(xib->xibViewAtIndex(0)->isHidden());
    EXPECT_TRUE(methods().empty()) << "group data younger than 30 s are not asked for";
}

// A column whose interface file holds a plain picture, not a loading one, shows the
// thumbnail the gift page names for the avatar; the dress-up view stays hidden, as rows show
// the picture instead.
TEST_F(SocialPagesTest, AColumnWithAPlainPictureShowsTheAvatarThumbnailTheGiftPageNames) {
    loadGroup();
    // Bo's avatar has the thumbnail "avatar_female_2_thumb.png".
    std::filesystem::copy_file(std::filesystem::path(CLIENT_BUNDLE_ART) / "avatar_female_2_thumb.png",
                               std::filesystem::path(dir_ / "res") / "avatar_female_2_thumb.png");
    CallCenter::registerViewController(make<GiftViewController>());
    Ref<RecipientsRowView> column = make<RecipientsRowView>();
    column->setAvatarImageView(make<UIImageView>());
    column->setAvatarDisplayView(make<AvatarThumbDisplayView>());
    column->avatarImageView()->setHidden(true);
    column->setWithProfileId("p2", 4, "Bo", R"({"gender": "female", "index": 2})", false, "");
    // The bundle holds no other avatar picture than that thumbnail.
    EXPECT_TRUE(column->avatarImageView()->image());
    EXPECT_FALSE(column->avatarImageView()->isHidden());
    EXPECT_TRUE(column->avatarDisplayView()->isHidden());
}

TEST_F(SocialPagesTest, GroupDataAreAskedForOnlyOnceTheyAreThirtySecondsOld) {
    loadGroup();
    Ref<GiftRecipientViewController> page = recipients(500);
    const struct {
        int seconds;
        size_t asked;
    } cases[] = {{29, 0}, {31, 1}};
    for (const auto& c : cases) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            methods_.clear();
        }
        context().updateTimestampForKey("groupMarker");
        clock_->set(clock_->now() + c.seconds);
        page->setUpWithItemId(500, 0, "GameViewController", 2);
        const std::vector<std::string> called = methods();
        EXPECT_EQ(std::count(called.begin(), called.end(), "getGroupData"), static_cast<long>(c.asked)) << c.seconds << " s";
    }
}

TEST_F(SocialPagesTest, ACurrencyGiftTicksAtMostThreeAndSaysSoForEachFurtherOne) {
    const struct {
        int32_t item;
        size_t ticked;
        size_t refusals;
    } cases[] = {{510, 3, 2}, {500, 5, 0}};
    loadGroup(R"("giftRecipientPreSelect": true)");
    for (const auto& c : cases) {
        Ref<GiftRecipientViewController> page = recipients(c.item);
        EXPECT_EQ(page->selectedProfileIds()->count(), c.ticked) << c.item;
        const std::vector<std::string> failures = failuresShown();
        EXPECT_EQ(failures.size(), c.refusals) << c.item;
        for (const std::string& text : failures) EXPECT_EQ(text, "This gift goes to at most 3 neighbours at once.");
    }
}

TEST_F(SocialPagesTest, SendingWithNobodyTickedSaysSoAndCallsNothing) {
    loadGroup();
    Ref<GiftRecipientViewController> page = recipients(500);
    page->sendButtonClicked(nullptr);
    EXPECT_EQ(failuresShown(), std::vector<std::string>{"Tick at least one neighbour first."});
    EXPECT_TRUE(methods().empty());
}

TEST_F(SocialPagesTest, TheSendAnswerCountsTheServersGiftsAndClosesUnlessItBringsADialog) {
    Ref<Dictionary> achievements = JsonParser::parseWithString("{" + achievementJson(30, rankJson(1, 6)) + "}").as<Dictionary>();
    const struct {
        const char* answer;
        int64_t totalSent;
        std::vector<std::string> jumps;
    } cases[] = {
        {R"({"callResult": {"success": 1, "sentGiftCount": 2}})", 6, {"GameViewController 2"}},
        {R"({"callResult": {"success": 1}})", 4, {"GameViewController 2"}},
        {R"({"callResult": {"success": 1, "sentGiftCount": 1, "dialogMessageDictionary": {"description": "Thanks"}}})", 5, {}},
    };
    for (const auto& c : cases) {
        loadGroup();
        context().setAchievements(achievements->mutableCopy());
        root_->jumps.clear();
        answer_ = c.answer;
        Ref<GiftRecipientViewController> page = recipients(500);
        ASSERT_TRUE(page->selectRecipient("p1"));
        ASSERT_TRUE(page->selectRecipient("p4"));
        page->sendButtonClicked(nullptr);
        EXPECT_EQ(methods().back(), "sendGifts") << c.answer;
        ASSERT_TRUE(runUntil([&] { return context().userInfo()->totalSentGifts() != 4 || !root_->jumps.empty(); }, 3) ||
                    c.totalSent == 4);
        settled();
        EXPECT_EQ(context().userInfo()->totalSentGifts(), c.totalSent) << c.answer;
        EXPECT_EQ(root_->jumps, c.jumps) << c.answer;
        EXPECT_FALSE(context().isKeyValid("groupMarker", 30)) << "the next screen asks for the group again";
        ViewUtilOverlays::dismissAllDialogs();
    }
    EXPECT_EQ(achievementDialogs_->dialogs, std::vector<std::string>{"30:1"}) << "six gifts sent reach the rank once";
}

TEST_F(SocialPagesTest, ThePartRequestPageOffersEveryNeighbourAndAsksTheTickedOnes) {
    const struct {
        const char* constants;
        size_t ticked;
    } cases[] = {{R"("partRequestRecipientPreSelect": true)", 6}, {"", 0}};
    for (const auto& c : cases) {
        loadGroup(c.constants);
        Ref<PartRequestViewController> page = shown(make<PartRequestViewController>());
        page->setUpWithItemId(500, "GameViewController", 2);
        EXPECT_EQ(page->giftableNeighbors()->count(), 6u) << "Cy too";
        EXPECT_EQ(page->selectedProfileIds()->count(), c.ticked) << c.constants;
        EXPECT_EQ(page->onBackPageName(), "ConstructableViewController");
    }
}

TEST_F(SocialPagesTest, ADisabledBackButtonIsHiddenAndTheSystemBackCloses) {
    loadGroup();
    const struct {
        bool disabled;
        std::string jump;
    } cases[] = {{true, "GameViewController 4"}, {false, "ConstructableViewController 6"}};
    for (const auto& c : cases) {
        root_->jumps.clear();
        Ref<PartRequestViewController> page = shown(make<PartRequestViewController>());
        page->setUpWithItemId(500, "GameViewController", 4, c.disabled);
        page->refresh();
        EXPECT_EQ(page->backButton()->isHidden(), c.disabled);
        EXPECT_EQ(page->backButton()->isEnabled(), !c.disabled);
        page->backPressed();
        EXPECT_EQ(root_->jumps, std::vector<std::string>{c.jump});
    }
}

TEST_F(SocialPagesTest, TheGiftPageListsDefinedRealItemsInDisplayOrder) {
    loadGroup();
    Ref<Dictionary> gifts = JsonParser::parseWithString(R"({
        "500": {"type": "GiftItem", "id": 500, "displayOrder": 2},
        "510": {"type": "GiftItem", "id": 510, "displayOrder": 1},
        "520": {"type": "GiftItem", "id": 520, "displayOrder": 0},
        "999": {"type": "GiftItem", "id": 999, "displayOrder": 0},
        "501": "not a gift"})").as<Dictionary>();
    ASSERT_TRUE(gifts);
    context().setGiftItems(gifts->mutableCopy());
    Ref<GiftViewController> page = make<GiftViewController>();
    page->fetchGiftItems();
    page->populateCurrentItemListWithCategory(0, 0);
    std::vector<int32_t> listed;
    for (const Value& item : *page->currentItemList()) listed.push_back(item.ptr<ItemBase>()->id());
    EXPECT_EQ(listed, (std::vector<int32_t>{510, 500})) << "no virtual coin bag, nothing without a definition";
}

}  // namespace
