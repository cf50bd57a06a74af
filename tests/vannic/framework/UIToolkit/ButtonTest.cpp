// The toolkit button and its variants: set-up order and translated titles, the tap sound,
// inset scaling, growing to fit text, the highlight shift, slicing, pictures by address,
// pixel-accurate hits and the Button protocol.

#include <gtest/gtest.h>

#include <cmath>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/ButtonVariants.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"

// Stands in for the root screen the tap sound goes to.
class ButtonTestTapSink : public Object {
    DECLARE_CLASS(ButtonTestTapSink, Object)
public:
    void playTapSound() { ++taps; }
    int taps = 0;
};
BEGIN_METHODS(ButtonTestTapSink)
    METHOD("playTapSound", &ButtonTestTapSink::playTapSound)
END_METHODS

class ButtonTestTarget : public Object {
    DECLARE_CLASS(ButtonTestTarget, Object)
public:
    void pressed() {}
};
BEGIN_METHODS(ButtonTestTarget)
    METHOD("pressed", &ButtonTestTarget::pressed)
END_METHODS

namespace {

class ButtonTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        registerClass<ButtonTestTapSink>();
        registerClass<ButtonTestTarget>();
    }
    void TearDown() override {
        ImagePort::install({});
        RunLoop::main().cancelAll();
        ToolkitTest::TearDown();
    }
    static Ref<UIView> loadButtons() {
        Ref<UINib> nib = UINib::nibWithNibName("Buttons", Bundle::bundleWithPath(UI_TOOLKIT_TEST_DATA));
        Ref<Array> objects = nib ? nib->instantiateWithOwner(nullptr, nullptr) : nullptr;
        return objects && objects->count() ? objects->objectAtIndex(0).as<UIView>() : nullptr;
    }
    static Ref<UIImage> blank(double w, double h) { return make<UIImage>("bg", Size{w, h}); }
};

TEST_F(ButtonTest, SetUpTranslatesOnlyTheStatesWithTheirOwnTitle) {
    Ref<Q7Button> same = make<Q7Button>();
    for (unsigned state : {0u, 1u, 2u, 4u}) same->UIButton::setTitle("S_X", state);
    same->setup();
    EXPECT_EQ(same->titleForState(UIControl::StateNormal), "Ex");
    // States repeating the normal key are not sent through the translation again.
    EXPECT_EQ(same->titleForState(UIControl::StateHighlighted), "S_X");
    EXPECT_EQ(same->titleForState(UIControl::StateSelected), "S_X");

    Ref<Q7Button> own = make<Q7Button>();
    own->UIButton::setTitle("S_X", UIControl::StateNormal);
    own->UIButton::setTitle("S_GREETING", UIControl::StateDisabled);
    own->setup();
    EXPECT_EQ(own->titleForState(UIControl::StateDisabled), "Hello");
}

TEST_F(ButtonTest, AKeyWithoutTranslationKeepsThePreviousTitleUnlessKeysShow) {
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    button->setTitle("Before");
    button->setTitle("S_MISSING");
    EXPECT_EQ(button->title(), "Before");
    config().setC_ENABLE_LOCALIZATION_ASSERTS(true);
    button->setTitle("S_MISSING");
    EXPECT_EQ(button->title(), "S_MISSING");
}

TEST_F(ButtonTest, TheTapSoundAttachesARunLoopTurnLaterUnlessTouchDownActs) {
    Ref<ButtonTestTapSink> root = make<ButtonTestTapSink>();
    CallCenter::registerViewController(root, "MasterViewController");
    Ref<ButtonTestTarget> target = make<ButtonTestTarget>();

    Ref<Q7Button> plain = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    Ref<Q7Button> acting = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    acting->addTarget(target.get(), "pressed", UIControl::TouchDown);  // added by the code making it
    EXPECT_TRUE(plain->actionsForTarget(root.get(), UIControl::TouchDown).empty());
    RunLoop::main().runOnce();
    EXPECT_EQ(plain->actionsForTarget(root.get(), UIControl::TouchDown), std::vector<String>{"playTapSound"});
    EXPECT_TRUE(acting->actionsForTarget(root.get(), UIControl::TouchDown).empty());
    plain->sendActionsForControlEvents(UIControl::TouchDown);
    EXPECT_EQ(root->taps, 1);
}

