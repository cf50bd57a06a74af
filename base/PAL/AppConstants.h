#pragma once
// This game's layer of the server's constants (tutorial placement, camera defaults,
// one-tap purchases, the spin wheel, arena and tournaments, collections, mining). The
// constants object the game context holds is of this class and answers all four layers.

#include "base/PAL/CreatureGameConstants.h"

#define APP_CONSTANTS_FIELDS(F)                                                     \
    /* names: a dictionary, or the empty array the server sends for none */       \
    F(Value, names, setNames)                                                       \
    /* tutorial placement and camera */                                             \
    F(int32_t, tutorialHabitatPositionX, setTutorialHabitatPositionX)               \
    F(int32_t, tutorialHabitatPositionZ, setTutorialHabitatPositionZ)               \
    F(int32_t, tutorialHabitat2PositionX, setTutorialHabitat2PositionX)             \
    F(int32_t, tutorialHabitat2PositionZ, setTutorialHabitat2PositionZ)             \
    F(int32_t, tutorialCameraOffsetX, setTutorialCameraOffsetX)                     \
    F(int32_t, tutorialCameraOffsetZ, setTutorialCameraOffsetZ)                     \
    F(int32_t, tutorialCollectionIncrease, setTutorialCollectionIncrease)           \
    F(float, tutorialTranslateSpeedMultiplierDifference, setTutorialTranslateSpeedMultiplierDifference)\
    F(float, tutorialArrowDownBounceAnimationSpeed, setTutorialArrowDownBounceAnimationSpeed)\
    F(float, tutorialArrowLeftBounceAnimationSpeed, setTutorialArrowLeftBounceAnimationSpeed)\
    F(Ref<Dictionary>, battleTutorialMessages, setBattleTutorialMessages)           \
    /* camera and display */                                                        \
    F(float, defaultZoom, setDefaultZoom)                                           \
    F(float, defaultCameraX, setDefaultCameraX)                                     \
    F(float, defaultCameraY, setDefaultCameraY)                                     \
    F(float, defaultCameraZ, setDefaultCameraZ)                                     \
    F(float, translateSpeedMultiplier, setTranslateSpeedMultiplier)                 \
    F(float, citizenStatusBillboardWidth, setCitizenStatusBillboardWidth)           \
    F(float, citizenStatusBillboardHeight, setCitizenStatusBillboardHeight)         \
    F(Ref<Array>, lowerEndDeviceAnimations, setLowerEndDeviceAnimations)            \
    F(Ref<Array>, preloadCompositions, setPreloadCompositions)                      \
    F(Ref<Array>, bottomContextMenuAlternateViews, setBottomContextMenuAlternateViews)\
    F(Ref<Dictionary>, boardImagePrefix, setBoardImagePrefix)                       \
    F(int32_t, mainMenuButtonOption, setMainMenuButtonOption)                       \
    /* store and purchases */                                                       \
    F(bool, isOneTapPurchaseEnabled, setIsOneTapPurchaseEnabled)                    \
    F(bool, useNewStore, setUseNewStore)                                            \
    F(bool, useNewSaleDialog, setUseNewSaleDialog)                                  \
    F(int32_t, shopTwoTapPurchaseEnabled, setShopTwoTapPurchaseEnabled)             \
    F(int32_t, currentStarterPackItemId, setCurrentStarterPackItemId)               \
    /* spin wheel */                                                                \
    F(int32_t, freeSpinInterval, setFreeSpinInterval)                               \
    F(int32_t, bonusSpinEndTime, setBonusSpinEndTime)                               \
    F(int32_t, freeSpinNum, setFreeSpinNum)                                         \
    F(int32_t, paidSpinNum, setPaidSpinNum)                                         \
    F(Ref<Dictionary>, bonusSpinCost, setBonusSpinCost)                             \
    F(Ref<Dictionary>, wheelStrings, setWheelStrings)                               \
    F(Ref<Array>, wedgesData, setWedgesData)                                        \
    /* combat, arena and tournaments */                                             \
    F(Ref<Dictionary>, combatPlayerOffset, setCombatPlayerOffset)                   \
    F(Ref<Dictionary>, combatEnemyOffset, setCombatEnemyOffset)                     \
    F(Ref<Dictionary>, ultimateAttackCosts, setUltimateAttackCosts)                 \
    F(int32_t, healTime, setHealTime)                                               \
    F(int32_t, healCost, setHealCost)                                               \
    F(int32_t, arenaEnergyCost, setArenaEnergyCost)                                 \
    F(int32_t, arenaCooldownTime, setArenaCooldownTime)                             \
    F(int32_t, arenaFertilizeCooldownCost, setArenaFertilizeCooldownCost)           \
    F(int32_t, oneHitKillEnemyDamage, setOneHitKillEnemyDamage)                     \
    F(int32_t, oneHitKillUserBaseDamage, setOneHitKillUserBaseDamage)               \
    F(int32_t, combatMinLevel, setCombatMinLevel)                                   \
    F(int32_t, tournamentMinLevel, setTournamentMinLevel)                           \
    F(int32_t, minBattleLevelForTournament, setMinBattleLevelForTournament)         \
    F(int32_t, tournamentAnimalStage, setTournamentAnimalStage)                     \
    F(int32_t, liveTournamentId, setLiveTournamentId)                               \
    F(int32_t, tournamentEndTime, setTournamentEndTime)                             \
    F(int32_t, tournamentFinalPrizeItemId, setTournamentFinalPrizeItemId)           \
    F(String, fightCalculatorScript, setFightCalculatorScript)                      \
    F(String, noBattleLevelText, setNoBattleLevelText)                              \
    F(Ref<Array>, combatTips, setCombatTips)                                        \
    F(Ref<Array>, tournamentData, setTournamentData)                                \
    F(bool, turnTournamentOn, setTurnTournamentOn)                                  \
    /* board, items and quests */                                                   \
    F(int32_t, defaultMaturityTime, setDefaultMaturityTime)                         \
    F(int32_t, customLevelEnabled, setCustomLevelEnabled)                           \
    F(int32_t, catalogueFirstQuestId, setCatalogueFirstQuestId)                     \
    F(int32_t, superFoodRequiredCitizenLevel, setSuperFoodRequiredCitizenLevel)     \
    F(int32_t, superFoodItemId, setSuperFoodItemId)                                 \
    F(int32_t, mineExpansionId, setMineExpansionId)                                 \
    F(bool, isCitizenStorageEnabled, setIsCitizenStorageEnabled)                    \
    F(Ref<Dictionary>, storageTypeMap, setStorageTypeMap)                           \
    F(Ref<Dictionary>, toAddUniqueCells, setToAddUniqueCells)                       \
    F(Ref<Dictionary>, aspirationalExpansionInfo, setAspirationalExpansionInfo)     \
    F(Ref<Array>, achievementQuestTaskTypes, setAchievementQuestTaskTypes)          \
    F(Ref<Array>, partProducingItemTypes, setPartProducingItemTypes)                \
    F(Ref<Array>, creaturesNotSelectable, setCreaturesNotSelectable)                \
    F(Ref<Array>, autoUnlockBoards, setAutoUnlockBoards)                            \
    /* collection and mining */                                                     \
    F(Ref<Array>, collectionQuests, setCollectionQuests)                            \
    F(Ref<Array>, miningTunnels, setMiningTunnels)                                  \
    F(String, collectionImage, setCollectionImage)                                  \
    F(int32_t, buyCollectionDiscount, setBuyCollectionDiscount)                     \
    F(int32_t, miningUnlockLevel, setMiningUnlockLevel)                             \
    F(int32_t, miningBonusRewardTypes, setMiningBonusRewardTypes)                   \
    F(bool, showMiningOutOfMovesOverlay, setShowMiningOutOfMovesOverlay)            

class AppConstants : public CreatureGameConstants {
    DECLARE_MODEL(AppConstants, CreatureGameConstants, APP_CONSTANTS_FIELDS)
public:
    // Always the URL of the first guide's pop-up image: characterImagePath,
    // "guide_01_popup.png", "?v=" and the content version.
    String guideImagePath() const override;
};
