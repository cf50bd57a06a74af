#include "vannic/framework/Animation/AnimUtils.h"

#include <cmath>
#include <numbers>

#include "base/PAL/ConfigManager.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Animation/AnimatedText.h"

DEFINE_CLASS(AnimationDelegate)
// The key-frame-file operations are found by name through the base's table.
DEFINE_CLASS(AnimUtils)

namespace {
Ref<CAMediaTimingFunction> named(const char* name) { return CAMediaTimingFunction::functionWithName(name); }

Value number(double v) { return Value(v); }

// The platform does not keep an animation's delegate; this animation does.
class DelegateKeepingAnimation : public CABasicAnimation {
public:
    void keepDelegate(const Ref<AnimationDelegate>& delegate) {
        kept_ = delegate;
        setDelegate(delegate.get());
    }

private:
    Ref<AnimationDelegate> kept_;
};

Ref<CAKeyframeAnimation> keyframes(const String& keyPath, std::vector<Value> values, double duration) {
    Ref<CAKeyframeAnimation> a = CAKeyframeAnimation::animationWithKeyPath(keyPath);
    a->setValues(std::move(values));
    a->setDuration(duration);
    return a;
}

// Scale key frames that begin after a delay and stay on the layer.
void scalePop(UIView* view, const char* key, std::vector<double> scales, std::vector<const char*> timings,
              double duration, double delay, CAAnimation::FillMode fill) {
    if (!view) return;
    Ref<CAKeyframeAnimation> a = keyframes("transform.scale", std::vector<Value>(scales.begin(), scales.end()), duration);
    std::vector<Ref<CAMediaTimingFunction>> functions;
    for (const char* t : timings) functions.push_back(named(t));
    a->setTimingFunctions(std::move(functions));
    a->setBeginTime(CACurrentMediaTime() + delay);
    a->setRemovedOnCompletion(false);
    a->setFillMode(fill);
    view->layer()->addAnimation(a.get(), key);
}

// From the layer's current value, for ever, there and back in 0.5 s.
void tapAnimation(CALayer* layer, const char* keyPath, double to, const char* key) {
    Ref<CABasicAnimation> a = CABasicAnimation::animationWithKeyPath(keyPath);
    a->setToValue(number(to));
    a->setDuration(0.5);
    a->setRepeatCount(INFINITY);
    a->setAutoreverses(true);
    layer->addAnimation(a.get(), key);
}

void tap(UIView* view, const Point& p, double dx) {
    if (!view) return;
    const Rect frame = view->frame();
    view->setCenter({p.x - frame.size.width / 2, p.y + frame.size.height / 3});
    const double s = ConfigManager::instance().C_SCALING_FACTOR();
    CALayer* layer = view->layer();
    tapAnimation(layer, "transform.scale", 0.8, "scaleAnimation");
    tapAnimation(layer, "transform.translation.x", dx * s, "positionAnimation");
    tapAnimation(layer, "transform.translation.y", -10 * s, "positionYAnimation");
}

// Scale applied first, then t: the frames squash the view in its own axes.
AffineTransform scaled(const AffineTransform& t, double sx, double sy) { return AffineTransform::makeScale(sx, sy).concat(t); }
}  // namespace

// ---- AnimationDelegate ----

AnimationDelegate::AnimationDelegate(Object* target, const String& selector, const Value& argument)
    : target_(target), selector_(selector), argument_(argument) {}

Ref<AnimationDelegate> AnimationDelegate::delegateWithTarget(Object* target, const String& selector, const Value& argument) {
    return make<AnimationDelegate>(target, selector, argument);
}

void AnimationDelegate::animationDidStop(CAAnimation*, bool) {
    if (Ref<Object> target = target_.lock()) performSelector(target.get(), selector_.view(), {argument_});
}

// ---- building blocks ----

Ref<CABasicAnimation> AnimUtils::animWithKeyPath(const String& keyPath, double from, double to, double duration) {
    Ref<CABasicAnimation> a = CABasicAnimation::animationWithKeyPath(keyPath);
    a->setFromValue(number(from));
    a->setToValue(number(to));
    a->setDuration(duration);
    return a;
}

Ref<CABasicAnimation> AnimUtils::animWithKeyPath(const String& keyPath, double from, double to, double duration,
                                                 double repeatCount) {
    Ref<CABasicAnimation> a = animWithKeyPath(keyPath, from, to, duration);
    a->setRepeatCount(repeatCount);
    return a;
}

