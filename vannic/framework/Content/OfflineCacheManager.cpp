#include "vannic/framework/Content/OfflineCacheManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/SecureCache.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(OfflineCacheManager)

namespace {

constexpr int32_t kMaxTrackedErrors = 5;

// A replay's checkpoints and answers are not the player's: they never reach the cache.
bool replayRunning() {
    GameContextBase* context = ContentContext::game();
    return context && context->isReplaying();
}

// A patch id of the notification: the text "null" and a missing member are absent.
String patchIdText(const Dictionary& info, const char* key, bool& present) {
    Value value = info.objectForKey(key);
    String text = value.isNilOrNull() ? String() : value.stringValue();
    present = !text.isNil() && text != "null";
    return present ? text : String();
}

}  // namespace

OfflineCacheManager::OfflineCacheManager() : systemDataQueue_(make<OperationQueue>(1)), userDataQueue_(make<OperationQueue>(1)) {
    ConfigManager& config = ConfigManager::instance();
    const char* suffix = config.C_ENV_PROD() ? "" : config.C_ENV_LOCAL() ? "_local" : "_qa";
    String caches = FileManager::getCacheDirectory();
    cachePathForUserData_ = Files::join(caches, std::string("userData") + suffix);
    cachePathForSystemData_ = Files::join(caches, std::string("systemData") + suffix);
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification& n) { onGameDataReceivedNotification(n); }, "gameDataReceivedNotification");
}

OfflineCacheManager::~OfflineCacheManager() {
    systemDataQueue_->cancelAllOperations();
    userDataQueue_->cancelAllOperations();
}

// ---- digests ----

String OfflineCacheManager::digestPathFromPath(const String& path) { return path.stringByAppendingString(".md5"); }

String OfflineCacheManager::offlineCacheSalt() {
    String vendor = TavrelApi::instance().idfv();
    return vendor.isEmpty() ? Device::randomNumberIdentifier() : vendor;
}

bool OfflineCacheManager::writeDigestWithData(const Data* data, bool verification, const String& dataFilePath) {
    String digest = StringUtilPal::md5String(data);
    Ref<Data> content;
    if (!verification) {
        content = digest.utf8Data();
    } else {
        Ref<Q7CacheSecureData> record = Q7CacheSecureData::initWithString(digest, offlineCacheSalt(), true);
        content = record ? JsonParser::writeObject(Value(record)) : nullptr;
    }
    return content && Files::writeFileAtomically(digestPathFromPath(dataFilePath).view(), content.get());
}

String OfflineCacheManager::readDigestOfDataFilePath(const String& dataFilePath, bool needVerification) {
    String path = digestPathFromPath(dataFilePath);
    if (!FileManager::fileExistsAtPath(path)) return {};
    if (!needVerification) {
        Ref<Data> bytes = Files::readFile(path.view(), Files::kMaxCacheFileLength);
        return bytes ? String(bytes->view()) : String();
    }
    Ref<Q7CacheSecureData> record = JsonParser::parseFromFile(path).as<Q7CacheSecureData>();
    Ref<Data> digest = record ? record->decryptWithSalt(offlineCacheSalt()) : nullptr;
    return digest ? String(digest->view()) : String();
}

// ---- state ----

String OfflineCacheManager::systemDataVersion() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return systemDataVersion_;
}

void OfflineCacheManager::setSystemDataVersion(const String& version) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    systemDataVersion_ = version;
}

String OfflineCacheManager::systemDataPatchId() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return systemDataPatchId_;
}

void OfflineCacheManager::setSystemDataPatchId(const String& patchId) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    systemDataPatchId_ = patchId;
}

bool OfflineCacheManager::systemDataCorrupted() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return systemDataCorrupted_;
}

void OfflineCacheManager::setSystemDataCorrupted(bool corrupted) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    systemDataCorrupted_ = corrupted;
}

String OfflineCacheManager::lastError() const {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return lastError_;
}

bool OfflineCacheManager::hasCachedSystemData() const { return FileManager::fileExistsAtPath(cachePathForSystemData_); }
bool OfflineCacheManager::hasCachedUserData() const { return FileManager::fileExistsAtPath(cachePathForUserData_); }

String OfflineCacheManager::cachedSystemDataVersion() const {
    String version = systemDataVersion();
    return hasCachedSystemData() && !version.isEmpty() ? version : String();
}

String OfflineCacheManager::cachedSystemDataPatchId() const {
    String patchId = systemDataPatchId();
    return hasCachedSystemData() && !patchId.isEmpty() ? patchId : String("");
}

