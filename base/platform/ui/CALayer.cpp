#include "base/platform/ui/CALayer.h"

#include <algorithm>
#include <cmath>

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/GraphicsContextImpl.h"
#include "base/platform/ui/LayerCompositor.h"
#include "base/platform/ui/LayerState.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"

DEFINE_CLASS(CALayer)

// An animation added to a layer.
struct AnimationEntry {
    String key;
    Ref<CAAnimation> animation;
    double begin = 0;
    bool started = false;
    bool stopped = false;
    Ref<UIImage> before;  // what a transition changes from
    double end() const { return begin + animation->activeDuration(); }
};

struct CALayer::Animations {
    std::vector<AnimationEntry> list;
};

// Tells delegates of starts and stops on the run loop, and drops finished animations.
// One timer, set for the next start or end.
class AnimationClock {
public:
    // Never destroyed: layers still alive at exit (and those its own events let go) call in.
    static AnimationClock& shared() {
        static AnimationClock* clock = new AnimationClock;
        return *clock;
    }
    void watch(CALayer* layer) {
        for (const WeakRef<CALayer>& w : layers_) {
            if (w.lock().get() == layer) return;
        }
        layers_.emplace_back(layer);
    }
    void stopped(const Ref<CAAnimation>& animation, bool finished) { events_.push_back({animation, false, finished}); }
    void schedule();
    void tick();

private:
    std::vector<WeakRef<CALayer>> layers_;
    struct Event {
        Ref<CAAnimation> animation;
        bool start;
        bool finished;
    };
    std::vector<Event> events_;  // in the order they happened
    Ref<Timer> timer_;
    double timerAt_ = 0;
};

void AnimationClock::schedule() {
    const double now = CACurrentMediaTime();
    double next = INFINITY;
    if (!events_.empty()) next = now;
    for (const WeakRef<CALayer>& w : layers_) {
        Ref<CALayer> layer = w.lock();
        if (!layer || !layer->animations_) continue;
        for (const AnimationEntry& e : layer->animations_->list) {
            if (!e.started) next = std::min(next, e.begin);
            if (!e.stopped) next = std::min(next, e.end());
        }
    }
    if (timer_ && timer_->isValid() && timerAt_ == next) return;
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    if (!std::isfinite(next)) return;
    timerAt_ = next;
    timer_ = RunLoop::main().scheduleTimer(std::max(0.0, next - now), 0, [] { AnimationClock::shared().tick(); });
}

void AnimationClock::tick() {
    // The timer firing now is spent: an animation a delegate adds below, due now, needs a new one.
    timer_ = nullptr;
    const double now = CACurrentMediaTime();
    std::vector<WeakRef<CALayer>> live;
    for (const WeakRef<CALayer>& w : layers_) {
        Ref<CALayer> layer = w.lock();
        if (!layer || !layer->animations_) continue;
        auto& list = layer->animations_->list;
        for (AnimationEntry& e : list) {
            if (!e.started && now >= e.begin) {
                e.started = true;
                events_.push_back({e.animation, true, false});
            }
            if (!e.stopped && now >= e.end()) {
                e.stopped = true;
                events_.push_back({e.animation, false, true});
            }
        }
        std::erase_if(list, [](const AnimationEntry& e) { return e.stopped && e.animation->isRemovedOnCompletion(); });
        if (!list.empty()) live.push_back(w);
    }
    layers_ = std::move(live);
    // Delegates may add and remove animations: they hear of it after the books are kept.
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        Ref<Object> delegate = e.animation->delegate();
        auto* d = dynamic_cast<CAAnimationDelegate*>(delegate.get());
        if (!d) continue;
        if (e.start) {
            d->animationDidStart(e.animation.get());
        } else {
            d->animationDidStop(e.animation.get(), e.finished);
        }
    }
    schedule();
}

CALayer::CALayer() : own_(std::make_unique<LayerState>()), animations_(std::make_unique<Animations>()) {}

CALayer::~CALayer() {
    destroyLayerBacking(backing_);
    for (const Ref<CALayer>& l : sublayers_) l->superlayer_ = nullptr;
    bool any = false;
    for (const AnimationEntry& e : animations_->list) {
        if (e.stopped) continue;
        AnimationClock::shared().stopped(e.animation, false);
        any = true;
    }
    if (any) AnimationClock::shared().schedule();
}

void CALayer::setNeedsDisplay() {
    ++contentRevision_;
    displayChanged();
}

// ---- own values ----

