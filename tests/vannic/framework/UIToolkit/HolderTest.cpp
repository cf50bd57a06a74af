// Holders: tickets, the spinner, button states and the string markers.

#include <gtest/gtest.h>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/vannic/framework/UIToolkit/ToolkitFixture.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

namespace {

class HolderTest : public ToolkitTest {
protected:
    void TearDown() override {
        ViewHolder::setMemoryCacheLookup(nullptr);
        ToolkitTest::TearDown();
    }
    Ref<UIImage> picture_ = make<UIImage>("p", Size{1, 1});
};

size_t indicatorsIn(const UIView& view) {
    size_t n = 0;
    for (const Ref<UIView>& subview : view.subviews()) n += dynamic_cast<UIActivityIndicatorView*>(subview.get()) != nullptr;
    return n;
}

TEST_F(HolderTest, OnlyTheCurrentTicketSetsThePictureAndAdvancesTheCounterTwice) {
    auto imageView = make<UIImageView>(makeRect(0, 0, 40, 40));
    auto plainView = make<UIView>(makeRect(0, 0, 40, 40));
    for (UIView* view : {static_cast<UIView*>(imageView.get()), plainView.get()}) {
        Ref<ViewHolder> holder = make<ViewHolder>();
        holder->setView(view);
        const uint32_t older = holder->sequence();
        const uint32_t current = holder->sequence();
        ASSERT_EQ(current, 2u);

        EXPECT_FALSE(holder->setImage(picture_, older));
        EXPECT_EQ(holder->currentSequence(), 2u) << "a stale ticket leaves the counter too";
        EXPECT_FALSE(imageView->image());

        EXPECT_TRUE(holder->setImage(picture_, current));
        EXPECT_EQ(holder->currentSequence(), 4u);
        // An image view shows it; any other view takes no picture, but the counter moved.
        EXPECT_EQ(imageView->image() == picture_, view == imageView.get());
        imageView->setImage(nullptr);

        holder->clearImageNow();
        EXPECT_EQ(holder->currentSequence(), 5u) << "clearing outdates every ticket still on its way";
        EXPECT_FALSE(holder->setImage(picture_, current));
    }
}

TEST_F(HolderTest, AResultHandedOverAsOneObjectReadsTheMemoryCache) {
    static Ref<UIImage> cached;
    cached = picture_;
    ViewHolder::setMemoryCacheLookup([](const String& url) { return url == "http://cdn.test/a.png" ? cached : Ref<UIImage>(); });
    auto view = make<UIImageView>(makeRect(0, 0, 10, 10));
    Ref<ViewHolder> holder = make<ViewHolder>();
    holder->setView(view.get());
    const uint32_t first = holder->sequence();
    const uint32_t second = holder->sequence();
    holder->setImageFromCacheWithParams(Array::with({Value("http://cdn.test/a.png"), Value(static_cast<int>(first))}).get());
    EXPECT_FALSE(view->image());
    holder->setImageFromCacheWithParams(Array::with({Value("http://cdn.test/a.png"), Value(static_cast<int>(second))}).get());
    EXPECT_EQ(view->image(), picture_);
    holder->setImageFromCacheWithParams(Array::with({Value("http://cdn.test/a.png")}).get());  // no ticket: nothing
    EXPECT_EQ(holder->currentSequence(), 4u);
    cached = nullptr;
}

TEST_F(HolderTest, TheSpinnerIsCentredAndEveryIndicatorGoesWhenItStops) {
    Ref<ViewHolder> orphan = make<ViewHolder>();
    orphan->setShowActivity(true);  // no view: nothing
    EXPECT_FALSE(orphan->activityIndicator()->superview());
    EXPECT_EQ(orphan->activityIndicator()->frame(), makeRect(0, 0, 20, 20));
    EXPECT_EQ(orphan->activityIndicator()->autoresizingMask(), 45u);

    auto view = make<UIImageView>(makeRect(0, 0, 65, 41));
    auto label = make<UIView>(makeRect(0, 0, 5, 5));
    view->addSubview(label.get());
    // Someone else's spinners too, side by side: both must go.
    view->addSubview(make<UIActivityIndicatorView>().get());
    view->addSubview(make<UIActivityIndicatorView>().get());
    Ref<ViewHolder> holder = make<ViewHolder>();
    holder->setView(view.get());
    holder->setShowActivity(true);
    UIActivityIndicatorView* spinner = holder->activityIndicator().get();
    EXPECT_EQ(spinner->superview(), view.get());
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isUserInteractionEnabled());
    EXPECT_EQ(spinner->frame().origin, (Point{22, 10}));  // cut(45 * 0.5), cut(21 * 0.5)
    EXPECT_TRUE(holder->showsActivity());

