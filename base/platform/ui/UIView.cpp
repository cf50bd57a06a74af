#include "base/platform/ui/UIView.h"

#include <algorithm>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIViewController.h"
#include "base/platform/ui/UIWindow.h"
#include "base/platform/ui/ViewAnimation.h"

BEGIN_METHODS(UIView)
    METHOD("setFrame:", &UIView::setFrame)
    METHOD("setBounds:", &UIView::setBounds)
    METHOD("setCenter:", &UIView::setCenter)
    METHOD("setHidden:", &UIView::setHidden)
    METHOD("setAlpha:", &UIView::setAlpha)
    METHOD("setBackgroundColor:", &UIView::setBackgroundColor)
    METHOD("setTag:", &UIView::setTag)
    METHOD("setContentMode:", &UIView::setContentMode)
    METHOD("setClipsToBounds:", &UIView::setClipsToBounds)
    METHOD("setUserInteractionEnabled:", &UIView::setUserInteractionEnabled)
    METHOD("setAutoresizingMask:", &UIView::setAutoresizingMask)
    METHOD("setAutoresizesSubviews:", &UIView::setAutoresizesSubviews)
    METHOD("layoutSubviews", &UIView::layoutSubviews)
    METHOD("setNeedsLayout", &UIView::setNeedsLayout)
    METHOD("setNeedsDisplay", &UIView::setNeedsDisplay)
    METHOD("removeFromSuperview", &UIView::removeFromSuperview)
    METHOD("sizeToFit", &UIView::sizeToFit)
    METHOD("stackingPriority", &UIView::stackingPriority)
END_METHODS

namespace {
// Views taken out of the tree while it is being walked (layout, hit tests, resizing) are
// held here until the outermost walk ends, so no walk steps on a freed view and none pays
// for holding each view it passes. Main thread only, like all views.
struct Graveyard {
    int walks = 0;
    std::vector<Ref<UIView>> removed;
};
Graveyard& graveyard() {
    static Graveyard g;
    return g;
}
class TreeWalk {
public:
    TreeWalk() { ++graveyard().walks; }
    ~TreeWalk() {
        if (--graveyard().walks > 0) return;
        std::vector<Ref<UIView>> released;
        released.swap(graveyard().removed);  // freed here, after the walk
    }
    TreeWalk(const TreeWalk&) = delete;
    TreeWalk& operator=(const TreeWalk&) = delete;
};
}  // namespace

UIView::UIView() = default;

UIView::UIView(const Rect& frame) : origin_(frame.origin), size_(frame.size) {}

UIView::~UIView() {
    detachLayer();
    for (const Ref<UIView>& v : subviews_) v->superview_ = nullptr;
    for (const Ref<UIGestureRecognizer>& r : recognizers_) r->view_ = nullptr;
}

// ---- geometry ----

Rect UIView::frame() const {
    if (!transformed_) return {origin_, size_};
    const Rect around = rectApplyTransform(makeRect(-size_.width / 2, -size_.height / 2, size_.width, size_.height),
                                           transform_);
    const Point c = center();
    return makeRect(around.origin.x + c.x, around.origin.y + c.y, around.size.width, around.size.height);
}

void UIView::setFrame(const Rect& frame) {
    AnimatedChange position(this, "position"), bounds(this, "bounds");
    CALayer::displayChanged();
    if (superview_ && !(frame == this->frame())) superview_->subviewsChanged();
    if (!transformed_) {
        origin_ = frame.origin;
    } else {
        origin_ = {rectMidX(frame) - frame.size.width / 2, rectMidY(frame) - frame.size.height / 2};
    }
    setSize(frame.size);
}

void UIView::setBounds(const Rect& bounds) {
    AnimatedChange position(this, "position"), change(this, "bounds");
    CALayer::displayChanged();
    boundsOrigin_ = bounds.origin;
    const Point c = center();
    if (bounds.size == size_) return;
    if (superview_) superview_->subviewsChanged();
    origin_ = {c.x - bounds.size.width / 2, c.y - bounds.size.height / 2};
    setSize(bounds.size);
}

void UIView::setCenter(const Point& c) {
    AnimatedChange change(this, "position");
    if (superview_ && !(c == center())) superview_->subviewsChanged();
    origin_ = {c.x - size_.width / 2, c.y - size_.height / 2};
    CALayer::displayChanged();
}

void UIView::setTransform(const AffineTransform& transform) {
    AnimatedChange change(this, "transform");
    transform_ = transform;
    transformed_ = !transform.isIdentity();
    CALayer::displayChanged();
}

void UIView::setSize(const Size& size) {
    if (size == size_) return;
    const Size old = size_;
    size_ = size;
    if (autoresizesSubviews_) resizeSubviews(old);
    setNeedsLayout();
    if (contentMode_ == ContentModeRedraw) setNeedsDisplay();
}

