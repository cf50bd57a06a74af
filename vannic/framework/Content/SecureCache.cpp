#include "vannic/framework/Content/SecureCache.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/OperationQueue.h"
#include "vannic/framework/Content/FileManager.h"

DEFINE_CLASS(Q7CacheSecureData)
DEFINE_CLASS(Q7Cache)

namespace {

Ref<Data> saltKey(const String& salt) { return Data::withString(salt.view()); }

// Records and archived parts hold model objects of any class JSON may name.
std::vector<std::string> modelClassNames() {
    std::vector<std::string> names;
    for (const ClassInfo* cls : ModelObjectManager::instance().registeredClasses()) names.emplace_back(cls->name());
    return names;
}

String classNameOf(const Value& value) {
    if (Object* object = value.object()) return String(object->className());
    return value.isNil() ? String() : value.description();
}

}  // namespace

// ---- Q7CacheSecureData ----

Ref<Q7CacheSecureData> Q7CacheSecureData::initWithData(const Data* data, const String& salt) {
    if (salt.isEmpty()) {
        LOG_DIAG("Q7CacheSecureData: a record needs a salt");
        return nullptr;
    }
    Ref<Data> scrambled = StringUtilPal::obfuscateWithKey(data ? data : Data::data().get(), saltKey(salt).get());
    Ref<Q7CacheSecureData> record = make<Q7CacheSecureData>();
    record->setEncryptedData(stringUtilPalBase64Encode(scrambled.get(), StringEncoding::UTF8));
    record->setDigest(record->computeDigest(salt));
    record->setEncrypted(true);
    return record;
}

Ref<Q7CacheSecureData> Q7CacheSecureData::initWithString(const String& text, const String& salt, bool encrypted) {
    if (encrypted) return initWithData(text.utf8Data().get(), salt);
    if (salt.isEmpty()) {
        LOG_DIAG("Q7CacheSecureData: a record needs a salt");
        return nullptr;
    }
    Ref<Q7CacheSecureData> record = make<Q7CacheSecureData>();
    record->setEncryptedData(text);
    record->setDigest(record->computeDigest(salt));
    record->setEncrypted(false);
    return record;
}

String Q7CacheSecureData::computeDigest(const String& salt) const {
    return StringUtilPal::md5(encryptedData_.stringByAppendingString(salt.view()));
}

bool Q7CacheSecureData::verifySalt(const String& salt) const { return !salt.isEmpty() && digest_ == computeDigest(salt); }

Ref<Data> Q7CacheSecureData::decryptWithSalt(const String& salt) const {
    if (!verifySalt(salt)) return nullptr;
    if (!encrypted_) return encryptedData_.utf8Data();
    Ref<Data> scrambled = stringUtilPalBase64Decode(encryptedData_, StringEncoding::UTF8);
    return scrambled ? StringUtilPal::obfuscateWithKey(scrambled.get(), saltKey(salt).get()) : nullptr;
}

// ---- Q7Cache ----

String Q7Cache::defaultSalt() {
    Ref<Bundle> bundle = Bundle::mainBundle();
    String salt = bundle ? bundle->localizedStringForKey("defaultSalt", String(), "SecureCache") : String();
    if (salt.isEmpty() || salt == "defaultSalt") {
        LOG_DIAG("Q7Cache: the main bundle's SecureCache strings name no defaultSalt");
        return {};
    }
    return salt;
}

String Q7Cache::salt() const {
    String configured = ConfigManager::instance().C_SECURE_Q7CACHE_SALT();
    return configured.isEmpty() ? defaultSalt() : configured;
}

String Q7Cache::cachePathPrefix() { return FileManager::cachePathPrefix(); }
String Q7Cache::cachePathForVersionedSystemData() { return FileManager::cachePathForVersionedSystemData(); }
String Q7Cache::cachePathForNonVersionedSystemData() { return FileManager::cachePathForNonVersionedSystemData(); }
String Q7Cache::bundlePathForVersionedSystemData() { return FileManager::bundlePathForVersionedSystemData(); }
String Q7Cache::bundlePathForNonVersionedSystemData() { return FileManager::bundlePathForNonVersionedSystemData(); }

Ref<Data> Q7Cache::dataFor(const Dictionary* dictionary, const String& cacheKey) {
    return KeyedArchiver::archivedDataWithRootObject(Value(Dictionary::with({{cacheKey, Value(const_cast<Dictionary*>(dictionary))}})));
}

Ref<Data> Q7Cache::secureDataFor(const Dictionary* dictionary, const String& cacheKey, const String& salt) {
    Ref<Data> plain = dataFor(dictionary, cacheKey);
    Ref<Q7CacheSecureData> record = plain ? Q7CacheSecureData::initWithData(plain.get(), salt.isNil() ? defaultSalt() : salt) : nullptr;
    if (!record) return nullptr;
    return KeyedArchiver::archivedDataWithRootObject(Value(Dictionary::with({{record->cacheKey(), Value(record)}})));
}

void Q7Cache::archiveDictionary(const Ref<Dictionary>& dictionary, const String& path) {
    if (!object_) return;
    String key = object_->cacheKey();
    Ref<Data> bytes = ConfigManager::instance().C_SECURE_Q7CACHE() ? secureDataFor(dictionary.get(), key, salt())
                                                                     : dataFor(dictionary.get(), key);
    if (!bytes || !Files::writeFileAtomically(path.view(), bytes.get())) return;
    SharedPreferencesPal::setStringForKey("cachedVersion", ConfigManager::instance().C_CLIENT_VERSION());
    object_->finishedArchiving();
}

