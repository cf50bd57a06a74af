#pragma once
// A sound file read through libsndfile (WAV, CAF, AIFF, Ogg, FLAC, MP3). PCM comes out as
// 8-bit unsigned or 16-bit native-endian samples, the two forms OpenAL takes; compressed
// files decode to 16-bit. One reader per file; not shared between threads.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct AudioFormat {
    double sampleRate = 0;
    int channels = 0;
    // Width of a stored sample; 0 for compressed data, which has none.
    int bitsPerChannel = 0;
};

class AudioFile {
public:
    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    // nullptr when the file is missing or not a sound libsndfile can decode; `error` says why.
    static std::unique_ptr<AudioFile> open(const std::string& path, std::string* error = nullptr);
    // The same over bytes in memory, which the reader keeps.
    static std::unique_ptr<AudioFile> openBytes(std::string bytes, std::string* error = nullptr);

    const AudioFormat& format() const { return format_; }
    // Frames the header announces; reading may find fewer.
    int64_t frames() const { return frames_; }
    double duration() const;
    // Bytes of audio data at the stored width (compressed data counts as 16-bit).
    int64_t sizeOfAudio() const;

    // Every remaining frame: 8-bit files as unsigned bytes (signed ones shifted by 128),
    // everything else as 16-bit samples. Stops where the data ends, whatever the header said.
    std::vector<uint8_t> readAllPCM();
    // Up to `frames` interleaved 16-bit frames; the count read, 0 at the end.
    size_t readFrames(int16_t* out, size_t frames);
    bool seekFrame(int64_t frame);

    struct Impl;  // libsndfile's handle

private:
    explicit AudioFile(std::unique_ptr<Impl> impl);
    static std::unique_ptr<AudioFile> finishOpen(std::unique_ptr<Impl> impl, std::string* error);

    std::unique_ptr<Impl> impl_;
    AudioFormat format_;
    int64_t frames_ = 0;
};
