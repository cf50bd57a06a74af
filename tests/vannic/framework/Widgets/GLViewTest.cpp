// The GLView wrapper: one wrapper per view, the pair freed together, and the platform-side
// faces of the tree, lookup and geometry.

#include "ViewsFixture.h"
#include "vannic/framework/Widgets/wrappers/GLButton.h"
#include "tests/test_support/UnansweredCalls.h"

namespace widgets_test {
namespace {

#define GLVIEW_TEST_OUTLETS(F)              \
    F(Ref<GLView>, title, setTitle)         \
    F(Ref<GLView>, icon, setIcon)           \
    F(Ref<GLView>, untouched, setUntouched)

class OutletOwner : public Object {
    DECLARE_MODEL(OutletOwner, Object, GLVIEW_TEST_OUTLETS)
};
DEFINE_CLASS(OutletOwner)

class GLViewTest : public ViewsTest {
protected:
    static Ref<GLView> wrapper(const std::string& name = "", Drawing::IntSize size = {100, 100}) {
        Ref<GLView> view = GLView::create();
        view->handle()->name = name;
        view->layer()->size = size;
        return view;
    }
};

TEST_F(GLViewTest, ViewWithHandleAnswersOneWrapperOfTheNamedClass) {
    auto view = newView();
    view->className = "GLView";
    Ref<GLView> first = GLView::viewWithHandle(view.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GLView::viewWithHandle(view.get()), first);
    EXPECT_EQ(first->handle(), view.get());

    auto button = newView();
    button->className = "GLButton";
    EXPECT_NE(cast<GLButton>(GLView::viewWithHandle(button.get())), nullptr);

    ExpectUnansweredCalls unanswered;
    for (const char* name : {"", "Array", "NoSuchClass"}) {
        auto plain = newView();
        plain->className = name;
        EXPECT_EQ(GLView::viewWithHandle(plain.get()), nullptr) << name;
    }
    EXPECT_EQ(unanswered.names(), (std::vector<std::string>{"Array", "NoSuchClass"})) << "names no class has are reported";
    EXPECT_EQ(GLView::viewWithHandle(nullptr), nullptr);
}

TEST_F(GLViewTest, APairInATreeOutlivesItsCreatorAndGoesWithItInEitherOrder) {
    for (const bool removeFirst : {false, true}) {
        Ref<GLView> parent = wrapper();
        Ref<GLView> child = wrapper();
        WeakRef<GLView> childWrapper(child.get());
        WeakRef<Views::View> childView(child->handle());
        parent->addSubview(child.get());
        if (removeFirst) {
            child->removeFromSuperview();
            EXPECT_FALSE(childView.expired());
            child = nullptr;
        } else {
            child = nullptr;
            EXPECT_FALSE(childWrapper.expired());
            EXPECT_EQ(cast<GLView>(parent->subviews()->objectAtIndex(0).as<GLView>()).get(), childWrapper.lock().get());
            parent->removeAllSubviews();
        }
        EXPECT_TRUE(childWrapper.expired()) << removeFirst;
        EXPECT_TRUE(childView.expired()) << removeFirst;
        parent = nullptr;
        EXPECT_EQ(liveProbes(), 0) << removeFirst;
    }
}

TEST_F(GLViewTest, AViewHeldOnlyByItsWrapperGoesWhenTheWrapperIsLeftToIt) {
    // The view's count falls from 2 to 1 while only the view holds its wrapper.
    auto view = newView();
    view->className = "GLView";
    WeakRef<GLView> made(GLView::viewWithHandle(view.get()).get());
    EXPECT_FALSE(made.expired());
    WeakRef<Views::View> watched(view.get());
    view = nullptr;
    EXPECT_TRUE(made.expired());
    EXPECT_TRUE(watched.expired());
}

TEST_F(GLViewTest, ASecondWrapperTakesTheViewOver) {
    Ref<GLView> first = wrapper();
    Ref<Views::View> view(first->handle());
    WeakRef<GLView> watched(first.get());
    first = nullptr;
    EXPECT_FALSE(watched.expired());  // the view still holds it
    Ref<GLButton> second = make<GLButton>();
    second->initWithHandle(view.get());
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(GLView::viewWithHandle(view.get()), second);
}

TEST_F(GLViewTest, GeometryAndLayoutParametersGoToTheView) {
    Ref<GLView> view = wrapper("", {100, 50});
    view->setCenter({200, 100});
    EXPECT_EQ(view->frame(), makeRect(150, 75, 100, 50));
    EXPECT_EQ(view->center(), (Point{200, 100}));
    view->setFrame(makeRect(10.9, -3.7, 21.5, 11.2));
    EXPECT_EQ(view->frame(), makeRect(10, -3, 21, 11));
    EXPECT_EQ(view->center(), (Point{20, 2}));

    Ref<GLView> parent = wrapper();
    parent->setFrame(makeRect(5, 6, 300, 300));
    parent->addSubview(view.get());
    EXPECT_EQ(view->absoluteOrigin(), (Point{15, 3}));
    EXPECT_EQ(parent->hitTest({5, 5}, nullptr), nullptr);

    view->handle()->setNeedsLayout(false);
    view->setLayoutSize({-1, -2.9});
    EXPECT_EQ(view->handle()->size, (Views::Size{-1, -2}));
    EXPECT_TRUE(view->handle()->needsLayout());
    view->setHidden(true);
    EXPECT_FALSE(view->layer()->visible);
    EXPECT_NE(view->description().str().find("Frame:{{10, -3}, {21, 11}}, enabled:1, hidden:1"), std::string::npos);
}

TEST_F(GLViewTest, HitTestAnswersTheWrapperOfTheViewThatWouldTakeTheTouch) {
    Ref<GLView> root = wrapper("", {400, 300});
    Ref<GLButton> button = GLView::create<GLButton>();
    button->setFrame(makeRect(10, 10, 50, 50));
    root->addSubview(button.get());
    EXPECT_EQ(root->hitTest({20.7, 30.2}, nullptr), button);
    EXPECT_EQ(root->hitTest({200, 200}, nullptr), nullptr);
    button->setHidden(true);
    EXPECT_EQ(root->hitTest({20, 30}, nullptr), nullptr);
}

TEST_F(GLViewTest, LookupAnswersWrappersOfTheRightClass) {
    Ref<GLView> root = wrapper();
    Ref<GLView> box = wrapper("box");
    Ref<GLButton> ok = GLView::create<GLButton>();
    ok->handle()->name = "ok";
    root->addSubview(box.get());
    box->addSubview(ok.get());
    EXPECT_EQ(root->viewWithName("ok"), ok);
    EXPECT_EQ(root->viewWithName("ok", GLButton::staticClassInfo()), ok);
    EXPECT_EQ(root->viewWithName("box", GLButton::staticClassInfo()), nullptr);
    EXPECT_EQ(root->viewWithName("none"), nullptr);

    // Views without a wrapper and collection gaps keep their places as the null marker.
    auto bare = newView("row[2]");
    Ref<GLView> row0 = wrapper("row[0]");
    root->addSubview(row0.get());
    root->handle()->addSubview(bare.get());
    Ref<Array> rows = root->viewsWithCollectionName("row");
    ASSERT_EQ(rows->count(), 3u);
    EXPECT_EQ(rows->objectAtIndex(0).as<GLView>(), row0);
    EXPECT_TRUE(rows->objectAtIndex(1).isNull());
    EXPECT_TRUE(rows->objectAtIndex(2).isNull());
    Ref<Array> children = root->subviews();
    ASSERT_EQ(children->count(), 3u);
    EXPECT_TRUE(children->objectAtIndex(2).isNull());
}

TEST_F(GLViewTest, OutletsAreSetDeeperFirstAndOnlyForDeclaredFields) {
    Ref<GLView> root = wrapper();
    Ref<GLView> outerTitle = wrapper("title");
    Ref<GLView> innerTitle = wrapper("title");
    Ref<GLView> icon = wrapper("icon");
    Ref<GLView> stray = wrapper("stray");
    root->addSubview(outerTitle.get());
    outerTitle->addSubview(innerTitle.get());
    root->addSubview(icon.get());
    root->addSubview(stray.get());
    Ref<OutletOwner> owner = make<OutletOwner>();
    Ref<GLView> kept = wrapper();
    owner->setUntouched(kept);
    GLView::initializeOutletsInTarget(owner.get(), root.get());
    EXPECT_EQ(owner->title(), outerTitle);  // assigned after the deeper one
    EXPECT_EQ(owner->icon(), icon);
    EXPECT_EQ(owner->untouched(), kept);
}

}  // namespace
}  // namespace widgets_test
