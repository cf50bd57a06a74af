#include "vannic/framework/Social/Invitations.h"

#include "base/PAL/AppGameConstants.h"
#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIAlertView.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Logging/VannicLogManager.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/AccountTexts.h"
#include "vannic/framework/Social/ChangeAccountNameDialogView.h"
#include "vannic/framework/Social/FBLoginButton.h"
#include "vannic/framework/Social/FacebookHelper.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/framework/Social/NeighborRows.h"
#include "vannic/framework/Social/Q7AccountScreens.h"
#include "vannic/framework/Social/Q7CredentialViews.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"

DEFINE_CLASS(InvitationComposer)
BEGIN_METHODS(SocialAccountLoginView)
METHOD("refresh", &SocialAccountLoginView::refresh)
METHOD("setAccountName", &SocialAccountLoginView::setAccountName)
METHOD("dialogDidClose:", &SocialAccountLoginView::dialogDidClose)
METHOD("changeAccountPressed", &SocialAccountLoginView::changeAccountPressed)
METHOD("accountSettingPressed", &SocialAccountLoginView::accountSettingPressed)
METHOD("sendAccountInvitePressed", &SocialAccountLoginView::sendAccountInvitePressed)
METHOD("emailButtonPressed", &SocialAccountLoginView::emailButtonPressed)
METHOD("smsButtonPressed", &SocialAccountLoginView::smsButtonPressed)
METHOD("facebookLoginPressed", &SocialAccountLoginView::facebookLoginPressed)
METHOD("facebookLoginStateChanged:", &SocialAccountLoginView::facebookLoginStateChanged)
END_METHODS
BEGIN_METHODS(SocialInviteView)
METHOD("refresh", &SocialInviteView::refresh)
METHOD("fetchGroupData", &SocialInviteView::fetchGroupData)
METHOD("didReceiveGroupInfo:", &SocialInviteView::didReceiveGroupInfo)
END_METHODS
BEGIN_METHODS(SocialInviteViewHeader)
METHOD("refresh", &SocialInviteViewHeader::refresh)
METHOD("updateFacebookButtonState", &SocialInviteViewHeader::updateFacebookButtonState)
METHOD("facebookLoginStateChanged:", &SocialInviteViewHeader::facebookLoginStateChanged)
METHOD("chooseAccountName:", &SocialInviteViewHeader::chooseAccountName)
METHOD("dialogDidClose:", &SocialInviteViewHeader::dialogDidClose)
METHOD("sendAccountInvite:", &SocialInviteViewHeader::sendAccountInvite)
METHOD("loadInviteWithFBView", &SocialInviteViewHeader::loadInviteWithFBView)
METHOD("loadInviteWithEmailView", &SocialInviteViewHeader::loadInviteWithEmailView)
METHOD("loadInviteWithTextMessageView", &SocialInviteViewHeader::loadInviteWithTextMessageView)
END_METHODS

namespace {
const AppGameConstants* gameConstants() {
    return dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
}

const UserInfoBase* player() { return GameContextBase::instance().userInfo().get(); }

void toMainMenu() { PageSupport::switchTo("MainMenuController", 6); }

// Whether a button exists and takes touches.
bool takesTouches(const UIButton* button) { return button && button->isUserInteractionEnabled(); }
}  // namespace

// ---------------------------------------------------------------- composers

void InvitationComposer::inviteByEmail() {
    if (!MFMailComposeViewController::canSendMail()) {
        showFailureMessageDialog(StringFormats::localizedString("S_ERROR_INVITE_EMAIL_NOT_CONFIGURED"));
        return;
    }
    const AppGameConstants* constants = gameConstants();
    Ref<MFMailComposeViewController> mail = make<MFMailComposeViewController>();
    mail->setMailComposeDelegate(this);
    mail->setSubject(constants ? constants->invitationEmailSubject() : String());
    mail->setMessageBody(constants ? constants->invitationEmailBody() : String(), false);
    presented_ = mail;
    MessageComposing::instance().present(mail);
}

