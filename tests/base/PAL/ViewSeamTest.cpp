// The view seam: the tablet decision, the scroll view's touch cancelling, the image view's
// rotation and mirror, a view's interface file loaded with the view as owner, and the
// full-screen movie screen over the movie-player stand-in.

#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/FullScreenMovieViewControllerPal.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/app/Application.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/PAL/XibViewPal.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

TEST(ViewSeamTest, TheTabletAnswerFollowsTheScreensIdiom) {
    for (UserInterfaceIdiom idiom : {UserInterfaceIdiom::Pad, UserInterfaceIdiom::Phone}) {
        ScreenProfile profile;
        profile.idiom = idiom;
        ScreenProfile::setCurrent(profile);
        EXPECT_EQ(ViewUtil::isTablet(), idiom == UserInterfaceIdiom::Pad);
    }
    ScreenProfile::resetCurrent();
}

TEST(ViewSeamTest, AScrollViewAndItsRecognizersStopCancellingTouches) {
    auto scroll = make<UIScrollView>(Rect{{0, 0}, {100, 100}});
    auto tap = make<UITapGestureRecognizer>();
    scroll->addGestureRecognizer(tap.get());
    ASSERT_TRUE(scroll->canCancelContentTouches());
    ViewUtil::disableCancelTouches(scroll.get());
    EXPECT_FALSE(scroll->canCancelContentTouches());
    ASSERT_FALSE(scroll->gestureRecognizers().empty());
    for (const auto& recognizer : scroll->gestureRecognizers()) EXPECT_FALSE(recognizer->cancelsTouchesInView());
    ViewUtil::disableCancelTouches(nullptr);
}

TEST(ViewSeamTest, RotationTakesRadiansAndTheMirrorKeepsOnlyTheXScaleAndShift) {
    auto view = make<UIImageView>(Rect{{0, 0}, {10, 10}});
    ViewUtil::rotateDegree(view.get(), static_cast<float>(M_PI / 2));
    EXPECT_NEAR(view->transform().a, 0, 1e-6);
    EXPECT_NEAR(view->transform().b, 1, 1e-6);

    struct Case {
        AffineTransform before, after;
    };
    for (const Case& c : {Case{{1, 0, 0, 1, 0, 0}, {-1, 0, 0, 1, 0, 0}}, Case{{-1, 0, 0, 1, 0, 0}, {1, 0, 0, 1, 0, 0}},
                          Case{{2, 0.5, 0.25, 3, 7, 9}, {-2, 0, 0, 1, 7, 0}}}) {
        view->setTransform(c.before);
        ViewUtil::flipHoziontal(view.get());
        EXPECT_EQ(view->transform(), c.after);
    }
}

class XibViewPalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.valid());
        Bundle::setMainBundlePath(dir_.path());
    }
    void TearDown() override { Bundle::setMainBundlePath(""); }
    TempDirectory dir_;
};

TEST_F(XibViewPalTest, TheFileLoadsWithTheHostAsOwnerAndFillsIt) {
    ASSERT_TRUE(Files::writeFileAtomically(dir_ / "XibHost.nib", Data::withString(R"(<?xml version="1.0" encoding="UTF-8"?>
<nib version="1">
  <objects>
    <owner id="owner"/>
    <object id="panel" class="UIView">
      <rect key="frame" x="0" y="0" width="120" height="60"/>
      <integer key="autoresizingMask" value="36"/>
    </object>
    <object id="spare" class="UIView"/>
  </objects>
</nib>)")
                                                                     .get()));
    auto host = make<UIView>(Rect{{0, 0}, {240, 120}});
    host->setBackgroundColor(UIColor::colorWithWhite(1, 1));
    const String name = XibViewPal::nibNameForClass("XibHost");
    EXPECT_EQ(name.str(), "XibHost");
    Ref<UIView> loaded = cast<UIView>(XibViewPal::loadViewWithName(name, host.get()));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->frame().size.width, 120);

    XibViewPal::setViewProperties(host.get(), loaded.get());
    EXPECT_EQ(host->autoresizingMask(), 36u);
    EXPECT_EQ(loaded->autoresizingMask(), 18u);
    EXPECT_TRUE(host->backgroundColor()->isEqual(UIColor::clearColor().get()));

    LogCapture log;
    EXPECT_FALSE(XibViewPal::loadViewWithName("Missing", host.get()));
}

