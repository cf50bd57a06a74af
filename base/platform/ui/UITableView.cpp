#include "base/platform/ui/UITableView.h"

#include <algorithm>

#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UILabel.h"

DEFINE_CLASS(UITableViewCell)
DEFINE_CLASS(IndexPathValue)

bool IndexPathValue::isEqual(const Object* other) const {
    auto* o = dynamic_cast<const IndexPathValue*>(other);
    return o && o->indexPath_ == indexPath_;
}

BEGIN_METHODS(UITableView)
    METHOD("reloadData", &UITableView::reloadData)
    METHOD("setRowHeight:", &UITableView::setRowHeight)
END_METHODS

// ---- cell ----

UITableViewCell::UITableViewCell() { setUp(); }

UITableViewCell::UITableViewCell(long style, const String& reuseIdentifier)
    : UIView(makeRect(0, 0, 320, 44)), style_(style), reuseIdentifier_(reuseIdentifier) {
    setUp();
}

UITableViewCell::~UITableViewCell() = default;

void UITableViewCell::setUp() {
    contentView_ = make<UIView>(bounds());
    contentView_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(contentView_.get());
}

UILabel* UITableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = make<UILabel>(rectInset(contentView_->bounds(), {0, 15, 0, 15}));
        textLabel_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        contentView_->addSubview(textLabel_.get());
    }
    return textLabel_.get();
}

bool UITableViewCell::initWithCoder(NibDecoder& coder) {
    // Subviews from the file belong in the content view.
    NibDecoder own(nullptr, {});
    if (!UIView::initWithCoder(own)) return false;
    if (coder.containsValueForKey("frame")) setFrame(coder.decodeRect("frame"));
    if (coder.containsValueForKey("tag")) setTag(static_cast<long>(coder.decodeInteger("tag")));
    if (coder.containsValueForKey("hidden")) setHidden(coder.decodeBool("hidden"));
    if (coder.containsValueForKey("alpha")) setAlpha(coder.decodeDouble("alpha"));
    reuseIdentifier_ = coder.decodeString("reuseIdentifier");
    for (const Ref<Object>& child : coder.children())
        if (auto* view = dynamic_cast<UIView*>(child.get())) contentView_->addSubview(view);
    return true;
}

// ---- table ----

UITableView::UITableView() = default;

UITableView::UITableView(const Rect& frame, long style) : UIScrollView(frame), style_(style) {}

UITableView::~UITableView() = default;

void UITableView::setRowHeight(double height) {
    rowHeight_ = height > 0 ? height : 0;
    if (loaded_) reloadData();
}

void UITableView::setDataSource(Object* dataSource) {
    if (dataSource && !dynamic_cast<UITableViewDataSource*>(dataSource))
        LOG_DIAG("UITableView: a %s is no data source", dataSource->className());
    dataSource_ = WeakRef<Object>(dataSource);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::reloadData() {
    for (auto& [position, cell] : std::vector(visible_)) enqueue(cell);
    visible_.clear();
    loadRows();
    setNeedsLayout();
}

void UITableView::loadRows() {
    loaded_ = true;
    ++generation_;
    rows_.clear();
    for (const Header& header : headers_)
        if (header.view) header.view->removeFromSuperview();
    headers_.clear();
    sectionRowCounts_.clear();
    Ref<Object> source = dataSource_.lock();
    auto* data = dynamic_cast<UITableViewDataSource*>(source.get());
    Ref<Object> delegateObject = delegate();
    auto* rowDelegate = dynamic_cast<UITableViewDelegate*>(delegateObject.get());
    double top = 0;
    if (data) {
        const long sections = std::max(0L, data->numberOfSectionsInTableView(*this));
        for (long s = 0; s < sections; ++s) {
            const long count = std::max(0L, data->tableViewNumberOfRowsInSection(*this, s));
            sectionRowCounts_.push_back(count);
            const double headerHeight = rowDelegate ? rowDelegate->tableViewHeightForHeaderInSection(*this, s) : 0;
            if (headerHeight > 0) {
                Ref<UIView> view = rowDelegate->tableViewViewForHeaderInSection(*this, s);
                if (view) {
                    view->removeFromSuperview();
                    addSubview(view.get());
                }
                headers_.push_back({s, top, headerHeight, view});
                top += headerHeight;
            }
            for (long r = 0; r < count; ++r) {
                const IndexPath path{s, r};
                const double h = rowDelegate ? rowDelegate->tableViewHeightForRowAtIndexPath(*this, path) : rowHeight_;
                rows_.push_back({path, top, h > 0 ? h : 0});
                top += rows_.back().height;
            }
        }
    }
    setContentSize({bounds().size.width, top});
}

void UITableView::enqueue(const Ref<UITableViewCell>& cell) {
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().isEmpty()) pools_[cell->reuseIdentifier()].push_back(cell);
}

