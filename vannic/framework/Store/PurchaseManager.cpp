#include "vannic/framework/Store/PurchaseManager.h"

#include <algorithm>
#include <limits>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Items/PackContents.h"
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

namespace {

constexpr int32_t kCoins = 0;
constexpr int32_t kPremium = 1;
constexpr int32_t kItems = 3;
constexpr int32_t kFood = 4;
constexpr int32_t kSocial = 7;
// Packs are bought as items are.
constexpr int32_t kBuyItemAction = 13;
constexpr int32_t kSecondCoins = 2;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

StoreServices& storeServices() { return StoreServices::instance(); }

// cost - balance, held at the 64-bit bounds.
int64_t shortfall(int64_t cost, int64_t balance) {
    int64_t missing = 0;
    return __builtin_sub_overflow(cost, balance, &missing) ? (cost > balance ? kMax64 : kMin64) : missing;
}

int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? kMax64 : kMin64) : sum;
}

// Coin shortfalls of these actions offer coins for premium currency; code 30 shows nothing
// and every other code the plain insufficient-cash message.
bool offersCoins(int32_t gameAction) {
    static constexpr int32_t kOffering[] = {0, 1, 3, 5, 6, 8, 9, 11, 13, 14, 15, 16, 18, 20, 27, 29, 32, 36, 41, 45, 46, 56, 60, 62};
    return std::find(std::begin(kOffering), std::end(kOffering), gameAction) != std::end(kOffering);
}

}  // namespace

// ---------------------------------------------------------------- root

DEFINE_CLASS(PurchaseManagerRoot)

String PurchaseManagerRoot::currencyTypeString(int32_t currency) {
    static const char* const codes[] = {"ca", "fp", "ca2", "it", "fo", "en", "", "sp"};
    return String(currency >= 0 && currency <= 7 ? codes[currency] : "");
}

int64_t PurchaseManagerRoot::totalCost(int64_t unitCost, int64_t quantity) {
    int64_t total = 0;
    if (!__builtin_mul_overflow(unitCost, quantity, &total)) return total;
    return (unitCost < 0) == (quantity < 0) ? kMax64 : kMin64;
}

int64_t PurchaseManagerRoot::userCurrency(int32_t currency) const {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return 0;
    if (currency == kCoins) return player->cash();
    if (currency == kPremium) return player->favorAmount();
    return 0;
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
    displayMessage(currency, gameAction, shortfall(cost, balance), 0);
    return false;
}

bool PurchaseManagerRoot::checkIfUserCanAfford(int32_t, int64_t, int32_t, int32_t, int64_t, const Ref<Dictionary>&) {
    return false;
}

bool PurchaseManagerRoot::checkIfUserCanAfford(int32_t, int32_t, int64_t) { return false; }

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
    bool overflowed = false;
    if (costs)
        for (const Value& cost : *costs) overflowed = overflowed || __builtin_add_overflow(total, cost.longLongValue(), &total);
    const int64_t missing = overflowed ? kMax64 : shortfall(total, userCurrency(currency));
    if (missing <= 0) return true;
    multiplePurchaseFailed(gameAction, costs, currency, objectIds, quantities);
    displayMessage(currency, gameAction, missing, 0);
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

void PurchaseManagerRoot::displayMessage(int32_t currency, int32_t gameAction, int64_t cashNeeded, int32_t) {
    if (currency == kCoins) {
        if (offersCoins(gameAction)) storeServices().showInsufficientCashDialog(cashNeeded);
        else if (gameAction != 30) storeServices().showDialogWithResourceKey("dialogInsufficientCash", nullptr);
    } else if (currency == kPremium) {
        if (gameAction != 28 && gameAction != 30 && gameAction != 31)
            storeServices().showDialogWithResourceKey("dialogInsufficientFP",
                                                 Dictionary::with({{Value("favorPointsNeeded"), Value(static_cast<long long>(cashNeeded))}}));
    } else if (currency == kSocial) {
        showSocialGetPointsDialog();
    }
}