void InvitationComposer::inviteByText() {
    if (!MFMessageComposeViewController::isAvailable()) {
        showFailureMessageDialog(StringFormats::localizedString("S_ERROR_INVITE_TEXT_OS_DOES_NOT_SUPPORT"));
        return;
    }
    if (!MFMessageComposeViewController::canSendText()) {
        showFailureMessageDialog(StringFormats::localizedString("S_ERROR_INVITE_TEXT_DEVICE_DOES_NOT_SUPPORT"));
        return;
    }
    const AppGameConstants* constants = gameConstants();
    Ref<MFMessageComposeViewController> text = make<MFMessageComposeViewController>();
    text->setMessageComposeDelegate(this);
    text->setBody(constants ? constants->invitationTextBody() : String());
    presented_ = text;
    MessageComposing::instance().present(text);
}

void InvitationComposer::dismiss() {
    Ref<Object> composer = std::move(presented_);
    presented_ = nullptr;
    if (composer) MessageComposing::instance().dismiss(composer);
}

void InvitationComposer::mailComposeControllerDidFinishWithResult(MFMailComposeViewController&, MFMailComposeResult result) {
    // Kept alive through the answer: the owner may go with the page switch.
    Ref<InvitationComposer> self(this);
    dismiss();
    switch (result) {
        case MFMailComposeResult::Cancelled:
            if (!(textButtonTakesTouches_ && textButtonTakesTouches_())) toMainMenu();
            break;
        case MFMailComposeResult::Saved:
            toMainMenu();
            break;
        case MFMailComposeResult::Sent:
            toMainMenu();
            showSuccessMessageDialog(StringFormats::localizedString("S_BASE_EMAIL_SENT"));
            break;
        case MFMailComposeResult::Failed:
            showFailureMessageDialog(StringFormats::localizedString("S_BASE_CANNOT_SEND_EMAIL"));
            break;
    }
}

void InvitationComposer::messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&, MessageComposeResult result) {
    Ref<InvitationComposer> self(this);
    dismiss();
    switch (result) {
        case MessageComposeResult::Cancelled:
            break;
        case MessageComposeResult::Sent:
            toMainMenu();
            showSuccessMessageDialog(StringFormats::localizedString("S_BASE_TEXT_SENT"));
            break;
        case MessageComposeResult::Failed:
            showFailureMessageDialog(StringFormats::localizedString("S_BASE_CANNOT_SEND_TEXT"));
            break;
        default:
            toMainMenu();
            break;
    }
}

void InvitationComposer::showSuccessMessageDialog(const String& message) {
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithSuccessMessage(message)) dialog->display();
}

void InvitationComposer::showFailureMessageDialog(const String& message) {
    if (Ref<MessageDialogView> dialog = MessageDialogView::viewWithFailureMessage(message)) dialog->display();
}

// ---------------------------------------------------------------- account panel

SocialAccountLoginView::SocialAccountLoginView() {
    WeakRef<SocialAccountLoginView> weak(this);
    composer_ = make<InvitationComposer>([weak] {
        Ref<SocialAccountLoginView> view = weak.lock();
        return view && takesTouches(view->inviteSmsButton().get());
    });
}

SocialAccountLoginView::~SocialAccountLoginView() { stopObserving(); }

void SocialAccountLoginView::stopObserving() {
    if (!observing_) return;
    FacebookHelper::shared().unregisterForNotifications(this);
    if (inviteFbButton_) FacebookHelper::shared().unregisterForNotifications(inviteFbButton_.get());
    observing_ = false;
}