Ref<Data> OfflineCacheManager::cachedSystemData() {
    if (!hasCachedSystemData()) return nullptr;
    String digest = readDigestOfDataFilePath(cachePathForSystemData_, false);
    const char* error = "Empty digest";
    if (!digest.isEmpty()) {
        Ref<Data> bytes = Files::readFile(cachePathForSystemData_.view(), Files::kMaxCacheFileLength);
        if (bytes && StringUtilPal::md5String(bytes.get()) == digest) return bytes;
        error = "Different digest";
    }
    LOG_DIAG("OfflineCacheManager: %@ ignored: %s", cachePathForSystemData_, error);
    setLastError(error);
    deleteSystemDataCache();
    return nullptr;
}

Ref<Data> OfflineCacheManager::cachedUserData() {
    if (!hasCachedUserData()) return nullptr;
    Ref<Data> bytes = Files::readFile(cachePathForUserData_.view(), Files::kMaxCacheFileLength);
    if (bytes) {
        const String md5 = StringUtilPal::md5String(bytes.get());
        // The digest of a write cut off after its digest and before its data, or after both.
        for (const String& digest : {readDigestOfDataFilePath(cachePathForUserData_, true), readDigestOfDataFilePath(nextDataPath(), true)})
            if (!digest.isEmpty() && digest == md5) return bytes;
    }
    LOG_DIAG("OfflineCacheManager: %@ dropped: %s", cachePathForUserData_, bytes ? "it does not match its digest" : "it cannot be read");
    deleteUserCache();
    return nullptr;
}

namespace {
// An element of a kept list as an event: kept events of a class the model registry does not
// know come back as dictionaries naming it.
Ref<ChangeEvent> keptChangeEvent(const Value& element) {
    if (Ref<ChangeEvent> event = element.as<ChangeEvent>()) return event;
    const Dictionary* fields = element.ptr<Dictionary>();
    const String type = fields ? fields->stringForKey("type") : String();
    if (type.isEmpty()) return nullptr;
    for (const ClassInfo* cls : changeEventClasses()) {
        if (type.view() != cls->name()) continue;
        Ref<ChangeEvent> event = cast<ChangeEvent>(cls->createInstance());
        if (!event) return nullptr;
        for (const auto& entry : *fields)
            if (entry.key.stringValue() != "type" && !entry.value.isNilOrNull()) setValueForKey(*event, entry.value, entry.key.stringValue().view());
        return event;
    }
    return nullptr;
}

// The kept events of the list, then those the context holds already.
Ref<Array> keptInFront(const Dictionary& kept, const char* key, const Ref<Array>& held, size_t& restored) {
    Ref<Array> list = Array::mutableArray();
    if (Ref<Array> events = kept.arrayForKey(key)) {
        for (const Value& element : *events) {
            if (Ref<ChangeEvent> event = keptChangeEvent(element)) {
                list->addObject(Value(event));
                ++restored;
            } else {
                LOG_DIAG("OfflineCacheManager: a kept entry of %s is not a change event; dropped", key);
            }
        }
    }
    if (held) list->addObjectsFromArray(held.get());
    return list;
}
}  // namespace

void OfflineCacheManager::keepChangeEvents() {
    if (changeEventsKept_) return;
    changeEventsKept_ = true;
    RootGameContext* root = ContentContext::root();
    auto* context = dynamic_cast<GameContextBase*>(root);
    if (!context || replayRunning()) return;
    if (Ref<Data> bytes = cachedUserData()) {
        Ref<Dictionary> kept = JsonParser::parseWithContent(bytes.get()).as<Dictionary>();
        if (!kept) {
            LOG_DIAG("OfflineCacheManager: %@ dropped: not a JSON object", cachePathForUserData_);
            deleteUserCache();
        } else {
            size_t restored = 0;
            context->setPendingChangeEvents(keptInFront(*kept, "pendingChangeEvents", context->pendingChangeEvents(), restored));
            context->setChangeEvents(keptInFront(*kept, "changeEvents", context->changeEvents(), restored));
            if (restored > 0) LOG_DIAG("OfflineCacheManager: %zu change events kept by the last run go with the log-in", restored);
        }
    }
    setUserCacheEnabled(true);
    setUserReadyForCaching(true);
    WeakRef<OfflineCacheManager> weak(this);
    // A recorded event is on disk before the frame that shows its action; what leaves the
    // lists is written behind.
    context->setChangeEventsKeeper([weak](bool recorded) {
        if (Ref<OfflineCacheManager> self = weak.lock()) self->cacheUserData(recorded);
    });
}

