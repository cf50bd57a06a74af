#pragma once
// The one door through which the board grants a reward: a reward type, a value, a
// quantity and the cell or board rectangle it comes from. The reward is applied to the
// player record at once; what one action granted is then summed up and shown once, on
// the next turn of the main run loop, and the board manager (the delegate) moves the
// header's displayed counters by it. A type the server enables for interactive display
// instead pops out of its cell as billboards (the drive star) that fly to the header when
// tapped; the delegate is told as each arrives. While no drive star can be made (nothing
// renders) such a reward takes the summary's road, so nothing is lost. Sums saturate at
// the 64-bit limits.
//
// Reward types: 1 cash, 2 experience, 4 collection item, 8 karma, 16 food, 32 item (value
// the item id, quantity the count), 64 favor, 128 item mastery (value the item id,
// quantity the points), 256 energy, 512 bounty, 1024 health, 2048 skill (value the skill
// type, quantity the points), 4096 happiness. A negative value charges. Main thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "base/platform/device/Geometry.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Scene/DriveModel.h"

class Array;
class BoardManagerBase;
class CellBase;
class Dictionary;
class InteractiveRewardDriveStar;
class RewardBillboardPrimitive;

class InteractiveReward : public DriveModel {
    DECLARE_CLASS(InteractiveReward, DriveModel)
    DECLARE_SINGLETON(InteractiveReward)
public:
    // The board manager becomes the delegate.
    InteractiveReward();
    ~InteractiveReward() override;

    const Ref<BoardManagerBase>& delegate() const { return delegate_; }
    void setDelegate(const Ref<BoardManagerBase>& delegate);

    // The rectangle is in grid units (origin x, z; width, height). A value or quantity of
    // 0 does nothing.
    void addReward(int32_t type, int64_t value, const Rect& rect, int64_t quantity = 1, bool checkStorageCapacity = false);
    // The cell's rectangle: its point and its item's size.
    void addReward(int32_t type, int64_t value, const CellBase* cell, int64_t quantity = 1, bool checkStorageCapacity = false);

    // Whether the server lets the type be shown as flying billboards.
    static bool isEnabled(int32_t type);
    // The first pile of cash and experience rewards; 2000 when not set.
    static int64_t cashRewardPileAmount();
    static int64_t expRewardPileAmount();
    // How long a popped-out reward waits before it flies off by itself; 15 s when not set.
    static double rewardShowingPeriod();

    Ref<DriveStar> driveStarInstanceForThisModel() override;
    // The drive star, made on first use; nil while nothing renders.
    Ref<InteractiveRewardDriveStar> interactiveRewardDriveStar();
    bool hasRemainingAnimatingRewards();

    // Tapped billboards: the waiting ones fly at once and are marked tapped, and the summary
    // shows what they carry: one label at the mean of the kinds' mean screen points, or,
    // with text summaries, one line per kind from the lowest on the screen upwards. An
    // empty list shows nothing.
    void collect(const std::vector<Ref<RewardBillboardPrimitive>>& billboards);
    // Per type, and for the fixed lists of types (gems, mastery and collection items are
    // in none): fly off / credit at once / drop uncredited.
    void collectAll(int32_t type);
    void instantlyCollectAll(int32_t type);
    void cancelAll(int32_t type);
    void collectAll();
    void instantlyCollectAll();
    void cancelAll();

    // Summary keys: a reward type, or an item's id + 65536.
    using Summary = std::map<int64_t, int64_t>;
    // Skill points (key 2048) by skill type.
    using SkillSummary = std::map<int64_t, int64_t>;
    // The floating label of the non-zero amounts of keys not below 0; skill points one entry
    // per skill type.
    void showImageRewards(const Summary& amounts, const Point& screenPoint, const SkillSummary& skills = {});
    // One floating line per key in `ordering`, each at its key's point and at least a line
    // above the one before; skill points one line per skill type.
    void showTextRewards(const Summary& amounts, const std::map<int64_t, Point>& positions,
                         const std::vector<int64_t>& ordering, const SkillSummary& skills = {});
    static Point averageOfArray(const std::vector<Point>& points);
    // The icon the summary label shows for a key; empty when none.
    static String imageStringForRewardType(int64_t key);

    // Summaries waiting for the run loop: entries with "type", "value" and "quantity".
    const Ref<Array>& pendingRewards() const { return pendingRewards_; }
    const Vertex& pendingRewardsPoint() const { return pendingRewardsPoint_; }
    // Sums the pending entries by key (an item as its id + 65536), hands the sums to the
    // game screen and empties the list.
    void collectPendingRewards();

private:
    // NO when the reward ends here (an unknown item, a mastery not to be shown).
    bool apply(int32_t type, int64_t value, int64_t quantity, bool checkStorageCapacity);
    void queue(int32_t type, int64_t value, int64_t quantity, const Rect& rect);

    Ref<BoardManagerBase> delegate_;
    Ref<Array> pendingRewards_;
    Vertex pendingRewardsPoint_;
    double textLineHeight_ = 0;
};
