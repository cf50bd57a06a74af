#include "vannic/framework/Widgets/wrappers/GLButton.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Content/DownloadManager.h"
#include "vannic/framework/Widgets/views/AttributeText.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/wrappers/SelectorAction.h"

DEFINE_CLASS(GLButton)
DEFINE_CLASS(GLButtonMode)

namespace {

using ButtonCreationAction = Core::Action<void, Widgets::ButtonView*>;

std::vector<Core::attrib<ButtonCreationAction>>& buttonCreationHooks() {
    static auto* const hooks = new std::vector<Core::attrib<ButtonCreationAction>>;
    return *hooks;
}

std::string utf8(const String& text) { return text.isNil() ? std::string() : std::string(text.view()); }

Ref<UIColor> platformColor(const Drawing::Color& color) {
    return UIColor::colorWithRed(color.red, color.green, color.blue, color.alpha);
}

Core::attrib<Widgets::ViewAction> viewSelectorAction(Object* target, const std::string& action) {
    Core::AutoreleaseScope scope;
    return Core::attrib<Widgets::ViewAction>(Core::create<Q7UI::SelectorAction<void, Views::View*>>(target, action));
}

}  // namespace

// ---- creation ----

Widgets::ButtonView* GLButton::makeButtonView() {
    Widgets::ButtonView* view = Widgets::ButtonView::create();
    // By index: a hook may register another.
    for (size_t i = 0; i < buttonCreationHooks().size(); ++i) {
        const Core::attrib<ButtonCreationAction> hook = buttonCreationHooks()[i];
        hook->invoke(view);
    }
    return view;
}

void GLButton::addClassCreationTarget(Object* target, const std::string& action) {
    if (!target) return;
    Core::AutoreleaseScope scope;
    buttonCreationHooks().emplace_back(Core::create<Q7UI::SelectorAction<void, Widgets::ButtonView*>>(target, action));
}

Views::View* GLButton::createHandleView() { return makeButtonView(); }

Widgets::ButtonView* GLButton::button() const { return dynamic_cast<Widgets::ButtonView*>(handle()); }

// ---- titles and colours ----

void GLButton::setTitle(const String& title) {
    if (Widgets::ButtonView* view = button()) view->setTitle(utf8(title));
}

void GLButton::setTitle(const String& title, int state) {
    if (Widgets::ButtonView* view = button()) view->setTitle(utf8(title), state);
}

Ref<GLLabel> GLButton::titleLabel() const {
    Widgets::ButtonView* view = button();
    return view ? cast<GLLabel>(GLView::viewWithHandle(view->titleLabel.get())) : nullptr;
}

void GLButton::setTitleColor(const UIColor* color) {
    if (Widgets::ButtonView* view = button(); view && color) view->setTitleColor(Drawing::Q7UIColor(color));
}

void GLButton::setTitleColor(const UIColor* color, int state) {
    if (Widgets::ButtonView* view = button(); view && color) view->setTitleColor(Drawing::Q7UIColor(color), state);
}

Ref<UIColor> GLButton::titleColor() const {
    Widgets::ButtonView* view = button();
    return view ? platformColor(view->titleLabel->textLayer()->textColor) : nullptr;
}

void GLButton::setTitleStrokeColor(const UIColor* color) {
    if (Widgets::ButtonView* view = button(); view && color) view->setTitleStrokeColor(Drawing::Q7UIColor(color));
}

void GLButton::setTitleStrokeColor(const UIColor* color, int state) {
    if (Widgets::ButtonView* view = button(); view && color) view->setTitleStrokeColor(Drawing::Q7UIColor(color), state);
}

Ref<UIColor> GLButton::titleStrokeColor() const {
    Widgets::ButtonView* view = button();
    return view ? platformColor(view->titleLabel->textLayer()->strokeColor) : nullptr;
}

void GLButton::setTitleStrokeWidth(float width) {
    if (Widgets::ButtonView* view = button()) view->setTitleStrokeWidth(width);
}

void GLButton::setTitleStrokeWidth(float width, int state) {
    if (Widgets::ButtonView* view = button()) view->setTitleStrokeWidth(width, state);
}

float GLButton::titleStrokeWidth() const {
    Widgets::ButtonView* view = button();
    return view ? view->titleLabel->textLayer()->strokeWidth : 0;
}

// ---- images ----

void GLButton::setImage(const GLImage* image) {
    if (Widgets::ButtonView* view = button()) view->setForegroundImage(imageOf(image));
}

void GLButton::setImage(const GLImage* image, int state) {
    if (Widgets::ButtonView* view = button()) view->setForegroundImage(imageOf(image), state);
}

void GLButton::setBackgroundImage(const GLImage* image) {
    if (Widgets::ButtonView* view = button()) view->setBackgroundImage(imageOf(image));
}

void GLButton::setBackgroundImage(const GLImage* image, int state) {
    if (Widgets::ButtonView* view = button()) view->setBackgroundImage(imageOf(image), state);
}

void GLButton::setImageUrl(const String& url, int state) { loadImageUrl(url, state, false); }

void GLButton::setBackgroundImageUrl(const String& url, int state) { loadImageUrl(url, state, true); }

