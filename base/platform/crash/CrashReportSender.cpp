#include "base/platform/crash/CrashReportSender.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"

DEFINE_CLASS(CrashReportSender)

String CrashReportSender::pendingReportsFolder() { return Files::join(Files::userDataDirectory().view(), "CrashReports"); }

std::vector<PendingCrashReport> CrashReportSender::pendingReports() const {
    std::vector<PendingCrashReport> reports;
    const String folder = pendingReportsFolder();
    Ref<Array> names = Files::isDirectory(folder.view()) ? Files::contentsOfDirectory(folder.view()) : Ref<Array>();
    if (!names) return reports;
    for (const Value& entry : *names) {
        const String name = entry.string();
        const String path = Files::join(folder.view(), name.view());
        if (name.view().starts_with(".crash-")) {
            // The handler died while writing it.
            Files::removeItem(path.view());
            continue;
        }
        if (!name.view().ends_with(PendingCrashReport::kFileSuffix)) continue;
        if (std::optional<PendingCrashReport> report = PendingCrashReport::read(path.view())) {
            reports.push_back(*report);
        } else {
            LOG_DIAG("CrashReportSender: %@ is no crash report; removed", name);
            Files::removeItem(path.view());
        }
    }
    return reports;  // the names sort by time
}

void CrashReportSender::setDelegate(const Ref<Object>& delegate) {
    if (delegate && !dynamic_cast<CrashReportSenderDelegate*>(delegate.get())) {
        LOG_DIAG("CrashReportSender: %@ is no crash-report delegate; not set", Value(delegate));
        return;
    }
    delegate_ = delegate;
}

void CrashReportSender::setApplicationFields(const String& name, const String& bundleIdentifier, const String& systemVersion,
                                             const String& platform) {
    applicationFields_ = {{"applicationname", name}, {"bundleidentifier", bundleIdentifier}, {"systemversion", systemVersion},
                          {"platform", platform}, {"senderversion", kSenderVersion}};
}

void CrashReportSender::setAutoSubmitCrashReport(bool on) {
    const bool switchedOn = on && !autoSubmit_;
    autoSubmit_ = on;
    if (switchedOn) submitPendingReports();
}

void CrashReportSender::submitPendingReports() {
    std::vector<PendingCrashReport> reports = pendingReports();
    if (reports.empty()) return;
    if (!poster_ || submissionURL_.isEmpty()) {
        LOG_DIAG("CrashReportSender: no submission URL; %d crash reports kept", static_cast<int>(reports.size()));
        return;
    }
    std::vector<Field> fields = applicationFields_;
    auto* delegate = dynamic_cast<CrashReportSenderDelegate*>(delegate_.get());
    if (delegate) {
        fields.insert(fields.end(), {{"userid", delegate->crashReportUserID()},
                                     {"contact", delegate->crashReportContact()},
                                     {"description", delegate->crashReportDescription()},
                                     {"locale", delegate->crashReportLocale()},
                                     {"level", format("%lld", static_cast<long long>(delegate->crashReportLevel()))},
                                     {"currentViewController", delegate->crashReportCurrentViewController()},
                                     {"deviceOrientation", delegate->crashReportDeviceOrientation()},
                                     {"serverDebugData", delegate->crashReportServerDebugData()}});
        delegate->connectionOpened();
    }
    queue_->addOperation([poster = poster_, url = submissionURL_, fields = std::move(fields), reports = std::move(reports),
                          owner = Ref<Object>(delegate_)] {
        for (const PendingCrashReport& report : reports) {
            std::vector<Field> form = fields;
            form.emplace_back("crashlog", report.crashLog());
            const int32_t status = poster(url, form);
            if (status >= 200 && status <= 299) {
                Files::removeItem(report.path.view());
            } else {
                LOG_DIAG("CrashReportSender: the collector answered %d; %@ kept for the next start", status, report.path);
            }
        }
        if (owner) {
            RunLoop::main().perform([owner] {
                if (auto* d = dynamic_cast<CrashReportSenderDelegate*>(owner.get())) d->connectionClosed();
            });
        }
    });
}
