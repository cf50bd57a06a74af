#include "base/platform/ui/UIGestureRecognizer.h"

#include <algorithm>
#include <cmath>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIControl.h"
#include "base/platform/ui/UIWindow.h"

DEFINE_CLASS(UIGestureRecognizer)
DEFINE_CLASS(UITapGestureRecognizer)
DEFINE_CLASS(UILongPressGestureRecognizer)
DEFINE_CLASS(UISwipeGestureRecognizer)

namespace {
double distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool finished(UIGestureRecognizer::State s) {
    return s == UIGestureRecognizer::State::Ended || s == UIGestureRecognizer::State::Cancelled ||
           s == UIGestureRecognizer::State::Failed;
}
}  // namespace

UIGestureRecognizer::~UIGestureRecognizer() = default;

void UIGestureRecognizer::addTarget(Object* target, const String& action) {
    if (!target || action.isEmpty()) return;
    targets_.push_back({WeakRef<Object>(target), action});
}

void UIGestureRecognizer::removeTarget(const Object* target, const String& action) {
    std::erase_if(targets_, [&](const Target& t) {
        return (!target || t.target.refersTo(target)) && (action.isNil() || t.action == action);
    });
}

void UIGestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled && (state_ == State::Began || state_ == State::Changed)) setState(State::Cancelled);
}

Point UIGestureRecognizer::locationInView(const UIView* view) const {
    if (touches_.empty()) return {};
    Point sum;
    for (const Ref<UITouch>& t : touches_) {
        const Point p = t->locationInView(view);
        sum.x += p.x, sum.y += p.y;
    }
    return {sum.x / static_cast<double>(touches_.size()), sum.y / static_cast<double>(touches_.size())};
}

void UIGestureRecognizer::reset() {
    state_ = State::Possible;
    touches_.clear();
}

void UIGestureRecognizer::setState(State state) {
    if (finished(state_) || state == State::Possible || (state == state_ && state != State::Changed)) return;
    const bool hadBegun = state_ == State::Began || state_ == State::Changed;
    if (!hadBegun && (state == State::Changed || state == State::Cancelled)) return;
    state_ = state;
    Ref<UIGestureRecognizer> keep(this);
    if ((state == State::Began || state == State::Ended) && cancelsTouchesInView_) takeTouchesFromViews();
    if (state != State::Failed) sendActions();
}

void UIGestureRecognizer::takeTouchesFromViews() {
    // Each view hears once, of all its touches taken.
    std::vector<std::pair<Ref<UIView>, TouchSet>> byView;
    for (const Ref<UITouch>& touch : touches_) {
        if (touch->cancelledForView_ || !touch->view_) continue;
        touch->cancelledForView_ = true;
        auto it = std::find_if(byView.begin(), byView.end(), [&](const auto& e) { return e.first == touch->view_; });
        if (it == byView.end()) byView.push_back({touch->view_, {touch}});
        else it->second.push_back(touch);
    }
    for (const auto& [view, touches] : byView) {
        UIWindow* window = touches.front()->window_;
        view->touchesCancelled(touches, window ? window->currentEvent() : nullptr);
    }
}

void UIGestureRecognizer::sendActions() {
    const std::vector<Target> targets = targets_;
    for (const Target& t : targets) {
        Ref<Object> target = t.target.lock();
        if (!target) continue;
        if (!respondsToSelector(target.get(), t.action)) {
            Unanswered::report(Unanswered::Kind::Operation, target->className(), t.action.view());
            continue;
        }
        if (t.action.hasSuffix(":")) performSelector(target.get(), t.action, {Value(this)});
        else performSelector(target.get(), t.action);
    }
}

void UIGestureRecognizer::deliverTouch(UITouch* touch, UIEvent* event) {
    if (!enabled_ || finished(state_)) return;
    Ref<UIGestureRecognizer> keep(this);
    Ref<UITouch> t(touch);
    switch (touch->phase()) {
        case UITouch::Phase::Began:
            touches_.push_back(t);
            touchesBegan({t}, event);
            break;
        case UITouch::Phase::Moved: touchesMoved({t}, event); break;
        // Lifted touches stay until the event is through, so a gesture recognized by the
        // last finger also takes the fingers that lifted with it.
        case UITouch::Phase::Ended: touchesEnded({t}, event); break;
        case UITouch::Phase::Cancelled: touchesCancelled({t}, event); break;
        case UITouch::Phase::Stationary: break;
    }
}

void UIGestureRecognizer::eventFinished() {
    std::erase_if(touches_, [](const Ref<UITouch>& t) {
        return t->phase() == UITouch::Phase::Ended || t->phase() == UITouch::Phase::Cancelled;
    });
    if (touches_.empty()) reset();
}

size_t UIGestureRecognizer::numberOfTouches() const {
    return static_cast<size_t>(std::count_if(touches_.begin(), touches_.end(), [](const Ref<UITouch>& t) {
        return t->phase() != UITouch::Phase::Ended && t->phase() != UITouch::Phase::Cancelled;
    }));
}

// ---- tap ----

void UITapGestureRecognizer::touchesBegan(const TouchSet& touches, UIEvent* event) {
    for (const Ref<UITouch>& t : touches) starts_.push_back(t->locationInView(nullptr));
    fingersSeen_ += static_cast<long>(touches.size());
    if (fingersSeen_ > touchesRequired_) setState(State::Failed);
}

