#include "vannic/framework/StoreDialogs/InsufficientGoldDialogs.h"

#include <algorithm>

#include "base/PAL/AppConstantsBase.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(InsufficientGoldDialogView)
CLASS_METHOD("viewWithDictionary:favorNeeded:", &InsufficientGoldDialogView::viewWithDictionary)
METHOD("closeButtonPressed", &InsufficientGoldDialogView::closeButtonPressed)
METHOD("processTransactionResponse:", &InsufficientGoldDialogView::processTransactionResponse)
END_METHODS

BEGIN_METHODS(InsufficientGoldDefaultDialogView)
METHOD("initWithdescriptionLabel:favorNeeded:", &InsufficientGoldDefaultDialogView::initWithdescriptionLabel)
METHOD("immediatePurchasePressed", &InsufficientGoldDefaultDialogView::immediatePurchasePressed)
END_METHODS

BEGIN_METHODS(InsufficientGoldMiniIAPDialogView)
METHOD("initWithdescriptionLabel:favorNeeded:", &InsufficientGoldMiniIAPDialogView::initWithdescriptionLabel)
METHOD("setUpSaleView", &InsufficientGoldMiniIAPDialogView::setUpSaleView)
METHOD("productSelected:", &InsufficientGoldMiniIAPDialogView::productSelected)
METHOD("updateSelectedStatus", &InsufficientGoldMiniIAPDialogView::updateSelectedStatus)
METHOD("immediatePurchasePressed", &InsufficientGoldMiniIAPDialogView::immediatePurchasePressed)
END_METHODS

BEGIN_METHODS(InsufficientGoldColumnDialogView)
METHOD("initWithdescriptionLabel:favorNeeded:", &InsufficientGoldColumnDialogView::initWithdescriptionLabel)
METHOD("setUpNonSaleViewWithItemCount:", &InsufficientGoldColumnDialogView::setUpNonSaleViewWithItemCount)
METHOD("setUpSaleViewWithItemCount:", &InsufficientGoldColumnDialogView::setUpSaleViewWithItemCount)
METHOD("product1Purchased", &InsufficientGoldColumnDialogView::product1Purchased)
METHOD("product2Purchased", &InsufficientGoldColumnDialogView::product2Purchased)
METHOD("product3Purchased", &InsufficientGoldColumnDialogView::product3Purchased)
END_METHODS

