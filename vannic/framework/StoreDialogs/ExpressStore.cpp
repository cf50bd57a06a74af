#include "vannic/framework/StoreDialogs/ExpressStore.h"

#include <cmath>

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Format.h"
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
#include "vannic/framework/Store/SKProductQ7Extension.h"
#include "vannic/framework/Store/StoreManager.h"
#include "vannic/framework/StoreDialogs/StoreOffers.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ExpressAppleStoreItemView)
METHOD("refresh", &ExpressAppleStoreItemView::refresh)
METHOD("productClicked", &ExpressAppleStoreItemView::productClicked)
END_METHODS
DEFINE_CLASS(ExpressAppleStoreItemViewTall)

BEGIN_METHODS(ExpressAppleStoreView)
CLASS_METHOD("showView", &ExpressAppleStoreView::showView)
METHOD("refresh", &ExpressAppleStoreView::refresh)
METHOD("refreshCashStore", &ExpressAppleStoreView::refreshCashStore)
METHOD("refreshFoodStore", &ExpressAppleStoreView::refreshFoodStore)
METHOD("refreshByTimer", &ExpressAppleStoreView::refreshByTimer)
METHOD("resetStoreItems", &ExpressAppleStoreView::resetStoreItems)
METHOD("startTimer", &ExpressAppleStoreView::startTimer)
METHOD("doTimer:", &ExpressAppleStoreView::doTimer)
METHOD("reset", &ExpressAppleStoreView::reset)
METHOD("buyAppleStoreProduct:", &ExpressAppleStoreView::buyAppleStoreProduct)
METHOD("processTransactionResponse:", &ExpressAppleStoreView::processTransactionResponse)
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

int32_t currentBoardVersion() {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 0;
}

}  // namespace

// ---------------------------------------------------------------- cells

void ExpressAppleStoreItemView::refresh() {
    if (const IAPProduct* offer = StoreOffers::product(Value(product_))) {
        showLabel(amountLabel_.get(), format("%d", offer->amount()));
        showLabel(priceLabel_.get(), offer->localizedPrice());
    } else if (item_) {
        showLabel(amountLabel_.get(), item_->name());
        showLabel(priceLabel_.get(), format("%lld", static_cast<long long>(item_->favorCost())));
    }
}

void ExpressAppleStoreItemView::productClicked() {
    if (product_) performSelector(storeView(), "buyAppleStoreProduct:", {Value(product_)});
}

// ---------------------------------------------------------------- the store

ExpressAppleStoreView::~ExpressAppleStoreView() {
    if (timer_) timer_->invalidate();
}

void ExpressAppleStoreView::init() {
    XibPurchaseDialogView::init();
    views_ = Array::mutableArray();
    for (ExpressAppleStoreItemView* cell : {itemView1_.get(), itemView2_.get(), itemView3_.get(), itemView4_.get(),
                                            static_cast<ExpressAppleStoreItemView*>(itemViewTall_.get())})
        if (cell) views_->addObject(Value(Ref<ExpressAppleStoreItemView>(cell)));
}

void ExpressAppleStoreView::showView() {
    const bool ungated = ConfigManager::instance().C_USE_QA_IAP() || (StoreOffers::gameConstants() && StoreOffers::gameConstants()->unlockedMode());
    if (!ungated) {
        Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
        if (!player || player->level() < 3) return;
        if (auto* tutorial = dynamic_cast<TutorialHelper*>(ClassFactory::instance().objectWithName("TutorialHelper").get());
            tutorial && tutorial->isUserInTutorial())
            return;
    }
    ViewUtilOverlays::instance().setDontShowDialogsUntil(0);
    Ref<ExpressAppleStoreView> view = make<ExpressAppleStoreView>();
    view->init();
    view->refresh();
    view->show();
}

void ExpressAppleStoreView::refresh() {
    resetStoreItems();
    refreshByTimer();
    if (StoreManager::instance().products()->isEmpty()) startTimer();
}

void ExpressAppleStoreView::startTimer() {
    // One poll at a time, holding the view weakly.
    if (timer_) timer_->invalidate();
    WeakRef<ExpressAppleStoreView> weak(this);
    timer_ = RunLoop::main().scheduleTimer(1.0, 1.0, [weak] {
        if (Ref<ExpressAppleStoreView> view = weak.lock()) view->doTimer();
    });
}

void ExpressAppleStoreView::doTimer(Object*) {
    if (StoreManager::instance().products()->isEmpty()) return;
    Ref<ExpressAppleStoreView> keep(this);
    refreshByTimer();
    reset();
}

void ExpressAppleStoreView::reset() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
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
    bounce->setFillMode(CAAnimation::FillMode::Forwards);
    bounce->setRemovedOnCompletion(false);
    bounce->setDuration(0.4);
    view->layer()->addAnimation(bounce.get(), "BounceInOut");
}

void ExpressAppleStoreView::fillWithItems(const std::function<bool(const ItemBase&)>& take) {
    resetStoreItems();
    if (!views_) return;
    Ref<Dictionary> items = GameContextBase::instance().items();
    std::vector<Ref<ItemBase>> definitions;
    if (items)
        for (const auto& entry : *items)
            if (Ref<ItemBase> item = entry.value.as<ItemBase>()) definitions.push_back(item);
    std::stable_sort(definitions.begin(), definitions.end(),
                     [](const Ref<ItemBase>& a, const Ref<ItemBase>& b) { return a->compareDisplayOrder(*b) < 0; });
    size_t filled = 0;
    for (const Ref<ItemBase>& item : definitions) {
        if (filled >= views_->count() || filled >= kCells) break;
        if (!take(*item)) continue;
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

void ExpressAppleStoreView::buyAppleStoreProduct(const Ref<Object>& product) {
    const IAPProduct* offer = StoreOffers::product(Value(product));
    if (!canBuy() || !offer || offer->productIdentifier().isEmpty()) return;
    ViewUtilOverlays::setProcessing(true);
    StoreManager& store = StoreManager::instance();
    if (StoreManager::testStoreEnabled()) store.buyQAItem(offer->productIdentifier(), 1, Ref<Object>(this));
    else store.buyItem(offer->productIdentifier(), 1, Ref<Object>(this));
}

void ExpressAppleStoreView::processTransactionResponse(const Ref<Dictionary>& result) {
    Ref<ExpressAppleStoreView> keep(this);
    ViewUtilOverlays::setProcessing(false);
    if (result) DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    performSelector(CallCenter::getInstanceOfViewController("MarketViewController").get(), "refresh");
    performSelector(CallCenter::getInstanceOfViewController("ExpressStoreViewController").get(), "refreshCurrencyHeader");
    NotificationCenter::defaultCenter().post(kPurchaseCompletedNotification, Value(Ref<Object>(this)), result);
}

void ExpressAppleStoreView::dismissed(Object* sender) {
    if (!canBuy()) return;
    reset();
    XibPurchaseDialogView::dismissed(sender);
}

// ---------------------------------------------------------------- product cell

Ref<StoreProduct> AppleStoreItemView::saleProduct() const {
    if (!product_) return nullptr;
    Ref<Dictionary> sales = GameContextBase::instance().appleStoreProductInfo();
    const String saleId = sales ? sales->stringForKey(product_->productIdentifier()) : String();
    if (saleId.isNil() || saleId == "[empty]") return nullptr;
    return StoreManager::instance().products()->objectForKey(saleId).as<StoreProduct>();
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