TEST_F(ButtonTest, InsetsScaleByASinglePrecisionFactorAndAreCut) {
    struct Case {
        float factor;
        double expected;
    } cases[] = {{1.5f, 7}, {1.8f, 8}, {0.5f, 2}};
    for (const Case& c : cases) {
        Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
        button->setContentEdgeInsets({5, 5, 5, 5});
        button->setTitleEdgeInsets({5, 5, 5, 5});
        button->scaleInsetsByFloat(c.factor);
        EXPECT_EQ(button->contentEdgeInsets(), (EdgeInsets{c.expected, c.expected, c.expected, c.expected})) << c.factor;
        EXPECT_EQ(button->storedTitleEdgeInsets(), button->titleEdgeInsets());
    }
}

TEST_F(ButtonTest, FlexibleButtonsScaleUntilForcedThenAlways) {
    config().setC_SCALING_FACTOR(2);
    Ref<Q7Button> fixed = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    EXPECT_EQ(fixed->scaleFactor(), 1.0f);
    fixed->forceScaleFont();
    EXPECT_EQ(fixed->scaleFactor(), 2.0f);
    fixed->setAutoresizingMask(UIView::FlexibleHeight);
    EXPECT_EQ(Q7Button::buttonWithFrame(makeRect(0, 0, 1, 1))->scaleFactor(), 1.0f);
}

TEST_F(ButtonTest, GrowingToFitTextKeepsTheEdgesTheMaskHolds) {
    const Ref<UIFont> font = UIFont::fontWithName("DejaVuSans", 20);
    const String text = "A wider title";
    const double needed = textSize(text, font.get(), {200, 100}, 4).width;
    ASSERT_GT(needed, 60);
    struct Case {
        unsigned mask;
        double width;  // the frame's width before
        double x, newWidth;
    } cases[] = {
        {2 | 1 | 4, needed - 40, 100 - 20, needed},  // the centre stays
        {2 | 1, needed - 40, 100 - 40, needed},      // the right edge stays
        {2, needed - 40, 100, needed},               // the left edge stays
        {2 | 1 | 4, needed + 50, 100, needed + 50},  // never shrinks
        {1 | 4, needed - 40, 100, needed - 40},      // the width is not free
    };
    for (const Case& c : cases) {
        Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(100, 10, c.width, 30));
        button->titleLabel()->setFont(font);
        button->setTitle(text);
        button->autoresize(c.mask, {200, 100});
        EXPECT_NEAR(button->frame().origin.x, std::floor(c.x), 1) << c.mask;
        EXPECT_DOUBLE_EQ(button->frame().size.width, c.newWidth) << c.mask;
        EXPECT_EQ(button->frame().size.height, 30) << c.mask;
    }
}

TEST_F(ButtonTest, HighlightingTwiceShiftsTheTitleOnce) {
    config().setC_ADJUST_BUTTON_OFFSET_WHILE_HIGHLIGHTED(true);
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    Ref<UIView> badge = make<UIView>();
    button->setAssociatedViews({badge});
    button->setHighlightOffset({1, 3});
    button->setHighlighted(true);
    button->setHighlighted(true);
    EXPECT_EQ(button->titleEdgeInsets(), (EdgeInsets{3, 1, 0, 0}));
    EXPECT_EQ(badge->transform(), (AffineTransform{1, 0, 0, 1, 1, 3}));
    button->setHighlighted(false);
    button->setHighlighted(false);
    EXPECT_EQ(button->titleEdgeInsets(), EdgeInsets{});
    EXPECT_EQ(badge->transform(), AffineTransform{});
}

