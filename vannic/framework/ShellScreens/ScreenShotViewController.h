#pragma once
// The camera page: over the whole screen, touches going through to the board. A tap on the
// camera button hides the page's controls, captures the board, flashes white and offers the
// picture for saving; the button stays disabled until the flash has ended, so a second tap
// takes nothing. Saved pictures go to the data folder's "screenshots". Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"

#define SCREEN_SHOT_VIEW_CONTROLLER_FIELDS(F)                \
    F(Ref<UIImage>, screenShotImage, setScreenShotImage)     \
    F(Ref<UIButton>, cameraButton, setCameraButton)

class ScreenShotViewController : public VannicViewController {
    DECLARE_MODEL(ScreenShotViewController, VannicViewController, SCREEN_SHOT_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr double kFlashSeconds = 0.75;

    ScreenShotViewController();

    bool isFullScreen() const override { return true; }
    bool eatTouches() const override { return false; }
    void refresh() override;
    void didJumpIntoPage() override;
    void didJumpOutOfPage() override;
    void closeButtonTapped();
    void backPressed() override { closeButtonTapped(); }
    void cameraButtonTapped();
    void setAllSubviewsHidden(bool hidden);
    void takePicture();
    void cameraFlashDidStop(const String& animationID, bool finished, const Value& context);
    // The picture written to the album; the saved path, empty when it could not be written.
    String saveToPhotos(UIImage* image);
    void publishToFacebook(UIImage* image);
    void screenShotCallback(int32_t result);
    void exitCameraMode();
    void playTapSound();
};
