#include "base/CoreRender/FileFormats/Texture/PVRTC.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "base/CoreRender/FileFormats/Texture/LittleEndian.h"
#include "base/CoreRender/FileFormats/Texture/PVRFile.h"

// Each block is 64 bits: 32 bits of modulation, then 32 bits with two colours
// (A, B) and a mode flag. A pixel blends the colours of the four nearest block
// centres bilinearly, for A and B alike, and then mixes A and B by its
// modulation weight (of 8).

// 32-byte vectors pass only between functions inlined into the AVX2 chunk decoder below: no
// call crosses the ABI this warns about. (Left off to the end of the unit: GCC reports these
// where the ignoring would end.)
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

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

// N neighbouring pixels (2 or 4) of one colour, A or B, four channels each, and their bytes:
// four pixels where the processor has 32-byte vectors, two otherwise. For the 2 bpp weights,
// 4 N pixels' weights (a lane of Colours each) and their 2 N pair bytes.
template <int N>
struct PixelVectors;
template <>
struct PixelVectors<2> {
    typedef int16_t Colours __attribute__((vector_size(16)));
    typedef uint8_t Bytes __attribute__((vector_size(8)));
    typedef int8_t Weights __attribute__((vector_size(8)));
    typedef uint8_t Pairs __attribute__((vector_size(4)));
};
template <>
struct PixelVectors<4> {
    typedef int16_t Colours __attribute__((vector_size(32)));
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    typedef int8_t Weights __attribute__((vector_size(16)));
    typedef uint8_t Pairs __attribute__((vector_size(8)));
};

template <int N>
struct Pixels : PixelVectors<N> {
    using Colours = typename PixelVectors<N>::Colours;

    // Colour A (Half 0) or B (Half 1) of eight lanes, repeated for each pixel.
    template <int Half, size_t... I>
    static Colours spread(Lanes v, std::index_sequence<I...>) {
        return __builtin_shufflevector(v, v, static_cast<int>(4 * Half + I % 4)...);
    }
    template <int Half>
    static Colours spread(Lanes v) {
        return spread<Half>(v, std::make_index_sequence<4 * N>());
    }

    // Each lane's pixel, 0 ... N - 1.
    template <size_t... I>
    static constexpr Colours index(std::index_sequence<I...>) {
        return Colours{static_cast<int16_t>(I / 4)...};
    }
    static constexpr Colours index() { return index(std::make_index_sequence<4 * N>()); }

