// The root controller's page switches: the named page shows at once, the old one leaves
// when the switch animation ends, each page hears its page events once, the dimming view
// follows the animation code, and the UI layers see touches before any page.

#include <cmath>

#include "base/platform/foundation/Format.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIEvent.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIView.h"
#include "tests/vannic/framework/Api/ApiFixture.h"
#include "vannic/framework/GameController/RawInputHandler.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Tutorial/MiniTutorial.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"
#include "vannic/framework/Widgets/scene/Q7UISceneLayer.h"
#include "vannic/framework/Widgets/wrappers/GLViewManagerHelper.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {

std::vector<std::string>& pageEvents() {
    static std::vector<std::string> events;
    return events;
}

class SwitchedFirstPage : public ViewControllerBase {
    DECLARE_CLASS(SwitchedFirstPage, ViewControllerBase)
public:
    void didJumpIntoPage() override { pageEvents().push_back("into first"); }
    void didJumpOutOfPage() override { pageEvents().push_back("out of first"); }
    void refreshPageWithParams(const Ref<Dictionary>& params) override {
        pageEvents().push_back("refresh first" + std::string(params ? " " + params->stringForKey("tab").str() : ""));
    }
    void jumpToSection(const String& section) override { pageEvents().push_back("section " + section.str()); }
    void handleTouchesBegan(const TouchSet&, UIEvent*) override { pageEvents().push_back("page touched"); }
};

class SwitchedSecondPage : public ViewControllerBase {
    DECLARE_CLASS(SwitchedSecondPage, ViewControllerBase)
public:
    void didJumpIntoPage() override { pageEvents().push_back("into second"); }
    void didJumpOutOfPage() override { pageEvents().push_back("out of second"); }
};

// Hears the platform's appearance calls (the connection-error page hides and shows the
// tutorial's guide by them).
class SwitchedWatchedPage : public ViewControllerBase {
    DECLARE_CLASS(SwitchedWatchedPage, ViewControllerBase)
public:
    void viewWillAppear(bool animated) override { pageEvents().push_back(animated ? "watched will appear animated" : "watched will appear"); }
    void viewWillDisappear(bool animated) override {
        pageEvents().push_back(animated ? "watched will disappear animated" : "watched will disappear");
    }
    void didJumpOutOfPage() override { pageEvents().push_back("out of watched"); }
};

class SwitchedFullPage : public ViewControllerBase {
    DECLARE_CLASS(SwitchedFullPage, ViewControllerBase)
public:
    bool isFullScreen() const override { return true; }
};

// A UI layer that notes the touches it is offered and takes them when told to.
class NotingLayer : public Q7UISceneLayer {
    DECLARE_CLASS(NotingLayer, Q7UISceneLayer)
public:
    bool takes = false;
    bool touchBeginAtPoint(const Point&) override {
        pageEvents().push_back("layer " + std::to_string(scenePriority()));
        return takes;
    }
};

class NotingRootController : public MasterViewController {
    DECLARE_CLASS(NotingRootController, MasterViewController)
protected:
    Ref<Q7UISceneLayer> makeLayer(const String& name, int64_t priority) override {
        Ref<NotingLayer> layer = make<NotingLayer>();
        layer->initWithLayerName(name, priority);
        return layer;
    }
};

}  // namespace

DEFINE_CLASS(SwitchedFirstPage)
DEFINE_CLASS(SwitchedSecondPage)
DEFINE_CLASS(SwitchedFullPage)
DEFINE_CLASS(SwitchedWatchedPage)
DEFINE_CLASS(NotingLayer)
DEFINE_CLASS(NotingRootController)

namespace {

class PageSwitchingTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        Clock::setCurrent(clock_);
        for (const ClassInfo* cls : {&SwitchedFirstPage::staticClassInfo(), &SwitchedSecondPage::staticClassInfo(),
                                     &SwitchedFullPage::staticClassInfo(), &SwitchedWatchedPage::staticClassInfo()})
            CallCenter::registerViewControllerClass(*cls);
        ViewUtil::resetCaches();
        RawInputHandler::instance().setOrientation(ScreenMetrics::kOrientationLandscapeRight);
        mvc_ = make<MasterViewController>();
        pageEvents().clear();
    }
    void TearDown() override {
        for (const char* name : {"SwitchedFirstPage", "SwitchedSecondPage", "SwitchedFullPage", "SwitchedWatchedPage", "MasterViewController",
                                 "NotingRootController"}) {
            CallCenter::instance().viewControllers()->removeObjectForKey(Value(name));
        }
        mvc_ = nullptr;
        ViewUtil::resetCaches();
        RunLoop::main().cancelAll();
        Clock::setCurrent(nullptr);
        ApiTest::TearDown();
    }
    void at(double t) {
        RunLoop::main().runUntilDate(1000 + t);
        while (RunLoop::main().runOnce() > 0) {
        }
    }
    ViewControllerBase* page(const char* name) {
        return cast<ViewControllerBase>(CallCenter::getInstanceOfViewController(name)).get();
    }

    Ref<ManualClock> clock_ = make<ManualClock>(1000);
    Ref<MasterViewController> mvc_;
};

