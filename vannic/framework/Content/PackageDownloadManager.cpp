#include "vannic/framework/Content/PackageDownloadManager.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/SerializerPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/RunLoop.h"
#include "vannic/framework/Content/ContentContext.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/PathText.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(PackageDownloadManager)
DEFINE_CLASS(BundleDownloadManager)

namespace {

bool packagesEnabled() { return ConfigManager::instance().C_PACKAGES_ENABLED(); }

Ref<Dictionary> contentPackages() {
    RootGameContext* context = ContentContext::root();
    return context ? Ref<Dictionary>(context->contentPackages()) : nullptr;
}

String versionedName(const Value& file) { return format("%@?v=%@", file.stringValue(), ContentContext::contentVersion()); }

// The entry under the key as a mutable dictionary stored back in its place (records read
// from disk are immutable).
Ref<Dictionary> mutableEntry(Dictionary& owner, const String& key) {
    Ref<Dictionary> entry = owner.objectForKey(key).as<Dictionary>();
    entry = entry ? (entry->isMutable() ? entry : entry->mutableCopy()) : Dictionary::mutableDictionary();
    owner.setObject(entry, key);
    return entry;
}

}  // namespace

// ---- PackageDownloadManager ----

PackageDownloadManager::PackageDownloadManager() : packageProgressQueue_(make<OperationQueue>(1)) {
    downloadedPackages_ = Dictionary::mutableDictionary();
    load();
}

PackageDownloadManager::~PackageDownloadManager() {
    if (saveTimer_) saveTimer_->invalidate();
}

bool PackageDownloadManager::approves(const String& packageIdentifier) const {
    Ref<Object> holder = downloadPackageDelegate_.lock();
    auto* delegate = dynamic_cast<DownloadPackageDelegate*>(holder.get());
    return !delegate || delegate->shouldDownloadPackage(packageIdentifier);
}

int32_t PackageDownloadManager::priorityOfPackage(const Dictionary* description) {
    int32_t priority = description ? description->objectForSubKey("priority").intValue() : 0;
    if (priority == 0) return 10;
    return priority <= 1 ? 1 : priority;
}

Ref<Array> PackageDownloadManager::filesInPackage(const String& packageIdentifier) const {
    Ref<Dictionary> packages = contentPackages();
    Ref<Dictionary> description = packages ? packages->objectForKey(packageIdentifier).as<Dictionary>() : nullptr;
    return description ? description->arrayForKey("files") : nullptr;
}

Ref<Array> PackageDownloadManager::sortedPackageIdentifiers() {
    Ref<Object> holder = packageSourceDelegate_.lock();
    if (auto* source = dynamic_cast<PackageSourceDelegate*>(holder.get())) {
        if (Ref<Array> order = source->sortedPackageIdentifiers()) return order;
    }
    Ref<Dictionary> packages = contentPackages();
    return packages ? packages->allKeys() : Array::array();
}

Ref<Dictionary> PackageDownloadManager::resetPackageProgress(const String& packageIdentifier) {
    if (!packagesEnabled() || packageIdentifier.isEmpty() || ContentContext::contentVersion().isEmpty()) return nullptr;
    Ref<Dictionary> downloaded = downloadedPackages_->objectForKey(packageIdentifier).as<Dictionary>();
    Ref<Dictionary> seen = downloaded ? downloaded->objectForKey("filesDownloaded").as<Dictionary>() : nullptr;
    Ref<Dictionary> missing = Dictionary::mutableDictionary();
    Ref<Array> files = filesInPackage(packageIdentifier);
    if (!files) files = Array::array();
    DownloadManager& downloads = DownloadManager::instance();
    for (const Value& file : *files) {
        String name = versionedName(file);
        if (!(seen && seen->containsKey(name) && downloads.isFileCached(name))) missing->setObject(Value(true), name);
    }
    packageProgressMap_->setObject(missing, packageIdentifier);
    return missing;
}

