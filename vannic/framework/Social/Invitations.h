#pragma once
// Inviting other players: by account name, by e-mail and text message through the
// platform's composers (with the server's invitation texts, used as they are), and through
// the social network. InvitationComposer starts the composers and answers their results
// for every panel and page that offers them. SocialInviteView is the social page's
// invitation section: the account panel (SocialAccountLoginView) over the players the
// server suggests. SocialInviteViewHeader is a stand-alone invitation panel. Main thread only.

#include <functional>

#include "base/platform/foundation/Array.h"
#include "base/platform/social/MessageComposers.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "base/platform/ui/UITextField.h"
#include "vannic/framework/UIToolkit/XibView.h"

#include "vannic/framework/Social/FBLoginButton.h"

class InvitationComposer : public Object, public MFMailComposeViewControllerDelegate, public MFMessageComposeViewControllerDelegate {
    DECLARE_CLASS(InvitationComposer, Object)
public:
    InvitationComposer() = default;
    // Whether the owner's text-message button takes touches now (a cancelled mail leaves
    // the page when it does not).
    explicit InvitationComposer(std::function<bool()> textButtonTakesTouches) : textButtonTakesTouches_(std::move(textButtonTakesTouches)) {}

    void inviteByEmail();
    void inviteByText();
    void mailComposeControllerDidFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result) override;
    void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController& controller, MessageComposeResult result) override;

    static void showSuccessMessageDialog(const String& message);
    static void showFailureMessageDialog(const String& message);
    // The composer on the screen, or nil.
    const Ref<Object>& presented() const { return presented_; }

private:
    void dismiss();

    std::function<bool()> textButtonTakesTouches_;
    Ref<Object> presented_;
};

#define SOCIAL_ACCOUNT_LOGIN_VIEW_FIELDS(F)                              \
    F(Ref<UIView>, loginAccountView, setLoginAccountView)                \
    F(Ref<UIView>, switchAccountView, setSwitchAccountView)              \
    F(Ref<UILabel>, accountNameLabel, setAccountNameLabel)               \
    F(Ref<UITextField>, accountNameField, setAccountNameField)           \
    F(Ref<UIButton>, loginExistingButton, setLoginExistingButton)        \
    F(Ref<UIView>, orText, setOrText)                                    \
    F(Ref<UIButton>, settingsButton, setSettingsButton)                  \
    F(Ref<UITextField>, inviteField, setInviteField)                     \
    F(Ref<UIButton>, inviteEmailButton, setInviteEmailButton)            \
    F(Ref<UIButton>, inviteSmsButton, setInviteSmsButton)                \
    F(Ref<FBLoginButton>, inviteFbButton, setInviteFbButton)             \
    F(Ref<UIButton>, fbLoginButton, setFbLoginButton)

// The first row of the invitation section: the account name or the way to get one, the
// account screens, and the invitations.
class SocialAccountLoginView : public XibView, public UITextFieldDelegate {
    DECLARE_MODEL(SocialAccountLoginView, XibView, SOCIAL_ACCOUNT_LOGIN_VIEW_FIELDS)
public:
    SocialAccountLoginView();
    ~SocialAccountLoginView() override;
    void refresh();
    void setAccountName();
    void dialogDidClose(Object* dialog);
    void changeAccountPressed();
    void accountSettingPressed();
    void sendAccountInvitePressed();
    void emailButtonPressed();
    void smsButtonPressed();
    void facebookLoginPressed();
    void facebookLoginStateChanged(const Ref<Dictionary>& info);
    bool textFieldShouldReturn(UITextField& textField) override;
    const Ref<InvitationComposer>& composer() const { return composer_; }

private:
    void stopObserving();
    Ref<InvitationComposer> composer_;
    bool observing_ = false;
};

#define SOCIAL_INVITE_VIEW_FIELDS(F)                               \
    F(Ref<UITableView>, friendsListTable, setFriendsListTable)     \
    F(Ref<Array>, suggestedGroupInvites, setSuggestedGroupInvites)

class SocialInviteView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(SocialInviteView, XibView, SOCIAL_INVITE_VIEW_FIELDS)
public:
    SocialInviteView() = default;
    void init() override;
    void refresh();
    void fetchGroupData();
    void didReceiveGroupInfo(const Ref<Dictionary>& result);

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    long suggestionCount() const { return suggestedGroupInvites_ ? static_cast<long>(suggestedGroupInvites_->count()) : 0; }
    void reloadTable();
    Size normalCellSize_{};
    Size headerCellSize_{};
};

#define SOCIAL_INVITE_VIEW_HEADER_FIELDS(F)                              \
    F(Ref<UIView>, accountView, setAccountView)                          \
    F(Ref<UIView>, noAccountView, setNoAccountView)                      \
    F(Ref<UITextField>, inviteTextField, setInviteTextField)             \
    F(Ref<UIButton>, inviteWithTextButton, setInviteWithTextButton)      \
    F(Ref<UIButton>, inviteWithFBButton, setInviteWithFBButton)          \
    F(Ref<UILabel>, tavrelIDLabel, setTavrelIDLabel)                     \
    F(Ref<FBLoginButton>, fbLoginButton, setFbLoginButton)               \
    F(Ref<UILabel>, chooseQ7IDLabel, setChooseQ7IDLabel)                 \
    F(Ref<UILabel>, inviteWithQ7IDLabel, setInviteWithQ7IDLabel)         \
    F(Ref<UILabel>, inviteWithNoQ7IDLabel, setInviteWithNoQ7IDLabel)     \
    F(Ref<UILabel>, friendQ7IDLabel, setFriendQ7IDLabel)

class SocialInviteViewHeader : public XibView, public UITextFieldDelegate {
    DECLARE_MODEL(SocialInviteViewHeader, XibView, SOCIAL_INVITE_VIEW_HEADER_FIELDS)
public:
    SocialInviteViewHeader();
    ~SocialInviteViewHeader() override;
    void init() override;
    void refresh();
    void updateFacebookButtonState();
    void facebookLoginStateChanged(const Ref<Dictionary>& info);
    void chooseAccountName(Object* sender);
    void dialogDidClose(Object* dialog);
    void sendAccountInvite(Object* sender);
    // The keyboard's send key sends.
    bool textFieldShouldReturn(UITextField& textField) override;
    void loadInviteWithFBView();
    void loadInviteWithEmailView();
    void loadInviteWithTextMessageView();
    const Ref<InvitationComposer>& composer() const { return composer_; }

private:
    Ref<InvitationComposer> composer_;
    bool observing_ = false;
};
