#pragma once
// The single door through which the game obtains content files (images, models, sounds,
// scripts, zip archives) from the content server. A file is named by a full URL or by a
// file name ("castle.png?v=123"); everything is keyed by the file name. Files are
// answered from the local cache when they are there and valid against the master
// manifest's MD5, otherwise downloaded through HTTPQueue::globalQueue() (three transfers
// at a time, highest priority first), written into a directory chosen by the extension,
// recorded in the client manifest, and zip archives unpacked. Main thread only, except
// the path and metadata class operations, which the unpack operation calls from its
// queue thread.

#include <cstdint>
#include <set>
#include <string>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Api/HTTP.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Content/FileOperations.h"
#include "vannic/framework/Content/Manifest.h"

class Timer;

// May veto the transfer of a file.
class DownloadControlDelegate {
public:
    virtual ~DownloadControlDelegate() = default;
    // shouldSkipDownloadingFile:package:priority:
    virtual bool shouldSkipDownloadingFile(const String& url, const String& package, int32_t priority) = 0;
};

class DownloadManager : public Object, public HTTPQueueDelegate, public ManifestDelegate, public FileOperationDelegate {
    DECLARE_CLASS(DownloadManager, Object)
    DECLARE_SINGLETON(DownloadManager)
public:
    // Creates the cache directories, opens "clientManifest.sqlite" and the master copy
    // "manifest.sqlite" kept from an earlier run, and forgets the client manifest when the
    // device language changed.
    DownloadManager();
    ~DownloadManager() override;

    // ---- names and paths (class operations) ----
    // The last path component without its query, memoised per URL; a plain-http Graph
    // picture URL becomes "<id>_large<last>" or "<id>_<last>".
    static String filenameFromUrl(const String& url);
    // pathForFullUrl:forQ7iConverter:. "?v=<content version>" is appended unless the text
    // holds "v=", then "_" "/" "?" "=" "&" ":" become "_0" to "_5", inside the type
    // directory of the text (the converted-image directory with forQ7iConverter).
    static String pathForFullUrl(const String& nameOrUrl, bool forQ7iConverter);
    static String pathForFullUrl(const String& nameOrUrl, bool forQ7iConverter, const String& contentVersion);
    // The caches directory joined with the type directory of the name's extension (the
    // text after its first "." up to a "?"): "saved_misc" without any ".", the caches
    // directory itself for an extension the table does not list.
    static String savedFileDirectory(const String& name);
    // Extension -> directory name.
    static const Ref<Dictionary>& cacheDirectoryMap();
    static void preCreateCacheDirectories();
    static bool createCacheDirectoryIfNeeded(const String& directoryName);
    // The caches directory's "temp" folder joined with the name.
    static String tempStorageFilePath(const String& name);
    // defaultSoundUrlWithFileName:package:
    static String defaultSoundUrlWithFileName(const String& name, const String& package = String());
    // zipMetaDataPath:package:. The unpack directory (with the package, when given and a
    // plain name, as a subdirectory) joined with the zip's last component, "." as "_",
    // and ".dat".
    static String zipMetaDataPath(const String& zipPath, const String& package);
    // archiveZipMetaData:download:(package:). Unpacked file name -> content URL.
    static bool archiveZipMetaData(const Ref<Dictionary>& metadata, const String& zipPath, const String& package = String());
    static Ref<Dictionary> unarchiveZipMetaData(const String& zipPath, const String& package = String());
    // Where the image converter keeps its files.
    static String convertedImageDirectory();

    // ---- requesting files ----
    // loadFile:delegate:delegateData:package:priority:. The delegate is an Object that is
    // a DownloadDelegate; the answer arrives through it.
    void loadFile(const String& url, Object* delegate = nullptr, const Value& delegateData = Value(),
                  const String& package = String(), int32_t priority = 10);
    // A request parked while the master manifest was not usable: (URL, delegate, datum,
    // package, priority), absent parts as the null marker.
    void loadFileFromArray(const Array* request);
    // The server-listed files of the game context's "filesToDownload" that the player's
    // level allows, then the package and bundle downloads.
    void startPendingDownloads();
    // Starts every registered download that is held back or lost its transfer.
    void resumeDownloads();
    void loadMasterManifestFromUrl(const String& url);
    void manifestReady(Manifest* manifest) override;
    // Replays the parked requests, the k-th after k times the constants'
    // "loadPendingDownloadsInterval" seconds.
    void loadPendingDownloads();
    // removeDelegate:delegateData:. Removes the entry from every registered download.
    void removeDelegate(Object* delegate, const Value& delegateData);
    // The delegate is an Object that is a DownloadControlDelegate.
    void addDownloadControlDelegate(Object* delegate);
    void removeDownloadControlDelegate(Object* delegate);
    void removeAllDownloadControlDelegates();

    bool isDownloadStarted(const String& url);
    // 1 when cached, else the registered download's progress, else 0.
    float getDownloadPercentage(const String& url);
    bool isBadDownload(const String& url) const;

