#include "vannic/framework/Widgets/wrappers/GLImageView.h"

#include "vannic/framework/Content/DownloadManager.h"

DEFINE_CLASS(GLImageView)

Views::View* GLImageView::createHandleView() { return Widgets::ImageView::create(); }

Drawing::ImageLayer* GLImageView::imageLayer() const {
    Widgets::ImageView* view = imageView();
    return view ? view->imageLayer() : Widgets::ImageView::defaultImageLayer();
}

void GLImageView::setImage(const GLImage* image) {
    if (Widgets::ImageView* view = imageView()) view->setImage(imageOf(image));
}

Ref<GLImage> GLImageView::image() const {
    Drawing::ImageLayer* layer = imageLayer();
    return GLImage::imageWithHandle(layer->image.get() ? layer->image.get() : Drawing::Image::defaultInstance());
}

void GLImageView::setMaskImage(const GLImage* image) { imageLayer()->maskImage = imageOf(image); }

Ref<GLImage> GLImageView::maskImage() const {
    Drawing::ImageLayer* layer = imageLayer();
    return GLImage::imageWithHandle(layer->maskImage.get() ? layer->maskImage.get() : Drawing::Image::defaultInstance());
}

void GLImageView::setContentMode(int mode) { imageLayer()->contentMode = mode; }

int GLImageView::contentMode() const { return imageLayer()->contentMode; }

void GLImageView::setImageUrl(const String& url) {
    if (url.isNil()) return;
    DownloadManager::instance().loadFile(url, this);
}

void GLImageView::downloadComplete(Download* download) {
    if (!download) return;
    setImage(GLImage::imageFromFile(download->targetFile()).get());
}
