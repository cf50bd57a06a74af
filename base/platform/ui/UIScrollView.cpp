#include "base/platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/Clock.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIGestureRecognizer.h"

BEGIN_METHODS(UIScrollView)
    METHOD("setContentSize:", &UIScrollView::setContentSize)
    METHOD("setScrollEnabled:", &UIScrollView::setScrollEnabled)
    METHOD("setBounces:", &UIScrollView::setBounces)
    METHOD("setPagingEnabled:", &UIScrollView::setPagingEnabled)
    METHOD("setDecelerationRate:", &UIScrollView::setDecelerationRate)
    METHOD("setShowsHorizontalScrollIndicator:", &UIScrollView::setShowsHorizontalScrollIndicator)
    METHOD("setShowsVerticalScrollIndicator:", &UIScrollView::setShowsVerticalScrollIndicator)
    METHOD("setAlwaysBounceHorizontal:", &UIScrollView::setAlwaysBounceHorizontal)
    METHOD("setAlwaysBounceVertical:", &UIScrollView::setAlwaysBounceVertical)
END_METHODS

namespace {
// Follows a finger over the scroll view and drives its dragging.
class ScrollDragRecognizer : public UIGestureRecognizer {
public:
    explicit ScrollDragRecognizer(UIScrollView* scrollView) : scrollView_(scrollView) {}

    void touchesBegan(const TouchSet& touches, UIEvent* event) override {
        if (numberOfTouches() > 1) return;  // the first finger drags
        scrollView_->stopMotion();
        const Ref<UITouch>& t = touches.front();
        start_ = last_ = t->locationInView(nullptr);
        lastTime_ = t->timestamp();
        velocity_ = {};
    }

    void touchesMoved(const TouchSet& touches, UIEvent* event) override {
        const Ref<UITouch>& t = touches.front();
        const Point now = t->locationInView(nullptr);
        if (state() == State::Possible) {
            if (std::hypot(now.x - start_.x, now.y - start_.y) <= UIScrollView::kDragThreshold) return;
            if (!scrollView_->isScrollEnabled() ||
                (!scrollView_->canScrollHorizontally() && !scrollView_->canScrollVertically())) {
                setState(State::Failed);
                return;
            }
            UIView* touched = t->view();
            if (touched && touched != scrollView_ && scrollView_->canCancelContentTouches() &&
                !scrollView_->touchesShouldCancelInContentView(touched)) {
                setState(State::Failed);
                return;
            }
            setState(State::Began);
            scrollView_->beginDragging();
        }
        const Point delta{now.x - last_.x, now.y - last_.y};
        const double dt = t->timestamp() - lastTime_;
        if (dt > 0) velocity_ = {delta.x / dt, delta.y / dt};
        last_ = now;
        lastTime_ = t->timestamp();
        scrollView_->dragBy(delta);
        setState(State::Changed);
    }

    void touchesEnded(const TouchSet& touches, UIEvent* event) override {
        if (state() == State::Possible) {
            setState(State::Failed);
            return;
        }
        // A finger that rested before lifting throws nothing.
        const Ref<UITouch>& t = touches.front();
        if (t->timestamp() - lastTime_ > 0.1) velocity_ = {};
        setState(State::Ended);
        scrollView_->endDragging(velocity_);
    }

    void touchesCancelled(const TouchSet& touches, UIEvent* event) override {
        const bool began = state() != State::Possible;
        setState(began ? State::Cancelled : State::Failed);
        if (began) scrollView_->endDragging({});
    }

private:
    UIScrollView* scrollView_;  // the recognizer lives in the scroll view
    Point start_;
    Point last_;
    double lastTime_ = 0;
    Point velocity_;
};

double easeOut(double t) { return 1 - std::pow(1 - std::clamp(t, 0.0, 1.0), 3); }
}  // namespace

UIScrollView::UIScrollView() { setUp(); }

UIScrollView::UIScrollView(const Rect& frame) : UIView(frame) { setUp(); }

UIScrollView::~UIScrollView() {
    if (timer_) timer_->invalidate();
}

void UIScrollView::setUp() {
    // A scroll view shows only what lies inside it: content paged out stays hidden.
    setClipsToBounds(true);
    auto recognizer = Ref<ScrollDragRecognizer>::adopt(new ScrollDragRecognizer(this));
    addGestureRecognizer(recognizer.get());
}

