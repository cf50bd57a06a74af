#include "vannic/framework/Images/TextureImageLoader.h"

#include "base/CoreRender/FileFormats/Texture/Q7i.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Images/ImageUtil.h"

DEFINE_CLASS(ImageLoadingTask)
DEFINE_CLASS(TextureImageLoader)

bool TextureImageLoader::shouldAppendImageUrl(const String& path) {
    return ConfigManager::instance().C_ENV_VANNIC() && !path.contains("ads");
}

Ref<ImageLoadingTask> TextureImageLoader::loadWithPath(const String& path, ImageLoadingDelegate* delegate) {
    if (path.isNil()) return nullptr;
    Ref<ImageLoadingTask> task = make<ImageLoadingTask>(path, delegate);
    Ref<Array> pending = queuedTaskForPath_->objectForKey(path).as<Array>();
    if (pending) {
        pending->addObject(Value(task));
        return task;
    }
    queuedTaskForPath_->setObject(Value(Array::mutableWith({Value(task)})), path);
    const String address = shouldAppendImageUrl(path) ? ImageUtil::itemImageUrlWithFileName(path) : path;
    DownloadManager::instance().loadFile(address, this);
    return task;
}

void TextureImageLoader::downloadComplete(Download* download) {
    if (!download) return;
    Ref<Q7i> image = Q7i::initWithFile(download->targetFile(), download->isBundled());
    if (image->errorLoading()) {
        // The name is freed: a later request fetches it again.
        LOG_DIAG("TextureImageLoader: %@ does not load", download->targetFile());
        queuedTaskForPath_->removeObjectForKey(download->filename());
        return;
    }
    processQ7i(image.get(), download->filename());
}

void TextureImageLoader::downloadErrorNotification(Download* download, const String& reason) {
    if (!download) return;
    LOG_DIAG("TextureImageLoader: %@ failed: %@", download->url(), reason);
    UIImage::reportMissing(download->filename(), className());
    queuedTaskForPath_->removeObjectForKey(download->filename());
}

void TextureImageLoader::processQ7i(Q7i* image, const String& fileName) {
    if (!image || fileName.isNil()) return;
    Ref<Array> pending = queuedTaskForPath_->objectForKey(fileName).as<Array>();
    if (!pending) return;
    // A delegate may ask again while it is told.
    const Ref<Array> tasks = pending->copy();
    for (const Value& value : *tasks) {
        Ref<ImageLoadingTask> task = value.as<ImageLoadingTask>();
        if (!task || !task->delegate()) continue;
        if (task->delegate()->loadingFinishedWithImage(image, task->image().get(), image->imageWidth(), image->imageHeight()))
            unqueueTask(task.get(), fileName);
    }
}

void TextureImageLoader::unqueueTask(ImageLoadingTask* task, const String& fileName) {
    if (fileName.isNil()) return;
    Ref<Array> pending = queuedTaskForPath_->objectForKey(fileName).as<Array>();
    if (!pending) return;
    pending->removeObject(Value(task));
    if (pending->count() == 0) queuedTaskForPath_->removeObjectForKey(fileName);
}

void TextureImageLoader::cancelRequestsOfDelegate(ImageLoadingDelegate* delegate) {
    const Ref<Array> names = queuedTaskForPath_->allKeys();
    for (const Value& key : *names) {
        const String name = key.string();
        Ref<Array> pending = queuedTaskForPath_->objectForKey(name).as<Array>();
        if (!pending) continue;
        const Ref<Array> tasks = pending->copy();
        for (const Value& value : *tasks)
            if (Ref<ImageLoadingTask> task = value.as<ImageLoadingTask>(); task && task->delegate() == delegate) pending->removeObject(value);
        if (pending->count() == 0) queuedTaskForPath_->removeObjectForKey(name);
    }
}