void PackageDownloadManager::resetPackageProgressMap() {
    if (!packagesEnabled()) return;
    packageProgressMap_ = Dictionary::mutableDictionary();
    Ref<Dictionary> packages = contentPackages();
    if (!packages) return;
    Ref<Array> identifiers = packages->allKeys();
    for (const Value& identifier : *identifiers)
        if (approves(identifier.string())) resetPackageProgress(identifier.string());
}

void PackageDownloadManager::verifyProgress(Dictionary* missing) {
    if (!missing) return;
    DownloadManager& downloads = DownloadManager::instance();
    Ref<Array> names = missing->allKeys();
    for (const Value& name : *names)
        if (downloads.isFileCached(name.string())) missing->removeObjectForKey(name);
}

Ref<Dictionary> PackageDownloadManager::missingFiles(const String& packageIdentifier) {
    Ref<Dictionary> missing = packageProgressMap_->objectForKey(packageIdentifier).as<Dictionary>();
    return missing ? missing : resetPackageProgress(packageIdentifier);
}

bool PackageDownloadManager::isPackageComplete(const String& packageIdentifier) {
    if (!packagesEnabled() || packageIdentifier.isEmpty()) return false;
    Ref<Dictionary> missing = missingFiles(packageIdentifier);
    if (missing && missing->count() > 0) verifyProgress(missing.get());
    return !missing || missing->count() == 0;
}

float PackageDownloadManager::packageDownloadPercentage(const String& packageIdentifier) {
    if (!packagesEnabled()) return 0;
    if (isPackageComplete(packageIdentifier)) return 1;
    Ref<Array> files = filesInPackage(packageIdentifier);
    Ref<Dictionary> missing = missingFiles(packageIdentifier);
    size_t total = files ? files->count() : 0;
    size_t left = missing ? missing->count() : 0;
    float fraction = total == 0 ? 0.0f : static_cast<float>(total - std::min(left, total)) / static_cast<float>(total);
    if (ConfigManager::instance().C_DOWNLOAD_MANAGER_LOGGING())
        LOG_DIAG("Package %@ download progress: %d%%", packageIdentifier, static_cast<int>(fraction * 100));
    return fraction;
}

void PackageDownloadManager::downloadPackages() {
    Ref<Dictionary> packages = contentPackages();
    if (!packages || packages->count() == 0) return;
    Ref<Array> order = sortedPackageIdentifiers();
    DownloadManager& downloads = DownloadManager::instance();
    for (const Value& identifierValue : *order) {
        String identifier = identifierValue.stringValue();
        if (!approves(identifier) || hasPackage(identifier)) continue;
        int32_t priority = priorityOfPackage(packages->objectForKey(identifier).ptr<Dictionary>());
        if (ConfigManager::instance().C_PACKAGE_BUNDLES()) continue;
        Ref<Array> files = filesInPackage(identifier);
        if (!files || files->count() == 0) return;
        bool gaveUp = false;
        for (const Value& file : *files) {
            if (isPackageComplete(identifier)) return;
            String name = versionedName(file);
            if (downloads.isBadDownload(name)) {
                gaveUp = true;
                break;
            }
            if (!downloads.isFileCached(name)) downloads.loadFile(name, this, Value(), identifier, priority);
        }
        // One package at a time: the next run starts when this one completes or a
        // transfer fails.
        if (!gaveUp) return;
    }
}

void PackageDownloadManager::downloadComplete(Download* download) { reportFileDownloadedForPackageProgress(download); }

void PackageDownloadManager::reportFileDownloadedForPackageProgress(Download* download) {
    if (!packagesEnabled() || !download) return;
    notifyPackageDelegatesIfNeeded(download);
    Ref<Dictionary> packages = contentPackages();
    if (!packages) return;
    Ref<Array> identifiers = packages->allKeys();
    for (const Value& identifierValue : *identifiers) {
        String identifier = identifierValue.stringValue();
        if (!approves(identifier)) continue;
        Ref<Dictionary> missing = missingFiles(identifier);
        if (!missing || !missing->containsKey(download->url())) continue;
        missing->removeObjectForKey(download->url());
        if (identifier != download->packageIdentifier()) notifyPackageDelegatesIfNeeded(download, identifier);
    }
}

