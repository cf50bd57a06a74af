#include "vannic/framework/Content/Content.h"

#include "base/PAL/ModelObject.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Content/ContentServices.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/Manifest.h"
#include "vannic/framework/Content/OfflineCacheManager.h"
#include "vannic/framework/Content/PackageDownloadManager.h"
#include "vannic/framework/Content/SecureCache.h"

void registerContentClasses() {
    ModelObjectManager::instance().registerClass<Q7CacheSecureData>();
    registerClass<Q7Cache>();
    registerClass<Download>();
    registerClass<ManifestItem>();
    registerClass<Manifest>();
    registerClass<DownloadManager>();
    registerClass<PackageDownloadManager>();
    registerClass<BundleDownloadManager>();
    registerClass<OfflineCacheManager>();
    registerClass<AuthenticationManager>();
    registerClass<ContentServices>();
    registerClass<SocialServices>();
}