// ---- effects ----

void AnimUtils::pulse(UIView* view) { pulse(view, 1.0, 1.25, 1.0); }
void AnimUtils::pulse(UIView* view, double from, double to, double duration) { pulse(view, from, to, duration, 2147483647L); }
void AnimUtils::singlePulse(UIView* view) { singlePulse(view, 1.0, 1.25, 1.0); }
void AnimUtils::singlePulse(UIView* view, double from, double to, double duration) { pulse(view, from, to, duration, 1L); }

void AnimUtils::pulse(UIView* view, double from, double to, double duration, long repeatCount) {
    if (!view) return;
    Ref<CABasicAnimation> a = animWithKeyPath("transform.scale", from, to, duration, static_cast<double>(repeatCount));
    a->setAutoreverses(true);
    a->setTimingFunction(named("easeInEaseOut"));
    view->layer()->addAnimation(a.get(), "pulse");
}

void AnimUtils::glow(UIView* view) {
    if (!view) return;
    Ref<CABasicAnimation> a = animWithKeyPath("opacity", 0.5, 1.0, 0.5, INFINITY);
    a->setAutoreverses(true);
    a->setTimingFunction(named("easeInEaseOut"));
    view->layer()->addAnimation(a.get(), "glow");
}

void AnimUtils::spin(UIView* view) {
    if (!view) return;
    Ref<CABasicAnimation> a = animWithKeyPath("transform.rotation", 0, std::numbers::pi, 10, INFINITY);
    view->layer()->addAnimation(a.get(), "spin");
}

void AnimUtils::scalePopIn(UIView* view, double duration, double delay) {
    scalePop(view, "scalePopIn", {0, 0.4, 0.8, 1.1, 1.0}, {"easeOut", "linear", "linear", "easeInEaseOut", "easeIn"}, duration,
             delay, CAAnimation::FillMode::Backwards);
}

void AnimUtils::scalePopOut(UIView* view, double duration, double delay) {
    scalePop(view, "scalePopOut", {1.0, 1.1, 0.8, 0.4, 0}, {"easeIn", "easeInEaseOut", "linear", "linear", "easeOut"}, duration,
             delay, CAAnimation::FillMode::Forwards);
}

void AnimUtils::fadeIn(UIView* view, double delay) {
    if (!view) return;
    Ref<CABasicAnimation> a = animWithKeyPath("opacity", 0, 1, 0.2);
    a->setBeginTime(CACurrentMediaTime() + delay);
    a->setFillMode(CAAnimation::FillMode::Backwards);
    view->layer()->addAnimation(a.get(), "fadein");
}

void AnimUtils::fadeIn(UIView* view, double from, double to, double duration, double delay) {
    if (!view) return;
    Ref<CABasicAnimation> a = animWithKeyPath("opacity", from, to, duration);
    a->setBeginTime(CACurrentMediaTime() + delay);
    view->layer()->addAnimation(a.get(), "fadein");
}

void AnimUtils::scaleIn(UIView* view) {
    if (!view) return;
    Ref<CABasicAnimation> a = animWithKeyPath("transform.scale", 0.25, 1.0, 0.1);
    a->setTimingFunction(named("easeIn"));
    a->setFillMode(CAAnimation::FillMode::Forwards);
    view->layer()->addAnimation(a.get(), "scalein");
}

void AnimUtils::spinIn(UIView* view) {
    if (!view) return;
    Ref<CABasicAnimation> a = animWithKeyPath("transform.rotation", 0, 2 * std::numbers::pi, 0.2);
    a->setFillMode(CAAnimation::FillMode::Forwards);
    view->layer()->addAnimation(a.get(), "spinin");
}

void AnimUtils::slideIn(UIView* view, double delay) {
    if (!view) return;
    const Rect frame = view->frame();
    Ref<CABasicAnimation> a = animWithKeyPath("transform.translation.x", -frame.size.width, frame.origin.x, 0.2);
    a->setTimingFunction(named("easeOut"));
    a->setBeginTime(CACurrentMediaTime() + delay);
    view->layer()->addAnimation(a.get(), "slide-in");
}

