#include "vannic/framework/StoreDialogs/ExpressStore.h"

#include <cmath>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Audio/SoundEffect.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIGeometry.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Store/QAProduct.h"
#include "vannic/framework/Store/SKProductQ7Extension.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/StoreDialogs/CurrencyStore.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ExpressAppleStoreItemView)
METHOD("refresh", &ExpressAppleStoreItemView::refresh)
METHOD("productClicked", &ExpressAppleStoreItemView::productClicked)
METHOD("itemProductClicked", &ExpressAppleStoreItemView::itemProductClicked)
METHOD("buyItem:", &ExpressAppleStoreItemView::buyItem)
METHOD("receiveBuyItemResponse:", &ExpressAppleStoreItemView::receiveBuyItemResponse)
END_METHODS
DEFINE_CLASS(ExpressAppleStoreItemViewTall)

BEGIN_METHODS(ProductStoreDialogView)
METHOD("refresh", &ProductStoreDialogView::refresh)
METHOD("refreshByTimer", &ProductStoreDialogView::refreshByTimer)
METHOD("startTimer", &ProductStoreDialogView::startTimer)
METHOD("doTimer:", &ProductStoreDialogView::doTimer)
METHOD("reset", &ProductStoreDialogView::reset)
METHOD("buyAppleStoreProduct:", &ProductStoreDialogView::buyAppleStoreProduct)
METHOD("processTransactionResponse:", &ProductStoreDialogView::processTransactionResponse)
END_METHODS

BEGIN_METHODS(ExpressAppleStoreView)
CLASS_METHOD("showView", &ExpressAppleStoreView::showView)
METHOD("refreshCashStore", &ExpressAppleStoreView::refreshCashStore)
METHOD("refreshFoodStore", &ExpressAppleStoreView::refreshFoodStore)
METHOD("resetStoreItems", &ExpressAppleStoreView::resetStoreItems)
END_METHODS

BEGIN_METHODS(AppleStoreItemView)
METHOD("refresh", &AppleStoreItemView::refresh)
METHOD("productClicked", &AppleStoreItemView::productClicked)
END_METHODS

namespace {
constexpr int32_t kPremiumProducts = 10;
constexpr size_t kCells = 5;

void showLabel(UILabel* label, const String& text) {
    if (label) label->setText(text);
}

void hideIfPresent(UIView* view, bool hidden) {
    if (view) view->setHidden(hidden);
}

// A store that cannot sell the offer (the platform's store gave no product for it, and no test
// store sells the stand-in) says so in the cell's price, whose button then takes no tap (the
// express cell's, with the gem on it, goes), instead of a price that buys nothing.
bool showUnavailable(const IAPProduct& offer, UILabel* priceLabel, UIView* normalView, UIButton* button, bool hideButton) {
    const Ref<SKProduct> platform = offer.product();
    const bool unavailable = !StoreManager::testStoreEnabled() && (!platform || dynamic_cast<const QAProduct*>(platform.get()));
    if (button) {
        button->setEnabled(!unavailable);
        if (hideButton) button->setHidden(unavailable);
    }
    if (!unavailable) return false;
    if (priceLabel) {
        priceLabel->setAdjustsFontSizeToFitWidth(true);
        priceLabel->setMinimumScaleFactor(0.5);
    }
    showLabel(priceLabel, "unavailable");
    hideIfPresent(normalView, false);
    return true;
}

// No file name, no picture (nothing to fetch).
String interfaceImageUrl(const String& fileName) { return fileName.isEmpty() ? String() : ImageUtil::uiKitImageUrlWithFileName(fileName); }

int32_t currentBoardVersion() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 0;
}

}  // namespace

// ---------------------------------------------------------------- cells

void ExpressAppleStoreItemView::refresh() {
    if (const IAPProduct* offer = StoreOffers::product(Value(product_))) refreshProduct(*offer);
    else if (item_) refreshItem(*item_);
}

