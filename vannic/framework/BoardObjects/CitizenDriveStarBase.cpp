#include "vannic/framework/BoardObjects/CitizenDriveStarBase.h"

#include <cmath>

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/DrawPropertyBuilder.h"
#include "vannic/framework/Audio/SoundEffect.h"

DEFINE_CLASS(CitizenDriveStarBase)

namespace {

constexpr int32_t kCitizenLayer = 100;
constexpr int32_t kBlendedBuildType = 5;
constexpr int32_t kOverlayBuildType = 7;

// A float of the timing that counts only above 0; 1 otherwise.
float positiveOrOne(const Dictionary* timing, const char* key) {
    const float value = timing ? timing->floatForKey(key) : 0.0f;
    return value > 0 ? value : 1.0f;
}

void setUpCitizenBillboard(BillboardPrimitive& billboard, const CitizenBase* citizen) {
    const Size base = citizen ? citizen->cachedBaseSize() : Size{1.5, 1.5};
    billboard.setCachedBaseWidth(static_cast<float>(base.width), static_cast<float>(base.height));
    billboard.setLayer(kCitizenLayer);
    billboard.setPriority(citizen ? citizen->priority() : 0);
    billboard.setModelIsAvatar(true);
}

}  // namespace

CitizenDriveStarBase::CitizenDriveStarBase() = default;

CitizenDriveStarBase::~CitizenDriveStarBase() {
    if (motionBillboard_) motionBillboard_->ownerRelease();
    if (statusBillboard_) statusBillboard_->ownerRelease();
    if (selectionBillboard_) selectionBillboard_->ownerRelease();
}

void CitizenDriveStarBase::initWithModel(DriveModel* model) {
    SelfRefreshDriveStar::initWithModel(model, defaultSelfRefreshFrequency());
    isAnimationStopped_ = true;
    particleFile_ = String();
    soundFile_ = String();
}

CitizenBase* CitizenDriveStarBase::citizen() const { return dynamic_cast<CitizenBase*>(model()); }

Vertex CitizenDriveStarBase::citizenPosition() const {
    const CitizenBase* c = citizen();
    return c ? c->worldPosition() : Vertex{};
}

