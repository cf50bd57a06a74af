#include "base/platform/ui/UIButton.h"

#include <algorithm>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"

BEGIN_METHODS(UIButton)
    METHOD("setTitle:forState:", &UIButton::setTitle)
    METHOD("setTitleColor:forState:", &UIButton::setTitleColor)
    METHOD("setImage:forState:", &UIButton::setImage)
    METHOD("setBackgroundImage:forState:", &UIButton::setBackgroundImage)
    METHOD("setContentEdgeInsets:", &UIButton::setContentEdgeInsets)
    METHOD("setTitleEdgeInsets:", &UIButton::setTitleEdgeInsets)
    METHOD("setImageEdgeInsets:", &UIButton::setImageEdgeInsets)
END_METHODS

UIButton::UIButton() = default;

UIButton::UIButton(const Rect& frame) : UIControl(frame) {}

UIButton::~UIButton() = default;

Ref<UIButton> UIButton::buttonWithType(long type) {
    auto button = make<UIButton>();
    button->buttonType_ = type == TypeRoundedRect ? TypeRoundedRect : TypeCustom;
    return button;
}

template <class T>
T UIButton::lookup(unsigned state, T Content::*field) const {
    auto it = content_.find(state);
    if (it != content_.end() && it->second.*field) return it->second.*field;
    it = content_.find(StateNormal);
    return it != content_.end() ? it->second.*field : T();
}

String UIButton::titleForState(unsigned state) const {
    auto it = content_.find(state);
    if (it != content_.end() && !it->second.title.isNil()) return it->second.title;
    it = content_.find(StateNormal);
    return it != content_.end() ? it->second.title : String();
}

Ref<UIColor> UIButton::titleColorForState(unsigned state) const {
    Ref<UIColor> color = lookup(state, &Content::titleColor);
    return color ? color : UIColor::whiteColor();
}

Ref<UIImage> UIButton::imageForState(unsigned state) const { return lookup(state, &Content::image); }

Ref<UIImage> UIButton::backgroundImageForState(unsigned state) const { return lookup(state, &Content::backgroundImage); }

Ref<UIColor> UIButton::currentTitleColor() const { return titleColorForState(state()); }
Ref<UIImage> UIButton::currentImage() const { return imageForState(state()); }
Ref<UIImage> UIButton::currentBackgroundImage() const { return backgroundImageForState(state()); }

void UIButton::setTitle(const String& title, unsigned state) {
    const auto same = content_.find(state);
    if (same != content_.end() && same->second.title == title) return;
    content_[state].title = title;
    updateContent();
}

void UIButton::setTitleColor(const Ref<UIColor>& color, unsigned state) {
    content_[state].titleColor = color;
    updateContent();
}

void UIButton::setImage(const Ref<UIImage>& image, unsigned state) {
    content_[state].image = image;
    updateContent();
}

void UIButton::setBackgroundImage(const Ref<UIImage>& image, unsigned state) {
    content_[state].backgroundImage = image;
    setNeedsDisplay();
}

UILabel* UIButton::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = make<UILabel>();
        titleLabel_->setTextAlignment(UILabel::AlignmentCenter);
        titleLabel_->setFont(UIFont::systemFontOfSize(15));
        addSubview(titleLabel_.get());
        updateContent();
    }
    return titleLabel_.get();
}

UIImageView* UIButton::imageView() {
    if (!imageView_) {
        imageView_ = make<UIImageView>();
        addSubview(imageView_.get());
        updateContent();
    }
    return imageView_.get();
}

void UIButton::updateContent() {
    const String title = currentTitle();
    if (!title.isNil() && !titleLabel_) titleLabel();  // makes it and comes back here
    if (currentImage() && !imageView_) imageView();
    if (titleLabel_) {
        titleLabel_->setText(title);
        titleLabel_->setTextColor(currentTitleColor());
    }
    if (imageView_) imageView_->setImage(currentImage());
    setNeedsLayout();
    setNeedsDisplay();
}

void UIButton::stateDidChange() { updateContent(); }

