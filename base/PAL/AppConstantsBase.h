#pragma once
// The framework layer of the constants the game server sends with the game data
// (performance, content locations, time-outs, promotion, store, social, notifications).
// Filled from the JSON members of the same names; the object the game holds is the leaf
// class AppConstants, and it exists only once the first game data has arrived.

#include "base/PAL/DeviceLevel.h"
#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/Dictionary.h"

#define APP_CONSTANTS_BASE_FIELDS(F)                                                \
    /* performance and rendering */                                                 \
    F(int32_t, performanceControllerFloor, setPerformanceControllerFloor)           \
    F(int32_t, performanceControllerCeiling, setPerformanceControllerCeiling)       \
    F(int32_t, performanceStatsSamples, setPerformanceStatsSamples)                 \
    F(bool, openglMipMapping, setOpenglMipMapping)                                  \
    F(float, mipMappingBias, setMipMappingBias)                                     \
    F(bool, useTextureAtlasManager, setUseTextureAtlasManager)                      \
    F(float, textureAtlasFragmentationLimit, setTextureAtlasFragmentationLimit)     \
    F(bool, enableMotionGC, setEnableMotionGC)                                      \
    F(bool, useNeon, setUseNeon)                                                    \
    F(Ref<Array>, textureGCExcludeList, setTextureGCExcludeList)                    \
    F(bool, textureScalingDisabled, setTextureScalingDisabled)                      \
    F(float, cameraSlope, setCameraSlope)                                           \
    F(bool, useCursor3d, setUseCursor3d)                                            \
    F(float, cursor3dEaseInSize, setCursor3dEaseInSize)                             \
    F(float, cursor3dEaseInSpeed, setCursor3dEaseInSpeed)                           \
    F(Mutable<Dictionary>, devicePerformanceRatings, setDevicePerformanceRatings)   \
    F(int32_t, minHighEndDevicePerformanceRating, setMinHighEndDevicePerformanceRating)\
    F(Ref<DeviceLevel>, deviceLevel, setDeviceLevel)                                \
    F(int32_t, memstatsSampleInterval, setMemstatsSampleInterval)                   \
    F(Ref<Dictionary>, caEmitterLayerDefinitions, setCaEmitterLayerDefinitions)     \
    /* content locations */                                                         \
    F(String, appName, setAppName)                                                  \
    F(String, appForumUrl, setAppForumUrl)                                          \
    F(String, helpUrl, setHelpUrl)                                                  \
    F(String, avatarThumbnailPath, setAvatarThumbnailPath)                          \
    F(String, iapUrl, setIapUrl)                                                    \
    F(String, baseUrl, setBaseUrl)                                                  \
    F(String, serverImagePathRoot, setServerImagePathRoot)                          \
    F(String, manifestUrl, setManifestUrl)                                          \
    F(String, defaultImagePath, setDefaultImagePath)                                \
    F(String, defaultSoundPath, setDefaultSoundPath)                                \
    F(String, defaultPackagePath, setDefaultPackagePath)                            \
    F(String, defaultBundlePath, setDefaultBundlePath)                              \
    F(String, defaultParticleTextureImagePath, setDefaultParticleTextureImagePath)  \
    F(String, hudImagePath, setHudImagePath)                                        \
    F(String, uiKitImagePath, setUiKitImagePath)                                    \
    F(String, particlePath, setParticlePath)                                        \
    F(String, particleModelPath, setParticleModelPath)                              \
    F(String, frameAnimationsImagePath, setFrameAnimationsImagePath)                \
    F(Mutable<Dictionary>, uiImagePaths, setUiImagePaths)                           \
    F(Mutable<Dictionary>, soundEffectNames, setSoundEffectNames)                   \
    /* time-outs, retries and intervals */                                          \
    F(int32_t, loginTimeout, setLoginTimeout)                                       \
    F(int32_t, activeTimeout, setActiveTimeout)                                     \
    F(int32_t, minTimeoutLoginDelay, setMinTimeoutLoginDelay)                       \
    F(int32_t, maxTimeoutLoginDelay, setMaxTimeoutLoginDelay)                       \
    F(int32_t, timeoutLoginDelayMultiplier, setTimeoutLoginDelayMultiplier)         \
    F(int32_t, connectionErrorRetryInterval, setConnectionErrorRetryInterval)       \
    F(int32_t, downloadRetrySeconds, setDownloadRetrySeconds)                       \
    F(int32_t, retryCachedTransactionInitialBackOff, setRetryCachedTransactionInitialBackOff)\
    F(int32_t, androidMaxCachedTransactionRetrials, setAndroidMaxCachedTransactionRetrials)\
    F(int32_t, setDeviceTokenDelay, setSetDeviceTokenDelay)                         \
    F(double, loadPendingDownloadsInterval, setLoadPendingDownloadsInterval)        \
    F(double, storeTransactionRetryInterval, setStoreTransactionRetryInterval)      \
    F(float, hideSplashScreenDelay, setHideSplashScreenDelay)                       \
    /* advertising, cross-promotion and tracking */                                 \
    F(int32_t, adRefreshSeconds, setAdRefreshSeconds)                               \
    F(float, adEngagementCallTimeoutInSeconds, setAdEngagementCallTimeoutInSeconds) \
    F(int32_t, crossPromoteInterval, setCrossPromoteInterval)                       \
    F(int32_t, tavrelMenuImpressionsTrackingCount, setTavrelMenuImpressionsTrackingCount)\
    F(bool, impressionTrackingDisabled, setImpressionTrackingDisabled)              \
    F(bool, xpromoStarEnabled, setXpromoStarEnabled)                                \
    F(int32_t, xpromoStarGateMinLevel, setXpromoStarGateMinLevel)                   \
    F(bool, energyCrossPromotionEnabled, setEnergyCrossPromotionEnabled)            \
    F(int32_t, energyCrossPromotionMinLevel, setEnergyCrossPromotionMinLevel)       \
    F(String, googleAnalyticsAccountId, setGoogleAnalyticsAccountId)                \
    F(String, googleAnalyticsTrackingPrefix, setGoogleAnalyticsTrackingPrefix)      \
    F(Ref<Dictionary>, thirdPartyConstants, setThirdPartyConstants)                 \
    F(Ref<Dictionary>, trackingPreference, setTrackingPreference)                   \
    F(Ref<Dictionary>, surveyData, setSurveyData)                                   \
    /* store and economy */                                                         \
    F(int32_t, saleEndTime, setSaleEndTime)                                         \
    F(int32_t, socialPointsItemId, setSocialPointsItemId)                           \
    F(int32_t, favorUpSellProductCount, setFavorUpSellProductCount)                 \
    F(int32_t, favorUpSellSkipCount, setFavorUpSellSkipCount)                       \
    F(Mutable<Dictionary>, appleStoreProducts, setAppleStoreProducts)               \
    F(Mutable<Dictionary>, appleStoreGemProducts, setAppleStoreGemProducts)         \
    F(Mutable<Dictionary>, appleStoreProductDiscounts, setAppleStoreProductDiscounts)\
    /* facebook and game center */                                                  \
    F(bool, isFacebookEnabled, setIsFacebookEnabled)                                \
    F(bool, allowFacebookInvite, setAllowFacebookInvite)                            \
    F(bool, facebookFeedEnabled, setFacebookFeedEnabled)                            \
    F(String, fbApiKey, setFbApiKey)                                                \
    F(String, fbConnectProxy, setFbConnectProxy)                                    \
    F(String, fbPermissions, setFbPermissions)                                      \
    F(int32_t, fbLevelMinLevel, setFbLevelMinLevel)                                 \
    F(String, fbLevelAttachment, setFbLevelAttachment)                              \
    F(String, fbLevelLinks, setFbLevelLinks)                                        \
    F(String, fbLevelPrompt, setFbLevelPrompt)                                      \
    F(int32_t, fbTimeLimitPerRequest, setFbTimeLimitPerRequest)                     \
    F(int32_t, facebookMaximumRequests, setFacebookMaximumRequests)                 \
    F(int32_t, fbMaxBatchRequests, setFbMaxBatchRequests)                           \
    F(bool, fbDeleteNotifications, setFbDeleteNotifications)                        \
    F(String, fbShareAttachment, setFbShareAttachment)                              \
    F(Ref<Dictionary>, fbShareWordPlayedDialog, setFbShareWordPlayedDialog)         \
    F(Ref<Dictionary>, fbWinBragDialog, setFbWinBragDialog)                         \
    F(bool, canUseGameCenter, setCanUseGameCenter)                                  \
    /* notifications */                                                             \
    F(Ref<Dictionary>, flexiblePNSurfacingTimes, setFlexiblePNSurfacingTimes)       \
    F(bool, localNotificationTracking, setLocalNotificationTracking)                \
    F(int32_t, localNotificationFireDateIntervalInSeconds, setLocalNotificationFireDateIntervalInSeconds)\
    /* other platforms and logging */                                               \
    F(int32_t, androidLowEndMemoryThreshold, setAndroidLowEndMemoryThreshold)       \
    F(int32_t, androidExceptionCrashRate, setAndroidExceptionCrashRate)             \
    F(bool, disableLogOfflineCache, setDisableLogOfflineCache)                      \
    F(int32_t, maxOfflineLogFiles, setMaxOfflineLogFiles)                           

// The stored fields; AppConstantsBase adds the getters that supply defaults.
class AppConstantsBaseFields : public ModelObject {
    DECLARE_MODEL(AppConstantsBaseFields, ModelObject, APP_CONSTANTS_BASE_FIELDS)
};

class AppConstantsBase : public AppConstantsBaseFields {
    DECLARE_CLASS(AppConstantsBase, AppConstantsBaseFields)
public:
    // An unset (zero) value answers the default; any other value, negative ones
    // included, answers itself.
    int32_t performanceControllerFloor() const override;    // 20
    int32_t performanceControllerCeiling() const override;  // 25
    int32_t performanceStatsSamples() const override;       // 30
    float cameraSlope() const override;                     // 0.495
    float textureAtlasFragmentationLimit() const override;  // 50.0
    // The stored value when it lies in (0, 1]; 1.0 otherwise.
    float cursor3dEaseInSpeed() const override;
};
