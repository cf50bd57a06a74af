#pragma once
// The views of ranked achievements: the dialog announcing a reached rank with its rewards,
// the profile list of every achievement with the player's rank and progress, and its rows.
// The unlock dialog is what AchievementDialogServices shows when a rank rises. Main thread
// only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Achievements/Achievement.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class UIImage;

#define ACHIEVEMENT_REWARD_VIEW_FIELDS(F) \
    F(Ref<Q7ImageView>, image, setImage)  \
    F(Ref<UILabel>, label, setLabel)

// One reward slot of the unlock dialog: an icon and an amount or a name.
class AchievementRewardView : public UIView {
    DECLARE_MODEL(AchievementRewardView, UIView, ACHIEVEMENT_REWARD_VIEW_FIELDS)
public:
    AchievementRewardView() = default;
    void setupWithImage(const Ref<UIImage>& picture, const String& text);
    void setupWithImageUrl(const String& url, const String& text);
};

#define ACHIEVEMENT_UNLOCKED_DIALOG_VIEW_FIELDS(F)                         \
    F(Ref<UILabel>, achievementDetailLabel, setAchievementDetailLabel)     \
    F(Ref<Q7ImageView>, achievementImageView, setAchievementImageView)     \
    F(Ref<Q7ImageView>, badgeImageView, setBadgeImageView)                 \
    F(Ref<AchievementRewardView>, rewardViewLeft, setRewardViewLeft)       \
    F(Ref<AchievementRewardView>, rewardViewCenter, setRewardViewCenter)   \
    F(Ref<AchievementRewardView>, rewardViewRight, setRewardViewRight)     \
    F(Ref<UIButton>, okayButton, setOkayButton)

class AchievementUnlockedDialogView : public XibDialogView {
    DECLARE_MODEL(AchievementUnlockedDialogView, XibDialogView, ACHIEVEMENT_UNLOCKED_DIALOG_VIEW_FIELDS)
public:
    AchievementUnlockedDialogView() = default;
    // Configured once, for the rank's record whether or not its rewards were paid.
    static Ref<AchievementUnlockedDialogView> viewWithAchievement(const Ref<Achievement>& achievement, int32_t rank);
    void initWithAchievement(const Ref<Achievement>& achievement, int32_t rank);
    void configureView();

    const Ref<Achievement>& achievement() const { return achievement_; }
    int32_t rank() const { return rank_; }

private:
    Ref<Achievement> achievement_;
    int32_t rank_ = 0;
};

// The port the ranks show their unlock dialog through.
class AchievementDialogServices : public AchievementServices {
    DECLARE_CLASS(AchievementDialogServices, AchievementServices)
public:
    AchievementDialogServices() = default;
    void showUnlockDialog(const Achievement& achievement, int32_t rank) override;
};

#define ACHIEVEMENT_ROW_VIEW_FIELDS(F)                                 \
    F(Ref<Q7ImageView>, achievementImageView, setAchievementImageView) \
    F(Ref<Q7ImageView>, badgeImageView, setBadgeImageView)             \
    F(Ref<UILabel>, nameLabel, setNameLabel)                           \
    F(Ref<UILabel>, detailLabel, setDetailLabel)                       \
    F(Ref<UILabel>, statusLabel, setStatusLabel)                       \
    F(Ref<UIImageView>, separatorView, setSeparatorView)

// One achievement of the profile list, for the local player's reached rank.
class AchievementRowView : public XibView {
    DECLARE_MODEL(AchievementRowView, XibView, ACHIEVEMENT_ROW_VIEW_FIELDS)
public:
    AchievementRowView() = default;
    void setWithAchievement(const Ref<Achievement>& achievement);
};

#define PROFILE_ACHIEVEMENT_VIEW_FIELDS(F) F(Ref<UITableView>, achievementTable, setAchievementTable)

// Every achievement in display order; the rows show the local player's ranks whichever
// profile the page shows.
class ProfileAchievementView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(ProfileAchievementView, XibView, PROFILE_ACHIEVEMENT_VIEW_FIELDS)
public:
    static constexpr const char* kRowIdentifier = "AchievementRowView";

    ProfileAchievementView() = default;
    static Ref<ProfileAchievementView> viewWithProfileId(const String& profileId);
    void initWithProfileId(const String& profileId);
    void refresh();

    const String& profileId() const { return profileId_; }
    const Ref<Array>& achievements() const { return achievements_; }
    Size normalCellSize() const { return normalCellSize_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    String profileId_;
    Ref<Array> achievements_ = Array::mutableArray();
    Size normalCellSize_{};
};
