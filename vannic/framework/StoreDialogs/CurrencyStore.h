#pragma once
// Coins and food sold for premium currency: panels of up to three offers from the game's
// items (the coin dialog the game screen opens, the store page's coin and food tabs) and
// their tiles, which check the price, buy one through the server and show its answer. Main
// thread only.

#include <cstdint>

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// The game's premium price of an item bought from a store: the check, the server call and
// its answer, shared by every tile that sells an item for premium currency.
namespace PremiumItemPurchase {
// The spending check for the game action, then "buyItem" for one with the tile's
// "receiveBuyItemResponse:" told the answer; the game screen's market tab refreshes. NO
// when the check failed (nothing sent).
bool buy(Object* tile, const ItemBase& item, int32_t gameAction);
// Hides the indicator and shows the answer's dialog; YES when the purchase succeeded.
bool answered(const Ref<Dictionary>& result);
// The amount an item of coins (reward type 2) or food (15) gives under the redemption
// schedules: basis x premium price when the schedule is on and the basis is not 0;
// otherwise -1.
int64_t redemptionAmount(const ItemBase& item);
}  // namespace PremiumItemPurchase

#define CURRENCY_STORE_ITEM_VIEW_FIELDS(F)                  \
    F(Ref<ItemBase>, item, setItem)                         \
    F(Ref<UILabel>, pointsLabel, setPointsLabel)            \
    F(Ref<UILabel>, priceLabel, setPriceLabel)              \
    F(Ref<Q7ImageView>, packImageView, setPackImageView)    \
    F(Ref<UILabel>, amountLabel, setAmountLabel)            \
    F(Ref<UIImageView>, amountImageView, setAmountImageView)

// One offer: what is bought and its premium price; the buy button calls productClicked. A
// tile whose file has them also shows the pack's picture and the amount it gives beside the
// picture of its currency.
class CurrencyStoreItemView : public XibView {
    DECLARE_MODEL(CurrencyStoreItemView, XibView, CURRENCY_STORE_ITEM_VIEW_FIELDS)
public:
    virtual void refresh();
    void productClicked();
    void buyItem(int64_t itemId);
    virtual void receiveBuyItemResponse(const Ref<Dictionary>& result);
    // The game action of the spending check, and the sound of a success (none: empty).
    virtual int32_t gameAction() const { return 7; }
    virtual String successSound() const { return {}; }
};

// The coin tile of the coin dialog.
class CashStoreItemView : public CurrencyStoreItemView {
    DECLARE_CLASS(CashStoreItemView, CurrencyStoreItemView)
public:
    // The name, or under the cash schedule the coins it gives and "S_CASH".
    void refresh() override;
};

// The coin tile of the store page: the game screen's guide image stays off around its answer.
class AppleCashStoreItemView : public CashStoreItemView {
    DECLARE_CLASS(AppleCashStoreItemView, CashStoreItemView)
public:
    void receiveBuyItemResponse(const Ref<Dictionary>& result) override;
    String successSound() const override { return "coins_dropping"; }
};

#define APPLE_FOOD_STORE_ITEM_VIEW_FIELDS(F) F(Ref<UIImageView>, foodImageView, setFoodImageView)

class AppleFoodStoreItemView : public CurrencyStoreItemView {
    DECLARE_MODEL(AppleFoodStoreItemView, CurrencyStoreItemView, APPLE_FOOD_STORE_ITEM_VIEW_FIELDS)
public:
    void refresh() override;
    int32_t gameAction() const override { return 13; }
    String successSound() const override { return "harvesting_vegetables"; }
};

// The large food tile some food pages place beside the three; it looks like a food tile.
class AppleSuperFoodStoreItemView : public AppleFoodStoreItemView {
    DECLARE_CLASS(AppleSuperFoodStoreItemView, AppleFoodStoreItemView)
public:
    String nibName() const override { return "AppleFoodStoreItemView"; }
};

#define CURRENCY_STORE_VIEW_FIELDS(F)                          \
    F(Ref<CurrencyStoreItemView>, itemView1, setItemView1)     \
    F(Ref<CurrencyStoreItemView>, itemView2, setItemView2)     \
    F(Ref<CurrencyStoreItemView>, itemView3, setItemView3)

// A panel of three offers; the owner (a screen, not owned) is refreshed when it closes.
class CurrencyStoreView : public XibDialogView {
    DECLARE_MODEL(CurrencyStoreView, XibDialogView, CURRENCY_STORE_VIEW_FIELDS)
public:
    static constexpr size_t kTiles = 3;

    // The offers in display order, one to a tile; the tiles left over are hidden.
    void refresh() override;
    void dismissed(Object* sender) override;
    Object* ownerController() const { return ownerController_.lock().get(); }
    void setOwnerController(Object* owner) { ownerController_ = WeakRef<Object>(owner); }
    // Whether the panel offers the item.
    virtual bool offers(const ItemBase& item) const;

private:
    WeakRef<Object> ownerController_;
};

// The coin dialog the game screen opens in a dialog deck.
class CashStoreView : public CurrencyStoreView {
    DECLARE_CLASS(CashStoreView, CurrencyStoreView)
};

// The store page's coin tab.
class AppleCashStoreView : public CurrencyStoreView {
    DECLARE_CLASS(AppleCashStoreView, CurrencyStoreView)
};

#define APPLE_FOOD_STORE_VIEW_FIELDS(F)                                  \
    F(Ref<AppleSuperFoodStoreItemView>, itemView4, setItemView4)         \
    F(Ref<AppleSuperFoodStoreItemView>, itemView5, setItemView5)         \
    F(Ref<AppleSuperFoodStoreItemView>, itemView6, setItemView6)         \
    F(Ref<Q7ImageView>, dragonGuideImageView, setDragonGuideImageView)

// The store page's food tab: on a board of version 2 the items of reward type 21, else the
// food packs of category 99.
class AppleFoodStoreView : public CurrencyStoreView {
    DECLARE_MODEL(AppleFoodStoreView, CurrencyStoreView, APPLE_FOOD_STORE_VIEW_FIELDS)
public:
    void refresh() override;
    bool offers(const ItemBase& item) const override;
};
