#include "base/platform/ui/ViewAnimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIView.h"

int ViewAnimation::openBlocks = 0;

namespace {
class BlockTracker;
// Trackers of committed blocks whose animations still run (animations do not keep their
// delegates).
std::vector<Ref<BlockTracker>>& runningBlocks() {
    static std::vector<Ref<BlockTracker>> blocks;
    return blocks;
}

// Follows the animations of one committed block and reports their end once.
class BlockTracker : public Object, public CAAnimationDelegate {
public:
    String animationID;
    Value context;
    WeakRef<Object> delegate;
    String willStartSelector;
    String didStopSelector;
    std::function<void(bool)> completion;
    std::vector<CAAnimation*> superseded;
    int running = 0;
    bool finished = true;
    bool started = false;
    bool reported = false;

    void animationDidStart(CAAnimation*) override {
        if (started) return;
        started = true;
        Ref<Object> d = delegate.lock();
        if (d && !willStartSelector.isEmpty()) call(d.get(), willStartSelector, false);
    }
    void animationDidStop(CAAnimation* a, bool done) override {
        // One change of the block replacing another of its own is no interruption.
        auto own = std::find(superseded.begin(), superseded.end(), a);
        if (own != superseded.end()) {
            superseded.erase(own);
        } else {
            finished = finished && done;
        }
        if (--running <= 0) report();
    }
    void report() {
        if (reported) return;
        reported = true;
        Ref<Object> keep(this);
        Ref<Object> d = delegate.lock();
        if (d && !didStopSelector.isEmpty()) call(d.get(), didStopSelector, finished);
        if (completion) completion(finished);
        std::erase_if(runningBlocks(), [this](const Ref<BlockTracker>& t) { return t.get() == this; });
    }
    // Takes as many of (id, finished, context) as the selector has arguments.
    void call(Object* target, const String& selector, bool done) {
        const long arguments = std::count(selector.view().begin(), selector.view().end(), ':');
        std::vector<Value> args{Value(animationID), Value(done), context};
        args.resize(static_cast<size_t>(std::clamp(arguments, 0L, 3L)));
        performSelector(target, selector.view(), args);
    }
};

struct Block {
    double duration = 0.2;
    double delay = 0;
    long curve = UIView::AnimationCurveEaseInOut;
    double repeatCount = 0;
    bool autoreverses = false;
    bool fromCurrentState = false;
    Ref<BlockTracker> tracker = make<BlockTracker>();
};

std::vector<Block>& blocks() {
    static std::vector<Block> open;
    return open;
}

bool enabled = true;

Block* current() { return blocks().empty() ? nullptr : &blocks().back(); }

const char* curveName(long curve) {
    switch (curve) {
        case UIView::AnimationCurveEaseIn: return "easeIn";
        case UIView::AnimationCurveEaseOut: return "easeOut";
        case UIView::AnimationCurveLinear: return "linear";
        default: return "easeInEaseOut";
    }
}
}  // namespace

void AnimatedChange::begin(UIView* view, const char* keyPath) {
    Block* b = current();
    if (!b || !enabled || !view) return;
    view_ = view;
    keyPath_ = keyPath;
    CALayer* layer = view->layer();
    from_ = b->fromCurrentState ? layer->presentationValueForKeyPath(keyPath) : layer->valueForKeyPath(keyPath);
}

void AnimatedChange::end() {
    Block* b = current();
    if (!b) return;
    CALayer* layer = view_->layer();
    const Value to = layer->valueForKeyPath(keyPath_);
    if (to.isEqual(from_)) return;
    if (!(b->duration > 0) && !(b->delay > 0)) return;
    Ref<CABasicAnimation> a = CABasicAnimation::animationWithKeyPath(keyPath_);
    a->setFromValue(from_);
    a->setToValue(to);
    a->setDuration(std::max(b->duration, 1e-6));
    a->setTimingFunction(CAMediaTimingFunction::functionWithName(curveName(b->curve)));
    a->setRepeatCount(b->repeatCount);
    a->setAutoreverses(b->autoreverses);
    if (b->delay > 0) {
        a->setBeginTime(CACurrentMediaTime() + b->delay);
        a->setFillMode(CAAnimation::FillMode::Backwards);
    }
    a->setDelegate(b->tracker.get());
    // The animation it replaces reports unfinished before this one counts.
    Ref<CAAnimation> old = layer->animationForKey(keyPath_);
    if (old && old->delegate() == b->tracker) b->tracker->superseded.push_back(old.get());
    layer->addAnimation(a.get(), keyPath_);
    if (layer->animationForKey(keyPath_) == a) ++b->tracker->running;
}

