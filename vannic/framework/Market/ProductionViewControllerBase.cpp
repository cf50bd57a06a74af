#include "vannic/framework/Market/ProductionViewControllerBase.h"

#include <algorithm>
#include <vector>

#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/GameController/ActionQueueBase.h"
#include "vannic/framework/GameController/ActionTransitions.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ProductionViewControllerBase)
METHOD("setFactoryCell:", &ProductionViewControllerBase::setFactoryCell)
METHOD("factoryCell", &ProductionViewControllerBase::factoryCell)
METHOD("goToCashStore", &ProductionViewControllerBase::goToCashStore)
END_METHODS

BEGIN_METHODS(XibSlotDialogView)
CLASS_METHOD("updateSlotOverlay:view:label:", &XibSlotDialogView::updateSlotOverlay)
END_METHODS

ProductionViewControllerBase::ProductionViewControllerBase()
    : MarketViewControllerBase("ProductionViewController", nullptr) {}

ProductionViewControllerBase::ProductionViewControllerBase(const String& nibName, const Ref<Bundle>& bundle)
    : MarketViewControllerBase(nibName, bundle) {}

namespace {
// The start-contract action of the player's action queue.
constexpr int32_t kStartContractAction = 5;
}  // namespace

void ProductionViewControllerBase::setFactoryCell(CellBase* cell) {
    if (cell == factoryCell_.get()) return;
    if (cell && factoryCell_) {
        const ItemBase* before = factoryCell_->itemPointer();
        const ItemBase* after = cell->itemPointer();
        if (!before || !after || before->category() != after->category() || before->subcategory() != after->subcategory())
            setCurrentVirtualPage(0);
    } else {
        setCurrentPage(0);
    }
    factoryCell_ = Ref<CellBase>(cell);
}

void ProductionViewControllerBase::setupCategories(int64_t category) {
    resetSubcategoryButtons();
    Ref<Array> categories = GameContextBase::instance().contractCategories();
    if (!categories || categories->count() <= 1) return;
    const std::vector<Q7Button*> buttons = subcategoryButtonList();
    for (size_t i = 0; i < categories->count() && i < buttons.size(); ++i) {
        Q7Button* button = buttons[i];
        if (!button) continue;
        const int64_t subcategory = (*categories)[i].longLongValue();
        button->setTag(subcategory);
        button->setEnabled(true);
        button->setImageUrl(ImageUtil::itemCategoryImageUrlWithFileName(format("category%lld-%lld_button.png", static_cast<long long>(category),
                                                                               static_cast<long long>(subcategory))),
                            UIButton::StateNormal);
    }
}

void ProductionViewControllerBase::populateCurrentItemListWithCategory(int64_t category, int64_t subcategory) {
    std::vector<ItemBase*> listed;
    if (const Ref<Dictionary> items = GameContextBase::instance().items()) {
        for (const Dictionary::Entry& entry : *items) {
            ItemBase* item = entry.value.ptr<ItemBase>();
            if (!item || item->isLoot() || item->isVirtual() || !item->isContract() || item->category() != category) continue;
            if (subcategory != 0 && item->subcategory() != subcategory) continue;
            if (isItemVisible(*item)) listed.push_back(item);
        }
    }
    std::stable_sort(listed.begin(), listed.end(), [](const ItemBase* a, const ItemBase* b) { return a->compareDisplayOrder(*b) < 0; });
    Ref<Array> list = Array::mutableArray(listed.size());
    for (ItemBase* item : listed) list->addObject(Value(Ref<ItemBase>(item)));
    setCurrentItemList(list);
}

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
    if (factory && factory->isFactory() && manager.canCancelContractCell(factoryCell_.get())) manager.cancelContractCell(factoryCell_.get());
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (factoryCell_) {
        // The board starts the contract, and takes its price, when it performs the action.
        Ref<ActionWrapper> start = ActionWrapper::wrapperWithAction(kStartContractAction, factoryCell_->point(), itemId);
        ActionQueueBase::instance().enqueueWrapper(start);
        if (tutorial->isUserInTutorial()) ActionTransitions::playActionSound(*start);
    }
    updateViewsForSelectedItemId(itemId);
    PageSupport::switchTo(onClosePageName(), static_cast<uint32_t>(onCloseAnimation()));
    setFromActionMenu(true);
    if (tutorial->isUserInTutorial()) tutorial->marketSelectedItem(itemId);
    rememberSelection();
}

void ProductionViewControllerBase::goToCashStore() {
    if (!items_detail::appConstant("unlockedMode").boolValue() &&
        (items_detail::playerLevel() < 3 || TutorialHelper::service()->isUserInTutorial()))
        return;
    const int64_t category = items_detail::appConstant("cashStoreCategory").longLongValue();
    if (category == 0) return;
    auto* market = dynamic_cast<MarketViewControllerBase*>(CallCenter::getInstanceOfViewController("MarketViewController").get());
    if (!market) return;
    market->setCurrentCategory(category);
    market->setCurrentSubcategory(items_detail::appConstant("cashStoreSubcategory").longLongValue());
    market->setOnBackPageName("ProductionViewController");
    PageSupport::switchTo("MarketViewController", 5);
}

bool XibSlotDialogView::updateSlotOverlay(int64_t itemId, UIView* overlay, UILabel*) {
    if (overlay) overlay->setHidden(true);
    const bool limited = itemId >= INT32_MIN && itemId <= INT32_MAX && ItemBase::isFactory(static_cast<int32_t>(itemId)) &&
                         BoardManagerBase::instance().hasMaxFactories();
    if (limited && overlay) overlay->setHidden(false);
    return limited;
}
