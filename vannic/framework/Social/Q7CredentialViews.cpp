#include "vannic/framework/Social/Q7CredentialViews.h"

#include "base/platform/ui/UIAlertView.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Social/AccountTexts.h"
#include "vannic/framework/Social/Q7AccountScreens.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(Q7CreateAccountView)
CLASS_METHOD("showCreateAccountView", &Q7CreateAccountView::showCreateAccountView)
METHOD("createButtonPressed", &Q7CreateAccountView::createButtonPressed)
METHOD("releaseKeyboard", &Q7CreateAccountView::releaseKeyboard)
METHOD("dialogDidClose:", &Q7CreateAccountView::dialogDidClose)
END_METHODS

BEGIN_METHODS(Q7LoginView)
CLASS_METHOD("showQ7LoginView", &Q7LoginView::showQ7LoginView)
METHOD("changeAccount", &Q7LoginView::changeAccount)
METHOD("forgotPasswordPressed", &Q7LoginView::forgotPasswordPressed)
METHOD("accountChanged", &Q7LoginView::accountChanged)
END_METHODS

BEGIN_METHODS(Q7ResetPasswordView)
CLASS_METHOD("showPasswordView", &Q7ResetPasswordView::showPasswordView)
CLASS_METHOD("showChangePasswordView", &Q7ResetPasswordView::showChangePasswordView)
CLASS_METHOD("showResetView", &Q7ResetPasswordView::showResetView)
METHOD("setupPasswordPressed", &Q7ResetPasswordView::setupPasswordPressed)
METHOD("resetPasswordPressed", &Q7ResetPasswordView::resetPasswordPressed)
METHOD("hideKeyboard", &Q7ResetPasswordView::hideKeyboard)
END_METHODS

namespace {

using account_texts::text;

constexpr const char* kSetCredentialsAnswer = "AMReceivedSetCredentialsResponseNotification";

String typed(const Ref<UITextField>& field) { return field ? field->text() : String(""); }

// Password fields show dots, never the text.
void setupField(UITextField* field, const char* placeholderKey, Object* delegate, bool secret) {
    if (!field) return;
    field->setPlaceholder(text(placeholderKey));
    field->setDelegate(delegate);
    if (secret) field->setSecureTextEntry(true);
}

void giveUpKeyboard(std::initializer_list<UITextField*> fields) {
    for (UITextField* field : fields)
        if (field) field->resignFirstResponder();
}

void empty(std::initializer_list<UITextField*> fields) {
    for (UITextField* field : fields)
        if (field) field->setText(String(""));
}

}  // namespace

// ---- Q7CreateAccountView ----

Ref<Q7CreateAccountView> Q7CreateAccountView::showCreateAccountView() {
    Ref<Q7CreateAccountView> view = make<Q7CreateAccountView>();
    view->init();
    view->slideInView();
    return view;
}

void Q7CreateAccountView::init() {
    Q7AccountSharedView::init();
    setupField(q7AccountName_.get(), "accountTavrelID", this, false);
    setupField(emailTextField_.get(), "accountEmail", this, false);
    setupField(q7Password_.get(), "accountPassword", this, true);
    account_views::setButtonTitle(createAccountButton_.get(), text("accountCreateAccount"));
    setTitleKey("accountCreateAccount");
}

void Q7CreateAccountView::createButtonPressed() {
    releaseKeyboard();
    const String name = typed(q7AccountName_), password = typed(q7Password_);
    if (name.isEmpty() || password.isEmpty()) {
        ViewUtilOverlays::showAlert(account_texts::alert("missingAccountCreateFields").get());
        return;
    }
    observe(kSetCredentialsAnswer, [this](const Notification& note) { receiveSetAccountNameResponse(account_views::resultOf(note)); });
    AuthenticationManager::instance().setAccountName(name, typed(emailTextField_), password);
    ViewUtilOverlays::setProcessing(true);
}

void Q7CreateAccountView::receiveSetAccountNameResponse(const Ref<Dictionary>& result) {
    Ref<Q7CreateAccountView> keep(this);
    stopObserving(kSetCredentialsAnswer);
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result, this);
    if (result->boolForKey("success")) {
        hideView();
        NotificationCenter& center = NotificationCenter::defaultCenter();
        center.post("Q7AccountInfoChangedNotification", Value(this));
        GameControllerServices::instance().immediatelyHidePromotionMenu();
        center.post("Q7AccountNameChangedSuccessNotification", Value(result));
        ViewUtilOverlays::showAlert(result.get());
    } else if (account_views::unreached(*result)) {
        AuthenticationManager::instance().showOfflineErrorMessage();
    } else {
        ViewUtilOverlays::showAlert(result.get());
    }
}