void PurchaseManagerRoot::processTransactionResponse(const Ref<Dictionary>& result) {
    storeServices().setProcessing(false);
    if (result) storeServices().showDialogIfNeededWithCallResult(result);
}

// ---------------------------------------------------------------- base

DEFINE_CLASS(PurchaseManagerBase)

int32_t PurchaseManagerBase::currencyTypeFromString(const String& name) {
    if (name == "favor") return kPremium;
    if (name == "cash") return kCoins;
    if (name == "food") return kFood;
    if (name == "energy") return 5;
    if (name == "social") return kSocial;
    return 6;
}

int64_t PurchaseManagerBase::userCurrency(int32_t currency) const {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return 0;
    switch (currency) {
        case kFood: return player->food();
        case 5: return player->addToEnergy(0);
        case kSocial: return player->socialPointsAmount();
        default: return PurchaseManagerRoot::userCurrency(currency);
    }
}

bool PurchaseManagerBase::checkIfUserCanAfford(int32_t gameAction, int64_t cost, int32_t currency, int32_t objectId,
                                               int64_t quantity, const Ref<Dictionary>& requirements) {
    if (!requirements) return true;
    Ref<Dictionary> stored = GameContextBase::instance().storedItems();
    for (const Dictionary::Entry& requirement : *requirements) {
        const int32_t itemId = requirement.key.intValue();
        Ref<Object> record = stored ? stored->objectForKey(Value(format("%d", itemId))).object() : Ref<Object>();
        const int64_t held = record ? valueForKey(*record, "count").longLongValue() : 0;
        int64_t needed = 0;
        // A need beyond 64 bits is never met.
        const bool overflowed = __builtin_mul_overflow(requirement.value.longLongValue(), quantity, &needed);
        if (!overflowed && held >= needed) continue;
        singlePurchaseFailed(gameAction, cost, currency, Array::with({Value(objectId)}), quantity);
        displayMessage(kItems, gameAction, 0, itemId);
        return false;
    }
    return true;
}

bool PurchaseManagerBase::checkIfUserCanAfford(int32_t gameAction, int32_t itemId, int64_t quantity) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) {
        // Both prices would read 0 and pass: an unknown item is bought nowhere.
        LOG_DIAG("PurchaseManager: no item %d to price", itemId);
        return false;
    }
    Ref<Array> ids = Array::with({Value(itemId)});
    const bool coins = checkIfUserCanAfford(gameAction, item->cost(), kCoins, ids, quantity);
    const bool premium = checkIfUserCanAfford(gameAction, item->favorCost(), kPremium, ids, quantity);
    return coins && premium;
}

void PurchaseManagerBase::displayMessage(int32_t currency, int32_t gameAction, int64_t cashNeeded, int32_t itemIdNeeded) {
    if (currency == kFood) storeServices().showInsufficientFoodDialog(cashNeeded);
    else if (currency == kItems) storeServices().showDialogWithDictionary(itemShortageDictionary(itemIdNeeded));
    else PurchaseManagerRoot::displayMessage(currency, gameAction, cashNeeded, itemIdNeeded);
}

Ref<Dictionary> PurchaseManagerBase::itemShortageDictionary(int32_t itemId) const {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    // An unknown item has no name: an empty one, never "(null)".
    const String name = item && !item->namePlural().isNil() ? item->namePlural().lowercaseString() : String("");
    const bool arena = itemId != 0 && itemId == GameContextBase::instance().appConstantForKey("streetCredId").longLongValue();
    Ref<Dictionary> dialog = Dictionary::mutableDictionary();
    dialog->setObject(Value(String(arena ? "setTitleAndImage:FIGHT;dialog_button_medium_negative.png" : "setTitle:OK")),
                      Value("buttonImage"));
    const String description = StringFormats::localizedString(arena ? "S_NOT_ENOUGH_ITEMS" : "S_BASE_DONT_HAVE_ENOUGH");
    dialog->setObject(Value(format(description.c_str(), name)), Value("description"));
    dialog->setObject(Value(String("RedeemDialogView")), Value("dialogType"));
    if (arena) dialog->setObject(Value(String("goToArena:")), Value("action"));
    dialog->setObject(Value(StringFormats::localizedString("S_HEADER_FAILURE")), Value("title"));
    dialog->setObject(Value(String("header_failure.png")), Value("headerImage"));
    return dialog;
}

