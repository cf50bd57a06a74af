#include "vannic/framework/SceneAnimation/FrameAnimatedBillboardPrimitive.h"

#include <algorithm>
#include <cmath>

#include "vannic/framework/Scene/Camera.h"
#include "vannic/framework/Scene/DriveModel.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Scene/TextureManager.h"
#include "vannic/framework/SceneAnimation/FrameAnimationSystem.h"

DEFINE_CLASS(FrameAnimatedBillboardPrimitive)

namespace {
constexpr double kLongestStep = 0.5;
}  // namespace

FrameAnimatedBillboardPrimitive::FrameAnimatedBillboardPrimitive() { setUp(); }

FrameAnimatedBillboardPrimitive::FrameAnimatedBillboardPrimitive(DriveStar* owner) : AnimationPrimitive(owner) {
    delegate_ = dynamic_cast<MotionDelegate*>(owner);
    setUp();
}

FrameAnimatedBillboardPrimitive::~FrameAnimatedBillboardPrimitive() {
    FrameAnimationSystem::instance().unregisterFrameAnimationBillboard(this);
    dataReset();
}

void FrameAnimatedBillboardPrimitive::setUp() {
    dataReset();
    timerReset();
    setRandomizeStartingFrame(false);
    FrameAnimationSystem::instance().registerFrameAnimationBillboard(this);
}

void FrameAnimatedBillboardPrimitive::ownerRelease() {
    delegate_ = nullptr;
    AnimationPrimitive::ownerRelease();
}

void FrameAnimatedBillboardPrimitive::dataReset() {
    animationFileName_ = String();
    packageName_ = String();
    composition_ = nullptr;
    setTexKey(0);
}

void FrameAnimatedBillboardPrimitive::timerReset() {
    curFrame_ = 0;
    setDuration(0);
    AnimationPrimitive::setSpeedScale(1.0f);
    setNumberOfPlays(0);
    curPlay_ = 0;
    AnimationPrimitive::setIsPaused(false);
    setLooping(false);
    lastDrawTime_ = -1;
    lastDelegateUpdateCycle_ = 0;
    ++timerResets_;
}

void FrameAnimatedBillboardPrimitive::loadMotionFile(const String& file, const String& texAtlas, const String& imageBase,
                                                     const String& package) {
    timerReset();
    switchMotionFile(file, texAtlas, imageBase, package);
}

void FrameAnimatedBillboardPrimitive::switchMotionFile(const String& file, const String&, const String&,
                                                       const String& package) {
    dataReset();
    animationFileName_ = file;
    packageName_ = package;
}

void FrameAnimatedBillboardPrimitive::setSpeedScale(float scale) {
    AnimationPrimitive::setSpeedScale(scale);
    updateTimeInfo();
}

void FrameAnimatedBillboardPrimitive::updateTimeInfo() {
    if (!composition_) return;
    setDuration(composition_->duration());
    setLooping(composition_->repeat());
    if (randomizeStartingFrame())
        curFrame_ = static_cast<double>(FrameAnimationSystem::random() >> 1) * std::ldexp(1.0, -31) * duration();
}

void FrameAnimatedBillboardPrimitive::stop() {
    if (numberOfPlays() < 1 || curPlay_ < numberOfPlays()) {
        setNumberOfPlays(curPlay_ + 1);
        curFrame_ = duration();
    }
}

void FrameAnimatedBillboardPrimitive::setIsPaused(bool paused) {
    AnimationPrimitive::setIsPaused(paused);
    if (paused) lastDrawTime_ = -1;
}

void FrameAnimatedBillboardPrimitive::loadComposition() {
    if (composition_ || animationFileName_.isNil()) return;
    composition_ = FrameAnimationSystem::instance().compositionFromFile(animationFileName_, packageName_);
    if (composition_) updateTimeInfo();
}

