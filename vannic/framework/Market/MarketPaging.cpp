// The market's paged grid: the three-page window of loaded views, the per-class view
// cache, the arrows and page label, and the jumps to an item or a reward type.

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "base/PAL/ViewUtil.h"

MarketGrid MarketViewControllerBase::grid() const {
    MarketGrid grid;
    grid.rows = rowsPerPage();
    grid.perRow = itemsPerRow();
    grid.count = static_cast<int64_t>(currentItemList_->count());
    grid.maxVirtualPage = maxVirtualPage_;
    return grid;
}

float MarketViewControllerBase::virtualPageForStartingX(double offset, double pageWidth) const {
    return grid().virtualPageForStartingX(offset, pageWidth);
}

double MarketViewControllerBase::startingXForVirtualPage(int64_t virtualPage, double pageWidth) const {
    return grid().startingXForVirtualPage(virtualPage, pageWidth);
}

int64_t MarketViewControllerBase::virtualPageForStartingItemOffset(int64_t position) const {
    return grid().virtualPageForStartingItemOffset(position);
}

int64_t MarketViewControllerBase::startingItemOffsetForVirtualPage(int64_t virtualPage) const {
    return grid().startingItemOffsetForVirtualPage(virtualPage);
}

Ref<Array> MarketViewControllerBase::itemsInVirtualPage(int32_t virtualPage) const {
    const auto [first, count] = grid().itemsInVirtualPage(virtualPage);
    Ref<Array> entries = Array::mutableArray(static_cast<size_t>(count));
    for (int64_t i = first; i < first + count; ++i) entries->addObject((*currentItemList_)[static_cast<size_t>(i)]);
    return entries;
}

int32_t MarketViewControllerBase::numberOfPages() const { return static_cast<int32_t>(grid().numberOfPages()); }

int32_t MarketViewControllerBase::uniformSpacePerIndexForItemWidth(double viewWidth) const {
    return static_cast<int32_t>(grid().uniformSpacePerIndexForItemWidth(viewWidth, itemScrollView_ ? itemScrollView_->frame().size.width : 0));
}

Rect MarketViewControllerBase::calcFrameForViewIndex(int64_t index, int64_t start, const Rect& frame) const {
    return grid().calcFrameForViewIndex(index, start, frame, itemScrollView_ ? itemScrollView_->frame().size.width : 0);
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

// ---- the loaded window ----

void MarketViewControllerBase::loadScrollViewWithStartingItemOffset(int64_t start, int64_t count) {
    if (count < 1) return;
    const int64_t first = std::max<int64_t>(start, 0);
    const auto known = static_cast<int64_t>(std::min(currentItemList_->count(), currentItemViewList_.size()));
    for (int64_t i = first; i <= start + count - 1 && i < known; ++i) {
        const auto at = static_cast<size_t>(i);
        Ref<MarketItemViewBase> view = currentItemViewList_[at];
        if (!view) {
            view = itemViewForItem((*currentItemList_)[at]);
            if (!view) continue;
            setupScaledSize(*view);
            setupItemView(*view, (*currentItemList_)[at]);
            view->setFrame(calcFrameForViewIndex(i, first, view->frame()));
            if (itemScrollView_) itemScrollView_->addSubview(view.get());
            currentItemViewList_[at] = view;
            performOptionalSelector(view.get(), "adaptButtonEnabledState");
            continue;
        }
        view->setFrame(calcFrameForViewIndex(i, first, view->frame()));
        if (!view->superview() && itemScrollView_) itemScrollView_->addSubview(view.get());
        refreshItemView(*view);
    }
}

void MarketViewControllerBase::unloadScrollViewWithStartingItemOffset(int64_t start, int64_t count) {
    if (count < 1) return;
    const auto known = static_cast<int64_t>(std::min(currentItemList_->count(), currentItemViewList_.size()));
    for (int64_t i = std::max<int64_t>(start, 0); i <= start + count - 1 && i < known; ++i) {
        Ref<MarketItemViewBase>& view = currentItemViewList_[static_cast<size_t>(i)];
        if (!view) continue;
        view->removeFromSuperview();
        enqueue(view);
        view = nullptr;
    }
}

void MarketViewControllerBase::applyPageWindow(int64_t virtualPage) {
    const int64_t perPage = itemsPerPage();
    const int64_t first = startingItemOffsetForVirtualPage(virtualPage);
    unloadScrollViewWithStartingItemOffset(0, first - perPage);
    unloadScrollViewWithStartingItemOffset(first + 2 * perPage, static_cast<int64_t>(currentItemList_->count()));
    loadScrollViewWithStartingItemOffset(first - perPage, perPage * 3);
}

void MarketViewControllerBase::scrollToVirtualPage(int64_t virtualPage, bool) {
    applyPageWindow(virtualPage);
    // The grid always moves at once.
    if (itemScrollView_) itemScrollView_->setContentOffset({startingXForVirtualPage(virtualPage, itemScrollView_->frame().size.width), 0});
    if (!TutorialHelper::service()->isUserInTutorial() && tutorialArrow()) tutorialArrow()->setHidden(true);
    currentVirtualPage_ = static_cast<float>(virtualPage);
}

MarketItemViewBase* MarketViewControllerBase::itemViewAtIndex(int64_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= currentItemViewList_.size()) return nullptr;
    return currentItemViewList_[static_cast<size_t>(index)].get();
}

