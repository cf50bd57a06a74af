// The arrangement operations: design units, centring, content modes, rows and columns in
// stacking order, shrinking labels in a row, enclosing subviews, and the helpers.

#include <gtest/gtest.h>

#include <cmath>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIScrollView.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

// A view class that declares where it stacks.
class ArrangementPriorityView : public UIView {
    DECLARE_CLASS(ArrangementPriorityView, UIView)
public:
    using UIView::UIView;
    long long stackingPriority() const override { return priority; }
    long long priority = 0;
};
DEFINE_CLASS(ArrangementPriorityView)

namespace {

using namespace ViewArrangement;

class ArrangementTest : public ToolkitTest {
protected:
    template <class V = UIView>
    Ref<V> child(UIView& parent, const Rect& frame) {
        Ref<V> view = make<V>(frame);
        parent.addSubview(view.get());
        return view;
    }
    static double x(const Ref<UIView>& v) { return v->frame().origin.x; }
    static double y(const Ref<UIView>& v) { return v->frame().origin.y; }
};

TEST_F(ArrangementTest, RowsAndColumnsSkipHiddenSubviews) {
    auto root = make<UIView>(makeRect(0, 0, 200, 100));
    Ref<UIView> a = child(*root, makeRect(3, 3, 30, 10));
    Ref<UIView> hidden = child(*root, makeRect(7, 7, 50, 20));
    Ref<UIView> c = child(*root, makeRect(9, 9, 40, 15));
    hidden->setHidden(true);
    struct Row {
        bool right, inset;
        double ax, cx;
    };
    for (const Row& r : {Row{false, false, 0, 35}, Row{true, false, 125, 160}, Row{true, true, 120, 155}, Row{false, true, 5, 40}}) {
        horizontallyStackSubviewsWithSpacing(*root, 5, r.right, r.inset);
        EXPECT_EQ(x(a), r.ax) << r.right << r.inset;
        EXPECT_EQ(x(c), r.cx) << r.right << r.inset;
    }
    EXPECT_EQ(verticallyStackSubviewsWithSpacing(*root, 5), 30);
    EXPECT_EQ(y(a), 0);
    EXPECT_EQ(y(c), 15);
    EXPECT_EQ(verticallyStackSubviewsWithSpacing(*root, 5, true), 30);
    EXPECT_EQ(y(a), 70);
    EXPECT_EQ(y(c), 85);
    EXPECT_EQ(verticallyCenterSubviewsWithSpacing(*root, 5), 30);
    EXPECT_EQ(y(a), 35);
    EXPECT_EQ(y(c), 50);
    EXPECT_EQ(hidden->frame(), makeRect(7, 7, 50, 20));

    // The gap grows with the scaling factor.
    config().setC_SCALING_FACTOR(2);
    horizontallyCenterSubviewsWithSpacing(*root, 5);
    EXPECT_EQ(x(a), 60);
    EXPECT_EQ(x(c), 100);
}

TEST_F(ArrangementTest, AStackWithoutVisibleSubviewsIsEmpty) {
    auto root = make<UIView>(makeRect(0, 0, 200, 100));
    EXPECT_EQ(verticallyStackSubviewsWithSpacing(*root, 5), 0);
    Ref<UIView> hidden = child(*root, makeRect(1, 2, 30, 10));
    hidden->setHidden(true);
    EXPECT_EQ(verticallyCenterSubviewsWithSpacing(*root, 5), 0);
    EXPECT_EQ(hidden->frame(), makeRect(1, 2, 30, 10));
}

TEST_F(ArrangementTest, DeclaredStackingPrioritiesOrderTheRowStably) {
    auto root = make<UIView>(makeRect(0, 0, 200, 100));
    Ref<ArrangementPriorityView> late = child<ArrangementPriorityView>(*root, makeRect(0, 0, 10, 10));
    Ref<UIView> first = child(*root, makeRect(0, 0, 10, 10));
    Ref<ArrangementPriorityView> middle = child<ArrangementPriorityView>(*root, makeRect(0, 0, 10, 10));
    Ref<UIView> second = child(*root, makeRect(0, 0, 10, 10));
    late->priority = 2;
    middle->priority = 1;
    EXPECT_EQ(sortedSubviews(*root), (std::vector<UIView*>{first.get(), second.get(), middle.get(), late.get()}));
    EXPECT_EQ(stackingCompare(*late, *middle), 1);
    EXPECT_EQ(stackingCompare(*first, *middle), -1);
    EXPECT_EQ(stackingCompare(*first, *second), 0);
    // Every view answers by name, a declared priority included.
    EXPECT_EQ(performSelector(first.get(), "stackingPriority").longLongValue(), 0);
    EXPECT_EQ(performSelector(late.get(), "stackingPriority").longLongValue(), 2);
    horizontallyStackSubviewsWithSpacing(*root, 0);
    EXPECT_EQ(x(first), 0);
    EXPECT_EQ(x(second), 10);
    EXPECT_EQ(x(middle), 20);
    EXPECT_EQ(x(late), 30);
}

TEST_F(ArrangementTest, ContentModesPlaceTheViewAndUnknownModesAreLogged) {
    struct Case {
        long mode;
        Rect frame;
    };
    // Receiver 100 x 60, view 30 x 21: dw 70, dh 39.
    for (const Case& c : {Case{0, makeRect(0, 0, 100, 60)}, Case{4, makeRect(35, 19.5, 30, 21)}, Case{5, makeRect(35, 0, 30, 21)},
                          Case{6, makeRect(35, 39, 30, 21)}, Case{7, makeRect(0, 19.5, 30, 21)}, Case{8, makeRect(70, 19.5, 30, 21)},
                          Case{9, makeRect(0, 0, 30, 21)}, Case{10, makeRect(70, 0, 30, 21)}, Case{11, makeRect(0, 39, 30, 21)},
                          Case{12, makeRect(70, 39, 30, 21)}}) {
        auto root = make<UIView>(makeRect(5, 5, 100, 60));
        auto view = make<UIView>(makeRect(3, 4, 30, 21));
        addSubview(*root, view.get(), c.mode);
        EXPECT_EQ(view->frame(), c.frame) << c.mode;
        EXPECT_EQ(view->superview(), root.get());
    }
    auto root = make<UIView>(makeRect(0, 0, 100, 60));
    child(*root, makeRect(0, 0, 5, 5));
    auto view = make<UIView>(makeRect(3, 4, 30, 21));
    LogCapture log;
    replaceContentWithView(*root, view.get(), 1);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.lines()[0], "*** UIView#replaceContentsWidthView: Unknown scale mode 1");
    EXPECT_EQ(view->frame(), makeRect(3, 4, 30, 21));
    EXPECT_EQ(root->subviews().size(), 1u);
    EXPECT_EQ(root->subviews()[0], view);
}

