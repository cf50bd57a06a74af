#pragma once
// The root of the game context, the one object that holds everything the game server
// sends. Every answer's game data is applied key by key: a key names a field, and its
// value replaces the held value or, when "[patchedKeys]" marks it, patches it. After each
// update the context posts which keys changed. Main thread only.
//
// Notifications (object: the context):
//   "gameContextWillBeUpdatedNotification"  "receivedKeys": every key of the update
//   "gameContextUpdatedNotification"        "updatedKeys": the keys applied since the last one
//   "offlineSystemDataApplied"              after every "offlineSystemDataLoadedNotification"
//   "clientServerMarkersChangedNotification" (no object) when the marker switch flips

#include <cstdint>
#include <vector>

#include "base/PAL/ModelObject.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Shell/ShellModel.h"

class Array;
class Bundle;
class Dictionary;
class Set;

#define ROOT_GAME_CONTEXT_FIELDS(F, G, S, A)                                       \
    F(Mutable<Dictionary>, ads, setAds)                                            \
    F(Mutable<Dictionary>, storeProductInfos, setStoreProductInfos)                \
    F(Mutable<Dictionary>, storeProductIdsPerType, setStoreProductIdsPerType)      \
    S(Mutable<Array>, allAppleStoreProductIds, setAllAppleStoreProductIds)         \
    S(Mutable<Array>, allAndroidStoreProductIds, setAllAndroidStoreProductIds)     \
    F(Mutable<Dictionary>, appleStoreGemProductInfo, setAppleStoreGemProductInfo)  \
    F(Mutable<Dictionary>, appleStoreProductInfo, setAppleStoreProductInfo)        \
    F(Mutable<Dictionary>, appleStoreProductDisplay, setAppleStoreProductDisplay)  \
    F(Mutable<Dictionary>, appleStoreProductSaleDisplay, setAppleStoreProductSaleDisplay) \
    F(String, cdnVersion, setCdnVersion)                                           \
    F(String, contentCdnVersion, setContentCdnVersion)                             \
    S(Mutable<Dictionary>, contentPackages, setContentPackages)                    \
    F(Mutable<Dictionary>, filesToDownload, setFilesToDownload)                    \
    S(Mutable<Array>, mandatoryNotices, setMandatoryNotices)                       \
    F(Mutable<Dictionary>, news, setNews)                                          \
    F(Ref<Dictionary>, session, setSession)                                        \
    F(Mutable<Array>, surveyIds, setSurveyIds)                                     \
    F(String, systemDataVersion, setSystemDataVersion)                             \
    F(String, systemDataPatchId, setSystemDataPatchId)                             \
    F(Mutable<Dictionary>, multiDeviceStrings, setMultiDeviceStrings)              \
    F(Mutable<Dictionary>, serverLocalizedStrings, setServerLocalizedStrings)      \
    F(Mutable<Dictionary>, timestamps, setTimestamps)                              \
    F(int32_t, isHighEndDevice, setIsHighEndDevice)                                \
    F(Mutable<Dictionary>, appStrings, setAppStrings)

class RootGameContext : public ModelObject {
    DECLARE_SHELL_MODEL(RootGameContext, ModelObject, ROOT_GAME_CONTEXT_FIELDS)
    DECLARE_SINGLETON(RootGameContext)
public:
    RootGameContext();
    ~RootGameContext() override;

    // The shared context is made on first use as the class registered under the name
    // "GameContext". setGameContext replaces it (the replay tools swap their own in).
    static void setGameContext(const Ref<RootGameContext>& context);
    // "cached" and the key with its first letter upper-cased: "items" -> "cachedItems".
    static String cacheKeyForKey(const String& key);

    // ---- localisation ----
    // The language chosen in the debug settings; read only while C_SHOW_FPS is on.
    static void setDisplayLanguage(const String& languageCode);
    // The chosen language's folder of the main bundle while C_SHOW_FPS is on and a
    // language is chosen (nil when there is no such folder); else the main bundle. The
    // PAL's string helpers take their texts from it once a context exists.
    static Ref<Bundle> currentBundle();
    // Begins with "S_".
    static bool isLocalizationKey(const String& text);
    // The server's appStrings text of the key, else the bundle's. A key the bundle does
    // not know is also looked up in appStrings without its prefix up to "S_".
    static String getLocalizedString(const String& key);
    static bool shouldShowClientServerStringMarkers();
    static void toggleShowClientServerStringMarkers();

