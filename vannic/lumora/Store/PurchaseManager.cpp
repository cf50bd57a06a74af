#include "vannic/lumora/Store/PurchaseManager.h"

DEFINE_CLASS(PurchaseManager)
