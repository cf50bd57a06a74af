#pragma once
// The express store: five cells of premium-currency products (cheapest first, the fifth in
// the tall cell), or of the coin packs or food the game's items offer, with the countdown
// of a running sale; a product tap buys through the store manager. While the store has no
// product list yet it looks again once a second. Also the product cell of the in-app
// purchase list, with its regular or sale price. Main thread only.

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Store/IAPProduct.h"
#include "vannic/framework/Store/StoreProduct.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/TimerView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// One cell: a real-money product with its amount and its regular or sale price, or an item
// sold for premium currency. Touches inside the price button go to it.
#define EXPRESS_APPLE_STORE_ITEM_VIEW_FIELDS(F)                      \
    F(Ref<Object>, product, setProduct)                              \
    F(Ref<ItemBase>, item, setItem)                                  \
    F(Ref<UIView>, normalView, setNormalView)                        \
    F(Ref<UIView>, onsaleView, setOnsaleView)                        \
    F(Ref<UILabel>, oldPriceLabel, setOldPriceLabel)                 \
    F(Ref<UILabel>, discountedPriceLabel, setDiscountedPriceLabel)   \
    F(Ref<UILabel>, onsalePercentLabel, setOnsalePercentLabel)       \
    F(Ref<UILabel>, offLabel, setOffLabel)                           \
    F(Ref<UILabel>, priceLabel, setPriceLabel)                       \
    F(Ref<Q7Button>, priceButton, setPriceButton)                    \
    F(Ref<UIButton>, buyButton, setBuyButton)                        \
    F(Ref<UILabel>, goldAmountLabel, setGoldAmountLabel)             \
    F(Ref<UILabel>, productTitleLabel, setProductTitleLabel)         \
    F(Ref<Q7ImageView>, productImage, setProductImage)               \
    F(Ref<UIView>, detailsView, setDetailsView)                      \
    F(Ref<Q7Label>, detailsLabel, setDetailsLabel)                   \
    F(Ref<Q7ImageView>, detailsImageView, setDetailsImageView)

class ExpressAppleStoreItemView : public XibView {
    DECLARE_MODEL(ExpressAppleStoreItemView, XibView, EXPRESS_APPLE_STORE_ITEM_VIEW_FIELDS)
public:
    Object* storeView() const { return storeView_.lock().get(); }
    void setStoreView(Object* view) { storeView_ = WeakRef<Object>(view); }
    void refresh();
    // A product is bought by the store view (as its sale twin when the table names one the
    // store has); an item through the server after the spending check.
    void productClicked();
    void itemProductClicked();
    void buyItem(int64_t itemId);
    void receiveBuyItemResponse(const Ref<Dictionary>& result);
    // The product bought in place of the tile's own: its twin of appleStoreProductInfo when
    // that is not "[empty]" and the store has it; else the product itself.
    Ref<Object> productToBuy() const;
    UIView* hitTest(const Point& point, UIEvent* event) override;

private:
    void refreshProduct(const IAPProduct& product);
    void refreshItem(const ItemBase& item);

    WeakRef<Object> storeView_;
};

class ExpressAppleStoreItemViewTall : public ExpressAppleStoreItemView {
    DECLARE_CLASS(ExpressAppleStoreItemViewTall, ExpressAppleStoreItemView)
};

#define EXPRESS_APPLE_STORE_VIEW_FIELDS(F)                          \
    F(Ref<ExpressAppleStoreItemView>, itemView1, setItemView1)      \
    F(Ref<ExpressAppleStoreItemView>, itemView2, setItemView2)      \
    F(Ref<ExpressAppleStoreItemView>, itemView3, setItemView3)      \
    F(Ref<ExpressAppleStoreItemView>, itemView4, setItemView4)      \
    F(Ref<ExpressAppleStoreItemViewTall>, itemViewTall, setItemViewTall) \
    F(Ref<Array>, views, setViews)                                  \
    F(Ref<TimerView>, timerView, setTimerView)                      \
    F(Ref<Q7ImageView>, guideImageView, setGuideImageView)

