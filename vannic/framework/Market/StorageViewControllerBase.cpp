#include "vannic/framework/Market/StorageViewControllerBase.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Images/UIImageAdditions.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(StorageViewControllerBase)
    METHOD("dismissed", &StorageViewControllerBase::dismissed)
    METHOD("hardRefresh", &StorageViewControllerBase::hardRefresh)
    METHOD("refreshFromServerCallResult:", &StorageViewControllerBase::refreshFromServerCallResult)
    METHOD("hasStoredItems", &StorageViewControllerBase::hasStoredItems)
END_METHODS

namespace {
void askStorageGameScreen(std::string_view selector, std::initializer_list<Value> args = {}) {
    Ref<Object> game = CallCenter::getInstanceOfViewController("GameViewController");
    if (game && respondsToSelector(game.get(), selector)) performSelector(game.get(), selector, args);
}
}  // namespace

StorageViewControllerBase::StorageViewControllerBase(const String& nibName) : MarketViewControllerBase(nibName, nullptr) {}

void StorageViewControllerBase::setTitleImage(Q7ImageView* imageView, CategorySlot*) {
    if (imageView) imageView->setImage(nonCachedPngImageNamed("header_storage.png"));
}

void StorageViewControllerBase::setTitleLabel(UILabel* label, Q7ImageView* imageView, CategorySlot* slot) {
    if (!label) {
        setTitleImage(imageView, slot);
        return;
    }
    label->setText(StringFormats::localizedString("S_HEADER_STORAGE"));
}

std::vector<Ref<UserItem>> StorageViewControllerBase::storedRecords(const Dictionary* storedItems) {
    std::vector<Ref<UserItem>> list;
    if (!storedItems) return list;
    for (const Dictionary::Entry& entry : *storedItems) {
        Ref<UserItem> record = entry.value.as<UserItem>();
        const ItemBase* item = record ? ItemBase::definitionById(record->itemId()) : nullptr;
        if (item && !item->isCollection() && !item->isVirtual()) list.push_back(record);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Ref<UserItem>& a, const Ref<UserItem>& b) { return a->sortByDescendingLastStoredTime(*b) < 0; });
    return list;
}

void StorageViewControllerBase::populateCurrentItemListWithCategory(int64_t, int64_t) {
    const Ref<Array>& list = currentItemList();
    for (const Ref<UserItem>& record : storedRecords(GameContextBase::instance().storedItems().get())) list->addObject(Value(record));
}

void StorageViewControllerBase::refreshForCategoryHelper(int32_t category, int32_t subcategory) {
    // The market's rebuild lists the records and sizes the grid; its own views take no
    // records, so the records' views are laid here.
    dropRecordViews();
    MarketViewControllerBase::refreshForCategoryHelper(category, subcategory);
    recordViews_.assign(currentItemList()->count(), nullptr);
    applyRecordWindow(0);
}

void StorageViewControllerBase::scrollViewDidScroll(UIScrollView& scrollView) {
    MarketViewControllerBase::scrollViewDidScroll(scrollView);
    applyRecordWindow(static_cast<int64_t>(currentVirtualPage()));
}

void StorageViewControllerBase::didJumpOutOfPage() {
    dropRecordViews();
    recordCache_.clear();
    MarketViewControllerBase::didJumpOutOfPage();
}

void StorageViewControllerBase::didReceiveMemoryWarning() {
    recordCache_.clear();
    MarketViewControllerBase::didReceiveMemoryWarning();
}

Ref<XibView> StorageViewControllerBase::dequeueRecordView() {
    const ClassInfo* viewClass = ClassRegistry::classNamed(getDefaultItemViewClass());
    if (!viewClass) return {};
    std::vector<Ref<XibView>>& idle = recordCache_[viewClass];
    if (!idle.empty()) {
        Ref<XibView> view = idle.back();
        idle.pop_back();
        return view;
    }
    Ref<XibView> view = cast<XibView>(viewClass->createInstance());
    if (view) view->init();
    return view;
}

void StorageViewControllerBase::dropRecordViews() {
    for (Ref<XibView>& view : recordViews_) {
        if (!view) continue;
        view->removeFromSuperview();
        recordCache_[&view->classInfo()].push_back(view);
        view = nullptr;
    }
    recordViews_.clear();
    windowFirst_ = windowEnd_ = -1;
}

