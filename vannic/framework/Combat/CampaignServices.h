#pragma once
// What combat and the campaign ask of the game: the levels and regions of the game data,
// the player's place on the map, the quests, the loot roll and the storage. The game
// installs its own object at start-up (SingletonSlot<CampaignServices>::useClass); until
// then there are no levels, the player stands at level 1 of region 1, and nothing is
// rolled or stored. Level completion and rewards are the campaign's own (PvEAreaManager).

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;
class CitizenBase;
class Dictionary;
class Level;
class RegionBase;

class CampaignServices : public Object {
    DECLARE_CLASS(CampaignServices, Object)
    DECLARE_SINGLETON(CampaignServices)
public:
    CampaignServices() = default;

    // The game data's "levels" and "regions", keyed by decimal id; nil when none arrived.
    virtual Ref<Dictionary> levels() const { return {}; }
    virtual Ref<Dictionary> regions() const { return {}; }
    virtual Ref<Level> levelById(int32_t levelId) const;
    virtual Ref<RegionBase> regionById(int32_t regionId) const;

    virtual int32_t currentMapLevel() const { return 1; }
    virtual void setCurrentMapLevel(int32_t levelId) {}
    virtual int32_t currentRegionId() const { return 1; }
    virtual void setCurrentRegionId(int32_t regionId) {}

    // The campaign level an enemy stands for; 0 for others.
    virtual int32_t levelIdOfEnemy(const CitizenBase& enemy) const { return 0; }
    // Told to the quests when the player's current level is won.
    virtual void completeBattleLevel(int32_t levelId) {}
    // The loot rolled for the ids, item id text -> quantity.
    virtual Ref<Dictionary> lootItemIds(const Array* lootIds, const String& hashString) const;
    // Caps the quantity to the storage limit, stores it, tells the quests; the stored quantity.
    virtual int64_t grantReward(int32_t itemId, int64_t quantity) { return 0; }

    // The level's rewards, granted, by decimal item id; empty when it gives nothing.
    virtual Ref<Dictionary> giveRewardsForLevel(int32_t levelId, const String& hashString);
    // YES when the enemy was the one of the player's current level and the map moved on.
    virtual bool completeLevelForEnemy(const CitizenBase& enemy);
};