void SocialAccountLoginView::refresh() {
    facebookLoginStateChanged(nullptr);
    stopObserving();
    if (inviteFbButton_) {
        inviteFbButton_->updateState();
        FacebookHelper::shared().registerForNotifications(inviteFbButton_.get());
    }
    FacebookHelper::shared().registerForNotifications(this);
    observing_ = true;
    for (UITextField* field : {accountNameField_.get(), inviteField_.get()})
        if (field) field->setDelegate(this);

    const UserInfoBase* me = player();
    const bool named = me && me->hasAccountName();
    const bool multiDevice = me && me->isMultiDeviceEnabled();
    if (loginAccountView_) loginAccountView_->setHidden(named);
    if (switchAccountView_) switchAccountView_->setHidden(!named);
    if (named && accountNameLabel_) accountNameLabel_->setText(me->accountName());
    if (!named) {
        if (orText_) orText_->setHidden(!multiDevice);
        if (loginExistingButton_) loginExistingButton_->setHidden(!multiDevice);
    }
    if (settingsButton_) settingsButton_->setHidden(!multiDevice);
}

void SocialAccountLoginView::setAccountName() {
    Ref<ChangeAccountNameDialogView> dialog = ChangeAccountNameDialogView::viewWithDelegate(this);
    if (!dialog) return;
    dialog->finishIntro();
    dialog->display();
}

void SocialAccountLoginView::dialogDidClose(Object*) { refresh(); }

void SocialAccountLoginView::changeAccountPressed() { Q7LoginView::showQ7LoginView(); }

void SocialAccountLoginView::accountSettingPressed() { Q7AccountSettingDialogView::showQ7AccountSettingView(); }

void SocialAccountLoginView::sendAccountInvitePressed() {
    if (!inviteField_) return;
    inviteField_->resignFirstResponder();
    const String name = inviteField_->text();
    if (name.isEmpty()) {
        make<UIAlertView>(account_texts::text("accountOops"), StringFormats::localizedString("S_ERROR_INVITE_TEXT_ENTER_TAVREL_ID"),
                          nullptr, account_texts::text("accountOK"), std::vector<String>{})
            ->show();
        return;
    }
    SocialManagerBase::instance().inviteWithAccountName(name);
    inviteField_->setText(String());
}

void SocialAccountLoginView::emailButtonPressed() { composer_->inviteByEmail(); }

void SocialAccountLoginView::smsButtonPressed() { composer_->inviteByText(); }

void SocialAccountLoginView::facebookLoginPressed() { FacebookHelper::loginIfNeededWithErrorDialog(); }

void SocialAccountLoginView::facebookLoginStateChanged(const Ref<Dictionary>&) {
    if (fbLoginButton_) fbLoginButton_->setEnabled(!FacebookHelper::shared().isConnected());
}

bool SocialAccountLoginView::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    return true;
}

// ---------------------------------------------------------------- invitation section

void SocialInviteView::init() {
    XibView::init();
    normalCellSize_ = social_lists::measuredSize("FriendRequestRowView");
    headerCellSize_ = social_lists::measuredSize("SocialAccountLoginView");
    if (friendsListTable_) setTableViewDelegate(*friendsListTable_, this);
}

void SocialInviteView::refresh() {
    if (social_lists::fetchGroupDataOrAsk(this, "didReceiveGroupInfo:")) fetchGroupData();
    else suggestedGroupInvites_ = nullptr;
    reloadTable();
}

void SocialInviteView::fetchGroupData() { suggestedGroupInvites_ = social_lists::groupList("suggestedGroupInvites"); }

void SocialInviteView::didReceiveGroupInfo(const Ref<Dictionary>&) {
    fetchGroupData();
    reloadTable();
}

void SocialInviteView::reloadTable() {
    if (friendsListTable_) friendsListTable_->reloadData();
}

long SocialInviteView::tableViewNumberOfRowsInSection(UITableView&, long) { return suggestionCount() + 1; }

Ref<UITableViewCell> SocialInviteView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    if (indexPath.row == 0) {
        Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "SocialAccountLoginView");
        if (auto* panel = cell ? dynamic_cast<SocialAccountLoginView*>(cell->xibView()) : nullptr) panel->refresh();
        return cell;
    }
    Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "FriendRequestRowView");
    const size_t index = static_cast<size_t>(indexPath.row - 1);
    const Ref<Dictionary> entry =
        suggestedGroupInvites_ && index < suggestedGroupInvites_->count() ? (*suggestedGroupInvites_)[index].as<Dictionary>() : Ref<Dictionary>();
    if (auto* row = cell ? dynamic_cast<FriendRequestRowViewBase*>(cell->xibView()) : nullptr) row->setWithRequestItem(entry);
    return cell;
}

