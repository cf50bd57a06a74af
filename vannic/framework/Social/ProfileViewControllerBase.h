#pragma once
// The player's profile page: five tabs in one container (the wall, the news feed with the
// waiting gifts, the details, the achievements and the blocked players) and the operations
// they call: accepting and ignoring gifts, posting and deleting comments, blocking and
// unblocking players, fetching the blocked list. Setting the same profile id keeps the
// tabs; another one rebuilds them. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/Social/BlockedUsers.h"
#include "vannic/framework/Social/ProfileViews.h"

#define PROFILE_VIEW_CONTROLLER_BASE_FIELDS(F)                        \
    F(Ref<UIView>, xibContainer, setXibContainer)                     \
    F(Ref<XibView>, currentXibView, setCurrentXibView)                \
    F(Ref<ProfileCommentsView>, commentsView, setCommentsView)        \
    F(Ref<ProfileNewsFeedView>, newsFeedView, setNewsFeedView)        \
    F(Ref<XibView>, detailsView, setDetailsView)                      \
    F(Ref<XibView>, achievementView, setAchievementView)              \
    F(Ref<BlockedUserListView>, blockedUsersView, setBlockedUsersView) \
    F(Ref<UIButton>, backButton, setBackButton)                       \
    F(Ref<UILabel>, nameHeaderLabel, setNameHeaderLabel)              \
    F(Ref<UIButton>, commentsButton, setCommentsButton)               \
    F(Ref<UIButton>, newsfeedButton, setNewsfeedButton)               \
    F(Ref<UIButton>, profileButton, setProfileButton)                 \
    F(Ref<UIButton>, achievementButton, setAchievementButton)         \
    F(Ref<UIButton>, blockedUsersButton, setBlockedUsersButton)

class ProfileViewControllerBase : public VannicViewController {
    DECLARE_MODEL(ProfileViewControllerBase, VannicViewController, PROFILE_VIEW_CONTROLLER_BASE_FIELDS)
public:
    ProfileViewControllerBase();
    explicit ProfileViewControllerBase(const String& nibName);
    bool isFullScreen() const override { return true; }
    void viewDidLoad() override;
    void backPressed() override { dismissed(); }

    const String& profileId() const { return profileId_; }
    void setProfileId(const String& profileId);
    virtual void reset();
    void loadCommentsView();
    void loadNewsfeedView();
    void loadProfileView();
    void loadAchievementView();
    void loadBlockedUsersView();
    void hideAllTabs();
    void deselectAllTabButtons();
    void refresh() override;

    void acceptGift(const String& giftId);
    void ignoreGift(const String& giftId);
    void postComment(const String& text, const String& profileId);
    void deleteCommentWithId(const String& commentId);
    void blockUser(const String& profileId);
    void unblockUser(const String& profileId);
    void clearBlockedUserList();
    Ref<Array> fetchBlockedUserList();
    void refreshCommentCallResult(const Ref<Dictionary>& result);
    void didReceiveBlockedUsers(const Ref<Dictionary>& result);
    void playTapSound();
    void goBack();
    virtual void dismissed();

    bool viewWasLoaded() const { return viewWasLoaded_; }
    const Ref<Array>& allTabs() const { return allTabs_; }

protected:
    void showTab(const Ref<XibView>& view, UIButton* button);
    bool viewWasLoaded_ = false;

private:
    String profileId_;
    Ref<Array> allTabs_ = Array::mutableArray();
    Ref<Array> allTabButtons_ = Array::mutableArray();
};

void registerProfilePageBase();
