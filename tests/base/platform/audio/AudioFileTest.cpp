// Sound files through libsndfile: the stored width of each kind, PCM in the forms OpenAL
// takes, and files that lie about their length or are not sound at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/platform/audio/AudioFile.h"
#include "tests/test_support/AudioTones.h"
#include "tests/test_support/TempDirectory.h"

namespace {

class AudioFileTest : public ::testing::Test {
protected:
    std::string tone(const char* name, int format, double seconds = 0.1, int rate = 22050, int channels = 1) {
        const std::string path = temp_ / name;
        EXPECT_TRUE(writeTone(path, format, seconds, 441, 0.5, rate, channels)) << name;
        return path;
    }
    TempDirectory temp_;
};

TEST_F(AudioFileTest, EachKindReportsItsRateChannelsAndStoredWidth) {
    struct Case { const char* name; int format; int bits; int channels; int rate; } cases[] = {
        {"a.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 16, 1, 22050},
        {"b.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 8, 1, 11025},
        {"c.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 8, 2, 22050},
        {"d.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 24, 1, 44100},
        {"e.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0, 2, 22050},  // compressed: no stored width
        {"f.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 16, 1, 22050},
    };
    for (const Case& c : cases) {
        std::string error;
        auto file = AudioFile::open(tone(c.name, c.format, 0.1, c.rate, c.channels), &error);
        ASSERT_TRUE(file) << c.name << ": " << error;
        EXPECT_EQ(file->format().bitsPerChannel, c.bits) << c.name;
        EXPECT_EQ(file->format().channels, c.channels) << c.name;
        EXPECT_EQ(file->format().sampleRate, c.rate) << c.name;
        EXPECT_EQ(file->frames(), c.rate / 10) << c.name;
        EXPECT_EQ(file->sizeOfAudio(), file->frames() * c.channels * (c.bits ? c.bits : 16) / 8) << c.name;
    }
}

TEST_F(AudioFileTest, EightBitSamplesComeOutUnsignedWhicheverWayTheFileStoresThem) {
    // WAV keeps 8-bit data unsigned, AIFF signed: OpenAL takes unsigned only.
    for (int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, SF_FORMAT_AIFF | SF_FORMAT_PCM_S8}) {
        // An even count: AIFF pads an odd chunk with a byte that would read as one more frame.
        auto file = AudioFile::open(tone("eight", format, 0.2));
        ASSERT_TRUE(file);
        const std::vector<uint8_t> pcm = file->readAllPCM();
        ASSERT_EQ(pcm.size(), 4410u);
        EXPECT_EQ(pcm[0], 128);  // sin 0: the middle
        // A quarter period of 441 Hz at 22,050 Hz is 12.5 frames: near the top, 128 + 0.5 * 128.
        EXPECT_NEAR(pcm[12], 192, 2);
        EXPECT_NEAR(pcm[37], 64, 2);
    }
}

TEST_F(AudioFileTest, SixteenBitSamplesAreTheWrittenOnesInTheMachinesOrder) {
    auto file = AudioFile::open(tone("big-endian.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG));
    ASSERT_TRUE(file);
    const std::vector<uint8_t> pcm = file->readAllPCM();
    ASSERT_EQ(pcm.size(), 2205u * 2);
    const auto* samples = reinterpret_cast<const int16_t*>(pcm.data());
    for (size_t i : {0u, 12u, 25u, 37u, 100u})
        EXPECT_NEAR(samples[i], 0.5 * 32767 * std::sin(2 * M_PI * 441 * static_cast<double>(i) / 22050), 1.5) << i;
}

TEST_F(AudioFileTest, AHeaderThatOverstatesItsDataIsReadOnlyAsFarAsTheDataGoes) {
    const std::string path = tone("cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 400);  // 200 frames gone
    auto file = AudioFile::open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->readAllPCM().size(), (2205u - 200u) * 2);
}

TEST_F(AudioFileTest, WhatIsNoSoundDoesNotOpenAndSaysWhy) {
    std::ofstream(temp_ / "text.caf") << "caff but not really";
    std::string error;
    EXPECT_FALSE(AudioFile::open(temp_ / "missing.caf", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(AudioFile::open(temp_ / "text.caf", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(AudioFile::openBytes(std::string(), &error));
}

TEST_F(AudioFileTest, BytesInMemoryReadAsTheFileDoes) {
    const std::string path = tone("mem.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fromMemory = AudioFile::openBytes(bytes);
    auto fromDisk = AudioFile::open(path);
    ASSERT_TRUE(fromMemory && fromDisk);
    EXPECT_EQ(fromMemory->readAllPCM(), fromDisk->readAllPCM());
    // And again from the start.
    ASSERT_TRUE(fromMemory->seekFrame(0));
    int16_t first[4];
    EXPECT_EQ(fromMemory->readFrames(first, 4), 4u);
    EXPECT_EQ(first[0], 0);
}

}  // namespace
