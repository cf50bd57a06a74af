// The game's own menu and level-up dialog over the framework's pages.

#include <gtest/gtest.h>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/ShellScreens/CreatureLevelUpView.h"
#include "vannic/lumora/ShellScreens/MainMenuController.h"

namespace {
class GamePagesMarket : public ViewControllerBase {
    DECLARE_CLASS(GamePagesMarket, ViewControllerBase)
public:
    bool isItemVisible(Object*) { return true; }
};
class GamePagesGame : public ViewControllerBase {
    DECLARE_CLASS(GamePagesGame, ViewControllerBase)
public:
    std::vector<std::string> calls;
    void goToMarket(int32_t category, int32_t subcategory, int32_t itemId) {
        calls.push_back(format("market %d/%d/%d", category, subcategory, itemId).str());
    }
};
}  // namespace

BEGIN_METHODS(GamePagesMarket)
METHOD("isItemVisible:", &GamePagesMarket::isItemVisible)
END_METHODS
BEGIN_METHODS(GamePagesGame)
METHOD("goToMarketWithCategory:subcategory:itemId:", &GamePagesGame::goToMarket)
END_METHODS

namespace {

TEST(GameMainMenuTest, CatalogueFollowsTheBoardVersion) {
    EXPECT_EQ(MainMenuController::cataloguePageForVersion(2), "NewWorldCatalogueViewController");
    EXPECT_EQ(MainMenuController::cataloguePageForVersion(1), "CatalogueViewController");
    EXPECT_TRUE(MainMenuController::cataloguePageForVersion(3).isEmpty());
}

class CreatureLevelUpTest : public ShellTest {};

TEST_F(CreatureLevelUpTest, ItemButtonsWorkOnlyOnTheHomeBoardAndThisLevelDecidesTheLayout) {
    Ref<UserInfoBase> player = givePlayer();
    context().setItems(Dictionary::mutableDictionary());
    Ref<ItemBase> item = make<ItemBase>();
    item->setId(31);
    item->setMinLevel(1);
    item->setCategory(4);
    item->setSubcategory(2);
    context().items()->setObject(Value(item), Value(31));
    CallCenter::registerViewController(make<GamePagesMarket>(), "MarketViewController");
    Ref<GamePagesGame> game = make<GamePagesGame>();
    CallCenter::registerViewController(game, "GameViewController");

    Ref<CreatureLevelUpView> view = make<CreatureLevelUpView>();
    Ref<UIButton> first = make<UIButton>();
    view->setUnlockedItem1Button(first);
    view->fill();
    EXPECT_TRUE(view->shouldUseAdvancedView());

    context().setBoardType(1);
    view->itemButtonTapped(first.get());
    EXPECT_TRUE(game->calls.empty());
    context().setBoardType(0);
    view->itemButtonTapped(first.get());
    EXPECT_EQ(game->calls, std::vector<std::string>{"market 4/2/31"});
}

class GameScreenInfoMessageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        screen_->setView(make<UIView>(Rect{0, 0, 480, 320}).get());
    }
    void wait(double seconds) { RunLoop::main().runUntilDate(clock_->now() + seconds); }
    Ref<GameViewController> screen_ = make<GameViewController>();
};

TEST_F(GameScreenInfoMessageTest, AMessageFadesAfterItsSecondsAndANewerOneCancelsThePendingFade) {
    performSelector(screen_.get(), "showInfoMessage:animateFrom:fadeOutIn:", {Value(String("First")), Value(0), Value(2)});
    UIView* banner = screen_->infoMessageView().get();
    UILabel* box = screen_->infoMessageLabel().get();
    ASSERT_TRUE(banner && box);
    EXPECT_EQ(banner->superview(), screen_->view());
    EXPECT_EQ(box->superview(), banner);
    EXPECT_EQ(box->text(), "First");
    EXPECT_DOUBLE_EQ(banner->alpha(), 1);
    wait(1.5);
    screen_->showInfoMessage("Second", 1, 2);
    wait(1);
    EXPECT_EQ(box->text(), "Second");
    EXPECT_DOUBLE_EQ(banner->alpha(), 1) << "the first message's fade was cancelled";
    wait(1.5);
    EXPECT_DOUBLE_EQ(banner->alpha(), 0);

    screen_->showInfoMessage("Stays", 0, 0);
    wait(10);
    EXPECT_DOUBLE_EQ(banner->alpha(), 1);
}

}  // namespace