void Q7CreateAccountView::releaseKeyboard() { giveUpKeyboard({q7AccountName_.get(), emailTextField_.get(), q7Password_.get()}); }

bool Q7CreateAccountView::textFieldShouldReturn(UITextField&) {
    releaseKeyboard();
    return true;
}

void Q7CreateAccountView::hideView() {
    releaseKeyboard();
    empty({q7AccountName_.get(), emailTextField_.get(), q7Password_.get()});
    slideOutView();
}

// ---- Q7LoginView ----

Ref<Q7LoginView> Q7LoginView::showQ7LoginView() {
    Ref<Q7LoginView> view = make<Q7LoginView>();
    view->init();
    view->slideInView();
    return view;
}

void Q7LoginView::init() {
    Q7AccountSharedView::init();
    setupField(loginAccountName_.get(), "accountTavrelID", this, false);
    setupField(loginPassword_.get(), "accountPassword", this, true);
    account_views::setButtonTitle(loginButton_.get(), text("accountLogin"));
    account_views::setButtonTitle(forgotPasswordButton_.get(), text("accountForgotPassword"));
    setTitleKey("accountLoginTittle");
    observe("AMReceivedLoginResponseNotification", [this](const Notification& note) { authenticationResponse(account_views::resultOf(note)); });
    observe("Q7AccountInfoChangedNotification", [this](const Notification&) { accountChanged(); });
}

void Q7LoginView::changeAccount() {
    const String name = typed(loginAccountName_), password = typed(loginPassword_);
    if (name.isEmpty() || password.isEmpty()) {
        showOopsMessage(text("accountPutIdPassword"));
        return;
    }
    const Ref<UserInfoBase> me = GameContextBase::instance().userInfo();
    if (me && name.lowercaseString() == me->accountName().lowercaseString()) {
        showOopsMessage(text("accountAlreadyLoggedin"));
        return;
    }
    ViewUtilOverlays::setProcessing(true);
    releaseKeyboard();
    AuthenticationManager::instance().authenticateWithUsername(name, password);
    emptyFields();
}

void Q7LoginView::authenticationResponse(const Ref<Dictionary>& result) {
    Ref<Q7LoginView> keep(this);
    if (result->boolForKey("success")) {
        if (result->stringForKey("authType") == "credentials") {
            // A switch needs an account to go to; without one there is nothing to confirm.
            const Ref<Array> linked = result->objectForKey("linkedAccounts").as<Array>();
            const Ref<Dictionary> first = linked && linked->count() > 0 ? linked->objectAtIndex(0).as<Dictionary>() : nullptr;
            if (first) Q7AccountConfirmationView::showAccountConfirmationView(first);
        }
        hideView();
        return;
    }
    if (account_views::unreached(*result)) {
        AuthenticationManager::instance().showOfflineErrorMessage();
        return;
    }
    const String message = result->stringForKey("errorMessage");
    showOopsMessage(message.isEmpty() ? text("accountLoginFailedMessage") : message);
    emptyFields();
}

void Q7LoginView::showOopsMessage(const String& message) {
    make<UIAlertView>(text("accountOops"), message, nullptr, text("accountOK"), std::vector<String>{})->show();
}

void Q7LoginView::forgotPasswordPressed() {
    releaseKeyboard();
    Q7ResetPasswordView::showResetView();
}

bool Q7LoginView::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    return true;
}

void Q7LoginView::hideView() {
    releaseKeyboard();
    emptyFields();
    slideOutView();
}

void Q7LoginView::releaseKeyboard() { giveUpKeyboard({loginAccountName_.get(), loginPassword_.get()}); }

void Q7LoginView::emptyFields() { empty({loginAccountName_.get(), loginPassword_.get()}); }

// ---- Q7ResetPasswordView ----

Ref<Q7ResetPasswordView> Q7ResetPasswordView::show(void (Q7ResetPasswordView::*setup)()) {
    Ref<Q7ResetPasswordView> view = make<Q7ResetPasswordView>();
    view->init();
    ((*view).*setup)();
    view->slideInView();
    return view;
}

Ref<Q7ResetPasswordView> Q7ResetPasswordView::showPasswordView() { return show(&Q7ResetPasswordView::setupPasswordView); }
Ref<Q7ResetPasswordView> Q7ResetPasswordView::showChangePasswordView() { return show(&Q7ResetPasswordView::setupChangePasswordView); }
Ref<Q7ResetPasswordView> Q7ResetPasswordView::showResetView() { return show(&Q7ResetPasswordView::setupResetView); }

