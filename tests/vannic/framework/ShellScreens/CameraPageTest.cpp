#include <gtest/gtest.h>

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIView.h"
#include "tests/test_support/ClassStandIn.h"
#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/ShellScreens/ScreenShotViewController.h"

// The game controller ("GameController", above the shell screens): the selection it is told.
class CameraTestController : public Object {
    DECLARE_CLASS(CameraTestController, Object)
public:
    static Value shared() {
        static Ref<CameraTestController> controller = make<CameraTestController>();
        return Value(controller);
    }
    void setSelectedCell(const Ref<Object>& cell) { selections.push_back(cell); }
    std::vector<Ref<Object>> selections;
};
BEGIN_METHODS(CameraTestController)
CLASS_METHOD("instance", &CameraTestController::shared)
METHOD("setSelectedCell:", &CameraTestController::setSelectedCell)
END_METHODS

namespace {

class CameraPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        page_->setView(make<UIView>(Rect{0, 0, 480, 320}).get());
        page_->setCameraButton(make<UIButton>(Rect{200, 260, 80, 50}));
        page_->view()->addSubview(page_->cameraButton().get());
    }
    Ref<ScreenShotViewController> page_ = make<ScreenShotViewController>();
};

TEST_F(CameraPageTest, ASecondTapBeforeTheFlashEndsTakesNothing) {
    page_->cameraButtonTapped();
    ASSERT_EQ(page_->view()->subviews().size(), 2u) << "the button and the flash";
    EXPECT_FALSE(page_->cameraButton()->isEnabled());
    EXPECT_FALSE(page_->cameraButton()->isHidden()) << "the controls show again after the capture";

    page_->cameraButtonTapped();
    EXPECT_EQ(page_->view()->subviews().size(), 2u);

    RunLoop::main().runUntilDate(clock_->now() + ScreenShotViewController::kFlashSeconds + 0.1);
    EXPECT_TRUE(page_->cameraButton()->isEnabled());
    page_->cameraButtonTapped();
    EXPECT_EQ(page_->view()->subviews().size(), 3u);
}

TEST_F(CameraPageTest, LeavingCameraModeForgetsThePicture) {
    page_->setScreenShotImage(make<UIImage>());
    page_->cameraButton()->setEnabled(false);
    page_->screenShotCallback(7);
    EXPECT_FALSE(page_->screenShotImage());
    EXPECT_TRUE(page_->cameraButton()->isEnabled());
}

TEST_F(CameraPageTest, RefreshDropsTheWaitingSuggestionAndEnablesTheButton) {
    classStandIn<CameraTestController>("GameController");
    Ref<CameraTestController> controller = CameraTestController::shared().as<CameraTestController>();
    controller->selections = {make<Object>()};
    ConfirmModel& confirm = ConfirmModel::instance();
    confirm.setSuggestedMode(3);
    confirm.setAttachedCell(make<CellBase>());
    page_->cameraButton()->setEnabled(false);
    page_->refresh();
    EXPECT_EQ(confirm.suggestedMode(), 0);
    EXPECT_FALSE(confirm.attachedCell());
    EXPECT_EQ(controller->selections.back(), nullptr) << "the selection is dropped";
    EXPECT_TRUE(page_->cameraButton()->isEnabled());
}

}  // namespace
