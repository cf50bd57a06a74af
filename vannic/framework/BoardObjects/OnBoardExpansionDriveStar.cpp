#include "vannic/framework/BoardObjects/OnBoardExpansionDriveStar.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/OnBoardExpansion.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"

DEFINE_CLASS(OnBoardExpansionDriveStar)

// ---- the arrows ----

void ExpansionEdgeArrows::release() {
    for (const Ref<BillboardPrimitive>& arrow : arrows_) arrow->ownerRelease();
    arrows_.clear();
}

void ExpansionEdgeArrows::setup(DriveStar* owner, bool overlay) {
    release();
    arrows_.reserve(kArrowCount);
    Ref<Dictionary> view = board_objects::driveStarEntry("onBoardExpansion");
    for (int32_t i = 0; i < kArrowCount; ++i) {
        Ref<BillboardPrimitive> arrow = BoardObjectVisuals::instance().newBillboard(owner);
        if (view) {
            const String texture = view->stringForKey(i < kArrowCount / 2 ? "southTexture" : "eastTexture");
            if (!texture.isNil()) arrow->setTextureFile(texture);
            arrow->setWidth(view->floatForKey("width"));
            arrow->setHeight(view->floatForKey("height"));
        }
        arrow->setHidden(true);
        arrow->setLayer(150);
        if (overlay) DrawPropertyBuilder::setUpDrawProperties(arrow->drawProperty(), 7);
        arrows_.push_back(arrow);
    }
}

void ExpansionEdgeArrows::updatePosition() {
    const BoardManagerBase& manager = BoardManagerBase::instance();
    currentWidth_ = manager.allowedWidth() / 120;
    currentHeight_ = manager.allowedHeight() / 120;
    const float w = static_cast<float>(currentWidth_), h = static_cast<float>(currentHeight_);
    const int32_t n = static_cast<int32_t>(arrows_.size());
    for (int32_t i = 0; i < n; ++i) {
        const float along = static_cast<float>(i % 3) * 0.5f;
        arrows_[i]->setPosition(i < n / 2 ? Vertex{along * w, 0, h + 1.2f} : Vertex{w + 1.2f, 0, along * h});
    }
}

void ExpansionEdgeArrows::updateVisibility(bool wanted) {
    // The promotion ad stands over the first two.
    const bool adShown = GameScreenServices::instance().promotionAdBillboardShown();
    for (size_t i = 0; i < arrows_.size(); ++i) arrows_[i]->setHidden(!wanted || (adShown && i < 2));
}

bool ExpansionEdgeArrows::sizeChanged() const {
    const BoardManagerBase& manager = BoardManagerBase::instance();
    return manager.allowedWidth() / 120 != currentWidth_ || manager.allowedHeight() / 120 != currentHeight_;
}

int32_t ExpansionEdgeArrows::appendTo(std::span<Primitive*> list, int32_t n) const {
    for (const Ref<BillboardPrimitive>& arrow : arrows_)
        if (static_cast<size_t>(n) < list.size()) list[n++] = arrow.get();
    return n;
}

// ---- the item kind's drive star ----

void OnBoardExpansionDriveStar::updateArrowsVisibility() {
    const auto* expansion = dynamic_cast<const OnBoardExpansion*>(model());
    arrows_.updateVisibility(expansion && expansion->shouldShowArrow());
}

void OnBoardExpansionDriveStar::refresh() {
    if (arrows_.empty()) setupArrows();
    updateArrowsVisibility();
    if (arrows_.sizeChanged()) updatePosition();
}

int32_t OnBoardExpansionDriveStar::billboardList(std::span<Primitive*> list) {
    return arrows_.appendTo(list, DriveStar::billboardList(list));
}
