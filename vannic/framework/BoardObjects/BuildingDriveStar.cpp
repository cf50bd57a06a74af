#include "vannic/framework/BoardObjects/BuildingDriveStar.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

DEFINE_CLASS(BuildingDriveStar)
DEFINE_CLASS(MultiPhaseItemDriveStar)
DEFINE_CLASS(FactoryDriveStarBase)

using namespace board_objects;

namespace {
constexpr int32_t kSelectingExpansionMode = 24;
constexpr float kStatusBounceHeight = 0.03f;
constexpr float kWaterBobHeight = 0.1f;
}  // namespace

BuildingDriveStar::BuildingDriveStar() = default;

BuildingDriveStar::~BuildingDriveStar() {
    for (Ref<BillboardPrimitive>* part : {&statusBillboard_, &waterBillboard_}) {
        if (!*part) continue;
        (*part)->setHidden(true);
        (*part)->ownerClear();
    }
}

void BuildingDriveStar::initWithModel(DriveModel* model) {
    FarmDriveStar::initWithModel(model);
    isDead_ = canHarvest_ = inQueue_ = false;
    setRefreshFrequency(defaultSelfRefreshFrequency());
}

BillboardPrimitive* BuildingDriveStar::statusBillboard() {
    if (!statusBillboard_) {
        statusBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        const Dictionary* view = itemView();
        Ref<Dictionary> status = view ? view->dictionaryForKey("status") : Ref<Dictionary>();
        baseStatusOffset_ = {status ? status->floatForKey("offsetX") : 0, 0, status ? status->floatForKey("offsetZ") : 0};
        statusBillboard_->setOffset(baseStatusOffset_);
        statusBillboard_->setHidden(true);
        statusBillboard_->setLayer(100);
        statusBillboard_->setPriority(10);
        statusBounceAnimation_ = static_cast<float>(::random() % 6000) / 1000.0f;
    }
    return statusBillboard_.get();
}

BillboardPrimitive* BuildingDriveStar::waterBillboard() {
    if (!waterBillboard_) {
        waterBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        if (Ref<Dictionary> watered = driveStarEntry("watered")) {
            waterBillboard_->setOffset({watered->floatForKey("offsetX"), 0, watered->floatForKey("offsetZ")});
            waterBillboard_->setWidth(watered->floatForKey("width"));
            waterBillboard_->setHeight(watered->floatForKey("height"));
            waterBillboard_->setTextureFile(watered->stringForKey("texture"));
        }
        waterBillboard_->setHidden(true);
        waterBillboard_->setLayer(100);
        waterBillboard_->setPriority(9);
        const CellBase* c = cell();
        waterBounceAnimation_ = c ? static_cast<float>(c->x() + c->z()) : 0;
    }
    return waterBillboard_.get();
}

void BuildingDriveStar::setVisible(BillboardPrimitive* billboard, bool visible) {
    if (billboard && billboard->hidden() == visible) billboard->setHidden(!visible);
}

void BuildingDriveStar::setUpStatusSign(const Dictionary* entry) {
    BillboardPrimitive* sign = statusBillboard();
    if (!entry) return;
    sign->setWidth(entry->floatForKey("width"));
    sign->setHeight(entry->floatForKey("height"));
    sign->setOffset({entry->floatForKey("offsetX"), 0, entry->floatForKey("offsetZ")});
    sign->setTextureFile(entry->stringForKey("texture"));
}

void BuildingDriveStar::refresh() {
    updateBillboard();
    updateStatus();
    updateWaterState();
    updateColor();
    FarmDriveStar::refresh();
}

void BuildingDriveStar::updateBillboard() {
    const CellBase* c = cell();
    if (!c || !shouldUpdateBillboard()) return;
    const int64_t frame = c->frameId();
    if (frame == showingFrameId_) return;
    showingFrameId_ = frame;
    const Dictionary* view = itemView();
    billboard()->setupWithView(view, true);
    billboard()->setTextureFile(textureAt(listForKey(view, "textures"), showingFrameId_));
}

