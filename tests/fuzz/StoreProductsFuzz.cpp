// Arbitrary JSON as the game data the store screens read: "storeProductInfos" (catalogue
// records, "type": "StoreProduct"), "storeProductIdsPerType" and "appleStoreProductInfo",
// taken by the store manager and listed by the premium store dialog and the express tiles,
// whose texts, prices and purchases are read. Nothing may crash, the dialog lists at most
// six of the table's products in price-tier order, and a tile buys a product of the store.

#include <cstddef>
#include <cstdint>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIView.h"
#include "tests/fuzz/StoreFuzzStage.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {
Ref<Dictionary> mutableOrEmpty(const Ref<Dictionary>& from) { return from ? from->mutableCopy() : Dictionary::mutableDictionary(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static StoreFuzzStage* stage = new StoreFuzzStage();
    Ref<Dictionary> input =
        JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!input) return 0;
    GameContextBase& context = GameContextBase::instance();
    context.setStoreProductInfos(Mutable<Dictionary>(mutableOrEmpty(input->dictionaryForKey("storeProductInfos"))));
    context.setStoreProductIdsPerType(Mutable<Dictionary>(mutableOrEmpty(input->dictionaryForKey("storeProductIdsPerType"))));
    context.setAppleStoreProductInfo(Mutable<Dictionary>(mutableOrEmpty(input->dictionaryForKey("appleStoreProductInfo"))));
    StoreManager::resetInstance();
    StoreManager& store = StoreManager::instance();
    store.prepareProductInfoRequest();

    // The dialog's list: products of the store, by tier, at most six shown.
    Ref<Array> list = AppleStoreView::productList();
    int32_t tier = INT32_MIN;
    for (const Value& value : *list) {
        Ref<StoreProduct> product = value.as<StoreProduct>();
        fuzzCheck(product && product->priceTier() >= tier);
        tier = product->priceTier();
        for (const char* key : {"titleLabel", "displayText", "badgeImage", "productImage"}) (void)product->stringFromDisplay(key);
        (void)product->localizedPrice();
    }
    Ref<AppleStoreView> dialog = make<AppleStoreView>();
    dialog->init();
    dialog->refresh();
    size_t shown = 0;
    for (AppleStoreItemView* tile : {dialog->itemView1().get(), dialog->itemView2().get(), dialog->itemView3().get(), dialog->itemView4().get(),
                                     dialog->itemView5().get(), dialog->itemView6().get()})
        if (tile && !tile->isHidden()) ++shown;
    fuzzCheck(shown == std::min<size_t>(list->count(), AppleStoreView::kTiles));

    // Express tiles of the store's products: what they show and which product they buy.
    Ref<ExpressAppleStoreItemView> tile = make<ExpressAppleStoreItemView>();
    tile->init();
    for (const auto& entry : *store.products()) {
        tile->setProduct(Ref<Object>(entry.value.object()));
        tile->refresh();
        Ref<Object> bought = tile->productToBuy();
        const auto* product = dynamic_cast<const IAPProduct*>(bought.get());
        fuzzCheck(product != nullptr);
        fuzzCheck(bought.get() == entry.value.object() || store.products()->objectForKey(product->productIdentifier()).object() == bought.get());
    }
    dialog->reset();
    stage->clock->advance(2);
    RunLoop::main().runOnce();
    StoreManager::resetInstance();
    ViewUtilOverlays::resetInstance();
    ViewUtilOverlays::setTopLevelView(stage->view.get());
    return 0;
}
