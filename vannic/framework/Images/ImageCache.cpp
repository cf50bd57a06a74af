#include <functional>
#include <utility>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/LRUCache.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/OperationQueue.h"
#include "base/platform/foundation/UserDefaults.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

DEFINE_CLASS(ImageUtil)

namespace {

// A decoded picture in the memory cache, costing its bitmap's bytes.
class CachedImage : public Object, public ByteSized {
public:
    explicit CachedImage(Ref<UIImage> image) : image_(std::move(image)) {}
    int64_t byteSize() const override { return image_ ? imageByteSize(*image_) : 0; }
    const Ref<UIImage>& image() const { return image_; }

private:
    Ref<UIImage> image_;
};

Value holderData(ViewHolder* holder) { return Value(Dictionary::mutableWith({{"holder", Value(holder)}})); }

void giveImage(ViewHolder& holder, const Ref<UIImage>& image) {
    holder.setShowActivity(false);
    holder.setImage(image, holder.sequence());
}

void saveDefaults(const std::function<void(UserDefaults&)>& change) {
    Ref<UserDefaults> defaults = UserDefaults::standardUserDefaults();
    change(*defaults);
    defaults->synchronize();
}

}  // namespace

ImageUtil::ImageUtil() : savedImages_(make<LRUCache>(ConfigManager::instance().C_IMAGE_UTIL_LRU_CAPACITY())) {
    const String directory = savedImageDirectory();
    if (!Files::isDirectory(directory.view())) Files::createDirectories(directory.view());
}

ImageUtil::~ImageUtil() = default;

OperationQueue& ImageUtil::operationQueue() {
    if (!operationQueue_) operationQueue_ = make<OperationQueue>(1);
    return *operationQueue_;
}

Ref<UIImage> ImageUtil::savedImageAtUrl(const String& url) {
    if (url.isNil()) return nullptr;
    Ref<CachedImage> cached = cast<CachedImage>(instance().savedImages().objectForKey(Value(url)));
    return cached ? cached->image() : nullptr;
}

void ImageUtil::saveImageToMemoryCacheWithArray(const Array* imageAndUrl) {
    if (!imageAndUrl || imageAndUrl->count() < 2) return;
    Ref<UIImage> image = (*imageAndUrl)[0].as<UIImage>();
    const String url = (*imageAndUrl)[1].string();
    if (image && !url.isNil()) instance().savedImages().setObject(make<CachedImage>(image), Value(url));
}

Ref<UIImage> ImageUtil::getCachedImageForKey(const String& url) {
    if (url.isEmpty()) return nullptr;
    if (Ref<UIImage> image = savedImageAtUrl(url)) return image;
    DownloadManager& downloads = DownloadManager::instance();
    downloads.addToSavedFiles(url, url, nullptr, false);
    const String path = downloads.getCachedFile(url);
    return path.isEmpty() ? nullptr : UIImage::imageWithContentsOfFile(path);
}

void ImageUtil::drainImageCache() { instance().savedImages().removeAllObjects(); }

void ImageUtil::placeImageInHolder(ViewHolder* holder, bool clearNow) {
    if (!holder) return;
    if (clearNow) holder->clearImageNow();
    ImageUtil& self = instance();
    const Value data = holderData(holder);
    DownloadManager::instance().removeDelegate(&self, data);
    if (Ref<UIImage> image = savedImageAtUrl(holder->fullURL())) {
        giveImage(*holder, image);
        return;
    }
    if (holder->fullURL().isEmpty()) return;
    if (holder->filename().isEmpty()) holder->setFilename(DownloadManager::filenameFromUrl(holder->fullURL()));
    holder->setShowActivity(true);
    DownloadManager::instance().loadFile(holder->fullURL(), &self, data);
}

bool ImageUtil::placeImageInHolderFromBundle(ViewHolder* holder, const String& /*bundlePath*/) {
    if (!holder) return false;
    // Bundled pictures are those of the shipped content version only.
    const String shipped = ConfigManager::instance().C_CLIENT_CONTENT_CDN_VERSION();
    if (shipped.isNil() || GameContextBase::instance().contentCdnVersion() != shipped) return false;
    // Not found here, the caller fetches it from the content server.
    Ref<UIImage> image = bundledPngOrJpgIfAny(holder->filename());
    if (!image) return false;
    giveImage(*holder, image);
    return true;
}

void ImageUtil::downloadImageToCache(const String& url, const String& key) {
    if (url.isEmpty()) return;
    Ref<UIImage> image = getCachedImageForKey(url);
    if (!key.isEmpty() && image && UserDefaults::standardUserDefaults()->stringForKey(key.view()) == url) return;
    if (!image) DownloadManager::instance().loadFile(url, &instance());
    if (!key.isEmpty()) saveDefaults([&](UserDefaults& defaults) { defaults.setObject(Value(url), key.view()); });
}

void ImageUtil::removeImageFromCache(const String& url, const String& key) {
    if (!key.isEmpty()) saveDefaults([&](UserDefaults& defaults) { defaults.removeObjectForKey(key.view()); });
    if (url.isEmpty()) return;
    // The download layer keeps the file under its own name: it forgets it too, so the
    // picture is really gone.
    DownloadManager::instance().deleteCachedFile(DownloadManager::filenameFromUrl(url));
    const String path = pathForFullUrl(url);
    instance().operationQueue().addOperation([path] { Files::removeItem(path.view()); });
}

void ImageUtil::downloadErrorNotification(Download* download, const String& /*reason*/) {
    if (!download) return;
    // The view that waited names the request best; a download without one is the cache's own.
    std::string asker = className();
    if (Ref<Array> entries = download->dataArrayForDelegate(this)) {
        for (const Value& entry : *entries) {
            Ref<Dictionary> data = entry.as<Dictionary>();
            Ref<ViewHolder> holder = data ? data->objectForKey("holder").as<ViewHolder>() : nullptr;
            if (!holder) continue;
            Ref<UIView> view = holder->view();
            asker = view ? view->className() : holder->className();
            break;
        }
    }
    UIImage::reportMissing(download->filename(), asker);
}

void ImageUtil::downloadComplete(Download* download) {
    if (!download) return;
    Ref<UIImage> image = download->targetFile().isEmpty() ? nullptr : UIImage::imageWithContentsOfFile(download->targetFile());
    if (!image) {
        // The download layer keys its files by file name.
        DownloadManager::instance().deleteCachedFile(download->filename());
        return;
    }
    Ref<Array> entries = download->dataArrayForDelegate(this);
    if (!entries) return;
    for (const Value& entry : *entries) {
        Ref<Dictionary> data = entry.as<Dictionary>();
        Ref<ViewHolder> holder = data ? data->objectForKey("holder").as<ViewHolder>() : nullptr;
        if (!holder) continue;
        savedImages().setObject(make<CachedImage>(image), Value(download->url()));
        giveImage(*holder, image);
    }
}
