#include "vannic/framework/BoardObjects/OnBoardTimingExpansionDriveStar.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/ModelPrimitive.h"

DEFINE_CLASS(OnBoardTimingExpansionDriveStar)

OnBoardTimingExpansionDriveStar::~OnBoardTimingExpansionDriveStar() {
    releaseGround(ground1_);
    releaseGround(ground2_);
}

void OnBoardTimingExpansionDriveStar::updateArrowsVisibility() {
    const auto* expansion = dynamic_cast<const OnBoardExpansion*>(model());
    arrows_.updateVisibility(expansion && expansion->shouldShowArrow());
}

void OnBoardTimingExpansionDriveStar::releaseGround(Ref<ModelPrimitive>& ground) {
    if (!ground) return;
    ground->ownerRelease();
    ground = nullptr;
}

void OnBoardTimingExpansionDriveStar::removeConstructionBillboards() {
    OnBoardBlockExpansionDriveStarBase::removeConstructionBillboards();
    releaseGround(ground1_);
    releaseGround(ground2_);
}

Ref<ModelPrimitive> OnBoardTimingExpansionDriveStar::newStrip(int32_t width, int32_t height, const Vertex& position,
                                                              bool complete) {
    if (width <= 0 || height <= 0) return {};
    Ref<ModelPrimitive> strip =
        board_objects::newGroundRectangle(this, static_cast<float>(width), static_cast<float>(height), "expansion_strip");
    strip->setDeferUnderlyingPositionUpdate(true);
    strip->setOffset({-0.5f, 0, -0.5f});
    strip->setTextureFile(complete ? "groundloop.q7i" : "construction-groundloop.q7i");
    strip->setPosition(position);
    strip->setDeferUnderlyingPositionUpdate(false);
    strip->updateUnderlyingPosition();
    return strip;
}

void OnBoardTimingExpansionDriveStar::updateConstructionBillboards() {
    if (constructionBillboards()) return;
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<UserExpansion> underWay = board ? board->incompleteUserExpansion() : Ref<UserExpansion>();
    if (!underWay) return;
    startConstructionList(70);
    const BoardManagerBase& manager = BoardManagerBase::instance();
    const int32_t w = manager.allowedWidth(), h = manager.allowedHeight();
    addConstructionBillboard({static_cast<float>(w / 120), 0.01f, 0}, {0, 0, 0}, "construction_cone.q7i", false);

    // The expansion item names the allowed size the board grows to: a strip beyond the far
    // x edge as deep as the new size, and one beyond the far z edge as wide as the old.
    Ref<ItemBase> item = ItemBase::loadById(static_cast<int32_t>(underWay->expansionId()));
    if (!item) return;
    const int32_t newWidth = item->rewardValue(), newHeight = item->rewardValue2();
    const bool complete = underWay->isComplete();
    ground1_ = newStrip((newWidth - w) / 120, newHeight / 120, {static_cast<float>(w / 120), 0.01f, 0}, complete);
    ground2_ = newStrip(w / 120, (newHeight - h) / 120, {0, 0.01f, static_cast<float>(h / 120)}, complete);
}

void OnBoardTimingExpansionDriveStar::refresh() {
    if (arrows_.empty()) setupArrows();
    updateArrowsVisibility();
    removeConstructionBillboards();
    updateConstructionBillboards();
    if (arrows_.sizeChanged()) updatePosition();
}

int32_t OnBoardTimingExpansionDriveStar::billboardList(std::span<Primitive*> list) {
    return arrows_.appendTo(list, OnBoardBlockExpansionDriveStarBase::billboardList(list));
}

float OnBoardTimingExpansionDriveStar::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) {
    const float distance = OnBoardBlockExpansionDriveStarBase::intersectsWithRay(line, hits);
    return nearerHit(nearerHit(distance, ground1_.get(), line), ground2_.get(), line);
}
