#pragma once
// A product of the game's catalogue, one per entry of the game data "storeProductInfos",
// completed with its platform product once the store (or the test store) supplies it.

#include "base/PAL/ModelObject.h"
#include "base/platform/store/StoreKit.h"
#include "vannic/framework/Store/IAPProduct.h"

#define STORE_PRODUCT_FIELDS(F)                             \
    F(String, productId, setProductId)                      \
    F(int32_t, amount, setAmount)                           \
    F(double, basePrice, setBasePrice)                      \
    F(int32_t, priceTier, setPriceTier)                     \
    F(double, discount, setDiscount)                        \
    F(bool, qaProduct, setQaProduct)                        \
    F(int32_t, productType, setProductType)                 \
    F(Ref<Dictionary>, displayInfo, setDisplayInfo)         \
    F(Ref<Dictionary>, info, setInfo)

// The stored fields; StoreProduct answers the product interface with them.
class StoreProductFields : public ModelObject {
    DECLARE_MODEL(StoreProductFields, ModelObject, STORE_PRODUCT_FIELDS)
};

class StoreProduct : public StoreProductFields, public IAPProduct {
    DECLARE_CLASS(StoreProduct, StoreProductFields)
public:
    // Priced in the device's locale until a platform product arrives.
    StoreProduct();

    Ref<Dictionary> displayInfo() const override { return StoreProductFields::displayInfo(); }
    int32_t productType() const override { return StoreProductFields::productType(); }
    int32_t amount() const override { return StoreProductFields::amount(); }
    double basePrice() const override { return StoreProductFields::basePrice(); }
    bool qaProduct() const override { return StoreProductFields::qaProduct(); }
    String productIdentifier() const override { return productId(); }
    // The record the store manager names as its base (itself when there is none); kept
    // once a store manager answered.
    Ref<Object> baseProduct() const override;
    Ref<SKProduct> product() const override { return product_; }
    String priceLocale() const override { return priceLocale_; }
    // The platform's price; before it, the base price (its text is StorePrices::decimalText), kept.
    double price() const override;
    // On sale by its own discount.
    bool isOnSale() const override { return discount() > 0; }
    String localizedPrice() const override;
    // Keeps the platform product and takes its price and price locale; the store's price
    // becomes the base price.
    void setupWithProduct(const Ref<SKProduct>& product) override;

    // The display text under the key, else the base product's; nil when neither has one.
    String stringFromDisplay(const String& key) const;
    // By price tier: -1 lower than the other's, 0 equal, 1 higher.
    int comparePriceToProduct(const StoreProduct& other) const;
    // Orders products (values holding IAPProducts) for the purchase screens, stable: by
    // price tier when every one is a catalogue record, otherwise by price; ties by
    // identifier. Values that hold no product go last.
    static void sortForDisplay(Array& products);

private:
    Ref<SKProduct> product_;
    String priceLocale_;
    mutable double price_ = 0;
    mutable bool priced_ = false;
    // The base product once asked; a record that is its own base keeps none (no cycle).
    mutable Ref<Object> base_;
    mutable bool baseKnown_ = false;
};
