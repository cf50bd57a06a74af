#include "vannic/framework/Content/DownloadManager.h"

#include <algorithm>

#include <mutex>
#include <string>
#include <unordered_map>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/SerializerPal.h"
#include "base/PAL/SharedPreferencesPal.h"
#include "base/PAL/StringUtilPal.h"
#include "base/PAL/UtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/KeptFiles.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Api/ServerAddress.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/PackageDownloadManager.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(DownloadManager)

namespace {

// Profile pictures: every one ends in "picture", so the user id goes into the file name.
// They are asked for over https; plain http addresses may still be cached from before.
constexpr const char* kGraphBaseUrls[] = {"https://graph.facebook.com/", "http://graph.facebook.com/"};
constexpr double kDefaultRetrySeconds = 300;
constexpr double kCasualOfflineQuietSeconds = 600;
constexpr int kMaxUnpackFailures = 2;

// The file-name memo. Filled on the main thread in practice; the lock keeps a caller on
// another thread from corrupting it.
std::mutex& memoMutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<std::string, String>& filenameMemo() {
    static auto* memo = new std::unordered_map<std::string, String>();
    return *memo;
}

double lastStartTime = 0;

bool logging() { return ConfigManager::instance().C_DOWNLOAD_MANAGER_LOGGING(); }
double absoluteNow() { return AppDelegateBase::absoluteTimeGetCurrent(); }

bool isRegularFile(const String& path) { return FileManager::fileExistsAtPath(path) && !FileManager::isDirectory(path); }

// A path component taken from server data (a package identifier), or nil with a log
// line when it would reach outside its folder.
String safeComponent(const String& name) {
    if (PathText::isPlainComponent(name.view())) return name;
    LOG_DIAG("DownloadManager: \"%@\" cannot name a folder", name);
    return {};
}

void tellCompleted(const Value& delegate, Download* download) {
    if (auto* target = dynamic_cast<DownloadDelegate*>(delegate.object())) target->downloadComplete(download);
    else LOG_DIAG("DownloadManager: %@ does not take downloadComplete:", delegate);
}

}  // namespace

DownloadManager::DownloadManager() {
    preCreateCacheDirectories();
    clientManifest_ = Manifest::initWithFile("clientManifest.sqlite");
    if (!clientManifest_) {
        // The cache's own index, written without a sync per row: one a system crash damaged
        // is made anew, and its files are registered again as they are asked for.
        LOG_DIAG("DownloadManager: the client manifest does not open; it is made anew");
        FileManager::removeFileAtPath(Files::join(Manifest::manifestRootPath(), "clientManifest.sqlite"));
        clientManifest_ = Manifest::initWithFile("clientManifest.sqlite");
    }
    masterManifest_ = Manifest::initWithFile("manifest.sqlite");
    checkForLanguageChange();
}

DownloadManager::~DownloadManager() {
    if (retryTimer_) retryTimer_->invalidate();
}

double DownloadManager::lastDownloadStartTime() { return lastStartTime; }
void DownloadManager::setLastDownloadStartTime(double time) { lastStartTime = time; }

// ---- names and paths ----

String DownloadManager::filenameFromUrl(const String& url) {
    if (url.isNil()) return {};
    {
        std::lock_guard<std::mutex> lock(memoMutex());
        auto it = filenameMemo().find(url.str());
        if (it != filenameMemo().end() && !it->second.isEmpty()) return it->second;
    }
    std::string_view text = url.view();
    size_t last = text.rfind('/');
    std::string_view lastPart = last == std::string_view::npos ? text : text.substr(last + 1);
    String name;
    const bool graphPicture = std::any_of(std::begin(kGraphBaseUrls), std::end(kGraphBaseUrls), [&](const char* base) { return url.hasPrefix(base); });
    if (!graphPicture || last == std::string_view::npos) {
        name = String(lastPart);
    } else {
        std::string_view head = text.substr(0, last);
        size_t before = head.rfind('/');
        std::string_view secondLast = before == std::string_view::npos ? head : head.substr(before + 1);
        name = format(url.contains("large") ? "%s_large%s" : "%s_%s", std::string(secondLast), std::string(lastPart));
    }
    size_t query = name.view().find('?');
    if (query != std::string_view::npos) name = name.substring(0, query);
    if (!name.isEmpty()) {
        std::lock_guard<std::mutex> lock(memoMutex());
        filenameMemo()[url.str()] = name;
    }
    return name;
}

const Ref<Dictionary>& DownloadManager::cacheDirectoryMap() {
    static const Ref<Dictionary> map = [] {
        Ref<Dictionary> m = Dictionary::mutableDictionary();
        for (const char* ext : {"png", "jpg", "jpeg", "q7i", "q7c", "q7h", "pvr", "obj", "q7s"}) m->setObject("saved_images", ext);
        for (const char* ext : {"mp3", "m4a", "caf"}) m->setObject("saved_sounds", ext);
        m->setObject("saved_particles", "sch");
        m->setObject("saved_plist", "plist");
        for (const char* ext : {"json", "ese", "esp", "ess"}) m->setObject("saved_json", ext);
        m->setObject("saved_txt", "txt");
        m->setObject("saved_pbin", "pbin");
        m->setObject("saved_zips", "zip");
        m->setObject("saved_unzips", "unzip");
        for (const char* ext : {"lua", "esl"}) m->setObject("saved_script", ext);
        m->setObject("temp", "tmp");
        return m->copy();
    }();
    return map;
}

