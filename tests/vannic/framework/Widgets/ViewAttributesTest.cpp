// View attributes from layout texts, and views found by name.

#include "ViewsFixture.h"

namespace widgets_test {
namespace {

class ViewAttributesTest : public ViewsTest {};

TEST_F(ViewAttributesTest, KeysSetTheViewAndItsLayer) {
    auto view = newView();
    view->setNeedsLayout(false);
    view->applyAttributes({{"name", "panel"},
                           {"margin", "4, 8"},
                           {"size", "Fill, Fill"},
                           {"align", "Right|Bottom"},
                           {"alpha", " 0.25x"},
                           {"level", "3"},
                           {"anchor", "-0.5, 0.25"},
                           {"userData", "42"},
                           {"visible", "TRUE"},
                           {"events", "true"},
                           {"tint", "#ff000080"}});
    EXPECT_EQ(view->name, "panel");
    EXPECT_EQ(view->margin, (Views::Margin{4, 8, 0, 0}));
    EXPECT_EQ(view->size, (Views::Size{-2, -2}));
    EXPECT_EQ(view->align, 12);
    EXPECT_TRUE(view->needsLayout());
    EXPECT_FLOAT_EQ(view->layer()->alpha, 0.25f);
    EXPECT_FLOAT_EQ(view->layer()->level, 3.0f);
    EXPECT_EQ(view->layer()->anchor, (Drawing::IntPoint{-50, 25}));
    EXPECT_EQ(view->tag, 42);
    EXPECT_FALSE(view->layer()->visible);
    EXPECT_TRUE(view->eventsEnabled);
    EXPECT_FLOAT_EQ(view->layer()->tint.red, 1.0f);
}

TEST_F(ViewAttributesTest, MalformedNumbersReadAsFarAsTheyGo) {
    struct Case {
        std::string margin, anchor;
        Views::Margin wantMargin;
        Drawing::IntPoint wantAnchor;
    };
    const Case cases[] = {
        {"1,2,3,4", "0.129", {1, 2, 3, 4}, {12, 0}},
        {"1 2 3 4", "0.5 0.5", {1, 0, 0, 0}, {50, 0}},
        {"", "", {}, {}},
        {"x, 5", "y, 0.5", {}, {}},
        {"99999999999, -99999999999", "1e300, nan", {2147483647, -2147483647 - 1, 0, 0}, {2147483647, 0}},
    };
    for (const Case& c : cases) {
        auto view = newView();
        view->applyAttributes({{"margin", c.margin}, {"anchor", c.anchor}});
        EXPECT_EQ(view->margin, c.wantMargin) << c.margin;
        EXPECT_EQ(view->layer()->anchor, c.wantAnchor) << c.anchor;
    }
}

TEST_F(ViewAttributesTest, RotationReplacesTheTransform) {
    auto view = newView();
    view->layer()->transform.data[12] = 7;
    view->applyAttributes({{"rotation", "90"}});
    const float* m = view->layer()->transform.data;
    EXPECT_NEAR(m[0], 0, 1e-6);
    EXPECT_NEAR(m[1], 1, 1e-6);  // -sin(-90 degrees)
    EXPECT_NEAR(m[4], -1, 1e-6);
    EXPECT_EQ(m[12], 0);
}

TEST_F(ViewAttributesTest, SizesAndAlignmentsFromText) {
    const std::pair<std::string, Views::Size> sizes[] = {
        {"Fill, 40", {-2, 40}}, {"120, Fill", {120, -2}}, {"50", {50, 0}},  {"abc, 10", {0, 10}},
        {"-1, -1", {-1, -1}},   {", 10", {0, 10}},         {"", {0, 0}},    {"fill, FILL", {0, 0}},
        {"12345678901234567890, 7 8", {2147483647, 7}},   {std::string(40, '1') + ", Fill", {2147483647, -2}},
    };
    for (const auto& [text, want] : sizes) EXPECT_EQ(Views::parseSize(text), want) << text;

    const std::pair<std::string, int> aligns[] = {
        {"", 3},          {"Center", 0},     {"Left|Top", 3},  {"Right|Bottom", 12}, {"Center|Top", 2},
        {"Top", 2},       {"Middle", 3},     {"Center|Bottom", 8}, {"Left|Right", 5}, {"Top|Top", 2},
        {"Center|  Left x", 1}, {std::string(30, 'L') + "|Top", 3},
    };
    for (const auto& [text, want] : aligns) EXPECT_EQ(Views::parseAlign(text), want) << text;
}

TEST_F(ViewAttributesTest, LookupIsDepthFirstAndCollectsInIndexOrder) {
    auto root = newView(), first = newView("first"), middle = newView("middle"), deep = newView("button"),
         second = newView("button");
    root->addSubview(first.get());
    first->addSubview(middle.get());
    middle->addSubview(deep.get());
    root->addSubview(second.get());
    EXPECT_EQ(root->findSubview("button"), deep.get());
    EXPECT_EQ(root->findSubview("root"), nullptr);
    EXPECT_EQ(deep->findSubview("button"), nullptr);

    auto list = newView();
    auto i0 = newView("item[0]"), i2 = newView("item[2]"), other = newView("other"), i1 = newView("item[1]");
    for (auto* v : {i0.get(), i2.get(), other.get(), i1.get()}) list->addSubview(v);
    std::vector<Core::attrib<Views::View>> collection;
    EXPECT_EQ(list->findSubview("item", &collection), nullptr);
    ASSERT_EQ(collection.size(), 3u);
    EXPECT_EQ(collection[0].get(), i0.get());
    EXPECT_EQ(collection[1].get(), i1.get());
    EXPECT_EQ(collection[2].get(), i2.get());
}

TEST_F(ViewAttributesTest, CollectionIndicesOutsideTheTreeAreIgnored) {
    auto list = newView();
    const std::string longBase(150, 'n');
    for (const std::string& name : {std::string("item[2000000000]"), std::string("item[-1]"), std::string("item[x]"),
                                    std::string("item[3]"), longBase + "[1]", std::string("item[99999999999999999999]")})
        list->addSubview(newView(name).get());
    std::vector<Core::attrib<Views::View>> collection;
    list->findSubview("item", &collection);
    // "item[x]" counts as index 0; index 3 is within the six descendants and leaves gaps.
    ASSERT_EQ(collection.size(), 4u);
    EXPECT_EQ(collection[0]->name, "item[x]");
    EXPECT_EQ(collection[1].get(), nullptr);
    EXPECT_EQ(collection[3]->name, "item[3]");

    // A base longer than any fixed buffer is compared whole.
    std::vector<Core::attrib<Views::View>> longOnes;
    list->findSubview(longBase, &longOnes);
    ASSERT_EQ(longOnes.size(), 2u);
    EXPECT_EQ(longOnes[1]->name, longBase + "[1]");
    std::vector<Core::attrib<Views::View>> prefixOnly;
    list->findSubview(longBase.substr(0, 99), &prefixOnly);
    EXPECT_TRUE(prefixOnly.empty());
}

}  // namespace
}  // namespace widgets_test
