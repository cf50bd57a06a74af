#include "vannic/framework/Social/Q7AccountScreens.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/social/GameKit.h"
#include "vannic/framework/Content/AuthenticationManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Social/AccountTexts.h"
#include "vannic/framework/Social/GameCenterManager.h"
#include "vannic/framework/Social/Q7CredentialViews.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(Q7AccountSettingDialogView)
CLASS_METHOD("showQ7AccountSettingView", &Q7AccountSettingDialogView::showQ7AccountSettingView)
METHOD("refreshAccountInfo", &Q7AccountSettingDialogView::refreshAccountInfo)
METHOD("createAccountPressed", &Q7AccountSettingDialogView::createAccountPressed)
METHOD("loginAccountPressed", &Q7AccountSettingDialogView::loginAccountPressed)
METHOD("changeInfoPressed", &Q7AccountSettingDialogView::changeInfoPressed)
METHOD("loginToGameCenter", &Q7AccountSettingDialogView::loginToGameCenter)
METHOD("launchGameCenter:", &Q7AccountSettingDialogView::launchGameCenter)
METHOD("authenticationChanged", &Q7AccountSettingDialogView::authenticationChanged)
METHOD("authenticationFailed", &Q7AccountSettingDialogView::authenticationFailed)
METHOD("authenticationCompleted", &Q7AccountSettingDialogView::authenticationCompleted)
METHOD("accountChanged", &Q7AccountSettingDialogView::accountChanged)
END_METHODS

BEGIN_METHODS(Q7AccountSelectionView)
CLASS_METHOD("showAccountSelectionView:", &Q7AccountSelectionView::showAccountSelectionView)
METHOD("accountChanged", &Q7AccountSelectionView::accountChanged)
END_METHODS

BEGIN_METHODS(Q7AccountConfirmationView)
CLASS_METHOD("showAccountConfirmationView:", &Q7AccountConfirmationView::showAccountConfirmationView)
METHOD("acceptPressed", &Q7AccountConfirmationView::acceptPressed)
END_METHODS

BEGIN_METHODS(Q7AccountGCConfirmationView)
CLASS_METHOD("showAccountGCConfirmationView:", &Q7AccountGCConfirmationView::showAccountGCConfirmationView)
METHOD("acceptPressed", &Q7AccountGCConfirmationView::acceptPressed)
END_METHODS

BEGIN_METHODS(Q7AccountInfoChangeView)
CLASS_METHOD("showAccountInfoChangeView", &Q7AccountInfoChangeView::showAccountInfoChangeView)
METHOD("updateEmailPressed", &Q7AccountInfoChangeView::updateEmailPressed)
METHOD("updateResponse:", &Q7AccountInfoChangeView::updateResponse)
METHOD("changePasswordPressed", &Q7AccountInfoChangeView::changePasswordPressed)
END_METHODS

namespace {

using account_texts::text;

using account_views::portraitLayout;
using account_views::resultOf;
using account_views::setShown;

Ref<UserInfoBase> player() { return GameContextBase::instance().userInfo(); }

// The pair of proceed and cancel buttons of the layout, the other pair hidden.
void setupButtonPair(UIView* landscape, UIView* portraitView, UIButton* landscapeOk, UIButton* landscapeCancel, UIButton* portraitOk,
                     UIButton* portraitCancel) {
    setShown(landscape, !portraitLayout());
    setShown(portraitView, portraitLayout());
    for (UIButton* ok : {landscapeOk, portraitOk}) account_views::setButtonTitle(ok, text("accountProceed"));
    for (UIButton* cancel : {landscapeCancel, portraitCancel}) account_views::setButtonTitle(cancel, text("accountCancel"));
}

}  // namespace

// ---- Q7AccountSettingDialogView ----

bool Q7AccountSettingDialogView::isAvailable() {
    const Ref<UserInfoBase> me = player();
    return ConfigManager::instance().C_MULTI_DEVICE_LOGIN() && me && me->isMultiDeviceEnabled();
}

Ref<Q7AccountSettingDialogView> Q7AccountSettingDialogView::showQ7AccountSettingView() {
    if (!isAvailable()) return nullptr;
    Ref<Q7AccountSettingDialogView> view = make<Q7AccountSettingDialogView>();
    view->init();
    view->showAsOverlay(true);
    return view;
}

