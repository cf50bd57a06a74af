#include "vannic/framework/Widgets/widgets/TableView.h"

#include <cmath>

#include "vannic/framework/Widgets/views/LayoutManager.h"

namespace Widgets {

namespace {

constexpr size_t kFirstPoolSize = 8;

Views::StackLayoutManager* stackOf(ScrollView& scrollView) {
    return dynamic_cast<Views::StackLayoutManager*>(scrollView.contentLayoutManager());
}

}  // namespace

TableView::TableView(const Views::Margin& margin, const Views::Size& size) : View(margin, size, Drawing::LayerFactory) {
    Core::AutoreleaseScope scope;
    scrollView = Core::create<ScrollView>(Views::Margin{}, Views::Size{Views::kFillParent, Views::kFillParent});
    View::addSubview(scrollView.get());
    eventsEnabled = true;
    scrollView->setContentLayoutManager(Core::create<Views::StackLayoutManager>(Views::StackLayoutManager::Direction::Vertical));
    ScrollViewAdapter* link = Core::create<ScrollViewAdapter>();
    link->scrolledAction = Core::create<Core::MethodAction<TableView, void*>>(this, &TableView::scrolled);
    scrollView->adapter = link;
}

TableView::~TableView() {
    // The scroll view may outlive the table in someone else's hands; its link must not.
    scrollView->adapter = nullptr;
}

TableView* TableView::create() {
    return Core::create<TableView>(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent});
}

bool TableView::isHorizontal() const {
    const Views::StackLayoutManager* stack = stackOf(*scrollView);
    return stack && stack->direction == Views::StackLayoutManager::Direction::Horizontal;
}

void TableView::scrolled(void*) { needsRefresh_ = true; }

void TableView::freeAllCells() {
    for (auto& [name, pool] : reusableCells_)
        for (TableViewCell& cell : pool) cell.index = -1;
}

void TableView::reloadData() {
    scrollView->removeAllSubviews();
    shown_.clear();
    freeAllCells();
    firstVisibleRow_ = 0;
    lastVisibleRow_ = -1;
    if (adapter.get()) {
        const Ref<TableViewAdapter> source(adapter.get());
        rowCount_ = source->numberOfElements();
        rowOffsets_.assign(size_t(rowCount_) + 1, 0);
        int total = 0;
        for (unsigned i = 0; i < rowCount_; ++i) {
            rowOffsets_[i] = total;
            total += source->dimensionForIndex(i);
        }
        rowOffsets_[rowCount_] = total;
    }
    needsRefresh_ = true;
}

TableViewCell* TableView::dequeueReusableCell(const std::string& className) {
    std::deque<TableViewCell>& pool = reusableCells_[className];
    if (pool.empty()) pool.resize(kFirstPoolSize);
    for (TableViewCell& cell : pool)
        if (cell.index < firstVisibleRow_ || cell.index > lastVisibleRow_) return &cell;
    const size_t grown = pool.size();
    pool.resize(grown * 2);
    return &pool[grown];
}

size_t TableView::reusableCellCount(std::string_view className) const {
    const auto pool = reusableCells_.find(className);
    return pool == reusableCells_.end() ? 0 : pool->second.size();
}

void TableView::computeVisibleRange() {
    const bool horizontal = isHorizontal();
    const Drawing::IntPoint content = scrollView->contentView->layer()->position;
    const float s = Views::scalingFactor();
    const int offset = static_cast<int>(std::lround(static_cast<float>(horizontal ? content.x : content.y) / s));
    const int end = (horizontal ? size.width : size.height) - offset;
    // A last row left over from an earlier range would show rows that are out of sight.
    int first = -1;
    int last = -1;
    for (unsigned i = 0; i < rowCount_; ++i) {
        if (first < 0 && rowOffsets_[i + 1] >= -offset) first = static_cast<int>(i);
        if (rowOffsets_[i] > end) break;
        last = static_cast<int>(i);
    }
    // No row reaches the viewport: an empty range, in which every pool record is free.
    if (first < 0 || last < first) {
        first = 0;
        last = -1;
    }
    firstVisibleRow_ = first;
    lastVisibleRow_ = last;
}

void TableView::clearShownRows() {
    scrollView->removeAllSubviews();
    shown_.clear();
}

void TableView::showRow(int index, bool atBack) {
    TableViewCell* cell = adapter->cellForIndex(static_cast<unsigned>(index));
    Views::View* view = cell ? cell->view.get() : nullptr;
    // A row without a view, or one whose view another row shows, keeps its place empty.
    if (view && view->superview() == scrollView->contentView.get()) view = nullptr;
    if (view) {
        cell->index = index;
        if (atBack) scrollView->addSubview(view);
        else scrollView->addSubviewAtBack(view);
    }
    if (atBack) shown_.push_back(view);
    else shown_.push_front(view);
}

void TableView::refresh() {
    const int oldFirst = firstVisibleRow_, oldLast = lastVisibleRow_;
    computeVisibleRange();
    const int first = firstVisibleRow_, last = lastVisibleRow_;
    if (adapter.get()) {
        const Ref<TableViewAdapter> keep(adapter.get());
        const bool oldEmpty = shown_.empty() || oldLast < oldFirst;
        const bool newEmpty = last < first;
        // A step of the range in one direction trims one end and fills the other; a jump
        // past the shown rows, or a range that grows or shrinks at both ends, starts over.
        const bool step = !oldEmpty && !newEmpty && first <= oldLast && last >= oldFirst && !(first < oldFirst && last > oldLast) &&
                          !(first > oldFirst && last < oldLast);
        if (!step) {
            clearShownRows();
            freeAllCells();
            for (int i = first; i <= last; ++i) showRow(i, true);
        } else {
            const auto dropRow = [this](Views::View* view) {
                if (view) scrollView->removeSubview(view);
            };
            if (first > oldFirst) {
                for (int i = oldFirst; i < first; ++i) {
                    dropRow(shown_.front());
                    shown_.pop_front();
                }
            } else if (last < oldLast) {
                for (int i = last; i < oldLast; ++i) {
                    dropRow(shown_.back());
                    shown_.pop_back();
                }
            }
            if (last > oldLast) {
                for (int i = oldLast + 1; i <= last; ++i) showRow(i, true);
            } else if (first < oldFirst) {
                for (int i = oldFirst - 1; i >= first; --i) showRow(i, false);
            }
        }
    }
    if (Views::StackLayoutManager* stack = stackOf(*scrollView)) {
        const int start = last >= first ? rowOffsets_[static_cast<size_t>(first)] : 0;
        stack->startX = isHorizontal() ? start : 0;
        stack->startY = isHorizontal() ? 0 : start;
    }
    needsRefresh_ = false;
}

void TableView::layoutSubviews() {
    const Ref<View> keep(this);
    if (scrollView->needsLayout() && adapter.get()) {
        const int total = rowOffsets_[rowCount_];
        Views::View* content = scrollView->contentView.get();
        content->size = isHorizontal() ? Views::Size{total, Views::kFillParent} : Views::Size{Views::kFillParent, total};
        content->setNeedsLayout(true);
        content->sizeChanged(content->size);
    }
    if (needsRefresh_) refresh();
    View::layoutSubviews();
}

}  // namespace Widgets
