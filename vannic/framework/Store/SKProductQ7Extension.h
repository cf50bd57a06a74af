#pragma once
// A platform product answering as a product of the catalogue, and the comparator that
// orders products by base price, cheapest first.

#include "base/platform/foundation/Array.h"
#include "base/platform/store/StoreKit.h"
#include "vannic/framework/Store/IAPProduct.h"

class SKProductQ7Extension : public Object, public IAPProduct {
    DECLARE_CLASS(SKProductQ7Extension, Object)
public:
    SKProductQ7Extension() = default;
    explicit SKProductQ7Extension(Ref<SKProduct> product) : product_(std::move(product)) {}

    String productIdentifier() const override;
    double price() const override;
    String priceLocale() const override;
    Ref<SKProduct> product() const override { return product_; }
    Ref<Object> baseProduct() const override { return Ref<Object>(const_cast<SKProductQ7Extension*>(this)); }
    double basePrice() const override { return price(); }
    String localizedPrice() const override;
    // The entry under its identifier in the server constant appleStoreProductDiscounts.
    Ref<Dictionary> displayInfo() const override;
    // The integer under its identifier in the server constant appleStoreProducts.
    int32_t amount() const override;
    // The number after the identifier's last ".p" ("com.x.prod.gems.p500" gives 500); 0
    // without one.
    int32_t favorValue() const;
    static int32_t favorValueOfIdentifier(const String& identifier);
    // Another catalogue record under its identifier puts it on sale.
    bool isOnSale() const override;
    bool qaProduct() const override { return false; }
    // The type the premium-currency product lists ask for.
    int32_t productType() const override { return 10; }
    // -1 cheaper than the other, 0 as dear, 1 otherwise.
    int comparePriceToProduct(const IAPProduct& other) const;
    void setupWithProduct(const Ref<SKProduct>&) override {}

private:
    Ref<SKProduct> product_;
};

class SKProductComparer : public Object, public ArraySortComparer {
    DECLARE_CLASS(SKProductComparer, Object)
public:
    SKProductComparer() = default;
    static SKProductComparer& instance();
    // By base price: -1 when the first is cheaper, 0 when equal, else 1 (also when a price
    // is not a number or a value is no product).
    long compare(const Value& a, const Value& b) override;
};