    holder->setShowActivity(false);
    EXPECT_EQ(indicatorsIn(*view), 0u);
    EXPECT_FALSE(spinner->isAnimating());
    ASSERT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(view->subviews()[0], label);
}

TEST_F(HolderTest, AHolderDoesNotKeepItsView) {
    Ref<ViewHolder> holder = make<ViewHolder>();
    {
        auto view = make<UIImageView>(makeRect(0, 0, 10, 10));
        holder->setView(view.get());
    }
    EXPECT_FALSE(holder->view());
    holder->setShowActivity(true);
    EXPECT_TRUE(holder->setImage(picture_, holder->sequence())) << "a late result reaches nobody, harmlessly";
}

TEST_F(HolderTest, AButtonHolderSetsItsStatesPictureOrBackground) {
    auto button = make<UIButton>(makeRect(0, 0, 40, 20));
    struct Case {
        bool background;
        unsigned state;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}, Case{false, 4}}) {
        Ref<ButtonHolder> holder = make<ButtonHolder>();
        holder->setView(button.get());
        holder->setBackground(c.background);
        holder->setState(c.state);
        const uint32_t ticket = holder->sequence();
        EXPECT_TRUE(holder->setImage(picture_, ticket));
        EXPECT_EQ(holder->currentSequence(), ticket + 2);
        EXPECT_EQ(button->backgroundImageForState(c.state) == picture_, c.background) << c.state;
        EXPECT_EQ(button->imageForState(c.state) == picture_, !c.background) << c.state;
        button->setBackgroundImage(nullptr, c.state);
        button->setImage(nullptr, c.state);
    }
}

TEST_F(HolderTest, MarkersShowWhereATextCameFrom) {
    auto view = make<UIView>(makeRect(0, 0, 10, 10));
    CALayer* layer = view->layer();
    // Debug switch off: not even the border is touched.
    layer->setBorderWidth(5);
    RootGameContext::toggleShowClientServerStringMarkers();
    ViewHolder::displayClientStringMarkers(view.get(), "Shared words");
    EXPECT_EQ(layer->borderWidth(), 5);

    config().setC_SHOW_FPS(true);
    struct Case {
        const char* text;
        double width;
        float red, green, blue;
    };
    for (const Case& c : {Case{"Shared words", 2, 0.5f, 0, 0.5f}, Case{"From the bundle", 2, 0, 0, 1},
                          Case{"From the server", 2, 1, 0, 0}, Case{"Typed by a player", 0, 0, 0, 0}}) {
        layer->setBorderWidth(5);
        ViewHolder::displayClientStringMarkers(view.get(), c.text);
        EXPECT_EQ(layer->borderWidth(), c.width) << c.text;
        if (c.width == 0) continue;
        Ref<UIColor> colour = layer->borderColor();
        ASSERT_TRUE(colour) << c.text;
        EXPECT_FLOAT_EQ(colour->red(), c.red) << c.text;
        EXPECT_FLOAT_EQ(colour->green(), c.green) << c.text;
        EXPECT_FLOAT_EQ(colour->blue(), c.blue) << c.text;
    }

    // The marker switch off: no border.
    RootGameContext::toggleShowClientServerStringMarkers();
    layer->setBorderWidth(5);
    ViewHolder::displayClientStringMarkers(view.get(), "Shared words");
    EXPECT_EQ(layer->borderWidth(), 0);
}

}  // namespace
