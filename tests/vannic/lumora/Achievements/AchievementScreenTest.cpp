#include <gtest/gtest.h>

#include <functional>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIControl.h"
#include "tests/vannic/lumora/Achievements/AchievementViewsFixture.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/lumora/Achievements/AchievementViewController.h"

namespace {

class AchievementScreen : public AchievementViewsTest {
protected:
    void SetUp() override {
        AchievementViewsTest::SetUp();
        CallCenter::registerViewControllerClass(AchievementViewController::staticClassInfo());
    }
    // Achievement quests of task type 802 against the statistic's count `have`; more
    // members per quest by id.
    void world(const std::vector<std::string>& quests, int have, const std::string& player = "") {
        std::string all;
        for (const std::string& quest : quests) all += (all.empty() ? "" : ",") + quest;
        load(all, R"("savedState": {"stats": {"802": {"none": )" + std::to_string(have) + "}}}" + (player.empty() ? "" : ", " + player),
             R"("achievementQuestTaskTypes": [802])", R"("99": {"type": "Item", "id": 99, "name": "Trophy"})");
        begin();
    }
    static std::string achievementQuest(int id, int value, const std::string& more = "") {
        return questJson(id, R"("customType": 7, "title": "Quest )" + std::to_string(id) + "\"" + (more.empty() ? "" : ", " + more),
                         taskJson(id, 1, 802, value, R"("text": "Task )" + std::to_string(id) + "\""));
    }
    Ref<AchievementViewController> screen() {
        Ref<AchievementViewController> page = cast<AchievementViewController>(CallCenter::getInstanceOfViewController("AchievementViewController"));
        EXPECT_TRUE(page);
        return page;
    }
    LumoraAchievementRowView& row(AchievementViewController& page, size_t index) {
        return *page.achievementItemViews()->objectAtIndex(index).as<LumoraAchievementRowView>();
    }
    std::vector<int> listed(AchievementViewController& page) {
        std::vector<int> ids;
        for (const Value& quest : *page.achievementItemList()) ids.push_back(quest.as<QuestBase>()->questId());
        return ids;
    }
    static int marksShown(LumoraAchievementRowView& row) {
        return !row.stage1Icon()->isHidden() + !row.stage2Icon()->isHidden() + !row.stage3Icon()->isHidden();
    }
    template <class T>
    static T* find(UIView* view) {
        if (auto* found = dynamic_cast<T*>(view)) return found;
        for (const Ref<UIView>& child : view->subviews())
            if (T* found = find<T>(child.get())) return found;
        return nullptr;
    }
};

// The page system places and scales the page (on a tablet too): the body, the header and the
// sale overlay keep the file's frames, and the body's margins keep it in the middle of the
// page's view whatever its size.
TEST_F(AchievementScreen, TheBodyKeepsTheFilesFramesAndStaysInTheMiddleOfThePage) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    world({achievementQuest(1, 5)}, 0);
    Ref<AchievementViewController> page = screen();
    page->view();
    EXPECT_EQ(page->xpView()->frame(), makeRect(10, 8, 200, 34));
    EXPECT_EQ(page->gemSaleOverlay()->frame(), makeRect(230, 8, 90, 12));
    EXPECT_EQ(page->centerView()->frame(), makeRect(10, 10, 460, 300));
    page->view()->setFrame(makeRect(0, 0, 568, 320));
    EXPECT_EQ(page->centerView()->center(), (Point{284, 160}));
}

