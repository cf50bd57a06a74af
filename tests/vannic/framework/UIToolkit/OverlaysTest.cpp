// The overlay stack on a manual clock with dialogs of the toolkit's dialog classes, which
// the service tells by name: greys, notifications, hold-back, sizes, slider dialogs, bulk
// dismissal, and the processing indicator with the toolkit's panel.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/Device.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/vannic/framework/Animation/AnimationTestSupport.h"
#include "vannic/framework/Shell/AppServices.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/ProcessingView.h"
#include "vannic/framework/UIToolkit/SliderDialogs.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// Dialogs of the toolkit's dialog classes, recording what the service asks of them.
class OverlaysTestDialog : public XibDialogView {
    DECLARE_CLASS(OverlaysTestDialog, XibDialogView)
public:
    void dismissed(Object*) override {
        ++dismissals;
        ViewUtilOverlays::dismissOverlay(this);
    }
    void recordInteractionDelay(double seconds) { interactionDelay = seconds; }
    void viewDidAppear() override { ++appearances; }
    int dismissals = 0, appearances = 0;
    double interactionDelay = 0;
};
BEGIN_METHODS(OverlaysTestDialog)
    METHOD("startInteractionTimerWithDelay:", &OverlaysTestDialog::recordInteractionDelay)
END_METHODS

class OverlaysTestSlider : public XibSliderDialogView {
    DECLARE_CLASS(OverlaysTestSlider, XibSliderDialogView)
public:
    void dismissed(Object*) override {
        ++dismissals;
        ViewUtilOverlays::dismissFloatingOverlay(this);
    }
    int dismissals = 0;
};
DEFINE_CLASS(OverlaysTestSlider)

// A caller's own processing view: it answers what the panel is sent.
class OverlaysTestCustomPanel : public UIView {
    DECLARE_CLASS(OverlaysTestCustomPanel, UIView)
public:
    using UIView::UIView;
    void showWithAnimation(const Value&) { ++shows; }
    void hide() { ++hides; }
    int shows = 0, hides = 0;
};
BEGIN_METHODS(OverlaysTestCustomPanel)
    METHOD("showWithAnimation:", &OverlaysTestCustomPanel::showWithAnimation)
    METHOD("hide", &OverlaysTestCustomPanel::hide)
END_METHODS

namespace {

class OverlaysTest : public ViewAnimationTest {
protected:
    void SetUp() override {
        ViewAnimationTest::SetUp();
        ConfigManager::resetInstance();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        RootGameContext::setGameContext(make<RootGameContext>());
        ScreenProfile::setCurrent({Size{320, 480}, 1, UserInterfaceIdiom::Phone});
        ScreenMetrics::resetCachedValues();
        ScreenMetrics::setOrientationSource([] { return ScreenMetrics::kOrientationLandscapeLeft; });
        ViewUtilOverlays::resetInstance();
        root_ = view(makeRect(0, 0, 480, 320));
        ViewUtilOverlays::setTopLevelView(root_.get());
        NotificationCenter& centre = NotificationCenter::defaultCenter();
        for (const char* name : {ViewUtilOverlays::kShownNotification, ViewUtilOverlays::kDismissedNotification,
                                 ViewUtilOverlays::kRemovedNotification, ViewUtilOverlays::kBlockingViewDidShowNotification,
                                 ViewUtilOverlays::kBlockingViewDidHideNotification})
            observers_.push_back(centre.observe(name, nullptr, [this, name](const Notification&) { events_.push_back(name); }));
    }
    void TearDown() override {
        observers_.clear();
        ViewUtilOverlays::resetInstance();
        ScreenMetrics::setOrientationSource(nullptr);
        ScreenProfile::resetCurrent();
        ScreenMetrics::resetCachedValues();
        RootGameContext::setGameContext(nullptr);
        ConfigManager::resetInstance();
        ViewAnimationTest::TearDown();
    }
    template <class D = OverlaysTestDialog>
    static Ref<D> dialog() {
        Ref<D> made = make<D>();
        made->setFrame(makeRect(0, 0, 200, 100));
        return made;
    }
    static ViewUtilOverlays& overlays() { return ViewUtilOverlays::instance(); }
    static float greyOf(UIView* wrapper) {
        Ref<UIColor> c = wrapper->layer()->presentationValueForKeyPath("backgroundColor").as<UIColor>();
        return c ? c->alpha() : 0;
    }
    std::vector<std::string> take() { return std::exchange(events_, {}); }

