#include "vannic/framework/Scene/AnimationPrimitive.h"

DEFINE_CLASS(AnimationPrimitive)
