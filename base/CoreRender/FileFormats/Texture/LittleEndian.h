#pragma once
// Little-endian fields of the texture files, read byte by byte (no struct copies, no
// alignment assumptions).

#include <cstdint>
#include <cstring>

inline uint32_t readLittleU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

inline int32_t readLittleI32(const uint8_t* p) { return static_cast<int32_t>(readLittleU32(p)); }

inline float readLittleF32(const uint8_t* p) {
    const uint32_t bits = readLittleU32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
