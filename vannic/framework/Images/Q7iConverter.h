#pragma once
// Pictures at web addresses (PNG, JPEG) turned into the game's own image files, kept in
// the converted-image folder so that later requests are answered from disk: one download
// and one conversion per address and content version. Decoding and writing run on the
// shared background queue; delegates are told on the main thread.

#include <mutex>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Content/Download.h"

class Convert;
class Q7i;

// Told once when the converted file of a requested address is ready.
class ConvertDelegate {
public:
    virtual ~ConvertDelegate() = default;
    // convertComplete:
    virtual void convertComplete(Convert* job) = 0;
};

// One conversion job, keyed by its address. Its delegates (Objects that are
// ConvertDelegates) are held until the job is freed.
class Convert : public Object {
    DECLARE_CLASS(Convert, Object)
public:
    Convert() = default;
    // convertWithUrl:delegate:. fileName: the download's file name with ".q7i".
    static Ref<Convert> convertWithUrl(const String& url, Object* delegate);
    // Whether the converter has a record of the address.
    bool hasFinishedConverting() const;

    const String& inputUrl() const { return inputUrl_; }
    const String& targetFile() const { return targetFile_; }
    void setTargetFile(const String& path) { targetFile_ = path; }
    const String& fileName() const { return fileName_; }
    const Ref<Q7i>& q7iFile() const { return q7iFile_; }
    void setQ7iFile(const Ref<Q7i>& image);
    const Ref<Array>& delegates() const { return delegates_; }
    bool hasStarted() const { return hasStarted_; }
    void setHasStarted(bool value) { hasStarted_ = value; }
    bool wasCached() const { return wasCached_; }
    void setWasCached(bool value) { wasCached_ = value; }

private:
    String inputUrl_;
    String targetFile_;
    String fileName_;
    Ref<Q7i> q7iFile_;
    Ref<Array> delegates_ = Array::mutableArray();
    bool hasStarted_ = false;
    bool wasCached_ = false;
};

class Q7iConverter : public Object, public DownloadDelegate {
    DECLARE_CLASS(Q7iConverter, Object)
    DECLARE_SINGLETON(Q7iConverter)
public:
    // Empty tables, and the converted-image folder made when missing.
    Q7iConverter();

    // convertToQ7iForUrl:delegate:. A running job gains the delegate; a converted file
    // (recorded, or found on disk) is answered at once on the caller's thread; otherwise a
    // job starts its download. The delegate should be a ConvertDelegate.
    void convertToQ7iForUrl(const String& url, Object* delegate);
    bool isFileCached(const String& url) const;
    // The converted file's path of a recorded address, else nil.
    String getCachedFile(const String& url) const;
    bool isConvertStarted(const String& url) const;
    void startConvert(Convert* job);
    // A downloaded picture is decoded and written in the background. A download in the
    // game's own format, one that does not decode, or a failed one ends its job untold, so
    // the address can be asked for again.
    void downloadComplete(Download* download) override;
    void downloadErrorNotification(Download* download, const String& reason) override;
    // Background: writes the image (atomically: a cut write leaves no file) and records it.
    void completeConvert(Convert* job);
    void notifyDelegatesOfConvertComplete(Convert* job);

    static Ref<Dictionary> savedFileData(const String& name, const String& location);
    static String savedFileDirectory(const String& name = String());
    static void preCreateCacheDirectories();
    // "<caches>/convert_metadata_<client version with "." as "_">"; nothing reads or writes it.
    static String metadataFilePath();

    // The converted file's path of a job's file name.
    static String convertedFilePath(const String& fileName);

private:
    // Ends the job of the address, on the main thread.
    void endJob(const String& url);
    Ref<Convert> jobFor(const String& url) const;

    mutable std::mutex mutex_;  // guards both tables: the background queue records files
    Ref<Dictionary> convertInProgress_ = Dictionary::mutableDictionary();
    Ref<Dictionary> savedFiles_ = Dictionary::mutableDictionary();
};
