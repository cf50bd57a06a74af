#pragma once
// Sound fixtures for audio tests: sine tones written with libsndfile's own writer, and the
// output of OpenAL Soft's wave driver read back. A test program whose tests listen to the
// output calls captureAudioOutput() before OpenAL is first used (from a static
// initializer): the driver then writes mono 16-bit 22,050 Hz into a file of the process's
// own, rewritten each time the device opens, complete once it closes.

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/platform/foundation/Files.h"

// frames of a sine of the frequency at the amplitude (0-1), as 16-bit (or the format's) PCM.
inline bool writeTone(const std::string& path, int format, double seconds, double frequency, double amplitude,
                      int rate = 22050, int channels = 1) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    const auto frames = static_cast<size_t>(seconds * rate);
    std::vector<double> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate);
    // Without this libsndfile would scale doubles as it likes for integer files.
    sf_command(file, SFC_SET_NORM_DOUBLE, nullptr, SF_TRUE);
    const bool ok = sf_writef_double(file, samples.data(), static_cast<sf_count_t>(frames)) == static_cast<sf_count_t>(frames);
    sf_close(file);
    return ok;
}

// The wave file the driver writes for this process.
inline std::string audioOutputPath() { return Files::join(Files::temporaryDirectory(), "lumora-audio-" + std::to_string(::getpid()) + ".wav").str(); }

inline std::string audioConfigPath() { return Files::join(Files::temporaryDirectory(), "lumora-audio-" + std::to_string(::getpid()) + ".conf").str(); }

inline void captureAudioOutput() {
    const std::string conf = audioConfigPath();
    std::atexit([] {
        std::remove(audioConfigPath().c_str());
        std::remove(audioOutputPath().c_str());
    });
    std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile="
                        << audioOutputPath() << "\n";
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
}

// The samples of a 16-bit mono wave file, -1 to 1; the data run to the end of the file, so a
// file whose device is still open reads as far as it was written.
inline std::vector<float> readWaveSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t data = bytes.find("data");
    std::vector<float> out;
    if (data == std::string::npos) return out;
    for (size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        out.push_back(static_cast<float>(v) / 32768.0f);
    }
    return out;
}

inline float peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Amplitude of a sine of the frequency within samples [from, from + count) (Goertzel).
inline double toneAmplitude(const std::vector<float>& samples, size_t from, size_t count, double frequency, int rate = 22050) {
    if (from >= samples.size()) return 0;
    count = std::min(count, samples.size() - from);
    const double w = 2 * M_PI * frequency / rate;
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < count; ++i) {
        const double s0 = samples[from + i] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return count ? 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(count) : 0;
}

// How many separate stretches of the output hold the tone (windows of 20 ms).
inline int toneStretches(const std::vector<float>& samples, double frequency, double threshold) {
    const size_t window = 441;
    int stretches = 0;
    bool inside = false;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        const bool heard = toneAmplitude(samples, at, window, frequency) > threshold;
        if (heard && !inside) ++stretches;
        inside = heard;
    }
    return stretches;
}
