// The floating reward label: rows from reward data and label arrays, placement on the
// screen, and its grow, rise and reset on a manual clock.

#include <gtest/gtest.h>

#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/RewardLabel/AnimatedLabelView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

// Records the grow phase's end.
class AnimatedLabelTestDelegate : public Object {
    DECLARE_CLASS(AnimatedLabelTestDelegate, Object)
public:
    void grown() { ++stops; }
    int stops = 0;
};
BEGIN_METHODS(AnimatedLabelTestDelegate)
    METHOD("grown", &AnimatedLabelTestDelegate::grown)
END_METHODS

namespace {

class AnimatedLabelTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        registerClass<AnimatedLabelView>();  // its file names it as the owner
        useScreen(568, 320, false, 3);
        std::ifstream in(std::string(UI_TOOLKIT_RESOURCES) + "/AnimatedLabelView.nib");
        std::ofstream(dir_ / "res/AnimatedLabelView.nib") << in.rdbuf();
        const uint8_t pixel[4] = {255, 200, 0, 255};
        for (const char* name : {"coins_small.png", "gem_small.png"})
            ASSERT_TRUE(UIImage::imageWithRGBA(1, 1, pixel)->writePNG(dir_ / ("res/" + std::string(name))));
        writeStrings("\"S_ITEM_IMAGE_KEY\" = \"#I#\";\n\"S_ITEM_NAME_KEY\" = \"#N#\";\n");
        UIImage::clearCache();
    }
    Ref<AnimatedLabelView> labelView() {
        Ref<AnimatedLabelView> v = loaded<AnimatedLabelView>();
        root_->addSubview(v.get());
        return v;
    }
    static Ref<Array> data(std::initializer_list<Value> values) { return Array::with(values); }
    static std::vector<String> shownTexts(const AnimatedLabelView& v) {
        std::vector<String> texts;
        for (UILabel* l : v.itemLabels())
            if (l && !l->isHidden()) texts.push_back(l->text());
        return texts;
    }
};

TEST_F(AnimatedLabelTest, RewardDataMakesSignedColouredRows) {
    Ref<AnimatedLabelView> v = labelView();
    v->setupWithDataAtScreenPoint(data({Value(25), Value("coins_small.png"), Value(-3), Value("gem_small.png")}).get(),
                                  {200, 100});
    EXPECT_EQ(shownTexts(*v), (std::vector<String>{"+25", "-3"}));
    EXPECT_TRUE(v->itemLabels()[0]->textColor()->isEqual(UIColor::whiteColor().get()));
    EXPECT_TRUE(v->itemLabels()[1]->textColor()->isEqual(UIColor::colorWithRed(1, 0, 0, 1).get()));
    EXPECT_TRUE(v->itemIcons()[0]->image());
    EXPECT_FALSE(v->itemIcons()[2]->isHidden() == false);
    EXPECT_EQ(v->frame().size.height, 70);
    EXPECT_EQ(v->frame().origin.y, 100 - 35);
}

TEST_F(AnimatedLabelTest, EmptyOddAndOverlongData) {
    Ref<AnimatedLabelView> v = labelView();
    v->setupWithDataAtScreenPoint(data({Value(0), Value("coins_small.png")}).get(), {100, 100});
    EXPECT_EQ(v->position(), 0);
    EXPECT_TRUE(shownTexts(*v).empty());
    v->animate(0);
    at(0.1);
    EXPECT_GT(shown(v.get(), "transform.scale"), 0.5) << "an empty label still animates";

    v->setupWithDataAtScreenPoint(data({Value(5), Value("coins_small.png"), Value(7)}).get(), {100, 100});
    EXPECT_EQ(v->position(), 0);
    v->setupWithLabelsAtScreenPoint(data({Value("one")}).get(), {100, 100});
    EXPECT_EQ(v->position(), 0);

    Ref<Array> seven = Array::mutableArray();
    for (int i = 1; i <= 7; ++i) {
        seven->addObject(Value(i));
        seven->addObject(Value("coins_small.png"));
    }
    v->setupWithDataAtScreenPoint(seven.get(), {100, 100});
    EXPECT_EQ(v->position(), 5);
    EXPECT_EQ(shownTexts(*v).back(), "+5");
    EXPECT_EQ(v->frame().size.height, 175);
}

