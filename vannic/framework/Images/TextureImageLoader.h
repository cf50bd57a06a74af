#pragma once
// Texture images fetched by name through the download manager, loaded as the game's image
// objects once on disk (texture scaling applies) and handed to every delegate that asked
// for the name. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Content/Download.h"

class Q7i;

class ImageLoadingDelegate {
public:
    virtual ~ImageLoadingDelegate() = default;
    // loadingFinishedWithImage:atlasImage:width:height:. YES: done with the request. The
    // atlas image is the scene's sub-image the requester set on its task, or nil.
    virtual bool loadingFinishedWithImage(Q7i* image, Object* atlasImage, int32_t width, int32_t height) = 0;
};

// One pending request of one delegate.
class ImageLoadingTask : public Object {
    DECLARE_CLASS(ImageLoadingTask, Object)
public:
    ImageLoadingTask() = default;
    // initWithPath:delegate:. The name is not kept.
    ImageLoadingTask(const String& path, ImageLoadingDelegate* delegate) : delegate_(delegate) {}

    const Ref<Object>& image() const { return image_; }
    void setImage(const Ref<Object>& atlasImage) { image_ = atlasImage; }
    // Not retained: a delegate that goes away cancels its requests first.
    ImageLoadingDelegate* delegate() const { return delegate_; }

private:
    Ref<Object> image_;
    ImageLoadingDelegate* delegate_ = nullptr;
};

class TextureImageLoader : public Object, public DownloadDelegate {
    DECLARE_CLASS(TextureImageLoader, Object)
    DECLARE_SINGLETON(TextureImageLoader)
public:
    TextureImageLoader() = default;

    // loadWithPath:delegate:. Every delegate of a pending name is recorded and told; the
    // first request of a name starts its download (the item-image address while
    // shouldAppendImageUrl says so). The task of the request, or nil for a nil name.
    Ref<ImageLoadingTask> loadWithPath(const String& path, ImageLoadingDelegate* delegate);
    void downloadComplete(Download* download) override;
    // A failed download frees the name, so it can be asked for again.
    void downloadErrorNotification(Download* download, const String& reason) override;
    // Each task of the name hears of the image; those whose delegate answers YES go.
    void processQ7i(Q7i* image, const String& fileName);
    void unqueueTask(ImageLoadingTask* task, const String& fileName);
    // Withdraws every request of the delegate.
    void cancelRequestsOfDelegate(ImageLoadingDelegate* delegate);
    // C_ENV_VANNIC is on and the name holds no "ads".
    static bool shouldAppendImageUrl(const String& path);

    // Name -> array of pending ImageLoadingTasks, in request order.
    const Ref<Dictionary>& queuedTaskForPath() const { return queuedTaskForPath_; }

private:
    Ref<Dictionary> queuedTaskForPath_ = Dictionary::mutableDictionary();
};
