#pragma once
// An image as views hold it: its name, the file it comes from, and its size in points.
// Decoding pixels belongs to the image layer; until an image has been decoded its size
// is what its maker gave (zero for a file not yet read).

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

class UIImage : public Object {
    DECLARE_CLASS(UIImage, Object)
public:
    UIImage() = default;
    UIImage(String name, Size size, double scale = 1) : name_(std::move(name)), size_(size), scale_(scale) {}

    // The image of a file in the main bundle ("icon.png", or "icon" for "icon.png");
    // nil when there is no such file.
    static Ref<UIImage> imageNamed(const String& name);

    const String& name() const { return name_; }
    const String& path() const { return path_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }

    String description() const override;

private:
    String name_;
    String path_;
    Size size_;
    double scale_ = 1;
};
