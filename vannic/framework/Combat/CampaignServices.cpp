#include "vannic/framework/Combat/CampaignServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Combat/PvEAreaManager.h"
#include "vannic/framework/Combat/RegionBase.h"

DEFINE_CLASS(CampaignServices)

Ref<Level> CampaignServices::levelById(int32_t levelId) const {
    Ref<Dictionary> all = levels();
    return all ? all->objectForKey(format("%d", levelId)).as<Level>() : Ref<Level>();
}

Ref<RegionBase> CampaignServices::regionById(int32_t regionId) const {
    Ref<Dictionary> all = regions();
    return all ? all->objectForKey(format("%d", regionId)).as<RegionBase>() : Ref<RegionBase>();
}

Ref<Dictionary> CampaignServices::lootItemIds(const Array*, const String&) const { return Dictionary::mutableDictionary(); }

Ref<Dictionary> CampaignServices::giveRewardsForLevel(int32_t levelId, const String& hashString) {
    return PvEAreaManager::instance().giveRewardsForLevel(levelId, hashString);
}

bool CampaignServices::completeLevelForEnemy(const CitizenBase& enemy) {
    return PvEAreaManager::instance().completeLevelForEnemy(enemy);
}
