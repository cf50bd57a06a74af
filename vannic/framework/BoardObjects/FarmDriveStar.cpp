#include "vannic/framework/BoardObjects/FarmDriveStar.h"

#include <algorithm>
#include <cstdlib>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/BoardObjects/ProgressBarBillboardPrimitive.h"
#include "vannic/framework/BoardObjects/ProgressDriveStar.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/ModelPrimitive.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Scene/TextureModelGroup.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"

DEFINE_CLASS(FarmDriveStar)
DEFINE_CLASS(GroundTileDriveStar)

using namespace board_objects;

namespace {

constexpr int32_t kAnimationRefreshFrequency = 15;
constexpr float kMinimumBarWidth = 2.3f;


const Array* animationTimingsOf(const ItemBase* item) { return item ? item->animationTimings().ptr<Array>() : nullptr; }

}  // namespace

FarmDriveStar::FarmDriveStar() = default;

FarmDriveStar::~FarmDriveStar() {
    releasePrimitive(billboard_);
    releasePrimitive(halo_);
    releasePrimitive(constructableOverlay_);
    for (Ref<BillboardPrimitive>& scaffold : scaffolding_) releasePrimitive(scaffold);
    releaseProgressBar(progressBillboard_);
}

void FarmDriveStar::initWithModel(DriveModel* model) {
    SelfRefreshDriveStar::initWithModel(model, 0);
    cell_ = dynamic_cast<CellBase*>(model);
    showingFrameId_ = -1;
    showingAnimFrameId_ = -1;
    animationStartTime_ = 0;
    particleDecorator_ = BoardObjectVisuals::instance().newParticleDecorator(this, 100);
    if (particleDecorator_) particleDecorator_->showParticle(String());
    const Array* timings = animationTimingsOf(item());
    if (timings && timings->count() > 0) setRefreshFrequency(kAnimationRefreshFrequency);
}

const ItemBase* FarmDriveStar::item() const {
    const CellBase* c = cell();
    return c ? c->itemPointer() : nullptr;
}

Dictionary* FarmDriveStar::itemView() const {
    const ItemBase* i = item();
    return i ? i->itemView().get() : nullptr;
}

// ---- parts ----

BillboardPrimitive* FarmDriveStar::billboard() {
    if (!billboard_) {
        billboard_ = BoardObjectVisuals::instance().newBillboard(this);
        const ItemBase* i = item();
        const bool flat = i && (i->isRoad() || i->isRiver() || i->isWater());
        billboard_->setLayer(flat ? 2 : 100);
        billboard_->setPriority(1);
    }
    return billboard_.get();
}

BillboardPrimitive* FarmDriveStar::halo() {
    if (!halo_) {
        halo_ = BoardObjectVisuals::instance().newBillboard(this);
        halo_->setColor({1.0f, 0.85f, 0.0f, 1.0f});
        halo_->setScale({1.08f, 1.08f, 0});
        halo_->setLayer(100);
        halo_->setPriority(3);
        halo_->setIsTappable(false);
    }
    return halo_.get();
}

BillboardPrimitive* FarmDriveStar::constructableOverlayBillboard() {
    if (!constructableOverlay_) {
        constructableOverlay_ = BoardObjectVisuals::instance().newBillboard(this);
        constructableOverlay_->setLayer(100);
        constructableOverlay_->setPriority(10);
    }
    return constructableOverlay_.get();
}

