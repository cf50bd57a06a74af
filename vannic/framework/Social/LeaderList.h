#pragma once
// A ranked list of players (rank, picture, name, level and a score) under one header. Its
// owner puts the row dictionaries into leaderboardRowObjects and reloads it; the list asks
// nobody for data. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class LeaderHeaderViewBase : public XibView {
    DECLARE_CLASS(LeaderHeaderViewBase, XibView)
public:
    LeaderHeaderViewBase() = default;
};

#define LEADER_ROW_VIEW_BASE_FIELDS(F)                               \
    F(Ref<UILabel>, rankLabel, setRankLabel)                         \
    F(Ref<Q7ImageView>, friendProfileImage, setFriendProfileImage)   \
    F(Ref<UILabel>, friendName, setFriendName)                       \
    F(Ref<UILabel>, friendLevel, setFriendLevel)                     \
    F(Ref<UILabel>, friendValue, setFriendValue)                     \
    F(Ref<UIButton>, highlightImageButton, setHighlightImageButton)

class LeaderRowViewBase : public XibView {
    DECLARE_MODEL(LeaderRowViewBase, XibView, LEADER_ROW_VIEW_BASE_FIELDS)
public:
    LeaderRowViewBase() = default;
    void setUpWithItem(const Ref<Dictionary>& item);
};

#define LEADER_LIST_VIEW_BASE_FIELDS(F)                                      \
    F(Mutable<Array>, leaderboardRowObjects, setLeaderboardRowObjects)       \
    F(Mutable<Dictionary>, leaderboardMetaInfo, setLeaderboardMetaInfo)      \
    F(Ref<LeaderHeaderViewBase>, leaderHeaderView, setLeaderHeaderView)      \
    F(Ref<UITableView>, leaderListTable, setLeaderListTable)

class LeaderListViewBase : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(LeaderListViewBase, XibView, LEADER_LIST_VIEW_BASE_FIELDS)
public:
    LeaderListViewBase() = default;
    void init() override;
    void refresh();
    void didReceiveLeaderboardData(const Ref<Dictionary>& data);

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) override;
    double tableViewHeightForHeaderInSection(UITableView& tableView, long section) override;
    long tableViewEditingStyleForRowAtIndexPath(UITableView&, const IndexPath&) override { return EditingStyleNone; }
};
