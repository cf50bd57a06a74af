#include "vannic/framework/Social/ChangeAccountNameDialogView.h"

#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ChangeAccountNameDialogView)
METHOD("finishIntro", &ChangeAccountNameDialogView::finishIntro)
METHOD("setAccountName", &ChangeAccountNameDialogView::setAccountName)
METHOD("receiveSetAccountNameResponse:", &ChangeAccountNameDialogView::receiveSetAccountNameResponse)
METHOD("dialogDidClose:", &ChangeAccountNameDialogView::dialogDidClose)
CLASS_METHOD("setAccountNameWithDelegate:", &ChangeAccountNameDialogView::setAccountNameWithDelegate)
END_METHODS

Ref<ChangeAccountNameDialogView> ChangeAccountNameDialogView::viewWithDelegate(Object* delegate) {
    Ref<ChangeAccountNameDialogView> view = make<ChangeAccountNameDialogView>();
    view->init();
    view->setDelegate(delegate);
    return view;
}

Ref<ChangeAccountNameDialogView> ChangeAccountNameDialogView::setAccountNameWithDelegate(Object* delegate) {
    Ref<ChangeAccountNameDialogView> view = viewWithDelegate(delegate);
    view->show();
    return view;
}

void ChangeAccountNameDialogView::init() {
    XibDialogView::init();
    if (nameField_) nameField_->setDelegate(this);
    if (signUpView_) signUpView_->setHidden(true);
    if (finishIntroButton_) finishIntroButton_->setHidden(false);
    if (dynamicCloseButton_)
        dynamicCloseButton_->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName("close_button.png")), UIControl::StateNormal);
    if (dynamicBgImageView_) dynamicBgImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_medium.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}

void ChangeAccountNameDialogView::finishIntro() {
    if (finishIntroButton_) finishIntroButton_->setHidden(true);
    if (signUpView_) signUpView_->setHidden(false);
    if (nameField_) nameField_->becomeFirstResponder();
}

bool ChangeAccountNameDialogView::textFieldShouldReturn(UITextField&) {
    setAccountName();
    return true;
}

void ChangeAccountNameDialogView::setAccountName() {
    if (!nameField_ || alreadyDismissed()) return;
    nameField_->resignFirstResponder();
    TavrelApi::instance().setAccountName(nameField_->text(),
                                         TavrelApi::delegateWithTarget(Ref<Object>(this), "receiveSetAccountNameResponse:"));
    ViewUtilOverlays::setProcessing(true);
}

void ChangeAccountNameDialogView::receiveSetAccountNameResponse(const Ref<Dictionary>& result) {
    Ref<ChangeAccountNameDialogView> keep(this);
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result, this);
    // Refused, or no answer: the dialog stays with the name for another try.
    if (result && result->boolForKey("success")) dismissed(nullptr);
}