TEST_F(ButtonTest, DefaultSlicesLeaveTheMiddleToStretch) {
    EXPECT_EQ(Q7Button::default9SlicedInsets({31, 21}), (EdgeInsets{10, 15, 10, 15}));
    EXPECT_EQ(Q7Button::default3SlicedInsets({31, 21}), (EdgeInsets{21, 15, 0, 15}));
    EXPECT_EQ(Q7Button::default9SlicedInsets({30, 20}), (EdgeInsets{9, 14, 9, 14}));

    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    Ref<UIImage> normal = blank(31, 21), pressed = blank(31, 21);
    button->setBackgroundImage(normal, UIControl::StateNormal);
    button->setBackgroundImage(pressed, UIControl::StateHighlighted);
    button->setDefault9SlicedCapInsetsForAllStates();
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateNormal)->capInsets(), (EdgeInsets{10, 15, 10, 15}));
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateHighlighted)->capInsets(), (EdgeInsets{10, 15, 10, 15}));
    // The selected state shows the normal picture and is left alone.
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateSelected), button->backgroundImageForState(UIControl::StateNormal));
}

TEST_F(ButtonTest, InterfaceFileVariantsKeepOrScaleInsetsAndCaps) {
    config().setC_SCALING_FACTOR(2);
    LogCapture log;
    Ref<UIView> root = loadButtons();
    ASSERT_TRUE(root);
    auto* text = tagged<Q7TextButton>(*root, 1);
    auto* plain = tagged<Q7Button>(*root, 2);
    auto* sliced = tagged<Q7SlicedButton>(*root, 3);
    auto* textSliced = tagged<Q7TextSlicedButton>(*root, 4);
    ASSERT_TRUE(text && plain && sliced && textSliced);
    EXPECT_EQ(text->contentEdgeInsets(), (EdgeInsets{4, 10, 4, 10}));
    EXPECT_EQ(plain->contentEdgeInsets(), (EdgeInsets{8, 20, 8, 20}));

    sliced->setBackgroundImage(blank(100, 100), UIControl::StateNormal);
    textSliced->setBackgroundImage(blank(100, 100), UIControl::StateNormal);
    EXPECT_EQ(sliced->backgroundImageForState(0)->capInsets(), (EdgeInsets{20, 40, 20, 40}));
    EXPECT_EQ(textSliced->backgroundImageForState(0)->capInsets(), (EdgeInsets{10, 20, 10, 20}));
    bool logged = false;
    for (const std::string& line : log.lines()) logged |= line.find("*** Q7Button: Undefined user defined runtime attribute 'sparkle'") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ButtonTest, ResizedSlicedBackgroundsAreResizedForTheScreenFirst) {
    ImagePort::Services services;
    services.resizeRetinaImage = [](const UIImage* image) { return make<UIImage>("resized", Size{image->size().width * 2, image->size().height * 2}); };
    ImagePort::install(services);
    Ref<Q7SlicedButton> button = Q7Button::buttonWithFrame<Q7SlicedButton>(makeRect(0, 0, 100, 30));
    button->setBackgroundImage(blank(15, 11), UIControl::StateNormal);
    EXPECT_EQ(button->backgroundImageForState(0)->size(), (Size{30, 22}));
    EXPECT_EQ(button->backgroundImageForState(0)->capInsets(), (EdgeInsets{10, 14, 10, 14}));
    Ref<Q7Sliced3Button> three = Q7Button::buttonWithFrame<Q7Sliced3Button>(makeRect(0, 0, 100, 30));
    three->setBackgroundImage(blank(15, 11), UIControl::StateDisabled);
    EXPECT_EQ(three->backgroundImageForState(UIControl::StateDisabled)->capInsets(), (EdgeInsets{22, 14, 0, 14}));
}

TEST_F(ButtonTest, ResizeFixLeavesStatesWithoutCaps) {
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    Ref<UIImage> plain = blank(10, 10);
    button->setBackgroundImage(plain, UIControl::StateNormal);
    button->setBackgroundImage(blank(10, 10)->resizableImageWithCapInsets({1, 2, 3, 4}), UIControl::StateHighlighted);
    button->resizeFixBackgroundStates();
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateNormal), plain);
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateHighlighted)->capInsets(), (EdgeInsets{1, 2, 3, 4}));
}

