#include "vannic/framework/Combat/CampaignServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Combat/Level.h"

DEFINE_CLASS(CampaignServices)

Ref<Level> CampaignServices::levelById(int32_t) const { return {}; }

Ref<Dictionary> CampaignServices::giveRewardsForLevel(int32_t, const String&) { return Dictionary::mutableDictionary(); }
