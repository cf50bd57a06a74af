#pragma once
// Ranked achievements as the game data sends them: one Achievement per type, keyed by the
// type's decimal text in the game context's `achievements`, each with numbered ranks
// (AchievementRank) carrying a threshold and rewards.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

class AchievementRank;

#define ACHIEVEMENT_RANK_FIELDS(F, G, S, A)     \
    F(int32_t, rank, setRank)                   \
    F(int32_t, threshold, setThreshold)         \
    F(int32_t, rewardCash, setRewardCash)       \
    F(int32_t, rewardExperience, setRewardExperience) \
    F(int32_t, rewardFavorPoints, setRewardFavorPoints) \
    F(int32_t, rewardItemId, setRewardItemId)

class AchievementRank : public ModelObject {
    DECLARE_SHELL_MODEL(AchievementRank, ModelObject, ACHIEVEMENT_RANK_FIELDS)
public:
    AchievementRank() = default;

    // Pays the rank's currencies to the player and stores its item; no change event.
    void applyRewards() const;
};

#define ACHIEVEMENT_FIELDS(F, G, S, A)                   \
    F(int32_t, achievementType, setAchievementType)      \
    F(String, name, setName)                             \
    F(String, unlockText, setUnlockText)                 \
    F(String, statusText, setStatusText)                 \
    F(Ref<Dictionary>, categories, setCategories)        \
    F(int32_t, displayOrder, setDisplayOrder)            \
    F(Ref<Dictionary>, ranks, setRanks)

class Achievement : public ModelObject {
    DECLARE_SHELL_MODEL(Achievement, ModelObject, ACHIEVEMENT_FIELDS)
public:
    Achievement() = default;

    int32_t type() const { return achievementType_; }
    static Ref<Achievement> achievementForType(int32_t type);
    // YES when the game context holds at least one achievement.
    static bool isEnabled();

    Ref<AchievementRank> achievementRankForRank(int32_t rank) const;
    bool isItemCountAchievement() const { return static_cast<bool>(categories_); }
    bool isItemCountedWithCategory(int32_t category, int32_t subcategory) const;
    int32_t maxRank() const;
    // Ascending display order; equal orders answer equal, so sorts stay consistent.
    int compareByDisplayOrder(const Achievement& other) const;
};
