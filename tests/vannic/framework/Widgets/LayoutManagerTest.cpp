// Layout managers: where subviews go in pixels, and how a fit-the-content view is sized.

#include "ViewsFixture.h"

namespace widgets_test {
namespace {

using Views::Margin;
using Views::Size;

class LayoutManagerTest : public ViewsTest {
protected:
    Ref<Views::View> parent(Drawing::IntSize size = {400, 300}) {
        auto view = newView("parent", size);
        view->size = {size.width, size.height};
        return view;
    }
    static Ref<Views::View> child(Views::View* parent, Margin margin, Size size, int align = 3) {
        auto view = newView();
        view->margin = margin;
        view->size = size;
        view->align = align;
        parent->addSubview(view.get());
        return view;
    }
    static Views::Rect rect(const Views::View& v) {
        const Drawing::Layer* l = v.layer();
        return {l->position.x, l->position.y, l->size.width, l->size.height};
    }
};

TEST_F(LayoutManagerTest, PlacesByMarginSizeAndAlignment) {
    struct Case {
        float scale;
        Margin margin;
        Size size;
        int align;
        Drawing::IntSize area;
        Views::Rect want;
    };
    const Case cases[] = {
        {1, {10, 20, 0, 0}, {100, 50}, 3, {400, 300}, {10, 20, 100, 50}},
        {1, {10, 20, 0, 0}, {100, 50}, 0, {400, 300}, {160, 145, 100, 50}},
        {1, {10, 20, 0, 0}, {100, 50}, 12, {400, 300}, {300, 250, 100, 50}},
        {1, {5, 0, 7, 0}, {-2, 10}, 3, {400, 300}, {5, 0, 388, 10}},
        {1, {0, 3, 0, 4}, {10, -2}, 0, {400, 300}, {195, 3, 10, 293}},
        {1, {}, {101, 10}, 0, {200, 100}, {50, 45, 101, 10}},
        {1, {}, {-101, 11}, 0, {-200, 100}, {-50, 45, -101, 11}},
        {1.8f, {10, 10, 0, 0}, {100, 100}, 3, {400, 300}, {18, 18, 180, 180}},
        {1.8f, {0, 0, 10, 10}, {100, 100}, 12, {400, 300}, {202, 102, 180, 180}},
    };
    for (const Case& c : cases) {
        Views::setScalingFactor(c.scale);
        auto p = parent(c.area);
        auto s = child(p.get(), c.margin, c.size, c.align);
        p->layoutSubviews();
        EXPECT_EQ(rect(*s), c.want) << c.align << " " << c.size.width;
        EXPECT_FALSE(s->needsLayout());
        EXPECT_TRUE(s->layer()->dirty);
    }
}

TEST_F(LayoutManagerTest, AFitParentTakesItsChildrensExtentAndIsPlacedInItsOwnParent) {
    auto outer = parent();
    auto fit = child(outer.get(), {0, 0, 10, 10}, {-1, -1}, 12);
    child(fit.get(), {}, {120, 40});
    child(fit.get(), {}, {80, 90});
    outer->layoutSubviews();
    EXPECT_EQ(rect(*fit), (Views::Rect{270, 200, 120, 90}));

    // A root has no parent to be placed in and keeps its size.
    auto root = newView("root", {50, 50});
    child(root.get(), {}, {120, 40});
    root->layoutSubviews();
    EXPECT_EQ(root->layer()->size, (Drawing::IntSize{50, 50}));
}

TEST_F(LayoutManagerTest, AnUnmarkedChildKeepsItsRectangle) {
    auto p = parent();
    auto s = child(p.get(), {10, 20, 0, 0}, {100, 50});
    p->layoutSubviews();
    s->margin = {30, 30, 0, 0};
    p->layoutSubviews();
    EXPECT_EQ(rect(*s), (Views::Rect{10, 20, 100, 50}));
    s->setNeedsLayout(true);
    p->layoutSubviews();
    EXPECT_EQ(rect(*s), (Views::Rect{30, 30, 100, 50}));
}

TEST_F(LayoutManagerTest, StacksPlaceChildrenOneAfterAnother) {
    auto column = parent({200, 300});
    {
        Core::AutoreleaseScope scope;
        auto* stack = Core::create<Views::StackLayoutManager>(Views::StackLayoutManager::Direction::Vertical);
        stack->spacing = 4;
        column->setLayoutManager(stack);
    }
    auto a = child(column.get(), {}, {50, 30});
    auto hidden = child(column.get(), {}, {50, 100});
    hidden->layer()->visible = false;
    auto b = child(column.get(), {}, {50, 20});
    column->layoutSubviews();
    EXPECT_EQ(rect(*a), (Views::Rect{0, 0, 50, 30}));
    EXPECT_EQ(rect(*b), (Views::Rect{0, 34, 50, 20}));
    EXPECT_TRUE(hidden->needsLayout());

    auto row = parent({300, 40});
    {
        Core::AutoreleaseScope scope;
        auto* stack = Core::create<Views::StackLayoutManager>(Views::StackLayoutManager::Direction::Horizontal);
        stack->startX = 5;
        stack->spacing = 2;
        row->setLayoutManager(stack);
    }
    auto first = child(row.get(), {1, 0, 0, 0}, {10, 10});
    auto second = child(row.get(), {1, 0, 0, 0}, {20, 10});
    row->layoutSubviews();
    EXPECT_EQ(rect(*first), (Views::Rect{6, 0, 10, 10}));
    EXPECT_EQ(rect(*second), (Views::Rect{19, 0, 20, 10}));
}

}  // namespace
}  // namespace widgets_test
