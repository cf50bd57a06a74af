#include "vannic/lumora/Store/LumoraStoreServices.h"

#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(LumoraStoreServices)

void LumoraStoreServices::setProcessing(bool processing) { ViewUtilOverlays::setProcessing(processing); }
