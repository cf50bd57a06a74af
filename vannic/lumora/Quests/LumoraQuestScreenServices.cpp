#include "vannic/lumora/Quests/LumoraQuestScreenServices.h"

#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/lumora/ShellScreens/MasterViewControllerServices.h"

DEFINE_CLASS(LumoraQuestScreenServices)

namespace {
Ref<Object> gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }
}  // namespace

void LumoraQuestScreenServices::gotoMyFarm() { MasterViewControllerServices::instance().gotoMyFarm(); }

void LumoraQuestScreenServices::placeItemInWorld(int32_t itemId, int32_t gameMode) {
    Ref<Object> game = gameScreen();
    performSelector(game.get(), "setCurrentItemId:", {Value(itemId)});
    performSelector(game.get(), "placeItemInWorldWithGameMode:", {Value(gameMode)});
}

void LumoraQuestScreenServices::goToMarket(int32_t category, int32_t subcategory, int32_t itemId) {
    performSelector(gameScreen().get(), "goToMarketWithCategory:subcategory:itemId:", {Value(category), Value(subcategory), Value(itemId)});
}

void LumoraQuestScreenServices::trackXpromoInstallQuestImpression(const Ref<Object>& quest) {
    if (Ref<QuestBase> shown = cast<QuestBase>(quest)) PromotionManager::instance().trackXpromoInstallQuestImpression(*shown);
}
