#include "vannic/framework/Events/SpinWheelView.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/ImageViews.h"

DEFINE_CLASS(SpinWheelView)

namespace {
using spin_wheel::kPi;
constexpr const char* kStartAnimation = "startAnimation";
constexpr const char* kKeepSpinAnimation = "keepSpinAnimation";
constexpr const char* kLandingAnimation = "actualSpinAnimation";
constexpr double kLandingSlowdown = 1.5;  // seconds the landing adds to its distance
constexpr double kRestAfterLanding = 1.0;

Ref<Dictionary> wedgeAt(const Array* wedges, size_t i) { return wedges ? wedges->objectAtIndex(i).as<Dictionary>() : nullptr; }

// The angle of a point seen from the centre, as the screen shows it (y down).
double angleFrom(const Point& centre, const Point& p) { return std::atan2(p.y - centre.y, p.x - centre.x); }
}  // namespace

Ref<SpinWheelView> SpinWheelView::initWithRadius(float radius, const Ref<Array>& wedges) {
    Ref<SpinWheelView> wheel = make<SpinWheelView>();
    const Rect frame{{0, 0}, {2.0 * radius, 2.0 * radius}};
    wheel->setFrame(frame);
    wheel->setFrameWithWedges(frame, wedges);
    return wheel;
}

double SpinWheelView::scaling() const {
    const double factor = ConfigManager::instance().C_SCALING_FACTOR();
    return factor > 1 ? factor : 1;
}

Point SpinWheelView::wheelCentre() const {
    const Rect b = bounds();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
}

void SpinWheelView::setFrameWithWedges(const Rect& frame, const Ref<Array>& wedges) {
    setBackgroundColor(UIColor::clearColor());
    radius_ = static_cast<float>(frame.size.height / 2 * scaling());
    wedges_ = wedges;
    rotation_ = spin_wheel::Rotation(wedges ? static_cast<int32_t>(wedges->count()) : 0);
    flick_.reset();
    samples_.clear();
    animationLock_ = false;
    hasServerResult_ = false;
    nextValueIndex_ = 0;
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(subviews())) old->removeFromSuperview();
    addWedgeViews();
    setNeedsDisplay();
    // No wedges, no wheel: nothing to turn or land on.
    if (rotation_.wedges() > 0) setWheelStartingPosition();
}

void SpinWheelView::addWedgeViews() {
    const int32_t n = rotation_.wedges();
    if (n == 0) return;
    const double s = rotation_.slice(), f = scaling(), r = radius_;
    const Point c = wheelCentre();
    const Ref<UIImage> edge = UIImage::imageNamed("wedge_edge.png");
    for (int32_t i = 0; i < n; ++i) {
        // The edge after wedge i, along the radius.
        const double edgeAngle = (i + 2) * s;
        Ref<UIImageView> edgeView = make<UIImageView>(Rect{{0, 0}, {4 * f, r}});
        edgeView->setImage(edge);
        edgeView->setCenter({c.x + r / 2 * std::cos(edgeAngle), c.y + r / 2 * std::sin(edgeAngle)});
        edgeView->setTransform(AffineTransform::makeRotation(edgeAngle + kPi / 2));
        addSubview(edgeView.get());

        const Ref<Dictionary> wedge = wedgeAt(wedges_.get(), static_cast<size_t>(i));
        const String image = wedge ? wedge->stringForKey("image") : String();
        if (image.isNil() || image.isEmpty()) continue;
        const double middle = (i + 1) * s + s / 2;
        Ref<Q7ImageView> picture = make<Q7ImageView>(Rect{{0, 0}, {40 * f, 40 * f}});
        picture->setContentMode(UIView::ContentModeScaleAspectFill);
        picture->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(image));
        picture->setCenter({c.x + (r - 20 * f) * std::cos(middle), c.y + (r - 20 * f) * std::sin(middle)});
        picture->setTransform(AffineTransform::makeRotation(middle + kPi / 2));
        addSubview(picture.get());
    }
}

void SpinWheelView::drawRect(const Rect&) {
    if (GraphicsContext* context = UIGraphicsGetCurrentContext()) drawWedges(*context);
}

void SpinWheelView::drawWedges(GraphicsContext& context) const {
    const int32_t n = rotation_.wedges();
    if (n == 0) return;
    const double s = rotation_.slice(), f = scaling(), r = radius_;
    const Point c = wheelCentre();
    const Ref<UIFont> font = UIFont::fontWithName("Helvetica-Bold", static_cast<int>(10 * f));
    const Ref<UIColor> ink = UIColor::colorWithRed(60 / 255.f, 39 / 255.f, 13 / 255.f, 1);
    for (int32_t i = 0; i < n; ++i) {
        // Wedge i lies between (i + 1) and (i + 2) slices, clockwise from +x on the screen.
        const Ref<Dictionary> wedge = wedgeAt(wedges_.get(), static_cast<size_t>(i));
        const spin_wheel::Rgb rgb = spin_wheel::wedgeColor(wedge ? wedge->objectForKey("color") : Value());
        const double from = (i + 1) * s, to = (i + 2) * s;
        context.saveGState();
        context.setFillColor(UIColor::colorWithRed(rgb.red, rgb.green, rgb.blue, 1).get());
        context.setStrokeColor(UIColor::clearColor().get());
        context.beginPath();
        context.moveTo(c);
        context.lineTo({c.x + r * std::cos(from), c.y + r * std::sin(from)});
        context.addArc(c, r, from, to, true);
        context.closePath();
        context.fillPath();
        context.restoreGState();

        const String amount = wedge ? wedge->stringForKey("amount") : String();
        if (amount.isNil() || amount.isEmpty()) continue;
        // Letter by letter from the rim inwards, each standing on the radius.
        context.saveGState();
        context.setFillColor(ink.get());
        context.setStrokeColor(ink.get());
        context.setTextDrawingMode(TextDrawingMode::FillStroke);
        const double middle = from + s / 2;
        double spread = 15;
        size_t k = 0;
        const std::string_view text = amount.view();
        for (size_t at = 0; at < text.size(); ++k, spread -= 2) {
            size_t length = 1;
            while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) ++length;
            const String letter(std::string(text.substr(at, length)));
            at += length;
            const double distance = r - 40 * f - 10 * f - 9 * f * static_cast<double>(k);
            if (distance <= 0) break;  // letters past the centre would not show; a long text ends here
            if (spread == 0) continue;  // the spacing rule has no place for this letter
            const double angle = middle - s / spread;
            const Size size = textSize(letter, font.get());
            context.saveGState();
            context.translate(c.x + distance * std::cos(angle), c.y + distance * std::sin(angle));
            context.rotate(angle + kPi / 2);
            drawText(context, letter, Rect{{-size.width / 2, -size.height / 2}, size}, font.get(), 0, 1);
            context.restoreGState();
        }
        context.restoreGState();
    }
}

