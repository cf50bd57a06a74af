#include "base/Q7Log/Q7LogCore.h"

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/PAL/StringUtilPal.h"
#include "base/Q7Log/LogCoreServices.h"
#include "base/Q7Log/LogFormat/LogItem.pb.h"
#include "base/Q7Log/LogPriority.h"
#include "base/Q7Log/Q7Appender.h"
#include "base/Q7Log/Q7Layout.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"

DEFINE_CLASS(Q7LogCore)

namespace {

struct Deployment {
    String productionHost;
    String testHost;
    String urlOverride;
};
Deployment& deployment() {
    static Deployment d;
    return d;
}

// The offline files are the only ones the resend posts; larger ones were not written here.
constexpr size_t kMaxOfflineFileLength = size_t{16} << 20;
constexpr int kOfflineNameTries = 16;

int32_t presentSecond() { return static_cast<int32_t>(Clock::current()->serverNow()); }

bool isDiagnosticLog(const log4cpp::Category& category) { return category.getName() == Log::kCategory; }

String joined(const std::vector<String>& values, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += values[i].view();
    }
    return String(out);
}

// Writes the bytes to a new file at `path`: the file appears whole or not at all, and an
// existing file is never replaced (EEXIST then).
int createFileExclusively(const String& directory, const String& path, const std::string& bytes) {
    std::string temporary = Files::join(directory.view(), ".cached_client_log_XXXXXX").str();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return errno;
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    int error = written == bytes.size() && ::fsync(fd) == 0 ? 0 : EIO;
    ::close(fd);
    if (!error && ::link(temporary.c_str(), path.c_str()) != 0) error = errno;
    ::unlink(temporary.c_str());
    return error;
}

// Whether the bytes are a group of log records as the appender writes them, every record and
// its message whole.
bool isLogGroup(const Data& bytes) {
    Q7Log::LogItemGroup group;
    if (!group.ParseFromArray(bytes.bytes(), static_cast<int>(bytes.length())) || group.serializedlogitems_size() == 0) return false;
    for (const std::string& record : group.serializedlogitems()) {
        Q7Log::LogItemV2 item;
        Q7Log::LogMessageV2 message;
        if (!item.ParseFromString(record) || !message.ParseFromString(item.serializedmessage())) return false;
    }
    return true;
}

// Posts each offline file of the directory, in the listing's order, and removes those that
// posted; empty, unreadable and failed files stay for the next time. A damaged file, which
// the collector would refuse at every start, is dropped once, naming it.
void resendOfflineFiles(log4cpp::HTTPAppender& appender, const String& directory) {
    Ref<Array> entries = Files::contentsOfDirectory(directory.view());
    if (!entries || entries->isEmpty()) return;
    std::vector<String> sent;
    for (const Value& entry : *entries) {
        const String path = Files::join(directory.view(), entry.string().view());
        Ref<Data> bytes = Files::readFile(path.view(), kMaxOfflineFileLength);
        if (!bytes || bytes->length() == 0) continue;
        if (!isLogGroup(*bytes)) {
            LOG_DIAG("Q7LogCore: the offline log file %@ is damaged; dropped", path);
            Files::removeItem(path.view());
            continue;
        }
        if (appender.postData(reinterpret_cast<const char*>(bytes->bytes()), static_cast<int32_t>(bytes->length())) == 0)
            sent.push_back(path);
    }
    for (const String& path : sent) Files::removeItem(path.view());
}

}  // namespace

// ---------------------------------------------------------------- set-up

