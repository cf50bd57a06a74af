#pragma once
// The campaign's bookkeeper: which levels each region holds, in chain order; the player's
// move to the next level when the current level's enemy falls; a level's rewards. It
// keeps no position of its own (that is the player's) and rebuilds its mapping whenever
// the game data's levels are replaced, so new levels show without a restart.
// Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "base/platform/foundation/String.h"

class Array;
class CitizenBase;
class Dictionary;

class PvEAreaManager : public Object {
    DECLARE_CLASS(PvEAreaManager, Object)
    DECLARE_SINGLETON(PvEAreaManager)
public:
    PvEAreaManager();

    // Region id text -> the region's levels, parent before child.
    Ref<Dictionary> regionToLevelMap() const { return regionToLevelMap_; }
    void setRegionToLevelMap(const Ref<Dictionary>& map) { regionToLevelMap_ = map; }

    void refreshMappings();
    // Never nil.
    Ref<Array> levelsForRegionId(int32_t regionId);
    bool completeLevelForEnemy(const CitizenBase& enemy);
    // Item id text -> granted quantity; an item capped to 0 is still listed.
    Ref<Dictionary> giveRewardsForLevel(int32_t levelId, const String& hashString);

private:
    // Rebuilds when the levels it was built from were replaced.
    void refreshIfLevelsChanged();

    Ref<Dictionary> regionToLevelMap_;
    Ref<Dictionary> builtFrom_;
};
