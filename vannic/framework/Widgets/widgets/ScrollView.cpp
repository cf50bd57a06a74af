#include "vannic/framework/Widgets/widgets/ScrollView.h"

#include <cmath>

#include "vannic/framework/Widgets/views/LayoutManager.h"

namespace Widgets {

namespace {

// Fixed integration step and its half, single precision like the rest of the spring.
constexpr float kStep = 0.01f;
constexpr float kHalfStep = 0.005f;
constexpr float kSixth = 0.16666667f;
// Per-tick decay of free motion, and the speed under which it stops.
constexpr float kFriction = 0.9f;
constexpr float kRestSpeed = 1.0f;

struct SpringState {
    float x, w;
};

int towardZero(float value) { return static_cast<int>(value); }

// Beyond an edge the content rests there; inside, momentum decays. Answers whether the axis
// is still moving.
bool updateAxis(float& p, float& v, ScrollSpring& spring, float start, int limit) {
    if (p > 0 && spring.direction >= 0) {
        spring.start(start, v, 0);
        spring.direction = -1;
    } else if (p < static_cast<float>(limit) && spring.direction <= 0) {
        spring.start(start, v, static_cast<float>(limit));
        spring.direction = 1;
    }
    if (spring.direction != 0) {
        spring.step(1.0);
        v = spring.velocity;
        p = spring.position;
        if (!spring.isSettled()) return true;
        p = spring.direction < 0 ? 0.0f : static_cast<float>(limit);
        v = 0;
        spring.reset();
        return false;
    }
    v *= kFriction;
    if (std::fabs(v) > kRestSpeed) return true;
    v = 0;
    spring.reset();
    return false;
}

}  // namespace

// ---- spring ----

void ScrollSpring::start(float from, float startVelocity, float restTarget) {
    target = restTarget;
    position = previousPosition = earlierPosition = from;
    velocity = startVelocity;
}

void ScrollSpring::step(double dt) {
    const float k = stiffness, c = damping, m = mass;
    const auto accel = [k, c, m](float x, float w) { return -(k / m) * x - (c / m) * w; };
    SpringState current{target - position, -velocity};
    SpringState previous = current;
    accumulator += static_cast<float>(dt);
    while (accumulator >= kStep) {
        const float x = current.x, w = current.w;
        const float a1 = accel(x, w);
        const float x2 = x + w * kHalfStep, w2 = w + a1 * kHalfStep;
        const float a2 = accel(x2, w2);
        const float x3 = x + w2 * kHalfStep, w3 = w + a2 * kHalfStep;
        const float a3 = accel(x3, w3);
        const float x4 = x + w3 * kStep, w4 = w + a3 * kStep;
        const float a4 = accel(x4, w4);
        previous = current;
        current.x = x + (w + 2 * (w2 + w3) + w4) * kSixth * kStep;
        current.w = w + (a1 + 2 * (a2 + a3) + a4) * kSixth * kStep;
        accumulator -= kStep;
    }
    const float alpha = accumulator / kStep;
    const float x = current.x * alpha + previous.x * (1 - alpha);
    const float w = current.w * alpha + previous.w * (1 - alpha);
    earlierPosition = previousPosition;
    previousPosition = position;
    position = target - x;
    velocity = -w;
}

bool ScrollSpring::isSettled() const {
    if (direction == 0) return true;
    if (direction > 0 && previousPosition < target && target < position) return true;
    if (direction < 0 && position < target && target < previousPosition) return true;
    return std::fabs(target - previousPosition) < tolerance && std::fabs(earlierPosition - previousPosition) < tolerance;
}

void ScrollSpring::reset() {
    previousPosition = earlierPosition = position = target = velocity = accumulator = 0;
    direction = 0;
}

// ---- scroll view ----

ScrollView::ScrollView(const Views::Margin& margin, const Views::Size& size) : View(margin, size, Drawing::LayerFactory) {
    Core::AutoreleaseScope scope;
    contentView = Views::View::create();
    View::addSubview(contentView.get());
    contentView->size = {Views::kFitContent, Views::kFitContent};
    contentView->setNeedsLayout(true);
    contentView->sizeChanged(contentView->size);
    eventsEnabled = true;
    if (Drawing::Layer* own = ownLayer()) own->clipsToBounds = true;
    physicsAction = Core::create<Core::MethodAction<ScrollView, Core::Timer*>>(this, &ScrollView::physicsTick);
}

ScrollView::~ScrollView() {
    View::removeSubview(contentView.get());
    Core::Timer::stopAll(physicsAction.get());
}

void ScrollView::addSubview(View* view) { contentView->addSubview(view); }
void ScrollView::addSubviewAtBack(View* view) { contentView->addSubviewAtBack(view); }
void ScrollView::insertSubviewAbove(View* view, View* sibling) { contentView->insertSubviewAbove(view, sibling); }
void ScrollView::insertSubviewBelow(View* view, View* sibling) { contentView->insertSubviewBelow(view, sibling); }
void ScrollView::removeSubview(View* view) { contentView->removeSubview(view); }
void ScrollView::removeLastSubview() { contentView->removeLastSubview(); }
void ScrollView::removeFirstSubview() { contentView->removeFirstSubview(); }
void ScrollView::removeAllSubviews() { contentView->removeAllSubviews(); }

bool ScrollView::isScrollable(const Events::TouchEvent&, const Views::Point&) { return true; }

void ScrollView::setNeedsLayout(bool needsLayout) {
    if (needsLayout && contentView)
        for (const Ref<View>& child : contentView->subviews()) child->setNeedsLayout(true);
    View::setNeedsLayout(needsLayout);
}

void ScrollView::setContentLayoutManager(Views::LayoutManager* manager) { contentView->setLayoutManager(manager); }
Views::LayoutManager* ScrollView::contentLayoutManager() const { return contentView->layoutManager(); }

int ScrollView::limitX() const {
    const int limit = layer()->size.width - contentView->layer()->size.width;
    return limit < 0 ? limit : 0;
}

int ScrollView::limitY() const {
    const int limit = layer()->size.height - contentView->layer()->size.height;
    return limit < 0 ? limit : 0;
}

void ScrollView::sendToTouchedView(Events::TouchEvent::Phase phase, Views::Point point, int extra) {
    if (!touchedView.get()) return;
    const Ref<View> target(touchedView.get());
    // Into the touched view's own coordinates, through the content position; a cancel
    // carries no point.
    if (phase != &View::touchCancelled)
        for (const View* v = target.get(); v && v != this; v = v->superview()) {
        point.x -= v->layer()->position.x;
        point.y -= v->layer()->position.y;
    }
    target->handleTouch(Events::TouchEvent(phase, point, extra));
}

void ScrollView::handleTouch(const Events::TouchEvent& event) {
    const Ref<View> keep(this);
    if (event.member == &View::touchBegan) {
        dragging = false;
        touchStart = event.point;
        Events::TouchEvent probe(&View::onHitTest, event.point, event.extra);
        View* hit = View::dispatchEvent(probe);
        touchedView = hit == this ? nullptr : hit;
        sendToTouchedView(&View::touchBegan, event.point, 0);
        View::handleTouch(event);
    } else if (event.member == &View::touchMoved) {
        if (dragging) {
            View::handleTouch(event);
            return;
        }
        const float slop = 3 * Views::scalingFactor();
        const float dx = static_cast<float>(event.point.x - touchStart.x);
        const float dy = static_cast<float>(event.point.y - touchStart.y);
        if (std::fabs(dx) <= slop && std::fabs(dy) <= slop) return;
        dragging = true;
        sendToTouchedView(&View::touchCancelled, {0, 0}, event.extra);
        // The cancelled view may have started a new touch of its own.
        if (dragging) View::handleTouch(event);
    } else if (event.member == &View::touchEnded) {
        if (!dragging) sendToTouchedView(&View::touchEnded, event.point, event.extra);
        View::handleTouch(event);
    }
    // A cancel or a hit test is dropped: no momentum starts from a cancelled touch.
}

void ScrollView::touchBegan(Views::Point point, int extra) {
    View::touchBegan(point, extra);
    const Drawing::IntPoint content = contentView->layer()->position;
    dragOrigin = {point.x - content.x, point.y - content.y};
    lastPoint = point;
    velocityX = velocityY = 0;
    springX.reset();
    springY.reset();
    Core::Timer::stopAll(physicsAction.get());
}

void ScrollView::touchMoved(Views::Point point, int) {
    const Drawing::IntPoint content = contentView->layer()->position;
    float px = static_cast<float>(content.x), py = static_cast<float>(content.y);
    const auto drag = [](int at, int last, int origin, int limit, float& p, float& v) {
        v = static_cast<float>(at - last);
        p = static_cast<float>(at - origin);
        if (p > 0) {
            p *= 0.5f;
            v = 0;
        } else if (p < static_cast<float>(limit)) {
            p += (static_cast<float>(limit) - p) * 0.5f;
            v = 0;
        }
    };
    if (canScrollHorizontally) drag(point.x, lastPoint.x, dragOrigin.x, limitX(), px, velocityX);
    if (canScrollVertically) drag(point.y, lastPoint.y, dragOrigin.y, limitY(), py, velocityY);
    moveContent(px, py);
    lastPoint = point;
}

void ScrollView::touchEnded(Views::Point point, int extra) {
    Core::Timer::start(physicsAction.get());
    View::touchEnded(point, extra);
}

void ScrollView::physicsTick(Core::Timer*) {
    const Ref<View> keep(this);
    const Drawing::IntPoint c = contentView->layer()->position;
    float vx = velocityX, vy = velocityY;
    float x = static_cast<float>(c.x) + vx;
    const bool movingX = updateAxis(x, vx, springX, static_cast<float>(c.x), limitX());
    float y = static_cast<float>(c.y) + vy;
    const bool movingY = updateAxis(y, vy, springY, static_cast<float>(c.y), limitY());
    velocityX = vx;
    velocityY = vy;
    if (!movingX && !movingY && vx == 0 && vy == 0) Core::Timer::stopAll(physicsAction.get());
    moveContent(x, y);
}

void ScrollView::moveContent(float x, float y) {
    if (Drawing::Layer* content = contentView->ownLayer()) {
        content->position = {towardZero(x), towardZero(y)};
        content->dirty = true;
    }
    if (Core::Action<void, void*>* action = adapter.get() ? adapter->scrolledAction.get() : nullptr) action->invoke(nullptr);
}

}  // namespace Widgets
