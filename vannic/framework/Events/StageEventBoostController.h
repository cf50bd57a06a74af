#pragma once
// The rules of stage-event boosts: board cells whose item is a stage-event boost stand
// locked until bought with premium currency, then yield a reward each time their maturity
// has passed, for as long as the player has a stage-event run. No state of its own.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"

class CellBase;
class ItemBase;

class StageEventBoostController : public Object {
    DECLARE_CLASS(StageEventBoostController, Object)
public:
    static constexpr int32_t kUnlockBoostAction = 38;

    StageEventBoostController() = default;
    // Whether the item is a boost; the item layer decides.
    virtual bool isBoostItem(const ItemBase& item) const;
    bool isValidCell(const CellBase* cell) const;
    int64_t secondsToMaturity(const CellBase& cell) const;
    bool canUnlockBoost(const CellBase* cell) const;
    void unlockBoost(CellBase* cell);
    bool isWorking(CellBase* cell) const;
    bool canCollectReward(CellBase* cell) const { return canCollectReward(cell, false); }
    // Asking clears a fertilized cell's fertilized bit.
    bool canCollectReward(CellBase* cell, bool withAssertion) const;
    void collectReward(CellBase* cell);
    int32_t unlockedBoostCount() const;
};
