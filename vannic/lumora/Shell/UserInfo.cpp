#include "vannic/lumora/Shell/UserInfo.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

DEFINE_CLASS(UserInfo)

bool UserInfo::isSuperFoodUnlocked() const { return savedState()->boolForKey("superFoodUnlocked"); }

void UserInfo::unlockSuperFood() {
    if (!isSuperFoodUnlocked()) savedState()->setBOOL(true, "superFoodUnlocked");
}

int64_t UserInfo::limitAtLevel(const String& limitName, int64_t level) const {
    GameContextBase& context = GameContextBase::instance();
    Ref<Dictionary> schedules = context.schedules();
    bool found = false;
    const Value entry = schedules ? schedules->objectForKey(limitName, &found) : Value();
    if (!found) return 0;
    Ref<Dictionary> schedule = entry.as<Dictionary>();
    if (limitName == "farmLimitMap" || limitName == "habitatLimitMap") {
        Ref<ModelObject> board = context.board();
        const int32_t version = board ? GameContextServices::instance().boardVersion(*board) : 0;
        schedule = schedule ? schedule->dictionaryForKey(format("%d", version)) : Ref<Dictionary>();
    }
    return maxForLevel(level, schedule.get(), format("%@ScheduleMap", limitName));
}

namespace {
// A saved number that reads 1 until set, and is stored as 1 on that first read.
int32_t savedNumberStartingAtOne(Dictionary& state, const char* key) {
    if (state.intForKey(key) == 0) state.setInt(1, key);
    return state.intForKey(key);
}
}  // namespace

int32_t UserInfo::currentRegionId() { return savedNumberStartingAtOne(*savedState(), "currentRegionId"); }

void UserInfo::setCurrentRegionId(int32_t regionId) { savedState()->setInt(regionId, "currentRegionId"); }

int32_t UserInfo::currentMapLevel() { return savedNumberStartingAtOne(*savedState(), "currentLevel"); }

void UserInfo::setCurrentMapLevel(int32_t level) { savedState()->setInt(level, "currentLevel"); }

int32_t UserInfo::currentTournamentId() const {
    return GameContextBase::instance().appConstantForKey("liveTournamentId").intValue();
}

int32_t UserInfo::currentTournamentRound() const {
    Ref<Dictionary> state = savedState();
    if (state->intForKey("currentTournamentId") == currentTournamentId()) return state->intForKey("currentTournamentRoundId");
    return 1;
}
