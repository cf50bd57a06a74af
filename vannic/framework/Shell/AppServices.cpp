#include "vannic/framework/Shell/AppServices.h"

DEFINE_CLASS(AppServices)
