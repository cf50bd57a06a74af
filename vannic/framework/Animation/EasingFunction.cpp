#include "vannic/framework/Animation/EasingFunction.h"

DEFINE_CLASS(EasingFunction)

Ref<EasingFunction> EasingFunction::functionWithControlPoints(double c1x, double c1y, double c2x, double c2y) {
    return make<EasingFunction>(c1x, c1y, c2x, c2y);
}

namespace {
struct SharedEasings {
    Ref<EasingFunction> linear = make<EasingFunction>(0.1, 0.1, 0.9, 0.9);
    Ref<EasingFunction> inSine = make<EasingFunction>(0.47, 0, 0.745, 0.715);
    Ref<EasingFunction> outSine = make<EasingFunction>(0.39, 0.575, 0.565, 1);
    Ref<EasingFunction> inOutSine = make<EasingFunction>(0.445, 0.05, 0.55, 0.95);
    Ref<EasingFunction> inBack = make<EasingFunction>(0.25, -0.6, 0.5, 0.2);
    Ref<EasingFunction> outBack = make<EasingFunction>(0.5, 0.8, 0.75, 1.6);
};

// Made under the static's once-only guard and never freed.
const SharedEasings& shared() {
    static const SharedEasings* easings = new SharedEasings;
    return *easings;
}
}  // namespace

EasingFunction* EasingFunction::linear() { return shared().linear.get(); }
EasingFunction* EasingFunction::inSine() { return shared().inSine.get(); }
EasingFunction* EasingFunction::outSine() { return shared().outSine.get(); }
EasingFunction* EasingFunction::inOutSine() { return shared().inOutSine.get(); }
EasingFunction* EasingFunction::inBack() { return shared().inBack.get(); }
EasingFunction* EasingFunction::outBack() { return shared().outBack.get(); }
