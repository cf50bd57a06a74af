#pragma once
// Interpolation of one value from a to b at progress t; each answers exactly b at t = 1.

namespace Drawing {
using TimingFunction = float (*)(float t, float a, float b);
}

float glAnimatorInterpolateEaseInOutQuad(float t, float a, float b);
float glAnimatorInterpolateEaseInQuad(float t, float a, float b);
float glAnimatorInterpolateEaseOutQuad(float t, float a, float b);
float glAnimatorInterpolateLinear(float t, float a, float b);
