#pragma once
// Actions that apply their eased progress to a target: colour and alpha, scale, and position
// (straight or along a cubic Bezier curve). Values not set explicitly are read from the
// target when the action starts (the translation's ends excepted: both must be set).

#include "vannic/framework/Animation/Q7Action.h"

class Q7ActionProperties : public Q7Action {
    DECLARE_CLASS(Q7ActionProperties, Q7Action)
public:
    Ref<Object> copyWithZone() const override;
    // Also the typed target: nil unless it takes colours.
    void setTarget(const Ref<Object>& target) override;
    Q7AProperties* propertiesTarget() const { return target() ? propertiesTarget_ : nullptr; }

    float startAlphaMultiplier() const { return startAlphaMultiplier_; }
    void setStartAlphaMultiplier(float alpha);
    float targetAlphaMultiplier() const { return targetAlphaMultiplier_; }
    void setTargetAlphaMultiplier(float alpha);
    const ColorF& startColor() const { return startColor_; }
    void setStartColor(const ColorF& color);
    const ColorF& targetColor() const { return targetColor_; }
    void setTargetColor(const ColorF& color);

    void startAction() override;
    void updateWithTimeElapsed(double seconds) override;

protected:
    Ref<Q7Action> makeEmpty() const override { return make<Q7ActionProperties>(); }

private:
    Q7AProperties* propertiesTarget_ = nullptr;
    float startAlphaMultiplier_ = 0;
    float targetAlphaMultiplier_ = 0;
    ColorF startColor_{0, 0, 0, 0};
    ColorF targetColor_{0, 0, 0, 0};
    bool isStartAlphaMultiplierSet_ = false;
    bool isTargetAlphaMultiplierSet_ = false;
    bool isStartColorSet_ = false;
    bool isTargetColorSet_ = false;
};

class Q7ActionTransform : public Q7Action {
    DECLARE_CLASS(Q7ActionTransform, Q7Action)
public:
    // Also the typed target: nil unless it can be moved and scaled.
    void setTarget(const Ref<Object>& target) override;
    Q7ATransformable* transformableTarget() const { return target() ? transformableTarget_ : nullptr; }

private:
    Q7ATransformable* transformableTarget_ = nullptr;
};

class Q7ActionScale : public Q7ActionTransform {
    DECLARE_CLASS(Q7ActionScale, Q7ActionTransform)
public:
    Ref<Object> copyWithZone() const override;
    const Vertex& startScale() const { return startScale_; }
    void setStartScale(const Vertex& scale);
    const Vertex& targetScale() const { return targetScale_; }
    void setTargetScale(const Vertex& scale);

    void startAction() override;
    void updateWithTimeElapsed(double seconds) override;

protected:
    Ref<Q7Action> makeEmpty() const override { return make<Q7ActionScale>(); }

private:
    Vertex startScale_;
    Vertex targetScale_;
    bool isStartScaleSet_ = false;
    bool isTargetScaleSet_ = false;
};

class Q7ActionTranslate : public Q7ActionTransform {
    DECLARE_CLASS(Q7ActionTranslate, Q7ActionTransform)
public:
    Ref<Object> copyWithZone() const override;
    const Vertex& startPosition() const { return startPosition_; }
    void setStartPosition(const Vertex& position) { startPosition_ = position; }
    const Vertex& targetPosition() const { return targetPosition_; }
    void setTargetPosition(const Vertex& position) { targetPosition_ = position; }
    // With both control points the path is a cubic Bezier curve; otherwise a straight line.
    void setControlPoint1(const Vertex& point);
    void setControlPoint2(const Vertex& point);
    Vertex bezierCurveValue(float t) const;

    void updateWithTimeElapsed(double seconds) override;

protected:
    Ref<Q7Action> makeEmpty() const override { return make<Q7ActionTranslate>(); }

private:
    Vertex startPosition_;
    Vertex targetPosition_;
    Vertex controlPoint1_;
    Vertex controlPoint2_;
    bool controlPoint1Set_ = false;
    bool controlPoint2Set_ = false;
};