TEST_F(ArrangementTest, LabelsInATooWideRowShrinkTogether) {
    auto root = make<UIView>(makeRect(0, 0, 0, 50));
    Ref<Q7Label> first = Q7Label::labelWithFrame(makeRect(0, 0, 10, 10));
    Ref<Q7Label> second = Q7Label::labelWithFrame(makeRect(0, 0, 10, 10));
    for (const auto& [label, text] : {std::pair{first, "Alphabet"}, std::pair{second, "Soup"}}) {
        label->setFont(UIFont::fontWithName("DejaVuSans", 20));
        label->setText(text);
        root->addSubview(label.get());
    }
    Ref<UIView> icon = child(*root, makeRect(0, 7, 12, 12));
    const double w1 = std::ceil(textSize("Alphabet", first->font().get()).width);
    const double w2 = std::ceil(textSize("Soup", second->font().get()).width);
    // The row (two labels, the icon, two gaps of 4) is 20 too wide.
    root->setFrame(makeRect(0, 0, w1 + w2 + 12 + 8 - 20, 50));
    centerSubviewsWithLabelResizingAndSpacing(*root, 4);

    const double size = std::floor(20 * (1 - 20 / (w1 + w2)));
    EXPECT_EQ(first->font()->pointSize(), size);
    EXPECT_EQ(second->font()->pointSize(), size);
    const Size s1 = textSize("Alphabet", first->font().get()), s2 = textSize("Soup", second->font().get());
    EXPECT_EQ(first->frame().size, (Size{std::ceil(s1.width), std::ceil(std::ceil(s1.height) * 0.2) * 6}));
    EXPECT_EQ(second->frame().size.height, std::ceil(std::ceil(s2.height) * 0.2) * 6);
    // Centred: the row's new width around the middle; every centre at floor(50 x 0.55f).
    const double content = std::ceil(s1.width) + 4 + std::ceil(s2.width) + 4 + 12;
    const double left = std::floor((root->frame().size.width - content) * 0.5);
    EXPECT_EQ(first->frame().origin.x, left);
    EXPECT_EQ(second->frame().origin.x, std::floor(left + std::ceil(s1.width) + 4));
    for (const Ref<UIView>& v : root->subviews()) EXPECT_EQ(v->center().y, 27);

    // Too wide by more than the labels themselves: no shrinking.
    root->setFrame(makeRect(0, 0, 1, 50));
    centerSubviewsWithLabelResizingAndSpacing(*root, 4);
    EXPECT_EQ(first->font()->pointSize(), size);
}

