#pragma once
// PVRTC 1 in software, for GL drivers without the compressed format: one level of 2 or 4
// bits a pixel decoded to RGBA8888.

#include <cstddef>
#include <cstdint>
#include <vector>

// False when the data is shorter than the level needs (pvrtcLevelSize in PVRFile.h), the
// size is 0 or the bits a pixel are neither 2 nor 4.
bool decodablePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel);

// Rows in the data's own order, into width * height * 4 bytes at rgba. False, writing
// nothing, when the level is not decodable.
bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel, uint8_t* rgba);

// The same into rgba, resized to the level.
bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                 std::vector<uint8_t>& rgba);