Rect CALayer::bounds() const { return own_->bounds; }
void CALayer::setBounds(const Rect& bounds) {
    own_->bounds = bounds;
    displayChanged();
}
Point CALayer::position() const { return own_->position; }
void CALayer::setPosition(const Point& position) {
    own_->position = position;
    displayChanged();
}
Point CALayer::anchorPoint() const { return own_->anchorPoint; }
void CALayer::setAnchorPoint(const Point& anchor) {
    own_->anchorPoint = anchor;
    displayChanged();
}
AffineTransform CALayer::transform() const { return own_->transform; }
void CALayer::setTransform(const AffineTransform& transform) {
    own_->transform = transform;
    displayChanged();
}
double CALayer::opacity() const { return own_->opacity; }
void CALayer::setOpacity(double opacity) {
    if (std::isfinite(opacity)) own_->opacity = std::clamp(opacity, 0.0, 1.0);
    displayChanged();
}
bool CALayer::isHidden() const { return own_->hidden; }
void CALayer::setHidden(bool hidden) {
    own_->hidden = hidden;
    displayChanged();
}
Ref<UIColor> CALayer::backgroundColor() const { return own_->backgroundColor; }
void CALayer::setBackgroundColor(const Ref<UIColor>& color) {
    own_->backgroundColor = color;
    displayChanged();
}
bool CALayer::masksToBounds() const { return masksToBounds_; }
void CALayer::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    displayChanged();
}
Ref<UIColor> CALayer::borderColor() const { return own_->borderColor; }
void CALayer::setBorderColor(const Ref<UIColor>& color) {
    own_->borderColor = color;
    displayChanged();
}
double CALayer::borderWidth() const { return own_->borderWidth; }
void CALayer::setBorderWidth(double width) {
    own_->borderWidth = std::max(0.0, width);
    displayChanged();
}
double CALayer::cornerRadius() const { return own_->cornerRadius; }
void CALayer::setCornerRadius(double radius) {
    own_->cornerRadius = std::max(0.0, radius);
    displayChanged();
}

void CALayer::setMask(const Ref<CALayer>& mask) {
    mask_ = mask;
    displayChanged();
}
void CALayer::setContents(const Ref<UIImage>& image) {
    contents_ = image;
    displayChanged();
}
void CALayer::setContentsProvider(std::function<Ref<UIImage>()> provider) {
    contentsProvider_ = std::move(provider);
    displayChanged();
}

Rect CALayer::frame() const {
    const Rect b = bounds();
    const Point a = anchorPoint(), p = position();
    const Rect local = makeRect(-a.x * b.size.width, -a.y * b.size.height, b.size.width, b.size.height);
    const Rect r = rectApplyTransform(local, transform());
    return makeRect(r.origin.x + p.x, r.origin.y + p.y, r.size.width, r.size.height);
}

void CALayer::setFrame(const Rect& frame) {
    Rect b = bounds();
    b.size = frame.size;
    setBounds(b);
    const Point a = anchorPoint();
    setPosition({frame.origin.x + a.x * frame.size.width, frame.origin.y + a.y * frame.size.height});
}

LayerState CALayer::modelState() const {
    LayerState s = *own_;
    s.bounds = bounds();
    s.position = position();
    s.transform = transform();
    s.opacity = opacity();
    s.hidden = isHidden();
    s.backgroundColor = backgroundColor();
    return s;
}

Value CALayer::valueForKeyPath(std::string_view keyPath) const { return modelState().get(keyPath); }

void CALayer::setValueForKeyPath(const Value& value, std::string_view keyPath) {
    LayerState s = modelState();
    if (!s.set(keyPath, value)) return;
    if (s.bounds != bounds()) setBounds(s.bounds);
    if (s.position != position()) setPosition(s.position);
    if (!(s.transform == transform())) setTransform(s.transform);
    if (s.opacity != opacity()) setOpacity(s.opacity);
    if (s.hidden != isHidden()) setHidden(s.hidden);
    if (s.backgroundColor != backgroundColor()) setBackgroundColor(s.backgroundColor);
    own_->anchorPoint = s.anchorPoint;
    own_->borderColor = s.borderColor;
    own_->borderWidth = s.borderWidth;
    own_->cornerRadius = s.cornerRadius;
    own_->extra = s.extra;
    displayChanged();
}

// ---- hierarchy ----

void CALayer::addSublayer(CALayer* layer) { insertSublayerAtIndex(layer, sublayers_.size()); }

void CALayer::insertSublayerAtIndex(CALayer* layer, size_t index) {
    if (!layer || layer == this) return;
    for (CALayer* up = this; up; up = up->superlayer()) {
        if (up == layer) return;  // no cycles
    }
    Ref<CALayer> keep(layer);
    layer->removeFromSuperlayer();
    index = std::min(index, sublayers_.size());
    sublayers_.insert(sublayers_.begin() + static_cast<long>(index), keep);
    layer->superlayer_ = this;
    displayChanged();
}

void CALayer::removeFromSuperlayer() {
    CALayer* parent = superlayer_;
    if (!parent) return;
    Ref<CALayer> keep(this);
    superlayer_ = nullptr;
    std::erase_if(parent->sublayers_, [this](const Ref<CALayer>& l) { return l.get() == this; });
    displayChanged();
}

