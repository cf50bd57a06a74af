#include "vannic/framework/UIToolkit/HorizontalTable.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIDevice.h"

DEFINE_CLASS(Q7UITableViewCellHorizontal)

BEGIN_METHODS(Q7UITableViewHorizontal)
    METHOD("reloadData", &Q7UITableViewHorizontal::reloadData)
    METHOD("didRotateFromInterfaceOrientation:", &Q7UITableViewHorizontal::didRotateFromInterfaceOrientation)
    METHOD("goForwardOneScrollViewPage", &Q7UITableViewHorizontal::goForwardOneScrollViewPage)
    METHOD("goBackwardsOneScrollViewPage", &Q7UITableViewHorizontal::goBackwardsOneScrollViewPage)
    METHOD("scrollToScrollViewPage:", &Q7UITableViewHorizontal::scrollToScrollViewPage)
    METHOD("setShouldCenterSubviews:", &Q7UITableViewHorizontal::setShouldCenterSubviews)
END_METHODS

// ---- the cell ----

Q7UITableViewHorizontal* Q7UITableViewCellHorizontal::tableViewHorizontal() const {
    UIView* scroll = superview();
    return scroll ? dynamic_cast<Q7UITableViewHorizontal*>(scroll->superview()) : nullptr;
}

void Q7UITableViewCellHorizontal::touchesBegan(const TouchSet& touches, UIEvent* event) {
    if (!isHighlighted()) setHighlighted(true);
    XibViewTableCell::touchesBegan(touches, event);
}

void Q7UITableViewCellHorizontal::touchesMoved(const TouchSet& touches, UIEvent* event) {
    setHighlighted(false);
    XibViewTableCell::touchesMoved(touches, event);
}

void Q7UITableViewCellHorizontal::touchesEnded(const TouchSet& touches, UIEvent* event) {
    Ref<Q7UITableViewCellHorizontal> keep(this);
    if (isHighlighted())
        if (Q7UITableViewHorizontal* table = tableViewHorizontal()) table->highlightColumn(this);
    XibViewTableCell::touchesEnded(touches, event);
}

// ---- the table ----

Q7UITableViewHorizontal::Q7UITableViewHorizontal() { prepareView(); }

Q7UITableViewHorizontal::Q7UITableViewHorizontal(const Rect& frame) : UIView(frame) { prepareView(); }

Q7UITableViewHorizontal::~Q7UITableViewHorizontal() { NotificationCenter::defaultCenter().removeObserver(this); }

void Q7UITableViewHorizontal::prepareView() {
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification&) { didRotateFromInterfaceOrientation(0); }, UIDevice::kOrientationDidChangeNotification);
    deviceOrientation_ = UIDevice::currentDevice().orientation();
    columnWidths_.clear();
    columnOffsets_.clear();
    columnPools_.clear();
    pageViews_.clear();
    loaded_.clear();
    highlightedColumn_.reset();
    setClipsToBounds(true);
    setAutoresizesSubviews(true);
    if (scrollView_) scrollView_->removeFromSuperview();
    scrollView_ = make<UIScrollView>(bounds());
    scrollView_->setDelegate(this);
    scrollView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    scrollView_->setAutoresizesSubviews(true);
    scrollView_->setShowsHorizontalScrollIndicator(true);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAlwaysBounceVertical(false);
    addSubview(scrollView_.get());
}

void Q7UITableViewHorizontal::didRotateFromInterfaceOrientation(long) {
    const long orientation = UIDevice::currentDevice().orientation();
    const bool uprightOrLandscape = orientation >= UIDevice::OrientationPortrait && orientation <= UIDevice::OrientationLandscapeRight;
    if (orientation == deviceOrientation_ || !uprightOrLandscape) return;
    deviceOrientation_ = orientation;
    reloadData();
}

void Q7UITableViewHorizontal::layoutSubviews() {
    if (hasInitialized_) return;
    hasInitialized_ = true;
    reloadData();
}

void Q7UITableViewHorizontal::setFrame(const Rect& frame) {
    UIView::setFrame(frame);
    if (scrollView_) scrollView_->setFrame({scrollView_->frame().origin, frame.size});
}

