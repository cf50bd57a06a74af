// The widget view stack and its policies: dialogs over one grey layer, screens at the
// bottom, views kept on top, animated detaches, and sliding panels.

#include "WidgetsFixture.h"
#include "vannic/framework/Widgets/drawing/ContentLayers.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"
#include "vannic/framework/Widgets/wrappers/GLPanel.h"
#include "vannic/framework/Widgets/wrappers/GLViewManagerHelper.h"

namespace widgets_test {
namespace {

Drawing::Layer* makeStackLayer() { return Core::create<Drawing::Layer>(); }
Drawing::ImageLayer* makeStackImageLayer() { return Core::create<Drawing::ImageLayer>(); }

class ViewStackTest : public WidgetsTest {
protected:
    void SetUp() override {
        // Plain layers: the grey layer outlives every test.
        Drawing::LayerFactory = &makeStackLayer;
        Drawing::ImageLayerFactory = &makeStackImageLayer;
        Views::setScalingFactor(1.0f);
        root = newView(480, 320);
        manager().setRootView(root.get());
        // The grey layer was managed on an earlier test's root.
        manager().unmanageAllViews();
        manager().manageView(GLViewManagerHelper::dialogGraynessView());
    }
    void TearDown() override {
        // Every fade ends and every pending detach finishes.
        finishAnimations();
        manager().unmanageAllViews();
        manager().setRootView(nullptr);
        root = nullptr;
        Drawing::LayerFactory = nullptr;
        Drawing::ImageLayerFactory = nullptr;
        Views::setScalingFactor(1.0f);
        WidgetsTest::TearDown();
    }
    static GLViewManager& manager() { return GLViewManager::instance(); }
    static Ref<GLView> newView(int w = 100, int h = 100) {
        Ref<GLView> view = GLView::create();
        view->setFrame(makeRect(0, 0, w, h));
        return view;
    }
    void tick(double seconds) {
        clock += seconds;
        Core::Timer::tickAll(clock);
    }
    void finishAnimations() {
        for (int i = 0; i < 4; ++i) tick(1.0);
    }
    // The root's subviews, bottom first.
    std::vector<GLView*> tree() const {
        std::vector<GLView*> views;
        for (const auto& child : root->handle()->subviews()) views.push_back(GLView::viewWithHandle(child.get()).get());
        return views;
    }
    std::vector<GLView*> stack() const {
        std::vector<GLView*> views;
        for (const auto& entry : manager().viewArray()) views.push_back(entry->view.get());
        return views;
    }

    Ref<GLView> root;
    double clock = 100;
};

TEST_F(ViewStackTest, TheGreyLayerLiesDirectlyBelowTheTopDialog) {
    GLView* grey = GLViewManagerHelper::dialogGraynessView();
    Ref<GLView> first = newView(), second = newView();
    GLViewManagerHelper::showDialog(first.get());
    GLViewManagerHelper::showDialog(second.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{first.get(), grey, second.get()}));
    EXPECT_EQ(stack(), (std::vector<GLView*>{first.get(), grey, second.get()}));
    EXPECT_TRUE(second->eventsEnabled());

    GLViewManagerHelper::dismissDialog(second.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{grey, first.get()}));

    GLViewManagerHelper::dismissTopDialog();
    tick(0.05);
    EXPECT_EQ(tree(), (std::vector<GLView*>{grey}));  // still fading out
    finishAnimations();
    EXPECT_TRUE(tree().empty());
    EXPECT_EQ(stack(), (std::vector<GLView*>{grey}));  // detached, still managed
    GLViewManagerHelper::dismissTopDialog();           // none left: nothing
    EXPECT_TRUE(tree().empty());
}

TEST_F(ViewStackTest, TheGreyLayerManagedBeforeThereWasARootAttachesToTheRootOnceOneExists) {
    GLView* grey = GLViewManagerHelper::dialogGraynessView();
    for (const bool rootAtFirst : {false, true}) {
        manager().unmanageAllViews();
        Ref<GLView> earlier = newView();
        manager().setRootView(rootAtFirst ? earlier.get() : nullptr);
        manager().manageView(grey);
        manager().setRootView(root.get());
        Ref<GLView> dialog = newView();
        GLViewManagerHelper::showDialog(dialog.get());
        EXPECT_EQ(tree(), (std::vector<GLView*>{grey, dialog.get()})) << rootAtFirst;
        EXPECT_TRUE(earlier->handle()->subviews().empty()) << rootAtFirst;
        GLViewManagerHelper::dismissAllDialogs();
        finishAnimations();
    }
}

