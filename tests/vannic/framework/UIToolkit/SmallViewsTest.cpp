// The waiting view, the dialogs' slider, rows and columns, the round button and the
// number pad.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/ui/EventInjector.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/ProcessingView.h"
#include "vannic/framework/UIToolkit/SmallControls.h"

namespace {

class SmallViewsKeyboardListener : public Object {
    DECLARE_CLASS(SmallViewsKeyboardListener, Object)
public:
    void add(const String& text) { heard.push_back(text.str()); }
    void submit() { heard.push_back("submit"); }
    std::vector<std::string> heard;
};

}  // namespace

BEGIN_METHODS(SmallViewsKeyboardListener)
    METHOD("addQ7String:", &SmallViewsKeyboardListener::add)
    METHOD("submitPressed", &SmallViewsKeyboardListener::submit)
END_METHODS

namespace {

class SmallViewsTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        // The overlay tests put a stand-in under this name.
        registerClass<ProcessingView>();
        copy("ProcessingView.nib", std::string(UI_TOOLKIT_RESOURCES) + "/ProcessingView.nib");
    }
    void copy(const std::string& name, const std::string& from) {
        std::filesystem::copy_file(from, (dir_ / ("res/" + name)), std::filesystem::copy_options::overwrite_existing);
    }
    // Frame pictures of the name in the given forms ("png" or "jpg").
    void pictures(const std::string& stem, std::initializer_list<const char*> forms) {
        int i = 1;
        for (const char* form : forms) {
            char name[64];
            std::snprintf(name, sizeof name, "%s_animation_%02d.%s", stem.c_str(), i++, form);
            copy(name, std::string(UI_TOOLKIT_TEST_DATA) + "/frame." + form);
        }
    }
    static Ref<ProcessingView> panel() {
        Ref<ProcessingView> made = cast<ProcessingView>(ProcessingView::view());
        return made;
    }
};

TEST_F(SmallViewsTest, AnimationFramesRunUntilTheFirstMissingOneAndTheTagSetsTheDuration) {
    pictures("spin", {"png", "png", "png", "png"});
    copy("spin_animation_06.png", std::string(UI_TOOLKIT_TEST_DATA) + "/frame.png");  // after the gap: not played
    Ref<ProcessingView> view = panel();
    ASSERT_TRUE(view && view->animationImageView());
    view->showWithAnimation("spin");
    ASSERT_TRUE(view->animationImageView()->animationImages());
    EXPECT_EQ(view->animationImageView()->animationImages()->count(), 4u);
    EXPECT_DOUBLE_EQ(view->animationImageView()->animationDuration(), 0.5);
    EXPECT_TRUE(view->animationImageView()->isAnimating());
    EXPECT_TRUE(view->processingView()->isHidden());
    EXPECT_FALSE(view->animationView()->isHidden());

    view->animationImageView()->setTag(120);
    view->showWithAnimation("spin");
    EXPECT_DOUBLE_EQ(view->animationImageView()->animationDuration(), 1.2);
}

TEST_F(SmallViewsTest, AJpegBackgroundAndMixedFramesAreFoundAndHidingPutsTheDefaultBack) {
    pictures("mix", {"png", "jpg", "png"});
    copy("mix_animation_bg.jpg", std::string(UI_TOOLKIT_TEST_DATA) + "/frame.jpg");
    Ref<ProcessingView> view = panel();
    ASSERT_TRUE(view && view->backgroundImageView());
    view->showWithAnimation("mix");
    EXPECT_TRUE(view->backgroundImageView()->image());
    EXPECT_EQ(view->animationImageView()->animationImages()->count(), 3u);
    EXPECT_DOUBLE_EQ(view->animationImageView()->animationDuration(), 0.4);

    view->hide();
    EXPECT_TRUE(view->isHidden());
    EXPECT_FALSE(view->backgroundImageView()->image()) << "no default background ships in this bundle";
    EXPECT_FALSE(view->animationImageView()->isAnimating());
}

TEST_F(SmallViewsTest, OnlyAnAnimationWithoutItsFirstFrameIsReportedAsAPictureNobodyHas) {
    pictures("census_spin", {"png", "png"});
    Ref<ProcessingView> view = panel();
    ASSERT_TRUE(view && view->animationImageView());
    LogCapture log;
    view->showWithAnimation("census_spin");  // no background of its own, and a third frame it does not have
    EXPECT_EQ(view->animationImageView()->animationImages()->count(), 2u);
    view->showWithAnimation("census_none");
    std::vector<std::string> missing;
    for (const std::string& line : log.lines())
        if (line.rfind("no picture ", 0) == 0) missing.push_back(line);
    EXPECT_EQ(missing, std::vector<std::string>{"no picture census_none_animation_01.png (UIImage)"});
}

TEST_F(SmallViewsTest, WithoutANameTheStaticPanelShowsCentredAndScaled) {
    ConfigManager::instance().setC_SCALING_FACTOR(2);
    Ref<ProcessingView> view = panel();
    ASSERT_TRUE(view && view->dialogView());
    view->show();
    EXPECT_FALSE(view->processingView()->isHidden());
    EXPECT_TRUE(view->animationView()->isHidden());
    EXPECT_EQ(view->dialogView()->frame().size, (Size{400, 240}));
    EXPECT_EQ(view->dialogView()->center(), view->dialogView()->superview()->center());
}

