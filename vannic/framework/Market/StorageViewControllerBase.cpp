#include "vannic/framework/Market/StorageViewControllerBase.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/Q7Notification.h"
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

void StorageViewControllerBase::viewDidLoad() {
    MarketViewControllerBase::viewDidLoad();
    if (titleLabel()) titleLabel()->setText(StringFormats::localizedString("S_HEADER_STORAGE"));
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

void StorageViewControllerBase::refreshForCategoryHelper(int32_t category, int32_t subcategory) {
    setCurrentCategory(category);
    setCurrentSubcategory(subcategory);
    records_ = storedRecords(GameContextBase::instance().storedItems().get());
    setMaxVirtualPageForCount(static_cast<int32_t>(records_.size()));
    layOutRecords();
}

void StorageViewControllerBase::layOutRecords() {
    for (const Ref<XibView>& view : recordViews_) {
        view->removeFromSuperview();
        idleViews_.push_back(view);
    }
    recordViews_.clear();
    const ClassInfo* viewClass = recordViewClass();
    if (!viewClass) return;
    UIScrollView* scroll = itemScrollView().get();
    int32_t index = 0;
    for (const Ref<UserItem>& record : records_) {
        Ref<XibView> view;
        if (!idleViews_.empty()) {
            view = idleViews_.back();
            idleViews_.pop_back();
        } else {
            view = cast<XibView>(viewClass->createInstance());
            if (!view) break;
            view->init();
        }
        recordViews_.push_back(view);
        performSelector(view.get(), "setupWithObject:", {Value(record)});
        Rect frame = view->frame();
        frame.origin = pagedOrigin(index, frame.size.width, spaceBetweenItems());
        view->setFrame(frame);
        if (scroll) scroll->addSubview(view.get());
        ++index;
    }
}

void StorageViewControllerBase::itemSelected(int32_t itemId, bool) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return;
    if (item->isConstructablePart()) {
        Q7Notification::notifyWithMessage(StringFormats::localizedString("S_BASE_MATERIAL_USED_FOR_BUILDING"),
                                          ViewUtilOverlays::topLevelView());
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
