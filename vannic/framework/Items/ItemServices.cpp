#include "vannic/framework/Items/ItemServices.h"

#include "base/platform/foundation/Dictionary.h"

DEFINE_CLASS(ItemServices)
