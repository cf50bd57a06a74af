#pragma once
// Content packages: named sets of files that belong together (a scene, a region, an
// event), listed by the game context's "contentPackages" (identifier -> description with
// "files", "priority" and "info"). PackageDownloadManager downloads the missing files of
// one package at a time, tracks what is still missing, tells interested objects when a
// package is complete, and keeps the record of downloaded files across restarts.
// BundleDownloadManager delivers a package as one zipped resource bundle instead, unpacks
// it and registers every file in it. A package file is requested and tracked under its
// versioned name "<file>?v=<content version>". Main thread only.

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Content/Download.h"

class Bundle;
class OperationQueue;
class Timer;

// Told of a package's progress; both may be overridden alone.
class PackageDelegate {
public:
    virtual ~PackageDelegate() = default;
    virtual void packageComplete(const String& packageIdentifier) {}
    virtual void packageUpdated(const String& packageIdentifier) {}
};

// When set, only the packages it approves are downloaded and tracked.
class DownloadPackageDelegate {
public:
    virtual ~DownloadPackageDelegate() = default;
    virtual bool shouldDownloadPackage(const String& packageIdentifier) = 0;
};

// The order in which packages are downloaded.
class PackageSourceDelegate {
public:
    virtual ~PackageSourceDelegate() = default;
    virtual Ref<Array> sortedPackageIdentifiers() = 0;
};

class BundleDelegate {
public:
    virtual ~BundleDelegate() = default;
    virtual bool shouldDownloadBundle(const String& packageIdentifier) = 0;
};

class PackageDownloadManager : public Object, public DownloadDelegate {
    DECLARE_CLASS(PackageDownloadManager, Object)
    DECLARE_SINGLETON(PackageDownloadManager)
public:
    // Loads the record of downloaded files when packages are enabled.
    PackageDownloadManager();
    ~PackageDownloadManager() override;

    // Requests the missing files of the first package that is not complete.
    void downloadPackages();
    bool hasPackage(const String& packageIdentifier) { return isPackageComplete(packageIdentifier); }
    bool isPackageComplete(const String& packageIdentifier);
    float packageDownloadPercentage(const String& packageIdentifier);
    Ref<Array> filesInPackage(const String& packageIdentifier) const;
    // The source delegate's order, else the content packages' key order.
    Ref<Array> sortedPackageIdentifiers();
    // The transfer priority of a description: 0 or missing is 10, 1 and below are 1.
    static int32_t priorityOfPackage(const Dictionary* description);

    // Rebuilds the missing-file dictionaries; the game calls it when new content
    // packages arrive.
    void resetPackageProgressMap();
    // The package's missing versioned names (each -> YES); nil when packages are off, the
    // identifier is empty or there is no content version.
    Ref<Dictionary> resetPackageProgress(const String& packageIdentifier);
    // Drops the names that are now cached.
    void verifyProgress(Dictionary* missing);

    void downloadComplete(Download* download) override;
    void reportFileDownloadedForPackageProgress(Download* download);
    bool notifyPackageDelegatesIfNeeded(Download* download);
    // notifyPackageDelegatesIfNeeded:packageIdentifier:. YES when the package is complete.
    bool notifyPackageDelegatesIfNeeded(Download* download, const String& packageIdentifier);

    // Writes a copy of the record in the background; a save asked for while another is
    // being queued follows a second later.
    void save();
    void saveDownloadedPackages(const Ref<Dictionary>& record);
    void load();
    void debugReportMissingPackageFileNames(const String& packageIdentifier);

    const Ref<Dictionary>& downloadedPackages() const { return downloadedPackages_; }
    const Ref<Dictionary>& packageProgressMap() const { return packageProgressMap_; }
    // Objects that are PackageDelegates.
    const Ref<Set>& packageDelegates() const { return packageDelegates_; }
    const Ref<Array>& packageUpdateDelegates() const { return packageUpdateDelegates_; }
    // Not retained; an Object that is a DownloadPackageDelegate / PackageSourceDelegate.
    void setDownloadPackageDelegate(Object* delegate) { downloadPackageDelegate_ = delegate; }
    void setPackageSourceDelegate(Object* delegate) { packageSourceDelegate_ = delegate; }
    const Ref<Timer>& saveTimer() const { return saveTimer_; }
    bool alreadySaving() const { return alreadySaving_; }
    OperationQueue& packageProgressQueue() const { return *packageProgressQueue_; }

private:
    static void saveRecord(const Ref<Dictionary>& record);
    bool approves(const String& packageIdentifier) const;
    Ref<Dictionary> missingFiles(const String& packageIdentifier);

    Ref<Dictionary> downloadedPackages_;
    Ref<Dictionary> packageProgressMap_ = Dictionary::mutableDictionary();
    Ref<Set> packageDelegates_ = Set::mutableSet();
    Ref<Array> packageUpdateDelegates_ = Array::mutableArray();
    WeakRef<Object> downloadPackageDelegate_;
    WeakRef<Object> packageSourceDelegate_;
    Ref<Timer> saveTimer_;
    bool alreadySaving_ = false;
    Ref<OperationQueue> packageProgressQueue_;
};

class BundleDownloadManager : public Object, public DownloadDelegate {
    DECLARE_CLASS(BundleDownloadManager, Object)
    DECLARE_SINGLETON(BundleDownloadManager)
public:
    BundleDownloadManager() = default;

    // Fetches the wanted bundles (level reached or approved) that are not held yet.
    void downloadBundles();
    void downloadBundle(const String& name);
    // The archive is cached and verified and the unpacked bundle is registered (an
    // unpacked bundle of an earlier run is registered now).
    bool hasBundle(const String& name);
    bool isPackageCompleted(const String& name) { return hasBundle(name); }
    // loadFile:fromBundle:delegate:delegateData:. Answers from the cache, else asks for
    // the bundle and answers once it is unpacked.
    void loadFile(const String& fileName, const String& bundleName, Object* delegate, const Value& delegateData = Value());
    // Registers every file of the unpacked bundle in the client manifest.
    void addBundleToSavedFiles(const String& name);
    void deleteBundle(const String& name);

    // "<defaultBundlePath>/<name>.bundle.zip".
    static String bundleUrl(const String& name);
    // The unpacked bundle at its cache path.
    static Ref<Bundle> bundleNamed(const String& name);
    // Every relative path inside the unpacked bundle.
    static Ref<Array> bundledFileNames(const String& name);
    static String bundleArchivePath(const String& name);

    void downloadComplete(Download* download) override;

    const Ref<Dictionary>& downloadedBundles() const { return downloadedBundles_; }
    // Not retained; an Object that is a BundleDelegate.
    void setDownloadBundleDelegate(Object* delegate) { downloadBundleDelegate_ = delegate; }

private:
    Ref<Dictionary> downloadedBundles_ = Dictionary::mutableDictionary();
    WeakRef<Object> downloadBundleDelegate_;
};