std::vector<CALayer*> CALayer::layersToRender() const {
    std::vector<CALayer*> out;
    out.reserve(sublayers_.size());
    for (const Ref<CALayer>& l : sublayers_) out.push_back(l.get());
    return out;
}

// ---- animations ----

void CALayer::addAnimation(CAAnimation* animation, const String& key) {
    if (!animation) return;
    const std::string reason = animation->invalidReason();
    if (!reason.empty()) {
        LOG_DIAG("CALayer: refused an animation for key %@: its %s is not a usable number", key,
                 reason.c_str());
        return;
    }
    static unsigned long unnamed = 0;
    String k = key.isEmpty() ? format("animation-%lu", ++unnamed) : key;
    removeAnimationForKey(k);
    displayChanged();
    AnimationEntry e;
    e.key = k;
    e.animation = Ref<CAAnimation>(animation);
    e.begin = animation->beginTime() != 0 ? animation->beginTime() : CACurrentMediaTime();
    if (dynamic_cast<CATransition*>(animation)) {
        const LayerState shown = presentationState();
        const double scale = ScreenProfile::current().scale;
        if (Ref<GraphicsContext> c = GraphicsContext::bitmap(shown.bounds.size, scale)) {
            c->translate(-shown.bounds.origin.x, -shown.bounds.origin.y);
            renderBody(*c, shown);
            e.before = c->makeImage();
        }
    }
    animations_->list.push_back(std::move(e));
    AnimationClock::shared().watch(this);
    AnimationClock::shared().schedule();
}

Ref<CAAnimation> CALayer::animationForKey(const String& key) const {
    for (const AnimationEntry& e : animations_->list) {
        if (e.key == key) return e.animation;
    }
    return nullptr;
}

std::vector<String> CALayer::animationKeys() const {
    std::vector<String> keys;
    for (const AnimationEntry& e : animations_->list) keys.push_back(e.key);
    return keys;
}

void CALayer::removeAnimationForKey(const String& key) {
    auto& list = animations_->list;
    auto it = std::find_if(list.begin(), list.end(), [&](const AnimationEntry& e) { return e.key == key; });
    if (it == list.end()) return;
    if (!it->stopped) AnimationClock::shared().stopped(it->animation, false);
    list.erase(it);
    displayChanged();
    AnimationClock::shared().schedule();
}

void CALayer::removeAllAnimations() {
    for (const AnimationEntry& e : animations_->list) {
        if (!e.stopped) AnimationClock::shared().stopped(e.animation, false);
    }
    if (!animations_->list.empty()) displayChanged();
    animations_->list.clear();
    AnimationClock::shared().schedule();
}

LayerState CALayer::presentationState() const {
    LayerState s = modelState();
    if (animations_->list.empty()) return s;
    const double now = CACurrentMediaTime();
    for (const AnimationEntry& e : animations_->list) {
        const double t = now - e.begin;
        // A finished animation that goes when done shows nothing, even before it is dropped.
        if (t >= e.animation->activeDuration() && e.animation->isRemovedOnCompletion()) continue;
        e.animation->apply(s, t);
    }
    return s;
}

Value CALayer::presentationValueForKeyPath(std::string_view keyPath) const { return presentationState().get(keyPath); }

double CALayer::settledOpacity() const {
    if (animations_->list.empty()) return opacity();
    LayerState s = modelState();
    for (const AnimationEntry& e : animations_->list) {
        const double active = e.animation->activeDuration();
        if (!std::isfinite(active)) e.animation->apply(s, CACurrentMediaTime() - e.begin);
        else if (!e.animation->isRemovedOnCompletion()) e.animation->apply(s, active);
    }
    return s.opacity;
}

// ---- drawing ----

bool CALayer::animating() const {
    const double now = CACurrentMediaTime();
    for (const AnimationEntry& e : animations_->list)
        if (now < e.end()) return true;
    return false;
}

void CALayer::renderPlaced(CALayer& layer, GraphicsContext& c) {
    // A layer faded out or hidden now may show in the next frame of its animation.
    if (layer.animating()) changesAsItDraws();
    const LayerState s = layer.presentationState();
    if (s.hidden || s.opacity <= 0) return;
    c.saveGState();
    c.translate(s.position.x, s.position.y);
    if (!s.transform.isIdentity()) c.concat(s.transform);
    c.translate(-s.anchorPoint.x * s.bounds.size.width - s.bounds.origin.x,
                -s.anchorPoint.y * s.bounds.size.height - s.bounds.origin.y);
    layer.renderInContext(c);
    c.restoreGState();
}

