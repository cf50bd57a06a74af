#include "vannic/framework/ShellScreens/SaveScreenShotDialogView.h"

#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(SaveScreenShotDialogView)
METHOD("closeButtonTapped", &SaveScreenShotDialogView::closeButtonTapped)
METHOD("saveToPhotosTapped", &SaveScreenShotDialogView::saveToPhotosTapped)
METHOD("publishToFacebookTapped", &SaveScreenShotDialogView::publishToFacebookTapped)
END_METHODS

BEGIN_METHODS(UnblockCapDialogView)
METHOD("goToDecorations", &UnblockCapDialogView::goToDecorations)
END_METHODS

Ref<SaveScreenShotDialogView> SaveScreenShotDialogView::dialogWithImage(const Ref<UIImage>& image) {
    Ref<SaveScreenShotDialogView> dialog = make<SaveScreenShotDialogView>();
    dialog->initWithImage(image);
    return dialog;
}

void SaveScreenShotDialogView::initWithImage(const Ref<UIImage>& image) {
    init();
    arrangeForImage(image);
}

void SaveScreenShotDialogView::arrangeForImage(const Ref<UIImage>& image) {
    if (screenShotImageView_) screenShotImageView_->setImage(image);
    if (!GameContextBase::instance().appConstantForKey("isFacebookEnabled").boolValue()) {
        if (saveToPhotosButton_ && screenShotImageView_)
            saveToPhotosButton_->setCenter(Point{screenShotImageView_->center().x, saveToPhotosButton_->center().y});
        if (publishToFacebookButton_) publishToFacebookButton_->setHidden(true);
    }
    if (dynamicBgImageView_) dynamicBgImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_medium.png")));
    if (dynamicCloseButton_)
        dynamicCloseButton_->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName("close_button.png")), UIControl::StateNormal);
    if (cameraFrameImageView_) cameraFrameImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("camera_frame_overlay.png")));
    const bool seasonal = DialogServices::instance().boardVersion() == 1;
    if (seasonalOverlays_)
        for (const Value& overlay : *seasonalOverlays_)
            if (auto* view = overlay.ptr<UIView>()) view->setHidden(!seasonal);
}

void SaveScreenShotDialogView::closeButtonTapped() {
    if (screenShotImageView_) screenShotImageView_->setImage(nullptr);
    dismissed(nullptr);
}

void SaveScreenShotDialogView::saveToPhotosTapped() {
    Ref<UIImage> image = screenShotImageView_ ? screenShotImageView_->image() : nullptr;
    performSelector(CallCenter::getInstanceOfViewController("ScreenShotViewController").get(), "saveToPhotos:", {Value(image)});
    dismissed(nullptr);
}

void SaveScreenShotDialogView::publishToFacebookTapped() {
    Ref<UIImage> image = screenShotImageView_ ? screenShotImageView_->image() : nullptr;
    performSelector(CallCenter::getInstanceOfViewController("ScreenShotViewController").get(), "publishToFacebook:", {Value(image)});
    dismissed(nullptr);
}

void UnblockCapDialogView::goToDecorations() {
    performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "goToMarketWithCategory:subcategory:",
                    {Value(5), Value(0)});
    dismissed(nullptr);
}