template <class F>
void UIScrollView::tellDelegate(F call) {
    Ref<Object> object = delegate_.lock();
    if (auto* d = dynamic_cast<UIScrollViewDelegate*>(object.get())) call(*d);
}

void UIScrollView::setBounds(const Rect& bounds) {
    const Point old = contentOffset();
    UIView::setBounds(bounds);
    if (old == bounds.origin) return;
    setNeedsLayout();
    Ref<UIScrollView> keep(this);
    tellDelegate([&](UIScrollViewDelegate& d) { d.scrollViewDidScroll(*this); });
}

void UIScrollView::setContentOffset(const Point& offset) { setBounds({offset, bounds().size}); }

void UIScrollView::setContentOffset(const Point& offset, bool animated) {
    stopMotion();
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    startAnimation(offset, false);
}

void UIScrollView::setContentSize(const Size& size) {
    contentSize_ = size;
    setNeedsLayout();
}

void UIScrollView::setContentInset(const EdgeInsets& insets) {
    contentInset_ = insets;
    setNeedsLayout();
}

void UIScrollView::setDecelerationRate(double rate) {
    if (rate > 0 && rate < 1) decelerationRate_ = rate;
}

namespace {
UIScrollView::TouchesShouldCancelPolicy& cancelPolicy() {
    static UIScrollView::TouchesShouldCancelPolicy policy = nullptr;
    return policy;
}
}  // namespace

void UIScrollView::setTouchesShouldCancelPolicy(TouchesShouldCancelPolicy policy) { cancelPolicy() = policy; }

bool UIScrollView::touchesShouldCancelInContentView(UIView* view) {
    if (TouchesShouldCancelPolicy policy = cancelPolicy()) return policy(*this, view);
    return !dynamic_cast<UIControl*>(view);
}

bool UIScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ || contentInset_.left + contentSize_.width + contentInset_.right > bounds().size.width;
}

bool UIScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ || contentInset_.top + contentSize_.height + contentInset_.bottom > bounds().size.height;
}

Point UIScrollView::clampedOffset(const Point& offset) const {
    const Size s = bounds().size;
    const EdgeInsets& in = contentInset_;
    return {std::clamp(offset.x, -in.left, std::max(-in.left, contentSize_.width + in.right - s.width)),
            std::clamp(offset.y, -in.top, std::max(-in.top, contentSize_.height + in.bottom - s.height))};
}

// ---- dragging ----