void MarketViewControllerBase::replaceItemViewAtIndex(int64_t index, const Ref<MarketItemViewBase>& view) {
    if (index >= 0 && static_cast<size_t>(index) < currentItemViewList_.size()) currentItemViewList_[static_cast<size_t>(index)] = view;
}

void MarketViewControllerBase::setupScaledSize(UIView& view) {
    // A card keeps its phone file's size where it loads; on a tablet it is that file scaled up
    // whole, once, its content with it, as the page it lies on.
    if (auto* card = dynamic_cast<XibView*>(&view); card && ConfigManager::instance().C_SCALING_FACTOR() > 1) {
        card->scaleUpContent();
        if (card->contentScaledUp()) return;
    }
    ViewArrangement::setScaledSize(view, ViewUtil::cachedFrameSize(&view));
}

void MarketViewControllerBase::setupItemView(MarketItemViewBase& view, const Value& entry) {
    view.setupWithObject(entry.as<ItemBase>().get());
}

std::vector<Ref<MarketItemViewBase>> MarketViewControllerBase::shownItemViews() const {
    std::vector<Ref<MarketItemViewBase>> shown;
    for (const Ref<MarketItemViewBase>& view : currentItemViewList_)
        if (view) shown.push_back(view);
    return shown;
}

// ---- the cache ----

std::vector<Ref<MarketItemViewBase>>& MarketViewControllerBase::getCellArrayForKey(const ClassInfo& viewClass) {
    return cellCache_[&viewClass];
}

Ref<MarketItemViewBase> MarketViewControllerBase::dequeue(const ClassInfo& viewClass) {
    std::vector<Ref<MarketItemViewBase>>& idle = getCellArrayForKey(viewClass);
    if (!idle.empty()) {
        Ref<MarketItemViewBase> view = idle.back();
        idle.pop_back();
        return view;
    }
    Ref<MarketItemViewBase> view = cast<MarketItemViewBase>(viewClass.createInstance());
    if (!view) return {};
    view->init();
    view->setMarket(this);
    return view;
}

void MarketViewControllerBase::enqueue(const Ref<MarketItemViewBase>& view) {
    if (view) getCellArrayForKey(view->classInfo()).push_back(view);
}

void MarketViewControllerBase::cacheCell(const ClassInfo& viewClass) {
    Ref<MarketItemViewBase> view = cast<MarketItemViewBase>(viewClass.createInstance());
    if (!view) return;
    view->init();
    view->setMarket(this);
    getCellArrayForKey(viewClass).push_back(view);
}

void MarketViewControllerBase::populateCellCache() {
    for (const char* name : {"MarketLockedItemView", "MarketItemView"}) {
        const ClassInfo* viewClass = ClassRegistry::classNamed(name);
        for (int i = 0; viewClass && i < 3; ++i) cacheCell(*viewClass);
    }
}

void MarketViewControllerBase::drainCellCache() { cellCache_.clear(); }

// ---- scrolling ----

void MarketViewControllerBase::scrollViewDidScroll(UIScrollView& scrollView) {
    Ref<UIButton> left = leftScrollArrow(), right = rightScrollArrow();
    UIView::animateWithDuration(0.2, [left, right] {
        if (left) left->setAlpha(0);
        if (right) right->setAlpha(0);
    });
    const float page = virtualPageForStartingX(scrollView.contentOffset().x, scrollView.frame().size.width);
    if (page == currentVirtualPage_) return;
    currentVirtualPage_ = page;
    applyPageWindow(static_cast<int64_t>(page));
    if (!TutorialHelper::service()->isUserInTutorial() && tutorialArrow()) tutorialArrow()->setHidden(true);
}

void MarketViewControllerBase::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    scrollView.setUserInteractionEnabled(true);
    if (leftScrollArrow()) leftScrollArrow()->setHidden(true);
    if (rightScrollArrow()) rightScrollArrow()->setHidden(true);
}

