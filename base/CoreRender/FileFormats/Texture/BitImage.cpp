#include "base/CoreRender/FileFormats/Texture/BitImage.h"

#include <algorithm>
#include <cstring>

#include "base/CoreRender/FileFormats/Texture/CRBitImage.h"

DEFINE_CLASS(BitImage)

Ref<BitImage> BitImage::initWithW(int width, int height) {
    Ref<BitImage> image = make<BitImage>();
    image->constructWithW(width, height);
    return image;
}

Ref<BitImage> BitImage::initWithW(int width, int height, const uint8_t* bytes) {
    Ref<BitImage> image = make<BitImage>();
    image->constructWithW(width, height, bytes);
    return image;
}

void BitImage::setPropertiesFromW(int width, int height) {
    width_ = width;
    height_ = height;
    size_ = CRBitImage::byteCount(width, height);
}

void BitImage::constructWithW(int width, int height) {
    setPropertiesFromW(width, height);
    image_.assign(size_, 0);
}

void BitImage::constructWithW(int width, int height, const uint8_t* bytes) {
    constructWithW(width, height);
    if (bytes) std::memcpy(image_.data(), bytes, image_.size());
}

void BitImage::constructWithW(int width, int height, uint64_t size, const uint8_t* bytes) {
    width_ = width;
    height_ = height;
    size_ = bytes ? size : 0;
    image_.assign(bytes, bytes + size_);
}

int64_t BitImage::byteIndex(int x, int y) const {
    if (x < 0 || y < 0 || image_.empty()) return -1;
    const int64_t index = x / 8 + static_cast<int64_t>(y) * (width_ / 8);
    const uint64_t held = std::min<uint64_t>(size_, image_.size());
    return index >= 0 && static_cast<uint64_t>(index) < held ? index : -1;
}

bool BitImage::getX(int x, int y) const {
    const int64_t index = byteIndex(x, y);
    return index >= 0 && (image_[index] & (0x80 >> (x % 8))) != 0;
}

void BitImage::setX(int x, int y, bool value) {
    const int64_t index = byteIndex(x, y);
    if (index < 0) return;
    const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
    image_[index] = value ? (image_[index] | bit) : (image_[index] & ~bit);
}
