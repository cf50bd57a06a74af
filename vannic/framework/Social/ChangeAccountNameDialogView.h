#pragma once
// The dialog that chooses the maker-account name, by which other players find and invite
// the player (server method "setAccountName"). It opens on its intro; the continue control
// shows the sign-up panel with the name field. The name goes as typed: a refusal comes
// back as the server's dialog while this one stays open. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UITextField.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define CHANGE_ACCOUNT_NAME_DIALOG_VIEW_FIELDS(F)          \
    F(Ref<UITextField>, nameField, setNameField)           \
    F(Ref<UIButton>, okayButton, setOkayButton)            \
    F(Ref<UIView>, finishIntroButton, setFinishIntroButton) \
    F(Ref<UIView>, signUpView, setSignUpView)              \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class ChangeAccountNameDialogView : public XibDialogView, public UITextFieldDelegate {
    DECLARE_MODEL(ChangeAccountNameDialogView, XibDialogView, CHANGE_ACCOUNT_NAME_DIALOG_VIEW_FIELDS)
public:
    ChangeAccountNameDialogView() = default;
    void init() override;

    static Ref<ChangeAccountNameDialogView> viewWithDelegate(Object* delegate);
    // Made and shown over the screen.
    static Ref<ChangeAccountNameDialogView> setAccountNameWithDelegate(Object* delegate);

    // From the intro to the sign-up panel, the keyboard on the name field.
    void finishIntro();
    // The okay button and the return key.
    void setAccountName();
    void receiveSetAccountNameResponse(const Ref<Dictionary>& result);
    // As the delegate of the server's dialogs: nothing.
    void dialogDidClose(Object*) {}

    bool textFieldShouldReturn(UITextField& textField) override;
};