void MarketViewControllerBase::scrollViewDidEndDragging(UIScrollView& scrollView, bool willDecelerate) {
    if (!willDecelerate) updateScrollArrowsForVirtualPage(virtualPageForStartingX(scrollView.contentOffset().x, scrollView.frame().size.width));
}

void MarketViewControllerBase::scrollViewDidEndDecelerating(UIScrollView& scrollView) {
    scrollView.setUserInteractionEnabled(true);
    enableAllItemViews();
    updateScrollArrowsForVirtualPage(virtualPageForStartingX(scrollView.contentOffset().x, scrollView.frame().size.width));
}

void MarketViewControllerBase::scrollViewDidEndScrollingAnimation(UIScrollView& scrollView) {
    scrollView.setUserInteractionEnabled(true);
    enableAllItemViews();
    updateScrollArrowsForVirtualPage(currentVirtualPage_);
}

void MarketViewControllerBase::updateScrollArrowsForVirtualPage(float virtualPage) {
    Ref<UIButton> left = leftScrollArrow(), right = rightScrollArrow();
    const bool inTutorial = TutorialHelper::service()->isUserInTutorial();
    if (left) left->setHidden(inTutorial);
    if (right) right->setHidden(inTutorial);
    if (inTutorial) return;
    if (pageLabel())
        pageLabel()->setText(format(StringFormats::localizedString("S_BASE_PAGE_X").c_str(),
                                    static_cast<int>(grid().pageNumberForVirtualPage(virtualPage)), numberOfPages()));
    const double last = static_cast<double>(maxVirtualPage_);
    UIView::animateWithDuration(0.2, [left, right, virtualPage, last] {
        if (left) left->setAlpha(virtualPage <= 0.1 ? 0 : 1);
        if (right) right->setAlpha(virtualPage >= last - 0.1 ? 0 : 1);
    });
}

void MarketViewControllerBase::changePage(Object* sender) {
    if (!itemScrollView_) return;
    const float page = virtualPageForStartingX(itemScrollView_->contentOffset().x, itemScrollView_->frame().size.width);
    auto* button = dynamic_cast<UIButton*>(sender);
    const float target = button ? grid().arrowTarget(page, button->tag() == 1) : page;
    scrollToVirtualPage(static_cast<int64_t>(target), true);
    updateScrollArrowsForVirtualPage(target);
}

void MarketViewControllerBase::placeTutorialArrow(int64_t position, int64_t first, float scale) {
    Ref<UIImageView> arrow = tutorialArrow();
    if (!arrow) return;
    Rect frame = arrow->frame();
    frame.origin.x = static_cast<double>(position + 1 - first) * 137 * scale;
    arrow->setFrame(frame);
    arrow->setHidden(false);
    TutorialHelper::service()->flashArrow(Ref<Object>(arrow), 11);
}

bool MarketViewControllerBase::goToPageForItemId(int32_t itemId) {
    for (size_t i = 0; i < currentItemList_->count(); ++i) {
        Ref<ItemBase> item = (*currentItemList_)[i].as<ItemBase>();
        if (!item || item->id() != itemId) continue;
        const int64_t page = virtualPageForStartingItemOffset(static_cast<int64_t>(i) + 1);
        scrollToVirtualPage(page, false);
        updateScrollArrowsForVirtualPage(static_cast<float>(page));
        static float scale = 0;
        if (scale < 1) scale = ConfigManager::instance().C_SCALING_FACTOR();
        placeTutorialArrow(static_cast<int64_t>(i), startingItemOffsetForVirtualPage(page), scale);
        return true;
    }
    return false;
}

void MarketViewControllerBase::goToPageForItemRewardType(int32_t rewardType) {
    for (size_t i = 0; i < currentItemList_->count(); ++i) {
        Ref<ItemBase> item = (*currentItemList_)[i].as<ItemBase>();
        if (!item || item->rewardType() != rewardType) continue;
        const int64_t page = virtualPageForStartingItemOffset(static_cast<int64_t>(i) + 1);
        scrollToVirtualPage(page, false);
        placeTutorialArrow(static_cast<int64_t>(i), startingItemOffsetForVirtualPage(page), 1);
        return;
    }
}

void MarketViewControllerBase::returnToPreviousItemSelected() {
    if (previousCategory_ == -1) return;
    refreshForCategory(previousCategory_, previousSubcategory_);
    scrollToVirtualPage(previousVirtualPage_, false);
    updateScrollArrowsForVirtualPage(static_cast<float>(previousVirtualPage_));
}

void MarketViewControllerBase::rememberSelection() {
    previousCategory_ = currentCategory_;
    previousSubcategory_ = currentSubcategory_;
    previousVirtualPage_ = std::min<int64_t>(maxVirtualPage_, static_cast<int64_t>(currentVirtualPage_));
}
