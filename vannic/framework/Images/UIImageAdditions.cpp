#include "vannic/framework/Images/UIImageAdditions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"

int64_t imageByteSize(const UIImage& image) {
    constexpr int64_t kBitsPerPixel = 32;
    return kBitsPerPixel * image.pixelHeight() * image.pixelWidth() / 8;
}

namespace {

// The name without its extension when it ends in it (any case), looked up with that type.
Ref<UIImage> bundlePicture(const String& name, std::string_view extension) {
    if (name.isEmpty()) return nullptr;
    std::string_view base = name.view();
    const std::string_view dotted = extension == "png" ? ".png" : ".jpg";
    if (base.size() > 3) {
        std::string ending(base.substr(base.size() - std::min<size_t>(4, base.size())));
        std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ending == dotted) base.remove_suffix(4);
    }
    Ref<Bundle> bundle = Bundle::mainBundle();
    if (!bundle) return nullptr;
    // A screen of two pixels a point takes the picture drawn at two, as imageNamed does.
    if (ScreenProfile::current().scale >= 2) {
        const String sharp = bundle->pathForResource(std::string(base) + "@2x", extension);
        if (!sharp.isEmpty()) return UIImage::imageWithContentsOfFile(sharp, 2);
    }
    const String path = bundle->pathForResource(base, extension);
    return path.isEmpty() ? nullptr : UIImage::imageWithContentsOfFile(path);
}

Ref<UIImage> askedBundlePicture(const String& name, std::string_view extension) {
    Ref<UIImage> image = bundlePicture(name, extension);
    if (!image && Bundle::mainBundle()) UIImage::reportMissing(name, "UIImage");
    return image;
}

// Pixels of a bitmap context: 4 bytes each in the machine's order of premultiplied
// 0xAARRGGBB words, so on little-endian machines B, G, R, A.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;
};

PixelBuffer pixelsOf(const GraphicsContext& context) {
    PixelBuffer buffer{context.pixelWidth(), context.pixelHeight(), {}};
    buffer.bytes.resize(static_cast<size_t>(buffer.width) * buffer.height * 4);
    for (int y = 0; y < buffer.height; ++y)
        std::memcpy(&buffer.bytes[static_cast<size_t>(y) * buffer.width * 4], context.data() + static_cast<size_t>(y) * context.stride(),
                    static_cast<size_t>(buffer.width) * 4);
    return buffer;
}

// One d x d box pass with the edges extended, as running sums along rows and then along
// columns; the sums stay whole until the one division, so it equals the 2D box exactly.
void boxPass(const PixelBuffer& in, PixelBuffer& out, int d) {
    const int w = in.width, h = in.height, r = d / 2;
    std::vector<uint32_t> rows(static_cast<size_t>(w) * h * 4);
    auto at = [](int v, int n) { return std::clamp(v, 0, n - 1); };
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &in.bytes[static_cast<size_t>(y) * w * 4];
        for (int c = 0; c < 4; ++c) {
            uint32_t sum = 0;
            for (int k = -r; k <= r; ++k) sum += row[at(k, w) * 4 + c];
            for (int x = 0; x < w; ++x) {
                rows[(static_cast<size_t>(y) * w + x) * 4 + c] = sum;
                sum += row[at(x + r + 1, w) * 4 + c];
                sum -= row[at(x - r, w) * 4 + c];
            }
        }
    }
    const uint32_t area = static_cast<uint32_t>(d) * d;
    out.width = w;
    out.height = h;
    out.bytes.resize(in.bytes.size());
    for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 4; ++c) {
            auto column = [&](int y) { return rows[(static_cast<size_t>(at(y, h)) * w + x) * 4 + c]; };
            uint32_t sum = 0;
            for (int k = -r; k <= r; ++k) sum += column(k);
            for (int y = 0; y < h; ++y) {
                out.bytes[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>((sum + area / 2) / area);
                sum += column(y + r + 1);
                sum -= column(y - r);
            }
        }
    }
}

// The saturation matrix by BT.709 luma weights in 16-bit fixed point over 256: row j is the
// source channel (B, G, R, A in memory), column i the result channel.
void saturate(const PixelBuffer& in, PixelBuffer& out, double factor) {
    const float s = static_cast<float>(factor);
    const float m[4][4] = {
        {0.0722f + 0.9278f * s, 0.0722f - 0.0722f * s, 0.0722f - 0.0722f * s, 0},
        {0.7152f - 0.7152f * s, 0.7152f + 0.2848f * s, 0.7152f - 0.7152f * s, 0},
        {0.2126f - 0.2126f * s, 0.2126f - 0.2126f * s, 0.2126f + 0.7873f * s, 0},
        {0, 0, 0, 1},
    };
    int32_t fixed[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) fixed[j][i] = static_cast<int16_t>(std::lround(m[j][i] * 256.0f));
    out.width = in.width;
    out.height = in.height;
    out.bytes.resize(in.bytes.size());
    for (size_t p = 0; p < in.bytes.size(); p += 4) {
        for (int i = 0; i < 4; ++i) {
            int32_t sum = 0;
            for (int j = 0; j < 4; ++j) sum += in.bytes[p + j] * fixed[j][i];
            out.bytes[p + i] = static_cast<uint8_t>(std::clamp(sum / 256, 0, 255));
        }
    }
}

