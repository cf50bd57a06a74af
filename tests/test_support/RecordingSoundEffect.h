#pragma once
// The sound effects as the game asks for them, recorded before any file is looked for:
// install with SingletonSlot<SoundEffect>::install(make<RecordingSoundEffect>()).

#include <string>
#include <vector>

#include "vannic/framework/Audio/SoundEffect.h"

class RecordingSoundEffect : public SoundEffect {
public:
    void loadFile(const String& name, bool toPlay, int, const String&) override {
        if (toPlay) played.push_back(name.str());
    }
    std::vector<std::string> played;
};
