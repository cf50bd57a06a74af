#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"

#include "base/PAL/AppConstants.h"
#include "vannic/lumora/Shell/GameContext.h"

DEFINE_CLASS(LumoraGameScreenServices)

bool LumoraGameScreenServices::isOneTapPurchaseEnabled() const {
    const auto* constants = GameContext::gameConstants();
    return constants && constants->isOneTapPurchaseEnabled();
}
