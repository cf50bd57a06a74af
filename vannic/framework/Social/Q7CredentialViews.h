#pragma once
// The sliding screens of the maker account's credentials: creation (name, optional e-mail
// address, password), log-in with another account's name and password, and the password
// panels (set, change, reset mail). Requests go through the authentication manager, and its
// notifications bring the answers. Typed passwords and addresses are never logged; the
// fields are emptied once sent and when the screen leaves. Main thread only.

#include "base/platform/ui/UITextField.h"
#include "vannic/framework/Social/Q7AccountViews.h"

#define Q7_CREATE_ACCOUNT_VIEW_FIELDS(F)                     \
    F(Ref<UITextField>, q7AccountName, setQ7AccountName)     \
    F(Ref<UITextField>, emailTextField, setEmailTextField)   \
    F(Ref<UITextField>, q7Password, setQ7Password)           \
    F(Ref<UIButton>, createAccountButton, setCreateAccountButton)

class Q7CreateAccountView : public Q7AccountSharedView, public UITextFieldDelegate {
    DECLARE_MODEL(Q7CreateAccountView, Q7AccountSharedView, Q7_CREATE_ACCOUNT_VIEW_FIELDS)
public:
    Q7CreateAccountView() = default;
    static Ref<Q7CreateAccountView> showCreateAccountView();
    void init() override;
    void createButtonPressed();
    void receiveSetAccountNameResponse(const Ref<Dictionary>& result);
    void releaseKeyboard();
    bool textFieldShouldReturn(UITextField& textField) override;
    void hideView() override;
    // As the delegate of the server's dialogs: nothing.
    void dialogDidClose(Object*) {}
};

#define Q7_LOGIN_VIEW_FIELDS(F)                                  \
    F(Ref<UITextField>, loginAccountName, setLoginAccountName)   \
    F(Ref<UITextField>, loginPassword, setLoginPassword)         \
    F(Ref<UIButton>, loginButton, setLoginButton)                \
    F(Ref<UIButton>, forgotPasswordButton, setForgotPasswordButton)

class Q7LoginView : public Q7AccountSharedView, public UITextFieldDelegate {
    DECLARE_MODEL(Q7LoginView, Q7AccountSharedView, Q7_LOGIN_VIEW_FIELDS)
public:
    Q7LoginView() = default;
    static Ref<Q7LoginView> showQ7LoginView();
    void init() override;
    void changeAccount();
    void authenticationResponse(const Ref<Dictionary>& result);
    void accountChanged() { hideView(); }
    // A system alert titled "accountOops" with one "accountOK" button.
    void showOopsMessage(const String& message);
    void forgotPasswordPressed();
    bool textFieldShouldReturn(UITextField& textField) override;
    void hideView() override;

private:
    void releaseKeyboard();
    void emptyFields();
};

#define Q7_RESET_PASSWORD_VIEW_FIELDS(F)                           \
    F(Ref<UIView>, setupPasswordView, setSetupPasswordView)        \
    F(Ref<UIView>, resetPasswordView, setResetPasswordView)        \
    F(Ref<UIView>, confirmView, setConfirmView)                    \
    F(Ref<UITextField>, q7Password, setQ7Password)                 \
    F(Ref<UITextField>, confirmPassword, setConfirmPassword)       \
    F(Ref<UIButton>, setPasswordButton, setSetPasswordButton)      \
    F(Ref<UITextField>, resetPasswordEmail, setResetPasswordEmail) \
    F(Ref<UIButton>, resetPasswordButton, setResetPasswordButton)  \
    F(Ref<UILabel>, resetInfoLabel, setResetInfoLabel)             \
    F(Ref<UILabel>, confirmationLabel, setConfirmationLabel)       \
    F(Ref<UILabel>, passwordChangedLabel, setPasswordChangedLabel) \
    F(Ref<UIButton>, okButton, setOkButton)

class Q7ResetPasswordView : public Q7AccountSharedView, public UITextFieldDelegate {
    DECLARE_MODEL(Q7ResetPasswordView, Q7AccountSharedView, Q7_RESET_PASSWORD_VIEW_FIELDS)
public:
    Q7ResetPasswordView() = default;
    static Ref<Q7ResetPasswordView> showPasswordView();
    static Ref<Q7ResetPasswordView> showChangePasswordView();
    static Ref<Q7ResetPasswordView> showResetView();
    void init() override;
    void setupPasswordView();
    void setupChangePasswordView();
    void setupResetView();
    void setupConfirmView();
    void setupPasswordPressed();
    void resetPasswordPressed();
    // Both password answers and the reset answer take the same steps.
    void authenticationResponse(const Ref<Dictionary>& result);
    void resetPasswordResponse(const Ref<Dictionary>& result) { authenticationResponse(result); }
    void hideKeyboard();
    bool textFieldShouldReturn(UITextField& textField) override;
    void hideView() override;

private:
    static Ref<Q7ResetPasswordView> show(void (Q7ResetPasswordView::*setup)());
    void showPanels(bool password, bool reset, bool confirm);
    void emptyFields();
};
