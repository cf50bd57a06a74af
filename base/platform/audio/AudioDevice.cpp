#include "base/platform/audio/AudioDevice.h"

#include <AL/alext.h>

#include <mutex>

#include "base/platform/foundation/Log.h"

namespace {
std::mutex& deviceMutex() {
    static std::mutex m;
    return m;
}
std::weak_ptr<AudioDevice>& openDevice() {
    static std::weak_ptr<AudioDevice> d;
    return d;
}
bool& deviceFailed() {
    static bool failed = false;
    return failed;
}

struct ThreadContextCalls {
    PFNALCSETTHREADCONTEXTPROC set = nullptr;
    PFNALCGETTHREADCONTEXTPROC get = nullptr;
};

const ThreadContextCalls& threadContextCalls() {
    static const ThreadContextCalls calls = [] {
        ThreadContextCalls c;
        if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context")) {
            c.set = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
            c.get = reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcGetThreadContext"));
        }
        return c;
    }();
    return calls;
}
}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::shared() {
    std::lock_guard<std::mutex> lock(deviceMutex());
    if (std::shared_ptr<AudioDevice> existing = openDevice().lock()) return existing;
    if (deviceFailed()) return nullptr;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device || !threadContextCalls().set) {
        if (device) alcCloseDevice(device);
        deviceFailed() = true;
        LOG_DIAG("No audio output: %s; the game stays silent", device ? "OpenAL lacks thread-local contexts" : "no OpenAL device opens");
        return nullptr;
    }
    std::shared_ptr<AudioDevice> made(new AudioDevice(device));
    openDevice() = made;
    return made;
}

AudioDevice::~AudioDevice() { alcCloseDevice(device_); }

ALCcontext* AudioDevice::createContext() const { return alcCreateContext(device_, nullptr); }

AudioDevice::ThreadContext::ThreadContext(ALCcontext* context) : previous_(threadContextCalls().get()) {
    threadContextCalls().set(context);
}

AudioDevice::ThreadContext::~ThreadContext() { threadContextCalls().set(previous_); }
