// Every picture the client's bundle and the sample world's content ship shows something: a
// file of one colour (every pixel alike, clear pixels counting as one) is a stand-in a player
// sees as a flat square. Read with libpng and libjpeg, and the board's textures (.q7i) with the
// render core's reader; a texture that is one colour by what it is for is listed with why.

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "tests/census/PictureLookup.h"

namespace {

namespace fs = std::filesystem;

// Textures that are one colour because the drawing tints or fades them, and why.
const std::map<std::string, std::string> kOneColourByDesign = {
    {"grayness.q7i", "the widget dialogs' dimming layer: black, faded by the layer's alpha"},
    {"yellow.q7i", "the board's marker colour: the thin frame round an expansion being built and the status signs"},
};

// The pixels as straight RGBA, rows from the top; nothing when the file cannot be read.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

std::optional<Pixels> readPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Pixels out{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

std::optional<Pixels> readJpeg(const fs::path& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = [](j_common_ptr common) { std::longjmp(reinterpret_cast<JpegFailure*>(common->err)->jump, 1); };
    Pixels out;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    std::vector<uint8_t> row(static_cast<size_t>(out.width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < out.width; ++x) out.rgba.insert(out.rgba.end(), {row[x * 3], row[x * 3 + 1], row[x * 3 + 2], 255});
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return out;
}

std::optional<Pixels> readQ7i(const fs::path& path) {
    CRQ7i image;
    if (!image.loadFile(path.string(), CRQ7i::InvalidMask::Ignored) || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    Pixels out{image.width(), image.height(), {}};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const Color c = image.getPixel(x, y);
            out.rgba.insert(out.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return out;
}

std::optional<Pixels> readPicture(const fs::path& path) {
    const std::string ending = path.extension().string();
    if (ending == ".png") return readPng(path);
    if (ending == ".jpg" || ending == ".jpeg") return readJpeg(path);
    return readQ7i(path);
}

// Whether every pixel shows the same: one colour, or clear throughout.
bool oneColour(const Pixels& p) {
    auto look = [&](size_t i) {
        const uint8_t* px = &p.rgba[i * 4];
        return px[3] == 0 ? uint32_t{0} : (uint32_t{px[0]} << 24 | uint32_t{px[1]} << 16 | uint32_t{px[2]} << 8 | px[3]);
    };
    const size_t count = p.rgba.size() / 4;
    for (size_t i = 1; i < count; ++i)
        if (look(i) != look(0)) return false;
    return true;
}

bool isPicture(const fs::path& path) {
    const std::string e = path.extension().string();
    return e == ".png" || e == ".jpg" || e == ".jpeg" || e == ".q7i";
}

TEST(PictureColours, EveryShippedPictureShowsMoreThanOneColour) {
    ASSERT_TRUE(fs::is_directory(kPictureBundle)) << kPictureBundle;
    ASSERT_TRUE(fs::is_directory(kPictureContent)) << kPictureContent;
    std::ostringstream flat, unread;
    size_t pictures = 0;
    std::set<std::string> byDesignSeen;
    for (const fs::path& folder : {kPictureBundle, kPictureContent})
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !isPicture(entry.path())) continue;
            ++pictures;
            const std::optional<Pixels> pixels = readPicture(entry.path());
            if (!pixels || pixels->rgba.empty()) {
                unread << "  " << entry.path().string() << '\n';
                continue;
            }
            if (!oneColour(*pixels)) continue;
            const std::string name = entry.path().filename().string();
            if (kOneColourByDesign.count(name)) {
                byDesignSeen.insert(name);
                continue;
            }
            flat << "  " << entry.path().string() << '\n';
        }
    EXPECT_GT(pictures, 100u) << "too few pictures found: the bundle or the content is not where the census looks";
    EXPECT_TRUE(flat.str().empty()) << "pictures of one colour, which show a player a flat square; draw them with the art tools:\n"
                                    << flat.str();
    EXPECT_TRUE(unread.str().empty()) << "pictures the census cannot read:\n" << unread.str();
    for (const auto& [name, why] : kOneColourByDesign)
        EXPECT_TRUE(byDesignSeen.count(name)) << name << " is no longer shipped as one colour: remove its line (" << why << ")";
}

TEST(PictureColours, OneColourIsToldFromAFewPixelsThatDiffer) {
    // Clear pixels count alike whatever colour they keep; one pixel apart is enough.
    const Pixels clear{2, 1, {10, 20, 30, 0, 99, 0, 0, 0}};
    const Pixels solid{2, 1, {200, 40, 40, 255, 200, 40, 40, 255}};
    const Pixels dot{3, 1, {200, 40, 40, 255, 200, 40, 40, 255, 200, 40, 41, 255}};
    const Pixels rim{2, 1, {200, 40, 40, 255, 200, 40, 40, 0}};
    EXPECT_TRUE(oneColour(clear));
    EXPECT_TRUE(oneColour(solid));
    EXPECT_FALSE(oneColour(dot));
    EXPECT_FALSE(oneColour(rim));
}

}  // namespace
