#pragma once
// The one OpenAL output device of the process, opened on first use and closed when its
// last user lets go. A machine with no device is silent: the failure is logged once and
// every later request answers nullptr without trying again.

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>

class AudioDevice {
public:
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    static std::shared_ptr<AudioDevice> shared();

    ALCdevice* device() const { return device_; }
    // A new context on the device; the caller destroys it.
    ALCcontext* createContext() const;

    // Makes a context current for the calling thread alone (ALC_EXT_thread_local_context)
    // and restores the previous one when the scope ends, so players and the positional
    // controller never see each other's context.
    class ThreadContext {
    public:
        explicit ThreadContext(ALCcontext* context);
        ~ThreadContext();
        ThreadContext(const ThreadContext&) = delete;
        ThreadContext& operator=(const ThreadContext&) = delete;

    private:
        ALCcontext* previous_;
    };

private:
    explicit AudioDevice(ALCdevice* device) : device_(device) {}
    ALCdevice* device_;
};
