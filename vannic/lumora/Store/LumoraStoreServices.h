#pragma once
// The game's answers to what the store asks: the processing indicator of the toolkit.

#include "vannic/framework/Store/PurchaseManager.h"

class LumoraStoreServices : public StoreServices {
    DECLARE_CLASS(LumoraStoreServices, StoreServices)
public:
    LumoraStoreServices() = default;
    void setProcessing(bool processing) override;
};