int32_t CitizenDriveStarBase::billboardList(std::span<Primitive*> list) {
    int32_t count = SelfRefreshDriveStar::billboardList(list);
    for (Primitive* primitive : {static_cast<Primitive*>(motionBillboard_.get()), static_cast<Primitive*>(statusBillboard_.get()),
                                 static_cast<Primitive*>(selectionBillboard_.get())})
        if (primitive && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = primitive;
    if (particleDecorator_ && static_cast<size_t>(count) < list.size())
        count += particleDecorator_->billboardList(list.subspan(static_cast<size_t>(count)));
    return count;
}

// ---------------------------------------------------------------- billboards

AnimationPrimitive* CitizenDriveStarBase::motionBillboard() {
    if (!motionBillboard_) {
        motionBillboard_ = BoardObjectVisuals::instance().newAnimationPrimitive(this);
        const CitizenBase* c = citizen();
        const float scale = c ? c->scale() : 1.0f;
        motionBillboard_->setWidth(scale);
        motionBillboard_->setHeight(scale);
        setUpCitizenBillboard(*motionBillboard_, c);
        DrawPropertyBuilder::setUpDrawProperties(motionBillboard_->drawProperty(), kBlendedBuildType);
    }
    return motionBillboard_.get();
}

BillboardPrimitive* CitizenDriveStarBase::statusBillboard() {
    if (!statusBillboard_) {
        statusBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        const CitizenBase* c = citizen();
        Ref<ItemBase> kind = c ? c->item() : Ref<ItemBase>();
        Ref<Dictionary> view = kind ? kind->itemView() : Ref<Dictionary>();
        Ref<Dictionary> status = view ? view->dictionaryForKey("status") : Ref<Dictionary>();
        const Vertex offset = c ? c->offset() : Vertex{};
        statusBillboard_->setOffset(Vertex{(status ? status->floatForKey("offsetX") : 0.0f) + offset.x, offset.y,
                                           (status ? status->floatForKey("offsetZ") : 0.0f) + offset.z});
        setUpCitizenBillboard(*statusBillboard_, c);
        statusBillboard_->setHidden(true);
        DrawPropertyBuilder::setUpDrawProperties(statusBillboard_->drawProperty(), kOverlayBuildType);
    }
    return statusBillboard_.get();
}

BillboardPrimitive* CitizenDriveStarBase::selectionBillboard() {
    if (!selectionBillboard_) {
        selectionBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        const CitizenBase* c = citizen();
        selectionBillboard_->setWidth(1.0f);
        selectionBillboard_->setHeight(1.0f);
        selectionBillboard_->setOffset(c ? c->offset() : Vertex{});
        setUpCitizenBillboard(*selectionBillboard_, c);
        selectionBillboard_->setTextureFile("itemSelection.q7i");
        selectionBillboard_->setAlphaMultiplier(0);
    }
    return selectionBillboard_.get();
}

BoardParticles* CitizenDriveStarBase::particleDecorator() {
    if (!particleDecorator_) particleDecorator_ = BoardObjectVisuals::instance().newParticleDecorator(this, kCitizenLayer);
    return particleDecorator_.get();
}

// ---------------------------------------------------------------- animation

void CitizenDriveStarBase::startAnimation(const Dictionary* timing, const String& baseName, int32_t plays, float speedScale) {
    const String file = timing ? timing->stringForKey("file") : String();
    if (!file.isEmpty()) {
        attemptedMotionFileName_ = String(baseName.str() + file.str());
        attemptedMotionTexFileName_ = baseName;
        motionBillboard()->loadMotionFile(attemptedMotionFileName_, baseName);
    }
    updateAnimationTimings(timing, baseName, plays, speedScale);
}

void CitizenDriveStarBase::switchAnimation(const Dictionary* timing, const String& baseName, int32_t plays, float speedScale) {
    const String file = timing ? timing->stringForKey("file") : String();
    if (!file.isEmpty()) motionBillboard()->switchMotionFile(String(baseName.str() + file.str()), baseName);
    updateAnimationTimings(timing, baseName, plays, speedScale);
}

void CitizenDriveStarBase::updateAnimationTimings(const Dictionary* timing, const String&, int32_t plays, float speedScale) {
    AnimationPrimitive* motion = motionBillboard();
    motion->setNumberOfPlays(plays);
    motion->setSpeedScale(positiveOrOne(timing, "speedScale") * speedScale);
    motion->setLooping(timing && timing->boolForKey("looping"));

    const CitizenBase* c = citizen();
    Vertex offset = c ? vertexAdd(c->motionOffset(), c->offset()) : Vertex{};
    if (Ref<Dictionary> extra = timing ? timing->dictionaryForKey("offset") : Ref<Dictionary>())
        offset = vertexAdd(offset, Vertex{extra->floatForKey("x"), extra->floatForKey("y"), extra->floatForKey("z")});
    motion->setOffset(offset);
    updateOrientation();

    particleFile_ = timing ? timing->stringForKey("particle") : String();
    particleStartCycle_ = timing ? timing->floatForKey("particleStart") : 0.0f;
    soundFile_ = timing ? timing->stringForKey("sound") : String();
    soundStartCycle_ = timing ? timing->floatForKey("soundStart") : 0.0f;
    previousCycle_ = 0;

    const float k = positiveOrOne(timing, "scale");
    motion->setScale(Vertex{k, k, k});
    const float particleX = timing ? timing->floatForKey("particleX") : 0.0f;
    const float particleZ = timing ? timing->floatForKey("particleZ") : 0.0f;
    particleOffset_ = motion->horizontalFlip() ? Vertex{particleX, 0, particleZ} : Vertex{particleZ, 0, particleX};
    isAnimationStopped_ = false;
}

void CitizenDriveStarBase::pauseAnimation() { motionBillboard()->setIsPaused(true); }

void CitizenDriveStarBase::resumeAnimation() { motionBillboard()->setIsPaused(false); }

void CitizenDriveStarBase::stopAnimation() { motionBillboard()->stop(); }

void CitizenDriveStarBase::animated(float progress, AnimationPrimitive*) {
    CitizenBase* c = citizen();
    const int32_t plays = motionBillboard()->numberOfPlays();
    if (plays <= 0 || progress < static_cast<float>(plays)) {
        if (c) c->animationUpdated(progress);
    } else if (shouldAttemptToReloadMotionFile_) {
        motionBillboard()->loadMotionFile(attemptedMotionFileName_, attemptedMotionTexFileName_);
    } else {
        // The citizen hears of the end once.
        if (!isAnimationStopped_) {
            isAnimationStopped_ = true;
            if (c) c->animationStopped();
        }
        failedAttempts_ = 0;
        shouldAttemptToReloadMotionFile_ = false;
    }

    const float cycle = progress - std::floor(progress);
    if (cycle > particleStartCycle_ && previousCycle_ <= particleStartCycle_ && !particleFile_.isEmpty()) {
        ParticleRequest request;
        request.scheme = particleFile_;
        request.atPosition = true;
        request.position = particleOffset_;
        particleDecorator()->showEventParticle(request);
    }
    if (cycle > soundStartCycle_ && previousCycle_ <= soundStartCycle_ && !soundFile_.isEmpty()) SoundEffect::play(soundFile_);
    previousCycle_ = cycle;
}

// ---------------------------------------------------------------- display

void CitizenDriveStarBase::updateParticles() { particleDecorator()->updateParticles(); }

int32_t CitizenDriveStarBase::overrideLayer() { return motionBillboard()->overrideLayer(); }

void CitizenDriveStarBase::setOverrideLayer(int32_t layer) {
    SelfRefreshDriveStar::setOverrideLayer(layer);
    particleDecorator()->setOverrideLayer(layer);
}

void CitizenDriveStarBase::setHidden(bool hidden) {
    hidden_ = hidden;
    if (motionBillboard_) {
        motionBillboard_->setIsPaused(hidden);
        motionBillboard_->setAlphaMultiplier(hidden ? 0.0f : 1.0f);
    }
    if (statusBillboard_) statusBillboard_->setAlphaMultiplier(hidden ? 0.0f : 1.0f);
    if (particleDecorator_) {
        if (hidden) particleDecorator_->killParticles();
        else particleDecorator_->reviveParticles();
    }
}

void CitizenDriveStarBase::updatePosition() {
    const Vertex at = citizenPosition();
    const Vertex& now = position();
    // A new position places the billboards itself.
    if (at.x != now.x || at.y != now.y || at.z != now.z) {
        setPosition(at);
        return;
    }
    SelfRefreshDriveStar::updatePosition();
}
