#include "vannic/framework/Widgets/views/View.h"

#include <cxxabi.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/views/AttributeText.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/views/TouchBehavior.h"

namespace Views {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

View::View(const Margin& margin, const Size& size, Drawing::LayerMaker layerFactory) : margin(margin), size(size) {
    if (layerFactory) {
        // The factory's object joins a scope of its own, so it is not leaked without one.
        Core::AutoreleaseScope scope;
        layer_ = layerFactory();
    }
}

View::~View() {
    removeAllSubviews();
    if (userData_ && releaseUserData_) releaseUserData_(userData_);
}

View* View::defaultInstance() {
    static View* const instance = [] {
        View* view = new View(Margin{}, Size{kFitContent, kFitContent}, Drawing::LayerFactory);
        view->retain();
        return view;
    }();
    return instance;
}

View* View::create() { return Core::create<View>(Margin{}, Size{kFitContent, kFitContent}, Drawing::LayerFactory); }

// ---- the tree ----

ptrdiff_t View::indexOf(const View* view) const {
    for (size_t i = 0; i < subviews_.size(); ++i)
        if (subviews_[i].get() == view) return static_cast<ptrdiff_t>(i);
    return -1;
}

bool View::acceptsChild(View* view) const {
    if (!view) return false;
    for (const View* v = this; v; v = v->superview_)
        if (v == view) {
            std::printf("*** Q7UI: Cannot add a view inside itself\n");
            std::fflush(stdout);
            return false;
        }
    return true;
}

void View::insertAt(View* view, Place place, View* sibling) {
    const Ref<View> keep(view);
    // A view in another list leaves it first; two lists holding it would both go wrong.
    if (View* parent = view->superview_) parent->removeSubview(view);
    const ptrdiff_t at = sibling && sibling != view ? indexOf(sibling) : -1;
    if (at < 0 && (place == Place::Above || place == Place::Below)) place = Place::End;
    size_t index = subviews_.size();
    if (place == Place::Front) index = 0;
    else if (place == Place::Above) index = static_cast<size_t>(at) + 1;
    else if (place == Place::Below) index = static_cast<size_t>(at);
    view->superview_ = this;
    subviews_.insert(subviews_.begin() + static_cast<ptrdiff_t>(index), keep);
    // Layers follow only when both sides have their own: the shared default layer never
    // joins a tree.
    Drawing::Layer* own = ownLayer();
    Drawing::Layer* child = view->ownLayer();
    if (own && child) {
        if (Drawing::Layer* old = child->superlayer()) old->removeSublayer(child);
        Drawing::Layer* siblingLayer = sibling ? sibling->ownLayer() : nullptr;
        if (place == Place::Front) own->addSublayerAtBack(child);
        else if (place == Place::End || !siblingLayer) own->addSublayer(child);
        else if (place == Place::Above) own->insertSublayerAbove(child, siblingLayer);
        else own->insertSublayerBelow(child, siblingLayer);
    }
    view->setNeedsLayout(true);
}

void View::addSubview(View* view) {
    if (acceptsChild(view)) insertAt(view, Place::End, nullptr);
}

void View::addSubviewAtBack(View* view) {
    if (acceptsChild(view)) insertAt(view, Place::Front, nullptr);
}

void View::insertSubviewAbove(View* view, View* sibling) {
    if (acceptsChild(view)) insertAt(view, Place::Above, sibling);
}

void View::insertSubviewBelow(View* view, View* sibling) {
    if (acceptsChild(view)) insertAt(view, Place::Below, sibling);
}

void View::detachAt(size_t index) {
    const Ref<View> child = std::move(subviews_[index]);
    subviews_.erase(subviews_.begin() + static_cast<ptrdiff_t>(index));
    child->superview_ = nullptr;
    if (Drawing::Layer* own = ownLayer(); own && child->ownLayer()) own->removeSublayer(child->ownLayer());
}

void View::removeSubview(View* view) {
    if (const ptrdiff_t at = view ? indexOf(view) : -1; at >= 0) detachAt(static_cast<size_t>(at));
}

void View::removeLastSubview() {
    if (!subviews_.empty()) detachAt(subviews_.size() - 1);
}

void View::removeFirstSubview() {
    if (!subviews_.empty()) detachAt(0);
}

void View::removeAllSubviews() {
    std::vector<Ref<View>> children = std::move(subviews_);
    subviews_.clear();
    for (const Ref<View>& child : children) child->superview_ = nullptr;
    if (Drawing::Layer* own = ownLayer())
        for (const Ref<View>& child : children)
            if (Drawing::Layer* layer = child->ownLayer(); layer && layer->superlayer() == own) own->removeSublayer(layer);
}

// ---- touches ----

bool View::containsPoint(const Point& point) {
    const Drawing::IntSize& s = layer()->size;
    return point.x >= 0 && point.x < s.width && point.y >= 0 && point.y < s.height;
}

View* View::dispatchEvent(Events::Event& event) { return event.dispatch(this); }

void View::handleTouch(const Events::TouchEvent& event) {
    touchPoint = event.point;
    // By index, each behaviour held while it runs: a behaviour may add another.
    for (size_t i = 0; i < behaviors_.size(); ++i) {
        const Core::attrib<TouchBehavior> behavior = behaviors_[i];
        behavior->dispatch(event);
    }
    if (event.member) (this->*event.member)(event.point, event.extra);
}

bool View::isScrollable(const Events::TouchEvent&, const Point&) { return false; }
void View::touchBegan(Point, int) {}
void View::touchMoved(Point, int) {}
void View::touchEnded(Point, int) {}
void View::touchCancelled(Point, int) {}

void View::onHitTest(Point point, int) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), &std::free);
    std::printf("%s.onHitTest %d, %d\n", name ? name.get() : typeid(*this).name(), point.x, point.y);
    std::fflush(stdout);
}

