#include "vannic/lumora/Craft.h"

DEFINE_CLASS(Craft)
DEFINE_CLASS(CraftQueueItem)
