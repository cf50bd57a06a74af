#pragma once
// A table whose cells are columns side by side in a horizontal scroll view. The delegate
// gives the column count, widths and cells; only the columns near the visible area are
// live, the others go back to pools per reuse identifier (at most six cells each). A
// touched cell selects its column through will/did callbacks. Columns are index paths of
// section 0 with the column as row. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"

class Q7UITableViewHorizontal;

// Highlights while touched; a touch that ends still highlighted selects its column.
class Q7UITableViewCellHorizontal : public XibViewTableCell {
    DECLARE_CLASS(Q7UITableViewCellHorizontal, XibViewTableCell)
public:
    using XibViewTableCell::XibViewTableCell;
    Q7UITableViewCellHorizontal() = default;

    // The table holding the cell (the superview of its scroll view); nil outside one.
    Q7UITableViewHorizontal* tableViewHorizontal() const;

    void touchesBegan(const TouchSet& touches, UIEvent* event) override;
    void touchesMoved(const TouchSet& touches, UIEvent* event) override;
    void touchesEnded(const TouchSet& touches, UIEvent* event) override;
};

// What the delegate must answer. The optional calls are sent by selector only when the
// delegate responds to them: "tableView:willDisplayCell:forColumnAtIndexPath:",
// "tableView:willSelectColumnAtIndexPath:" and "tableView:willDeselectColumnAtIndexPath:"
// (both answer the index path to use), "tableView:didSelectColumnAtIndexPath:",
// "tableView:didDeselectColumnAtIndexPath:" and "tableViewDidScroll:".
class Q7UITableViewHorizontalDelegate {
public:
    virtual long tableViewNumberOfColumnsInSection(Q7UITableViewHorizontal& table, long section) = 0;
    virtual Ref<UITableViewCell> tableViewCellForColumnAtIndexPath(Q7UITableViewHorizontal& table, const IndexPath& indexPath) = 0;
    virtual double tableViewWidthForColumnAtIndexPath(Q7UITableViewHorizontal& table, const IndexPath& indexPath) = 0;

protected:
    ~Q7UITableViewHorizontalDelegate() = default;
};

class Q7UITableViewHorizontal : public UIView, public UIScrollViewDelegate, public Q7ScalingViewProtocol {
    DECLARE_CLASS(Q7UITableViewHorizontal, UIView)
public:
    static constexpr size_t kMaxPooledCells = 6;
    static constexpr double kScrollAnimationDuration = 0.3;

    Q7UITableViewHorizontal();
    explicit Q7UITableViewHorizontal(const Rect& frame);
    ~Q7UITableViewHorizontal() override;

    // Orientation observer, slots, pools and the scroll view.
    void prepareView();
    // Reloads when the device turned to another upright or landscape orientation.
    void didRotateFromInterfaceOrientation(long fromOrientation);
    // The first pass loads the table; later passes do nothing.
    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;

    void reloadData();
    // Loads the columns around the left column and unloads the rest.
    void currentPageIndexDidChange();
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    // Centres the column as far as the content allows; the position has no effect.
    void scrollToRowAtIndexPath(const IndexPath& indexPath, long scrollPosition, bool animated);
    void highlightColumn(UITableViewCell* cell);

    long numberOfPages() const;
    double widthForColumnAtIndexPath(const IndexPath& indexPath);
    double offsetForColumnAtIndexPath(const IndexPath& indexPath) const;
    Size tableViewBoundsSize() const;
    void setScrollViewContentSizeAndColumnOffsets();
    // nil outside the slots or without a delegate.
    UITableViewCell* createAndInsertColumnCell(const IndexPath& indexPath);
    void removeColumn(long column);
    void enqueueReusableCell(UITableViewCell* cell);
    Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const String& identifier);
    std::vector<Ref<UITableViewCell>> visibleCells() const;

    // A page is the scroll view's frame width.
    long currentScrollViewPageIndex() const;
    long numberOfScrollViewPages() const;
    void scrollToScrollViewPage(long page);
    void goForwardOneScrollViewPage();
    void goBackwardsOneScrollViewPage();

    bool shouldScaleSubviews() const override { return false; }

    // Held weakly; adopts Q7UITableViewHorizontalDelegate.
    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    UIScrollView* scrollView() const { return scrollView_.get(); }
    // One slot per column: its live cell, or nil while it is not loaded.
    const std::vector<Ref<UITableViewCell>>& pageViews() const { return pageViews_; }
    uint64_t currentPhysicalPageIndex() const { return currentPhysicalPageIndex_; }
    void setCurrentPhysicalPageIndex(uint64_t index) { currentPhysicalPageIndex_ = index; }
    const std::map<String, std::vector<Ref<UITableViewCell>>>& columnPools() const { return columnPools_; }
    bool hasInitialized() const { return hasInitialized_; }
    void setHasInitialized(bool initialized) { hasInitialized_ = initialized; }
    long deviceOrientation() const { return deviceOrientation_; }
    void setDeviceOrientation(long orientation) { deviceOrientation_ = orientation; }
    const std::optional<IndexPath>& highlightedColumn() const { return highlightedColumn_; }
    void setHighlightedColumn(const std::optional<IndexPath>& column) { highlightedColumn_ = column; }
    bool shouldCenterSubviews() const { return shouldCenterSubviews_; }
    void setShouldCenterSubviews(bool center) { shouldCenterSubviews_ = center; }

private:
    Q7UITableViewHorizontalDelegate* requiredDelegate(Ref<Object>& keep) const;
    // The delegate's index-path answer to the selector, or the path itself when it does
    // not respond.
    IndexPath askForIndexPath(const char* selector, const IndexPath& indexPath);
    long columnCount() const { return static_cast<long>(pageViews_.size()); }

    bool hasInitialized_ = false;
    bool shouldCenterSubviews_ = false;
    WeakRef<Object> delegate_;
    std::vector<Ref<UITableViewCell>> pageViews_;
    Ref<UIScrollView> scrollView_;
    uint64_t currentPhysicalPageIndex_ = 0;
    std::unordered_map<long, float> columnWidths_;
    std::vector<float> columnOffsets_;
    std::map<String, std::vector<Ref<UITableViewCell>>> columnPools_;
    long deviceOrientation_ = 0;
    std::optional<IndexPath> highlightedColumn_;
    // The loaded columns, so a window change touches only them and not every slot.
    std::set<long> loaded_;
};