void UITapGestureRecognizer::touchesMoved(const TouchSet& touches, UIEvent* event) {
    for (const Ref<UITouch>& t : touches)
        if (distance(t->locationInView(nullptr), t->previousLocationInView(nullptr)) > 0) {
            const Point now = t->locationInView(nullptr);
            const bool near = std::any_of(starts_.begin(), starts_.end(),
                                          [&](const Point& s) { return distance(s, now) <= kAllowableMovement; });
            if (!near) setState(State::Failed);
        }
}

void UITapGestureRecognizer::touchesEnded(const TouchSet& touches, UIEvent* event) {
    if (numberOfTouches() > 0) return;  // wait for the other fingers
    if (fingersSeen_ != touchesRequired_) {
        setState(State::Failed);
        return;
    }
    for (const Ref<UITouch>& t : touches)
        if (t->tapCount() < tapsRequired_) return;  // more taps may follow
    // A single tap on a control inside the view is the control's: it gets the action.
    if (tapsRequired_ == 1 && touchesRequired_ == 1) {
        auto* control = dynamic_cast<UIControl*>(touches.front()->view());
        if (control && control != view() && control->isEnabled()) {
            setState(State::Failed);
            return;
        }
    }
    setState(State::Ended);
}

void UITapGestureRecognizer::touchesCancelled(const TouchSet& touches, UIEvent* event) { setState(State::Failed); }

void UITapGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    fingersSeen_ = 0;
    starts_.clear();
}

// ---- long press ----

UILongPressGestureRecognizer::~UILongPressGestureRecognizer() { stopTimer(); }

void UILongPressGestureRecognizer::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
}

void UILongPressGestureRecognizer::touchesBegan(const TouchSet& touches, UIEvent* event) {
    if (numberOfTouches() > 1) {
        stopTimer();
        setState(State::Failed);
        return;
    }
    start_ = touches.front()->locationInView(nullptr);
    stopTimer();
    timer_ = RunLoop::main().scheduleTimer(minimumPressDuration_, 0, [weak = WeakRef<UILongPressGestureRecognizer>(this)] {
        if (Ref<UILongPressGestureRecognizer> self = weak.lock()) {
            self->timer_ = nullptr;
            if (self->state() == State::Possible && self->numberOfTouches() > 0) self->setState(State::Began);
        }
    });
}

void UILongPressGestureRecognizer::touchesMoved(const TouchSet& touches, UIEvent* event) {
    if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
        return;
    }
    if (distance(touches.front()->locationInView(nullptr), start_) > allowableMovement_) {
        stopTimer();
        setState(State::Failed);
    }
}

void UILongPressGestureRecognizer::touchesEnded(const TouchSet& touches, UIEvent* event) {
    stopTimer();
    setState(state() == State::Possible ? State::Failed : State::Ended);
}

void UILongPressGestureRecognizer::touchesCancelled(const TouchSet& touches, UIEvent* event) {
    stopTimer();
    setState(state() == State::Possible ? State::Failed : State::Cancelled);
}

void UILongPressGestureRecognizer::reset() {
    stopTimer();
    UIGestureRecognizer::reset();
}

// ---- swipe ----

void UISwipeGestureRecognizer::touchesBegan(const TouchSet& touches, UIEvent* event) {
    if (fingersSeen_ == 0 && !touches.empty()) firstDown_ = touches.front()->timestamp();
    for (const Ref<UITouch>& t : touches) starts_.push_back({t, t->locationInView(nullptr)});
    fingersSeen_ += static_cast<long>(touches.size());
    if (fingersSeen_ > touchesRequired_) setState(State::Failed);
}

unsigned long UISwipeGestureRecognizer::swipedDirection(const UITouch& touch) const {
    const auto start = std::find_if(starts_.begin(), starts_.end(), [&](const auto& s) { return s.first.get() == &touch; });
    if (start == starts_.end()) return 0;
    const Point now = touch.locationInView(nullptr);
    const double dx = now.x - start->second.x, dy = now.y - start->second.y;
    const struct {
        unsigned long direction;
        double along, sideways;
    } ways[] = {{Right, dx, dy}, {Left, -dx, dy}, {Up, -dy, dx}, {Down, dy, dx}};
    for (const auto& way : ways)
        if ((direction_ & way.direction) && way.along >= kMinimumDistance && std::abs(way.sideways) <= way.along / 2) return way.direction;
    return 0;
}

void UISwipeGestureRecognizer::touchesMoved(const TouchSet& touches, UIEvent* event) {
    if (touches.empty()) return;
    if (touches.front()->timestamp() - firstDown_ > kMaximumDuration) {
        setState(State::Failed);
        return;
    }
    if (fingersSeen_ != touchesRequired_ || numberOfTouches() != static_cast<size_t>(touchesRequired_)) return;
    // Every finger down went far enough, all the same way.
    unsigned long common = 0;
    for (const auto& [touch, start] : starts_) {
        const unsigned long way = swipedDirection(*touch);
        if (way == 0 || (common != 0 && way != common)) return;
        common = way;
    }
    setState(State::Ended);
}

void UISwipeGestureRecognizer::touchesEnded(const TouchSet& touches, UIEvent* event) { setState(State::Failed); }

void UISwipeGestureRecognizer::touchesCancelled(const TouchSet& touches, UIEvent* event) { setState(State::Failed); }

void UISwipeGestureRecognizer::reset() {
    UIGestureRecognizer::reset();
    fingersSeen_ = 0;
    firstDown_ = 0;
    starts_.clear();
}
