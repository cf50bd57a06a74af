// The mining page and the results dialog from their shipped interface files on a tablet
// screen: repairs paid with gems committed to the round, the results' offers, the collect
// reminder and the tunnel's completion action. Both mining pages on the screens they have
// interface files for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/LogWatcher.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/vannic/framework/UIToolkit/PageOnScreen.h"
#include "tests/test_support/FakeItemServices.h"
#include "tests/test_support/ServiceStandIn.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/framework/Board/BoardFixture.h"
#include "vannic/framework/Items/LootManagerBase.h"
#include "vannic/framework/Mining/MiningDialogs.h"
#include "vannic/framework/Mining/MiningSetupViewController.h"
#include "vannic/framework/Mining/MiningViewController.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibView.h"

// The dialog manager's delegate: the actions it was handed.
class MiningActionRecorder : public Object {
    DECLARE_CLASS(MiningActionRecorder, Object)
public:
    bool handleAction(const String& action) {
        actions.push_back(action.str());
        return true;
    }
    std::vector<std::string> actions;
};

namespace {

class MiningScreensTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SingletonSlot<ItemServices>::install(items_);
        ASSERT_TRUE(dir_.valid());
        ASSERT_TRUE(Files::createDirectories(dir_ / "res/en.lproj"));
        for (const char* name : {"MiningViewController", "MiningReplayDialogView"})
            std::filesystem::copy_file(std::string(MINING_RESOURCES) + "/" + name + ".nib", dir_ / ("res/" + std::string(name) + ".nib"));
        std::ofstream(dir_ / "res/en.lproj/Localizable.strings") << "\"S_HEADER_SUCCESS\" = \"Well dug!\";\n";
        Bundle::setMainBundlePath(dir_ / "res");
        ScreenProfile::setCurrent({Size{768, 1024}, 1, UserInterfaceIdiom::Pad});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([] { return 3LL; });
        XibView::resetNibNameCaches();
        registerClass<XibDialogView>();
        registerClass<MiningReplayDialogView>();
        registerClass<MiningViewController>();
        ViewUtilOverlays::resetInstance();
        SingletonSlot<DialogManagerBase>::reset();
        DialogManagerBase::instance().setDelegate(recorder_.get());
        window_ = make<UIWindow>(makeRect(0, 0, 1024, 768));
        window_->makeKeyAndVisible();
        ViewUtilOverlays::setTopLevelView(window_.get());
        CallCenter::resetInstance();

        Ref<TestItem> tool = addItem(3100);
        tool->setFavorCost(5);
        tool->setNamePlural("Pickaxes");
        addItem(9100);
        tunnel_->setGridWidth(10);
        tunnel_->setGridHeight(5);
        tunnel_->setMovesPerItem(10);
        tunnel_->setToolItemId(3100);
        tunnel_->setToolQuantity(3);
        tunnel_->setGoalItemId(9100);
        tunnel_->setGoalItemCount(10);
        tunnel_->setOnCompleteAction("showPortal");
        player_->setFavorAmount(100, true);
    }

    void TearDown() override {
        RunLoop::main().cancelAll();
        CallCenter::resetInstance();
        ViewUtilOverlays::resetInstance();
        SingletonSlot<DialogManagerBase>::reset();
        window_ = nullptr;
        XibView::resetNibNameCaches();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        Bundle::setMainBundlePath("");
        SingletonSlot<ItemServices>::reset();
        BoardTest::TearDown();
    }

    Ref<MiningReplayDialogView> results(const Ref<Dictionary>& rewards) {
        Ref<MiningReplayDialogView> dialog = make<MiningReplayDialogView>();
        dialog->init();
        dialog->showWithRewards(rewards, tunnel_);
        return dialog;
    }

    Ref<FakeItemServices> items_ = make<FakeItemServices>();
    Ref<MiningActionRecorder> recorder_ = make<MiningActionRecorder>();
    Ref<MiningResource> tunnel_ = make<MiningResource>();
    TempDirectory dir_;
    Ref<UIWindow> window_;
};

TEST_F(MiningScreensTest, TheResultsOfferTheMissingToolsAtTheirGemPrice) {
    items_->storage[3100] = 1;
    Ref<MiningReplayDialogView> dialog = results(Dictionary::with({{"9100", 2}}));
    ASSERT_TRUE(dialog->buyMoreMovesButton());
    EXPECT_FALSE(dialog->buyMoreMovesView()->isHidden());
    EXPECT_TRUE(dialog->playAgainView()->isHidden());
    EXPECT_EQ(dialog->buyMoreMovesButton()->titleForState(UIControl::StateNormal).str(), "10") << "5 gems x (3 - 1)";
    EXPECT_EQ(dialog->buyMoreMovesPartsQuantityLabel()->text().str(), "x3");
    EXPECT_EQ(dialog->headerLabel()->text().str(), "Well dug!");
    EXPECT_EQ(dialog->goalItemsCollected(), 2);
    EXPECT_TRUE(dialog->collectButton()->isHidden());
    EXPECT_FALSE(dialog->reminderRunning());

    // Nothing missing: a purchase of none would credit gems, so nothing is bought.
    items_->storage[3100] = 3;
    dialog->buyMoreMoves();
    EXPECT_TRUE(changeEventRecords().empty());
}