Q7UITableViewHorizontalDelegate* Q7UITableViewHorizontal::requiredDelegate(Ref<Object>& keep) const {
    keep = delegate_.lock();
    return dynamic_cast<Q7UITableViewHorizontalDelegate*>(keep.get());
}

IndexPath Q7UITableViewHorizontal::askForIndexPath(const char* selector, const IndexPath& indexPath) {
    const std::optional<Value> answer =
        performOptionalSelector(delegate_.lock().get(), selector, {Value(this), ValueConversion<IndexPath>::to(indexPath)});
    return answer ? ValueConversion<IndexPath>::from(*answer) : indexPath;
}

void Q7UITableViewHorizontal::reloadData() {
    Ref<Q7UITableViewHorizontal> keep(this);
    pageViews_.clear();
    columnPools_.clear();
    loaded_.clear();
    const long count = numberOfPages();
    pageViews_.assign(static_cast<size_t>(std::max(count, 0L)), nullptr);
    // A shrunk table must not keep a left column or a highlight past its end.
    if (count <= 0) {
        currentPhysicalPageIndex_ = 0;
    } else if (currentPhysicalPageIndex_ >= static_cast<uint64_t>(count)) {
        currentPhysicalPageIndex_ = static_cast<uint64_t>(count - 1);
    }
    if (highlightedColumn_ && highlightedColumn_->row >= count) highlightedColumn_.reset();
    const std::vector<Ref<UIView>> old = scrollView_->subviews();
    for (const Ref<UIView>& view : old) view->removeFromSuperview();
    setScrollViewContentSizeAndColumnOffsets();
    if (delegate_.lock()) currentPageIndexDidChange();
    setNeedsLayout();
    const double contentWidth = scrollView_->contentSize().width;
    if (shouldCenterSubviews_ && contentWidth < scrollView_->frame().size.width)
        scrollView_->setContentOffset({contentWidth / 2 - scrollView_->bounds().size.width / 2, 0});
}

void Q7UITableViewHorizontal::currentPageIndexDidChange() {
    const long count = columnCount();
    const long p = static_cast<long>(currentPhysicalPageIndex_);
    const double visibleWidth = scrollView_->bounds().size.width;
    long from = p - 2;
    long to = p + 1;
    if (visibleWidth > 0) {
        long k = 0;
        double sum = 0;
        for (long i = p; i < count; ++i) {
            sum += widthForColumnAtIndexPath({0, i});
            ++k;
            if (!(sum < visibleWidth)) break;
        }
        to = p + std::max(k, 1L) + 1;
    }
    long first = -1, last = -1;
    for (long i = std::max(from, 0L); i <= to && i < count; ++i) {
        if (!createAndInsertColumnCell({0, i})) continue;
        if (first < 0) first = i;
        last = i;
    }
    std::vector<long> outside;
    for (long column : loaded_)
        if (first < 0 || column < first || column > last) outside.push_back(column);
    for (long column : outside) removeColumn(column);
}

void Q7UITableViewHorizontal::scrollViewDidScroll(UIScrollView& scrollView) {
    Ref<Q7UITableViewHorizontal> keep(this);
    const long count = columnCount();
    if (count > 0) {
        const double x = scrollView.contentOffset().x;
        long i = std::min(static_cast<long>(currentPhysicalPageIndex_), count - 1);
        if (x < offsetForColumnAtIndexPath({0, i}))
            while (i > 0 && offsetForColumnAtIndexPath({0, i}) > x) --i;
        while (i + 1 < count && x > offsetForColumnAtIndexPath({0, i}) + widthForColumnAtIndexPath({0, i})) ++i;
        if (static_cast<uint64_t>(i) != currentPhysicalPageIndex_) {
            currentPhysicalPageIndex_ = static_cast<uint64_t>(i);
            currentPageIndexDidChange();
        }
    }
    performOptionalSelector(delegate_.lock().get(), "tableViewDidScroll:", {Value(this)});
}

