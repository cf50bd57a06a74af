// The full-screen movie controller over the platform's movie player stand-in.

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>

#include "base/platform/ui/UIGeometry.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/UIToolkit/FullScreenMovieViewController.h"

class MovieViewTestDelegate : public Object {
    DECLARE_CLASS(MovieViewTestDelegate, Object)
public:
    void finished() { ++ends; }
    int ends = 0;
};
BEGIN_METHODS(MovieViewTestDelegate)
    METHOD("playBackDidFinish", &MovieViewTestDelegate::finished)
END_METHODS

namespace {

class MovieViewTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        useScreen(480, 320, false, 1);
        delegate_ = make<MovieViewTestDelegate>();
    }
    Ref<MovieViewTestDelegate> delegate_;
};

TEST_F(MovieViewTest, AMissingMovieEndsWhileTheControllerIsMade) {
    Ref<FullScreenMovieViewController> movie = make<FullScreenMovieViewController>();
    movie->initWithName("absent", "mp4", delegate_.get());
    EXPECT_EQ(delegate_->ends, 1);
    EXPECT_FALSE(movie->mplayer());
    movie->show();
    at(1);
    EXPECT_EQ(delegate_->ends, 1);
}

TEST_F(MovieViewTest, AKnownLoadStateTurnsTheViewAQuarterAndPlaysOnce) {
    std::ofstream(dir_ / "res/intro.mp4") << "movie";
    Ref<FullScreenMovieViewController> movie = make<FullScreenMovieViewController>();
    movie->initWithName("intro", "mp4", delegate_.get(), false);
    ASSERT_TRUE(movie->mplayer());
    EXPECT_EQ(delegate_->ends, 0);
    EXPECT_EQ(movie->view()->frame(), makeRect(0, 0, 320, 480));
    movie->show();
    EXPECT_EQ(movie->mplayer()->controlStyle(), MoviePlayerController::ControlStyleNone);
    EXPECT_EQ(movie->mplayer()->scalingMode(), MoviePlayerController::ScalingModeAspectFit);
    EXPECT_TRUE(movie->mplayer()->isFullscreen());
    at(1);
    UIView* view = movie->view();
    EXPECT_EQ(view->bounds().size, (Size{480, 320}));
    EXPECT_EQ(view->center(), (Point{160, 240}));
    EXPECT_EQ(view->transform(), AffineTransform::makeRotation(std::numbers::pi / 2));
    EXPECT_EQ(movie->mplayer()->view()->frame(), makeRect(0, 0, 480, 320));
    EXPECT_EQ(movie->mplayer()->view()->superview(), view);
    EXPECT_EQ(delegate_->ends, 1) << "the stand-in shows no frames and finishes";

    NotificationCenter::defaultCenter().post(MoviePlayerController::kLoadStateDidChangeNotification, Value(movie->mplayer()));
    at(2);
    EXPECT_FALSE(movie->mplayer()->isPlaying());
    EXPECT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(delegate_->ends, 1);
}

}  // namespace