void UIView::beginAnimations(const String& animationID, const Value& context) {
    Block b;
    b.tracker->animationID = animationID;
    b.tracker->context = context;
    blocks().push_back(std::move(b));
    ++ViewAnimation::openBlocks;
}

namespace {
template <class F>
void withBlock(const char* what, F&& f) {
    if (Block* b = current()) {
        f(*b);
    } else {
        LOG_DIAG("UIView: %s outside an animation block is ignored", what);
    }
}
bool usable(double v) { return std::isfinite(v) && v >= 0; }
}  // namespace

void UIView::setAnimationDuration(double s) {
    withBlock("setAnimationDuration", [&](Block& b) { b.duration = usable(s) ? s : 0; });
}
void UIView::setAnimationDelay(double s) {
    withBlock("setAnimationDelay", [&](Block& b) { b.delay = usable(s) ? s : 0; });
}
void UIView::setAnimationCurve(long curve) {
    withBlock("setAnimationCurve", [&](Block& b) { b.curve = curve; });
}
void UIView::setAnimationRepeatCount(double count) {
    withBlock("setAnimationRepeatCount", [&](Block& b) { b.repeatCount = std::isnan(count) || count < 0 ? 0 : count; });
}
void UIView::setAnimationRepeatAutoreverses(bool autoreverses) {
    withBlock("setAnimationRepeatAutoreverses", [&](Block& b) { b.autoreverses = autoreverses; });
}
void UIView::setAnimationBeginsFromCurrentState(bool fromCurrent) {
    withBlock("setAnimationBeginsFromCurrentState", [&](Block& b) { b.fromCurrentState = fromCurrent; });
}
void UIView::setAnimationDelegate(Object* delegate) {
    withBlock("setAnimationDelegate", [&](Block& b) { b.tracker->delegate = WeakRef<Object>(delegate); });
}
void UIView::setAnimationWillStartSelector(const String& selector) {
    withBlock("setAnimationWillStartSelector", [&](Block& b) { b.tracker->willStartSelector = selector; });
}
void UIView::setAnimationDidStopSelector(const String& selector) {
    withBlock("setAnimationDidStopSelector", [&](Block& b) { b.tracker->didStopSelector = selector; });
}

void UIView::commitAnimations() {
    if (blocks().empty()) {
        LOG_DIAG("UIView: commitAnimations without beginAnimations is ignored");
        return;
    }
    Ref<BlockTracker> tracker = blocks().back().tracker;
    blocks().pop_back();
    --ViewAnimation::openBlocks;
    // Nothing animates: the block still ends, on the next pass of the run loop.
    if (tracker->running == 0) {
        RunLoop::main().perform(tracker.get(), [tracker] { tracker->report(); });
    } else {
        runningBlocks().push_back(tracker);
    }
}

void UIView::animateWithDuration(double duration, double delay, unsigned long options,
                                 const std::function<void()>& animations, std::function<void(bool)> completion) {
    beginAnimations(String(), Value());
    Block& b = blocks().back();
    b.duration = usable(duration) ? duration : 0;
    b.delay = usable(delay) ? delay : 0;
    b.curve = static_cast<long>((options >> 16) & 3);
    b.fromCurrentState = options & AnimationOptionBeginFromCurrentState;
    b.autoreverses = options & AnimationOptionAutoreverse;
    if (options & AnimationOptionRepeat) b.repeatCount = INFINITY;
    b.tracker->completion = std::move(completion);
    if (animations) animations();
    commitAnimations();
}

void UIView::animateWithDuration(double duration, const std::function<void()>& animations,
                                 std::function<void(bool)> completion) {
    animateWithDuration(duration, 0, 0, animations, std::move(completion));
}

void UIView::setAnimationsEnabled(bool on) { enabled = on; }
bool UIView::areAnimationsEnabled() { return enabled; }
