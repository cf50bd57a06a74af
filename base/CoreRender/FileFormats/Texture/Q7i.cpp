#include "base/CoreRender/FileFormats/Texture/Q7i.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

DEFINE_CLASS(Q7i)

namespace {

// Fixed once per process; replaced only by resetTextureScaling.
struct TextureScaling {
    std::once_flag fixed;
    TextureScalingSettings settings;
    std::function<TextureScalingSettings()> source;
};

std::unique_ptr<TextureScaling>& textureScaling() {
    static std::unique_ptr<TextureScaling> scaling = std::make_unique<TextureScaling>();
    return scaling;
}

const TextureScalingSettings& fixedTextureScaling() {
    TextureScaling& scaling = *textureScaling();
    std::call_once(scaling.fixed, [&] {
        if (!scaling.source) return;
        TextureScalingSettings settings = scaling.source();
        // Divisors that give no size (0, negative, not a number) leave images as they are.
        auto usable = [](float divisor) { return std::isfinite(divisor) && divisor > 0; };
        if (!usable(settings.widthDivisor) || !usable(settings.heightDivisor)) settings.enabled = false;
        scaling.settings = settings;
    });
    return scaling.settings;
}

// The scaled side: at least one pixel, and no more than an int holds.
int scaledSide(int side, float divisor) {
    const double scaled = std::floor(static_cast<double>(side) / divisor);
    return static_cast<int>(std::clamp(scaled, 1.0, 2147483647.0));
}

int nextPowerOfTwo(int value) {
    int64_t size = 1;
    while (size < value) size *= 2;
    return static_cast<int>(std::min<int64_t>(size, int64_t{1} << 30));
}

bool isRGBA(const CRQ7i& image) {
    return image.header().fileFormat == 2 && image.header().componentFormat == 32 && image.pixelData() != nullptr;
}

bool isWholePicture(const DecodedPicture& picture) {
    return picture.width > 0 && picture.height > 0 &&
           picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
}

}  // namespace

void Q7i::setTextureScalingSource(std::function<TextureScalingSettings()> source) {
    textureScaling()->source = std::move(source);
}

void Q7i::resetTextureScaling() {
    auto fresh = std::make_unique<TextureScaling>();
    fresh->source = std::move(textureScaling()->source);
    textureScaling() = std::move(fresh);
}

Ref<Q7i> Q7i::initWithFile(const String& path, bool /*bundled*/) {
    Ref<Q7i> image = make<Q7i>();
    image->loadFile(path);
    return image;
}

Ref<Q7i> Q7i::initWithImage(const DecodedPicture* picture) {
    Ref<Q7i> image = make<Q7i>();
    image->convert(picture);
    return image;
}

Ref<Q7i> Q7i::initWithWidth(int width, int height, int fileFormat, int componentFormat, bool keepMask) {
    Ref<Q7i> image = make<Q7i>();
    image->image_.allocate(width, height, fileFormat, componentFormat, keepMask);
    return image;
}

void Q7i::loadFile(const String& path) {
    if (isIrregularGraphicsFormat(path)) {
        DecodedPicture picture;
        convert(decodePictureFile(path.view(), picture) ? &picture : nullptr);
        return;
    }
    const bool loaded = image_.loadFile(path.view());
    const TextureScalingSettings& scaling = fixedTextureScaling();
    if (loaded && scaling.enabled)
        image_.resize(scaledSide(image_.width(), scaling.widthDivisor), scaledSide(image_.height(), scaling.heightDivisor), 0);
    errorLoading_ = !loaded;
}

void Q7i::convert(const DecodedPicture* picture) {
    errorLoading_ = true;
    if (!picture || !isWholePicture(*picture)) return;
    image_.allocate(picture->width, picture->height, 2, 32, false);
    if (!loadPixelDataFromImage(*picture)) return;
    resizeImageToValidSizeWithFilter(0);
    errorLoading_ = false;
}

bool Q7i::loadPixelDataFromImage(const DecodedPicture& picture) {
    if (!isRGBA(image_) || !isWholePicture(picture) || picture.width != imageWidth() || picture.height != imageHeight())
        return false;
    const size_t row = static_cast<size_t>(picture.width) * 4;
    uint8_t* pixels = image_.pixelData();
    for (int j = 0; j < picture.height; ++j)
        std::memcpy(pixels + static_cast<size_t>(picture.height - 1 - j) * row, picture.rgba.data() + j * row, row);
    return true;
}

bool Q7i::loadPixelDataFromImageWithDifferentSize(const DecodedPicture& picture, float* uStart, float* vStart, float* uEnd,
                                                  float* vEnd) {
    const int W = imageWidth(), H = imageHeight();
    if (!isRGBA(image_) || !isWholePicture(picture) || picture.width > W || picture.height > H) return false;
    const size_t imageRow = static_cast<size_t>(W) * 4, pictureRow = static_cast<size_t>(picture.width) * 4;
    uint8_t* pixels = image_.pixelData();
    std::memset(pixels, 0, imageRow * static_cast<size_t>(H));
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int j = 0; j < picture.height; ++j) {
        const uint8_t* from = picture.rgba.data() + j * pictureRow;
        std::memcpy(pixels + static_cast<size_t>(H - 1 - j) * imageRow, from, pictureRow);
        for (int i = 0; i < picture.width; ++i) {
            if (from[i * 4 + 3] == 0) continue;
            left = std::min(left, i), right = std::max(right, i);
            top = std::min(top, j), bottom = std::max(bottom, j);
        }
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (W >= 2 && H >= 2) {
        const float across = static_cast<float>(W - 1), down = static_cast<float>(H - 1);
        u0 = static_cast<float>(left) / across, u1 = static_cast<float>(right) / across;
        v0 = static_cast<float>(top) / down, v1 = static_cast<float>(bottom) / down;
    }
    if (uStart) *uStart = u0;
    if (vStart) *vStart = v0;
    if (uEnd) *uEnd = u1;
    if (vEnd) *vEnd = v1;
    return true;
}

Size Q7i::nextValidSize() const {
    return Size{static_cast<double>(nextPowerOfTwo(imageWidth())), static_cast<double>(nextPowerOfTwo(imageHeight()))};
}

void Q7i::resizeImageToValidSizeWithFilter(int filter) {
    const Size size = nextValidSize();
    resizeImageToWidth(static_cast<int>(size.width), static_cast<int>(size.height), filter);
}

int Q7i::compareBySizeDescending(const Q7i& other) const {
    const auto sum = [](const Q7i& image) {
        const float total = image.image_.header().boundsWidth + image.image_.header().boundsHeight;
        return std::isfinite(total) ? std::floor(total) : 0.0f;
    };
    return sum(*this) > sum(other) ? -1 : 1;
}
