#include "base/platform/ui/UIPickerView.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/Log.h"
#include "base/platform/ui/NibCoding.h"
#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UILabel.h"

DEFINE_CLASS(UIPickerView)

namespace {
// A finger that moves no further than this taps; past it, it drags the column.
constexpr double kTapMovement = 10;
// Columns and rows past these are the data source's mistake, not a picker's.
constexpr long kMostComponents = 16;
constexpr long kMostRows = 1000000;
}  // namespace

Ref<UIView> UIPickerViewDelegate::pickerViewViewForRow(UIPickerView& pickerView, long row, long component, UIView* reusingView) {
    Ref<UILabel> label(dynamic_cast<UILabel*>(reusingView));
    if (!label) {
        label = make<UILabel>();
        label->setTextAlignment(UILabel::AlignmentCenter);
    }
    label->setText(pickerViewTitleForRow(pickerView, row, component));
    return label;
}

UIPickerView::UIPickerView() { setClipsToBounds(true); }
UIPickerView::UIPickerView(const Rect& frame) : UIView(frame) { setClipsToBounds(true); }
UIPickerView::~UIPickerView() = default;

bool UIPickerView::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    if (!coder.containsValueForKey("clipsToBounds")) setClipsToBounds(true);
    return true;
}

void UIPickerView::setDataSource(Object* dataSource) {
    if (dataSource && !dynamic_cast<UIPickerViewDataSource*>(dataSource))
        LOG_DIAG("UIPickerView: a %s is no data source", dataSource->className());
    dataSource_ = WeakRef<Object>(dataSource);
    loaded_ = false;
    setNeedsLayout();
}