ProgressBarBillboardPrimitive* FarmDriveStar::progressBillboard() {
    if (progressBillboard_) return progressBillboard_.get();
    const Dictionary* view = itemView();
    const float w = std::max(view ? view->floatForKey("width") : 0.0f, kMinimumBarWidth);
    const bool radial = ConfigManager::instance().C_USE_RADIAL_PROGRESS_BAR();
    Ref<ProgressBarBillboardPrimitive> bar;
    if (radial) {
        bar = make<RadialProgressBarBillboardPrimitive>(this, w * 0.15f, w * 0.15f);
        bar->setResetStateChangeCompletionOnMove(false);
    } else {
        bar = make<ProgressBarBillboardPrimitive>(this, w * 0.6f, w * 0.6f * 0.25f);
    }
    // The cached base size of a board billboard is the item's footprint in grid units.
    const ItemBase* i = item();
    const float baseW = i ? static_cast<float>(i->width()) / 120.0f : 0;
    const float baseH = i ? static_cast<float>(i->height()) / 120.0f : 0;
    Vertex offset{baseW * 0.25f, ConfigManager::instance().C_PROGRESS_BAR_Y_OFFSET(), baseH * 0.25f};
    const float lift = i && i->info() ? i->info()->floatForKey("progressBarYOffset") : 0;
    DriveScene* scene = DriveEngine::currentScene();
    if (VannicCameraBase* camera = scene ? scene->camera() : nullptr)
        offset = vertexAdd(offset, vertexScale(camera->upVector(), lift));
    bar->setOffset(offset);
    bar->setLayer(100);
    bar->setPriority(15);
    ProgressDriveStar::setupProgressBar(*bar);
    if (radial) {
        bar->setWidthModifyRatio(8);
        bar->setHeightModifyRatio(8);
    }
    bar->setSelfUpdating(true);
    bar->setCachedBaseWidth(baseW + 0.1f, baseH + 0.1f);
    progressBillboard_ = bar;
    return bar.get();
}

void FarmDriveStar::releasePrimitive(Ref<BillboardPrimitive>& primitive) {
    if (!primitive) return;
    primitive->setHidden(true);
    primitive->ownerClear();
    primitive = nullptr;
}

void FarmDriveStar::releaseProgressBar(Ref<ProgressBarBillboardPrimitive>& bar) {
    if (!bar) return;
    // Off the layer at once, without the shrink.
    bar->Primitive::setHidden(true);
    bar->ownerClear();
    bar = nullptr;
}

int32_t FarmDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = SelfRefreshDriveStar::billboardList(list);
    auto add = [&](Primitive* p) {
        if (p && static_cast<size_t>(n) < list.size()) list[n++] = p;
    };
    add(billboard_.get());
    add(halo_.get());
    add(progressBillboard_.get());
    add(constructableOverlay_.get());
    for (const Ref<BillboardPrimitive>& scaffold : scaffolding_) add(scaffold.get());
    if (particleDecorator_ && static_cast<size_t>(n) < list.size())
        n += particleDecorator_->billboardList(list.subspan(static_cast<size_t>(n)));
    return n;
}

void FarmDriveStar::refresh() {
    updateHaloState();
    updateConstructableState();
    updateBuildState();
    updateProgressBar();
    if (particleDecorator_) particleDecorator_->updateParticles();
    SelfRefreshDriveStar::refresh();
}

void FarmDriveStar::selfRefresh() {
    const CellBase* c = cell();
    if (c && canStartAnimation() && !c->isUnderConstruction() && !c->isBeingAdded() &&
        GameScreenServices::instance().displayState() != kMoveAndPlaceDisplayState)
        updateAnimation();
    SelfRefreshDriveStar::selfRefresh();
}

void FarmDriveStar::clear() {
    releasePrimitive(billboard_);
    releasePrimitive(halo_);
    releasePrimitive(constructableOverlay_);
    for (Ref<BillboardPrimitive>& scaffold : scaffolding_) releasePrimitive(scaffold);
    scaffolding_.clear();
    releaseProgressBar(progressBillboard_);
    SelfRefreshDriveStar::clear();
}

void FarmDriveStar::setOverrideLayer(int32_t layer) {
    SelfRefreshDriveStar::setOverrideLayer(layer);
    if (halo_) halo_->setOverrideLayer(layer);
    if (particleDecorator_) particleDecorator_->setOverrideLayer(layer);
    if (ConfigManager::instance().C_ITEM_QUICK_MOVE() && billboard_) {
        const bool carried = cell() && BoardServices::instance().cursorAttachedCell().get() == cell();
        billboard_->setAlphaMultiplier(carried ? 0.5f : 1.0f);
    }
}

void FarmDriveStar::animatedHideDidStart() {
    if (particleDecorator_) particleDecorator_->killParticles();
}

void FarmDriveStar::animatedUnhideDidStart() {
    if (particleDecorator_) particleDecorator_->reviveParticles();
}