Ref<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const String& identifier) {
    auto it = pools_.find(identifier);
    if (it == pools_.end() || it->second.empty()) return nullptr;
    Ref<UITableViewCell> cell = it->second.back();
    it->second.pop_back();
    cell->setSelected(false);
    cell->prepareForReuse();
    return cell;
}

long UITableView::numberOfSections() const { return static_cast<long>(sectionRowCounts_.size()); }

long UITableView::numberOfRowsInSection(long section) const {
    return section >= 0 && section < numberOfSections() ? sectionRowCounts_[static_cast<size_t>(section)] : 0;
}

Rect UITableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    for (const Row& row : rows_)
        if (row.indexPath == indexPath) return makeRect(0, row.top, bounds().size.width, row.height);
    return {};
}

bool UITableView::indexPathForRowAtPoint(const Point& point, IndexPath& out) const {
    auto it = std::upper_bound(rows_.begin(), rows_.end(), point.y, [](double y, const Row& r) { return y < r.top + r.height; });
    if (it == rows_.end() || point.y < it->top || point.x < 0 || point.x >= bounds().size.width) return false;
    out = it->indexPath;
    return true;
}

std::vector<Ref<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<Ref<UITableViewCell>> cells;
    for (const auto& [position, cell] : visible_) cells.push_back(cell);
    return cells;
}

bool UITableView::indexPathForSelectedRow(IndexPath& out) const {
    if (hasSelection_) out = selected_;
    return hasSelection_;
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    if (!loaded_) loadRows();
    const Rect view = bounds();
    const double top = view.origin.y, bottom = view.origin.y + view.size.height;
    // The rows [first, last) that reach into the bounds.
    const auto firstIt = std::upper_bound(rows_.begin(), rows_.end(), top, [](double y, const Row& r) { return y < r.top + r.height; });
    const auto lastIt = std::lower_bound(firstIt, rows_.end(), bottom, [](const Row& r, double y) { return r.top < y; });
    const auto first = static_cast<size_t>(firstIt - rows_.begin()), last = static_cast<size_t>(lastIt - rows_.begin());

    // Cells that left go to their pools first, so the rows that came in can reuse them.
    std::vector<std::pair<size_t, Ref<UITableViewCell>>> kept;
    for (auto& entry : visible_) {
        if (entry.first >= first && entry.first < last) kept.push_back(entry);
        else enqueue(entry.second);
    }
    visible_ = std::move(kept);
    Ref<Object> source = dataSource_.lock();
    auto* data = dynamic_cast<UITableViewDataSource*>(source.get());
    const unsigned generation = generation_;
    for (size_t i = first; i < last && data; ++i) {
        if (std::any_of(visible_.begin(), visible_.end(), [&](const auto& e) { return e.first == i; })) continue;
        const IndexPath path = rows_[i].indexPath;
        Ref<UITableViewCell> cell = data->tableViewCellForRowAtIndexPath(*this, path);
        if (generation != generation_) return;  // the data source reloaded the table: laid out again later
        if (!cell) {
            LOG_DIAG("UITableView: no cell for row %ld of section %ld", path.row, path.section);
            continue;
        }
        cell->setSelected(hasSelection_ && selected_ == rows_[i].indexPath);
        insertSubviewAtIndex(cell.get(), 0);
        visible_.emplace_back(i, cell);
    }
    for (auto& [position, cell] : visible_)
        cell->setFrame(makeRect(0, rows_[position].top, view.size.width, rows_[position].height));
    for (const Header& header : headers_)
        if (header.view) header.view->setFrame(makeRect(0, header.top, view.size.width, header.height));
}

Ref<UIView> UITableView::headerViewForSection(long section) const {
    for (const Header& header : headers_)
        if (header.section == section) return header.view;
    return nullptr;
}

void UITableView::setEditing(bool editing, bool) { editing_ = editing; }

void UITableView::selectRow(const IndexPath& indexPath) {
    hasSelection_ = true;
    selected_ = indexPath;
    for (auto& [position, cell] : visible_) cell->setSelected(rows_[position].indexPath == indexPath);
    Ref<Object> delegateObject = delegate();
    if (auto* d = dynamic_cast<UITableViewDelegate*>(delegateObject.get())) d->tableViewDidSelectRowAtIndexPath(*this, indexPath);
}

void UITableView::touchesEnded(const TouchSet& touches, UIEvent* event) {
    if (isDragging() || touches.size() != 1) return;
    IndexPath path;
    if (indexPathForRowAtPoint(touches.front()->locationInView(this), path)) {
        Ref<UITableView> keep(this);
        selectRow(path);
    }
}

bool UITableView::initWithCoder(NibDecoder& coder) {
    if (!UIScrollView::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("style")) style_ = coder.decodeInteger("style") == StyleGrouped ? StyleGrouped : StylePlain;
    if (coder.containsValueForKey("rowHeight")) setRowHeight(coder.decodeDouble("rowHeight"));
    return true;
}
