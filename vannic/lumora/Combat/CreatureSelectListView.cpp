#include "vannic/lumora/Combat/CreatureSelectListView.h"

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Citizens/CreatureSelectRowView.h"
#include "vannic/lumora/Items/CreatureItem.h"

DEFINE_CLASS(CreatureSelectListView)

namespace {
constexpr const char* kRowIdentifier = "creatureSelectRowView";

bool itemHasType(const ItemBase* item, const String& type) {
    const auto* creature = dynamic_cast<const CreatureItem*>(item);
    if (!creature || !creature->types()) return false;
    for (const Value& value : *creature->types())
        if (value.stringValue() == type) return true;
    return false;
}
}  // namespace

void CreatureSelectListView::initWithCellItem(const Ref<ItemBase>& item) {
    cellItem_ = item;
    init();
    if (creatureSelectListTable_) {
        creatureSelectListTable_->setDataSource(this);
        creatureSelectListTable_->setDelegate(this);
    }
}

double CreatureSelectListView::rowHeight() {
    // The scale is settled once it has been read as 1 or more.
    static float scale = 0;
    if (scale < 1) scale = ConfigManager::instance().C_SCALING_FACTOR();
    return kRowHeight * (scale < 1 ? 1 : scale);
}

void CreatureSelectListView::refresh() {
    if (creatureSelectListTable_) creatureSelectListTable_->reloadData();
}

void CreatureSelectListView::fillContainer(UIView* container) {
    if (!container) return;
    for (const Ref<UIView>& old : std::vector<Ref<UIView>>(container->subviews())) old->removeFromSuperview();
    setFrame(container->bounds());
    container->addSubview(this);
}

void CreatureSelectListView::stopCountdowns() { CreatureSelectRowView::removeExhaustedTimers(creatureSelectListTable_.get()); }

Ref<CreatureCitizen> CreatureSelectListView::currentSelectedCitizen() const {
    if (selectedCreatureRow_ < 0 || static_cast<size_t>(selectedCreatureRow_) >= citizenArray_.size()) return {};
    const Ref<CreatureCitizen>& row = citizenArray_[static_cast<size_t>(selectedCreatureRow_)];
    if (!row) return {};
    Ref<BoardBase> board = BoardBase::currentBoard();
    if (auto* creatureBoard = dynamic_cast<CreatureBoard*>(board.get()); creatureBoard && creatureBoard->storedCitizens())
        if (auto stored = creatureBoard->storedCitizens()->objectForKey(std::to_string(row->citizenId())).as<CreatureCitizen>())
            return stored;
    if (board)
        if (auto live = cast<CreatureCitizen>(board->findCitizen(row->citizenId()))) return live;
    return row;
}

bool CreatureSelectListView::isAdventureReady(const CreatureCitizen& citizen) const {
    if (!cellItem_ || !cellItem_->isAdventureBuilding() || !citizen.canAdventure()) return false;
    if (!citizenType_.isEmpty()) return itemHasType(citizen.item().get(), citizenType_);
    if (citizenItemId_ != 0) return citizen.itemId() == citizenItemId_;
    return true;
}

bool CreatureSelectListView::isDisabled(const CreatureCitizen& citizen) const {
    const ItemBase* item = cellItem_.get();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (item && item->isStorageCave() && manager.isCitizenInStorage(&citizen)) return false;
    if (!manager.isCitizenHome(citizen.citizenId())) return true;
    if (!item) return false;
    if (item->isMetamorphosisCave() && !citizen.canMorph()) return true;
    if (item->isTradeShop() && !citizen.canBeTraded()) return true;
    if (item->isAdventureBuilding() && !isAdventureReady(citizen)) return true;
    if (item->isArenaBuilding() && !citizen.canBattleInArena()) return true;
    if (item->isHospital() && !citizen.canHealed()) return true;
    return false;
}

long CreatureSelectListView::tableViewNumberOfRowsInSection(UITableView&, long) { return static_cast<long>(citizenArray_.size()); }

Ref<UITableViewCell> CreatureSelectListView::tableViewCellForRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    Ref<XibViewTableCell> cell = cast<XibViewTableCell>(table.dequeueReusableCellWithIdentifier(kRowIdentifier));
    if (!cell) cell = make<XibViewTableCell>(1, CreatureSelectRowView::staticClassInfo(), String(kRowIdentifier));
    auto* row = dynamic_cast<CreatureSelectRowView*>(cell->xibView());
    if (row && indexPath.row >= 0 && static_cast<size_t>(indexPath.row) < citizenArray_.size()) {
        const CreatureCitizen* citizen = citizenArray_[static_cast<size_t>(indexPath.row)].get();
        row->setWithCreature(citizen, indexPath.row == selectedCreatureRow_, cellItem_ ? static_cast<int32_t>(cellItem_->id()) : 0);
        if (citizen && isDisabled(*citizen)) row->showDisabledState();
    }
    return cell;
}

double CreatureSelectListView::tableViewHeightForRowAtIndexPath(UITableView&, const IndexPath&) { return rowHeight(); }

void CreatureSelectListView::tableViewDidSelectRowAtIndexPath(UITableView& table, const IndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= citizenArray_.size()) return;
    const Ref<CreatureCitizen>& citizen = citizenArray_[static_cast<size_t>(indexPath.row)];
    if (!citizen || isDisabled(*citizen)) return;
    if (indexPath.row == selectedCreatureRow_) {
        selectedCreatureRow_ = -1;
        if (delegate_) delegate_->didDeselectRow();
    } else {
        selectedCreatureRow_ = indexPath.row;
        if (delegate_) delegate_->didSelectRow();
    }
    table.reloadData();
}