// ---- halo ----

bool FarmDriveStar::cellIsHighlighted() const {
    CellBase* c = cell();
    if (!c) return false;
    BoardServices& board = BoardServices::instance();
    if (board.selectedCell().get() == c || board.cursorAttachedCell().get() == c) return true;
    return TutorialHelper::service()->shouldBeHighlighted(Ref<Object>(c));
}

void FarmDriveStar::updateHaloState() {
    CellBase* c = cell();
    if (!c) return;
    const bool highlighted = cellIsHighlighted();
    // A halo that is neither wanted nor showing has nothing to change.
    if (!highlighted && !showingHalo_) return;
    if (highlighted == showingHalo_) {
        if (!isInAnimation() && showingFrameId_ == c->frameId()) return;
        if (isInAnimation() && showingAnimFrameId_ == animationFrameId()) return;
    }
    if (highlighted) {
        Ref<Dictionary> view;
        if (c->isUnderConstruction()) view = constructableStageView();
        else if (c->isBeingAdded()) view = buildStageView();
        if (!view) view = itemView();
        halo()->setupWithView(view.get(), true);
        halo()->setTextureFile(haloTexture());
    } else {
        halo()->setTextureFile(kEmpty);
    }
    showingHalo_ = highlighted;
}

String FarmDriveStar::haloTexture() {
    CellBase* c = cell();
    const Dictionary* view = itemView();
    if (!c || !view) return kEmpty;
    if (c->isBeingAdded()) {
        Ref<Dictionary> stage = buildStageView();
        return stage ? haloFileFor(stage->stringForKey("texture")) : String(kEmpty);
    }
    if (c->isUnderConstruction())
        if (Ref<Dictionary> stage = constructableStageView()) return haloFileFor(stage->stringForKey("texture"));
    if (isInAnimation()) return animationHaloTexture();
    if (showingFrameId_ < 0) {
        const String withered = view->stringForKey("witheredHaloTexture");
        if (!withered.isEmpty()) return withered;
    }
    const Array* list = c->currentPreparationStage() >= 0 ? listForKey(view, "preparationHaloTextures") : nullptr;
    if (!list) list = listForKey(view, "haloTextures");
    return textureAt(list, showingFrameId_);
}

String FarmDriveStar::animationHaloTexture() {
    const int64_t frame = animationFrameId();
    if (frame < 0) return kEmpty;
    return textureAt(listForKey(itemView(), "animationHaloTextures"), frame);
}

// ---- construction, building, progress ----

Ref<Dictionary> FarmDriveStar::sizedEntry(const char* prefix) const {
    const ItemBase* i = item();
    if (!i) return {};
    return driveStarEntry(format("%s%@", prefix, i->sizeString()));
}

Ref<Dictionary> FarmDriveStar::constructableOverlayView() const { return sizedEntry("constructableOverlay"); }
Ref<Dictionary> FarmDriveStar::constructableStageView() const { return sizedEntry("constructableStages"); }
Ref<Dictionary> FarmDriveStar::buildStageView() const { return sizedEntry("buildStage"); }

Ref<Dictionary> FarmDriveStar::constructableScaffoldingItemView() const {
    const ItemBase* i = item();
    if (!i) return {};
    if (i->width() < 240 && i->height() < 240) return driveStarEntry("constructableScaffolds");
    return driveStarEntry(format("constructableScaffolds%dx%d", i->width() / 120, i->height() / 120));
}

void FarmDriveStar::buildScaffolding() {
    const ItemBase* i = item();
    Ref<Dictionary> entry = constructableScaffoldingItemView();
    if (!i || !entry) return;
    const int32_t w = i->width() / 120, h = i->height() / 120;
    const int32_t k = i->width() >= 240 && i->width() <= 359 ? 1 : 0;
    Ref<BillboardPrimitive> scaffold = BoardObjectVisuals::instance().newBillboard(this);
    scaffold->setOffset({static_cast<float>(w - 1 - k), 0, static_cast<float>(h - 1 - k)});
    scaffold->setLayer(100);
    scaffold->setPriority(2);
    scaffold->setTextureFile(entry->stringForKey("cornerScaffold"));
    scaffold->setWidth(static_cast<float>(entry->intForKey("width")));
    scaffold->setHeight(static_cast<float>(entry->intForKey("height")));
    scaffolding_.push_back(scaffold);
}

