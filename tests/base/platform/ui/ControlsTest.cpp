// Buttons, labels, image views, sliders, switches, text fields, activity indicators,
// alerts and the web view stand-in.

#include <functional>
#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UISlider.h"
#include "base/platform/ui/UISwitch.h"
#include "base/platform/ui/UITextField.h"
#include "base/platform/ui/UIWebView.h"
#include "tests/base/platform/ui/UITestSupport.h"
#include "tests/test_support/LogCapture.h"

namespace {

Ref<UIImage> image(const char* name, double w = 10, double h = 10) { return make<UIImage>(String(name), Size{w, h}); }

class Counter : public Object {
    DECLARE_CLASS(Counter, Object)
public:
    int count = 0;
    void changed() { ++count; }
};

BEGIN_METHODS(Counter)
    METHOD("changed", &Counter::changed)
END_METHODS

using ControlsTest = UITest;

// Screens write their views' states on every refresh: the same hidden flag, text or title
// again must not make the window's views draw anew; another one, nil to empty included, must.
TEST_F(ControlsTest, OnlyAChangedFlagTextOrTitleDrawsTheViewsAnew) {
    Ref<UIView> view = make<UIView>(Rect{0, 0, 10, 10});
    Ref<UILabel> label = make<UILabel>();
    Ref<UIButton> button = make<UIButton>();
    view->setHidden(true);
    label->setText("12");
    button->setTitle("1:00", UIControl::StateNormal);
    const struct {
        const char* what;
        std::function<void()> write;
        bool drawsAnew;
    } cases[] = {
        {"the same flag", [&] { view->setHidden(true); }, false},
        {"another flag", [&] { view->setHidden(false); }, true},
        {"the same text", [&] { label->setText("12"); }, false},
        {"another text", [&] { label->setText("13"); }, true},
        {"the same title", [&] { button->setTitle("1:00", UIControl::StateNormal); }, false},
        {"another title", [&] { button->setTitle("0:59", UIControl::StateNormal); }, true},
        {"no text", [&] { label->setText(String()); }, true},
        {"an empty text for none", [&] { label->setText(""); }, true},
    };
    for (const auto& c : cases) {
        const uint64_t before = CALayer::displayRevision();
        c.write();
        EXPECT_EQ(CALayer::displayRevision() != before, c.drawsAnew) << c.what;
    }
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(label->text(), "");
    EXPECT_FALSE(label->text().isNil());
    EXPECT_EQ(button->titleLabel()->text(), "0:59");
}

TEST_F(ControlsTest, ButtonStatesFallBackToTheNormalStateAndTheLabelFollows) {
    auto button = UIButton::buttonWithType(UIButton::TypeCustom);
    button->setFrame(makeRect(0, 0, 100, 40));
    button->setTitle("Buy", UIControl::StateNormal);
    button->setTitle("Buying", UIControl::StateHighlighted);
    button->setTitleColor(UIColor::blackColor(), UIControl::StateDisabled);
    button->setImage(image("coin", 16, 16), UIControl::StateNormal);
    button->setBackgroundImage(image("bg"), UIControl::StateSelected);

    EXPECT_EQ(button->titleLabel()->text(), "Buy");
    EXPECT_TRUE(button->titleLabel()->textColor()->isEqual(UIColor::whiteColor().get()));  // custom buttons: white
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel()->text(), "Buying");
    button->setHighlighted(false);
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitle(), "Buy");  // no disabled title: the normal one
    EXPECT_TRUE(button->titleLabel()->textColor()->isEqual(UIColor::blackColor().get()));
    EXPECT_EQ(button->currentBackgroundImage(), nullptr);
    button->setEnabled(true);
    button->setSelected(true);
    EXPECT_EQ(button->currentBackgroundImage()->name(), "bg");
    EXPECT_EQ(button->currentImage()->name(), "coin");

    // The image at the left of the content, centred on its height; the title beside it.
    button->setContentEdgeInsets({5, 5, 5, 5});
    button->setTitleEdgeInsets({0, 4, 0, 0});
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), makeRect(5, 12, 16, 16));
    EXPECT_EQ(button->titleLabel()->frame(), makeRect(25, 5, 70, 30));
}