// A store dialog of real-money products: while the store manager has none it looks again
// once a second (holding the dialog weakly) until it has; a purchase asks the store manager
// for one unit with the dialog told the outcome, which it shows and posts.
class ProductStoreDialogView : public XibPurchaseDialogView, public StoreManagerDelegate {
    DECLARE_CLASS(ProductStoreDialogView, XibPurchaseDialogView)
public:
    static constexpr const char* kPurchaseCompletedNotification = "APPLE_STORE_PURCHASE_COMPLETED";

    ~ProductStoreDialogView() override;
    // Fills the list; without products, starts the poll.
    void refresh() override;
    virtual void refreshByTimer() {}
    void startTimer();
    void doTimer(Object* timer = nullptr);
    void reset();
    const Ref<Timer>& timer() const { return timer_; }

    // Nothing within half a second of the dialog's creation; a server's test product only
    // through the test store (otherwise refused with a log line, the indicator off).
    void buyAppleStoreProduct(const Ref<Object>& product);
    // The indicator off, the answer's dialog, the market refreshed, then the notice.
    void processTransactionResponse(const Ref<Dictionary>& result) override;
    void dismissed(Object* sender) override;
    bool allowIPadScaling() const override { return false; }

protected:
    // Told of an answer before the notice goes out.
    virtual void purchaseAnswered() {}

private:
    Ref<Timer> timer_;
};

class ExpressAppleStoreView : public ProductStoreDialogView {
    DECLARE_MODEL(ExpressAppleStoreView, ProductStoreDialogView, EXPRESS_APPLE_STORE_VIEW_FIELDS)
public:
    void init() override;
    // Placed in a page's interface file: its cells are gathered as init gathers them.
    bool initWithCoder(NibDecoder& coder) override;
    // Shows the store on its own, unless the player is below level 3 or in the tutorial
    // (neither gate with the test store or the unlocked mode).
    static void showView();

    void refresh() override;
    void refreshCashStore();
    void refreshFoodStore();
    void refreshByTimer() override;
    void resetStoreItems();
    void animateTransition(UIView* view);

protected:
    // The express store page's header shows the new amounts.
    void purchaseAnswered() override;

private:
    void gatherCells();
    // The cells filled in order with the definitions the test takes, up to five.
    void fillWithItems(const std::function<bool(const ItemBase&)>& take);
};

#define APPLE_STORE_ITEM_VIEW_FIELDS(F)                              \
    F(Ref<UILabel>, priceLabel, setPriceLabel)                       \
    F(Ref<UIButton>, buyButton, setBuyButton)                        \
    F(Ref<UILabel>, oldPriceLabel, setOldPriceLabel)                 \
    F(Ref<UIView>, normalView, setNormalView)                        \
    F(Ref<UIView>, onsaleView, setOnsaleView)                        \
    F(Ref<UILabel>, discountedPriceLabel, setDiscountedPriceLabel)   \
    F(Ref<UILabel>, onsalePercentLabel, setOnsalePercentLabel)       \
    F(Ref<UILabel>, offLabel, setOffLabel)                           \
    F(Ref<UILabel>, goldAmountLabel, setGoldAmountLabel)             \
    F(Ref<UILabel>, productTitleLabel, setProductTitleLabel)         \
    F(Ref<Q7Label>, detailsLabel, setDetailsLabel)                   \
    F(Ref<UIView>, detailsView, setDetailsView)                      \
    F(Ref<Q7ImageView>, detailsImageView, setDetailsImageView)       \
    F(Ref<StoreProduct>, product, setProduct)

class AppleStoreItemView : public XibView {
    DECLARE_MODEL(AppleStoreItemView, XibView, APPLE_STORE_ITEM_VIEW_FIELDS)
public:
    Object* storeView() const { return storeView_.lock().get(); }
    void setStoreView(Object* view) { storeView_ = WeakRef<Object>(view); }
    void refresh();
    void productClicked();
    // The product sold in this one's place during a sale; nil without one.
    Ref<StoreProduct> saleProduct() const;
    // "%.0f%%" of what the sale takes off the regular price; empty for a regular price of 0.
    static String percentOff(double salePrice, double regularPrice);

private:
    WeakRef<Object> storeView_;
};
