#include "vannic/lumora/Citizens/CreatureHospitalViewController.h"

#include "base/PAL/AppConstants.h"
#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"

BEGIN_METHODS(CreatureHospitalViewController)
METHOD("refreshForItemId:atX:atZ:withBuildingCell:", &CreatureHospitalViewController::refreshForItemId)
METHOD("selectCitizen", &CreatureHospitalViewController::selectCitizen)
METHOD("backPressed", &CreatureHospitalViewController::backPressed)
METHOD("dismissed", &CreatureHospitalViewController::dismissed)
END_METHODS

namespace {
constexpr uint32_t kLeaveToBoardAnimation = 2;
}  // namespace

CreatureHospitalViewController::CreatureHospitalViewController() : VannicViewController(kPageName, nullptr) {}

void CreatureHospitalViewController::refreshForItemId(int32_t itemId, int32_t x, int32_t z, const Ref<CellBase>& cell) {
    cellItemId_ = itemId;
    cellx_ = x;
    cellz_ = z;
    point_ = cell ? cell->point() : Vertex();
    cellItem_ = cell ? cell->item() : Ref<ItemBase>();
    resetInterface();
}

void CreatureHospitalViewController::willJumpIntoPage() {
    view();
    refreshCreatureSelectListView();
    setHospitalFPCost();
}

void CreatureHospitalViewController::willJumpOutOfPage() {
    VannicViewController::willJumpOutOfPage();
    if (creatureSelectListView_) creatureSelectListView_->stopCountdowns();
}

void CreatureHospitalViewController::refreshCreatureSelectListView() {
    if (creatureSelectListView_) creatureSelectListView_->stopCountdowns();
    creatureSelectListView_ = make<CreatureSelectListView>();
    creatureSelectListView_->initWithCellItem(ItemBase::loadById(cellItemId_));
    creatureSelectListView_->setDelegate(this);
    std::vector<Ref<CreatureCitizen>> exhausted;
    auto* board = dynamic_cast<CreatureBoard*>(BoardBase::currentBoard().get());
    if (Ref<Dictionary> citizens = board ? board->allCitizensFromCurrentBoard() : Ref<Dictionary>())
        for (const Dictionary::Entry& entry : *citizens)
            if (auto citizen = entry.value.as<CreatureCitizen>(); citizen && citizen->isExhausted()) exhausted.push_back(citizen);
    creatureSelectListView_->setCitizenArray(std::move(exhausted));
    if (selectDragonListViewXibContainer_) creatureSelectListView_->fillContainer(selectDragonListViewXibContainer_.get());
    creatureSelectListView_->refresh();
    resetInterface();
}

void CreatureHospitalViewController::setHospitalFPCost() {
    const auto* constants = dynamic_cast<const AppConstants*>(GameContextBase::instance().appConstants().get());
    if (hospitalFPCostLabel_) hospitalFPCostLabel_->setText(StringFormats::stringWithAmount(constants ? constants->healCost() : 0));
}

void CreatureHospitalViewController::resetInterface() {
    if (selectDragonButton_) selectDragonButton_->setEnabled(false);
    const bool empty = !creatureSelectListView_ || creatureSelectListView_->citizenArray().empty();
    if (noDragonsAvailableView_) noDragonsAvailableView_->setHidden(!empty);
    if (noDragonsAvailableLabel_) noDragonsAvailableLabel_->setHidden(!empty);
    if (!creatureSelectListView_) return;
    creatureSelectListView_->setRowSelection(-1);
    if (UITableView* table = creatureSelectListView_->creatureSelectListTable().get()) {
        table->reloadData();
        table->setContentOffset(Point{0, 0}, false);
    }
}

void CreatureHospitalViewController::didSelectRow() {
    if (selectDragonButton_) selectDragonButton_->setEnabled(true);
}

void CreatureHospitalViewController::didDeselectRow() {
    if (selectDragonButton_) selectDragonButton_->setEnabled(false);
}

void CreatureHospitalViewController::selectCitizen() {
    Ref<CreatureHospitalViewController> keep(this);
    Ref<CreatureCitizen> citizen = creatureSelectListView_ ? creatureSelectListView_->currentSelectedCitizen() : Ref<CreatureCitizen>();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    Ref<CreatureCell> habitat = citizen ? manager.habitatOfCitizen(citizen.get()) : Ref<CreatureCell>();
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CreatureCell> hospital = board ? cast<CreatureCell>(board->exactCellAtPoint(point_, cellItemId_)) : Ref<CreatureCell>();
    if (citizen && habitat && hospital && cellItem_ && cellItem_->isHospital() &&
        manager.canMoveCitizenFromHabitatToHospital(citizen.get(), habitat.get(), hospital.get()))
        performSelector(CallCenter::getInstanceOfViewController("GameViewController").get(), "startHealStage:toHospital:",
                        {Value(citizen->citizenId()), Value(hospital)});
    dismissed();
}

void CreatureHospitalViewController::dismissed() { PageSupport::switchTo("GameViewController", kLeaveToBoardAnimation); }

void CreatureHospitalViewController::backPressed() { dismissed(); }
