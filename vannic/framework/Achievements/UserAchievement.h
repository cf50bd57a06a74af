#pragma once
// The player's reached rank per achievement type, mirrored in the player record's
// `achievementRanks`, and the raises: a value that reaches one or more next ranks raises
// them in turn, pays each one's rewards when asked and shows one unlock dialog for the
// highest. The game context makes the record on first use from the player's ranks.
// Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

class Achievement;

// What the ranks ask of the views above them: the unlock dialog of an achievement's rank.
class AchievementServices : public Object {
    DECLARE_CLASS(AchievementServices, Object)
    DECLARE_SINGLETON(AchievementServices)
public:
    AchievementServices() = default;
    virtual void showUnlockDialog(const Achievement& achievement, int32_t rank) {}
};

class UserAchievement : public Object {
    DECLARE_CLASS(UserAchievement, Object)
public:
    UserAchievement() = default;
    // A copy of the ranks (type and rank as decimal text).
    explicit UserAchievement(const Dictionary* ranks);

    // The game context's record.
    static Ref<UserAchievement> current();

    const Ref<Dictionary>& rankByAchievementType() const { return rankByAchievementType_; }
    int32_t rankForType(int32_t type) const;
    void setRank(int32_t rank, int32_t type);
    // The player's counter the type's ranks are measured against.
    int64_t currentValueForType(int32_t type) const;
    // What the next rank still needs; 0 without a reachable next rank.
    int64_t valueIncreaseNeededForType(int32_t type) const;

    static void increaseRankIfNeeded(int32_t type, bool applyReward, bool showDialog);
    static void increaseRankIfNeeded(int32_t type, int64_t value, bool applyReward, bool showDialog);
    // Every item-count achievement against the owned counts; ranks gained go to the server.
    static void increaseItemCountRankIfNeeded(bool applyReward, bool showDialog);
    // Takes the ranks the server raised; the server paid them already.
    void checkForServerUpdate(bool unused);

private:
    Ref<Dictionary> rankByAchievementType_ = Dictionary::mutableDictionary();
};