void UIPickerView::setDelegate(Object* delegate) {
    if (delegate && !dynamic_cast<UIPickerViewDelegate*>(delegate)) LOG_DIAG("UIPickerView: a %s is no delegate", delegate->className());
    delegate_ = WeakRef<Object>(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void UIPickerView::reloadAllComponents() {
    Ref<Object> sourceObject = dataSource_.lock();
    auto* source = dynamic_cast<UIPickerViewDataSource*>(sourceObject.get());
    const long components = source ? std::clamp(source->numberOfComponentsInPickerView(*this), 0L, kMostComponents) : 0;
    std::vector<Column> old = std::move(columns_);
    columns_.assign(static_cast<size_t>(components), Column{});
    loaded_ = true;
    touch_ = nullptr;
    dragOffset_ = 0;
    for (long c = 0; c < components; ++c) {
        Column& column = columns_[static_cast<size_t>(c)];
        column.rows = std::clamp(source->pickerViewNumberOfRowsInComponent(*this, c), 0L, kMostRows);
        const long before = c < static_cast<long>(old.size()) ? old[static_cast<size_t>(c)].selected : 0;
        column.selected = column.rows == 0 ? -1 : std::clamp(before, 0L, column.rows - 1);
    }
    // Every row is asked for again, its column's old views offered for reuse.
    for (size_t c = 0; c < old.size(); ++c) {
        std::vector<Ref<UIView>> spare;
        for (auto& [row, view] : old[c].shown) spare.push_back(view);
        if (c < columns_.size()) showRows(static_cast<long>(c), std::move(spare));
        else
            for (const Ref<UIView>& view : spare) view->removeFromSuperview();
    }
    for (size_t c = old.size(); c < columns_.size(); ++c) showRows(static_cast<long>(c), {});
}

long UIPickerView::numberOfRowsInComponent(long component) const {
    return component >= 0 && component < numberOfComponents() ? columns_[static_cast<size_t>(component)].rows : 0;
}

long UIPickerView::selectedRowInComponent(long component) const {
    return component >= 0 && component < numberOfComponents() ? columns_[static_cast<size_t>(component)].selected : -1;
}

void UIPickerView::selectRow(long row, long component, bool) {
    if (!loaded_) reloadAllComponents();
    if (component < 0 || component >= numberOfComponents()) return;
    Column& column = columns_[static_cast<size_t>(component)];
    if (column.rows == 0) return;
    column.selected = std::clamp(row, 0L, column.rows - 1);
    showRows(component, {});
}

Size UIPickerView::rowSizeForComponent(long component) const {
    const long n = std::max(1L, numberOfComponents());
    return {bounds().size.width / static_cast<double>(n), kRowHeight};
}

UIView* UIPickerView::viewForRow(long row, long component) const {
    if (component < 0 || component >= numberOfComponents()) return nullptr;
    const auto& shown = columns_[static_cast<size_t>(component)].shown;
    const auto it = shown.find(row);
    return it == shown.end() ? nullptr : it->second.get();
}

double UIPickerView::selectedTop(long component) const {
    const double offset = touch_ && touchedComponent_ == component ? dragOffset_ : 0;
    return bounds().size.height / 2 - kRowHeight / 2 + offset;
}

Rect UIPickerView::rowRect(long component, long row) const {
    const Size size = rowSizeForComponent(component);
    const long selected = selectedRowInComponent(component);
    return makeRect(size.width * static_cast<double>(component), selectedTop(component) + static_cast<double>(row - selected) * kRowHeight,
                    size.width, kRowHeight);
}

void UIPickerView::showRows(long component, std::vector<Ref<UIView>> spare) {
    Column& column = columns_[static_cast<size_t>(component)];
    long first = 0, last = -1;
    if (column.rows > 0) {
        // Rows k places from the selected one are in sight while they overlap the bounds.
        const double top = selectedTop(component);
        first = std::max(0L, column.selected + static_cast<long>(std::floor(-top / kRowHeight)));
        last = std::min(column.rows - 1, column.selected + static_cast<long>(std::ceil((bounds().size.height - top) / kRowHeight)) - 1);
    }
    for (auto it = column.shown.begin(); it != column.shown.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        spare.push_back(it->second);
        it = column.shown.erase(it);
    }
    Ref<Object> delegateObject = delegate_.lock();
    auto* delegate = dynamic_cast<UIPickerViewDelegate*>(delegateObject.get());
    for (long row = first; row <= last && delegate; ++row) {
        if (column.shown.count(row)) continue;
        Ref<UIView> reusing;
        if (!spare.empty()) {
            reusing = spare.back();
            spare.pop_back();
        }
        Ref<UIView> view = delegate->pickerViewViewForRow(*this, row, component, reusing.get());
        if (reusing && view != reusing) spare.push_back(reusing);
        if (!view) continue;
        std::erase(spare, view);
        if (view->superview() != this) addSubview(view.get());
        column.shown[row] = view;
    }
    for (auto& [row, view] : column.shown) view->setFrame(rowRect(component, row));
    for (const Ref<UIView>& view : spare) view->removeFromSuperview();
}

void UIPickerView::layoutSubviews() {
    if (!loaded_) {
        reloadAllComponents();
        return;
    }
    for (long c = 0; c < numberOfComponents(); ++c) showRows(c, {});
}

UIView* UIPickerView::hitTest(const Point& point, UIEvent* event) {
    if (isHidden() || !isUserInteractionEnabled() || alpha() < 0.01 || !pointInside(point, event)) return nullptr;
    return this;
}

long UIPickerView::componentAt(Point point) const {
    const double width = rowSizeForComponent(0).width;
    if (!(width > 0) || point.x < 0) return -1;
    const long component = static_cast<long>(point.x / width);
    return component < numberOfComponents() ? component : -1;
}

long UIPickerView::rowAt(long component, Point point) const {
    const long selected = selectedRowInComponent(component);
    if (selected < 0) return -1;
    const long row = selected + static_cast<long>(std::floor((point.y - selectedTop(component)) / kRowHeight));
    return row >= 0 && row < numberOfRowsInComponent(component) ? row : -1;
}

void UIPickerView::choose(long component, long row) {
    Ref<UIPickerView> keep(this);
    selectRow(row, component, true);
    Ref<Object> delegateObject = delegate_.lock();
    if (auto* delegate = dynamic_cast<UIPickerViewDelegate*>(delegateObject.get()))
        delegate->pickerViewDidSelectRow(*this, selectedRowInComponent(component), component);
}

void UIPickerView::touchesBegan(const TouchSet& touches, UIEvent*) {
    if (touch_ || touches.empty()) return;
    if (!loaded_) reloadAllComponents();
    const Point at = touches.front()->locationInView(this);
    const long component = componentAt(at);
    if (component < 0 || numberOfRowsInComponent(component) == 0) return;
    touch_ = touches.front();
    touchedComponent_ = component;
    touchStart_ = at;
    dragOffset_ = 0;
    dragging_ = false;
}

void UIPickerView::touchesMoved(const TouchSet& touches, UIEvent*) {
    if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
    const Point at = touch_->locationInView(this);
    const double dy = at.y - touchStart_.y;
    if (!dragging_ && std::hypot(at.x - touchStart_.x, dy) <= kTapMovement) return;
    dragging_ = true;
    // The middle band stays within the column's rows.
    const Column& column = columns_[static_cast<size_t>(touchedComponent_)];
    dragOffset_ = std::clamp(dy, -static_cast<double>(column.rows - 1 - column.selected) * kRowHeight, static_cast<double>(column.selected) * kRowHeight);
    showRows(touchedComponent_, {});
}

void UIPickerView::touchesEnded(const TouchSet& touches, UIEvent*) {
    if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
    const long component = touchedComponent_;
    const Point at = touch_->locationInView(this);
    long row = -1;
    if (dragging_) row = selectedRowInComponent(component) - std::lround(dragOffset_ / kRowHeight);
    else if (componentAt(at) == component) row = rowAt(component, at);
    touch_ = nullptr;
    dragOffset_ = 0;
    if (row >= 0) choose(component, row);
    else showRows(component, {});
}

void UIPickerView::touchesCancelled(const TouchSet& touches, UIEvent*) {
    if (!touch_ || std::find(touches.begin(), touches.end(), touch_) == touches.end()) return;
    const long component = touchedComponent_;
    touch_ = nullptr;
    dragOffset_ = 0;
    showRows(component, {});
}