TEST_F(AchievementScreen, RowsFillColumnsOfThreeAndSixMakeAPage) {
    struct Case {
        int quests;
        int pages;
        bool forwardHidden;
    };
    for (const Case& c : {Case{7, 2, false}, Case{6, 1, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(c.quests);
        freshManager();
        std::vector<std::string> quests;
        for (int id = 1; id <= c.quests; ++id) quests.push_back(achievementQuest(id, 100));
        world(quests, 1);
        Ref<AchievementViewController> page = screen();
        page->refresh();
        EXPECT_EQ(page->numPages(), c.pages);
        EXPECT_EQ(page->achievementScrollView()->contentSize().width, 400.0 * c.pages);
        EXPECT_TRUE(page->pageBackButton()->isHidden());
        EXPECT_EQ(page->pageForwardButton()->isHidden(), c.forwardHidden);
        ASSERT_EQ(page->achievementItemViews()->count(), static_cast<size_t>(c.quests));
        if (c.quests != 7) continue;
        const Point expected[] = {{0, 0}, {0, 70}, {0, 140}, {200, 0}, {200, 70}, {200, 140}, {400, 0}};
        for (int index = 0; index < 7; ++index) EXPECT_EQ(row(*page, index).frame().origin, expected[index]) << index;
        EXPECT_EQ(row(*page, 0).progressAmount()->text(), "1/100");
        EXPECT_TRUE(row(*page, 0).getRewardButton()->isHidden());
        page->pageForward();
        EXPECT_EQ(page->page(), 1);
        EXPECT_EQ(page->achievementScrollView()->contentOffset().x, 400);
        EXPECT_TRUE(page->pageForwardButton()->isHidden());
        EXPECT_FALSE(page->pageBackButton()->isHidden());
        page->pageForward();
        EXPECT_EQ(page->page(), 1);
        page->pageBack();
        EXPECT_EQ(page->page(), 0);
        // Leaving keeps the page; coming back starts there.
        page->goToPage(1);
        page->didJumpOutOfPage();
        EXPECT_EQ(page->achievementItemViews()->count(), 0u);
        EXPECT_TRUE(page->achievementScrollView()->subviews().empty());
        page->refresh();
        page->willJumpIntoPage();
        EXPECT_EQ(page->page(), 1);
    }
}

TEST_F(AchievementScreen, OpeningMovesToTheFirstCollectableRowsPage) {
    std::vector<std::string> quests;
    for (int id = 1; id <= 9; ++id) quests.push_back(achievementQuest(id, id == 9 ? 5 : 100));
    world(quests, 5);
    Ref<AchievementViewController> page = screen();
    page->refresh();
    page->willJumpIntoPage();
    page->didJumpIntoPage();
    EXPECT_EQ(page->page(), 1);
    EXPECT_FALSE(row(*page, 8).getRewardButton()->isHidden());
    EXPECT_TRUE(row(*page, 8).progressBar()->isHidden());
}

TEST_F(AchievementScreen, StagesShowMarksNumberAndMedalAlongTheChain) {
    // Chain 11-15 at its third stage, chain 21-23 completed, chain 31 alone, 41 and 42 a
    // cycle of parents.
    auto chained = [](int id, int parent, int child, const char* chain) {
        std::string more = std::string(R"("chainName": ")") + chain + "\"";
        if (parent) more += ", \"parentIds\": [" + std::to_string(parent) + "]";
        if (child) more += ", \"childIds\": [" + std::to_string(child) + "]";
        return achievementQuest(id, 100, more);
    };
    world({chained(11, 0, 12, "a"), chained(12, 11, 13, "a"), chained(13, 12, 14, "a"), chained(14, 13, 15, "a"), chained(15, 14, 0, "a"),
           chained(21, 0, 22, "b"), chained(22, 21, 23, "b"), chained(23, 22, 0, "b"), chained(31, 0, 0, "c")},
          1, R"("completedQuestIds": [11, 12, 21, 22, 23])");
    Ref<AchievementViewController> page = screen();
    page->refresh();
    EXPECT_EQ(listed(*page), (std::vector<int>{13, 23, 31}));
    struct Case {
        int marks;
        const char* stage;
        const char* medal;
        bool completed;
    };
    const Case cases[] = {{2, "3", "dialog_achievements_mid.png", false},
                          {3, "3", "dialog_achievements_top.png", true},
                          {0, "1", "dialog_achievements_bottom.png", false}};
    for (size_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        LumoraAchievementRowView& shown = row(*page, index);
        EXPECT_EQ(marksShown(shown), cases[index].marks);
        EXPECT_EQ(shown.achievementLevelLabel()->text(), cases[index].stage);
        EXPECT_EQ(pictureName(shown.achievementIcon().get()), cases[index].medal);
        EXPECT_EQ(shown.completedView()->isHidden(), !cases[index].completed);
        EXPECT_EQ(shown.starsView()->isHidden(), cases[index].completed);
    }
    EXPECT_EQ(row(*page, 1).achievementName()->text(), "Quest 23");
    EXPECT_EQ(row(*page, 0).achievementName()->text(), "Task 13");
    // Completed achievement quests of the listed task type against all nine of the game data.
    EXPECT_EQ(page->completedRatioLabel()->text(), "5/9");

    load(questJson(41, R"("parentIds": [42])") + "," + questJson(42, R"("parentIds": [41])"));
    EXPECT_EQ(LumoraAchievementRowView::ancestorCount(*QuestBase::loadById(41)), 1);
}

TEST_F(AchievementScreen, TheExperienceBarSpansTheLevelsShareOrShowsFullWithoutOne) {
    struct Case {
        const char* schedule;
        int experience;
        int shown;
        const char* label;
        double fill;
    };
    const Case cases[] = {
        {"[100, 250, 500]", 200, 175, "75/150", 75},
        {"[100, 250, 500]", 50, 40, "40/100", 60},
        // Below the level's start the shown amount catches up first.
        {"[100, 250, 500]", 200, 90, "100/150", 100},
        // Past the schedule's end, or no schedule at all: a full bar.
        {"[100, 250, 500]", 900, 900, "900/900", 150},
        {"[]", 10, 10, "10/10", 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        freshManager();
        world({}, 0, std::string(R"("experience": )") + std::to_string(c.experience));
        Ref<Array> schedule = JsonParser::parseWithString(c.schedule).as<Array>();
        context().setLevelSchedule(schedule->mutableCopy());
        Ref<UserInfoBase> player = context().userInfo();
        player->set_levelIsNotDirty(false);
        player->setDisplayExperience(c.shown);
        Ref<AchievementViewController> page = screen();
        page->view();
        page->updateXpButton();
        EXPECT_EQ(page->xpLabel()->text(), c.label);
        EXPECT_DOUBLE_EQ(page->xpFillView()->frame().size.width, c.fill);
    }
}

TEST_F(AchievementScreen, CollectingCompletesTheQuestLocksTheScreenAndHandsOutTheTrophy) {
    world({achievementQuest(51, 3, R"("chainName": "t", "rewardItemId": 99, "rewardExperience": 10, "rewardFavorPoints": 2)"),
           achievementQuest(52, 3)},
          5);
    Ref<AchievementViewController> page = screen();
    page->view()->setFrame(makeRect(0, 0, 480, 320));
    root_->addSubview(page->view());
    page->refresh();
    LumoraAchievementRowView& first = row(*page, 0);
    LumoraAchievementRowView& second = row(*page, 1);
    ASSERT_FALSE(first.getRewardButton()->isHidden());
    EXPECT_TRUE(first.getRewardButton()->layer()->animationForKey("pulse"));

    first.getRewardButton()->sendActionsForControlEvents(UIControl::TouchUpInside);
    EXPECT_EQ(events(), std::vector<std::string>{"qt,802,5,51,1"});
    EXPECT_FALSE(page->closeButton()->isEnabled());
    EXPECT_FALSE(second.getRewardButton()->isEnabled());
    MessageDialogView* trophy = find<MessageDialogView>(root_.get());
    ASSERT_TRUE(trophy);
    EXPECT_EQ(trophy->descriptionLabel()->text(), "A trophy!");
    EXPECT_FALSE(first.flashView()->isHidden());

    nextUpdate();
    EXPECT_EQ(events().back(), "qc,51");
    EXPECT_FALSE(first.completedView()->isHidden()) << "the row moves on to the completed look";
    // The rewards fly after half a second; the screen unlocks after 1.75 s.
    clock_->advance(0.6);
    RunLoop::main().runOnce();
    size_t flying = 0;
    for (const Ref<UIView>& child : page->view()->subviews()) flying += child->layer()->animationForKey("curveAnimation") != nullptr;
    EXPECT_EQ(flying, 4u) << "an icon and a label each for experience and favor";
    EXPECT_FALSE(page->closeButton()->isEnabled());
    clock_->advance(1.2);
    RunLoop::main().runOnce();
    EXPECT_TRUE(page->closeButton()->isEnabled());
    EXPECT_TRUE(second.getRewardButton()->isEnabled());
}

TEST_F(AchievementScreen, TheScreenDrawsItsRowsProgressAndCollectButton) {
    // A plain stand-in for the answers' green face (the client's art draws the real one).
    const Rgba8 face{115, 191, 89, 255};
    std::vector<uint8_t> rgba;
    for (int pixel = 0; pixel < 100 * 40; ++pixel) rgba.insert(rgba.end(), {face.r, face.g, face.b, face.a});
    ASSERT_TRUE(UIImage::imageWithRGBA(100, 40, rgba.data())->writePNG(String(dir_ / "res/dialog_button_accept.png")));
    world({achievementQuest(61, 4), achievementQuest(62, 2)}, 2);
    Ref<AchievementViewController> page = screen();
    page->view()->setFrame(makeRect(0, 0, 480, 320));
    root_->addSubview(page->view());
    page->refresh();
    Ref<UIImage> drawn = snapshotView(root_.get(), 1);
    const std::string path = dir_ / "screen.png";
    ASSERT_TRUE(drawn && drawn->writePNG(String(path)));
    Ref<UIImage> picture = UIImage::imageWithContentsOfFile(String(path));
    ASSERT_TRUE(picture);
    // Row 0 half filled (2 of 4), row 1 offering its collect button.
    const Point list = page->achievementScrollView()->convertPointToView({0, 0}, root_.get());
    const int x = static_cast<int>(list.x), y = static_cast<int>(list.y);
    const Rgba8 filled = picture->pixel(x + 54 + 20, y + 46 + 7), empty = picture->pixel(x + 54 + 80, y + 46 + 7);
    EXPECT_NEAR(filled.g, 191, 2);
    EXPECT_NEAR(empty.r, 115, 2);
    const Rgba8 button = picture->pixel(x + 106 + 3, y + 70 + 39 + 3);
    EXPECT_NEAR(button.r, face.r, 2);
    EXPECT_NEAR(button.g, face.g, 2);
}

}  // namespace