    // The weights (or masks) of the pixel pairs first and second.
    static Colours join(const Lanes* table, unsigned first, unsigned second) {
        if constexpr (N == 2) {
            return table[first];
        } else {
            return __builtin_shufflevector(table[first], table[second], 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        }
    }
};

// One colour's four channels from its 16 bits: opaque 5-5-5 or translucent 3-4-4-4 (A's blue
// has a bit less: its lowest is the mode flag), widened to 5-bit colour; alpha is 4-bit,
// doubled for the widening in decodeRegions.
struct Channels {
    int16_t v[4];
};

constexpr Channels colourChannels(uint32_t c, bool colourA) {
    const auto n = [](uint32_t v) { return static_cast<int16_t>(v); };
    if (c & 0x8000)
        return {{n((c >> 10) & 0x1F), n((c >> 5) & 0x1F), n(colourA ? (c & 0x1E) | ((c & 0x1E) >> 4) : c & 0x1F), 0x1E}};
    return {{n(((c & 0xF00) >> 7) | ((c & 0xF00) >> 11)), n(((c & 0xF0) >> 3) | ((c & 0xF0) >> 7)),
             n(colourA ? ((c & 0xE) << 1) | ((c & 0xE) >> 2) : ((c & 0xF) << 1) | ((c & 0xF) >> 3)), n((c & 0x7000) >> 10)}};
}

// A colour's channels are the sum of a part of its high byte and a part of its low byte that
// depends on the high byte's opaque bit only (no channel mixes bits of both otherwise): four
// table look-ups a block instead of bit fiddling, with no branch on the mode.
struct ColourTables {
    Channels high[256];
    Channels low[2][2][256];  // colour B, A; translucent, opaque
    constexpr ColourTables() : high{}, low{} {
        for (uint32_t byte = 0; byte < 256; ++byte) high[byte] = colourChannels(byte << 8, true);
        for (int colourA = 0; colourA < 2; ++colourA)
            for (uint32_t opaque = 0; opaque < 2; ++opaque)
                for (uint32_t byte = 0; byte < 256; ++byte) {
                    const Channels both = colourChannels(opaque << 15 | byte, colourA), alone = colourChannels(opaque << 15, colourA);
                    for (int i = 0; i < 4; ++i) low[colourA][opaque][byte].v[i] = static_cast<int16_t>(both.v[i] - alone.v[i]);
                }
    }
};

constexpr ColourTables kColourTables;

typedef int16_t Lanes4 __attribute__((vector_size(8)));

// Colour A's channels, then colour B's.
Lanes coloursOf(uint32_t c) {
    const auto part = [](const Channels& channels) {
        Lanes4 v;
        std::memcpy(&v, channels.v, sizeof v);
        return v;
    };
    const auto colour = [&](uint32_t bits, bool colourA) {
        const uint32_t high = (bits >> 8) & 0xFF;
        return part(kColourTables.high[high]) + part(kColourTables.low[colourA][high >> 7][bits & 0xFF]);
    };
    return __builtin_shufflevector(colour(c, true), colour(c >> 16, false), 0, 1, 2, 3, 4, 5, 6, 7);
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

// The 2 bpp weights of eight pixels in a row from one byte of modulation bits: direct (a bit
// a pixel, 0 or 8), or punch-through with every other pixel (from the row's parity on) taking
// two bits and the rest marked for interpolation.
struct ModulationRows2 {
    uint64_t direct[256];
    uint64_t sampled[2][256];
    constexpr ModulationRows2() : direct{}, sampled{} {
        for (uint64_t bits = 0; bits < 256; ++bits)
            for (int x = 0; x < 8; ++x) {
                direct[bits] |= ((bits >> x) & 1 ? uint64_t{8} : 0) << (8 * x);
                for (int parity = 0; parity < 2; ++parity) {
                    const auto weight = static_cast<uint8_t>((x & 1) == parity ? kWeights[(bits >> (x - parity)) & 3] : kInterpolated);
                    sampled[parity][bits] |= uint64_t{weight} << (8 * x);
                }
            }
    }
};

constexpr PairWeights kPairs;
constexpr ModulationRows kModulation;
constexpr ModulationRows2 kModulation2;

// Rows of blocks decoded at a time: the working rows of a chunk, and its pixels, stay in the
// cache.
constexpr uint32_t kRowsPerChunk = 16;

// A chunk's working rows: the colours and weights of its block rows and of the rows around
// them it reads, reused from chunk to chunk.
struct ChunkRows {
    std::unique_ptr<Lanes[]> colours;
    std::unique_ptr<uint8_t[]> pairs;          // the weights of two pixels a byte, as kPairs takes them
    std::unique_ptr<int8_t[]> weights;         // 2 bpp: of each pixel, some to be interpolated
    std::unique_ptr<uint8_t[]> interpolation;  // 2 bpp: 1 both, 2 across, 3 down (0: not marked)
    size_t blockRows = 0;
};

// One level, decoded in chunks of block rows: a chunk reads its block rows and the ones above
// and below (wrapping at the edges) into its working rows, fills in the 2 bpp interpolated
// weights, then decodes its pixels from the regions between block centres they lie in.
class Decoder {
public:
    Decoder(const uint8_t* data, uint32_t xBlocks, uint32_t yBlocks, bool four)
        : data_(data), xBlocks_(xBlocks), yBlocks_(yBlocks), four_(four), blockWidth_(four ? 4 : 8),
          fullWidth_(xBlocks * blockWidth_), twiddledX_(xBlocks), twiddledY_(yBlocks) {
        // Block (x, y) sits at twiddledX[x] | twiddledY[y]: the two coordinates' bits never
        // overlap in the block order.
        for (uint32_t x = 0; x < xBlocks; ++x) twiddledX_[x] = twiddle(xBlocks, yBlocks, x, 0);
        for (uint32_t y = 0; y < yBlocks; ++y) twiddledY_[y] = twiddle(xBlocks, yBlocks, 0, y);
    }

    // The pixels of block rows begin ... end - 1 into out, rows of the full width.
    template <int N>
    void decode(uint32_t begin, uint32_t end, ChunkRows& rows, uint8_t* out) const {
        // Working row j is block row begin - 1 + j.
        const uint32_t count = end - begin + 2;
        reserve(rows, count);
        for (uint32_t j = 0; j < count; ++j) readBlockRow((begin + yBlocks_ - 1 + j) % yBlocks_, j, rows);
        // The chunk's pixel rows are working pixel rows 4 ... 4 (end - begin) + 3.
        if (!four_) interpolate<N>(kBlockHeight, kBlockHeight * (end - begin + 1), rows);
        if (four_)
            decodeRegions<4, N>(begin, end, rows, out);
        else
            decodeRegions<2, N>(begin, end, rows, out);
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

    // Colours of block row by into working row j, and the modulation weight of each of its
    // pixels (2 bpp: some marked for interpolation). Sizes that are not powers of two can
    // twiddle past the data: such blocks read as zero.
    void readBlockRow(uint32_t by, uint32_t j, ChunkRows& rows) const {
        // Locals: the byte stores below could otherwise alias every member.
        const uint32_t xBlocks = xBlocks_, rowIndex = twiddledY_[by];
        const uint32_t* columnIndex = twiddledX_.data();
        const uint64_t blockCount = static_cast<uint64_t>(xBlocks) * yBlocks_;
        const uint8_t* data = data_;
        Lanes* colours = &rows.colours[static_cast<size_t>(j) * xBlocks];
        const size_t pairStride = fullWidth_ / 2;
        uint8_t* pairs = &rows.pairs[static_cast<size_t>(j) * kBlockHeight * pairStride];
        for (uint32_t bx = 0; bx < xBlocks; ++bx) {
            const uint64_t index = columnIndex[bx] | rowIndex;
            const uint8_t* block = data + index * 8;
            const uint32_t bits = index < blockCount ? readLittleU32(block) : 0;
            const uint32_t colourWord = index < blockCount ? readLittleU32(block + 4) : 0;
            colours[bx] = coloursOf(colourWord);
            if (four_) {
                // Two bytes of weight pairs a block in each of its four pixel rows.
                const uint16_t* table = kModulation.rows[colourWord & 1];
                uint8_t* to = pairs + 2 * bx;
                std::memcpy(to, &table[bits & 0xFF], 2);
                std::memcpy(to + pairStride, &table[(bits >> 8) & 0xFF], 2);
                std::memcpy(to + 2 * pairStride, &table[(bits >> 16) & 0xFF], 2);
                std::memcpy(to + 3 * pairStride, &table[bits >> 24], 2);
            } else {
                readWeights(bx, j, bits, colourWord & 1, rows);
            }
        }
    }

    // 2 bpp: the weights of block bx's pixels in working row j, some marked for interpolation.
    void readWeights(uint32_t bx, uint32_t j, uint32_t bits, bool modeFlag, ChunkRows& rows) const {
        const size_t stride = fullWidth_, first = static_cast<size_t>(j) * kBlockHeight * stride + bx * 8;
        int8_t* weights = &rows.weights[first];
        if (!modeFlag) {
            // No marks; mode 0 all the same, so that interpolate reads no stale bytes.
            for (uint32_t y = 0; y < 4; ++y) {
                std::memcpy(weights + y * stride, &kModulation2.direct[(bits >> (8 * y)) & 0xFF], 8);
                std::memset(&rows.interpolation[first + y * stride], 0, 8);
            }
            return;
        }
        uint8_t mode = 1;
        if (bits & 1) {
            mode = (bits & (1u << 20)) ? 3 : 2;
            bits = (bits & (1u << 21)) ? bits | (1u << 20) : bits & ~(1u << 20);
        }
        bits = (bits & 2) ? bits | 1u : bits & ~1u;
        // The mode goes to all eight pixels: only the marked ones read it.
        const uint64_t modes = 0x0101010101010101u * mode;
        for (uint32_t y = 0; y < 4; ++y) {
            std::memcpy(weights + y * stride, &kModulation2.sampled[y & 1][(bits >> (8 * y)) & 0xFF], 8);
            std::memcpy(&rows.interpolation[first + y * stride], &modes, 8);
        }
    }

    // 2 bpp: the pairs of working pixel rows [begin, end), the marked weights interpolated
    // from their neighbours, which wrap across the left and right edges. A marked pixel's
    // neighbours are never marked (the marks alternate like a chessboard), so all sums are
    // non-negative.
    template <int N>
    void interpolate(uint32_t begin, uint32_t end, ChunkRows& rows) const {
        using V = PixelVectors<N>;
        using Wide = typename V::Colours;
        constexpr uint32_t step = 4 * N;  // pixels a vector
        const int8_t* weights = rows.weights.get();
        const uint8_t* modes = rows.interpolation.get();
        uint8_t* pairs = rows.pairs.get();
        const uint32_t width = fullWidth_;
        const auto load = [](const void* from) {
            typename V::Weights v;
            std::memcpy(&v, from, sizeof v);
            return __builtin_convertvector(v, Wide);
        };
        for (uint32_t y = begin; y < end; ++y) {
            const size_t start = static_cast<size_t>(y) * width;
            const int8_t* row = &weights[start];
            const int8_t* above = row - width;
            const int8_t* below = row + width;
            auto weight = [&](uint32_t x) {
                if (row[x] != kInterpolated) return static_cast<unsigned>(row[x]);
                const int across = row[x == 0 ? width - 1 : x - 1] + row[x + 1 == width ? 0 : x + 1];
                const int down = above[x] + below[x];
                const uint8_t mode = modes[start + x];
                return static_cast<unsigned>(mode == 1 ? (across + down + 2) / 4 : mode == 2 ? (across + 1) / 2 : (down + 1) / 2);
            };
            auto pair = [&](uint32_t x) { pairs[(start + x) / 2] = static_cast<uint8_t>(weight(x) | weight(x + 1) << 4); };
            // A vector of pixels at a time; the neighbours of the first and last pixel, read
            // from the rows around, are wrong: those pairs are redone after.
            uint32_t x = 0;
            for (; x + step <= width; x += step) {
                const Wide own = load(row + x), across = load(row + x - 1) + load(row + x + 1);
                const Wide down = load(above + x) + load(below + x), mode = load(modes + start + x);
                const Wide both = (across + down + 2) >> 2, alongRow = (across + 1) >> 1, alongColumn = (down + 1) >> 1;
                const Wide marked = own == kInterpolated;
                const Wide interpolated = ((mode == 1) & both) | ((mode == 2) & alongRow) | ((mode == 3) & alongColumn);
                const Wide result = (marked & interpolated) | (~marked & own);
                const auto even = [&]<size_t... I>(std::index_sequence<I...>) {
                    return __builtin_shufflevector(result, result, static_cast<int>(2 * I)...);
                }(std::make_index_sequence<step / 2>());
                const auto odd = [&]<size_t... I>(std::index_sequence<I...>) {
                    return __builtin_shufflevector(result, result, static_cast<int>(2 * I + 1)...);
                }(std::make_index_sequence<step / 2>());
                const auto packed = __builtin_convertvector(even | (odd << 4), typename V::Pairs);
                std::memcpy(&pairs[(start + x) / 2], &packed, sizeof packed);
            }
            for (; x < width; x += 2) pair(x);
            pair(0);
            pair(width - 2);
        }
    }

    // Each region between four block centres shares its blocks: P up and to the left, Q to
    // the right, R below, S diagonally. Pixels past the last centre wrap to the first column
    // and row. Region row r spans pixel rows 4 r - 2 ... 4 r + 1: a chunk takes the lower half
    // of its first region row and the upper half of the one past its last. The bilinear blend of the block colours (scaled by w * h) is
    //   w h P + h (Q - P) x + y (w (R - P) + (S - Q - R + P) x),
    // so four pixels of a row start at one vector per colour and step down the region by a
    // fixed one. Each channel is widened to 8 bits by adding two shifted copies, then the
    // modulation weights mix A and B.
    template <int Bits, int N>
    void decodeRegions(uint32_t begin, uint32_t end, const ChunkRows& rows, uint8_t* out) const {
        using Colours = typename Pixels<N>::Colours;
        constexpr int w = Bits == 4 ? 4 : 8, h = 4, groups = w / N;
        // Colour channels widen as (v >> low) + (v >> high); alpha, stored doubled, as
        // (2v >> low) + (v >> high).
        constexpr int shiftLow = Bits == 4 ? 6 : 7, shiftHigh = Bits == 4 ? 1 : 2;
        const Colours alphaTwice = Pixels<N>::template spread<0>(Lanes{1, 1, 1, 2, 1, 1, 1, 2});
        constexpr Colours pixelIndex = Pixels<N>::index();
        const uint32_t xBlocks = xBlocks_, fullWidth = fullWidth_;
        const auto widen = [&](const Colours& v) { return ((v * alphaTwice) >> shiftLow) + (v >> shiftHigh); };
        // Region row begin + j's pixel rows firstY ... lastY - 1 (fixed: the row loops unroll).
        const auto regionRow = [&]<int firstY, int lastY>(uint32_t j) {
            const Lanes* upper = &rows.colours[static_cast<size_t>(j) * xBlocks];
            const Lanes* lower = upper + xBlocks;
            const uint8_t* rowPairs[h];
            uint8_t* rowOut[h];
            for (int y = firstY; y < lastY; ++y) {
                // Pixel row 4 j + 2 + y of the working rows, 4 j - 2 + y of the chunk.
                rowPairs[y] = &rows.pairs[(static_cast<size_t>(j) * h + h / 2 + y) * fullWidth / 2];
                rowOut[y] = out + (static_cast<size_t>(j) * h + y - h / 2) * fullWidth * 4;
            }
            // The region right of block centre left; the first one's left half wraps to the last
            // columns.
            auto region = [&]<bool Wraps>(uint32_t left, uint32_t right) {
                const uint32_t firstPixel = Wraps ? fullWidth - w / 2 : left * w + w / 2;
                const Lanes p = upper[left], q = upper[right], r = lower[left], s = lower[right];
                const Lanes start = p * static_cast<int16_t>(w * h), across = (q - p) * static_cast<int16_t>(h);
                const Lanes down = (r - p) * static_cast<int16_t>(w), twist = s - q - r + p;
                const auto spreadA = [](Lanes v) { return Pixels<N>::template spread<0>(v); };
                const auto spreadB = [](Lanes v) { return Pixels<N>::template spread<1>(v); };
                Colours a[groups], b[groups], downA[groups], downB[groups];
#pragma GCC unroll 4
                for (int k = 0; k < groups; ++k) {
                    const auto x = static_cast<int16_t>(N * k);
                    a[k] = spreadA(start + across * x) + spreadA(across) * pixelIndex;
                    b[k] = spreadB(start + across * x) + spreadB(across) * pixelIndex;
                    downA[k] = spreadA(down + twist * x) + spreadA(twist) * pixelIndex;
                    downB[k] = spreadB(down + twist * x) + spreadB(twist) * pixelIndex;
                    a[k] += downA[k] * static_cast<int16_t>(firstY);
                    b[k] += downB[k] * static_cast<int16_t>(firstY);
                }
#pragma GCC unroll 4
                for (int y = firstY; y < lastY; ++y) {
#pragma GCC unroll 4
                    for (int k = 0; k < groups; ++k) {
                        // Regions start on even pixels and span an even count: pairs never
                        // straddle the wrap; with four pixels a vector the 4 bpp wrapping one splits.
                        uint32_t px = firstPixel + N * static_cast<uint32_t>(k);
                        if (Wraps && px >= fullWidth) px -= fullWidth;
                        const uint32_t second = Wraps && px + 2 >= fullWidth ? 0 : px + 2;
                        const unsigned pair0 = rowPairs[y][px / 2], pair1 = N == 2 ? 0 : rowPairs[y][second / 2];
                        const Colours weights = Pixels<N>::join(kPairs.weights, pair0, pair1);
                        const Colours masks = Pixels<N>::join(kPairs.masks, pair0, pair1);
                        const Colours wideA = widen(a[k]), wideB = widen(b[k]);
                        const Colours mixed = (wideA + (((wideB - wideA) * weights) >> 3)) & masks;
                        const auto bytes = __builtin_convertvector(mixed, typename Pixels<N>::Bytes);
                        if (N == 4 && Wraps && second != px + 2) {
                            std::memcpy(rowOut[y] + static_cast<size_t>(px) * 4, &bytes, 8);
                            std::memcpy(rowOut[y], reinterpret_cast<const uint8_t*>(&bytes) + 8, 8);
                        } else {
                            std::memcpy(rowOut[y] + static_cast<size_t>(px) * 4, &bytes, sizeof bytes);
                        }
                        a[k] += downA[k];
                        b[k] += downB[k];
                    }
                }
            };
            region.template operator()<true>(xBlocks - 1, 0);
            for (uint32_t bx = 1; bx < xBlocks; ++bx) region.template operator()<false>(bx - 1, bx);
        };
        regionRow.template operator()<h / 2, h>(0);
        for (uint32_t j = 1; j < end - begin; ++j) regionRow.template operator()<0, h>(j);
        regionRow.template operator()<0, h / 2>(end - begin);
    }

    const uint8_t* data_;
    uint32_t xBlocks_, yBlocks_;
    bool four_;
    uint32_t blockWidth_, fullWidth_;
    std::vector<uint32_t> twiddledX_, twiddledY_;
};

// Four pixels a vector where the processor has 32-byte vectors (checked once), two otherwise;
// the vector code is the same.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
__attribute__((target("avx2"), flatten)) void decodeChunkWide(const Decoder& decoder, uint32_t begin, uint32_t end,
                                                                ChunkRows& rows, uint8_t* out) {
    decoder.decode<4>(begin, end, rows, out);
}

bool wideVectors() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#else
void decodeChunkWide(const Decoder&, uint32_t, uint32_t, ChunkRows&, uint8_t*) {}
bool wideVectors() { return false; }
#endif

[[gnu::flatten]] void decodeChunk(const Decoder& decoder, uint32_t begin, uint32_t end, ChunkRows& rows, uint8_t* out) {
    if (wideVectors())
        decodeChunkWide(decoder, begin, end, rows, out);
    else
        decoder.decode<2>(begin, end, rows, out);
}

// A level's block grid: at least two blocks each way, so small levels decode a larger picture
// and take its corner.
struct Level {
    Level(uint32_t width, uint32_t height, int bitsPerPixel)
        : four(bitsPerPixel == 4), xBlocks(std::max(width / (four ? 4 : 8), 2u)), yBlocks(std::max(height / 4, 2u)),
          width_(width), height_(height) {}

    uint32_t fullWidth() const { return xBlocks * (four ? 4 : 8); }
    uint32_t fullHeight() const { return yBlocks * 4; }
    bool cropped() const { return fullWidth() != width_ || fullHeight() != height_; }
    // The bytes of this many rows of the grid.
    size_t bytes(uint32_t rows) const { return static_cast<size_t>(fullWidth()) * rows * 4; }

    bool four;
    uint32_t xBlocks, yBlocks;

private:
    uint32_t width_, height_;
};

}  // namespace

bool decodablePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel) {
    return data && width != 0 && height != 0 && (bitsPerPixel == 2 || bitsPerPixel == 4) &&
           pvrtcLevelSize(width, height, bitsPerPixel) <= size;
}

bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel, uint8_t* rgba) {
    if (!rgba || !decodablePVRTC(data, size, width, height, bitsPerPixel)) return false;
    const Level level(width, height, bitsPerPixel);
    std::unique_ptr<uint8_t[]> scratch;
    if (level.cropped()) scratch = std::make_unique_for_overwrite<uint8_t[]>(level.bytes(level.fullHeight()));
    uint8_t* full = level.cropped() ? scratch.get() : rgba;

    const Decoder decoder(data, level.xBlocks, level.yBlocks, level.four);
    ChunkRows rows;
    for (uint32_t begin = 0; begin < level.yBlocks; begin += kRowsPerChunk)
        decodeChunk(decoder, begin, std::min(begin + kRowsPerChunk, level.yBlocks), rows, full + level.bytes(4 * begin));
    if (!level.cropped()) return true;

    // Levels smaller than the block grid take its corner; sizes that are not whole blocks
    // (no valid PVRTC level has one) leave the pixels past the grid transparent black.
    std::fill_n(rgba, static_cast<size_t>(width) * height * 4, uint8_t{0});
    const size_t rowBytes = static_cast<size_t>(std::min(width, level.fullWidth())) * 4;
    for (uint32_t y = 0; y < std::min(height, level.fullHeight()); ++y)
        std::copy_n(&full[level.bytes(y)], rowBytes, &rgba[static_cast<size_t>(y) * width * 4]);
    return true;
}

