#include "vannic/framework/Scene/SoundEffect.h"

namespace {
std::function<void(const String&)>& player() {
    static std::function<void(const String&)> installed;  // main thread only
    return installed;
}
}  // namespace

void SoundEffect::play(const String& name) {
    if (player()) player()(name);
}

void SoundEffect::setPlayer(std::function<void(const String&)> newPlayer) { player() = std::move(newPlayer); }
