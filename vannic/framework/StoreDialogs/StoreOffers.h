#pragma once
// Which premium-currency products a shortage dialog offers, and the product lists it
// chooses from. Products are values holding IAPProducts, cheapest first.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"

class AppGameConstants;
class ItemBase;
class StoreProduct;
class IAPProduct;

namespace StoreOffers {

// The server constants of the game; nil before any arrived.
Ref<AppGameConstants> gameConstants();

// Positions of the offered products among products of those amounts (cheapest first):
// each gives at least `needed`; while more products remain than are still wanted, up to
// `skip` of them are passed over; with none offered, the dearest. Empty for no products.
std::vector<size_t> offerPositions(const std::vector<int32_t>& amounts, int64_t count, int64_t skip, int32_t needed);

// The offered products, with the server's skip count; nil for a nil or empty list.
Ref<Array> getNumberOfItems(int64_t count, const Ref<Array>& products, int32_t favorNeeded);

// Whether a dialog shows its sale presentation: the offered product's price text (nil: no
// product) differs from its regular counterpart's (nil: none, a sale when so told).
bool saleShown(const String& offeredPrice, const String& regularPrice, bool missingRegularIsSale);

// The product a value holds; nullptr for anything else.
const IAPProduct* product(const Value& value);
// Sorted by price, cheapest first (stable).
void sortByPrice(Array& products);

// The sale and the regular lists of the game data's catalogue keys: each key's discounted
// product, with its regular record beside it; in the test environment a key the store
// does not sell stands in as a test product priced by its identifier's last piece.
struct ProductLists {
    Ref<Array> sale;
    Ref<Array> regular;
};
ProductLists catalogueLists();
// The premium-currency products by base price; nil without catalogue keys.
Ref<Array> premiumProducts();
// The price a test product's identifier names: the integer in the last "."-piece with
// letters trimmed from both ends ("com.x.gems.p500" gives 500).
int32_t identifierPrice(const String& identifier);

// The game's item definitions that the test takes, by display order.
std::vector<Ref<ItemBase>> itemsInDisplayOrder(const std::function<bool(const ItemBase&)>& take);

// The discounted twin appleStoreProductInfo names for the identifier, when it is not
// "[empty]" and the store manager has it; nil otherwise.
Ref<StoreProduct> saleTwin(const String& productIdentifier);

// Whether a store dialog opens by itself: always with the test store or the unlocked mode;
// otherwise from level 3 and outside the tutorial.
bool storeDialogAllowed();
// A repeating one-second timer on the main run loop; the tick holds what it needs weakly.
Ref<Timer> pollEverySecond(std::function<void()> tick);
// The test price of a catalogue key: n / min(n, first) in whole numbers (0 when the smaller
// is 0), less 0.02, to the cent; n and first are the keys' identifier prices.
double testPrice(const String& identifier, const String& firstIdentifier);

}  // namespace StoreOffers