String DownloadManager::savedFileDirectory(const String& name) {
    String cache = cachePath();
    size_t dot = name.view().find('.');
    if (dot == std::string_view::npos) return Files::join(cache, "saved_misc");
    std::string_view extension = name.view().substr(dot + 1);
    extension = extension.substr(0, extension.find('?'));
    String directory = cacheDirectoryMap()->objectForKey(extension).string();
    return directory.isNil() ? cache : Files::join(cache, directory);
}

String DownloadManager::convertedImageDirectory() { return Files::join(cachePath(), "saved_converted_images"); }

String DownloadManager::pathForFullUrl(const String& nameOrUrl, bool forQ7iConverter) {
    return pathForFullUrl(nameOrUrl, forQ7iConverter, ContentContext::contentVersion());
}

String DownloadManager::pathForFullUrl(const String& nameOrUrl, bool forQ7iConverter, const String& contentVersion) {
    String directory = forQ7iConverter ? convertedImageDirectory() : savedFileDirectory(nameOrUrl);
    const String text = nameOrUrl.contains("v=") ? nameOrUrl : format("%@?v=%@", nameOrUrl, contentVersion);
    return format("%@/%@", directory, PathText::encodeForFileSystem(text));
}

void DownloadManager::preCreateCacheDirectories() {
    FileManager::createDirectoryAtPath(cachePath());
    for (const auto& entry : *cacheDirectoryMap()) createCacheDirectoryIfNeeded(entry.value.string());
    createCacheDirectoryIfNeeded("saved_misc");
}

bool DownloadManager::createCacheDirectoryIfNeeded(const String& directoryName) {
    return FileManager::createDirectoryAtPath(format("%@/%@", cachePath(), directoryName));
}

String DownloadManager::tempStorageFilePath(const String& name) { return Files::join(Files::join(cachePath(), "temp"), name); }

String DownloadManager::defaultSoundUrlWithFileName(const String& name, const String& package) {
    String version = ContentContext::contentVersion();
    if (!package.isNil())
        return format("%@%@/sounds/%@?v=%@", ContentContext::appConstant("packagePath").string(), package, name, version);
    return format("%@/%@?v=%@", ContentContext::appConstant("defaultSoundPath").string(), name, version);
}

String DownloadManager::zipMetaDataPath(const String& zipPath, const String& package) {
    String directory = savedFileDirectory(".unzip");
    if (!package.isEmpty()) {
        String folder = safeComponent(package);
        if (!folder.isNil()) directory = Files::join(directory, folder);
    }
    String last = PathText::lastPathComponent(zipPath.view()).stringByReplacingOccurrencesOfString(".", "_");
    return Files::join(directory, last.stringByAppendingString(".dat"));
}

bool DownloadManager::archiveZipMetaData(const Ref<Dictionary>& metadata, const String& zipPath, const String& package) {
    String path = zipMetaDataPath(zipPath, package);
    std::string_view folder = path.view().substr(0, path.view().rfind('/'));
    Files::createDirectories(folder);
    return SerializerPal::encodeObject(Value(metadata), path);
}

Ref<Dictionary> DownloadManager::unarchiveZipMetaData(const String& zipPath, const String& package) {
    return SerializerPal::decodeWithFile(zipMetaDataPath(zipPath, package)).as<Dictionary>();
}

String DownloadManager::cachePath() { return FileManager::getCacheDirectory(); }

String DownloadManager::metadataFilePath() {
    String version = ConfigManager::instance().C_CLIENT_VERSION();
    return format("%@/download_metadata_%@", cachePath(), version.isNil() ? version : version.stringByReplacingOccurrencesOfString(".", "_"));
}

String DownloadManager::md5WithFilePath(const String& path) { return StringUtilPal::stringWithMD5OfFilePath(path); }

// ---- the cache ----

bool DownloadManager::isUsableLocalPath(const String& path) const {
    if (PathText::isInside(path.view(), cachePath().view())) return true;
    Ref<Bundle> bundle = Bundle::mainBundle();
    return bundle && PathText::isInside(path.view(), bundle->bundlePath().view());
}

bool DownloadManager::isFileCached(const String& urlOrName) {
    if (!verifyFileManifestMD5(urlOrName) || !clientManifest_) return false;
    Ref<ManifestItem> item = clientManifest_->itemForKey(filenameFromUrl(urlOrName));
    if (!item || item->filePath().isEmpty()) return false;
    if (!isUsableLocalPath(item->filePath())) {
        LOG_DIAG("DownloadManager: the recorded path %@ of %@ lies outside the cache; ignored", item->filePath(), item->fileName());
        return false;
    }
    return FileManager::fileExistsAtPath(item->filePath());
}

