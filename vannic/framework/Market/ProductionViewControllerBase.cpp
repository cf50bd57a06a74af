#include "vannic/framework/Market/ProductionViewControllerBase.h"

#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ProductionViewControllerBase)
METHOD("setFactoryCell:", &ProductionViewControllerBase::setFactoryCell)
METHOD("factoryCell", &ProductionViewControllerBase::factoryCell)
END_METHODS

BEGIN_METHODS(XibSlotDialogView)
CLASS_METHOD("updateSlotOverlay:view:label:", &XibSlotDialogView::updateSlotOverlay)
END_METHODS

ProductionViewControllerBase::ProductionViewControllerBase()
    : MarketViewControllerBase("ProductionViewController", nullptr) {}

ProductionViewControllerBase::ProductionViewControllerBase(const String& nibName, const Ref<Bundle>& bundle)
    : MarketViewControllerBase(nibName, bundle) {}

void ProductionViewControllerBase::setFactoryCell(CellBase* cell) { factoryCell_ = Ref<CellBase>(cell); }

void ProductionViewControllerBase::itemSelected(int32_t itemId, bool) {
    BoardManagerBase& manager = BoardManagerBase::instance();
    // The price is checked before the running contract gives way: a crop the player cannot
    // pay for leaves the growing one alone.
    Ref<ItemBase> contract = ItemBase::loadById(itemId);
    auto* market = dynamic_cast<MarketViewControllerBase*>(CallCenter::getInstanceOfViewController("MarketViewController").get());
    if (!contract || !market || !market->checkIfUserCanBuyItem(*contract, 1, true)) return;
    const ItemBase* factory = factoryCell_ ? factoryCell_->itemPointer() : nullptr;
    if (factory && factory->isFactory() && factoryCell_->secondaryItemId() == itemId) {
        // The contract already running is not started again.
        Ref<TutorialHelper> tutorial = TutorialHelper::service();
        if (tutorial->isUserInTutorial()) {
            tutorial->marketClosedNoSelection();
            forceClose();
            return;
        }
        Ref<Dictionary> details = Dictionary::mutableDictionary();
        details->setObject(Value(StringFormats::localizedString("S_HEADER_FAILURE")), "title");
        details->setObject(Value(String("header_failure.png")), "headerImage");
        details->setObject(Value(StringFormats::localizedString("S_BASE_CANCEL_CONTRACT_IDENTICAL_ERROR")), "description");
        if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithDictionary(details.get())) ViewUtilOverlays::showOverlay(dialog.get());
        return;
    }
    // A factory produces one crop at a time: a running contract gives way to the new one.
    if (factoryCell_ && manager.canCancelContractCell(factoryCell_.get())) manager.cancelContractCell(factoryCell_.get());
    updateViewsForSelectedItemId(itemId);
    rememberSelection();
}

bool XibSlotDialogView::updateSlotOverlay(int64_t itemId, UIView* overlay, UILabel*) {
    if (overlay) overlay->setHidden(true);
    const bool limited = itemId >= INT32_MIN && itemId <= INT32_MAX && ItemBase::isFactory(static_cast<int32_t>(itemId)) &&
                         BoardManagerBase::instance().hasMaxFactories();
    if (limited && overlay) overlay->setHidden(false);
    return limited;
}