TEST_F(SmallViewsTest, TheProcessingIndicatorShowsTheRealPanelWhichSwallowsTouches) {
    Ref<UIButton> below = make<UIButton>(makeRect(200, 140, 80, 40));
    Ref<SmallViewsKeyboardListener> listener = make<SmallViewsKeyboardListener>();
    below->addTarget(listener.get(), "submitPressed", UIControl::TouchUpInside);
    root_->addSubview(below.get());
    ViewUtilOverlays::setProcessing(true);
    at(0.3);
    auto* shown = dynamic_cast<ProcessingView*>(ViewUtilOverlays::instance().processingView());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->superview(), root_.get());
    EXPECT_FALSE(shown->isHidden());
    EXPECT_FALSE(shown->processingView()->isHidden());

    EventInjector(*window_, clock_.get()).tap(Point{240, 160});
    EXPECT_TRUE(listener->heard.empty());

    ViewUtilOverlays::setProcessing(false);
    EXPECT_TRUE(shown->isHidden());
    EventInjector(*window_, clock_.get()).tap(Point{240, 160});
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(SmallViewsTest, TheSliderStartsOnlyNearTheThumbAndTakesTouchesJustOutsideItsFrame) {
    Ref<MySlider> slider = make<MySlider>(makeRect(100, 100, 220, 20));
    root_->addSubview(slider.get());
    slider->setValue(0);  // thumb centre at x 10
    struct Case {
        double x;
        bool starts;
    };
    for (const Case c : {Case{-10, true}, Case{30, true}, Case{31, false}, Case{150, false}}) {
        slider->setValue(0.5);
        slider->setValue(0);
        EventInjector drag(*window_, clock_.get());
        drag.touchDown(1, Point{100 + c.x, 110});
        drag.touchMove(1, Point{210, 110});
        drag.touchUp(1, Point{210, 110});
        EXPECT_EQ(slider->value() > 0, c.starts) << "a touch at x " << c.x;
    }
    EXPECT_TRUE(slider->pointInside(Point{-10, -8}, nullptr));
    EXPECT_FALSE(slider->pointInside(Point{-10.5, 5}, nullptr));
    EXPECT_FALSE(slider->pointInside(Point{5, 28.5}, nullptr));
}

TEST_F(SmallViewsTest, RowsAndColumnsTakeTheirSpacingFromTheTagScaled) {
    struct Case {
        long tag;
        double scale;
        double secondX;
    };
    for (const Case c : {Case{0, 1, 30}, Case{5, 1, 35}, Case{5, 1.8, 39}}) {
        ConfigManager::instance().setC_SCALING_FACTOR(c.scale);
        Ref<HorizontalStackView> row = make<HorizontalStackView>(makeRect(0, 0, 200, 20));
        row->setTag(c.tag);
        Ref<UIView> a = addView(row.get(), makeRect(50, 0, 30, 20)), b = addView(row.get(), makeRect(0, 0, 30, 20));
        row->drawRect(row->bounds());
        EXPECT_EQ(a->frame().origin.x, 0) << c.tag << " at " << c.scale;
        EXPECT_EQ(b->frame().origin.x, c.secondX) << c.tag << " at " << c.scale;
    }
    ConfigManager::instance().setC_SCALING_FACTOR(1);
    Ref<VerticalStackView> column = make<VerticalStackView>(makeRect(0, 0, 20, 200));
    column->setTag(4);
    Ref<UIView> top = addView(column.get(), makeRect(0, 70, 20, 10)), next = addView(column.get(), makeRect(0, 0, 20, 10));
    column->drawRect(column->bounds());
    EXPECT_EQ(top->frame().origin.y, 0);
    EXPECT_EQ(next->frame().origin.y, 14);
}

TEST_F(SmallViewsTest, TheRoundButtonTakesOnlyPointsStrictlyInsideItsCircle) {
    Ref<RoundButton> button = make<RoundButton>(makeRect(0, 0, 44, 60));
    EXPECT_TRUE(button->pointInside(Point{22, 1}, nullptr));
    EXPECT_FALSE(button->pointInside(Point{2, 2}, nullptr));
    EXPECT_FALSE(button->pointInside(Point{22, 0}, nullptr));
    EXPECT_FALSE(button->pointInside(Point{22, 50}, nullptr)) << "the height is not used";
}

TEST_F(SmallViewsTest, TheNumberPadHandsItsKeysToTheDelegate) {
    Ref<NumericKeyboard> pad = make<NumericKeyboard>();
    Ref<SmallViewsKeyboardListener> listener = make<SmallViewsKeyboardListener>();
    pad->setDelegate(listener.get());
    Ref<UIButton> seven = make<UIButton>(makeRect(0, 0, 10, 10));
    seven->setTag(7);
    performSelector(pad.get(), "numberPressed:", {Value(static_cast<Object*>(seven.get()))});
    pad->tripleZeroPressed();
    pad->closePressed();  // not answered: skipped
    pad->submitPressed();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"7", "000", "submit"}));
}

TEST_F(SmallViewsTest, TheShippedNumberPadsKeysReachTheDelegate) {
    copy("NumericKeyboard.nib", std::string(UI_TOOLKIT_RESOURCES) + "/NumericKeyboard.nib");
    Ref<NumericKeyboard> pad = make<NumericKeyboard>();
    pad->init();
    root_->addSubview(pad.get());
    Ref<SmallViewsKeyboardListener> listener = make<SmallViewsKeyboardListener>();
    pad->setDelegate(listener.get());
    EventInjector taps(*window_, clock_.get());
    taps.tap(Point{10 + 70 + 30, 40 + 2 * 50 + 20});  // the middle key of the third row: 8
    taps.tap(Point{10 + 30, 40 + 3 * 50 + 20});       // triple zero
    taps.tap(Point{150 + 30, 5 + 15});                // OK
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"8", "000", "submit"}));
}

}  // namespace
