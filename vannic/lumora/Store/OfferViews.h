#pragma once
// The game's sale of premium-currency cards, filled from collections in slot order (a slot
// past a collection's end is left alone), and the market cell of a pack with the button
// that tells what it holds. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/StoreDialogs/SaleDialogs.h"
#include "vannic/lumora/Market/MarketItemViews.h"

#define DRAGON_IAP_SALE_DIALOG_VIEW_FIELDS(F)       \
    F(Ref<Array>, buyButtons, setBuyButtons)        \
    F(Ref<Array>, qtyLabels, setQtyLabels)          \
    F(Ref<Array>, detailsViews, setDetailsViews)    \
    F(Ref<Array>, detailsLabels, setDetailsLabels)  \
    F(Ref<Array>, detailsImages, setDetailsImages)  \
    F(Ref<Array>, cardItems, setCardItems)

class DragonIAPSaleDialogView : public SaleDialogView {
    DECLARE_MODEL(DragonIAPSaleDialogView, SaleDialogView, DRAGON_IAP_SALE_DIALOG_VIEW_FIELDS)
public:
    Ref<Object> initWithSaleNotice(const Ref<SaleNotice>& notice) override;
    void setUpWithProduct(const Ref<StoreProduct>& regular, const Ref<StoreProduct>& discounted, int index);
};

#define PACK_ITEM_VIEW_FIELDS(F) F(Ref<UIButton>, infoButton, setInfoButton)

class PackItemView : public MarketItemView {
    DECLARE_MODEL(PackItemView, MarketItemView, PACK_ITEM_VIEW_FIELDS)
public:
    PackItemView() = default;
    String nibName() const override { return "PackItemView"; }
    void setupWithObject(ItemBase* item) override;
    void showPackInfo();
    // Buys the pack through the purchase manager when the player can afford it.
    void itemButtonPressed() override;
};
