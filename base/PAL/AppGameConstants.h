#pragma once
// The game-framework layer of the server's constants: economy and energy, item ids with
// special roles, quests and tutorial, reward and label animation, board and harvest
// bonuses, content paths, camera zoom, particle thresholds and the change-event upload.

#include "base/PAL/AppConstantsBase.h"

#define APP_GAME_CONSTANTS_FIELDS(F)                                                \
    /* content locations and splash screens */                                      \
    F(String, achievementImagePath, setAchievementImagePath)                        \
    F(String, buttonsImagePath, setButtonsImagePath)                                \
    F(String, characterImagePath, setCharacterImagePath)                            \
    F(String, craftThumbnailImagePath, setCraftThumbnailImagePath)                  \
    F(String, colorButtonImagePath, setColorButtonImagePath)                        \
    F(String, itemThumbnailImagePath, setItemThumbnailImagePath)                    \
    F(String, itemPreviewImagePath, setItemPreviewImagePath)                        \
    F(String, itemCategoryImagePath, setItemCategoryImagePath)                      \
    F(String, itemImagePath, setItemImagePath)                                      \
    F(String, animationsImagePath, setAnimationsImagePath)                          \
    F(String, promoImagePath, setPromoImagePath)                                    \
    F(String, questThumbnailImagePath, setQuestThumbnailImagePath)                  \
    F(String, tutorialImagePath, setTutorialImagePath)                              \
    F(String, ensembleThumbnailImagePathPrefix, setEnsembleThumbnailImagePathPrefix)\
    F(String, ensembleThumbnailImagePathPostfix, setEnsembleThumbnailImagePathPostfix)\
    F(String, appSpecificAppStoreUrlPrefix, setAppSpecificAppStoreUrlPrefix)        \
    F(String, appSpecificAppStoreUrlPostfix, setAppSpecificAppStoreUrlPostfix)      \
    F(String, packagePath, setPackagePath)                                          \
    F(String, defaultQuestPartImage, setDefaultQuestPartImage)                      \
    F(String, customSplashScreen, setCustomSplashScreen)                            \
    F(String, customSplashScreenHDLandscape, setCustomSplashScreenHDLandscape)      \
    F(String, customSplashScreenHDPortrait, setCustomSplashScreenHDPortrait)        \
    F(int64_t, customSplashExpiryTime, setCustomSplashExpiryTime)                   \
    /* guides and tutorial */                                                       \
    F(String, gameGuide, setGameGuide)                                              \
    F(String, guideImagePath, setGuideImagePath)                                    \
    F(String, tutorialGuide, setTutorialGuide)                                      \
    F(String, tutorialProfileId, setTutorialProfileId)                              \
    F(Mutable<Dictionary>, avatarGuideMap, setAvatarGuideMap)                       \
    F(int32_t, tutorialFinishState, setTutorialFinishState)                         \
    F(int32_t, tutorialItemId, setTutorialItemId)                                   \
    F(int32_t, tutorialInitZoom, setTutorialInitZoom)                               \
    F(int32_t, newbieLevel, setNewbieLevel)                                         \
    F(int32_t, newbieHelpTextDelayMultiplier, setNewbieHelpTextDelayMultiplier)     \
    F(int32_t, idleTapHandAnimationMaxLevel, setIdleTapHandAnimationMaxLevel)       \
    F(int32_t, idleTapHandAnimationQuestMenuTime, setIdleTapHandAnimationQuestMenuTime)\
    F(bool, isTutorialDisabled, setIsTutorialDisabled)                              \
    /* player, energy and levels */                                                 \
    F(String, defaultAvatar, setDefaultAvatar)                                      \
    F(int32_t, defaultMaxEnergy, setDefaultMaxEnergy)                               \
    F(int32_t, energyIncrement, setEnergyIncrement)                                 \
    F(int32_t, energyPurchaseItemId, setEnergyPurchaseItemId)                       \
    F(int32_t, energyGiftItemId, setEnergyGiftItemId)                               \
    F(int32_t, energyRecoveryTime, setEnergyRecoveryTime)                           \
    F(int32_t, maxEnergyLevelIncrement, setMaxEnergyLevelIncrement)                 \
    F(int32_t, changeNameCost, setChangeNameCost)                                   \
    F(int32_t, changeRaceFavorCost, setChangeRaceFavorCost)                         \
    F(int32_t, facebookInitialLoginBonusFavor, setFacebookInitialLoginBonusFavor)   \
    F(int32_t, homeFavorButtonMinLevel, setHomeFavorButtonMinLevel)                 \
    F(int32_t, minimumLevelForBuyFood, setMinimumLevelForBuyFood)                   \
    F(int32_t, minimumGameCenterLevel, setMinimumGameCenterLevel)                   \
    F(int32_t, minimumLevelForPushNotification, setMinimumLevelForPushNotification) \
    F(int32_t, sellItemCostConfirmThreshold, setSellItemCostConfirmThreshold)       \
    F(int32_t, maxFpSuggestion, setMaxFpSuggestion)                                 \
    F(float, happinessSad, setHappinessSad)                                         \
    F(float, happinessNeutral, setHappinessNeutral)                                 \
    F(float, happinessHappy, setHappinessHappy)                                     \
    F(float, happinessVeryHappy, setHappinessVeryHappy)                             \
    F(Mutable<Array>, karmaRatingSchedule, setKarmaRatingSchedule)                  \
    F(Ref<Array>, mandatoryAvatarItemLocations, setMandatoryAvatarItemLocations)    \
    F(bool, facebookInitialLoginBonusEnabled, setFacebookInitialLoginBonusEnabled)  \
    /* store and market */                                                          \
    F(int32_t, cashStoreCategory, setCashStoreCategory)                             \
    F(int32_t, cashStoreSubcategory, setCashStoreSubcategory)                       \
    F(int32_t, fpStoreCategory, setFpStoreCategory)                                 \
    F(int32_t, fpStoreSubcategory, setFpStoreSubcategory)                           \
    F(int32_t, valuePackCashItemId, setValuePackCashItemId)                         \
    F(int32_t, valuePackFavorItemId, setValuePackFavorItemId)                       \
    F(int32_t, valuePackFoodItemId, setValuePackFoodItemId)                         \
    F(int32_t, minLevelToMoveItemsToTheFront, setMinLevelToMoveItemsToTheFront)     \
    F(bool, unlockedMode, setUnlockedMode)                                          \
    F(bool, moveCurrentLevelItemsToTheFront, setMoveCurrentLevelItemsToTheFront)    \
    F(bool, isAarkiOffersEnabled, setIsAarkiOffersEnabled)                          \
    F(Ref<Dictionary>, categoryTypeMap, setCategoryTypeMap)                         \
    F(Ref<Array>, shopCategoryAlternateViews, setShopCategoryAlternateViews)        \
    F(Ref<Array>, crateItemChances, setCrateItemChances)                            \
    F(String, tapjoyAppId, setTapjoyAppId)                                          \
    F(String, tapjoyPassword, setTapjoyPassword)                                    \
    F(String, tapjoyPublisherAppId, setTapjoyPublisherAppId)                        \
    F(String, tapjoyVersion, setTapjoyVersion)                                      \
    /* board, crafting and harvest */                                               \
    F(int32_t, cancelFactoryContractRefundPercentage, setCancelFactoryContractRefundPercentage)\
    F(int32_t, fertilizerItemId, setFertilizerItemId)                               \
    F(int32_t, fertilizeAllItemId, setFertilizeAllItemId)                           \
    F(int32_t, gatherAllAnimalsTreesItemId, setGatherAllAnimalsTreesItemId)         \
    F(int32_t, gatherAllWateredBuildingItemId, setGatherAllWateredBuildingItemId)   \
    F(int32_t, proratedTimeInterval, setProratedTimeInterval)                       \
    F(int32_t, masteryPointsForPlantingItem, setMasteryPointsForPlantingItem)       \
    F(int32_t, masteryPointsForHarvestingItem, setMasteryPointsForHarvestingItem)   \
    F(int32_t, minimumLevelForItemMastery, setMinimumLevelForItemMastery)           \
    F(int32_t, minimumLevelForQuestMastery, setMinimumLevelForQuestMastery)         \
    F(int32_t, waterActionExpBonus, setWaterActionExpBonus)                         \
    F(int32_t, waterActionKarmaBonus, setWaterActionKarmaBonus)                     \
    F(int32_t, waterHarvestKarmaBonus, setWaterHarvestKarmaBonus)                   \
    F(int32_t, waterHarvestCashBonus, setWaterHarvestCashBonus)                     \
    F(int32_t, waterHarvestExperienceBonus, setWaterHarvestExperienceBonus)         \
    F(int32_t, expansionPermitId, setExpansionPermitId)                             \
    F(int32_t, streetCredId, setStreetCredId)                                       \
    F(int32_t, groundTileItemIdOffset, setGroundTileItemIdOffset)                   \
    F(int32_t, wallItemIdOffset, setWallItemIdOffset)                               \
    F(int32_t, wallDecorationItemIdOffset, setWallDecorationItemIdOffset)           \
    F(int32_t, nightItemIdOffset, setNightItemIdOffset)                             \
    F(int32_t, skinMaxCount, setSkinMaxCount)                                       \
    F(int32_t, storedItemTimeout, setStoredItemTimeout)                             \
    F(int32_t, slotUnlockCost, setSlotUnlockCost)                                   \
    F(int32_t, microtappableInterval, setMicrotappableInterval)                     \
    F(int32_t, maxNumberMicroTappable, setMaxNumberMicroTappable)                   \
    F(int32_t, microtappableBorderBuffer, setMicrotappableBorderBuffer)             \
    F(int32_t, microtappableLifespanMin, setMicrotappableLifespanMin)               \
    F(int32_t, microtappableLifespanMax, setMicrotappableLifespanMax)               \
    F(bool, isProratedFertilizeCost, setIsProratedFertilizeCost)                    \
    F(bool, isFlexBlockExpansionCostEnabled, setIsFlexBlockExpansionCostEnabled)    \
    F(bool, showFarmBorder, setShowFarmBorder)                                      \
    F(int64_t, waterActionCashBonus, setWaterActionCashBonus)                       \
    F(float, incomeDirectHarvestThreshold, setIncomeDirectHarvestThreshold)         \
    F(float, editModeRaiseSelectedBuildingOffset, setEditModeRaiseSelectedBuildingOffset)\
    F(Mutable<Dictionary>, ratingSchedule, setRatingSchedule)                       \
    F(Ref<Dictionary>, secondaryResourceLoop, setSecondaryResourceLoop)             \
    /* features, loot, quests and achievements */                                   \
    F(Mutable<Dictionary>, features, setFeatures)                                   \
    F(bool, isCollectionEnabled, setIsCollectionEnabled)                            \
    F(bool, isCraftEnabled, setIsCraftEnabled)                                      \
    F(bool, isDeterministicLootEnabled, setIsDeterministicLootEnabled)              \
    F(bool, isLootEnabled, setIsLootEnabled)                                        \
    F(int32_t, lootTotalFrequency, setLootTotalFrequency)                           \
    F(int32_t, questMenuItemLimit, setQuestMenuItemLimit)                           \
    F(int32_t, questIntroDialogDelay, setQuestIntroDialogDelay)                     \
    F(int32_t, guestbookFirstQuestId, setGuestbookFirstQuestId)                     \
    F(Ref<Array>, hiddenQuestIds, setHiddenQuestIds)                                \
    F(Ref<Array>, achievementRankNames, setAchievementRankNames)                    \
    /* rewards and animated labels */                                               \
    F(int32_t, cashRewardPileAmount, setCashRewardPileAmount)                       \
    F(int32_t, expRewardPileAmount, setExpRewardPileAmount)                         \
    F(int32_t, rewardCollectionRadius, setRewardCollectionRadius)                   \
    F(int32_t, rewardEnableFlags, setRewardEnableFlags)                             \
    F(int32_t, rewardTapFallThruRadius, setRewardTapFallThruRadius)                 \
    F(float, rewardMassCollectionDelay, setRewardMassCollectionDelay)               \
    F(float, rewardShowingPeriod, setRewardShowingPeriod)                           \
    F(float, interactiveRewardFontSize, setInteractiveRewardFontSize)               \
    F(float, interactiveRewardInterRewardDelay, setInteractiveRewardInterRewardDelay)\
    F(float, animatedLabelBillboardFontSize, setAnimatedLabelBillboardFontSize)     \
    F(float, animatedLabelBillboardWidth, setAnimatedLabelBillboardWidth)           \
    F(float, animatedLabelBillboardHeight, setAnimatedLabelBillboardHeight)         \
    F(float, animatedLabelBillboardIpadWidth, setAnimatedLabelBillboardIpadWidth)   \
    F(float, animatedLabelBillboardIpadHeight, setAnimatedLabelBillboardIpadHeight) \
    F(double, interactiveRewardAcceleration, setInteractiveRewardAcceleration)      \
    F(double, interactiveRewardMaxSpeed, setInteractiveRewardMaxSpeed)              \
    F(double, animatedLabelBillboardAcceleration, setAnimatedLabelBillboardAcceleration)\
    F(double, animatedLabelBillboardDuration, setAnimatedLabelBillboardDuration)    \
    F(double, animatedLabelBillboardMaxSpeed, setAnimatedLabelBillboardMaxSpeed)    \
    F(Ref<Dictionary>, interactiveRewardTextOffset, setInteractiveRewardTextOffset) \
    F(Ref<Dictionary>, interactiveRewardTextScale, setInteractiveRewardTextScale)   \
    F(Ref<Dictionary>, animatedLabelBillboardTextOffset, setAnimatedLabelBillboardTextOffset)\
    F(Ref<Dictionary>, animatedLabelBillboardTextScale, setAnimatedLabelBillboardTextScale)\
    F(Ref<Dictionary>, animatedLabelBillboardStartPixelOffset, setAnimatedLabelBillboardStartPixelOffset)\
    F(Ref<Dictionary>, animatedLabelBillboardEndPixelOffset, setAnimatedLabelBillboardEndPixelOffset)\
    /* social */                                                                    \
    F(bool, giftRecipientPreSelect, setGiftRecipientPreSelect)                      \
    F(bool, partRequestRecipientPreSelect, setPartRequestRecipientPreSelect)        \
    F(String, invitationEmailSubject, setInvitationEmailSubject)                    \
    F(String, invitationEmailBody, setInvitationEmailBody)                          \
    F(String, invitationTextBody, setInvitationTextBody)                            \
    F(int32_t, maxGiftsPerDay, setMaxGiftsPerDay)                                   \
    F(int32_t, maxPartsPerDay, setMaxPartsPerDay)                                   \
    F(int32_t, timeLimitPerGift, setTimeLimitPerGift)                               \
    F(int32_t, timeLimitPerRequest, setTimeLimitPerRequest)                         \
    /* camera, avatars, particles, upload and events */                             \
    F(float, zoomMinRatio, setZoomMinRatio)                                         \
    F(float, zoomMaxModifier, setZoomMaxModifier)                                   \
    F(float, avatarDistancePerAnimation, setAvatarDistancePerAnimation)             \
    F(float, avatarStepSize, setAvatarStepSize)                                     \
    F(float, particleTimeout, setParticleTimeout)                                   \
    F(int32_t, avatarStepFrequency, setAvatarStepFrequency)                         \
    F(int32_t, particleTargetFPS, setParticleTargetFPS)                             \
    F(int32_t, particleCutOffFPS, setParticleCutOffFPS)                             \
    F(int32_t, changeEventSyncInterval, setChangeEventSyncInterval)                 \
    F(int32_t, maxConnectionAttempt, setMaxConnectionAttempt)                       \
    F(int32_t, stageEventDayDuration, setStageEventDayDuration)                     \
    F(int32_t, spinWheelRadius, setSpinWheelRadius)                                 \
    F(bool, showMessageCenterAtLogin, setShowMessageCenterAtLogin)                  \
    F(bool, shouldSendMemoryWarningChangeEvent, setShouldSendMemoryWarningChangeEvent)\
    F(Ref<Dictionary>, stageEventLocalNotificationInfo, setStageEventLocalNotificationInfo)

