#include "base/CoreRender/FileFormats/Texture/PVRTC.h"

#include <algorithm>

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

}  // namespace

bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                 std::vector<uint8_t>& rgba) {
    if (!data || width == 0 || height == 0 || (bitsPerPixel != 2 && bitsPerPixel != 4)) return false;
    if (pvrtcLevelSize(width, height, bitsPerPixel) > size) return false;
    const bool four = bitsPerPixel == 4;
    const uint32_t blockWidth = four ? 4 : 8, blockHeight = 4;
    const uint32_t xBlocks = std::max(width / blockWidth, 2u), yBlocks = std::max(height / blockHeight, 2u);
    const uint32_t fullWidth = xBlocks * blockWidth, fullHeight = yBlocks * blockHeight;
    const uint64_t blockCount = static_cast<uint64_t>(xBlocks) * yBlocks;

    auto blockWord = [&](int64_t bx, int64_t by, int word) -> uint32_t {
        const uint32_t x = static_cast<uint32_t>((bx % xBlocks + xBlocks) % xBlocks);
        const uint32_t y = static_cast<uint32_t>((by % yBlocks + yBlocks) % yBlocks);
        const uint64_t index = twiddle(xBlocks, yBlocks, x, y);
        return index < blockCount ? readLittleU32(data + index * 8 + static_cast<uint64_t>(word) * 4) : 0;
    };

    // Modulation weights of every pixel (2 bpp: interpolated ones filled in
    // below).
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
                for (uint32_t y = 0; y < 4; ++y)
                    for (uint32_t x = 0; x < 4; ++x, bits >>= 2)
                        weights[at(x, y)] = static_cast<int8_t>((modeFlag ? kPunchThroughWeights : kWeights)[bits & 3]);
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

    // Each region between four block centres shares its blocks: P up and to the
    // left, Q to the right, R below, S diagonally. Pixels past the last centre
    // wrap to the first column and row. Along a row the bilinear blend of the
    // block colours grows by a fixed step.
    const bool cropped = fullWidth != width || fullHeight != height;
    std::vector<uint8_t> scratch;
    std::vector<uint8_t>& full = cropped ? scratch : rgba;
    full.resize(static_cast<size_t>(fullWidth) * fullHeight * 4);
    // Constant block sizes and shifts per mode let the compiler unroll the pixel
    // loop.
    auto decodeRegions = [&]<int Bits>() {
        constexpr int w = Bits == 4 ? 4 : 8, h = 4;
        constexpr int colourShiftLow = Bits == 4 ? 6 : 7, colourShiftHigh = Bits == 4 ? 1 : 2;
        constexpr int alphaShiftLow = Bits == 4 ? 4 : 5, alphaShiftHigh = Bits == 4 ? 0 : 1;
        for (int64_t by = -1; by < static_cast<int64_t>(yBlocks) - 1; ++by)
            for (int64_t bx = -1; bx < static_cast<int64_t>(xBlocks) - 1; ++bx) {
                const uint32_t words[4] = {blockWord(bx, by, 1), blockWord(bx + 1, by, 1), blockWord(bx, by + 1, 1),
                                           blockWord(bx + 1, by + 1, 1)};
                // Channels 0-3: colour A (r, g, b, a); 4-7: colour B; for P, Q, R, S.
                int corner[4][8];
                for (int b = 0; b < 4; ++b) {
                    const Colour a = colourA(words[b]), c = colourB(words[b]);
                    const int channels[8] = {a.r, a.g, a.b, a.a, c.r, c.g, c.b, c.a};
                    for (int k = 0; k < 8; ++k) corner[b][k] = channels[k];
                }
                for (int y = 0; y < h; ++y) {
                    const uint32_t py = static_cast<uint32_t>((by * h + h / 2 + y + fullHeight) % fullHeight);
                    int value[8], step[8];
                    for (int k = 0; k < 8; ++k) {
                        const int left = (h - y) * corner[0][k] + y * corner[2][k];
                        const int right = (h - y) * corner[1][k] + y * corner[3][k];
                        value[k] = w * left;
                        step[k] = right - left;
                    }
                    const uint32_t rowStart = static_cast<uint32_t>((bx * w + w / 2 + fullWidth) % fullWidth);
                    for (int x = 0; x < w; ++x) {
                        const uint32_t px =
                            rowStart + static_cast<uint32_t>(x) < fullWidth ? rowStart + x : rowStart + x - fullWidth;
                        const size_t at = static_cast<size_t>(py) * fullWidth + px;
                        int weight = weights[at];
                        const bool punchThrough = weight > 10;
                        if (punchThrough) weight -= 10;
                        uint8_t* out = &full[at * 4];
                        for (int k = 0; k < 3; ++k) {
                            const int a = (value[k] >> colourShiftLow) + (value[k] >> colourShiftHigh);
                            const int b = (value[k + 4] >> colourShiftLow) + (value[k + 4] >> colourShiftHigh);
                            out[k] = static_cast<uint8_t>((a * (8 - weight) + b * weight) >> 3);
                        }
                        const int a = (value[3] >> alphaShiftLow) + (value[3] >> alphaShiftHigh);
                        const int b = (value[7] >> alphaShiftLow) + (value[7] >> alphaShiftHigh);
                        out[3] = punchThrough ? 0 : static_cast<uint8_t>((a * (8 - weight) + b * weight) >> 3);
                        for (int k = 0; k < 8; ++k) value[k] += step[k];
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