// What the movie screen asked of the game.
class RecordingMovieScreenServices : public MovieScreenServices {
public:
    int musicStops = 0, quitPopups = 0;
    void stopMusic() override { ++musicStops; }
    void showQuitPopup() override { ++quitPopups; }
};

class MovieScreenTest : public XibViewPalTest {
protected:
    void SetUp() override {
        XibViewPalTest::SetUp();
        SingletonSlot<MovieScreenServices>::install(services_);
        window_->setRootViewController(root_);
    }
    void TearDown() override {
        SingletonSlot<MovieScreenServices>::reset();
        XibViewPalTest::TearDown();
    }
    // The movie screen presented over the root screen and shown.
    Ref<FullScreenMovieViewControllerPal> present(const char* name) {
        auto movie = make<FullScreenMovieViewControllerPal>(name, "mp4");
        root_->presentViewController(movie, false, nullptr);
        movie->show();
        return movie;
    }
    void writeMovie() { ASSERT_TRUE(Files::writeFileAtomically(dir_ / "intro.mp4", Data::withString("movie").get())); }

    Ref<RecordingMovieScreenServices> services_ = make<RecordingMovieScreenServices>();
    Ref<UIWindow> window_ = make<UIWindow>(Rect{{0, 0}, {480, 320}});
    Ref<UIViewController> root_ = make<UIViewController>();
};

TEST_F(MovieScreenTest, AMoviePlaysFullScreenWithoutControlsAndTheScreenGoesWhenItEnds) {
    writeMovie();
    Ref<FullScreenMovieViewControllerPal> movie = present("intro");
    const Ref<MoviePlayerController>& player = movie->mplayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->contentPath().str(), (dir_ / "intro.mp4"));
    EXPECT_TRUE(movie->view()->backgroundColor()->isEqual(UIColor::blackColor().get()));
    EXPECT_EQ(player->controlStyle(), MoviePlayerController::ControlStyleNone);
    EXPECT_TRUE(player->isFullscreen());
    EXPECT_FALSE(player->isPlaying()) << "nothing plays before the player has loaded";

    RunLoop::main().runOnce();  // the load state arrives
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->view()->superview(), movie->view());
    EXPECT_EQ(root_->presentedViewController(), movie);

    RunLoop::main().runOnce();  // the stand-in has nothing to show
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_TRUE(movie->canSkip());
}

TEST_F(MovieScreenTest, SkippingEndsAtOnceAndComingBackStopsTheMusicAndPlaysOn) {
    writeMovie();
    Ref<FullScreenMovieViewControllerPal> movie = present("intro");
    RunLoop::main().runOnce();
    NotificationCenter::defaultCenter().post(Application::kDidBecomeActiveNotification);
    EXPECT_EQ(services_->musicStops, 1);
    EXPECT_TRUE(movie->mplayer()->isPlaying());

    movie->skip();
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    NotificationCenter::defaultCenter().post(Application::kDidBecomeActiveNotification);
    EXPECT_EQ(services_->musicStops, 1) << "a dismissed screen hears nothing more";
    movie->backPressed();
    EXPECT_EQ(services_->quitPopups, 1);
    RunLoop::main().runOnce();  // the end queued by play comes to nothing
    EXPECT_FALSE(movie->mplayer()->isPlaying());
}

TEST_F(MovieScreenTest, AMissingMovieEndsTheScreenWithOneLogLine) {
    LogCapture log;
    Ref<FullScreenMovieViewControllerPal> movie = present("missing");
    RunLoop::main().runOnce();
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(movie->mplayer()->loadState(), MoviePlayerController::LoadStateUnknown);
}

}  // namespace