void View::addTouchBehavior(TouchBehavior* behavior) {
    if (!behavior) return;
    behavior->view = this;
    eventsEnabled = true;
    behaviors_.emplace_back(behavior);
}

// ---- layout ----

void View::layoutSubviews() { layoutManager()->layout(this); }

void View::setLayoutManager(LayoutManager* manager) { layoutManager_ = manager; }

LayoutManager* View::layoutManager() const { return layoutManager_.operator->(); }

// ---- the wrapper link ----

void View::setUserData(void* userData, UserDataRelease release, UserDataCount count) {
    userData_ = userData;
    releaseUserData_ = release;
    userDataRetainCount_ = count;
    if (userData) watchFallToOne();
}

void View::countFellToOne() const {
    // Only the wrapper holds this view and only this view holds the wrapper: both go.
    if (userData_ && releaseUserData_ && userDataRetainCount_ && userDataRetainCount_(userData_) == 1) releaseUserData_(userData_);
}

// ---- attributes ----

void View::applyAttributes(const Core::AttributeMap& attributes) {
    if (const std::string* text = find(attributes, "name")) name = *text;
    if (const std::string* text = find(attributes, "margin")) {
        margin = parseMargin(*text);
        setNeedsLayout(true);
    }
    if (const std::string* text = find(attributes, "size")) {
        size = parseSize(*text);
        setNeedsLayout(true);
        sizeChanged(size);
    }
    if (const std::string* text = find(attributes, "align")) {
        align = parseAlign(*text);
        setNeedsLayout(true);
    }
    // Layer properties go to the view's own layer only, never to the shared default one.
    Drawing::Layer* own = ownLayer();
    if (const std::string* text = find(attributes, "alpha"); text && own) own->alpha = static_cast<float>(leadingDouble(*text));
    if (const std::string* text = find(attributes, "tint"); text && own) own->tint = Drawing::parseColor(*text);
    if (const std::string* text = find(attributes, "level"); text && own) own->level = static_cast<float>(leadingDouble(*text));
    if (const std::string* text = find(attributes, "anchor"); text && own) {
        double values[2] = {};
        readList(*text, 2, [&](size_t i, size_t at) {
            size_t end = at;
            values[i] = leadingDouble(*text, at, &end);
            return end;
        });
        own->anchor = {truncated(values[0] * 100), truncated(values[1] * 100)};
    }
    if (const std::string* text = find(attributes, "userData")) tag = leadingInt(*text);
    if (const std::string* text = find(attributes, "visible"); text && own) own->visible = *text == "true";
    if (const std::string* text = find(attributes, "rotation"); text && own) {
        const double t = leadingDouble(*text) * -0.017453292519943295;
        const float c = static_cast<float>(std::cos(t)), s = static_cast<float>(std::sin(t));
        Matrix4x4 m = Drawing::identityMatrix();
        m.data[0] = c;
        m.data[1] = -s;
        m.data[4] = s;
        m.data[5] = c;
        own->transform = m;
    }
    if (const std::string* text = find(attributes, "events")) eventsEnabled = *text == "true";
}

