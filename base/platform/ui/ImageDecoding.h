#pragma once
// PNG and JPEG readers for images: outside data, read within bounds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct ImageBitmap;

// The decoded pixels, or nil with the reason in error (truncated, corrupt, unknown kind,
// too large).
std::shared_ptr<const ImageBitmap> decodeImage(const uint8_t* bytes, size_t length, std::string& error);
