#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"

#include <cmath>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

DEFINE_CLASS(CreatureCitizenDriveStar)
DEFINE_CLASS(CitizenDriveStar)

namespace {

constexpr int32_t kCitizenLayer = 100;
constexpr int32_t kOverlayBuildType = 7;
constexpr float kServerUnitsPerGrid = 120;
// The figure stands where the board's billboards do, over the cell's corner.
constexpr Vertex kFigureOffset{0.65f, 0.5f, 0.65f};
constexpr Vertex kDisplayOffset{2.925f, 2.25f, 2.925f};
constexpr int32_t kDepthPriorityBase = 1000000;

Vertex vertexOf(const Dictionary* entry, const char* x, const char* y, const char* z) {
    return entry ? Vertex{entry->floatForKey(x), entry->floatForKey(y), entry->floatForKey(z)} : Vertex{};
}

}  // namespace

CreatureCitizenDriveStar::CreatureCitizenDriveStar() = default;

CreatureCitizenDriveStar::~CreatureCitizenDriveStar() {
    if (shadowBillboard_) shadowBillboard_->ownerRelease();
}

void CreatureCitizenDriveStar::initWithModel(DriveModel* model) {
    CitizenDriveStarBase::initWithModel(model);
    const CreatureCitizen* c = creature();
    shadowBillboard()->setHidden(c && c->swimming());
    shadowBillboardOffset_ = Vertex{};
    const GameContextBase& context = GameContextBase::instance();
    statusBillboard()->setWidth(context.appConstantForKey("citizenStatusBillboardWidth").floatValue());
    statusBillboard()->setHeight(context.appConstantForKey("citizenStatusBillboardHeight").floatValue());
    showAdStatusBillboard_ = false;
    showShadowBillboard_ = true;
    isOnScreen_ = true;
}

CreatureCitizen* CreatureCitizenDriveStar::creature() const { return dynamic_cast<CreatureCitizen*>(model()); }

Vertex CreatureCitizenDriveStar::citizenPosition() const {
    const CreatureCitizen* c = creature();
    Ref<CreatureCell> cell = c ? c->cell() : Ref<CreatureCell>();
    return cell ? cell->point() : Vertex{};
}

Ref<Dictionary> CreatureCitizenDriveStar::stageEntry(const char* table) const {
    Ref<Dictionary> stages = board_objects::driveStarEntry(table);
    const CreatureCitizen* c = creature();
    return stages && c ? stages->dictionaryForKey(std::to_string(c->stageForScaling())) : Ref<Dictionary>();
}

int32_t CreatureCitizenDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t count = CitizenDriveStarBase::billboardList(list);
    if (shadowBillboard_ && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = shadowBillboard_.get();
    return count;
}

BillboardPrimitive* CreatureCitizenDriveStar::shadowBillboard() {
    if (!shadowBillboard_) {
        shadowBillboard_ = make<BillboardPrimitive>(this);
        Ref<Dictionary> shadow = stageEntry("shadowTextures");
        if (shadow) shadowBillboard_->setTextureFile(shadow->stringForKey("texture"));
        prepareShadowBillboard();
    }
    return shadowBillboard_.get();
}

void CreatureCitizenDriveStar::prepareShadowBillboard() {
    BillboardPrimitive* shadow = shadowBillboard();
    Ref<Dictionary> entry = stageEntry("shadowTextures");
    const CreatureCitizen* c = creature();
    shadow->setWidth(entry ? entry->floatForKey("width") : 0.0f);
    shadow->setHeight(entry ? entry->floatForKey("height") : 0.0f);
    shadow->setPriority(c ? c->priority() - 1 : -1);
    shadow->setLayer(kCitizenLayer);
    const float scale = c ? c->scale() : 1.0f;
    shadowBillboardOffset_ = entry ? Vertex{entry->floatForKey("offsetX"), entry->floatForKey("offsetY") * scale / 5,
                                            entry->floatForKey("offsetZ")}
                                   : Vertex{};
    showShadowBillboard_ = true;
    DrawPropertyBuilder::setUpDrawProperties(shadow->drawProperty(), kOverlayBuildType);
}

void CreatureCitizenDriveStar::updateOrientation() {
    const CreatureCitizen* c = creature();
    const int32_t orientation = c ? c->orientation() : 0;
    const bool flip = orientation == 1 || orientation == 2;
    motionBillboard()->setHorizontalFlip(flip);
    shadowBillboard()->setHorizontalFlip(flip);
}

Vertex CreatureCitizenDriveStar::placeInCell() const {
    const CreatureCitizen* c = creature();
    return c ? c->position() : Vertex{};
}

