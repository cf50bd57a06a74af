#include "vannic/framework/BoardObjects/GameScreenServices.h"

DEFINE_CLASS(GameScreenServices)
