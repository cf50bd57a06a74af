// Frame, bounds, center and transform; autoresizing; coordinate conversion.

#include <cmath>
#include <numbers>

#include "base/platform/ui/UIView.h"
#include "tests/base/platform/ui/UITestSupport.h"

namespace {

void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

// A child at (10, 10, 30, 20) in a 100x50 parent that becomes 300x80. Horizontally the
// margins are 10 and 60 around a width of 30 (change 200); vertically 10 and 20 around
// a height of 20 (change 30). Flexible parts share the change in proportion to their
// sizes, worked out by hand below.
TEST(AutoresizingTest, EachMaskBitAndCommonPairsFollowTheProportionalRule) {
    constexpr unsigned L = UIView::FlexibleLeftMargin, W = UIView::FlexibleWidth, R = UIView::FlexibleRightMargin;
    constexpr unsigned T = UIView::FlexibleTopMargin, H = UIView::FlexibleHeight, B = UIView::FlexibleBottomMargin;
    const struct {
        unsigned mask;
        Rect expected;
    } cases[] = {
        {0, makeRect(10, 10, 30, 20)},
        {L, makeRect(210, 10, 30, 20)},                    // the left margin takes all 200
        {W, makeRect(10, 10, 230, 20)},
        {R, makeRect(10, 10, 30, 20)},
        {T, makeRect(10, 40, 30, 20)},
        {H, makeRect(10, 10, 30, 50)},
        {B, makeRect(10, 10, 30, 20)},
        {L | R, makeRect(10 + 200.0 * 10 / 70, 10, 30, 20)},  // 10:60 of 200
        {L | W, makeRect(60, 10, 180, 20)},                // 10:30 of 200; the right margin stays 60
        {W | R, makeRect(10, 10, 30 + 200.0 * 30 / 90, 20)},  // 30:60 of 200
        {L | W | R, makeRect(30, 10, 90, 20)},             // 10:30:60 of 200
        {T | B, makeRect(10, 20, 30, 20)},                 // 10:20 of 30
        {T | H, makeRect(10, 20, 30, 40)},                 // 10:20 of 30
        {H | B, makeRect(10, 10, 30, 35)},                 // 20:20 of 30
        {T | H | B, makeRect(10, 16, 30, 32)},             // 10:20:20 of 30
        {W | H, makeRect(10, 10, 230, 50)},
        {L | R | T | B, makeRect(10 + 200.0 * 10 / 70, 20, 30, 20)},
        {UIView::AutoresizingAll, makeRect(30, 16, 90, 32)},
    };
    for (const auto& c : cases) {
        auto parent = make<UIView>(makeRect(0, 0, 100, 50));
        auto child = addView(parent.get(), makeRect(10, 10, 30, 20));
        child->setAutoresizingMask(c.mask);
        parent->setFrame(makeRect(0, 0, 300, 80));
        expectRect(child->frame(), c.expected, "mask " + std::to_string(c.mask));
    }
}

TEST(AutoresizingTest, FlexibleMarginsWithNothingToShareSplitTheChangeEqually) {
    auto parent = make<UIView>(makeRect(0, 0, 100, 50));
    auto child = addView(parent.get(), makeRect(0, 0, 100, 50));
    child->setAutoresizingMask(UIView::FlexibleLeftMargin | UIView::FlexibleRightMargin);
    parent->setFrame(makeRect(0, 0, 300, 50));
    expectRect(child->frame(), makeRect(100, 0, 100, 50), "centred");
}

TEST(AutoresizingTest, ResizingCascadesAndStopsWhereSubviewsAreNotAutoresized) {
    auto parent = make<UIView>(makeRect(0, 0, 100, 50));
    auto child = addView(parent.get(), makeRect(10, 10, 30, 20));
    auto grandchild = addView(child.get(), makeRect(5, 0, 20, 10));
    child->setAutoresizingMask(UIView::FlexibleWidth);
    grandchild->setAutoresizingMask(UIView::FlexibleWidth);
    parent->setFrame(makeRect(0, 0, 300, 50));
    expectRect(grandchild->frame(), makeRect(5, 0, 220, 10), "cascaded");  // the child grew by 200

    child->setAutoresizesSubviews(false);
    parent->setFrame(makeRect(0, 0, 100, 50));
    expectRect(child->frame(), makeRect(10, 10, 30, 20), "child follows");
    expectRect(grandchild->frame(), makeRect(5, 0, 220, 10), "grandchild stays");
}

TEST(ViewGeometryTest, FrameBoundsCenterAndTransformStayConsistent) {
    auto view = make<UIView>(makeRect(10, 20, 40, 30));
    EXPECT_EQ(view->center(), (Point{30, 35}));
    EXPECT_EQ(view->bounds(), makeRect(0, 0, 40, 30));

    view->setCenter({50, 50});
    EXPECT_EQ(view->frame(), makeRect(30, 35, 40, 30));

    // A new bounds size grows around the center.
    view->setBounds(makeRect(0, 0, 20, 10));
    EXPECT_EQ(view->frame(), makeRect(40, 45, 20, 10));
    EXPECT_EQ(view->center(), (Point{50, 50}));

    // Exact values survive: the frame's origin is kept, not recomputed from the center.
    view->setFrame(makeRect(0.1, 0.2, 15, 7));
    EXPECT_EQ(view->frame(), makeRect(0.1, 0.2, 15, 7));

    view->setFrame(makeRect(10, 20, 40, 30));
    view->setTransform(AffineTransform::makeScale(2, 2));
    expectRect(view->frame(), makeRect(-10, 5, 80, 60), "scaled around the center");
    EXPECT_EQ(view->bounds(), makeRect(0, 0, 40, 30));
    EXPECT_EQ(view->center(), (Point{30, 35}));

    view->setTransform(AffineTransform::makeRotation(std::numbers::pi / 2));
    expectRect(view->frame(), makeRect(15, 15, 30, 40), "turned a quarter");
    view->setTransform(AffineTransform::identity());
    EXPECT_EQ(view->frame(), makeRect(10, 20, 40, 30));
}

TEST(ViewGeometryTest, PointsAndRectsConvertThroughOffsetsBoundsAndTransforms) {
    auto root = make<UIView>(makeRect(0, 0, 400, 300));
    auto a = addView(root.get(), makeRect(100, 50, 200, 200));
    auto b = addView(a.get(), makeRect(10, 20, 50, 50));
    auto c = addView(root.get(), makeRect(5, 5, 10, 10));

    EXPECT_EQ(b->convertPointToView({1, 2}, nullptr), (Point{111, 72}));
    EXPECT_EQ(b->convertPointToView({1, 2}, c.get()), (Point{106, 67}));
    EXPECT_EQ(c->convertPointFromView({1, 2}, b.get()), (Point{106, 67}));
    EXPECT_EQ(root->convertPointFromView({111, 72}, nullptr), (Point{111, 72}));

    // Scrolling the superview's bounds moves what is inside it.
    a->setBounds(makeRect(0, 10, 200, 200));
    EXPECT_EQ(b->convertPointToView({0, 0}, root.get()), (Point{110, 60}));

    // A transformed view: (0, 0) is 20 and 15 points from its center, scaled by 2.
    auto t = addView(root.get(), makeRect(10, 20, 40, 30));
    t->setTransform(AffineTransform::makeScale(2, 2));
    const Point p = t->convertPointToView({0, 0}, root.get());
    EXPECT_NEAR(p.x, -10, 1e-12);
    EXPECT_NEAR(p.y, 5, 1e-12);
    const Point back = t->convertPointFromView(p, root.get());
    EXPECT_NEAR(back.x, 0, 1e-12);
    EXPECT_NEAR(back.y, 0, 1e-12);
    expectRect(t->convertRectToView(t->bounds(), root.get()), t->frame(), "bounds to frame");
    expectRect(b->convertRectToView(makeRect(0, 0, 5, 5), c.get()), makeRect(105, 55, 5, 5), "between branches");
}

TEST(RectHelpersTest, EdgesEmptinessAndSetOperations) {
    const Rect r = makeRect(0, 0, 10, 10);
    EXPECT_TRUE(rectContainsPoint(r, {0, 0}));
    EXPECT_FALSE(rectContainsPoint(r, {10, 5}));  // the far edges are outside
    EXPECT_FALSE(rectContainsPoint(makeRect(0, 0, 0, 10), {0, 0}));
    EXPECT_TRUE(rectContainsPoint(makeRect(10, 10, -10, -10), {5, 5}));  // negative sizes are normalised
    EXPECT_EQ(rectIntersection(r, makeRect(5, 5, 10, 10)), makeRect(5, 5, 5, 5));
    EXPECT_TRUE(rectIsEmpty(rectIntersection(r, makeRect(10, 0, 5, 5))));  // touching is not overlapping
    EXPECT_TRUE(rectIsNull(rectIntersection(r, makeRect(20, 0, 5, 5))));
    EXPECT_EQ(rectUnion(r, makeRect(20, -5, 1, 1)), makeRect(0, -5, 21, 15));
    EXPECT_EQ(rectUnion(Rect{}, r), r);
    EXPECT_EQ(rectInset(r, {1, 2, 3, 4}), makeRect(2, 1, 4, 6));
    const AffineTransform t = AffineTransform::makeScale(2, 4).concat(AffineTransform::makeTranslation(6, 8));
    EXPECT_EQ(t.apply({1, 1}), (Point{8, 12}));
    EXPECT_EQ(t.inverted().apply({8, 12}), (Point{1, 1}));
    EXPECT_TRUE(AffineTransform::makeScale(0, 1).inverted().isIdentity());
}

}  // namespace
