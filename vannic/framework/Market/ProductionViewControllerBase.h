#pragma once
// The production screen's base: the market page of the contracts a factory cell can run.
// A pick replaces a different running contract of the factory and queues the new one as
// the player's start-contract action, which pays for it when the board performs it. Main
// thread only.

#include <cstdint>

#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class CellBase;
class UILabel;

class ProductionViewControllerBase : public MarketViewControllerBase {
    DECLARE_CLASS(ProductionViewControllerBase, MarketViewControllerBase)
public:
    ProductionViewControllerBase();
    ProductionViewControllerBase(const String& nibName, const Ref<Bundle>& bundle);

    CellBase* factoryCell() const { return factoryCell_.get(); }
    // Another factory starts on the first page unless both make contracts of one category
    // and subcategory.
    void setFactoryCell(CellBase* cell);

    // The buttons of the game's contract categories, when there are two or more.
    void setupCategories(int64_t category) override;
    // The visible contracts of the category and subcategory (0: any), by display order.
    void populateCurrentItemListWithCategory(int64_t category, int64_t subcategory) override;
    using MarketViewControllerBase::itemSelected;
    void itemSelected(int32_t itemId, bool fromCustomizeDialog) override;
    void updateViewsForSelectedItemId(int32_t itemId) override {}
    // The market's coin offers, coming back here.
    void goToCashStore() override;

private:
    Ref<CellBase> factoryCell_;
};

// A dialog base whose factory slot shows a limit overlay once the player holds as many
// factories as allowed.
class XibSlotDialogView : public XibDialogView {
    DECLARE_CLASS(XibSlotDialogView, XibDialogView)
public:
    // Hides the overlay, then shows it for a factory while the factories are at their limit;
    // answers whether it shows. The label is not used.
    static bool updateSlotOverlay(int64_t itemId, UIView* overlay, UILabel* label);
};