Q7LogCore::Q7LogCore() {
    setCategoryPriority(log4cpp::Category::getRoot(), log4cpp::Priority::FATAL);
    setLogEnv(0);
    log4cpp::Category& schema = log4cpp::Category::getInstance(kSchemaCategory);
    setCategoryPriority(schema, log4cpp::Priority::INFO);
    categoryInfo_[kSchemaCategory] = CategoryInfo{};

    auto* appender = new log4cpp::Q7Appender(kNetworkAppenderName, "");
    appender->setLayout(new log4cpp::Q7Layout);
    networkAppender_ = appender;
    log4cpp::Category::getRoot().addAppender(appender);  // the root owns it from here

    standardTrackIdKeys_ = {"TimeStamp", "SchemaMd5", "DeviceIdMd5", "AppIndex", "ClientVersion",
                            "ClientPoints", "DeviceType", "UserId", "UserLevel", "IsPayer"};
    extendedTrackIdKeys_ = standardTrackIdKeys_;
    extendedTrackIdKeys_.insert(extendedTrackIdKeys_.end(), {"DeviceModel", "OSVersion", "Locale", "UserSource"});
    refreshCurrentTrackId();
    applyLogPreference(nullptr);

    NotificationCenter& center = NotificationCenter::defaultCenter();
    foregroundObserver_ = center.observe(Application::kWillEnterForegroundNotification, nullptr,
                                         [this](const Notification&) { onUIApplicationWillEnterForegroundNotification(); });
    backgroundObserver_ = center.observe(Application::kDidEnterBackgroundNotification, nullptr,
                                         [this](const Notification&) { onUIApplicationDidEnterBackgroundNotification(); });
    launchObserver_ = center.observe(Application::kDidFinishLaunchingNotification, nullptr,
                                     [this](const Notification&) { onUIApplicationDidFinishLaunchingNotification(); });
    terminateObserver_ = center.observe(Application::kWillTerminateNotification, nullptr,
                                        [this](const Notification&) { onUIApplicationWillTerminateNotification(); });
}

Q7LogCore::~Q7LogCore() {
    joinResend();
    log4cpp::Category& root = log4cpp::Category::getRoot();
    if (networkAppender_) root.removeAppender(networkAppender_);  // closes and deletes it
    std::unique_ptr<std::vector<log4cpp::Category*>> categories(log4cpp::Category::getCurrentCategories());
    for (log4cpp::Category* category : *categories) {
        if (category != &root && !isDiagnosticLog(*category)) category->setPriority(log4cpp::Priority::NOTSET);
    }
    root.setPriority(log4cpp::Priority::INFO);
}

void Q7LogCore::setCollectionHosts(const String& production, const String& test) {
    deployment().productionHost = production;
    deployment().testHost = test;
}

void Q7LogCore::setCollectionUrlOverride(const String& url) { deployment().urlOverride = url; }

void Q7LogCore::setupWithEnvironment(int32_t environment) { instance().setLogEnv(environment); }

void Q7LogCore::setLogEnv(int32_t environment) {
    logEnv_ = environment;
    if (environment == kProductionEnvironment) hostName_ = deployment().productionHost;
    else if (environment == kTestEnvironment) hostName_ = deployment().testHost;
    if (hostName_.isEmpty() || !networkAppender_) return;
    const String& override = deployment().urlOverride;
    networkAppender_->setUrl(override.isEmpty() ? format("%@:%@", hostName_, kCollectorPort).str() : override.str());
}

// ---------------------------------------------------------------- track ids

void Q7LogCore::refreshTrackId() { instance().refreshCurrentTrackId(); }

void Q7LogCore::refreshCurrentTrackId() {
    const LogCoreServices& services = LogCoreServices::instance();
    ConfigManager& config = ConfigManager::instance();
    const String deviceIdMd5 = StringUtilPal::md5(format("%@%@", services.advertisingIdentifier(), services.identifierForVendor()));
    const String version = config.C_CLIENT_VERSION();
    const int deviceType = version.hasSuffix("g") ? 2 : version.hasSuffix("a") ? 8 : 1;
    standardTrackId_ = format("%@|%d|%@|%d|%d|%d|%d|%d", deviceIdMd5, config.C_APP_INDEX(), version, config.C_POINTS(), deviceType,
                              services.playerId(), static_cast<int32_t>(services.playerLevel()), services.playerIsPayer() ? 1 : 0);
    extendedTrackId_ = format("%@|%@|%@|%@|%d", standardTrackId_, Device::model(), Device::systemVersion(),
                              Device::localeIdentifier(), services.playerSource());
}

// ---------------------------------------------------------------- trackers

