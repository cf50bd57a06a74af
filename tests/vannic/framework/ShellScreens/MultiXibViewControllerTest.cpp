// Pages built from an interface file per orientation: which turns reload the view, and
// the order of the clean-up and the set-up around a reload.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/ShellScreens/MultiXibViewController.h"

namespace {

class MultiXibTestPage : public MultiXibViewController {
    DECLARE_CLASS(MultiXibTestPage, MultiXibViewController)
public:
    void viewDidLoad() override { steps.push_back("load " + std::to_string(view()->tag())); }
    void cleanUpOutlets() override { steps.push_back("clean"); }
    std::vector<std::string> steps;
};

class MultiXibOneFilePage : public MultiXibTestPage {
    DECLARE_CLASS(MultiXibOneFilePage, MultiXibTestPage)
};

DEFINE_CLASS(MultiXibTestPage)
DEFINE_CLASS(MultiXibOneFilePage)

class MultiXibViewControllerTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        writeNib("MultiXibTestPage-Portrait", 320, 480, 1);
        writeNib("MultiXibTestPage-Landscape", 480, 320, 2);
        writeNib("MultiXibOneFilePage-Landscape", 480, 320, 3);
        ScreenMetrics::setOrientationSource([this] { return orientation_; });
    }
    // The interface turns to the orientation and the page hears of it.
    void turn(MultiXibViewController* page, long long orientation, long device) {
        orientation_ = orientation;
        page->orientationChangingTo(device);
    }
    long long orientation_ = 3;
};

TEST_F(MultiXibViewControllerTest, OnlyATurnThatPicksAnotherFileReloadsAndSetsUpAgain) {
    Ref<MultiXibTestPage> page = make<MultiXibTestPage>();
    EXPECT_EQ(page->view()->tag(), 2);
    EXPECT_EQ(page->currentXibName(), "MultiXibTestPage-Landscape");
    EXPECT_EQ(page->steps, (std::vector<std::string>{"clean", "load 2"}));
    page->steps.clear();

    const struct {
        long long interface;
        long device;
        std::vector<std::string> steps;
        long tag;
    } turns[] = {
        {4, 4, {}, 2},                    // the other landscape: same file
        {1, 5, {}, 2},                    // face up never reloads
        {1, 0, {}, 2},                    // nor an unknown orientation
        {1, 1, {"clean", "load 1"}, 1},
        {2, 2, {}, 1},                    // upside down picks the portrait file again
        {3, 3, {"clean", "load 2"}, 2},
    };
    for (const auto& t : turns) {
        turn(page.get(), t.interface, t.device);
        EXPECT_EQ(page->steps, t.steps) << t.interface << "/" << t.device;
        EXPECT_EQ(page->view()->tag(), t.tag) << t.interface << "/" << t.device;
        page->steps.clear();
    }
}

TEST_F(MultiXibViewControllerTest, AFileMissingFromTheBundleKeepsTheCurrentView) {
    Ref<MultiXibOneFilePage> page = make<MultiXibOneFilePage>();
    UIView* landscape = page->view();
    EXPECT_EQ(landscape->tag(), 3);
    page->steps.clear();
    turn(page.get(), 1, 1);
    EXPECT_TRUE(page->steps.empty());
    EXPECT_EQ(page->view(), landscape);
    EXPECT_EQ(page->currentXibName(), "MultiXibOneFilePage-Landscape");
}

}  // namespace
