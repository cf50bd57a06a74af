// The push button's looks per state and mode, its touch phases, its layout-file keys, and
// the repeat behaviour on frame timers.

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/core/Localizer.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "vannic/framework/Widgets/widgets/ButtonView.h"
#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "vannic/framework/Widgets/wrappers/GLImageView.h"

namespace widgets_test {
namespace {


struct ButtonProbeImageLayer : Drawing::ImageLayer {
    ButtonProbeImageLayer() { ++liveProbes(); }
    ~ButtonProbeImageLayer() override { --liveProbes(); }
};
// Ten pixels a character, so stacked labels have a width.
struct ButtonProbeTextLayer : Drawing::TextLayer {
    ButtonProbeTextLayer() { ++liveProbes(); }
    ~ButtonProbeTextLayer() override { --liveProbes(); }
    Drawing::IntSize textSize() override { return {static_cast<int>(text.size()) * 10, 12}; }
};

struct ButtonLoads {
    std::vector<std::pair<std::string, float>> images;
    std::vector<std::pair<std::string, unsigned>> fonts;
};
ButtonLoads& buttonLoads() {
    static ButtonLoads loads;
    return loads;
}

Drawing::ImageLayer* buttonImageLayer() { return Core::create<ButtonProbeImageLayer>(); }
Drawing::TextLayer* buttonTextLayer() { return Core::create<ButtonProbeTextLayer>(); }
Drawing::Image* buttonImageLoader(const std::string& name, float density) {
    buttonLoads().images.emplace_back(name, density);
    if (name.starts_with("missing")) return nullptr;
    return Core::create<Drawing::Image>(name, density);
}
Drawing::Font* buttonFontLoader(const std::string& name, unsigned size) {
    buttonLoads().fonts.emplace_back(name, size);
    return Core::create<Drawing::Font>(name, size);
}
std::string buttonLocalizer(const std::string& key) { return "text of " + key; }

// Counts its calls.
struct CountingViewAction : Widgets::ViewAction {
    void invoke(Views::View*) override { ++calls; }
    int calls = 0;
};

class ButtonViewTest : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        buttonLoads() = {};
        Drawing::ImageLayerFactory = &buttonImageLayer;
        Drawing::TextLayerFactory = &buttonTextLayer;
        Drawing::ImageLoader = &buttonImageLoader;
        Drawing::FontLoader = &buttonFontLoader;
        Core::Localizer = &buttonLocalizer;
        Core::AutoreleaseScope scope;
        button = Widgets::ButtonView::create();
        button->layer()->size = {100, 40};
        touch = Core::create<CountingViewAction>();
        click = Core::create<CountingViewAction>();
        button->touchAction = touch.get();
        button->clickAction = click.get();
    }
    void TearDown() override {
        send(&Views::View::touchCancelled, {0, 0});
        button = nullptr;
        touch = nullptr;
        click = nullptr;
        Drawing::ImageLayerFactory = nullptr;
        Drawing::TextLayerFactory = nullptr;
        Drawing::ImageLoader = nullptr;
        Drawing::FontLoader = nullptr;
        Core::Localizer = nullptr;
        ViewsTest::TearDown();
    }
    void send(Events::TouchEvent::Phase phase, Views::Point point) {
        Events::TouchEvent event(phase, point);
        button->handleTouch(event);
    }
    static Ref<Drawing::Image> image(const std::string& name) {
        Core::AutoreleaseScope scope;
        return Ref<Drawing::Image>(Core::create<Drawing::Image>(name, 2.0f));
    }
    const std::string& title() const { return button->titleLabel->textLayer()->text; }
    Drawing::ImageLayer* background() const { return button->backgroundImageView->imageLayer(); }
    Drawing::ImageLayer* foreground() const { return button->titleImageView->imageLayer(); }
    void apply(const Core::AttributeMap& attributes) {
        Core::AutoreleaseScope scope;
        button->applyAttributes(attributes);
    }

    Ref<Widgets::ButtonView> button;
    Ref<CountingViewAction> touch, click;
};