String DownloadManager::getCachedFile(const String& urlOrName) {
    if (!isFileCached(urlOrName)) return {};
    Ref<ManifestItem> item = clientManifest_->itemForKey(filenameFromUrl(urlOrName));
    return item ? item->filePath() : String();
}

String DownloadManager::unverifiedFile(const String& fileName) {
    String cached = pathForFullUrl(fileName, false);
    if (FileManager::fileExistsAtPath(cached)) return cached;
    String bundled = bundlePathForFile(fileName);
    return FileManager::fileExistsAtPath(bundled) ? bundled : String();
}

String DownloadManager::bundlePathForFile(const String& fileName) {
    // A path is not a resource name.
    if (fileName.isEmpty() || fileName.contains("/")) return {};
    String held = ContentContext::contentVersion();
    if (!held.isNil() && held != ConfigManager::instance().C_CLIENT_CONTENT_CDN_VERSION()) return {};
    return FileManager::bundlePathForData(PathText::lastComponentWithoutExtension(fileName.view()), PathText::pathExtension(fileName.view()));
}

bool DownloadManager::isFileBundled(const String& urlOrName) {
    Ref<ManifestItem> item = clientManifest_ ? clientManifest_->itemForKey(filenameFromUrl(urlOrName)) : nullptr;
    return item && item->fileType() == "bundle";
}

bool DownloadManager::verifyFileManifestMD5(const String& urlOrName) {
    if (ConfigManager::instance().C_DISABLE_MANIFEST()) return true;
    if (!masterManifest_ || !clientManifest_) return FileManager::fileExistsAtPath(pathForFullUrl(urlOrName, false));
    String name = filenameFromUrl(urlOrName);
    Ref<ManifestItem> master = masterManifest_->itemForKey(name);
    Ref<ManifestItem> client = clientManifest_->itemForKey(name);
    bool retried = master && master->retryCount() > 0;
    if (!client) return retried;
    if (!client->ignoreMd5Checksum() && client->fileMd5().isEmpty()) return retried;
    if (!master) return true;
    if (master->fileMd5() == client->fileMd5()) return true;
    return retried;
}

String DownloadManager::verifyFileMD5(const String& path, const String& fileName) {
    if (!masterManifest_ || !clientManifest_) return "OK";
    if (!FileManager::fileExistsAtPath(path)) return {};
    String digest = md5WithFilePath(path);
    Ref<ManifestItem> master = masterManifest_->itemForKey(fileName);
    return !master || master->fileMd5() == digest ? digest : String();
}

Ref<Dictionary> DownloadManager::savedFileData(const String& name, const String& location, const String& filePath) {
    Ref<Dictionary> record = Dictionary::mutableWith({{"name", name}, {"location", location}});
    if (!filePath.isNil()) record->setObject(filePath, "filePath");
    return record;
}

Ref<Dictionary> DownloadManager::existingFileInCache(const String& name, const String& url) {
    String path = pathForFullUrl(name, false);
    if (isRegularFile(path)) return savedFileData(name, "cache", path);
    path = pathForFullUrl(name, true);
    if (isRegularFile(path)) return savedFileData(name, "saved_converted_images", path);
    // A file of an unpacked resource bundle, named by its full path in the cache.
    if (isRegularFile(name) && PathText::isInside(name.view(), cachePath().view())) return savedFileData(url, "cachedBundle", name);
    return nullptr;
}

Ref<Dictionary> DownloadManager::existingFileInBundle(const String& name, const String& url) {
    String path = bundlePathForFile(name);
    return isRegularFile(path) ? savedFileData(name, "bundle", path) : nullptr;
}

bool DownloadManager::addCachedFile(const String& url, const Dictionary* fileInfo) {
    return fileInfo && addToSavedFiles(fileInfo->stringForKey("name"), url, nullptr);
}

bool DownloadManager::addToSavedFiles(const String& key, const String& url, Download* download) {
    return addToSavedFiles(key, url, download, true);
}

bool DownloadManager::addToSavedFiles(const String& key, const String& url, Download* download, bool unZip) {
    return addToSavedFiles(key, url, download, unZip, !ConfigManager::instance().C_DISABLE_MANIFEST());
}

bool DownloadManager::addToSavedFiles(const String& key, const String& url, Download* download, bool unZip, bool checkMd5) {
    return addToSavedFiles(key, url, download, unZip, checkMd5, false);
}

bool DownloadManager::damagedOnRead(const String& name, const String& path) {
    if (!checkedOnRead_.insert(path.str()).second) return false;
    Ref<ManifestItem> master = masterManifest_ ? masterManifest_->itemForKey(name) : nullptr;
    if (!master || master->fileMd5().isEmpty() || !PathText::isInside(path.view(), cachePath().view())) return false;
    return md5WithFilePath(path) != master->fileMd5() && dropDamagedFile(path, "it does not match its digest", name);
}

bool DownloadManager::dropDamagedFile(const String& path, const char* why, const String& name) {
    if (path.isEmpty() || !PathText::isInside(path.view(), cachePath().view()) || !FileManager::fileExistsAtPath(path)) return false;
    LOG_DIAG("DownloadManager: the cached %@ is damaged (%s); dropped, it is fetched again",
             name.isEmpty() ? PathText::lastPathComponent(path.view()) : name, why);
    FileManager::removeFileAtPath(path);
    checkedOnRead_.erase(path.str());
    return true;
}

