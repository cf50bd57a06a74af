#pragma once
// The player record: level and experience, the currencies, energy and its regeneration,
// the display copies the header shows, lifetime totals, settings, account data, the
// change-event version that numbers the player's actions, the clock skew against the
// server and a free-form saved state. The server sends it as the game data's "userInfo".
//
// Display copies follow their real value by the same differences and never stand above
// it; reading `energy` brings regeneration up to date; level-dependent values come from
// the shared game context's schedules.

#include <cstdint>

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Shell/ShellModel.h"

class Dictionary;
class Set;

#define USER_INFO_BASE_FIELDS(F, G, S, A)                                          \
    F(int32_t, id, setId)                                                          \
    F(String, name, setName)                                                       \
    F(String, accountName, setAccountName)                                         \
    G(String, avatar, setAvatar)                                                   \
    F(String, facebookId, setFacebookId)                                           \
    F(String, gcid, setGcid)                                                       \
    F(String, userEmail, setUserEmail)                                             \
    F(String, mobId, setMobId)                                                     \
    F(String, applicationUsername, setApplicationUsername)                         \
    F(String, tableServer, setTableServer)                                         \
    F(String, helpUrl, setHelpUrl)                                                 \
    F(bool, hasPassword, setHasPassword)                                           \
    F(bool, shouldAutoDetectPlatforms, setShouldAutoDetectPlatforms)               \
    F(bool, isMultiDeviceEnabled, setIsMultiDeviceEnabled)                         \
    F(bool, isPayer, setIsPayer)                                                   \
    F(bool, loggedInToFbAtLeastOnce, setLoggedInToFbAtLeastOnce)                   \
    F(bool, receivedFbInitialLoginBonus, setReceivedFbInitialLoginBonus)           \
    F(int32_t, source, setSource)                                                  \
    S(int64_t, experience, setExperience)                                          \
    G(int64_t, level, setLevel)                                                    \
    G(int32_t, maxExperience, setMaxExperience)                                    \
    F(int32_t, tutorialState, setTutorialState)                                    \
    G(Mutable<Array>, completedQuestIds, setCompletedQuestIds)                     \
    G(Mutable<Dictionary>, questProgressMap, setQuestProgressMap)                  \
    F(Mutable<Dictionary>, achievementRanks, setAchievementRanks)                  \
    S(Mutable<Array>, unlockedItemIds, setUnlockedItemIds)                         \
    F(Mutable<Set>, unlockedItemIdSet, setUnlockedItemIdSet)                       \
    F(int64_t, happiness, setHappiness)                                            \
    F(int32_t, population, setPopulation)                                          \
    F(int32_t, groupSize, setGroupSize)                                            \
    F(int32_t, groupBonus, setGroupBonus)                                          \
    F(int32_t, dailyBonusCount, setDailyBonusCount)                                \
    F(int32_t, slotsUnlocked, setSlotsUnlocked)                                    \
    F(int32_t, quantity, setQuantity)                                              \
    F(int32_t, trophies, setTrophies)                                              \
    F(int32_t, clanId, setClanId)                                                  \
    F(int32_t, roleInClan, setRoleInClan)                                          \
    F(int32_t, minBounty, setMinBounty)                                            \
    F(int32_t, maxBounty, setMaxBounty)                                            \
    F(Ref<Dictionary>, clanData, setClanData)                                      \
    F(Ref<ModelObject>, userData, setUserData)                                     \
    F(bool, showCrateInfoButton, setShowCrateInfoButton)                           \
    S(int64_t, cash, setCash)                                                      \
    S(int64_t, favorAmount, setFavorAmount)                                        \
    F(int64_t, karmaAmount, setKarmaAmount)                                        \
    F(int64_t, food, setFood)                                                      \
    F(int64_t, pendingFood, setPendingFood)                                        \
    A(int64_t, energy, setEnergy)                                                  \
    G(int64_t, maxEnergy, setMaxEnergy)                                            \
    F(int64_t, energyLastCheckpoint, setEnergyLastCheckpoint)                      \
    S(int64_t, displayExperience, setDisplayExperience)                            \
    S(int64_t, displayCash, setDisplayCash)                                        \
    S(int64_t, displayFavor, setDisplayFavor)                                      \
    S(int64_t, displayEnergy, setDisplayEnergy)                                    \
    F(int64_t, displayKarmaAmount, setDisplayKarmaAmount)                          \
    F(int64_t, totalSpentCash, setTotalSpentCash)                                  \
    F(int64_t, totalSpentFavorPoints, setTotalSpentFavorPoints)                    \
    F(int64_t, totalHarvestings, setTotalHarvestings)                              \
    F(int64_t, totalWaterings, setTotalWaterings)                                  \
    F(int64_t, totalSentGifts, setTotalSentGifts)                                  \
    F(int64_t, totalCollectedGifts, setTotalCollectedGifts)                        \
    F(int64_t, totalCollectedFood, setTotalCollectedFood)                          \
    F(bool, isSoundEnabled, setIsSoundEnabled)                                     \
    F(bool, isMusicSoundEnabled, setIsMusicSoundEnabled)                           \
    F(bool, isEffectsSoundEnabled, setIsEffectsSoundEnabled)                       \
    F(bool, isAcceptInviteEnabled, setIsAcceptInviteEnabled)                       \
    F(bool, isNotifyCropsEnabled, setIsNotifyCropsEnabled)                         \
    F(bool, isNotifyCropsWateredEnabled, setIsNotifyCropsWateredEnabled)           \
    F(bool, isNotifyCommentsEnabled, setIsNotifyCommentsEnabled)                   \
    F(bool, isNotifyEnergyEnabled, setIsNotifyEnergyEnabled)                       \
    F(bool, isNotifyTradingEnabled, setIsNotifyTradingEnabled)                     \
    F(bool, isNotifyExploringEnabled, setIsNotifyExploringEnabled)                 \
    F(int32_t, changeEventVersion, setChangeEventVersion)                          \
    F(int32_t, serverTime, setServerTime)                                          \
    F(double, timeSkew, setTimeSkew)                                               \
    G(Mutable<Dictionary>, savedState, setSavedState)                              \
    F(Mutable<Dictionary>, giftRecipientMap, setGiftRecipientMap)                  \
    F(bool, _levelIsNotDirty, set_levelIsNotDirty)

