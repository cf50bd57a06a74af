#include "vannic/lumora/Items/Craft.h"

DEFINE_CLASS(Craft)
DEFINE_CLASS(CraftQueueItem)
