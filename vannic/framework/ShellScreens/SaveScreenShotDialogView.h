#pragma once
// The dialog after a board screenshot: the picture in a camera frame, a save button and,
// with Facebook on, a publish button; without Facebook the save button sits centred under
// the picture. UnblockCapDialogView sends the player to the market's decorations.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define SAVE_SCREEN_SHOT_DIALOG_VIEW_FIELDS(F)                               \
    F(Ref<UIImageView>, screenShotImageView, setScreenShotImageView)         \
    F(Ref<UIButton>, saveToPhotosButton, setSaveToPhotosButton)              \
    F(Ref<UIButton>, publishToFacebookButton, setPublishToFacebookButton)    \
    F(Ref<UIImageView>, cameraFrameImageView, setCameraFrameImageView)       \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class SaveScreenShotDialogView : public XibDialogView {
    DECLARE_MODEL(SaveScreenShotDialogView, XibDialogView, SAVE_SCREEN_SHOT_DIALOG_VIEW_FIELDS)
public:
    static Ref<SaveScreenShotDialogView> dialogWithImage(const Ref<UIImage>& image);
    // Loads the interface file, then arranges it for the image.
    void initWithImage(const Ref<UIImage>& image);
    // Arranges the loaded outlets for the image.
    void arrangeForImage(const Ref<UIImage>& image);

    void closeButtonTapped();
    void saveToPhotosTapped();
    void publishToFacebookTapped();
};

class UnblockCapDialogView : public XibDialogView {
    DECLARE_CLASS(UnblockCapDialogView, XibDialogView)
public:
    void goToDecorations();
};