namespace {
using StoreOffers::product;
const IAPProduct* asProduct(const Value& value) { return product(value); }

int32_t upSellCount() {
    Ref<AppConstantsBase> constants = cast<AppConstantsBase>(GameContextBase::instance().appConstants());
    return constants ? constants->favorUpSellProductCount() : 0;
}

String priceOf(const Value& value) {
    const IAPProduct* offer = asProduct(value);
    return offer ? offer->localizedPrice() : String("");
}

String amountOf(const Value& value) {
    const IAPProduct* offer = asProduct(value);
    return format("%i", offer ? offer->amount() : 0);
}

void putText(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

void hideView(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

Value firstOf(const Ref<Array>& list) { return list && !list->isEmpty() ? list->objectAtIndex(0) : Value(); }
}  // namespace

// ---------------------------------------------------------------- base

Ref<XibDialogView> InsufficientGoldDialogView::viewWithDictionary(const Ref<Dictionary>& dictionary, int32_t favorNeeded) {
    if (!StoreManager::instance().readyForTransaction()) return nullptr;
    const String type = dictionary ? dictionary->stringForKey("dialogType") : String();
    const String description = dictionary ? dictionary->stringForKey("description") : String();
    if (type == "InsufficientGoldMiniIAPDialogView") {
        Ref<InsufficientGoldMiniIAPDialogView> view = make<InsufficientGoldMiniIAPDialogView>();
        view->initWithdescriptionLabel(description, favorNeeded);
        return view;
    }
    if (type == "InsufficientGoldColumnDialogView") {
        Ref<InsufficientGoldColumnDialogView> view = make<InsufficientGoldColumnDialogView>();
        view->initWithdescriptionLabel(description, favorNeeded);
        return view;
    }
    Ref<InsufficientGoldDefaultDialogView> view = make<InsufficientGoldDefaultDialogView>();
    view->initWithdescriptionLabel(description, favorNeeded);
    return view;
}

Ref<Dictionary> InsufficientGoldDialogView::productInfo() { return GameContextBase::instance().storeProductInfos(); }

void InsufficientGoldDialogView::closeButtonPressed() { dismissed(nullptr); }

void InsufficientGoldDialogView::setUpCommon(const String& description) {
    init();
    putText(descriptionLabel_.get(), description);
    if (!closeButton_) return;
    if (Ref<BoardBase> board = BoardBase::currentBoard())
        closeButton_->setImage(UIImage::imageNamed(board->stringWithBoardPrefix("close_button.png")), UIControl::StateNormal);
}

void InsufficientGoldDialogView::buy(const IAPProduct* offer) {
    // Nothing to buy: no indicator that nothing would switch off.
    if (!offer || offer->productIdentifier().isEmpty()) return;
    ViewUtilOverlays::setProcessing(true);
    StoreManager& store = StoreManager::instance();
    // Only the test store's switch sends a purchase there: a product the server marks as a
    // test product is bought for real while the test store is off.
    if (StoreManager::testStoreEnabled()) store.buyQAItem(offer->productIdentifier(), 1, Ref<Object>(this));
    else store.buyItem(offer->productIdentifier(), 1, Ref<Object>(this));
}

void InsufficientGoldDialogView::processTransactionResponse(const Ref<Dictionary>& result) {
    Ref<InsufficientGoldDialogView> keep(this);
    ViewUtilOverlays::setProcessing(false);
    if (result) DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    NotificationCenter::defaultCenter().post(kProcessedNotification);
    if (result && result->boolForKey("success")) dismissed(nullptr);
}

// ---------------------------------------------------------------- single

void InsufficientGoldDefaultDialogView::initWithdescriptionLabel(const String& description, int32_t favorNeeded) {
    setUpCommon(description);
    const StoreOffers::ProductLists lists = StoreOffers::catalogueLists();
    const Value offered = firstOf(StoreOffers::getNumberOfItems(1, lists.sale, favorNeeded));
    const Value regular = firstOf(StoreOffers::getNumberOfItems(1, lists.regular, favorNeeded));
    product_ = Ref<Object>(offered.object());
    const bool sale = StoreOffers::saleShown(asProduct(offered) ? priceOf(offered) : String(), asProduct(regular) ? priceOf(regular) : String(), false);
    hideView(saleView_.get(), !sale);
    hideView(nonSaleView_.get(), sale);
    if (sale) {
        putText(saleQuantityLabel_.get(), amountOf(offered));
        putText(salePriceLabel_.get(), priceOf(offered));
        putText(saleOriginalPriceLabel_.get(), priceOf(regular));
    } else {
        putText(quantityLabel_.get(), amountOf(offered));
        putText(priceLabel_.get(), priceOf(offered));
    }
}

void InsufficientGoldDefaultDialogView::immediatePurchasePressed() { buy(asProduct(Value(product_))); }

// ---------------------------------------------------------------- mini

InsufficientGoldMiniIAPDialogView::Slot InsufficientGoldMiniIAPDialogView::slot(int index) const {
    switch (index) {
        case 0:
            return {product1View_.get(), quantity1Label_.get(), price1Label_.get(), item1Button_.get(), saleProduct1View_.get(),
                    saleQuantity1Label_.get(), salePrice1Label_.get(), saleOriginalPrice1Label_.get(), saleItem1Button_.get()};
        case 1:
            return {product2View_.get(), quantity2Label_.get(), price2Label_.get(), item2Button_.get(), saleProduct2View_.get(),
                    saleQuantity2Label_.get(), salePrice2Label_.get(), saleOriginalPrice2Label_.get(), saleItem2Button_.get()};
        default:
            return {product3View_.get(), quantity3Label_.get(), price3Label_.get(), item3Button_.get(), saleProduct3View_.get(),
                    saleQuantity3Label_.get(), salePrice3Label_.get(), saleOriginalPrice3Label_.get(), saleItem3Button_.get()};
    }
}

void InsufficientGoldMiniIAPDialogView::initWithdescriptionLabel(const String& description, int32_t favorNeeded) {
    setUpCommon(description);
    Ref<Array> offered = StoreOffers::getNumberOfItems(upSellCount(), StoreOffers::premiumProducts(), favorNeeded);
    products_ = offered ? offered->copy() : nullptr;
    selectedIndex_ = 0;
    setUpSaleView();
    updateSelectedStatus();
}

void InsufficientGoldMiniIAPDialogView::setUpSaleView() {
    for (int i = 0; i < 3; ++i) {
        hideView(slot(i).regular, true);
        hideView(slot(i).sale, true);
    }
    const size_t count = products_ ? std::min<size_t>(3, products_->count()) : 0;
    for (size_t i = 0; i < count; ++i) {
        const Value value = products_->objectAtIndex(i);
        const IAPProduct* offer = asProduct(value);
        const Slot s = slot(static_cast<int>(i));
        const auto* record = dynamic_cast<const StoreProduct*>(offer);
        if (record && record->discount() != 0) {
            hideView(s.sale, false);
            putText(s.saleQuantity, amountOf(value));
            putText(s.salePrice, priceOf(value));
            putText(s.saleOriginalPrice, priceOf(Value(offer->baseProduct())));
        } else {
            hideView(s.regular, false);
            putText(s.quantity, amountOf(value));
            putText(s.price, priceOf(value));
        }
    }
    placeSlots(count);
}

void InsufficientGoldMiniIAPDialogView::placeSlots(size_t count) {
    if (!productsView_ || (count != 1 && count != 2)) return;
    const double half = productsView_->frame().size.height / 2;
    auto place = [](const Slot& s, double y) {
        if (!s.sale) return;
        Rect frame = s.sale->frame();
        frame.origin.y = y;
        s.sale->setFrame(frame);
        if (s.regular) s.regular->setFrame(frame);
    };
    const Slot first = slot(0);
    const double height = first.sale ? first.sale->frame().size.height : 0;
    if (count == 2) {
        place(first, half - height - 1);
        place(slot(1), half + 1);
    } else {
        place(first, half - height / 2);
    }
}

void InsufficientGoldMiniIAPDialogView::productSelected(Object* sender) {
    if (auto* view = dynamic_cast<UIView*>(sender)) selectedIndex_ = view->tag();
    updateSelectedStatus();
}

void InsufficientGoldMiniIAPDialogView::updateSelectedStatus() {
    for (int i = 0; i < 3; ++i) {
        const Slot s = slot(i);
        for (UIButton* button : {s.button, s.saleButton})
            if (button) button->setSelected(button->tag() == selectedIndex_);
        // The pack Buy buys is framed in Buy's green; a sale's own colour is no selection.
        const bool selected = (s.button ? s.button->tag() : i) == selectedIndex_;
        for (UIView* view : {s.regular, s.sale}) {
            if (!view) continue;
            view->layer()->setBorderColor(UIColor::colorWithRed(0.25f, 0.55f, 0.3f, 1));
            view->layer()->setBorderWidth(selected ? 3.0 : 0.0);
        }
    }
}

void InsufficientGoldMiniIAPDialogView::immediatePurchasePressed() {
    // A selection outside the offered products buys nothing.
    if (!products_ || selectedIndex_ < 0 || static_cast<size_t>(selectedIndex_) >= products_->count()) return;
    buy(asProduct(products_->objectAtIndex(static_cast<size_t>(selectedIndex_))));
}

// ---------------------------------------------------------------- column

void InsufficientGoldColumnDialogView::initWithdescriptionLabel(const String& description, int32_t favorNeeded) {
    setUpCommon(description);
    const StoreOffers::ProductLists lists = StoreOffers::catalogueLists();
    const int32_t count = upSellCount();
    results_ = StoreOffers::getNumberOfItems(count, lists.sale, favorNeeded);
    nonSaleResults_ = StoreOffers::getNumberOfItems(count, lists.regular, favorNeeded);
    const Value first = firstOf(results_);
    const Value regular = firstOf(nonSaleResults_);
    if (StoreOffers::saleShown(asProduct(first) ? priceOf(first) : String(), asProduct(regular) ? priceOf(regular) : String(), true))
        setUpSaleViewWithItemCount(count);
    else setUpNonSaleViewWithItemCount(count);
}

void InsufficientGoldColumnDialogView::fillColumns(UIView* const (&views)[3], UILabel* const (&quantities)[3], UILabel* const (&originals)[3],
                                                   Q7Button* const (&prices)[3]) {
    for (UIView* view : views) hideView(view, true);
    const size_t count = results_ ? std::min<size_t>(3, results_->count()) : 0;
    for (size_t i = 0; i < count; ++i) {
        const Value value = results_->objectAtIndex(i);
        hideView(views[i], false);
        putText(quantities[i], amountOf(value));
        const bool hasRegular = nonSaleResults_ && i < nonSaleResults_->count();
        putText(originals[i], hasRegular ? priceOf(nonSaleResults_->objectAtIndex(i)) : String(""));
        if (prices[i]) prices[i]->setTitle(priceOf(value), UIControl::StateNormal);
    }
}

void InsufficientGoldColumnDialogView::setUpNonSaleViewWithItemCount(int32_t) {
    hideView(productsView_.get(), false);
    hideView(saleProductsView_.get(), true);
    fillColumns({product1View_.get(), product2View_.get(), product3View_.get()},
                {quantity1Label_.get(), quantity2Label_.get(), quantity3Label_.get()}, {nullptr, nullptr, nullptr},
                {price1Button_.get(), price2Button_.get(), price3Button_.get()});
}

void InsufficientGoldColumnDialogView::setUpSaleViewWithItemCount(int32_t) {
    hideView(productsView_.get(), true);
    hideView(saleProductsView_.get(), false);
    fillColumns({saleProduct1View_.get(), saleProduct2View_.get(), saleProduct3View_.get()},
                {saleQuantity1Label_.get(), saleQuantity2Label_.get(), saleQuantity3Label_.get()},
                {saleOriginalPrice1Label_.get(), saleOriginalPrice2Label_.get(), saleOriginalPrice3Label_.get()},
                {salePrice1Button_.get(), salePrice2Button_.get(), salePrice3Button_.get()});
}

void InsufficientGoldColumnDialogView::purchase(size_t index) {
    if (!results_ || index >= results_->count()) return;
    buy(asProduct(results_->objectAtIndex(index)));
}
