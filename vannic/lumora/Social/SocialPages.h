#pragma once
// The social page, one of three sections at a time (invitations, neighbours, the karma board)
// with a tab each, the account name, back, close and fight; and the stand-alone invitation
// page the main menu opens. Reached as "SocialViewController" (a section after a dot:
// "SocialViewController.neighborList") and "InviteViewController". Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Social/Invitations.h"

#define SOCIAL_VIEW_CONTROLLER_FIELDS(F)                                                 \
    F(Ref<UIButton>, backButton, setBackButton)                                         \
    F(Ref<UIButton>, closeButton, setCloseButton)                                       \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)         \
    F(Ref<UIImageView>, dialogBackgroundTopImageView, setDialogBackgroundTopImageView)   \
    F(Ref<UIImageView>, dialogBackgroundBorderImageView, setDialogBackgroundBorderImageView) \
    F(Ref<UIImageView>, dialogBackgroundBevelImageView, setDialogBackgroundBevelImageView) \
    F(Ref<UIView>, seasonalOverlay, setSeasonalOverlay)                                  \
    F(Ref<UIView>, xibContainer, setXibContainer)                                        \
    F(Ref<UIButton>, inviteFriendsButton, setInviteFriendsButton)                        \
    F(Ref<UIButton>, myNeighborsButton, setMyNeighborsButton)                            \
    F(Ref<UIButton>, karmaBoardButton, setKarmaBoardButton)                              \
    F(Ref<UIButton>, fightButton, setFightButton)                                        \
    F(Ref<UIView>, tavrelIDView, setTavrelIDView)                                        \
    F(Ref<UILabel>, tavrelIDLabel, setTavrelIDLabel)

class SocialViewController : public VannicViewController {
    DECLARE_MODEL(SocialViewController, VannicViewController, SOCIAL_VIEW_CONTROLLER_FIELDS)
public:
    SocialViewController();
    bool isFullScreen() const override { return true; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // "neighborList", "inviteFriend" or "karmaBoard"; any other name changes nothing.
    void jumpToSection(const String& section) override;
    void loadInviteFriendView();
    void loadNeighborListView();
    void loadKarmaBoardView();
    void refresh() override;
    void goBack();
    void dismissed();
    void backPressed() override;
    void fightButtonClicked(Object* sender);
    // Visits the first opponent of a successful answer.
    void didReceiveOpponentList(const Ref<Dictionary>& result);
    void playTapSound();

    // The section view shown, or nil.
    UIView* currentSection() const;

private:
    void showSection(const Ref<XibView>& view, UIButton* tab);
};

#define INVITE_VIEW_CONTROLLER_FIELDS(F) F(Ref<UIButton>, inviteWithTextButton, setInviteWithTextButton)

class InviteViewController : public VannicViewController {
    DECLARE_MODEL(InviteViewController, VannicViewController, INVITE_VIEW_CONTROLLER_FIELDS)
public:
    InviteViewController();
    bool isFullScreen() const override { return true; }
    void loadInviteWithEmailView();
    void loadInviteWithTextMessageView();
    void goBack();
    void dismissed();
    void backPressed() override { dismissed(); }
    void playTapSound();
    const Ref<InvitationComposer>& composer() const { return composer_; }

private:
    Ref<InvitationComposer> composer_;
};

void registerSocialPages();