TEST_F(AnimatedLabelTest, ItemEntriesSplitIntoThumbnailAndName) {
    Ref<AnimatedLabelView> v = labelView();
    v->setupWithDataAtScreenPoint(
        data({Value(1), Value("#I#tree.png#N#Old Oak"), Value(2), Value("#I#rock.png"), Value(3), Value("no_such.png")}).get(),
        {100, 100});
    EXPECT_EQ(shownTexts(*v), (std::vector<String>{"+1 Old Oak", "+2", "+3"}));
    EXPECT_EQ(v->itemIcons()[0]->holder()->fullURL(), ImageUtil::itemThumbnailImageUrlWithFileName("tree.png"));
    EXPECT_EQ(v->itemIcons()[1]->holder()->fullURL(), ImageUtil::itemThumbnailImageUrlWithFileName("rock.png"));
    EXPECT_FALSE(v->itemIcons()[2]->image()) << "a missing picture leaves the row without one";
    EXPECT_FALSE(v->itemIcons()[2]->isHidden());

    v->setupWithLabelsAtScreenPoint(data({Value("Found"), Value("coins_small.png"), Value(4), Value("tree.png")}).get(),
                                    {100, 100});
    EXPECT_EQ(shownTexts(*v), (std::vector<String>{"Found", "4"}));
    EXPECT_TRUE(v->itemIcons()[0]->image());
    EXPECT_EQ(v->itemIcons()[1]->holder()->fullURL(), ImageUtil::itemThumbnailImageUrlWithFileName("tree.png"));
}

TEST_F(AnimatedLabelTest, PlacementOverhangsTheScreenByAtMostEighty) {
    Ref<AnimatedLabelView> v = labelView();
    v->setFrame(makeRect(0, 0, 200, 70));
    struct Row {
        double pointX, x;
    };
    for (Row row : {Row{558, 448}, Row{0, -80}, Row{300, 200}}) {
        v->adjustFrameWithScreenPoint({row.pointX, 40});
        EXPECT_EQ(v->frame(), makeRect(row.x, 5, 200, 70)) << row.pointX;
    }
}

TEST_F(AnimatedLabelTest, GrowRiseAndResetFollowTheScalingFactor) {
    ConfigManager::instance().setC_SCALING_FACTOR(1.8f);
    Ref<AnimatedLabelView> v = labelView();
    v->setupWithDataAtScreenPoint(data({Value(25), Value("coins_small.png")}).get(), {200, 100});
    const double y = v->center().y;
    Ref<AnimatedLabelTestDelegate> delegate = make<AnimatedLabelTestDelegate>();
    v->setLabelAnimationDelegate(delegate);
    v->setLabelAnimationDidStopSelector("grown");
    v->animate(0);
    at(0);
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 0.9, 1e-6);
    EXPECT_NEAR(shown(v.get(), "opacity"), 0, 1e-6);
    at(0.2);
    EXPECT_EQ(delegate->stops, 0);
    at(0.26);
    EXPECT_EQ(delegate->stops, 1) << "the grow phase ends at a fifth of 1.25 s";
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 1.8, 1e-3);
    at(1.24);
    EXPECT_LT(shown(v.get(), "opacity"), 0.05);
    at(1.25 + 0.3);
    EXPECT_NEAR(shown(v.get(), "transform.scale"), 1.0, 1e-6);
    EXPECT_NEAR(v->transform().a, 1, 1e-12);
    EXPECT_NEAR(v->transform().d, 1, 1e-12);
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_NEAR(v->center().y, y - 50, 1e-9);
    EXPECT_EQ(delegate->stops, 1);
}

}  // namespace