TEST_F(ViewStackTest, TheGreyLayerFadesToHalfInATenthOfASecond) {
    GLView* grey = GLViewManagerHelper::dialogGraynessView();
    Ref<GLView> dialog = newView();
    GLViewManagerHelper::showDialog(dialog.get());
    tick(0);  // the fade starts
    EXPECT_FLOAT_EQ(grey->alpha(), 0.0f);
    tick(0.05);
    EXPECT_NEAR(grey->alpha(), 0.25f, 1e-4);
    tick(0.06);
    EXPECT_FLOAT_EQ(grey->alpha(), 0.5f);
    GLViewManagerHelper::dismissDialog(dialog.get());
    tick(0);
    tick(0.11);
    EXPECT_FLOAT_EQ(grey->alpha(), 0.0f);
    tick(0);
    EXPECT_FALSE(manager().isViewAttached(grey));
}

TEST_F(ViewStackTest, DismissingAllDialogsTakesThemAndTheGreyAway) {
    Ref<GLView> first = newView(), second = newView();
    GLViewManagerHelper::showDialog(first.get());
    GLViewManagerHelper::showDialog(second.get());
    GLViewManagerHelper::dismissAllDialogs();
    EXPECT_TRUE(manager().viewsWithTag("Dialog").empty());
    finishAnimations();
    EXPECT_TRUE(tree().empty());
}

TEST_F(ViewStackTest, AlwaysOnTopStaysAboveDialogsAndScreensGoToTheBottom) {
    GLView* grey = GLViewManagerHelper::dialogGraynessView();
    Ref<GLView> badge = newView(), dialog = newView(), screen = newView();
    manager().manageViewWithTag(badge.get(), "AlwaysOnTop");
    manager().attachView(badge.get());
    GLViewManagerHelper::showDialog(dialog.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{grey, dialog.get(), badge.get()}));
    GLViewManagerHelper::manageViewControllerView(screen.get(), root.get());
    GLViewManagerHelper::showViewControllerView(screen.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{screen.get(), grey, dialog.get(), badge.get()}));
    EXPECT_EQ(stack().front(), screen.get());
    GLViewManagerHelper::hideViewControllerView(screen.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{grey, dialog.get(), badge.get()}));
    EXPECT_EQ(stack().front(), screen.get());
}

TEST_F(ViewStackTest, AVisibleSubviewKeepsItsPlaceOnScreen) {
    Ref<GLView> parent = newView(200, 200), child = newView(30, 30);
    parent->setFrame(makeRect(100, 50, 200, 200));
    child->setFrame(makeRect(10, 20, 30, 30));
    root->addSubview(parent.get());
    parent->addSubview(child.get());
    GLViewManagerHelper::manageVisibleSubview(child.get());
    EXPECT_EQ(child->superview().get(), root.get());
    EXPECT_EQ(child->frame().origin.x, 110);
    EXPECT_EQ(child->frame().origin.y, 70);
    EXPECT_EQ(child->frame().size.width, 30);
    GLViewManagerHelper::unmanageViewToParentView(child.get(), parent.get());
    EXPECT_EQ(child->superview().get(), parent.get());
    EXPECT_EQ(child->frame().origin.x, 10);
    EXPECT_EQ(child->frame().origin.y, 20);
    EXPECT_EQ(manager().indexOfView(child.get()), GLViewManager::kNotFound);
}

TEST_F(ViewStackTest, ManagingAgainMovesToTheTopWithoutShowing) {
    Ref<GLView> a = newView(), b = newView();
    manager().attachView(a.get());
    manager().attachView(b.get());
    manager().manageViewWithTag(a.get(), "Again");
    EXPECT_EQ(stack().back(), a.get());
    EXPECT_FALSE(manager().isViewAttached(a.get()));
    EXPECT_EQ(tree(), (std::vector<GLView*>{a.get(), b.get()}));  // the tree is untouched
    EXPECT_EQ(manager().viewsWithTag("Again").size(), 1u);
    EXPECT_TRUE(manager().viewsWithTag("None").empty());
}