TEST_F(ButtonTest, PicturesByAddressGoThroughTheStateHolders) {
    static Ref<UIImage> delivered;
    delivered = blank(20, 20);
    ImagePort::Services services;
    services.placeImageInHolder = [](ViewHolder* holder, bool) { holder->setImage(holder->fullURL() == "http://cdn.test/bg.png" ? delivered : nullptr); };
    ImagePort::install(services);
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 100, 30));
    button->setBackgroundImageUrl("http://cdn.test/bg.png", "bg.png", UIControl::StateDisabled);
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateDisabled), delivered);
    EXPECT_TRUE(button->backgroundHolderForState(UIControl::StateDisabled)->filename().isEmpty());
    EXPECT_TRUE(button->backgroundHolderForState(UIControl::StateDisabled)->background());
    button->setImageUrl("http://cdn.test/other.png", UIControl::StateNormal);
    EXPECT_EQ(button->imageForState(UIControl::StateNormal), nullptr);
    // The holders let go of the button with it (once the pending tap-sound turn ran).
    RunLoop::main().runOnce();
    WeakRef<Q7Button> weak(button.get());
    Ref<ButtonHolder> holder(button->holderForState(0));
    button = nullptr;
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(holder->view());
    delivered = nullptr;
}

TEST_F(ButtonTest, ACustomTitleLabelTakesEveryStatesTitle) {
    Ref<Q7HeaderButton> button = Q7Button::buttonWithFrame<Q7HeaderButton>(makeRect(0, 0, 100, 30));
    ASSERT_TRUE(dynamic_cast<Q7HeaderLabel*>(button->titleLabel()));
    button->setTitle("S_GREETING", UIControl::StateSelected);
    EXPECT_EQ(button->title(), "Hello");
    EXPECT_EQ(button->titleForState(UIControl::StateNormal), "");
    button->setContentEdgeInsets({2, 3, 4, 5});
    button->resetCustomLabelFrame();
    EXPECT_EQ(button->titleLabel()->frame(), makeRect(3, 2, 92, 24));
}

TEST_F(ButtonTest, PixelPerfectHitsAboveAThirdOfOpaqueAndInsideItsMask) {
    const uint8_t rgba[] = {255, 0, 0, 86, 255, 0, 0, 85, 255, 0, 0, 255, 255, 0, 0, 0};
    Ref<Q7PixelPerfectButton> button = Q7Button::buttonWithFrame<Q7PixelPerfectButton>(makeRect(0, 0, 6, 6));
    // Without a mask the bounds decide.
    EXPECT_TRUE(button->pointInside({5, 5}, nullptr));
    button->setBackgroundImage(UIImage::imageWithRGBA(2, 2, rgba), UIControl::StateNormal);
    button->makeMask();
    ASSERT_EQ(button->maskWidth(), 2);
    struct Case {
        Point point;
        bool hits;
    } cases[] = {{{0, 0}, true}, {{1.9, 0.5}, false}, {{0.5, 1.5}, true}, {{1, 1}, false},
                 {{5, 5}, false} /* inside the bounds, outside the mask */, {{-1, 0}, false}, {{7, 0}, false}};
    for (const Case& c : cases) EXPECT_EQ(button->pointInside(c.point, nullptr), c.hits) << c.point.x << "," << c.point.y;
}

TEST_F(ButtonTest, APlatformButtonsTitleWithoutStateLeavesSelected) {
    Ref<UIButton> platform = make<UIButton>();
    platform->setTitle("Chosen", UIControl::StateSelected);
    PlatformButton button(*platform);
    button.setTitle("Go");
    for (unsigned state : {0u, 1u, 2u}) EXPECT_EQ(platform->titleForState(state), "Go");
    EXPECT_EQ(platform->titleForState(UIControl::StateSelected), "Chosen");
    Ref<Q7Button> toolkit = Q7Button::buttonWithFrame(makeRect(0, 0, 10, 10));
    static_cast<Button&>(*toolkit).setTitle("Only normal");
    EXPECT_EQ(toolkit->titleForState(UIControl::StateHighlighted), "Only normal");  // falls back
}

}  // namespace
