#include "vannic/framework/GameController/GameControllerServices.h"

#include "base/platform/foundation/Dictionary.h"

DEFINE_CLASS(GameControllerServices)