// ---- loading ----

void OfflineCacheManager::synchronize() {
    String stored = SharedPreferencesPal::stringForKey("offlineCacheVersion", "");
    if (stored != offlineCacheVersion()) {
        SharedPreferencesPal::setStringForKey("offlineCacheVersion", offlineCacheVersion());
        SharedPreferencesPal::synchronize();
        deleteSystemDataCache();
        return;
    }
    if (!cachedSystemData()) {
        trackError();
        return;
    }
    String version = SharedPreferencesPal::stringForKey("systemDataVersion", "");
    String patchId = SharedPreferencesPal::stringForKey("systemDataPatchId", "");
    std::lock_guard<std::mutex> lock(stateMutex_);
    systemDataVersion_ = version.isEmpty() ? String() : version;
    systemDataPatchId_ = patchId.isEmpty() ? String() : patchId;
}

void OfflineCacheManager::postOnMainThread(const String& name, const Ref<Dictionary>& userInfo) {
    Ref<OfflineCacheManager> self(this);
    RunLoop::main().perform(this, [self, name, userInfo] {
        if (name == "offlineSystemDataLoadedNotification") self->sendSystemDataCacheLoadedNotification(userInfo);
        else self->sendUserDataCacheLoadedNotification(userInfo);
    });
}

void OfflineCacheManager::loadSystemDataCache() {
    Ref<OfflineCacheManager> self(this);
    systemDataQueue_->addOperation([self] { self->loadSystemDataCacheInBackground(); });
}

void OfflineCacheManager::loadSystemDataCacheInBackground() {
    Ref<Data> bytes = cachedSystemData();
    bool fromCache = static_cast<bool>(bytes);
    Value parsed = fromCache ? JsonParser::parseWithContent(bytes.get()) : JsonParser::parseFromBundle("systemData");
    Ref<Dictionary> systemData = parsed.as<Dictionary>();
    if (!systemData && fromCache) setLastError("Invalid type");
    if (systemData) {
        Value cacheVersion = systemData->objectForKey("clientVersionForCache");
        if (cacheVersion.isString() && cacheVersion.string() != ConfigManager::instance().C_CLIENT_VERSION()) {
            systemData = nullptr;
            if (fromCache) setLastError("Wrong version");
        }
    }
    if (systemData) {
        syncSystemDataVersion(systemData->objectForKey("systemDataVersion").string(), systemData->objectForKey("systemDataPatchId").string());
    } else if (fromCache) {
        deleteSystemDataCache();
    }
    postOnMainThread("offlineSystemDataLoadedNotification", systemData);
}

void OfflineCacheManager::sendSystemDataCacheLoadedNotification(const Ref<Dictionary>& systemData) {
    trackError();
    NotificationCenter::defaultCenter().post("offlineSystemDataLoadedNotification", Value(this), systemData);
}

void OfflineCacheManager::loadUserDataCache() {
    Ref<OfflineCacheManager> self(this);
    userDataQueue_->addOperation([self] { self->loadUserDataCacheInBackground(); });
}

void OfflineCacheManager::loadUserDataCacheInBackground() {
    Ref<Data> bytes = cachedUserData();
    Ref<Dictionary> userData = bytes ? JsonParser::parseWithContent(bytes.get()).as<Dictionary>() : nullptr;
    if (!userData) deleteUserCache();
    postOnMainThread("offlineUserDataLoadedNotification", userData);
}

void OfflineCacheManager::sendUserDataCacheLoadedNotification(const Ref<Dictionary>& userData) {
    NotificationCenter::defaultCenter().post("offlineUserDataLoadedNotification", Value(this), userData);
}

// ---- caching answers ----


void OfflineCacheManager::onGameDataReceivedNotification(const Notification& notification) {
    const Ref<Dictionary>& info = notification.userInfo();
    if (!info || replayRunning()) return;
    trackError();
    Ref<Dictionary> systemDataInfo = Dictionary::mutableDictionary();
    for (const char* key : {"gameData", "systemDataPatchId", "oldSystemDataPatchId"}) {
        Value value = info->objectForKey(key);
        if (!value.isNil()) systemDataInfo->setObject(value, key);
    }
    cacheSystemData(info->objectForKey("jsonData").as<Data>(), systemDataInfo);
}

