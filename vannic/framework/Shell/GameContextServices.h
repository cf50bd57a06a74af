#pragma once
// What the game context and the player record ask of the parts of the game above the
// shell: item definitions, boards, the game controller, achievements, the API client and
// package downloads. The game installs its own object at start-up
// (SingletonSlot<GameContextServices>::install); until a part exists its operations
// answer as a missing receiver would: nil, NO or 0, and nothing happens.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Dictionary;

class GameContextServices : public Object {
    DECLARE_CLASS(GameContextServices, Object)
    DECLARE_SINGLETON(GameContextServices)
public:
    GameContextServices() = default;

    // ---- items ----
    // The item definition of the id (a model object with `id`, `itemRequirements`,
    // `rewardType` and `rewardValue`), or nil when the id is unknown.
    virtual Ref<Object> itemWithId(int32_t itemId) const { return {}; }
    virtual int32_t unrotatedItemId(const Object& item) const { return 0; }
    virtual bool isPowerUp(const Object& item) const { return false; }
    // A new loot-tracking record, and the achievement record of the ranks.
    virtual Ref<Object> newUserLootTracking() const { return {}; }
    virtual Ref<Object> userAchievementsWithRanks(const Ref<Dictionary>& ranks) const { return {}; }

    // ---- boards ----
    virtual void setCellsToBoardType(Object& board, int32_t boardType) const {}
    virtual int32_t boardVersion(const Object& board) const { return 0; }

    // ---- game controller and achievements ----
    virtual bool applyPowerUp(const Object& item, int32_t count) const { return false; }
    // Raises the rank of the achievement type when the player's value allows, applying
    // the reward and showing the dialog.
    virtual void increaseAchievementRankIfNeeded(int32_t achievementType) const {}

    // ---- API client and package downloads ----
    virtual String lastCalledApiMethod() const { return {}; }
    virtual void contentPackagesChanged() const {}
};
