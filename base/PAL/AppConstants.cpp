#include "base/PAL/AppConstants.h"

#include "base/platform/foundation/Format.h"

DEFINE_CLASS(AppConstants)

String AppConstants::guideImagePath() const {
    return format("%@%@?v=%@", characterImagePath(), "guide_01_popup.png", contentVersionForAddress());
}
