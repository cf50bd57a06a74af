#pragma once
// Data kept on disk in a form that shows whether it was written with the expected salt.
// Q7CacheSecureData carries a text, optionally scrambled with the salt (a repeating-key
// exclusive-or; it is not encryption), with the MD5 of that text and the salt: a reader
// with another salt gets nothing. Q7Cache archives chosen fields of one model object into
// the caches directory's "cachedData.versioned" and "cachedData.nonversioned", optionally
// wrapped in a Q7CacheSecureData, and rebuilds a fresh object from them.

#include "base/PAL/ModelObject.h"

class Data;

#define Q7_CACHE_SECURE_DATA_FIELDS(F)         \
    F(String, encryptedData, setEncryptedData) \
    F(String, digest, setDigest)               \
    F(bool, encrypted, setEncrypted)

class Q7CacheSecureData : public ModelObject {
    DECLARE_MODEL(Q7CacheSecureData, ModelObject, Q7_CACHE_SECURE_DATA_FIELDS)
public:
    // initWithData:salt:. The bytes scrambled with the salt, as Base64. Nil (with a log
    // line) for an empty salt.
    static Ref<Q7CacheSecureData> initWithData(const Data* data, const String& salt);
    // initWithString:salt:encrypted:. Scrambled like initWithData, or the text unchanged.
    static Ref<Q7CacheSecureData> initWithString(const String& text, const String& salt, bool encrypted);

    // computeDigest:. MD5 text of `encryptedData` followed by the salt.
    String computeDigest(const String& salt) const;
    bool verifySalt(const String& salt) const;
    // decryptWithSalt:. Nil when the digest does not verify with the salt.
    Ref<Data> decryptWithSalt(const String& salt) const;
};

class Q7Cache : public Object {
    DECLARE_CLASS(Q7Cache, Object)
public:
    Q7Cache() = default;
    // initWithObject:
    explicit Q7Cache(Ref<ModelObject> object) : object_(std::move(object)) {}
    // attachToObject:
    void attachToObject(const Ref<ModelObject>& object) { object_ = object; }

    const Ref<ModelObject>& object() const { return object_; }
    void setObject(const Ref<ModelObject>& object) { object_ = object; }
    // YES once the object was rebuilt from the copies among the resources.
    bool offline() const { return offline_; }
    void setOffline(bool offline) { offline_ = offline; }

    // The default salt: the "defaultSalt" of the main bundle's "SecureCache" strings.
    static String defaultSalt();
    // C_SECURE_Q7CACHE_SALT when set, else defaultSalt.
    String salt() const;

    static String cachePathPrefix();
    static String cachePathForVersionedSystemData();
    static String cachePathForNonVersionedSystemData();
    static String bundlePathForVersionedSystemData();
    static String bundlePathForNonVersionedSystemData();

    // dataFor:withCacheKey:. A keyed archive holding the dictionary under the key.
    static Ref<Data> dataFor(const Dictionary* dictionary, const String& cacheKey);
    // secureDataFor:withCacheKey:salt:. That archive wrapped in a Q7CacheSecureData made
    // with the salt (nil: the default salt), archived under the record's own key.
    static Ref<Data> secureDataFor(const Dictionary* dictionary, const String& cacheKey, const String& salt);
    // archiveDictionary:withPath:. Writes one part atomically; after a successful write
    // stores C_CLIENT_VERSION as "cachedVersion" and tells the object finishedArchiving.
    void archiveDictionary(const Ref<Dictionary>& dictionary, const String& path);
    // The object's values of those fields as the versioned part (in the background, on a
    // deep copy, when C_CACHE_VERSIONED_DATA_IN_BG_THREAD is on).
    void archiveVersionedSystemData(const Array* propertyNames);
    // The non-versioned part, on the calling thread.
    void archiveNonVersionedSystemData(const Array* propertyNames, bool deepCopy = false);

    // Nil when there is no file.
    Value unarchiveWithFile(const String& path);
    // One part; nil (with a log line) for bytes that are not such an archive or a secure
    // record that does not verify with the salt.
    Value unarchiveWithData(const Data* data);
    // initializeUnarchivedObject:nonversioneddata:. A fresh object of the attached
    // object's class, set from the versioned values, then the non-versioned ones.
    Ref<ModelObject> initializeUnarchivedObject(const Dictionary* versioned, const Dictionary* nonversioned);
    // Both parts from the caches directory; in casual offline mode missing parts come from
    // the resource copies.
    Ref<ModelObject> unarchiveObject();
    // unarchiveObject, then the object is told finishedUnarchiving with the result.
    void unarchive();
    void unarchiveInBackgroundThread();
    void deleteArchive();

private:
    Ref<Dictionary> valuesFor(const Array* propertyNames, bool deepCopy) const;
    Ref<ModelObject> object_;
    bool offline_ = false;
};