    Ref<UIView> root_;
    std::vector<ObserverToken> observers_;
    std::vector<std::string> events_;
};

TEST_F(OverlaysTest, OnlyTheNewestGreyedWrapperShowsItsGreyAndGetsItBack) {
    Ref<OverlaysTestDialog> first = dialog(), second = dialog();
    ViewUtilOverlays::showOverlay(first.get());
    UIView* firstWrapper = first->superview();
    ASSERT_TRUE(dynamic_cast<TouchEatingView*>(firstWrapper));
    EXPECT_EQ(firstWrapper->superview(), root_.get());
    EXPECT_EQ(first->appearances, 1);
    EXPECT_EQ(first->interactionDelay, 0.5);
    ViewUtilOverlays::showOverlay(second.get());
    at(0.125);
    EXPECT_NEAR(greyOf(firstWrapper), 0.35, 0.05);
    at(0.25);
    EXPECT_EQ(greyOf(firstWrapper), 0.0f);
    EXPECT_EQ(overlays().overlays().size(), 2u);
    take();

    Ref<UIView> secondWrapper(second->superview());
    second->dismissed(nullptr);
    EXPECT_EQ(take(), std::vector<std::string>{ViewUtilOverlays::kDismissedNotification});
    at(0.5);
    EXPECT_EQ(take(), std::vector<std::string>{ViewUtilOverlays::kRemovedNotification});
    EXPECT_EQ(overlays().overlays().size(), 1u);
    EXPECT_EQ(secondWrapper->superview(), nullptr) << "the wrapper left the screen";
    EXPECT_EQ(firstWrapper->backgroundColor()->alpha(), 0.7f);
    EXPECT_EQ(static_cast<double>(firstWrapper->backgroundColor()->alpha()), 0.699999988079071);

    // An unfaded dialog on top: its dismissal also gives the grey back.
    firstWrapper->setBackgroundColor(UIColor::clearColor());
    Ref<OverlaysTestDialog> plain = dialog();
    ViewUtilOverlays::showOverlay(plain.get(), nullptr, false, true);
    EXPECT_EQ(plain->superview()->tag(), 0);
    plain->dismissed(nullptr);
    at(1);
    EXPECT_EQ(firstWrapper->backgroundColor()->alpha(), 0.7f);
}

TEST_F(OverlaysTest, AHeldBackOverlayIsAnnouncedAtOnceAndStackedOnTheTopLevelViewLater) {
    overlays().setDontShowDialogsUntil(clock_->now() + 2);
    Ref<UIView> other = view(makeRect(0, 0, 100, 100));
    Ref<OverlaysTestDialog> held = dialog();
    ViewUtilOverlays::showOverlayFull(held.get(), true, nullptr, other.get());
    EXPECT_EQ(take(), std::vector<std::string>{ViewUtilOverlays::kShownNotification});
    EXPECT_TRUE(overlays().overlays().empty());
    EXPECT_EQ(held->superview()->superview(), nullptr);
    at(1.9);
    EXPECT_TRUE(overlays().overlays().empty());
    at(2);
    ASSERT_EQ(overlays().overlays().size(), 1u);
    EXPECT_EQ(held->superview()->superview(), root_.get());
}

TEST_F(OverlaysTest, FullScreenOverlaysTakeThePhoneDesignSizeOrTheTabletScreen) {
    // A dialog laid out at the design size or larger takes it; a smaller one keeps its own
    // size; either is centred.
    for (const Size laid : {Size{600, 400}, Size{480, 320}, Size{200, 100}}) {
        Ref<OverlaysTestDialog> phone = dialog();
        phone->setFrame(Rect{{}, laid});
        ViewUtilOverlays::showOverlayFull(phone.get(), true);
        EXPECT_EQ(phone->frame().size, (Size{std::min(laid.width, 480.0), std::min(laid.height, 320.0)})) << laid.width;
        EXPECT_EQ(phone->center(), phone->superview()->center());
        EXPECT_EQ(phone->autoresizingMask(), 18u);
        EXPECT_EQ(phone->superview()->autoresizingMask(), 63u);
    }

    ScreenProfile::setCurrent({Size{768, 1024}, 1, UserInterfaceIdiom::Pad});
    ScreenMetrics::resetCachedValues();
    Ref<OverlaysTestDialog> tablet = dialog();
    ViewUtilOverlays::showOverlayFull(tablet.get(), true, nullptr, nullptr, true);
    EXPECT_EQ(tablet->frame(), makeRect(0, 0, 1024, 768));

    ConfigManager::instance().setC_PORTRAIT_MODE(true);
    ConfigManager::instance().setC_LANDSCAPE_MODE(true);
    Ref<OverlaysTestDialog> free = dialog();
    ViewUtilOverlays::showOverlayFull(free.get(), false);
    EXPECT_EQ(free->frame().size, (Size{200, 100}));
}

TEST_F(OverlaysTest, SliderDialogsGiveWayToNewOnesAndStayOnTop) {
    Ref<OverlaysTestSlider> slider = dialog<OverlaysTestSlider>(), next = dialog<OverlaysTestSlider>();
    ViewUtilOverlays::showFloatingOverlay(slider.get());
    EXPECT_TRUE(ViewUtilOverlays::showingOverlay());
    ViewUtilOverlays::showFloatingOverlay(next.get());
    EXPECT_EQ(slider->dismissals, 1);
    EXPECT_EQ(overlays().floatingOverlays().size(), 1u);

    // Held on screen by hand: a dialog shown now dismisses it first.
    ViewUtilOverlays::setProcessingWithNoVisibleEffect();
    EXPECT_EQ(root_->subviews().back().get(), next.get()) << "above the blocking view";
    Ref<OverlaysTestDialog> older = dialog(), newer = dialog();
    next->setStickyView(make<UIView>());
    ViewUtilOverlays::dismissNonStickySliderDialogs();
    EXPECT_EQ(next->dismissals, 0);
    ViewUtilOverlays::showOverlay(older.get());
    EXPECT_EQ(next->dismissals, 1);
    ViewUtilOverlays::showOverlay(newer.get());
    EXPECT_EQ(ViewUtilOverlays::overlayOfClass("XibDialogView"), older.get());
    EXPECT_EQ(ViewUtilOverlays::overlayOfClass("NoSuchDialog"), nullptr);

    // The top dialog goes first when no slider shows; with one, only the slider.
    Ref<OverlaysTestSlider> third = dialog<OverlaysTestSlider>();
    ViewUtilOverlays::showFloatingOverlay(third.get());
    ViewUtilOverlays::dismissTopDialog();
    EXPECT_EQ(third->dismissals, 1);
    EXPECT_EQ(newer->dismissals + older->dismissals, 0);
    ViewUtilOverlays::dismissTopDialog();
    EXPECT_EQ(newer->dismissals, 1);
    EXPECT_EQ(older->dismissals, 0);
}

TEST_F(OverlaysTest, BulkDismissalTakesWrappersOffTheStackAndAnnouncesEachOnce) {
    Ref<OverlaysTestDialog> a = dialog(), b = dialog();
    ViewUtilOverlays::showOverlay(a.get());
    ViewUtilOverlays::showOverlay(b.get());
    take();
    ViewUtilOverlays::dismissAllNonSliderDialogs();
    EXPECT_EQ(take(), (std::vector<std::string>{ViewUtilOverlays::kRemovedNotification, ViewUtilOverlays::kRemovedNotification}));
    EXPECT_TRUE(overlays().overlays().empty());
    EXPECT_FALSE(ViewUtilOverlays::showingOverlay());
    EXPECT_TRUE(root_->subviews().empty());

    Ref<OverlaysTestDialog> c = dialog();
    ViewUtilOverlays::showOverlay(c.get());
    take();
    ViewUtilOverlays::dismissDialogsOfClass("XibDialogView");
    EXPECT_EQ(take(), std::vector<std::string>{ViewUtilOverlays::kRemovedNotification});
    EXPECT_TRUE(overlays().overlays().empty());
    // A later dismissal of the dialog itself leaves the stack alone.
    c->dismissed(nullptr);
    at(1);
    EXPECT_TRUE(overlays().overlays().empty());

    // A view outside the stack: only it leaves, never its parent.
    Ref<UIView> loose = view(makeRect(0, 0, 10, 10));
    Ref<UIView> child = addView(loose.get(), makeRect(0, 0, 5, 5));
    ViewUtilOverlays::removeOverlay(child.get());
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(loose->superview(), window_.get());
}

TEST_F(OverlaysTest, ProcessingBlocksAtOnceAndShowsItsPanelAQuarterSecondLater) {
    ViewUtilOverlays::setProcessing(true);
    ViewUtilOverlays::setProcessing(false);
    at(0.5);
    EXPECT_EQ(take(), (std::vector<std::string>{ViewUtilOverlays::kBlockingViewDidShowNotification,
                                                ViewUtilOverlays::kBlockingViewDidHideNotification}));
    EXPECT_EQ(overlays().processingView(), nullptr);
    EXPECT_TRUE(overlays().blockingView()->isHidden());

    ViewUtilOverlays::setProcessing(true);
    at(1);
    Ref<ProcessingView> panel(dynamic_cast<ProcessingView*>(overlays().processingView()));
    ASSERT_TRUE(panel) << "the toolkit's panel";
    EXPECT_FALSE(panel->isHidden());
    ViewUtilOverlays::setProcessing(true);
    at(1.5);
    EXPECT_EQ(overlays().processingView(), panel.get()) << "made once, shown again";
    EXPECT_FALSE(panel->isHidden());
    EXPECT_TRUE(overlays().blockingView()->isHidden());
    EXPECT_EQ(panel->frame(), makeRect(0, 0, 480, 320));
    ViewUtilOverlays::setProcessing(false);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(ViewUtilOverlays::processing());
}

TEST_F(OverlaysTest, ATimedIndicatorHoldsUntilItsTimeAndASecondRequestRestartsIt) {
    ViewUtilOverlays::setProcessingWithTimeout(3);
    ViewUtilOverlays::setProcessing(false);
    at(2);
    EXPECT_TRUE(ViewUtilOverlays::processing());
    ViewUtilOverlays::setProcessingWithTimeout(3);
    at(4.5);
    EXPECT_TRUE(ViewUtilOverlays::processing());
    take();
    at(5);
    EXPECT_FALSE(ViewUtilOverlays::processing());
    EXPECT_EQ(take(), std::vector<std::string>{ViewUtilOverlays::kBlockingViewDidHideNotification});
}

TEST_F(OverlaysTest, ProcessingWithNoVisibleEffectIsATransparentBlockingView) {
    ViewUtilOverlays::setProcessingWithNoVisibleEffect();
    EXPECT_TRUE(ViewUtilOverlays::processing());
    EXPECT_EQ(overlays().blockingView()->backgroundColor()->alpha(), 0.0f);
    EXPECT_FALSE(overlays().blockingView()->isHidden());
    EXPECT_EQ(root_->hitTest({10, 10}, nullptr), overlays().blockingView());
}

TEST_F(OverlaysTest, ADialogOverAColouredScreenIsSurroundedByBlackAtSevenTenths) {
    root_->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 1));
    // A dialog takes the design size; its panel is what shows of it.
    Ref<OverlaysTestDialog> dialog = OverlaysTest::dialog();
    dialog->setFrame(makeRect(0, 0, 480, 320));
    Ref<UIView> panel = view(makeRect(190, 110, 100, 100));
    panel->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
    dialog->addSubview(panel.get());
    ViewUtilOverlays::showOverlay(dialog.get());
    at(1);
    Ref<UIImage> shot = snapshotView(root_.get(), 1);
    ASSERT_TRUE(shot);
    shot->writePNG(LUMORA_BINARY_DIR "/overlay-over-white.png");
    // White under black at 0.7: 255 x 0.3 = 76.5.
    for (const Point at : {Point{5, 5}, Point{470, 310}, Point{130, 160}}) {
        const Rgba8 p = shot->pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_NEAR(p.r, 76.5, 1) << at.x << "," << at.y;
        EXPECT_NEAR(p.g, 76.5, 1);
        EXPECT_NEAR(p.b, 76.5, 1);
    }
    const Rgba8 centre = shot->pixel(240, 160);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.b, 255) << "the dialog itself is not greyed";
}

