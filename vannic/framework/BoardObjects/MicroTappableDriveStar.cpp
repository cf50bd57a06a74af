#include "vannic/framework/BoardObjects/MicroTappableDriveStar.h"

#include <cmath>

#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardObjects/BoardObjectSupport.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/BoardObjects/GameScreenServices.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/ParticleEmittersBillboardPrimitive.h"
#include "vannic/framework/Scene/ParticleSchemeManager.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(MicroTappableDriveStarBase)
DEFINE_CLASS(MicroTappableDriveStar)

namespace {
constexpr int32_t kMicroTappableDrawLayer = 1100;
constexpr int32_t kParticlePriority = 50;
constexpr int32_t kParticleCycles = 2;
constexpr double kTapRadius = 40;
}  // namespace

MicroTappableDriveStarBase::MicroTappableDriveStarBase() = default;

MicroTappableDriveStarBase::~MicroTappableDriveStarBase() {
    if (billboard_) billboard_->ownerRelease();
    if (particleBillboard_) particleBillboard_->ownerRelease();
}

void MicroTappableDriveStarBase::initWithModel(DriveModel* model) {
    DriveStar::initWithModel(model);
    setPosition(Vertex{});
    hideMicroTappables_ = false;
}

bool MicroTappableDriveStarBase::canShowMicrotappables() const {
    if (items_detail::isUserInTutorial()) return false;
    if (GameScreenServices::instance().isInMovingOrEditingMode()) return false;
    return board_objects::isCurrentBoardHome();
}

void MicroTappableDriveStarBase::addMicroTappableBillboard(int32_t rewardIndex, float x, float z) {
    if (!canShowMicrotappables()) return;
    Ref<Dictionary> data = GameContextBase::instance().driveStarData();
    const Array* kinds = board_objects::listForKey(data.get(), "microTappableTextures");
    const Dictionary* entry = kinds && rewardIndex >= 0 && static_cast<size_t>(rewardIndex) < kinds->count()
                                  ? kinds->objectAtIndex(static_cast<size_t>(rewardIndex)).ptr<Dictionary>()
                                  : nullptr;
    // A kind the data does not describe has no picture to show.
    if (!entry) return;
    rewardIndex_ = rewardIndex;
    const Vertex offset{std::trunc(x), 0, std::trunc(z)};
    billboard_ = BoardObjectVisuals::instance().newBillboard(this);
    if (!billboard_) return;
    billboard_->setOffset(offset);
    billboard_->setWidth(entry->floatForKey("width"));
    billboard_->setHeight(entry->floatForKey("height"));
    billboard_->setLayer(kMicroTappableDrawLayer);
    billboard_->setTextureFile(entry->stringForKey("texture"));

    Ref<Dictionary> particles = board_objects::driveStarEntry("eventParticles");
    const String scheme = particles ? particles->stringForKey("microtappable") : String();
    if (!scheme.isEmpty()) {
        particleBillboard_ = make<ParticleEmittersBillboardPrimitive>(this);
        particleBillboard_->setSchemeFile(
            ParticleSchemeManager::isParticle2File(scheme) ? scheme : String(scheme.str() + ".sch"), kParticleCycles);
        particleBillboard_->setHidden(false);
        particleBillboard_->setLayer(kMicroTappableDrawLayer);
        particleBillboard_->setPriority(kParticlePriority);
        particleBillboard_->setOffset(offset);
    }
    hideMicroTappables_ = !canShowMicrotappables();
}

void MicroTappableDriveStarBase::refresh() {
    const bool canShow = canShowMicrotappables();
    if (canShow != hideMicroTappables_) return;
    hideMicroTappables_ = !canShow;
    if (billboard_) billboard_->setHidden(hideMicroTappables_);
    if (particleBillboard_) particleBillboard_->setHidden(hideMicroTappables_);
}

Vertex MicroTappableDriveStarBase::displayPoint() const {
    if (!billboard_) return Vertex{};
    const Vertex& at = billboard_->position();
    const Vertex offset = billboard_->originalOffset();
    return Vertex{at.x + offset.x, at.y + offset.y, at.z + offset.z};
}

bool MicroTappableDriveStarBase::tappedAtScreenPoint(const Point& screenPoint) {
    if (hideMicroTappables_ || !billboard_) return false;
    const Point at = BoardServices::instance().screenCoordinatesForVertex(displayPoint());
    return std::hypot(std::round(at.x) - screenPoint.x, std::round(at.y) - screenPoint.y) <= kTapRadius;
}

bool MicroTappableDriveStarBase::billboardAt(int32_t x, int32_t z) const {
    if (!billboard_) return false;
    const Vertex& offset = billboard_->originalOffset();
    return static_cast<int32_t>(offset.x) == x && static_cast<int32_t>(offset.z) == z;
}

int32_t MicroTappableDriveStarBase::billboardList(std::span<Primitive*> list) {
    int32_t count = DriveStar::billboardList(list);
    for (Primitive* primitive : {static_cast<Primitive*>(billboard_.get()), static_cast<Primitive*>(particleBillboard_.get())}) {
        if (primitive && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = primitive;
    }
    return count;
}

void MicroTappableDriveStarBase::startCollectAnimationWithDuration(float duration) {
    if (!billboard_) return;
    animationStartTime_ = GameContextBase::instance().nowAsDouble();
    animationDuration_ = duration;
    oriWidth_ = billboard_->width();
    oriHeight_ = billboard_->height();
    oriAlphaMultiplier_ = billboard_->alphaMultiplier();
    animating_ = true;
}

void MicroTappableDriveStarBase::updateCollectAnimation() {
    if (!animating_ || !billboard_) return;
    const double left = animationDuration_ > 0
                            ? 1 - (GameContextBase::instance().nowAsDouble() - animationStartTime_) / animationDuration_
                            : -1;
    if (left < 0) {
        billboard_->setAlphaMultiplier(0);
        animating_ = false;
        return;
    }
    const float c = static_cast<float>(left);
    billboard_->setHeight(c * oriHeight_);
    billboard_->setWidth(c * oriWidth_);
    billboard_->setAlphaMultiplier(c * oriAlphaMultiplier_);
}
