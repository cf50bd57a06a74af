#include "vannic/framework/Audio/SoundController.h"

#include "base/platform/audio/AudioDevice.h"
#include "base/platform/audio/AudioFile.h"
#include "base/platform/audio/AudioFocus.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Content/PathText.h"

DEFINE_CLASS(SoundController)

SoundController* SoundController::instance() {
    // Never destroyed: OpenAL tears itself down at exit before static objects would go.
    static SoundController* shared = [] {
        Ref<SoundController> made = create();
        if (made) made->retain();
        return made.get();
    }();
    return shared;
}

Ref<SoundController> SoundController::create() {
    Ref<SoundController> controller = Ref<SoundController>::adopt(new SoundController());
    return controller->initialize() ? controller : nullptr;
}

bool SoundController::initialize() {
    AudioFocus& focus = AudioFocus::shared();
    focus.setActive(true);
    device_ = AudioDevice::shared();
    if (!device_) return false;
    context_ = device_->createContext();
    if (!context_) return false;
    alcMakeContextCurrent(context_);
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    focusToken_ = focus.addInterruptionListener([this](bool began) {
        if (began) beginInterruption();
        else endInterruption();
    });
    return true;
}

SoundController::~SoundController() {
    if (focusToken_) AudioFocus::shared().removeInterruptionListener(focusToken_);
    if (!context_) return;
    alcMakeContextCurrent(context_);
    channels_.clear();  // their sources go first, so the buffers are free
    for (const auto& [key, buffer] : soundLibrary_) alDeleteBuffers(1, &buffer);
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
}

String SoundController::stringForError(ALenum error) {
    switch (error) {
        case AL_NO_ERROR: return "AL_NO_ERROR";
        case AL_INVALID_NAME: return "AL_INVALID_NAME";
        case AL_INVALID_ENUM: return "AL_INVALID_ENUM";
        case AL_INVALID_VALUE: return "AL_INVALID_VALUE";
        case AL_INVALID_OPERATION: return "AL_INVALID_OPERATION";
        case AL_OUT_OF_MEMORY: return "AL_OUT_OF_MEMORY";
        default: return "No such error code";
    }
}

void SoundController::setSoundEnabled(bool enabled) {
    if (enabled == soundEnabled_) return;
    soundEnabled_ = enabled;
    if (!enabled) stopAllSounds();
}

void SoundController::setMaxConcurrentSounds(int count) {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    maxConcurrentSounds_ = count <= 0 ? 1 : count;
}

void SoundController::preloadSound(const String& key) {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    loadSound(key);
}

void SoundController::loadSound(const String& key) {
    const std::string k = key.str();
    if (soundLibrary_.count(k) || downloadingSounds_.count(k)) return;
    downloadingSounds_.insert(k);
    const String fileName = PathText::pathExtension(key.view()).isEmpty() ? String(k + ".caf") : key;
    DownloadManager::instance().loadFile(fileName, this, Value(Dictionary::with({{"soundKey", key}})));
}

ALuint SoundController::bufferForFile(const String& key) {
    loadSound(key);
    auto found = soundLibrary_.find(key.str());
    return found == soundLibrary_.end() ? 0 : found->second;
}

std::unique_ptr<AudioFile> SoundController::openAudioFile(const String& path) { return AudioFile::open(path.str()); }
int64_t SoundController::sizeOfAudio(const AudioFile& file) { return file.sizeOfAudio(); }
const AudioFormat& SoundController::descriptionOfAudio(const AudioFile& file) { return file.format(); }

void SoundController::downloadComplete(Download* download) {
    if (!download) return;
    Ref<Array> data = download->dataArrayForDelegate(this);
    Ref<Dictionary> last = data && data->count() ? data->objectAtIndex(data->count() - 1).as<Dictionary>() : nullptr;
    const Value keyValue = last ? last->objectForKey("soundKey") : Value();
    if (!keyValue.isString()) return;
    const String key = keyValue.string();
    std::unique_ptr<AudioFile> file = openAudioFile(download->targetFile());
    if (!file) {
        LOG_DIAG("The positional sound %@ cannot be read", key);
        return;
    }
    const AudioFormat& format = descriptionOfAudio(*file);
    // Positions apply to mono sources only; the width decides the buffer format.
    if (format.channels != 1 || (format.bitsPerChannel != 8 && format.bitsPerChannel != 16)) {
        LOG_DIAG("The positional sound %@ is not 8- or 16-bit mono PCM", key);
        return;
    }
    const std::vector<uint8_t> pcm = file->readAllPCM();
    if (pcm.empty()) {
        LOG_DIAG("The positional sound %@ holds no sound", key);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(lock_);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format.bitsPerChannel == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size()), static_cast<ALsizei>(format.sampleRate));
    soundLibrary_[key.str()] = buffer;
    downloadingSounds_.erase(key.str());
}