void Q7UITableViewHorizontal::scrollToRowAtIndexPath(const IndexPath& indexPath, long, bool animated) {
    if (indexPath.row < 0 || indexPath.row >= columnCount()) return;
    double x = 0;
    for (long i = 0; i < indexPath.row; ++i) x += widthForColumnAtIndexPath({0, i});
    const double visibleWidth = scrollView_->bounds().size.width;
    const double contentWidth = scrollView_->contentSize().width;
    double target = x - visibleWidth / 2 + widthForColumnAtIndexPath({0, indexPath.row}) / 2;
    if (contentWidth - target < visibleWidth) target = contentWidth - visibleWidth;
    if (target < 0) target = 0;
    UIScrollView* scroll = scrollView_.get();
    if (animated) {
        UIView::animateWithDuration(kScrollAnimationDuration, [scroll, target] { scroll->setContentOffset({target, 0}); });
    } else {
        scroll->setContentOffset({target, 0});
    }
    scrollViewDidScroll(*scroll);
}

void Q7UITableViewHorizontal::highlightColumn(UITableViewCell* cell) {
    if (!cell) return;
    auto slot = std::find_if(pageViews_.begin(), pageViews_.end(), [cell](const Ref<UITableViewCell>& c) { return c.get() == cell; });
    if (slot == pageViews_.end()) return;
    Ref<Q7UITableViewHorizontal> keep(this);
    Ref<UITableViewCell> touched(cell);
    const long column = static_cast<long>(slot - pageViews_.begin());
    if (highlightedColumn_) {
        highlightedColumn_ = askForIndexPath("tableView:willDeselectColumnAtIndexPath:", *highlightedColumn_);
        const long old = highlightedColumn_->row;
        if (old >= 0 && old < columnCount() && pageViews_[static_cast<size_t>(old)]) pageViews_[static_cast<size_t>(old)]->setHighlighted(false);
        performOptionalSelector(delegate_.lock().get(), "tableView:didDeselectColumnAtIndexPath:",
                                {Value(this), ValueConversion<IndexPath>::to(*highlightedColumn_)});
    }
    const IndexPath selected = askForIndexPath("tableView:willSelectColumnAtIndexPath:", {0, column});
    highlightedColumn_ = selected;
    touched->setHighlighted(true);
    performOptionalSelector(delegate_.lock().get(), "tableView:didSelectColumnAtIndexPath:",
                            {Value(this), ValueConversion<IndexPath>::to(selected)});
}

long Q7UITableViewHorizontal::numberOfPages() const {
    Ref<Object> keep;
    Q7UITableViewHorizontalDelegate* d = requiredDelegate(keep);
    return d ? std::max(d->tableViewNumberOfColumnsInSection(*const_cast<Q7UITableViewHorizontal*>(this), 0), 0L) : 0;
}

double Q7UITableViewHorizontal::widthForColumnAtIndexPath(const IndexPath& indexPath) {
    if (auto it = columnWidths_.find(indexPath.row); it != columnWidths_.end()) return it->second;
    Ref<Object> keep;
    Q7UITableViewHorizontalDelegate* d = requiredDelegate(keep);
    if (!d) return 0;
    const double width = d->tableViewWidthForColumnAtIndexPath(*this, indexPath);
    // A width that is not a number or negative would break every offset after it.
    const float cached = std::isfinite(width) && width > 0 ? static_cast<float>(width) : 0.0f;
    columnWidths_[indexPath.row] = cached;
    return cached;
}

double Q7UITableViewHorizontal::offsetForColumnAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(columnOffsets_.size())) return 0;
    return columnOffsets_[static_cast<size_t>(indexPath.row)];
}

Size Q7UITableViewHorizontal::tableViewBoundsSize() const { return scrollView_->bounds().size; }

void Q7UITableViewHorizontal::setScrollViewContentSizeAndColumnOffsets() {
    columnWidths_.clear();
    const long count = columnCount();
    columnOffsets_.assign(static_cast<size_t>(count), 0.0f);
    double x = 0;
    for (long i = 0; i < count; ++i) {
        columnOffsets_[static_cast<size_t>(i)] = static_cast<float>(x);
        x += widthForColumnAtIndexPath({0, i});
    }
    scrollView_->setContentSize({x, bounds().size.height});
}