// A fitted button: image and title side by side with their insets, inside the content insets.
// Title widths are pango-view's for DejaVu Sans, the system font, as TextTest takes them (at
// 15 points, the title's default, unless told); a line is the font's ascender plus descender,
// (1901 + 483) / 2048 of its size: 18 points high at 15, 14 at 12, in whole points.
TEST_F(ControlsTest, AButtonFitsItsTitleAndImageWithTheirInsets) {
    struct Case {
        const char* why;
        const char* title;
        Size image;
        EdgeInsets content, titleInsets, imageInsets;
        double fontSize;
        Size fitted;
    };
    const EdgeInsets none;
    for (const Case& c : std::initializer_list<Case>{
             {"a title", "Buy", {}, none, none, none, 15, {29, 18}},
             {"within the content insets", "Buy", {}, {5, 5, 5, 5}, none, none, 15, {39, 28}},
             {"a longer title in a smaller font", "Visit the valley", {}, none, none, none, 12, {89, 14}},
             {"an image alone with its insets", nullptr, {16, 16}, none, none, {2, 3, 2, 3}, 15, {22, 20}},
             {"image, title and every inset", "Buy", {16, 16}, {5, 5, 5, 5}, {0, 4, 0, 0}, none, 15, {59, 28}},
             {"a tall image sets the height", "Visit the valley", {40, 40}, none, {1, 2, 1, 2}, none, 15, {155, 40}},
             {"an empty title is no title", "", {}, {5, 5, 5, 5}, none, none, 15, {30, 34}},
             {"neither title nor image", nullptr, {}, none, none, none, 15, {30, 34}},
         }) {
        Ref<UIButton> button = make<UIButton>(makeRect(7, 9, 300, 60));
        if (c.title) button->setTitle(c.title, UIControl::StateNormal);
        if (c.image.width > 0) button->setImage(image("picture", c.image.width, c.image.height), UIControl::StateNormal);
        if (c.fontSize != 15) button->titleLabel()->setFont(UIFont::systemFontOfSize(c.fontSize));
        button->setContentEdgeInsets(c.content);
        button->setTitleEdgeInsets(c.titleInsets);
        button->setImageEdgeInsets(c.imageInsets);
        EXPECT_EQ(button->sizeThatFits({}), c.fitted) << c.why;
        // Fitting again keeps the size, at the same origin.
        button->sizeToFit();
        button->sizeToFit();
        EXPECT_EQ(button->frame(), makeRect(7, 9, c.fitted.width, c.fitted.height)) << c.why;
    }

    // The current state's title: a highlighted one of its own, or the normal one.
    Ref<UIButton> button = make<UIButton>();
    button->setTitle("Buy", UIControl::StateNormal);
    button->setTitle("WAVE AV", UIControl::StateHighlighted);
    button->setHighlighted(true);
    EXPECT_EQ(button->sizeThatFits({}), (Size{68, 18}));
    button->setHighlighted(false);
    EXPECT_EQ(button->sizeThatFits({}), (Size{29, 18}));
}

TEST_F(ControlsTest, LabelsKeepTheirPropertiesAndRefuseValuesOutOfRange) {
    LogCapture log;
    auto label = make<UILabel>(makeRect(0, 0, 100, 20));
    EXPECT_FALSE(label->isUserInteractionEnabled());
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_EQ(label->lineBreakMode(), UILabel::LineBreakByTruncatingTail);
    EXPECT_EQ(label->shadowOffset(), (Size{0, -1}));
    label->setTextAlignment(UILabel::AlignmentRight);
    label->setTextAlignment(9);
    label->setLineBreakMode(-1);
    EXPECT_EQ(label->textAlignment(), UILabel::AlignmentRight);
    EXPECT_EQ(label->lineBreakMode(), UILabel::LineBreakByTruncatingTail);
    EXPECT_EQ(log.count(), 2u);
    label->setFont(nullptr);
    EXPECT_EQ(label->font()->pointSize(), 17);

    // Key-value setting reaches the setters, as interface files do.
    setValueForKeyOrUndefined(*label, Value("by key"), "text");
    setValueForKeyOrUndefined(*label, Value(make<GeometryValue>(Size{1, 1})), "shadowOffset");
    setValueForKeyOrUndefined(*label, Value(3), "numberOfLines");
    EXPECT_EQ(label->text(), "by key");
    EXPECT_EQ(label->shadowOffset(), (Size{1, 1}));
    EXPECT_EQ(label->numberOfLines(), 3);
    setValueForKeyOrUndefined(*label, Value(1), "noSuchKey");
    EXPECT_EQ(log.count(), 3u);
    EXPECT_NE(log.lines().back().find("Undefined user defined runtime attribute 'noSuchKey'"), std::string::npos);
}

