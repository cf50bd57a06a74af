// Toolkit image views and buttons fed by the image cache from a loopback content server:
// what shows while a new picture downloads, the indicator, and a button state's background.

#include "base/platform/ui/UIActivityIndicatorView.h"
#include "tests/vannic/framework/Images/ImagesFixture.h"
#include "vannic/framework/UIToolkit/ButtonHolder.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

namespace {

constexpr Rgba8 kPicturesRed{255, 0, 0, 255};
constexpr Rgba8 kPicturesBlue{0, 0, 255, 255};

class ToolkitPicturesTest : public ImagesTest {
protected:
    void SetUp() override {
        ImagesTest::SetUp();
        files_ = {{"/art/old.png", png(2, 2, kPicturesRed)}, {"/art/new.png", png(3, 3, kPicturesBlue)}};
        serve(&files_);
    }
    static Rgba8 colourOf(const UIImage* image) { return image ? image->pixel(0, 0) : Rgba8{}; }
    std::map<std::string, std::string> files_;
};

TEST_F(ToolkitPicturesTest, ANoClearViewKeepsItsPictureUntilTheNewOneWhileAPlainOneBlanks) {
    Ref<Q7NoClearImageView> keeping = make<Q7NoClearImageView>(makeRect(0, 0, 60, 40));
    keeping->setShowImageOnSet(true);  // as its interface file sets it
    Ref<Q7ImageView> plain = make<Q7ImageView>(makeRect(0, 0, 60, 40));
    for (Q7ImageView* view : {static_cast<Q7ImageView*>(keeping.get()), plain.get()}) {
        view->setImageUrl(String(url("/art/old.png")));
        ASSERT_TRUE(runUntil([&] { return view->image() != nullptr; }, 10));
        settle();
    }
    keeping->setImageUrl(String(url("/art/new.png")));
    plain->setImageUrl(String(url("/art/new.png")));
    EXPECT_EQ(colourOf(keeping->image().get()), kPicturesRed);
    EXPECT_EQ(plain->image(), nullptr);
    // The indicator spins centred in the view meanwhile.
    ASSERT_TRUE(plain->holder()->showsActivity());
    EXPECT_EQ(plain->holder()->activityIndicator()->center(), (Point{30, 20}));
    ASSERT_TRUE(runUntil([&] { return colourOf(keeping->image().get()) == kPicturesBlue && plain->image() != nullptr; }, 10));
    settle();
    EXPECT_EQ(colourOf(plain->image().get()), kPicturesBlue);
    EXPECT_FALSE(plain->holder()->showsActivity());
    EXPECT_FALSE(keeping->holder()->showsActivity());
}

TEST_F(ToolkitPicturesTest, AButtonStatesBackgroundComesFromItsAddress) {
    Ref<Q7Button> button = Q7Button::buttonWithFrame(makeRect(0, 0, 80, 30));
    button->setBackgroundImageUrl(String(url("/art/new.png")), UIControl::StateDisabled);
    ASSERT_TRUE(runUntil([&] { return button->backgroundImageForState(UIControl::StateDisabled) != nullptr; }, 10));
    settle();
    EXPECT_EQ(colourOf(button->backgroundImageForState(UIControl::StateDisabled).get()), kPicturesBlue);
    EXPECT_EQ(button->backgroundImageForState(UIControl::StateNormal), nullptr);
    EXPECT_EQ(requestsFor("/art/new.png"), 1u);
}

}  // namespace