double SocialInviteView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    return indexPath.row == 0 ? headerCellSize_.height : normalCellSize_.height;
}

// ---------------------------------------------------------------- stand-alone panel

SocialInviteViewHeader::SocialInviteViewHeader() {
    WeakRef<SocialInviteViewHeader> weak(this);
    composer_ = make<InvitationComposer>([weak] {
        Ref<SocialInviteViewHeader> view = weak.lock();
        return view && takesTouches(view->inviteWithTextButton().get());
    });
}

SocialInviteViewHeader::~SocialInviteViewHeader() {
    if (observing_) FacebookHelper::shared().unregisterForNotifications(this);
}

void SocialInviteViewHeader::init() {
    XibView::init();
    FacebookHelper::shared().registerForNotifications(this);
    observing_ = true;
    if (inviteTextField_) inviteTextField_->setDelegate(this);
    refresh();
}

void SocialInviteViewHeader::refresh() {
    if (Ref<UIColor> color = social_lists::captionColor())
        for (UILabel* label : {chooseQ7IDLabel_.get(), inviteWithQ7IDLabel_.get(), inviteWithNoQ7IDLabel_.get(), friendQ7IDLabel_.get()})
            if (label) label->setTextColor(color);
    const UserInfoBase* me = player();
    const bool named = me && !me->accountName().isEmpty();
    if (accountView_) accountView_->setHidden(!named);
    if (noAccountView_) noAccountView_->setHidden(named);
    if (named && tavrelIDLabel_) tavrelIDLabel_->setText(me->accountName());
    if (inviteTextField_) inviteTextField_->setReturnKeyType(UITextField::ReturnKeySend);
    updateFacebookButtonState();
}

void SocialInviteViewHeader::updateFacebookButtonState() {
    if (!inviteWithFBButton_) return;
    const bool connected = FacebookHelper::shared().isConnected();
    if (ConfigManager::instance().C_SHOW_SOCIAL_INVITE_HEADER_FACEBOOK_DISABLED()) {
        inviteWithFBButton_->setBackgroundImage(
            UIImage::nonCachedImageNamed(connected ? "invite_facebook_button_disabled.png" : "invite_facebook_button.png"), UIControl::StateNormal);
    } else {
        inviteWithFBButton_->setHidden(connected);
    }
}

void SocialInviteViewHeader::facebookLoginStateChanged(const Ref<Dictionary>&) { updateFacebookButtonState(); }

void SocialInviteViewHeader::chooseAccountName(Object*) {
    if (Ref<ChangeAccountNameDialogView> dialog = ChangeAccountNameDialogView::viewWithDelegate(this)) dialog->show();
}

void SocialInviteViewHeader::dialogDidClose(Object*) {
    refresh();
    performSelector(CallCenter::currentInstanceOfViewController("SocialViewController").get(), "refresh");
}

void SocialInviteViewHeader::sendAccountInvite(Object*) {
    if (!inviteTextField_) return;
    inviteTextField_->resignFirstResponder();
    if (!inviteTextField_->text().isEmpty()) SocialManagerBase::instance().inviteWithAccountName(inviteTextField_->text());
    inviteTextField_->setText(String());
}

bool SocialInviteViewHeader::textFieldShouldReturn(UITextField&) {
    sendAccountInvite(nullptr);
    return true;
}

void SocialInviteViewHeader::loadInviteWithFBView() {
    if (FacebookHelper::loginIfNeededWithErrorDialog())
        VannicLogManager::logFBAuthorizationSource("SocialMenu", "Login", "SocialViewController", true);
}

void SocialInviteViewHeader::loadInviteWithEmailView() { composer_->inviteByEmail(); }

void SocialInviteViewHeader::loadInviteWithTextMessageView() { composer_->inviteByText(); }
