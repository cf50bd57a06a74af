#include "vannic/lumora/Board/MicroTappable.h"

DEFINE_CLASS(MicroTappable)
DEFINE_CLASS(MicroTappableManager)
