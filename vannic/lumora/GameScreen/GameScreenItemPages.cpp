// The workshop and factory pages the game screen opens.

#include "vannic/lumora/GameScreen/CreatureGameViewController.h"

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ItemScreens/ConfirmSellDialogView.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/lumora/Items/CraftViewController.h"
#include "vannic/lumora/Items/ProductionViewController.h"
#include "vannic/lumora/Store/ShopViewController.h"

void CreatureGameViewController::showMarketFromPlowed() {
    Ref<CellBase> cell = GameControllerBase::instance().selectedCell();
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    if (item && item->isFactory()) {
        performSelector(CallCenter::getInstanceOfViewController("ProductionViewController").get(), "setFactoryCell:", {Value(cell)});
        showContractMarket();
        return;
    }
    if (TutorialHelper::service()->isUserInTutorial()) TutorialHelper::service()->marketOpenedFromPlow();
    PageSupport::switchTo("CategoryViewController", 3);
}

void CreatureGameViewController::showCraftMarket() {
    Ref<CellBase> cell = GameControllerBase::instance().selectedCell();
    if (!cell) return;
    Ref<CraftViewController> page = cast<CraftViewController>(CallCenter::getInstanceOfViewController("CraftViewController"));
    if (!page) return;
    page->refreshForItemId(cell->itemId(), cell->x(), cell->z());
    PageSupport::switchTo("CraftViewController", 3);
    const ItemBase* workshop = cell->itemPointer();
    Ref<Dictionary> info = workshop ? workshop->info() : Ref<Dictionary>();
    const String sound = info ? info->stringForKey("openInactiveShopSound") : String();
    if (!sound.isEmpty()) SoundEffect::play(sound);
}

void CreatureGameViewController::startContract(CellBase*) { showMarketFromPlowed(); }

void CreatureGameViewController::showContractMarket() {
    if (TutorialHelper::service()->isUserInTutorial()) TutorialHelper::service()->marketOpenedFromPlow();
    Ref<ProductionViewController> page = cast<ProductionViewController>(CallCenter::getInstanceOfViewController("ProductionViewController"));
    if (!page) return;
    page->setOnClosePageName("GameViewController");
    page->refresh();
    PageSupport::switchTo("ProductionViewController", 3);
    page->returnToPreviousItemSelected();
}

// ---------------------------------------------------------------- shop

namespace {
constexpr int32_t kShopCloseAnimation = 17;
constexpr uint32_t kShopAnimation = 3;
}  // namespace

void CreatureGameViewController::goToMarketWithCategory(int32_t category, int32_t subcategory) {
    if (GameContextBase::instance().isCurrentBoardForeign()) performSelector(this, "gotoMyFarm");
    Ref<ShopViewController> shop = cast<ShopViewController>(CallCenter::getInstanceOfViewController("ShopViewController"));
    if (!shop) return;
    shop->setCurrentCategory(category);
    shop->setCurrentSubcategory(subcategory);
    shop->setOnClosePageName(String("GameViewController"));
    shop->setOnCloseAnimation(kShopCloseAnimation);
    PageSupport::switchTo("ShopViewController", kShopAnimation);
}

void CreatureGameViewController::goToMarketWithCategoryAndItem(int32_t category, int32_t subcategory, int32_t itemId) {
    goToMarketWithCategory(category, subcategory);
    if (Ref<ShopViewController> shop = cast<ShopViewController>(CallCenter::getInstanceOfViewController("ShopViewController")))
        shop->scrollToItemIdAndOpenInfoDialog(itemId, true);
}

void CreatureGameViewController::goToMarketWithCategoryAndRewardType(int32_t category, int32_t subcategory, int32_t rewardType) {
    goToMarketWithCategory(category, subcategory);
    if (Ref<ShopViewController> shop = cast<ShopViewController>(CallCenter::getInstanceOfViewController("ShopViewController")))
        shop->scrollToItemRewardType(rewardType);
}