bool PackageDownloadManager::notifyPackageDelegatesIfNeeded(Download* download) {
    return download && notifyPackageDelegatesIfNeeded(download, download->packageIdentifier());
}

bool PackageDownloadManager::notifyPackageDelegatesIfNeeded(Download* download, const String& packageIdentifier) {
    if (!packagesEnabled() || !download || download->packageIdentifier().isEmpty() || packageIdentifier.isEmpty()) return false;
    Ref<Dictionary> entry = mutableEntry(*downloadedPackages_, packageIdentifier);
    Ref<Dictionary> files = mutableEntry(*entry, "filesDownloaded");
    bool newlyRecorded = !files->containsKey(download->url());
    if (newlyRecorded) files->setObject(Value(true), download->url());

    if (hasPackage(packageIdentifier)) {
        if (newlyRecorded && !saveTimer_) {
            WeakRef<PackageDownloadManager> weak(this);
            saveTimer_ = RunLoop::main().scheduleTimer(1, 0, [weak] {
                if (Ref<PackageDownloadManager> self = weak.lock()) self->save();
            });
        }
        Ref<Array> delegates = packageDelegates_->allObjects();
        for (const Value& delegate : *delegates)
            if (auto* target = dynamic_cast<PackageDelegate*>(delegate.object())) target->packageComplete(packageIdentifier);
        downloadPackages();
        return true;
    }
    Ref<Array> updates = packageUpdateDelegates_->copy();
    for (size_t i = updates->count(); i-- > 0;)
        if (auto* target = dynamic_cast<PackageDelegate*>((*updates)[i].object())) target->packageUpdated(packageIdentifier);
    return false;
}

void PackageDownloadManager::save() {
    if (!packagesEnabled()) return;
    if (alreadySaving_) {
        if (!saveTimer_) {
            WeakRef<PackageDownloadManager> weak(this);
            saveTimer_ = RunLoop::main().scheduleTimer(1, 0, [weak] {
                if (Ref<PackageDownloadManager> self = weak.lock()) self->save();
            });
        }
        return;
    }
    alreadySaving_ = true;
    if (saveTimer_) saveTimer_->invalidate();
    saveTimer_ = nullptr;
    if (downloadedPackages_) {
        // A copy taken here, so later changes do not race with the write; the queue runs
        // one save at a time, so an older record never lands after a newer one.
        Ref<Dictionary> record = downloadedPackages_->deepCopy();
        packageProgressQueue_->addOperation([record] { saveRecord(record); });
    }
    alreadySaving_ = false;
}

void PackageDownloadManager::saveDownloadedPackages(const Ref<Dictionary>& record) { saveRecord(record); }

void PackageDownloadManager::saveRecord(const Ref<Dictionary>& record) {
    if (!SerializerPal::encodeObject(Value(record), DownloadManager::metadataFilePath()))
        LOG_DIAG("PackageDownloadManager: the record of downloaded packages could not be saved");
}

void PackageDownloadManager::load() {
    if (!packagesEnabled()) return;
    Ref<Dictionary> stored = SerializerPal::decodeWithFile(DownloadManager::metadataFilePath()).as<Dictionary>();
    downloadedPackages_ = Dictionary::mutableDictionary();
    if (stored) downloadedPackages_->addEntriesFromDictionary(stored.get());
}

void PackageDownloadManager::debugReportMissingPackageFileNames(const String& packageIdentifier) {
    if (ConfigManager::instance().C_ENV_PROD()) return;
    if (!packagesEnabled()) {
        LOG_DIAG("Package DISABLED");
        return;
    }
    Ref<Dictionary> entry = downloadedPackages_->objectForKey(packageIdentifier).as<Dictionary>();
    Ref<Dictionary> seen = entry ? entry->objectForKey("filesDownloaded").as<Dictionary>() : nullptr;
    Ref<Array> files = filesInPackage(packageIdentifier);
    if (!files) return;
    for (const Value& file : *files) {
        String name = versionedName(file);
        if (!seen || !seen->containsKey(name)) LOG_DIAG("Missing package file: Package: %@ File: %@", packageIdentifier, name);
    }
}

