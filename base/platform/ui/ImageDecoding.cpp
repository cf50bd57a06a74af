#include "base/platform/ui/ImageDecoding.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include "base/platform/ui/GraphicsContextImpl.h"

namespace {
bool allowedSize(unsigned long w, unsigned long h) {
    return w > 0 && h > 0 && w <= GraphicsContext::kMaxSide && h <= GraphicsContext::kMaxSide &&
           static_cast<long long>(w) * static_cast<long long>(h) <= GraphicsContext::kMaxPixels;
}

// Straight BGRA rows (as Cairo orders bytes on little-endian machines) into a new
// premultiplied surface.
std::shared_ptr<const ImageBitmap> bitmapFromStraight(int w, int h, const std::function<void(int, uint8_t*)>& row) {
    SurfaceRef s = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(s.get());
    uint8_t* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    std::vector<uint8_t> line(static_cast<size_t>(w) * 4);
    for (int y = 0; y < h; ++y) {
        row(y, line.data());
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &line[4 * x];  // r g b a
            const uint32_t a = p[3];
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return std::make_shared<const ImageBitmap>(ImageBitmap{s, w, h});
}

std::shared_ptr<const ImageBitmap> decodePng(const uint8_t* bytes, size_t length, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, length)) {
        error = image.message;
        return nullptr;
    }
    if (!allowedSize(image.width, image.height)) {
        png_image_free(&image);
        error = "too large";
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        return nullptr;
    }
    const int w = image.width;
    return bitmapFromStraight(w, image.height, [&](int y, uint8_t* out) {
        std::memcpy(out, &pixels[static_cast<size_t>(y) * w * 4], static_cast<size_t>(w) * 4);
    });
}

struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, e->message);
    std::longjmp(e->jump, 1);
}

// A file that ends early decodes as grey in libjpeg; here it is refused.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) jpegFail(info);
}

std::shared_ptr<const ImageBitmap> decodeJpeg(const uint8_t* bytes, size_t length, std::string& error) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = jpegFail;
    err.base.emit_message = jpegMessage;
    // Everything that longjmp may skip is made before the jump point.
    std::vector<uint8_t> pixels;
    jpeg_create_decompress(&info);
    if (setjmp(err.jump)) {
        error = err.message;
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!allowedSize(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        error = "too large";
        return nullptr;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * 4;
    pixels.resize(rowBytes * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &pixels[info.output_scanline * rowBytes];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const int w = info.output_width, h = info.output_height;
    jpeg_destroy_decompress(&info);
    return bitmapFromStraight(w, h, [&](int y, uint8_t* out) { std::memcpy(out, &pixels[y * rowBytes], rowBytes); });
}
}  // namespace

std::shared_ptr<const ImageBitmap> decodeImage(const uint8_t* bytes, size_t length, std::string& error) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes && length >= sizeof kPng && std::memcmp(bytes, kPng, sizeof kPng) == 0) {
        return decodePng(bytes, length, error);
    }
    if (bytes && length >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) {
        return decodeJpeg(bytes, length, error);
    }
    error = "neither PNG nor JPEG";
    return nullptr;
}
