// The class-name label and the long press on the window, as the root controller installs
// them: what they name, what they outline, and that they stay quiet without C_SHOW_FPS.

#include "vannic/framework/Debug/XibDebugAids.h"

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/EventInjector.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "tests/vannic/framework/Debug/WindowFixture.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class DebugAidsTestPage : public ViewControllerBase {
    DECLARE_CLASS(DebugAidsTestPage, ViewControllerBase)
};
class DebugAidsTestPanel : public XibView {
    DECLARE_CLASS(DebugAidsTestPanel, XibView)
};
class DebugAidsTestDialog : public XibDialogView {
    DECLARE_CLASS(DebugAidsTestDialog, XibDialogView)
};
DEFINE_CLASS(DebugAidsTestPage)
DEFINE_CLASS(DebugAidsTestPanel)
DEFINE_CLASS(DebugAidsTestDialog)

namespace {

class XibDebugAidsTest : public DebugWindowTest {
protected:
    void SetUp() override {
        DebugWindowTest::SetUp();
        root_ = make<MasterViewControllerBase>();
        MasterViewControllerBase::adopt(root_.get());
        page_ = make<DebugAidsTestPage>();
        root_->setCurrentViewController(page_.get());

        panel_ = make<DebugAidsTestPanel>();
        panel_->setFrame(makeRect(100, 100, 300, 200));
        window_->addSubview(panel_.get());
        panelButton_ = make<UIButton>(makeRect(20, 20, 100, 50));
        panel_->addSubview(panelButton_.get());
        dialog_ = make<DebugAidsTestDialog>();
        dialog_->setFrame(makeRect(500, 100, 300, 200));
        window_->addSubview(dialog_.get());
        Ref<UIButton> dialogButton = make<UIButton>(makeRect(20, 20, 100, 50));
        dialog_->addSubview(dialogButton.get());

        aids_ = make<XibDebugAids>();
        aids_->installOnWindow(window_.get());
    }
    void TearDown() override {
        aids_ = nullptr;
        MasterViewControllerBase::forgetInstance();
        DebugWindowTest::TearDown();
    }
    XibDebugBottomMessageLabel& label() { return *aids_->label(); }
    static bool outlinedRed(UIView& view) {
        const CALayer& layer = *view.layer();
        return layer.borderWidth() == 2 && layer.borderColor() && layer.borderColor()->isEqual(UIColor::colorWithRed(1, 0, 0, 1).get());
    }

    Ref<MasterViewControllerBase> root_;
    Ref<DebugAidsTestPage> page_;
    Ref<DebugAidsTestPanel> panel_;
    Ref<UIButton> panelButton_;
    Ref<DebugAidsTestDialog> dialog_;
    Ref<XibDebugAids> aids_;
};

TEST_F(XibDebugAidsTest, TheLabelStartsHiddenOnTheWindowsLeftEdge) {
    ASSERT_EQ(label().superview(), window_.get());
    EXPECT_EQ(label().alpha(), 0);
    EXPECT_EQ(label().text(), "Some Xib");
    // Turned a quarter: 25 wide and 200 tall on the screen, halfway down.
    EXPECT_NEAR(label().center().x, 7.5, 1e-9);
    EXPECT_NEAR(label().center().y, 384, 1e-9);
    EXPECT_EQ(label().bounds().size.width, 200);
    EXPECT_EQ(label().bounds().size.height, 25);
}

TEST_F(XibDebugAidsTest, PagesAreNamedButTheGameScreenNeverIs) {
    aids_->showClassName("MarketViewController");
    EXPECT_EQ(label().text(), "MarketViewController");
    EXPECT_EQ(label().alpha(), 1);
    label().setAlpha(0.25);
    aids_->showClassName("GameViewController");
    EXPECT_EQ(label().text(), "MarketViewController");
    EXPECT_EQ(label().alpha(), 0.25);
}

TEST_F(XibDebugAidsTest, ALongPressNamesTheInterfaceFileViewAroundTheTouch) {
    EventInjector input(*window_, clock_.get());
    const struct {
        const char* where;
        Point at;
        const char* named;
        bool outlined;
    } cases[] = {
        {"a button of an interface-file view", {130, 130}, "DebugAidsTestPanel", true},
        {"a dialog", {530, 130}, "DebugAidsTestDialog", false},
        {"no interface-file view", {600, 600}, "DebugAidsTestPage", false},
    };
    for (const auto& c : cases) {
        input.press(c.at, 0.8);
        EXPECT_EQ(label().text(), c.named) << c.where;
        EXPECT_EQ(label().alpha(), 1) << c.where;
        EXPECT_EQ(outlinedRed(*panel_), c.outlined) << c.where;
        EXPECT_EQ(dialog_->layer()->borderWidth(), 0) << c.where;
        // The next touch-down takes the outline away and fades the label.
        input.tap({900, 700});
        EXPECT_EQ(panel_->layer()->borderWidth(), 0) << c.where;
        EXPECT_EQ(label().alpha(), 0) << c.where;
    }
}

TEST_F(XibDebugAidsTest, TheViewsKeepTheirTouchesAndAShortPressNamesNothing) {
    EventInjector input(*window_, clock_.get());
    input.press({130, 130}, 0.3);
    EXPECT_EQ(label().text(), "Some Xib");
    EXPECT_EQ(label().alpha(), 0);
    EXPECT_EQ(panel_->layer()->borderWidth(), 0);

    input.touchDown(0, {130, 130});
    input.wait(0.8);
    EXPECT_EQ(label().text(), "DebugAidsTestPanel");
    EXPECT_TRUE(panelButton_->isHighlighted());
    input.touchUp(0, {130, 130});
    EXPECT_FALSE(panelButton_->isHighlighted());
}

TEST_F(XibDebugAidsTest, WithoutShowFpsNothingIsNamedOrOutlined) {
    ConfigManager::instance().setC_SHOW_FPS(false);
    aids_->showClassName("MarketViewController");
    EventInjector input(*window_, clock_.get());
    input.press({130, 130}, 0.8);
    EXPECT_EQ(label().text(), "Some Xib");
    EXPECT_EQ(label().alpha(), 0);
    EXPECT_EQ(panel_->layer()->borderWidth(), 0);
}

}  // namespace
