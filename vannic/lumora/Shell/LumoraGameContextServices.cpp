#include "vannic/lumora/Shell/LumoraGameContextServices.h"

#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Content/PackageDownloadManager.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/lumora/Items/Item.h"

DEFINE_CLASS(LumoraGameContextServices)

Ref<Object> LumoraGameContextServices::itemWithId(int32_t itemId) const { return Item::loadById(itemId); }

int32_t LumoraGameContextServices::unrotatedItemId(const Object& item) const {
    const auto* definition = dynamic_cast<const ItemBase*>(&item);
    return definition ? definition->unrotatedItemId() : 0;
}

bool LumoraGameContextServices::isPowerUp(const Object& item) const {
    const auto* definition = dynamic_cast<const ItemBase*>(&item);
    return definition && definition->isPowerUp();
}

bool LumoraGameContextServices::applyPowerUp(const Object& item, int32_t count) const {
    const auto* definition = dynamic_cast<const ItemBase*>(&item);
    return definition && GameControllerBase::instance().applyPowerUpWithItem(*definition, count);
}

Ref<Object> LumoraGameContextServices::newUserLootTracking() const { return make<UserLootTracking>(); }

Ref<Object> LumoraGameContextServices::userAchievementsWithRanks(const Ref<Dictionary>& ranks) const {
    return make<UserAchievement>(ranks.get());
}

void LumoraGameContextServices::increaseAchievementRankIfNeeded(int32_t achievementType) const {
    UserAchievement::increaseRankIfNeeded(achievementType, true, true);
}

void LumoraGameContextServices::setCellsToBoardType(Object& object, int32_t boardType) const {
    if (auto* board = dynamic_cast<BoardBase*>(&object)) board->setCellsToBoardType(boardType);
}

int32_t LumoraGameContextServices::boardVersion(const Object& object) const {
    const auto* board = dynamic_cast<const BoardBase*>(&object);
    return board ? board->boardVersion() : 0;
}

String LumoraGameContextServices::lastCalledApiMethod() const {
    TavrelApi* api = SingletonSlot<TavrelApi>::existing();
    return api ? api->lastCalledMethod() : String();
}

void LumoraGameContextServices::contentPackagesChanged() const {
    if (PackageDownloadManager* packages = SingletonSlot<PackageDownloadManager>::existing()) packages->resetPackageProgressMap();
}
