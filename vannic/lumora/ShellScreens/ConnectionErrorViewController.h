#pragma once
// The page shown when the root controller reports a connection error: a panel with a header
// and a message (the game's defaults when the error brings none), the game guide's picture,
// a try-again button that logs in again, and an invisible button that shows the short
// error code to whoever taps it. Its layout is the interface file of its class name.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"

#define CONNECTION_ERROR_VIEW_CONTROLLER_FIELDS(F)                         \
    F(String, errorCode, setErrorCode)                                     \
    F(String, headerText, setHeaderText)                                   \
    F(String, messageText, setMessageText)                                 \
    F(Ref<UIButton>, hiddenButton, setHiddenButton)                        \
    F(Ref<Q7HeaderLabel>, errorHeaderLabel, setErrorHeaderLabel)           \
    F(Ref<UILabel>, errorMessageLabel, setErrorMessageLabel)               \
    F(Ref<Q7ImageView>, guideImageView, setGuideImageView)                 \
    F(Ref<UIView>, dialogView, setDialogView)                              \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)

class ConnectionErrorViewController : public VannicViewController {
    DECLARE_MODEL(ConnectionErrorViewController, VannicViewController, CONNECTION_ERROR_VIEW_CONTROLLER_FIELDS)
public:
    ConnectionErrorViewController();

    bool isFullScreen() const override { return true; }
    bool scalesItselfForTablet() const override { return true; }
    void viewDidLoad() override;
    // The texts; empty ones show the defaults. The page has no widget view.
    void willJumpIntoPage() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Drops the outlets; the next view loads them anew.
    void viewDidUnload();

    // Shows the processing overlay and logs in again (the root controller ignores a second
    // log-in while one runs).
    void tryAgain();
    void hiddenButtonPressed();
    void playTapSound();
};