    // ---- the cache ----
    // The digest rules hold and the client manifest's path for the file lies in the
    // caches directory (or the bundle) and exists.
    bool isFileCached(const String& urlOrName);
    String getCachedFile(const String& urlOrName);
    // The cache path, else the bundle copy, when a file is there; no digest is checked.
    String unverifiedFile(const String& fileName);
    // The bundled copy's path; nil when the content version of the build is stale.
    String bundlePathForFile(const String& fileName);
    bool isFileBundled(const String& urlOrName);
    bool verifyFileManifestMD5(const String& urlOrName);
    // verifyFileMD5:fileName:
    String verifyFileMD5(const String& path, const String& fileName);
    // A file of the cache found damaged (not the digest the master manifest names, or a
    // picture that does not load): removed, so that the next request fetches it again; one
    // log line. False for a path outside the cache, which is left alone.
    bool dropDamagedFile(const String& path, const char* why, const String& name = String());
    static String md5WithFilePath(const String& path);
    static String cachePath();
    // "<caches>/download_metadata_<client version with "." as "_">".
    static String metadataFilePath();

    // addToSavedFiles:fileUrl:updateDownload:unZip:checkMd5:checkCacheFirst:. Registers a
    // file that lies in the cache or the bundle; the shorter forms take unZip YES, checkMd5
    // unless C_DISABLE_MANIFEST, checkCacheFirst NO.
    bool addToSavedFiles(const String& key, const String& url, Download* download);
    bool addToSavedFiles(const String& key, const String& url, Download* download, bool unZip);
    bool addToSavedFiles(const String& key, const String& url, Download* download, bool unZip, bool checkMd5);
    bool addToSavedFiles(const String& key, const String& url, Download* download, bool unZip, bool checkMd5,
                         bool checkCacheFirst);
    // existingFileInCache:fileUrl: and existingFileInBundle:fileUrl:: a saved-file record
    // (savedFileData) or nil.
    Ref<Dictionary> existingFileInCache(const String& name, const String& url);
    Ref<Dictionary> existingFileInBundle(const String& name, const String& url);
    // addCachedFile:fileInfo:
    bool addCachedFile(const String& url, const Dictionary* fileInfo);
    // savedFileData:location:filePath:. "name", "location" and, when given, "filePath".
    static Ref<Dictionary> savedFileData(const String& name, const String& location, const String& filePath);
    void deleteCachedFile(const String& fileName);
    void populateBundledFiles();
    void checkForLanguageChange();
    void reportBadFile(const String& url);
    void wipeCache();
    // A test aid: garbles the package metadata file.
    void corruptCache();

    // ---- transport and file-operation callbacks ----
    void queueWillSendRequest(HTTPQueue* queue, HTTPRequest* request) override;
    void connectionGetResponse(HTTPConnection* connection, HTTPResponse* response) override;
    void connectionUpdateDownloadProgress(HTTPConnection* connection, HTTPResponse* response) override;
    void writeDataOperationComplete(const Value& params) override;
    void writeDataOperationFailed(const Value& params) override;
    void unzipFileOperationComplete(const Value& params) override;
    void unzipFileOperationFailed(const Value& params) override;

    void startDownload(Download* download);
    // Content goes over https first, also where its address says "http://"; YES when a
    // failed transfer is sent again over plain http, as the master manifest allows.
    bool fallBackToPlainHttp(Download* download);
    void completeDownload(Download* download);
    void startUnzip(Download* download);
    void retryDownload();
    void scheduledRetryDownload();
    void notifyDelegatesDownloadCompleted(Download* download);
    // notifyDelegatesOfDownloadError:reason:
    void notifyDelegatesOfDownloadError(Download* download, const String& reason);

    // ---- state ----
    const Ref<Dictionary>& downloadsInProgress() const { return downloadsInProgress_; }
    const Ref<Dictionary>& badDownloads() const { return badDownloads_; }
    const Ref<Dictionary>& retryDownloads() const { return retryDownloads_; }
    const Ref<Timer>& retryTimer() const { return retryTimer_; }
    const Ref<Set>& downloadControlDelegates() const { return downloadControlDelegates_; }
    const Ref<Array>& pendingDatabaseDownloads() const { return pendingDatabaseDownloads_; }
    const Ref<Manifest>& masterManifest() const { return masterManifest_; }
    void setMasterManifest(const Ref<Manifest>& manifest) { masterManifest_ = manifest; }
    const Ref<Manifest>& clientManifest() const { return clientManifest_; }
    void setClientManifest(const Ref<Manifest>& manifest) { clientManifest_ = manifest; }
    bool doNotStartPendingDownloads() const { return doNotStartPendingDownloads_; }
    void setDoNotStartPendingDownloads(bool value) { doNotStartPendingDownloads_ = value; }
    // Client time of the last transfer started, for every manager; 0 at first.
    static double lastDownloadStartTime();
    static void setLastDownloadStartTime(double time);

private:
    bool isMasterManifestUsable() const;
    void parkRequest(const String& url, Object* delegate, const Value& delegateData, const String& package, int32_t priority);
    void unregister(Download* download);
    void scheduleFollowUpDownloads();
    bool isUsableLocalPath(const String& path) const;

    Ref<Dictionary> downloadsInProgress_ = Dictionary::synchronizedMap();
    Ref<Dictionary> badDownloads_ = Dictionary::synchronizedMap();
    Ref<Dictionary> retryDownloads_ = Dictionary::synchronizedMap();
    Ref<Timer> retryTimer_;
    Ref<Set> downloadControlDelegates_ = Set::mutableSet();
    Ref<Array> pendingDatabaseDownloads_ = Array::mutableArray();
    Ref<Manifest> masterManifest_;
    Ref<Manifest> clientManifest_;
    // The cached files checked against their digests this run, as they were first read.
    std::set<std::string> checkedOnRead_;
    // Whether the cached file of that name is not what the master manifest's digest says;
    // each file is read and checked once a run.
    bool damagedOnRead(const String& name, const String& path);
    bool doNotStartPendingDownloads_ = false;
};