TEST_F(OverlaysTest, TheBlurredBackdropNeedsFadeTheSwitchAndPlatformLevelSeven) {
    ImagePort::Services services;
    services.blurredScreenshot = [] { return make<UIImage>("blurred", Size{480, 320}); };
    ImagePort::install(services);
    struct Case {
        bool fade, blurSwitch;
        const char* system;
        bool backdrop;
    };
    const Case cases[] = {
        {true, true, "7.0", true},   {true, true, "10.3", true}, {true, true, "6.1.3", false},
        {false, true, "7.0", false}, {true, false, "7.0", false},
    };
    for (const Case& c : cases) {
        ConfigManager::instance().setC_USE_BLURRED_DIALOG_BACKGROUND(c.blurSwitch);
        Device::setPlatformLevelOverride(c.system);
        Ref<OverlaysTestDialog> shown = dialog();
        ViewUtilOverlays::showOverlayFull(shown.get(), c.fade);
        UIView* wrapper = shown->superview();
        ASSERT_TRUE(wrapper);
        auto* backdrop = dynamic_cast<UIImageView*>(wrapper->subviews().front().get());
        EXPECT_EQ(backdrop != nullptr, c.backdrop) << c.fade << c.blurSwitch << " " << c.system;
        if (backdrop) EXPECT_EQ(backdrop->frame(), makeRect(0, 0, 480, 320));
        ViewUtilOverlays::dismissAllNonSliderDialogs();
    }
    Device::setPlatformLevelOverride(String());
    ImagePort::install({});
}

