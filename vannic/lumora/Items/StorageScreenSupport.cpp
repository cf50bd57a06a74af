#include "vannic/lumora/Items/StorageScreenSupport.h"

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"
#include "vannic/lumora/ShellScreens/MasterViewControllerServices.h"

namespace storage_screens {

void jump(const char* page, uint32_t animation, bool grayness) {
    if (auto* root = dynamic_cast<MasterViewController*>(MasterViewControllerBase::existingInstance()))
        root->jumpToPageNamed(String(page), animation, grayness);
}

bool isCurrentPage(const UIViewController* page) {
    const MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    return page && root && static_cast<const UIViewController*>(root->currentViewController()) == page;
}

Value askGameScreen(std::string_view selector, std::initializer_list<Value> args) {
    Ref<Object> game = CallCenter::currentInstanceOfViewController("GameViewController");
    if (!game || !respondsToSelector(game.get(), selector)) return {};
    return performSelector(game.get(), selector, args);
}

bool placeEggInRoost(int32_t itemId) {
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    Ref<CreatureCell> roost = manager.firstUnfullRoostCell();
    GameScreenServices& gameScreen = GameScreenServices::instance();
    if (!roost) {
        gameScreen.showNoRoostDialog();
        return false;
    }
    if (manager.numberofUnfullRoostCell() == 1 && roost->canAddEgg()) {
        manager.unstoreEgg(itemId, roost.get());
        CreatureBoardServices::instance().setSelectedCellWithCameraFocus(roost.get());
    } else {
        askGameScreen("setPlacingItemFromStorage:", {Value(true)});
        gameScreen.enterPlaceCitizenMode(1, 0, itemId, Ref<Object>(), Ref<Object>(roost.get()));
    }
    return true;
}

void placeFromStorage(int32_t itemId) {
    if (GameContextBase::instance().isCurrentBoardForeign()) MasterViewControllerServices::instance().gotoMyFarm();
    if (ConfigManager::instance().C_NEW_ITEM_MOVE_MODE()) {
        jump("GameViewController", kToGameAnimation);
        askGameScreen("setCurrentItemId:", {Value(itemId)});
        askGameScreen("placeItemInWorldWithGameMode:", {Value(kStorageMode)});
        if (auto* controller = dynamic_cast<CreatureGameController*>(&GameControllerBase::instance()))
            controller->refreshContextualMenu();
    } else {
        askGameScreen("setCurrentItemId:", {Value(itemId)});
        askGameScreen("setMode:", {Value(kStorageMode)});
        askGameScreen("showStorageMode");
    }
}

}  // namespace storage_screens
