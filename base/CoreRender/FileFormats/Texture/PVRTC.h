#pragma once
// PVRTC 1 in software, for GL drivers without the compressed format: one level of 2 or 4
// bits a pixel decoded to RGBA8888.

#include <cstddef>
#include <cstdint>
#include <vector>

// Rows in the data's own order. False when the data is shorter than the level needs
// (pvrtcLevelSize in PVRFile.h) or the size is 0.
bool decodePVRTC(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                 std::vector<uint8_t>& rgba);