void Q7LogCore::registerTracker(const Ref<Q7LogTracker>& tracker, const String& category) {
    if (!tracker || category.isEmpty()) return;
    Q7LogCore& core = instance();
    log4cpp::Category& cat = log4cpp::Category::getInstance(category.str());
    if (isDiagnosticLog(cat)) {
        LOG_DIAG("Q7LogCore: the diagnostic log takes no tracker");
        return;
    }
    int priority = log4cpp::Priority::NOTSET;
    if (core.logPref_ && !core.logPref_->containsKey("root") && core.logPref_->containsKey(category.view()))
        priority = priorityOf(core.logPref_->objectForKey(category.view()));
    setCategoryPriority(cat, priority);

    std::vector<String> keys = tracker->useExtendedTrackId() ? core.extendedTrackIdKeys_ : core.standardTrackIdKeys_;
    const std::vector<String> own = tracker->schemaKeyArray();
    keys.insert(keys.end(), own.begin(), own.end());
    const String schemaMd5 = StringUtilPal::md5(joined(keys, ""));
    core.categoryInfo_[category.str()] = CategoryInfo{schemaMd5, tracker->useExtendedTrackId()};
    core.logSchemaRecord(keys, schemaMd5);

    tracker->setCatRef(&cat);
    core.trackerInstanceMap_[category.str()] = tracker;
}

void Q7LogCore::logSchemaRecord(const std::vector<String>& keys, const String& schemaMd5) {
    log4cpp::Category& schema = log4cpp::Category::getInstance(kSchemaCategory);
    if (!schema.isPriorityEnabled(log4cpp::Priority::INFO)) return;
    schema.log(log4cpp::Priority::INFO, serializedMessage(keys, schemaMd5, false));
}

Ref<Q7LogTrackData> Q7LogCore::trackDatawithCategory(const String& category) {
    Ref<Q7LogTracker> tracker = instance().trackerForCategory(category);
    return tracker ? tracker->createTrackData() : Ref<Q7LogTrackData>();
}

Ref<Q7LogTracker> Q7LogCore::trackerForCategory(const String& category) const {
    auto it = trackerInstanceMap_.find(category.str());
    return it == trackerInstanceMap_.end() ? Ref<Q7LogTracker>() : it->second;
}

String Q7LogCore::schemaMd5ForCategory(const String& category) const {
    auto it = categoryInfo_.find(category.str());
    return it == categoryInfo_.end() ? String("") : it->second.schemaMd5;
}

bool Q7LogCore::usesExtendedTrackIdForCategory(const String& category) const {
    auto it = categoryInfo_.find(category.str());
    return it != categoryInfo_.end() && it->second.extended;
}

// ---------------------------------------------------------------- messages

std::string Q7LogCore::serializedMessage(const std::vector<String>& values, const String& schemaMd5, bool extended) {
    const Q7LogCore& core = instance();
    Q7Log::LogMessageV2 message;
    message.set_trackid((extended ? core.extendedTrackId_ : core.standardTrackId_).str());
    message.set_schemamd5(schemaMd5.str());
    for (const String& value : values) message.add_values(sanitizeValue(value).str());
    message.set_messagemd5(StringUtilPal::md5(joined(values, ":").stringByAppendingString(format(":%d", presentSecond()).view())).str());
    return message.SerializePartialAsString();
}

String Q7LogCore::sanitizeValue(const String& value) { return value.stringByReplacingOccurrencesOfString("|", "_"); }

// ---------------------------------------------------------------- preferences

int Q7LogCore::priorityOf(const Value& entry) {
    const Dictionary* settings = entry.ptr<Dictionary>();
    return log4cpp::nearestLogPriority(settings ? settings->longLongForKey("priority") : 0);
}

// log4cpp refuses NOTSET on the root category; the refusal leaves the priority as it was.
void Q7LogCore::setCategoryPriority(log4cpp::Category& category, int priority) {
    try {
        category.setPriority(priority);
    } catch (const std::exception& e) {
        LOG_DIAG("Q7LogCore: priority %d of \"%s\" not set: %s", priority, category.getName().c_str(), e.what());
    }
}

void Q7LogCore::setupWithLogPreference(const Ref<Dictionary>& given) { instance().applyLogPreference(given); }

