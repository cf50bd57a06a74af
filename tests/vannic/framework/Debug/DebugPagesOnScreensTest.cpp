// The graphics debug pages on the screen the client starts on, a 568x320 phone, on a 480x320
// one and on a tablet: each page takes the interface file laid out for that screen, and,
// placed as it places itself, shows every control whole where a tap reaches it.

#include "base/platform/device/ScreenProfile.h"
#include "base/platform/ui/UIWindow.h"
#include "tests/vannic/framework/UIToolkit/PageOnScreen.h"
#include "tests/vannic/framework/Debug/DebugScreensFixture.h"

namespace {

class DebugPagesOnScreensTest : public DebugScreensTest {
protected:
    void SetUp() override {
        DebugScreensTest::SetUp();
        ScreenMetrics::setOrientationSource([] { return ScreenMetrics::kOrientationLandscapeRight; });
    }
    void TearDown() override {
        ScreenMetrics::setOrientationSource(nullptr);
        DebugScreensTest::TearDown();
    }
};

TEST_F(DebugPagesOnScreensTest, EachPageTakesTheFileOfItsScreenAndShowsEveryControlWhereATapReachesIt) {
    struct Case {
        const char* screen;
        const char* suffix;  // of the interface file the page takes
    };
    const Case cases[] = {{"480x320@2", "~iphone"}, {"568x320@2", "-568h"}, {"1024x768@2:tablet", ""}};
    const char* const pages[] = {GraphicsDebugViewController::kPageName, GraphicsDebugViewController::kCameraPageName,
                                 GraphicsDebugViewController::kBillboardPageName, GraphicsDebugViewController::kDialogPageName};
    for (const Case& c : cases) {
        ASSERT_TRUE(useScreen(c.screen)) << c.screen;
        const Rect screen = ScreenMetrics::orientedRect();
        for (const char* name : pages) {
            const std::string where = std::string(name) + " on " + c.screen;
            Ref<ViewControllerBase> page = cast<ViewControllerBase>(ClassRegistry::classNamed(name)->createInstance());
            ASSERT_TRUE(page) << where;
            CallCenter::registerViewController(page);
            EXPECT_EQ(page->nibName().str(), std::string(name) + c.suffix) << where;
            root_->jumpToPageNamed(name);
            ASSERT_EQ(root_->currentViewController(), page.get()) << where;
            Ref<UIWindow> window = make<UIWindow>(screen);
            window->setHidden(false);
            window->addSubview(page->view());
            EXPECT_EQ(page->view()->frame(), screen) << where;
            EXPECT_EQ(unreachableControls(*window), std::vector<std::string>{}) << where;
            page->view()->removeFromSuperview();
        }
    }
}

}  // namespace
