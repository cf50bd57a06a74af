#include "base/CoreRender/FileFormats/Texture/CRBitImage.h"

#include <algorithm>
#include <cstring>

namespace {

int64_t rowStride(int width) { return width / 8; }

bool bitAt(const uint8_t* bytes, uint64_t size, int width, int x, int y) {
    if (!bytes || x < 0 || y < 0) return false;
    const int64_t index = x / 8 + static_cast<int64_t>(y) * rowStride(width);
    if (index < 0 || static_cast<uint64_t>(index) >= size) return false;
    return (bytes[index] >> (7 - x % 8)) & 1;
}

}  // namespace

uint64_t CRBitImage::byteCount(int width, int height) {
    const int64_t perRow = std::max<int64_t>(1, static_cast<int64_t>(width / 8) + 1);
    const int64_t rows = std::max(1, height);
    return static_cast<uint64_t>(perRow * rows);
}

void CRBitImage::allocate(int width, int height) {
    width_ = width;
    height_ = height;
    image_.assign(byteCount(width, height), 0);
}

void CRBitImage::setData(int width, int height, const uint8_t* bytes) {
    if (!bytes) return;
    allocate(width, height);
    std::memcpy(image_.data(), bytes, image_.size());
}

void CRBitImage::clear() {
    image_.clear();
    image_.shrink_to_fit();
    width_ = height_ = 0;
}

bool CRBitImage::pixel(int x, int y) const {
    if (x >= width_ || y >= height_) return false;
    return bitAt(image(), size(), width_, x, y);
}

void CRBitImage::setPixel(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const int64_t index = x / 8 + static_cast<int64_t>(y) * rowStride(width_);
    if (static_cast<uint64_t>(index) >= size()) return;
    const auto bit = static_cast<uint8_t>(1u << (7 - x % 8));
    image_[static_cast<size_t>(index)] = on ? (image_[static_cast<size_t>(index)] | bit) : (image_[static_cast<size_t>(index)] & ~bit);
}

void CRBitImage::resize(int width, int height) {
    const std::vector<uint8_t> old = std::move(image_);
    const int oldWidth = width_, oldHeight = height_;
    allocate(width, height);
    const float xRatio = static_cast<float>(oldWidth) / static_cast<float>(width);
    const float yRatio = static_cast<float>(oldHeight) / static_cast<float>(height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const int x = static_cast<int>(xRatio * static_cast<float>(i));
            const int y = static_cast<int>(yRatio * static_cast<float>(j));
            const bool set = bitAt(old.empty() ? nullptr : old.data(), old.size(), oldWidth, x, y);
            const int64_t index = i / 8 + static_cast<int64_t>(j) * rowStride(width);
            if (static_cast<uint64_t>(index) >= image_.size()) continue;
            const uint8_t bit = static_cast<uint8_t>(0x80u >> (i % 8));
            image_[index] = set ? (image_[index] | bit) : (image_[index] & ~bit);
        }
}
