#include "base/CoreRender/FileFormats/Texture/PVRTC.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/CoreRender/FileFormats/Texture/LittleEndian.h"
#include "base/CoreRender/FileFormats/Texture/PVRFile.h"

// Each block is 64 bits: 32 bits of modulation, then 32 bits with two colours
// (A, B) and a mode flag. A pixel blends the colours of the four nearest block
// centres bilinearly, for A and B alike, and then mixes A and B by its
// modulation weight (of 8).

namespace {

// Block order in memory: the bits of x and y interleaved (y in the lower bit)
// up to the smaller dimension, the rest of the larger coordinate above.
uint32_t twiddle(uint32_t xBlocks, uint32_t yBlocks, uint32_t x, uint32_t y) {
    const uint32_t smaller = std::min(xBlocks, yBlocks);
    uint32_t rest = yBlocks < xBlocks ? x : y;
    uint32_t result = 0, bit = 1, to = 1;
    int shift = 0;
    while (bit < smaller) {
        if (y & bit) result |= to;
        if (x & bit) result |= to << 1;
        bit <<= 1;
        to <<= 2;
        ++shift;
    }
    rest >>= shift;
    return result | (rest << (2 * shift));
}

constexpr int kWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThroughWeights[4] = {0, 4, 14, 8};  // 14: weight 4 with alpha 0
constexpr int kInterpolated = -1;

// Eight 16-bit lanes: colour A (r, g, b, a) and colour B (r, g, b, a).
typedef int16_t Lanes __attribute__((vector_size(16)));
typedef uint8_t Bytes8 __attribute__((vector_size(8)));

// Colour A (opaque 5-5-4 or translucent 3-4-4-3) and colour B (opaque 5-5-5 or translucent
// 3-4-4-4) widened to 5-bit colour and 4-bit alpha. Both layouts are worked out and one
// chosen without branching: random blocks would mispredict every other colour.
Lanes coloursOf(uint32_t c) {
    const auto pick = [](bool opaque, uint32_t ifOpaque, uint32_t ifTranslucent) {
        return static_cast<int16_t>(opaque ? ifOpaque : ifTranslucent);
    };
    const bool opaqueA = c & 0x8000, opaqueB = c & 0x80000000u;
    return Lanes{pick(opaqueA, (c >> 10) & 0x1F, ((c & 0xF00) >> 7) | ((c & 0xF00) >> 11)),
                 pick(opaqueA, (c >> 5) & 0x1F, ((c & 0xF0) >> 3) | ((c & 0xF0) >> 7)),
                 pick(opaqueA, (c & 0x1E) | ((c & 0x1E) >> 4), ((c & 0xE) << 1) | ((c & 0xE) >> 2)),
                 pick(opaqueA, 0xF, (c & 0x7000) >> 11),
                 pick(opaqueB, (c >> 26) & 0x1F, ((c & 0xF000000) >> 23) | ((c & 0xF000000) >> 27)),
                 pick(opaqueB, (c >> 21) & 0x1F, ((c & 0xF00000) >> 19) | ((c & 0xF00000) >> 23)),
                 pick(opaqueB, (c >> 16) & 0x1F, ((c & 0xF0000) >> 15) | ((c & 0xF0000) >> 19)),
                 pick(opaqueB, 0xF, (c & 0x70000000) >> 27)};
}

// A pixel is A + ((B - A) * weight >> 3), which equals (A * (8 - weight) + B * weight) >> 3
// exactly. Two neighbouring pixels share a vector, four channels each; per pair of weights
// (0 ... 8, or 14 for punch-through, four bits each) the weights of the eight lanes and the
// mask that zeroes a punch-through pixel's alpha.
struct PairWeights {
    Lanes weights[256];
    Lanes masks[256];
    constexpr PairWeights() : weights{}, masks{} {
        for (int pair = 0; pair < 256; ++pair) {
            const int first = pair & 0xF, second = pair >> 4;
            const int16_t w0 = static_cast<int16_t>(first == 14 ? 4 : first), w1 = static_cast<int16_t>(second == 14 ? 4 : second);
            const int16_t a0 = first == 14 ? 0 : -1, a1 = second == 14 ? 0 : -1;
            weights[pair] = Lanes{w0, w0, w0, w0, w1, w1, w1, w1};
            masks[pair] = Lanes{-1, -1, -1, a0, -1, -1, -1, a1};
        }
    }
};

// The 4 bpp weights of four pixels from one byte of modulation bits, by mode, as two pairs.
struct ModulationRows {
    uint16_t rows[2][256];
    constexpr ModulationRows() : rows{} {
        for (int mode = 0; mode < 2; ++mode)
            for (int bits = 0; bits < 256; ++bits) {
                uint16_t packed = 0;
                for (int x = 0; x < 4; ++x) {
                    const int weight = (mode ? kPunchThroughWeights : kWeights)[(bits >> (2 * x)) & 3];
                    packed = static_cast<uint16_t>(packed | weight << (4 * x));
                }
                rows[mode][bits] = packed;
            }
    }
};

constexpr PairWeights kPairs;
constexpr ModulationRows kModulation;

// Rows of blocks decoded at a time: the working rows of a chunk stay in the cache.
constexpr uint32_t kRowsPerChunk = 16;

// A chunk's working rows: the colours and weights of its block rows and of the rows around
// them it reads, reused from chunk to chunk.
struct ChunkRows {
    std::unique_ptr<Lanes[]> colours;
    std::unique_ptr<uint8_t[]> pairs;          // the weights of two pixels a byte, as kPairs takes them
    std::unique_ptr<int8_t[]> weights;         // 2 bpp: of each pixel, some to be interpolated
    std::unique_ptr<uint8_t[]> interpolation;  // 2 bpp: 1 both, 2 across, 3 down
    size_t blockRows = 0;
};

// One level, decoded in chunks of region rows: a chunk reads the block rows it needs into
// its working rows (the row above, and for 2 bpp the row below, wrapping at the edges), fills
// in the 2 bpp interpolated weights, then decodes the pixels of the regions between block
// centres.
class Decoder {
public:
    Decoder(const uint8_t* data, uint32_t xBlocks, uint32_t yBlocks, bool four, uint8_t* out)
        : data_(data), xBlocks_(xBlocks), yBlocks_(yBlocks), four_(four), blockWidth_(four ? 4 : 8),
          fullWidth_(xBlocks * blockWidth_), fullHeight_(yBlocks * kBlockHeight), out_(out),
          twiddledX_(xBlocks), twiddledY_(yBlocks) {
        // Block (x, y) sits at twiddledX[x] | twiddledY[y]: the two coordinates' bits never
        // overlap in the block order.
        for (uint32_t x = 0; x < xBlocks; ++x) twiddledX_[x] = twiddle(xBlocks, yBlocks, x, 0);
        for (uint32_t y = 0; y < yBlocks; ++y) twiddledY_[y] = twiddle(xBlocks, yBlocks, 0, y);
    }

