#include "vannic/framework/Social/BlockedUsers.h"

#include "base/PAL/ModelObject.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Api/TavrelApi.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/NeighborLists.h"
#include "vannic/framework/Social/NeighborRows.h"
#include "vannic/framework/Social/ProfileViewControllerBase.h"
#include "vannic/framework/Social/ProfileViews.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(BlockedUserRowView)
METHOD("unblock:", &BlockedUserRowView::unblock)
METHOD("unblockUser:", &BlockedUserRowView::unblockUser)
METHOD("updateAfterUnblock:", &BlockedUserRowView::updateAfterUnblock)
METHOD("playTapSound", &BlockedUserRowView::playTapSound)
END_METHODS
BEGIN_METHODS(BlockedUserListView)
CLASS_METHOD("view", &BlockedUserListView::view)
METHOD("didReceiveList:", &BlockedUserListView::didReceiveList)
METHOD("refresh", &BlockedUserListView::refresh)
METHOD("playTapSound", &BlockedUserListView::playTapSound)
END_METHODS
BEGIN_METHODS(BlockedUserListDialogView)
CLASS_METHOD("dialog", &BlockedUserListDialogView::dialog)
METHOD("show", &BlockedUserListDialogView::showDialog)
METHOD("didReceiveList:", &BlockedUserListDialogView::didReceiveList)
METHOD("refresh", &BlockedUserListDialogView::refresh)
METHOD("fetchBlockedUserList", &BlockedUserListDialogView::fetchBlockedUserList)
METHOD("didReceiveBlockedUsers:", &BlockedUserListDialogView::didReceiveBlockedUsers)
END_METHODS

namespace blocked_users {

Ref<Array> fetchOrAsk(Object* target) {
    if (Ref<Array> held = GameContextBase::instance().blockedUsers()) return held;
    if (!ViewUtilOverlays::processing()) ViewUtilOverlays::setProcessing(true);
    TavrelApi::instance().blockedUsersWithDelegate(TavrelApi::delegateWithTarget(Ref<Object>(target), "didReceiveBlockedUsers:"));
    return nullptr;
}

void didReceive(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    if (result && result->boolForKey("success")) NotificationCenter::defaultCenter().post(kBlockedUserLoadedNotification);
}

Ref<Array> without(const Ref<Array>& entries, const char* idKey, const String& profileId) {
    if (!entries) return entries;
    Ref<Array> kept = Array::mutableArray();
    // The news holds its gifts as records of their class, the rest as dictionaries.
    for (const Value& entry : *entries) {
        const Dictionary* record = entry.ptr<Dictionary>();
        const Object* model = entry.ptr<ModelObject>();
        const Value id = record ? record->objectForKey(idKey) : model ? valueForKey(*model, idKey) : Value();
        if (id.stringValue() != profileId) kept->addObject(entry);
    }
    return kept;
}

void leaveOutHeld(const String& profileId) {
    if (profileId.isEmpty()) return;
    GameContextBase& game = GameContextBase::instance();
    if (Ref<Dictionary> news = game.news()) {
        Ref<Dictionary> kept = news->mutableCopy();
        for (const auto& [key, idKey] : {std::pair{"receivedGifts", "senderProfileId"}, std::pair{"partRequests", "fromProfileId"},
                                         std::pair{"content", "fromId"}})
            if (Ref<Array> entries = kept->objectForKey(key).as<Array>()) kept->setObject(Value(without(entries, idKey, profileId)), Value(key));
        game.setNews(kept);
    }
    if (Ref<Array> invites = game.groupInvites()) game.setGroupInvites(without(invites, "profileId", profileId)->mutableCopy());
    if (Ref<Array> suggested = game.suggestedGroupInvites())
        game.setSuggestedGroupInvites(without(suggested, "profileId", profileId)->mutableCopy());
    performSelector(CallCenter::currentInstanceOfViewController("MessageCenterViewController").get(), "refresh");
    LOG_DIAG("blocked players: %s left out", profileId.c_str());
}

void askAgain() {
    GameContextBase::instance().removeTimestampForKey("news");
    GameContextBase::instance().removeTimestampForKey("groupMarker");
    auto* page = dynamic_cast<ProfileViewControllerBase*>(CallCenter::currentInstanceOfViewController("ProfileViewController").get());
    if (!page) return;
    if (page->commentsView()) page->commentsView()->hardRefresh();
    if (page->newsFeedView()) page->newsFeedView()->hardRefresh();
}

}  // namespace blocked_users

// ---------------------------------------------------------------- row

void BlockedUserRowView::setWithBlockedUserItem(const Ref<Dictionary>& item) {
    if (!item) return;
    profileId_ = item->objectForKey("profileId").stringValue();
    if (nameLabel_) nameLabel_->setText(item->nameForKey("name"));
    if (levelLabel_) levelLabel_->setText(social_rows::levelText(item->objectForKey("level").intValue()));
    if (avatarImageView_) {
        avatarImageView_->setImageByFbuid(item->objectForKey("fbuid").stringValue(), item->objectForKey("avatar").stringValue(), true);
        avatarImageView_->setContentMode(UIView::ContentModeScaleAspectFit);
    }
}

void BlockedUserRowView::unblock(Object*) { unblockUser(profileId_); }

void BlockedUserRowView::unblockUser(const String& profileId) {
    if (profileId.isEmpty()) return;
    ViewUtilOverlays::setProcessing(true);
    GameContextBase::instance().setBlockedUsers(nullptr);
    TavrelApi::instance().unblockUser(profileId, TavrelApi::delegateWithTarget(Ref<Object>(this), "updateAfterUnblock:"));
}