void Q7AccountSettingDialogView::init() {
    Q7AccountSharedView::init();
    observe("GCAuthenticationChangedNotification", [this](const Notification&) { authenticationChanged(); });
    observe("GCAuthenticationFailedNotification", [this](const Notification&) { authenticationFailed(); });
    observe("Q7AccountInfoChangedNotification", [this](const Notification&) { accountChanged(); });
    observe("Q7RefreshAccountInfo", [this](const Notification&) { refreshAccountInfo(); });
    if (gcAlertLabel_) gcAlertLabel_->setText(text("accountGCConnectAlertText"));
    if (gcIdLabel_) gcIdLabel_->setText(text("accountGCConnectYourGameCenterID"));
    if (portraitLayout() && orImageView_) {
        const double y = ViewUtil::isTablet() ? 24 * q7AccountScalingFactor() : 21;
        Rect frame = orImageView_->frame();
        frame.origin.y = y;
        orImageView_->setFrame(frame);
        if (gcImageView_) {
            Rect gc = gcImageView_->frame();
            gc.origin.y = y + 2 * q7AccountScalingFactor();
            gcImageView_->setFrame(gc);
        }
    }
    refreshAccountInfo();
}

void Q7AccountSettingDialogView::refreshAccountInfo() {
    const Ref<UserInfoBase> me = player();
    const bool named = me && !me->accountName().isEmpty();
    if (named) {
        if (accountNameLabel_) accountNameLabel_->setText(account_texts::withText("%@!", me->accountName()));
        setShown(createAccountButton_.get(), false);
        setShown(setPasswordButton_.get(), true);
        account_views::setButtonTitle(setPasswordButton_.get(), text(me->hasPassword() ? "accountChangeInfoButton" : "accountSetPasswordButton"));
    } else {
        if (accountNameLabel_) accountNameLabel_->setText(text("accountGCConnectDefaultAccountName"));
        setShown(createAccountButton_.get(), true);
        account_views::setButtonTitle(createAccountButton_.get(), text("accountGCConnectCreateID"));
        setShown(setPasswordButton_.get(), false);
    }
    GameCenterManager& gameCenter = GameCenterManager::instance();
    const bool failed = gameCenter.failedAuthentication();
    setShown(gcAlertLabel_.get(), failed);
    setShown(gcConnectButton_.get(), !failed);
    if (!failed) account_views::setButtonTitle(gcConnectButton_.get(), text("accountGCLoginButton"));
    const bool linked = gameCenter.isCurrentUserConnectedToThisGameCenter();
    setShown(accountLinkedView_.get(), linked);
    setShown(extraLoginView_.get(), !linked);
    if (linked) {
        if (gcIdLabel_) gcIdLabel_->setText(gameCenter.localPlayerName());
        if (gameCenterIDLabel_) gameCenterIDLabel_->setText(text("accountGCConnectGameCenterID"));
    }
    account_views::setButtonTitle(loginAccountButton_.get(), text("accountGCConnectLoginToAnotherAccount"));
    if (welcomeLabel_) welcomeLabel_->setText(text("accountGCConnectWelcome"));
    setTitleKey("accountSettingButton");
}

void Q7AccountSettingDialogView::createAccountPressed() { Q7CreateAccountView::showCreateAccountView(); }

void Q7AccountSettingDialogView::loginAccountPressed() { Q7LoginView::showQ7LoginView(); }

void Q7AccountSettingDialogView::changeInfoPressed() {
    const Ref<UserInfoBase> me = player();
    if (me && me->hasPassword()) Q7ResetPasswordView::showChangePasswordView();
    else Q7ResetPasswordView::showPasswordView();
}

void Q7AccountSettingDialogView::loginToGameCenter() {
    ViewUtilOverlays::setProcessing(true);
    GameCenterManager& gameCenter = GameCenterManager::instance();
    if (gameCenter.isAuthenticated()) authenticationCompleted();
    else gameCenter.authenticate();
}

void Q7AccountSettingDialogView::launchGameCenter(Object*) { GameKit::instance().openGameCenterApplication(); }

void Q7AccountSettingDialogView::authenticationChanged() {
    if (GameCenterManager::instance().isAuthenticated()) authenticationCompleted();
}

void Q7AccountSettingDialogView::authenticationCompleted() { AuthenticationManager::instance().authenticateWithPlatforms(true); }

