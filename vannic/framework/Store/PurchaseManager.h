#pragma once
// The spending check of the game's currencies: whether the player's balance covers a cost.
// A refusal records the shortfall as a can't-afford change event and shows its shortage
// dialog, so that callers only stop. The checks never change a balance: the caller spends
// after a YES. Packs (bundles of currencies and items) are bought here too. Main thread only.
//
// Currencies: 0 coins, 1 favor (premium), 2 second coins, 3 items, 4 food, 5 energy,
// 6 unknown, 7 social points; only 0, 1, 4, 5 and 7 have a balance.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/Store/IAPProduct.h"

class Array;
class Dictionary;
class ItemBase;

// What the store asks of the screens above it (dialogs, overlays, sounds; nothing is shown
// until they exist), and what screens below the store manager ask of it.
class StoreServices : public Object {
    DECLARE_CLASS(StoreServices, Object)
    DECLARE_SINGLETON(StoreServices)
public:
    StoreServices() = default;
    // ---- the dialog manager ----
    virtual void showInsufficientFoodDialog(int64_t foodNeeded) {}
    // The coin-redeem offer for the coins needed.
    virtual void showInsufficientCashDialog(int64_t cashNeeded) {}
    virtual void showDialogWithResourceKey(const String& key, const Ref<Dictionary>& data) {}
    // The dialog the server's call result describes, if any.
    virtual void showDialogIfNeededWithCallResult(const Ref<Dictionary>& result) {}
    // The "dialogInsufficientCash" message with its offer; nil without one.
    virtual Ref<Dictionary> redeemDialogDictionaryForCashNeeded(int64_t cashNeeded) const { return {}; }
    // ---- overlays and sound ----
    // The dialog of the dictionary's "dialogType", built from the dictionary, as an overlay.
    virtual void showDialogWithDictionary(const Ref<Dictionary>& dictionary) {}
    // What the bought pack held, as an overlay.
    virtual void showPackResult(int32_t packId) {}
    virtual void playSoundForAction(const String& action) {}
    // The modal processing indicator while a purchase is verified.
    virtual void setProcessing(bool processing) {}
    // The answers below are the store manager's (none before it exists); tests stand in.
    // How many products the catalogue holds.
    virtual size_t storeProductCount() const;
    // Some product of the catalogue is on sale.
    virtual bool hasProductsOnSale() const;
    // The store can take a purchase now.
    virtual bool readyForTransaction() const;
    // The platform store knows the product and sells it.
    virtual bool isProductValid(const String& productId) const;
    // The product's price as a currency amount in its own price locale; nil without
    // product information.
    virtual String localizedPrice(const String& productId) const;
};

// The coins, premium currency and spending checks. The game installs its most derived
// class at start-up; the root itself knows coins and premium currency only.
class PurchaseManagerRoot : public Object, public StoreManagerDelegate {
    DECLARE_CLASS(PurchaseManagerRoot, Object)
    DECLARE_SINGLETON(PurchaseManagerRoot)
public:
    PurchaseManagerRoot() = default;

    // The two-letter code change events carry; the empty text for an unknown currency.
    static String currencyTypeString(int32_t currency);
    virtual int64_t userCurrency(int32_t currency) const;

    // The total of quantity units at the unit cost, held at the 64-bit bounds: a total that
    // does not fit is never affordable.
    static int64_t totalCost(int64_t unitCost, int64_t quantity);

    // The cost is the total: the quantity is recorded, not multiplied in.
    bool checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, int32_t objectId,
                              int64_t quantity = 1);
    bool checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, const Ref<Array>& objectIds,
                              int64_t quantity = 1);
    // Only the sum of the costs is compared with the balance; one shortfall for all. A sum
    // beyond 64 bits is never affordable.
    bool checkIfUserCanAffordMultipleObjects(int32_t gameAction, const Ref<Array>& costs, int32_t currency,
                                             const Ref<Array>& objectIds, const Ref<Array>& quantities);
    // Every required item (id -> count per unit) stored quantity times; NO here.
    virtual bool checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, int32_t objectId,
                                      int64_t quantity, const Ref<Dictionary>& requirements);
    // Both the item's coin and premium prices; NO here.
    virtual bool checkIfUserCanAfford(int32_t gameAction, int32_t itemId, int64_t quantity);

    void singlePurchaseFailed(int32_t gameAction, int64_t cost, int32_t currency, const Ref<Array>& objectIds,
                              int64_t quantity);
    void multiplePurchaseFailed(int32_t gameAction, const Ref<Array>& costs, int32_t currency, const Ref<Array>& objectIds,
                                const Ref<Array>& quantities);
    // The shortage dialog of the currency and game action.
    virtual void displayMessage(int32_t currency, int32_t gameAction, int64_t cashNeeded, int32_t itemIdNeeded);
    // This game has no social-points shortage dialog.
    virtual void showSocialGetPointsDialog() {}

    // Buys the pack of that item id; nothing here.
    virtual void buyPack(int32_t packId) {}
    // The server's answer to a real-money purchase.
    void processTransactionResponse(const Ref<Dictionary>& result) override;
};

// Adds food, energy, social points, item shortages, packs and the coin-to-premium price.
class PurchaseManagerBase : public PurchaseManagerRoot {
    DECLARE_CLASS(PurchaseManagerBase, PurchaseManagerRoot)
public:
    PurchaseManagerBase() = default;

    // The currency number of a name: "favor" 1, "cash" 0, "food" 4, "energy" 5, "social" 7;
    // any other name 6, a currency no player holds.
    static int32_t currencyTypeFromString(const String& name);
    int64_t userCurrencyFromString(const String& name) const { return userCurrency(currencyTypeFromString(name)); }
    int64_t userCurrency(int32_t currency) const override;

    using PurchaseManagerRoot::checkIfUserCanAfford;
    bool checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, int32_t objectId, int64_t quantity,
                              const Ref<Dictionary>& requirements) override;
    // An unknown item is never affordable (logged, nothing shown).
    bool checkIfUserCanAfford(int32_t gameAction, int32_t itemId, int64_t quantity) override;
    // A further currency's check; this game has none.
    virtual bool checkIfUserCanAffordOtherCurrency(int32_t gameAction, int32_t currency, const ItemBase& item) { return true; }

    void displayMessage(int32_t currency, int32_t gameAction, int64_t cashNeeded, int32_t itemIdNeeded) override;
    // The item-shortage dialog's dictionary (a redeem dialog) for the missing item.
    Ref<Dictionary> itemShortageDictionary(int32_t itemId) const;

    void buyPack(int32_t packId) override;
    // Premium first: a pack is charged in one currency only.
    void payForPack(const ItemBase& pack);
    void gainCurrencyOrItemsByPack(const ItemBase& pack);
    // The premium currency that buys whole coin bundles covering the need; INT32_MAX when
    // the bundle is unknown (never a free conversion).
    int32_t totalFavorCostForCash(int64_t cashNeeded) const;
};