class UserInfoBase : public ModelObject {
    DECLARE_SHELL_MODEL(UserInfoBase, ModelObject, USER_INFO_BASE_FIELDS)
public:
    UserInfoBase();

    bool hasAccountName() const { return !accountName_.isEmpty(); }
    bool hasEmail() const { return !userEmail_.isEmpty(); }

    // ---- currencies and experience: the flag moves the display copy with the value ----
    void setCash(int64_t cash, bool updateDisplay);
    void setFavorAmount(int64_t amount, bool updateDisplay);
    // Spends: the value goes down by the amount and the lifetime total goes up.
    void adjustCashAmount(int64_t amount, bool updateDisplay = true);
    void adjustFavorAmount(int64_t amount, bool updateDisplay = true);
    void setExperience(int64_t experience, bool updateDisplay);

    // ---- energy ----
    // Without regeneration.
    void setEnergy(int64_t energy, bool updateDisplay);
    void updateEnergy() { addToEnergy(0); }
    int64_t addToEnergy(int64_t amount, bool updateDisplay = true) { return addToEnergy(amount, false, updateDisplay); }
    // Regenerates up to `now`, then adds; beyond the maximum only with allowOverMax, or
    // downwards. Answers the new energy.
    int64_t addToEnergy(int64_t amount, bool allowOverMax, bool updateDisplay);
    // "newValue" and "newCheckpoint" after the whole periods run since the checkpoint.
    static Ref<Dictionary> computeValueFromCheckpoint(int64_t checkpoint, int64_t lastValue, int64_t timePeriod,
                                                      int64_t increment, int64_t maxValue);
    // "units": whole periods from the second time to the first (toward zero); "remainder".
    static Ref<Dictionary> timeUnitBetweenTime(int64_t first, int64_t second, int64_t timePeriod);
    // Seconds until the next regeneration step; -1 when energy does not regenerate.
    int32_t energyNextUpdateInSeconds() const;
    int64_t maxEnergyAtLevel(int64_t level) const;
    int64_t maxEnergyBonus() const { return maxEnergyBonusAtLevel(level()); }
    int64_t maxEnergyBonusAtLevel(int64_t level) const;
    void addToMaxEnergy(int64_t amount) { maxEnergy_ += amount; }
    int64_t maxAutoGenEnergy() const;
    int64_t nextEnergyIncreaseLevel() const;

    // ---- level schedules ----
    int64_t maxFactories() const;
    int64_t nextFactoryIncreaseLevel() const;
    int64_t cashRedemptionBasisAtCurrentLevel() const;
    int64_t foodRedemptionBasisAtCurrentLevel() const;
    // The schedule's value at the level (its entry under the greatest level not above it),
    // and the next level at which it rises (-1 when it does not); kept per key.
    int64_t maxForLevel(int64_t level, const Dictionary* schedule, const String& key) const;
    int64_t nextLevelIncrease(int64_t level, const Dictionary* schedule, const String& key) const;
    virtual int64_t limitAtLevel(const String& limitName, int64_t level) const { return 0; }

    // ---- stored items ----
    // Unstores the definition's required items times the count; results are not checked.
    void spendItemRequirements(const Object& item, int32_t quantity);
    bool unstoreItem(int32_t itemId) { return unstoreItem(itemId, 1); }
    // NO, and nothing changes, when the item is unknown or fewer than the quantity are stored.
    bool unstoreItem(int32_t itemId, int64_t quantity);
    // Uses one stored power-up and records it; NO when it cannot be used.
    bool useItemFromInventory(int32_t itemId);
    int32_t countPowerUpItemOfType(int32_t type) const;
    bool hasPowerUpItemOfType(int32_t type) const;
    void unlockItem(const Value& itemId);
    bool isItemUnlocked(const Value& itemId);

    // ---- the rest of the record ----
    void addToSkillScore(int64_t points, int64_t skillType);
    bool isNeighborProfile(const Object& profile) const;
    int64_t socialPointsAmount() const;
    void deductSocialPointsAmount(int64_t amount);
    static int64_t socialPointsCostFromFavorPoints(int64_t amount) { return amount; }
    bool incentivizeFBLogin() const;
    bool isAvatarSet() const { return !avatar_.isEmpty(); }
    bool isEffectsSoundEnabledWrapper() const { return isEffectsSoundEnabled(); }
    // Content of a level more than one above the player's is not needed yet.
    bool canStartPendingDownloadWithLevel(int64_t level) const { return level != 0 && level - 1 > this->level(); }
    int32_t promotionFlowStateForQuestId(int32_t questId) const { return 0; }
    void setPromotionFlowState(int32_t state, int32_t questId) {}
    static String happinessIconForRatio(float ratio);

private:
    Ref<Object> storedItemForId(int32_t itemId) const;

    Ref<Dictionary> scheduleMaps_;  // LevelScheduleMap by schedule key
    mutable int64_t cachedLevel_ = -1;
};
