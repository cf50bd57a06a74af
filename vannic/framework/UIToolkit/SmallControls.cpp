#include "vannic/framework/UIToolkit/SmallControls.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

DEFINE_CLASS(MySlider)
DEFINE_CLASS(HorizontalCenterView)
DEFINE_CLASS(HorizontalStackView)
DEFINE_CLASS(HorizontalRightAlignStackView)
DEFINE_CLASS(VerticalStackView)
DEFINE_CLASS(VerticalCenterView)
DEFINE_CLASS(RoundButton)
BEGIN_METHODS(NumericKeyboard)
    METHOD("numberPressed:", &NumericKeyboard::numberPressed)
    METHOD("tripleZeroPressed", &NumericKeyboard::tripleZeroPressed)
    METHOD("deletePressed", &NumericKeyboard::deletePressed)
    METHOD("closePressed", &NumericKeyboard::closePressed)
    METHOD("submitPressed", &NumericKeyboard::submitPressed)
END_METHODS

// ---- slider ----

bool MySlider::initWithCoder(NibDecoder& coder) {
    if (!UISlider::initWithCoder(coder)) return false;
    setGameImages();
    return true;
}

void MySlider::setGameImages() {
    Ref<UIImage> track = UIImage::nonCachedImageNamed("dialog_slider_track.png");
    Ref<UIImage> minimum = track ? track->stretchableImageWithLeftCapWidth(8, 0) : nullptr;
    Ref<UIImage> back = UIImage::nonCachedImageNamed("dialog_slider_track_backgr.png");
    setMinimumTrackImage(minimum, StateNormal);
    setMaximumTrackImage(back ? back->stretchableImageWithLeftCapWidth(8, 0) : minimum, StateNormal);
    setThumbImage(UIImage::nonCachedImageNamed("dialog_slider_thumb.png"), StateNormal);
}

bool MySlider::pointInside(const Point& point, UIEvent*) const {
    const Rect b = bounds();
    return point.x >= b.origin.x - 10 && point.x < b.origin.x + b.size.width + 10 && point.y >= b.origin.y - 8 &&
           point.y < b.origin.y + b.size.height + 8;
}

bool MySlider::startsNearThumb(double x) const {
    const float w = static_cast<float>(bounds().size.width);
    const float range = static_cast<float>(maximumValue() - minimumValue());
    const float share = range != 0 ? static_cast<float>(value() - minimumValue()) / range : 0.0f;
    const float thumb = (w - 20.0f) * share + 10.0f;
    return thumb - 20.0f <= x && x <= thumb + 20.0f;
}

bool MySlider::beginTrackingWithTouch(UITouch* touch, UIEvent* event) {
    if (!touch || !startsNearThumb(touch->locationInView(this).x)) return false;
    return UISlider::beginTrackingWithTouch(touch, event);
}

// ---- rows and columns ----

namespace {
// Runs an arrangement with the flag up, so the moves it makes do not ask for another.
template <class F>
void arranging(bool& flag, F arrange) {
    flag = true;
    arrange();
    flag = false;
}
}  // namespace

void HorizontalCenterView::drawRect(const Rect&) {
    arranging(arranging_, [&] { ViewArrangement::horizontallyCenterSubviewsWithSpacing(*this, static_cast<int>(tag())); });
}
void HorizontalStackView::drawRect(const Rect&) {
    arranging(arranging_, [&] { ViewArrangement::horizontallyStackSubviewsWithSpacing(*this, static_cast<int>(tag())); });
}
void HorizontalRightAlignStackView::drawRect(const Rect&) {
    arranging(arranging_, [&] { ViewArrangement::horizontallyStackSubviewsWithSpacing(*this, static_cast<int>(tag()), true); });
}
void VerticalStackView::drawRect(const Rect&) {
    arranging(arranging_, [&] { ViewArrangement::verticallyStackSubviewsWithSpacing(*this, static_cast<int>(tag())); });
}
void VerticalCenterView::drawRect(const Rect&) {
    arranging(arranging_, [&] { ViewArrangement::verticallyCenterSubviewsWithSpacing(*this, static_cast<int>(tag())); });
}

// ---- round button ----

bool RoundButton::pointInside(const Point& point, UIEvent*) const {
    const double r = frame().size.width / 2;
    const double dx = point.x - r, dy = point.y - r;
    return dx * dx + dy * dy < r * r;
}

// ---- number pad ----

void NumericKeyboard::tell(const char* selector, std::initializer_list<Value> args) {
    performOptionalSelector(delegate().get(), selector, args);
}

void NumericKeyboard::numberPressed(Object* key) {
    const auto* view = dynamic_cast<const UIView*>(key);
    if (!view) return;
    tell("addQ7String:", {Value(format("%ld", view->tag()))});
}

void NumericKeyboard::tripleZeroPressed() { tell("addQ7String:", {Value(String("000"))}); }
void NumericKeyboard::deletePressed() { tell("deletePressed"); }
void NumericKeyboard::closePressed() { tell("closePressed"); }
void NumericKeyboard::submitPressed() { tell("submitPressed"); }
