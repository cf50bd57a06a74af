#pragma once
// The icon of the reward a block expansion gives, standing at the block's corner and
// bobbing up and down, 30 refreshes a second, once every 209 or so (about 7 seconds); the
// bob starts again from the ground whenever the icon is placed. Hidden on a neighbour's
// board. Main thread only.

#include <cstdint>

#include "vannic/framework/Scene/SelfRefreshDriveStar.h"

class BillboardPrimitive;

class BlockExpansionRewardDriveStarBase : public SelfRefreshDriveStar {
    DECLARE_CLASS(BlockExpansionRewardDriveStarBase, SelfRefreshDriveStar)
public:
    static constexpr int32_t kRefreshFrequency = 30;

    BlockExpansionRewardDriveStarBase() = default;
    ~BlockExpansionRewardDriveStarBase() override;

    using SelfRefreshDriveStar::initWithModel;
    void initWithModel(DriveModel* model) override;

    BillboardPrimitive* rewardBillboard();
    BillboardPrimitive* existingRewardBillboard() const { return rewardBillboard_.get(); }
    uint32_t timeElapsed() const { return timeElapsed_; }

    // At the block's corner, from the "expansionReward" view; the bob restarts.
    void updatePosition() override;
    void selfRefresh() override;
    void refresh() override;
    int32_t billboardList(std::span<Primitive*> list) override;

private:
    Ref<BillboardPrimitive> rewardBillboard_;
    uint32_t timeElapsed_ = 0;
};
