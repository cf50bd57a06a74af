#include "vannic/framework/Store/StoreManagerV2.h"

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/QAProduct.h"
#include "vannic/framework/Store/StoreProduct.h"

DEFINE_CLASS(StoreManagerV2)

namespace {
RootGameContext& context() { return GameContextBase::instance(); }

Ref<Dictionary> idsOfType(int32_t productType) {
    Ref<Dictionary> perType = context().storeProductIdsPerType();
    return perType ? perType->dictionaryForKey(format("%d", productType)) : nullptr;
}
}  // namespace

Ref<StoreManager> StoreManagerFactory::newInstance() { return make<StoreManagerV2>(); }

void StoreManagerV2::refreshWithNewGameData(const Ref<Dictionary>& gameData) {
    Ref<Dictionary> infos = context().storeProductInfos();
    if (!infos || infos->isEmpty() || !gameData || !gameData->containsKey("storeProductInfos")) return;
    requestProductInfo(infos->allKeys());
}

void StoreManagerV2::prepareProductInfoRequest() {
    products_->removeAllObjects();
    hasProductsOnSale_ = false;
    Ref<Dictionary> infos = context().storeProductInfos();
    if (!infos) return;
    for (const auto& entry : *infos) {
        Ref<StoreProduct> record = entry.value.as<StoreProduct>();
        if (!record || record->productId().isEmpty()) continue;
        products_->setObject(Value(record), record->productId());
        if (record->isOnSale()) hasProductsOnSale_ = true;
    }
    if (!testStoreEnabled()) return;
    for (const auto& entry : *products_) {
        Ref<StoreProduct> record = entry.value.as<StoreProduct>();
        if (!record->qaProduct()) continue;
        const double price = std::strtod(format("%f", record->basePrice()).c_str(), nullptr);
        // The platform's store would title the product; the record's own title stands in.
        Ref<QAProduct> product = make<QAProduct>(price, record->productId());
        product->setLocalizedTitle(record->stringFromDisplay("titleLabel"));
        handleRequestSuccessForProduct(product);
    }
}

void StoreManagerV2::handleRequestSuccessForProduct(const Ref<SKProduct>& product) {
    if (!product) return;
    if (Ref<StoreProduct> record = products_->objectForKey(product->productIdentifier()).as<StoreProduct>())
        record->setupWithProduct(product);
}

void StoreManagerV2::cleanupProductListAfterRequest() {
    Ref<Array> keys = products_->allKeys();
    for (const Value& key : *keys) {
        Ref<StoreProduct> record = products_->objectForKey(key).as<StoreProduct>();
        if (!record || !record->product()) products_->removeObjectForKey(key);
    }
}

bool StoreManagerV2::readyForTransaction() const {
    if (products_->isEmpty()) return false;
    for (const auto& entry : *products_) {
        Ref<StoreProduct> record = entry.value.as<StoreProduct>();
        if (!record || !record->product()) return false;
    }
    return true;
}

Ref<Array> StoreManagerV2::productsOfType(int32_t productType) const {
    Ref<Array> list = Array::mutableArray();
    Ref<Dictionary> ids = idsOfType(productType);
    if (!ids) return list;
    for (const auto& entry : *ids) {
        Ref<StoreProduct> record = products_->objectForKey(entry.key).as<StoreProduct>();
        if (record && (record->product() || record->qaProduct())) list->addObject(Value(record));
    }
    return list;
}

Ref<Object> StoreManagerV2::baseProductOfProduct(const IAPProduct& product) const {
    Ref<Dictionary> ids = idsOfType(product.productType());
    const Value baseId = ids ? ids->objectForKey(product.productIdentifier()) : Value();
    if (baseId.isString())
        if (Ref<StoreProduct> base = products_->objectForKey(baseId).as<StoreProduct>()) return base;
    return nullptr;
}

Ref<StoreProduct> StoreManagerV2::getDiscountedProduct(const String& productIdentifier) const {
    return products_->objectForKey(productIdentifier).as<StoreProduct>();
}
