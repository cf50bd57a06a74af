#pragma once
// The players the player has blocked, as a tab of the profile page and as a dialog of the
// settings page, a header row counting them above one row each with an unblock button. The
// game context holds the list ("getBlockedUsers"); every block or unblock drops it, so the
// next display asks again. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

constexpr const char* kBlockedUserLoadedNotification = "blockedUserLoadedNotification";
constexpr const char* kUserBlockedNotification = "userBlockedNotification";

namespace blocked_users {
// The held list, or nil after asking the server with the answer going to the target.
Ref<Array> fetchOrAsk(Object* target);
// Indicator off, the server's dialog, and on success the loaded notification.
void didReceive(const Ref<Dictionary>& result);
// The entries of the list whose member names another player than the one given.
Ref<Array> without(const Ref<Array>& entries, const char* idKey, const String& profileId);
// A player just blocked leaves what the game context holds at once: the news's gifts,
// requests and stories and the group data's requests and suggestions; the open inbox shows
// the rest. The server leaves them out of its answers from then on.
void leaveOutHeld(const String& profileId);
// A player just unblocked comes back with the server's next answers: the held news and group
// data count as old, and an open profile page asks for its wall and news again.
void askAgain();
}  // namespace blocked_users

#define BLOCKED_USER_ROW_VIEW_FIELDS(F)                      \
    F(Ref<UIImageView>, backgroundImage, setBackgroundImage) \
    F(Ref<Q7ImageView>, avatarImageView, setAvatarImageView) \
    F(Ref<UILabel>, nameLabel, setNameLabel)                 \
    F(Ref<UILabel>, levelLabel, setLevelLabel)               \
    F(String, profileId, setProfileId)

class BlockedUserRowView : public XibView {
    DECLARE_MODEL(BlockedUserRowView, XibView, BLOCKED_USER_ROW_VIEW_FIELDS)
public:
    BlockedUserRowView() = default;
    void setWithBlockedUserItem(const Ref<Dictionary>& item);
    void unblock(Object* sender);
    void unblockUser(const String& profileId);
    void updateAfterUnblock(const Ref<Dictionary>& result);
    void playTapSound();
};

#define BLOCKED_USER_LIST_FIELDS(F)                                    \
    F(Ref<UITableView>, listTable, setListTable)                       \
    F(Ref<UILabel>, emptyRowViewColorLabel, setEmptyRowViewColorLabel) \
    F(Ref<Array>, list, setList)

// The table both lists share: a header row, then one row a record; the last row's height
// loses the separator's.
class BlockedUserTable : public UITableViewDataSource, public UITableViewDelegate {
public:
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

    Size normalCellSize() const { return normalCellSize_; }
    Size separatorCellSize() const { return separatorCellSize_; }

protected:
    virtual const Ref<Array>& shownList() const = 0;
    virtual UILabel* colorLabel() const = 0;
    virtual bool clearCells() const { return false; }

    Size normalCellSize_{};
    Size separatorCellSize_{};
};

class BlockedUserListView : public XibView, public BlockedUserTable {
    DECLARE_MODEL(BlockedUserListView, XibView, BLOCKED_USER_LIST_FIELDS)
public:
    BlockedUserListView() = default;
    ~BlockedUserListView() override;
    static Ref<BlockedUserListView> view();
    void init() override;
    bool allowIPadScaling() const override { return true; }
    void didReceiveList(Object* note);
    void refresh();
    void playTapSound();

protected:
    const Ref<Array>& shownList() const override { return list_; }
    UILabel* colorLabel() const override { return emptyRowViewColorLabel_.get(); }
};

class BlockedUserListDialogView : public XibDialogView, public BlockedUserTable {
    DECLARE_MODEL(BlockedUserListDialogView, XibDialogView, BLOCKED_USER_LIST_FIELDS)
public:
    BlockedUserListDialogView() = default;
    ~BlockedUserListDialogView() override;
    static Ref<BlockedUserListDialogView> dialog();
    void init() override;
    bool allowIPadScaling() const override { return true; }
    void showDialog();
    void didReceiveList(Object* note);
    void refresh();
    Ref<Array> fetchBlockedUserList();
    void didReceiveBlockedUsers(const Ref<Dictionary>& result);

protected:
    const Ref<Array>& shownList() const override { return list_; }
    UILabel* colorLabel() const override { return emptyRowViewColorLabel_.get(); }
    bool clearCells() const override { return true; }
};

void registerBlockedUsers();
