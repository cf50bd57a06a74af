#include "base/PAL/AppConstantsBase.h"

DEFINE_CLASS(AppConstantsBaseFields)
DEFINE_CLASS(AppConstantsBase)

int32_t AppConstantsBase::performanceControllerFloor() const { return performanceControllerFloor_ == 0 ? 20 : performanceControllerFloor_; }

int32_t AppConstantsBase::performanceControllerCeiling() const {
    return performanceControllerCeiling_ == 0 ? 25 : performanceControllerCeiling_;
}

int32_t AppConstantsBase::performanceStatsSamples() const { return performanceStatsSamples_ == 0 ? 30 : performanceStatsSamples_; }

float AppConstantsBase::cameraSlope() const { return cameraSlope_ == 0.0f ? 0.495f : cameraSlope_; }

float AppConstantsBase::textureAtlasFragmentationLimit() const {
    return textureAtlasFragmentationLimit_ == 0.0f ? 50.0f : textureAtlasFragmentationLimit_;
}

float AppConstantsBase::cursor3dEaseInSpeed() const {
    return cursor3dEaseInSpeed_ > 0.0f && cursor3dEaseInSpeed_ <= 1.0f ? cursor3dEaseInSpeed_ : 1.0f;
}
