#pragma once
// The 1-bit mask an image descriptor carries, in the layout of the masks of .q7i files:
// rows of width / 8 + 1 bytes (at least one byte, at least one row) addressed width / 8
// bytes apart; pixel (x, y) is the bit 0x80 >> (x mod 8) of byte x / 8 + y * (width / 8).

#include <cstdint>
#include <vector>

#include "base/platform/foundation/ClassInfo.h"

class BitImage : public Object {
    DECLARE_CLASS(BitImage, Object)
public:
    BitImage() = default;
    // A clear mask of the size.
    static Ref<BitImage> initWithW(int width, int height);
    // A copy of the size's byte count of bytes; a clear mask without bytes.
    static Ref<BitImage> initWithW(int width, int height, const uint8_t* bytes);

    void constructWithW(int width, int height);
    void constructWithW(int width, int height, const uint8_t* bytes);
    // Takes size as the byte count and copies that many bytes (none without bytes).
    void constructWithW(int width, int height, uint64_t size, const uint8_t* bytes);
    // Width, height and the byte count of that size; the bytes are left as they are.
    void setPropertiesFromW(int width, int height);

    // Negative coordinates, bytes past the byte count or a mask without bytes read NO and
    // ignore writes.
    bool getX(int x, int y) const;
    void setX(int x, int y, bool value);

    const uint8_t* data() const { return image_.empty() ? nullptr : image_.data(); }
    uint64_t size() const { return size_; }
    int width() const { return width_; }
    void setWidth(int width) { width_ = width; }
    int height() const { return height_; }
    void setHeight(int height) { height_ = height; }

private:
    // Index of the pixel's byte, or -1 when there is none to read or write.
    int64_t byteIndex(int x, int y) const;

    std::vector<uint8_t> image_;
    uint64_t size_ = 0;
    int width_ = 0;
    int height_ = 0;
};