TEST_F(PageSwitchingTest, TheOldPageSlidesAwayAndLeavesWhenTheSwitchEnds) {
    mvc_->jumpToPageNamed("SwitchedFirstPage", 19);
    ViewControllerBase* first = page("SwitchedFirstPage");
    ASSERT_TRUE(first);
    EXPECT_EQ(mvc_->currentViewController(), first);
    EXPECT_EQ(first->view()->superview(), mvc_->containerView());
    EXPECT_EQ(pageEvents(), (std::vector<std::string>{"refresh first", "into first"}));

    // Through the root controller's name, as the game calls it.
    performSelector(mvc_.get(), "jumpToPageNamed:withAnimation:", {Value("SwitchedSecondPage"), Value(19)});
    ViewControllerBase* second = page("SwitchedSecondPage");
    ASSERT_TRUE(second);
    EXPECT_EQ(mvc_->currentViewController(), second);
    EXPECT_FALSE(second->view()->isUserInteractionEnabled());
    EXPECT_FALSE(mvc_->canJump());
    // A switch asked for while the animated one runs is dropped, not queued.
    mvc_->jumpToPageNamed("SwitchedFirstPage", 0);
    EXPECT_EQ(mvc_->currentViewController(), second);

    at(0.15);
    EXPECT_NEAR(first->view()->layer()->presentationValueForKeyPath("transform.translation.x").doubleValue(), 240, 1e-9);
    EXPECT_NEAR(second->view()->layer()->presentationValueForKeyPath("opacity").doubleValue(), 0.5, 1e-9);
    EXPECT_EQ(pageEvents().size(), 2u);

    at(1);
    EXPECT_FALSE(first->view()->superview());
    EXPECT_EQ(first->view()->alpha(), 1);
    EXPECT_EQ(first->view()->transform(), AffineTransform::identity());
    EXPECT_EQ(mvc_->containerView()->subviews().back().get(), second->view());
    EXPECT_TRUE(second->view()->isUserInteractionEnabled());
    EXPECT_EQ(pageEvents(), (std::vector<std::string>{"refresh first", "into first", "out of first", "into second"}));
    at(2);
    EXPECT_EQ(pageEvents().size(), 4u);
    EXPECT_TRUE(mvc_->canJump());

    // Unknown and current pages change nothing; a code without an animation ends at once.
    pageEvents().clear();
    mvc_->jumpToPageNamed("NoSuchPage", 19);
    mvc_->jumpToPageNamed("SwitchedSecondPage", 19);
    EXPECT_TRUE(pageEvents().empty());
    mvc_->jumpToPageNamed("SwitchedFirstPage", 24);
    EXPECT_EQ(mvc_->currentViewController(), first);
    EXPECT_FALSE(second->view()->superview());
    // The page already on show is not even refreshed.
    mvc_->jumpToPageNamed("SwitchedFirstPage", 0);
    EXPECT_EQ(pageEvents(), (std::vector<std::string>{"refresh first", "out of second", "into first"}));
}

// The page left hears that it will disappear when the switch starts, before it leaves.
TEST_F(PageSwitchingTest, ThePageLeftHearsItWillDisappear) {
    for (uint32_t animation : {0u, 19u}) {
        mvc_->jumpToPageNamed("SwitchedWatchedPage", 0);
        at(animation + 1);
        pageEvents().clear();
        mvc_->jumpToPageNamed("SwitchedSecondPage", animation);
        at(animation + 2);
        const std::string disappear = animation ? "watched will disappear animated" : "watched will disappear";
        EXPECT_EQ(pageEvents(), (std::vector<std::string>{disappear, "out of watched", "into second"})) << animation;
    }
}

TEST_F(PageSwitchingTest, ASectionAfterTheDotReachesThePageBeforeItsRefresh) {
    const struct {
        const char* name;
        std::vector<std::string> events;
    } cases[] = {
        {"SwitchedFirstPage.crafts", {"section crafts", "refresh first", "out of second", "into first"}},
        {"SwitchedFirstPage.", {"refresh first", "out of second", "into first"}},
    };
    for (const auto& c : cases) {
        mvc_->jumpToPageNamed("SwitchedSecondPage", 0);
        pageEvents().clear();
        mvc_->jumpToPageNamed(c.name, 0);
        EXPECT_EQ(pageEvents(), c.events) << c.name;
    }
    // The parameters reach the refresh.
    mvc_->jumpToPageNamed("SwitchedSecondPage", 0);
    pageEvents().clear();
    mvc_->jumpToPageNamed("SwitchedFirstPage", 0, true, Dictionary::mutableWith({{"tab", Value("seeds")}}));
    EXPECT_EQ(pageEvents().front(), "refresh first seeds");
}

