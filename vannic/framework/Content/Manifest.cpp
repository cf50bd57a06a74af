#include "vannic/framework/Content/Manifest.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include <sqlite3.h>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/KeptFiles.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Api/ServerAddress.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/PathText.h"

DEFINE_CLASS(ManifestItem)
DEFINE_CLASS(Manifest)

namespace {

constexpr const char* kCreateManifest =
    "CREATE TABLE IF NOT EXISTS manifest (filename TEXT PRIMARY KEY, fileType TEXT, filePath TEXT, fileMd5 TEXT, flag INTEGER)";
constexpr const char* kSelectItem = "SELECT fileType, filePath, fileMd5, flag FROM manifest WHERE filename = ?";
constexpr const char* kInsertItem = "INSERT OR REPLACE INTO manifest VALUES (?, ?, ?, ?, ?)";
constexpr const char* kSelectAll = "SELECT filename, fileType, filePath, fileMd5, flag FROM manifest";
constexpr const char* kCreateHistory = "CREATE TABLE IF NOT EXISTS fileHistory (etag text, lastModified text)";
constexpr const char* kInsertHistory = "INSERT OR REPLACE INTO fileHistory VALUES (?, ?)";
constexpr const char* kSelectHistory = "SELECT etag, lastModified FROM fileHistory";
constexpr const char* kInvalidateDigests = "UPDATE manifest SET fileMd5 = ''";
constexpr const char* kNoSync = "PRAGMA synchronous = OFF";

// A NULL column of a server-made manifest reads as the empty text.
String columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return String("");
    return String(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

void bindText(sqlite3_stmt* statement, int index, const String& text) {
    if (text.isNil()) sqlite3_bind_null(statement, index);
    else sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Whether the database holds a manifest's table.
bool holdsManifest(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, kSelectAll, -1, &statement, nullptr) == SQLITE_OK;
    if (ok) {
        int step = sqlite3_step(statement);
        ok = step == SQLITE_ROW || step == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    return ok;
}

// A database in memory, holding a copy of the bytes when there are any; nil when sqlite
// cannot take them.
sqlite3* databaseInMemory(const Data* bytes) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    if (!bytes || bytes->length() == 0) return db;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes->length()));
    if (copy) std::memcpy(copy, bytes->bytes(), bytes->length());
    const auto size = static_cast<sqlite3_int64>(bytes->length());
    if (!copy || sqlite3_deserialize(db, "main", copy, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Whether the file, or the bytes, open as a manifest database: a real guard against a
// fetched file that is not one, before it replaces the stored copy.
bool isManifestFile(const String& path) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK && holdsManifest(db);
    sqlite3_close(db);
    return ok;
}

bool isManifestData(const Data* bytes) {
    sqlite3* db = bytes && bytes->length() > 0 ? databaseInMemory(bytes) : nullptr;
    const bool ok = db && holdsManifest(db);
    sqlite3_close(db);
    return ok;
}

}  // namespace

// ---- ManifestItem ----

Ref<ManifestItem> ManifestItem::manifestWithFileName(const String& fileName, const String& fileType, const String& filePath,
                                                     const String& fileMd5) {
    Ref<ManifestItem> item = make<ManifestItem>();
    item->setFileName(fileName);
    item->setFileType(fileType);
    item->setFilePath(filePath);
    item->setFileMd5(fileMd5);
    return item;
}

String ManifestItem::description() const { return format("%@ %@ %@ %@ %d", fileName_, fileType_, filePath_, fileMd5_, flag_); }

// ---- Manifest ----

Manifest::~Manifest() { cleanUpDatabase(); }

Ref<Manifest> Manifest::initWithFile(const String& fileName) {
    Ref<Manifest> manifest = make<Manifest>();
    return manifest->loadDatabaseName(fileName) ? manifest : nullptr;
}

Ref<Manifest> Manifest::initWithUrl(const String& url, ManifestDelegate* delegate) {
    Ref<Manifest> manifest = make<Manifest>();
    manifest->setDelegate(delegate);
    manifest->loadDatabaseUrl(url);
    return manifest;
}

String Manifest::manifestRootPath() {
    String root = Files::join(FileManager::getCacheDirectory(), "manifest");
    if (!FileManager::isDirectory(root)) FileManager::createDirectoryAtPath(root);
    return root;
}

void Manifest::setDelegate(ManifestDelegate* delegate) {
    delegate_ = delegate;
    delegateObject_ = dynamic_cast<Object*>(delegate);
}

bool Manifest::execute(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return done;
}

bool Manifest::loadDatabaseName(const String& fileName) {
    if (database_) cleanUpDatabase();
    cachedFilename_ = fileName;
    if (!PathText::isPlainComponent(fileName.view())) {
        LOG_DIAG("Manifest: \"%@\" is not a file name", fileName);
        return false;
    }
    String path = format("%@/%@", manifestRootPath(), fileName);
    // A copy the disk refused serves from memory; so does an empty index where the folder
    // cannot hold one, for this run.
    const Ref<Data> kept = KeptFiles::find(path.view());
    if (kept || sqlite3_open_v2(path.c_str(), &database_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (!kept) LOG_DIAG("Manifest: cannot open %@: %s; kept in memory", path, database_ ? sqlite3_errmsg(database_) : "out of memory");
        sqlite3_close(database_);
        database_ = databaseInMemory(kept.get());
        if (!database_) {
            cleanUpDatabase();
            return false;
        }
    }
    // An index of the cache, written row by row as downloads land: its rows are checked
    // against the master manifest's digests, so a write goes to the system without waiting
    // for the disk (a sync per row held the main thread for most of a first launch).
    execute(kNoSync);
    if (!execute(kCreateManifest)) {
        LOG_DIAG("Manifest: %@ is not a manifest: %s", path, sqlite3_errmsg(database_));
        cleanUpDatabase();
        return false;
    }
    if (sqlite3_prepare_v2(database_, kSelectItem, -1, &selectItemStatement_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(database_, kInsertItem, -1, &insertUpdateItemStatement_, nullptr) != SQLITE_OK) {
        LOG_DIAG("Manifest: cannot prepare the statements of %@: %s", path, sqlite3_errmsg(database_));
        cleanUpDatabase();
        return false;
    }
    Ref<Dictionary> rows = allItems();
    for (const auto& entry : *rows) manifestCache_->setObject(entry.value, entry.key);
    dbReady_ = rows->count() > 0;
    return true;
}

void Manifest::loadDatabaseUrl(const String& url) {
    // Never in the clear to another machine: the manifest holds the digests the files are checked against.
    Ref<HTTPRequest> request = HTTPRequest::requestForGetWithURL(ServerAddress::secureUrl(url));
    request->setTimeoutInterval(60);
    std::string_view path = url.view().substr(0, url.view().find('?'));
    String fileName = PathText::lastPathComponent(path);
    String filePath = Files::join(manifestRootPath(), fileName);
    if (loadDatabaseName(fileName)) {
        Ref<Dictionary> history = loadEtagAndLastModified();
        String lastModified = history ? history->stringForKey("lastModified") : String();
        if (!lastModified.isEmpty() && lastModified != "(null)") request->setHeader("If-Modified-Since", lastModified);
        cleanUpDatabase();
    }
    request->setReservedData("filename", fileName);
    request->setReservedData("filepath", filePath);
    HTTPConnection::connectionWithRequest(request.get(), this)->sendAsynchronously();
}

Ref<ManifestItem> Manifest::itemForKey(const String& key) {
    if (key.isNil()) return nullptr;
    bool found = false;
    Value cached = manifestCache_->objectForKey(key, &found);
    if (found) return cached.as<ManifestItem>();
    if (!selectItemStatement_) return nullptr;
    Ref<ManifestItem> item;
    bindText(selectItemStatement_, 1, key);
    if (sqlite3_step(selectItemStatement_) == SQLITE_ROW) {
        item = ManifestItem::manifestWithFileName(key, columnText(selectItemStatement_, 0), columnText(selectItemStatement_, 1),
                                                  columnText(selectItemStatement_, 2));
        item->setFlag(sqlite3_column_int(selectItemStatement_, 3));
    }
    sqlite3_reset(selectItemStatement_);
    sqlite3_clear_bindings(selectItemStatement_);
    manifestCache_->setObject(item ? Value(item) : Value::null(), key);
    return item;
}

void Manifest::setItem(ManifestItem* item, const String& key) {
    if (!item || key.isNil()) return;
    manifestCache_->setObject(Value(item), key);
    if (!insertUpdateItemStatement_) return;
    bindText(insertUpdateItemStatement_, 1, item->fileName());
    bindText(insertUpdateItemStatement_, 2, item->fileType());
    bindText(insertUpdateItemStatement_, 3, item->filePath());
    bindText(insertUpdateItemStatement_, 4, item->fileMd5());
    sqlite3_bind_int(insertUpdateItemStatement_, 5, item->flag());
    // The row stays known from memory; a full disk fails every row, so only the first is told.
    static bool told = false;
    if (sqlite3_step(insertUpdateItemStatement_) != SQLITE_DONE && !std::exchange(told, true))
        LOG_DIAG("Manifest: the row of %@ is not stored: %s; later rows failing so are not logged", key, sqlite3_errmsg(database_));
    sqlite3_reset(insertUpdateItemStatement_);
    sqlite3_clear_bindings(insertUpdateItemStatement_);
}

Ref<Dictionary> Manifest::allItems() {
    Ref<Dictionary> items = Dictionary::mutableDictionary();
    if (!database_) return items;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_, kSelectAll, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (sqlite3_column_type(statement, 0) == SQLITE_NULL) continue;  // a row without a name cannot be asked for
            String name = columnText(statement, 0);
            Ref<ManifestItem> item =
                ManifestItem::manifestWithFileName(name, columnText(statement, 1), columnText(statement, 2), columnText(statement, 3));
            item->setFlag(sqlite3_column_int(statement, 4));
            items->setObject(Value(item), name);
        }
    }
    sqlite3_finalize(statement);
    return items;
}

void Manifest::beginTransaction() {
    if (database_) execute("BEGIN");
}

void Manifest::commitTransaction() {
    if (database_) execute("COMMIT");
}

void Manifest::invalidateAllMD5() {
    if (database_) execute(kInvalidateDigests);
}

void Manifest::resetDatabase() {
    String name = cachedFilename_;
    cleanUpDatabase();
    if (PathText::isPlainComponent(name.view())) FileManager::removeFileAtPath(format("%@/%@", manifestRootPath(), name));
    loadDatabaseName(name);
}

void Manifest::cleanUpDatabase() {
    sqlite3_finalize(selectItemStatement_);
    sqlite3_finalize(insertUpdateItemStatement_);
    sqlite3_close(database_);
    selectItemStatement_ = nullptr;
    insertUpdateItemStatement_ = nullptr;
    database_ = nullptr;
    manifestCache_->removeAllObjects();
    dbReady_ = false;
}

void Manifest::saveEtag(const String& etag, const String& lastModified) {
    if (!database_ || !execute(kCreateHistory)) return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database_, kInsertHistory, -1, &statement, nullptr) == SQLITE_OK) {
        bindText(statement, 1, etag.isNil() ? String("(null)") : etag);
        bindText(statement, 2, lastModified.isNil() ? String("(null)") : lastModified);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

Ref<Dictionary> Manifest::loadEtagAndLastModified() {
    if (!database_) return nullptr;
    sqlite3_stmt* statement = nullptr;
    Ref<Dictionary> history;
    if (sqlite3_prepare_v2(database_, kSelectHistory, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        history = Dictionary::with({{"etag", columnText(statement, 0)}, {"lastModified", columnText(statement, 1)}});
    sqlite3_finalize(statement);
    return history;
}

void Manifest::notifyReady() {
    Ref<Object> keep = delegateObject_.lock();
    if (delegate_ && (keep || !dynamic_cast<Object*>(delegate_))) delegate_->manifestReady(this);
}

void Manifest::processHTTPResponse(const HTTPResponse* response, const Data* data, const String& fileName, const String& filePath) {
    if (ConfigManager::instance().C_DISABLE_MANIFEST()) return;
    if (!response || response->hasError()) {
        LOG_DIAG("Manifest: fetching %@ failed: %@", fileName, response ? response->errorMessage() : String("no answer"));
        return;
    }
    int status = response->statusCode();
    if (status == 304) {
        loadDatabaseName(fileName);
        notifyReady();
        return;
    }
    if (status != 200) {
        LOG_DIAG("Manifest: fetching %@ answered %d", fileName, status);
        return;
    }
    if (!PathText::isPlainComponent(fileName.view())) {
        LOG_DIAG("Manifest: \"%@\" is not a file name", fileName);
        return;
    }
    // The answer replaces the stored copy only once it is known to be a manifest.
    String download = filePath.stringByAppendingString(".download");
    bool stored = Files::writeFileAtomically(download.view(), data);
    if (stored && isManifestFile(download)) {
        stored = ::rename(download.c_str(), filePath.c_str()) == 0;
        if (!stored) LOG_DIAG("Manifest: cannot store %@", filePath);
        else KeptFiles::drop(filePath.view());
    } else if (!stored && isManifestData(data)) {
        // The disk refused it (the write's failure was told): it serves from memory this run.
        KeptFiles::keep(filePath.view(), data);
    } else {
        LOG_DIAG("Manifest: the answer for %@ is not a manifest database; the stored copy is kept", fileName);
        stored = false;
    }
    FileManager::removeFileAtPath(download);
    if (loadDatabaseName(fileName) && stored)
        saveEtag(response->valueForHeader("Etag"), response->valueForHeader("Last-Modified"));
    notifyReady();
}

void Manifest::connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) {
    if (!response) return;
    Ref<HTTPRequest> request = response->request();
    String fileName = request ? request->getReservedData("filename").string() : String();
    String filePath = request ? request->getReservedData("filepath").string() : String();
    processHTTPResponse(response, response->responseData().get(), fileName, filePath);
}
