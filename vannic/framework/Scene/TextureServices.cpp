#include "vannic/framework/Scene/TextureServices.h"

#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/PackageDownloadManager.h"

DEFINE_CLASS(TextureServices)
DEFINE_CLASS(ContentTextureServices)

void ContentTextureServices::loadFile(const String& url, Object* delegate, const Value& delegateData, const String& package) {
    DownloadManager::instance().loadFile(url, delegate, delegateData, package);
}

void ContentTextureServices::loadFileFromBundle(const String& fileName, const String& bundleName, Object* delegate,
                                                const Value& delegateData) {
    BundleDownloadManager::instance().loadFile(fileName, bundleName, delegate, delegateData);
}

bool ContentTextureServices::isDownloadStarted(const String& url) { return DownloadManager::instance().isDownloadStarted(url); }

void ContentTextureServices::dropDamagedFile(const String& path) {
    DownloadManager::instance().dropDamagedFile(path, "it does not load as a picture");
}

String ContentTextureServices::bundlePathForFile(const String& fileName) {
    return DownloadManager::instance().bundlePathForFile(fileName);
}
