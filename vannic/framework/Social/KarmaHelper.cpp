#include "vannic/framework/Social/KarmaHelper.h"

#include "vannic/framework/Shell/GameContextBase.h"

BEGIN_METHODS(KarmaHelper)
CLASS_METHOD("getKarmaMaxLevel", &KarmaHelper::getKarmaMaxLevel)
CLASS_METHOD("isKarmaLevelAtMax:", &KarmaHelper::isKarmaLevelAtMax)
CLASS_METHOD("getKarmaThresholdForLevel:", &KarmaHelper::getKarmaThresholdForLevel)
CLASS_METHOD("getKarmaLevel:", &KarmaHelper::getKarmaLevel)
CLASS_METHOD("getKarmaPercentToMaxLevel:", &KarmaHelper::getKarmaPercentToMaxLevel)
CLASS_METHOD("getKarmaPercentToNextLevel:", &KarmaHelper::getKarmaPercentToNextLevel)
END_METHODS

namespace {
constexpr double kKarmaStripFullWidth = 105.0;

Ref<Array> schedule() { return GameContextBase::instance().appConstantForKey("karmaRatingSchedule").as<Array>(); }

int64_t entryCount(const Array* schedule) { return schedule ? static_cast<int64_t>(schedule->count()) : 0; }

// A span of no width (equal thresholds, or level 0 over a schedule starting at 0) counts as
// crossed once the amount reaches its top, so no division by zero reaches a bar.
float fraction(int64_t karma, int64_t low, int64_t high) {
    if (high <= low) return karma >= high ? 1.0f : 0.0f;
    return static_cast<float>(static_cast<double>(karma - low) / static_cast<double>(high - low));
}
}  // namespace

int64_t KarmaHelper::levelInSchedule(const Array* schedule, int64_t karma) {
    for (int64_t i = entryCount(schedule) - 1; i >= 0; --i)
        if ((*schedule)[static_cast<size_t>(i)].intValue() <= karma) return i + 1;
    return 0;
}

int64_t KarmaHelper::thresholdInSchedule(const Array* schedule, int64_t level) {
    const int64_t top = entryCount(schedule);
    if (level <= 0 || top == 0) return 0;
    if (level > top) level = top;
    return (*schedule)[static_cast<size_t>(level - 1)].intValue();
}

float KarmaHelper::percentToNextLevelInSchedule(const Array* schedule, int64_t karma) {
    const int64_t level = levelInSchedule(schedule, karma);
    if (level == entryCount(schedule)) return 1.0f;
    return fraction(karma, thresholdInSchedule(schedule, level), thresholdInSchedule(schedule, level + 1));
}

float KarmaHelper::percentToMaxLevelInSchedule(const Array* schedule, int64_t karma) {
    const int64_t top = entryCount(schedule);
    if (levelInSchedule(schedule, karma) == top) return 1.0f;
    return fraction(karma, 0, thresholdInSchedule(schedule, top));
}

int64_t KarmaHelper::getKarmaMaxLevel() { return entryCount(schedule().get()); }

bool KarmaHelper::isKarmaLevelAtMax(int64_t level) { return level == getKarmaMaxLevel(); }

int64_t KarmaHelper::getKarmaThresholdForLevel(int64_t level) { return thresholdInSchedule(schedule().get(), level); }

int64_t KarmaHelper::getKarmaLevel(int64_t karma) { return levelInSchedule(schedule().get(), karma); }

float KarmaHelper::getKarmaPercentToMaxLevel(int64_t karma) { return percentToMaxLevelInSchedule(schedule().get(), karma); }

float KarmaHelper::getKarmaPercentToNextLevel(int64_t karma) { return percentToNextLevelInSchedule(schedule().get(), karma); }

double KarmaHelper::karmaStripWidth(int64_t karma) {
    const Ref<Array> entries = schedule();
    const int64_t top = entryCount(entries.get());
    return static_cast<double>(static_cast<float>(levelInSchedule(entries.get(), karma)) / static_cast<float>(top == 0 ? 1 : top)) *
           kKarmaStripFullWidth;
}
