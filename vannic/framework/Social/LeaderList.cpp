#include "vannic/framework/Social/LeaderList.h"

#include <algorithm>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Social/FacebookHelper.h"
#include "vannic/framework/Social/FacebookProfileImage.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/framework/UIToolkit/TableDelegate.h"

DEFINE_CLASS(LeaderHeaderViewBase)
BEGIN_METHODS(LeaderRowViewBase)
METHOD("setUpWithItem:", &LeaderRowViewBase::setUpWithItem)
END_METHODS
BEGIN_METHODS(LeaderListViewBase)
METHOD("refresh", &LeaderListViewBase::refresh)
METHOD("didReceiveLeaderboardData:", &LeaderListViewBase::didReceiveLeaderboardData)
END_METHODS

void LeaderRowViewBase::setUpWithItem(const Ref<Dictionary>& item) {
    const Ref<Dictionary> entry = item ? item : Dictionary::dictionary();
    if (rankLabel_) rankLabel_->setText(String(std::to_string(entry->intForKey("rank"))));
    if (friendProfileImage_) {
        const String fbuid = entry->stringForKey("fbuid");
        friendProfileImage_->setImageUrl(!FacebookProfileImage::isUserId(fbuid) ? String("zozi_profile_pink.png")
                                                         : FacebookHelper::profilePictureUrlForFacebookUserId(fbuid, true));
    }
    if (friendName_) friendName_->setText(entry->stringForKey("userName"));
    if (friendLevel_) friendLevel_->setText(format("Level %d", entry->intForKey("level")));
    if (friendValue_) friendValue_->setText(StringFormats::stringWithAmount(entry->longLongForKey("displayValue")));
}

void LeaderListViewBase::init() {
    XibView::init();
    if (!leaderboardRowObjects_) leaderboardRowObjects_ = Array::mutableArray();
    if (leaderListTable_) setTableViewDelegate(*leaderListTable_, this);
}

void LeaderListViewBase::refresh() {
    if (leaderListTable_) leaderListTable_->reloadData();
}

void LeaderListViewBase::didReceiveLeaderboardData(const Ref<Dictionary>&) { refresh(); }

long LeaderListViewBase::tableViewNumberOfRowsInSection(UITableView&, long section) {
    return section == 0 && leaderboardRowObjects_ ? static_cast<long>(leaderboardRowObjects_->count()) : 0;
}

Ref<UITableViewCell> LeaderListViewBase::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    if (indexPath.section != 0) return nullptr;
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier("LeaderRowView"));
    if (!cell) cell = make<XibViewTableCell>(1, LeaderRowViewBase::staticClassInfo(), String("LeaderRowView"));
    const size_t index = static_cast<size_t>(indexPath.row);
    const Ref<Dictionary> entry = leaderboardRowObjects_ && index < leaderboardRowObjects_->count()
                                      ? (*leaderboardRowObjects_)[index].as<Dictionary>()
                                      : Ref<Dictionary>();
    if (auto* row = dynamic_cast<LeaderRowViewBase*>(cell->xibView())) row->setUpWithItem(entry);
    return cell;
}

Ref<UIView> LeaderListViewBase::tableViewViewForHeaderInSection(UITableView&, long) {
    if (!leaderHeaderView_) {
        leaderHeaderView_ = make<LeaderHeaderViewBase>();
        leaderHeaderView_->init();
    }
    return leaderHeaderView_;
}

double LeaderListViewBase::tableViewHeightForHeaderInSection(UITableView&, long section) {
    static float factor = 0;
    if (factor <= 0) factor = ConfigManager::instance().C_SCALING_FACTOR();
    return section == 0 ? 32 * std::max(1.0f, factor) : 0;
}