void AnimUtils::fadeOut(UIView* view, Object* target, const String& selector, const Value& argument) {
    if (!view) return;
    CALayer* layer = view->layer();
    layer->setOpacity(0);
    auto a = make<DelegateKeepingAnimation>();
    a->setKeyPath("opacity");
    a->setFromValue(number(1));
    a->setToValue(number(0));
    a->setDuration(0.2);
    a->setFillMode(CAAnimation::FillMode::Backwards);
    a->keepDelegate(AnimationDelegate::delegateWithTarget(target, selector, argument));
    layer->addAnimation(a.get(), "fadeout");
}

void AnimUtils::fadeOut(UIView* view, double duration) {
    if (!view) return;
    CALayer* layer = view->layer();
    layer->setOpacity(0);
    Ref<CABasicAnimation> a = animWithKeyPath("opacity", 1, 0, duration);
    layer->addAnimation(a.get(), "fadeoutWithDuration");
}

void AnimUtils::gleam(UIView* view) {
    if (!view) return;
    const Rect frame = view->frame();
    auto shine = make<UIImageView>(UIImage::nonCachedImageNamed("dialog_anim_shine.png"));
    shine->setFrame(makeRect(0, 0, shine->frame().size.width, shine->frame().size.height));
    view->addSubview(shine.get());
    view->setClipsToBounds(true);
    CALayer* layer = shine->layer();
    layer->setOpacity(0);

    Ref<CABasicAnimation> position =
        animWithKeyPath("transform.translation.x", -160, frame.size.width - (320 - frame.size.height), 0.75);
    position->setFillMode(CAAnimation::FillMode::Forwards);
    position->setTimingFunction(named("easeInEaseOut"));
    layer->addAnimation(position.get(), "shine-position");

    Ref<CABasicAnimation> opacity = animWithKeyPath("opacity", 0, 0.5, 0.375);
    opacity->setAutoreverses(true);
    opacity->setFillMode(CAAnimation::FillMode::Forwards);
    opacity->setTimingFunction(named("easeInEaseOut"));
    layer->addAnimation(opacity.get(), "shine-opacity");
}

void AnimUtils::animateMenu(UIView* menu) {
    if (!menu) return;
    const double menuWidth = menu->frame().size.width;
    for (const Ref<UIView>& item : menu->subviews()) {
        const Rect f = item->frame();
        CALayer* layer = item->layer();
        Ref<CABasicAnimation> slide = CABasicAnimation::animationWithKeyPath("transform.translation");
        slide->setFromValue(Value(make<GeometryValue>(Size{menuWidth / 2 - f.size.width / 2 - f.origin.x, f.origin.y + 100})));
        slide->setToValue(Value(make<GeometryValue>(Size{0, 0})));
        slide->setDuration(0.2);
        slide->setTimingFunction(named("easeOut"));
        layer->addAnimation(slide.get(), "slide-in");

        Ref<CABasicAnimation> grow = animWithKeyPath("transform.scale", 0, 1, 0.2);
        grow->setTimingFunction(named("easeOut"));
        layer->addAnimation(grow.get(), "scale-in");

        Ref<CABasicAnimation> fade = animWithKeyPath("opacity", 0, 1, 0.2);
        fade->setTimingFunction(named("easeOut"));
        layer->addAnimation(fade.get(), "fade-in");
    }
}

void AnimUtils::rockBackAndForth(UIView* view, double angleDegrees, double duration, double delay) {
    if (!view) return;
    const double radians = angleDegrees * std::numbers::pi / 180;
    view->setTransform(AffineTransform::makeRotation(-radians));
    Ref<UIView> rocking(view);
    UIView::animateWithDuration(duration, delay, UIView::AnimationOptionRepeat | UIView::AnimationOptionAutoreverse,
                                [rocking, radians] { rocking->setTransform(AffineTransform::makeRotation(radians)); },
                                [](bool) {});
}

void AnimUtils::tapping(UIView* view, const Point& position) { tap(view, position, 10); }
void AnimUtils::rightTapping(UIView* view, const Point& position) { tap(view, position, -8); }

void AnimUtils::jiggle(UIView* view, double duration, double delay) {
    if (!view) return;
    CALayer* layer = view->layer();
    // Squashes about the bottom centre, so the view stays standing where it was.
    const Rect frame = layer->frame();
    layer->setAnchorPoint({0.5, 1.0});
    layer->setFrame(frame);
    const AffineTransform t = layer->transform();
    std::vector<Value> frames;
    for (auto [sx, sy] : {std::pair{1.0, 1.0}, {0.8, 1.2}, {1.1, 0.9}, {0.9, 1.1}, {1.0, 1.0}}) {
        frames.emplace_back(make<GeometryValue>(scaled(t, sx, sy)));
    }
    Ref<CAKeyframeAnimation> a = keyframes("transform", std::move(frames), duration);
    a->setTimingFunctions({named("easeOut"), named("easeInEaseOut"), named("easeInEaseOut"), named("easeInEaseOut"),
                           named("easeInEaseOut")});
    a->setBeginTime(CACurrentMediaTime() + delay);
    a->setFillMode(CAAnimation::FillMode::Forwards);
    layer->addAnimation(a.get(), "jiggleAnimation");
}

