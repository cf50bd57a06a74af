#pragma once
// An image: its name, the file it comes from, its size in points and scale, and, once
// decoded (PNG or JPEG), its pixels. A resizable image keeps its cap insets at their size
// and stretches the rest when drawn larger or smaller. Images do not change once made.

#include <memory>
#include <string_view>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/ui/GraphicsContext.h"

class Data;
struct ImageBitmap;

class UIImage : public Object {
    DECLARE_CLASS(UIImage, Object)
public:
    UIImage() = default;
    // An image without pixels, for views that only lay it out.
    UIImage(String name, Size size, double scale = 1) : name_(std::move(name)), size_(size), scale_(scale) {}

    // The image of a file in the main bundle ("icon.png", or "icon" for "icon.png"),
    // decoded once and kept: later calls with the same name give the same object. On a
    // screen of scale 2 or more "icon@2x.png" is taken when it exists. A file whose name
    // ends in "@2x" or "@3x" has that scale on any screen. nil when there is no such file or it does
    // not decode.
    static Ref<UIImage> imageNamed(const String& name);
    // The same without keeping the image.
    static Ref<UIImage> nonCachedImageNamed(const String& name);
    // The same, nil without a report when there is no such file: for a picture that is
    // optional, or a look-up that ends a run of frames.
    static Ref<UIImage> nonCachedImageNamedIfAny(const String& name);
    // Forgets the images imageNamed keeps.
    static void clearCache();
    // A picture asked for by name that neither the bundle nor the content server has: logs
    // "no picture NAME (ASKER)" the first time the name is reported in the run, where ASKER
    // is the class of what asked; an address is named by its file. An empty name asks for
    // nothing. Any thread.
    static void reportMissing(const String& name, std::string_view asker);
    // nil (with a log line) for a file that is missing, not PNG or JPEG, truncated, or
    // larger than a graphics context may be.
    static Ref<UIImage> imageWithContentsOfFile(const String& path, double scale = 1);
    static Ref<UIImage> imageWithData(const Data* data, double scale = 1);
    static Ref<UIImage> imageWithBytes(const uint8_t* bytes, size_t length, double scale = 1);
    // Straight (not premultiplied) RGBA rows, top first; nil for a size that is not allowed.
    static Ref<UIImage> imageWithRGBA(int pixelWidth, int pixelHeight, const uint8_t* rgba, double scale = 1);
    static Ref<UIImage> imageWithBitmap(std::shared_ptr<const ImageBitmap> bitmap, double scale);

    const String& name() const { return name_; }
    const String& path() const { return path_; }
    Size size() const { return size_; }
    double scale() const { return scale_; }

    // ---- pixels ----
    const std::shared_ptr<const ImageBitmap>& bitmap() const { return bitmap_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // Transparent outside the image or for an image without pixels.
    Rgba8 pixel(int x, int y) const;
    std::vector<uint8_t> rgbaPixels() const;
    // PNG bytes of the pixels; nil without pixels.
    Ref<Data> pngData() const;
    bool writePNG(const String& path) const;

    // ---- stretching ----
    const EdgeInsets& capInsets() const { return capInsets_; }
    Ref<UIImage> resizableImageWithCapInsets(const EdgeInsets& insets) const;
    // Caps of the given width and height on the left and top; the right and bottom caps
    // are what remains but one point. A cap of 0 stretches the whole axis.
    Ref<UIImage> stretchableImageWithLeftCapWidth(long leftCapWidth, long topCapHeight) const;

    // ---- drawing into the current context ----
    void drawInRect(const Rect& rect) const;
    void drawInRect(const Rect& rect, double alpha) const;
    void drawAtPoint(const Point& point) const;
    // Into the given context: the caps at their size, the rest stretched.
    void draw(GraphicsContext& context, const Rect& rect) const;

    String description() const override;

private:
    static Ref<UIImage> loadNamed(const String& name, bool reportIfMissing = true);
    Ref<UIImage> copyWithCaps(const EdgeInsets& insets) const;

    String name_;
    String path_;
    Size size_;
    double scale_ = 1;
    EdgeInsets capInsets_;
    std::shared_ptr<const ImageBitmap> bitmap_;
};
