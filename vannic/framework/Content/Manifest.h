#pragma once
// Tables of content files in SQLite databases with an in-memory cache in front. The
// master manifest comes from the content server as a whole database file and lists every
// file with its download URL and MD5; the client manifest is built on the device and
// lists every file held, with its local path and the digest computed here. Both live in
// the "manifest" folder of the caches directory. Main thread only.
//
// Schema (both): manifest (filename TEXT PRIMARY KEY, fileType TEXT, filePath TEXT,
// fileMd5 TEXT, flag INTEGER); flag bit 0: load immediately, bit 1: ignore the digest,
// bit 2: an "http://" address may be fetched in the clear when https fails (the file's
// digest is checked all the same).
// The history table fileHistory (etag text, lastModified text) keeps the "Etag" and
// "Last-Modified" of each delivery of a fetched manifest.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "vannic/framework/Api/HTTP.h"

struct sqlite3;
struct sqlite3_stmt;
class Manifest;

#define MANIFEST_ITEM_FIELDS(F)            \
    F(String, fileName, setFileName)       \
    F(String, fileType, setFileType)       \
    F(String, filePath, setFilePath)       \
    F(String, fileMd5, setFileMd5)         \
    F(uint32_t, retryCount, setRetryCount) \
    F(int32_t, flag, setFlag)

// One row. The retry count lives in memory only: how many completed downloads of the
// file failed the digest check in this process.
class ManifestItem : public Object {
    DECLARE_MODEL(ManifestItem, Object, MANIFEST_ITEM_FIELDS)
public:
    // manifestWithFileName:fileType:filePath:fileMd5:, with retry count and flag 0.
    static Ref<ManifestItem> manifestWithFileName(const String& fileName, const String& fileType, const String& filePath,
                                                  const String& fileMd5);
    bool loadImmediately() const { return (flag_ & 1) != 0; }
    void setLoadImmediately(bool on) { flag_ = on ? (flag_ | 1) : (flag_ & ~1); }
    bool ignoreMd5Checksum() const { return (flag_ & 2) != 0; }
    void setIgnoreMd5Checksum(bool on) { flag_ = on ? (flag_ | 2) : (flag_ & ~2); }
    bool allowsPlainHttp() const { return (flag_ & 4) != 0; }
    void setAllowsPlainHttp(bool on) { flag_ = on ? (flag_ | 4) : (flag_ & ~4); }
    String description() const override;
};

class ManifestDelegate {
public:
    virtual ~ManifestDelegate() = default;
    virtual void manifestReady(Manifest* manifest) = 0;
};

class Manifest : public Object, public HTTPConnectionDelegate {
    DECLARE_CLASS(Manifest, Object)
public:
    Manifest() = default;
    ~Manifest() override;

    // A manifest open on that file of the manifest folder; nil when it cannot be opened.
    static Ref<Manifest> initWithFile(const String& fileName);
    // A manifest that fetches its file from the URL; ready or not, it is returned.
    static Ref<Manifest> initWithUrl(const String& url, ManifestDelegate* delegate);
    // The "manifest" folder of the caches directory, created when missing.
    static String manifestRootPath();

    // Opens (creating when missing) the database file of that name in the manifest folder,
    // makes the table and reads every row. A name that is not a plain file name is refused.
    bool loadDatabaseName(const String& fileName);
    // Fetches the database: the stored copy's "Last-Modified" goes out as
    // "If-Modified-Since", and the manifest is closed until the answer arrives.
    void loadDatabaseUrl(const String& url);
    // Open, with at least one row.
    bool isDatabaseReady() const { return database_ != nullptr && dbReady_; }

    // The row of the file name, or nil; a key found absent is remembered as absent.
    Ref<ManifestItem> itemForKey(const String& key);
    // setItem:forKey:. Caches the item and writes its row (keyed by the item's own name).
    void setItem(ManifestItem* item, const String& key);
    // Every row, by file name.
    Ref<Dictionary> allItems();
    void beginTransaction();
    void commitTransaction();
    // Empties the digest of every row on disk; the items in memory keep theirs.
    void invalidateAllMD5();
    // Closes the database, deletes its file and opens an empty one under the same name.
    void resetDatabase();
    // Closes everything and forgets every cached row.
    void cleanUpDatabase();

    // saveEtag:lastModified:. A missing value is stored as the text "(null)".
    void saveEtag(const String& etag, const String& lastModified);
    // "etag" and "lastModified" of the first history row; nil when there is none.
    Ref<Dictionary> loadEtagAndLastModified();

    // processHTTPResponse:data:filename:filepath:. 304 reopens the stored file, 200
    // stores the new one (kept only when it opens as a manifest), and both tell the
    // delegate; any other answer leaves the manifest closed and tells nobody.
    void processHTTPResponse(const HTTPResponse* response, const Data* data, const String& fileName, const String& filePath);
    void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) override;

    bool dbReady() const { return dbReady_; }
    const String& cachedFilename() const { return cachedFilename_; }
    const Ref<Dictionary>& manifestCache() const { return manifestCache_; }
    ManifestDelegate* delegate() const { return delegate_; }
    void setDelegate(ManifestDelegate* delegate);

private:
    bool execute(const char* sql);
    void notifyReady();
    sqlite3* database_ = nullptr;
    sqlite3_stmt* selectItemStatement_ = nullptr;
    sqlite3_stmt* insertUpdateItemStatement_ = nullptr;
    bool dbReady_ = false;
    Ref<Dictionary> manifestCache_ = Dictionary::mutableDictionary();
    String cachedFilename_;
    ManifestDelegate* delegate_ = nullptr;  // not retained
    WeakRef<Object> delegateObject_;        // when the delegate is an Object: skipped once it has gone
};
