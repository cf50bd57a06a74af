// Pixel access, resampling and blurring of CRQ7i images.
#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The whole part of a coordinate, kept inside int for any float (NaN reads as 0).
int wholeCoordinate(float value) {
    if (!(value == value)) return 0;
    return static_cast<int>(std::clamp(value, -1073741824.0f, 1073741824.0f));
}

uint8_t truncatedByte(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f)); }

}  // namespace

int CRQ7i::bytesPerPixel() const {
    if (header_.componentFormat != 24 && header_.componentFormat != 32) return 0;
    if (header_.fileFormat == 1) return 2;
    if (header_.fileFormat == 2) return header_.componentFormat / 8;
    return 0;
}

int64_t CRQ7i::pixelOffset(int x, int y) const {
    const int w = width(), h = height();
    const int bytes = bytesPerPixel();
    if (bytes == 0 || x < 0 || y < 0 || x >= w || y >= h) return -1;
    const int64_t offset = (static_cast<int64_t>(x) + static_cast<int64_t>(y) * w) * bytes;
    return offset + bytes <= static_cast<int64_t>(pixels_.size()) ? offset : -1;
}

Color CRQ7i::getPixel(int x, int y) const {
    const int64_t at = pixelOffset(x, y);
    if (at < 0) return {};
    const uint8_t* p = pixels_.data() + at;
    if (header_.fileFormat == 2) return Color(p[0], p[1], p[2], header_.componentFormat == 32 ? p[3] : 255);
    const unsigned v = static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8;
    if (header_.componentFormat == 24) return Color((v >> 8) & 0xF8, (v >> 3) & 0xFC, (v << 3) & 0xF8, 255);
    return Color((v >> 8) & 0xF0, (v >> 4) & 0xF0, v & 0xF0, (v << 4) & 0xF0);
}

void CRQ7i::setPixel(int x, int y, Color c) {
    const int64_t at = pixelOffset(x, y);
    if (at < 0) return;
    uint8_t* p = pixels_.data() + at;
    if (header_.fileFormat == 2) {
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
        if (header_.componentFormat == 32) p[3] = c.a;
        return;
    }
    const unsigned v = header_.componentFormat == 24
                           ? ((c.r << 8) & 0xF800) | ((c.g << 3) & 0x07E0) | (c.b >> 3)
                           : ((c.r << 8) & 0xF000) | ((c.g << 4) & 0x0F00) | (c.b & 0xF0) | (c.a >> 4);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

Color CRQ7i::sampleBilinear(float u, float v) const {
    const int x0 = wholeCoordinate(u), y0 = wholeCoordinate(v);
    const int x1 = wholeCoordinate(u + 1), y1 = wholeCoordinate(v + 1);
    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    const Color c00 = getPixel(x0, y0), c10 = getPixel(x1, y0), c01 = getPixel(x0, y1), c11 = getPixel(x1, y1);
    auto blend = [&](uint8_t a00, uint8_t a10, uint8_t a01, uint8_t a11) {
        const float top = a00 + fx * (static_cast<float>(a10) - a00);
        const float bottom = a01 + fx * (static_cast<float>(a11) - a01);
        return truncatedByte(top + fy * (bottom - top));
    };
    return Color(blend(c00.r, c10.r, c01.r, c11.r), blend(c00.g, c10.g, c01.g, c11.g), blend(c00.b, c10.b, c01.b, c11.b),
                 blend(c00.a, c10.a, c01.a, c11.a));
}

void CRQ7i::resize(int newWidth, int newHeight, int filter) {
    CRQ7i source;
    source.header_ = header_;
    source.pixels_ = std::move(pixels_);
    const int sourceWidth = source.width(), sourceHeight = source.height();
    allocate(newWidth, newHeight, header_.fileFormat, header_.componentFormat, true);
    if (pixels_.empty()) return;

    const float xRatio = static_cast<float>(sourceWidth) / static_cast<float>(newWidth);
    const float yRatio = static_cast<float>(sourceHeight) / static_cast<float>(newHeight);
    if (filter == 0) {
        const int bytes = bytesPerPixel();
        for (int y = 0; y < newHeight; ++y)
            for (int x = 0; x < newWidth; ++x) {
                // Clamped: float rounding must not step past the last source pixel.
                const int sx = std::min(static_cast<int>(xRatio * static_cast<float>(x)), sourceWidth - 1);
                const int sy = std::min(static_cast<int>(yRatio * static_cast<float>(y)), sourceHeight - 1);
                const int64_t from = source.pixelOffset(sx, sy);
                if (from >= 0) std::memcpy(&pixels_[pixelOffset(x, y)], &source.pixels_[from], bytes);
            }
    } else if (filter == 1) {
        for (int y = 0; y < newHeight; ++y)
            for (int x = 0; x < newWidth; ++x)
                setPixel(x, y, source.sampleBilinear(xRatio * static_cast<float>(x), yRatio * static_cast<float>(y)));
    }
    if (mask_.hasImage()) mask_.resize(newWidth, newHeight);
    else mask_.allocate(newWidth, newHeight);
}

void CRQ7i::blur() {
    if (header_.fileFormat != 2 || header_.componentFormat != 32) return;
    const int w = width(), h = height();
    if (w <= 0 || h <= 0 || pixels_.size() < static_cast<size_t>(w) * h * 4) return;
    constexpr float kWeights[5] = {0.15f, 0.2f, 0.3f, 0.2f, 0.15f};
    std::vector<uint8_t> across(pixels_.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = &pixels_[y * row];
        uint8_t* out = &across[y * row];
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) {
                float sum = 0;
                for (int o = -2; o <= 2; ++o) sum += kWeights[o + 2] * in[std::clamp(x + o, 0, w - 1) * 4 + k];
                out[x * 4 + k] = static_cast<uint8_t>(sum);
            }
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* out = &pixels_[y * row];
        for (size_t i = 0; i < row; ++i) {
            float sum = 0;
            for (int o = -2; o <= 2; ++o) sum += kWeights[o + 2] * across[std::clamp(y + o, 0, h - 1) * row + i];
            out[i] = static_cast<uint8_t>(sum);
        }
    }
}
