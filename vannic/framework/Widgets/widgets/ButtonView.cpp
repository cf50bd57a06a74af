#include "vannic/framework/Widgets/widgets/ButtonView.h"

#include "vannic/framework/Widgets/core/Localizer.h"
#include "vannic/framework/Widgets/views/AttributeText.h"
#include "vannic/framework/Widgets/views/TouchBehavior.h"

namespace Widgets {

namespace {

constexpr float kDimmedLevel = -0.5f;
const char* const kStateKeys[kButtonStates] = {":Normal", ":Pressed", ":Disabled"};
const char* const kStateSuffixes[kButtonStates] = {"_normal", "_pressed", "_disabled"};

bool validState(int state) { return state >= 0 && state < kButtonStates; }

Drawing::Image* shown(const Core::attrib<Drawing::Image>& image) {
    return image.get() ? image.get() : Drawing::Image::defaultInstance();
}

float readFloat(const std::string& text) { return static_cast<float>(Views::leadingDouble(text)); }

// The all-states key, then the per-state keys, each through `apply` (value, state or -1).
template <class Apply>
void readStateKeys(const Core::AttributeMap& attributes, const std::string& key, Apply apply) {
    if (const std::string* text = Views::find(attributes, key)) apply(*text, -1);
    for (int state = 0; state < kButtonStates; ++state)
        if (const std::string* text = Views::find(attributes, key + kStateKeys[state])) apply(*text, state);
}

}  // namespace

ButtonView::ButtonView(const Views::Margin& margin, const Views::Size& size) : View(margin, size, Drawing::LayerFactory) {
    eventsEnabled = true;
    Core::AutoreleaseScope scope;
    backgroundImageView = Core::create<ImageView>(Views::Margin{}, Views::Size{Views::kFillParent, Views::kFillParent});
    View::addSubview(backgroundImageView.get());
    contentView = Core::create<Views::View>(Views::Margin{}, Views::Size{Views::kFillParent, Views::kFillParent}, Drawing::LayerFactory);
    View::addSubview(contentView.get());
    titleImageView = Core::create<ImageView>(Views::Margin{}, Views::Size{25, 25});
    addSubview(titleImageView.get());
    titleLabel = Core::create<LabelView>(Views::Margin{}, Views::Size{Views::kFillParent, Views::kFillParent});
    addSubview(titleLabel.get());
    contentView->align = 0;
    contentView->setNeedsLayout(true);
    titleImageView->align = 1;
    titleImageView->setNeedsLayout(true);
    titleLabel->setAlignment(0);
    titleImageView->name = "titleImageView";
    titleLabel->name = "titleLabelView";
    // Its wrapper is a GLLabel; the label creation actions are not run for it.
    titleLabel->className = "GLLabel";
    modes_.try_emplace("default");
}

ButtonView* ButtonView::create() {
    return Core::create<ButtonView>(Views::Margin{}, Views::Size{Views::kFitContent, Views::kFitContent});
}

void ButtonView::addSubview(Views::View* view) { contentView->addSubview(view); }

void ButtonView::removeSubview(Views::View* view) { contentView->removeSubview(view); }

void ButtonView::handleTouch(const Events::TouchEvent& event) {
    if (state_ == Disabled) return;
    View::handleTouch(event);
}

void ButtonView::touchBegan(Views::Point point, int extra) {
    View::touchBegan(point, extra);
    // Held while it runs: the action may replace itself.
    if (const Core::attrib<ViewAction> action = touchAction; action.get()) action->invoke(this);
    if (state_ != Pressed) setPressed(true);
}

void ButtonView::touchMoved(Views::Point point, int extra) {
    View::touchMoved(point, extra);
    const bool inside = containsPoint(point);
    if (inside && state_ != Pressed) setPressed(true);
    else if (!inside && state_ == Pressed) setPressed(false);
}

void ButtonView::touchEnded(Views::Point point, int extra) {
    const Ref<ButtonView> self(this);
    View::touchEnded(point, extra);
    if (containsPoint(point))
        if (const Core::attrib<ViewAction> action = clickAction; action.get()) action->invoke(this);
    if (state_ == Pressed) setPressed(false);
}

void ButtonView::touchCancelled(Views::Point point, int extra) {
    View::touchCancelled(point, extra);
    if (state_ == Pressed) setPressed(false);
}

void ButtonView::setPressed(bool pressed) {
    if (!enabled) return;
    const int state = pressed ? Pressed : Normal;
    applyState(state, Pressed, state != Normal ? kDimmedLevel : 0.0f, true);
}

void ButtonView::setEnabled(bool enable) {
    if (!enable && state_ != Disabled) {
        // A disabled button passes no more touch phases: end what its behaviours started, or
        // a held repeat would never see its release.
        const Ref<ButtonView> self(this);
        for (size_t i = 0; i < behaviors().size(); ++i) {
            const Core::attrib<Views::TouchBehavior> behavior = behaviors()[i];
            behavior->touchCancelled(touchPoint, 0);
        }
    }
    applyState(enable ? Normal : Disabled, Disabled, enable ? 0.0f : kDimmedLevel, false);
}

void ButtonView::applyState(int state, int testIndex, float level, bool recolourLabels) {
    Mode& mode = currentMode();
    titleLabel->setText(mode.titleTexts[state]);
    titleLabel->setTextColor(mode.titleColors[state]);
    titleLabel->setStrokeColor(titleStrokeColors[state]);
    titleLabel->setStrokeWidth(titleStrokeWidths[state]);
    titleLabel->textLayer()->setShadowColor(mode.titleShadowColors[state]);
    if (recolourLabels)
        for (const Ref<Views::View>& child : subviews())
            if (auto* label = dynamic_cast<LabelView*>(child.get())) label->setTextColor(mode.titleColors[state]);
    // Without a dedicated image for the state, the normal one is shown dimmed.
    const auto showImage = [&](ImageView* view, const Core::attrib<Drawing::Image>* images) {
        Drawing::ImageLayer* layer = view->imageLayer();
        if (images[testIndex].get()) {
            layer->image = shown(images[state]);
            layer->dirty = true;
        } else {
            layer->level = level;
        }
    };
    showImage(titleImageView.get(), mode.foregroundImages);
    showImage(backgroundImageView.get(), mode.backgroundImages);
    backgroundImageView->imageLayer()->dirty = true;
    state_ = state;
}

Mode& ButtonView::modeWithName(const std::string& name) { return modes_.try_emplace(name).first->second; }

void ButtonView::setModeWithName(const std::string& name) {
    modeName_ = name;
    Mode& mode = currentMode();
    backgroundImageView->setImage(shown(mode.backgroundImages[state_]));
    titleImageView->setImage(shown(mode.foregroundImages[state_]));
    titleLabel->setText(mode.titleTexts[state_]);
}

// ---- per-state looks ----

void ButtonView::setBackgroundImage(Drawing::Image* image, int state) {
    if (!validState(state)) return;
    currentMode().backgroundImages[state] = image;
    if (state == state_) backgroundImageView->setImage(image);
}

void ButtonView::setForegroundImage(Drawing::Image* image, int state) {
    if (!validState(state)) return;
    currentMode().foregroundImages[state] = image;
    if (state != state_) return;
    titleImageView->setImage(image);
    setImageSize(shown(currentMode().foregroundImages[state])->size());
}

void ButtonView::setTitle(const std::string& text, int state) {
    if (!validState(state)) return;
    currentMode().titleTexts[state] = text;
    if (state == state_) titleLabel->setText(text);
}

void ButtonView::setTitleColor(const Drawing::Color& color, int state) {
    if (!validState(state)) return;
    currentMode().titleColors[state] = color;
    if (state == state_) titleLabel->setTextColor(color);
}

void ButtonView::setTitleStrokeColor(const Drawing::Color& color, int state) {
    if (!validState(state)) return;
    titleStrokeColors[state] = color;
    if (state == state_) titleLabel->setStrokeColor(color);
}

void ButtonView::setTitleStrokeWidth(float width, int state) {
    if (!validState(state)) return;
    titleStrokeWidths[state] = width;
    if (state == state_) titleLabel->setStrokeWidth(width);
}

void ButtonView::setTitleShadowColor(const Drawing::Color& color, int state) {
    if (!validState(state)) return;
    currentMode().titleShadowColors[state] = color;
    if (state == state_) titleLabel->textLayer()->setShadowColor(color);
}

void ButtonView::setTitleShadowOffset(const Views::Point& offset, int state) {
    if (!validState(state)) return;
    currentMode().titleShadowOffsets[state] = offset;
    if (state == state_) titleLabel->textLayer()->setShadowOffset(offset);
}

void ButtonView::setTitleShadowBlur(float blur, int state) {
    if (!validState(state)) return;
    currentMode().titleShadowBlurs[state] = blur;
    if (state == state_) titleLabel->textLayer()->setShadowBlur(blur);
}

void ButtonView::setBackgroundImage(Drawing::Image* image) {
    for (int state = 0; state < kButtonStates; ++state) setBackgroundImage(image, state);
}

void ButtonView::setForegroundImage(Drawing::Image* image) {
    for (int state = 0; state < kButtonStates; ++state) setForegroundImage(image, state);
}

void ButtonView::setTitle(const std::string& text) {
    for (int state = 0; state < kButtonStates; ++state) setTitle(text, state);
}

void ButtonView::setTitleColor(const Drawing::Color& color) {
    for (int state = 0; state < kButtonStates; ++state) setTitleColor(color, state);
}

void ButtonView::setTitleStrokeColor(const Drawing::Color& color) {
    for (int state = 0; state < kButtonStates; ++state) setTitleStrokeColor(color, state);
}

void ButtonView::setTitleStrokeWidth(float width) {
    for (int state = 0; state < kButtonStates; ++state) setTitleStrokeWidth(width, state);
}

void ButtonView::setImageMargin(const Views::Margin& margin) {
    titleImageView->margin = margin;
    titleImageView->setNeedsLayout(true);
}

void ButtonView::setImageSize(const Views::Size& size) {
    titleImageView->size = size;
    titleImageView->setNeedsLayout(true);
    titleImageView->sizeChanged(size);
}

void ButtonView::setImageAlignment(Views::Align align) {
    titleImageView->align = align;
    titleImageView->setNeedsLayout(true);
}

void ButtonView::setBackgroundImagesNamed(const std::string& name, float density) {
    Mode& mode = currentMode();
    for (int state = 0; state < kButtonStates; ++state) mode.backgroundImages[state] = loadImage(name + kStateSuffixes[state], density);
    backgroundImageView->setImage(shown(mode.backgroundImages[Normal]));
}

// ---- layout files ----

void ButtonView::applyAttributes(const Core::AttributeMap& attributes) {
    View::applyAttributes(attributes);
    if (const std::string* text = Views::find(attributes, "tint")) {
        const Drawing::Color tint = Drawing::parseColor(*text);
        for (Views::View* view : {static_cast<Views::View*>(backgroundImageView.get()), static_cast<Views::View*>(titleImageView.get()),
                                  static_cast<Views::View*>(titleLabel.get())})
            if (Drawing::Layer* layer = view->ownLayer()) layer->tint = tint;
    }
    float density = 2.0f;
    if (const std::string* text = Views::find(attributes, "imageDensity")) density = readFloat(*text);
    if (const std::string* text = Views::find(attributes, "background")) setBackgroundImagesNamed(*text, density);
    for (int state = 0; state < kButtonStates; ++state)
        if (const std::string* text = Views::find(attributes, std::string("background") + kStateKeys[state]))
            setBackgroundImage(loadImage(*text, density).get(), state);
    if (const std::string* text = Views::find(attributes, "contentMode"))
        backgroundImageView->imageLayer()->contentMode = parseContentMode(*text);
    readStateKeys(attributes, "image", [&](const std::string& text, int state) {
        // A failed load stores no image: the state then shows the normal one dimmed.
        const Core::attrib<Drawing::Image> image = loadImage(text, density);
        if (state < 0) setForegroundImage(image.get());
        else setForegroundImage(image.get(), state);
    });
    if (const std::string* text = Views::find(attributes, "imageMargin")) setImageMargin(Views::parseMargin(*text));
    if (const std::string* text = Views::find(attributes, "imageSize")) setImageSize(Views::parseSize(*text));
    if (const std::string* text = Views::find(attributes, "imageAlign")) setImageAlignment(Views::parseAlign(*text));
    readStateKeys(attributes, "title", [&](const std::string& text, int state) {
        if (state < 0) setTitle(text);
        else setTitle(text, state);
    });
    if (const std::string* text = Views::find(attributes, "titleFont")) {
        std::string name;
        Drawing::Font* current = titleLabel->textLayer()->font.get();
        unsigned size = current ? current->pointSize() : 17;
        if (parseFont(*text, &name, &size)) titleLabel->setFont(name, size);
    }
    if (const std::string* text = Views::find(attributes, "titleMargin")) {
        titleLabel->margin = Views::parseMargin(*text);
        titleLabel->setNeedsLayout(true);
    }
    if (const std::string* text = Views::find(attributes, "titleAlign")) titleLabel->setAlignment(Views::parseAlign(*text));
    readStateKeys(attributes, "titleColor", [&](const std::string& text, int state) {
        if (state < 0) setTitleColor(Drawing::parseColor(text));
        else setTitleColor(Drawing::parseColor(text), state);
    });
    readStateKeys(attributes, "titleStrokeColor", [&](const std::string& text, int state) {
        if (state < 0) setTitleStrokeColor(Drawing::parseColor(text));
        else setTitleStrokeColor(Drawing::parseColor(text), state);
    });
    readStateKeys(attributes, "titleStrokeWidth", [&](const std::string& text, int state) {
        if (state < 0) setTitleStrokeWidth(readFloat(text));
        else setTitleStrokeWidth(readFloat(text), state);
    });
    // The shadow setters have no all-states form.
    const auto eachState = [](int state, auto set) {
        if (state >= 0) return set(state);
        for (int each = 0; each < kButtonStates; ++each) set(each);
    };
    readStateKeys(attributes, "titleShadowColor", [&](const std::string& text, int state) {
        eachState(state, [&](int s) { setTitleShadowColor(Drawing::parseColor(text), s); });
    });
    readStateKeys(attributes, "titleShadowOffset", [&](const std::string& text, int state) {
        eachState(state, [&](int s) { setTitleShadowOffset(Views::parseOffset(text), s); });
    });
    readStateKeys(attributes, "titleShadowBlur", [&](const std::string& text, int state) {
        eachState(state, [&](int s) { setTitleShadowBlur(readFloat(text), s); });
    });
    if (const std::string* text = Views::find(attributes, "localizationKey")) setTitle(Core::localize(*text));
}

}  // namespace Widgets
