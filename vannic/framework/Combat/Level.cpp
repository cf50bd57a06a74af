#include "vannic/framework/Combat/Level.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Combat/CampaignServices.h"

DEFINE_CLASS(Level)

Ref<Level> Level::loadById(int32_t levelId) { return CampaignServices::instance().levelById(levelId); }

bool Level::isMiniBossLevel() const { return battleModifiers_ && battleModifiers_->boolForKey("isMiniBoss"); }