// The stored fields; AppGameConstants adds the getters that supply defaults.
class AppGameConstantsFields : public AppConstantsBase {
    DECLARE_MODEL(AppGameConstantsFields, AppConstantsBase, APP_GAME_CONSTANTS_FIELDS)
};

class AppGameConstants : public AppGameConstantsFields {
    DECLARE_CLASS(AppGameConstants, AppGameConstantsFields)
public:
    // The stored path unless nil or empty; else a placeholder URL of the local machine.
    String characterImagePath() const override;
    // The stored guide unless nil or empty; else the stored gameGuide field.
    String tutorialGuide() const override;
    // Never the stored value: the guide pop-up image URL of the stored gameGuide, made of
    // characterImagePath, the guide, "_popup.png?v=" and contentVersionForAddress.
    String guideImagePath() const override;
    int32_t particleTargetFPS() const override;            // 30 below 1
    int32_t particleCutOffFPS() const override;            // 6 below 1
    float particleTimeout() const override;                // 0.5 unless above 0
    float avatarDistancePerAnimation() const override;     // 0.13 unless above 0
    int32_t rewardCollectionRadius() const override;       // 120 below 1

    // The content version as a guide address carries it: empty before the game knows one.
    static String contentVersionForAddress();

    // The particle systems' global throttle for a measured frame rate: 1 at or above the
    // target rate, 0 below the cut-off, the share of the target rate in between.
    float particleThrottleForFrameRate(float frameRate) const;
};