void OfflineCacheManager::cacheSystemData(const Ref<Data>& jsonData, const Ref<Dictionary>& systemDataInfo) {
    if (!jsonData || !systemDataInfo || systemDataInfo->count() == 0) return;
    if (!cachedKeys_) {
        RootGameContext* context = ContentContext::root();
        Ref<Array> keys = context ? context->cachedSystemDataKeys() : Array::array();
        cachedKeys_ = Set::withArray(keys.get());
        Ref<Array> paths = Array::mutableArray(keys->count());
        for (const Value& key : *keys) paths->addObject(String("gameData.").stringByAppendingString(key.stringValue().view()));
        entryPaths_ = paths;
    }
    Ref<Dictionary> info = systemDataInfo->mutableCopy();
    info->setObject(jsonData, "jsonData");
    Ref<OfflineCacheManager> self(this);
    systemDataQueue_->addOperation([self, info] { self->cacheSystemDataInBackground(info); });
}

void OfflineCacheManager::cacheSystemDataInBackground(const Ref<Dictionary>& info) {
    Ref<Data> jsonData = info->objectForKey("jsonData").as<Data>();
    Ref<Dictionary> gameData = info->objectForKey("gameData").as<Dictionary>();
    bool hasNew = false, hasOld = false;
    String newPatchId = patchIdText(*info, "systemDataPatchId", hasNew);
    String oldPatchId = patchIdText(*info, "oldSystemDataPatchId", hasOld);
    if (!jsonData || !cachedKeys_) return;

    bool complete = (hasNew && newPatchId.isEmpty()) || (!newPatchId.isEmpty() && hasOld && oldPatchId.isEmpty());
    if (!complete && systemDataCorrupted()) return;

    Ref<Data> written;
    if (!newPatchId.isEmpty() && !oldPatchId.isEmpty()) {
        String held = systemDataPatchId();
        if (held.isNil() || held != oldPatchId) {
            setLastError("Out of sync");
            return;
        }
        Ref<Dictionary> file = JsonParser::parseFromFileUpToDepth(cachePathForSystemData_, 2).as<Dictionary>();
        if (!file) {
            setLastError("Failed to parse");
            deleteSystemDataCache();
            return;
        }
        if (!file->isMutable()) file = file->mutableCopy();
        Ref<Dictionary> answer = JsonParser::parseWithContentUpToDepth(jsonData.get(), 3).as<Dictionary>();
        Ref<Dictionary> answerData = answer ? answer->objectForKey("gameData").as<Dictionary>() : nullptr;
        Ref<Dictionary> patchedKeys = answerData ? answerData->objectForKey("[patchedKeys]").as<Dictionary>() : nullptr;
        if (answerData) {
            for (const auto& entry : *answerData) {
                String key = entry.key.stringValue();
                if (!cachedKeys_->containsObject(key)) continue;
                if (!patchedKeys || !patchedKeys->boolForKey(key)) {
                    file->setObject(entry.value, key);
                    continue;
                }
                TavrelApiBase::applyGameDataPatch(entry.value, key, *file);
            }
        }
        written = JsonParser::writeObject(Value(file));
        // A write that fails leaves the old file, its digest and its version as they were.
        if (!written || !Files::writeFileAtomically(cachePathForSystemData_.view(), written.get())) {
            setLastError("Failed to write");
            return;
        }
        syncSystemDataVersion(answerData ? answerData->objectForKey("systemDataVersion").stringValue() : String(), newPatchId);
    } else {
        if (!complete) {
            bool carriesSystemData = false;
            if (gameData) {
                for (const auto& entry : *gameData) {
                    String key = entry.key.stringValue();
                    if (key == "systemDataVersion" || key == "oldSystemDataPatchId" || key == "systemDataPatchId") continue;
                    if (cachedKeys_->containsObject(key)) {
                        carriesSystemData = true;
                        break;
                    }
                }
            }
            if (!carriesSystemData) return;
        }
        Ref<JsonParserMergeResult> merged =
            JsonParser::mergeContent(jsonData.get(), entryPaths_.get(), cachePathForSystemData_, "systemDataVersion", "systemDataPatchId");
        if (!merged || merged->dataVersion().isEmpty()) {
            // The merge's write failed (a full disk) when the old file is still the one its
            // digest names: it stays.
            Ref<Data> held = hasCachedSystemData() ? Files::readFile(cachePathForSystemData_.view(), Files::kMaxCacheFileLength) : nullptr;
            if (held && StringUtilPal::md5String(held.get()) == readDigestOfDataFilePath(cachePathForSystemData_, false)) {
                setLastError("Failed to write");
                return;
            }
            setLastError("Failed to merge");
            deleteSystemDataCache();
            return;
        }
        written = Files::readFile(cachePathForSystemData_.view(), Files::kMaxCacheFileLength);
        syncSystemDataVersion(merged->dataVersion(), merged->dataPatchId());
        if (complete) setSystemDataCorrupted(false);
    }
    // The data file is always on disk before its digest.
    if (written) writeDigestWithData(written.get(), false, cachePathForSystemData_);
}

