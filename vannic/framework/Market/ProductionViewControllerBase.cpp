#include "vannic/framework/Market/ProductionViewControllerBase.h"

#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"

BEGIN_METHODS(ProductionViewControllerBase)
METHOD("setFactoryCell:", &ProductionViewControllerBase::setFactoryCell)
METHOD("factoryCell", &ProductionViewControllerBase::factoryCell)
END_METHODS

ProductionViewControllerBase::ProductionViewControllerBase()
    : MarketViewControllerBase("ProductionViewController", nullptr) {}

ProductionViewControllerBase::ProductionViewControllerBase(const String& nibName, const Ref<Bundle>& bundle)
    : MarketViewControllerBase(nibName, bundle) {}

void ProductionViewControllerBase::setFactoryCell(CellBase* cell) { factoryCell_ = Ref<CellBase>(cell); }

void ProductionViewControllerBase::itemSelected(int32_t itemId, bool) {
    // A factory produces one crop at a time: a running contract gives way to the new one.
    BoardManagerBase& manager = BoardManagerBase::instance();
    if (factoryCell_ && manager.canCancelContractCell(factoryCell_.get())) manager.cancelContractCell(factoryCell_.get());
    updateViewsForSelectedItemId(itemId);
    rememberSelection();
}