TEST_F(ButtonViewTest, NewButtonIsNormalInDefaultModeWithItsSubviews) {
    EXPECT_EQ(button->state(), Widgets::Normal);
    EXPECT_EQ(button->modeName(), "default");
    EXPECT_EQ(title(), "");
    EXPECT_EQ(button->titleImageView->size, (Views::Size{25, 25}));
    EXPECT_EQ(button->titleImageView->align, 1);
    EXPECT_EQ(button->titleLabel->textLayer()->alignment, 0);
    EXPECT_EQ(children(*button), (std::vector<Views::View*>{button->backgroundImageView.get(), button->contentView.get()}));
    EXPECT_EQ(button->findSubview("titleLabelView"), button->titleLabel.get());
    Ref<Views::View> extra = newView("extra");
    button->addSubview(extra.get());
    EXPECT_EQ(children(*button->contentView),
              (std::vector<Views::View*>{button->titleImageView.get(), button->titleLabel.get(), extra.get()}));
}

TEST_F(ButtonViewTest, PressedTitleShowsOnlyWhilePressed) {
    button->setTitle("Go", Widgets::Normal);
    button->setTitle("Going", Widgets::Pressed);
    EXPECT_EQ(title(), "Go");
    send(&Views::View::touchBegan, {5, 5});
    EXPECT_EQ(title(), "Going");
    send(&Views::View::touchEnded, {5, 5});
    EXPECT_EQ(title(), "Go");
}

TEST_F(ButtonViewTest, WithoutPressedImagesBothImageLayersDimWhilePressed) {
    button->setBackgroundImage(image("bg").get(), Widgets::Normal);
    button->setPressed(true);
    EXPECT_EQ(background()->image->name(), "bg");
    EXPECT_EQ(background()->level, -0.5f);
    EXPECT_EQ(foreground()->level, -0.5f);
    button->setPressed(false);
    EXPECT_EQ(background()->level, 0.0f);
    EXPECT_EQ(foreground()->level, 0.0f);
}

TEST_F(ButtonViewTest, PressedBackgroundSwapsInAndOut) {
    button->setBackgroundImage(image("up").get(), Widgets::Normal);
    button->setBackgroundImage(image("down").get(), Widgets::Pressed);
    button->setPressed(true);
    EXPECT_EQ(background()->image->name(), "down");
    EXPECT_EQ(background()->level, 0.0f);
    button->setPressed(false);
    EXPECT_EQ(background()->image->name(), "up");
}

TEST_F(ButtonViewTest, DisabledDropsTouchesAndBehaviours) {
    Ref<CountingViewAction> repeated;
    {
        Core::AutoreleaseScope scope;
        repeated = Core::create<CountingViewAction>();
        button->addTouchBehavior(Core::create<Widgets::RepeatTouchBehavior>(repeated.get(), 0.2, 0.1));
    }
    button->setEnabled(false);
    button->enabled = false;
    EXPECT_EQ(button->state(), Widgets::Disabled);
    send(&Views::View::touchBegan, {5, 5});
    send(&Views::View::touchEnded, {5, 5});
    EXPECT_EQ(touch->calls + click->calls + repeated->calls, 0);
    EXPECT_EQ(Core::Timer::count(), 0u);
    button->setPressed(true);
    EXPECT_EQ(button->state(), Widgets::Disabled);
}

TEST_F(ButtonViewTest, TouchPathsFireTouchAndClick) {
    struct Case {
        const char* what;
        std::vector<std::pair<Events::TouchEvent::Phase, Views::Point>> phases;
        int touches, clicks;
    };
    const Case cases[] = {
        {"tap", {{&Views::View::touchBegan, {5, 5}}, {&Views::View::touchEnded, {5, 5}}}, 1, 1},
        {"out and back in",
         {{&Views::View::touchBegan, {5, 5}}, {&Views::View::touchMoved, {500, 5}}, {&Views::View::touchMoved, {6, 6}},
          {&Views::View::touchEnded, {6, 6}}},
         1, 1},
        {"out and end", {{&Views::View::touchBegan, {5, 5}}, {&Views::View::touchMoved, {500, 5}}, {&Views::View::touchEnded, {500, 5}}}, 1, 0},
        {"cancelled", {{&Views::View::touchBegan, {5, 5}}, {&Views::View::touchCancelled, {5, 5}}}, 1, 0},
    };
    for (const Case& c : cases) {
        touch->calls = click->calls = 0;
        for (const auto& [phase, point] : c.phases) send(phase, point);
        EXPECT_EQ(touch->calls, c.touches) << c.what;
        EXPECT_EQ(click->calls, c.clicks) << c.what;
        EXPECT_EQ(button->state(), Widgets::Normal) << c.what;
    }
}

