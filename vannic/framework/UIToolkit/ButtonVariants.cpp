#include "vannic/framework/UIToolkit/ButtonVariants.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"

DEFINE_CLASS(Q7TextButton)
DEFINE_CLASS(Q7TabButton)
DEFINE_CLASS(Q7MenuButton)
DEFINE_CLASS(Q7HeaderButton)
BEGIN_METHODS(Q7SlicedButton)
    METHOD("setCapInsets:", &Q7SlicedButton::setCapInsetsRect)
    METHOD("setUseCapInsets:", &Q7SlicedButton::setUseCapInsets)
END_METHODS
BEGIN_METHODS(Q7TextSlicedButton)
    METHOD("setCapInsets:", &Q7TextSlicedButton::setCapInsetsRect)
    METHOD("setUseCapInsets:", &Q7TextSlicedButton::setUseCapInsets)
END_METHODS
DEFINE_CLASS(Q7Sliced3Button)
DEFINE_CLASS(Q7TextSliced3Button)
DEFINE_CLASS(Q7PixelPerfectButton)

namespace {
EdgeInsets insetsOfRect(const Rect& r, double factor) {
    return {r.origin.x * factor, r.origin.y * factor, r.size.width * factor, r.size.height * factor};
}
}  // namespace

void Q7TextButton::setup() {
    const String fontName = titleLabel()->font() ? titleLabel()->font()->fontName() : String();
    const EdgeInsets content = contentEdgeInsets();
    Q7Button::setup();
    UILabel* label = titleLabel();
    if (!fontName.isEmpty() && label->font()) label->setFont(UIFont::fontWithName(fontName, label->font()->pointSize()));
    setContentEdgeInsets(content);
}

void Q7TabButton::setup() {
    Q7Button::setup();
    setTitleLabelCopy(make<Q7TabLabel>());
}

void Q7MenuButton::setup() {
    Q7Button::setup();
    setTitleLabelCopy(make<Q7MenuLabel>());
}

void Q7HeaderButton::setup() {
    Q7Button::setup();
    setTitleLabelCopy(make<Q7HeaderLabel>());
}

// ---- nine-sliced ----

bool Q7SlicedButton::initWithCoder(NibDecoder& coder) {
    if (!Q7Button::initWithCoder(coder)) return false;
    useCapInsets_ = false;
    return true;
}

void Q7SlicedButton::awakeFromNib() {
    UIButton::awakeFromNib();
    if (useCapInsets_) {
        set9SlicedForAllStatesWithCapInsets(capInsets_);
    } else {
        setDefault9SlicedCapInsetsForAllStates();
    }
}

void Q7SlicedButton::setBackgroundImage(const Ref<UIImage>& image, unsigned state) {
    Q7Button::setBackgroundImage(image, state);
    if (useCapInsets_) {
        set9SlicedCapInsets(capInsets_, state);
    } else {
        setDefault9SlicedCapInsetsForState(state);
    }
}

void Q7SlicedButton::setCapInsetsRect(const Rect& insets) {
    capInsets_ = insetsOfRect(insets, ConfigManager::instance().C_SCALING_FACTOR());
    useCapInsets_ = true;
}

bool Q7TextSlicedButton::initWithCoder(NibDecoder& coder) {
    if (!Q7TextButton::initWithCoder(coder)) return false;
    useCapInsets_ = false;
    return true;
}

void Q7TextSlicedButton::awakeFromNib() {
    UIButton::awakeFromNib();
    if (useCapInsets_) {
        set9SlicedForAllStatesWithCapInsets(capInsets_);
    } else {
        setDefault9SlicedCapInsetsForAllStates();
    }
}

void Q7TextSlicedButton::setBackgroundImage(const Ref<UIImage>& image, unsigned state) {
    Q7TextButton::setBackgroundImage(image, state);
    if (useCapInsets_) {
        setCapInsets(capInsets_, state);
    } else {
        setDefault9SlicedCapInsetsForState(state);
    }
}

void Q7TextSlicedButton::setCapInsetsRect(const Rect& insets) {
    capInsets_ = insetsOfRect(insets, 1);
    useCapInsets_ = true;
}

// ---- three-sliced ----

bool Q7Sliced3Button::initWithCoder(NibDecoder& coder) {
    if (!Q7Button::initWithCoder(coder)) return false;
    setDefault3SlicedCapInsetsForAllStates();
    return true;
}

void Q7Sliced3Button::setBackgroundImage(const Ref<UIImage>& image, unsigned state) {
    Q7Button::setBackgroundImage(image, state);
    setDefault3SlicedCapInsetsForState(state);
}

bool Q7TextSliced3Button::initWithCoder(NibDecoder& coder) {
    if (!Q7TextButton::initWithCoder(coder)) return false;
    setDefault3SlicedCapInsetsForAllStates();
    return true;
}

void Q7TextSliced3Button::setBackgroundImage(const Ref<UIImage>& image, unsigned state) {
    Q7TextButton::setBackgroundImage(image, state);
    setDefault3SlicedCapInsetsForState(state);
}

// ---- pixel-perfect ----

bool Q7PixelPerfectButton::initWithCoder(NibDecoder& coder) {
    if (!Q7Button::initWithCoder(coder)) return false;
    makeMask();
    return true;
}

void Q7PixelPerfectButton::makeMask() {
    mask_.clear();
    maskWidth_ = maskHeight_ = 0;
    Ref<UIImage> image = backgroundImageForState(StateNormal);
    if (!image) return;
    const int width = static_cast<int>(image->size().width), height = static_cast<int>(image->size().height);
    if (width <= 0 || height <= 0) return;
    Ref<GraphicsContext> context = GraphicsContext::bitmap({static_cast<double>(width), static_cast<double>(height)}, 1);
    if (!context) {
        LOG_DIAG("Error creating context");
        return;
    }
    context->drawImage(makeRect(0, 0, width, height), image.get());
    mask_.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) mask_[static_cast<size_t>(y) * width + x] = context->pixel(x, y).a;
    maskWidth_ = width;
    maskHeight_ = height;
}

bool Q7PixelPerfectButton::pointInside(const Point& point, UIEvent* event) const {
    if (!rectContainsPoint(bounds(), point)) return false;
    if (mask_.empty()) return true;
    if (point.x < 0 || point.y < 0) return false;
    const double x = std::trunc(point.x), y = std::trunc(point.y);
    if (x >= maskWidth_ || y >= maskHeight_) return false;
    return mask_[static_cast<size_t>(y) * maskWidth_ + static_cast<size_t>(x)] > 85;
}
