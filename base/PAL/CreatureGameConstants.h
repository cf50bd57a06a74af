#pragma once
// The creature-genre layer of the server's constants: creature levels, breeding, land
// expansions, income and categories, citizen walking paths, combat.

#include "base/PAL/AppGameConstants.h"

#define CREATURE_GAME_CONSTANTS_FIELDS(F)                                           \
    /* creature levels and growth */                                                \
    F(Ref<Array>, morphingLevels, setMorphingLevels)                                \
    F(Ref<Array>, formChangeLevels, setFormChangeLevels)                            \
    F(int32_t, adultMinLevel, setAdultMinLevel)                                     \
    F(int32_t, maxCitizenLevel, setMaxCitizenLevel)                                 \
    F(int32_t, minLevelToTrade, setMinLevelToTrade)                                 \
    F(int32_t, numberOfFeedingPerLevel, setNumberOfFeedingPerLevel)                 \
    F(int32_t, breedingLevel, setBreedingLevel)                                     \
    F(int32_t, defaultAnimationScale, setDefaultAnimationScale)                     \
    /* breeding and names */                                                        \
    F(int32_t, breedingCost, setBreedingCost)                                       \
    F(int32_t, boostedBreedingCost, setBoostedBreedingCost)                         \
    F(int32_t, minCitizenNameLength, setMinCitizenNameLength)                       \
    F(int32_t, maxCitizenNameLength, setMaxCitizenNameLength)                       \
    F(String, boostedBreedingCostType, setBoostedBreedingCostType)                  \
    F(bool, boostedBreedingEnabled, setBoostedBreedingEnabled)                      \
    /* land and expansions */                                                       \
    F(int32_t, minExpandLevel, setMinExpandLevel)                                   \
    F(int32_t, lockedByQuestLevel, setLockedByQuestLevel)                           \
    F(int32_t, buildingOverlayPriority, setBuildingOverlayPriority)                 \
    F(int32_t, materialLimit, setMaterialLimit)                                     \
    F(Ref<Dictionary>, initialExpansionsRequirementMap, setInitialExpansionsRequirementMap)\
    F(Ref<Dictionary>, expansionSigns, setExpansionSigns)                           \
    F(Ref<Dictionary>, initialBoardNeighborExpansionsMap, setInitialBoardNeighborExpansionsMap)\
    F(Ref<Dictionary>, foliageSoundTypes, setFoliageSoundTypes)                     \
    F(String, habitatImagePath, setHabitatImagePath)                                \
    F(Ref<Array>, limitIncraseTypes, setLimitIncraseTypes)                          \
    /* income, items and categories */                                              \
    F(String, favorProducingColor, setFavorProducingColor)                          \
    F(float, incomeCollectionThreshold, setIncomeCollectionThreshold)               \
    F(Ref<Dictionary>, subcategoryToTypeMap, setSubcategoryToTypeMap)               \
    F(Ref<Dictionary>, typeToSubcategoryMap, setTypeToSubcategoryMap)               \
    F(Ref<Dictionary>, citizenIncomeSchedules, setCitizenIncomeSchedules)           \
    F(Ref<Dictionary>, itemSpecificIncomeStorageIncreasers, setItemSpecificIncomeStorageIncreasers)\
    F(Ref<Dictionary>, subcategoryButtonWidths, setSubcategoryButtonWidths)         \
    F(Mutable<Dictionary>, craftCategories, setCraftCategories)                     \
    F(Mutable<Dictionary>, adventureCategories, setAdventureCategories)             \
    F(Mutable<Dictionary>, storageCategories, setStorageCategories)                 \
    F(bool, adventuresEnabled, setAdventuresEnabled)                                \
    F(int32_t, adventureUnlockLevel, setAdventureUnlockLevel)                       \
    /* citizen walking paths */                                                     \
    F(int32_t, maximumSameAnimationsAllowedToBegin, setMaximumSameAnimationsAllowedToBegin)\
    F(int32_t, maximumSameAnimationsAllowedToContinue, setMaximumSameAnimationsAllowedToContinue)\
    F(int32_t, maximumAnimatingOnSamePath, setMaximumAnimatingOnSamePath)           \
    F(double, randomAnimationPathChunkSize, setRandomAnimationPathChunkSize)        \
    F(double, maximumXOverZPathAngle, setMaximumXOverZPathAngle)                    \
    F(double, maximumZOverXPathAngle, setMaximumZOverXPathAngle)                    \
    /* combat */                                                                    \
    F(Ref<Dictionary>, combatWinLossLootSchedule, setCombatWinLossLootSchedule)     \
    F(Ref<Dictionary>, enemyLevelMatchup, setEnemyLevelMatchup)                     \
    F(Ref<Dictionary>, ultimateAttackCost, setUltimateAttackCost)                   \
    F(Ref<Dictionary>, battleParticleOffsets, setBattleParticleOffsets)             \
    F(Ref<Dictionary>, tutorialUltimateAttackCost, setTutorialUltimateAttackCost)   \
    F(Ref<Dictionary>, fightingColorToParticlePrefixMap, setFightingColorToParticlePrefixMap)\
    F(int32_t, ultimateAttackType, setUltimateAttackType)                           \
    F(int32_t, fightPercentageMultiplicand, setFightPercentageMultiplicand)         \
    /* tutorial and citizens */                                                     \
    F(int32_t, tutorialAnimal1, setTutorialAnimal1)                                 \
    F(int32_t, tutorialAnimal2, setTutorialAnimal2)                                 \
    F(int32_t, tutorialHabitat1, setTutorialHabitat1)                               \
    F(int32_t, tutorialHabitat2, setTutorialHabitat2)                               \
    F(bool, userCitizenEnabled, setUserCitizenEnabled)                              

class CreatureGameConstants : public AppGameConstants {
    DECLARE_MODEL(CreatureGameConstants, AppGameConstants, CREATURE_GAME_CONSTANTS_FIELDS)
public:
    // The player's avatar, or nil while the game screen hides the guide; never the
    // stored field.
    String gameGuide() const override;
    // The avatar profile image of that guide.
    String guideImagePath() const override;
};
