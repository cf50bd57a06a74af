#include "vannic/lumora/Items/CreatureConfirmStashDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"

BEGIN_METHODS(CreatureConfirmStashDialogView)
    METHOD("actionRight:", &CreatureConfirmStashDialogView::actionRight)
    METHOD("actionLeft:", &CreatureConfirmStashDialogView::actionLeft)
END_METHODS

Ref<CreatureConfirmStashDialogView> CreatureConfirmStashDialogView::dialogWithAcquiredItem(const Ref<ItemBase>& item,
                                                                                         const Ref<CellBase>& storageCell,
                                                                                         Action right, Action left) {
    Ref<CreatureConfirmStashDialogView> dialog = make<CreatureConfirmStashDialogView>();
    dialog->initWithAcquiredItem(item, storageCell, std::move(right), std::move(left));
    return dialog;
}

Ref<CreatureConfirmStashDialogView> CreatureConfirmStashDialogView::dialogWithAcquiredItem(const Ref<ItemBase>& item,
                                                                                         const Ref<CellBase>& storageCell, Action left) {
    return dialogWithAcquiredItem(item, storageCell, Action(), std::move(left));
}

void CreatureConfirmStashDialogView::initWithAcquiredItem(const Ref<ItemBase>& item, const Ref<CellBase>& storageCell, Action right,
                                                          Action left) {
    init();
    right_ = std::move(right);
    left_ = std::move(left);
    if (!item) return;
    const ItemBase* building = storageCell ? storageCell->itemPointer() : nullptr;
    String message, header;
    if (building && building->isSilo() && !building->isFireCrucible()) {
        message = StringFormats::localizedString("S_XIB_SILO_IS_FULL_DETAILS");
        header = StringFormats::localizedString("S_XIB_SILO_IS_FULL");
        if (leftButton_) {
            leftButton_->setBackgroundImage(UIImage::imageNamed("dialog_button_currency_9sliced.png"), UIControl::StateNormal);
            leftButton_->setTitle(StringFormats::localizedString("S_XIB_UPGRADE_SILO"), UIControl::StateNormal);
        }
        if (rightButton_) rightButton_->setTitle(StringFormats::localizedString("S_XIB_CRAFT"), UIControl::StateNormal);
    } else if (building) {
        message = format(StringFormats::localizedString("S_STASH_IS_FULL").c_str(), item->name(), building->name());
        header = building->name();
    } else {
        header = StringFormats::localizedString("S_STORAGE");
        message = format(StringFormats::localizedString("S_STASH_IS_FULL").c_str(), item->name(), header);
    }
    if (dialogMessageLabel_) dialogMessageLabel_->setText(message);
    if (headerLabel_) headerLabel_->setText(header);
    if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    if (dialogMessageScrollView_ && dialogMessageLabel_) dialogMessageScrollView_->setContentSize(dialogMessageLabel_->frame().size);
}

void CreatureConfirmStashDialogView::actionRight(Object*) {
    Action action = right_;
    dismissed(nullptr);
    if (action) action();
}

void CreatureConfirmStashDialogView::actionLeft(Object*) {
    Action action = left_;
    dismissed(nullptr);
    if (action) action();
}
