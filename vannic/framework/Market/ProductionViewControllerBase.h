#pragma once
// The production screen's base: the market page of what a factory cell can produce. A
// pick replaces a running contract of the factory and hands the crop on to the game's
// screen (`updateViewsForSelectedItemId:`), which starts it. Main thread only.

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
    void setFactoryCell(CellBase* cell);

    using MarketViewControllerBase::itemSelected;
    void itemSelected(int32_t itemId, bool fromCustomizeDialog) override;
    // The game's production screen starts the crop.
    void updateViewsForSelectedItemId(int32_t itemId) override {}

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
