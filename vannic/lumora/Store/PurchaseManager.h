#pragma once
// The game's purchase manager: the shared instance of PurchaseManagerRoot.

#include "vannic/framework/Store/PurchaseManager.h"

class PurchaseManager : public PurchaseManagerBase {
    DECLARE_CLASS(PurchaseManager, PurchaseManagerBase)
public:
    PurchaseManager() = default;
};
