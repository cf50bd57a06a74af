#pragma once
// The game's answers to what the store asks: the dialog manager's shortage dialogs, the
// toolkit's overlays and processing indicator, the market's pack result and the sounds.

#include "vannic/framework/Store/PurchaseManager.h"

class LumoraStoreServices : public StoreServices {
    DECLARE_CLASS(LumoraStoreServices, StoreServices)
public:
    LumoraStoreServices() = default;
    void showInsufficientFoodDialog(int64_t foodNeeded) override;
    void showInsufficientCashDialog(int64_t cashNeeded) override;
    void showDialogWithResourceKey(const String& key, const Ref<Dictionary>& data) override;
    void showDialogIfNeededWithCallResult(const Ref<Dictionary>& result) override;
    Ref<Dictionary> redeemDialogDictionaryForCashNeeded(int64_t cashNeeded) const override;
    void showDialogWithDictionary(const Ref<Dictionary>& dictionary) override;
    void showPackResult(int32_t packId) override;
    void playSoundForAction(const String& action) override;
    void setProcessing(bool processing) override;
};
