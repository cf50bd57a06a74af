#pragma once
// The production screen of a factory cell: the crops the factory can produce (its own and
// those of every factory it requires, further down too), four to a page; a picked crop is
// queued for its factory cell. Reached as "ProductionViewController". Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Market/ProductionViewControllerBase.h"

#define CREATURE_FACTORY_ITEM_VIEW_FIELDS(F) F(Ref<UIButton>, itemBackgroundButton, setItemBackgroundButton)

// A crop of the production screen: the market's factory item view with its growing time,
// the board's item background and the food icon.
class CreatureFactoryItemView : public FactoryItemView {
    DECLARE_MODEL(CreatureFactoryItemView, FactoryItemView, CREATURE_FACTORY_ITEM_VIEW_FIELDS)
public:
    CreatureFactoryItemView() = default;
    void setupWithObject(ItemBase* item) override;
};

#define PRODUCTION_VIEW_CONTROLLER_FIELDS(F)                                  \
    F(Ref<UIButton>, closeButton, setCloseButton)                             \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView) \
    F(Ref<UIImageView>, dialogBevelInsideImageView, setDialogBevelInsideImageView) \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)

class ProductionViewController : public ProductionViewControllerBase {
    DECLARE_MODEL(ProductionViewController, ProductionViewControllerBase, PRODUCTION_VIEW_CONTROLLER_FIELDS)
public:
    ProductionViewController() = default;

    int32_t rowsPerPage() const override { return 2; }
    int32_t itemsPerRow() const override { return 2; }
    // Every crop by the production tile.
    Ref<MarketItemViewBase> itemViewForItem(const Value& entry) override;

    void viewWillAppear(bool animated) override;
    // Crops (category 12, subcategory 1).
    void refresh() override;
    bool isItemVisible(const ItemBase& item) const override;
};
