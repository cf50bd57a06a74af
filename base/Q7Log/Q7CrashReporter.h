#pragma once
// The game's context for crash reports and the glue between the crash handler, the
// report sender and that context. The context (player, locale, level, current screen,
// orientation, free metadata, server debug data) is stored in the user defaults at every
// change, so that it outlives a crash; the singleton reads it back once, when it is
// created at launch, and answers the sender from that copy. A report sent at launch
// therefore carries the context of the run that crashed. Main thread only.

#include <cstdint>

#include "base/platform/crash/CrashReportSender.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

class Q7CrashReporter : public Object, public CrashReportSenderDelegate {
    DECLARE_CLASS(Q7CrashReporter, Object)
    DECLARE_SINGLETON(Q7CrashReporter)
public:
    static constexpr const char* kSubmissionPath = "/crash.php";
    static constexpr double kSenderDelaySeconds = 3.0;
    static constexpr const char* kCrashedInLastSessionNotification = "CRASHED_IN_LAST_SESSION_NOTIFICATION";

    // ---- deployment ----
    // Scheme and host of the production and development collectors ("https://host"); the
    // path is added. The application's name and identifier go into every report.
    static void setDeployment(const String& productionHost, const String& developmentHost, const String& applicationName,
                              const String& bundleIdentifier);
    // A scheme and host used in place of the environment's, once one is chosen.
    static void setSubmissionHostOverride(const String& host);

    // ---- class operations ----
    // Installs the crash handler, announces a crash of the last run
    // (kCrashedInLastSessionNotification, "type": the signal's name) and configures the
    // sender kSenderDelaySeconds later on the main loop.
    static void startReporterInProd(bool production);
    // Each stores its value at once; the singleton's copy does not change.
    static void setUserId(int32_t userId);
    static void setLocale(const String& localeIdentifier);
    static void setLevel(int64_t level);
    static void setCurrentViewController(const String& className);
    static void setDeviceOrientation(int64_t orientation);
    // A nil value removes the key.
    static void setMetadataValue(const Value& value, const String& key);
    static void setServerDebugData(const Ref<Dictionary>& data);

    // The report text of an orientation code: "" for 0, "unkown" past 6.
    static String orientationText(int64_t orientation);

    String _getSubmissionURL() const;
    void configureCrashReportSender();

    // ---- the sender's questions, answered from the copy read at creation ----
    String crashReportUserID() override;
    String crashReportContact() override { return ""; }
    String crashReportDescription() override;
    int64_t crashReportLevel() override { return level_; }
    String crashReportCurrentViewController() override;
    String crashReportLocale() override;
    String crashReportDeviceOrientation() override { return orientationText(deviceOrientation_); }
    String crashReportServerDebugData() override;
    void connectionOpened() override {}
    void connectionClosed() override {}

    bool isProd() const { return isProd_; }
    int64_t userId() const { return userId_; }
    const String& locale() const { return locale_; }
    int64_t level() const { return level_; }
    const String& currentViewController() const { return currentViewController_; }
    int64_t deviceOrientation() const { return deviceOrientation_; }
    const Ref<Dictionary>& metadata() const { return metadata_; }
    const Ref<Dictionary>& serverDebugData() const { return serverDebugData_; }

private:
    Q7CrashReporter();

    bool isProd_ = false;
    int64_t userId_ = 0;
    String locale_;
    int64_t level_ = 0;
    String currentViewController_;
    int64_t deviceOrientation_ = 0;
    Ref<Dictionary> metadata_;
    Ref<Dictionary> serverDebugData_;
};
