#include "vannic/framework/Widgets/wrappers/GLImage.h"

DEFINE_CLASS(GLImage)

namespace {

using GLImageLoader = Drawing::Image* (*)(const std::string&, float);

Ref<GLImage> loadGLImage(GLImageLoader loader, const String& text, float density) {
    if (text.isNil()) return nullptr;
    Core::AutoreleaseScope scope;
    return GLImage::imageWithHandle(loader ? loader(std::string(text.view()), density) : nullptr);
}

}  // namespace

Ref<GLImage> GLImage::imageNamed(const String& name, float density) { return loadGLImage(Drawing::ImageLoader, name, density); }

Ref<GLImage> GLImage::imageFromFile(const String& path, float density) { return loadGLImage(Drawing::ImageFileLoader, path, density); }

Ref<GLImage> GLImage::imageWithHandle(Drawing::Image* image) {
    Ref<GLImage> wrapper = make<GLImage>();
    wrapper->setHandle(image);
    return wrapper;
}

Drawing::Image* imageOf(const GLImage* image) {
    return image && image->handle() ? image->handle() : Drawing::Image::defaultInstance();
}