void FarmDriveStar::updateConstructableState() {
    const CellBase* c = cell();
    if (!c) return;
    const bool now = c->isUnderConstruction();
    if (now == underConstruction_) return;
    underConstruction_ = now;
    if (now) {
        if (Ref<Dictionary> overlay = constructableOverlayView()) {
            constructableOverlayBillboard()->setupWithView(overlay.get());
            constructableOverlay_->setHidden(false);
        } else if (Ref<Dictionary> stage = constructableStageView()) {
            billboard()->setupWithView(stage.get());
            billboard_->setHidden(false);
        } else {
            scaffolding_.clear();
            buildScaffolding();
        }
        return;
    }
    if (constructableOverlay_) {
        releasePrimitive(constructableOverlay_);
    } else {
        for (Ref<BillboardPrimitive>& scaffold : scaffolding_) releasePrimitive(scaffold);
        scaffolding_.clear();
    }
    if (particleDecorator_) particleDecorator_->showParticle(String());
}

void FarmDriveStar::updateBuildState() {
    const CellBase* c = cell();
    if (!c) return;
    const bool now = c->isBeingAdded();
    if (now == beingAdded_) return;
    beingAdded_ = now;
    if (now) {
        Ref<Dictionary> stage = buildStageView();
        billboard()->setupWithView(stage.get());
        billboard_->setHidden(false);
    } else if (particleDecorator_) {
        particleDecorator_->showParticle(String());
    }
}

void FarmDriveStar::updateProgressBar() {
    const CellBase* c = cell();
    if (!c) return;
    if (isCurrentBoardHome() && GameScreenServices::instance().displayState() != kMoveAndPlaceDisplayState) {
        if (c->isBeingBuilt()) progressBillboard()->setHidden(false);
        else releaseProgressBar(progressBillboard_);
    } else if (progressBillboard_) {
        progressBillboard_->setHidden(true);
    }
}

float FarmDriveStar::progress() const {
    const CellBase* c = cell();
    const ItemBase* i = item();
    if (!c || !i || !c->isBeingBuilt() || i->buildMaturity() <= 0) return 1;
    const double maturity = i->buildMaturity();
    return static_cast<float>((maturity - c->startTime() + GameContextBase::instance().nowAsDouble()) / maturity);
}

// ---- frame animation ----

bool FarmDriveStar::canStartAnimation() const {
    const CellBase* c = cell();
    const Array* timings = animationTimingsOf(item());
    const Array* frames = listForKey(itemView(), "animationTextures");
    // Timings without animation pictures have nothing to play.
    if (!c || !timings || timings->count() == 0 || !frames || frames->count() == 0) return false;
    if (c->phantom() || c->isInPreparation()) return false;
    const Array* textures = listForKey(itemView(), "textures");
    return textures && showingFrameId_ + 1 == static_cast<int64_t>(textures->count());
}

int64_t FarmDriveStar::animationFrameId() {
    if (!canStartAnimation()) return -1;
    const Array* timings = animationTimingsOf(item());
    const size_t pictures = listForKey(itemView(), "animationTextures")->count();
    // A frame without an end time cannot be shown: the cycle is as long as both lists allow.
    const int64_t frames = static_cast<int64_t>(std::min(pictures, timings->count()));
    const double now = AppDelegateBase::absoluteTimeGetCurrent();
    if (animationStartTime_ == 0) {
        animationStartTime_ = now;
        showingAnimFrameId_ = 0;
    }
    const double elapsed = now - animationStartTime_;
    int64_t i = std::max<int64_t>(showingAnimFrameId_, 0);
    while (i < frames && elapsed > timings->doubleAtIndex(static_cast<size_t>(i))) ++i;
    if (i < frames) return i;
    double pause = 0;
    if (static_cast<int64_t>(timings->count()) > static_cast<int64_t>(pictures) && static_cast<int64_t>(pictures) == frames)
        pause = timings->doubleAtIndex(pictures);
    else if (shouldHaveRandomDelay())
        pause = 1 + (::random() & 3);
    animationStartTime_ = now + pause;
    return 0;
}