void PurchaseManagerBase::buyPack(int32_t packId) {
    Ref<ItemBase> pack = ItemBase::loadById(packId);
    if (!pack) return;
    const String productId = pack->productId();
    if (!productId.isEmpty()) {
        // Real money: the contents come with the server's answer to the verification.
        storeServices().setProcessing(true);
        StoreManager& store = StoreManager::instance();
        if (StoreManager::testStoreEnabled()) store.buyQAItem(productId, 1, Ref<Object>(this));
        else store.buyItem(productId, 1, Ref<Object>(this));
        return;
    }
    if (!pack->isPack()) {
        // Charged for its price, it would grant nothing.
        LOG_DIAG("PurchaseManager: item %d is no pack", packId);
        return;
    }
    if (!checkIfUserCanAfford(kBuyItemAction, pack->favorCost(), kPremium, packId) ||
        !checkIfUserCanAfford(kBuyItemAction, pack->cost(), kCoins, packId) ||
        !checkIfUserCanAffordOtherCurrency(kBuyItemAction, kSecondCoins, *pack) || !pack->isUnlocked())
        return;
    GameContextBase& context = GameContextBase::instance();
    Ref<BuyPackChangeEvent> event = make<BuyPackChangeEvent>();
    event->time = context.now();
    event->packId = packId;
    context.addChangeEvent(*event);
    payForPack(*pack);
    gainCurrencyOrItemsByPack(*pack);
    storeServices().showPackResult(packId);
    storeServices().playSoundForAction("buyPack");
}

void PurchaseManagerBase::payForPack(const ItemBase& pack) {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return;
    if (pack.favorCost() >= 1) player->adjustFavorAmount(pack.favorCost());
    else if (pack.cost() >= 1) player->adjustCashAmount(pack.cost());
}

void PurchaseManagerBase::gainCurrencyOrItemsByPack(const ItemBase& pack) {
    Ref<Dictionary> info = pack.info();
    const PackContents contents = packContents(info ? info->dictionaryForKey("pack").get() : nullptr);
    if (Ref<UserInfoBase> player = GameContextBase::instance().userInfo()) {
        if (contents.cash != 0) player->setCash(saturatingAdd(player->cash(), contents.cash));
        if (contents.favorAmount != 0) player->setFavorAmount(saturatingAdd(player->favorAmount(), contents.favorAmount));
        if (contents.food != 0) player->setFood(saturatingAdd(player->food(), contents.food));
    }
    const ItemServices& items = ItemServices::instance();
    for (const PackItemGrant& grant : contents.items) {
        items.storeItem(grant.itemId, grant.quantity, false);
        if (Ref<ItemBase> item = ItemBase::loadById(grant.itemId)) items.gainItem(*item, grant.quantity);
    }
}

int32_t PurchaseManagerBase::totalFavorCostForCash(int64_t cashNeeded) const {
    constexpr int32_t kUnpriced = std::numeric_limits<int32_t>::max();
    if (cashNeeded <= 0) return 0;
    Ref<Dictionary> offer = storeServices().redeemDialogDictionaryForCashNeeded(cashNeeded);
    const int64_t favorsPerBundle = offer ? offer->objectForKey("favorsPerBundle").longLongValue() : 0;
    const int64_t cashPerBundle = offer ? offer->objectForKey("cashPerFavorsBundle").longLongValue() : 0;
    if (favorsPerBundle <= 0 || cashPerBundle <= 0) {
        LOG_DIAG("PurchaseManager: no coin bundle to price %lld coins", static_cast<long long>(cashNeeded));
        return kUnpriced;
    }
    const int64_t bundles = cashNeeded / cashPerBundle + (cashNeeded % cashPerBundle != 0 ? 1 : 0);
    int64_t favors = 0;
    if (__builtin_mul_overflow(bundles, favorsPerBundle, &favors) || favors > kUnpriced) return kUnpriced;
    return static_cast<int32_t>(favors);
}
