#include "vannic/framework/Content/ContentServices.h"

DEFINE_CLASS(ContentServices)
DEFINE_CLASS(SocialServices)
