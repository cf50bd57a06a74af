#include "vannic/lumora/Combat/LumoraCampaignServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Combat/Region.h"
#include "vannic/lumora/Shell/GameContext.h"
#include "vannic/lumora/Shell/UserInfo.h"

DEFINE_CLASS(Region)
DEFINE_CLASS(LumoraCampaignServices)

namespace {
Ref<UserInfo> player() { return cast<UserInfo>(GameContextBase::instance().userInfo()); }
}  // namespace

Ref<Dictionary> LumoraCampaignServices::levels() const { return GameContext::instance().levels(); }

Ref<Dictionary> LumoraCampaignServices::regions() const { return GameContext::instance().regions(); }

int32_t LumoraCampaignServices::currentMapLevel() const {
    Ref<UserInfo> user = player();
    return user ? user->currentMapLevel() : 1;
}

void LumoraCampaignServices::setCurrentMapLevel(int32_t levelId) {
    if (Ref<UserInfo> user = player()) user->setCurrentMapLevel(levelId);
}

int32_t LumoraCampaignServices::currentRegionId() const {
    Ref<UserInfo> user = player();
    return user ? user->currentRegionId() : 1;
}

void LumoraCampaignServices::setCurrentRegionId(int32_t regionId) {
    if (Ref<UserInfo> user = player()) user->setCurrentRegionId(regionId);
}

int32_t LumoraCampaignServices::levelIdOfEnemy(const CitizenBase& enemy) const {
    const auto* citizen = dynamic_cast<const Citizen*>(&enemy);
    return citizen ? citizen->levelId() : 0;
}

void LumoraCampaignServices::completeBattleLevel(int32_t levelId) { VannicQuestManager::shared().completeBattleLevel(levelId); }

Ref<Dictionary> LumoraCampaignServices::lootItemIds(const Array* lootIds, const String& hashString) const {
    return BoardManagerBase::instance().lootItemIdsFromLootArray(lootIds, hashString);
}

int64_t LumoraCampaignServices::grantReward(int32_t itemId, int64_t quantity) {
    BoardManagerBase& board = BoardManagerBase::instance();
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    const int64_t capped = board.quantityWithMaterialLimit(quantity, item.get());
    board.storeItem(itemId, capped);
    if (item) VannicQuestManager::shared().gainItem(item.get(), capped);
    return capped;
}
