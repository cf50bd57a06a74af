#include "base/platform/audio/AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

struct AudioFile::Impl {
    SNDFILE* file = nullptr;
    SF_INFO info{};
    // Memory reader state.
    std::string bytes;
    sf_count_t position = 0;

    ~Impl() {
        if (file) sf_close(file);
    }
};

namespace {
sf_count_t memLength(void* user) { return static_cast<sf_count_t>(static_cast<AudioFile::Impl*>(user)->bytes.size()); }

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<AudioFile::Impl*>(user);
    const sf_count_t size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? size : 0;
    const sf_count_t target = base + offset;
    if (target < 0 || target > size) return -1;
    m->position = target;
    return target;
}

sf_count_t memRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<AudioFile::Impl*>(user);
    const sf_count_t size = static_cast<sf_count_t>(m->bytes.size());
    const sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - m->position));
    if (n > 0) std::memcpy(ptr, m->bytes.data() + m->position, static_cast<size_t>(n));
    m->position += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t memTell(void* user) { return static_cast<AudioFile::Impl*>(user)->position; }

int bitsOf(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: return 8;
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_ALAC_16: return 16;
        case SF_FORMAT_ALAC_20: return 20;
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_ALAC_24: return 24;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_ALAC_32: return 32;
        case SF_FORMAT_DOUBLE: return 64;
        default: return 0;
    }
}
}  // namespace

AudioFile::AudioFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioFile::~AudioFile() = default;

std::unique_ptr<AudioFile> AudioFile::open(const std::string& path, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->file = sf_open(path.c_str(), SFM_READ, &impl->info);
    if (!impl->file) {
        if (error) *error = sf_strerror(nullptr);
        return nullptr;
    }
    return finishOpen(std::move(impl), error);
}

std::unique_ptr<AudioFile> AudioFile::openBytes(std::string bytes, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    static SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
    impl->file = sf_open_virtual(&io, SFM_READ, &impl->info, impl.get());
    if (!impl->file) {
        if (error) *error = sf_strerror(nullptr);
        return nullptr;
    }
    return finishOpen(std::move(impl), error);
}

std::unique_ptr<AudioFile> AudioFile::finishOpen(std::unique_ptr<Impl> impl, std::string* error) {
    const SF_INFO& info = impl->info;
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        if (error) *error = "no audio stream";
        return nullptr;
    }
    std::unique_ptr<AudioFile> file(new AudioFile(std::move(impl)));
    file->format_.sampleRate = info.samplerate;
    file->format_.channels = info.channels;
    file->format_.bitsPerChannel = bitsOf(info.format);
    // Some readers report an unknown length as the largest count.
    file->frames_ = info.frames == SF_COUNT_MAX ? 0 : info.frames;
    return file;
}

double AudioFile::duration() const { return static_cast<double>(frames_) / format_.sampleRate; }

int64_t AudioFile::sizeOfAudio() const {
    const int bits = format_.bitsPerChannel ? format_.bitsPerChannel : 16;
    return frames_ * format_.channels * (bits / 8);
}

size_t AudioFile::readFrames(int16_t* out, size_t frames) {
    const sf_count_t n = sf_readf_short(impl_->file, out, static_cast<sf_count_t>(frames));
    return n > 0 ? static_cast<size_t>(n) : 0;
}

std::vector<uint8_t> AudioFile::readAllPCM() {
    const size_t channels = static_cast<size_t>(format_.channels);
    std::vector<int16_t> samples;
    std::vector<int16_t> chunk(4096 * channels);
    // The header's length is only a hint: a damaged file may announce more than it holds.
    while (size_t n = readFrames(chunk.data(), 4096)) samples.insert(samples.end(), chunk.begin(), chunk.begin() + n * channels);
    std::vector<uint8_t> out;
    if (format_.bitsPerChannel == 8) {
        // libsndfile widens 8-bit samples by 8 bits; OpenAL wants them unsigned.
        out.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) out[i] = static_cast<uint8_t>((samples[i] >> 8) + 128);
    } else {
        out.resize(samples.size() * sizeof(int16_t));
        if (!out.empty()) std::memcpy(out.data(), samples.data(), out.size());
    }
    return out;
}

bool AudioFile::seekFrame(int64_t frame) { return sf_seek(impl_->file, frame, SEEK_SET) == frame; }
