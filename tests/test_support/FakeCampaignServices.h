#pragma once
// A campaign with the levels it is given: it answers them by id, grants each level's
// fixed rewards and records which enemies completed a level.

#include <map>
#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/Level.h"

class FakeCampaignServices : public CampaignServices {
public:
    std::map<int32_t, Ref<Level>> levels;
    std::map<int32_t, Ref<Dictionary>> rewards;
    std::vector<std::string> rewardHashes;
    std::vector<int32_t> completedBy;

    Ref<Level> addLevel(int32_t id, int32_t itemId, const Ref<Dictionary>& modifiers) {
        Ref<Level> level = make<Level>();
        level->setId(id);
        level->setItemId(itemId);
        level->setBattleModifiers(modifiers);
        levels[id] = level;
        return level;
    }
    Ref<Level> levelById(int32_t levelId) const override {
        auto found = levels.find(levelId);
        return found != levels.end() ? found->second : Ref<Level>();
    }
    Ref<Dictionary> giveRewardsForLevel(int32_t levelId, const String& hashString) override {
        rewardHashes.push_back(format("%d:%@", levelId, hashString).str());
        auto found = rewards.find(levelId);
        return found != rewards.end() ? found->second : Dictionary::mutableDictionary();
    }
    bool completeLevelForEnemy(const CitizenBase& enemy) override {
        completedBy.push_back(enemy.citizenId());
        return true;
    }
};
