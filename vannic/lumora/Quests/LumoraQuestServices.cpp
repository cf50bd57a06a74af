#include "vannic/lumora/Quests/LumoraQuestServices.h"

#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"

DEFINE_CLASS(LumoraQuestServices)

void LumoraQuestServices::spendCash(int32_t amount, int32_t questId, int32_t taskIndex) {
    VannicQuestManager::shared().spendCash(amount, questId, taskIndex);
}

void LumoraQuestServices::spendItem(const Ref<Object>& item, int32_t questId, int32_t taskIndex) {
    // An id that names no item moves nothing.
    if (Ref<ItemBase> stored{dynamic_cast<ItemBase*>(item.get())}) VannicQuestManager::shared().spendItem(stored, questId, taskIndex);
}

void LumoraQuestServices::enabledPushNotification() { VannicQuestManager::shared().enabledPushNotification(); }
