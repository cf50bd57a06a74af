#include "vannic/lumora/Combat/CreatureCombatDriveStar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/BoardObjects/BoardObjectVisuals.h"
#include "vannic/framework/Scene/AnimationPrimitive.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/RandomDraws.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

DEFINE_CLASS(CreatureCombatDriveStar)

namespace {
constexpr int32_t kShadowLayer = 100;
constexpr int32_t kParticleLayer = 101;
constexpr int32_t kParticlePriority = 21;

double now() { return AppDelegateBase::absoluteTimeGetCurrent(); }
}  // namespace

CreatureCombatDriveStar::~CreatureCombatDriveStar() {
    if (shadowBillboard_) shadowBillboard_->ownerRelease();
}

void CreatureCombatDriveStar::initWithModel(DriveModel* citizen) {
    CitizenDriveStarBase::initWithModel(citizen);
    // A fighter's animation tells nobody of its progress.
    motionBillboard()->setUpdatesDelegatePerFrame(false);
    motionBillboard()->setUpdatesDelegateOnStop(false);
    for (BillboardPrimitive* billboard : {static_cast<BillboardPrimitive*>(motionBillboard()), statusBillboard(), shadowBillboard()})
        billboard->setSceneLayerName(kBattleLayer);
    particleDecorator();
}

void CreatureCombatDriveStar::initWithModel(DriveModel* citizen, const Vertex& position, bool horizontalFlip) {
    initWithModel(citizen);
    setCurrentPosition(position);
    setHorizontalFlip(horizontalFlip);
}

void CreatureCombatDriveStar::setCurrentPosition(const Vertex& position) {
    currentPosition_ = position;
    updatePosition();
}

void CreatureCombatDriveStar::setHorizontalFlip(bool flip) {
    horizontalFlip_ = flip;
    Primitive* list[kMaxPrimitives] = {};
    const int32_t count = billboardList(list);
    for (int32_t i = 0; i < count; ++i)
        if (auto* billboard = dynamic_cast<BillboardPrimitive*>(list[i])) billboard->setHorizontalFlip(flip);
}

int32_t CreatureCombatDriveStar::billboardList(std::span<Primitive*> list) {
    int32_t count = CitizenDriveStarBase::billboardList(list);
    if (shadowBillboard_ && static_cast<size_t>(count) < list.size()) list[static_cast<size_t>(count++)] = shadowBillboard_.get();
    return count;
}

void CreatureCombatDriveStar::move(const Vertex& destination) {
    destination_ = destination;
    moving_ = true;
}

void CreatureCombatDriveStar::showParticle(const String& name, const Vertex& offset) {
    if (name.isNil()) return;
    ParticleRequest request;
    request.scheme = name;
    request.atPosition = true;
    request.position = offset;
    request.withLayer = true;
    request.layer = kParticleLayer;
    request.withPriority = true;
    request.priority = kParticlePriority;
    particleDecorator()->showEventParticle(request);
}

void CreatureCombatDriveStar::clearParticles() { particleDecorator()->killParticles(); }

void CreatureCombatDriveStar::setAlphaOverTime(double seconds, bool fadeIn) {
    alphaFadeIn_ = fadeIn;
    if ((fadeIn && alphaMultiplier() == 1.0f) || (!fadeIn && alphaMultiplier() == 0.0f)) return;
    alphaTime_ = seconds;
    alphaStartTime_ = now() + seconds;
}

void CreatureCombatDriveStar::setAlphaMultiplier(float alpha) {
    CitizenDriveStarBase::setAlphaMultiplier(alpha);
    motionBillboard()->setAlphaMultiplier(alpha);
    if (shadowBillboard_) shadowBillboard_->setAlphaMultiplier(alpha);
}

void CreatureCombatDriveStar::updateScale(float scale) {
    motionBillboard()->setWidth(scale);
    motionBillboard()->setHeight(scale);
}