void Q7ResetPasswordView::init() {
    Q7AccountSharedView::init();
    setupField(q7Password_.get(), "resetAccountNewPassword", this, true);
    setupField(confirmPassword_.get(), "resetAccountConfirmPassword", this, true);
    setupField(resetPasswordEmail_.get(), "resetAccountEmailAddress", this, false);
    account_views::setButtonTitle(resetPasswordButton_.get(), text("accountOK"));
    if (confirmationLabel_) confirmationLabel_->setText(text("resetAccountPasswordConfirmation"));
    if (passwordChangedLabel_) passwordChangedLabel_->setText(text("resetAccountPasswordChangedMessage"));
    account_views::setButtonTitle(okButton_.get(), text("accountOK"));
    observe(kSetCredentialsAnswer, [this](const Notification& note) { authenticationResponse(account_views::resultOf(note)); });
    observe("AMReceivedResetPasswordResponseNotification", [this](const Notification& note) { resetPasswordResponse(account_views::resultOf(note)); });
}

void Q7ResetPasswordView::showPanels(bool password, bool reset, bool confirm) {
    if (setupPasswordView_) setupPasswordView_->setHidden(!password);
    if (resetPasswordView_) resetPasswordView_->setHidden(!reset);
    if (confirmView_) confirmView_->setHidden(!confirm);
}

void Q7ResetPasswordView::setupPasswordView() {
    setTitleKey("resetAccountSetPassword");
    account_views::setButtonTitle(setPasswordButton_.get(), text("resetAccountSetPassword"));
    showPanels(true, false, false);
}

void Q7ResetPasswordView::setupChangePasswordView() {
    setTitleKey("resetAccountChangePassword");
    account_views::setButtonTitle(setPasswordButton_.get(), text("resetAccountChangePassword"));
    showPanels(true, false, false);
}

void Q7ResetPasswordView::setupResetView() {
    setTitleKey("resetAccountResetPassword");
    account_views::setButtonTitle(setPasswordButton_.get(), text("resetAccountResetPassword"));
    if (resetInfoLabel_) resetInfoLabel_->setText(text("resetAccountPasswordInformation"));
    showPanels(false, true, false);
}

void Q7ResetPasswordView::setupConfirmView() {
    setTitleKey("resetAccountPasswordChanged");
    account_views::setButtonTitle(setPasswordButton_.get(), text("resetAccountPasswordChanged"));
    if (resetInfoLabel_) resetInfoLabel_->setText(text("resetAccountPasswordInformation"));
    showPanels(false, false, true);
}

void Q7ResetPasswordView::setupPasswordPressed() {
    const Ref<UserInfoBase> me = GameContextBase::instance().userInfo();
    const String password = typed(q7Password_);
    const char* refusal = !me || me->accountName().isEmpty() ? "missingQ7ID"
                          : password.isEmpty()                ? "missingPassword"
                          : password != typed(confirmPassword_) ? "passwordMismatch"
                                                                : nullptr;
    if (refusal) {
        ViewUtilOverlays::showAlert(account_texts::alert(refusal).get());
        return;
    }
    ViewUtilOverlays::setProcessing(true);
    AuthenticationManager::instance().setPassword(password);
    // What was typed stays until the change is confirmed: a refusal leaves it to try again.
    giveUpKeyboard({q7Password_.get(), confirmPassword_.get()});
}

void Q7ResetPasswordView::resetPasswordPressed() {
    ViewUtilOverlays::setProcessing(true);
    AuthenticationManager::instance().askForPasswordReset(typed(resetPasswordEmail_));
    giveUpKeyboard({resetPasswordEmail_.get()});
    empty({resetPasswordEmail_.get()});
}

void Q7ResetPasswordView::authenticationResponse(const Ref<Dictionary>& result) {
    Ref<Q7ResetPasswordView> keep(this);
    if (result->boolForKey("success")) {
        hideView();
        NotificationCenter::defaultCenter().post("Q7AccountInfoChangedNotification", Value(this));
        ViewUtilOverlays::showAlert(result.get());
    } else if (account_views::unreached(*result)) {
        AuthenticationManager::instance().showOfflineErrorMessage();
    } else {
        ViewUtilOverlays::showAlert(result.get());
    }
}

void Q7ResetPasswordView::hideKeyboard() { giveUpKeyboard({q7Password_.get(), confirmPassword_.get(), resetPasswordEmail_.get()}); }

bool Q7ResetPasswordView::textFieldShouldReturn(UITextField&) {
    hideKeyboard();
    return true;
}

void Q7ResetPasswordView::hideView() {
    hideKeyboard();
    emptyFields();
    slideOutView();
}

void Q7ResetPasswordView::emptyFields() { empty({q7Password_.get(), confirmPassword_.get(), resetPasswordEmail_.get()}); }