TEST_F(ControlsTest, ImageViewsPlayTheirImagesOnTheClock) {
    auto view = make<UIImageView>(image("still", 30, 20));
    EXPECT_EQ(view->frame(), makeRect(0, 0, 30, 20));
    view->setFrame(makeRect(5, 6, 100, 100));
    view->sizeToFit();  // the image's size, at the same origin
    EXPECT_EQ(view->frame(), makeRect(5, 6, 30, 20));
    view->setHighlightedImage(image("lit"));
    view->setHighlighted(true);
    EXPECT_EQ(view->displayedImage()->name(), "lit");

    view->setAnimationImages(Array::with({Value(image("a")), Value(image("b")), Value(image("c"))}));
    view->setAnimationDuration(0.3);
    view->setAnimationRepeatCount(2);
    view->startAnimating();
    std::string frames;
    for (int i = 0; i < 7; ++i) {
        frames += view->displayedImage()->name().str();
        clock_->advance(0.1);
    }
    EXPECT_EQ(frames, "abcabclit");  // two passes, then the image it shows at rest
    EXPECT_FALSE(view->isAnimating());
}

TEST_F(ControlsTest, SlidersFollowTheFingerAndSwitchesFlipOnATap) {
    auto slider = addView<UISlider>(window_.get(), makeRect(100, 0, 200, 30));
    slider->setMinimumValue(10);
    slider->setMaximumValue(20);
    auto counter = make<Counter>();
    slider->addTarget(counter.get(), "changed", UIControl::ValueChanged);
    EventInjector input(*window_);
    input.touchDown(0, {150, 10});
    EXPECT_DOUBLE_EQ(slider->value(), 12.5);
    input.touchMove(0, {400, 10});
    EXPECT_DOUBLE_EQ(slider->value(), 20);
    input.touchUp(0, {400, 10});
    EXPECT_EQ(counter->count, 2);
    slider->setValue(-5);
    EXPECT_EQ(slider->value(), 10);

    slider->setContinuous(false);
    counter->count = 0;
    input.drag({110, 10}, {200, 10}, 3, 0);
    EXPECT_EQ(counter->count, 1);  // once, as the finger lifts
    EXPECT_DOUBLE_EQ(slider->value(), 15);

    auto toggle = addView<UISwitch>(window_.get(), makeRect(0, 100, 51, 31));
    toggle->addTarget(counter.get(), "changed", UIControl::ValueChanged);
    counter->count = 0;
    input.tap({10, 110});
    EXPECT_TRUE(toggle->isOn());
    input.touchDown(0, {10, 110});
    input.touchUp(0, {300, 300});  // lifted outside: no change
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(counter->count, 1);
}

class FieldDelegate : public Object, public UITextFieldDelegate {
public:
    bool mayBegin = true;
    bool mayReturn = true;
    std::vector<std::string> calls;
    bool textFieldShouldBeginEditing(UITextField&) override { calls.push_back("shouldBegin"); return mayBegin; }
    void textFieldDidBeginEditing(UITextField&) override { calls.push_back("didBegin"); }
    void textFieldDidEndEditing(UITextField&) override { calls.push_back("didEnd"); }
    bool textFieldShouldReturn(UITextField&) override { calls.push_back("shouldReturn"); return mayReturn; }
    bool textFieldShouldChangeCharactersInRange(UITextField&, size_t location, size_t length, const String& replacement) override {
        changes.push_back(std::to_string(location) + "+" + std::to_string(length) + ":" + replacement.str());
        return replacement != "x";
    }
    std::vector<std::string> changes;
};

