#include "vannic/framework/Social/NeighborLists.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/PAL/AppConstantsBase.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Achievements/UserAchievement.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/Social/ChangeAccountNameDialogView.h"
#include "vannic/framework/Social/FBLoginButton.h"
#include "vannic/framework/Social/FacebookHelper.h"
#include "vannic/framework/Social/NeighborRows.h"
#include "vannic/framework/Social/SocialManagerBase.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(NeighborListHeader)
METHOD("editClicked:", &NeighborListHeader::editClicked)
END_METHODS
BEGIN_METHODS(NeighborListView)
METHOD("refresh", &NeighborListView::refresh)
METHOD("fetchGroupData", &NeighborListView::fetchGroupData)
METHOD("didReceiveNeighborInfo:", &NeighborListView::didReceiveNeighborInfo)
END_METHODS
BEGIN_METHODS(FriendRequestHeader)
METHOD("refresh", &FriendRequestHeader::refresh)
METHOD("chooseAccountName:", &FriendRequestHeader::chooseAccountName)
METHOD("dialogDidClose:", &FriendRequestHeader::dialogDidClose)
METHOD("sendAccountInvite:", &FriendRequestHeader::sendAccountInvite)
END_METHODS
DEFINE_CLASS(NeighborRequestHeader)
DEFINE_CLASS(FriendRequestFacebookLoginView)
BEGIN_METHODS(FriendListView)
METHOD("refresh", &FriendListView::refresh)
METHOD("fetchGroupData", &FriendListView::fetchGroupData)
METHOD("didReceiveGroupInfo:", &FriendListView::didReceiveGroupInfo)
METHOD("facebookLoginStateChanged:", &FriendListView::facebookLoginStateChanged)
END_METHODS

namespace social_lists {

Ref<Array> groupList(const char* name) {
    GameContextBase& context = GameContextBase::instance();
    const std::string_view key(name);
    const Ref<Array> held = key == "groupMembers"    ? Ref<Array>(context.groupMembers())
                            : key == "groupInvites" ? Ref<Array>(context.groupInvites())
                                                    : Ref<Array>(context.suggestedGroupInvites());
    Ref<Array> list = Array::mutableArray();
    if (!held) return list;
    for (const Value& entry : *held) {
        if (entry.as<Dictionary>()) list->addObject(entry);
        else LOG_DIAG("social lists: an entry of %s that is no dictionary was left out", name);
    }
    return list;
}

bool fetchGroupDataOrAsk(Object* target, const char* selector) {
    if (RootGameContext::instance().isKeyValid("groupMarker", kGroupDataTimeout)) return true;
    TavrelApi::instance().groupDataWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(target), selector));
    return false;
}

Size measuredSize(const char* className) {
    const ClassInfo* info = ClassRegistry::classNamed(className);
    Ref<XibView> view = info ? cast<XibView>(info->createInstance()) : Ref<XibView>();
    if (!view) return {};
    view->init();
    return view->frame().size;
}

Ref<XibViewTableCell> reusableCell(UITableView& table, const char* className) { return reusableCell(table, className, className); }

Ref<XibViewTableCell> reusableCell(UITableView& table, const char* className, const char* identifier) {
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (cell) return cell;
    const ClassInfo* info = ClassRegistry::classNamed(className);
    return info ? make<XibViewTableCell>(1, *info, String(identifier)) : Ref<XibViewTableCell>();
}

Ref<Dictionary> entryAt(const Ref<Array>& list, long index) {
    return list && index >= 0 && static_cast<size_t>(index) < list->count() ? (*list)[static_cast<size_t>(index)].as<Dictionary>()
                                                                              : Ref<Dictionary>();
}

int32_t boardVersion() {
    const Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->boardVersion() : 0;
}

Ref<UIColor> captionColor() {
    const int32_t version = boardVersion();
    if (version == 2) return UIColor::whiteColor();
    if (version == 1) return UIColor::colorWithRed(0.42, 0.145, 0.063, 1.0);
    return nullptr;
}

}  // namespace social_lists

