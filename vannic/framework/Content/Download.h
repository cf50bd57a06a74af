#pragma once
// One file request in flight: its URL, the delegates waiting for it, the bytes received
// so far and the flags the download manager keeps. It also keeps the received part of an
// interrupted zip in a partial file, so that the next transfer can resume from it.
// Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/KeyedArchiver.h"
#include "base/platform/foundation/Set.h"

class Download;

// Told when a requested file is ready (always), or has failed (only delegates that
// override downloadErrorNotification hear of it): "DownloadErrorBadDownload" or
// "DownloadError404".
class DownloadDelegate {
public:
    virtual ~DownloadDelegate() = default;
    virtual void downloadComplete(Download* download) = 0;
    // downloadErrorNotification:reason:
    virtual void downloadErrorNotification(Download* download, const String& reason) {}
};

class Download : public Object, public Coding {
    DECLARE_CLASS(Download, Object)
public:
    Download() = default;

    // downloadWithUrl:delegate:delegateData:. The delegate (an Object that is a
    // DownloadDelegate) and its datum form one entry; the file name is taken from the URL
    // and a partial file left by an earlier transfer becomes the data.
    static Ref<Download> downloadWithUrl(const String& url, Object* delegate, const Value& delegateData = Value());

    // addDelegate:delegateData:. The entry is (delegate) or (delegate, datum).
    void addDelegate(Object* delegate, const Value& delegateData);
    void removeDelegate(Object* delegate, const Value& delegateData);
    // The datum of every two-element entry of that very delegate; nil when none.
    Ref<Array> dataArrayForDelegate(const Object* delegate) const;
    void appendData(const Data* data);
    // Whether the file is now in the cache.
    bool hasFinishedDownloading() const;

    // The "temp" folder's file of this file name, with ".tmp" appended.
    String myPartialFilePath() const;
    // These three act only when C_RESUME_DOWNLOAD_ALLOWED is on. The save writes a copy
    // of the bytes, in the background, and only for zip files.
    void loadPartialFile();
    void savePartialFile();
    void deletePartialFile();

    // "url", "data", "priority", "package", "filename".
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(KeyedUnarchiver& coder) override;
    String description() const override;

    const String& url() const { return url_; }
    void setUrl(const String& url) { url_ = url; }
    const String& filename() const { return filename_; }
    void setFilename(const String& filename) { filename_ = filename; }
    const Ref<Set>& delegates() const { return delegates_; }
    void setDelegates(const Ref<Set>& delegates) { delegates_ = delegates; }
    const String& targetFile() const { return targetFile_; }
    void setTargetFile(const String& path) { targetFile_ = path; }
    const Ref<Data>& data() const { return data_; }
    void setData(const Ref<Data>& data) { data_ = data; }
    int32_t priority() const { return priority_; }
    void setPriority(int32_t priority) { priority_ = priority; }
    const String& packageIdentifier() const { return packageIdentifier_; }
    void setPackageIdentifier(const String& package) { packageIdentifier_ = package; }
    bool wasCached() const { return wasCached_; }
    void setWasCached(bool value) { wasCached_ = value; }
    bool isBundled() const { return isBundled_; }
    void setIsBundled(bool value) { isBundled_ = value; }
    bool isDownloading() const { return isDownloading_; }
    void setIsDownloading(bool value) { isDownloading_ = value; }
    bool hasStarted() const { return hasStarted_; }
    void setHasStarted(bool value) { hasStarted_ = value; }
    float downloadProgress() const { return downloadProgress_; }
    void setDownloadProgress(float value) { downloadProgress_ = value; }

    // Transfers in a row whose archive did not unpack; the manager gives up after two.
    int unpackFailures() const { return unpackFailures_; }
    void setUnpackFailures(int count) { unpackFailures_ = count; }
    // YES once an "http://" address is fetched as given, after https failed.
    bool usesPlainHttp() const { return usesPlainHttp_; }
    void setUsesPlainHttp(bool value) { usesPlainHttp_ = value; }

private:
    String url_;
    String filename_;
    Ref<Set> delegates_;
    String targetFile_;
    Ref<Data> data_ = Data::mutableData();
    int32_t priority_ = 0;
    String packageIdentifier_;
    bool wasCached_ = false;
    bool isBundled_ = false;
    bool isDownloading_ = false;
    bool hasStarted_ = false;
    float downloadProgress_ = 0;
    int unpackFailures_ = 0;
    bool usesPlainHttp_ = false;
};