TEST_F(ButtonViewTest, ModeRecordsStayPutAndSwitchShowsTheirTitle) {
    Widgets::Mode& other = button->modeWithName("other");
    for (int i = 0; i < 50; ++i) button->modeWithName("m" + std::to_string(i));
    EXPECT_EQ(&button->modeWithName("other"), &other);
    other.titleTexts[0] = "Other";
    button->setModeWithName("other");
    EXPECT_EQ(title(), "Other");
    button->setModeWithName("fresh");
    EXPECT_EQ(title(), "");
    EXPECT_EQ(background()->image.get(), Drawing::Image::defaultInstance());
}

TEST_F(ButtonViewTest, LayoutKeys) {
    apply({{"background", "B"}, {"titleShadowOffset", "1.7, -2.9"}, {"titleFont", "Face 12"}, {"title", "plain"},
           {"localizationKey", "KEY"}});
    EXPECT_EQ(buttonLoads().images, (std::vector<std::pair<std::string, float>>{{"B_normal", 2.0f}, {"B_pressed", 2.0f}, {"B_disabled", 2.0f}}));
    EXPECT_EQ(background()->image->name(), "B_normal");
    EXPECT_EQ(button->titleLabel->textLayer()->shadowOffset(), (Views::Point{1, -2}));
    EXPECT_EQ(buttonLoads().fonts.back(), (std::pair<std::string, unsigned>{"Face", 12}));
    EXPECT_EQ(title(), "text of KEY");
    button->setPressed(true);
    EXPECT_EQ(title(), "text of KEY");
    EXPECT_EQ(background()->image->name(), "B_pressed");
    EXPECT_EQ(button->modeWithName("default").titleShadowOffsets[1], (Views::Point{1, -2}));
}

TEST_F(ButtonViewTest, AFailedStateImageLoadStoresNothingSoTheNormalImageShowsDimmed) {
    apply({{"background:Normal", "up"}, {"background:Pressed", "missing"}, {"image:Normal", "icon"}, {"image:Pressed", "missing icon"}});
    const Widgets::Mode& mode = button->modeWithName("default");
    EXPECT_EQ(mode.backgroundImages[Widgets::Pressed].get(), nullptr);
    EXPECT_EQ(mode.foregroundImages[Widgets::Pressed].get(), nullptr);
    button->setPressed(true);
    EXPECT_EQ(background()->image->name(), "up");
    EXPECT_EQ(background()->level, -0.5f);
    EXPECT_EQ(foreground()->image->name(), "icon");
    EXPECT_EQ(foreground()->level, -0.5f);
}

TEST_F(ButtonViewTest, FontWithoutSizeKeepsTheSize) {
    apply({{"titleFont", "Face 30"}});
    apply({{"titleFont", "Other"}});
    EXPECT_EQ(buttonLoads().fonts.back(), (std::pair<std::string, unsigned>{"Other", 30}));
}