void ExpressAppleStoreItemView::refreshProduct(const IAPProduct& offer) {
    for (UIView* view : {onsaleView_.get(), normalView_.get(), detailsView_.get()}) hideIfPresent(view, true);
    if (priceButton_) priceButton_->setBackgroundImage(UIImage::imageNamed("buy_gems_constructable.png"), UIControl::StateNormal);
    WeakRef<ExpressAppleStoreItemView> weak(this);
    RunLoop::main().perform(nullptr, [weak] {
        Ref<ExpressAppleStoreItemView> cell = weak.lock();
        if (cell && cell->detailsLabel()) cell->detailsLabel()->setTransform(AffineTransform::makeRotation(-M_PI / 6));
    }, 0.01);
    const auto* record = dynamic_cast<const StoreProduct*>(&offer);
    auto display = [&](const char* key) {
        if (record) return record->stringFromDisplay(key);
        Ref<Dictionary> info = offer.displayInfo();
        return info ? info->stringForKey(key) : String();
    };
    const String title = display("titleLabel");
    showLabel(productTitleLabel_.get(), title.isEmpty() ? String("QA Pack") : title);
    if (detailsView_ && detailsLabel_) {
        const String badge = display("displayText");
        detailsView_->setHidden(badge.isNil());
        if (!badge.isNil()) {
            detailsLabel_->setText(badge);
            detailsLabel_->applyMultiLineMinimumFontSize();
            if (detailsImageView_) detailsImageView_->setImageUrl(interfaceImageUrl(display("badgeImage")));
        }
    }
    if (productImage_) productImage_->setImageUrl(interfaceImageUrl(display("productImage")));
    showLabel(goldAmountLabel_.get(), format("%d", offer.amount()));
    if (showUnavailable(offer, priceLabel_.get(), normalView_.get(), priceButton_.get(), true)) return;
    const double discount = record ? record->discount() : 0;
    if (discount <= 0) {
        showLabel(priceLabel_.get(), offer.localizedPrice());
        hideIfPresent(normalView_.get(), false);
        return;
    }
    const auto* base = dynamic_cast<const IAPProduct*>(offer.baseProduct().get());
    showLabel(oldPriceLabel_.get(), base ? base->localizedPrice() : offer.localizedPrice());
    showLabel(discountedPriceLabel_.get(), offer.localizedPrice());
    hideIfPresent(onsaleView_.get(), false);
    showLabel(onsalePercentLabel_.get(), format("%.0d%%", static_cast<int>(std::min(discount, 1e9))));
}

void ExpressAppleStoreItemView::refreshItem(const ItemBase& item) {
    for (UIView* view : {onsaleView_.get(), normalView_.get(), detailsView_.get()}) hideIfPresent(view, true);
    if (priceButton_) {
        priceButton_->setBackgroundImage(UIImage::imageNamed("buy_gems_mining_tools.png"), UIControl::StateNormal);
        // Items are sold for gems, by the game's server.
        priceButton_->setEnabled(true);
        priceButton_->setHidden(false);
    }
    hideIfPresent(normalView_.get(), false);
    showLabel(productTitleLabel_.get(), item.name());
    if (productImage_)
        productImage_->setImageUrl(item.imagePath().isEmpty() ? String() : ImageUtil::itemThumbnailImageUrlWithFileName(item.imagePath()));
    showLabel(priceLabel_.get(), format("%ld", static_cast<long>(item.favorCost())));
    const int64_t redeemed = PremiumItemPurchase::redemptionAmount(item);
    showLabel(goldAmountLabel_.get(), StringFormats::stringWithAmount(redeemed >= 0 ? redeemed : item.rewardValue()));
}

Ref<Object> ExpressAppleStoreItemView::productToBuy() const {
    const IAPProduct* offer = StoreOffers::product(Value(product_));
    if (!offer) return product_;
    if (Ref<StoreProduct> twin = StoreOffers::saleTwin(offer->productIdentifier())) return twin;
    return product_;
}

void ExpressAppleStoreItemView::productClicked() {
    if (item_) return itemProductClicked();
    if (product_) performSelector(storeView(), "buyAppleStoreProduct:", {Value(productToBuy())});
}

void ExpressAppleStoreItemView::itemProductClicked() {
    if (item_) PremiumItemPurchase::buy(this, *item_, 13);
}

