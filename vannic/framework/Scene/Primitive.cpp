#include "vannic/framework/Scene/Primitive.h"

DEFINE_CLASS(Primitive)