TEST_F(ViewStackTest, AttachingFindsItsPlaceAmongAttachedNeighbours) {
    Ref<GLView> a = newView(), b = newView(), c = newView();
    manager().manageView(a.get());
    manager().manageView(b.get());
    manager().manageView(c.get());
    manager().attachView(c.get());
    manager().attachView(a.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{a.get(), c.get()}));
    manager().attachView(b.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{a.get(), b.get(), c.get()}));
    manager().moveViewToTop(a.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{b.get(), c.get(), a.get()}));
    manager().moveViewBelowView(c.get(), b.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{c.get(), b.get(), a.get()}));
    manager().moveViewBelowView(c.get(), b.get());  // already directly below
    EXPECT_EQ(stack(), (std::vector<GLView*>{GLViewManagerHelper::dialogGraynessView(), c.get(), b.get(), a.get()}));
    manager().moveViewAboveView(c.get(), a.get());
    EXPECT_EQ(tree(), (std::vector<GLView*>{b.get(), a.get(), c.get()}));
}

TEST_F(ViewStackTest, AnAnimatedDetachHoldsItsEntryUntilTheAnimationEnds) {
    Ref<GLView> view = newView();
    manager().attachView(view.get());
    Ref<GLAnimator> fade = GLAnimator::animatorWithDuration(0.2f);
    fade->fade(1, 0);
    manager().unmanageViewWithAnimator(view.get(), fade.get());
    EXPECT_FALSE(view->isEnabled());
    EXPECT_TRUE(manager().isViewAttached(view.get()));
    // Everything is dropped while the animation still runs.
    manager().unmanageAllViews();
    EXPECT_TRUE(tree().empty());
    finishAnimations();
    EXPECT_TRUE(tree().empty());
    EXPECT_EQ(manager().indexOfView(view.get()), GLViewManager::kNotFound);
}

TEST_F(ViewStackTest, ADialogShownAgainWhileItFadesOutStays) {
    Ref<GLView> dialog = newView();
    GLViewManagerHelper::showDialog(dialog.get());
    Ref<GLAnimator> fade = GLAnimator::animatorWithDuration(0.2f);
    fade->fade(1, 0);
    GLViewManagerHelper::dismissDialogWithAnimator(dialog.get(), fade.get());
    GLViewManagerHelper::showDialog(dialog.get());
    finishAnimations();
    EXPECT_TRUE(manager().isViewAttached(dialog.get()));
    EXPECT_EQ(tree(), (std::vector<GLView*>{GLViewManagerHelper::dialogGraynessView(), dialog.get()}));
    EXPECT_EQ(manager().viewsWithTag("Dialog").size(), 1u);
}

TEST_F(ViewStackTest, ADialogShownAgainAfterAnAnimatedDismissalTakesTouches) {
    for (const bool fadeEndsFirst : {true, false}) {
        Ref<GLView> dialog = newView();
        GLViewManagerHelper::showDialog(dialog.get());
        Ref<GLAnimator> fade = GLAnimator::animatorWithDuration(0.2f);
        fade->fade(1, 0);
        GLViewManagerHelper::dismissDialogWithAnimator(dialog.get(), fade.get());
        EXPECT_FALSE(dialog->isEnabled());
        if (fadeEndsFirst) finishAnimations();
        GLViewManagerHelper::showDialog(dialog.get());
        EXPECT_TRUE(dialog->isEnabled()) << fadeEndsFirst;
        finishAnimations();
        EXPECT_TRUE(dialog->isEnabled()) << fadeEndsFirst;
        EXPECT_TRUE(manager().isViewAttached(dialog.get())) << fadeEndsFirst;
        GLViewManagerHelper::dismissAllDialogs();
        finishAnimations();
    }
}