void SpinWheelView::showRotation() {
    setTransform(AffineTransform::makeRotation(rotation_.transform()));
}

void SpinWheelView::setWheelStartingPosition() {
    animationLock_ = true;
    animateTo(rotation_.startOffset(), 0.75, "easeInEaseOut", kStartAnimation);
}

void SpinWheelView::animateTo(double target, double duration, const char* timing, const char* key) {
    CALayer* surface = layer();
    surface->removeAllAnimations();
    Ref<CABasicAnimation> turn = CABasicAnimation::animationWithKeyPath("transform.rotation");
    turn->setFromValue(Value(rotation_.current()));
    turn->setToValue(Value(target));
    turn->setDuration(duration);
    turn->setTimingFunction(CAMediaTimingFunction::functionWithName(timing));
    turn->setRemovedOnCompletion(false);
    turn->setAutoreverses(false);
    turn->setFillMode(CAAnimation::FillMode::Forwards);
    turn->setDelegate(this);
    surface->addAnimation(turn.get(), key);
}

bool SpinWheelView::isAttached(const CAAnimation* animation, const char* key) const {
    const Ref<CAAnimation> attached = layer()->animationForKey(key);
    return attached && attached.get() == animation;
}

void SpinWheelView::touchesBegan(const TouchSet&, UIEvent*) {
    if (animationLock_) return;
    samples_.clear();
}

void SpinWheelView::touchesMoved(const TouchSet& touches, UIEvent*) {
    if (animationLock_ || touches.empty() || !superview()) return;
    // Angles in the parent's space around the wheel's centre do not turn with the wheel.
    const UITouch* touch = touches.begin()->get();
    const Point centre = center();
    const double d = angleFrom(centre, touch->locationInView(superview())) - angleFrom(centre, touch->previousLocationInView(superview()));
    rotation_.turnByFinger(d);
    UIView::animateWithDuration(
        0.1, 0, UIView::AnimationOptionBeginFromCurrentState | UIView::AnimationOptionCurveLinear, [this] { showRotation(); }, {});
    samples_.push_back({static_cast<float>(d), CACurrentMediaTime()});
}

void SpinWheelView::touchesEnded(const TouchSet&, UIEvent*) {
    if (animationLock_ || samples_.empty() || rotation_.wedges() == 0) return;
    std::optional<spin_wheel::Flick> flick = spin_wheel::flickFromSamples(samples_, CACurrentMediaTime());
    if (!flick) return;
    flick_ = flick;
    NotificationCenter::defaultCenter().post(kStartedNotification);
    keepSpin();
}

void SpinWheelView::spinToIndex(uint32_t index) {
    nextValueIndex_ = index;
    hasServerResult_ = true;
}

void SpinWheelView::keepSpin() {
    if (animationLock_ || !flick_) return;
    animationLock_ = true;
    const double target = rotation_.keepSpinTarget(*flick_);
    animateTo(target, std::fabs(target - rotation_.current()) / flick_->speed, "linear", kKeepSpinAnimation);
}

void SpinWheelView::land() {
    double target = 0;
    if (!flick_ || !rotation_.beginLanding(nextValueIndex_, *flick_, &target)) {
        // A wedge the wheel does not have: stop where it is rather than turn for ever.
        layer()->removeAllAnimations();
        animationLock_ = false;
        return;
    }
    animationLock_ = true;
    animateTo(target, std::fabs(target - rotation_.current()) / flick_->speed + kLandingSlowdown, "easeOut", kLandingAnimation);
}

void SpinWheelView::animationDidStop(CAAnimation* animation, bool finished) {
    if (isAttached(animation, kStartAnimation)) {
        rotation_.finishStart();
        showRotation();
        layer()->removeAllAnimations();
        animationLock_ = false;
    } else if (isAttached(animation, kLandingAnimation)) {
        rotation_.finishLanding();
        showRotation();
        layer()->removeAllAnimations();
        flick_.reset();
        RunLoop::main().perform(this, [this] { animationLock_ = false; }, kRestAfterLanding);
        if (finished) NotificationCenter::defaultCenter().post(kFinishedNotification);
    } else if (isAttached(animation, kKeepSpinAnimation)) {
        if (hasServerResult_) {
            hasServerResult_ = false;
            land();
        } else {
            animationLock_ = false;
            keepSpin();
        }
    }
}
