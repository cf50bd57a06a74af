#pragma once
// The store manager the game makes: the catalogue of the game data's "storeProductInfos",
// completed with the platform products, its product types and base products.

#include "vannic/framework/Store/StoreManager.h"

class StoreManagerV2 : public StoreManager {
    DECLARE_CLASS(StoreManagerV2, StoreManager)
public:
    StoreManagerV2() = default;
    int32_t storeManagerVersion() const override { return 2; }
    // Asks about the game data's products when it carries "storeProductInfos".
    void refreshWithNewGameData(const Ref<Dictionary>& gameData) override;
    // Rebuilds the catalogue from the game data and the sale flag from its discounts; in
    // the test store its test products get their stand-in at once.
    void prepareProductInfoRequest() override;
    void handleRequestSuccessForProduct(const Ref<SKProduct>& product) override;
    // Drops every record the store did not supply a product for.
    void cleanupProductListAfterRequest() override;
    bool readyForTransaction() const override;
    Ref<Array> productsOfType(int32_t productType) const override;
    Ref<Object> baseProductOfProduct(const IAPProduct& product) const override;
    Ref<StoreProduct> getDiscountedProduct(const String& productIdentifier) const override;
};

class StoreManagerFactory {
public:
    StoreManagerFactory() = delete;
    static Ref<StoreManager> newInstance();
};
