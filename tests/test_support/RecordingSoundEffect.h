#pragma once
// The sound effects as the game asks for them, recorded before any file is looked for:
// install with SingletonSlot<SoundEffect>::install(make<RecordingSoundEffect>()).

#include <string>
#include <vector>

#include "vannic/framework/Audio/SoundEffect.h"

class RecordingSoundEffect : public SoundEffect {
public:
    void loadFile(const String& name, bool toPlay, int numberOfLoops, const String& package) override {
        if (!toPlay) return;
        played.push_back(name.str());
        starts.push_back(name.str() + " loops " + std::to_string(numberOfLoops) + " from " + package.str());
    }
    std::vector<std::string> played;
    // Each start with its loop count and package.
    std::vector<std::string> starts;
};
