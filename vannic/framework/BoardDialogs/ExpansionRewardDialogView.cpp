#include "vannic/framework/BoardDialogs/ExpansionRewardDialogView.h"

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/Board/Expansion.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/DialogServices.h"

BEGIN_METHODS(ExpansionRewardDialogView)
CLASS_METHOD("viewWithId:needShowInstantCompleteDialog:", &ExpansionRewardDialogView::viewWithId)
END_METHODS

Ref<ExpansionRewardDialogView> ExpansionRewardDialogView::viewWithId(int64_t expansionId, bool needShowInstantCompleteDialog) {
    Ref<ExpansionRewardDialogView> view = make<ExpansionRewardDialogView>();
    view->initWithId(expansionId, needShowInstantCompleteDialog);
    return view;
}

void ExpansionRewardDialogView::initWithId(int64_t expansionId, bool needShowInstantCompleteDialog) {
    init();
    expansionId_ = expansionId;
    needShowInstantCompleteDialog_ = needShowInstantCompleteDialog;
    Ref<Expansion> expansion = ExpansionDialogs::expansionWithId(expansionId);
    if (!expansion || !expansion->hasReward()) return;
    Ref<Dictionary> reward = expansion->reward();
    if (expansionRewardCashLabel_) expansionRewardCashLabel_->setText(format("%d", reward->intForKey("cash")));
    if (expansionRewardXPLabel_) expansionRewardXPLabel_->setText(format("%d", reward->intForKey("exp")));
    const int32_t itemId = reward->intForKey("item");
    Ref<ItemBase> item = itemId > 0 ? ItemBase::loadById(itemId) : Ref<ItemBase>();
    if (!item) return;
    if (expansionRewardItemImageView_)
        expansionRewardItemImageView_->setImageUrl(DialogServices::instance().itemThumbnailImageUrl(item->imagePath()));
    if (expansionRewardContainerView_ && expansionRewardItemView_) {
        const std::vector<Ref<UIView>> old = expansionRewardContainerView_->subviews();
        for (const Ref<UIView>& view : old) view->removeFromSuperview();
        expansionRewardContainerView_->addSubview(expansionRewardItemView_.get());
    }
}

void ExpansionRewardDialogView::dismissed(Object* sender) {
    const bool open = !alreadyDismissed();
    XibDialogView::dismissed(sender);
    if (open && needShowInstantCompleteDialog_) ExpansionDialogs::showFinishEarly(expansionId_, false);
}
