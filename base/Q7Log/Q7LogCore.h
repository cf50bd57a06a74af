#pragma once
// The one way analytics records leave the game. The log core sets up log4cpp (the root
// category, the network appender with its layout, the schema category), chooses the log
// collector for the environment, keeps the track ids that identify device, build and
// player in every record, registers the trackers by category and announces each one's
// keys in a schema record, turns a tracker's values into a serialized LogMessageV2,
// applies the server's tracking preference as category priorities and keeps unsent
// records in files while the game is in the background and when it quits; the files are
// sent when it returns and after the next start. Main thread only; the network work runs
// on the appender's threads, and the files saved before a start are sent from a thread of
// their own.

#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/Q7Log/Q7LogTracker.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/Singleton.h"

namespace log4cpp {
class Category;
class Q7Appender;
}  // namespace log4cpp

class Q7LogCore : public Object {
    DECLARE_CLASS(Q7LogCore, Object)
    DECLARE_SINGLETON(Q7LogCore)
public:
    static constexpr const char* kSchemaCategory = "com.tavrel.sys.schema";
    static constexpr const char* kNetworkAppenderName = "network";
    static constexpr const char* kCollectorPort = "3091";
    static constexpr const char* kLogPrefKey = "logPref";
    static constexpr const char* kOfflineDirectoryName = "cached_client_logs";
    static constexpr int32_t kTestEnvironment = 1;
    static constexpr int32_t kProductionEnvironment = 2;

    Q7LogCore();
    // Detaches the appender (posting stops) and leaves the categories it changed following
    // the root again; only tests let the core go.
    ~Q7LogCore() override;

    // ---- deployment ----
    // Scheme and host of the collectors ("https://host"); the port is added.
    static void setCollectionHosts(const String& production, const String& test);
    // A full collector URL used in place of the environment's, once one is chosen.
    static void setCollectionUrlOverride(const String& url);

    // ---- class operations ----
    static void setupWithEnvironment(int32_t environment);
    static void refreshTrackId();
    static void registerTracker(const Ref<Q7LogTracker>& tracker, const String& category);
    // A new, unsent record of the category's tracker; nil when none is registered.
    static Ref<Q7LogTrackData> trackDatawithCategory(const String& category);
    template <class T>
    static Ref<T> trackDatawithCategory(const String& category) {
        return cast<T>(trackDatawithCategory(category));
    }
    // Nil reapplies the preference saved by the last call.
    static void setupWithLogPreference(const Ref<Dictionary>& preference);
    static std::string serializedMessage(const std::vector<String>& values, const String& schemaMd5, bool extended);
    static String sanitizeValue(const String& value);
    static void loginCompleteCallback();

    // ---- instance ----
    void setLogEnv(int32_t environment);
    void refreshCurrentTrackId();
    void applyLogPreference(const Ref<Dictionary>& preference);
    void onUIApplicationWillEnterForegroundNotification();
    void onUIApplicationDidEnterBackgroundNotification();
    // The files an earlier run saved are sent, without holding up the start.
    void onUIApplicationDidFinishLaunchingNotification();
    // Nothing is posted from now on, and what is queued is saved to a file and leaves the
    // queue: a second quit saves only what was queued since.
    void onUIApplicationWillTerminateNotification();

    int32_t logEnv() const { return logEnv_; }
    log4cpp::Q7Appender* networkAppender() const { return networkAppender_; }
    const std::vector<String>& standardTrackIdKeys() const { return standardTrackIdKeys_; }
    const std::vector<String>& extendedTrackIdKeys() const { return extendedTrackIdKeys_; }
    const String& standardTrackId() const { return standardTrackId_; }
    const String& extendedTrackId() const { return extendedTrackId_; }
    const String& hostName() const { return hostName_; }
    const Ref<Dictionary>& logPref() const { return logPref_; }
    Ref<Q7LogTracker> trackerForCategory(const String& category) const;
    // The category's schema digest and extended-id flag, kept at registration.
    String schemaMd5ForCategory(const String& category) const;
    bool usesExtendedTrackIdForCategory(const String& category) const;
    // Where offline log files are kept.
    static String offlineDirectory();

private:
    struct CategoryInfo {
        String schemaMd5;
        bool extended = false;
    };
    // The priority a preference entry asks for: its "priority", nil or negative as 0,
    // outside the nine levels the nearest.
    static int priorityOf(const Value& entry);
    static void setCategoryPriority(log4cpp::Category& category, int priority);
    void logSchemaRecord(const std::vector<String>& keys, const String& schemaMd5);
    // The queue to an offline file, within the server's limits; `take` moves the records
    // out of the queue.
    void saveQueue(bool take);
    bool writeOfflineFile(const std::string& bytes);
    void joinResend();

    int32_t logEnv_ = 0;
    log4cpp::Q7Appender* networkAppender_ = nullptr;  // owned by the root category
    std::vector<String> standardTrackIdKeys_;
    std::vector<String> extendedTrackIdKeys_;
    String standardTrackId_;
    String extendedTrackId_;
    String hostName_;
    Ref<Dictionary> logPref_;
    std::map<std::string, Ref<Q7LogTracker>> trackerInstanceMap_;
    std::map<std::string, CategoryInfo> categoryInfo_;
    ObserverToken foregroundObserver_;
    ObserverToken backgroundObserver_;
    ObserverToken launchObserver_;
    ObserverToken terminateObserver_;
    std::thread resendThread_;
};
