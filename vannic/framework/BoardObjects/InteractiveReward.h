#pragma once
// The one door through which the board grants a reward: a reward type, a value, a
// quantity and the cell or board rectangle it comes from. The reward is applied to the
// player record at once; what one action granted is then summed up and shown once, on
// the next turn of the main run loop, and the board manager (the delegate) moves the
// header's displayed counters by it. Rewards are not drawn flying out of their cells:
// every reward takes the summary's road.
//
// Reward types: 1 cash, 2 experience, 4 collection item, 8 karma, 16 food, 32 item (value
// the item id, quantity the count), 64 favor, 128 item mastery (value the item id,
// quantity the points), 256 energy, 512 bounty, 1024 health, 2048 skill (value the skill
// type, quantity the points), 4096 happiness. A negative value charges. Main thread only.

#include <cstdint>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Scene/DriveModel.h"

class Array;
class BoardManagerBase;
class CellBase;
class Dictionary;

class InteractiveReward : public DriveModel {
    DECLARE_CLASS(InteractiveReward, DriveModel)
    DECLARE_SINGLETON(InteractiveReward)
public:
    // The board manager becomes the delegate.
    InteractiveReward();
    ~InteractiveReward() override;

    const Ref<BoardManagerBase>& delegate() const { return delegate_; }
    void setDelegate(const Ref<BoardManagerBase>& delegate) { delegate_ = delegate; }

    // The rectangle is in grid units (origin x, z; width, height). A value or quantity of
    // 0 does nothing.
    void addReward(int32_t type, int64_t value, const Rect& rect, int64_t quantity = 1, bool checkStorageCapacity = false);
    // The cell's rectangle: its point and its item's size.
    void addReward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity = 1, bool checkStorageCapacity = false);

    // Whether the server lets the type be shown as flying billboards.
    static bool isEnabled(int32_t type);

    // Summaries waiting for the run loop: entries with "type", "value" and "quantity".
    const Ref<Array>& pendingRewards() const { return pendingRewards_; }
    const Vertex& pendingRewardsPoint() const { return pendingRewardsPoint_; }
    // Sums the pending entries by key (an item as its id + 65536), hands the sums to the
    // game screen and empties the list.
    void collectPendingRewards();

private:
    // NO when the reward ends here (an unknown item, a mastery not to be shown).
    bool apply(int32_t type, int64_t value, int64_t quantity, bool checkStorageCapacity);

    Ref<BoardManagerBase> delegate_;
    Ref<Array> pendingRewards_;
    Vertex pendingRewardsPoint_;
};