void FrameAnimatedBillboardPrimitive::setupCurFrame() {
    if (!composition_) {
        curFrame_ = 0;
        return;
    }
    updatePulsing();
    if (isPaused()) return;
    SceneLayer* layer = sceneLayerPtr();
    const double now = layer ? layer->currentFrameStartTime() : 0;
    if (lastDrawTime_ < 0) lastDrawTime_ = now;
    secondsPassed_ = std::clamp(now - lastDrawTime_, 0.0, kLongestStep);
    lastDrawTime_ = now;
    curFrame_ += speedScale() * secondsPassed_;
    const double length = duration();
    if (curFrame_ > length) {
        curPlay_ += 1;
        if (!looping() && numberOfPlays() >= 1 && curPlay_ >= numberOfPlays()) {
            curFrame_ = length;
            curPlay_ -= 1;
        } else if (length > 0) {
            curFrame_ -= length * std::floor(static_cast<float>(curFrame_ / length));
        } else {
            curFrame_ = 0;
        }
    }
    const float at = static_cast<float>(curFrame_);
    setTexKey(composition_->textureKeySequence().valueAtTime(at));
    const Vertex& size = composition_->sizeSequence().valueAtTime(at);
    const Vertex& offset = composition_->offsetSequence().valueAtTime(at);
    if (!sameVertex(size, sizeFactor_) || !sameVertex(offset, offsetFactor_)) {
        sizeFactor_ = size;
        offsetFactor_ = offset;
        markQuadDirty();
    }
}

Size FrameAnimatedBillboardPrimitive::billBoardSize(const Vertex& centre) {
    const Size base = AnimationPrimitive::billBoardSize(centre);
    if (!composition_) return base;
    return {base.width * sizeFactor_.x, base.height * sizeFactor_.y};
}

Vertex FrameAnimatedBillboardPrimitive::billBoardCenter() const {
    const Vertex base = AnimationPrimitive::billBoardCenter();
    if (!composition_) return base;
    const VannicCameraBase* camera = layerCamera();
    if (!camera) return base;
    const float w = scale().x * width() * offsetFactor_.x;
    const float h = scale().y * height() * offsetFactor_.y;
    const Vertex across = vertexScale(camera->axis().xAxis, horizontalFlip() ? -w : w);
    return vertexAdd(vertexAdd(base, across), vertexScale(camera->axis().yAxis, h));
}

void FrameAnimatedBillboardPrimitive::draw() {
    if (!composition_) loadComposition();
    if (!composition_) return;
    setupCurFrame();
    // Fully faded, or its frame's texture not loaded yet: nothing to show.
    if (hidden() || color().a * alphaMultiplier() <= 0 || TextureManager::crTexKeyForTexKey(texKey()) == 0) return;
    performDraw();
}

bool FrameAnimatedBillboardPrimitive::intersectsWithRay(const Line& line, Vertex* out) {
    return composition_ && AnimationPrimitive::intersectsWithRay(line, out);
}

float FrameAnimatedBillboardPrimitive::progress() const {
    const float length = duration();
    if (length <= 0) return static_cast<float>(curPlay_ + 1);
    return static_cast<float>(curPlay_) + std::min(1.0f, static_cast<float>(curFrame_ / length));
}

void FrameAnimatedBillboardPrimitive::updateDelegate() {
    if (!updatesDelegatePerFrame() && !updatesDelegateOnStop()) return;
    if (!composition_ || !delegate_ || isPaused() || hidden()) return;
    const float p = progress();
    if (p == lastDelegateUpdateCycle_) return;
    // The delegate may drop this billboard, or start another animation on it.
    const Ref<Object> self(this);
    const uint32_t play = timerResets_;
    if (updatesDelegatePerFrame()) delegate_->animated(p, this);
    // A new play is reported from its own start.
    if (play != timerResets_) return;
    if (updatesDelegateOnStop() && numberOfPlays() != 0 && p >= static_cast<float>(numberOfPlays()) && delegate_)
        delegate_->animationStopped(this);
    if (play == timerResets_) lastDelegateUpdateCycle_ = p;
}
