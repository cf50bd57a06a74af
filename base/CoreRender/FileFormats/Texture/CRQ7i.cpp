#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "base/CoreRender/FileFormats/Texture/LittleEndian.h"

#include <algorithm>
#include <cctype>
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

int wholePart(float value) {
    return std::isfinite(value) && value > -2147483648.0f && value < 2147483648.0f ? static_cast<int>(value) : 0;
}

// Pixel layouts the operations know: 5-6-5 or 4-4-4-4 words, RGB or RGBA bytes.
bool isKnownLayout(int fileFormat, int componentFormat) {
    return (fileFormat == 1 || fileFormat == 2) && (componentFormat == 24 || componentFormat == 32);
}

void putLittleU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putLittleF32(std::vector<uint8_t>& out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putLittleU32(out, bits);
}

uint64_t pixelBytes64(int64_t width, int64_t height, int fileFormat, int componentFormat) {
    if (width < 0 || height < 0) return 0;
    if (fileFormat == 1) return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 2;
    if (fileFormat == 2 && componentFormat > 0)
        return static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * static_cast<uint64_t>(componentFormat) / 8;
    return 0;
}

}  // namespace

int CRQ7i::width() const { return wholePart(header_.boundsWidth); }
int CRQ7i::height() const { return wholePart(header_.boundsHeight); }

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

    if (!isKnownLayout(header_.fileFormat, header_.componentFormat) || !isWholeSize(header_.boundsWidth) || !isWholeSize(header_.boundsHeight)) {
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

void CRQ7i::allocate(int width, int height, int fileFormat, int componentFormat, bool keepMask) {
    pixels_.clear();
    pixels_.shrink_to_fit();
    header_.boundsWidth = static_cast<float>(width);
    header_.boundsHeight = static_cast<float>(height);
    header_.fileFormat = static_cast<uint8_t>(fileFormat);
    header_.componentFormat = componentFormat;
    header_.size = pixelDataSize(width, height, fileFormat, componentFormat);
    // The float bounds must give the integers back, or the pixel rows would disagree.
    const bool exact = this->width() == width && this->height() == height;
    if (header_.size == 0 || !exact || !isKnownLayout(fileFormat, componentFormat)) return;
    pixels_.assign(header_.size, 0);
    if (!keepMask) mask_.allocate(width, height);
}

bool CRQ7i::writeFile(std::string_view path) const {
    if (path.empty() || (header_.size > 0 && pixels_.size() != header_.size)) return false;
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + header_.size + kTrailerSize + mask_.size());
    out.push_back(header_.fileFormat);
    out.insert(out.end(), header_.reserved, header_.reserved + sizeof header_.reserved);
    putLittleU32(out, header_.size);
    putLittleU32(out, static_cast<uint32_t>(header_.deprecated2));
    putLittleU32(out, static_cast<uint32_t>(header_.componentFormat));
    putLittleF32(out, header_.boundsX);
    putLittleF32(out, header_.boundsY);
    putLittleF32(out, header_.boundsWidth);
    putLittleF32(out, header_.boundsHeight);
    out.insert(out.end(), pixels_.begin(), pixels_.begin() + header_.size);
    if (mask_.hasImage()) {
        putLittleU32(out, static_cast<uint32_t>(mask_.size()));
        putLittleU32(out, static_cast<uint32_t>(mask_.width()));
        putLittleU32(out, static_cast<uint32_t>(mask_.height()));
        out.insert(out.end(), mask_.image(), mask_.image() + mask_.size());
    } else {
        for (int i = 0; i < 3; ++i) putLittleU32(out, 0);
    }
    // Written aside and renamed: a failed write leaves no truncated image behind.
    return Files::writeFileAtomically(path, out.data(), out.size());
}

bool CRQ7i::isIrregularGraphicsFormat(std::string_view path) {
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return true;
    std::string extension(path.substr(dot + 1, 3));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension != "q7i" && extension != "q7h" && extension != "pvr" && extension != "q7t";
}
