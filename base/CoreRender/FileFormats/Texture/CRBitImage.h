#pragma once
// A 1-bit image: one bit per pixel telling whether the pixel counts for hit tests. The
// layout is the one stored in .q7i files and texture containers: rows of width / 8 + 1
// bytes (at least one byte, at least one row), but addressed width / 8 bytes apart; pixel
// (x, y) is bit 7 - (x mod 8) of byte x / 8 + y * (width / 8). Stored files rely on that
// addressing, so it stays.

#include <cstdint>
#include <vector>

class CRBitImage {
public:
    // Bytes an image of that size holds.
    static uint64_t byteCount(int width, int height);

    // A cleared image of the size (the old bytes dropped).
    void allocate(int width, int height);
    // A copy of byteCount(width, height) bytes; nothing when bytes is null.
    void setData(int width, int height, const uint8_t* bytes);
    // Nearest-neighbour resampling to the new size; an image without bytes becomes a
    // cleared one.
    void resize(int width, int height);
    // Drops the bytes: no image.
    void clear();

    bool hasImage() const { return !image_.empty(); }
    const uint8_t* image() const { return image_.empty() ? nullptr : image_.data(); }
    uint64_t size() const { return image_.size(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // False outside the image, at negative coordinates, or past the bytes.
    bool pixel(int x, int y) const;
    // Nothing outside the image.
    void setPixel(int x, int y, bool on);

private:
    std::vector<uint8_t> image_;
    int width_ = 0;
    int height_ = 0;
};
