// The view seam: the tablet decision, the scroll view's touch cancelling, the image view's
// rotation and mirror, and a view's interface file loaded with the view as owner.

#include <gtest/gtest.h>

#include <cmath>

#include "base/PAL/ViewUtil.h"
#include "base/PAL/XibViewPal.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIScrollView.h"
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

}  // namespace
