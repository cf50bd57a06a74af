// Arbitrary JSON as what the purchase dialogs read from the server: "products" (catalogue
// records with "productId", "amount", "basePrice", "discount", "qaProduct") whose
// premium-currency offer is chosen for "count" wanted, "skip" and "needed"; and a value
// pack's "info" with "loots" tables, filled into the shipped value pack dialog. Nothing may
// crash, and the offer holds at least one of the given products, in their order, never
// more than asked for (one when nothing qualifies).

#include <cstddef>
#include <cstdint>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIView.h"
#include "tests/fuzz/StoreFuzzStage.h"
#include "vannic/framework/Items/Loot.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
Ref<Array> records(const Ref<Array>& products) {
    Ref<Array> out = Array::mutableArray();
    if (!products) return out;
    for (const Value& value : *products) {
        Ref<Dictionary> entry = value.as<Dictionary>();
        if (!entry) continue;
        Ref<StoreProduct> product = make<StoreProduct>();
        product->setProductId(entry->stringForKey("productId"));
        product->setAmount(entry->intForKey("amount"));
        product->setBasePrice(entry->floatForKey("basePrice"));
        product->setDiscount(entry->floatForKey("discount"));
        product->setQaProduct(entry->boolForKey("qaProduct"));
        out->addObject(Value(product));
    }
    StoreOffers::sortByPrice(*out);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static StoreFuzzStage* stage = new StoreFuzzStage();
    AppGameConstants* constants = stage->constants.get();
    Ref<Dictionary> input =
        JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!input) return 0;
    GameContextBase& context = GameContextBase::instance();

    constants->setFavorUpSellSkipCount(input->intForKey("skip"));
    const int64_t count = input->longLongForKey("count");
    Ref<Array> products = records(input->arrayForKey("products"));
    Ref<Array> offered = StoreOffers::getNumberOfItems(count, products, input->intForKey("needed"));
    if (products->isEmpty()) {
        fuzzCheck(!offered);
    } else {
        fuzzCheck(offered && !offered->isEmpty());
        fuzzCheck(offered->count() <= (count < 1 ? 1u : static_cast<uint64_t>(count)));
        size_t from = 0;
        for (const Value& product : *offered) {
            size_t at = from;
            while (at < products->count() && products->objectAtIndex(at).object() != product.object()) ++at;
            fuzzCheck(at < products->count());
            from = at + 1;
        }
    }

    // The value pack: its info, its pictures' items and the loot tables it names.
    Ref<Dictionary> loots = input->dictionaryForKey("loots");
    context.setLoots(Mutable<Dictionary>(loots ? loots->mutableCopy() : Dictionary::mutableDictionary()));
    Ref<Dictionary> items = input->dictionaryForKey("items");
    context.setItems(Mutable<Dictionary>(items ? items->mutableCopy() : Dictionary::mutableDictionary()));
    constants->setValuePackCashItemId(input->intForKey("cashItem"));
    Ref<ItemBase> pack = make<ItemBase>();
    pack->setId(input->intForKey("packId"));
    pack->setExpiryTime(input->intForKey("expiryTime"));
    Ref<Dictionary> info = input->dictionaryForKey("info");
    pack->setInfo(Mutable<Dictionary>(info ? info->mutableCopy() : Dictionary::mutableDictionary()));
    Ref<ValuePackDialogView> view = ValuePackDialogView::viewWithItem(pack);
    fuzzCheck(view && view->shownSlots() <= 3);
    view->toggleMysteryBoxTab();
    view->dismissed(nullptr);
    stage->clock->advance(2);
    RunLoop::main().runOnce();
    ViewUtilOverlays::resetInstance();
    ViewUtilOverlays::setTopLevelView(stage->view.get());
    return 0;
}
