#pragma once
// The game's answers to what the game context and the player record ask: item definitions
// by id, the unrotated id, power-ups, a new loot-tracking record, the boards' cells and
// version, the player's achievement ranks and their raises, the API client's last method, the package downloads' progress, and power-ups
// applied by the game controller.

#include "vannic/framework/Shell/GameContextServices.h"

class LumoraGameContextServices : public GameContextServices {
    DECLARE_CLASS(LumoraGameContextServices, GameContextServices)
public:
    LumoraGameContextServices() = default;

    Ref<Object> itemWithId(int32_t itemId) const override;
    int32_t unrotatedItemId(const Object& item) const override;
    bool isPowerUp(const Object& item) const override;
    // The game controller's energy refill.
    bool applyPowerUp(const Object& item, int32_t count) const override;
    Ref<Object> newUserLootTracking() const override;
    Ref<Object> userAchievementsWithRanks(const Ref<Dictionary>& ranks) const override;
    // Paid and announced.
    void increaseAchievementRankIfNeeded(int32_t achievementType) const override;
    void setCellsToBoardType(Object& board, int32_t boardType) const override;
    int32_t boardVersion(const Object& board) const override;
    // Nil before the API client exists.
    String lastCalledApiMethod() const override;
    // Rebuilds the package downloads' progress map, when the manager exists.
    void contentPackagesChanged() const override;
};