bool DownloadManager::addToSavedFiles(const String& key, const String& url, Download* download, bool unZip, bool checkMd5,
                                      bool checkCacheFirst) {
    if (key.isEmpty()) return false;
    // A cached file is checked against its digest when it is first read in a run.
    if (checkMd5 && isFileCached(url)) {
        Ref<ManifestItem> item = clientManifest_->itemForKey(key);
        if (item && damagedOnRead(key, item->filePath())) return false;
    }
    if (isFileCached(url)) {
        if (download) {
            download->setWasCached(true);
            if (download->targetFile().isEmpty() && clientManifest_) {
                Ref<ManifestItem> item = clientManifest_->itemForKey(key);
                if (item) download->setTargetFile(item->filePath());
            }
        }
        return true;
    }
    Ref<Dictionary> found;
    bool inBundle = false;
    if (checkCacheFirst) {
        found = existingFileInCache(key, url);
        if (!found) inBundle = static_cast<bool>(found = existingFileInBundle(key, url));
    } else {
        inBundle = static_cast<bool>(found = existingFileInBundle(key, url));
        if (!found) found = existingFileInCache(key, url);
    }
    if (!found) return false;
    if (download) {
        download->setWasCached(true);
        download->setIsBundled(inBundle);
    }
    String foundKey = found->stringForKey("name");
    String path = found->stringForKey("filePath");
    String type = found->stringForKey("location");
    if (checkMd5 && type == "cache" && damagedOnRead(foundKey, path)) {
        if (download) download->setWasCached(false);
        return false;
    }
    if (checkMd5) {
        WeakRef<DownloadManager> weak(this);
        make<Md5ChecksumOperation>(path, [weak, foundKey, type, path](const String& digest) {
            Ref<DownloadManager> self = weak.lock();
            if (!self || !self->clientManifest_) return;
            self->clientManifest_->setItem(ManifestItem::manifestWithFileName(foundKey, type, path, digest).get(), foundKey);
            if (!self->verifyFileManifestMD5(foundKey) && logging()) LOG_DIAG("Bad download md5 did not match: %@", foundKey);
        })->addToQueue(OperationQueue::globalQueue());
    }
    if (download) download->setTargetFile(path);
    if (clientManifest_) {
        Ref<ManifestItem> item = ManifestItem::manifestWithFileName(foundKey, type, path, "OK");
        item->setIgnoreMd5Checksum(!checkMd5);
        clientManifest_->setItem(item.get(), foundKey);
    }
    if (key.hasSuffix(".zip") && unZip) {
        Ref<Dictionary> metadata = unarchiveZipMetaData(path);
        if (!metadata) return false;
        // An archive's listing could name the archive again; one level of archives in
        // archives is as deep as content goes.
        static thread_local int depth = 0;
        if (depth > 4) {
            LOG_DIAG("DownloadManager: archives nested too deep at %@", key);
            return false;
        }
        ++depth;
        bool registered = true;
        String package = download ? download->packageIdentifier() : String();
        for (const auto& entry : *metadata) {
            String name = entry.key.string();
            if (!addToSavedFiles(name, ContentServices::instance().imageUrlWithFileName(name, package), nullptr)) {
                registered = false;
                break;
            }
        }
        --depth;
        return registered;
    }
    return true;
}

void DownloadManager::deleteCachedFile(const String& fileName) {
    Ref<ManifestItem> item = clientManifest_ ? clientManifest_->itemForKey(fileName) : nullptr;
    if (item) {
        String path = item->filePath();
        // Only what the cache holds: a shipped file or anything outside stays.
        if (FileManager::fileExistsAtPath(path)) {
            if (PathText::isInside(path.view(), cachePath().view())) FileManager::removeFileAtPath(path);
            else LOG_DIAG("DownloadManager: %@ lies outside the cache and is not removed", path);
        }
        item->setFilePath("");
        item->setFileMd5("");
        clientManifest_->setItem(item.get(), fileName);
        return;
    }
    String path = pathForFullUrl(fileName, false);
    if (FileManager::fileExistsAtPath(path)) FileManager::removeFileAtPath(path);
}

void DownloadManager::populateBundledFiles() {
    RootGameContext* context = ContentContext::root();
    Ref<Dictionary> packages = context ? Ref<Dictionary>(context->contentPackages()) : nullptr;
    if (!packages) return;
    String version = ContentContext::contentVersion();
    for (const auto& entry : *packages) {
        Ref<Dictionary> description = entry.value.as<Dictionary>();
        Ref<Dictionary> info = description ? description->dictionaryForKey("info") : nullptr;
        Ref<Array> files = description ? description->arrayForKey("files") : nullptr;
        if (!info || !info->boolForKey("bundled") || !files) continue;
        for (const Value& file : *files) {
            String name = file.stringValue();
            if (!bundlePathForFile(name).isNil()) addToSavedFiles(name, format("%@?v=%@", name, version), nullptr);
        }
    }
}