    // ---- updates ----
    // Applies the game data now, or holds it back while the context is locked.
    void update(const Ref<Dictionary>& gameData);
    // Applies the game data now (see the file comment).
    void updateValues(const Ref<Dictionary>& gameData);
    // Whether the game data can be applied to the system data held: a system-data patch
    // (both "oldSystemDataPatchId" and "systemDataPatchId" non-empty) follows only when
    // its old id is the patch id held, counting updates held back by the lock.
    bool followsHeldSystemData(const Dictionary* gameData) const;
    // update() when the game data follows the held system data; otherwise nothing at all
    // is applied or held back, and NO.
    bool updateIfFollowsHeldSystemData(const Ref<Dictionary>& gameData);

    // One value: "[empty]" clears the field and forgets its timestamp, null clears it and
    // records the timestamp, nil changes nothing; otherwise the (patched or cast) value is
    // set through the field's setter. YES when the key counts as updated.
    bool applyValue(const Value& value, bool isPatch, const String& key);
    // Brings a whole value to the field's declared kind; NO when the key names no field.
    bool castValue(Value& value, const String& key) const;
    Value patchArrayWithValue(const Value& patch, const String& key) const;
    Value patchDictionaryWithValue(const Value& patch, const String& key) const;
    Value patchObjectWithValue(const Value& patch, const String& key);
    // Called after every update with the keys it applied, before the notification.
    virtual void postUpdate(const Ref<Set>& updatedKeys) {}
    void sendUpdateNotification();
    // While paused, updates still apply and their keys gather; resuming posts them at once.
    void pauseNotification() { isNotificationPaused_ = true; }
    void resumeNotification();
    bool isNotificationPaused() const { return isNotificationPaused_; }
    // While locked, updates are held back in arrival order; unlocking applies each in turn.
    void lockForUpdate() { isLockedForUpdate_ = true; }
    void unlockForUpdate();
    bool isLockedForUpdate() const { return isLockedForUpdate_; }

    // ---- timestamps and clocks ----
    void updateTimestampForKey(const String& key);
    void removeTimestampForKey(const String& key);
    // YES when the key's timestamp is less than timeout seconds old.
    bool isKeyValid(const String& key, int64_t timeout);
    void updateLoginTime();
    void updateAdsTime();
    // Application seconds since then; a time never recorded counts as one day ago.
    double secondsSinceLastLogin();
    double secondsSinceLastGetAds();
    // A diagnostic counter; nothing is recorded at this level.
    virtual void trackKey(const String& key, const String& value) {}

    // ---- the offline cache ----
    Value cachedValueForKey(const String& key) const;
    void setCachedValue(const Value& value, const String& key);
    virtual Ref<Array> noncachedSystemDataKeys() const;
    virtual Ref<Array> cachedUserDataKeys() const;
    // Every writable field of the context's class and its bases below ModelObject (most
    // derived first, in declaration order) in neither list above; made once.
    Ref<Array> cachedSystemDataKeys() const;
    void onOfflineSystemDataLoadedNotification(const Notification& notification);

    // ---- the device identifier ----
    // Kept in up to 100 named pasteboards so that it survives a reinstallation; the slot
    // this installation wrote is remembered under "q7pbid". Made once per context.
    String uuid();
    // Writes the identifier over every slot that holds a different one.
    void repairUUIDs();

protected:
    // The held value of a field of the context, or nil.
    Value fieldValue(const String& key) const;

private:
    String effectiveSystemDataPatchId() const;

    std::vector<Ref<Dictionary>> heldUpdates_;
    bool isLockedForUpdate_ = false;
    bool isNotificationPaused_ = false;
    Ref<Set> lastUpdatedKeys_;
    double lastLoginTime_ = 0;
    double lastGetAdsTime_ = 0;
    ObserverToken offlineDataObserver_;
    String uuid_;
};
