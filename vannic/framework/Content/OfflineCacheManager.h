#pragma once
// The offline cache: the game's system data (the definitions and constants of the log-in
// answer) kept on disk, so that the next start fills the game context before the first
// server call and the server can answer with patches against it. Files, in the caches
// directory, named per environment ("systemData", "systemData_qa", "systemData_local"):
//   systemData       one JSON object of the cached game-data keys, written whole, merged
//                    or patched from every answer that carries system data
//   systemData.md5   its MD5 as 32 lower-case hexadecimal digits; written after the data,
//                    so a torn write shows as a different digest at the next start
//   userData(.md5)   the player's state with a salted digest record: the change events
//                    recorded and those sent but not yet acknowledged, and the player
//                    record, written whenever an event is recorded (before the action shows
//                    done) and after events are acknowledged; read back at the first log-in
//   userData.next.md5  the digest of a write under way: a write cut off between the digest
//                    and the data leaves one of the two digests matching the data
// The remembered version and patch id live in the user defaults. File work runs on two
// serial queues; results come back to the main thread.
//
// Notifications (object: the manager):
//   "offlineSystemDataLoadedNotification"  user information: the loaded system data, or none
//   "offlineUserDataLoadedNotification"    user information: the loaded user data, or none

#include <mutex>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class Data;
class Dictionary;
class OperationQueue;
class Set;

class OfflineCacheManager : public Object {
    DECLARE_CLASS(OfflineCacheManager, Object)
    DECLARE_SINGLETON(OfflineCacheManager)
public:
    // Chooses the file names by environment and starts observing
    // "gameDataReceivedNotification".
    OfflineCacheManager();
    // Queued work that has not started is dropped.
    ~OfflineCacheManager() override;

    static String digestPathFromPath(const String& path);
    // writeDigestWithData:verification:at:. The MD5 text of the bytes, or with
    // verification a salted record of it (JSON), written atomically next to the data file.
    static bool writeDigestWithData(const Data* data, bool verification, const String& dataFilePath);
    // readDigestOfDataFilePath:needVerification:. Nil when there is none or the record
    // does not verify with this device's salt.
    static String readDigestOfDataFilePath(const String& dataFilePath, bool needVerification);
    // The salt of the user-data digest: the API client's vendor identifier when there is
    // one, else the device's random identifier.
    static String offlineCacheSalt();

    String offlineCacheVersion() const { return "1"; }
    bool hasCachedSystemData() const;
    bool hasCachedUserData() const;
    // The remembered version when the file exists and the version is not empty, else nil.
    String cachedSystemDataVersion() const;
    // The remembered patch id when the file exists and it is not empty, else "".
    String cachedSystemDataPatchId() const;
    // The file's bytes when they match their digest; a missing or different digest is
    // recorded as an error and the file deleted.
    Ref<Data> cachedSystemData();
    // The user data matching its digest or the digest of a write cut off; else the file is
    // deleted, naming it in the log.
    Ref<Data> cachedUserData();
    // Once a process, before the first log-in: the change events the last run kept go back
    // in front of the context's lists (the log-in carries them, the server drops the
    // versions it holds), and from then on both lists are kept on disk.
    void keepChangeEvents();

    // At log-in: checks the cache format and the system-data file.
    void synchronize();
    void loadSystemDataCache();
    void loadSystemDataCacheInBackground();
    void sendSystemDataCacheLoadedNotification(const Ref<Dictionary>& systemData);
    void loadUserDataCache();
    void loadUserDataCacheInBackground();
    void sendUserDataCacheLoadedNotification(const Ref<Dictionary>& userData);

    void onGameDataReceivedNotification(const Notification& notification);
    // cacheSystemData:withSystemDataInfo:. "gameData", "systemDataPatchId" and
    // "oldSystemDataPatchId" of one answer, with its bytes.
    void cacheSystemData(const Ref<Data>& jsonData, const Ref<Dictionary>& systemDataInfo);
    void cacheSystemDataInBackground(const Ref<Dictionary>& info);
    // cacheUserData:. Writes the game context's user-data keys; with wait, replaces any
    // queued write and returns once written.
    void cacheUserData(bool wait = false);
    void cacheUserDataInBackground(const Ref<Data>& bytes);

    // syncSystemDataVersion:withSystemDataPatchId:. A patch id is never kept without a
    // version.
    void syncSystemDataVersion(const String& version, const String& patchId);
    void deleteOfflineCache();
    // Remove the data file; its digest file stays.
    void deleteUserCache();
    void deleteSystemDataCache();
    // Returns once both queues are empty.
    void waitUntilCacheFinished();

    // The first error not yet reported wins; any error marks the cache corrupted.
    void setLastError(const String& text);
    // Reports the pending error as the counter "offlineCacheError" (five per run at most).
    void trackError();

    const String& cachePathForUserData() const { return cachePathForUserData_; }
    const String& cachePathForSystemData() const { return cachePathForSystemData_; }
    OperationQueue& systemDataQueue() const { return *systemDataQueue_; }
    OperationQueue& userDataQueue() const { return *userDataQueue_; }
    String systemDataVersion() const;
    void setSystemDataVersion(const String& version);
    String systemDataPatchId() const;
    void setSystemDataPatchId(const String& patchId);
    bool systemDataCorrupted() const;
    void setSystemDataCorrupted(bool corrupted);
    String lastError() const;
    int32_t trackedErrorCount() const { return trackedErrorCount_; }
    void setTrackedErrorCount(int32_t count) { trackedErrorCount_ = count; }
    bool userCacheEnabled() const { return userCacheEnabled_; }
    void setUserCacheEnabled(bool enabled) { userCacheEnabled_ = enabled; }
    bool userReadyForCaching() const { return userReadyForCaching_; }
    void setUserReadyForCaching(bool ready) { userReadyForCaching_ = ready; }

private:
    // Where the digest of a write under way is named from (its ".md5").
    String nextDataPath() const;
    void postOnMainThread(const String& name, const Ref<Dictionary>& userInfo);

    String cachePathForUserData_;
    String cachePathForSystemData_;
    Ref<OperationQueue> systemDataQueue_;
    Ref<OperationQueue> userDataQueue_;
    // Written on the system-data queue and read on the main thread.
    mutable std::mutex stateMutex_;
    String systemDataVersion_;
    String systemDataPatchId_;
    bool systemDataCorrupted_ = false;
    String lastError_;
    int32_t trackedErrorCount_ = 0;
    bool userCacheEnabled_ = false;
    bool userReadyForCaching_ = false;
    bool changeEventsKept_ = false;
    // The cached system-data keys and their entry paths ("gameData.<key>"), taken once
    // on the main thread before the first answer is queued.
    Ref<Set> cachedKeys_;
    Ref<Array> entryPaths_;
};
