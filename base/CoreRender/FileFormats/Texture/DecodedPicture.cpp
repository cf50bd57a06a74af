#include "base/CoreRender/FileFormats/Texture/DecodedPicture.h"

#include <png.h>

#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"

bool decodePictureFile(std::string_view path, DecodedPicture& picture) {
    picture = DecodedPicture{};
    Ref<Data> file = path.empty() ? Ref<Data>() : Files::readFile(path);
    if (!file || file->length() == 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file->bytes(), file->length())) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxPictureSide || image.height > kMaxPictureSide) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;
        for (int k = 0; k < 3; ++k) rgba[i + k] = static_cast<uint8_t>((rgba[i + k] * alpha + 127) / 255);
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(rgba);
    return true;
}
