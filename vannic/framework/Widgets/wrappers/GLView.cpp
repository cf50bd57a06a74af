#include "vannic/framework/Widgets/wrappers/GLView.h"

#include <cmath>

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/wrappers/GLButton.h"

DEFINE_CLASS(GLView)

namespace {

void releaseWrapper(void* wrapper) { static_cast<GLView*>(wrapper)->release(); }
unsigned wrapperCount(void* wrapper) { return static_cast<GLView*>(wrapper)->retainCount(); }

Value wrapperOrNull(Views::View* view) {
    Ref<GLView> wrapper = GLView::viewWithHandle(view);
    return wrapper ? Value(wrapper) : Value::null();
}

int truncatedToInt(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

}  // namespace

GLView::GLView() { watchFallToOne(); }

GLView::~GLView() = default;

GLView* GLView::init() {
    if (handle_) return this;
    Core::AutoreleaseScope scope;
    setupHandle(createHandleView());
    return this;
}

GLView* GLView::initWithMargin(const Views::Margin& margin) {
    init();
    setLayoutMargin(margin);
    return this;
}

GLView* GLView::initWithSize(const Size& size) {
    init();
    setLayoutSize(size);
    return this;
}

GLView* GLView::initWithMargin(const Views::Margin& margin, const Size& size) {
    init();
    setLayoutMargin(margin);
    setLayoutSize(size);
    return this;
}

GLView* GLView::initWithHandle(Views::View* view) {
    setupHandle(view);
    return init();
}

Views::View* GLView::createHandleView() { return Views::View::create(); }

void GLView::setupHandle(Views::View* view) {
    if (!view || handle_) return;
    handle_ = view;
    void* previous = view->userData();
    // This wrapper is taken before the previous one is let go, which may free it.
    retain();
    view->setUserData(this, &releaseWrapper, &wrapperCount);
    if (previous && previous != this) releaseWrapper(previous);
}

void GLView::countFellToOne() const {
    // Only the view holds this wrapper and only this wrapper holds the view: both go. The
    // view's destruction gives back its reference on this wrapper.
    Views::View* view = handle_.get();
    if (view && view->userData() == this && view->retainCount() == 1) view->release();
}

Ref<GLView> GLView::viewWithHandle(Views::View* view) {
    if (!view) return {};
    if (void* wrapper = view->userData()) return Ref<GLView>(static_cast<GLView*>(wrapper));
    const ClassInfo* cls = view->className.empty() ? nullptr : ClassRegistry::classNamed(view->className);
    if (!cls || !cls->isSubclassOf(staticClassInfo())) return {};
    Ref<GLView> wrapper = cast<GLView>(cls->createInstance());
    if (wrapper) wrapper->initWithHandle(view);
    return wrapper;
}

String GLView::description() const {
    return format("%s, Frame:%s, enabled:%d, hidden:%d", Object::description().c_str(), stringFromRect(frame()).c_str(),
                  isEnabled() ? 1 : 0, isHidden() ? 1 : 0);
}

// ---- tree ----

void GLView::addSubview(GLView* view) {
    if (view) handle_->addSubview(view->handle());
}

void GLView::addSubview(GLView* view, Views::Align alignment) {
    if (!view) return;
    view->setLayoutAlignment(alignment);
    addSubview(view);
}

void GLView::insertSubviewAboveSubview(GLView* view, GLView* sibling) {
    if (view) handle_->insertSubviewAbove(view->handle(), sibling ? sibling->handle() : nullptr);
}

void GLView::insertSubviewBelowSubview(GLView* view, GLView* sibling) {
    if (view) handle_->insertSubviewBelow(view->handle(), sibling ? sibling->handle() : nullptr);
}

void GLView::bringSubviewToFront(GLView* view) {
    if (!view) return;
    const Ref<GLView> keep(view);
    handle_->removeSubview(view->handle());
    handle_->addSubview(view->handle());
}

void GLView::removeFromSuperview() {
    if (Views::View* parent = handle_->superview()) parent->removeSubview(handle_.get());
}

void GLView::removeAllSubviews() { handle_->removeAllSubviews(); }

void GLView::replaceContentWithView(GLView* view, Views::Align alignment) {
    const Ref<GLView> keep(view);
    removeAllSubviews();
    addSubview(view, alignment);
}

Ref<GLView> GLView::superview() const { return viewWithHandle(handle_->superview()); }

Ref<Array> GLView::subviews() const {
    Ref<Array> wrappers = Array::mutableArray(handle_->subviews().size());
    for (const Ref<Views::View>& view : handle_->subviews()) wrappers->addObject(wrapperOrNull(view.get()));
    return wrappers;
}

// ---- lookup ----

Ref<GLView> GLView::viewWithName(std::string_view name) const { return viewWithName(name, staticClassInfo()); }

Ref<GLView> GLView::viewWithName(std::string_view name, const ClassInfo& cls) const {
    Core::AutoreleaseScope scope;
    Ref<GLView> wrapper = viewWithHandle(handle_->findSubview(name));
    return wrapper && wrapper->isKindOfClass(cls) ? wrapper : nullptr;
}

Ref<Array> GLView::viewsWithCollectionName(std::string_view name) const {
    std::vector<Core::attrib<Views::View>> collection;
    handle_->findSubview(name, &collection);
    Ref<Array> wrappers = Array::mutableArray(collection.size());
    for (const Core::attrib<Views::View>& view : collection) wrappers->addObject(wrapperOrNull(view.get()));
    return wrappers;
}

void GLView::initializeOutletsInTarget(Object* target, GLView* view) {
    if (view) initializeOutletsInTarget(target, view->handle());
}

void GLView::initializeOutletsInTarget(Object* target, Views::View* view) {
    if (!target || !view) return;
    for (size_t i = 0; i < view->subviews().size(); ++i) {
        Views::View* child = view->subviews()[i].get();
        initializeOutletsInTarget(target, child);
        if (child->name.empty() || !target->classInfo().fieldNamed(child->name)) continue;
        setValueForKey(*target, wrapperOrNull(child), child->name);
    }
}

void GLView::initializeOutlets() { initializeOutletsInTarget(this, this); }

// ---- geometry ----
// Setters write to the view's own layer only: a view without one shares the default layer.

void GLView::setFrame(const Rect& frame) {
    Drawing::Layer* l = handle_->ownLayer();
    if (!l) return;
    l->position = {truncatedToInt(frame.origin.x), truncatedToInt(frame.origin.y)};
    l->size = {truncatedToInt(frame.size.width), truncatedToInt(frame.size.height)};
    l->dirty = true;
}

Rect GLView::frame() const {
    const Drawing::Layer* l = layer();
    return makeRect(l->position.x, l->position.y, l->size.width, l->size.height);
}

void GLView::setCenter(const Point& center) {
    Drawing::Layer* l = handle_->ownLayer();
    if (!l) return;
    l->position = {truncatedToInt(center.x - l->size.width / 2), truncatedToInt(center.y - l->size.height / 2)};
    l->dirty = true;
}

Point GLView::center() const {
    const Drawing::Layer* l = layer();
    return {double(l->position.x + l->size.width / 2), double(l->position.y + l->size.height / 2)};
}

Point GLView::absoluteOrigin() const {
    Point sum;
    for (const Views::View* v = handle_.get(); v; v = v->superview()) {
        sum.x += v->layer()->position.x;
        sum.y += v->layer()->position.y;
    }
    return sum;
}

Point GLView::absoluteCenter() const {
    const Point origin = absoluteOrigin();
    const Point c = center();
    return {origin.x + c.x, origin.y + c.y};
}

void GLView::setAlpha(float alpha) {
    if (Drawing::Layer* l = handle_->ownLayer()) l->alpha = alpha;
}
float GLView::alpha() const { return layer()->alpha; }
void GLView::setHidden(bool hidden) {
    if (Drawing::Layer* l = handle_->ownLayer()) l->visible = !hidden;
}
bool GLView::isHidden() const { return !layer()->visible; }
void GLView::setLevel(float level) {
    if (Drawing::Layer* l = handle_->ownLayer()) l->level = level;
}
float GLView::level() const { return layer()->level; }
void GLView::removeAllAnimations() {
    if (Drawing::Layer* l = handle_->ownLayer()) l->removeAllAnimations();
}

// ---- layout parameters ----

void GLView::setLayoutMargin(const Views::Margin& margin) {
    handle_->margin = margin;
    handle_->setNeedsLayout(true);
}

void GLView::setLayoutSize(const Size& size) {
    handle_->size = {truncatedToInt(size.width), truncatedToInt(size.height)};
    handle_->setNeedsLayout(true);
    handle_->sizeChanged(handle_->size);
}

Size GLView::layoutSize() const { return {double(handle_->size.width), double(handle_->size.height)}; }

void GLView::setLayoutAlignment(Views::Align alignment) {
    handle_->align = alignment;
    handle_->setNeedsLayout(true);
}

// ---- touch ----

void GLView::setEnabled(bool enabled) {
    if (enabled == handle_->enabled) return;
    handle_->setEnabled(enabled);
    handle_->enabled = enabled;
}

Ref<GLView> GLView::hitTest(const Point& point, UIEvent*) const {
    Events::TouchEvent event(&Views::View::onHitTest, {truncatedToInt(point.x), truncatedToInt(point.y)});
    Core::AutoreleaseScope scope;
    return viewWithHandle(handle_->dispatchEvent(event));
}

// ---- button actions by name ----

void GLView::setClickedTarget(Object* target, const std::string& action, std::string_view buttonName) {
    if (Ref<GLButton> button = cast<GLButton>(viewWithName(buttonName, GLButton::staticClassInfo())))
        button->setClickedTarget(target, action);
}

void GLView::setClickedAction(const std::string& action, std::string_view buttonName) { setClickedTarget(this, action, buttonName); }

void GLView::setTouchedTarget(Object* target, const std::string& action, std::string_view buttonName) {
    if (Ref<GLButton> button = cast<GLButton>(viewWithName(buttonName, GLButton::staticClassInfo())))
        button->setTouchTarget(target, action);
}

void GLView::setTouchedAction(const std::string& action, std::string_view buttonName) { setTouchedTarget(this, action, buttonName); }

void GLView::setRepeatingTarget(Object* target, const std::string& action, std::string_view buttonName) {
    if (Ref<GLButton> button = cast<GLButton>(viewWithName(buttonName, GLButton::staticClassInfo())))
        button->setRepeatingTarget(target, action);
}

void GLView::setRepeatingAction(const std::string& action, std::string_view buttonName) { setRepeatingTarget(this, action, buttonName); }