// Dialogs shown while the title screen covers the board: once it shows, each backdrop is
// taken again with its own and the newer dialogs hidden, the older ones left on screen; a
// backdrop taken over the board is kept.
TEST_F(OverlaysTest, BackdropsTakenWhileTheBoardIsCoveredAreTakenAgainOnceItShows) {
    static std::vector<Ref<UIImage>> shots;
    static std::vector<std::string> hiddenAtShot;  // per shot: each watched wrapper, hidden or not
    static std::vector<UIView*> watched;
    shots.clear();
    hiddenAtShot.clear();
    watched.clear();
    ImagePort::Services services;
    services.blurredScreenshot = [] {
        std::string hidden;
        for (UIView* w : watched) hidden += w->isHidden() ? "h" : "v";
        hiddenAtShot.push_back(hidden);
        shots.push_back(make<UIImage>("shot", Size{480, 320}));
        return shots.back();
    };
    ImagePort::install(services);
    ConfigManager::instance().setC_USE_BLURRED_DIALOG_BACKGROUND(true);
    Device::setPlatformLevelOverride("7.0");
    auto backdropOf = [](UIView* shown) { return dynamic_cast<UIImageView*>(shown->superview()->subviews().front().get()); };

    ViewUtilOverlays::setBoardCovered(true);
    Ref<OverlaysTestDialog> first = dialog(), second = dialog();
    ViewUtilOverlays::showOverlayFull(first.get(), true);
    ViewUtilOverlays::showOverlayFull(second.get(), true);
    watched = {first->superview(), second->superview()};
    ASSERT_EQ(shots.size(), 2u);
    ViewUtilOverlays::setBoardCovered(false);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(hiddenAtShot[2], "hh") << "the first dialog's backdrop: the screen without either";
    EXPECT_EQ(hiddenAtShot[3], "vh") << "the second's: the first dialog still under it";
    EXPECT_EQ(backdropOf(first.get())->image().get(), shots[2].get());
    EXPECT_EQ(backdropOf(second.get())->image().get(), shots[3].get());
    EXPECT_FALSE(first->superview()->isHidden() || second->superview()->isHidden());

    Ref<OverlaysTestDialog> third = dialog();
    ViewUtilOverlays::showOverlayFull(third.get(), true);
    ViewUtilOverlays::setBoardCovered(false);
    EXPECT_EQ(shots.size(), 5u) << "nothing waits to be taken again";
    EXPECT_EQ(backdropOf(third.get())->image().get(), shots[4].get());

    ViewUtilOverlays::dismissAllNonSliderDialogs();
    Device::setPlatformLevelOverride(String());
    ImagePort::install({});
}