// ---- Q7AccountSelectionView ----

Ref<Q7AccountSelectionView> Q7AccountSelectionView::showAccountSelectionView(const Ref<Array>& accounts) {
    Ref<Q7AccountSelectionView> view = make<Q7AccountSelectionView>();
    view->init();
    view->initWithAccounts(accounts);
    view->showAsOverlay(true);
    return view;
}

void Q7AccountSelectionView::initWithAccounts(const Ref<Array>& accounts) {
    accounts_ = accounts ? accounts : Array::array();
    if (headerText_) headerText_->setText(text("accountSelectionHeader"));
    setTitleKey("accountSelectAccount");
    Ref<Q7AccountSelectionItemView> measure = make<Q7AccountSelectionItemView>();
    measure->init();
    cellSize_ = measure->frame().size;
    observe("Q7AccountInfoChangedNotification", [this](const Notification&) { accountChanged(); });
    if (accountListTableView_) {
        accountListTableView_->setDataSource(this);
        accountListTableView_->setDelegate(this);
        accountListTableView_->reloadData();
    }
}

long Q7AccountSelectionView::tableViewNumberOfRowsInSection(UITableView&, long) {
    return accounts_ ? static_cast<long>(accounts_->count()) : 0;
}

Ref<UITableViewCell> Q7AccountSelectionView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) cell = make<XibViewTableCell>(1, Q7AccountSelectionItemView::staticClassInfo(), kRowIdentifier);
    auto* row = dynamic_cast<Q7AccountSelectionItemView*>(cell->xibView());
    if (row && accounts_ && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < accounts_->count())
        row->setupWithAccountDetails(accounts_->objectAtIndex(static_cast<size_t>(indexPath.row)).as<Dictionary>());
    return cell;
}

double Q7AccountSelectionView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) {
    const double scaling = ConfigManager::instance().C_SCALING_FACTOR();
    return cellSize_.height / (scaling > 0 ? scaling : 1) * q7AccountScalingFactor();
}

// ---- Q7AccountConfirmationView ----

Ref<Q7AccountConfirmationView> Q7AccountConfirmationView::showAccountConfirmationView(const Ref<Dictionary>& account) {
    Ref<Q7AccountConfirmationView> view = make<Q7AccountConfirmationView>();
    view->init();
    view->setupAccountInfo(account);
    view->showAsOverlay(true);
    return view;
}

void Q7AccountConfirmationView::init() {
    Q7AccountSharedView::init();
    alertViewYesButtonIndex_ = -1;
    setupButtonPair(landscapeButtonView_.get(), portraitButtonView_.get(), landscapeOkButton_.get(), landscapeCancelButton_.get(),
                    portraitOkButton_.get(), portraitCancelButton_.get());
}

void Q7AccountConfirmationView::setupAccountInfo(const Ref<Dictionary>& account) {
    accountInfo_ = account ? account : Dictionary::dictionary();
    originalInfo_ = AuthenticationManager::instance().getOriginalInfo();
    if (confirmTextLabel_)
        confirmTextLabel_->setText(account_texts::withText(text("accountSettingConfirmation"), accountInfo_->stringForKey("accountName")));
    if (gamesOverwrittenLabel_) gamesOverwrittenLabel_->setText(text("accountGamesOverwrittenLabel"));
    if (gamesTransferredLabel_) gamesTransferredLabel_->setText(text("accountGamesTransferredLabel"));
    if (originalAcctView_) originalAcctView_->setupWithAccountDetails(originalInfo_, true);
    if (toAcctView_) toAcctView_->setupWithAccountDetails(accountInfo_, true);
}

void Q7AccountConfirmationView::acceptPressed() {
    const Ref<UserInfoBase> me = player();
    if (me && !me->accountName().isEmpty() && me->hasPassword()) {
        switchAccount();
        return;
    }
    // Without a name and a password this game cannot be reached again once switched away.
    Ref<UIAlertView> alert = make<UIAlertView>(text("accountWarning"), text("accountAlertText"), this, text("accountAlertNo"),
                                               std::vector<String>{text("accountProceed")});
    alertViewYesButtonIndex_ = alert->cancelButtonIndex() + 1;
    alert->show();
}

