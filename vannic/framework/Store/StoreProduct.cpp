#include "vannic/framework/Store/StoreProduct.h"

#include "vannic/framework/Store/StoreManager.h"

DEFINE_CLASS(StoreProductFields)
DEFINE_CLASS(StoreProduct)

Ref<Object> StoreProduct::baseProduct() const {
    if (StoreManager* store = StoreManager::existing())
        if (Ref<Object> base = store->baseProductOfProduct(*this)) return base;
    return Ref<Object>(const_cast<StoreProduct*>(this));
}

String StoreProduct::localizedPrice() const { return StoreManager::localizedPrice(*this); }

void StoreProduct::setupWithProduct(const Ref<SKProduct>& product) {
    product_ = product;
    if (!product) return;
    priceLocale_ = product->priceLocale();
    price_ = product->price();
    setBasePrice(price_);
}
