#pragma once
// The game's answers to what the campaign asks: levels and regions from the game context,
// the player's place from the player record, the quests through the shared quest manager,
// loot, storage limits and storage through the board manager.

#include "vannic/framework/Combat/CampaignServices.h"

class LumoraCampaignServices : public CampaignServices {
    DECLARE_CLASS(LumoraCampaignServices, CampaignServices)
public:
    LumoraCampaignServices() = default;

    Ref<Dictionary> levels() const override;
    Ref<Dictionary> regions() const override;
    int32_t currentMapLevel() const override;
    void setCurrentMapLevel(int32_t levelId) override;
    int32_t currentRegionId() const override;
    void setCurrentRegionId(int32_t regionId) override;
    int32_t levelIdOfEnemy(const CitizenBase& enemy) const override;
    void completeBattleLevel(int32_t levelId) override;
    Ref<Dictionary> lootItemIds(const Array* lootIds, const String& hashString) const override;
    int64_t grantReward(int32_t itemId, int64_t quantity) override;
};