    // The pixels of the regions whose lower blocks are in rows begin ... end - 1 (the upper
    // ones of row 0 wrap to the last row).
    void decode(uint32_t begin, uint32_t end, ChunkRows& rows) const {
        // Working row j is block row begin - 1 + j.
        const uint32_t count = end - begin + (four_ ? 1 : 2);
        reserve(rows, count);
        for (uint32_t j = 0; j < count; ++j) readBlockRow((begin + yBlocks_ - 1 + j) % yBlocks_, j, rows);
        // The region rows' pixel rows are working pixel rows 2 ... 4 (end - begin) + 1.
        if (!four_) interpolate(2, 4 * (end - begin) + 2, rows);
        if (four_)
            decodeRegions<4>(begin, end, rows);
        else
            decodeRegions<2>(begin, end, rows);
    }

private:
    static constexpr uint32_t kBlockHeight = 4;

    // Every step writes all it later reads: nothing needs zeroing first.
    void reserve(ChunkRows& rows, uint32_t count) const {
        if (rows.blockRows >= count) return;
        const size_t pixels = static_cast<size_t>(fullWidth_) * kBlockHeight * count;
        rows.colours = std::make_unique_for_overwrite<Lanes[]>(static_cast<size_t>(xBlocks_) * count);
        rows.pairs = std::make_unique_for_overwrite<uint8_t[]>(pixels / 2);
        if (!four_) {
            rows.weights = std::make_unique_for_overwrite<int8_t[]>(pixels);
            rows.interpolation = std::make_unique_for_overwrite<uint8_t[]>(pixels);
        }
        rows.blockRows = count;
    }

