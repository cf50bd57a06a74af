#pragma once
// The image object the program passes around: one CRQ7i with an object interface. It loads
// the game's own image files (shrunk by the texture-scaling settings on weaker devices) and
// converts pictures of other formats, decoded by the platform, into power-of-two RGBA
// images whose first row is the bottom of the picture.

#include <functional>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/DecodedPicture.h"
#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/ClassInfo.h"

// Texture scaling of loaded own-format images: on for weaker devices when the game allows
// it, dividing width and height by the divisors.
struct TextureScalingSettings {
    bool enabled = false;
    float widthDivisor = 1;
    float heightDivisor = 1;
};

class Q7i : public Object {
    DECLARE_CLASS(Q7i, Object)
public:
    Q7i() = default;

    // An own-format file is read by CRQ7i (and scaled); any other picture is decoded by the
    // platform and converted as initWithImage does. The object comes back either way; a
    // failed load reports errorLoading. Whether the file ships with the game changes nothing.
    static Ref<Q7i> initWithFile(const String& path, bool bundled);
    // A 32-bit RGBA copy of the picture at the next power-of-two size (nearest neighbour),
    // with a clear mask; errorLoading and no pixels without a picture.
    static Ref<Q7i> initWithImage(const DecodedPicture* picture);
    // A zero-filled image; keepMask false also gives it a clear mask of its size.
    static Ref<Q7i> initWithWidth(int width, int height, int fileFormat, int componentFormat, bool keepMask = true);

    static bool isIrregularGraphicsFormat(const String& path) { return CRQ7i::isIrregularGraphicsFormat(path.view()); }

    // The settings come from the framework's hook, asked once per process at the first load
    // of an own-format file; without a hook scaling stays off.
    static void setTextureScalingSource(std::function<TextureScalingSettings()> source);
    // Forgets the fixed settings, keeping the hook (tests only; not while images load).
    static void resetTextureScaling();

    // The picture into the pixel block, flipped so its bottom row comes first. False, and
    // nothing drawn, unless the image is 32-bit RGBA of exactly the picture's size.
    bool loadPixelDataFromImage(const DecodedPicture& picture);
    // A picture no larger than the image, drawn at its top left (seen the right way up) on
    // a cleared image; reports the rectangle of its visible pixels in 0 ... 1 of the image,
    // rows counted from the top. False, and nothing drawn, when the picture does not fit or
    // the image is not 32-bit RGBA.
    bool loadPixelDataFromImageWithDifferentSize(const DecodedPicture& picture, float* uStart, float* vStart, float* uEnd,
                                                 float* vEnd);

    bool writeToFile(const String& path) const { return image_.writeFile(path.view()); }
    void resizeImageToWidth(int width, int height, int filter) { image_.resize(width, height, filter); }
    // The smallest powers of two at least the image's width and height (1 for 0 or less).
    Size nextValidSize() const;
    void resizeImageToValidSizeWithFilter(int filter);
    Color getPixel(int x, int y) const { return image_.getPixel(x, y); }
    void setPixel(int x, int y, Color color) { image_.setPixel(x, y, color); }
    void blur() { image_.blur(); }

    bool errorLoading() const { return errorLoading_; }
    int imageWidth() const { return image_.width(); }
    int imageHeight() const { return image_.height(); }
    const uint8_t* pixelData() const { return image_.pixelData(); }
    uint32_t internalFormat() const { return image_.internalFormat(); }
    uint32_t pixelDataType() const { return image_.pixelDataType(); }
    uint32_t memoryUsage() const { return image_.header().size; }
    // -1 when this image's width + height is larger than the other's, else +1: sorting by it
    // puts larger images first; never equal.
    int compareBySizeDescending(const Q7i& other) const;

    CRQ7i* crQ7i() { return &image_; }
    const CRQ7i* crQ7i() const { return &image_; }

private:
    void loadFile(const String& path);
    void convert(const DecodedPicture* picture);

    CRQ7i image_;
    bool errorLoading_ = false;
};
