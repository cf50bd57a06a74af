#include "vannic/framework/BoardObjects/ProgressDriveStar.h"

#include <algorithm>
#include <cmath>

#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(ProgressDriveStarBase)
DEFINE_CLASS(ProgressDriveStar)

namespace {
constexpr float kTargetCentre = 0.35355338f;
}

ProgressDriveStarBase::ProgressDriveStarBase() = default;

ProgressDriveStarBase::~ProgressDriveStarBase() {
    replaceBillboard(nullptr);
    if (textBillboard_) {
        textBillboard_->setHidden(true);
        textBillboard_->ownerClear();
    }
}

void ProgressDriveStarBase::setupProgressBar(ProgressBarBillboardPrimitive& bar) {
    bar.addLayerWithTexture("progressBg.q7i", false, 0, 0);
    bar.addLayerWithTexture("progressFg.q7i", true, 0, 0);
}

void ProgressDriveStarBase::replaceBillboard(const Ref<ProgressBarBillboardPrimitive>& bar) {
    if (billboard_) {
        billboard_->Primitive::setHidden(true);
        billboard_->ownerClear();
    }
    billboard_ = bar;
}

void ProgressDriveStarBase::initWithModel(DriveModel* queue) {
    DriveStar::initWithModel(queue);
    Ref<ProgressBarBillboardPrimitive> bar = make<ProgressBarBillboardPrimitive>(this, 1.0f, 0.25f);
    bar->setLayer(1000);
    setupProgressBar(*bar);
    replaceBillboard(bar);
}

int32_t ProgressDriveStarBase::billboardList(std::span<Primitive*> list) {
    int32_t n = DriveStar::billboardList(list);
    if (billboard_ && static_cast<size_t>(n) < list.size()) list[n++] = billboard_.get();
    if (textBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = textBillboard_.get();
    return n;
}

void ProgressDriveStarBase::setText(const String& text, float size) {
    if (textBillboard_) {
        textBillboard_->setHidden(true);
        textBillboard_->ownerClear();
    }
    textBillboard_ = BoardObjectVisuals::instance().newTextBillboard(this, text, size);
    if (textBillboard_) textBillboard_->setLayer(1001);
}

Vertex ProgressDriveStarBase::offsetForItem(const ItemBase* item) {
    Vertex offset = item ? item->offset() : Vertex{};
    const float spread = std::fabs(offset.x - offset.z) / std::max({std::fabs(offset.x), std::fabs(offset.z), 0.01f});
    if (spread > 0.1f) offset.x = offset.z = 0;
    return offset;
}

void ProgressDriveStarBase::updateOffset() {
    if (!wrapper_) return;
    Ref<ItemBase> item = ItemBase::loadById(wrapperItemId(*wrapper_));
    const Vertex offset = offsetForItem(item.get());
    if (billboard_) billboard_->setOffset(offset);
    if (textBillboard_) textBillboard_->setOffset(offset);
}

void ProgressDriveStarBase::calculatePosition() {
    if (!wrapper_) return;
    Vertex p = wrapperTargetPoint(*wrapper_);
    p.x += kTargetCentre;
    p.z += kTargetCentre;
    if (snapToGrid()) {
        p.x = std::floor(p.x * 2) / 2;
        p.z = std::floor(p.z * 2) / 2;
    }
    setPosition(p);
    Ref<ItemBase> item = ItemBase::loadById(wrapperItemId(*wrapper_));
    if (!item) return;
    const int32_t d = item->width() - item->height();
    if (d >= 120) p.x += static_cast<float>(d / 120) * 0.5f;
    else if (d <= -120) p.z += static_cast<float>(d / 120) * -0.5f;
    else return;
    setPosition(p);
}

void ProgressDriveStarBase::updateProgress() {
    const float p = currentProgress();
    const bool hide = p == -1;
    if (billboard_) billboard_->setHidden(hide);
    if (textBillboard_) textBillboard_->setHidden(hide);
    if (!hide && billboard_) billboard_->setProgress(p);
}

void ProgressDriveStarBase::refresh() {
    Ref<Object> current = currentWrapper();
    if (current.get() != wrapper_.get()) {
        wrapper_ = current;
        updateOffset();
        calculatePosition();
    }
    updateProgress();
    DriveStar::refresh();
}

void ProgressDriveStar::setupProgressBar(ProgressBarBillboardPrimitive& bar) { setupProgressBar(bar, 0.115f, 0.2f, 0.115f, 0.2f); }

void ProgressDriveStar::setupProgressBar(ProgressBarBillboardPrimitive& bar, float marginLeft, float marginTop,
                                         float marginRight, float marginBottom) {
    bar.removeAllLayers();
    bar.setProgressLayerMargins(marginLeft, marginTop, marginRight, marginBottom);
    bar.addLayerWithTexture("progressbar_background_hq.q7i", false, 0, 0);
    bar.addLayerWithTexture("progressbar_fill_with_lines_hq.q7i", true, 0.3f, 0);
    bar.addLayerWithTexture("progressbar_shine_hq.q7i", false, 0, 0);
    bar.addLayerWithTexture("progressbar_frame_hq.q7i", false, 0, 0);
    bar.setWidthModifyRatio(16);
    bar.setHeightModifyRatio(4);
}

void ProgressDriveStar::initWithModel(DriveModel* queue) {
    ProgressDriveStarBase::initWithModel(queue);
    Ref<ProgressBarBillboardPrimitive> bar = make<ProgressBarBillboardPrimitive>(this, 1.2f, 0.3f);
    bar->setLayer(1000);
    setupProgressBar(*bar);
    bar->setConstantSize(true);
    replaceBillboard(bar);
}
