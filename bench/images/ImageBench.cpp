// Loading a 1024 x 1024 RGBA .q7i image from memory against libpng decoding the same pixels
// from a PNG in memory: the .q7i format exists to load without decoding. Ratios from the
// best times of interleaved repetitions (see bench/common/BestTimes.h).

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "base/CoreRender/FileFormats/Texture/CRQ7i.h"
#include "bench/common/BestTimes.h"

namespace {

constexpr int kSize = 1024;

// A picture with smooth gradients and a little noise, as art pictures have.
std::vector<uint8_t> makePixels() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
    std::mt19937 random(11);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            const int noise = static_cast<int>(random() % 8);
            p[0] = static_cast<uint8_t>(x / 4 + noise);
            p[1] = static_cast<uint8_t>(y / 4 + noise);
            p[2] = static_cast<uint8_t>((x + y) / 8);
            p[3] = static_cast<uint8_t>(x < 64 ? x * 4 : 255);
        }
    return rgba;
}

void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> q7iFile(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> file = {2, 0, 0, 0};
    putU32(file, static_cast<uint32_t>(rgba.size()));
    putU32(file, 0);
    putU32(file, 32);
    for (float f : {0.0f, 0.0f, float(kSize), float(kSize)}) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        putU32(file, bits);
    }
    file.insert(file.end(), rgba.begin(), rgba.end());
    for (int i = 0; i < 3; ++i) putU32(file, 0);
    return file;
}

std::vector<uint8_t> pngFile(const std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kSize;
    image.height = kSize;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<uint8_t> png(size);
    png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr);
    png.resize(size);
    return png;
}

const std::vector<uint8_t>& pixels() {
    static const std::vector<uint8_t> rgba = makePixels();
    return rgba;
}

void BM_LoadQ7iRGBA1024(benchmark::State& state) {
    const std::vector<uint8_t> file = q7iFile(pixels());
    for (auto _ : state) {
        CRQ7i image;
        if (!image.loadFromMemory(file.data(), file.size())) state.SkipWithError("the image did not load");
        benchmark::DoNotOptimize(image.pixelData());
    }
}
BENCHMARK(BM_LoadQ7iRGBA1024)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

void BM_ReferenceDecodePngRGBA1024(benchmark::State& state) {
    const std::vector<uint8_t> file = pngFile(pixels());
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) state.SkipWithError("no PNG");
        image.format = PNG_FORMAT_RGBA;
        rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(BM_ReferenceDecodePngRGBA1024)->Unit(benchmark::kMillisecond)->Apply(bench::withMin);

}  // namespace

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::BestTimes& t) {
        std::printf("1024x1024 RGBA: libpng decode / q7i load = %.1fx (goal: at least 20x)\n",
                    t.ratio("BM_ReferenceDecodePngRGBA1024", "BM_LoadQ7iRGBA1024"));
    });
}
