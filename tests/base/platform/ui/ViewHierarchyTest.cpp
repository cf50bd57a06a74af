// Subview order, moving views between parents, tags, layout passes and hit testing.

#include <string>
#include <vector>

#include "base/platform/ui/UIView.h"
#include "tests/base/platform/ui/UITestSupport.h"
#include "tests/test_support/LogCapture.h"

namespace {

std::string tags(const UIView& view) {
    std::string out;
    for (const Ref<UIView>& v : view.subviews()) out += std::to_string(v->tag());
    return out;
}

Ref<UIView> tagged(long tag) {
    auto v = make<UIView>(makeRect(0, 0, 10, 10));
    v->setTag(tag);
    return v;
}

TEST(ViewHierarchyTest, SubviewsKeepTheOrderTheOperationsAsk) {
    auto parent = make<UIView>();
    Ref<UIView> v[6];
    for (long i = 1; i <= 5; ++i) v[i] = tagged(i);
    parent->addSubview(v[1].get());
    parent->addSubview(v[2].get());
    parent->insertSubviewAtIndex(v[3].get(), 0);
    EXPECT_EQ(tags(*parent), "312");
    parent->insertSubviewAboveSubview(v[4].get(), v[3].get());
    parent->insertSubviewBelowSubview(v[5].get(), v[2].get());
    EXPECT_EQ(tags(*parent), "34152");
    parent->bringSubviewToFront(v[3].get());
    parent->sendSubviewToBack(v[2].get());
    EXPECT_EQ(tags(*parent), "24153");
    parent->insertSubviewAtIndex(v[2].get(), 99);  // past the end: at the end
    parent->addSubview(v[4].get());                 // already there: moves to the front
    EXPECT_EQ(tags(*parent), "15324");
    v[5]->removeFromSuperview();
    EXPECT_EQ(tags(*parent), "1324");
    EXPECT_EQ(v[5]->superview(), nullptr);
}

TEST(ViewHierarchyTest, AddingAParentedViewTakesItFromItsOldParentFirst) {
    auto a = make<UIView>();
    auto b = make<UIView>();
    auto child = tagged(7);
    a->addSubview(child.get());
    b->addSubview(child.get());
    EXPECT_TRUE(a->subviews().empty());
    ASSERT_EQ(b->subviews().size(), 1u);
    EXPECT_EQ(child->superview(), b.get());

    // The only reference to a view may be its parent's: moving it must not free it.
    auto onlyHeld = make<UIView>();
    a->addSubview(onlyHeld.get());
    UIView* moved = onlyHeld.get();
    onlyHeld = nullptr;
    b->addSubview(moved);
    EXPECT_EQ(moved->superview(), b.get());
}

TEST(ViewHierarchyTest, AViewCannotGoIntoItsOwnSubtree) {
    LogCapture log;
    auto a = make<UIView>();
    auto b = addView(a.get(), Rect{});
    b->addSubview(a.get());
    a->addSubview(a.get());
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(log.count(), 2u);
    EXPECT_TRUE(b->isDescendantOfView(a.get()));
    EXPECT_TRUE(a->isDescendantOfView(a.get()));
    EXPECT_FALSE(a->isDescendantOfView(b.get()));
}

TEST(ViewHierarchyTest, AssociatedValuesStayWithTheirViewUntilCleared) {
    auto view = make<UIView>(makeRect(0, 0, 10, 10));
    EXPECT_TRUE(view->associatedValue("key").isNil());
    view->setAssociatedValue("key", Value("S_TITLE"));
    view->setAssociatedValue("other", Value(3));
    EXPECT_EQ(view->associatedValue("key").string(), "S_TITLE");
    EXPECT_EQ(make<UIView>()->associatedValue("key").isNil(), true) << "each view its own";
    view->setAssociatedValue("key", Value());
    EXPECT_TRUE(view->associatedValue("key").isNil());
    EXPECT_EQ(view->associatedValue("other").intValue(), 3);
}

TEST(ViewHierarchyTest, ViewWithTagSearchesDepthFirstFromTheView) {
    auto root = tagged(0);
    auto a = tagged(1);
    auto deep = tagged(2);
    auto late = tagged(2);
    root->addSubview(a.get());
    a->addSubview(deep.get());
    root->addSubview(late.get());
    EXPECT_EQ(root->viewWithTag(2), deep.get());
    EXPECT_EQ(root->viewWithTag(0), root.get());
    EXPECT_EQ(root->viewWithTag(9), nullptr);
}

class LayoutRecorder : public UIView {
public:
    using UIView::UIView;
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> during;
    void layoutSubviews() override {
        log->push_back(name);
        if (during) during();
    }
};

TEST_F(UITest, LayoutRunsParentsFirstOnTheNextRunLoopPassAndSurvivesRemovals) {
    std::vector<std::string> log;
    auto parent = make<LayoutRecorder>(makeRect(0, 0, 100, 100));
    parent->log = &log, parent->name = "parent";
    std::vector<Ref<LayoutRecorder>> children;
    for (int i = 0; i < 3; ++i) {
        auto c = make<LayoutRecorder>(makeRect(0, 0, 10, 10));
        c->log = &log, c->name = "child" + std::to_string(i);
        parent->addSubview(c.get());
        children.push_back(c);
    }
    window_->addSubview(parent.get());
    // The first child removes the others (and itself) while the pass runs.
    children[0]->during = [&] {
        for (auto& c : children) c->removeFromSuperview();
    };
    for (auto& c : children) c->setNeedsLayout();
    parent->setNeedsLayout();
    EXPECT_TRUE(log.empty());
    RunLoop::main().runOnce();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child0"}));

    // A size change asks for layout too; an unchanged frame does not.
    log.clear();
    parent->setFrame(makeRect(0, 0, 100, 100));
    parent->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    parent->setFrame(makeRect(0, 0, 50, 100));
    parent->layoutIfNeeded();
    EXPECT_EQ(log, std::vector<std::string>{"parent"});
}

// A 100x100 root with a child at (10, 10, 50, 50) holding a grandchild at (40, 40, 30, 30),
// which sticks out of the child. Points in root coordinates.
TEST(HitTestTest, HonoursHiddenAlphaInteractionAndTheViewsBounds) {
    const struct {
        const char* name;
        std::function<void(UIView& child, UIView& grandchild)> setUp;
        Point point;
        int expected;  // 0 root, 1 child, 2 grandchild, -1 nothing
    } cases[] = {
        {"grandchild inside the child", nullptr, {55, 55}, 2},
        {"child alone", nullptr, {15, 15}, 1},
        {"root alone", nullptr, {90, 5}, 0},
        {"outside the root", nullptr, {150, 5}, -1},
        {"grandchild outside its parent's bounds", nullptr, {65, 65}, 0},
        {"clipping parent", [](UIView& c, UIView&) { c.setClipsToBounds(true); }, {65, 65}, 0},
        {"hidden grandchild", [](UIView&, UIView& g) { g.setHidden(true); }, {55, 55}, 1},
        {"hidden child hides its subtree", [](UIView& c, UIView&) { c.setHidden(true); }, {55, 55}, 0},
        {"nearly transparent", [](UIView&, UIView& g) { g.setAlpha(0.009); }, {55, 55}, 1},
        {"faint but visible", [](UIView&, UIView& g) { g.setAlpha(0.01); }, {55, 55}, 2},
        {"no interaction on the grandchild", [](UIView&, UIView& g) { g.setUserInteractionEnabled(false); }, {55, 55}, 1},
        {"no interaction on the child", [](UIView& c, UIView&) { c.setUserInteractionEnabled(false); }, {55, 55}, 0},
    };
    for (const auto& c : cases) {
        auto root = make<UIView>(makeRect(0, 0, 100, 100));
        auto child = addView(root.get(), makeRect(10, 10, 50, 50));
        auto grandchild = addView(child.get(), makeRect(40, 40, 30, 30));
        if (c.setUp) c.setUp(*child, *grandchild);
        UIView* expected[] = {root.get(), child.get(), grandchild.get()};
        EXPECT_EQ(root->hitTest(c.point, nullptr), c.expected < 0 ? nullptr : expected[c.expected]) << c.name;
    }
}

TEST(HitTestTest, TheFrontmostSiblingWinsAndTransformsAreFollowed) {
    auto root = make<UIView>(makeRect(0, 0, 100, 100));
    auto back = addView(root.get(), makeRect(0, 0, 50, 50));
    auto front = addView(root.get(), makeRect(25, 25, 50, 50));
    EXPECT_EQ(root->hitTest({30, 30}, nullptr), front.get());
    root->bringSubviewToFront(back.get());
    EXPECT_EQ(root->hitTest({30, 30}, nullptr), back.get());

    // Scaled by 2 around its center (50, 50), the front view covers (0, 0)-(100, 100).
    front->setTransform(AffineTransform::makeScale(2, 2));
    EXPECT_EQ(root->hitTest({90, 90}, nullptr), front.get());
}

// Passes every touch through, removing a sibling the first time.
class SiblingRemover : public UIView {
public:
    using UIView::UIView;
    UIView* victim = nullptr;
    int calls = 0;
    UIView* hitTest(const Point& point, UIEvent* event) override {
        ++calls;
        if (victim) victim->removeFromSuperview();  // its parent held the last reference
        victim = nullptr;
        return nullptr;
    }
};

TEST(HitTestTest, ViewsMayBeRemovedWhileTheTreeIsTested) {
    auto root = make<UIView>(makeRect(0, 0, 100, 100));
    UIView* victim = addView(root.get(), makeRect(0, 0, 100, 100)).get();
    auto remover = addView<SiblingRemover>(root.get(), makeRect(0, 0, 100, 100));
    remover->victim = victim;
    EXPECT_EQ(root->hitTest({50, 50}, nullptr), root.get());
    EXPECT_EQ(root->subviews().size(), 1u);
    EXPECT_GE(remover->calls, 1);
}

}  // namespace