TEST_F(ButtonViewTest, LabelAndImageViewKeys) {
    Core::AutoreleaseScope scope;
    Widgets::LabelView* label = Widgets::LabelView::create();
    Drawing::TextLayer* text = label->textLayer();
    label->applyAttributes({{"font", "Arial 70000"}, {"multiLine", "TRUE"}, {"shadowOffset", "3"}, {"text", "plain"}, {"localizationKey", "K"}});
    EXPECT_EQ(buttonLoads().fonts.back(), (std::pair<std::string, unsigned>{"Arial", 4464}));
    EXPECT_FALSE(text->multiLine);
    EXPECT_EQ(text->shadowOffset(), (Views::Point{3, 0}));
    EXPECT_EQ(text->text, "text of K");
    label->applyAttributes({{"multiLine", "true"}, {"shadowOffset", "2.7, -1.5"}});
    EXPECT_TRUE(text->multiLine);
    EXPECT_EQ(text->shadowOffset(), (Views::Point{2, -1}));
    text->dirty = false;
    label->applyAttributes({{"text", "text of K"}});
    EXPECT_FALSE(text->dirty);

    Widgets::ImageView* image = Widgets::ImageView::create();
    image->applyAttributes({{"image", "frame"}, {"imageDensity", "1"}, {"contentMode", "Nine-Slice"}});
    EXPECT_EQ(buttonLoads().images.back(), (std::pair<std::string, float>{"frame", 1.0f}));
    EXPECT_EQ(image->imageLayer()->contentMode, Drawing::ImageLayer::Stretch);
    image->applyAttributes({{"image", "frame"}, {"contentMode", "nine-slice"}});
    EXPECT_EQ(buttonLoads().images.back(), (std::pair<std::string, float>{"frame", 2.0f}));
    EXPECT_EQ(image->imageLayer()->contentMode, Drawing::ImageLayer::NineSlice);
}

// ---- repeat behaviour ----

class RepeatTouchTest : public ButtonViewTest {
protected:
    void SetUp() override {
        ButtonViewTest::SetUp();
        Core::AutoreleaseScope scope;
        repeated = Core::create<CountingViewAction>();
        button->addTouchBehavior(Core::create<Widgets::RepeatTouchBehavior>(repeated.get(), 0.2, 0.1));
    }
    void TearDown() override {
        send(&Views::View::touchCancelled, {0, 0});
        // Stopped timers leave the list on the next tick.
        run(1);
        repeated = nullptr;
        ButtonViewTest::TearDown();
    }
    // Frames at 60 per second; answers the frame numbers on which the action fired.
    std::vector<int> run(int frames) {
        std::vector<int> fired;
        for (int i = 0; i < frames; ++i, ++frame) {
            const int before = repeated->calls;
            Core::Timer::tickAll(frame / 60.0);
            if (repeated->calls != before) fired.push_back(frame);
        }
        return fired;
    }
    Ref<CountingViewAction> repeated;
    int frame = 0;
};

TEST_F(RepeatTouchTest, HeldTouchFiresAfterDelayThenAtRateNotOnRelease) {
    send(&Views::View::touchBegan, {5, 5});
    // First tick at frame 0: 0.2 s is frame 12, then every 6 frames.
    EXPECT_EQ(run(31), (std::vector<int>{12, 18, 24, 30}));
    send(&Views::View::touchEnded, {5, 5});
    EXPECT_EQ(repeated->calls, 4);
    EXPECT_TRUE(run(20).empty());
}

TEST_F(RepeatTouchTest, ShortTapFiresOnceInsideNoneOutside) {
    send(&Views::View::touchBegan, {5, 5});
    run(3);
    send(&Views::View::touchEnded, {5, 5});
    EXPECT_EQ(repeated->calls, 1);
    send(&Views::View::touchBegan, {5, 5});
    run(3);
    send(&Views::View::touchEnded, {500, 5});
    EXPECT_EQ(repeated->calls, 1);
}

TEST_F(RepeatTouchTest, BackInsideWaitsTheDelayAgain) {
    send(&Views::View::touchBegan, {5, 5});
    EXPECT_EQ(run(13), (std::vector<int>{12}));
    send(&Views::View::touchMoved, {500, 5});
    EXPECT_TRUE(run(20).empty());
    send(&Views::View::touchMoved, {5, 5});
    // Re-entered before frame 33's tick: 33 / 60 + 0.2 s is frame 45.
    EXPECT_EQ(run(13), (std::vector<int>{45}));
    send(&Views::View::touchEnded, {5, 5});
}

TEST_F(RepeatTouchTest, TwoBeginsOneEndStopsBoth) {
    send(&Views::View::touchBegan, {5, 5});
    send(&Views::View::touchBegan, {5, 5});
    EXPECT_EQ(Core::Timer::count(), 2u);
    EXPECT_EQ(run(13), (std::vector<int>{12}));
    send(&Views::View::touchEnded, {5, 5});
    run(1);
    EXPECT_EQ(Core::Timer::count(), 0u);
}

