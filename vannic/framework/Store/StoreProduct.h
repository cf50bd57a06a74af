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
    StoreProduct() = default;

    Ref<Dictionary> displayInfo() const override { return StoreProductFields::displayInfo(); }
    int32_t productType() const override { return StoreProductFields::productType(); }
    int32_t amount() const override { return StoreProductFields::amount(); }
    double basePrice() const override { return StoreProductFields::basePrice(); }
    bool qaProduct() const override { return StoreProductFields::qaProduct(); }
    String productIdentifier() const override { return productId(); }
    // The record the store manager names as its base (itself when there is none).
    Ref<Object> baseProduct() const override;
    Ref<SKProduct> product() const override { return product_; }
    String priceLocale() const override { return priceLocale_; }
    double price() const override { return price_; }
    // On sale by its own discount.
    bool isOnSale() const override { return discount() > 0; }
    String localizedPrice() const override;
    // Keeps the platform product and takes its price and price locale; the store's price
    // becomes the base price.
    void setupWithProduct(const Ref<SKProduct>& product) override;

private:
    Ref<SKProduct> product_;
    String priceLocale_;
    double price_ = 0;
};
