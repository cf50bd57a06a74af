#pragma once
// What screens and dialogs use of anything sellable for real money: a record of the
// game's catalogue (StoreProduct) or a platform product answering as one
// (SKProductQ7Extension).

#include <cstdint>

#include "base/platform/foundation/Dictionary.h"

class SKProduct;

class IAPProduct {
public:
    virtual String productIdentifier() const = 0;
    // Display texts of the product.
    virtual Ref<Dictionary> displayInfo() const = 0;
    virtual int32_t productType() const = 0;
    // The quantity the product gives.
    virtual int32_t amount() const = 0;
    virtual double basePrice() const = 0;
    // The object whose base price the product is compared with: a catalogue record, or
    // the product itself.
    virtual Ref<Object> baseProduct() const = 0;
    // The platform product; nil until the store supplied it.
    virtual Ref<SKProduct> product() const = 0;
    // A locale identifier ("de_DE"); its currency is the price's.
    virtual String priceLocale() const = 0;
    virtual double price() const = 0;
    // A product of the test store.
    virtual bool qaProduct() const = 0;
    virtual bool isOnSale() const = 0;
    virtual String localizedPrice() const = 0;
    virtual void setupWithProduct(const Ref<SKProduct>& product) = 0;

protected:
    ~IAPProduct() = default;
};

// The outcome of a purchase, told to the screen that started it: the server's call
// result, or nil when nothing was verified (offline, nothing to send).
class StoreManagerDelegate {
public:
    virtual void processTransactionResponse(const Ref<Dictionary>& result) = 0;

protected:
    ~StoreManagerDelegate() = default;
};