// Premultiplied B, G, R, A to an image of straight RGBA.
Ref<UIImage> imageOf(const PixelBuffer& buffer, double scale) {
    std::vector<uint8_t> rgba(buffer.bytes.size());
    for (size_t p = 0; p < buffer.bytes.size(); p += 4) {
        const uint32_t a = buffer.bytes[p + 3];
        auto straight = [a](uint32_t c) { return a == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
        rgba[p] = straight(buffer.bytes[p + 2]);
        rgba[p + 1] = straight(buffer.bytes[p + 1]);
        rgba[p + 2] = straight(buffer.bytes[p]);
        rgba[p + 3] = static_cast<uint8_t>(a);
    }
    return UIImage::imageWithRGBA(buffer.width, buffer.height, rgba.data(), scale);
}

}  // namespace

Ref<UIImage> nonCachedPngImageNamed(const String& name) { return askedBundlePicture(name, "png"); }

Ref<UIImage> nonCachedJpgImageNamed(const String& name) { return askedBundlePicture(name, "jpg"); }

Ref<UIImage> bundledPngOrJpgIfAny(const String& name) {
    Ref<UIImage> image = bundlePicture(name, "png");
    return image ? image : bundlePicture(name, "jpg");
}

uint32_t blurBoxSize(double radiusInPoints, double screenScale) {
    const double inPixels = radiusInPoints * screenScale;
    auto size = static_cast<uint32_t>(std::floor(inPixels * 3.0 * std::sqrt(2.0 * std::numbers::pi) / 4.0 + 0.5));
    return size % 2 == 0 ? size + 1 : size;
}

Ref<UIImage> applyBlurWithRadius(const UIImage* image, double blurRadius, const UIColor* tintColor, double saturationDeltaFactor,
                                 const UIImage* maskImage) {
    if (!image) return nullptr;
    const Size size = image->size();
    if (size.width < 1 || size.height < 1) {
        LOG_DIAG("*** error: invalid size: (%.2f x %.2f). Both dimensions must be >= 1: %@", size.width, size.height,
                  image->description());
        return nullptr;
    }
    if (!image->bitmap()) {
        LOG_DIAG("*** error: image must be backed by a CGImage: %@", image->description());
        return nullptr;
    }
    if (maskImage && !maskImage->bitmap()) {
        LOG_DIAG("*** error: maskImage must be backed by a CGImage: %@", maskImage->description());
        return nullptr;
    }
    const Rect imageRect{{0, 0}, size};
    const double scale = ScreenMetrics::scaleNotUsingOpenGL();
    const bool hasBlur = blurRadius > FLT_EPSILON;
    const bool hasSaturationChange = std::fabs(saturationDeltaFactor - 1.0) > FLT_EPSILON;

    Ref<UIImage> effectImage;
    if (hasBlur || hasSaturationChange) {
        Ref<GraphicsContext> input = GraphicsContext::bitmap(size, scale);
        if (!input) return nullptr;
        input->drawImage(imageRect, image);
        PixelBuffer a = pixelsOf(*input), b;
        PixelBuffer* result = &a;
        if (hasBlur) {
            const int d = static_cast<int>(blurBoxSize(blurRadius, ScreenMetrics::scale()));
            boxPass(a, b, d);
            boxPass(b, a, d);
            boxPass(a, b, d);
            result = &b;
        }
        if (hasSaturationChange) {
            PixelBuffer& target = result == &a ? b : a;
            saturate(*result, target, saturationDeltaFactor);
            result = &target;
        }
        effectImage = imageOf(*result, scale);
    }

    Ref<GraphicsContext> output = GraphicsContext::bitmap(size, scale);
    if (!output) return nullptr;
    output->drawImage(imageRect, image);
    // The saturation counts without a blur too: the effect is drawn whenever there is one.
    if (effectImage) {
        output->saveGState();
        if (maskImage) output->clipToMask(imageRect, maskImage);
        output->drawImage(imageRect, effectImage.get());
        output->restoreGState();
    }
    if (tintColor) {
        output->saveGState();
        output->setFillColor(tintColor);
        output->fillRect(imageRect);
        output->restoreGState();
    }
    return output->makeImage();
}