namespace {
double scalingFactor() {
    static float kept = 0;
    if (kept <= 0) kept = ConfigManager::instance().C_SCALING_FACTOR();
    return std::max(1.0f, kept);
}

Ref<UITableViewCell> messageCell(const String& key, const Ref<UIColor>& color, bool withMessage) {
    Ref<EmptyRowView> row = make<EmptyRowView>();
    row->init();
    if (withMessage) row->setMessage(StringFormats::localizedString(key), color);
    return make<XibViewTableCell>(row.get(), String("EmptyRowView"));
}

template <class Row>
Row* rowIn(const Ref<XibViewTableCell>& cell) {
    return cell ? dynamic_cast<Row*>(cell->xibView()) : nullptr;
}

using social_lists::entryAt;
}  // namespace

// ---------------------------------------------------------------- neighbour list

void NeighborListHeader::editClicked(Object*) {
    auto* table = dynamic_cast<UITableView*>(superview());
    if (!table) return;
    const bool hasImage = editButton_ && editButton_->backgroundImageForState(UIControl::StateNormal);
    if (table->isEditing()) {
        table->setEditing(false, false);
        if (editButton_) {
            if (hasImage) editButton_->setSelected(false);
            else editButton_->setBackgroundImage(UIImage::imageNamed("EditBtn.png"), UIControl::StateNormal);
        }
    } else {
        table->setEditing(true, false);
        if (editButton_) {
            if (hasImage) {
                editButton_->setSelected(true);
                editButton_->setTitle(StringFormats::localizedString("S_BASE_DONE"), UIControl::StateSelected);
            } else {
                editButton_->setBackgroundImage(UIImage::imageNamed("DoneBtn.png"), UIControl::StateNormal);
            }
        }
    }
    table->reloadData();
}

void NeighborRequestHeader::init() {
    XibView::init();
    if (!label_) return;
    if (!contentScaledUp()) {
        const double factor = ConfigManager::instance().C_SCALING_FACTOR() > 0 ? ConfigManager::instance().C_SCALING_FACTOR() : 1.0;
        Rect frame = label_->frame();
        label_->setFrame(makeRect(frame.origin.x * factor, frame.origin.y * factor, frame.size.width * factor, frame.size.height * factor));
    }
    if (Ref<UIColor> color = social_lists::captionColor()) label_->setTextColor(color);
}

void NeighborListView::init() {
    XibView::init();
    normalCellSize_ = social_lists::measuredSize("NeighborRowView");
    headerCellSize_ = social_lists::measuredSize("NeighborRequestHeader");
    if (Ref<UIImage> separator = UIImage::nonCachedImageNamed("dialog_list_separator.png")) separatorCellSize_ = separator->size();
    if (neighborsListTable_) setTableViewDelegate(*neighborsListTable_, this);
}

void NeighborListView::refresh() {
    if (social_lists::fetchGroupDataOrAsk(this, "didReceiveNeighborInfo:")) {
        fetchGroupData();
    } else {
        groupMembers_ = nullptr;
        groupInvites_ = nullptr;
    }
    if (auto* quests = dynamic_cast<VannicQuestManager*>(&QuestManagerBase::instance())) quests->haveNeighbors();
    reloadTable();
}

void NeighborListView::fetchGroupData() {
    groupMembers_ = social_lists::groupList("groupMembers");
    groupInvites_ = social_lists::groupList("groupInvites");
}

void NeighborListView::didReceiveNeighborInfo(const Ref<Dictionary>&) {
    fetchGroupData();
    if (Ref<UserAchievement> achievements = cast<UserAchievement>(GameContextBase::instance().userAchievements()))
        achievements->checkForServerUpdate(true);
    reloadTable();
}

void NeighborListView::reloadTable() {
    if (neighborsListTable_) neighborsListTable_->reloadData();
}

long NeighborListView::tableViewNumberOfRowsInSection(UITableView&, long section) {
    if (section == 0) return inviteCount() == 0 ? 0 : inviteCount() + 1;
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const long bonus = player ? player->groupBonus() : 0;
    if (memberCount() == 0 && bonus < 1) return 1;
    return memberCount() + std::max(0L, bonus);
}

