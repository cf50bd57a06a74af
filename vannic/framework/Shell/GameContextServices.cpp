#include "vannic/framework/Shell/GameContextServices.h"

DEFINE_CLASS(GameContextServices)
