#include "vannic/lumora/GameController.h"

namespace {
Value sharedController() { return Value(&GameControllerBase::instance()); }
}  // namespace

BEGIN_METHODS(GameController)
CLASS_METHOD("instance", &sharedController)
END_METHODS
