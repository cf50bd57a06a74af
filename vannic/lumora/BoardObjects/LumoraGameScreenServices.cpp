#include "vannic/lumora/BoardObjects/LumoraGameScreenServices.h"

#include "base/PAL/AppConstants.h"
#include "vannic/framework/Shell/GameContextBase.h"

DEFINE_CLASS(LumoraGameScreenServices)

bool LumoraGameScreenServices::isOneTapPurchaseEnabled() const {
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    return constants && constants->isOneTapPurchaseEnabled();
}
