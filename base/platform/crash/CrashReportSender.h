#pragma once
// Sends the crash reports the crash handler left behind in earlier runs. Once automatic
// submission is on, every pending report is posted to the submission URL in the
// background with the application's fields and the delegate's answers; an answer of 2xx
// removes the report, anything else (or no answer) keeps it for the next start. The
// HTTP post itself is supplied by the layer that owns the HTTP client.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "base/platform/crash/PendingCrashReport.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/Singleton.h"

// Asked on the main thread, once per submission, for the fields every report carries.
class CrashReportSenderDelegate {
public:
    virtual String crashReportUserID() = 0;
    virtual String crashReportContact() = 0;
    virtual String crashReportDescription() = 0;
    virtual int64_t crashReportLevel() = 0;
    virtual String crashReportCurrentViewController() = 0;
    virtual String crashReportLocale() = 0;
    virtual String crashReportDeviceOrientation() = 0;
    virtual String crashReportServerDebugData() = 0;
    // Around each submission, on the main thread.
    virtual void connectionOpened() = 0;
    virtual void connectionClosed() = 0;

protected:
    ~CrashReportSenderDelegate() = default;
};

class CrashReportSender : public Object {
    DECLARE_CLASS(CrashReportSender, Object)
    DECLARE_SINGLETON(CrashReportSender)
public:
    using Field = std::pair<String, String>;
    // Posts the fields as one form to the URL; answers the HTTP status, or -1 when no answer came.
    using Poster = std::function<int32_t(const String& url, const std::vector<Field>& fields)>;
    static constexpr const char* kSenderVersion = "1.0";

    // "CrashReports" in the data folder: where the crash handler writes.
    static String pendingReportsFolder();

    // The reports of the folder, oldest first; files that are not reports are removed.
    std::vector<PendingCrashReport> pendingReports() const;

    void setPoster(Poster poster) { poster_ = std::move(poster); }
    // The object must also be a CrashReportSenderDelegate; anything else is refused.
    void setDelegate(const Ref<Object>& delegate);
    void setSubmissionURL(const String& url) { submissionURL_ = url; }
    // "applicationname", "bundleidentifier", "systemversion" and "platform".
    void setApplicationFields(const String& name, const String& bundleIdentifier, const String& systemVersion, const String& platform);
    // Turning it on submits what is pending now. Main thread only.
    void setAutoSubmitCrashReport(bool on);
    bool autoSubmitCrashReport() const { return autoSubmit_; }

    // Until every submission started so far has ended; for tests and shutdown.
    void waitUntilSubmitted() { queue_->waitUntilAllOperationsAreFinished(); }

private:
    CrashReportSender() = default;
    void submitPendingReports();

    Poster poster_;
    Ref<Object> delegate_;
    String submissionURL_;
    std::vector<Field> applicationFields_;
    bool autoSubmit_ = false;
    // The game never waits for a report: game time runs on meanwhile.
    Ref<OperationQueue> queue_ = [] {
        Ref<OperationQueue> queue = make<OperationQueue>(1);
        queue->setHoldsGameTime(false);
        return queue;
    }();
};
