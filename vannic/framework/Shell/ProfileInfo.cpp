#include "vannic/framework/Shell/ProfileInfo.h"

DEFINE_CLASS(ProfileInfo)