void GLButton::loadImageUrl(const String& url, int state, bool background) {
    if (url.isNil()) return;
    const int request = nextImageRequest_++;
    Ref<Dictionary> data = Dictionary::mutableDictionary();
    data->setObject(Value(state), "state");
    if (background) data->setObject(Value(true), "background");
    data->setObject(Value(request), "request");
    // Recorded first: a cached file completes inside loadFile.
    pendingImages_.insert(request);
    DownloadManager::instance().loadFile(url, this, Value(data));
}

void GLButton::downloadComplete(Download* download) {
    if (!download) return;
    const Ref<Array> requests = download->dataArrayForDelegate(this);
    if (!requests) return;
    Ref<GLImage> image;
    for (const Value& entry : *requests) {
        const Dictionary* data = entry.ptr<Dictionary>();
        if (!data || !pendingImages_.erase(data->objectForKey("request").intValue())) continue;
        if (!image) image = GLImage::imageFromFile(download->targetFile());
        const int state = data->objectForKey("state").intValue();
        if (data->objectForKey("background").boolValue()) setBackgroundImage(image.get(), state);
        else setImage(image.get(), state);
    }
}

void GLButton::setImageMargin(const Views::Margin& margin) {
    if (Widgets::ButtonView* view = button()) view->setImageMargin(margin);
}

void GLButton::setImageSize(const Size& size) {
    if (Widgets::ButtonView* view = button())
        view->setImageSize({Views::truncated(size.width), Views::truncated(size.height)});
}

void GLButton::setImageAlignment(Views::Align alignment) {
    if (Widgets::ButtonView* view = button()) view->setImageAlignment(alignment);
}

void GLButton::stackTitleViews(const Array* views, int cellSpacing) {
    Widgets::ButtonView* view = button();
    if (!view) return;
    Core::AutoreleaseScope scope;
    Views::View* content = view->contentView.get();
    auto* stack = Core::create<Views::StackLayoutManager>(Views::StackLayoutManager::Direction::Horizontal);
    stack->spacing = cellSpacing;
    content->removeAllSubviews();
    content->size = {Views::kFitContent, Views::kFillParent};
    content->setNeedsLayout(true);
    content->sizeChanged(content->size);
    content->setLayoutManager(stack);
    if (!views) return;
    for (const Value& item : *views) {
        GLView* wrapper = item.ptr<GLView>();
        if (!wrapper) continue;
        if (auto* label = dynamic_cast<GLLabel*>(wrapper); label && label->label())
            label->setLayoutSize({double(label->label()->textLayer()->textSize().width + 1), label->layoutSize().height});
        wrapper->setLayoutAlignment(1);
        content->addSubview(wrapper->handle());
    }
}

// ---- targets ----

void GLButton::setTouchTarget(Object* target, const std::string& action) {
    Widgets::ButtonView* view = button();
    if (!target || !view) return;
    view->touchAction = viewSelectorAction(target, action);
}

void GLButton::setClickedTarget(Object* target, const std::string& action) {
    Widgets::ButtonView* view = button();
    if (!target || !view) return;
    view->clickAction = viewSelectorAction(target, action);
}

void GLButton::setRepeatingTarget(Object* target, const std::string& action, double delay, double rate) {
    Widgets::ButtonView* view = button();
    if (!target || !view) return;
    Core::AutoreleaseScope scope;
    view->addTouchBehavior(Core::create<Widgets::RepeatTouchBehavior>(viewSelectorAction(target, action).get(), delay, rate));
}

// ---- modes ----

Ref<GLButtonMode> GLButton::modeWithName(const String& name) {
    Widgets::ButtonView* view = button();
    if (name.isNil() || !view) return nullptr;
    return make<GLButtonMode>(view, &view->modeWithName(utf8(name)));
}

void GLButton::setModeWithName(const String& name) {
    if (Widgets::ButtonView* view = button(); view && !name.isNil()) view->setModeWithName(utf8(name));
}

GLButtonMode::GLButtonMode(Widgets::ButtonView* button, Widgets::Mode* mode) : button_(button), mode_(mode) {}

void GLButtonMode::setBackgroundImage(const GLImage* image) {
    for (int state = 0; state < Widgets::kButtonStates; ++state) setBackgroundImage(image, state);
}

void GLButtonMode::setBackgroundImage(const GLImage* image, int state) {
    if (Widgets::Mode* record = mode(); record && state >= 0 && state < Widgets::kButtonStates)
        record->backgroundImages[state] = imageOf(image);
}

void GLButtonMode::setForegroundImage(const GLImage* image) {
    for (int state = 0; state < Widgets::kButtonStates; ++state) setForegroundImage(image, state);
}

void GLButtonMode::setForegroundImage(const GLImage* image, int state) {
    if (Widgets::Mode* record = mode(); record && state >= 0 && state < Widgets::kButtonStates)
        record->foregroundImages[state] = imageOf(image);
}

void GLButtonMode::setTitleText(const String& text) {
    for (int state = 0; state < Widgets::kButtonStates; ++state) setTitleText(text, state);
}

void GLButtonMode::setTitleText(const String& text, int state) {
    if (Widgets::Mode* record = mode(); record && state >= 0 && state < Widgets::kButtonStates) record->titleTexts[state] = utf8(text);
}

void GLButtonMode::copyMode(const GLButtonMode* other) {
    Widgets::Mode* record = mode();
    const Widgets::Mode* source = other ? other->mode() : nullptr;
    if (record && source && record != source) *record = *source;
}
