#include "vannic/framework/GameController/ConfirmModel.h"

#include "base/PAL/ConfigManager.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/GameController/GameControllerServices.h"
#include "vannic/framework/GameController/InputRoad.h"

DEFINE_CLASS(ConfirmModel)

void ConfirmModel::setSuggestedMode(int32_t mode) {
    if (InputRoad::isUserInTutorial()) InputRoad::tellTutorial("suggestedMode:", {Value(mode)});
    if (mode == suggestedMode_) return;
    suggestedMode_ = mode;
    if (mode == 0) setAttachedCell({});
    refreshMark();
}

void ConfirmModel::setAttachedCell(const Ref<CellBase>& cell) {
    if (cell == attachedCell_) return;
    Ref<CellBase> previous = std::move(attachedCell_);
    if (previous) previous->refreshView();
    attachedCell_ = cell;
    if (attachedCell_) attachedCell_->refreshView();
    refreshMark();
}

void ConfirmModel::removeSuggestion() {
    suggestedMode_ = 0;
    setAttachedCell({});
    refreshMark();
}

bool ConfirmModel::hitConfirmBillboard(const Point& screenPoint) {
    if (!ConfigManager::instance().C_USE_CONFIRM_CLICKABLE()) return false;
    // The mark's own drive star answers: it alone knows its billboard.
    return GameControllerServices::instance().confirmMarkTappedAt(screenPoint);
}

void ConfirmModel::refreshMark() {
    ++refreshCount_;
    if (Ref<DriveStar> star = associatedView()) star->refresh();
}
