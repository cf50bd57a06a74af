// Positional sound on OpenAL Soft's null driver: buffers loaded once per key from the
// content server (through the manifest, as the game names them by file), the channel pool
// and its one-shot plays, and the files it refuses.
#include <gtest/gtest.h>

#include "base/platform/audio/AudioFocus.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Audio/AudioFixture.h"
#include "vannic/framework/Audio/SoundController.h"

namespace {

class SoundControllerTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        controller_ = SoundController::create();
        ASSERT_TRUE(controller_);
    }
    void TearDown() override {
        settle();
        controller_ = nullptr;
        AudioTest::TearDown();
    }
    // The files, listed in a manifest the content layer has loaded.
    void manifestFor(const std::vector<std::string>& files) {
        std::vector<Row> rows;
        for (const std::string& f : files) rows.push_back({f, "caf", server().url("/sounds/" + f), "", 0});
        manifest_ = makeManifestBytes(rows);
        server().setHandler([this](const FixtureServer::Request& request, httplib::Response& response) {
            {
                std::lock_guard<std::mutex> lock(requestsMutex_);
                ++requests_[request.path];
            }
            const std::string bytes = request.path == "/manifest.sqlite" ? manifest_ : read(sounds_ / request.path.substr(request.path.rfind('/') + 1));
            if (bytes.empty()) response.status = 404;
            else response.set_content(bytes, "application/octet-stream");
        });
        constants_->setManifestUrl(String(server().url("/manifest.sqlite")));
        downloads().loadMasterManifestFromUrl(constants_->manifestUrl());
        ASSERT_TRUE(runUntil([&] { return downloads().masterManifest() && downloads().masterManifest()->isDatabaseReady(); }, 10));
    }
    void load(const char* key) {
        controller_->loadSound(key);
        ASSERT_TRUE(waitUntil([&] { return controller_->hasBuffer(key); }, 10)) << key;
    }
    size_t playingChannels() const {
        size_t n = 0;
        for (const Ref<SoundChannel>& c : controller_->channels()) n += c->state() == AL_PLAYING;
        return n;
    }

    Ref<SoundController> controller_;
    std::string manifest_;
};

TEST_F(SoundControllerTest, ErrorCodesHaveTheirNames) {
    const std::pair<ALenum, const char*> names[] = {
        {0, "AL_NO_ERROR"},           {0xA001, "AL_INVALID_NAME"},      {0xA002, "AL_INVALID_ENUM"},
        {0xA003, "AL_INVALID_VALUE"}, {0xA004, "AL_INVALID_OPERATION"}, {0xA005, "AL_OUT_OF_MEMORY"},
        {0xA006, "No such error code"}, {-1, "No such error code"},
    };
    for (const auto& [code, name] : names) EXPECT_EQ(SoundController::stringForError(code), std::string_view(name)) << code;
}

TEST_F(SoundControllerTest, AtLeastOneChannelMayExist) {
    EXPECT_EQ(controller_->maxConcurrentSounds(), 32);
    EXPECT_EQ(controller_->defaultMaxDistance(), 100.0f);
    for (auto [given, kept] : {std::pair{0, 1}, {-5, 1}, {7, 7}}) {
        controller_->setMaxConcurrentSounds(given);
        EXPECT_EQ(controller_->maxConcurrentSounds(), kept) << given;
    }
}

