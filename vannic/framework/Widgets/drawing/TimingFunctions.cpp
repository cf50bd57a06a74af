#include "vannic/framework/Widgets/drawing/TimingFunctions.h"

float glAnimatorInterpolateEaseInOutQuad(float t, float a, float b) {
    if (t == 1.0f) return b;
    const float c = 2.0f * t;
    if (c < 1.0f) return a + c * c * (b - a) / 2.0f;
    return a - (b - a) / 2.0f * ((c - 1.0f) * (c - 3.0f) - 1.0f);
}

float glAnimatorInterpolateEaseInQuad(float t, float a, float b) {
    if (t == 1.0f) return b;
    return a + (b - a) * t * t;
}

float glAnimatorInterpolateEaseOutQuad(float t, float a, float b) {
    if (t == 1.0f) return b;
    return a - (t - 2.0f) * ((b - a) * t);
}

float glAnimatorInterpolateLinear(float t, float a, float b) {
    if (t == 1.0f) return b;
    return a + (b - a) * t;
}