Ref<UITableViewCell> NeighborListView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const Ref<UIColor> labelColor = emptyRowViewColorLabel_ ? emptyRowViewColorLabel_->textColor() : Ref<UIColor>();
    if (indexPath.section == 0) {
        if (indexPath.row == 0) {
            Ref<NeighborRequestHeader> header = make<NeighborRequestHeader>();
            header->init();
            return make<XibViewTableCell>(header.get(), String());
        }
        Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "NeighborRequestRowView");
        if (auto* row = rowIn<NeighborRequestRowViewBase>(cell)) row->setWithRequestItem(entryAt(groupInvites_, indexPath.row - 1));
        return cell;
    }
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const long bonus = player ? player->groupBonus() : 0;
    if (!groupMembers_ && bonus == 0 && indexPath.row == 0) {
        const int32_t version = social_lists::boardVersion();
        return messageCell("S_BASE_LOADING", version == 2 ? UIColor::whiteColor() : labelColor, version == 1 || version == 2);
    }
    if (memberCount() + bonus == 0) return messageCell("S_NO_NEIGHBOR_MESSAGE", labelColor, true);
    Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "NeighborRowView");
    if (auto* row = rowIn<NeighborRowViewBase>(cell)) {
        row->setWithNeighborItem(entryAt(groupMembers_, indexPath.row));
        row->setEditing(table.isEditing());
    }
    return cell;
}

double NeighborListView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    if (indexPath.section == 0) return indexPath.row == 0 ? headerCellSize_.height : normalCellSize_.height;
    return indexPath.row == memberCount() - 1 ? normalCellSize_.height - separatorCellSize_.height : normalCellSize_.height;
}

Ref<UIView> NeighborListView::tableViewViewForHeaderInSection(UITableView&, long section) {
    if (!neighborListHeader_) {
        neighborListHeader_ = make<NeighborListHeader>();
        neighborListHeader_->init();
    }
    if (neighborListHeader_->headerLabel()) {
        if (section == 1) {
            neighborListHeader_->headerLabel()->setText(StringFormats::localizedString("S_SECTION_HEADER_NEIGHBORS"));
            return neighborListHeader_;
        }
        Ref<NeighborListHeader> requests = make<NeighborListHeader>();
        requests->init();
        if (requests->headerLabel()) requests->headerLabel()->setText(StringFormats::localizedString("S_SECTION_HEADER_NEIGHBOR_REQUESTS"));
        if (requests->editButton()) requests->editButton()->setHidden(true);
        return requests;
    }
    if (section == 1 && memberCount() > 0) return neighborListHeader_;
    Ref<UIImageView> picture =
        make<UIImageView>(UIImage::nonCachedImageNamed(section == 1 ? "section_header_neighbors.png" : "section_header_neighbor_requests.png"));
    Rect frame = picture->frame();
    frame.size.height = 32;
    picture->setFrame(frame);
    return picture;
}

double NeighborListView::tableViewHeightForHeaderInSection(UITableView&, long section) {
    if (section == 0 && inviteCount() == 0) return 0;
    return 32 * scalingFactor();
}

// ---------------------------------------------------------------- friend list

void FriendRequestHeader::init() {
    XibView::init();
    if (inviteField_) {
        inviteField_->setReturnKeyType(UITextField::ReturnKeySend);
        inviteField_->setDelegate(this);
    }
    refresh();
}

void FriendRequestHeader::refresh() {
    if (createTavrelIDView_) createTavrelIDView_->setHidden(true);
    if (changeTavrelIDView_) changeTavrelIDView_->setHidden(true);
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    const bool named = player && player->hasAccountName();
    UIView* shown = named ? changeTavrelIDView_.get() : createTavrelIDView_.get();
    if (shown) shown->setHidden(false);
    if (named && accountNameLabel_) accountNameLabel_->setText(player->accountName());
    for (UIView* view : {static_cast<UIView*>(accountTextLabel_.get()), static_cast<UIView*>(accountNameLabel_.get())})
        if (view) view->setHidden(!named);
    for (UIView* view : {static_cast<UIView*>(chooseAccountNameButton_.get()), static_cast<UIView*>(chooseAccountNameLabel_.get())})
        if (view) view->setHidden(named);
}