void ExpressAppleStoreItemView::buyItem(int64_t itemId) {
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().buyItem(itemId, TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveBuyItemResponse:"));
}

void ExpressAppleStoreItemView::receiveBuyItemResponse(const Ref<Dictionary>& result) {
    Ref<ExpressAppleStoreItemView> keep(this);
    if (!PremiumItemPurchase::answered(result)) return;
    SoundEffect::play("harvesting_vegetables");
    performSelector(CallCenter::getInstanceOfViewController("ExpressStoreViewController").get(), "refreshCurrencyHeader");
}

UIView* ExpressAppleStoreItemView::hitTest(const Point& point, UIEvent* event) {
    // The price button takes every touch inside its frame, above whatever covers it.
    if (priceButton_ && !priceButton_->isHidden()) {
        const Point inButton = priceButton_->convertPointFromView(point, this);
        const Size size = priceButton_->bounds().size;
        if (inButton.x >= 0 && inButton.y >= 0 && inButton.x < size.width && inButton.y < size.height) return priceButton_.get();
    }
    return XibView::hitTest(point, event);
}

// ---------------------------------------------------------------- product dialogs

ProductStoreDialogView::~ProductStoreDialogView() {
    if (timer_) timer_->invalidate();
}

void ProductStoreDialogView::refresh() {
    refreshByTimer();
    if (StoreManager::instance().products()->isEmpty()) startTimer();
}

void ProductStoreDialogView::startTimer() {
    // One poll at a time.
    if (timer_) timer_->invalidate();
    WeakRef<ProductStoreDialogView> weak(this);
    timer_ = StoreOffers::pollEverySecond([weak] {
        if (Ref<ProductStoreDialogView> view = weak.lock()) view->doTimer();
    });
}

void ProductStoreDialogView::doTimer(Object*) {
    if (StoreManager::instance().products()->isEmpty()) return;
    Ref<ProductStoreDialogView> keep(this);
    refreshByTimer();
    reset();
}

void ProductStoreDialogView::reset() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void ProductStoreDialogView::buyAppleStoreProduct(const Ref<Object>& product) {
    if (!canBuy()) return;
    const IAPProduct* offer = StoreOffers::product(Value(product));
    if (!offer || offer->productIdentifier().isEmpty()) return;
    const bool testStore = StoreManager::testStoreEnabled();
    if (offer->qaProduct() && !testStore) {
        // A test product is never sold through the real store.
        LOG_DIAG("%s: refused the test product %@ without the test store", className(), offer->productIdentifier());
        ViewUtilOverlays::setProcessing(false);
        return;
    }
    ViewUtilOverlays::setProcessing(true);
    StoreManager& store = StoreManager::instance();
    if (testStore) store.buyQAItem(offer->productIdentifier(), 1, Ref<Object>(this));
    else store.buyItem(offer->productIdentifier(), 1, Ref<Object>(this));
}

void ProductStoreDialogView::processTransactionResponse(const Ref<Dictionary>& result) {
    Ref<ProductStoreDialogView> keep(this);
    ViewUtilOverlays::setProcessing(false);
    if (result) DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    performSelector(CallCenter::getInstanceOfViewController("MarketViewController").get(), "refresh");
    purchaseAnswered();
    NotificationCenter::defaultCenter().post(kPurchaseCompletedNotification, Value(Ref<Object>(this)), result);
}

void ProductStoreDialogView::dismissed(Object* sender) {
    if (!canBuy()) return;
    reset();
    XibPurchaseDialogView::dismissed(sender);
}

// ---------------------------------------------------------------- the store

void ExpressAppleStoreView::init() {
    XibPurchaseDialogView::init();
    gatherCells();
}

bool ExpressAppleStoreView::initWithCoder(NibDecoder& coder) {
    if (!XibPurchaseDialogView::initWithCoder(coder)) return false;
    gatherCells();
    return true;
}

void ExpressAppleStoreView::gatherCells() {
    views_ = Array::mutableArray();
    for (ExpressAppleStoreItemView* cell : {itemView1_.get(), itemView2_.get(), itemView3_.get(), itemView4_.get(),
                                            static_cast<ExpressAppleStoreItemView*>(itemViewTall_.get())})
        if (cell) views_->addObject(Value(Ref<ExpressAppleStoreItemView>(cell)));
}

void ExpressAppleStoreView::showView() {
    if (!StoreOffers::storeDialogAllowed()) return;
    ViewUtilOverlays::instance().setDontShowDialogsUntil(0);
    Ref<ExpressAppleStoreView> view = make<ExpressAppleStoreView>();
    view->init();
    view->refresh();
    view->show();
}

void ExpressAppleStoreView::refresh() {
    resetStoreItems();
    ProductStoreDialogView::refresh();
}

void ExpressAppleStoreView::refreshByTimer() {
    StoreManager& store = StoreManager::instance();
    GameContextBase& context = GameContextBase::instance();
    Ref<AppGameConstants> constants = StoreOffers::gameConstants();
    const int64_t saleEnd = constants ? constants->saleEndTime() : 0;
    const bool sale = !store.products()->isEmpty() && saleEnd > context.now();
    hideIfPresent(timerView_.get(), !sale);
    if (sale && timerView_) timerView_->setupWithEndTime(static_cast<int>(saleEnd));

    Ref<Array> list = StoreOffers::premiumProducts();
    if (!list) {
        list = Array::array();
        GameControllerBase::instance().trackKey("AppleStoreView", "NoAppleStoreProducts");
    }
    if (!views_) return;
    for (size_t i = 0; i < views_->count() && i < kCells; ++i) {
        Ref<ExpressAppleStoreItemView> cell = views_->objectAtIndex(i).as<ExpressAppleStoreItemView>();
        if (i >= list->count()) {
            cell->setHidden(true);
            continue;
        }
        cell->setHidden(false);
        cell->setProduct(Ref<Object>(list->objectAtIndex(i).object()));
        cell->setStoreView(this);
        cell->refresh();
    }
}

void ExpressAppleStoreView::resetStoreItems() {
    hideIfPresent(timerView_.get(), true);
    if (views_)
        for (const Value& value : *views_) {
            Ref<ExpressAppleStoreItemView> cell = value.as<ExpressAppleStoreItemView>();
            cell->setItem(nullptr);
            cell->setProduct(nullptr);
            animateTransition(cell.get());
        }
    if (guideImageView_) guideImageView_->setImageUrl(ImageUtil::guidePopupImageUrl(currentBoardVersion() == 2 ? "guide_11" : "guide_01"));
}

void ExpressAppleStoreView::animateTransition(UIView* view) {
    if (!view) return;
    const AffineTransform current = view->layer()->transform();
    Ref<CAKeyframeAnimation> bounce = CAKeyframeAnimation::animationWithKeyPath("transform");
    bounce->setValues({Value(make<GeometryValue>(current)), Value(make<GeometryValue>(current.concat(AffineTransform::makeScale(0.75, 0.75)))),
                       Value(make<GeometryValue>(current.concat(AffineTransform::makeScale(1.05, 1.05)))), Value(make<GeometryValue>(current))});
    bounce->setKeyTimes({0, 0.4, 0.8, 1.0});
    bounce->setTimingFunctions({CAMediaTimingFunction::functionWithName("easeOut"), CAMediaTimingFunction::functionWithName("easeInEaseOut"),
                                CAMediaTimingFunction::functionWithName("easeInEaseOut")});
    // It ends where it began, so it can go when done (a kept one redraws the page forever).
    bounce->setDuration(0.4);
    view->layer()->addAnimation(bounce.get(), "BounceInOut");
}

void ExpressAppleStoreView::fillWithItems(const std::function<bool(const ItemBase&)>& take) {
    resetStoreItems();
    if (!views_) return;
    size_t filled = 0;
    for (const Ref<ItemBase>& item : StoreOffers::itemsInDisplayOrder(take)) {
        if (filled >= views_->count() || filled >= kCells) break;
        Ref<ExpressAppleStoreItemView> cell = views_->objectAtIndex(filled++).as<ExpressAppleStoreItemView>();
        cell->setHidden(false);
        cell->setItem(item);
        cell->setStoreView(this);
        cell->refresh();
    }
    for (size_t i = filled; i < views_->count(); ++i) views_->objectAtIndex(i).as<UIView>()->setHidden(true);
}

void ExpressAppleStoreView::refreshCashStore() {
    fillWithItems([](const ItemBase& item) { return item.category() == 99 && item.rewardType() == 2; });
}

void ExpressAppleStoreView::refreshFoodStore() {
    const int32_t board = currentBoardVersion();
    fillWithItems([board](const ItemBase& item) {
        if (board == 2) return item.rewardType() == 21 && valueForKey(item, "boardVersion").intValue() == 2;
        if (board == 1) return item.category() == 99 && item.rewardType() == 15;
        return false;
    });
}

void ExpressAppleStoreView::purchaseAnswered() {
    performSelector(CallCenter::getInstanceOfViewController("ExpressStoreViewController").get(), "refreshCurrencyHeader");
}

// ---------------------------------------------------------------- product cell

Ref<StoreProduct> AppleStoreItemView::saleProduct() const {
    return product_ ? StoreOffers::saleTwin(product_->productIdentifier()) : nullptr;
}

String AppleStoreItemView::percentOff(double salePrice, double regularPrice) {
    // A free regular price has no share to take off.
    if (regularPrice == 0) return "";
    const double percent = (1 - salePrice / regularPrice) * 100;
    return std::isfinite(percent) ? format("%.0f%%", percent) : String("");
}

void AppleStoreItemView::refresh() {
    hideIfPresent(onsaleView_.get(), true);
    hideIfPresent(normalView_.get(), true);
    WeakRef<AppleStoreItemView> weak(this);
    RunLoop::main().perform(nullptr, [weak] {
        Ref<AppleStoreItemView> cell = weak.lock();
        if (!cell) return;
        if (cell->offLabel()) cell->offLabel()->setTransform(AffineTransform::makeRotation(M_PI / 4));
        if (cell->onsalePercentLabel()) cell->onsalePercentLabel()->setTransform(AffineTransform::makeRotation(M_PI / 4));
        if (cell->detailsLabel()) cell->detailsLabel()->setTransform(AffineTransform::makeRotation(-M_PI / 6));
    }, 0.01);
    if (!product_) return;
    Ref<Dictionary> display = product_->displayInfo();
    const String title = display ? display->stringForKey("titleLabel") : String();
    if (!title.isEmpty()) showLabel(productTitleLabel_.get(), title);
    if (detailsView_ && detailsLabel_) {
        Ref<Dictionary> badges = GameContextBase::instance().appleStoreProductDisplay();
        Ref<Dictionary> badge = badges ? badges->dictionaryForKey(product_->productIdentifier()) : nullptr;
        const String key = badge ? badge->stringForKey("displayKey") : String();
        if (!key.isNil()) {
            detailsView_->setHidden(false);
            detailsLabel_->setText(key);
            if (detailsImageView_) detailsImageView_->setImageUrl(ImageUtil::uiKitImageUrlWithFileName(badge->stringForKey("badgeImage")));
            detailsLabel_->applyMultiLineMinimumFontSize();
        } else {
            detailsView_->setHidden(true);
        }
    }
    showLabel(goldAmountLabel_.get(), format("%d", product_->amount()));
    if (showUnavailable(*product_, priceLabel_.get(), normalView_.get(), buyButton_.get(), false)) return;
    if (Ref<StoreProduct> sale = saleProduct()) {
        showLabel(oldPriceLabel_.get(), product_->localizedPrice());
        showLabel(discountedPriceLabel_.get(), sale->localizedPrice());
        hideIfPresent(onsaleView_.get(), false);
        showLabel(onsalePercentLabel_.get(), percentOff(sale->price(), product_->price()));
        return;
    }
    showLabel(priceLabel_.get(), product_->localizedPrice());
    hideIfPresent(normalView_.get(), false);
}

void AppleStoreItemView::productClicked() {
    Ref<StoreProduct> sale = saleProduct();
    Ref<Object> chosen = sale ? Ref<Object>(sale) : Ref<Object>(product_);
    if (chosen) performSelector(storeView(), "buyAppleStoreProduct:", {Value(chosen)});
}
