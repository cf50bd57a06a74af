#include "vannic/lumora/BoardDialogs/PermitExpansionConfirmDialogView.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(PermitExpansionConfirmDialogView)
METHOD("goToMine", &PermitExpansionConfirmDialogView::goToMine)
END_METHODS

void PermitExpansionConfirmDialogView::refresh() {
    PermitExpansionConfirmDialogViewBase::refresh();
    ExpansionDialogs::dressDialog(*this, seasonalOverlays_.get());
    Ref<Expansion> expansion = ExpansionDialogs::expansionWithId(expansionId());
    Ref<Dictionary> requirement = expansion ? expansion->requirement() : Ref<Dictionary>();
    // The permit counted shows its picture: the block's own, else the land's.
    const int32_t permit = permitItemId();
    if (Ref<ItemBase> item = permit != 0 ? ItemBase::loadById(permit) : Ref<ItemBase>(); item && permitImageView())
        permitImageView()->setImageUrl(DialogServices::instance().itemThumbnailImageUrl(item->imagePath()));
    const int32_t ownPermit = requirement ? requirement->intForKey("permitItemId") : 0;
    if (ownPermit == 0) {
        if (goToMineButton_) goToMineButton_->setHidden(true);
        return;
    }
    if (askFriendsButton()) askFriendsButton()->setHidden(true);
    if (goToMineButton_) goToMineButton_->setHidden(false);
    if (expansionIcon_) expansionIcon_->setImage(DialogSupport::resourceImage("new_island_thumb.png"));
}

void PermitExpansionConfirmDialogView::goToMine() {
    if (ExpansionDialogs::inSelectExpansionMode()) ExpansionDialogs::exitSelectExpansionMode();
    ExpansionDialogs::sendToGameScreen("handleAction:", {Value("showMine")});
    dismissed(nullptr);
}
