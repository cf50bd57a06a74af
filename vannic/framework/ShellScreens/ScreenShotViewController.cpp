#include "vannic/framework/ShellScreens/ScreenShotViewController.h"

#include "base/platform/foundation/Bundle.h"
#include "base/platform/ui/UIColor.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/ConfirmModel.h"
#include "vannic/framework/GameController/CursorBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/ShellScreens/SaveScreenShotDialogView.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/TouchEatingView.h"

BEGIN_METHODS(ScreenShotViewController)
METHOD("closeButtonTapped", &ScreenShotViewController::closeButtonTapped)
METHOD("cameraButtonTapped", &ScreenShotViewController::cameraButtonTapped)
METHOD("cameraFlashDidStop:finished:context:", &ScreenShotViewController::cameraFlashDidStop)
METHOD("saveToPhotos:", &ScreenShotViewController::saveToPhotos)
METHOD("publishToFacebook:", &ScreenShotViewController::publishToFacebook)
METHOD("screenShotCallback:", &ScreenShotViewController::screenShotCallback)
METHOD("exitCameraMode", &ScreenShotViewController::exitCameraMode)
METHOD("playTapSound", &ScreenShotViewController::playTapSound)
END_METHODS

namespace {
Object* cameraGameScreen() { return CallCenter::getInstanceOfViewController("GameViewController").get(); }

void containerEatsTouches(bool eat) {
    if (MasterViewControllerBase* root = MasterViewControllerBase::existingInstance())
        if (TouchEatingView* container = root->containerView()) container->setEatTouches(eat);
}

void showCameraMessage(const char* key, bool fromFacebook) {
    performSelector(cameraGameScreen(), "showInfoMessage:animateFrom:fadeOutIn:",
                    {Value(DialogSupport::localizedText(key)), Value(fromFacebook), Value(2)});
}
}  // namespace

ScreenShotViewController::ScreenShotViewController() : VannicViewController("ScreenShotViewController", nullptr) {}

void ScreenShotViewController::refresh() {
    performSelector(sharedInstanceOfClassNamed("GameController").get(), "setSelectedCell:", {Value()});
    ConfirmModel::instance().removeSuggestion();
    CursorBase::instance().setAttachedCell({});
    if (cameraButton_) cameraButton_->setEnabled(true);
    if (Ref<BoardBase> board = BoardBase::currentBoard()) board->refreshOnBoardExpansionsView();
}

void ScreenShotViewController::didJumpIntoPage() {
    VannicViewController::didJumpIntoPage();
    performSelector(performSelector(cameraGameScreen(), "eventHandler").object(), "addInputObservers");
}

void ScreenShotViewController::didJumpOutOfPage() {
    performSelector(performSelector(cameraGameScreen(), "eventHandler").object(), "removeInputObservers");
    VannicViewController::didJumpOutOfPage();
}

void ScreenShotViewController::closeButtonTapped() {
    PageSupport::switchTo("GameViewController", 0);
    performSelector(cameraGameScreen(), "exitScreenShotMode");
    exitCameraMode();
}

void ScreenShotViewController::cameraButtonTapped() {
    // Disabled until the flash ends: a second tap takes nothing.
    if (cameraButton_ && !cameraButton_->isEnabled()) return;
    containerEatsTouches(true);
    if (cameraButton_) cameraButton_->setEnabled(false);
    setAllSubviewsHidden(true);
    takePicture();
}

void ScreenShotViewController::setAllSubviewsHidden(bool hidden) {
    if (!isViewLoaded()) return;
    for (const Ref<UIView>& subview : view()->subviews()) subview->setHidden(hidden);
}

void ScreenShotViewController::takePicture() {
    screenShotImage_ = ImageUtil::takeScreenShotGivenOrientation(1);
    if (isViewLoaded()) {
        Ref<UIView> flash = make<UIView>(view()->frame());
        flash->setBackgroundColor(UIColor::whiteColor());
        flash->setAlpha(1);
        view()->addSubview(flash.get());
        UIView::beginAnimations("cameraFlash", Value());
        UIView::setAnimationBeginsFromCurrentState(true);
        UIView::setAnimationDuration(kFlashSeconds);
        UIView::setAnimationDelegate(this);
        UIView::setAnimationDidStopSelector("cameraFlashDidStop:finished:context:");
        flash->setAlpha(0);
        UIView::commitAnimations();
    }
    DialogServices::instance().playSoundForAction("cameraSnap");
    setAllSubviewsHidden(false);
}

void ScreenShotViewController::cameraFlashDidStop(const String&, bool, const Value&) {
    containerEatsTouches(false);
    if (screenShotImage_) SaveScreenShotDialogView::dialogWithImage(screenShotImage_)->show();
    if (cameraButton_) cameraButton_->setEnabled(true);
    PageSupport::switchTo("GameViewController", 0);
    performSelector(cameraGameScreen(), "exitScreenShotMode");
}

String ScreenShotViewController::saveToPhotos(UIImage* image) {
    const String path = image ? ImageUtil::saveImageToPhotoAlbum(*image) : String();
    if (!path.isEmpty()) showCameraMessage("S_BASE_PHOTO_SAVED", false);
    exitCameraMode();
    return path;
}

void ScreenShotViewController::publishToFacebook(UIImage*) {
    // Posting pictures is a stand-in on this platform: it answers "log in first".
    screenShotCallback(1);
}

void ScreenShotViewController::screenShotCallback(int32_t result) {
    static const char* const kTexts[] = {"S_BASE_FACEBOOK_PHOTO_POSTED", "S_BASE_FACEBOOK_ERROR_LOGIN", "S_BASE_FACEBOOK_ERROR_CONTACT"};
    if (result >= 0 && result < 3) showCameraMessage(kTexts[result], true);
    exitCameraMode();
}

void ScreenShotViewController::exitCameraMode() {
    screenShotImage_ = nullptr;
    if (cameraButton_) cameraButton_->setEnabled(true);
}

void ScreenShotViewController::playTapSound() { PageSupport::playTapSound(); }
