#include "base/CoreRender/FileFormats/Texture/PVRTC.h"

#include <algorithm>
#include <cstring>

#include "base/CoreRender/FileFormats/Texture/LittleEndian.h"
#include "base/CoreRender/FileFormats/Texture/PVRFile.h"

// Each block is 64 bits: 32 bits of modulation, then 32 bits with two colours
// (A, B) and a mode flag. A pixel blends the colours of the four nearest block
// centres bilinearly, for A and B alike, and then mixes A and B by its
// modulation weight (of 8).

namespace {

struct Colour {
    int r, g, b, a;  // 5-bit colour, 4-bit alpha
};

Colour colourA(uint32_t c) {
    if (c & 0x8000)  // opaque 5-5-4
        return {static_cast<int>((c >> 10) & 0x1F), static_cast<int>((c >> 5) & 0x1F),
                static_cast<int>((c & 0x1E) | ((c & 0x1E) >> 4)), 0xF};
    // translucent 3-4-4-3
    return {static_cast<int>(((c & 0xF00) >> 7) | ((c & 0xF00) >> 11)),
            static_cast<int>(((c & 0xF0) >> 3) | ((c & 0xF0) >> 7)),
            static_cast<int>(((c & 0xE) << 1) | ((c & 0xE) >> 2)), static_cast<int>((c & 0x7000) >> 11)};
}

Colour colourB(uint32_t c) {
    if (c & 0x80000000u)  // opaque 5-5-5
        return {static_cast<int>((c >> 26) & 0x1F), static_cast<int>((c >> 21) & 0x1F),
                static_cast<int>((c >> 16) & 0x1F), 0xF};
    // translucent 3-4-4-4
    return {static_cast<int>(((c & 0xF000000) >> 23) | ((c & 0xF000000) >> 27)),
            static_cast<int>(((c & 0xF00000) >> 19) | ((c & 0xF00000) >> 23)),
            static_cast<int>(((c & 0xF0000) >> 15) | ((c & 0xF0000) >> 19)), static_cast<int>((c & 0x70000000) >> 27)};
}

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

Lanes coloursOf(uint32_t word) {
    const Colour a = colourA(word), b = colourB(word);
    return Lanes{static_cast<int16_t>(a.r), static_cast<int16_t>(a.g), static_cast<int16_t>(a.b), static_cast<int16_t>(a.a),
                 static_cast<int16_t>(b.r), static_cast<int16_t>(b.g), static_cast<int16_t>(b.b), static_cast<int16_t>(b.a)};
}

// Per modulation weight (0 ... 8, or 14 for punch-through): the factors of A and B, so that
// one multiply and one sum of the halves blend them; punch-through zeroes the alpha.
struct BlendFactors {
    Lanes factors[15];
    constexpr BlendFactors() : factors{} {
        for (int w = 0; w <= 8; ++w) {
            const int16_t a = static_cast<int16_t>(8 - w), b = static_cast<int16_t>(w);
            factors[w] = Lanes{a, a, a, a, b, b, b, b};
        }
        factors[14] = Lanes{4, 4, 4, 0, 4, 4, 4, 0};
    }
};

// The 4 bpp weights of four pixels from one byte of modulation bits, by mode.
struct ModulationRows {
    uint32_t rows[2][256];
    constexpr ModulationRows() : rows{} {
        for (int mode = 0; mode < 2; ++mode)
            for (int bits = 0; bits < 256; ++bits) {
                uint32_t packed = 0;
                for (int x = 0; x < 4; ++x) {
                    const int weight = (mode ? kPunchThroughWeights : kWeights)[(bits >> (2 * x)) & 3];
                    packed |= static_cast<uint32_t>(static_cast<uint8_t>(weight)) << (8 * x);
                }
                rows[mode][bits] = packed;
            }
    }
};

constexpr BlendFactors kBlend;
constexpr ModulationRows kModulation;

}  // namespace

bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                 std::vector<uint8_t>& rgba) {
    if (!data || width == 0 || height == 0 || (bitsPerPixel != 2 && bitsPerPixel != 4)) return false;
    if (pvrtcLevelSize(width, height, bitsPerPixel) > size) return false;
    const bool four = bitsPerPixel == 4;
    const uint32_t blockWidth = four ? 4 : 8, blockHeight = 4;
    const uint32_t xBlocks = std::max(width / blockWidth, 2u), yBlocks = std::max(height / blockHeight, 2u);
    const uint32_t fullWidth = xBlocks * blockWidth, fullHeight = yBlocks * blockHeight;

    // Block (x, y) sits at twiddledX[x] | twiddledY[y]: the two coordinates' bits never
    // overlap in the block order.
    std::vector<uint32_t> twiddledX(xBlocks), twiddledY(yBlocks);
    for (uint32_t x = 0; x < xBlocks; ++x) twiddledX[x] = twiddle(xBlocks, yBlocks, x, 0);
    for (uint32_t y = 0; y < yBlocks; ++y) twiddledY[y] = twiddle(xBlocks, yBlocks, 0, y);
    // Sizes that are not powers of two can twiddle past the data: such blocks read as zero.
    const uint64_t blockCount = static_cast<uint64_t>(xBlocks) * yBlocks;
    auto blockWord = [&](uint32_t bx, uint32_t by, int word) -> uint32_t {
        const uint64_t index = twiddledX[bx] | twiddledY[by];
        return index < blockCount ? readLittleU32(data + index * 8 + static_cast<uint64_t>(word) * 4) : 0;
    };

    // Colours of every block, in row order.
    std::vector<Lanes> colours(static_cast<size_t>(xBlocks) * yBlocks);
    for (uint32_t by = 0; by < yBlocks; ++by)
        for (uint32_t bx = 0; bx < xBlocks; ++bx) colours[by * xBlocks + bx] = coloursOf(blockWord(bx, by, 1));

    // Modulation weights of every pixel (2 bpp: interpolated ones filled in below).
    std::vector<int8_t> weights(static_cast<size_t>(fullWidth) * fullHeight);
    std::vector<uint8_t> interpolation(four ? 0 : weights.size());  // 1 both, 2 across, 3 down
    for (uint32_t by = 0; by < yBlocks; ++by)
        for (uint32_t bx = 0; bx < xBlocks; ++bx) {
            uint32_t bits = blockWord(bx, by, 0);
            const bool modeFlag = blockWord(bx, by, 1) & 1;
            auto at = [&](uint32_t x, uint32_t y) -> size_t {
                return static_cast<size_t>(by * blockHeight + y) * fullWidth + bx * blockWidth + x;
            };
            if (four) {
                for (uint32_t y = 0; y < 4; ++y, bits >>= 8)
                    std::memcpy(&weights[at(0, y)], &kModulation.rows[modeFlag][bits & 0xFF], 4);
            } else if (!modeFlag) {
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
                            interpolation[at(x, y)] = mode;
                        }
                    }
            }
        }
    if (!four) {
        auto stored = [&](int64_t x, int64_t y) {
            x = (x % fullWidth + fullWidth) % fullWidth;
            y = (y % fullHeight + fullHeight) % fullHeight;
            return weights[static_cast<size_t>(y) * fullWidth + static_cast<size_t>(x)];
        };
        std::vector<int8_t> filled = weights;
        for (uint32_t y = 0; y < fullHeight; ++y)
            for (uint32_t x = 0; x < fullWidth; ++x) {
                const size_t i = static_cast<size_t>(y) * fullWidth + x;
                if (weights[i] != kInterpolated) continue;
                const int64_t sx = x, sy = y;
                const int across = stored(sx - 1, sy) + stored(sx + 1, sy);
                const int down = stored(sx, sy - 1) + stored(sx, sy + 1);
                filled[i] = static_cast<int8_t>(interpolation[i] == 1   ? (across + down + 2) / 4
                                                : interpolation[i] == 2 ? (across + 1) / 2
                                                                        : (down + 1) / 2);
            }
        weights = std::move(filled);
    }

    // Each region between four block centres shares its blocks: P up and to the left, Q to
    // the right, R below, S diagonally. Pixels past the last centre wrap to the first column
    // and row. Along a row the bilinear blend of the block colours (eight channels in one
    // vector) grows by a fixed step; each channel is widened to 8 bits by adding two shifted
    // copies, and the modulation weight then mixes A and B.
    const bool cropped = fullWidth != width || fullHeight != height;
    std::vector<uint8_t> scratch;
    std::vector<uint8_t>& full = cropped ? scratch : rgba;
    full.resize(static_cast<size_t>(fullWidth) * fullHeight * 4);
    auto decodeRegions = [&]<int Bits>() {
        constexpr int w = Bits == 4 ? 4 : 8, h = 4;
        // Colour channels widen as (v >> low) + (v >> high), alpha as (v >> (low - 2)) +
        // (v >> (high - 1)): scaling alpha by 4 and 2 first lets one shift pair serve all
        // eight channels, and the scaled blends step along the row as the plain one does.
        constexpr int shiftLow = Bits == 4 ? 6 : 7, shiftHigh = Bits == 4 ? 1 : 2;
        const Lanes scaleLow = {1, 1, 1, 4, 1, 1, 1, 4}, scaleHigh = {1, 1, 1, 2, 1, 1, 1, 2};
        for (int64_t by = -1; by < static_cast<int64_t>(yBlocks) - 1; ++by) {
            const uint32_t top = static_cast<uint32_t>((by + yBlocks) % yBlocks), bottom = static_cast<uint32_t>(by + 1);
            for (int64_t bx = -1; bx < static_cast<int64_t>(xBlocks) - 1; ++bx) {
                const uint32_t left = static_cast<uint32_t>((bx + xBlocks) % xBlocks), right = static_cast<uint32_t>(bx + 1);
                const Lanes p = colours[top * xBlocks + left], q = colours[top * xBlocks + right];
                const Lanes r = colours[bottom * xBlocks + left], t = colours[bottom * xBlocks + right];
                const uint32_t rowStart = static_cast<uint32_t>((bx * w + w / 2 + fullWidth) % fullWidth);
                for (int y = 0; y < h; ++y) {
                    const uint32_t py = static_cast<uint32_t>((by * h + h / 2 + y + fullHeight) % fullHeight);
                    const int16_t down = static_cast<int16_t>(h - y), across = static_cast<int16_t>(y);
                    const Lanes leftColour = p * down + r * across;
                    const Lanes step = q * down + t * across - leftColour;
                    Lanes low = leftColour * static_cast<int16_t>(w) * scaleLow, high = leftColour * static_cast<int16_t>(w) * scaleHigh;
                    const Lanes stepLow = step * scaleLow, stepHigh = step * scaleHigh;
                    const int8_t* rowWeights = &weights[static_cast<size_t>(py) * fullWidth];
                    uint8_t* rowOut = &full[static_cast<size_t>(py) * fullWidth * 4];
                    auto pixel = [&](uint32_t px) {
                        const Lanes mixed = ((low >> shiftLow) + (high >> shiftHigh)) * kBlend.factors[rowWeights[px]];
                        const Lanes sum = (mixed + __builtin_shufflevector(mixed, mixed, 4, 5, 6, 7, 0, 1, 2, 3)) >> 3;
                        const Bytes8 bytes = __builtin_convertvector(sum, Bytes8);
                        std::memcpy(rowOut + static_cast<size_t>(px) * 4, &bytes, 4);
                        low += stepLow;
                        high += stepHigh;
                    };
                    if (rowStart + w <= fullWidth) {
                        for (int x = 0; x < w; ++x) pixel(rowStart + x);
                    } else {  // the first region's left half wraps to the last columns
                        for (int x = 0; x < w; ++x) pixel(rowStart + x < fullWidth ? rowStart + x : rowStart + x - fullWidth);
                    }
                }
            }
        }
    };
    if (four)
        decodeRegions.template operator()<4>();
    else
        decodeRegions.template operator()<2>();
    if (!cropped) return true;

    // Levels smaller than the block grid take its corner; sizes that are not whole blocks
    // (no valid PVRTC level has one) leave the pixels past the grid transparent black.
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    const size_t rowBytes = static_cast<size_t>(std::min(width, fullWidth)) * 4;
    for (uint32_t y = 0; y < std::min(height, fullHeight); ++y)
        std::copy_n(&full[static_cast<size_t>(y) * fullWidth * 4], rowBytes, &rgba[static_cast<size_t>(y) * width * 4]);
    return true;
}