    // The modulation word, and the colour word above it. Sizes that are not powers of two can
    // twiddle past the data: such blocks read as zero.
    uint64_t blockAt(uint32_t bx, uint32_t by) const {
        const uint64_t index = twiddledX_[bx] | twiddledY_[by];
        if (index >= static_cast<uint64_t>(xBlocks_) * yBlocks_) return 0;
        const uint8_t* block = data_ + index * 8;
        return readLittleU32(block) | static_cast<uint64_t>(readLittleU32(block + 4)) << 32;
    }

    // Colours of block row by into working row j, and the modulation weight of each of its
    // pixels (2 bpp: some marked for interpolation).
    void readBlockRow(uint32_t by, uint32_t j, ChunkRows& rows) const {
        for (uint32_t bx = 0; bx < xBlocks_; ++bx) {
            const uint64_t block = blockAt(bx, by);
            const auto colourWord = static_cast<uint32_t>(block >> 32);
            rows.colours[static_cast<size_t>(j) * xBlocks_ + bx] = coloursOf(colourWord);
            readWeights(bx, j, static_cast<uint32_t>(block), colourWord & 1, rows);
        }
    }

    void readWeights(uint32_t bx, uint32_t j, uint32_t bits, bool modeFlag, ChunkRows& rows) const {
        auto at = [&](uint32_t x, uint32_t y) -> size_t {
            return (static_cast<size_t>(j) * kBlockHeight + y) * fullWidth_ + bx * blockWidth_ + x;
        };
        if (four_) {
            for (uint32_t y = 0; y < 4; ++y, bits >>= 8) std::memcpy(&rows.pairs[at(0, y) / 2], &kModulation.rows[modeFlag][bits & 0xFF], 2);
            return;
        }
        int8_t* weights = rows.weights.get();
        if (!modeFlag) {
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 8; ++x, bits >>= 1) weights[at(x, y)] = (bits & 1) ? 8 : 0;
        } else {
            uint8_t mode = 1;
            if (bits & 1) {
                mode = (bits & (1u << 20)) ? 3 : 2;
                bits = (bits & (1u << 21)) ? bits | (1u << 20) : bits & ~(1u << 20);
            }
            bits = (bits & 2) ? bits | 1u : bits & ~1u;
            for (uint32_t y = 0; y < 4; ++y)
                for (uint32_t x = 0; x < 8; ++x) {
                    if (((x ^ y) & 1) == 0) {
                        weights[at(x, y)] = static_cast<int8_t>(kWeights[bits & 3]);
                        bits >>= 2;
                    } else {
                        weights[at(x, y)] = kInterpolated;
                        rows.interpolation[at(x, y)] = mode;
                    }
                }
        }
    }

    // 2 bpp: the pairs of working pixel rows [begin, end), the marked weights interpolated
    // from their neighbours, which wrap across the left and right edges.
    void interpolate(uint32_t begin, uint32_t end, ChunkRows& rows) const {
        const int8_t* weights = rows.weights.get();
        const uint32_t width = fullWidth_;
        for (uint32_t y = begin; y < end; ++y) {
            const size_t start = static_cast<size_t>(y) * width;
            const int8_t* row = &weights[start];
            const int8_t* above = row - width;
            const int8_t* below = row + width;
            auto weight = [&](uint32_t x) {
                if (row[x] != kInterpolated) return static_cast<unsigned>(row[x]);
                const int across = row[x == 0 ? width - 1 : x - 1] + row[x + 1 == width ? 0 : x + 1];
                const int down = above[x] + below[x];
                const uint8_t mode = rows.interpolation[start + x];
                return static_cast<unsigned>(mode == 1 ? (across + down + 2) / 4 : mode == 2 ? (across + 1) / 2 : (down + 1) / 2);
            };
            for (uint32_t x = 0; x < width; x += 2) rows.pairs[(start + x) / 2] = static_cast<uint8_t>(weight(x) | weight(x + 1) << 4);
        }
    }

