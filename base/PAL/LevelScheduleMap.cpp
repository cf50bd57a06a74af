#include "base/PAL/LevelScheduleMap.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"

DEFINE_CLASS(LevelScheduleMap)

int LevelScheduleMap::maxForLevel(long long level, const Dictionary* schedule) {
    if (level != cachedLevel_) updateMaxForLevel(level, schedule);
    return maxValue_;
}

int LevelScheduleMap::nextIncreaseLevel(long long level, const Dictionary* schedule) {
    if (level != cachedLevel_) updateMaxForLevel(level, schedule);
    return nextIncreaseLevel_;
}

void LevelScheduleMap::updateMaxForLevel(long long level, const Dictionary* schedule) {
    int floorKey = 0;
    int nextKey = static_cast<int>(kNoLevel);
    if (schedule) {
        for (const auto& entry : *schedule) {
            const int key = entry.key.intValue();
            if (key <= level && key > floorKey) floorKey = key;
            if (key > level && key < nextKey) nextKey = key;
        }
    }
    maxValue_ = schedule ? schedule->intForKey(format("%d", floorKey)) : 0;
    nextIncreaseLevel_ = nextKey == kNoLevel ? -1 : nextKey;
    cachedLevel_ = level;
}