UITableViewCell* Q7UITableViewHorizontal::createAndInsertColumnCell(const IndexPath& indexPath) {
    if (indexPath.row < 0 || indexPath.row >= columnCount()) return nullptr;
    Ref<Object> keep;
    Q7UITableViewHorizontalDelegate* d = requiredDelegate(keep);
    if (!d) return nullptr;
    Ref<UITableViewCell>& slot = pageViews_[static_cast<size_t>(indexPath.row)];
    if (!slot) {
        Ref<UITableViewCell> cell = d->tableViewCellForColumnAtIndexPath(*this, indexPath);
        if (!cell) return nullptr;
        slot = cell;
        loaded_.insert(indexPath.row);
        cell->setFrame(makeRect(offsetForColumnAtIndexPath(indexPath), 0, widthForColumnAtIndexPath(indexPath), scrollView_->bounds().size.height));
        scrollView_->addSubview(cell.get());
        scrollView_->sendSubviewToBack(cell.get());
    }
    Ref<UITableViewCell> cell = slot;
    cell->setHighlighted(highlightedColumn_ && *highlightedColumn_ == indexPath);
    performOptionalSelector(delegate_.lock().get(), "tableView:willDisplayCell:forColumnAtIndexPath:",
                            {Value(this), Value(cell), ValueConversion<IndexPath>::to(indexPath)});
    return cell.get();
}

void Q7UITableViewHorizontal::removeColumn(long column) {
    if (column < 0 || column >= columnCount()) return;
    Ref<UITableViewCell> cell = std::move(pageViews_[static_cast<size_t>(column)]);
    pageViews_[static_cast<size_t>(column)] = nullptr;
    loaded_.erase(column);
    if (!cell) return;
    enqueueReusableCell(cell.get());
    cell->removeFromSuperview();
}

void Q7UITableViewHorizontal::enqueueReusableCell(UITableViewCell* cell) {
    if (!cell || cell->reuseIdentifier().isEmpty()) return;
    std::vector<Ref<UITableViewCell>>& pool = columnPools_[cell->reuseIdentifier()];
    if (pool.size() < kMaxPooledCells) pool.push_back(Ref<UITableViewCell>(cell));
}

Ref<UITableViewCell> Q7UITableViewHorizontal::dequeueReusableCellWithIdentifier(const String& identifier) {
    auto it = columnPools_.find(identifier);
    if (it == columnPools_.end() || it->second.empty()) return nullptr;
    Ref<UITableViewCell> cell = std::move(it->second.back());
    it->second.pop_back();
    return cell;
}

std::vector<Ref<UITableViewCell>> Q7UITableViewHorizontal::visibleCells() const {
    std::vector<Ref<UITableViewCell>> cells;
    for (long column : loaded_) cells.push_back(pageViews_[static_cast<size_t>(column)]);
    return cells;
}

// ---- pages ----

long Q7UITableViewHorizontal::currentScrollViewPageIndex() const {
    const float width = static_cast<float>(scrollView_->frame().size.width);
    if (!(width > 0)) return 0;
    return static_cast<long>(std::ceil(static_cast<float>(scrollView_->contentOffset().x) / width));
}

long Q7UITableViewHorizontal::numberOfScrollViewPages() const {
    const float width = static_cast<float>(scrollView_->frame().size.width);
    if (!(width > 0)) return 0;
    return static_cast<long>(std::ceil(static_cast<float>(scrollView_->contentSize().width) / width));
}

void Q7UITableViewHorizontal::scrollToScrollViewPage(long page) {
    // The page's rectangle made visible: as far as the content reaches.
    const Rect frame = scrollView_->frame();
    const double limit = std::max(0.0, scrollView_->contentSize().width - scrollView_->bounds().size.width);
    const double x = std::clamp(static_cast<double>(page) * frame.size.width, 0.0, limit);
    scrollView_->setContentOffset({x, scrollView_->contentOffset().y});
}

void Q7UITableViewHorizontal::goForwardOneScrollViewPage() {
    const long pages = numberOfScrollViewPages();
    long next = currentScrollViewPageIndex() + 1;
    if (next >= pages) next = pages - 1;
    scrollToScrollViewPage(next);
}

void Q7UITableViewHorizontal::goBackwardsOneScrollViewPage() {
    const long current = currentScrollViewPageIndex();
    if (current > 0) scrollToScrollViewPage(current - 1);
}
