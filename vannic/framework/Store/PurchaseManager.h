#pragma once
// The spending check of the game's currencies: whether the player's balance covers a cost.
// A refusal records the shortfall as a can't-afford change event and asks the game to show
// its shortage message, so that callers only stop. The checks never change a balance: the
// caller spends after a YES. Main thread only.
//
// Currencies: 0 coins, 1 favor (premium), 2 second coins, 3 items, 4 food, 5 energy,
// 6 unknown, 7 social points; only 0, 1, 4, 5 and 7 have a balance.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class Array;

// What the store asks of the screens above it (nothing is shown until they exist), and
// what screens below the store manager ask of it.
class StoreServices : public Object {
    DECLARE_CLASS(StoreServices, Object)
    DECLARE_SINGLETON(StoreServices)
public:
    StoreServices() = default;
    // The shortage message for the currency and game action, with the amount missing or
    // the missing item's id.
    virtual void showShortage(int32_t currency, int32_t gameAction, int64_t missing, int32_t missingItemId) {}
    // Buys the pack of that item id.
    virtual void buyPack(int32_t itemId) {}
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

class PurchaseManagerRoot : public Object {
    DECLARE_CLASS(PurchaseManagerRoot, Object)
    DECLARE_SINGLETON(PurchaseManagerRoot)
public:
    PurchaseManagerRoot() = default;

    // The two-letter code change events carry; the empty text for an unknown currency.
    static String currencyTypeString(int32_t currency);
    // The currency number of a name: "cash" 0, "favor" 1, "food" 4, "energy" 5, "social" 7;
    // any other name 6, a currency no player holds.
    static int32_t currencyTypeFromString(const String& name);
    int64_t userCurrency(int32_t currency) const;

    // The cost is the total: the quantity is recorded, not multiplied in.
    bool checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, int32_t objectId,
                              int64_t quantity = 1);
    bool checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, const Ref<Array>& objectIds,
                              int64_t quantity);
    // Only the sum of the costs is compared with the balance; one shortfall for all.
    bool checkIfUserCanAffordMultipleObjects(int32_t gameAction, const Ref<Array>& costs, int32_t currency,
                                             const Ref<Array>& objectIds, const Ref<Array>& quantities);
    void multiplePurchaseFailed(int32_t gameAction, const Ref<Array>& costs, int32_t currency, const Ref<Array>& objectIds,
                                const Ref<Array>& quantities);
    void singlePurchaseFailed(int32_t gameAction, int64_t cost, int32_t currency, const Ref<Array>& objectIds,
                              int64_t quantity);
};