// ---- BundleDownloadManager ----

namespace {

String withBundleExtension(const String& name) { return name.hasSuffix(".bundle") ? name : name.stringByAppendingString(".bundle"); }

}  // namespace

void BundleDownloadManager::downloadBundles() {
    Ref<Dictionary> packages = contentPackages();
    if (!packages) return;
    ConfigManager& config = ConfigManager::instance();
    UserInfoBase* player = ContentContext::player();
    int64_t playerLevel = player ? player->level() : 0;
    Ref<Array> identifiers = packages->allKeys();
    for (const Value& identifierValue : *identifiers) {
        String identifier = identifierValue.stringValue();
        Ref<Dictionary> description = packages->objectForKey(identifier).as<Dictionary>();
        Ref<Dictionary> info = description ? description->dictionaryForKey("info") : nullptr;
        int32_t level = info ? info->intForKey("level") : 0;
        Ref<Object> holder = downloadBundleDelegate_.lock();
        auto* delegate = dynamic_cast<BundleDelegate*>(holder.get());
        bool wanted = level == 0 || playerLevel >= level - 1 || (delegate && delegate->shouldDownloadBundle(identifier));
        if (!wanted) continue;
        bool approved = !config.C_ENV_VANNIC() || (delegate && delegate->shouldDownloadBundle(identifier));
        if (approved && config.C_PACKAGE_BUNDLES() && !hasBundle(identifier)) downloadBundle(identifier);
    }
}

void BundleDownloadManager::downloadBundle(const String& name) {
    if (hasBundle(name)) return;
    String addressName = AppDelegateBase::useLowResForBundle(name) ? name.stringByAppendingString("_low") : name;
    String url = bundleUrl(addressName);
    DownloadManager::instance().loadFile(url, this, Dictionary::with({{"fileRequested", url}, {"bundleName", name}}));
}

String BundleDownloadManager::bundleUrl(const String& name) {
    String bundle = withBundleExtension(name);
    if (AppDelegateBase::useLowResForBundle(name) && !bundle.hasSuffix("_low.bundle"))
        bundle = bundle.substring(0, bundle.size() - std::string_view(".bundle").size()).stringByAppendingString("_low.bundle");
    return format("%@/%@.zip", ContentContext::appConstant("defaultBundlePath").string(), bundle);
}

Ref<Bundle> BundleDownloadManager::bundleNamed(const String& name) {
    return Bundle::bundleWithPath(DownloadManager::pathForFullUrl(name, false).view());
}

Ref<Array> BundleDownloadManager::bundledFileNames(const String& name) {
    Ref<Bundle> bundle = bundleNamed(name);
    return bundle ? FileManager::nestedContentsOfDirectoryAtPath(bundle->bundlePath()) : Array::array();
}

String BundleDownloadManager::bundleArchivePath(const String& name) {
    String archive = PathText::pathExtension(name.view()) == "zip" ? name : name.stringByAppendingString(".zip");
    return DownloadManager::pathForFullUrl(archive, false);
}

bool BundleDownloadManager::hasBundle(const String& name) {
    String archive = PathText::lastPathComponent(bundleUrl(name).view());
    String bundle = name;
    if (PathText::pathExtension(bundle.view()) == "zip") bundle = bundle.substring(0, bundle.size() - 4);
    bundle = withBundleExtension(bundle);
    if (!DownloadManager::instance().isFileCached(archive)) return false;
    if (downloadedBundles_->containsKey(bundle)) return true;
    if (!FileManager::fileExistsAtPath(DownloadManager::pathForFullUrl(bundle, false))) return false;
    addBundleToSavedFiles(bundle);
    return true;
}

