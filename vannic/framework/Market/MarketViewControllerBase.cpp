#include "vannic/framework/Market/MarketViewControllerBase.h"

#include <cmath>

#include <algorithm>

#include "base/PAL/StringFormats.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/MarketItemViewBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

BEGIN_METHODS(MarketViewControllerBase)
METHOD("refresh", &MarketViewControllerBase::refresh)
METHOD("categoryButtonPressed:", &MarketViewControllerBase::categoryButtonPressed)
METHOD("itemSelected:", static_cast<void (MarketViewControllerBase::*)(int32_t)>(&MarketViewControllerBase::itemSelected))
METHOD("itemSelected:fromCustomizeDialog:",
       static_cast<void (MarketViewControllerBase::*)(int32_t, bool)>(&MarketViewControllerBase::itemSelected))
METHOD("itemWasUnlocked:", &MarketViewControllerBase::itemWasUnlocked)
METHOD("isItemVisible:", &MarketViewControllerBase::isItemVisibleByName)
METHOD("maxVirtualPage", &MarketViewControllerBase::maxVirtualPage)
METHOD("dismissed", &MarketViewControllerBase::dismissed)
END_METHODS

MarketViewControllerBase::MarketViewControllerBase() : VannicViewController("MarketViewController", nullptr) {}

MarketViewControllerBase::MarketViewControllerBase(const String& nibName, const Ref<Bundle>& bundle)
    : VannicViewController(nibName, bundle) {}

const ClassInfo& MarketViewControllerBase::itemViewClass() const { return MarketItemViewBase::staticClassInfo(); }

Ref<MarketItemViewBase> MarketViewControllerBase::dequeue(const ClassInfo& viewClass) {
    std::vector<Ref<MarketItemViewBase>>& pool = cache_[&viewClass];
    for (const Ref<MarketItemViewBase>& view : pool)
        if (std::find(shown_.begin(), shown_.end(), view) == shown_.end()) return view;
    Ref<MarketItemViewBase> view = cast<MarketItemViewBase>(viewClass.createInstance());
    if (!view) return {};
    view->init();
    view->setMarket(this);
    pool.push_back(view);
    return view;
}

void MarketViewControllerBase::refresh() { refreshForCategoryHelper(currentCategory_, currentSubcategory_); }

void MarketViewControllerBase::refreshForCategoryHelper(int32_t category, int32_t subcategory) {
    currentCategory_ = category;
    currentSubcategory_ = subcategory;
    currentItems_ = Array::mutableArray();
    if (Ref<Array> items = ItemBase::loadItemsWithCategory(category, subcategory)) {
        for (const Value& value : *items) {
            Ref<ItemBase> item = value.as<ItemBase>();
            if (item && isItemVisible(*item)) currentItems_->addObject(value);
        }
    }
    // Stable: items of one display order keep the walk order of the definitions.
    std::vector<Value> sorted(currentItems_->begin(), currentItems_->end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Value& a, const Value& b) {
        return a.as<ItemBase>()->displayOrder() < b.as<ItemBase>()->displayOrder();
    });
    currentItems_ = Array::mutableArray(sorted.size());
    for (const Value& v : sorted) currentItems_->addObject(v);
    setMaxVirtualPageForCount(static_cast<int32_t>(currentItems_->count()));
    layOutItemViews();
}

void MarketViewControllerBase::layOutItemViews() {
    for (const Ref<MarketItemViewBase>& view : shown_) view->removeFromSuperview();
    shown_.clear();
    // A page without an item list shows no item views.
    if (!itemScrollView_) return;
    const double pageWidth = itemScrollView_->frame().size.width;
    int32_t index = 0;
    for (const Value& value : *currentItems_) {
        Ref<MarketItemViewBase> view = dequeue(itemViewClass());
        if (!view) break;
        shown_.push_back(view);
        view->setupWithObject(value.as<ItemBase>().get());
        Rect frame = view->frame();
        frame.origin = pagedOrigin(index, frame.size.width, spacePerIndex());
        view->setFrame(frame);
        itemScrollView_->addSubview(view.get());
        ++index;
    }
    itemScrollView_->setContentSize({(maxVirtualPage_ + 1) * pageWidth, itemScrollView_->frame().size.height});
}