void Q7AccountConfirmationView::alertViewClickedButtonAtIndex(UIAlertView&, long buttonIndex) {
    handleAlertViewPressedWithButtonIndex(buttonIndex);
}

void Q7AccountConfirmationView::handleAlertViewPressedWithButtonIndex(long index) {
    if (index == alertViewYesButtonIndex_) switchAccount();
}

void Q7AccountConfirmationView::switchAccount() {
    Ref<Q7AccountConfirmationView> keep(this);
    AuthenticationManager::instance().loginToAccount(accountInfo_ ? accountInfo_->stringForKey("profileId") : String());
    hideView();
}

// ---- Q7AccountGCConfirmationView ----

Ref<Q7AccountGCConfirmationView> Q7AccountGCConfirmationView::showAccountGCConfirmationView(const Ref<Dictionary>& account) {
    Ref<Q7AccountGCConfirmationView> view = make<Q7AccountGCConfirmationView>();
    view->init();
    view->setupAccountInfo(account);
    view->showAsOverlay(false);
    return view;
}

void Q7AccountGCConfirmationView::init() {
    Q7AccountSharedView::init();
    setupButtonPair(landscapeButtonView_.get(), portraitButtonView_.get(), landscapeOkButton_.get(), landscapeCancelButton_.get(),
                    portraitOkButton_.get(), portraitCancelButton_.get());
}

void Q7AccountGCConfirmationView::setupAccountInfo(const Ref<Dictionary>& account) {
    accountInfo_ = account ? account : Dictionary::dictionary();
    if (confirmLinkLabel_) confirmLinkLabel_->setText(text("accountGCConfirmLinkedLabel"));
    if (confirmTextLabel_) confirmTextLabel_->setText(text("accountGCConfirmTextLabel"));
    if (toAcctView_) toAcctView_->setupWithAccountDetails(accountInfo_, true);
}

void Q7AccountGCConfirmationView::acceptPressed() {
    Ref<Q7AccountGCConfirmationView> keep(this);
    AuthenticationManager::instance().linkToGameCenter();
    hideView();
}

// ---- Q7AccountInfoChangeView ----

Ref<Q7AccountInfoChangeView> Q7AccountInfoChangeView::showAccountInfoChangeView() {
    Ref<Q7AccountInfoChangeView> view = make<Q7AccountInfoChangeView>();
    view->init();
    view->setUpInfo();
    view->slideInView();
    return view;
}

void Q7AccountInfoChangeView::init() {
    Q7AccountSharedView::init();
    if (q7EmailField_) q7EmailField_->setDelegate(this);
}

void Q7AccountInfoChangeView::setUpInfo() {
    const Ref<UserInfoBase> me = player();
    if (q7AccountName_) q7AccountName_->setText(me ? me->accountName() : String(""));
    const bool hasEmail = me && me->hasEmail();
    setShown(emailAlertLabel_.get(), !hasEmail);
    setShown(oldEmailText_.get(), hasEmail);
    setShown(oldEmailLabel_.get(), hasEmail);
    if (hasEmail && oldEmailLabel_) oldEmailLabel_->setText(me->userEmail());
}

void Q7AccountInfoChangeView::updateEmailPressed() {
    const String email = q7EmailField_ ? q7EmailField_->text() : String();
    if (email.isEmpty()) {
        ViewUtilOverlays::showAlert(account_texts::alert("missingEmail").get());
        return;
    }
    observe("AMReceivedSetCredentialsResponseNotification", [this](const Notification& note) { updateResponse(resultOf(note)); });
    AuthenticationManager::instance().setEmail(email);
}

void Q7AccountInfoChangeView::updateResponse(const Ref<Dictionary>& result) {
    stopObserving("AMReceivedSetCredentialsResponseNotification");
    if (account_views::unreached(*result)) {
        AuthenticationManager::instance().showOfflineErrorMessage();
        return;
    }
    ViewUtilOverlays::showAlert(result.get());
    if (result->boolForKey("success")) hideView();
}

void Q7AccountInfoChangeView::changePasswordPressed() {
    hideView();
    Q7ResetPasswordView::showChangePasswordView();
}

bool Q7AccountInfoChangeView::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    return true;
}

void Q7AccountInfoChangeView::hideView() {
    if (q7EmailField_) {
        q7EmailField_->resignFirstResponder();
        q7EmailField_->setText(String(""));
    }
    slideOutView();
}
