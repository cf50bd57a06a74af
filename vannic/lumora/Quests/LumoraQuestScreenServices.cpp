#include "vannic/lumora/Quests/LumoraQuestScreenServices.h"

#include "base/platform/foundation/Log.h"
#include "vannic/framework/Promotions/PromotionManager.h"
#include "vannic/lumora/Shell/MasterViewControllerServices.h"

DEFINE_CLASS(LumoraQuestScreenServices)

void LumoraQuestScreenServices::gotoMyFarm() { MasterViewControllerServices::instance().gotoMyFarm(); }

void LumoraQuestScreenServices::placeItemInWorld(int32_t itemId, int32_t gameMode) {
    LOG_DIAG("LumoraQuestScreenServices: no game screen to place item %d in mode %d", itemId, gameMode);
}

void LumoraQuestScreenServices::goToMarket(int32_t category, int32_t subcategory, int32_t itemId) {
    LOG_DIAG("LumoraQuestScreenServices: no market screen for item %d (%d/%d)", itemId, category, subcategory);
}

void LumoraQuestScreenServices::trackXpromoInstallQuestImpression(const Ref<Object>& quest) {
    if (Ref<QuestBase> shown = cast<QuestBase>(quest)) PromotionManager::instance().trackXpromoInstallQuestImpression(*shown);
}