Point MarketViewControllerBase::pagedOrigin(int32_t index, double viewWidth, double gap) const {
    const int32_t perRow = std::max(1, itemsPerRow());
    const int32_t rows = std::max(1, rowsPerPage());
    const double pageWidth = itemScrollView_ ? itemScrollView_->frame().size.width : 0;
    const double rowHeight = itemScrollView_ ? itemScrollView_->frame().size.height / rows : 0;
    const int32_t page = index / (perRow * rows);
    const int32_t onPage = index % (perRow * rows);
    return Point{page * pageWidth + leftMargin() + (onPage % perRow) * (viewWidth + gap), (onPage / perRow) * rowHeight};
}

void MarketViewControllerBase::categoryButtonPressed(Object* sender) {
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button) return;
    PageSupport::playTapSound();
    currentCategory_ = static_cast<int32_t>(button->tag());
    currentSubcategory_ = 0;
    refresh();
}

void MarketViewControllerBase::itemSelected(int32_t itemId, bool fromCustomizeDialog) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return;
    if (!fromCustomizeDialog && item->color() != 0) {
        // The colour dialog lives above the market; it is reached by its class name.
        const ClassInfo* dialogClass = ClassRegistry::classNamed("CustomizeDialogView");
        Ref<XibDialogView> dialog =
            dialogClass ? dialogClass->invokeClassMethod("dialogWithItem:", {Value(item)}).as<XibDialogView>() : Ref<XibDialogView>();
        if (dialog) {
            dialog->showNoFade();
            dialog->refresh();
        }
        return;
    }
    if (!checkIfUserCanBuyItem(*item, 1, true)) return;
    purchaseItem(*item);
    rememberSelection();
}

double MarketViewControllerBase::currentVirtualPage() const {
    const double pageWidth = itemScrollView_ ? itemScrollView_->frame().size.width : 0;
    return pageWidth > 0 ? itemScrollView_->contentOffset().x / pageWidth : 0;
}

void MarketViewControllerBase::rememberSelection() {
    previousCategory_ = currentCategory_;
    previousSubcategory_ = currentSubcategory_;
    previousVirtualPage_ = std::min<int64_t>(maxVirtualPage_, static_cast<int64_t>(std::floor(currentVirtualPage())));
}

void MarketViewControllerBase::returnToPreviousItemSelected() {
    if (previousCategory_ == -1) return;
    refreshForCategoryHelper(static_cast<int32_t>(previousCategory_), static_cast<int32_t>(previousSubcategory_));
    if (itemScrollView_)
        itemScrollView_->setContentOffset({previousVirtualPage_ * itemScrollView_->frame().size.width, 0}, false);
}

bool MarketViewControllerBase::checkIfUserCanBuyItem(const ItemBase& item, int64_t count, bool showDialogIfNeeded) const {
    UserInfoBase* player = items_detail::player();
    if (!player) return false;
    if (item.favorCost() >= 1) {
        if (player->favorAmount() >= item.favorCost() * count) return true;
        if (showDialogIfNeeded) DialogManagerBase::instance().showDialogWithResourceKey("dialogInsufficientFP");
        return false;
    }
    if (player->cash() >= item.cost() * count) return true;
    if (showDialogIfNeeded) DialogManagerBase::instance().showInsufficientCashDialog(item.id(), count);
    return false;
}

void MarketViewControllerBase::purchaseItem(const ItemBase& item) {
    Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    performSelector(game.get(), "setCurrentItemId:", {Value(item.id())});
    PageSupport::switchTo("GameViewController", 2);
    performSelector(game.get(), "placeItemInWorldWithGameMode:", {Value(6)});
}

void MarketViewControllerBase::itemWasUnlocked(ItemBase*) {
    refresh();
    updateFavorLabel();
}

void MarketViewControllerBase::updateFavorLabel() {
    UserInfoBase* player = items_detail::player();
    if (favorLabel_ && player) favorLabel_->setText(StringFormats::stringWithAmount(player->favorAmount()));
}

void MarketViewControllerBase::willJumpIntoPage() {
    VannicViewController::willJumpIntoPage();
    updateFavorLabel();
}

void MarketViewControllerBase::dismissed() {
    const String page = onClosePageName().isEmpty() ? String("GameViewController") : onClosePageName();
    PageSupport::switchTo(page, static_cast<uint32_t>(onCloseAnimation() ? onCloseAnimation() : 2));
}