TEST_F(ControlsTest, TextFieldsTakeTypingOnlyWhileEditing) {
    auto field = addView<UITextField>(window_.get(), makeRect(0, 0, 200, 30));
    auto delegate = make<FieldDelegate>();
    field->setDelegate(delegate.get());
    auto counter = make<Counter>();
    field->addTarget(counter.get(), "changed", UIControl::EditingChanged | UIControl::EditingDidEndOnExit);

    field->insertText("ignored");
    EXPECT_TRUE(field->text().isNil());
    delegate->mayBegin = false;
    EXPECT_FALSE(field->becomeFirstResponder());
    delegate->mayBegin = true;
    EventInjector(*window_).tap({10, 10});
    ASSERT_TRUE(field->isEditing());
    field->insertText("Zo\xF0\x9F\x90\x89");  // a character of two UTF-16 units
    field->deleteBackward();                    // all of it
    field->insertText("x");                     // refused by the delegate
    field->insertText("e!");
    EXPECT_EQ(field->text(), "Zoe!");
    EXPECT_EQ(delegate->changes, (std::vector<std::string>{"0+0:Zo\xF0\x9F\x90\x89", "2+2:", "2+0:x", "2+0:e!"}));
    field->returnKey();
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(counter->count, 4);  // three changes and the return
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"shouldBegin", "shouldBegin", "didBegin", "shouldReturn", "didEnd"}));
}

// The keyboard's editing keys reach the field being edited: Backspace and Enter as its own
// keys, Escape ends the editing and is left to mean "back" too; without a field they are
// left to the window's owner.
TEST_F(ControlsTest, TheEditingKeysEditTheFieldBeingEditedAndEscapeEndsIt) {
    auto field = addView<UITextField>(window_.get(), makeRect(0, 0, 200, 30));
    auto counter = make<Counter>();
    field->addTarget(counter.get(), "changed", UIControl::EditingDidEndOnExit);
    for (UIWindow::Key key : {UIWindow::Key::Backspace, UIWindow::Key::Enter, UIWindow::Key::Escape})
        EXPECT_FALSE(window_->pressKey(key)) << "no field is being edited";
    EventInjector(*window_).tap({10, 10});
    ASSERT_TRUE(field->isEditing());
    window_->typeText("Mirra");
    EXPECT_TRUE(window_->pressKey(UIWindow::Key::Backspace));
    EXPECT_EQ(field->text(), "Mirr");
    EXPECT_TRUE(window_->pressKey(UIWindow::Key::Enter));
    EXPECT_EQ(counter->count, 1) << "the return key's action";
    EXPECT_FALSE(window_->pressKey(UIWindow::Key::Escape));
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(field->text(), "Mirr");
}

TEST_F(ControlsTest, ActivityIndicatorsShowOnlyWhileAnimating) {
    UIActivityIndicatorView large(UIActivityIndicatorView::StyleWhiteLarge);
    EXPECT_EQ(large.frame().size, (Size{37, 37}));
    EXPECT_TRUE(large.isHidden());
    large.startAnimating();
    EXPECT_FALSE(large.isHidden());
    large.setHidesWhenStopped(false);
    large.stopAnimating();
    EXPECT_FALSE(large.isHidden());
}

class AlertLog : public Object, public UIAlertViewDelegate {
public:
    std::vector<std::string> calls;
    void alertViewClickedButtonAtIndex(UIAlertView&, long i) override { calls.push_back("clicked" + std::to_string(i)); }
    void alertViewWillDismissWithButtonIndex(UIAlertView&, long i) override { calls.push_back("will" + std::to_string(i)); }
    void alertViewDidDismissWithButtonIndex(UIAlertView& a, long i) override {
        calls.push_back("did" + std::to_string(i) + (a.isVisible() ? "+" : ""));
    }
};

