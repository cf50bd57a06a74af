#include "vannic/framework/Store/SKProductQ7Extension.h"

#include <cmath>

#include "base/PAL/AppConstantsBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/Store/StoreProduct.h"

DEFINE_CLASS(SKProductQ7Extension)
DEFINE_CLASS(SKProductComparer)

namespace {
Ref<AppConstantsBase> constants() { return cast<AppConstantsBase>(GameContextBase::instance().appConstants()); }
}  // namespace

String SKProductQ7Extension::productIdentifier() const { return product_ ? product_->productIdentifier() : String(); }
double SKProductQ7Extension::price() const { return product_ ? product_->price() : 0; }
String SKProductQ7Extension::priceLocale() const { return product_ ? product_->priceLocale() : String(); }
String SKProductQ7Extension::localizedPrice() const { return StoreManager::localizedPrice(*this); }

Ref<Dictionary> SKProductQ7Extension::displayInfo() const {
    Ref<AppConstantsBase> c = constants();
    Ref<Dictionary> discounts = c ? c->appleStoreProductDiscounts() : nullptr;
    return discounts ? discounts->dictionaryForKey(productIdentifier()) : nullptr;
}

int32_t SKProductQ7Extension::amount() const {
    Ref<AppConstantsBase> c = constants();
    Ref<Dictionary> amounts = c ? c->appleStoreProducts() : nullptr;
    return amounts ? amounts->intForKey(productIdentifier()) : 0;
}

int32_t SKProductQ7Extension::favorValue() const { return favorValueOfIdentifier(productIdentifier()); }

int32_t SKProductQ7Extension::favorValueOfIdentifier(const String& identifier) {
    const std::string id = identifier.isNil() ? std::string() : identifier.str();
    const size_t cut = id.rfind(".p");
    if (cut == std::string::npos) return 0;
    // The integer value of the last piece: leading digits, 0 without any.
    long long value = 0;
    size_t i = cut + 2;
    const bool negative = i < id.size() && id[i] == '-';
    if (negative || (i < id.size() && id[i] == '+')) ++i;
    for (; i < id.size() && id[i] >= '0' && id[i] <= '9'; ++i) {
        value = value * 10 + (id[i] - '0');
        if (value > INT32_MAX) return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

bool SKProductQ7Extension::isOnSale() const {
    StoreManager* store = StoreManager::existing();
    Ref<StoreProduct> record = store ? store->getDiscountedProduct(productIdentifier()) : nullptr;
    return record && static_cast<Object*>(record.get()) != static_cast<const Object*>(this);
}

int SKProductQ7Extension::comparePriceToProduct(const IAPProduct& other) const {
    const double mine = price();
    const double theirs = other.price();
    if (mine < theirs) return -1;
    return mine == theirs ? 0 : 1;
}

SKProductComparer& SKProductComparer::instance() {
    static SKProductComparer* shared = [] {
        Ref<SKProductComparer> made = make<SKProductComparer>();
        made->retain();
        return made.get();
    }();
    return *shared;
}

long SKProductComparer::compare(const Value& a, const Value& b) {
    const auto* first = dynamic_cast<const IAPProduct*>(a.object());
    const auto* second = dynamic_cast<const IAPProduct*>(b.object());
    if (!first || !second) return 1;
    const double x = first->basePrice();
    const double y = second->basePrice();
    if (x < y) return -1;
    return x == y ? 0 : 1;
}
