#include "base/platform/audio/AudioFocus.h"

AudioFocus& AudioFocus::shared() {
    static AudioFocus focus;
    return focus;
}


int AudioFocus::addInterruptionListener(InterruptionListener listener) {
    listeners_[nextToken_] = std::move(listener);
    return nextToken_++;
}

void AudioFocus::removeInterruptionListener(int token) { listeners_.erase(token); }

void AudioFocus::interruption(bool began) {
    // A listener may remove itself while it is told.
    const std::map<int, InterruptionListener> copy = listeners_;
    for (const auto& [token, listener] : copy)
        if (listeners_.count(token)) listener(began);
}