TEST_F(PageSwitchingTest, TheDimmingViewFollowsTheAnimationCodeAndTheGraynessFlag) {
    enum Effect { Hidden, FadesIn, FadesOut, Unchanged };
    const struct {
        std::vector<uint32_t> codes;
        bool grayness;
        Effect effect;
    } cases[] = {
        {{0}, true, Hidden},           {{1, 3, 9, 16}, true, FadesIn}, {{1}, false, Hidden},
        {{2, 4, 10, 17}, true, FadesOut}, {{5}, true, Unchanged},
    };
    for (const auto& c : cases) {
        for (uint32_t code : c.codes) {
            // The switch before ends first: one asked for meanwhile would be dropped.
            at(clock_->now() - 1000 + 2);
            mvc_->jumpToPageNamed("SwitchedSecondPage", 0, false);
            UIView* dim = mvc_->grayness();
            dim->setAlpha(0.5);
            dim->layer()->removeAllAnimations();
            mvc_->jumpToPageNamed("SwitchedFirstPage", code, c.grayness);
            const std::string what = "code " + std::to_string(code) + (c.grayness ? " with" : " without") + " grayness";
            CABasicAnimation* fadeIn = dynamic_cast<CABasicAnimation*>(dim->layer()->animationForKey("fadein").get());
            CABasicAnimation* fadeOut = dynamic_cast<CABasicAnimation*>(dim->layer()->animationForKey("fadeoutWithDuration").get());
            switch (c.effect) {
                case Hidden:
                    EXPECT_EQ(dim->alpha(), 0) << what;
                    EXPECT_FALSE(fadeIn || fadeOut) << what;
                    break;
                case FadesIn:
                    EXPECT_EQ(dim->alpha(), 1) << what;
                    EXPECT_TRUE(fadeIn) << what;
                    break;
                case FadesOut:
                    EXPECT_EQ(dim->layer()->opacity(), 0) << what;
                    ASSERT_TRUE(fadeOut) << what;
                    EXPECT_DOUBLE_EQ(fadeOut->duration(), 0.3) << what;
                    break;
                case Unchanged:
                    EXPECT_EQ(dim->alpha(), 0.5) << what;
                    EXPECT_FALSE(fadeIn || fadeOut) << what;
                    break;
            }
            // It lies over the page left behind and under the new one.
            const auto& views = mvc_->containerView()->subviews();
            const auto at = [&](UIView* v) { return std::find_if(views.begin(), views.end(), [v](const Ref<UIView>& s) { return s.get() == v; }); };
            EXPECT_LT(at(dim), at(page("SwitchedFirstPage")->view())) << what;
        }
    }
}

TEST_F(PageSwitchingTest, PagesNotFullScreenTakeTheScaledSmallScreenInTheMiddleOfTheScreen) {
    const struct {
        float scaling;
        Size size;
    } cases[] = {{1, {480, 320}}, {1.8f, {864, 576}}};
    const Rect screen = ScreenMetrics::rect();
    for (const auto& c : cases) {
        ViewUtil::resetCaches();
        ConfigManager::instance().setC_SCALING_FACTOR(c.scaling);
        mvc_->jumpToPageNamed("SwitchedFullPage", 0);
        ViewControllerBase* full = page("SwitchedFullPage");
        full->view()->setFrame(Rect{12, 7, 100, 100});
        ViewControllerBase* first = page("SwitchedFirstPage");
        first->view()->setFrame(Rect{0, 0, 1000, 900});
        mvc_->jumpToPageNamed("SwitchedFirstPage", 0);
        const Point middle{std::trunc((screen.size.width - c.size.width) / 2), std::trunc((screen.size.height - c.size.height) / 2)};
        EXPECT_EQ(first->view()->frame(), (Rect{middle, c.size})) << c.scaling;
        EXPECT_EQ(first->view()->autoresizingMask(), 0u);
        // The full-screen page, going, takes the whole screen again.
        EXPECT_EQ(full->view()->frame(), screen);
    }
}

TEST_F(PageSwitchingTest, APostedJumpToPageNamingARegisteredPageSwitchesWithoutAnimation) {
    mvc_->view();  // the observer comes with the view
    const Value objects[] = {Value(42), Value(), Value("NoSuchPage")};
    for (const Value& object : objects) {
        NotificationCenter::defaultCenter().post("jumpToPage", object, nullptr);
        EXPECT_FALSE(mvc_->currentViewController());
    }
    NotificationCenter::defaultCenter().post("jumpToPage", Value("SwitchedSecondPage"), nullptr);
    EXPECT_EQ(mvc_->currentViewController(), page("SwitchedSecondPage"));
    EXPECT_TRUE(mvc_->canJump());
}

