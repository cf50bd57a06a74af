#include "vannic/framework/Market/ShopItemViews.h"

#include "base/platform/foundation/Bundle.h"
#include "vannic/framework/Images/ImageUtil.h"

BEGIN_METHODS(ShopItemView)
    METHOD("itemButtonTapped:", &ShopItemView::itemButtonTapped)
    METHOD("infoButtonTapped:", &ShopItemView::infoButtonTapped)
END_METHODS
DEFINE_CLASS(ShopItemInfoDialogView)

void ShopItemView::setupWithItem(const Ref<ItemBase>& item) {
    item_ = item;
    if (nameLabel_) nameLabel_->setText(item ? item->name() : String());
    if (itemImageView_) itemImageView_->setImageUrl(item ? ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()) : String());
    setupBackground();
}

void ShopItemView::infoButtonTapped(Object*) {
    Ref<ShopItemInfoDialogView> dialog = make<ShopItemInfoDialogView>();
    dialog->initWithItemView(Ref<ShopItemView>(this));
    dialog->show();
}

void ShopItemInfoDialogView::initWithItemView(const Ref<ShopItemView>& itemView) {
    init();
    itemView_ = itemView;
    setupWithItem(itemView ? itemView->item() : Ref<ItemBase>());
}

void ShopItemInfoDialogView::setupWithItem(const Ref<ItemBase>& item) {
    item_ = item;
    if (itemNameLabel_) itemNameLabel_->setText(item ? item->name() : String());
    if (itemImageView_ && item) itemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
    Ref<Dictionary> info = item ? item->info() : Ref<Dictionary>();
    if (descriptionLabel_) descriptionLabel_->setText(info ? info->objectForKey("info").stringValue() : String());
}