void CreatureCitizenDriveStar::updatePosition() {
    // The billboards stand at the drive star's position (the cell's point) plus their offset:
    // offsets start from the citizen's own place in its cell, not from the cell's point again.
    const Vertex at = placeInCell();
    shadowBillboard()->setOffset(vertexAdd(at, shadowBillboardOffset_));
    motionBillboard()->setOffset(vertexAdd(at, kFigureOffset));
    statusBillboard()->setOffset(vertexAdd(at, statusBillboardStageOffset_));
    CitizenDriveStarBase::updatePosition();
}

void CreatureCitizenDriveStar::updateAnimationTimings(const Dictionary* timing, const String& baseName, int32_t plays,
                                                      float speedScale) {
    CitizenDriveStarBase::updateAnimationTimings(timing, baseName, plays, speedScale);
    // The genre places the figure itself: a timing's offset does not move it.
    motionBillboard()->setOffset(vertexAdd(placeInCell(), kFigureOffset));
}

Vertex CreatureCitizenDriveStar::displayPosition() {
    AnimationPrimitive* motion = motionBillboard();
    return vertexAdd(vertexSubtract(vertexAdd(motion->worldPosition(), motion->originalOffset()), position()), kDisplayOffset);
}

void CreatureCitizenDriveStar::resetMotionBillboardScale() {
    const CreatureCitizen* c = creature();
    const float scale = c ? c->scale() : 1.0f;
    motionBillboard()->setWidth(scale);
    motionBillboard()->setHeight(scale);
    statusBillboardStageOffset_ = vertexOf(stageEntry("citizenStatusBillboardOffsets").get(), "x", "y", "z");
    prepareShadowBillboard();
}

void CreatureCitizenDriveStar::resetMotionBillboardCacheItem() {
    const CreatureCitizen* c = creature();
    Ref<CreatureCell> cell = c ? c->cell() : Ref<CreatureCell>();
    Ref<ItemBase> item = cell ? cell->item() : Ref<ItemBase>();
    if (!item) return;
    const float w = static_cast<float>(item->width()) / kServerUnitsPerGrid;
    const float h = static_cast<float>(item->height()) / kServerUnitsPerGrid;
    motionBillboard()->setCachedBaseWidth(w, h);
    shadowBillboard()->setCachedBaseWidth(w, h);
    statusBillboard()->setCachedBaseWidth(w, h);
}

void CreatureCitizenDriveStar::hideWhole() {
    statusBillboard()->setHidden(true);
    motionBillboard()->setHidden(true);
    shadowBillboard()->setHidden(true);
}

void CreatureCitizenDriveStar::selfRefresh() {
    if (!isOnScreen_) return;
    AnimationPrimitive* motion = motionBillboard();
    motion->setIsPaused(false);

    const CreatureCitizen* c = creature();
    const GameScreenServices& screen = GameScreenServices::instance();
    const int32_t shownCitizen = screen.shownCitizenDetailsId();
    bool visible = c && c->cell();
    bool detailsOfThis = false;
    if (shownCitizen >= 1) {
        detailsOfThis = c && shownCitizen == c->citizenId();
        visible = visible && detailsOfThis;
    } else if (screen.isInDetailView()) {
        visible = false;
    }

    if (!visible) {
        hideWhole();
    } else {
        statusBillboard()->setHidden(detailsOfThis || !showAdStatusBillboard_);
        motion->setHidden(false);
        shadowBillboard()->setHidden(c->swimming() || !showShadowBillboard_);
        // Nearer cells draw later: depth order by the figure's place on the board.
        const Vertex at = vertexAdd(position(), motion->originalOffset());
        const int32_t priority = static_cast<int32_t>(std::floor((at.x + at.z) * 1000)) + kDepthPriorityBase;
        motion->setPriority(priority);
        statusBillboard()->setPriority(priority + 1);
        shadowBillboard()->setPriority(1);
    }
    CitizenDriveStarBase::selfRefresh();
}

void CreatureCitizenDriveStar::primitiveEntersScreen(Primitive* primitive) {
    if (!primitive || primitive != motionBillboard()) return;
    motionBillboard()->setUpdatesDelegatePerFrame(true);
    motionBillboard()->setUpdatesCurPlay(true);
    isOnScreen_ = true;
}

void CreatureCitizenDriveStar::primitiveExitsScreen(Primitive* primitive) {
    if (!primitive || primitive != motionBillboard()) return;
    motionBillboard()->setUpdatesDelegatePerFrame(false);
    motionBillboard()->setUpdatesCurPlay(false);
    isOnScreen_ = false;
}