void UIButton::setContentEdgeInsets(const EdgeInsets& insets) {
    contentEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const EdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void UIButton::setImageScale(double scale) {
    imageScale_ = scale;
    setNeedsLayout();
}

void UIButton::layoutSubviews() {
    const Rect content = rectInset(bounds(), contentEdgeInsets_);
    Rect titleArea = content;
    if (imageView_ && imageView_->image()) {
        const Size natural = imageView_->image()->size();
        const Size s{natural.width * imageScale_, natural.height * imageScale_};
        const Rect imageArea = rectInset(content, imageEdgeInsets_);
        imageView_->setFrame(makeRect(imageArea.origin.x, rectMidY(imageArea) - s.height / 2, s.width, s.height));
        titleArea = makeRect(content.origin.x + s.width, content.origin.y, content.size.width - s.width, content.size.height);
    }
    if (titleLabel_) {
        titleLabel_->setFrame(rectInset(titleArea, titleEdgeInsets_));
        // A title the interface file puts to one side stays there as the button grows.
        if (contentHorizontalAlignment() == 1) titleLabel_->setTextAlignment(UILabel::AlignmentLeft);
        if (contentHorizontalAlignment() == 2) titleLabel_->setTextAlignment(UILabel::AlignmentRight);
    }
}

Size UIButton::sizeThatFits(const Size&) const {
    const Ref<UIImage> image = currentImage();
    const Size title = titleLabel_ ? titleLabel_->sizeThatFits({}) : Size{};
    const bool titled = title.width > 0;
    if (!image && !titled) return {30, 34};
    double width = 0, height = 0;
    auto beside = [&](const Size& s, const EdgeInsets& insets) {
        width += insets.left + s.width + insets.right;
        height = std::max(height, insets.top + s.height + insets.bottom);
    };
    if (image) beside({image->size().width * imageScale_, image->size().height * imageScale_}, imageEdgeInsets_);
    if (titled) beside(title, titleEdgeInsets_);
    const EdgeInsets& c = contentEdgeInsets_;
    return {c.left + width + c.right, c.top + height + c.bottom};
}

namespace {
unsigned stateNamed(std::string_view name) {
    if (name == "highlighted") return UIControl::StateHighlighted;
    if (name == "disabled") return UIControl::StateDisabled;
    if (name == "selected") return UIControl::StateSelected;
    return UIControl::StateNormal;
}
}  // namespace

bool UIButton::initWithCoder(NibDecoder& coder) {
    if (!UIControl::initWithCoder(coder)) return false;
    if (coder.containsValueForKey("buttonType"))
        buttonType_ = coder.decodeInteger("buttonType") == TypeRoundedRect ? TypeRoundedRect : TypeCustom;
    if (Ref<Dictionary> states = coder.decodeObjectOfClass<Dictionary>("states")) {
        for (const auto& entry : *states) {
            Ref<Dictionary> values = entry.value.as<Dictionary>();
            if (!values || !entry.key.isString()) continue;
            const unsigned state = stateNamed(entry.key.string().view());
            Content& c = content_[state];
            if (values->containsKey("title")) c.title = values->stringForKey("title");
            c.titleColor = values->objectForKey("titleColor").as<UIColor>();
            c.image = values->objectForKey("image").as<UIImage>();
            c.backgroundImage = values->objectForKey("backgroundImage").as<UIImage>();
        }
    }
    if (coder.containsValueForKey("contentEdgeInsets")) setContentEdgeInsets(coder.decodeInsets("contentEdgeInsets"));
    if (coder.containsValueForKey("titleEdgeInsets")) setTitleEdgeInsets(coder.decodeInsets("titleEdgeInsets"));
    if (coder.containsValueForKey("imageEdgeInsets")) setImageEdgeInsets(coder.decodeInsets("imageEdgeInsets"));
    if (Ref<UIFont> font = coder.decodeObjectOfClass<UIFont>("font")) titleLabel()->setFont(font);
    updateContent();
    return true;
}

void UIButton::describeForDump(std::string& out) const {
    UIControl::describeForDump(out);
    const String title = currentTitle();
    if (!title.isNil()) out += format(" title=\"%@\"", title).str();
    if (Ref<UIImage> image = currentImage()) out += format(" image=\"%@\"", image->name()).str();
}
