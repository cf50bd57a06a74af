#include "vannic/framework/UIToolkit/DialogManagerBase.h"

#include <algorithm>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

DEFINE_CLASS(DialogManagerBase)

namespace {
GameContextBase& managerContext() { return GameContextBase::instance(); }

// The dictionary of a resource key's "dialogMessageDictionary"; nil when either is missing.
Ref<Dictionary> resourceMessage(const String& key) {
    Ref<Dictionary> resources = managerContext().appResources();
    Ref<Dictionary> resource = resources ? resources->dictionaryForKey(key) : nullptr;
    return resource ? resource->dictionaryForKey("dialogMessageDictionary") : nullptr;
}

// The coins and premium points of an offer; false when nothing can be offered.
struct CashOffer {
    int64_t coins = 0;
    int64_t favors = 0;
};

// Whole bundles of B coins (or the redemption basis) for F points each, enough for the need
// and at most the suggestion cap of points.
bool bundleOffer(int64_t need, int64_t perBundle, int64_t favorsPerBundle, CashOffer& offer) {
    int64_t value = perBundle;
    if (ConfigManager::instance().C_CASH_REDEMPTION_SCHEDULE()) {
        Ref<UserInfoBase> player = managerContext().userInfo();
        int64_t basis = 0;
        if (player && !__builtin_mul_overflow(player->cashRedemptionBasisAtCurrentLevel(), favorsPerBundle, &basis) &&
            basis != 0)
            value = basis;
    }
    if (value < 1) return false;
    int64_t bundles = (need - 1) / value + 1;
    int64_t favors = 0;
    const int64_t cap = managerContext().appConstantForKey("maxFpSuggestion").intValue();
    if (__builtin_mul_overflow(bundles, favorsPerBundle, &favors) || favors > cap) {
        bundles = cap / favorsPerBundle;
        favors = bundles * favorsPerBundle;
    }
    if (bundles < 1) return false;
    if (__builtin_mul_overflow(bundles, value, &offer.coins)) return false;
    offer.favors = favors;
    return true;
}

// The game's coin packages, most expensive first: each step takes the first package that
// does not exceed what is still needed, else the cheapest, until the need is covered.
bool packageOffer(int64_t need, CashOffer& offer) {
    std::vector<Ref<ItemBase>> packages;
    if (Ref<Dictionary> items = managerContext().items()) {
        for (const auto& entry : *items) {
            Ref<ItemBase> item = entry.value.as<ItemBase>();
            // A package that gives nothing would never cover the need.
            if (item && item->isCashPackage() && item->rewardValue() > 0) packages.push_back(item);
        }
    }
    if (packages.empty() || need < 1) return false;
    std::stable_sort(packages.begin(), packages.end(),
                     [](const Ref<ItemBase>& a, const Ref<ItemBase>& b) { return a->favorCost() > b->favorCost(); });
    int64_t remaining = need;
    while (remaining > 0) {
        auto fits = std::find_if(packages.begin(), packages.end(),
                                 [&](const Ref<ItemBase>& p) { return p->rewardValue() <= remaining; });
        // The same package keeps fitting until the rest is below its value: take those at once.
        const Ref<ItemBase>& package = fits != packages.end() ? *fits : packages.back();
        const int64_t count = fits != packages.end() ? remaining / package->rewardValue() : 1;
        int64_t coins = 0, favors = 0;
        if (__builtin_mul_overflow(count, int64_t(package->rewardValue()), &coins) ||
            __builtin_mul_overflow(count, package->favorCost(), &favors) ||
            __builtin_add_overflow(offer.coins, coins, &offer.coins) ||
            __builtin_add_overflow(offer.favors, favors, &offer.favors))
            return false;
        remaining -= coins;
    }
    return offer.favors > 0;
}

// A registered class that offers no way to be built from a dictionary (the confirm dialog)
// builds nothing.
Ref<UIView> dialogFromDictionary(const ClassInfo* cls, const Ref<Dictionary>& dictionary) {
    if (!cls || !cls->classMethodForSelector("viewWithDictionary:")) return nullptr;
    return cls->invokeClassMethod("viewWithDictionary:", {Value(dictionary)}).as<UIView>();
}

}  // namespace

// ---- the registry ----

void DialogManagerBase::registerClass(const ClassInfo& cls) { registerClass(cls, cls.name()); }

void DialogManagerBase::registerClass(const ClassInfo& cls, const String& dialogType) { registeredClasses_[dialogType.str()] = &cls; }

DialogManagerBase::DialogManagerBase() {
    registerClass(MessageDialogView::staticClassInfo());
    registerClass(ConfirmDialogView::staticClassInfo());
}

const ClassInfo* DialogManagerBase::classForKey(const String& name) const {
    auto it = registeredClasses_.find(name.str());
    return it == registeredClasses_.end() ? nullptr : it->second;
}

Ref<UIView> DialogManagerBase::viewWithDictionary(const Ref<Dictionary>& dictionary) const {
    if (!dictionary) return nullptr;
    return dialogFromDictionary(classForKey(dictionary->stringForKey("dialogType")), dictionary);
}

Ref<UIView> DialogManagerBase::buildDialog(const char* className, const Ref<Dictionary>& dictionary) const {
    return dialogFromDictionary(classForKey(className), dictionary);
}

Ref<UIView> DialogManagerBase::buildGoldDialog(const Ref<Dictionary>& dictionary, int32_t favorNeeded) const {
    const ClassInfo* cls = classForKey("InsufficientGoldDialogView");
    return cls ? cls->invokeClassMethod("viewWithDictionary:favorNeeded:", {Value(dictionary), Value(favorNeeded)}).as<UIView>()
               : nullptr;
}