TEST_F(RepeatTouchTest, CancelStopsWithoutFiring) {
    send(&Views::View::touchBegan, {5, 5});
    run(3);
    send(&Views::View::touchCancelled, {5, 5});
    EXPECT_TRUE(run(30).empty());
    EXPECT_EQ(repeated->calls, 0);
}

TEST_F(RepeatTouchTest, DisablingWhileHeldStopsTheRepeat) {
    send(&Views::View::touchBegan, {5, 5});
    EXPECT_EQ(run(13), (std::vector<int>{12}));
    button->setEnabled(false);
    EXPECT_TRUE(run(30).empty());
    // The release no longer reaches a disabled button; nothing was left running anyway.
    send(&Views::View::touchEnded, {5, 5});
    EXPECT_EQ(Core::Timer::count(), 0u);
    button->setEnabled(true);
    send(&Views::View::touchBegan, {5, 5});
    EXPECT_EQ(run(13), (std::vector<int>{55}));
    send(&Views::View::touchEnded, {5, 5});
    EXPECT_EQ(repeated->calls, 2);
}

// ---- wrappers ----

class ButtonWrapperTarget : public Object {
    DECLARE_CLASS(ButtonWrapperTarget, Object)
public:
    void first(GLView*) { ++firsts; }
    void second(GLView*) { ++seconds; }
    void created(Widgets::ButtonView* view) { createdButtons.push_back(view); }
    int firsts = 0, seconds = 0;
    std::vector<Widgets::ButtonView*> createdButtons;
};
BEGIN_METHODS(ButtonWrapperTarget)
METHOD("first:", &ButtonWrapperTarget::first)
METHOD("second:", &ButtonWrapperTarget::second)
METHOD("created:", &ButtonWrapperTarget::created)
END_METHODS

class GLButtonWrapperTest : public ButtonViewTest {
protected:
    void SetUp() override {
        ButtonViewTest::SetUp();
        wrapper = GLView::create<GLButton>();
        wrapper->layer()->size = {100, 40};
        target = make<ButtonWrapperTarget>();
    }
    void TearDown() override {
        if (wrapper) press(&Views::View::touchCancelled, {0, 0});
        Core::Timer::tickAll(1000);
        wrapper = nullptr;
        target = nullptr;
        ButtonViewTest::TearDown();
    }
    void press(Events::TouchEvent::Phase phase, Views::Point point) {
        Events::TouchEvent event(phase, point);
        wrapper->button()->handleTouch(event);
    }
    const std::string& wrapperTitle() const { return wrapper->button()->titleLabel->textLayer()->text; }
    Ref<GLButton> wrapper;
    Ref<ButtonWrapperTarget> target;
};

TEST_F(GLButtonWrapperTest, NilTitleIsEmptyInEveryState) {
    wrapper->setTitle("x");
    wrapper->setTitle(String());
    ASSERT_TRUE(wrapper->titleLabel());
    EXPECT_EQ(wrapper->titleLabel()->text(), "");
    for (int state = 0; state < Widgets::kButtonStates; ++state) EXPECT_EQ(wrapper->button()->modeWithName("default").titleTexts[state], "");
    EXPECT_EQ(wrapperTitle(), "");
}

TEST_F(GLButtonWrapperTest, PressedColourOnlyWhilePressedAndNilIgnored) {
    wrapper->setTitleColor(UIColor::colorWithRed(1, 0, 0, 1).get(), Widgets::Pressed);
    wrapper->setTitleColor(nullptr, Widgets::Normal);
    EXPECT_EQ(wrapper->titleColor()->red(), 0.0f);
    press(&Views::View::touchBegan, {5, 5});
    EXPECT_EQ(wrapper->titleColor()->red(), 1.0f);
    press(&Views::View::touchEnded, {5, 5});
    EXPECT_EQ(wrapper->titleColor()->red(), 0.0f);
}

