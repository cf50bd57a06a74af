#include "vannic/framework/Store/StoreProduct.h"

#include <algorithm>

#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/Store/StorePrices.h"

DEFINE_CLASS(StoreProductFields)
DEFINE_CLASS(StoreProduct)

StoreProduct::StoreProduct() : priceLocale_(StorePrices::currentLocale()) {}

Ref<Object> StoreProduct::baseProduct() const {
    if (!baseKnown_) {
        StoreManager* store = StoreManager::existing();
        if (!store) return Ref<Object>(const_cast<StoreProduct*>(this));
        Ref<Object> base = store->baseProductOfProduct(*this);
        base_ = base.get() == this ? Ref<Object>() : base;
        baseKnown_ = true;
    }
    return base_ ? base_ : Ref<Object>(const_cast<StoreProduct*>(this));
}

double StoreProduct::price() const {
    if (!priced_) {
        // The shortest decimal that reads back as the base price is the base price itself.
        price_ = basePrice();
        priced_ = true;
    }
    return price_;
}

String StoreProduct::localizedPrice() const { return StoreManager::localizedPrice(*this); }

void StoreProduct::setupWithProduct(const Ref<SKProduct>& product) {
    product_ = product;
    if (!product) return;
    priceLocale_ = product->priceLocale();
    price_ = product->price();
    priced_ = true;
    setBasePrice(price_);
}

String StoreProduct::stringFromDisplay(const String& key) const {
    Ref<Dictionary> own = displayInfo();
    const Value text = own ? own->objectForKey(key) : Value();
    if (text.isString()) return text.string();
    Ref<Object> base = baseProduct();
    if (base.get() == this) return {};
    const auto* other = dynamic_cast<const IAPProduct*>(base.get());
    Ref<Dictionary> theirs = other ? other->displayInfo() : nullptr;
    const Value fallback = theirs ? theirs->objectForKey(key) : Value();
    return fallback.isString() ? fallback.string() : String();
}

int StoreProduct::comparePriceToProduct(const StoreProduct& other) const {
    if (priceTier() < other.priceTier()) return -1;
    return priceTier() == other.priceTier() ? 0 : 1;
}

void StoreProduct::sortForDisplay(Array& products) {
    bool allRecords = true;
    for (const Value& value : products)
        if (!value.as<StoreProduct>()) allRecords = false;
    // One key for the whole list, so the order is a strict weak one whatever the mix.
    products.sortUsingComparator([allRecords](const Value& a, const Value& b) -> int {
        const auto* x = dynamic_cast<const IAPProduct*>(a.object());
        const auto* y = dynamic_cast<const IAPProduct*>(b.object());
        if (!x || !y) return (x ? -1 : 0) + (y ? 1 : 0);
        if (allRecords) {
            const int byTier = static_cast<const StoreProduct*>(x)->comparePriceToProduct(*static_cast<const StoreProduct*>(y));
            if (byTier != 0) return byTier;
        } else {
            const double p = x->price(), q = y->price();
            // A price that is not a number sorts after every number.
            const bool pn = p == p, qn = q == q;
            if (pn != qn) return pn ? -1 : 1;
            if (pn && p != q) return p < q ? -1 : 1;
        }
        const std::string i = x->productIdentifier().isNil() ? std::string() : x->productIdentifier().str();
        const std::string j = y->productIdentifier().isNil() ? std::string() : y->productIdentifier().str();
        return i < j ? -1 : (i == j ? 0 : 1);
    });
}