void UIView::resizeSubviews(const Size& oldSize) {
    TreeWalk walk;
    for (size_t i = 0; i < subviews_.size(); ++i) subviews_[i]->resizeWithOldSuperviewSize(oldSize);
}

namespace {
// The size change of the superview along one axis goes to the flexible parts (leading
// margin, length, trailing margin) in proportion to their current sizes; equally when
// those add up to nothing. Without flexible parts the trailing margin takes it.
void resizeAxis(double& position, double& length, double oldParent, double newParent, unsigned mask,
                unsigned leadBit, unsigned lengthBit, unsigned trailBit) {
    const double delta = newParent - oldParent;
    const bool lead = mask & leadBit, len = mask & lengthBit, trail = mask & trailBit;
    const int count = lead + len + trail;
    if (delta == 0 || count == 0) return;
    const double trailing = oldParent - position - length;
    const double sum = (lead ? position : 0) + (len ? length : 0) + (trail ? trailing : 0);
    const double leadShare = !lead ? 0 : sum != 0 ? delta * position / sum : delta / count;
    const double lengthShare = !len ? 0 : sum != 0 ? delta * length / sum : delta / count;
    position += leadShare;
    length += lengthShare;
}
}  // namespace

void UIView::resizeWithOldSuperviewSize(const Size& oldSuperviewSize) {
    if (autoresizingMask_ == AutoresizingNone || !superview_) return;
    const Size parent = superview_->size_;
    Rect f = frame();
    resizeAxis(f.origin.x, f.size.width, oldSuperviewSize.width, parent.width, autoresizingMask_, FlexibleLeftMargin,
               FlexibleWidth, FlexibleRightMargin);
    resizeAxis(f.origin.y, f.size.height, oldSuperviewSize.height, parent.height, autoresizingMask_, FlexibleTopMargin,
               FlexibleHeight, FlexibleBottomMargin);
    setFrame(f);
}

// ---- hierarchy ----

UIWindow* UIView::window() const {
    const UIView* v = this;
    while (v->superview_) v = v->superview_;
    return v->isWindow_ ? static_cast<UIWindow*>(const_cast<UIView*>(v)) : nullptr;
}

void UIView::attach(UIView* view, size_t index) {
    if (!view) return;
    if (isDescendantOfView(view)) {
        LOG_DIAG("UIView: cannot add a %s into its own subtree", view->className());
        return;
    }
    Ref<UIView> keep(view);  // detaching may drop the last reference
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), keep);
        const size_t from = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        if (index > from) --index;
    } else {
        view->detachFromSuperview(window());
    }
    const bool added = view->superview_ != this;
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    view->superview_ = this;
    CALayer::displayChanged();
    subviewsChanged();
    // The new subview and what may be waiting in it are laid out at the next pass.
    needsLayout_ = true;
    if (UIWindow* w = window()) w->scheduleLayoutPass();
    if (added) didAddSubview(view);
}

void UIView::addSubview(UIView* view) { attach(view, subviews_.size()); }

void UIView::insertSubviewAtIndex(UIView* view, size_t index) { attach(view, index); }

void UIView::insertSubviewAboveSubview(UIView* view, UIView* sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), Ref<UIView>(sibling));
    attach(view, it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1);
}

void UIView::insertSubviewBelowSubview(UIView* view, UIView* sibling) {
    auto it = std::find(subviews_.begin(), subviews_.end(), Ref<UIView>(sibling));
    attach(view, it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()));
}

void UIView::bringSubviewToFront(UIView* view) {
    if (view && view->superview_ == this) attach(view, subviews_.size());
}

void UIView::sendSubviewToBack(UIView* view) {
    if (view && view->superview_ == this) attach(view, 0);
}

void UIView::detachFromSuperview(const UIWindow* nextWindow) {
    UIView* parent = superview_;
    if (!parent) return;
    UIWindow* w = parent->window();
    if (w && w != nextWindow) w->viewWillLeaveWindow(this);
    auto it = std::find_if(parent->subviews_.begin(), parent->subviews_.end(), [this](const Ref<UIView>& v) { return v.get() == this; });
    superview_ = nullptr;
    if (it == parent->subviews_.end()) return;
    if (graveyard().walks > 0) graveyard().removed.push_back(*it);
    parent->subviews_.erase(it);  // may release this view
    CALayer::displayChanged();
    parent->subviewsChanged();
}

void UIView::removeFromSuperview() {
    Ref<UIView> keep(this);
    detachFromSuperview(nullptr);
}

void UIView::setAssociatedValue(std::string_view key, const Value& value) {
    if (!associated_) {
        if (value.isNil()) return;
        associated_ = Dictionary::mutableDictionary();
    }
    associated_->setValue(value, Value(String(key)));
}