TEST_F(GLButtonWrapperTest, TwoRepeatingTargetsBothFireAndNilTouchTargetKeepsTheAction) {
    wrapper->setRepeatingTarget(target.get(), "first:");
    wrapper->setRepeatingTarget(target.get(), "second:");
    wrapper->setTouchTarget(target.get(), "first:");
    wrapper->setTouchTarget(nullptr, "second:");
    press(&Views::View::touchBegan, {5, 5});
    for (int frame = 0; frame <= 12; ++frame) Core::Timer::tickAll(frame / 60.0);
    press(&Views::View::touchEnded, {5, 5});
    // The touch action once, the first repeat once at 0.2 s.
    EXPECT_EQ(target->firsts, 2);
    EXPECT_EQ(target->seconds, 1);
}

TEST_F(GLButtonWrapperTest, ModeTextShowsOnSwitchAndCopyIgnoresNil) {
    Core::AutoreleaseScope scope;
    Ref<GLButtonMode> mode = wrapper->modeWithName("shop");
    mode->setTitleText("Buy");
    EXPECT_EQ(wrapperTitle(), "");
    wrapper->setModeWithName("shop");
    EXPECT_EQ(wrapperTitle(), "Buy");
    mode->copyMode(nullptr);
    EXPECT_EQ(mode->mode()->titleTexts[0], "Buy");
    Ref<GLButtonMode> other = wrapper->modeWithName("other");
    other->copyMode(mode.get());
    EXPECT_EQ(other->mode()->titleTexts[2], "Buy");
    EXPECT_EQ(wrapper->modeWithName(String()), nullptr);
}

TEST_F(GLButtonWrapperTest, ModeKeepsItsButtonAlive) {
    Ref<GLButtonMode> mode;
    {
        Core::AutoreleaseScope scope;
        mode = wrapper->modeWithName("kept");
    }
    wrapper = nullptr;
    mode->setTitleText("still here");
    EXPECT_EQ(mode->mode()->titleTexts[1], "still here");
    mode = nullptr;
}

TEST_F(GLButtonWrapperTest, StackTitleViewsSizesLabelsAndLaysThemOutInARow) {
    Ref<GLLabel> label = GLView::create<GLLabel>();
    label->setText("Buy");
    Ref<GLImageView> icon = GLView::create<GLImageView>();
    icon->setLayoutSize({20, 20});
    Ref<Array> views = Array::with({Value(label.get()), Value(icon.get())});
    wrapper->stackTitleViews(views.get(), 5);
    EXPECT_EQ(label->layoutSize().width, 31);
    Views::View* content = wrapper->button()->contentView.get();
    EXPECT_EQ(children(*content), (std::vector<Views::View*>{label->handle(), icon->handle()}));
    wrapper->button()->layoutSubviews();
    content->layoutSubviews();
    EXPECT_EQ(icon->layer()->position.x - label->layer()->position.x, 31 + 5);
}

TEST_F(GLButtonWrapperTest, CreationHookRunsOncePerButton) {
    GLButton::addClassCreationTarget(target.get(), "created:");
    GLButton::addClassCreationTarget(nullptr, "created:");
    Ref<GLButton> second = GLView::create<GLButton>();
    EXPECT_EQ(target->createdButtons, std::vector<Widgets::ButtonView*>{second->button()});
}

TEST_F(GLButtonWrapperTest, ImagesAndFonts) {
    EXPECT_EQ(GLImage::imageNamed(String()), nullptr);
    EXPECT_TRUE(buttonLoads().images.empty());
    Ref<GLImage> named = GLImage::imageNamed("star");
    EXPECT_EQ(buttonLoads().images.back(), (std::pair<std::string, float>{"star", 2.0f}));
    Ref<GLImageView> view = GLView::create<GLImageView>();
    view->setImage(named.get());
    EXPECT_EQ(view->image()->handle()->name(), "star");
    view->setImage(nullptr);
    EXPECT_EQ(view->image()->handle(), Drawing::Image::defaultInstance());
    view->setContentMode(1);
    EXPECT_EQ(view->contentMode(), 1);
    Ref<GLLabel> label = GLView::create<GLLabel>();
    label->setFont(UIFont::fontWithName("Helvetica", 13.9).get());
    EXPECT_EQ(buttonLoads().fonts.back(), (std::pair<std::string, unsigned>{"Helvetica", 13}));
    label->setText(String());
    EXPECT_EQ(label->text(), "");
}

}  // namespace
}  // namespace widgets_test
