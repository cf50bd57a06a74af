#pragma once
// Cubic Bézier timing functions for view animations, among them six shared curves made
// once for the process (the first call from any thread is safe).

#include "base/platform/ui/CAAnimation.h"

class EasingFunction : public CAMediaTimingFunction {
    DECLARE_CLASS(EasingFunction, CAMediaTimingFunction)
public:
    EasingFunction() = default;
    EasingFunction(double c1x, double c1y, double c2x, double c2y) : CAMediaTimingFunction(c1x, c1y, c2x, c2y) {}
    static Ref<EasingFunction> functionWithControlPoints(double c1x, double c1y, double c2x, double c2y);

    static EasingFunction* linear();
    static EasingFunction* inSine();
    static EasingFunction* outSine();
    static EasingFunction* inOutSine();
    static EasingFunction* inBack();
    static EasingFunction* outBack();
};
