#include "vannic/framework/Market/MarketItemViewBase.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Market/MarketViewControllerBase.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

BEGIN_METHODS(MarketItemViewBase)
METHOD("itemButtonPressed", &MarketItemViewBase::itemButtonPressed)
END_METHODS

DEFINE_CLASS(FactoryItemView)

int32_t MarketItemViewBase::itemId() const { return item_ ? item_->id() : 0; }

void MarketItemViewBase::setupWithObject(ItemBase* item) {
    item_ = Ref<ItemBase>(item);
    if (!item) return;
    if (itemNameLabel_) itemNameLabel_->setText(item->name());
    if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    const bool premium = item->favorCost() >= 1;
    if (costLabel_) costLabel_->setText(StringFormats::stringWithAmount(premium ? item->favorCost() : item->cost()));
    if (costImageView_) costImageView_->setImage(UIImage::imageNamed(premium ? "gem_small.png" : "coins_small.png"));
    const bool locked = !item->isUnlocked();
    if (lockedView_) lockedView_->setHidden(!locked);
    if (locked && lockedLabel_)
        lockedLabel_->setText(format(items_detail::localized("S_BASE_AVAILABLE_AT_LEVEL").c_str(), item->minLevel()));
}

void MarketItemViewBase::itemButtonPressed() {
    playTapSound();
    MarketViewControllerBase* screen = market();
    if (!screen || !item_) return;
    if (!item_->isUnlocked()) {
        // A locked item may be unlocked early when it has a premium price for that; the
        // dialog lives above the market and is reached by its class name.
        if (item_->unlockFp() < 1) return;
        const ClassInfo* dialogClass = ClassRegistry::classNamed("UnlockDialogView");
        Ref<XibDialogView> dialog =
            dialogClass ? dialogClass->invokeClassMethod("viewWithItem:withDelegate:", {Value(item_), Value(Ref<Object>(screen))}).as<XibDialogView>()
                        : Ref<XibDialogView>();
        if (dialog) dialog->show();
        return;
    }
    screen->itemSelected(item_->id());
}

void FactoryItemView::updateIncomeInfo() {
    if (incomeLabel_ && item()) incomeLabel_->setText(StringFormats::stringWithAmount(item()->income()));
}