Size parseSize(std::string_view text) {
    auto dimension = [](std::string_view part) {
        if (part == "Fill") return kFillParent;
        return leadingInt(std::string(part));
    };
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {dimension(text), 0};
    std::string_view rest = text.substr(comma + 1);
    size_t start = 0;
    while (start < rest.size() && isBlank(rest[start])) ++start;
    size_t stop = start;
    while (stop < rest.size() && !isBlank(rest[stop])) ++stop;
    return {dimension(text.substr(0, comma)), dimension(rest.substr(start, stop - start))};
}

Align parseAlign(std::string_view text) {
    const size_t bar = text.find('|');
    const std::string_view first = text.substr(0, bar);
    std::string_view second;
    if (bar != std::string_view::npos) {
        std::string_view rest = text.substr(bar + 1);
        size_t start = 0;
        while (start < rest.size() && isBlank(rest[start])) ++start;
        size_t stop = start;
        while (stop < rest.size() && !isBlank(rest[stop])) ++stop;
        second = rest.substr(start, stop - start);
    }
    Align align = 3;
    if (first == "Right") align = 4;
    else if (first == "Left") align = 1;
    else if (first == "Bottom") align = 8;
    else if (first == "Top") align = 2;
    else if (first == "Center") align = 0;
    if (second == "Left") align |= 1;
    else if (second == "Right") align |= 4;
    else if (second == "Top") align |= 2;
    else if (second == "Bottom") align |= 8;
    return align;
}

// ---- lookup ----

size_t View::descendantCount() const {
    size_t count = subviews_.size();
    for (const Ref<View>& child : subviews_) count += child->descendantCount();
    return count;
}

View* View::findSubview(std::string_view wanted, std::vector<Core::attrib<View>>* collection) {
    // A collection holds at most one slot per descendant: larger indices are not slots.
    return findSubview(wanted, collection, collection ? descendantCount() : 0);
}

View* View::findSubview(std::string_view wanted, std::vector<Core::attrib<View>>* collection, size_t limit) {
    for (size_t i = 0; i < subviews_.size(); ++i) {
        View* child = subviews_[i].get();
        if (child->name == wanted) return child;
        if (collection) {
            const std::string& n = child->name;
            const size_t bracket = n.find('[');
            if (bracket != std::string::npos && std::string_view(n).substr(0, bracket) == wanted) {
                const int index = leadingInt(n, bracket + 1);
                if (index >= 0 && static_cast<size_t>(index) <= limit) {
                    if (collection->size() <= static_cast<size_t>(index)) collection->resize(static_cast<size_t>(index) + 1);
                    (*collection)[static_cast<size_t>(index)] = child;
                }
            }
        }
        if (View* found = child->findSubview(wanted, collection, limit)) return found;
    }
    return nullptr;
}

}  // namespace Views