bool BuildingDriveStar::showStatus() {
    const CellBase* c = cell();
    const GameScreenServices& screen = GameScreenServices::instance();
    return c && isCurrentBoardHome() && screen.mode() != kSelectingExpansionMode && !screen.isInMovingOrEditingMode() &&
           !BoardServices::instance().isInScreenShotMode() && !c->isUnderConstruction() && !c->isBeingAdded();
}

bool BuildingDriveStar::checkIsDead() {
    const CellBase* c = cell();
    if (!c || !isCurrentBoardHome()) return false;
    if (c->isDead()) {
        if (!isDead_) {
            isDead_ = true;
            Ref<Dictionary> expired = driveStarEntry("contractExpired");
            statusBillboard()->setupWithView(expired.get());
        }
        statusBillboard()->setHidden(false);
    } else {
        isDead_ = false;
    }
    return isDead_;
}

bool BuildingDriveStar::checkCanHarvest() {
    const CellBase* c = cell();
    if (!c || !isCurrentBoardHome()) return false;
    if (c->canHarvest()) {
        if (!canHarvest_) {
            canHarvest_ = true;
            Ref<Dictionary> harvest = driveStarEntry("statusHarvest");
            setUpStatusSign(harvest.get());
        }
        statusBillboard()->setHidden(false);
    } else {
        canHarvest_ = false;
    }
    return canHarvest_;
}

void BuildingDriveStar::updateStatus() {
    if (checkIsDead() || checkCanHarvest()) {
        if (!showStatus()) statusBillboard()->setHidden(true);
    } else if (statusBillboard_) {
        // Nothing to tell: a sign that was never made stays unmade.
        statusBillboard_->setTextureFile(kEmpty);
    }
}

bool BuildingDriveStar::showWater() const { return !GameScreenServices::instance().isInMovingOrEditingMode(); }

void BuildingDriveStar::updateWaterState() {
    const CellBase* c = cell();
    if (c && c->isWatered() && showWater()) waterBillboard()->setHidden(false);
    else if (waterBillboard_) waterBillboard_->setHidden(true);
}

void BuildingDriveStar::updateColor() {
    const CellBase* c = cell();
    if (!c || c->queued() == inQueue_) return;
    inQueue_ = c->queued();
    billboard()->setColor(inQueue_ ? kQueuedTint : kNormalTint);
}

float BuildingDriveStar::nextStatusBouncePhase(float p) {
    p += 0.15f * p + 0.09f;
    if (p > std::numbers::pi_v<float>) {
        p -= 0.1f * p;
        if (p > 2 * std::numbers::pi_v<float>) p = 0;
    }
    return p;
}

void BuildingDriveStar::selfRefresh() {
    if (waterBillboard_ && !waterBillboard_->hidden()) {
        waterBounceAnimation_ += 0.5f;
        const Vertex offset = waterBillboard_->originalOffset();
        waterBillboard_->setOffset({offset.x, kWaterBobHeight * std::cos(waterBounceAnimation_), offset.z});
    }
    if (statusBillboard_ && !statusBillboard_->hidden()) {
        statusBounceAnimation_ = nextStatusBouncePhase(statusBounceAnimation_);
        statusBillboard_->setOffset({baseStatusOffset_.x, baseStatusOffset_.y + kStatusBounceHeight * std::cos(statusBounceAnimation_),
                                     baseStatusOffset_.z});
    }
    FarmDriveStar::selfRefresh();
}

int32_t BuildingDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t n = FarmDriveStar::billboardList(list);
    if (statusBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = statusBillboard_.get();
    if (waterBillboard_ && static_cast<size_t>(n) < list.size()) list[n++] = waterBillboard_.get();
    return n;
}

// ---- multi-phase items ----

void MultiPhaseItemDriveStar::initWithModel(DriveModel* model) {
    BuildingDriveStar::initWithModel(model);
    preparationStage_ = -1;
}

