#include "vannic/framework/StoreDialogs/StoreOffers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/QAProduct.h"
#include "vannic/framework/Store/SKProductQ7Extension.h"
#include "vannic/framework/Store/StoreManager.h"

namespace StoreOffers {

Ref<AppGameConstants> gameConstants() { return cast<AppGameConstants>(GameContextBase::instance().appConstants()); }

std::vector<size_t> offerPositions(const std::vector<int32_t>& amounts, int64_t count, int64_t skip, int32_t needed) {
    std::vector<size_t> offered;
    const size_t n = amounts.size();
    if (n == 0) return offered;
    for (size_t i = 0; i < n && count > 0; ++i) {
        if (amounts[i] < needed) continue;
        if (static_cast<int64_t>(n - i) > count && skip > 0) {
            --skip;
            continue;
        }
        offered.push_back(i);
        --count;
    }
    if (offered.empty()) offered.push_back(n - 1);
    return offered;
}

bool saleShown(const String& offeredPrice, const String& regularPrice, bool missingRegularIsSale) {
    if (offeredPrice.isNil()) return false;
    if (regularPrice.isNil()) return missingRegularIsSale;
    return offeredPrice != regularPrice;
}

const IAPProduct* product(const Value& value) { return dynamic_cast<const IAPProduct*>(value.object()); }

Ref<Array> getNumberOfItems(int64_t count, const Ref<Array>& products, int32_t favorNeeded) {
    if (!products || products->isEmpty()) return nullptr;
    std::vector<int32_t> amounts;
    amounts.reserve(products->count());
    for (const Value& value : *products) {
        const IAPProduct* offer = product(value);
        // Something that is no product gives nothing, so it never qualifies.
        amounts.push_back(offer ? offer->amount() : INT32_MIN);
    }
    Ref<AppConstantsBase> constants = cast<AppConstantsBase>(GameContextBase::instance().appConstants());
    const int64_t skip = constants ? constants->favorUpSellSkipCount() : 0;
    Ref<Array> offered = Array::mutableArray();
    for (size_t position : offerPositions(amounts, count, skip, favorNeeded)) offered->addObject(products->objectAtIndex(position));
    return offered;
}

void sortByPrice(Array& products) {
    products.sortUsingComparator([](const Value& a, const Value& b) {
        const IAPProduct* first = product(a);
        const IAPProduct* second = product(b);
        const double x = first ? first->price() : 0;
        const double y = second ? second->price() : 0;
        return x < y ? -1 : (x > y ? 1 : 0);
    });
}

int32_t identifierPrice(const String& identifier) {
    const std::string id = identifier.isNil() ? std::string() : identifier.str();
    std::string piece = id.substr(id.rfind('.') == std::string::npos ? 0 : id.rfind('.') + 1);
    size_t begin = 0, end = piece.size();
    while (begin < end && std::isalpha(static_cast<unsigned char>(piece[begin]))) ++begin;
    while (end > begin && std::isalpha(static_cast<unsigned char>(piece[end - 1]))) --end;
    piece = piece.substr(begin, end - begin);
    // Leading digits after an optional sign, held at the 32-bit bounds; 0 without any.
    size_t i = 0;
    const bool negative = !piece.empty() && piece[0] == '-';
    if (negative || (!piece.empty() && piece[0] == '+')) ++i;
    long long value = 0;
    for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i) {
        value = value * 10 + (piece[i] - '0');
        if (value > INT32_MAX) return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

ProductLists catalogueLists() {
    ProductLists lists;
    Ref<Dictionary> infos = GameContextBase::instance().storeProductInfos();
    if (!infos || infos->isEmpty()) return lists;
    lists.sale = Array::mutableArray();
    lists.regular = Array::mutableArray();
    StoreManager& store = StoreManager::instance();
    const bool production = ConfigManager::instance().C_ENV_PROD();
    const Ref<Array> keys = infos->allKeys();
    for (const Value& key : *keys) {
        if (!key.isString()) continue;
        const String id = key.string();
        Ref<Object> sale;
        Ref<Object> regular;
        if (production || store.products()->containsKey(id)) {
            sale = store.getDiscountedProduct(id);
            regular = Ref<Object>(store.products()->objectForKey(id).object());
        } else {
            sale = make<SKProductQ7Extension>(make<QAProduct>(identifierPrice(id), id));
        }
        if (!sale) continue;
        lists.sale->addObject(Value(sale));
        if (regular) lists.regular->addObject(Value(regular));
    }
    sortByPrice(*lists.sale);
    sortByPrice(*lists.regular);
    return lists;
}

Ref<Array> premiumProducts() {
    Ref<Dictionary> infos = GameContextBase::instance().storeProductInfos();
    if (!infos || infos->isEmpty()) return nullptr;
    Ref<Array> list = StoreManager::instance().productsOfType(10)->mutableCopy();
    list->sortUsingComparer(&SKProductComparer::instance());
    return list;
}

std::vector<Ref<ItemBase>> itemsInDisplayOrder(const std::function<bool(const ItemBase&)>& take) {
    std::vector<Ref<ItemBase>> definitions;
    if (Ref<Dictionary> items = GameContextBase::instance().items())
        for (const auto& entry : *items)
            if (Ref<ItemBase> item = entry.value.as<ItemBase>(); item && take(*item)) definitions.push_back(item);
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const Ref<ItemBase>& a, const Ref<ItemBase>& b) { return a->compareDisplayOrder(*b) < 0; });
    return definitions;
}

Ref<StoreProduct> saleTwin(const String& productIdentifier) {
    Ref<Dictionary> twins = GameContextBase::instance().appleStoreProductInfo();
    const String twin = twins ? twins->stringForKey(productIdentifier) : String();
    if (twin.isEmpty() || twin == "[empty]") return nullptr;
    return StoreManager::instance().products()->objectForKey(twin).as<StoreProduct>();
}

bool storeDialogAllowed() {
    if (ConfigManager::instance().C_USE_QA_IAP() || (gameConstants() && gameConstants()->unlockedMode())) return true;
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player || player->level() < 3) return false;
    return !TutorialHelper::service()->isUserInTutorial();
}

Ref<Timer> pollEverySecond(std::function<void()> tick) { return RunLoop::main().scheduleTimer(1.0, 1.0, std::move(tick)); }

double testPrice(const String& identifier, const String& firstIdentifier) {
    const int64_t n = identifierPrice(identifier);
    const int64_t smaller = std::min<int64_t>(n, identifierPrice(firstIdentifier));
    const int64_t ratio = smaller == 0 ? 0 : n / smaller;
    return std::strtod(format("%.2f", static_cast<double>(ratio) - 0.02).c_str(), nullptr);
}

}  // namespace StoreOffers