    // Each region between four block centres shares its blocks: P up and to the left, Q to
    // the right, R below, S diagonally. Pixels past the last centre wrap to the first column
    // and row. Along a row the bilinear blend of the block colours grows by a fixed step, A
    // and B of two pixels at a time; each channel is widened to 8 bits by adding two shifted
    // copies, and the modulation weights then mix A and B.
    template <int Bits>
    void decodeRegions(uint32_t begin, uint32_t end, const ChunkRows& rows) const {
        constexpr int w = Bits == 4 ? 4 : 8, h = 4;
        // Colour channels widen as (v >> low) + (v >> high), alpha as (v >> (low - 2)) +
        // (v >> (high - 1)): scaling alpha by 4 and 2 first lets one shift pair serve all
        // channels, and the scaled blends step along the row as the plain one does.
        constexpr int shiftLow = Bits == 4 ? 6 : 7, shiftHigh = Bits == 4 ? 1 : 2;
        const Lanes scaleLow = {1, 1, 1, 4, 1, 1, 1, 4}, scaleHigh = {1, 1, 1, 2, 1, 1, 1, 2};
        const uint32_t xBlocks = xBlocks_, fullWidth = fullWidth_, fullHeight = fullHeight_;
        for (uint32_t row = begin; row < end; ++row) {
            const uint32_t j = row - begin;
            const Lanes* upper = &rows.colours[static_cast<size_t>(j) * xBlocks];
            const Lanes* lower = upper + xBlocks;
            const uint8_t* rowPairs[h];
            uint8_t* rowOut[h];
            for (int y = 0; y < h; ++y) {
                const uint32_t py = (row * h + fullHeight - h / 2 + static_cast<uint32_t>(y)) % fullHeight;
                rowPairs[y] = &rows.pairs[(static_cast<size_t>(j) * h + h / 2 + y) * fullWidth / 2];
                rowOut[y] = out_ + static_cast<size_t>(py) * fullWidth * 4;
            }
            // The region right of block centre left; the first one's left half wraps to the last
            // columns.
            auto region = [&]<bool Wraps>(uint32_t left, uint32_t right) {
                const uint32_t firstPixel = Wraps ? fullWidth - w / 2 : left * w + w / 2;
                // The blend at the region's left edge and its step along the row, both moving
                // down the region by fixed steps.
                Lanes leftColour = upper[left] * static_cast<int16_t>(h);
                Lanes step = (upper[right] - upper[left]) * static_cast<int16_t>(h);
                const Lanes leftDown = lower[left] - upper[left];
                const Lanes stepDown = lower[right] - upper[right] - leftDown;
                for (int y = 0; y < h; ++y, leftColour += leftDown, step += stepDown) {
                    const Lanes first = leftColour * static_cast<int16_t>(w), second = first + step, pairStep = step * 2;
                    // A (and B) of pixels x and x + 1, in the low and high halves.
                    const Lanes a = __builtin_shufflevector(first, second, 0, 1, 2, 3, 8, 9, 10, 11);
                    const Lanes b = __builtin_shufflevector(first, second, 4, 5, 6, 7, 12, 13, 14, 15);
                    const Lanes stepA = __builtin_shufflevector(pairStep, pairStep, 0, 1, 2, 3, 0, 1, 2, 3);
                    const Lanes stepB = __builtin_shufflevector(pairStep, pairStep, 4, 5, 6, 7, 4, 5, 6, 7);
                    Lanes aLow = a * scaleLow, aHigh = a * scaleHigh, bLow = b * scaleLow, bHigh = b * scaleHigh;
                    const Lanes stepALow = stepA * scaleLow, stepAHigh = stepA * scaleHigh;
                    const Lanes stepBLow = stepB * scaleLow, stepBHigh = stepB * scaleHigh;
                    // Regions start on even pixels and span an even count: no pair straddles the wrap.
                    for (uint32_t x = 0; x < w; x += 2) {
                        uint32_t px = firstPixel + x;
                        if (Wraps && px >= fullWidth) px -= fullWidth;
                        const Lanes wideA = (aLow >> shiftLow) + (aHigh >> shiftHigh);
                        const Lanes wideB = (bLow >> shiftLow) + (bHigh >> shiftHigh);
                        const unsigned pair = rowPairs[y][px / 2];
                        const Lanes mixed = (wideA + (((wideB - wideA) * kPairs.weights[pair]) >> 3)) & kPairs.masks[pair];
                        const Bytes8 bytes = __builtin_convertvector(mixed, Bytes8);
                        std::memcpy(rowOut[y] + static_cast<size_t>(px) * 4, &bytes, 8);
                        aLow += stepALow;
                        aHigh += stepAHigh;
                        bLow += stepBLow;
                        bHigh += stepBHigh;
                    }
                }
            };
            region.template operator()<true>(xBlocks - 1, 0);
            for (uint32_t bx = 1; bx < xBlocks; ++bx) region.template operator()<false>(bx - 1, bx);
        }
    }

