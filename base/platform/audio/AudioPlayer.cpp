#include "base/platform/audio/AudioPlayer.h"

#include <AL/al.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <thread>

#include "base/platform/audio/AudioDevice.h"
#include "base/platform/foundation/Log.h"

namespace {
constexpr size_t kChunkFrames = 8192;
constexpr int kBufferCount = 3;
constexpr auto kFeedInterval = std::chrono::milliseconds(10);
}  // namespace

// The device, the players' context and the feeder thread, shared by every player alive.
struct AudioPlayer::Engine {
    std::shared_ptr<AudioDevice> device;
    ALCcontext* context = nullptr;
    std::mutex playersMutex;  // taken before any player's own lock
    std::vector<AudioPlayer*> playing;
    std::mutex wakeMutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread feeder;

    static std::shared_ptr<Engine> shared() {
        static std::mutex m;
        static std::weak_ptr<Engine> current;
        std::lock_guard<std::mutex> lock(m);
        if (std::shared_ptr<Engine> e = current.lock()) return e;
        std::shared_ptr<AudioDevice> device = AudioDevice::shared();
        if (!device) return nullptr;
        auto e = std::make_shared<Engine>();
        e->device = device;
        e->context = device->createContext();
        if (!e->context) return nullptr;
        e->feeder = std::thread([raw = e.get()] { raw->run(); });
        current = e;
        // OpenAL tears itself down when the process exits, before anything still holding
        // players would let go of them: the feeder must be quiet by then.
        static const bool haltAtExit = [] {
            std::atexit([] {
                std::lock_guard<std::mutex> lock(m);
                if (std::shared_ptr<Engine> live = current.lock()) live->halt();
            });
            return true;
        }();
        (void)haltAtExit;
        return e;
    }

    void halt() {
        {
            std::lock_guard<std::mutex> lock(wakeMutex);
            stopping = true;
        }
        wake.notify_all();
        if (feeder.joinable()) feeder.join();
    }

    ~Engine() {
        halt();
        if (context) alcDestroyContext(context);
    }

    void run() {
        AudioDevice::ThreadContext current(context);
        std::unique_lock<std::mutex> lock(wakeMutex);
        while (!stopping) {
            wake.wait_for(lock, kFeedInterval);
            if (stopping) break;
            lock.unlock();
            {
                std::lock_guard<std::mutex> players(playersMutex);
                for (AudioPlayer* p : playing) p->feed();
                // Players that ended leave the list.
                playing.erase(std::remove_if(playing.begin(), playing.end(), [](AudioPlayer* p) { return !p->isPlaying(); }), playing.end());
            }
            lock.lock();
        }
    }

    void add(AudioPlayer* player) {
        std::lock_guard<std::mutex> lock(playersMutex);
        if (std::find(playing.begin(), playing.end(), player) == playing.end()) playing.push_back(player);
    }
    void remove(AudioPlayer* player) {
        std::lock_guard<std::mutex> lock(playersMutex);
        playing.erase(std::remove(playing.begin(), playing.end(), player), playing.end());
    }
};

std::shared_ptr<AudioPlayer> AudioPlayer::open(const std::string& path) {
    std::shared_ptr<Engine> engine = Engine::shared();
    if (!engine) return nullptr;
    std::string error;
    std::unique_ptr<AudioFile> file = AudioFile::open(path, &error);
    if (!file) {
        LOG_DIAG("Cannot play the sound %s: %s", path, error);
        return nullptr;
    }
    if (file->frames() == 0 || file->format().channels > 2) {
        LOG_DIAG("Cannot play the sound %s: %s", path, file->frames() == 0 ? "it holds no sound" : "more than two channels");
        return nullptr;
    }
    return std::shared_ptr<AudioPlayer>(new AudioPlayer(std::move(engine), std::move(file), path));
}

AudioPlayer::AudioPlayer(std::shared_ptr<Engine> engine, std::unique_ptr<AudioFile> file, std::string path)
    : engine_(std::move(engine)), file_(std::move(file)), path_(std::move(path)) {
    duration_ = file_->duration();
    alFormat_ = file_->format().channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    AudioDevice::ThreadContext current(engine_->context);
    alGenSources(1, &source_);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0, 0, 0);
    buffers_.resize(kBufferCount);
    alGenBuffers(kBufferCount, buffers_.data());
    idleBuffers_ = buffers_;
}