Value UIView::associatedValue(std::string_view key) const {
    return associated_ ? associated_->objectForKey(Value(String(key))) : Value();
}

bool UIView::isDescendantOfView(const UIView* view) const {
    if (!view) return false;
    for (const UIView* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

UIView* UIView::viewWithTag(long tag) {
    if (tag_ == tag) return this;
    for (const Ref<UIView>& v : subviews_)
        if (UIView* found = v->viewWithTag(tag)) return found;
    return nullptr;
}

// ---- appearance ----

void UIView::setHidden(bool hidden) {
    // Unchanged, nothing needs drawing again: screens set their views' states on every refresh.
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    CALayer::displayChanged();
    if (superview_) superview_->subviewsChanged();
}

void UIView::setAlpha(double alpha) {
    AnimatedChange change(this, "opacity");
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    CALayer::displayChanged();
}

void UIView::setBackgroundColor(const Ref<UIColor>& color) {
    AnimatedChange change(this, "backgroundColor");
    backgroundColor_ = color;
    setNeedsDisplay();
}

void UIView::setClipsToBounds(bool clips) {
    clipsToBounds_ = clips;
    CALayer::displayChanged();
}

void UIView::setContentMode(long mode) {
    if (mode < ContentModeScaleToFill || mode > ContentModeBottomRight) {
        LOG_DIAG("UIView: no content mode %ld", mode);
        return;
    }
    contentMode_ = mode;
    setNeedsDisplay();
}

// ---- layout and drawing ----

void UIView::setNeedsLayout() {
    if (needsLayout_) return;  // a pass is already due (see attach for views joining a window)
    needsLayout_ = true;
    if (UIWindow* w = window()) w->scheduleLayoutPass();
}

void UIView::layoutIfNeeded() {
    Ref<UIView> keep(this);
    TreeWalk walk;  // layout code may add and remove views
    layoutTree();
}

void UIView::layoutTree() {
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    for (size_t i = 0; i < subviews_.size(); ++i) subviews_[i]->layoutTree();
}

Size UIView::sizeThatFits(const Size& size) const { return size_; }

void UIView::sizeToFit() {
    const Rect f = frame();
    const Size s = sizeThatFits(size_);
    setFrame({f.origin, s});
}

void UIView::setNeedsDisplay() {
    needsDisplay_ = true;
    layer()->setNeedsDisplay();
}

void UIView::displayIfNeeded() {
    Ref<UIView> keep(this);
    TreeWalk walk;
    if (needsDisplay_) {
        needsDisplay_ = false;
        drawRect(bounds());
    }
    for (size_t i = 0; i < subviews_.size(); ++i) subviews_[i]->displayIfNeeded();
}

// ---- coordinates ----

Point UIView::toSuperview(const Point& p) const {
    if (!transformed_) return {p.x - boundsOrigin_.x + origin_.x, p.y - boundsOrigin_.y + origin_.y};
    const Point d = transform_.apply({p.x - boundsOrigin_.x - size_.width / 2, p.y - boundsOrigin_.y - size_.height / 2});
    const Point c = center();
    return {c.x + d.x, c.y + d.y};
}

Point UIView::fromSuperview(const Point& p) const {
    if (!transformed_) return {p.x - origin_.x + boundsOrigin_.x, p.y - origin_.y + boundsOrigin_.y};
    const Point c = center();
    const Point d = transform_.inverted().apply({p.x - c.x, p.y - c.y});
    return {d.x + boundsOrigin_.x + size_.width / 2, d.y + boundsOrigin_.y + size_.height / 2};
}

namespace {
// The point in the coordinates of the top of the view's chain (its window, or its
// topmost superview).
Point toRoot(const UIView* view, Point p, const UIView** root) {
    const UIView* v = view;
    for (; v->superview(); v = v->superview()) p = v->convertPointToView(p, v->superview());
    *root = v;
    return p;
}
}  // namespace

Point UIView::convertPointToView(const Point& point, const UIView* view) const {
    if (view == this) return point;
    if (view == superview_ && view) return toSuperview(point);
    Point p = point;
    const UIView* v = this;
    for (; v->superview_; v = v->superview_) {
        if (v == view) return p;
        p = v->toSuperview(p);
    }
    if (!view || v == view) return p;
    return view->convertPointFromView(p, nullptr);
}

Point UIView::convertPointFromView(const Point& point, const UIView* view) const {
    if (view == this) return point;
    if (view && view == superview_) return fromSuperview(point);
    Point p = point;
    if (view) {
        const UIView* root = nullptr;
        p = toRoot(view, p, &root);
    }
    // Down from the top of this view's chain.
    std::vector<const UIView*> chain;
    for (const UIView* v = this; v->superview_; v = v->superview_) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->fromSuperview(p);
    return p;
}

Rect UIView::convertRectToView(const Rect& rect, const UIView* view) const {
    const Point a = convertPointToView({rectMinX(rect), rectMinY(rect)}, view);
    const Point b = convertPointToView({rectMaxX(rect), rectMinY(rect)}, view);
    const Point c = convertPointToView({rectMinX(rect), rectMaxY(rect)}, view);
    const Point d = convertPointToView({rectMaxX(rect), rectMaxY(rect)}, view);
    const double x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const double y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

Rect UIView::convertRectFromView(const Rect& rect, const UIView* view) const {
    const Point a = convertPointFromView({rectMinX(rect), rectMinY(rect)}, view);
    const Point b = convertPointFromView({rectMaxX(rect), rectMinY(rect)}, view);
    const Point c = convertPointFromView({rectMinX(rect), rectMaxY(rect)}, view);
    const Point d = convertPointFromView({rectMaxX(rect), rectMaxY(rect)}, view);
    const double x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const double y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return makeRect(x0, y0, x1 - x0, y1 - y0);
}

// ---- touches ----

bool UIView::pointInside(const Point& point, UIEvent* event) const { return rectContainsPoint(bounds(), point); }

UIView* UIView::hitTest(const Point& point, UIEvent* event) {
    // A view fading out takes no touch, nor one an animation keeps faded out; one fading in does.
    const double opacity = layer_ ? layer_->settledOpacity() : alpha_;
    if (hidden_ || !userInteractionEnabled_ || opacity < 0.01 || !pointInside(point, event)) return nullptr;
    // Front to back; by index, as an override may change the subviews while this runs.
    TreeWalk walk;
    for (size_t i = subviews_.size(); i-- > 0;) {
        if (i >= subviews_.size()) continue;
        UIView* child = subviews_[i].get();
        if (UIView* hit = child->hitTest(child->fromSuperview(point), event)) return hit;
    }
    return this;
}

void UIView::addGestureRecognizer(UIGestureRecognizer* recognizer) {
    if (!recognizer) return;
    Ref<UIGestureRecognizer> keep(recognizer);
    if (UIView* old = recognizer->view_) old->removeGestureRecognizer(recognizer);
    recognizer->view_ = this;
    recognizers_.push_back(keep);
}

void UIView::removeGestureRecognizer(UIGestureRecognizer* recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), Ref<UIGestureRecognizer>(recognizer));
    if (it == recognizers_.end()) return;
    recognizer->view_ = nullptr;
    recognizers_.erase(it);
}

bool UIView::endEditing(bool force) {
    UIWindow* w = window();
    if (!w) return true;
    Ref<UIResponder> first = w->firstResponder();
    auto* view = dynamic_cast<UIView*>(first.get());
    if (!view || !view->isDescendantOfView(this)) return true;
    if (force) {
        w->forceResign(first.get());
        return true;
    }
    return first->resignFirstResponder();
}

UIResponder* UIView::nextResponder() const {
    if (viewController_) return viewController_;
    return superview_;
}

bool UIView::initWithCoder(NibDecoder& coder) {
    if (coder.containsValueForKey("frame")) setFrame(coder.decodeRect("frame"));
    if (coder.containsValueForKey("hidden")) setHidden(coder.decodeBool("hidden"));
    if (coder.containsValueForKey("alpha")) setAlpha(coder.decodeDouble("alpha"));
    if (coder.containsValueForKey("tag")) setTag(static_cast<long>(coder.decodeInteger("tag")));
    if (coder.containsValueForKey("backgroundColor")) setBackgroundColor(coder.decodeObjectOfClass<UIColor>("backgroundColor"));
    if (coder.containsValueForKey("contentMode")) setContentMode(static_cast<long>(coder.decodeInteger("contentMode")));
    if (coder.containsValueForKey("clipsToBounds")) setClipsToBounds(coder.decodeBool("clipsToBounds"));
    if (coder.containsValueForKey("userInteractionEnabled")) setUserInteractionEnabled(coder.decodeBool("userInteractionEnabled"));
    if (coder.containsValueForKey("autoresizingMask")) setAutoresizingMask(static_cast<unsigned>(coder.decodeInteger("autoresizingMask")));
    if (coder.containsValueForKey("autoresizesSubviews")) setAutoresizesSubviews(coder.decodeBool("autoresizesSubviews"));
    // What a picture-only control is called, to someone who cannot see it and to a script.
    if (coder.containsValueForKey("accessibilityLabel")) setAccessibilityLabel(coder.decodeString("accessibilityLabel"));
    for (const Ref<Object>& child : coder.children())
        if (auto* view = dynamic_cast<UIView*>(child.get())) addSubview(view);
    return true;
}