    const uint8_t* data_;
    uint32_t xBlocks_, yBlocks_;
    bool four_;
    uint32_t blockWidth_, fullWidth_, fullHeight_;
    uint8_t* out_;
    std::vector<uint32_t> twiddledX_, twiddledY_;
};

}  // namespace

bool decodablePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel) {
    return data && width != 0 && height != 0 && (bitsPerPixel == 2 || bitsPerPixel == 4) &&
           pvrtcLevelSize(width, height, bitsPerPixel) <= size;
}

bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel, uint8_t* rgba) {
    if (!rgba || !decodablePVRTC(data, size, width, height, bitsPerPixel)) return false;
    const bool four = bitsPerPixel == 4;
    const uint32_t xBlocks = std::max(width / (four ? 4 : 8), 2u), yBlocks = std::max(height / 4, 2u);
    const uint32_t fullWidth = xBlocks * (four ? 4 : 8), fullHeight = yBlocks * 4;
    const bool cropped = fullWidth != width || fullHeight != height;
    std::unique_ptr<uint8_t[]> scratch;
    if (cropped) scratch = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(fullWidth) * fullHeight * 4);
    uint8_t* full = cropped ? scratch.get() : rgba;

    const Decoder decoder(data, xBlocks, yBlocks, four, full);
    ChunkRows rows;
    for (uint32_t begin = 0; begin < yBlocks; begin += kRowsPerChunk)
        decoder.decode(begin, std::min(begin + kRowsPerChunk, yBlocks), rows);
    if (!cropped) return true;

    // Levels smaller than the block grid take its corner; sizes that are not whole blocks
    // (no valid PVRTC level has one) leave the pixels past the grid transparent black.
    std::fill_n(rgba, static_cast<size_t>(width) * height * 4, uint8_t{0});
    const size_t rowBytes = static_cast<size_t>(std::min(width, fullWidth)) * 4;
    for (uint32_t y = 0; y < std::min(height, fullHeight); ++y)
        std::copy_n(&full[static_cast<size_t>(y) * fullWidth * 4], rowBytes, &rgba[static_cast<size_t>(y) * width * 4]);
    return true;
}

bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                 std::vector<uint8_t>& rgba) {
    if (!decodablePVRTC(data, size, width, height, bitsPerPixel)) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    return decodePVRTC(data, size, width, height, bitsPerPixel, rgba.data());
}