bool DialogManagerBase::showBuiltDialog(const Ref<UIView>& dialog, const String& what) {
    if (!dialog) {
        LOG_DIAG("DialogManager: no dialog could be built for %@", what);
        return false;
    }
    // A toolkit dialog shows itself, so that it is followed as every other dialog is.
    if (auto* xibDialog = dynamic_cast<XibDialogView*>(dialog.get())) xibDialog->display();
    else ViewUtilOverlays::showOverlay(dialog.get());
    return true;
}

// ---- dialogs ----

bool DialogManagerBase::showDialogWithResourceKey(const String& key, const Ref<Dictionary>& data) {
    Ref<Dictionary> message = resourceMessage(key);
    if (!message) return false;
    const String type = message->stringForKey("dialogType");
    Ref<UIView> dialog;
    if (key == "dialogInsufficientNeighbors") dialog = buildDialog("MessageDialogView", message);
    else if (type == "RedeemDialogView") dialog = buildDialog("RedeemDialogView", message);
    else if (type.hasPrefix("InsufficientGold")) dialog = buildGoldDialog(message, data ? data->intForKey("favorPointsNeeded") : 0);
    else dialog = buildDialog("MessageDialogView", message);
    return showBuiltDialog(dialog, key);
}

bool DialogManagerBase::showInsufficientCashDialogWithCashNeeded(int64_t cashNeeded) {
    if (!resourceMessage("dialogInsufficientCash")) return false;
    Ref<Dictionary> offer = redeemDialogDictionaryForCashNeeded(cashNeeded);
    if (!offer) {
        LOG_DIAG("DialogManager: no coin offer for a need of %lld", static_cast<long long>(cashNeeded));
        return false;
    }
    return showBuiltDialog(buildDialog("RedeemDialogView", offer), "dialogInsufficientCash");
}

void DialogManagerBase::showInsufficientCashDialog(int32_t itemId, int64_t quantity) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    Ref<UserInfoBase> player = managerContext().userInfo();
    int64_t cost = 0;
    if (item && __builtin_mul_overflow(item->cost(), quantity, &cost)) return;
    showInsufficientCashDialogWithCashNeeded(cost - (player ? player->cash() : 0));
}

Ref<Dictionary> DialogManagerBase::redeemDialogDictionaryForCashNeeded(int64_t cashNeeded) const {
    Ref<Dictionary> message = resourceMessage("dialogInsufficientCash");
    if (!message) return nullptr;
    // A negative need is no shortage at all.
    if (cashNeeded < 0) return nullptr;
    const int64_t perBundle = message->intForKey("cashPerFavorsBundle");
    const int64_t favorsPerBundle = message->intForKey("favorsPerBundle");
    CashOffer offer;
    bool offered = false;
    if (perBundle >= 1 && favorsPerBundle >= 1) offered = bundleOffer(cashNeeded, perBundle, favorsPerBundle, offer);
    else if (perBundle == 0 && favorsPerBundle == 0) offered = packageOffer(cashNeeded, offer);
    if (!offered) return nullptr;

    Ref<Dictionary> result = message->mutableCopy();
    result->setObject(Value(format("%@ Coins", StringFormats::stringWithAmount(offer.coins))), Value("offerTitle"));
    // Amount texts: the redeem dialog reads its labels as texts, and numbers would leave the coins layout off.
    result->setObject(Value(StringFormats::stringWithAmount(cashNeeded)), Value("cashNeeded"));
    result->setObject(Value(StringFormats::stringWithAmount(offer.coins)), Value("cashToBePurchased"));
    result->setObject(Value(StringFormats::stringWithAmount(offer.favors)), Value("favorsNeeded"));
    result->setObject(Value(format("%@ %@", StringFormats::stringWithAmount(offer.favors), StringFormats::localizedString("S_FAVOR_POINTS"))),
                      Value("offerDescription"));
    result->setObject(Value(format("TavrelApi:buyCash:%lld", static_cast<long long>(offer.favors))), Value("action"));
    return result;
}

bool DialogManagerBase::showDialogIfNeededWithCallResult(const Ref<Dictionary>& result, Object* dialogDelegate) {
    if (!result) return false;
    const Value described = result->objectForKey("dialogMessageDictionary");
    if (described.isNilOrNull()) {
        const Value key = result->objectForKey("dialogMessageResourceKey");
        return key.isString() && showDialogWithResourceKey(key.string());
    }
    Ref<Dictionary> message = described.as<Dictionary>();
    if (!message) return true;  // not a dialog description: ignored
    const String type = message->stringForKey("dialogType");
    Ref<UIView> dialog;
    if (type == "RedeemDialogView") {
        dialog = buildDialog("RedeemDialogView", message);
    } else if (type.hasPrefix("InsufficientGold")) {
        dialog = buildGoldDialog(message, result->intForKey("favorPointsNeeded"));
    } else if (type == "CrateResultView") {
        dialog = buildDialog("CrateResultView", message);
        if (dialog) performSelector(dialog.get(), "setDelegate:", {Value(dialogDelegate)});
        if (!showBuiltDialog(dialog, type)) return false;
        SoundEffect::playForAction("crateResult");
        return true;
    } else {
        if (message->stringForKey("successType") == "energyRefill") SoundEffect::playForAction("energyRefill");
        dialog = buildDialog("MessageDialogView", message);
    }
    if (dialog) performSelector(dialog.get(), "setDelegate:", {Value(dialogDelegate)});
    return showBuiltDialog(dialog, type);
}