void MultiPhaseItemDriveStar::updateBillboard() {
    const CellBase* c = cell();
    if (!c || !shouldUpdateBillboard()) return;
    const int64_t stage = c->currentPreparationStage();
    const int64_t frame = c->frameId();
    if (stage == preparationStage_ && frame == showingFrameId_) return;
    showingFrameId_ = frame;
    const Dictionary* view = itemView();
    billboard()->setupWithView(view, true);
    const Array* list = stage >= 0 ? listForKey(view, "preparationTextures") : nullptr;
    if (!list) list = listForKey(view, "textures");
    billboard()->setTextureFile(textureAt(list, showingFrameId_));
}

bool MultiPhaseItemDriveStar::checkIsInPreparation() {
    const CellBase* c = cell();
    const ItemBase* i = item();
    const int64_t stage = c ? c->currentPreparationStage() : -1;
    if (stage < 0) {
        preparationStage_ = -1;
        return false;
    }
    if (stage != preparationStage_) {
        preparationStage_ = stage;
        Ref<Dictionary> prepare = driveStarEntry("statusPrepare");
        const Array* stages = i ? i->preparationStages().get() : nullptr;
        Ref<Dictionary> stageInfo = stages && static_cast<uint64_t>(stage) < stages->count()
                                        ? stages->objectAtIndex(static_cast<size_t>(stage)).as<Dictionary>()
                                        : Ref<Dictionary>();
        String texture = stageInfo ? stageInfo->stringForKey("image") : String();
        if (texture.isEmpty() || texture == kEmpty) texture = prepare ? prepare->stringForKey("texture") : String();
        BillboardPrimitive* sign = statusBillboard();
        sign->setTextureFile(texture);
        Vertex offset;
        if (prepare) {
            sign->setWidth(prepare->floatForKey("width"));
            sign->setHeight(prepare->floatForKey("height"));
            offset = {prepare->floatForKey("offsetX"), 0, prepare->floatForKey("offsetZ")};
        }
        const Dictionary* view = itemView();
        if (Ref<Dictionary> status = view ? view->dictionaryForKey("status") : Ref<Dictionary>()) {
            bool found = false;
            const float x = status->floatForKey("prepareOffsetX", &found);
            if (found) offset.x = x;
            const float z = status->floatForKey("prepareOffsetZ", &found);
            if (found) offset.z = z;
        }
        sign->setOffset(offset);
    }
    statusBillboard()->setHidden(false);
    return true;
}

void MultiPhaseItemDriveStar::updateStatus() {
    if (checkIsDead() || checkIsInPreparation() || checkCanHarvest()) {
        if (!showStatus()) statusBillboard()->setHidden(true);
    } else if (existingStatusBillboard()) {
        existingStatusBillboard()->setTextureFile(kEmpty);
    }
}

// ---- factories ----

void FactoryDriveStarBase::initWithModel(DriveModel* model) {
    BuildingDriveStar::initWithModel(model);
    state_ = 1;
}

void FactoryDriveStarBase::updateStatus() {
    const CellBase* c = cell();
    state_ = 0;
    if (c && isCurrentBoardHome() && !c->isUnderConstruction() && !c->isBeingBuilt()) {
        state_ = 1;
        Ref<ItemBase> secondary = c->secondaryItem();
        if (secondary && secondary->isContract()) {
            state_ = 2;
            if (c->canHarvestContract()) state_ = 3;
            else if (c->canClearContract()) state_ = 4;
        }
    }
    updateStatusTexture();
}

void FactoryDriveStarBase::updateStatusTexture() {
    static const char* const kEntries[] = {nullptr, "factoryReady", "factoryWorking", "contractReady", "contractExpired"};
    const bool shown = GameScreenServices::instance().shouldShowCellStatus();
    Ref<Dictionary> entry = shown && kEntries[state_] ? driveStarEntry(kEntries[state_]) : Ref<Dictionary>();
    if (!entry) {
        if (existingStatusBillboard()) existingStatusBillboard()->setHidden(true);
        return;
    }
    BillboardPrimitive* sign = statusBillboard();
    sign->setWidth(entry->floatForKey("width"));
    sign->setHeight(entry->floatForKey("height"));
    // A state that stays keeps its picture.
    const String texture = entry->stringForKey("texture");
    if (texture != sign->currentTexture()) sign->setTextureFile(texture);
    sign->setHidden(false);
}