TEST_F(ArrangementTest, EnclosingSubviewsKeepsThemInPlaceAndAnEmptyViewKeepsItsFrame) {
    auto root = make<UIView>(makeRect(100, 100, 200, 200));
    encapsulateSubviews(*root);
    EXPECT_EQ(root->frame(), makeRect(100, 100, 200, 200));
    Ref<UIView> a = child(*root, makeRect(10, 20, 30, 40));
    Ref<UIView> b = child(*root, makeRect(50, 5, 10, 10));
    child(*root, makeRect(-50, -50, 5, 5))->setHidden(true);
    encapsulateSubviews(*root);
    EXPECT_EQ(root->frame(), makeRect(110, 105, 50, 55));
    EXPECT_EQ(a->frame(), makeRect(0, 15, 30, 40));
    EXPECT_EQ(b->frame(), makeRect(40, 0, 10, 10));
}

TEST_F(ArrangementTest, ATopViewPushesTheOthersDownAndShortensTheLowest) {
    auto root = make<UIView>(makeRect(0, 0, 100, 100));
    Ref<UIView> a = child(*root, makeRect(0, 0, 100, 50));
    Ref<UIView> b = child(*root, makeRect(0, 50, 100, 50));
    auto top = make<UIView>(makeRect(0, 0, 100, 20.7));
    insertAsTopView(*root, top.get());
    EXPECT_EQ(a->frame(), makeRect(0, 20, 100, 50));
    EXPECT_EQ(b->frame(), makeRect(0, 70, 100, 30));
    EXPECT_EQ(root->subviews().back(), top);
}

TEST_F(ArrangementTest, CentringAndDesignUnits) {
    auto root = make<UIView>(makeRect(0, 0, 101, 51));
    auto v = make<UIView>(makeRect(0, 0, 20, 10));
    addCenteredSubview(*root, v.get());
    EXPECT_EQ(v->frame().origin, (Point{40, 20}));
    centerInSuperview(*v);
    EXPECT_EQ(v->frame().origin, (Point{40.5, 20.5}));
    horizontallyCenterViewInParent(*v);
    EXPECT_EQ(v->center(), (Point{50, 25.5}));
    verticallyCenterViewInParent(*v);
    EXPECT_EQ(v->center(), (Point{50, 25}));

    v->setFrame(makeRect(1.7, 2.2, 3.9, 4.6));
    setScaledWidth(*v, 10.8f);
    EXPECT_EQ(v->frame(), makeRect(1, 2, 10, 4));
    config().setC_SCALING_FACTOR(1.5f);
    setScaledFrame(*v, makeRect(10, 11, 21, 5));
    EXPECT_EQ(v->frame(), makeRect(15, 16, 31, 7));
    setScaledOrigin(*v, {3, 5});
    EXPECT_EQ(v->frame(), makeRect(4, 7, 31, 7));
}

TEST_F(ArrangementTest, AViewAloneBesideAButtonIsCentredOnIt) {
    auto root = make<UIView>(makeRect(0, 0, 300, 100));
    Ref<UIButton> button = child<UIButton>(*root, makeRect(100, 10, 60, 30));
    Ref<UIView> coin = child(*root, makeRect(0, 15, 20, 20));
    centerAroundButtonWithView(*button, coin.get(), nullptr, nullptr, 6);
    EXPECT_EQ(coin->frame(), makeRect(120, 15, 20, 20));
}

TEST_F(ArrangementTest, EveryScrollViewLetsADragOnAControlScroll) {
    auto scroll = make<UIScrollView>(makeRect(0, 0, 100, 100));
    auto button = make<UIButton>(makeRect(0, 0, 10, 10));
    EXPECT_TRUE(scroll->touchesShouldCancelInContentView(button.get()));
}

TEST_F(ArrangementTest, ACopiedToolkitLabelKeepsItsStrokes) {
    Ref<Q7Label> source = Q7Label::labelWithFrame(makeRect(0, 0, 50, 20));
    source->setStrokeWidth(2);
    source->setOuterStrokeColor(UIColor::whiteColor());
    source->setNumberOfLines(3);
    source->setText("Source");
    Ref<UILabel> copy = labelWithLabel(*source);
    auto* q7 = dynamic_cast<Q7Label*>(copy.get());
    ASSERT_TRUE(q7);
    EXPECT_EQ(q7->strokeWidth(), 2);
    EXPECT_EQ(q7->outerStrokeColor(), source->outerStrokeColor());
    EXPECT_EQ(q7->numberOfLines(), 3);
    EXPECT_TRUE(q7->text().isEmpty()) << "the text is not copied";
}

TEST_F(ArrangementTest, ATopAlignedLabelTakesTheHeightOfItsText) {
    auto label = make<UILabel>(makeRect(5, 6, 60, 200));
    label->setFont(UIFont::fontWithName("DejaVuSans", 12));
    label->setText("several words that wrap over lines");
    verticalAlignTop(*label);
    const double height = textSize(label->text(), label->font().get(), {60, 200}, UILabel::LineBreakByWordWrapping).height;
    EXPECT_EQ(label->frame(), makeRect(5, 6, 60, height));
    EXPECT_LT(height, 200);
    EXPECT_EQ(frameAsString(*label), String(format("(5.0, 6.0, 60.0, %.1f)", height)));
}

}  // namespace
