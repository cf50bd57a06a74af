// View controllers: the lazy view, appearance calls around modal presentation, and
// turning with the device.

#include <string>
#include <vector>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIDevice.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/base/platform/ui/UITestSupport.h"
#include "tests/test_support/LogCapture.h"

namespace {

#define SCREEN_FIELDS(F) F(Ref<UILabel>, titleLabel, setTitleLabel)

class Screen : public UIViewController {
    DECLARE_MODEL(Screen, UIViewController, SCREEN_FIELDS)
public:
    using UIViewController::UIViewController;
    std::vector<std::string>* log = nullptr;
    std::string name;
    unsigned long supported = OrientationMaskAllButUpsideDown;

    void note(const std::string& what) {
        if (log) log->push_back(name + "." + what);
    }
    void viewDidLoad() override { note("load"); }
    void viewWillAppear(bool) override { note("willAppear"); }
    void viewDidAppear(bool) override { note("didAppear"); }
    void viewWillDisappear(bool) override { note("willDisappear"); }
    void viewDidDisappear(bool) override { note("didDisappear"); }
    unsigned long supportedInterfaceOrientations() override { return supported; }
    void willRotateToInterfaceOrientation(long o, double) override { note("willRotate" + std::to_string(o)); }
    void didRotateFromInterfaceOrientation(long o) override { note("didRotateFrom" + std::to_string(o)); }
};

DEFINE_CLASS(Screen)

Ref<Screen> screen(std::vector<std::string>& log, std::string name, String nib = String()) {
    auto s = make<Screen>(nib, nullptr);
    s->log = &log;
    s->name = std::move(name);
    return s;
}

class ViewControllerTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/tests/base/platform/ui/data");
        SingletonSlot<UIDevice>::reset();
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        UITest::TearDown();
    }
    std::vector<std::string> log_;
};

TEST_F(ViewControllerTest, TheViewIsMadeOnceWhenFirstAskedFor) {
    auto plain = screen(log_, "plain");
    EXPECT_FALSE(plain->isViewLoaded());
    UIView* view = plain->view();
    EXPECT_EQ(plain->view(), view);
    EXPECT_EQ(log_, std::vector<std::string>{"plain.load"});
    EXPECT_EQ(view->nextResponder(), plain.get());

    auto fromFile = screen(log_, "file", "Screen");
    EXPECT_EQ(fromFile->view()->frame(), makeRect(0, 0, 480, 320));
    ASSERT_TRUE(fromFile->titleLabel());
    EXPECT_EQ(fromFile->titleLabel()->text(), "Settings");

    LogCapture diag;
    auto missing = screen(log_, "missing", "NoSuchScreen");
    EXPECT_TRUE(missing->view());  // a plain view stands in
    EXPECT_EQ(diag.count(), 2u);  // no file; no view
}

TEST_F(ViewControllerTest, PresentingAndDismissingTellBothControllersInOrder) {
    auto root = screen(log_, "root");
    window_->setRootViewController(root);
    EXPECT_EQ(root->view()->frame(), window_->bounds());
    auto modal = screen(log_, "modal");
    bool completed = false;
    root->presentViewController(modal, true, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(root->presentedViewController(), modal);
    EXPECT_EQ(modal->presentingViewController(), root);
    EXPECT_EQ(modal->view()->superview(), window_.get());

    LogCapture diag;
    root->presentViewController(screen(log_, "second"), false, nullptr);  // one at a time
    EXPECT_EQ(diag.count(), 1u);

    modal->dismissViewControllerAnimated(false, nullptr);  // asks its presenter
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(modal->view()->superview(), nullptr);
    // The window, wider than tall, turns its root to landscape as it installs it.
    EXPECT_EQ(log_, (std::vector<std::string>{"root.load", "root.willAppear", "root.didAppear", "root.willRotate3", "root.didRotateFrom1", "modal.load",
                                              "root.willDisappear", "modal.willAppear", "modal.didAppear",
                                              "root.didDisappear", "modal.willDisappear", "root.willAppear",
                                              "modal.didDisappear", "root.didAppear"}));

    auto outside = screen(log_, "outside");
    outside->presentModalViewController(screen(log_, "x"), false);  // its view is in no window
    EXPECT_EQ(outside->presentedViewController(), nullptr);
}

TEST_F(ViewControllerTest, ControllersTurnWithTheDeviceWithinWhatTheySupport) {
    auto root = screen(log_, "root");
    root->supported = UIViewController::OrientationMaskLandscape;
    window_->setRootViewController(root);
    // Installed in a landscape window, the root turns to the way the screen is shown.
    EXPECT_EQ(root->interfaceOrientation(), UIViewController::InterfaceOrientationLandscapeRight);
    auto modal = screen(log_, "modal");
    modal->supported = UIViewController::OrientationMaskAll;
    root->presentViewController(modal, false, nullptr);
    log_.clear();

    UIDevice& device = UIDevice::currentDevice();
    device.setOrientation(UIDevice::OrientationLandscapeLeft);  // 3: as both are already
    device.setOrientation(UIDevice::OrientationFaceUp);         // not an interface orientation
    device.setOrientation(UIDevice::OrientationPortraitUpsideDown);  // only the modal supports it
    device.setOrientation(UIDevice::OrientationLandscapeRight);      // 4: both turn
    EXPECT_EQ(log_, (std::vector<std::string>{"modal.willRotate2", "modal.didRotateFrom3", "root.willRotate4", "root.didRotateFrom3",
                                              "modal.willRotate4", "modal.didRotateFrom2"}));
    EXPECT_EQ(root->interfaceOrientation(), UIViewController::InterfaceOrientationLandscapeLeft);
    EXPECT_EQ(modal->interfaceOrientation(), UIViewController::InterfaceOrientationLandscapeLeft);
}

}  // namespace
