// Arbitrary bytes as a sound file: opening answers a reader or nothing, and whatever it
// announces, reading gives whole frames of the promised width and stops at the data's end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/platform/audio/AudioFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string error;
    auto file = AudioFile::openBytes(std::string(reinterpret_cast<const char*>(bytes), size), &error);
    if (!file) {
        if (error.empty()) std::abort();
        return 0;
    }
    const AudioFormat& format = file->format();
    if (format.channels <= 0 || format.sampleRate <= 0 || file->frames() < 0) std::abort();
    // Decoders may announce huge lengths: a few chunks show the reading path; skip the rest.
    if (format.channels > 64) return 0;
    std::vector<int16_t> chunk(256 * static_cast<size_t>(format.channels));
    for (int i = 0; i < 4; ++i)
        if (file->readFrames(chunk.data(), 256) > 256) std::abort();
    if (!file->seekFrame(0)) return 0;
    if (file->frames() > (int64_t(1) << 20)) return 0;
    const std::vector<uint8_t> pcm = file->readAllPCM();
    const size_t width = format.bitsPerChannel == 8 ? 1 : 2;
    if (pcm.size() % (width * static_cast<size_t>(format.channels)) != 0) std::abort();
    return 0;
}