void BundleDownloadManager::addBundleToSavedFiles(const String& name) {
    String bundleName = name;
    if (AppDelegateBase::useLowResForBundle(name) && name.hasSuffix("_low.bundle"))
        bundleName = name.substring(0, name.size() - std::string_view("_low.bundle").size()).stringByAppendingString(".bundle");
    else
        bundleName = withBundleExtension(name);
    Ref<Bundle> bundle = bundleNamed(bundleName);
    if (!bundle) {
        LOG_DIAG("BundleDownloadManager: no unpacked bundle %@", bundleName);
        return;
    }
    String root = bundle->bundlePath();
    Ref<Array> files = FileManager::nestedContentsOfDirectoryAtPath(root);
    DownloadManager& downloads = DownloadManager::instance();
    Ref<Manifest> client = downloads.clientManifest();
    if (client) client->beginTransaction();
    for (const Value& relative : *files)
        downloads.addToSavedFiles(Files::join(root, relative.string()), PathText::lastPathComponent(relative.string().view()), nullptr,
                                  false, false);
    if (client) client->commitTransaction();
    downloadedBundles_->setObject(root, bundleName);
}

void BundleDownloadManager::deleteBundle(const String& name) {
    String bundleName = withBundleExtension(name);
    DownloadManager& downloads = DownloadManager::instance();
    Ref<Array> files = bundledFileNames(bundleName);
    Ref<Manifest> client = downloads.clientManifest();
    if (client) client->beginTransaction();
    for (const Value& relative : *files) downloads.deleteCachedFile(PathText::lastPathComponent(relative.string().view()));
    if (client) client->commitTransaction();
    downloads.deleteCachedFile(bundleName);
    downloadedBundles_->removeObjectForKey(bundleName);
}

void BundleDownloadManager::loadFile(const String& fileName, const String& bundleName, Object* delegate, const Value& delegateData) {
    DownloadManager& downloads = DownloadManager::instance();
    String path = downloads.getCachedFile(fileName);
    if (!path.isEmpty()) {
        Ref<Download> download = make<Download>();
        download->setUrl(fileName);
        download->setFilename(fileName);
        download->setTargetFile(path);
        if (auto* target = dynamic_cast<DownloadDelegate*>(delegate)) target->downloadComplete(download.get());
        return;
    }
    Ref<Dictionary> datum = Dictionary::mutableWith({{"fileRequested", fileName}, {"bundleName", bundleName}});
    if (delegate) datum->setObject(Value(delegate), "delegate");
    bool collection = false;
    if (const auto* a = delegateData.ptr<Array>()) collection = a->count() > 0;
    if (const auto* d = delegateData.ptr<Dictionary>()) collection = d->count() > 0;
    if (const auto* s = delegateData.ptr<Set>()) collection = s->count() > 0;
    if (collection) datum->setObject(delegateData, "delegateData");
    downloads.loadFile(bundleUrl(bundleName), this, datum);
}

void BundleDownloadManager::downloadComplete(Download* download) {
    Ref<Array> data = download ? download->dataArrayForDelegate(this) : nullptr;
    Ref<Dictionary> datum = data && data->count() > 0 ? (*data)[0].as<Dictionary>() : nullptr;
    if (!datum || datum->count() == 0) return;
    addBundleToSavedFiles(datum->stringForKey("bundleName"));
    Value delegate = datum->objectForKey("delegate");
    String requested = datum->stringForKey("fileRequested");
    auto* target = dynamic_cast<DownloadDelegate*>(delegate.object());
    if (!target || requested.isEmpty()) return;
    String path = DownloadManager::instance().getCachedFile(requested);
    if (path.isEmpty()) return;
    Ref<Download> answer = make<Download>();
    answer->setUrl(requested);
    answer->setFilename(requested);
    answer->addDelegate(delegate.object(), datum->objectForKey("delegateData"));
    answer->setTargetFile(path);
    target->downloadComplete(answer.get());
}