void CreatureCombatDriveStar::startShakingMagnitude(double magnitude, double seconds) {
    shakingEndTime_ = now() + seconds;
    shakingMagnitude_ = magnitude;
    originalPosition_ = currentPosition_;
}

void CreatureCombatDriveStar::stopShaking() {
    shakingEndTime_ = 0;
    setCurrentPosition(originalPosition_);
}

BillboardPrimitive* CreatureCombatDriveStar::shadowBillboard() {
    if (!shadowBillboard_) {
        shadowBillboard_ = BoardObjectVisuals::instance().newBillboard(this);
        prepareShadowBillboard();
    }
    return shadowBillboard_.get();
}

void CreatureCombatDriveStar::prepareShadowBillboard() {
    const auto* fighter = dynamic_cast<const CreatureCitizen*>(citizen());
    Ref<Dictionary> data = GameContextBase::instance().driveStarData();
    Ref<Dictionary> shadows = data ? data->dictionaryForKey("shadowTextures") : Ref<Dictionary>();
    Ref<Dictionary> stage = shadows && fighter ? shadows->dictionaryForKey(format("%d", fighter->stageForScaling())) : Ref<Dictionary>();
    const float scale = fighter ? fighter->scale() : 1.0f;
    if (stage) shadowBillboard_->setTextureFile(stage->stringForKey("texture"));
    shadowBillboard_->setWidth(stage ? stage->floatForKey("width") : 0.0f);
    shadowBillboard_->setHeight(stage ? stage->floatForKey("height") : 0.0f);
    shadowBillboard_->setPriority((fighter ? fighter->priority() : 0) - 1);
    shadowBillboard_->setLayer(kShadowLayer);
    shadowBillboard_->setOffset(Vertex{(stage ? stage->floatForKey("offsetX") : 0.0f) - 0.65f,
                                       (stage ? stage->floatForKey("offsetY") : 0.0f) * scale / 5.0f - 0.5f,
                                       (stage ? stage->floatForKey("offsetZ") : 0.0f) - 0.65f});
}

void CreatureCombatDriveStar::selfRefresh() {
    CitizenDriveStarBase::selfRefresh();
    const double time = now();
    const Vertex at = currentPosition_;
    if (moving_ && (at.x != destination_.x || at.y != destination_.y || at.z != destination_.z)) {
        if (at.distanceTo(destination_) < 0.01f) {
            setCurrentPosition(destination_);
        } else {
            const float step = static_cast<float>(std::min(time - lastDrawTime_, 0.1) * 10.0);
            setCurrentPosition(Vertex{at.x + (destination_.x - at.x) * step, at.y + (destination_.y - at.y) * step,
                                      at.z + (destination_.z - at.z) * step});
        }
    } else {
        moving_ = false;
    }
    if (alphaStartTime_ != 0) {
        if (time >= alphaStartTime_) {
            alphaStartTime_ = 0;
            setAlphaMultiplier(alphaFadeIn_ ? 1.0f : 0.0f);
        } else {
            const float remaining = alphaTime_ > 0 ? static_cast<float>((alphaStartTime_ - time) / alphaTime_) : 0.0f;
            setAlphaMultiplier(alphaFadeIn_ ? 1.0f - remaining : remaining);
        }
    }
    if (shakingEndTime_ > 0) updateShaking();
    lastDrawTime_ = time;
}

void CreatureCombatDriveStar::updateShaking() {
    if (lastDrawTime_ > shakingEndTime_) {
        stopShaking();
        return;
    }
    const double angle = (RandomDraws::next() % 360) * std::numbers::pi / 180.0;
    const double radius = (RandomDraws::next() % 55) / 100.0 * shakingMagnitude_;
    setCurrentPosition(Vertex{originalPosition_.x + static_cast<float>(std::cos(angle) * radius), originalPosition_.y,
                              originalPosition_.z + static_cast<float>(std::sin(angle) * radius)});
}
