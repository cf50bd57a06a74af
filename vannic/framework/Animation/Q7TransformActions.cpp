#include "vannic/framework/Animation/Q7TransformActions.h"

DEFINE_CLASS(Q7ActionProperties)
DEFINE_CLASS(Q7ActionTransform)
DEFINE_CLASS(Q7ActionScale)
DEFINE_CLASS(Q7ActionTranslate)

namespace {

float blend(float a, float b, float e) { return a + e * (b - a); }
Vertex blend(const Vertex& a, const Vertex& b, float e) { return {blend(a.x, b.x, e), blend(a.y, b.y, e), blend(a.z, b.z, e)}; }

}  // namespace

// ---- Q7ActionProperties ----

Ref<Object> Q7ActionProperties::copyWithZone() const {
    Ref<Q7ActionProperties> copy = cast<Q7ActionProperties>(Q7Action::copyWithZone());
    copy->startAlphaMultiplier_ = startAlphaMultiplier_;
    copy->targetAlphaMultiplier_ = targetAlphaMultiplier_;
    copy->startColor_ = startColor_;
    copy->targetColor_ = targetColor_;
    copy->isStartAlphaMultiplierSet_ = isStartAlphaMultiplierSet_;
    copy->isTargetAlphaMultiplierSet_ = isTargetAlphaMultiplierSet_;
    copy->isStartColorSet_ = isStartColorSet_;
    copy->isTargetColorSet_ = isTargetColorSet_;
    return copy;
}

void Q7ActionProperties::setTarget(const Ref<Object>& target) {
    Q7Action::setTarget(target);
    propertiesTarget_ = dynamic_cast<Q7AProperties*>(target.get());
}

void Q7ActionProperties::setStartAlphaMultiplier(float alpha) {
    startAlphaMultiplier_ = alpha;
    isStartAlphaMultiplierSet_ = true;
}

void Q7ActionProperties::setTargetAlphaMultiplier(float alpha) {
    targetAlphaMultiplier_ = alpha;
    isTargetAlphaMultiplierSet_ = true;
}

void Q7ActionProperties::setStartColor(const ColorF& color) {
    startColor_ = color;
    isStartColorSet_ = true;
}

void Q7ActionProperties::setTargetColor(const ColorF& color) {
    targetColor_ = color;
    isTargetColorSet_ = true;
}

void Q7ActionProperties::startAction() {
    if (Q7AProperties* props = propertiesTarget()) {
        if (!isStartAlphaMultiplierSet_) startAlphaMultiplier_ = props->alphaMultiplier();
        if (!isTargetAlphaMultiplierSet_) targetAlphaMultiplier_ = props->alphaMultiplier();
        if (!isStartColorSet_) startColor_ = props->color();
        if (!isTargetColorSet_) targetColor_ = props->color();
    }
    // Only explicit multipliers go into the colours' alpha.
    if (isStartAlphaMultiplierSet_) startColor_.a = startAlphaMultiplier_;
    if (isTargetAlphaMultiplierSet_) targetColor_.a = targetAlphaMultiplier_;
    Q7Action::startAction();
}

void Q7ActionProperties::updateWithTimeElapsed(double seconds) {
    Q7Action::updateWithTimeElapsed(seconds);
    Q7AProperties* props = propertiesTarget();
    if (!props) return;
    const float e = static_cast<float>(easedLerp());
    props->setColor({blend(startColor_.r, targetColor_.r, e), blend(startColor_.g, targetColor_.g, e),
                     blend(startColor_.b, targetColor_.b, e), blend(startColor_.a, targetColor_.a, e)});
}

// ---- Q7ActionTransform ----

void Q7ActionTransform::setTarget(const Ref<Object>& target) {
    Q7Action::setTarget(target);
    transformableTarget_ = dynamic_cast<Q7ATransformable*>(target.get());
}

// ---- Q7ActionScale ----

Ref<Object> Q7ActionScale::copyWithZone() const {
    Ref<Q7ActionScale> copy = cast<Q7ActionScale>(Q7Action::copyWithZone());
    copy->startScale_ = startScale_;
    copy->targetScale_ = targetScale_;
    copy->isStartScaleSet_ = isStartScaleSet_;
    copy->isTargetScaleSet_ = isTargetScaleSet_;
    return copy;
}

void Q7ActionScale::setStartScale(const Vertex& scale) {
    startScale_ = scale;
    isStartScaleSet_ = true;
}

void Q7ActionScale::setTargetScale(const Vertex& scale) {
    targetScale_ = scale;
    isTargetScaleSet_ = true;
}

void Q7ActionScale::startAction() {
    if (Q7ATransformable* t = transformableTarget()) {
        if (!isStartScaleSet_) startScale_ = t->scale();
        if (!isTargetScaleSet_) targetScale_ = t->scale();
    }
    Q7ActionTransform::startAction();
}

void Q7ActionScale::updateWithTimeElapsed(double seconds) {
    Q7Action::updateWithTimeElapsed(seconds);
    if (Q7ATransformable* t = transformableTarget())
        t->setScale(blend(startScale_, targetScale_, static_cast<float>(easedLerp())));
}

// ---- Q7ActionTranslate ----

Ref<Object> Q7ActionTranslate::copyWithZone() const {
    Ref<Q7ActionTranslate> copy = cast<Q7ActionTranslate>(Q7Action::copyWithZone());
    copy->startPosition_ = startPosition_;
    copy->targetPosition_ = targetPosition_;
    copy->controlPoint1_ = controlPoint1_;
    copy->controlPoint2_ = controlPoint2_;
    copy->controlPoint1Set_ = controlPoint1Set_;
    copy->controlPoint2Set_ = controlPoint2Set_;
    return copy;
}

void Q7ActionTranslate::setControlPoint1(const Vertex& point) {
    controlPoint1_ = point;
    controlPoint1Set_ = true;
}

void Q7ActionTranslate::setControlPoint2(const Vertex& point) {
    controlPoint2_ = point;
    controlPoint2Set_ = true;
}

Vertex Q7ActionTranslate::bezierCurveValue(float t) const {
    const double u = t, s = 1 - u;
    const float a = static_cast<float>(s * s * s);
    const float b = static_cast<float>(3 * u * s * s);
    const float c = static_cast<float>(3 * u * u * s);
    const float d = t * t * t;
    auto axis = [&](float p0, float p1, float p2, float p3) { return a * p0 + b * p1 + c * p2 + d * p3; };
    return {axis(startPosition_.x, controlPoint1_.x, controlPoint2_.x, targetPosition_.x),
            axis(startPosition_.y, controlPoint1_.y, controlPoint2_.y, targetPosition_.y),
            axis(startPosition_.z, controlPoint1_.z, controlPoint2_.z, targetPosition_.z)};
}

void Q7ActionTranslate::updateWithTimeElapsed(double seconds) {
    Q7Action::updateWithTimeElapsed(seconds);
    Q7ATransformable* t = transformableTarget();
    if (!t) return;
    const float e = static_cast<float>(easedLerp());
    t->setPosition(controlPoint1Set_ && controlPoint2Set_ ? bezierCurveValue(e) : blend(startPosition_, targetPosition_, e));
}
