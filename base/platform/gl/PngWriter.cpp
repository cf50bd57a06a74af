#include "base/platform/gl/PngWriter.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/platform/foundation/Log.h"

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live in this frame.
bool writeRows(FILE* file, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A frame goes out while the game waits for it: the fastest deflate writes one in a
    // third of the default's time, for a somewhat larger file.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(std::string_view path, int width, int height, const uint8_t* rgba, bool bottomUp) {
    if (width <= 0 || height <= 0 || !rgba) return false;
    const std::string name(path);
    FILE* file = std::fopen(name.c_str(), "wb");
    if (!file) {
        LOG_DIAG("png: cannot write %s", name.c_str());
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const size_t stride = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        const int source = bottomUp ? height - 1 - y : y;
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba + stride * static_cast<size_t>(source));
    }
    bool written = writeRows(file, width, height, rows.data());
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(name.c_str());
        LOG_DIAG("png: writing %s failed", name.c_str());
    }
    return written;
}
