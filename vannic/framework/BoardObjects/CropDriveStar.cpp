#include "vannic/framework/BoardObjects/CropDriveStar.h"

#include <cmath>
#include <cstdlib>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

DEFINE_CLASS(CropDriveStar)

BEGIN_METHODS(DecorationDriveStar)
METHOD("animateWater", &DecorationDriveStar::animateWater)
END_METHODS

using namespace board_objects;

namespace {

constexpr float kBobStep = 0.5f;
constexpr float kBobHeight = 0.1f;
constexpr double kWaterBobInterval = 1.0 / 15;
constexpr int32_t kItemFlagRandomVariant = 0x100;

// The water marker of the drive-star data: offset (x, 0, z), size and picture.
void setUpWaterMarker(BillboardPrimitive& marker) {
    Ref<Dictionary> watered = driveStarEntry("watered");
    if (!watered) return;
    marker.setOffset({watered->floatForKey("offsetX"), 0, watered->floatForKey("offsetZ")});
    marker.setWidth(watered->floatForKey("width"));
    marker.setHeight(watered->floatForKey("height"));
    marker.setTextureFile(watered->stringForKey("texture"));
}

float bobPhaseStart(const CellBase* cell) { return cell ? static_cast<float>(cell->x() + cell->z()) : 0; }

void releaseMarker(Ref<BillboardPrimitive>& marker) {
    if (!marker) return;
    marker->setHidden(true);
    marker->ownerClear();
    marker = nullptr;
}

}  // namespace

// ---- crop ----

CropDriveStar::CropDriveStar() = default;

CropDriveStar::~CropDriveStar() {
    releaseMarker(waterBillboard_);
    if (modelPrimitive_) modelPrimitive_->setTextureFile(kEmpty);
}

void CropDriveStar::initWithModel(DriveModel* model) {
    FarmDriveStar::initWithModel(model);
    setRefreshFrequency(15);
    waterAnimationEnabled_ = true;
    bounceAnimation_ = bobPhaseStart(cell());
}

ModelPrimitive* CropDriveStar::modelPrimitive() {
    if (modelPrimitiveTried_) return modelPrimitive_.get();
    modelPrimitiveTried_ = true;
    const Dictionary* view = itemView();
    const String file = view ? view->stringForKey("groundModel") : String();
    if (file.isEmpty()) return nullptr;
    modelPrimitive_ = BoardObjectVisuals::instance().newModelPrimitive(file);
    if (modelPrimitive_) modelPrimitive_->setPosition(position());
    return modelPrimitive_.get();
}

void CropDriveStar::setSoilTexture(const String& texture) {
    if (ModelPrimitive* soil = modelPrimitive()) soil->setTextureFile(texture);
}

BillboardPrimitive* CropDriveStar::waterBillboard() {
    if (!waterBillboard_) {
        waterBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        setUpWaterMarker(*waterBillboard_);
        waterBillboard_->setLayer(100);
        waterBillboard_->setPriority(2);
        bounceAnimation_ = bobPhaseStart(cell());
    }
    return waterBillboard_.get();
}

void CropDriveStar::refresh() {
    updateBillboard();
    updateWaterState();
    updateColor();
    FarmDriveStar::refresh();
}

void CropDriveStar::updateBillboard() {
    const CellBase* c = cell();
    const Dictionary* view = itemView();
    if (!c || !view || !shouldUpdateBillboard()) return;
    const bool dead = c->isDead();
    int64_t frame = -1;
    if (dead) {
        if (!isDead_) {
            billboard()->setupWithView(view, true);
            billboard()->setTextureFile(view->stringForKey("witheredTexture"));
            setSoilTexture(view->stringForKey("groundTexture"));
        }
    } else {
        frame = c->frameId();
        if (frame != showingFrameId_) {
            billboard()->setupWithView(view, true);
            setSoilTexture(view->stringForKey(frame == 0 ? "seedGroupTexture" : "groundTexture"));
            const Array* textures = listForKey(view, "textures");
            const bool inside = textures && frame >= 0 && frame < static_cast<int64_t>(textures->count());
            billboard()->setTextureFile(inside ? textures->stringAtIndex(static_cast<size_t>(frame)) : String(kEmpty));
        }
    }
    isDead_ = dead;
    showingFrameId_ = frame;
}

void CropDriveStar::updateWaterState() {
    const CellBase* c = cell();
    if (!c) return;
    const bool watered = c->isWatered();
    if (watered == showingWater_) return;
    waterBillboard()->setHidden(!watered);
    showingWater_ = watered;
}

void CropDriveStar::updateColor() {
    const CellBase* c = cell();
    if (!c || c->queued() == showingQueued_) return;
    showingQueued_ = c->queued();
    const ColorF tint = showingQueued_ ? kQueuedTint : kNormalTint;
    billboard()->setColor(tint);
    if (ModelPrimitive* soil = modelPrimitive()) soil->setColor({tint.r * 255, tint.g * 255, tint.b * 255, tint.a * 255});
}

void CropDriveStar::selfRefresh() {
    if (waterAnimationEnabled_ && waterBillboard_ && !waterBillboard_->hidden()) {
        bounceAnimation_ += kBobStep;
        const Vertex offset = waterBillboard_->originalOffset();
        waterBillboard_->setOffset({offset.x, kBobHeight * std::cos(bounceAnimation_), offset.z});
    }
    FarmDriveStar::selfRefresh();
}

int32_t CropDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = FarmDriveStar::billboardList(list);
    if (waterBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = waterBillboard_.get();
    return n;
}