Ref<SoundChannel> SoundController::requestChannel() {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    for (const Ref<SoundChannel>& channel : channels_)
        if (!channel->reserved()) {
            channel->setReserved(true);
            return channel;
        }
    if (static_cast<int>(channels_.size()) < maxConcurrentSounds_) {
        Ref<SoundChannel> channel = make<SoundChannel>(*this);
        channels_.push_back(channel);
        channel->setReserved(true);
        return channel;
    }
    if (internallyRequestedChannels_.empty()) return nullptr;
    const SoundChannel* taken = *internallyRequestedChannels_.begin();
    internallyRequestedChannels_.erase(internallyRequestedChannels_.begin());
    for (const Ref<SoundChannel>& channel : channels_)
        if (channel.get() == taken) {
            channel->stop();
            return channel;
        }
    return nullptr;
}

void SoundController::relinquishChannel(SoundChannel* channel) {
    if (channel) channel->setReserved(false);
}

void SoundController::playSoundWithFile(const String& key, float volume, float pitch) {
    if (!soundEnabled_ || key.isEmpty()) return;
    std::lock_guard<std::recursive_mutex> lock(lock_);
    Ref<SoundChannel> channel = requestChannel();
    if (!channel) return;
    if (!channel->loadSoundFile(key)) {
        relinquishChannel(channel.get());
        return;
    }
    internallyRequestedChannels_.insert(channel.get());
    channel->setVolume(volume);
    channel->setPitch(pitch);
    channel->play();
}

void SoundController::updateWithTimeElapsed(double) {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    for (const Ref<SoundChannel>& channel : channels_) {
        if (!channel->reserved()) continue;
        channel->update();
        if (!channel->isPlaying() && internallyRequestedChannels_.erase(channel.get())) relinquishChannel(channel.get());
    }
}

void SoundController::setListenerPositionX(float x, float y, float z) {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    alListener3f(AL_POSITION, x, y, z);
}

void SoundController::setListenerVelocityX(float x, float y, float z) {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    alListener3f(AL_VELOCITY, x, y, z);
}

void SoundController::setListenerOrientationAtX(float x, float y, float z, float upX, float upY, float upZ) {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    const ALfloat orientation[] = {x, y, z, upX, upY, upZ};
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundController::beginInterruption() {
    AudioFocus::shared().setActive(false);
    alcMakeContextCurrent(nullptr);
    alcSuspendContext(context_);
}

void SoundController::endInterruption() {
    AudioFocus::shared().setActive(true);
    alcMakeContextCurrent(context_);
    alcProcessContext(context_);
}

void SoundController::garbageCollect() {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    // OpenAL will not delete a buffer a source holds, so every attached buffer stays,
    // whoever holds its channel.
    std::set<ALuint> attached;
    for (const Ref<SoundChannel>& channel : channels_)
        if (channel->buffer()) attached.insert(channel->buffer());
    std::unordered_map<std::string, ALuint> kept;
    for (const auto& [key, buffer] : soundLibrary_) {
        if (attached.count(buffer)) kept[key] = buffer;
        else alDeleteBuffers(1, &buffer);
    }
    soundLibrary_ = std::move(kept);
}

bool SoundController::isOneShot(const SoundChannel* channel) const {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    return internallyRequestedChannels_.count(channel) > 0;
}

bool SoundController::isDownloading(const String& key) const {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    return downloadingSounds_.count(key.str()) > 0;
}

bool SoundController::hasBuffer(const String& key) const {
    std::lock_guard<std::recursive_mutex> lock(lock_);
    return soundLibrary_.count(key.str()) > 0;
}
