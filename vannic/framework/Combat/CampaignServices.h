#pragma once
// What combat asks of the campaign map: its levels, the rewards of a level and the
// map's advance when a level's enemy falls. The game installs its own object at start-up
// (SingletonSlot<CampaignServices>::install); until the campaign exists there are no
// levels, a level gives nothing and no enemy completes one.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class CitizenBase;
class Dictionary;
class Level;

class CampaignServices : public Object {
    DECLARE_CLASS(CampaignServices, Object)
    DECLARE_SINGLETON(CampaignServices)
public:
    CampaignServices() = default;

    virtual Ref<Level> levelById(int32_t levelId) const;
    // The level's rewards, granted, by decimal item id; empty when it gives nothing.
    virtual Ref<Dictionary> giveRewardsForLevel(int32_t levelId, const String& hashString);
    // YES when the enemy was the one of the player's current level and the map moved on.
    virtual bool completeLevelForEnemy(const CitizenBase& enemy) { return false; }
};
