#pragma once
// The game's answers to what the game context and the player record ask about items: the
// definitions by id, the unrotated id, power-ups and a new loot-tracking record. Made as
// the shared GameContextServices by the game's class registration.

#include "vannic/framework/Shell/GameContextServices.h"

class GameContextItemServices : public GameContextServices {
    DECLARE_CLASS(GameContextItemServices, GameContextServices)
public:
    GameContextItemServices() = default;

    Ref<Object> itemWithId(int32_t itemId) const override;
    int32_t unrotatedItemId(const Object& item) const override;
    bool isPowerUp(const Object& item) const override;
    Ref<Object> newUserLootTracking() const override;
};
