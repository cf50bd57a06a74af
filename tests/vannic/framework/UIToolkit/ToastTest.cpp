// Toasts: text sizing, the layout of each kind, the timed and tapped hides on the manual
// clock, and the drawn panel's pixels.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/Q7Notification.h"

namespace {

class ToastTapRecorder : public Object {
    DECLARE_CLASS(ToastTapRecorder, Object)
public:
    void notificationWasTapped() { ++taps; }
    int taps = 0;
};

BEGIN_METHODS(ToastTapRecorder)
    METHOD("notificationWasTapped", &ToastTapRecorder::notificationWasTapped)
END_METHODS

class ToastTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        registerClass<ToastTapRecorder>();
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/notifbgtop.png", dir_ / "res/notifbgtop.png");
    }
    void TearDown() override {
        UIImage::clearCache();
        XibScreenTest::TearDown();
    }
    // Words added until the one-line width in the toast's font reaches the width.
    static String textOfWidth(double width) {
        const Ref<UIFont> font = UIFont::systemFontOfSize(12);
        std::string text = "go";
        while (textSize(String(text), font.get()).width < width) text += " go";
        return String(text);
    }
    static bool animating(UIView* v) { return !v->layer()->animationKeys().empty(); }
};

TEST_F(ToastTest, ShortTextStaysOnOneLineAndLongTextWrapsWithinItsShare) {
    const String shortText = textOfWidth(200);
    const Size one = Q7Notification::determineFrameSizeFromText(shortText);
    EXPECT_EQ(one, textSize(shortText, UIFont::systemFontOfSize(12).get()));
    const Size three = Q7Notification::determineFrameSizeFromText(textOfWidth(600));
    EXPECT_LE(three.width, 210);
    EXPECT_GT(three.height, 20);
    EXPECT_LE(three.height, 60);
}

TEST_F(ToastTest, AFactoryToastStaysFiveSecondsThenAnimatesOutAndLeaves) {
    Ref<UIView> host = view(makeRect(0, 0, 480, 320));
    WeakRef<Q7Notification> toast(Q7Notification::notifyWithMessage("Saved", host.get()));
    ASSERT_TRUE(toast.lock());
    EXPECT_EQ(toast.lock()->superview(), host.get());
    EXPECT_EQ(toast.lock()->duration(), 5);
    at(4.99);
    ASSERT_TRUE(toast.lock());
    EXPECT_FALSE(toast.lock()->isHiding());
    at(5);
    ASSERT_TRUE(toast.lock());
    EXPECT_TRUE(toast.lock()->isHiding());
    at(5.25);
    EXPECT_FALSE(toast.lock() && toast.lock()->superview());
}

TEST_F(ToastTest, ATapTellsTheDelegateOnceAndHidesAtOnceWithoutASecondHideLater) {
    Ref<UIView> host = view(makeRect(0, 0, 480, 320));
    Ref<ToastTapRecorder> recorder = make<ToastTapRecorder>();
    Ref<Q7Notification> toast = Q7Notification::notifyWithMessage("Tap me", host.get(), Q7Notification::kMessage, 3);
    toast->setDelegate(recorder.get());
    at(1);
    toast->touchesBegan({}, nullptr);
    toast->touchesBegan({}, nullptr);
    EXPECT_EQ(recorder->taps, 1);
    EXPECT_TRUE(animating(toast.get()));
    at(1.25);
    EXPECT_EQ(toast->superview(), nullptr);
    host->addSubview(toast.get());  // back in a view: the timed moment must not animate it
    at(3);
    EXPECT_FALSE(animating(toast.get()));
    EXPECT_EQ(toast->superview(), host.get());
}

TEST_F(ToastTest, APictureToastHasALabelOnlyWithATitle) {
    Ref<UIView> host = view(makeRect(0, 0, 480, 320));
    Ref<UIImage> picture = UIImage::imageNamed("notifbgtop");
    Ref<Q7Notification> bare = Q7Notification::notifyWithImage(picture.get(), "", host.get());
    EXPECT_FALSE(bare->label());
    ASSERT_TRUE(bare->imageView());
    EXPECT_EQ(bare->imageView()->frame(), makeRect(10, 7, 64, 64));
    EXPECT_EQ(bare->frame(), makeRect(240 - 42 - 2, 160 - 39 - 2, 84 + 4, 78 + 4));
    Ref<Q7Notification> titled = Q7Notification::notifyWithImage(picture.get(), "New!", host.get());
    ASSERT_TRUE(titled->label());
    EXPECT_EQ(titled->label()->text(), "New!");
    EXPECT_EQ(titled->imageView()->frame(), makeRect(30, 33, 64, 64));
}

TEST_F(ToastTest, TheTopBannerSlidesDownFromAboveTheViewToTheImagesSize) {
    Ref<UIView> host = view(makeRect(0, 0, 480, 320));
    Ref<Q7Notification> toast = make<Q7Notification>();
    toast->initWithView(host.get(), Q7Notification::kTopBanner, "Level up");
    ASSERT_EQ(toast->width(), 300);
    ASSERT_EQ(toast->height(), 44);
    EXPECT_EQ(toast->frame(), makeRect(90 - 2, -44 - 2, 304, 48));
    toast->show();
    at(0.15);
    EXPECT_NEAR(shown(toast.get(), "position.y"), (-46 + 24.0) / 2 + (-2 + 22.0) / 2, 1);  // half way down
    at(0.3);
    EXPECT_EQ(toast->frame(), makeRect(88, -2, 300, 44));
}

TEST_F(ToastTest, AnUnlistedKindIsSizedFromItsFieldsAndNeverAnimates) {
    Ref<UIView> host = view(makeRect(0, 0, 480, 320));
    Ref<Q7Notification> toast = Q7Notification::notifyWithMessage("?", host.get(), 9, 1);
    EXPECT_EQ(toast->frame(), makeRect(238, 158, 4, 4));
    EXPECT_FALSE(animating(toast.get()));
    at(2);
    EXPECT_FALSE(animating(toast.get()));
    EXPECT_EQ(toast->alpha(), 0);
    EXPECT_EQ(toast->superview(), host.get());
}

TEST_F(ToastTest, TheMessagePanelIsDarkerAtTheBottomWithAWhiteBorder) {
    Ref<UIView> host = view(makeRect(0, 0, 480, 320));
    Ref<Q7Notification> toast = make<Q7Notification>();
    toast->initWithView(host.get(), Q7Notification::kMessage, textOfWidth(150));
    const Rect panel = toast->notificationFrame();
    Ref<GraphicsContext> c = GraphicsContext::bitmap(toast->bounds().size, 1);
    UIGraphicsPushContext(c.get());
    toast->drawRect(toast->bounds());
    UIGraphicsPopContext();
    const int mid = static_cast<int>(panel.size.width / 2);
    const Rgba8 top = c->pixel(mid, 4), bottom = c->pixel(mid, static_cast<int>(panel.size.height) - 3);
    EXPECT_GT(top.r, bottom.r + 10);
    EXPECT_GT(top.a, 200);
    EXPECT_GT(bottom.a, 200);
    // The border runs 1.5 points wide along x = 2 (over pixels 1 and 2), half way down;
    // inside it the panel is dark.
    const int y = static_cast<int>(panel.size.height / 2);
    const Rgba8 border = c->pixel(1, y).r > c->pixel(2, y).r ? c->pixel(1, y) : c->pixel(2, y);
    EXPECT_GT(border.r, 180);
    EXPECT_EQ(border.r, border.b);
    EXPECT_GT(border.a, 200);
    EXPECT_LT(c->pixel(6, y).r, 80);
}

}  // namespace
