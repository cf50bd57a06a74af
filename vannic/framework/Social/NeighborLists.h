#pragma once
// The lists over the group data the game context holds: the neighbour section of the social
// page (requests above the neighbours, an edit mode that removes neighbours) and the list of
// players suggested for an invitation, with their headers. The group data are asked for
// again only when the held ones are 30 seconds old; entries that are no dictionaries are
// left out. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "base/platform/ui/UITextField.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/XibView.h"

class UIColor;

namespace social_lists {
constexpr int64_t kGroupDataTimeout = 30;
// The game context's list of that name with only its dictionaries; empty when missing.
Ref<Array> groupList(const char* name);
// YES when the held group data are fresh; else asks the server, the answer going to the
// target's selector, and answers NO.
bool fetchGroupDataOrAsk(Object* target, const char* selector);
// The frame size of a new view of the registered class; zero when there is none.
Size measuredSize(const char* className);
// The XibView of the class in a cell of the table's pool for that identifier, or a new cell.
Ref<XibViewTableCell> reusableCell(UITableView& table, const char* className);
// The same under another reuse identifier.
Ref<XibViewTableCell> reusableCell(UITableView& table, const char* className, const char* identifier);
// The dictionary at the index; nil past the end (a list that shrank) or for another kind.
Ref<Dictionary> entryAt(const Ref<Array>& list, long index);
int32_t boardVersion();
// Caption colour by board version: white on 2, brown on 1, nil (left alone) otherwise.
Ref<UIColor> captionColor();
}  // namespace social_lists

#define NEIGHBOR_LIST_HEADER_FIELDS(F)             \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)   \
    F(Ref<UIButton>, editButton, setEditButton)    \
    F(Ref<UIImageView>, headerImageView, setHeaderImageView)

class NeighborListHeader : public XibView {
    DECLARE_MODEL(NeighborListHeader, XibView, NEIGHBOR_LIST_HEADER_FIELDS)
public:
    NeighborListHeader() = default;
    // Toggles the edit mode of the table the header stands in.
    void editClicked(Object* sender);
};

#define NEIGHBOR_REQUEST_HEADER_FIELDS(F) F(Ref<UILabel>, label, setLabel)

class NeighborRequestHeader : public XibView {
    DECLARE_MODEL(NeighborRequestHeader, XibView, NEIGHBOR_REQUEST_HEADER_FIELDS)
public:
    NeighborRequestHeader() = default;
    void init() override;
};

#define NEIGHBOR_LIST_VIEW_FIELDS(F)                                       \
    F(Ref<UITableView>, neighborsListTable, setNeighborsListTable)         \
    F(Ref<UILabel>, emptyRowViewColorLabel, setEmptyRowViewColorLabel)     \
    F(Ref<Array>, groupMembers, setGroupMembers)                           \
    F(Ref<Array>, groupInvites, setGroupInvites)                           \
    F(Ref<NeighborListHeader>, neighborListHeader, setNeighborListHeader)

class NeighborListView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(NeighborListView, XibView, NEIGHBOR_LIST_VIEW_FIELDS)
public:
    NeighborListView() = default;
    void init() override;
    void refresh();
    void fetchGroupData();
    void didReceiveNeighborInfo(const Ref<Dictionary>& result);

    long numberOfSectionsInTableView(UITableView&) override { return 2; }
    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    Ref<UIView> tableViewViewForHeaderInSection(UITableView& tableView, long section) override;
    double tableViewHeightForHeaderInSection(UITableView& tableView, long section) override;
    long tableViewEditingStyleForRowAtIndexPath(UITableView&, const IndexPath&) override { return EditingStyleNone; }

    Size normalCellSize() const { return normalCellSize_; }
    Size headerCellSize() const { return headerCellSize_; }
    Size separatorCellSize() const { return separatorCellSize_; }

private:
    long memberCount() const { return groupMembers_ ? static_cast<long>(groupMembers_->count()) : 0; }
    long inviteCount() const { return groupInvites_ ? static_cast<long>(groupInvites_->count()) : 0; }
    void reloadTable();

    Size normalCellSize_{};
    Size headerCellSize_{};
    Size separatorCellSize_{};
};

#define FRIEND_REQUEST_HEADER_FIELDS(F)                                   \
    F(Ref<UIView>, createTavrelIDView, setCreateTavrelIDView)             \
    F(Ref<UIView>, changeTavrelIDView, setChangeTavrelIDView)             \
    F(Ref<UITextField>, inviteField, setInviteField)                      \
    F(Ref<UILabel>, accountTextLabel, setAccountTextLabel)                \
    F(Ref<UILabel>, accountNameLabel, setAccountNameLabel)                \
    F(Ref<UIButton>, chooseAccountNameButton, setChooseAccountNameButton) \
    F(Ref<UILabel>, chooseAccountNameLabel, setChooseAccountNameLabel)

class FriendRequestHeader : public XibView, public UITextFieldDelegate {
    DECLARE_MODEL(FriendRequestHeader, XibView, FRIEND_REQUEST_HEADER_FIELDS)
public:
    FriendRequestHeader() = default;
    void init() override;
    void refresh();
    void chooseAccountName(Object* sender);
    void dialogDidClose(Object* dialog);
    void sendAccountInvite(Object* sender);
    void textFieldDidBeginEditing(UITextField& textField) override;
    // Gives the keyboard up only; the send button sends.
    bool textFieldShouldReturn(UITextField& textField) override;
    // The table that shows the header, held weakly: the table holds the header's cell.
    Ref<UITableView> parentTableView() const { return parentTableView_.lock(); }
    void setParentTableView(UITableView* table) { parentTableView_ = WeakRef<UITableView>(table); }

private:
    WeakRef<UITableView> parentTableView_;
};

class FriendRequestFacebookLoginView : public XibView {
    DECLARE_CLASS(FriendRequestFacebookLoginView, XibView)
public:
    FriendRequestFacebookLoginView() = default;
    void init() override;
};

#define FRIEND_LIST_VIEW_FIELDS(F)                                 \
    F(Ref<UITableView>, friendsListTable, setFriendsListTable)     \
    F(Ref<Array>, suggestedGroupInvites, setSuggestedGroupInvites)

class FriendListView : public XibView, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(FriendListView, XibView, FRIEND_LIST_VIEW_FIELDS)
public:
    FriendListView() = default;
    ~FriendListView() override;
    void init() override;
    void refresh();
    void fetchGroupData();
    void didReceiveGroupInfo(const Ref<Dictionary>& result);
    bool showFacebook() const;
    void facebookLoginStateChanged(const Ref<Dictionary>& info);

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    long suggestionCount() const { return suggestedGroupInvites_ ? static_cast<long>(suggestedGroupInvites_->count()) : 0; }
    void reloadTable();

    Size normalCellSize_{};
    Size headerCellSize_{};
    Size fbCellSize_{};
    bool observing_ = false;
};
