#include "vannic/framework/StoreDialogs/AppleStoreView.h"

#include "base/PAL/AppGameConstants.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(AppleStoreView)
CLASS_METHOD("showView", &AppleStoreView::showView)
METHOD("earnFavorPoints", &AppleStoreView::earnFavorPoints)
END_METHODS

void AppleStoreView::showView() {
    if (!StoreOffers::storeDialogAllowed()) return;
    ViewUtilOverlays::instance().setDontShowDialogsUntil(0);
    Ref<AppleStoreView> view = make<AppleStoreView>();
    view->init();
    view->refresh();
    view->show();
}

Ref<Array> AppleStoreView::productList() {
    Ref<Array> list = Array::mutableArray();
    Ref<Dictionary> table = GameContextBase::instance().appleStoreProductInfo();
    if (!table || table->isEmpty()) return list;
    const Ref<Dictionary>& products = StoreManager::instance().products();
    const bool testStore = StoreManager::testStoreEnabled();
    const Ref<Array> keys = table->allKeys();
    const String first = keys->objectAtIndex(0).isString() ? keys->objectAtIndex(0).string() : String();
    for (const Value& key : *keys) {
        if (!key.isString()) continue;
        if (Ref<StoreProduct> product = products->objectForKey(key).as<StoreProduct>()) {
            list->addObject(Value(product));
        } else if (testStore) {
            // A test record priced by its identifier; bought through the test store.
            Ref<StoreProduct> stand = make<StoreProduct>();
            stand->setProductId(key.string());
            stand->setQaProduct(true);
            stand->setBasePrice(StoreOffers::testPrice(key.string(), first));
            list->addObject(Value(stand));
        }
    }
    StoreProduct::sortForDisplay(*list);
    return list;
}

AppleStoreItemView* AppleStoreView::tile(size_t index) const {
    AppleStoreItemView* tiles[] = {itemView1_.get(), itemView2_.get(), itemView3_.get(), itemView4_.get(), itemView5_.get(), itemView6_.get()};
    return index < kTiles ? tiles[index] : nullptr;
}

void AppleStoreView::refreshByTimer() {
    StoreManager& store = StoreManager::instance();
    Ref<AppGameConstants> constants = StoreOffers::gameConstants();
    const int64_t saleEnd = constants ? constants->saleEndTime() : 0;
    const bool sale = !store.products()->isEmpty() && saleEnd > GameContextBase::instance().now();
    if (timerView_) {
        timerView_->setHidden(!sale);
        if (sale) timerView_->setupWithEndTime(static_cast<int>(saleEnd));
    }
    Ref<Dictionary> table = GameContextBase::instance().appleStoreProductInfo();
    if (!table || table->isEmpty()) GameControllerBase::instance().trackKey("AppleStoreView", "NoAppleStoreProducts");
    Ref<Array> list = productList();
    for (size_t i = 0; i < kTiles; ++i) {
        AppleStoreItemView* cell = tile(i);
        if (!cell) continue;
        if (i >= list->count()) {
            cell->setHidden(true);
            continue;
        }
        cell->setHidden(false);
        cell->setProduct(list->objectAtIndex(i).as<StoreProduct>());
        cell->setStoreView(this);
        cell->refresh();
    }
    if (saleTagImageView_) saleTagImageView_->setHidden(true);
    if (earnFavorPointsImageView_) earnFavorPointsImageView_->setHidden(true);
}
