// Arbitrary JSON as what the offer dialogs read from the server: a "redeem" dialog
// dictionary, a "crate" result dictionary, the "items" of the game data (a pack's "info"
// among them) shown by the pack dialogs for "packId", and a sale notice's "productIds"
// paired over the catalogue's "sales" table and the store's "products" (identifier ->
// price). Every dialog is set up, its buttons pressed and closed. Nothing may crash; the
// pack dialogs show at most two items and a sale fills a slot only with a stocked product.

#include <cstddef>
#include <cstdint>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIView.h"
#include "tests/fuzz/StoreFuzzStage.h"
#include "vannic/framework/Notices/Notices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/StoreDialogs/StoreDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

namespace {

// A platform store that sells every product the input prices, and takes no payment.
class FuzzAppStore : public AppStore {
public:
    Ref<Dictionary> prices = Dictionary::dictionary();
    bool canMakePayments() const override { return true; }
    Ref<SKProductsResponse> productsResponse(const Array& ids) override {
        Ref<Array> products = Array::mutableArray();
        for (const Value& id : ids)
            if (id.isString()) products->addObject(Value(make<SKProduct>(id.string(), prices->objectForKey(id).doubleValue(), "en_US")));
        return make<SKProductsResponse>(products, Array::mutableArray());
    }
    void addPayment(const Ref<SKPayment>&) override {}
    void finishTransaction(const Ref<SKPaymentTransaction>&) override {}
    Ref<Array> unfinishedTransactions() const override { return Array::array(); }
};

// The catalogue of the input's "products" (identifier -> price), sold by the platform store.
void stock(FuzzAppStore& platform, const Ref<Dictionary>& products) {
    platform.prices = products ? products : Dictionary::dictionary();
    Ref<Dictionary> infos = Dictionary::mutableDictionary();
    for (const Dictionary::Entry& entry : *platform.prices) {
        if (!entry.key.isString()) continue;
        Ref<StoreProduct> record = make<StoreProduct>();
        record->setProductId(entry.key.string());
        infos->setObject(Value(record), entry.key);
    }
    StoreManager::resetInstance();
    GameContextBase::instance().setStoreProductInfos(Mutable<Dictionary>(infos));
    StoreManager::instance().refreshWithNewGameData(Dictionary::with({{Value("storeProductInfos"), Value(infos)}}));
    RunLoop::main().runOnce();
}

bool stocked(const Ref<StoreProduct>& product) {
    return !product || StoreManager::instance().products()->objectForKey(product->productIdentifier()).object() == product.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static StoreFuzzStage* stage = new StoreFuzzStage(registerNoticeClasses);
    static Ref<FuzzAppStore> platform = [] {
        Ref<FuzzAppStore> store = make<FuzzAppStore>();
        SingletonSlot<AppStore>::install(store);
        registerStoreDialogsWithDialogManager(DialogManagerBase::instance());
        return store;
    }();
    AppGameConstants* constants = stage->constants.get();
    Ref<Dictionary> input =
        JsonParser::parseWithString(String(std::string_view(reinterpret_cast<const char*>(bytes), size))).as<Dictionary>();
    if (!input) return 0;
    GameContextBase& context = GameContextBase::instance();
    Ref<Dictionary> items = input->dictionaryForKey("items");
    context.setItems(Mutable<Dictionary>(items ? items->mutableCopy() : Dictionary::mutableDictionary()));
    constants->setCrateItemChances(input->arrayForKey("chances"));
    constants->setEnergyPurchaseItemId(input->intForKey("energyItem"));

    Ref<RedeemDialogView> redeem = RedeemDialogView::viewWithDictionary(input->dictionaryForKey("redeem"));
    fuzzCheck(static_cast<bool>(redeem));
    redeem->display();
    redeem->closeButtonClicked();

    Ref<Dictionary> crate = input->dictionaryForKey("crate");
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(
        Dictionary::with({{"dialogMessageDictionary", crate ? Value(crate) : Value()}}));
    CrateResultView::viewWithDictionary(crate);
    CrateInfoView::viewWithDictionary(crate)->display();

    const int32_t packId = input->intForKey("packId");
    Ref<PackInfoView> info = PackInfoView::viewWithItemId(packId);
    Ref<PackResultView> result = PackResultView::viewWithItemId(packId);
    fuzzCheck(packShownItemIds(ItemBase::loadById(packId).get()).size() <= 2);
    InsufficientEnergyDialogView::view()->display();

    stock(*platform, input->dictionaryForKey("products"));
    Ref<Dictionary> sales = input->dictionaryForKey("sales");
    context.setAppleStoreProductInfo(Mutable<Dictionary>(sales ? sales->mutableCopy() : Dictionary::mutableDictionary()));
    Ref<SaleNotice> notice = make<SaleNotice>();
    notice->setProductIds(input->arrayForKey("productIds"));
    notice->setDiscount(input->intForKey("discount"));
    notice->setExpiredTime(input->intForKey("expiredTime"));
    Ref<SaleDialogView> sale = make<SaleDialogView>();
    // Nothing is made while the store is not ready (no product sold).
    if (sale->initWithSaleNotice(notice)) {
        fuzzCheck(stocked(sale->product1()) && stocked(sale->product2()) && stocked(sale->product3()));
        Ref<GiftSaleNotice> giftNotice = make<GiftSaleNotice>();
        giftNotice->setProductIds(input->arrayForKey("productIds"));
        giftNotice->setItemId(input->intForKey("itemId"));
        giftNotice->setNotice(input->stringForKey("notice"));
        Ref<GiftSaleDialogView> gift = make<GiftSaleDialogView>();
        fuzzCheck(static_cast<bool>(gift->initWithGiftSaleNotice(giftNotice)));
        sale->display();
        sale->dismissed(nullptr);
    }

    stage->clock->advance(2);
    RunLoop::main().runOnce();
    ViewUtilOverlays::resetInstance();
    ViewUtilOverlays::setTopLevelView(stage->view.get());
    return 0;
}