void StorageViewControllerBase::applyRecordWindow(int64_t virtualPage) {
    const MarketGrid shape = grid();
    const int64_t start = shape.startingItemOffsetForVirtualPage(virtualPage);
    const auto count = static_cast<int64_t>(recordViews_.size());
    if (count == 0) return;
    const int64_t first = std::clamp<int64_t>(start - shape.perPage(), 0, count);
    const int64_t end = std::clamp<int64_t>(start + 2 * shape.perPage(), first, count);
    if (first == windowFirst_ && end == windowEnd_) return;
    UIScrollView* scroll = itemScrollView().get();
    const double pageWidth = scroll ? scroll->frame().size.width : 0;
    // Out of the window first, so that the views coming in can be those going out.
    for (int64_t i = 0; i < count; ++i) {
        Ref<XibView>& view = recordViews_[static_cast<size_t>(i)];
        if ((i >= first && i < end) || !view) continue;
        view->removeFromSuperview();
        recordCache_[&view->classInfo()].push_back(view);
        view = nullptr;
    }
    for (int64_t i = first; i < end; ++i) {
        Ref<XibView>& view = recordViews_[static_cast<size_t>(i)];
        if (view) continue;
        view = dequeueRecordView();
        if (!view) continue;
        setupScaledSize(*view);
        performSelector(view.get(), "setupWithObject:", {(*currentItemList())[static_cast<size_t>(i)]});
        view->setFrame(shape.calcFrameForViewIndex(i, first, view->frame(), pageWidth));
        if (scroll) scroll->addSubview(view.get());
    }
    windowFirst_ = first;
    windowEnd_ = end;
    LOG_DIAG("storage: records %lld to %lld of %lld loaded", static_cast<long long>(first + 1), static_cast<long long>(end),
             static_cast<long long>(count));
}

void StorageViewControllerBase::itemSelected(int32_t itemId, bool) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return;
    if (item->isConstructablePart()) {
        if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithSuccessMessage(StringFormats::localizedString("S_BASE_MATERIAL_USED_FOR_BUILDING")))
            dialog->show();
        return;
    }
    if (GameContextBase::instance().isCurrentBoardForeign()) askStorageGameScreen("gotoMyFarm");
    if (ConfigManager::instance().C_NEW_ITEM_MOVE_MODE()) {
        unstoreItem(*item);
        return;
    }
    PageSupport::switchTo(onClosePageName().isEmpty() ? String("GameViewController") : onClosePageName(),
                          static_cast<uint32_t>(onCloseAnimation()));
    askStorageGameScreen("setCurrentItemId:", {Value(item->id())});
    askStorageGameScreen("setMode:", {Value(kStorageMode)});
    askStorageGameScreen("showStorageMode");
}

void StorageViewControllerBase::unstoreItem(const ItemBase& item) {
    PageSupport::switchTo("GameViewController", 10);
    askStorageGameScreen("setCurrentItemId:", {Value(item.id())});
    askStorageGameScreen("placeItemInWorldWithGameMode:", {Value(kStorageMode)});
}

void StorageViewControllerBase::dismissed() {
    PageSupport::switchTo(onClosePageName().isEmpty() ? String("GameViewController") : onClosePageName(),
                          static_cast<uint32_t>(onCloseAnimation()));
    setOnClosePageName(String());
    setOnBackPageName(String());
}

bool StorageViewControllerBase::hasStoredItems() const {
    const Ref<Dictionary> stored = GameContextBase::instance().storedItems();
    if (!stored) return false;
    for (const Dictionary::Entry& entry : *stored) {
        Ref<UserItem> record = entry.value.as<UserItem>();
        const ItemBase* item = record && record->count() > 0 ? ItemBase::definitionById(record->itemId()) : nullptr;
        if (item && isItemVisible(*item)) return true;
    }
    return false;
}

void StorageViewControllerBase::hardRefresh() {
    // The stored items stay until the server has answered: a failed call must not empty
    // the storage (nor what quests count from it).
    ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().storedItemsWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(this), "refreshFromServerCallResult:"));
}

void StorageViewControllerBase::refreshFromServerCallResult(const Ref<Dictionary>&) {
    // The answer's stored items reached the game context before this handler.
    MarketViewControllerBase::refresh();
    ViewUtilOverlays::setProcessing(false);
}

void StorageViewControllerBase::dirtyStorage() { GameContextBase::instance().removeTimestampForKey("storedItems"); }