void FriendRequestHeader::chooseAccountName(Object*) {
    if (Ref<ChangeAccountNameDialogView> dialog = ChangeAccountNameDialogView::viewWithDelegate(this)) dialog->display();
}

void FriendRequestHeader::dialogDidClose(Object*) { refresh(); }

void FriendRequestHeader::sendAccountInvite(Object*) {
    if (!inviteField_) return;
    inviteField_->resignFirstResponder();
    if (!inviteField_->text().isEmpty()) SocialManagerBase::instance().inviteWithAccountName(inviteField_->text());
    inviteField_->setText(String());
}

void FriendRequestHeader::textFieldDidBeginEditing(UITextField&) {
    if (Ref<UITableView> table = parentTableView_.lock()) table->setContentOffset({0, 42}, true);
}

bool FriendRequestHeader::textFieldShouldReturn(UITextField& textField) {
    textField.resignFirstResponder();
    if (Ref<UITableView> table = parentTableView_.lock()) table->setContentOffset({0, 0}, true);
    return true;
}

void FriendRequestFacebookLoginView::init() {
    XibView::init();
    Ref<FBLoginButton> button = make<FBLoginButton>();
    Size size = button->frame().size;
    const double factor = ConfigManager::instance().C_SCALING_FACTOR();
    if (factor > 1) size = {size.width * factor, size.height * factor};
    const Size mine = frame().size;
    button->setFrame(makeRect(mine.width - size.width - mine.width / 26, (mine.height - size.height) / 2, size.width, size.height));
    addSubview(button.get());
}

FriendListView::~FriendListView() {
    if (observing_) FacebookHelper::shared().unregisterForNotifications(this);
}

void FriendListView::init() {
    XibView::init();
    normalCellSize_ = social_lists::measuredSize("FriendRequestRowView");
    headerCellSize_ = social_lists::measuredSize("FriendRequestHeader");
    fbCellSize_ = social_lists::measuredSize("FriendRequestFacebookLoginView");
    if (friendsListTable_) setTableViewDelegate(*friendsListTable_, this);
    FacebookHelper::shared().registerForNotifications(this);
    observing_ = true;
}

void FriendListView::refresh() {
    if (social_lists::fetchGroupDataOrAsk(this, "didReceiveGroupInfo:")) fetchGroupData();
    else suggestedGroupInvites_ = nullptr;
    reloadTable();
}

void FriendListView::fetchGroupData() { suggestedGroupInvites_ = social_lists::groupList("suggestedGroupInvites"); }

void FriendListView::didReceiveGroupInfo(const Ref<Dictionary>&) {
    fetchGroupData();
    reloadTable();
}

void FriendListView::reloadTable() {
    if (friendsListTable_) friendsListTable_->reloadData();
}

bool FriendListView::showFacebook() const {
    const auto* constants = dynamic_cast<const AppConstantsBase*>(GameContextBase::instance().appConstants().get());
    return constants && constants->isFacebookEnabled() && constants->allowFacebookInvite() && !FacebookHelper::shared().isConnected();
}

void FriendListView::facebookLoginStateChanged(const Ref<Dictionary>&) { refresh(); }

long FriendListView::tableViewNumberOfRowsInSection(UITableView&, long) { return suggestionCount() + (showFacebook() ? 1 : 0) + 1; }

Ref<UITableViewCell> FriendListView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const bool facebook = showFacebook();
    if (indexPath.row == 0) {
        Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "FriendRequestHeader");
        if (auto* header = rowIn<FriendRequestHeader>(cell)) header->setParentTableView(&table);
        return cell;
    }
    if (facebook && indexPath.row == 1) return social_lists::reusableCell(table, "FriendRequestFacebookLoginView");
    Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "FriendRequestRowView");
    if (auto* row = rowIn<FriendRequestRowViewBase>(cell))
        row->setWithRequestItem(entryAt(suggestedGroupInvites_, indexPath.row - (facebook ? 2 : 1)));
    return cell;
}

double FriendListView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    if (indexPath.row == 0) return headerCellSize_.height;
    if (indexPath.row == 1 && showFacebook()) return fbCellSize_.height;
    return normalCellSize_.height;
}