// The results say what the player does next: short of tools, which tools to buy; with enough,
// to play again; after a round with finds and after one without.
TEST_F(MiningScreensTest, TheResultsNameTheToolsToBuyOnlyWhenThePlayerIsShortOfThem) {
    struct Case {
        int64_t tools;
        bool finds;
        const char* text;
    };
    // The shipped texts, as the player reads them.
    std::filesystem::copy_file(std::string(MINING_RESOURCES) + "/../../../../base/PAL/resources/en.lproj/Localizable.strings",
                               dir_ / "res/en.lproj/Localizable.strings", std::filesystem::copy_options::overwrite_existing);
    Bundle::setMainBundlePath(dir_ / "res");
    for (const Case& c : {Case{1, true, "Good digging! Buy Pickaxes to play again."},
                          Case{3, true, "Good digging! Play again?"},
                          Case{1, false, "You ran out of moves. Buy Pickaxes to try again."},
                          Case{3, false, "You ran out of moves. Try again to find the rest of the prizes."}}) {
        items_->storage[3100] = c.tools;
        Ref<MiningReplayDialogView> dialog = results(c.finds ? Dictionary::with({{"9100", 2}}) : Dictionary::with({}));
        UILabel* info = c.finds ? dialog->infoLabel().get() : dialog->failureInfoLabel().get();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->text().str(), c.text) << c.tools << " tools, finds: " << c.finds;
    }
}

TEST_F(MiningScreensTest, ACompleteCollectionRemindsOnceAndCollectsThroughTheTunnelsAction) {
    items_->storage[9100] = 10;
    Ref<MiningReplayDialogView> dialog = results(Dictionary::with({{"9100", 1}, {"9001", 2}}));
    EXPECT_FALSE(dialog->collectButton()->isHidden());
    EXPECT_TRUE(dialog->reminderRunning());
    dialog->display();  // showing again must not start a second reminder
    EXPECT_TRUE(dialog->reminderRunning());
    EXPECT_EQ(dialog->totalGoalItemsCollected(), 10);
    dialog->collectReward();
    EXPECT_FALSE(dialog->reminderRunning()) << "the reminder stops with the dialog";
    EXPECT_EQ(recorder_->actions, (std::vector<std::string>{"showPortal"}));
}

TEST_F(MiningScreensTest, RepairsCountTheGemsAlreadyCommittedToTheRound) {
    Ref<MiningViewController> page = make<MiningViewController>();
    CallCenter::registerViewController(page, MiningViewController::kPageName);
    page->view();
    tunnel_->setBuyToolGemSchedule(Dictionary::with({{"1", 90}, {"2", 20}}));
    page->beginGameWithResource(tunnel_, true);
    ASSERT_TRUE(page->gameState());
    const MiningGrid grid = page->grid();
    EXPECT_EQ(grid.frame, makeRect(100, 120, 750, 500));
    for (int32_t square = 0; square < 10; ++square) page->makeMove(square);
    ASSERT_EQ(page->gameState()->movesLeft(), 0);
    EXPECT_EQ(page->proratedRepairCost(page->nextRepairFullPrice()), 90);
    page->buySteps();
    EXPECT_EQ(page->favorUsed(), 90);
    EXPECT_EQ(page->gameState()->movesLeft(), 10);
    EXPECT_EQ(page->gameState()->repairs()->count(), 1u);
    EXPECT_EQ(page->gemButton()->titleForState(UIControl::StateNormal).str(), "10") << "committed gems show as spent";

    for (int32_t square = 20; square < 30; ++square) page->makeMove(square);
    ASSERT_EQ(page->gameState()->movesLeft(), 0);
    page->buySteps();  // 90 + 20 > 100
    EXPECT_EQ(page->favorUsed(), 90);
    EXPECT_EQ(page->gameState()->repairs()->count(), 1u);
    EXPECT_EQ(page->gameState()->movesLeft(), 0);

    // Recording the round takes the committed gems once.
    page->addChangeEvent();
    EXPECT_EQ(player_->favorAmount(), 10);
    EXPECT_EQ(page->favorUsed(), 0);
}

