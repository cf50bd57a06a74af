#include "vannic/framework/Shell/RootGameContext.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string_view>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ReflectionUtilPal.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/PAL/StringExtensionsPal.h"
#include "base/platform/app/Pasteboard.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Date.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/Random.h"
#include "base/platform/foundation/Set.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextServices.h"

DEFINE_CLASS(RootGameContext)

namespace {
constexpr const char* kEmptyMarker = "[empty]";
constexpr const char* kPatchedKeys = "[patchedKeys]";
constexpr double kOneDay = 86400;

bool isEmptyMarker(const Value& v) { return v.isString() && v.string() == kEmptyMarker; }

// A held list worth keeping: setting nil, an empty list or the same list keeps the old one.
bool replacesHeldList(const Ref<Array>& held, const Ref<Array>& value) {
    return value && !value->isEmpty() && value != held;
}

// Class-level localisation state; the PAL's string helpers may read it off the main thread.
struct LocalisationState {
    std::mutex mutex;
    String displayLanguage;
    bool showMarkers = false;
    String languageFolder;
    Ref<Bundle> languageBundle;
};

LocalisationState& localisationState() {
    static LocalisationState state;
    return state;
}

constexpr int kUuidSlotCount = 100;
constexpr const char* kUuidPasteboardType = "q7uuid";
constexpr const char* kUuidSlotKey = "q7pbid";

String uuidSlotName(int slot) { return format("%@-%d-%d", String("q7pb"), kUuidSlotCount, slot); }

String uuidInSlot(const Pasteboard* board) {
    Ref<Data> bytes = board ? board->dataForType(kUuidPasteboardType) : Ref<Data>();
    return bytes ? String(bytes->view()) : String();
}

// An identifier as written: 8-4-4-4-12 hexadecimal digits. Anything else in a slot (cut
// short, random bytes) is damage, not an identifier.
bool isWellFormedUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (text[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// A random (version 4) UUID in upper-case hex.
String newGloballyUniqueString() {
    uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t r = randomUInt32();
        for (int j = 0; j < 4; ++j) b[i + j] = static_cast<uint8_t>(r >> (8 * j));
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);
    return format("%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1], b[2], b[3], b[4],
                  b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
}
}  // namespace

RootGameContext::RootGameContext() : lastUpdatedKeys_(Set::mutableSet()) {
    mandatoryNotices_ = Array::mutableArray();
    offlineDataObserver_ = NotificationCenter::defaultCenter().observe(
        "offlineSystemDataLoadedNotification", nullptr,
        [this](const Notification& n) { onOfflineSystemDataLoadedNotification(n); });
    setCurrentBundleProvider([] { return RootGameContext::currentBundle(); });
}

RootGameContext::~RootGameContext() = default;

void RootGameContext::setGameContext(const Ref<RootGameContext>& context) {
    if (context.get() == SingletonSlot<RootGameContext>::existing()) return;
    SingletonSlot<RootGameContext>::install(context);
}

String RootGameContext::cacheKeyForKey(const String& key) { return format("cached%@", key.capFirstLetter()); }

// ---- localisation ----

void RootGameContext::setDisplayLanguage(const String& languageCode) {
    LocalisationState& state = localisationState();
    std::lock_guard lock(state.mutex);
    if (languageCode != state.displayLanguage) state.displayLanguage = languageCode;
}

Ref<Bundle> RootGameContext::currentBundle() {
    Ref<Bundle> main = Bundle::mainBundle();
    if (!ConfigManager::instance().C_SHOW_FPS()) return main;
    LocalisationState& state = localisationState();
    std::lock_guard lock(state.mutex);
    if (state.displayLanguage.isEmpty()) return main;
    const String folder = main ? main->pathForResource(state.displayLanguage.view(), "lproj") : String();
    if (folder.isEmpty() || !Files::isDirectory(folder)) return {};
    // Our bundles read texts from their language folders, so the language's bundle is the
    // main folder read in that language. Kept while the folder stays the same.
    if (folder != state.languageFolder || !state.languageBundle) {
        state.languageBundle = Bundle::bundleWithPath(main->bundlePath().view());
        if (state.languageBundle) state.languageBundle->setPreferredLanguage(state.displayLanguage.view());
        state.languageFolder = folder;
    }
    return state.languageBundle;
}

bool RootGameContext::isLocalizationKey(const String& text) { return text.hasPrefix("S_"); }

String RootGameContext::getLocalizedString(const String& key) {
    Ref<Bundle> bundle = currentBundle();
    const String fromBundle = bundle ? bundle->localizedStringForKey(key, String(""), String()) : String();
    const Ref<Dictionary> serverTexts = instance().appStrings();
    auto serverText = [&](const String& k) {
        const Value text = serverTexts ? serverTexts->objectForKey(k) : Value();
        return text.isString() ? text.string() : String();
    };
    String text = serverText(key);
    if (text.isNil() && !fromBundle.isNil() && fromBundle == key) {
        const std::string_view k = key.view();
        for (size_t i = 0; i + 1 < k.size(); ++i) {
            if ((k[i] == 'S' || k[i] == 's') && k[i + 1] == '_') {
                text = serverText(String(k.substr(i + 2)));
                break;
            }
        }
    }
    return text.isNil() ? fromBundle : text;
}

bool RootGameContext::shouldShowClientServerStringMarkers() {
    LocalisationState& state = localisationState();
    std::lock_guard lock(state.mutex);
    return state.showMarkers;
}

void RootGameContext::toggleShowClientServerStringMarkers() {
    {
        LocalisationState& state = localisationState();
        std::lock_guard lock(state.mutex);
        state.showMarkers = !state.showMarkers;
    }
    NotificationCenter::defaultCenter().post("clientServerMarkersChangedNotification");
}

// ---- setters with rules ----

void RootGameContext::setAllAppleStoreProductIds(const Mutable<Array>& value) {
    if (replacesHeldList(allAppleStoreProductIds_, value)) allAppleStoreProductIds_ = value;
}

void RootGameContext::setAllAndroidStoreProductIds(const Mutable<Array>& value) {
    if (replacesHeldList(allAndroidStoreProductIds_, value)) allAndroidStoreProductIds_ = value;
}

void RootGameContext::setContentPackages(const Mutable<Dictionary>& value) {
    if (value == contentPackages_) return;
    contentPackages_ = value;
    GameContextServices::instance().contentPackagesChanged();
}

void RootGameContext::setMandatoryNotices(const Mutable<Array>& value) {
    if (value && value == mandatoryNotices_) return;
    if (!mandatoryNotices_ || GameContextServices::instance().lastCalledApiMethod() == "login") {
        mandatoryNotices_ = value;
    } else if (value) {
        // Notices arrive in pieces between log-ins; a held immutable list is copied first.
        if (!mandatoryNotices_->isMutable()) mandatoryNotices_ = mandatoryNotices_->mutableCopy();
        mandatoryNotices_->addObjectsFromArray(value.get());
    }
}

// ---- updates ----

void RootGameContext::update(const Ref<Dictionary>& gameData) {
    if (!gameData) return;
    if (isLockedForUpdate_) {
        // Kept whole and in order: merging held updates key by key would let a later one
        // drop an earlier patch or its "[patchedKeys]" flags.
        heldUpdates_.push_back(gameData);
        return;
    }
    updateValues(gameData);
}

void RootGameContext::unlockForUpdate() {
    isLockedForUpdate_ = false;
    std::vector<Ref<Dictionary>> held;
    held.swap(heldUpdates_);
    for (const Ref<Dictionary>& gameData : held) updateValues(gameData);
}

void RootGameContext::updateValues(const Ref<Dictionary>& gameData) {
    if (!gameData || gameData->isEmpty()) return;
    if (!isNotificationPaused_) {
        Ref<Set> received = Set::mutableSet();
        for (const auto& entry : *gameData) received->addObject(entry.key);
        postNotificationName("gameContextWillBeUpdatedNotification", Dictionary::with({{"receivedKeys", Value(received)}}));
    }
    Ref<Dictionary> patched = gameData->dictionaryForKey(kPatchedKeys);
    auto isPatch = [&](const String& key) { return patched && patched->boolForKey(key); };
    Ref<Set> updated = Set::mutableSet();

    // The constants first, so that every other setter already sees them.
    bool hasConstants = false;
    const Value constants = gameData->objectForKey("appConstants", &hasConstants);
    if (hasConstants && applyValue(constants, isPatch("appConstants"), "appConstants")) updated->addObject("appConstants");
    for (const auto& entry : *gameData) {
        const String key = entry.key.stringValue();
        if (key.isNil() || key == "appConstants") continue;
        if (applyValue(entry.value, isPatch(key), key)) updated->addObject(Value(key));
    }

    lastUpdatedKeys_->unionSet(updated.get());
    postUpdate(updated);
    sendUpdateNotification();
}

String RootGameContext::effectiveSystemDataPatchId() const {
    String held = systemDataPatchId();
    // Updates held back by the lock will move the patch id before a new one applies.
    for (const Ref<Dictionary>& gameData : heldUpdates_) {
        bool found = false;
        const Value id = gameData->objectForKey("systemDataPatchId", &found);
        if (found) held = isEmptyMarker(id) ? String() : id.string();
    }
    return held;
}

bool RootGameContext::followsHeldSystemData(const Dictionary* gameData) const {
    if (!gameData) return true;
    const String oldId = gameData->stringForKey("oldSystemDataPatchId");
    const String newId = gameData->stringForKey("systemDataPatchId");
    if (oldId.isEmpty() || newId.isEmpty()) return true;
    const String held = effectiveSystemDataPatchId();
    return !held.isEmpty() && held == oldId;
}

bool RootGameContext::updateIfFollowsHeldSystemData(const Ref<Dictionary>& gameData) {
    if (!followsHeldSystemData(gameData.get())) {
        LOG_DIAG("GameContext: refused a system-data patch against %@ while holding %@",
                 gameData->stringForKey("oldSystemDataPatchId"), effectiveSystemDataPatchId());
        return false;
    }
    update(gameData);
    return true;
}

Value RootGameContext::fieldValue(const String& key) const {
    if (!classInfo().fieldNamed(key.view())) return {};
    return valueForKey(*this, key.view());
}

bool RootGameContext::applyValue(const Value& value, bool isPatch, const String& key) {
    if (isEmptyMarker(value)) {
        setValueForKey(*this, Value(), key.view());
        removeTimestampForKey(key);
        return true;
    }
    if (value.isNil()) return true;
    if (ReflectionUtilPal::isNullClass(value)) {
        setValueForKey(*this, Value(), key.view());
        updateTimestampForKey(key);
        return true;
    }
    Value newValue;
    if (isPatch) {
        const String type = ReflectionUtilPal::typeNameForKey(key.view(), &classInfo());
        if (type.isNil()) return false;
        if (ReflectionUtilPal::isStringClassName(type)) newValue = value.isString() ? value : Value("");
        else if (ReflectionUtilPal::isArrayClassName(type)) newValue = patchArrayWithValue(value, key);
        else if (ReflectionUtilPal::isDictionaryClassName(type)) newValue = patchDictionaryWithValue(value, key);
        else newValue = patchObjectWithValue(value, key);
    } else {
        newValue = value;
        if (!castValue(newValue, key)) return false;
    }
    setValueForKey(*this, newValue, key.view());
    updateTimestampForKey(key);
    return true;
}

bool RootGameContext::castValue(Value& value, const String& key) const {
    const String type = ReflectionUtilPal::typeNameForKey(key.view(), &classInfo());
    if (type.isNil()) return false;
    if (ReflectionUtilPal::isStringClassName(type)) {
        if (!value.isString()) value = Value("");
    } else if (ReflectionUtilPal::isArrayClassName(type)) {
        if (!value.ptr<Array>()) value = Value();
    } else if (ReflectionUtilPal::isDictionaryClassName(type)) {
        if (value.ptr<Dictionary>()) return true;
        const Array* list = value.ptr<Array>();
        value = list && list->isEmpty() ? Value(Dictionary::mutableDictionary()) : Value();
    }
    return true;
}

Value RootGameContext::patchArrayWithValue(const Value& patch, const String& key) const {
    Ref<Array> held = fieldValue(key).as<Array>();
    if (const Array* list = patch.ptr<Array>()) {
        if (!held) return patch;
        Ref<Array> result = held->mutableCopy();
        const size_t n = result->count();
        for (size_t i = 0; i < list->count(); ++i) {
            const Value& item = (*list)[i];
            if (i < n && isEmptyMarker(item)) {
                while (result->count() > i) result->removeLastObject();
                break;
            }
            if (i < n) result->replaceObjectAtIndex(i, item);
            else result->addObject(item);
        }
        return Value(result);
    }
    const Dictionary* byIndex = patch.ptr<Dictionary>();
    if (!byIndex) return {};
    Ref<Array> result = held ? held->mutableCopy() : Array::mutableArray();
    const long long n = static_cast<long long>(result->count());
    long long cut = -1;
    std::map<long long, Value> appended;
    for (const auto& entry : *byIndex) {
        const long long index = entry.key.intValue();
        if (index >= 0 && index < n) {
            if (isEmptyMarker(entry.value)) {
                if (cut == -1 || cut > index) cut = index;
            } else {
                result->replaceObjectAtIndex(static_cast<size_t>(index), entry.value);
            }
        } else if (index >= n) {
            appended[index] = entry.value;
        }
    }
    if (cut >= 0) {
        while (static_cast<long long>(result->count()) > cut) result->removeLastObject();
        return Value(result);
    }
    // Items are appended while their indexes follow on without a gap; the rest would leave
    // holes in the list and are dropped.
    long long next = n;
    for (const auto& [index, item] : appended) {
        if (index != next) {
            LOG_DIAG("GameContext: list patch of %@ skips index %lld; later items dropped", key, next);
            break;
        }
        result->addObject(item);
        ++next;
    }
    return Value(result);
}

Value RootGameContext::patchDictionaryWithValue(const Value& patch, const String& key) const {
    Ref<Dictionary> held = fieldValue(key).as<Dictionary>();
    if (const Dictionary* entries = patch.ptr<Dictionary>()) {
        if (!held) return patch;
        Ref<Dictionary> result = held->mutableCopy();
        for (const auto& entry : *entries) {
            if (isEmptyMarker(entry.value)) result->removeObjectForKey(entry.key);
            else result->setObject(entry.value, entry.key);
        }
        return Value(result);
    }
    if (const Array* list = patch.ptr<Array>()) {
        Ref<Dictionary> result = held ? held->mutableCopy() : Dictionary::mutableDictionary(list->count());
        for (size_t i = 0; i < list->count(); ++i) result->setObject((*list)[i], Value(format("%d", static_cast<int>(i))));
        return Value(result);
    }
    return {};
}

Value RootGameContext::patchObjectWithValue(const Value& patch, const String& key) {
    const Value held = fieldValue(key);
    Object* target = held.object();
    const Dictionary* entries = patch.ptr<Dictionary>();
    if (!target || !entries) return patch;
    for (const auto& entry : *entries) {
        const String field = entry.key.stringValue();
        if (!field.isNil()) setValueForKey(*target, entry.value, field.view());
    }
    return held;
}

void RootGameContext::sendUpdateNotification() {
    if (isNotificationPaused_ || lastUpdatedKeys_->count() == 0) return;
    Ref<Set> keys = lastUpdatedKeys_->copy();
    lastUpdatedKeys_->removeAllObjects();
    postNotificationName("gameContextUpdatedNotification", Dictionary::with({{"updatedKeys", Value(keys)}}));
}

void RootGameContext::resumeNotification() {
    isNotificationPaused_ = false;
    sendUpdateNotification();
}

// ---- timestamps and clocks ----

void RootGameContext::updateTimestampForKey(const String& key) {
    if (key.isNil()) return;
    if (!timestamps_) timestamps_ = Dictionary::mutableDictionary();
    timestamps_->setObject(Value(Date::date()), Value(key));
}

void RootGameContext::removeTimestampForKey(const String& key) {
    if (timestamps_ && !key.isNil()) timestamps_->removeObjectForKey(key);
}

bool RootGameContext::isKeyValid(const String& key, int64_t timeout) {
    Ref<Date> stamp = timestamps_ ? timestamps_->objectForKey(key).as<Date>() : Ref<Date>();
    return stamp && -stamp->timeIntervalSinceNow() < static_cast<double>(timeout);
}

void RootGameContext::updateLoginTime() {
    lastLoginTime_ = AppDelegateBase::absoluteTimeGetCurrent();
    lastGetAdsTime_ = lastLoginTime_;
}

void RootGameContext::updateAdsTime() { lastGetAdsTime_ = AppDelegateBase::absoluteTimeGetCurrent(); }

double RootGameContext::secondsSinceLastLogin() {
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if (lastLoginTime_ == 0) lastLoginTime_ = now - kOneDay;
    return now - lastLoginTime_;
}

double RootGameContext::secondsSinceLastGetAds() {
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if (lastGetAdsTime_ == 0) lastGetAdsTime_ = now - kOneDay;
    return now - lastGetAdsTime_;
}

// ---- the offline cache ----

Value RootGameContext::cachedValueForKey(const String& key) const {
    if (key.isEmpty()) return {};
    return fieldValue(cacheKeyForKey(key));
}

void RootGameContext::setCachedValue(const Value& value, const String& key) {
    if (key.isEmpty()) return;
    setValueForKey(*this, value, cacheKeyForKey(key).view());
}

Ref<Array> RootGameContext::noncachedSystemDataKeys() const {
    return Array::with({"session", "news", "storeProductInfos", "storeProductIdsPerType", "allAndroidStoreProductIds",
                        "allAppleStoreProductIds", "appleStoreProductInfo", "appleStoreGemProductInfo", "mandatoryNotices",
                        "androidMarketProductInfos", "androidPointPackages", "ads", "surveyIds", "availableGameApps",
                        "cdnVersion"});
}

Ref<Array> RootGameContext::cachedUserDataKeys() const { return Array::array(); }

Ref<Array> RootGameContext::cachedSystemDataKeys() const {
    static const Ref<Array> keys = [this] {
        Ref<Array> excluded = noncachedSystemDataKeys()->mutableCopy();
        excluded->addObjectsFromArray(cachedUserDataKeys().get());
        Ref<Array> result = Array::mutableArray();
        for (const ClassInfo* cls = &classInfo(); cls && cls != &ModelObject::staticClassInfo(); cls = cls->superclass()) {
            for (const FieldInfo& field : cls->ownFields()) {
                if (field.name.empty() || field.name[0] == '_' || !field.set) continue;
                const Value name(field.name);
                if (!excluded->containsObject(name)) result->addObject(name);
            }
        }
        return result->copy();
    }();
    return keys;
}

void RootGameContext::onOfflineSystemDataLoadedNotification(const Notification& notification) {
    const Ref<Dictionary>& loaded = notification.userInfo();
    if (loaded) {
        const String held = systemDataVersion();
        if (ConfigManager::instance().C_CASUAL_OFFLINE_MODE() || held.isEmpty() ||
            held == loaded->stringForKey("systemDataVersion")) {
            LOG_DIAG("RootGameContext: applying the cached system data, version %@", loaded->stringForKey("systemDataVersion"));
            update(loaded);
        }
    }
    postNotificationName("offlineSystemDataApplied", loaded);
}

// ---- the device identifier ----

String RootGameContext::uuid() {
    if (!uuid_.isEmpty()) return uuid_;
    const String writtenSlot = SharedPreferencesPal::stringForKey(kUuidSlotKey, String());
    // Identifiers in order of their first slot, with the number of slots holding each.
    std::vector<std::pair<String, int>> found;
    std::vector<int> damaged;
    int freeSlot = -1;
    for (int slot = 0; slot < kUuidSlotCount; ++slot) {
        const String text = uuidInSlot(Pasteboard::pasteboardWithName(uuidSlotName(slot), false).get());
        if (!text.isEmpty() && !isWellFormedUuid(text.view())) damaged.push_back(slot);
        if (text.isEmpty() || !isWellFormedUuid(text.view())) {
            if (freeSlot < 0) freeSlot = slot;
            continue;
        }
        auto it = std::find_if(found.begin(), found.end(), [&](const auto& entry) { return entry.first == text; });
        if (it == found.end()) found.emplace_back(text, 1);
        else ++it->second;
    }
    if (found.size() == 1) {
        uuid_ = found.front().first;
    } else if (found.size() > 1) {
        trackKey("multipleUUIDs", format("%lu", static_cast<unsigned long>(found.size())));
        uuid_ = std::max_element(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
                    ->first;
        repairUUIDs();
    } else {
        uuid_ = newGloballyUniqueString();
    }
    // Damaged slots take the identifier back, and so does the slot this installation wrote
    // when it lost it: the next launch finds the same identifier.
    for (int slot : damaged) {
        LOG_DIAG("RootGameContext: the identifier slot %@ was damaged; it holds the identifier again", uuidSlotName(slot));
        if (Ref<Pasteboard> board = Pasteboard::pasteboardWithName(uuidSlotName(slot), true))
            board->setData(Data::withString(uuid_.view()), kUuidPasteboardType);
    }
    if (!writtenSlot.isEmpty() && uuidInSlot(Pasteboard::pasteboardWithName(writtenSlot, false).get()) != uuid_) {
        if (Ref<Pasteboard> board = Pasteboard::pasteboardWithName(writtenSlot, true))
            board->setData(Data::withString(uuid_.view()), kUuidPasteboardType);
    } else if (freeSlot >= 0 && writtenSlot.isEmpty()) {
        const String name = uuidSlotName(freeSlot);
        Ref<Pasteboard> board = Pasteboard::pasteboardWithName(name, true);
        // The slot is remembered only once written, so a failed write is tried again.
        if (board && board->setData(Data::withString(uuid_.view()), kUuidPasteboardType))
            SharedPreferencesPal::setStringForKey(kUuidSlotKey, name);
    }
    return uuid_;
}

void RootGameContext::repairUUIDs() {
    if (uuid_.isEmpty()) return;
    for (int slot = 0; slot < kUuidSlotCount; ++slot) {
        Ref<Pasteboard> board = Pasteboard::pasteboardWithName(uuidSlotName(slot), false);
        const String held = uuidInSlot(board.get());
        if (!held.isEmpty() && held != uuid_) board->setData(Data::withString(uuid_.view()), kUuidPasteboardType);
    }
}
