// The floating text and the reward view: placing on the screen, the pop-and-float sequence
// on the manual clock, the quantity text and the font that fits.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/AnimatedTextViews.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

namespace {

class ThumbnailServices : public DialogServices {
public:
    String itemThumbnailImageUrl(const String& fileName) override { return format("https://cdn.test/thumbs/%@", fileName); }
};

class AnimatedTextViewsTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        for (const char* nib : {"AnimatedTextLabelView.nib", "AnimatedTextLargeLabelView.nib", "AnimatedRewardItemView.nib"})
            std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/" + nib, dir_ / (std::string("res/") + nib));
        SingletonSlot<DialogServices>::install(make<ThumbnailServices>());
    }
    void TearDown() override {
        SingletonSlot<DialogServices>::reset();
        XibScreenTest::TearDown();
    }
    template <class V = AnimatedTextLabelView>
    static Ref<V> textView() {
        Ref<V> view = make<V>();
        view->init();
        return view;
    }
};

TEST_F(AnimatedTextViewsTest, TextIsPlacedWithinTheEdgeSpace) {
    const double W = ScreenMetrics::orientedWidth();
    Ref<AnimatedTextLabelView> label = textView();
    label->setFrame(makeRect(0, 0, 100, 30));
    const struct {
        double x, edge, left;
    } cases[] = {
        {10, 80, -40},          // centred, sticking out 40
        {W + 70, 80, W - 20},   // held at the right edge space
        {-500, 80, -80},        // held at the left edge space
        {-500, 0, 0},
        {W / 2, 80, W / 2 - 50},
    };
    for (const auto& c : cases) {
        label->adjustFrameWithScreenPoint({c.x, 100}, static_cast<int>(c.edge));
        EXPECT_EQ(label->frame(), makeRect(c.left, 85, 100, 30)) << c.x << " " << c.edge;
    }
}

TEST_F(AnimatedTextViewsTest, SetupFillsTheLabelOrOnlyEmptiesIt) {
    Ref<AnimatedTextLargeLabelView> label = textView<AnimatedTextLargeLabelView>();
    ASSERT_NE(label->textOnlyLabel(), nullptr);
    EXPECT_FALSE(label->allowIPadScaling());
    const Size size = label->frame().size;
    EXPECT_NE(size, textView()->frame().size);  // its own file
    label->setAlpha(0.3);
    label->setupWithText("+5 gems", UIColor::colorWithRed(1, 0, 0, 1).get(), {200, 100});
    EXPECT_EQ(label->textOnlyLabel()->text(), "+5 gems");
    EXPECT_EQ(label->alpha(), 1);
    EXPECT_EQ(label->frame(), makeRect(200 - size.width / 2, 100 - size.height / 2, size.width, size.height));

    label->setupWithText("", UIColor::colorWithRed(1, 0, 0, 1).get(), {10, 10});
    EXPECT_EQ(label->textOnlyLabel()->text(), "");
    EXPECT_EQ(label->frame().origin, (Point{200 - size.width / 2, 100 - size.height / 2}));
}

TEST_F(AnimatedTextViewsTest, AnimatePopsFloatsUpAndRemovesTheView) {
    Ref<AnimatedTextLabelView> label = textView();
    root_->addSubview(label.get());
    label->setupWithText("Great!", UIColor::whiteColor().get(), {240, 160});
    const Point start = label->center();
    label->animate();
    EXPECT_EQ(label->alpha(), 1);
    at(0.2);
    EXPECT_GT(label->layer()->presentationValueForKeyPath("transform.scale.x").doubleValue(), 0.5);
    at(1.2);
    EXPECT_EQ(label->superview(), root_.get());
    at(1.3);
    EXPECT_EQ(label->superview(), nullptr);
    EXPECT_EQ(label->center(), (Point{start.x, start.y - 50}));
    EXPECT_EQ(label->alpha(), 0);
}

TEST_F(AnimatedTextViewsTest, RewardShowsTheThumbnailAndQuantity) {
    Ref<ItemBase> item = make<ItemBase>();
    item->setImagePath("gem_blue.png");
    Ref<AnimatedRewardItemView> reward = AnimatedRewardItemView::showViewWithItem(item.get(), 12);
    ASSERT_NE(reward->quantityLabel(), nullptr);
    EXPECT_EQ(reward->quantityLabel()->text(), "x12");
    EXPECT_EQ(reward->rewardItemImageView()->holder()->fullURL(), "https://cdn.test/thumbs/gem_blue.png");
}

TEST_F(AnimatedTextViewsTest, FrameChangesRefitTheQuantityFont) {
    Ref<AnimatedRewardItemView> reward = AnimatedRewardItemView::showViewWithItem(nullptr, 12);
    UILabel* quantity = reward->quantityLabel().get();
    const double roomy = quantity->font()->pointSize();
    EXPECT_GE(roomy, 4);
    EXPECT_LE(roomy, 63);
    quantity->setFrame(makeRect(0, 0, 64, 10));
    reward->setFrame(reward->frame());
    const double tight = quantity->font()->pointSize();
    EXPECT_LT(tight, roomy);
    EXPECT_EQ(quantity->font()->fontName(), "Helvetica-Bold");
    // Nothing fits a 1-point box: the smallest size, never a size of -1.
    quantity->setFrame(makeRect(0, 0, 1, 1));
    reward->setFrame(reward->frame());
    EXPECT_EQ(quantity->font()->pointSize(), AnimatedRewardItemView::kMinFontSize);
}

TEST_F(AnimatedTextViewsTest, FontSearchBounds) {
    const Size box{200, 40};
    EXPECT_EQ(AnimatedRewardItemView::binarySearchForFontSizeForText("x1", 9, 8, box, "Helvetica"), 0);
    EXPECT_EQ(AnimatedRewardItemView::binarySearchForFontSizeForText("x1", 7, 7, box, "Helvetica"), 7);
    const int wide = AnimatedRewardItemView::binarySearchForFontSizeForText("x100", 4, 64, box, "Helvetica");
    const int narrow = AnimatedRewardItemView::binarySearchForFontSizeForText("x100", 4, 64, Size{30, 40}, "Helvetica");
    EXPECT_GT(wide, narrow);
    // The size found keeps the text on one line within the box; one more does not.
    const Ref<UIFont> at = UIFont::fontWithName("Helvetica", narrow - 1);
    EXPECT_LE(textSize("x100", at.get()).width, 30);
    EXPECT_GT(textSize("x100", UIFont::fontWithName("Helvetica", narrow + 1).get()).width, 30);
}

}  // namespace
