#include "vannic/framework/Social/ChangeUserNameDialogView.h"

#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/TutorialHelper.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ChangeUserNameDialogView)
METHOD("setUserName", &ChangeUserNameDialogView::setUserName)
METHOD("receiveSetUserNameResponse:", &ChangeUserNameDialogView::receiveSetUserNameResponse)
METHOD("dialogDidClose:", &ChangeUserNameDialogView::dialogDidClose)
CLASS_METHOD("needToSetUserName", &ChangeUserNameDialogView::needToSetUserName)
CLASS_METHOD("setUserNameWithDelegate:", &ChangeUserNameDialogView::setUserNameWithDelegate)
END_METHODS

bool ChangeUserNameDialogView::needToSetUserName() {
    Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    return !player || player->name().isEmpty();
}

Ref<ChangeUserNameDialogView> ChangeUserNameDialogView::viewWithDelegate(Object* delegate) {
    Ref<ChangeUserNameDialogView> view = make<ChangeUserNameDialogView>();
    view->init();
    view->setDelegate(delegate);
    return view;
}

Ref<ChangeUserNameDialogView> ChangeUserNameDialogView::setUserNameWithDelegate(Object* delegate) {
    Ref<ChangeUserNameDialogView> view = viewWithDelegate(delegate);
    view->show();
    return view;
}

void ChangeUserNameDialogView::init() {
    XibDialogView::init();
    if (nameField_) nameField_->setDelegate(this);
    const bool free = needToSetUserName();
    if (freeView_) freeView_->setHidden(!free);
    if (paidView_) paidView_->setHidden(free);
    if (!free && gemCostView_)
        gemCostView_->setText(format("%d", GameContextBase::instance().appConstantForKey("changeNameCost").intValue()));
    if (TutorialHelper::service()->isUserInTutorial()) {
        const String text = DialogSupport::localizedText("S_TUTORIAL_CHANGE_USER_NAME_TEXT");
        if (freeView_ && !text.isEmpty()) freeView_->setText(text);
        // The name must be given before the tutorial goes on.
        if (closeButton_) closeButton_->setEnabled(false);
    }
    if (closeButton_) closeButton_->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName("close_button.png")), UIControl::StateNormal);
    if (dynamicBgImageView_) dynamicBgImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_medium.png")));
    if (guideImageView_) guideImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("guide_01_special.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}

void ChangeUserNameDialogView::viewWillAppear() {
    if (nameField_) nameField_->becomeFirstResponder();
}

bool ChangeUserNameDialogView::textFieldShouldReturn(UITextField&) {
    setUserName();
    return true;
}

void ChangeUserNameDialogView::setUserName() {
    if (!nameField_ || alreadyDismissed()) return;
    nameField_->resignFirstResponder();
    TavrelApi::instance().setUserName(nameField_->text(),
                                      TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveSetUserNameResponse:"));
    ViewUtilOverlays::setProcessing(true);
}

void ChangeUserNameDialogView::receiveSetUserNameResponse(const Ref<Dictionary>& result) {
    Ref<ChangeUserNameDialogView> keep(this);
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result, this);
    // Refused, or no answer: the dialog stays with the name for another try.
    if (!result || !result->boolForKey("success")) return;
    dismissed(nullptr);
    Ref<TutorialHelper> tutorial = TutorialHelper::service();
    if (!tutorial->isUserInTutorial())
        performSelector(CallCenter::getInstanceOfViewController("ProfileViewController").get(), "refresh");
    tutorial->setUserNameAdvance();
}
