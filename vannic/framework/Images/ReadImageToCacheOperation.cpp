#include "vannic/framework/Images/ReadImageToCacheOperation.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

ReadImageToCacheOperation::ReadImageToCacheOperation(String targetFile, Ref<ViewHolder> holder, String url, uint32_t sequence)
    : targetFile_(std::move(targetFile)),
      holder_(std::move(holder)),
      url_(std::move(url)),
      sequence_(sequence),
      // Taken here, on the caller's thread: the path reads the game context's content version.
      cachePath_(ImageUtil::pathForFullUrl(url_)) {}

void ReadImageToCacheOperation::main(const Operation& running) {
    if (running.isCancelled()) return;
    Ref<Data> bytes = cachePath_.isEmpty() ? nullptr : Files::readFile(cachePath_.view());
    if (running.isCancelled()) return;
    Ref<UIImage> image = bytes ? UIImage::imageWithData(bytes.get()) : nullptr;
    if (running.isCancelled()) return;
    Ref<Array> imageAndUrl = image ? Array::with({Value(image), Value(url_)}) : Array::array();
    RunLoop::main().performAndWait([&] { ImageUtil::saveImageToMemoryCacheWithArray(imageAndUrl.get()); });
    if (running.isCancelled() || !holder_) return;
    Ref<ViewHolder> holder = holder_;
    Ref<Array> params = Array::with({Value(url_), Value(static_cast<long long>(sequence_))});
    RunLoop::main().perform(holder.get(), [holder, params] {
        // What the memory cache holds now: nil when nothing could be decoded, which clears
        // the holder if its ticket is still current.
        holder->setImageFromCacheWithParams(params.get());
    });
}