TEST_F(OverlaysTest, ACustomProcessingViewStandsInForThePanel) {
    Ref<OverlaysTestCustomPanel> custom = make<OverlaysTestCustomPanel>(makeRect(0, 0, 10, 10));
    ViewUtilOverlays::setProcessing(true, custom.get());
    at(0.2);
    EXPECT_EQ(custom->superview(), nullptr) << "only the blocking view for the first quarter second";
    at(0.3);
    EXPECT_EQ(custom->superview(), root_.get());
    EXPECT_EQ(overlays().processingView(), custom.get());
    EXPECT_EQ(custom->frame(), makeRect(0, 0, 480, 320));
    EXPECT_TRUE(overlays().blockingView()->isHidden());
    EXPECT_EQ(custom->shows, 1);
    ViewUtilOverlays::setProcessing(false);
    EXPECT_EQ(custom->hides, 1);
    // The standard panel comes back for the next request.
    ViewUtilOverlays::setProcessing(true);
    at(1);
    EXPECT_TRUE(dynamic_cast<ProcessingView*>(overlays().processingView()));
    EXPECT_EQ(custom->superview(), nullptr);
}

class OverlaysTestDebugLabel : public AppServices {
public:
    std::vector<std::string> texts;
    void setRootControllerDebugText(const String& text) override { texts.push_back(text.str()); }
};

TEST_F(OverlaysTest, WithTheDebugSwitchTheRootControllerNamesEachDialogShown) {
    Ref<OverlaysTestDebugLabel> label = make<OverlaysTestDebugLabel>();
    SingletonSlot<AppServices>::install(label);
    ViewUtilOverlays::showOverlay(dialog().get());
    ConfigManager::instance().setC_SHOW_FPS(true);
    ViewUtilOverlays::showOverlay(dialog<OverlaysTestSlider>().get());
    EXPECT_EQ(label->texts, std::vector<std::string>{"OverlaysTestSlider"}) << "the dialog's class";
    SingletonSlot<AppServices>::reset();
}

}  // namespace
