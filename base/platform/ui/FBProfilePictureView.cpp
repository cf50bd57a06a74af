#include "base/platform/ui/FBProfilePictureView.h"

DEFINE_CLASS(FBProfilePictureView)