Ref<Dictionary> Q7Cache::valuesFor(const Array* propertyNames, bool deepCopy) const {
    Ref<Dictionary> values = Dictionary::mutableDictionary();
    if (!object_ || !propertyNames) return values;
    for (const Value& name : *propertyNames) {
        Value value = valueForKey(*object_, name.stringValue().view());
        values->setObject(value.isNil() ? Value::null() : value, name);
    }
    return deepCopy ? values->deepCopy() : values;
}

void Q7Cache::archiveVersionedSystemData(const Array* propertyNames) {
    bool inBackground = ConfigManager::instance().C_CACHE_VERSIONED_DATA_IN_BG_THREAD();
    Ref<Dictionary> values = propertyNames && propertyNames->count() > 0 ? valuesFor(propertyNames, inBackground) : Dictionary::dictionary();
    if (!inBackground) {
        archiveDictionary(values, cachePathForVersionedSystemData());
        return;
    }
    Ref<Q7Cache> self(this);
    OperationQueue::globalQueue().addOperation([self, values] { self->archiveDictionary(values, cachePathForVersionedSystemData()); });
}

void Q7Cache::archiveNonVersionedSystemData(const Array* propertyNames, bool deepCopy) {
    archiveDictionary(valuesFor(propertyNames, deepCopy), cachePathForNonVersionedSystemData());
}

Value Q7Cache::unarchiveWithFile(const String& path) {
    if (!FileManager::fileExistsAtPath(path)) return {};
    Ref<Data> bytes = Files::readFile(path.view(), Files::kMaxCacheFileLength);
    return bytes ? unarchiveWithData(bytes.get()) : Value();
}

Value Q7Cache::unarchiveWithData(const Data* data) {
    if (!object_ || !data) return {};
    const std::vector<std::string> allowed = modelClassNames();
    Ref<Dictionary> root = KeyedUnarchiver::unarchiveObjectWithData(data, allowed).as<Dictionary>();
    if (root && ConfigManager::instance().C_SECURE_Q7CACHE()) {
        Value stored = root->objectForKey(Q7CacheSecureData::staticClassInfo().name());
        auto* record = stored.ptr<Q7CacheSecureData>();
        if (!record) {
            LOG_DIAG("Unexpected secure object type. Got %@, expected %@", classNameOf(stored), Q7CacheSecureData::staticClassInfo().name());
            return {};
        }
        Ref<Data> plain = record->decryptWithSalt(salt());
        root = plain ? KeyedUnarchiver::unarchiveObjectWithData(plain.get(), allowed).as<Dictionary>() : nullptr;
    }
    if (!root) {
        LOG_DIAG("Exception occured while retrieving from cache");
        return {};
    }
    Value result = root->objectForKey(object_->cacheKey());
    Object* found = result.object();
    if (!found || (!found->isKindOfClass(object_->classInfo()) && !found->isKindOfClass(Dictionary::staticClassInfo())))
        LOG_DIAG("Cache unarchived an object of the wrong type. Got %@, expected %@", classNameOf(result), object_->className());
    return result;
}

Ref<ModelObject> Q7Cache::initializeUnarchivedObject(const Dictionary* versioned, const Dictionary* nonversioned) {
    if (!object_) return nullptr;
    Ref<ModelObject> fresh = cast<ModelObject>(object_->classInfo().createInstance());
    if (!fresh) return nullptr;
    for (const Dictionary* part : {versioned, nonversioned}) {
        if (!part) continue;
        for (const auto& entry : *part) setValueForKey(*fresh, entry.value, entry.key.stringValue().view());
    }
    return fresh;
}

Ref<ModelObject> Q7Cache::unarchiveObject() {
    Ref<Dictionary> versioned = unarchiveWithFile(cachePathForVersionedSystemData()).as<Dictionary>();
    Ref<Dictionary> nonversioned = unarchiveWithFile(cachePathForNonVersionedSystemData()).as<Dictionary>();
    if (!versioned || !nonversioned) {
        ConfigManager& config = ConfigManager::instance();
        if (!config.C_CASUAL_OFFLINE_MODE()) return nullptr;
        versioned = unarchiveWithFile(bundlePathForVersionedSystemData()).as<Dictionary>();
        if (!nonversioned) nonversioned = unarchiveWithFile(bundlePathForNonVersionedSystemData()).as<Dictionary>();
        if (!versioned || !nonversioned) return nullptr;
        SharedPreferencesPal::setStringForKey("cachedVersion", config.C_CLIENT_VERSION());
        offline_ = true;
    }
    return initializeUnarchivedObject(versioned.get(), nonversioned.get());
}

void Q7Cache::unarchive() {
    Ref<ModelObject> result = unarchiveObject();
    if (object_) object_->finishedUnarchiving(Value(result));
}

void Q7Cache::unarchiveInBackgroundThread() {
    Ref<Q7Cache> self(this);
    OperationQueue::globalQueue().addOperation([self] { self->unarchive(); });
}

void Q7Cache::deleteArchive() {
    FileManager::removeFileAtPath(cachePathForVersionedSystemData());
    FileManager::removeFileAtPath(cachePathForNonVersionedSystemData());
}
