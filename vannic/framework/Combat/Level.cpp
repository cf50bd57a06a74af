#include "vannic/framework/Combat/Level.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Combat/CampaignServices.h"

DEFINE_CLASS(LevelView)
DEFINE_CLASS(Level)

Ref<Level> Level::loadById(int32_t levelId) { return CampaignServices::instance().levelById(levelId); }

namespace {
Ref<Level> linked(const Level* level, int32_t linkId) {
    if (!level || linkId == 0 || linkId == level->id()) return {};
    return Level::loadById(linkId);
}
}  // namespace

Ref<Level> Level::previousLevel(const Level* level) { return linked(level, level ? level->parentId() : 0); }

Ref<Level> Level::nextLevel(const Level* level) { return linked(level, level ? level->childId() : 0); }

String Level::regionString() const { return format("%d", regionId_); }

bool Level::isTutorialLevel() const { return battleModifiers_ && battleModifiers_->boolForKey("isTutorial"); }

bool Level::isMiniBossLevel() const { return battleModifiers_ && battleModifiers_->boolForKey("isMiniBoss"); }
