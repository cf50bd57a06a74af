#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Shell/UserInfo.h"

int32_t Citizen::getMaxHP() const {
    if (miniBoss()) {
        Ref<Level> level = Level::loadById(levelId());
        const int32_t hitPoints = level && level->battleModifiers() ? level->battleModifiers()->intForKey("hitPoints") : 0;
        if (hitPoints != 0) return hitPoints;
    }
    return CreatureCitizen::getMaxHP();
}

bool Citizen::isSuperFoodRequired() const {
    return level() >= GameContextBase::instance().appConstantForKey("superFoodRequiredCitizenLevel").intValue();
}

void Citizen::setExhausted() {
    CreatureCitizen::setExhausted();
    setExhaustedTime(GameContextBase::instance().now());
}

bool Citizen::canBattleInArena() const {
    auto player = cast<UserInfo>(GameContextBase::instance().userInfo());
    const int64_t stay = player ? player->limitAtCurrentLevel("hospitalDurationScheduleMap") : 0;
    return static_cast<int64_t>(exhaustedTime()) + stay <= GameContextBase::instance().now();
}
