#include <gtest/gtest.h>

#include "tests/vannic/framework/Shell/ShellFixture.h"
#include "vannic/framework/ShellScreens/SaveScreenShotDialogView.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

namespace {

#define SAVE_SHOT_TEST_CONSTANTS_FIELDS(F) F(bool, isFacebookEnabled, setIsFacebookEnabled)
class SaveShotTestConstants : public ModelObject {
    DECLARE_MODEL(SaveShotTestConstants, ModelObject, SAVE_SHOT_TEST_CONSTANTS_FIELDS)
};
DEFINE_CLASS(SaveShotTestConstants)

class SaveShotTestCamera : public ViewControllerBase {
    DECLARE_CLASS(SaveShotTestCamera, ViewControllerBase)
public:
    Ref<Object> saved;
    void saveToPhotos(Object* image) { saved = Ref<Object>(image); }
};
}  // namespace

BEGIN_METHODS(SaveShotTestCamera)
METHOD("saveToPhotos:", &SaveShotTestCamera::saveToPhotos)
END_METHODS

namespace {

class SaveScreenShotDialogTest : public ShellTest {
protected:
    Ref<SaveScreenShotDialogView> dialog(bool facebook) {
        Ref<SaveShotTestConstants> constants = make<SaveShotTestConstants>();
        constants->setIsFacebookEnabled(facebook);
        context().setAppConstants(constants);
        Ref<SaveScreenShotDialogView> view = make<SaveScreenShotDialogView>();
        view->setScreenShotImageView(make<UIImageView>(Rect{40, 20, 200, 120}));
        view->setSaveToPhotosButton(make<UIButton>(Rect{30, 150, 80, 30}));
        view->setPublishToFacebookButton(make<UIButton>(Rect{170, 150, 80, 30}));
        view->arrangeForImage(make<UIImage>());
        return view;
    }
};

TEST_F(SaveScreenShotDialogTest, WithoutFacebookTheSaveButtonIsCentredUnderThePicture) {
    Ref<SaveScreenShotDialogView> view = dialog(false);
    EXPECT_DOUBLE_EQ(view->saveToPhotosButton()->center().x, 140);
    EXPECT_DOUBLE_EQ(view->saveToPhotosButton()->center().y, 165);
    EXPECT_TRUE(view->publishToFacebookButton()->isHidden());

    Ref<SaveScreenShotDialogView> withFacebook = dialog(true);
    EXPECT_DOUBLE_EQ(withFacebook->saveToPhotosButton()->center().x, 70);
    EXPECT_FALSE(withFacebook->publishToFacebookButton()->isHidden());
}

TEST_F(SaveScreenShotDialogTest, SavingHandsTheShownPictureToTheCameraPage) {
    Ref<SaveShotTestCamera> camera = make<SaveShotTestCamera>();
    CallCenter::registerViewController(camera, "ScreenShotViewController");
    Ref<SaveScreenShotDialogView> view = dialog(false);
    const Ref<UIImage> shown = view->screenShotImageView()->image();
    view->saveToPhotosTapped();
    EXPECT_EQ(camera->saved.get(), shown.get());
}

}  // namespace