bool decodePVRTCBands(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                      PVRTCBandSink sink, void* context) {
    if (!sink || !decodablePVRTC(data, size, width, height, bitsPerPixel)) return false;
    const Level level(width, height, bitsPerPixel);
    if (level.cropped()) {
        // Only tiny levels: one band.
        std::vector<uint8_t> rgba;
        decodePVRTC(data, size, width, height, bitsPerPixel, rgba);
        sink(context, 0, height, rgba.data());
        return true;
    }
    const uint32_t bandBlocks = std::min(kRowsPerChunk, level.yBlocks);
    const auto band = std::make_unique_for_overwrite<uint8_t[]>(level.bytes(4 * bandBlocks));
    const Decoder decoder(data, level.xBlocks, level.yBlocks, level.four);
    ChunkRows rows;
    for (uint32_t begin = 0; begin < level.yBlocks; begin += bandBlocks) {
        const uint32_t end = std::min(begin + bandBlocks, level.yBlocks);
        decodeChunk(decoder, begin, end, rows, band.get());
        sink(context, 4 * begin, 4 * (end - begin), band.get());
    }
    return true;
}

bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                 std::vector<uint8_t>& rgba) {
    if (!decodablePVRTC(data, size, width, height, bitsPerPixel)) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    return decodePVRTC(data, size, width, height, bitsPerPixel, rgba.data());
}