void FarmDriveStar::updateAnimation() {
    const int64_t frame = animationFrameId();
    if (frame >= 0 && frame != showingAnimFrameId_) {
        billboard()->setupWithView(itemView(), true);
        billboard_->setTextureFile(textureAt(listForKey(itemView(), "animationTextures"), frame));
    }
    showingAnimFrameId_ = frame;
}

bool FarmDriveStar::shouldUpdateBillboard() {
    const CellBase* c = cell();
    if (!c) return false;
    if (c->isUnderConstruction()) return !constructableStageView();
    if (c->isBeingAdded()) return false;
    return !isInAnimation();
}

// ---- particles ----

String FarmDriveStar::particleScheme() const {
    const Dictionary* view = itemView();
    return view ? view->stringForKey("particleScheme") : String();
}

bool FarmDriveStar::shouldShowParticle() const {
    const CellBase* c = cell();
    return c && !c->isUnderConstruction() && !c->isBeingAdded();
}

int32_t FarmDriveStar::overrideLayer() const { return billboard_ ? billboard_->overrideLayer() : 0; }

void FarmDriveStar::updateParticles() {
    if (!particleDecorator_) return;
    particleDecorator_->updateParticles();
    if (GameScreenServices::instance().isInMovingOrEditingMode()) particleDecorator_->killParticles();
    else particleDecorator_->reviveParticles();
}

bool FarmDriveStar::shouldHideForFight() const { return GameScreenServices::instance().isFightInProgress(); }

// ---- ground tiles ----

GroundTileDriveStar::GroundTileDriveStar() = default;

GroundTileDriveStar::~GroundTileDriveStar() {
    if (modelPrimitive_) modelPrimitive_->setTextureFile(kEmpty);
}

ModelPrimitive* GroundTileDriveStar::modelPrimitive() {
    if (modelPrimitiveTried_) return modelPrimitive_.get();
    modelPrimitiveTried_ = true;
    modelPrimitive_ = BoardObjectVisuals::instance().newModelPrimitive("ground.obj");
    if (!modelPrimitive_) return nullptr;
    DrawPropertyBuilder::setUpDrawProperties(modelPrimitive_->drawProperty(), 7);
    modelPrimitive_->setTextureFile(textureAt(listForKey(itemView(), "textures"), 0));
    // Every tile of one texture is drawn in one batch, under the standing objects.
    if (TextureModelGroup* group =
            TextureModelGroupManager::instance().modelGroupForTexKey(modelPrimitive_->texKey(), modelPrimitive_->sceneLayerName()))
        group->setLayer(99);
    modelPrimitive_->setPosition(position());
    return modelPrimitive_.get();
}

void GroundTileDriveStar::updatePosition() {
    FarmDriveStar::updatePosition();
    if (ModelPrimitive* model = modelPrimitive()) model->setPosition(position());
}

String GroundTileDriveStar::haloTexture() { return textureAt(listForKey(itemView(), "haloTextures"), 0); }

void GroundTileDriveStar::updateColor() {
    const CellBase* c = cell();
    if (!c || c->queued() == showingQueued_) return;
    showingQueued_ = c->queued();
    // The model's colour channels run on a 0-255 scale.
    const ColorF tint = showingQueued_ ? kQueuedTint : kNormalTint;
    if (ModelPrimitive* model = modelPrimitive()) model->setColor({tint.r * 255, tint.g * 255, tint.b * 255, tint.a * 255});
}

void GroundTileDriveStar::refresh() {
    updateColor();
    FarmDriveStar::refresh();
}

float GroundTileDriveStar::intersectsWithRay(const Line& line, std::vector<Primitive*>* hits) {
    float nearest = FarmDriveStar::intersectsWithRay(line, hits);
    Vertex at;
    if (modelPrimitive_ && modelPrimitive_->intersectsWithRay(line, &at))
        nearest = std::min(nearest, vertexDistance(line.start, at));
    return nearest;
}
