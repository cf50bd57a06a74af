#include "base/Q7Log/Q7CrashReporter.h"

#include <cerrno>
#include <string>

#include "base/PAL/Device.h"
#include "base/PAL/StringUtilPal.h"
#include "base/Q7Log/HttpPostHelper.h"
#include "base/platform/crash/CrashHandler.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/UserDefaults.h"

DEFINE_CLASS(Q7CrashReporter)

namespace {

constexpr const char* kUserIdKey = "Q7CrashReport_userid";
constexpr const char* kLocaleKey = "Q7CrashReport_locale";
constexpr const char* kLevelKey = "Q7CrashReport_level";
constexpr const char* kCurrentViewControllerKey = "Q7CrashReport_currentViewController";
constexpr const char* kDeviceOrientationKey = "Q7CrashReport_deviceOrientation";
constexpr const char* kMetadataKey = "Q7CrashReport_metadata";
constexpr const char* kServerDebugDataKey = "Q7CrashReport_serverDebugData";

struct CrashDeployment {
    String productionHost;
    String developmentHost;
    String hostOverride;
    String applicationName;
    String bundleIdentifier;
};
CrashDeployment& crashDeployment() {
    static CrashDeployment d;
    return d;
}

// Stored and written to disk at once, so a crash right after the change still finds it.
// Most updates repeat what is stored, and those cost no write.
void storeCrashContext(const Value& value, const char* key) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    if (defaults->objectForKey(key) == value) return;
    defaults->setObject(value, key);
    defaults->synchronize();
}

int32_t postCrashForm(const String& url, const std::vector<CrashReportSender::Field>& fields) {
    std::string body;
    for (const CrashReportSender::Field& field : fields) {
        if (!body.empty()) body += '&';
        body += StringUtilPal::urlEncode(field.first).view();
        body += '=';
        body += StringUtilPal::urlEncode(field.second.isNil() ? String("") : field.second).view();
    }
    log4cpp::HttpPostHelperIOS poster;
    return poster.postForStatus(url.str().c_str(), body.data(), static_cast<int32_t>(body.size()), "application/x-www-form-urlencoded");
}

String descriptionOrEmpty(const Ref<Dictionary>& dictionary) {
    return dictionary && dictionary->count() > 0 ? dictionary->description() : String("");
}

}  // namespace

Q7CrashReporter::Q7CrashReporter() {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    userId_ = defaults->integerForKey(kUserIdKey);
    locale_ = defaults->stringForKey(kLocaleKey);
    level_ = defaults->integerForKey(kLevelKey);
    currentViewController_ = defaults->stringForKey(kCurrentViewControllerKey);
    deviceOrientation_ = defaults->integerForKey(kDeviceOrientationKey);
    metadata_ = defaults->dictionaryForKey(kMetadataKey);
    serverDebugData_ = defaults->dictionaryForKey(kServerDebugDataKey);
}

void Q7CrashReporter::setDeployment(const String& productionHost, const String& developmentHost, const String& applicationName,
                                    const String& bundleIdentifier) {
    CrashDeployment& d = crashDeployment();
    d.productionHost = productionHost;
    d.developmentHost = developmentHost;
    d.applicationName = applicationName;
    d.bundleIdentifier = bundleIdentifier;
}

void Q7CrashReporter::setSubmissionHostOverride(const String& host) { crashDeployment().hostOverride = host; }

void Q7CrashReporter::startReporterInProd(bool production) {
    Q7CrashReporter& reporter = instance();
    reporter.isProd_ = production;
    CrashHandler::install(CrashReportSender::pendingReportsFolder().view());
    std::vector<PendingCrashReport> pending = CrashReportSender::instance().pendingReports();
    if (!pending.empty()) {
        NotificationCenter::defaultCenter().post(kCrashedInLastSessionNotification, Value(),
                                                 Dictionary::with({{"type", pending.back().signalName()}}));
    }
    RunLoop::main().perform(&reporter, [] { instance().configureCrashReportSender(); }, kSenderDelaySeconds);
}

void Q7CrashReporter::setUserId(int32_t userId) { storeCrashContext(Value(static_cast<long long>(userId)), kUserIdKey); }
void Q7CrashReporter::setLocale(const String& localeIdentifier) { storeCrashContext(Value(localeIdentifier), kLocaleKey); }
void Q7CrashReporter::setLevel(int64_t level) { storeCrashContext(Value(static_cast<long long>(level)), kLevelKey); }
void Q7CrashReporter::setCurrentViewController(const String& className) {
    storeCrashContext(Value(className), kCurrentViewControllerKey);
}
void Q7CrashReporter::setDeviceOrientation(int64_t orientation) {
    storeCrashContext(Value(static_cast<long long>(orientation)), kDeviceOrientationKey);
}
void Q7CrashReporter::setServerDebugData(const Ref<Dictionary>& data) { storeCrashContext(Value(data), kServerDebugDataKey); }

void Q7CrashReporter::setMetadataValue(const Value& value, const String& key) {
    Ref<Dictionary> stored = UserDefaults::standardUserDefaults()->dictionaryForKey(kMetadataKey);
    Ref<Dictionary> metadata = stored ? stored->mutableCopy() : Dictionary::mutableDictionary();
    if (value.isNil()) metadata->removeObjectForKey(key);
    else metadata->setObject(value, key);
    storeCrashContext(Value(metadata), kMetadataKey);
}

String Q7CrashReporter::orientationText(int64_t orientation) {
    static constexpr const char* kTexts[] = {"", "portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight", "faceUp", "faceDown"};
    return orientation >= 0 && orientation <= 6 ? String(kTexts[orientation]) : String("unkown");
}

String Q7CrashReporter::_getSubmissionURL() const {
    const CrashDeployment& d = crashDeployment();
    const String& host = !d.hostOverride.isEmpty() ? d.hostOverride : (isProd_ ? d.productionHost : d.developmentHost);
    return host.isEmpty() ? String() : format("%@%s", host, kSubmissionPath);
}

void Q7CrashReporter::configureCrashReportSender() {
    const CrashDeployment& d = crashDeployment();
    CrashReportSender& sender = CrashReportSender::instance();
    sender.setPoster(postCrashForm);
    sender.setApplicationFields(d.applicationName, d.bundleIdentifier, Device::systemVersion(), Device::machine());
    sender.setDelegate(Ref<Object>(this));
    sender.setSubmissionURL(_getSubmissionURL());
    sender.setAutoSubmitCrashReport(true);
}

String Q7CrashReporter::crashReportUserID() { return userId_ == 0 ? String("") : format("%ld", static_cast<long>(userId_)); }
String Q7CrashReporter::crashReportDescription() { return descriptionOrEmpty(metadata_); }
String Q7CrashReporter::crashReportCurrentViewController() { return currentViewController_.isNil() ? String("") : currentViewController_; }
String Q7CrashReporter::crashReportLocale() { return locale_.isNil() ? String("") : locale_; }
String Q7CrashReporter::crashReportServerDebugData() { return descriptionOrEmpty(serverDebugData_); }
