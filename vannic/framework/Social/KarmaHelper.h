#pragma once
// Karma levels from the server's "karmaRatingSchedule": entry i is the karma amount at which
// level i + 1 begins, so level 0 is below the first entry and the top level is the number of
// entries. Progress answers stay in 0 to 1 where a span between two thresholds is empty.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Object.h"

class KarmaHelper : public Object {
    DECLARE_CLASS(KarmaHelper, Object)
public:
    static int64_t getKarmaMaxLevel();
    static bool isKarmaLevelAtMax(int64_t level);
    static int64_t getKarmaThresholdForLevel(int64_t level);
    static int64_t getKarmaLevel(int64_t karma);
    static float getKarmaPercentToMaxLevel(int64_t karma);
    static float getKarmaPercentToNextLevel(int64_t karma);
    // The same rules over a schedule given outright.
    static int64_t levelInSchedule(const Array* schedule, int64_t karma);
    static int64_t thresholdInSchedule(const Array* schedule, int64_t level);
    static float percentToNextLevelInSchedule(const Array* schedule, int64_t karma);
    static float percentToMaxLevelInSchedule(const Array* schedule, int64_t karma);
    // The karma strip's width: level ÷ top level × 105 points (the top taken as 1 when 0).
    static double karmaStripWidth(int64_t karma);
};
