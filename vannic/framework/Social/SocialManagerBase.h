#pragma once
// The one door of the screens to the social page and to the social actions that need the
// player's names: visits, invitations by account name or profile id, accepting, rejecting
// and removing neighbours. Before an invitation or an acceptance both the account name and
// the user name must be set; a missing one opens its dialog, and a waiting invitation by
// account name or a waiting acceptance goes on once both are given. It answers the
// content layer's social port, so the screens below reach it there. Main thread only.

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/Content/ContentServices.h"

class SocialManagerBase : public SocialServices {
    DECLARE_CLASS(SocialManagerBase, SocialServices)
    DECLARE_SINGLETON_SUBCLASS(SocialManagerBase, SocialServices)
public:
    SocialManagerBase();
    ~SocialManagerBase() override;

    // The platform sign-ins, through Game Center and the shared social-network helper.
    bool gameCenterSupportsNoLogin() const override;
    bool gameCenterIsAuthenticated() const override;
    String gameCenterLocalPlayerId() const override;
    void gameCenterAuthenticate(bool showProcessing, bool askToLogin) override;
    bool facebookIsConnected() const override;
    void facebookLogout() override;
    void loginIfNeededWithErrorDialog() override;
    void postToFeed(const String& text) override;
    void registerForFacebookNotifications(Object* observer) override;

    // The account overlays the authentication manager opens.
    void showAccountGCConfirmationView(const Ref<Dictionary>& originalAccountInfo) override;
    void showAccountSelectionView(const Ref<Array>& linkedAccounts) override;

    virtual String socialViewControllerClassName() const { return "SocialViewController"; }
    virtual String gameViewControllerClassName() const { return "GameViewController"; }
    // The social page when it exists; never made here.
    Ref<Object> socialViewController() const override;
    void refreshSocialViewController();
    // "socialManagerJumpToSocialVCAnimationArg" (page-switch code, 0 when absent),
    // "socialManagerJumpToSocialVCGraynessArg" (present: the switch with that greying) and
    // "socialManagerJumpToSocialVCSectionArg" (shown only by a social page that exists).
    void jumpToSocialViewController(const Ref<Dictionary>& arguments) override;
    void jumpToSocialViewControllerSection(const String& section);
    void visit(const String& profileId);

    // YES with both names; else opens the dialog of the first missing one.
    bool checkAllNames();
    void loadAccountNameView();
    void loadUserNameView();

    void inviteWithAccountName(const String& accountName);
    void callInviteWithAccountNameApi(const String& accountName);
    // Sent only when both names are set; never resumed after a name dialog.
    void inviteWithProfileId(const String& profileId);
    void callInviteWithProfileIdApi(const String& profileId);
    void receiveSendAccountInviteResponse(const Ref<Dictionary>& result);

    void acceptInvite(const String& profileId);
    // Records the acceptance and moves the invitation into the group when listed.
    void callAcceptGroupInviteApi(const String& profileId);
    void rejectInvite(const String& profileId);
    void removeGroupMember(const String& profileId);
    void receiveProcessInviteResponse(const Ref<Dictionary>& result);

    // A name dialog the manager opened has closed.
    void dialogDidClose(Object* info);
    // The account-name call succeeded (posted by the account screens).
    void receiveSetAccountNameResponse(const Notification& notification);

    bool isChangingUserName() const { return isChangingUserName_; }
    bool isChangingAccountName() const { return isChangingAccountName_; }
    const String& pendingAccountName() const { return pendingAccountName_; }
    const String& pendingProfileId() const { return pendingProfileId_; }

private:
    bool isChangingUserName_ = false;
    bool isChangingAccountName_ = false;
    String pendingAccountName_;
    String pendingProfileId_;
};
