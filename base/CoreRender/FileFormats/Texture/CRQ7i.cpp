#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/LittleEndian.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"

namespace {

constexpr uint32_t kGLRGB = 0x1907;
constexpr uint32_t kGLRGBA = 0x1908;
constexpr uint32_t kGLUnsignedByte = 0x1401;
constexpr uint32_t kGLUnsignedShort4444 = 0x8033;
constexpr uint32_t kGLUnsignedShort565 = 0x8363;
constexpr int kMaskLimit = 2048;

// A size the pixel operations can trust: finite, whole and not negative.
bool isWholeSize(float value) {
    return std::isfinite(value) && value >= 0 && value < 2147483648.0f && value == std::floor(value);
}

uint64_t pixelBytes64(int64_t width, int64_t height, int fileFormat, int componentFormat) {
    if (width < 0 || height < 0) return 0;
    if (fileFormat == 1) return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 2;
    if (fileFormat == 2 && componentFormat > 0)
        return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * static_cast<uint64_t>(componentFormat) / 8;
    return 0;
}

}  // namespace

uint32_t CRQ7i::pixelDataSize(int64_t width, int64_t height, int fileFormat, int componentFormat) {
    const uint64_t bytes = pixelBytes64(width, height, fileFormat, componentFormat);
    return bytes > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(bytes);
}

bool CRQ7i::isMaskHeaderValid(uint32_t length, int32_t width, int32_t rows) {
    if (width < 0 || width > kMaskLimit || rows < 0 || rows > kMaskLimit) return false;
    return static_cast<uint64_t>(length) == static_cast<uint64_t>(rows) * static_cast<uint64_t>(width / 8 + 1);
}

uint32_t CRQ7i::internalFormat() const {
    const bool known = header_.fileFormat == 1 || header_.fileFormat == 2;
    return known && header_.componentFormat == 24 ? kGLRGB : kGLRGBA;
}

uint32_t CRQ7i::pixelDataType() const {
    if (header_.fileFormat == 1 && header_.componentFormat == 32) return kGLUnsignedShort4444;
    if (header_.fileFormat == 1 && header_.componentFormat == 24) return kGLUnsignedShort565;
    return kGLUnsignedByte;
}

bool CRQ7i::fail() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    return false;
}

bool CRQ7i::loadFile(std::string_view path, InvalidMask rule) {
    errorLoading_ = true;
    if (path.empty()) return fail();
    Ref<Data> data = Files::readFile(path);
    if (!data || data->length() == 0) return fail();
    return loadFromMemory(data->bytes(), data->length(), rule);
}

bool CRQ7i::loadFromMemory(const uint8_t* bytes, size_t length, InvalidMask rule) {
    errorLoading_ = true;
    if (!bytes || length < kHeaderSize) return fail();
    header_.fileFormat = bytes[0];
    std::memcpy(header_.reserved, bytes + 1, sizeof header_.reserved);
    header_.deprecated2 = readLittleI32(bytes + 8);
    header_.componentFormat = readLittleI32(bytes + 12);
    header_.boundsX = readLittleF32(bytes + 16);
    header_.boundsY = readLittleF32(bytes + 20);
    header_.boundsWidth = readLittleF32(bytes + 24);
    header_.boundsHeight = readLittleF32(bytes + 28);

    const bool knownPixels = (header_.fileFormat == 1 || header_.fileFormat == 2) &&
                             (header_.componentFormat == 24 || header_.componentFormat == 32);
    if (!knownPixels || !isWholeSize(header_.boundsWidth) || !isWholeSize(header_.boundsHeight)) {
        header_.size = 0;
        return fail();
    }
    // The pixels must fit 32 bits and the input.
    const uint64_t pixelBytes = pixelBytes64(width(), height(), header_.fileFormat, header_.componentFormat);
    header_.size = pixelDataSize(width(), height(), header_.fileFormat, header_.componentFormat);
    if (pixelBytes > std::numeric_limits<uint32_t>::max() || length - kHeaderSize < pixelBytes) return fail();
    pixels_.assign(bytes + kHeaderSize, bytes + kHeaderSize + pixelBytes);

    const size_t trailerAt = kHeaderSize + pixelBytes;
    if (length - trailerAt < kTrailerSize) return fail();
    const uint32_t maskLength = readLittleU32(bytes + trailerAt);
    const int32_t maskWidth = readLittleI32(bytes + trailerAt + 4);
    const int32_t maskRows = readLittleI32(bytes + trailerAt + 8);
    const size_t maskAt = trailerAt + kTrailerSize;
    if (!isMaskHeaderValid(maskLength, maskWidth, maskRows)) {
        if (rule == InvalidMask::Fails) return fail();
        mask_.clear();
    } else if (length - maskAt < maskLength) {
        return fail();
    } else if (maskRows == 0) {
        mask_.clear();
    } else {
        mask_.setData(maskWidth, maskRows, bytes + maskAt);
    }
    errorLoading_ = false;
    return true;
}