// A mini tutorial that closes onto a page asks the root controller by the short name.
TEST_F(PageSwitchingTest, AMiniTutorialClosingOntoAPageSwitchesToItWithoutAnimation) {
    Ref<MiniTutorialDialogViewBase> tutorial = make<MiniTutorialDialogViewBase>();
    tutorial->setClosePageName("SwitchedSecondPage");
    EXPECT_TRUE(tutorial->handleDismissedAction());
    EXPECT_EQ(mvc_->currentViewController(), page("SwitchedSecondPage"));
    EXPECT_TRUE(mvc_->canJump());
    EXPECT_EQ(pageEvents(), std::vector<std::string>{"into second"});
}

TEST_F(PageSwitchingTest, UILayersSeeATouchFromTheHighestPriorityAndATakenTouchReachesNoPage) {
    Ref<NotingRootController> root = make<NotingRootController>();
    root->view();
    for (int64_t priority : {30, 25}) root->createLayerNamed(format("layer%d", int(priority)), priority);
    ASSERT_EQ(root->uiSceneLayers().size(), 3u);
    EXPECT_EQ(root->layerNamed("q7ui", 99), root->uiSceneLayer());

    root->jumpToPageNamed("SwitchedFirstPage", 0);
    ViewControllerBase* first = page("SwitchedFirstPage");
    Ref<UITouch> touch = make<UITouch>();
    pageEvents().clear();
    first->touchesBegan({touch}, nullptr);
    EXPECT_EQ(pageEvents(), (std::vector<std::string>{"layer 30", "layer 25", "layer 20", "page touched"}));

    dynamic_cast<NotingLayer*>(root->layerNamed("layer25", 0))->takes = true;
    pageEvents().clear();
    first->touchesBegan({touch}, nullptr);
    EXPECT_EQ(pageEvents(), (std::vector<std::string>{"layer 30", "layer 25"}));
}

TEST_F(PageSwitchingTest, PageWidgetViewsGoThroughTheViewStackBelowDialogs) {
    mvc_->view();
    GLViewManager& manager = GLViewManager::instance();
    Ref<GLView> widgetRoot = GLView::create();
    widgetRoot->setLayoutSize(Size{480, 320});
    mvc_->uiSceneLayer()->setGlRootView(widgetRoot.get());
    manager.setRootView(widgetRoot.get());
    // The layer and the manager outlive the test; the widget tree must not.
    struct Restore {
        Q7UISceneLayer* layer;
        ~Restore() {
            GLViewManagerHelper::dismissAllDialogs();
            GLViewManager::instance().unmanageAllViews();
            GLViewManager::instance().setRootView(nullptr);
            layer->setGlRootView(nullptr);
        }
    } restore{mvc_->uiSceneLayer()};
    Ref<GLView> dialog = GLView::create();
    GLViewManagerHelper::showDialog(dialog.get());
    const auto tree = [&] {
        std::vector<GLView*> views;
        for (const auto& child : widgetRoot->handle()->subviews()) views.push_back(GLView::viewWithHandle(child.get()).get());
        return views;
    };

    mvc_->jumpToPageNamed("SwitchedFirstPage", 0);
    GLView* first = page("SwitchedFirstPage")->existingGlView();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->layoutSize(), (Size{480, 320}));
    EXPECT_EQ(manager.viewsWithTag("ViewController"), std::vector<Ref<GLView>>{first});
    EXPECT_EQ(manager.indexOfView(first), 0u);
    EXPECT_EQ(tree(), (std::vector<GLView*>{first, GLViewManagerHelper::dialogGraynessView(), dialog.get()}));

    mvc_->jumpToPageNamed("SwitchedSecondPage", 0);
    GLView* second = page("SwitchedSecondPage")->existingGlView();
    ASSERT_TRUE(second);
    EXPECT_FALSE(manager.isViewAttached(first));
    EXPECT_TRUE(manager.isViewAttached(second));
    EXPECT_EQ(tree(), (std::vector<GLView*>{second, GLViewManagerHelper::dialogGraynessView(), dialog.get()}));

    // A page that goes away takes its widget view out of the stack.
    {
        Ref<SwitchedFullPage> passing = make<SwitchedFullPage>();
        ASSERT_TRUE(passing->glView());
        EXPECT_EQ(manager.viewsWithTag("ViewController").size(), 3u);
    }
    EXPECT_EQ(manager.viewsWithTag("ViewController").size(), 2u);
}

}  // namespace
