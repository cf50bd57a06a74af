#include "vannic/framework/SceneAnimation/CasualBillboardAnimation.h"

#include <algorithm>
#include <cfloat>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

BEGIN_METHODS(CasualBillboardAnimation)
METHOD("selfRefresh", &CasualBillboardAnimation::selfRefresh)
END_METHODS

namespace {

constexpr int32_t kEaseTypes = 7;

// The published bounce easing; B(0) = 0, B(1) = 1.
double bounce(float xf) {
    double x = xf;
    if (x < 1 / 2.75) return 7.5625 * x * x;
    if (x < 2 / 2.75) {
        x = static_cast<float>(x - 1.5 / 2.75);
        return 7.5625 * x * x + 0.75;
    }
    if (x < 2.5 / 2.75) {
        x = static_cast<float>(x - 2.25 / 2.75);
        return 7.5625 * x * x + 0.9375;
    }
    x = static_cast<float>(x - 2.625 / 2.75);
    return 7.5625 * x * x + 0.984375;
}

bool present(const Dictionary& options, const char* key) { return !options.objectForKey(key).isNilOrNull(); }

const VertexObj* vertexFor(const Dictionary& options, const char* key) { return options.objectForKey(key).ptr<VertexObj>(); }

}  // namespace

float CasualBillboardAnimation::ease(int32_t type, float t, float a, float b) {
    const float c = b - a;
    switch (type) {
        case 1: return t == 1 ? b : a + c * t * t;
        case 2: return t == 1 ? b : a - c * t * (t - 2);
        case 3: {
            if (t == 1) return b;
            const float u = 2 * t;
            if (u < 1) return a + 0.5f * c * u * u;
            return a - 0.5f * c * ((u - 1) * (u - 3) - 1);
        }
        case 4: return a + c * static_cast<float>(1 - bounce(1 - t));
        case 5: return a + c * static_cast<float>(bounce(t));
        case 6:
            if (t < 0.5f) return a + 0.5f * c * static_cast<float>(1 - bounce(1 - 2 * t));
            return a + 0.5f * c + 0.5f * c * static_cast<float>(bounce(2 * t - 1));
        default: return t == 1 ? b : a + c * t;
    }
}

CasualBillboardAnimation::CasualBillboardAnimation(BillboardPrimitive* billboard, const Dictionary* options) {
    if (!billboard) return;
    setBillboard(billboard);
    parseOptions(options);
}

CasualBillboardAnimation::~CasualBillboardAnimation() {
    delegate_ = nullptr;
    clearTimerSelector();
}

void CasualBillboardAnimation::parseOptions(const Dictionary* options) {
    const Ref<BillboardPrimitive> held = billboard();
    if (!held) return;
    static const Ref<Dictionary> kNone = Dictionary::mutableDictionary();
    const Dictionary& o = options ? *options : *kNone;
    BillboardPrimitive& b = *held;
    speed_ = o.floatForKey("speed");
    const VertexObj* scale = vertexFor(o, "scale");
    targetScale_ = scale ? scale->vertex() : b.scale();
    const VertexObj* position = vertexFor(o, "position");
    targetPosition_ = position ? position->vertex() : b.localPosition();
    targetWidth_ = present(o, "width") ? o.floatForKey("width") : b.width();
    targetHeight_ = present(o, "height") ? o.floatForKey("height") : b.height();
    targetAlpha_ = present(o, "alpha") ? o.floatForKey("alpha") : b.alphaMultiplier();
    duration_ = o.floatForKey("duration");
    easeType_ = o.intForKey("easeType");
    if (easeType_ < 0 || easeType_ >= kEaseTypes) {
        LOG_DIAG("Billboard animation ease type %d is not one of 0 to 6; linear is used", easeType_);
        easeType_ = 0;
    }
    delay_ = o.floatForKey("delay");
    if (const VertexObj* startScale = vertexFor(o, "startScale")) b.setScale(startScale->vertex());
    const VertexObj* startPosition = vertexFor(o, "startPosition");
    b.setPosition(startPosition ? startPosition->vertex() : b.localPosition());
    if (present(o, "startAlpha")) b.setAlphaMultiplier(o.floatForKey("startAlpha"));
    if (present(o, "startWidth")) b.setWidth(o.floatForKey("startWidth"));
    if (present(o, "startHeight")) b.setHeight(o.floatForKey("startHeight"));
    refreshFrequency_ = present(o, "refreshFrequency") ? static_cast<uint64_t>(std::max(0, o.intForKey("refreshFrequency"))) : 50;
}

