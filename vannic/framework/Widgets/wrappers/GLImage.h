#pragma once
// The platform-side handle of a widget picture, made from an image name or a file path.

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/Widgets/drawing/Image.h"

class GLImage : public Object {
    DECLARE_CLASS(GLImage, Object)
public:
    // Nil for a nil name, without asking the loader; else a GLImage of the loader's image,
    // which may be none.
    static Ref<GLImage> imageNamed(const String& name, float density = 2.0f);
    static Ref<GLImage> imageFromFile(const String& path, float density = 2.0f);
    static Ref<GLImage> imageWithHandle(Drawing::Image* image);

    Drawing::Image* handle() const { return handle_.get(); }
    void setHandle(Drawing::Image* image) { handle_ = image; }
    // The shared empty image stands in when there is none.
    void setUVCoords(float u1, float v1, float u2, float v2) { handle_->setUVRect(u1, v1, u2, v2); }

private:
    Core::attrib<Drawing::Image> handle_;
};

// The image a GLImage stands for: the shared empty one for nil or an empty GLImage.
Drawing::Image* imageOf(const GLImage* image);