bool CALayer::inTransition() const {
    const double now = CACurrentMediaTime();
    for (const AnimationEntry& e : animations_->list) {
        if (!e.before) continue;
        const double t = now - e.begin;
        if (t < e.animation->activeDuration() || !e.animation->isRemovedOnCompletion()) return true;
    }
    return false;
}

void CALayer::renderInContext(GraphicsContext& c) {
    if (animating()) changesAsItDraws();
    const LayerState s = presentationState();
    if (s.hidden) return;
    // The latest transition running decides how old and new looks mix.
    const AnimationEntry* transition = nullptr;
    double p = 0;
    const double now = CACurrentMediaTime();
    for (const AnimationEntry& e : animations_->list) {
        if (!e.before) continue;
        const double t = now - e.begin;
        if (t >= e.animation->activeDuration() && e.animation->isRemovedOnCompletion()) continue;
        if (std::optional<double> at = e.animation->progressAt(t)) {
            transition = &e;
            p = *at;
        }
    }
    if (!transition) {
        renderBody(c, s);
        return;
    }
    auto* tr = static_cast<const CATransition*>(transition->animation.get());
    const Rect b = s.bounds;
    const String& sub = tr->subtype();
    // The direction the new look comes from.
    double dx = -1, dy = 0;
    if (sub == "fromLeft") dx = 1;
    if (sub == "fromTop") dx = 0, dy = 1;
    if (sub == "fromBottom") dx = 0, dy = -1;
    const double w = b.size.width, h = b.size.height;
    const String& type = tr->type();
    const bool fade = type != "push" && type != "moveIn" && type != "reveal";
    c.saveGState();
    c.clipToRect(b);
    if (fade) {
        // Old and new mix as (1 - p) old + p new, also where either is transparent.
        c.beginTransparencyLayer();
        c.setAlpha(1 - p);
        transition->before->draw(c, b);
        c.setAlpha(1);
        cairo_t* cr = c.impl().cr;
        cairo_push_group(cr);
        renderBody(c, s);
        cairo_pop_group_to_source(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, p);
        cairo_restore(cr);
        c.endTransparencyLayer();
        c.restoreGState();
        return;
    }
    // The old look moves out (push, reveal) or stays under (move in) ...
    c.saveGState();
    if (type == "push" || type == "reveal") c.translate(dx * w * p, dy * h * p);
    if (type != "moveIn" || p < 1) transition->before->draw(c, b);
    c.restoreGState();
    // ... while the new one moves in (push, move in) or shows from under it (reveal).
    c.saveGState();
    if (type == "push" || type == "moveIn") c.translate(-dx * w * (1 - p), -dy * h * (1 - p));
    if (type == "reveal") {
        // Where the old look has moved away from.
        c.clipToRect(makeRect(b.origin.x + (dx < 0 ? w * (1 - p) : 0), b.origin.y + (dy < 0 ? h * (1 - p) : 0),
                              dx == 0 ? w : w * p, dy == 0 ? h : h * p));
    }
    renderBody(c, s);
    c.restoreGState();
    c.restoreGState();
}

void CALayer::renderBody(GraphicsContext& c, const LayerState& s, bool withSublayers) {
    const Rect b = s.bounds;
    const bool fade = s.opacity < 1;
    c.saveGState();
    if (fade) {
        c.setAlpha(s.opacity);
        c.beginTransparencyLayer();
    }
    if (mask_) {
        if (Ref<GraphicsContext> m = GraphicsContext::bitmap(b.size, c.scale())) {
            m->translate(-b.origin.x, -b.origin.y);
            renderPlaced(*mask_, *m);
            c.clipToMask(b, m->makeImage().get());
        }
    }
    if (masksToBounds()) {
        c.beginPath();
        c.addRoundedRect(b, s.cornerRadius);
        c.clip();
    }
    if (s.backgroundColor && s.backgroundColor->alpha() > 0) {
        c.setFillColor(s.backgroundColor.get());
        c.beginPath();
        c.addRoundedRect(b, s.cornerRadius);
        c.fillPath();
    }
    // A provider's picture may differ at every drawing.
    if (contentsProvider_) changesAsItDraws();
    const Ref<UIImage> image = contentsProvider_ ? contentsProvider_() : contents_;
    if (image) image->draw(c, b);
    c.saveGState();
    drawInContext(c);
    c.restoreGState();
    if (withSublayers)
        for (CALayer* sub : layersToRender()) renderPlaced(*sub, c);
    if (s.borderWidth > 0 && s.borderColor) {
        const double half = s.borderWidth / 2;
        c.setStrokeColor(s.borderColor.get());
        c.setLineWidth(s.borderWidth);
        c.beginPath();
        c.addRoundedRect(rectInset(b, {half, half, half, half}), std::max(0.0, s.cornerRadius - half));
        c.strokePath();
    }
    if (fade) c.endTransparencyLayer();
    c.restoreGState();
}
