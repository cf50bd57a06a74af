#pragma once
// Writes RGBA pictures as PNG files (libpng), so a person can look at what was drawn.

#include <cstdint>
#include <string_view>

// rgba holds width x height pixels of 4 bytes; bottomUp says the first row is the bottom
// one (as GL reads back). False when the file cannot be written; nothing is left then.
bool writePng(std::string_view path, int width, int height, const uint8_t* rgba, bool bottomUp);