void DownloadManager::checkForLanguageChange() {
    String language = Device::language();
    String stored = SharedPreferencesPal::stringForKey("language", String());
    if (stored == language) return;
    if (clientManifest_) clientManifest_->resetDatabase();
    SharedPreferencesPal::setStringForKey("language", language);
    SharedPreferencesPal::synchronize();
}

void DownloadManager::reportBadFile(const String& url) {
    String name = filenameFromUrl(url);
    Ref<ManifestItem> item = clientManifest_ ? clientManifest_->itemForKey(name) : nullptr;
    if (!item || item->fileType() != "cache") return;
    item->setFileMd5("");
    clientManifest_->setItem(item.get(), name);
    loadFile(name, nullptr);
}

void DownloadManager::wipeCache() {
    if (clientManifest_) clientManifest_->invalidateAllMD5();
}

void DownloadManager::corruptCache() {
    String path = metadataFilePath();
    Ref<Data> bytes = FileManager::fileExistsAtPath(path) ? Files::readFile(path.view()) : nullptr;
    if (!bytes || bytes->length() <= 8) return;
    Ref<Data> garbled = bytes->mutableCopy();
    std::vector<uint8_t> content = garbled->vector();
    for (int i = 0; i < 1000; ++i) {
        size_t offset = UtilPal::randomInt() % (content.size() - 8);
        std::copy_n("GARBAGE", 7, content.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    Files::writeFileAtomically(path.view(), content.data(), content.size());
}

// ---- requesting files ----

bool DownloadManager::isMasterManifestUsable() const {
    if (ConfigManager::instance().C_DISABLE_MANIFEST()) return true;
    if (ContentContext::appConstant("manifestUrl").stringValue().isEmpty()) return true;
    return masterManifest_ && masterManifest_->isDatabaseReady();
}

void DownloadManager::parkRequest(const String& url, Object* delegate, const Value& delegateData, const String& package,
                                  int32_t priority) {
    Value request(Array::with({url.isNil() ? Value::null() : Value(url), delegate ? Value(delegate) : Value::null(),
                               delegateData.isNil() ? Value::null() : delegateData,
                               package.isNil() ? Value::null() : Value(package), Value(priority)}));
    // Callers ask again until their file arrives (a texture each time a billboard names it):
    // one parked copy of a request is enough, and the list stays bounded while offline.
    if (pendingDatabaseDownloads_->containsObject(request)) return;
    pendingDatabaseDownloads_->addObject(request);
}

void DownloadManager::loadFile(const String& url, Object* delegate, const Value& delegateData, const String& package,
                               int32_t priority) {
    if (!isMasterManifestUsable()) {
        parkRequest(url, delegate, delegateData, package, priority);
        return;
    }
    if (PathText::lastPathComponent(url.view()).hasPrefix("(null)")) return;

    String name = filenameFromUrl(url);
    Ref<ManifestItem> master = masterManifest_ ? masterManifest_->itemForKey(name) : nullptr;
    String unverified = unverifiedFile(name);

    bool answered = false;
    if (!unverified.isNil() && master && master->loadImmediately()) {
        Ref<Download> immediate = Download::downloadWithUrl(url, delegate, delegateData);
        immediate->setWasCached(true);
        immediate->setIsBundled(true);
        immediate->setPriority(priority);
        immediate->setPackageIdentifier(package);
        immediate->setTargetFile(unverified);
        notifyDelegatesDownloadCompleted(immediate.get());
        answered = true;
    }

    Ref<Download> registered = downloadsInProgress_->objectForKey(name).as<Download>();
    if (registered) {
        if (delegate && !answered) registered->addDelegate(delegate, delegateData);
        if (registered->isDownloading()) return;
    }

    Ref<Download> download = Download::downloadWithUrl(url, answered ? nullptr : delegate, answered ? Value() : delegateData);
    download->setHasStarted(true);
    download->setWasCached(false);
    download->setPriority(priority);
    download->setPackageIdentifier(package);

    if (ConfigManager::instance().C_PACKAGE_BUNDLES() && !package.isEmpty()) {
        BundleDownloadManager::instance().loadFile(download->filename(), package, delegate);
        return;
    }

    if (isFileCached(download->url())) {
        String path = getCachedFile(download->url());
        const bool checked = !ConfigManager::instance().C_DISABLE_MANIFEST();
        if (!path.isEmpty() && !(checked && damagedOnRead(name, path))) {
            download->setWasCached(true);
            download->setIsBundled(isFileBundled(download->url()));
            download->setTargetFile(path);
        }
    }
    if (!download->wasCached()) addToSavedFiles(name, url, download.get());
    if (download->wasCached()) {
        // The delegate hears it from this answer, not again from the registered transfer.
        if (registered) registered->removeDelegate(delegate, delegateData);
        writeDataOperationComplete(Value(download));
        return;
    }

    double lastBad = badDownloads_->doubleForKey(url);
    double retrySeconds = ContentContext::appConstant("downloadRetrySeconds").doubleValue();
    if (retrySeconds == 0) retrySeconds = kDefaultRetrySeconds;
    if (absoluteNow() - lastBad < retrySeconds) {
        notifyDelegatesOfDownloadError(download.get(), "DownloadErrorBadDownload");
        return;
    }
    if (lastBad != 0) badDownloads_->removeObjectForKey(url);

    if (delegate) download->setPriority(1);
    if (downloadsInProgress_->containsKey(name)) return;

    if (url.hasPrefix("http://") || url.hasPrefix("https://")) {
        downloadsInProgress_->setObject(download, name);
        startDownload(download.get());
        return;
    }
    // A manifest file name: downloaded from the master manifest's address for it.
    if (!master) return;
    if (!isMasterManifestUsable()) {
        parkRequest(url, delegate, delegateData, package, priority);
        return;
    }
    String address = master->filePath();
    // A host without a scheme is fetched with the scheme rule's.
    if (!ServerAddress::hasHttpScheme(address.view())) address = ServerAddress::secureUrl(address);
    if (!ServerAddress::hasHttpScheme(address.view())) {
        LOG_DIAG("DownloadManager: the manifest's address \"%@\" of %@ is not an http URL; ignored", address, name);
        return;
    }
    download->setUrl(address);
    downloadsInProgress_->setObject(download, name);
    startDownload(download.get());
}

void DownloadManager::loadFileFromArray(const Array* request) {
    if (!request || request->count() != 5) {
        LOG_DIAG("DownloadManager: a parked request needs five parts");
        return;
    }
    auto part = [&](size_t i) { return (*request)[i].isNull() ? Value() : (*request)[i]; };
    loadFile(part(0).string(), part(1).object(), part(2), part(3).string(), part(4).intValue());
}

void DownloadManager::startPendingDownloads() {
    if (doNotStartPendingDownloads_ || !TavrelApi::instance().isOnline()) return;
    GameContextBase* context = ContentContext::game();
    Ref<Dictionary> files = context ? Ref<Dictionary>(context->filesToDownload()) : nullptr;
    UserInfoBase* player = ContentContext::player();
    String version = ContentContext::contentVersion();
    if (files) {
        auto snapshot = files->copy();
        for (const auto& entry : *snapshot) {
            Ref<Dictionary> description = entry.value.as<Dictionary>();
            int32_t level = description ? description->intForKey("level") : 0;
            if (player && player->canStartPendingDownloadWithLevel(level)) continue;
            int32_t priority = description ? description->objectForSubKey("priority").intValue() : 0;
            if (priority == 0) priority = 10;
            String package = description ? description->stringForKey("package") : String();
            loadFile(format("%@?v=%@", entry.key, version), nullptr, Value(), package.isEmpty() ? String() : package, priority);
        }
    }
    PackageDownloadManager::instance().downloadPackages();
    BundleDownloadManager::instance().downloadBundles();
}

void DownloadManager::resumeDownloads() {
    auto snapshot = downloadsInProgress_->copy();
    for (const auto& entry : *snapshot) {
        Ref<Download> download = entry.value.as<Download>();
        if (download && !download->hasStarted()) {
            download->setHasStarted(true);
            startDownload(download.get());
        }
    }
}

void DownloadManager::loadMasterManifestFromUrl(const String& url) { masterManifest_ = Manifest::initWithUrl(url, this); }

void DownloadManager::manifestReady(Manifest* manifest) {
    if (manifest && manifest == masterManifest_.get()) loadPendingDownloads();
}

void DownloadManager::loadPendingDownloads() {
    double interval = ContentContext::appConstant("loadPendingDownloadsInterval").doubleValue();
    WeakRef<DownloadManager> weak(this);
    size_t k = 0;
    auto snapshot = pendingDatabaseDownloads_->copy();
    for (const Value& request : *snapshot) {
        Ref<Array> parts = request.as<Array>();
        RunLoop::main().perform(nullptr, [weak, parts] {
            if (Ref<DownloadManager> self = weak.lock()) self->loadFileFromArray(parts.get());
        }, static_cast<double>(k++) * interval);
    }
    pendingDatabaseDownloads_->removeAllObjects();
}

void DownloadManager::removeDelegate(Object* delegate, const Value& delegateData) {
    for (const auto& registered : *downloadsInProgress_)
        if (Download* download = registered.value.ptr<Download>()) download->removeDelegate(delegate, delegateData);
}

void DownloadManager::addDownloadControlDelegate(Object* delegate) {
    if (delegate) downloadControlDelegates_->addObject(Value(delegate));
}

void DownloadManager::removeDownloadControlDelegate(Object* delegate) {
    if (delegate) downloadControlDelegates_->removeObject(Value(delegate));
}

void DownloadManager::removeAllDownloadControlDelegates() { downloadControlDelegates_->removeAllObjects(); }

bool DownloadManager::isDownloadStarted(const String& url) {
    Download* download = downloadsInProgress_->objectForKey(filenameFromUrl(url)).ptr<Download>();
    return download && download->hasStarted();
}

float DownloadManager::getDownloadPercentage(const String& url) {
    if (isFileCached(url)) return 1.0f;
    Download* download = downloadsInProgress_->objectForKey(filenameFromUrl(url)).ptr<Download>();
    return download ? download->downloadProgress() : 0.0f;
}

bool DownloadManager::isBadDownload(const String& url) const { return badDownloads_->containsKey(url); }

// ---- transfers ----

void DownloadManager::startDownload(Download* download) {
    if (!download) return;
    if (logging()) LOG_DIAG("Download starting... %@", download->url());
    ConfigManager& config = ConfigManager::instance();
    if (config.C_CASUAL_OFFLINE_MODE() && !TavrelApi::instance().isOnline() && absoluteNow() - lastStartTime < kCasualOfflineQuietSeconds) {
        download->setHasStarted(false);
        return;
    }
    auto snapshot = downloadControlDelegates_->copy();
    for (const auto& entry : *snapshot) {
        auto* control = dynamic_cast<DownloadControlDelegate*>(entry.key.object());
        if (!control || !control->shouldSkipDownloadingFile(download->url(), download->packageIdentifier(), download->priority())) continue;
        if (logging()) LOG_DIAG("Downloading of file %@ skipped by control delegate", download->url());
        download->setHasStarted(false);
        if (!download->isDownloading()) {
            downloadsInProgress_->removeObjectForKey(download->filename());
            downloadsInProgress_->removeObjectForKey(download->url());
        }
        return;
    }
    lastStartTime = absoluteNow();
    const String address = download->usesPlainHttp() ? download->url() : ServerAddress::secureUrl(download->url());
    if (logging()) LOG_DIAG("Download fetched from %@", address);
    Ref<HTTPRequest> request = HTTPRequest::requestForGetWithURL(address);
    request->setTimeoutInterval(20);
    if (download->data() && download->data()->length() > 0) request->setRangeHeader(static_cast<int64_t>(download->data()->length()));
    else download->setDownloadProgress(0);
    request->setPriority(download->priority());
    request->setReservedData("Download", Value(download));
    HTTPQueue::globalQueue().addRequest(request.get(), this);
}

void DownloadManager::queueWillSendRequest(HTTPQueue* queue, HTTPRequest* request) {
    if (Download* download = request ? request->getReservedData("Download").ptr<Download>() : nullptr) download->setIsDownloading(true);
}

void DownloadManager::connectionUpdateDownloadProgress(HTTPConnection* connection, HTTPResponse* response) {
    Download* download = response && response->request() ? response->request()->getReservedData("Download").ptr<Download>() : nullptr;
    if (download && response->dataProgress() > download->downloadProgress()) download->setDownloadProgress(response->dataProgress());
}

void DownloadManager::scheduleFollowUpDownloads() {
    RunLoop::main().perform([] {
        PackageDownloadManager::instance().downloadPackages();
        BundleDownloadManager::instance().downloadBundles();
    });
}

void DownloadManager::connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) {
    Ref<Download> download = response && response->request() ? response->request()->getReservedData("Download").as<Download>() : nullptr;
    if (!download) return;
    int status = response->statusCode();
    // Only the bytes of the file itself: an error page is no part of it, and a whole file
    // sent in answer to a ranged request replaces the part held.
    if (response->hasResponse() && status >= 200 && status < 300) {
        if (status == 200 && download->data() && download->data()->length() > 0) download->setData(Data::mutableData());
        download->appendData(response->responseData().get());
    }
    if (!response->hasError() && status < 400) {
        TavrelApi::instance().setIsOnline(true);
        completeDownload(download.get());
        return;
    }
    if (!response->hasResponse() && fallBackToPlainHttp(download.get())) return;
    if (status == 404) {
        badDownloads_->setDouble(absoluteNow(), download->url());
        notifyDelegatesOfDownloadError(download.get(), "DownloadError404");
        unregister(download.get());
    } else if (!download->data() || download->data()->length() == 0) {
        // Nothing arrived: the download stays registered, and resumeDownloads starts it again.
        download->setIsDownloading(false);
        download->setHasStarted(false);
    } else {
        download->savePartialFile();
        if (ConfigManager::instance().C_RETRY_DOWNLOAD_ALLOWED() && download->filename().contains(".zip")) {
            retryDownloads_->setObject(download, download->url());
            retryDownload();
        }
        unregister(download.get());
    }
    scheduleFollowUpDownloads();
}

bool DownloadManager::fallBackToPlainHttp(Download* download) {
    if (download->usesPlainHttp() || ServerAddress::secureUrl(download->url()) == download->url()) return false;
    if (download->data() && download->data()->length() > 0) return false;
    // Only a file the master manifest lets travel in the clear, and whose digest it checks.
    Ref<ManifestItem> item = masterManifest_ ? masterManifest_->itemForKey(download->filename()) : nullptr;
    if (!item || !item->allowsPlainHttp() || item->ignoreMd5Checksum() || item->fileMd5().isEmpty()) return false;
    LOG_DIAG("DownloadManager: https failed for %@; fetched over http as its manifest allows", download->filename());
    download->setUsesPlainHttp(true);
    startDownload(download);
    return true;
}

void DownloadManager::completeDownload(Download* download) {
    download->deletePartialFile();
    download->setTargetFile(pathForFullUrl(download->filename(), false));
    make<WriteDataOperation>(download->data(), download->targetFile(), Ref<Object>(this), Value(download))
        ->addToQueue(OperationQueue::globalQueue());
}

void DownloadManager::unregister(Download* download) {
    if (!download) return;
    if (downloadsInProgress_->objectForKey(download->filename()).object() == download)
        downloadsInProgress_->removeObjectForKey(download->filename());
}

void DownloadManager::writeDataOperationFailed(const Value& params) {
    Download* download = params.ptr<Download>();
    if (!download) return;
    // A file the disk refused still serves this run from memory (the write's failure was told
    // already); an archive must be unpacked onto the disk, so it cannot.
    if (!download->url().contains(".zip") && KeptFiles::keep(download->targetFile().view(), download->data().get())) {
        writeDataOperationComplete(params);
        return;
    }
    LOG_DIAG("DownloadManager: cannot write %@", download->targetFile());
    unregister(download);
}

void DownloadManager::writeDataOperationComplete(const Value& params) {
    Ref<Download> download = params.as<Download>();
    if (!download) return;
    if (download->url().contains(".zip")) {
        startUnzip(download.get());
        return;
    }
    // Registering the written file finds it in the cache; its delegates must still learn
    // that it was fetched just now.
    const bool fetched = !download->wasCached();
    addToSavedFiles(download->filename(), download->url(), download.get());
    if (fetched) download->setWasCached(false);
    if (!verifyFileManifestMD5(download->filename())) {
        Ref<ManifestItem> master = masterManifest_ ? masterManifest_->itemForKey(download->filename()) : nullptr;
        if (master) master->setRetryCount(master->retryCount() + 1);
        if (logging()) LOG_DIAG("Bad download md5 did not match: %@", download->filename());
    }
    notifyDelegatesDownloadCompleted(download.get());
    unregister(download.get());
}

void DownloadManager::startUnzip(Download* download) {
    String directory = savedFileDirectory(".unzip");
    if (!download->packageIdentifier().isEmpty()) {
        String folder = safeComponent(download->packageIdentifier());
        if (!folder.isNil()) directory = Files::join(directory, folder);
    }
    make<UnzipFileOperation>(download->targetFile(), directory, false, Ref<Object>(this), Value(download))
        ->addToQueue(OperationQueue::serialOperationQueue());
}

void DownloadManager::unzipFileOperationComplete(const Value& params) {
    Ref<Download> download = params.as<Download>();
    if (!download) return;
    download->setUnpackFailures(0);
    addToSavedFiles(download->filename(), download->url(), download.get());
    notifyDelegatesDownloadCompleted(download.get());
    unregister(download.get());
}

void DownloadManager::unzipFileOperationFailed(const Value& params) {
    Ref<Download> download = params.as<Download>();
    if (!download) return;
    unregister(download.get());
    // A torn transfer is fetched once more from the start; an archive that fails again is
    // bad, and is treated as one that answered 404.
    download->setUnpackFailures(download->unpackFailures() + 1);
    if (download->unpackFailures() >= kMaxUnpackFailures) {
        LOG_DIAG("DownloadManager: %@ does not unpack; given up", download->url());
        badDownloads_->setDouble(absoluteNow(), download->url());
        notifyDelegatesOfDownloadError(download.get(), "DownloadErrorBadDownload");
        return;
    }
    download->setData(Data::mutableData());
    download->setWasCached(false);
    startDownload(download.get());
}

void DownloadManager::retryDownload() {
    if (retryTimer_) return;
    WeakRef<DownloadManager> weak(this);
    retryTimer_ = RunLoop::main().scheduleTimer(3, 0, [weak] {
        if (Ref<DownloadManager> self = weak.lock()) self->scheduledRetryDownload();
    });
}

void DownloadManager::scheduledRetryDownload() {
    if (retryTimer_) retryTimer_->invalidate();
    retryTimer_ = nullptr;
    auto snapshot = retryDownloads_->copy();
    for (const auto& entry : *snapshot) {
        Ref<Download> download = entry.value.as<Download>();
        if (!download || downloadsInProgress_->containsKey(download->filename())) continue;
        downloadsInProgress_->setObject(download, download->filename());
        download->setDownloadProgress(0);
        startDownload(download.get());
    }
    retryDownloads_->removeAllObjects();
}

void DownloadManager::notifyDelegatesDownloadCompleted(Download* download) {
    if (!download || !download->delegates()) return;
    auto snapshot = download->delegates()->allObjects();
    for (const Value& entry : *snapshot) {
        Ref<Array> pair = entry.as<Array>();
        if (pair && pair->count() > 0) tellCompleted((*pair)[0], download);
    }
}

void DownloadManager::notifyDelegatesOfDownloadError(Download* download, const String& reason) {
    if (!download || !download->delegates()) return;
    auto snapshot = download->delegates()->allObjects();
    for (const Value& entry : *snapshot) {
        Ref<Array> pair = entry.as<Array>();
        if (!pair || pair->count() == 0) continue;
        if (auto* target = dynamic_cast<DownloadDelegate*>((*pair)[0].object())) target->downloadErrorNotification(download, reason);
    }
}
