#pragma once
// PVRTC 1 in software, for GL drivers without the compressed format: one level of 2 or 4
// bits a pixel decoded to RGBA8888.

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The same a band of rows at a time, top to bottom, each handed to sink(context, first row,
// row count, pixels) while it is still in the cache: an upload copies it on without the whole
// level going to memory and back. The pixels last until the next band. False, calling
// nothing, when the level is not decodable.
using PVRTCBandSink = void (*)(void* context, uint32_t firstRow, uint32_t rowCount, const uint8_t* rgba);
bool decodePVRTCBands(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel,
                      PVRTCBandSink sink, void* context);

// With a callable sink(first row, row count, pixels).
template <typename Sink>
bool decodePVRTCBands(const uint8_t* data, size_t size, uint32_t width, uint32_t height, int bitsPerPixel, Sink& sink) {
    return decodePVRTCBands(
        data, size, width, height, bitsPerPixel,
        [](void* context, uint32_t firstRow, uint32_t rowCount, const uint8_t* rgba) {
            (*static_cast<Sink*>(context))(firstRow, rowCount, rgba);
        },
        const_cast<void*>(static_cast<const void*>(std::addressof(sink))));
}
