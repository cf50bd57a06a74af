#include "vannic/lumora/Store/LumoraStoreServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(LumoraStoreServices)

namespace {
DialogManagerBase& dialogs() { return DialogManagerBase::instance(); }
}  // namespace

void LumoraStoreServices::showInsufficientFoodDialog(int64_t foodNeeded) { dialogs().showInsufficientFoodDialogWithFoodNeeded(foodNeeded); }

void LumoraStoreServices::showInsufficientCashDialog(int64_t cashNeeded) { dialogs().showInsufficientCashDialogWithCashNeeded(cashNeeded); }

void LumoraStoreServices::showDialogWithResourceKey(const String& key, const Ref<Dictionary>& data) {
    dialogs().showDialogWithResourceKey(key, data);
}

void LumoraStoreServices::showDialogIfNeededWithCallResult(const Ref<Dictionary>& result) {
    dialogs().showDialogIfNeededWithCallResult(result);
}

Ref<Dictionary> LumoraStoreServices::redeemDialogDictionaryForCashNeeded(int64_t cashNeeded) const {
    return dialogs().redeemDialogDictionaryForCashNeeded(cashNeeded);
}

void LumoraStoreServices::showDialogWithDictionary(const Ref<Dictionary>& dictionary) {
    DialogManagerBase::showBuiltDialog(dialogs().viewWithDictionary(dictionary),
                                       dictionary ? dictionary->stringForKey("dialogType") : String());
}

void LumoraStoreServices::showPackResult(int32_t packId) {
    const ClassInfo* resultClass = ClassRegistry::classNamed("PackResultView");
    Ref<UIView> result = resultClass ? resultClass->invokeClassMethod("viewWithItemId:", {Value(packId)}).as<UIView>() : nullptr;
    if (result) ViewUtilOverlays::showOverlay(result.get());
    // A pack bought from the market leaves it open: its currency labels show what was paid.
    if (auto* market = dynamic_cast<MarketViewControllerBase*>(CallCenter::currentInstanceOfViewController("MarketViewController").get()))
        market->refreshCashAndFpLabel();
}

void LumoraStoreServices::playSoundForAction(const String& action) { SoundEffect::playForAction(action); }

void LumoraStoreServices::setProcessing(bool processing) { ViewUtilOverlays::setProcessing(processing); }