void Q7LogCore::applyLogPreference(const Ref<Dictionary>& given) {
    Ref<Dictionary> preference = given;
    if (preference) {
        SharedPreferencesPal::setDictionaryForKey(kLogPrefKey, preference);
        SharedPreferencesPal::synchronize();
        logPref_ = preference;
    } else {
        preference = SharedPreferencesPal::dictionaryForKey(kLogPrefKey);
        if (!preference) return;
    }
    if (preference->containsKey("root")) {
        log4cpp::Category& root = log4cpp::Category::getRoot();
        setCategoryPriority(root, priorityOf(preference->objectForKey("root")));
        std::unique_ptr<std::vector<log4cpp::Category*>> categories(log4cpp::Category::getCurrentCategories());
        for (log4cpp::Category* category : *categories) {
            if (category != &root && !isDiagnosticLog(*category)) category->setPriority(log4cpp::Priority::NOTSET);
        }
        return;
    }
    for (const Dictionary::Entry& entry : *preference) {
        if (!entry.key.isString()) continue;
        log4cpp::Category* category = log4cpp::Category::exists(entry.key.string().str());
        if (category && !isDiagnosticLog(*category)) setCategoryPriority(*category, priorityOf(entry.value));
    }
}

void Q7LogCore::loginCompleteCallback() {
    refreshTrackId();
    setupWithLogPreference(LogCoreServices::instance().trackingPreference());
}

// ---------------------------------------------------------------- offline files

String Q7LogCore::offlineDirectory() { return Files::join(Files::cachesDirectory().view(), kOfflineDirectoryName); }

void Q7LogCore::onUIApplicationDidEnterBackgroundNotification() { saveQueue(false); }

// The resend of saved files ends before the process does, since it posts through the
// appender. The appender is closed first: a batch posted after the save would reach the
// collector twice, and closing waits for a post under way, whose batch is back in the queue
// if it failed.
void Q7LogCore::onUIApplicationWillTerminateNotification() {
    joinResend();
    if (!networkAppender_) return;
    networkAppender_->close();
    saveQueue(true);
}

void Q7LogCore::saveQueue(bool take) {
    if (!networkAppender_ || networkAppender_->isEmpty()) return;
    const LogCoreServices& services = LogCoreServices::instance();
    if (services.disableLogOfflineCache()) return;
    const String directory = offlineDirectory();
    if (!Files::isDirectory(directory.view())) {
        Files::removeItem(directory.view());
        if (!Files::createDirectories(directory.view())) return;
    }
    const int32_t limit = services.maxOfflineLogFiles();
    if (limit > 0) {
        Ref<Array> entries = Files::contentsOfDirectory(directory.view());
        if (entries && entries->count() >= static_cast<size_t>(limit)) return;
    }
    if (!take) {
        writeOfflineFile(networkAppender_->serializeQueue());
        return;
    }
    log4cpp::HTTPAppender::EventQueue taken;
    const std::string bytes = networkAppender_->takeSerializedQueue(taken);
    if (!writeOfflineFile(bytes)) networkAppender_->putBack(std::move(taken));
}

// Two saves in one second must not share a file: a name already taken is drawn again.
bool Q7LogCore::writeOfflineFile(const std::string& bytes) {
    const String directory = offlineDirectory();
    for (int attempt = 0; attempt < kOfflineNameTries; ++attempt) {
        const String path = format("%@/cached_client_log_%d_%d", directory, presentSecond(), static_cast<int>(randomUniform(10000)));
        const int error = createFileExclusively(directory, path, bytes);
        if (error == 0) return true;
        if (error != EEXIST) {
            LOG_DIAG("Q7LogCore: cannot write %@: error %d", path, error);
            return false;
        }
    }
    LOG_DIAG("Q7LogCore: no free name for an offline log file in %@", directory);
    return false;
}

void Q7LogCore::onUIApplicationWillEnterForegroundNotification() {
    if (!networkAppender_ || LogCoreServices::instance().disableLogOfflineCache()) return;
    joinResend();  // one resend at a time, or a file could be posted twice
    resendOfflineFiles(*networkAppender_, offlineDirectory());
}

void Q7LogCore::onUIApplicationDidFinishLaunchingNotification() {
    if (!networkAppender_ || LogCoreServices::instance().disableLogOfflineCache()) return;
    const String directory = offlineDirectory();
    if (!Files::isDirectory(directory.view())) return;
    joinResend();
    try {
        resendThread_ = std::thread([appender = networkAppender_, directory] { resendOfflineFiles(*appender, directory); });
    } catch (const std::system_error& e) {
        LOG_DIAG("Q7LogCore: no thread to send the saved records: %d", e.code().value());
    }
}

void Q7LogCore::joinResend() {
    if (resendThread_.joinable()) resendThread_.join();
}
