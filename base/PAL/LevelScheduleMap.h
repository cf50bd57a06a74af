#pragma once
// The value of a level-keyed schedule at a level: keys are levels as decimal text, each
// value holds from its level up. Answers from its cache until asked about another level.

#include "base/platform/foundation/ClassInfo.h"

class Dictionary;

class LevelScheduleMap : public Object {
    DECLARE_CLASS(LevelScheduleMap, Object)
public:
    static constexpr long long kNoLevel = 999999;

    // The value under the largest key not above the level (0 when there is none).
    int maxForLevel(long long level, const Dictionary* schedule);
    // The lowest key above the level; -1 when there is none.
    int nextIncreaseLevel(long long level, const Dictionary* schedule);
    void updateMaxForLevel(long long level, const Dictionary* schedule);

    long long cachedLevel() const { return cachedLevel_; }
    int maxValue() const { return maxValue_; }
    int nextIncreaseLevel() const { return nextIncreaseLevel_; }

private:
    long long cachedLevel_ = kNoLevel;
    int maxValue_ = 0;
    int nextIncreaseLevel_ = 0;
};