void OfflineCacheManager::cacheUserData(bool wait) {
    if (!userCacheEnabled_ || !userReadyForCaching_ || replayRunning()) return;
    RootGameContext* context = ContentContext::root();
    if (!context) return;
    Ref<Dictionary> values = Dictionary::mutableDictionary();
    Ref<Array> keys = context->cachedUserDataKeys();
    for (const Value& key : *keys) {
        // The list also names "changeEventVersion", a field of the player record, which the
        // record under "userInfo" carries: only the context's own fields are read here.
        if (!context->classInfo().fieldNamed(key.stringValue().view())) continue;
        Value value = valueForKey(*context, key.stringValue().view());
        if (!value.isNil()) values->setObject(value, key);
    }
    Ref<Data> bytes = JsonParser::writeObject(Value(values));
    if (!bytes) return;
    Ref<OfflineCacheManager> self(this);
    if (wait) userDataQueue_->cancelAllOperations();
    userDataQueue_->addOperation([self, bytes] { self->cacheUserDataInBackground(bytes); });
    if (wait) userDataQueue_->waitUntilAllOperationsAreFinished();
}

void OfflineCacheManager::cacheUserDataInBackground(const Ref<Data>& bytes) {
    // The digest goes first under its own name, then the data, then the digest into place:
    // at every moment one of the two digests matches the data file.
    const String next = digestPathFromPath(nextDataPath()), digest = digestPathFromPath(cachePathForUserData_);
    if (!writeDigestWithData(bytes.get(), true, nextDataPath())) return;
    if (!Files::writeFileAtomically(cachePathForUserData_.view(), bytes.get())) return;
    if (std::rename(next.c_str(), digest.c_str()) != 0) LOG_DIAG("OfflineCacheManager: cannot put %@ in place: %s", digest, std::strerror(errno));
}

// ---- versions, deletion, errors ----

void OfflineCacheManager::syncSystemDataVersion(const String& version, const String& patchId) {
    String keptVersion, keptPatchId;
    if (!version.isEmpty()) {
        keptVersion = version;
        keptPatchId = patchId.isEmpty() ? String() : patchId;
    }
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        systemDataVersion_ = keptVersion;
        systemDataPatchId_ = keptPatchId;
    }
    SharedPreferencesPal::setStringForKey("systemDataVersion", keptVersion.isNil() ? String("") : keptVersion);
    SharedPreferencesPal::setStringForKey("systemDataPatchId", keptPatchId.isNil() ? String("") : keptPatchId);
    SharedPreferencesPal::synchronize();
}

void OfflineCacheManager::deleteOfflineCache() {
    deleteUserCache();
    deleteSystemDataCache();
}

void OfflineCacheManager::deleteUserCache() {
    if (hasCachedUserData()) FileManager::removeFileAtPath(cachePathForUserData_);
    const String next = digestPathFromPath(nextDataPath());
    if (FileManager::fileExistsAtPath(next)) FileManager::removeFileAtPath(next);
}

String OfflineCacheManager::nextDataPath() const { return cachePathForUserData_.stringByAppendingString(".next"); }

void OfflineCacheManager::deleteSystemDataCache() {
    if (hasCachedSystemData()) FileManager::removeFileAtPath(cachePathForSystemData_);
    syncSystemDataVersion(String(), String());
}

void OfflineCacheManager::waitUntilCacheFinished() {
    userDataQueue_->waitUntilAllOperationsAreFinished();
    systemDataQueue_->waitUntilAllOperationsAreFinished();
}

void OfflineCacheManager::setLastError(const String& text) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (text.isNil()) {
        lastError_ = String();
        return;
    }
    systemDataCorrupted_ = true;
    if (lastError_.isNil()) lastError_ = text;
}

void OfflineCacheManager::trackError() {
    String text;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        text = lastError_;
        lastError_ = String();
    }
    if (text.isNil()) return;
    if (trackedErrorCount_ >= kMaxTrackedErrors) return;
    if (GameContextBase* context = ContentContext::game()) context->trackKey("offlineCacheError", text);
    ++trackedErrorCount_;
}
