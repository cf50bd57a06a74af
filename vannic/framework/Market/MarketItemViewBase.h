#pragma once
// One item of a market page: its picture, name and price; a tap hands the item to the
// market screen that made the view. FactoryItemView adds the income a crop brings. Main
// thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class ItemBase;
class MarketViewControllerBase;

#define MARKET_ITEM_VIEW_BASE_FIELDS(F)                   \
    F(Ref<UIButton>, itemButton, setItemButton)           \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)      \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)  \
    F(Ref<UIView>, costView, setCostView)                 \
    F(Ref<UILabel>, costLabel, setCostLabel)              \
    F(Ref<UIImageView>, costImageView, setCostImageView)  \
    F(Ref<UIView>, lockedView, setLockedView)             \
    F(Ref<UILabel>, lockedLabel, setLockedLabel)

class MarketItemViewBase : public XibView {
    DECLARE_MODEL(MarketItemViewBase, XibView, MARKET_ITEM_VIEW_BASE_FIELDS)
public:
    MarketItemViewBase() = default;

    // Name, thumbnail, premium price when it has one (else coins) and the locked overlay.
    virtual void setupWithObject(ItemBase* item);
    ItemBase* item() const { return item_.get(); }
    int32_t itemId() const;

    MarketViewControllerBase* market() const { return market_.lock().get(); }
    void setMarket(MarketViewControllerBase* market) { market_ = WeakRef<MarketViewControllerBase>(market); }
    // The item button: the market screen selects the item.
    void itemButtonPressed();

private:
    Ref<ItemBase> item_;
    WeakRef<MarketViewControllerBase> market_;
};

#define FACTORY_ITEM_VIEW_FIELDS(F)                          \
    F(Ref<UILabel>, incomeLabel, setIncomeLabel)             \
    F(Ref<UIImageView>, incomeImageView, setIncomeImageView) \
    F(Ref<UILabel>, harvestTimeLabel, setHarvestTimeLabel)

// The item view of the production screen: a crop with what its harvest brings.
class FactoryItemView : public MarketItemViewBase {
    DECLARE_MODEL(FactoryItemView, MarketItemViewBase, FACTORY_ITEM_VIEW_FIELDS)
public:
    FactoryItemView() = default;
    // The crop's income, digits grouped.
    void updateIncomeInfo();
};