AudioPlayer::~AudioPlayer() {
    engine_->remove(this);
    AudioDevice::ThreadContext current(engine_->context);
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void AudioPlayer::fill(unsigned buffer) {
    const size_t channels = static_cast<size_t>(file_->format().channels);
    std::vector<int16_t> samples(kChunkFrames * channels);
    size_t got = 0;
    const int64_t start = readFrame_;
    while (got < kChunkFrames) {
        const size_t n = file_->readFrames(samples.data() + got * channels, kChunkFrames - got);
        got += n;
        readFrame_ += static_cast<int64_t>(n);
        if (n > 0) continue;
        // The end of the file: go round again while loops remain.
        if (loopsLeft_ == 0 || readFrame_ == 0) {
            ended_ = true;
            break;
        }
        if (loopsLeft_ > 0) --loopsLeft_;
        seekTo(0);
        if (got > 0) break;  // a buffer holds one pass, so positions stay simple
    }
    if (got == 0) return;
    alBufferData(buffer, alFormat_, samples.data(), static_cast<ALsizei>(got * channels * sizeof(int16_t)),
                 static_cast<ALsizei>(file_->format().sampleRate));
    alSourceQueueBuffers(source_, 1, &buffer);
    queuedStarts_.push_back(start);
    idleBuffers_.erase(std::find(idleBuffers_.begin(), idleBuffers_.end(), buffer));
}

void AudioPlayer::queueChunks() {
    while (!ended_ && !idleBuffers_.empty()) fill(idleBuffers_.front());
}

void AudioPlayer::clearQueue() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    idleBuffers_ = buffers_;
    queuedStarts_.clear();
}

int64_t AudioPlayer::positionFrame() const {
    if (queuedStarts_.empty()) return readFrame_;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return queuedStarts_.front() + offset;
}

void AudioPlayer::seekTo(int64_t frame) {
    if (!file_->seekFrame(frame)) {
        file_->seekFrame(0);
        frame = 0;
    }
    readFrame_ = frame;
}

void AudioPlayer::feed() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!playing_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(source_, 1, &done);
        idleBuffers_.push_back(done);
        if (!queuedStarts_.empty()) queuedStarts_.erase(queuedStarts_.begin());
    }
    queueChunks();
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return;
    if (!queuedStarts_.empty()) {
        alSourcePlay(source_);  // it ran dry before the feeder came round
        return;
    }
    // Played to its end: the next play starts from the beginning.
    playing_ = false;
    clearQueue();
    seekTo(0);
    ended_ = false;
}

bool AudioPlayer::prepareToPlay() {
    std::lock_guard<std::mutex> lock(mutex_);
    AudioDevice::ThreadContext current(engine_->context);
    if (queuedStarts_.empty()) loopsLeft_ = loops_;
    queueChunks();
    return true;
}

bool AudioPlayer::play() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (playing_) return true;
        AudioDevice::ThreadContext current(engine_->context);
        if (queuedStarts_.empty()) {
            loopsLeft_ = loops_;
            ended_ = false;
        }
        queueChunks();
        if (queuedStarts_.empty()) {
            // Stopped at its very end: it plays from the beginning.
            seekTo(0);
            ended_ = false;
            queueChunks();
        }
        if (queuedStarts_.empty()) return false;
        alSourcef(source_, AL_GAIN, volume_);
        alSourcePlay(source_);
        playing_ = true;
    }
    engine_->add(this);
    engine_->wake.notify_one();
    return true;
}

void AudioPlayer::stop() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!playing_) return;
    AudioDevice::ThreadContext current(engine_->context);
    const int64_t at = positionFrame();
    playing_ = false;
    clearQueue();
    seekTo(at);
    ended_ = false;
}

bool AudioPlayer::isPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return playing_;
}

int AudioPlayer::numberOfLoops() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loops_;
}

void AudioPlayer::setNumberOfLoops(int loops) {
    std::lock_guard<std::mutex> lock(mutex_);
    loops_ = loops;
    loopsLeft_ = loops;
    if (playing_ || queuedStarts_.empty()) return;
    // Chunks prepared for the old count are decoded again for the new one.
    AudioDevice::ThreadContext current(engine_->context);
    const int64_t at = positionFrame();
    clearQueue();
    seekTo(at);
    ended_ = false;
}

float AudioPlayer::volume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return volume_;
}

void AudioPlayer::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::ThreadContext current(engine_->context);
    alSourcef(source_, AL_GAIN, volume_);
}

double AudioPlayer::currentTime() const {
    std::lock_guard<std::mutex> lock(mutex_);
    AudioDevice::ThreadContext current(engine_->context);
    return static_cast<double>(positionFrame()) / file_->format().sampleRate;
}

void AudioPlayer::setCurrentTime(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    AudioDevice::ThreadContext current(engine_->context);
    const bool wasPlaying = playing_;
    clearQueue();
    seekTo(static_cast<int64_t>(std::max(0.0, seconds) * file_->format().sampleRate));
    ended_ = false;
    if (wasPlaying) {
        queueChunks();
        alSourcePlay(source_);
    }
}
