// The view tree: children and layers move together, and a child lives in one list at a time.

#include "ViewsFixture.h"

namespace widgets_test {
namespace {

class ViewTreeTest : public ViewsTest {};

TEST_F(ViewTreeTest, InsertsBesideAStrangerAppendAndAtBackGoesFirstWithItsLayer) {
    auto root = newView(), a = newView(), b = newView(), c = newView(), d = newView(), stranger = newView();
    root->addSubview(a.get());
    root->insertSubviewAbove(b.get(), stranger.get());
    root->insertSubviewBelow(c.get(), stranger.get());
    root->addSubviewAtBack(d.get());
    EXPECT_EQ(children(*root), (std::vector<Views::View*>{d.get(), a.get(), b.get(), c.get()}));
    EXPECT_EQ(sublayers(*root), (std::vector<Drawing::Layer*>{d->layer(), a->layer(), b->layer(), c->layer()}));
    EXPECT_EQ(d->superview(), root.get());

    root->insertSubviewBelow(c.get(), a.get());
    root->insertSubviewAbove(d.get(), b.get());
    EXPECT_EQ(children(*root), (std::vector<Views::View*>{c.get(), a.get(), b.get(), d.get()}));
    EXPECT_EQ(sublayers(*root), (std::vector<Drawing::Layer*>{c->layer(), a->layer(), b->layer(), d->layer()}));
}

TEST_F(ViewTreeTest, RemovingAStrangerChangesNothingAndARemovedViewHasNoParent) {
    auto root = newView(), a = newView(), b = newView(), stranger = newView();
    root->addSubview(a.get());
    root->addSubview(b.get());
    root->removeSubview(stranger.get());
    root->removeSubview(nullptr);
    EXPECT_EQ(children(*root).size(), 2u);
    EXPECT_EQ(a->retainCount(), 2u);

    root->removeFirstSubview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(a->layer()->superlayer(), nullptr);
    EXPECT_EQ(a->retainCount(), 1u);
    root->removeLastSubview();
    EXPECT_TRUE(root->subviews().empty());
    EXPECT_TRUE(root->layer()->sublayers().empty());
}

TEST_F(ViewTreeTest, AViewWithAParentLeavesItBeforeJoiningAnother) {
    auto first = newView(), second = newView(), child = newView(), other = newView();
    first->addSubview(child.get());
    first->addSubview(other.get());
    second->addSubview(child.get());
    EXPECT_EQ(children(*first), std::vector<Views::View*>{other.get()});
    EXPECT_EQ(sublayers(*first), std::vector<Drawing::Layer*>{other->layer()});
    EXPECT_EQ(children(*second), std::vector<Views::View*>{child.get()});
    EXPECT_EQ(child->layer()->superlayer(), second->layer());
    EXPECT_EQ(child->retainCount(), 2u);

    // Within one parent, adding again moves the child to the front.
    second->addSubview(other.get());
    second->addSubview(child.get());
    EXPECT_EQ(children(*second), (std::vector<Views::View*>{other.get(), child.get()}));
    EXPECT_EQ(sublayers(*second), (std::vector<Drawing::Layer*>{other->layer(), child->layer()}));
    second->removeAllSubviews();
    EXPECT_EQ(child->retainCount(), 1u);
    EXPECT_EQ(child->superview(), nullptr);
}

TEST_F(ViewTreeTest, AViewNeverGoesInsideItsOwnSubtree) {
    auto root = newView(), child = newView();
    root->addSubview(child.get());
    child->addSubview(root.get());
    root->addSubview(root.get());
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(children(*root), std::vector<Views::View*>{child.get()});
    EXPECT_EQ(root->superview(), nullptr);
}

TEST_F(ViewTreeTest, ViewsWithoutLayersStayOutOfTheDefaultLayer) {
    Drawing::LayerFactory = nullptr;
    auto root = newView(), child = newView();
    Drawing::LayerFactory = &makeProbeLayer;
    root->addSubview(child.get());
    EXPECT_EQ(child->ownLayer(), nullptr);
    EXPECT_EQ(child->layer(), Drawing::Layer::defaultInstance());
    EXPECT_TRUE(Drawing::Layer::defaultInstance()->sublayers().empty());
    root->layoutSubviews();
    EXPECT_EQ(Drawing::Layer::defaultInstance()->size, (Drawing::IntSize{0, 0}));
}

TEST_F(ViewTreeTest, AddedPlainViewIsMarkedAndAnEmptiedManagerIsTheDefault) {
    auto root = newView(), child = newView();
    child->setNeedsLayout(false);
    root->addSubview(child.get());
    EXPECT_EQ(child->size, (Views::Size{-1, -1}));
    EXPECT_TRUE(child->needsLayout());

    {
        Core::AutoreleaseScope scope;
        child->setLayoutManager(Core::create<Views::StackLayoutManager>());
    }
    EXPECT_NE(child->layoutManager(), Views::LayoutManager::defaultInstance());
    child->setLayoutManager(nullptr);
    EXPECT_EQ(child->layoutManager(), Views::LayoutManager::defaultInstance());
}

}  // namespace
}  // namespace widgets_test