TEST_F(ControlsTest, AlertsAreRecordedUntilAButtonIsPressed) {
    auto log = make<AlertLog>();
    auto alert = make<UIAlertView>("Title", "Message", log.get(), "Cancel", std::vector<String>{"Yes", "Maybe"});
    EXPECT_EQ(alert->numberOfButtons(), 3);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->buttonTitleAtIndex(2), "Maybe");
    EXPECT_TRUE(alert->buttonTitleAtIndex(3).isNil());
    alert->clickButtonAtIndex(1);  // not shown yet: nothing
    alert->show();
    alert->show();
    ASSERT_EQ(UIAlertView::visibleAlerts().size(), 1u);
    alert->clickButtonAtIndex(7);
    alert->clickButtonAtIndex(1);
    alert->clickButtonAtIndex(1);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"clicked1", "will1", "did1"}));
    EXPECT_TRUE(UIAlertView::visibleAlerts().empty());

    log->calls.clear();
    alert->show();
    alert->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"will0", "did0"}));
}

// Over the key window an alert lies in the middle above a backdrop that takes every touch;
// a tap on one of its buttons presses it, and both leave the window.
TEST_F(ControlsTest, AnAlertOverTheWindowTakesEveryTouchAndATapOnItsButtonPressesIt) {
    auto beneath = addView<UIButton>(window_.get(), makeRect(0, 0, 480, 320));
    auto counter = make<Counter>();
    beneath->addTarget(counter.get(), "changed", UIControl::TouchUpInside);
    const size_t views = window_->subviews().size();
    auto log = make<AlertLog>();
    auto alert = make<UIAlertView>("Title", "A message long enough to take a second line in the panel", log.get(), "No",
                                   std::vector<String>{"Yes"});
    alert->show();
    ASSERT_EQ(window_->subviews().size(), views + 2);
    EXPECT_EQ(window_->subviews().back().get(), alert.get());
    const Rect panel = alert->frame();
    EXPECT_DOUBLE_EQ(panel.size.width, 284);
    EXPECT_EQ(panel.size, alert->sizeForWidth(284));
    EXPECT_GT(panel.size.height, alert->sizeForWidth(2000).height) << "the message wraps";
    EXPECT_NEAR(panel.origin.x + panel.size.width / 2, 240, 0.5);
    EXPECT_NEAR(panel.origin.y + panel.size.height / 2, 160, 0.5);

    EventInjector input(*window_);
    const Point yes{panel.origin.x + panel.size.width * 0.75, panel.origin.y + panel.size.height - 30};
    input.tap({10, 10});                                            // the backdrop
    input.tap({panel.origin.x + panel.size.width / 2, panel.origin.y + 20});  // the panel's text
    EXPECT_EQ(counter->count, 0);
    EXPECT_TRUE(log->calls.empty());
    EXPECT_EQ(alert->buttonIndexAtPoint({panel.size.width * 0.25, panel.size.height - 30}), 0);
    input.tap(yes);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"clicked1", "will1", "did1"}));
    EXPECT_EQ(window_->subviews().size(), views);
    input.tap({10, 10});
    EXPECT_EQ(counter->count, 1);
}

class WebLog : public Object, public UIWebViewDelegate {
public:
    std::vector<std::string> asked;
    bool webViewShouldStartLoadWithRequest(UIWebView&, const String& url, long type) override {
        asked.push_back(url.str() + "#" + std::to_string(type));
        return !url.hasPrefix("fake:");
    }
};

TEST_F(ControlsTest, TheWebViewRecordsLoadsTheDelegateAllowsAndRunsNoScript) {
    auto web = make<UIWebView>(makeRect(0, 0, 100, 100));
    auto delegate = make<WebLog>();
    web->setDelegate(delegate.get());
    EXPECT_TRUE(web->loadRequest("http://a/page"));
    EXPECT_FALSE(web->followLink("fake:close"));
    EXPECT_TRUE(web->followLink("http://a/next", UIWebView::NavigationTypeFormSubmitted));
    EXPECT_TRUE(web->loadHTMLString("<p>hi</p>", "http://base/"));
    ASSERT_EQ(web->loads().size(), 3u);
    EXPECT_EQ(web->loads()[1].url, "http://a/next");
    EXPECT_EQ(web->loads()[2].html, "<p>hi</p>");
    EXPECT_EQ(delegate->asked, (std::vector<std::string>{"http://a/page#5", "fake:close#0", "http://a/next#1", "http://base/#5"}));
    LogCapture log;
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("attackWithCitizen(1)"), "");
    EXPECT_EQ(log.count(), 1u);
}

}  // namespace