void BlockedUserRowView::updateAfterUnblock(const Ref<Dictionary>& result) {
    ViewUtilOverlays::setProcessing(false);
    LOG_DIAG("blocked players: %s unblocked", profileId_.c_str());
    NotificationCenter::defaultCenter().post(kUserBlockedNotification);
    DialogManagerBase::instance().showDialogIfNeededWithCallResult(result);
    blocked_users::askAgain();
}

void BlockedUserRowView::playTapSound() { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- the shared table

long BlockedUserTable::tableViewNumberOfRowsInSection(UITableView&, long) {
    const Ref<Array>& list = shownList();
    return (list ? static_cast<long>(list->count()) : 0) + 1;
}

Ref<UITableViewCell> BlockedUserTable::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    const Ref<Array>& list = shownList();
    if (indexPath.row == 0) {
        Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "EmptyRowView", "EmptyRowView");
        if (auto* header = cell ? dynamic_cast<EmptyRowView*>(cell->xibView()) : nullptr) {
            const String message = list ? format(StringFormats::localizedString("S_BASE_BLOCKED_USER_LIST_HEADER").c_str(),
                                                  static_cast<int>(list->count()))
                                        : StringFormats::localizedString("S_BASE_LOADING");
            header->setMessage(message, colorLabel() ? colorLabel()->textColor() : Ref<UIColor>());
        }
        if (cell && clearCells()) cell->setBackgroundColor(UIColor::clearColor());
        return cell;
    }
    Ref<XibViewTableCell> cell = social_lists::reusableCell(table, "BlockedUserRowView", "BlockedUserRowView");
    if (cell && clearCells()) cell->setBackgroundColor(UIColor::clearColor());
    const Ref<Dictionary> record = social_lists::entryAt(list, indexPath.row - 1);
    if (auto* row = cell ? dynamic_cast<BlockedUserRowView*>(cell->xibView()) : nullptr) {
        if (record) row->setWithBlockedUserItem(record);
        row->setHidden(!record);
    }
    return cell;
}

double BlockedUserTable::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath& indexPath) {
    const Ref<Array>& list = shownList();
    const long records = list ? static_cast<long>(list->count()) : 0;
    return indexPath.row == records ? normalCellSize_.height - separatorCellSize_.height : normalCellSize_.height;
}

// ---------------------------------------------------------------- profile tab

BlockedUserListView::~BlockedUserListView() { NotificationCenter::defaultCenter().removeObserver(this); }

Ref<BlockedUserListView> BlockedUserListView::view() {
    Ref<BlockedUserListView> view = make<BlockedUserListView>();
    view->init();
    return view;
}

void BlockedUserListView::init() {
    XibView::init();
    normalCellSize_ = social_lists::measuredSize("KarmaRowView");
    separatorCellSize_ = social_news::separatorSize();
    if (listTable_) setTableViewDelegate(*listTable_, this);
    NotificationCenter::defaultCenter().addObserver(
        this, [this](const Notification&) { didReceiveList(nullptr); }, kBlockedUserLoadedNotification);
}

void BlockedUserListView::didReceiveList(Object*) { refresh(); }

void BlockedUserListView::refresh() {
    const Ref<Object> profile = CallCenter::getInstanceOfViewController("ProfileViewController");
    list_ = profile ? performSelector(profile.get(), "fetchBlockedUserList").as<Array>() : Ref<Array>();
    if (list_) LOG_DIAG("blocked players: %zu", list_->count());
    if (listTable_) listTable_->reloadData();
}

void BlockedUserListView::playTapSound() { PageSupport::playTapSound(); }

// ---------------------------------------------------------------- settings dialog

BlockedUserListDialogView::~BlockedUserListDialogView() { NotificationCenter::defaultCenter().removeObserver(this); }

Ref<BlockedUserListDialogView> BlockedUserListDialogView::dialog() {
    Ref<BlockedUserListDialogView> dialog = make<BlockedUserListDialogView>();
    dialog->init();
    return dialog;
}

void BlockedUserListDialogView::init() {
    XibDialogView::init();
    normalCellSize_ = social_lists::measuredSize("BlockedUserRowView");
    separatorCellSize_ = {0, -7};
    if (listTable_) setTableViewDelegate(*listTable_, this);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, [this](const Notification&) { didReceiveList(nullptr); }, kBlockedUserLoadedNotification);
    center.addObserver(this, [this](const Notification&) { refresh(); }, kUserBlockedNotification);
}

void BlockedUserListDialogView::showDialog() {
    refresh();
    XibDialogView::show();
}

void BlockedUserListDialogView::didReceiveList(Object*) { refresh(); }

void BlockedUserListDialogView::refresh() {
    list_ = fetchBlockedUserList();
    if (list_) LOG_DIAG("blocked players: %zu", list_->count());
    if (listTable_) listTable_->reloadData();
}

Ref<Array> BlockedUserListDialogView::fetchBlockedUserList() { return blocked_users::fetchOrAsk(this); }

void BlockedUserListDialogView::didReceiveBlockedUsers(const Ref<Dictionary>& result) { blocked_users::didReceive(result); }

void registerBlockedUsers() {
    registerClass<BlockedUserRowView>();
    registerClass<BlockedUserListView>();
    registerClass<BlockedUserListDialogView>();
}