void CasualBillboardAnimation::play() {
    const Ref<BillboardPrimitive> held = billboard();
    if (!held) return;
    stop();
    startTime_ = AppDelegateBase::absoluteTimeGetCurrent() + delay_;
    BillboardPrimitive& b = *held;
    startScale_ = b.scale();
    startPosition_ = b.localPosition();
    startHeight_ = b.height();
    startWidth_ = b.width();
    startAlpha_ = b.alphaMultiplier();
    if (duration_ == 0 && speed_ != 0) {
        const float distance = std::max(vertexDistance(targetScale_, startScale_), vertexDistance(targetPosition_, startPosition_));
        duration_ = distance / speed_;
    }
    if (duration_ != 0) initTimerSelector();
}

bool CasualBillboardAnimation::isPlaying() const { return timerSelector_ && refreshFrequency_ != 0; }

void CasualBillboardAnimation::selfRefresh() {
    if (billboard()) {
        update(AppDelegateBase::absoluteTimeGetCurrent() - startTime_);
    } else {
        clearTimerSelector();  // the billboard has gone: nothing left to step
    }
}

void CasualBillboardAnimation::update(double elapsed) {
    const Ref<BillboardPrimitive> held = billboard();
    if (!held) return;
    BillboardPrimitive& b = *held;
    if (elapsed >= duration_) {
        b.setScale(targetScale_);
        b.setPosition(targetPosition_);
        b.setWidth(targetWidth_);
        b.setHeight(targetHeight_);
        b.setAlphaMultiplier(targetAlpha_);
        // The delegate may release this animation.
        const Ref<Object> self(this);
        clearTimerSelector();
        if (delegate_) delegate_->animationEnded(this);
        return;
    }
    if (vertexDistance(startScale_, targetScale_) > FLT_EPSILON) b.setScale(applyTimingFunction(startScale_, targetScale_, elapsed));
    if (vertexDistance(startPosition_, targetPosition_) > FLT_EPSILON)
        b.setPosition(applyTimingFunction(startPosition_, targetPosition_, elapsed));
    if (std::abs(startWidth_ - targetWidth_) > FLT_EPSILON) b.setWidth(applyTimingFunction(startWidth_, targetWidth_, elapsed));
    if (std::abs(startHeight_ - targetHeight_) > FLT_EPSILON) b.setHeight(applyTimingFunction(startHeight_, targetHeight_, elapsed));
    if (std::abs(startAlpha_ - targetAlpha_) > FLT_EPSILON)
        b.setAlphaMultiplier(applyTimingFunction(startAlpha_, targetAlpha_, elapsed));
}

float CasualBillboardAnimation::applyTimingFunction(float from, float to, double elapsed) const {
    const double d = static_cast<float>(duration_);
    return ease(easeType_, static_cast<float>(std::min(elapsed, d) / d), from, to);
}

Vertex CasualBillboardAnimation::applyTimingFunction(const Vertex& from, const Vertex& to, double elapsed) const {
    return {applyTimingFunction(from.x, to.x, elapsed), applyTimingFunction(from.y, to.y, elapsed),
            applyTimingFunction(from.z, to.z, elapsed)};
}

void CasualBillboardAnimation::initTimerSelector() {
    if (timerSelector_ || refreshFrequency_ == 0) return;
    const double interval = 1.0f / static_cast<float>(refreshFrequency_);
    timerSelector_ = GameLoopTimerSelector::timerSelectorWithTarget(this, "selfRefresh", delay_, nullptr, interval);
    GameLoopTimerSelector::addToGameLoop(timerSelector_);
}

void CasualBillboardAnimation::clearTimerSelector() {
    if (!timerSelector_) return;
    // The timer holds this animation: drop it last.
    const Ref<GameLoopTimerSelector> timer = std::move(timerSelector_);
    GameLoopTimerSelector::removeFromGameLoop(timer);
}

void CasualBillboardAnimation::setRefreshFrequency(uint64_t frequency) {
    if (frequency == refreshFrequency_) return;
    if (isPlaying()) {
        clearTimerSelector();
        refreshFrequency_ = frequency;
        initTimerSelector();
    } else {
        refreshFrequency_ = frequency;
    }
}