TEST_F(SoundControllerTest, AKeyWithoutExtensionIsItsCafFileAndTheFirstPlayOnlyStartsTheLoad) {
    serveTone("key.caf", 0.5);
    serveTone("other.wav", 0.5, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    manifestFor({"key.caf", "other.wav"});
    controller_->setSoundEnabled(true);
    controller_->playSoundWithFile("key");
    EXPECT_EQ(playingChannels(), 0u);
    EXPECT_FALSE(controller_->channels().front()->reserved()) << "handed back";
    ASSERT_TRUE(waitUntil([&] { return controller_->hasBuffer("key"); }, 10));
    EXPECT_FALSE(controller_->isDownloading("key"));
    load("other.wav");
    EXPECT_EQ(requestsFor("/sounds/key.caf"), 1);
    EXPECT_EQ(requestsFor("/sounds/other.wav"), 1);

    controller_->playSoundWithFile("key");
    EXPECT_EQ(playingChannels(), 1u);
    EXPECT_TRUE(controller_->isOneShot(controller_->channels().front().get()));

    controller_->setSoundEnabled(false);
    controller_->playSoundWithFile("other.wav");
    EXPECT_EQ(playingChannels(), 1u) << "sounds already playing go on";
}

TEST_F(SoundControllerTest, OnlyEightAndSixteenBitMonoBecomeBuffersAndARefusedFileIsNotAskedForAgain) {
    // file, format, channels -> buffered, bits, log lines
    struct Case { const char* file; int format; int channels; bool buffered; int bits; size_t logged; } cases[] = {
        {"plain.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 1, true, 16, 0},
        {"signed8.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, true, 8, 0},
        {"deep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, false, 0, 1},
        {"wide.caf", SF_FORMAT_CAF | SF_FORMAT_PCM_16, 2, false, 0, 1},
    };
    std::vector<std::string> files;
    for (const Case& c : cases) {
        serveTone(c.file, 0.2, c.format, c.channels);
        files.push_back(c.file);
    }
    manifestFor(files);
    for (const Case& c : cases) {
        LogCapture log;
        controller_->loadSound(c.file);
        ASSERT_TRUE(waitUntil([&] { return requestsFor(std::string("/sounds/") + c.file) == 1 && (c.buffered ? controller_->hasBuffer(c.file) : log.count() > 0); }, 10)) << c.file;
        settle();
        EXPECT_EQ(controller_->hasBuffer(c.file), c.buffered) << c.file;
        EXPECT_EQ(controller_->isDownloading(c.file), !c.buffered) << c.file;
        EXPECT_EQ(log.count(), c.logged) << c.file;
        controller_->loadSound(c.file);
        settle();
        EXPECT_EQ(requestsFor(std::string("/sounds/") + c.file), 1) << c.file;
        if (!c.buffered) continue;
        ALint bits = 0;
        alGetBufferi(controller_->bufferForFile(c.file), AL_BITS, &bits);
        EXPECT_EQ(bits, c.bits) << c.file;
    }
}

TEST_F(SoundControllerTest, TheThirtyThirdOneShotTakesOverAOneShotChannelButNeverACallersOne) {
    serveTone("long.caf", 5);
    manifestFor({"long.caf"});
    load("long.caf");
    controller_->setSoundEnabled(true);
    for (int i = 0; i < 33; ++i) controller_->playSoundWithFile("long.caf");
    EXPECT_EQ(controller_->channels().size(), 32u);
    EXPECT_EQ(playingChannels(), 32u);

    Ref<SoundController> held = SoundController::create();
    ASSERT_TRUE(held);
    std::swap(held, controller_);
    held = nullptr;  // the first controller and its 32 sounds go
    load("long.caf");
    controller_->setSoundEnabled(true);
    std::vector<Ref<SoundChannel>> mine;
    for (int i = 0; i < 32; ++i) mine.push_back(controller_->requestChannel());
    EXPECT_FALSE(controller_->requestChannel());
    controller_->playSoundWithFile("long.caf");
    EXPECT_EQ(playingChannels(), 0u);
    controller_->relinquishChannel(mine.back().get());
    EXPECT_EQ(controller_->requestChannel(), mine.back());
}

TEST_F(SoundControllerTest, PercentCompleteCountsSamplesOfTheBuffer) {
    serveTone("two.caf", 2);  // 44,100 16-bit mono samples: 88,200 bytes
    manifestFor({"two.caf"});
    load("two.caf");
    Ref<SoundChannel> channel = controller_->requestChannel();
    ASSERT_TRUE(channel->loadSoundFile("two.caf"));
    ALint size = 0;
    alGetBufferi(channel->buffer(), AL_SIZE, &size);
    ASSERT_EQ(size, 88200);
    channel->play();
    channel->pause();
    alSourcei(channel->source(), AL_SAMPLE_OFFSET, 22050);
    EXPECT_FLOAT_EQ(channel->percentComplete(), 50.0f);

    ALint looping = -1;
    for (bool on : {true, false}) {
        channel->setLooping(on);
        alGetSourcei(channel->source(), AL_LOOPING, &looping);
        EXPECT_EQ(looping, on ? AL_TRUE : AL_FALSE);
    }
}

class StopListener : public Object, public SoundChannelDelegate {
public:
    void soundDidStop(SoundChannel*) override { ++told; }
    int told = 0;
};

TEST_F(SoundControllerTest, AnEndedSoundTellsEachDelegateOnceAndHandsItsOneShotChannelBack) {
    serveTone("blip.caf", 0.05);
    manifestFor({"blip.caf"});
    load("blip.caf");
    Ref<SoundChannel> channel = controller_->requestChannel();
    ASSERT_TRUE(channel->loadSoundFile("blip.caf"));
    Ref<StopListener> listener = make<StopListener>();
    channel->addDelegate(listener.get());
    channel->addDelegate(listener.get());
    channel->play();
    controller_->setSoundEnabled(true);
    controller_->playSoundWithFile("blip.caf");
    ASSERT_EQ(controller_->channels().size(), 2u);
    Ref<SoundChannel> oneShot = controller_->channels()[1];
    EXPECT_TRUE(oneShot->reserved());
    ASSERT_TRUE(waitUntil([&] {
        controller_->updateWithTimeElapsed(0.016);
        return !channel->isPlaying() && !oneShot->isPlaying();
    }));
    EXPECT_EQ(listener->told, 1);
    EXPECT_TRUE(channel->reserved()) << "the caller's stays the caller's";
    EXPECT_FALSE(oneShot->reserved());
    EXPECT_FALSE(controller_->isOneShot(oneShot.get()));
}

TEST_F(SoundControllerTest, GarbageCollectionKeepsTheBuffersChannelsHold) {
    serveTone("kept.caf", 0.2);
    serveTone("dropped.caf", 0.2);
    manifestFor({"kept.caf", "dropped.caf"});
    load("kept.caf");
    load("dropped.caf");
    Ref<SoundChannel> channel = controller_->requestChannel();
    ASSERT_TRUE(channel->loadSoundFile("kept.caf"));
    controller_->relinquishChannel(channel.get());  // free, but its source still holds the buffer
    controller_->garbageCollect();
    EXPECT_TRUE(controller_->hasBuffer("kept.caf"));
    EXPECT_FALSE(controller_->hasBuffer("dropped.caf"));
    EXPECT_EQ(alIsBuffer(channel->buffer()), AL_TRUE);
}

TEST_F(SoundControllerTest, AnInterruptionTakesTheContextAwayAndItsEndGivesItBack) {
    AudioFocus& focus = AudioFocus::shared();
    focus.interruption(true);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(focus.isActive());
    focus.interruption(false);
    EXPECT_EQ(alcGetCurrentContext(), controller_->context());
    EXPECT_TRUE(focus.isActive());
}

}  // namespace