TEST_F(ViewStackTest, AnAnimatedUnmanageOfADetachedViewLeavesItManaged) {
    Ref<GLView> view = newView();
    manager().manageView(view.get());
    Ref<GLAnimator> fade = GLAnimator::animatorWithDuration(0.2f);
    fade->fade(1, 0);
    manager().unmanageViewWithAnimator(view.get(), fade.get());
    EXPECT_NE(manager().indexOfView(view.get()), GLViewManager::kNotFound);
    manager().unmanageViewWithAnimator(view.get(), nullptr);
    EXPECT_NE(manager().indexOfView(view.get()), GLViewManager::kNotFound);
    // The plain forms take it out of the stack.
    manager().unmanageView(view.get());
    EXPECT_EQ(manager().indexOfView(view.get()), GLViewManager::kNotFound);
    manager().manageViewWithTag(view.get(), "Page");
    manager().unmanageViewsWithTag("Page");
    EXPECT_EQ(manager().indexOfView(view.get()), GLViewManager::kNotFound);
}

TEST_F(ViewStackTest, UnmanagingByTagTakesEveryTaggedEntry) {
    Ref<GLView> a = newView(), b = newView(), c = newView(), other = newView();
    for (GLView* v : {a.get(), b.get(), c.get()}) {
        manager().manageViewWithTag(v, "Row");
        manager().attachView(v);
    }
    manager().attachView(other.get());
    manager().unmanageViewsWithTag("Row");
    EXPECT_EQ(tree(), (std::vector<GLView*>{other.get()}));
    EXPECT_TRUE(manager().viewsWithTag("Row").empty());
}

// ---- panels ----

class PanelTest : public ViewStackTest {
protected:
    Ref<GLPanel> addPanel(int edge, int x, int y, int w, int h, int visible) {
        Ref<GLPanel> panel = GLView::create<GLPanel>();
        panel->setFrame(makeRect(x, y, w, h));
        panel->setAttachAlignment(edge);
        panel->setVisibleOffset(visible);
        root->addSubview(panel.get());
        return panel;
    }
    // Where the slide lands.
    ::Point slide(GLPanel* panel, bool out) {
        if (out) panel->slideOut();
        else panel->slideIn();
        finishAnimations();
        return panel->frame().origin;
    }
};

TEST_F(PanelTest, SlidesToTheEdgeItIsAttachedTo) {
    struct Case {
        int edge, x, y, w, h, visible;
        ::Point out, in;
    };
    const Case cases[] = {
        {1, 50, 10, 200, 100, 30, {0, 10}, {-170, 10}},
        {2, 10, 40, 100, 120, 20, {10, 0}, {10, -100}},
        {4, 0, 10, 100, 100, 30, {380, 10}, {450, 10}},
        {8, 10, 0, 100, 100, 25, {10, 220}, {10, 295}},
        {3, 7, 9, 100, 100, 30, {7, 9}, {7, 9}},  // two edges: the frame stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Ref<GLPanel> panel = addPanel(c.edge, c.x, c.y, c.w, c.h, c.visible);
        EXPECT_FALSE(panel->isSlidOut());
        const ::Point out = slide(panel.get(), true);
        EXPECT_TRUE(panel->isSlidOut());
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        const ::Point in = slide(panel.get(), false);
        EXPECT_FALSE(panel->isSlidOut());
        EXPECT_EQ(in.x, c.in.x);
        EXPECT_EQ(in.y, c.in.y);
        panel->removeFromSuperview();
    }
}

TEST_F(PanelTest, TheVisibleOffsetIsScaled) {
    Views::setScalingFactor(2.0f);
    Ref<GLPanel> panel = GLView::create<GLPanel>();
    panel->setVisibleOffset(15);
    EXPECT_EQ(panel->visibleOffset(), 30);
    Views::setScalingFactor(1.5f);
    panel->setVisibleOffset(3);
    EXPECT_EQ(panel->visibleOffset(), 4);  // 4.5 toward zero
}

TEST_F(PanelTest, ASecondSlideOutAddsNoAnimation) {
    Ref<GLPanel> panel = addPanel(1, 0, 0, 200, 100, 30);
    panel->slideOut();
    panel->slideOut();
    EXPECT_EQ(panel->layer()->animations().size(), 1u);
    panel->togglePanel();
    EXPECT_FALSE(panel->isSlidOut());
    EXPECT_EQ(panel->layer()->animations().size(), 2u);
    tick(0);
    tick(0.125);  // half way, eased out: three quarters of the distance, toward zero
    EXPECT_EQ(panel->frame().origin.x, -127);
}

}  // namespace
}  // namespace widgets_test
