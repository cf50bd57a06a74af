// The game's own menu and level-up dialog over the framework's pages.

#include <gtest/gtest.h>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/Screens/ViewControllerBase.h"
#include "vannic/lumora/Shell/CreatureLevelUpView.h"
#include "vannic/lumora/Shell/MainMenuController.h"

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

BEGIN_METHODS_NAMED(GamePagesMarket, "MarketViewController")
METHOD("isItemVisible:", &GamePagesMarket::isItemVisible)
END_METHODS
BEGIN_METHODS_NAMED(GamePagesGame, "GameViewController")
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
    CallCenter::registerViewController(make<GamePagesMarket>());
    Ref<GamePagesGame> game = make<GamePagesGame>();
    CallCenter::registerViewController(game);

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

}  // namespace
