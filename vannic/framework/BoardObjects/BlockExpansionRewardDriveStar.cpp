#include "vannic/framework/BoardObjects/BlockExpansionRewardDriveStar.h"

#include <cmath>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(BlockExpansionRewardDriveStarBase)

BlockExpansionRewardDriveStarBase::~BlockExpansionRewardDriveStarBase() {
    if (rewardBillboard_) rewardBillboard_->ownerRelease();
}

void BlockExpansionRewardDriveStarBase::initWithModel(DriveModel* model) {
    SelfRefreshDriveStar::initWithModel(model, kRefreshFrequency);
}

BillboardPrimitive* BlockExpansionRewardDriveStarBase::rewardBillboard() {
    if (!rewardBillboard_) {
        rewardBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        rewardBillboard_->setLayer(150);
    }
    return rewardBillboard_.get();
}

void BlockExpansionRewardDriveStarBase::updatePosition() {
    const auto* reward = dynamic_cast<const BlockExpansionReward*>(model());
    const Rect rect = reward ? reward->rewardRect() : Rect{};
    BillboardPrimitive* icon = rewardBillboard();
    icon->setPosition({static_cast<float>(rect.origin.x), 0, static_cast<float>(rect.origin.y)});
    icon->setupWithView(board_objects::driveStarEntry("expansionReward").get());
    timeElapsed_ = 0;
}

void BlockExpansionRewardDriveStarBase::selfRefresh() {
    ++timeElapsed_;
    if (!rewardBillboard_) return;
    const Vertex offset = rewardBillboard_->originalOffset();
    const float lift = rewardBillboard_->height() * 0.5f * (1.0f - std::cos(static_cast<float>(timeElapsed_) * 0.03f));
    rewardBillboard_->setOffset({offset.x, offset.y, lift});
}

void BlockExpansionRewardDriveStarBase::refresh() {
    updatePosition();
    rewardBillboard()->setHidden(GameContextBase::instance().isCurrentBoardForeign());
    SelfRefreshDriveStar::refresh();
}

int32_t BlockExpansionRewardDriveStarBase::billboardList(std::span<Primitive*> list) {
    int32_t n = SelfRefreshDriveStar::billboardList(list);
    if (rewardBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = rewardBillboard_.get();
    return n;
}