void UIScrollView::beginDragging() {
    Ref<UIScrollView> keep(this);
    stopMotion();
    dragging_ = true;
    tellDelegate([&](UIScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
}

void UIScrollView::dragBy(const Point& fingerDelta) {
    const Point offset = contentOffset();
    Point next{canScrollHorizontally() ? offset.x - fingerDelta.x : offset.x,
               canScrollVertically() ? offset.y - fingerDelta.y : offset.y};
    const Point inside = clampedOffset(next);
    if (bounces_) {
        // Past an edge the content follows the finger half as far.
        if (next.x != inside.x) next.x = offset.x - fingerDelta.x / 2;
        if (next.y != inside.y) next.y = offset.y - fingerDelta.y / 2;
    } else {
        next = inside;
    }
    setContentOffset(next);
}

void UIScrollView::endDragging(const Point& fingerVelocity) {
    Ref<UIScrollView> keep(this);
    dragging_ = false;
    const Point velocity{canScrollHorizontally() ? -fingerVelocity.x : 0, canScrollVertically() ? -fingerVelocity.y : 0};
    const Point offset = contentOffset();
    Point target;
    bool animate = false;
    if (pagingEnabled_) {
        target = pageTarget(velocity);
        animate = target != offset;
    } else if (clampedOffset(offset) != offset) {
        target = clampedOffset(offset);  // back from past the edge
        animate = true;
    }
    const bool decelerate = animate || std::hypot(velocity.x, velocity.y) >= kMinimumSpeed;
    tellDelegate([&](UIScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, decelerate); });
    if (!decelerate) return;
    decelerating_ = true;
    tellDelegate([&](UIScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
    if (animate) {
        startAnimation(target, true);
        return;
    }
    motion_ = Motion::Decelerating;
    motionIsDeceleration_ = true;
    motionStart_ = Clock::current()->now();
    startOffset_ = offset;
    velocity_ = velocity;
    startTimer();
}

Point UIScrollView::pageTarget(const Point& velocity) const {
    const Size page = bounds().size;
    const Point offset = contentOffset();
    auto axis = [](double position, double v, double pageLength, double contentLength) {
        if (pageLength <= 0) return position;
        const double pages = std::max(0.0, std::ceil(contentLength / pageLength) - 1);
        const double at = position / pageLength;
        const double index = v > 0 ? std::ceil(at) : v < 0 ? std::floor(at) : std::round(at);
        return std::clamp(index, 0.0, pages) * pageLength;
    };
    return {canScrollHorizontally() ? axis(offset.x, velocity.x, page.width, contentSize_.width) : offset.x,
            canScrollVertically() ? axis(offset.y, velocity.y, page.height, contentSize_.height) : offset.y};
}

// ---- motion on the clock ----

void UIScrollView::startAnimation(const Point& target, bool asDeceleration) {
    motion_ = Motion::Animating;
    motionIsDeceleration_ = asDeceleration;
    motionStart_ = Clock::current()->now();
    startOffset_ = contentOffset();
    targetOffset_ = target;
    startTimer();
}

void UIScrollView::startTimer() {
    if (timer_) timer_->invalidate();
    timer_ = RunLoop::main().scheduleTimer(kFrameInterval, kFrameInterval, [weak = WeakRef<UIScrollView>(this)] {
        if (Ref<UIScrollView> self = weak.lock()) self->tick();
    });
}

void UIScrollView::tick() {
    const double t = Clock::current()->now() - motionStart_;
    if (motion_ == Motion::Animating) {
        const double f = easeOut(t / kAnimationDuration);
        setContentOffset({startOffset_.x + (targetOffset_.x - startOffset_.x) * f,
                          startOffset_.y + (targetOffset_.y - startOffset_.y) * f});
        if (t >= kAnimationDuration) finishMotion();
        return;
    }
    if (motion_ != Motion::Decelerating) return;
    // v(t) = v0 r^(1000 t); the offset is its integral, so the path does not depend on
    // how often the timer fires.
    const double k = 1000 * std::log(decelerationRate_);
    const double speed0 = std::hypot(velocity_.x, velocity_.y);
    const double end = std::log(kMinimumSpeed / speed0) / k;
    const double at = std::min(t, end);
    const double travelled = (std::exp(k * at) - 1) / k;
    const Point free{startOffset_.x + velocity_.x * travelled, startOffset_.y + velocity_.y * travelled};
    const Point next = clampedOffset(free);
    setContentOffset(next);
    // An edge stops the axis that reached it.
    const bool stoppedX = velocity_.x == 0 || next.x != free.x;
    const bool stoppedY = velocity_.y == 0 || next.y != free.y;
    if (t >= end || (stoppedX && stoppedY)) finishMotion();
}

void UIScrollView::finishMotion() {
    Ref<UIScrollView> keep(this);
    const bool wasDeceleration = motionIsDeceleration_;
    stopMotion();
    if (wasDeceleration) tellDelegate([&](UIScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
    else tellDelegate([&](UIScrollViewDelegate& d) { d.scrollViewDidEndScrollingAnimation(*this); });
}

void UIScrollView::stopMotion() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    motion_ = Motion::None;
    decelerating_ = false;
}

bool UIScrollView::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("contentSize")) setContentSize(coder.decodeSize("contentSize"));
    if (coder.containsValueForKey("contentInset")) setContentInset(coder.decodeInsets("contentInset"));
    if (coder.containsValueForKey("contentOffset")) setContentOffset(coder.decodePoint("contentOffset"));
    if (coder.containsValueForKey("scrollEnabled")) setScrollEnabled(coder.decodeBool("scrollEnabled"));
    if (coder.containsValueForKey("bounces")) setBounces(coder.decodeBool("bounces"));
    if (coder.containsValueForKey("pagingEnabled")) setPagingEnabled(coder.decodeBool("pagingEnabled"));
    if (coder.containsValueForKey("showsHorizontalScrollIndicator"))
        setShowsHorizontalScrollIndicator(coder.decodeBool("showsHorizontalScrollIndicator"));
    if (coder.containsValueForKey("showsVerticalScrollIndicator"))
        setShowsVerticalScrollIndicator(coder.decodeBool("showsVerticalScrollIndicator"));
    if (coder.containsValueForKey("alwaysBounceHorizontal")) setAlwaysBounceHorizontal(coder.decodeBool("alwaysBounceHorizontal"));
    if (coder.containsValueForKey("alwaysBounceVertical")) setAlwaysBounceVertical(coder.decodeBool("alwaysBounceVertical"));
    return true;
}