void CropDriveStar::updatePosition() {
    FarmDriveStar::updatePosition();
    if (modelPrimitive_) modelPrimitive_->setPosition(position());
}

float CropDriveStar::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) {
    float nearest = FarmDriveStar::intersectsWithRay(line, hits);
    Vertex at;
    if (modelPrimitive_ && modelPrimitive_->intersectsWithRay(line, &at))
        nearest = std::min(nearest, vertexDistance(line.start, at));
    return nearest;
}

// ---- decoration ----

DecorationDriveStar::DecorationDriveStar() = default;

DecorationDriveStar::~DecorationDriveStar() {
    clearWaterAnimationTimerSelector();
    releaseMarker(readyBillboard_);
    releaseMarker(waterBillboard_);
}

void DecorationDriveStar::initWithModel(DriveModel* model) {
    FarmDriveStar::initWithModel(model);
    bounceAnimation_ = bobPhaseStart(cell());
}

BillboardPrimitive* DecorationDriveStar::readyBillboard() {
    if (!readyBillboard_) {
        readyBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        const Dictionary* view = itemView();
        readyBillboard_->setOffset({view ? view->floatForKey("readyOffsetX") : 0, 0, view ? view->floatForKey("readyOffsetZ") : 0});
        if (Ref<Dictionary> ready = driveStarEntry("ready")) {
            readyBillboard_->setWidth(ready->floatForKey("width"));
            readyBillboard_->setHeight(ready->floatForKey("height"));
            readyBillboard_->setTextureFile(ready->stringForKey("texture"));
        }
        readyBillboard_->setLayer(150);
    }
    return readyBillboard_.get();
}

BillboardPrimitive* DecorationDriveStar::waterBillboard() {
    if (!waterBillboard_) {
        waterBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        setUpWaterMarker(*waterBillboard_);
        waterBillboard_->setPriority(6);
        waterBillboard_->setLayer(150);
        waterBillboard_->setHidden(true);
        bounceAnimation_ = bobPhaseStart(cell());
    }
    return waterBillboard_.get();
}

void DecorationDriveStar::refresh() {
    updateBillboard();
    const Dictionary* view = itemView();
    if (view && view->boolForKey("usesReady")) updateReadyState();
    updateColor();
    updateWaterState();
    FarmDriveStar::refresh();
}

void DecorationDriveStar::updateBillboard() {
    const CellBase* c = cell();
    const ItemBase* i = item();
    const Dictionary* view = itemView();
    if (!c || !i || !view || !shouldUpdateBillboard()) return;
    const Array* textures = listForKey(view, "textures");
    if ((i->flags() & kItemFlagRandomVariant) != 0) {
        // A variant is drawn once for the life of the drive star, and shown.
        if (showingFrameId_ >= 0 || !textures || textures->count() == 0) return;
        showingFrameId_ = static_cast<int64_t>(static_cast<size_t>(::random()) % textures->count());
        billboard()->setupWithView(view, true);
        billboard()->setTextureFile(textures->stringAtIndex(static_cast<size_t>(showingFrameId_)));
        return;
    }
    if (isInAnimation()) return;
    const int64_t frame = c->frameId();
    if (frame == showingFrameId_) return;
    showingFrameId_ = frame;
    billboard()->setupWithView(view, true);
    billboard()->setTextureFile(textureAt(textures, frame));
}

void DecorationDriveStar::updateReadyState() {
    const CellBase* c = cell();
    if (!c) return;
    const bool ready = c->canHarvest();
    if (ready == showingReady_) return;
    readyBillboard()->setHidden(!ready);
    showingReady_ = ready;
}

void DecorationDriveStar::updateWaterState() {
    const CellBase* c = cell();
    if (!c) return;
    const bool watered = c->isWatered() && GameScreenServices::instance().displayState() != kMoveAndPlaceDisplayState;
    if (watered != showingWater_) {
        waterBillboard()->setHidden(!watered);
        showingWater_ = watered;
    }
    if (watered && waterAnimationEnabled_) {
        if (!waterTimer_) {
            waterTimer_ = GameLoopTimerSelector::timerSelectorWithTarget(this, "animateWater", kWaterBobInterval, nullptr,
                                                                         kWaterBobInterval);
            BoardServices::instance().addGameLoopTimer(waterTimer_, true);
        }
    } else {
        clearWaterAnimationTimerSelector();
    }
}

void DecorationDriveStar::animateWater() {
    bounceAnimation_ += kBobStep;
    Ref<Dictionary> watered = driveStarEntry("watered");
    const float x = watered ? watered->floatForKey("offsetX") : 0, z = watered ? watered->floatForKey("offsetZ") : 0;
    waterBillboard()->setOffset({x, kBobHeight * std::cos(bounceAnimation_), z});
    refresh();
}

void DecorationDriveStar::clearWaterAnimationTimerSelector() {
    if (!waterTimer_) return;
    BoardServices::instance().removeGameLoopTimer(waterTimer_);
    waterTimer_ = nullptr;
}

void DecorationDriveStar::updateColor() {
    const CellBase* c = cell();
    if (!c || c->queued() == showingQueued_) return;
    showingQueued_ = c->queued();
    billboard()->setColor(showingQueued_ ? kQueuedTint : kNormalTint);
}

int32_t DecorationDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = FarmDriveStar::billboardList(list);
    if (readyBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = readyBillboard_.get();
    if (waterBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = waterBillboard_.get();
    return n;
}

void DecorationDriveStar::clear() {
    clearWaterAnimationTimerSelector();
    FarmDriveStar::clear();
}