// ---- animations for the caller ----

namespace {
Ref<CAKeyframeAnimation> returned(const String& keyPath, std::vector<double> values, double duration) {
    Ref<CAKeyframeAnimation> a = keyframes(keyPath, std::vector<Value>(values.begin(), values.end()), duration);
    a->setBeginTime(CACurrentMediaTime());
    a->setRemovedOnCompletion(false);
    a->setFillMode(CAAnimation::FillMode::Forwards);
    return a;
}
}  // namespace

Ref<CAKeyframeAnimation> AnimUtils::flashFade() {
    Ref<CAKeyframeAnimation> a = returned("opacity", {0, 1, 1, 1, 0.8, 0.6, 0.4, 0.2, 0}, 1.8);
    std::vector<Ref<CAMediaTimingFunction>> functions{named("easeOut")};
    for (int i = 1; i < 8; ++i) functions.push_back(named("linear"));
    a->setTimingFunctions(std::move(functions));
    return a;
}

Ref<CAKeyframeAnimation> AnimUtils::twitch() {
    // Ten degrees each way in the first 3 of 33 equal segments, then still.
    std::vector<double> values{0, -0.1745329, 0, 0.1745329};
    values.resize(34, 0.0);
    return returned("transform.rotation.z", std::move(values), 2);
}

Ref<CAKeyframeAnimation> AnimUtils::jumpWithHeight(double h, double d) {
    return returned("transform.translation.y", {-h / 3, -2 * h / 3, -h, -2 * h / 3, -h / 3, 0}, d);
}

// ---- texts ----

void AnimUtils::animateLabel(UILabel* label, const String& text) { AnimatedLabelText::animatedText(text, label); }

Ref<AnimatedTextViewText> AnimUtils::animateTextView(UITextView* textView, const String& text) {
    return AnimatedTextViewText::animatedText(text, textView);
}

void AnimUtils::curveFlight(UIView* view, const Point& target, double delay, double duration) {
    if (!view) return;
    const Point control{target.x, view->center().y};
    curveFlight(view, control, control, target, delay, duration, "curveAnimation", true);
}

void AnimUtils::curveFlight(UIView* view, const Point& control1, const Point& control2, const Point& target, double delay,
                            double duration, const String& key, bool eased) {
    if (!view) return;
    const Point start = view->center();
    constexpr int kSamples = 24;
    std::vector<Value> points;
    std::vector<double> lengths{0};
    Point last = start;
    for (int step = 0; step <= kSamples; ++step) {
        const double t = static_cast<double>(step) / kSamples, u = 1 - t;
        const Point p{u * u * u * start.x + 3 * u * u * t * control1.x + 3 * u * t * t * control2.x + t * t * t * target.x,
                      u * u * u * start.y + 3 * u * u * t * control1.y + 3 * u * t * t * control2.y + t * t * t * target.y};
        if (step > 0) lengths.push_back(lengths.back() + std::hypot(p.x - last.x, p.y - last.y));
        points.push_back(Value(make<GeometryValue>(p)));
        last = p;
    }
    std::vector<double> keyTimes;
    for (double length : lengths) keyTimes.push_back(lengths.back() > 0 ? length / lengths.back() : 0);
    if (lengths.back() <= 0) keyTimes.clear();
    Ref<CAKeyframeAnimation> curve = CAKeyframeAnimation::animationWithKeyPath("position");
    curve->setValues(std::move(points));
    curve->setKeyTimes(std::move(keyTimes));
    if (eased) curve->setTimingFunction(CAMediaTimingFunction::functionWithName("easeInEaseOut"));
    curve->setDuration(duration);
    curve->setBeginTime(CACurrentMediaTime() + delay);
    curve->setFillMode(CAAnimation::FillMode::Forwards);
    curve->setRemovedOnCompletion(false);
    view->layer()->addAnimation(curve.get(), key);
    view->setHidden(false);
}
