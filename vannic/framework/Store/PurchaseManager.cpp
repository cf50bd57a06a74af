#include "vannic/framework/Store/PurchaseManager.h"

#include "base/platform/foundation/Array.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/Store/StoreProduct.h"

DEFINE_CLASS(StoreServices)

size_t StoreServices::storeProductCount() const {
    StoreManager* store = StoreManager::existing();
    return store ? store->products()->count() : 0;
}

bool StoreServices::hasProductsOnSale() const {
    StoreManager* store = StoreManager::existing();
    return store && store->hasProductsOnSale();
}

bool StoreServices::readyForTransaction() const {
    StoreManager* store = StoreManager::existing();
    return store && store->readyForTransaction();
}

bool StoreServices::isProductValid(const String& productId) const {
    StoreManager* store = StoreManager::existing();
    return store && store->isProductValid(productId);
}

String StoreServices::localizedPrice(const String& productId) const {
    StoreManager* store = StoreManager::existing();
    Ref<StoreProduct> record = store ? store->products()->objectForKey(productId).as<StoreProduct>() : nullptr;
    return record && record->product() ? record->localizedPrice() : String();
}
DEFINE_CLASS(PurchaseManagerRoot)

String PurchaseManagerRoot::currencyTypeString(int32_t currency) {
    static const char* const codes[] = {"ca", "fp", "ca2", "it", "fo", "en", "", "sp"};
    return String(currency >= 0 && currency <= 7 ? codes[currency] : "");
}

int32_t PurchaseManagerRoot::currencyTypeFromString(const String& name) {
    if (name == "cash") return 0;
    if (name == "favor") return 1;
    if (name == "food") return 4;
    if (name == "energy") return 5;
    if (name == "social") return 7;
    return 6;
}

int64_t PurchaseManagerRoot::userCurrency(int32_t currency) const {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return 0;
    switch (currency) {
        case 0: return player->cash();
        case 1: return player->favorAmount();
        case 4: return player->food();
        case 5: return player->addToEnergy(0);
        case 7: return player->socialPointsAmount();
        default: return 0;
    }
}

bool PurchaseManagerRoot::checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, int32_t objectId,
                                               int64_t quantity) {
    return checkIfUserCanAfford(gameAction, cost, currency, Array::with({Value(objectId)}), quantity);
}

bool PurchaseManagerRoot::checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency,
                                               const Ref<Array>& objectIds, int64_t quantity) {
    const int64_t balance = userCurrency(currency);
    if (balance >= cost) return true;
    singlePurchaseFailed(gameAction, cost, currency, objectIds, quantity);
    StoreServices::instance().showShortage(currency, gameAction, cost - balance, 0);
    return false;
}

void PurchaseManagerRoot::singlePurchaseFailed(int32_t gameAction, int64_t cost, int32_t currency,
                                               const Ref<Array>& objectIds, int64_t quantity) {
    GameContextBase& context = GameContextBase::instance();
    Ref<CantAffordObjectChangeEvent> event = make<CantAffordObjectChangeEvent>();
    event->time = context.now();
    event->objectIds = objectIds;
    event->quantity = quantity;
    event->type = gameAction;
    event->cost = cost;
    event->currency = currencyTypeString(currency);
    context.addChangeEvent(*event);
}

bool PurchaseManagerRoot::checkIfUserCanAffordMultipleObjects(int32_t gameAction, const Ref<Array>& costs, int32_t currency,
                                                              const Ref<Array>& objectIds, const Ref<Array>& quantities) {
    int64_t total = 0;
    if (costs)
        for (const Value& cost : *costs) total += cost.longLongValue();
    const int64_t missing = total - userCurrency(currency);
    if (missing <= 0) return true;
    multiplePurchaseFailed(gameAction, costs, currency, objectIds, quantities);
    StoreServices::instance().showShortage(currency, gameAction, missing, 0);
    return false;
}

void PurchaseManagerRoot::multiplePurchaseFailed(int32_t gameAction, const Ref<Array>& costs, int32_t currency,
                                                 const Ref<Array>& objectIds, const Ref<Array>& quantities) {
    GameContextBase& context = GameContextBase::instance();
    Ref<CantAffordMultipleObjectsChangeEvent> event = make<CantAffordMultipleObjectsChangeEvent>();
    event->time = context.now();
    event->objectIds = objectIds;
    event->quantities = quantities;
    event->type = gameAction;
    event->costs = costs;
    event->currency = currencyTypeString(currency);
    context.addChangeEvent(*event);
}