// A whole round at the mine cell (5, 7) of item 3001, worked out by hand: player 12 with 7
// prizes found before digs squares 0 to 3 at second 1,436,000,000; the fourth dig finds the
// prize, whose roll (openssl dgst -sha256 -hmac 12 of "1436000000470501" and
// "1436000000471502": 856 and 368 of 1000) gives silver and then, past the one bonus type,
// the goal item. Three more digs leave 3 moves, where one repair is bought.
TEST_F(MiningScreensTest, ARoundIsRecordedAsOneRecordWithItsFindsAndRepairs) {
    registerServiceStandIn(make<LootManagerBase>(), "LootManagerProtocol", "LootManager");
    context().setLoots(Dictionary::mutableDictionary());
    player_->setId(12);
    player_->savedState()->setInt(7, "numMiningPrizes");
    constants_->setMiningBonusRewardTypes(1);
    for (int32_t id : {3001, 9001, 9002, 9003}) addItem(id);
    addLootTable(501, {{9001, 2, 600}, {9002, 1, 400}});
    addLootTable(502, {{9003, 3, 500}, {9001, 1, 500}});
    tunnel_->setLootIds(Array::with({501, 502}));
    tunnel_->setBuyToolGemSchedule(Dictionary::with({{"1", 30}}));
    tunnel_->setShowUpsellThreshold(3);
    items_->storage[3100] = 3;
    setNow(1436000000);
    // The first prize under square 3, the next under the first undug square (4).
    auto draws = std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{3, 0});
    MiningGameState::setRandomSource([draws] {
        const uint32_t next = draws->empty() ? 0 : draws->front();
        if (!draws->empty()) draws->erase(draws->begin());
        return next;
    });

    Ref<MiningViewController> page = make<MiningViewController>();
    CallCenter::registerViewController(page, MiningViewController::kPageName);
    page->setupWithCell(place(600, 840, 3001).get());
    page->beginGameWithResource(tunnel_, true);
    for (int32_t square : {0, 1, 2, 3, 10, 11, 12}) page->handleSelfPressed(square);
    ASSERT_EQ(page->gameState()->movesLeft(), 3);
    page->buySteps();
    EXPECT_EQ(page->favorUsed(), 21) << "30 x 7 / 10, rounded up";
    page->addChangeEvent();
    MiningGameState::setRandomSource({});

    const std::vector<std::string> records = changeEventRecords();
    ASSERT_EQ(records.size(), 1u);
    const std::string record = records[0];
    EXPECT_EQ(record.substr(record.find(",cmpce,")), ",cmpce,600,840,3001,3100,3,1436000000#4#9002#1$1436000000#4#9100#1,0");
    EXPECT_EQ(player_->savedState()->intForKey("numMiningPrizes"), 9);
    EXPECT_EQ(player_->favorAmount(), 79);
}

// A dig that finds the prize with the round's last move on the last undug square ends the
// round once: one results dialog, not one for the spent moves and one for the full grid.
TEST_F(MiningScreensTest, TheLastSquareDugWithTheLastMoveShowsTheResultsOnce) {
    tunnel_->setGridWidth(1);
    tunnel_->setGridHeight(1);
    tunnel_->setMovesPerItem(1);
    Ref<MiningViewController> page = make<MiningViewController>();
    CallCenter::registerViewController(page, MiningViewController::kPageName);
    page->view();
    size_t shown = 0;
    Log::setWatcher([&shown](std::string_view line) { shown += line.find("dialog: MiningReplayDialogView shown") != std::string_view::npos; });
    page->beginGameWithResource(tunnel_, true);
    page->handleSelfPressed(0);
    RunLoop::main().runUntilDate(clock_->now() + 3);
    Log::setWatcher(nullptr);
    EXPECT_EQ(shown, 1u);
}

// Each page takes the file laid out for the screen it is made on and, sized to the screen as
// the root controller sizes a full-screen page, has every control whole where a tap reaches it.
TEST_F(MiningScreensTest, EachPageTakesTheFileOfItsScreenAndShowsEveryControlWhereATapReachesIt) {
    Bundle::setMainBundlePath(MINING_RESOURCES);
    struct Case {
        const char* screen;
        const char* suffix;  // of the interface file the page takes
    };
    for (const Case& c : {Case{"480x320@2", "~iphone"}, Case{"568x320@2", "-568h"}, Case{"1024x768@2:tablet", ""}}) {
        ASSERT_TRUE(useScreen(c.screen)) << c.screen;
        const Ref<VannicViewController> pages[] = {make<MiningViewController>(), make<MiningSetupViewController>()};
        for (const Ref<VannicViewController>& page : pages) {
            const std::string where = std::string(page->className()) + " on " + c.screen;
            EXPECT_EQ(page->nibName().str(), page->className() + std::string(c.suffix)) << where;
            ASSERT_TRUE(page->view()) << where;
            EXPECT_EQ(unreachableControlsFillingTheScreen(*page->view()), std::vector<std::string>{}) << where;
        }
    }
}

}  // namespace

BEGIN_METHODS(MiningActionRecorder)
METHOD("handleAction:", &MiningActionRecorder::handleAction)
END_METHODS
