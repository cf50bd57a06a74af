#include "vannic/framework/ItemScreens/CustomizeDialogView.h"

#include <algorithm>
#include <vector>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/UIToolkit/DialogManagerBase.h"

BEGIN_METHODS(CustomizeDialogView)
CLASS_METHOD("dialogWithItem:", &CustomizeDialogView::dialogWithItem)
METHOD("refresh", &CustomizeDialogView::refresh)
METHOD("colorButtonTapped:", &CustomizeDialogView::colorButtonTapped)
METHOD("buyButtonTapped", &CustomizeDialogView::buyButtonTapped)
METHOD("closeButtonClicked:", &CustomizeDialogView::closeButtonClicked)
END_METHODS

Ref<CustomizeDialogView> CustomizeDialogView::dialogWithItem(ItemBase* item) {
    Ref<CustomizeDialogView> dialog = make<CustomizeDialogView>();
    dialog->initWithItem(item);
    return dialog;
}

void CustomizeDialogView::initWithItem(ItemBase* item) {
    init();
    item_ = Ref<ItemBase>(item);
}

Q7Button* CustomizeDialogView::colorButton(int index) const {
    const Ref<Q7Button>* buttons[] = {&colorButton1_, &colorButton2_, &colorButton3_, &colorButton4_, &colorButton5_,
                                      &colorButton6_, &colorButton7_, &colorButton8_, &colorButton9_};
    return index >= 1 && index <= 9 ? buttons[index - 1]->get() : nullptr;
}

void CustomizeDialogView::refresh() {
    if (!item_) return;
    Ref<Array> variations = item_->variations();
    const size_t count = variations ? variations->count() : 0;
    for (int i = 1; i <= 9; ++i) {
        Q7Button* button = colorButton(i);
        if (!button) continue;
        Ref<ItemBase> variation = static_cast<size_t>(i) <= count ? variations->objectAtIndex(i - 1).as<ItemBase>() : Ref<ItemBase>();
        if (!variation) {
            button->setHidden(true);
            continue;
        }
        button->setImageUrl(ImageUtil::colorButtonImageUrlWithFileName(format("color_button_%d.png", variation->color())),
                            UIControl::StateNormal);
        button->setTag(variation->color());
        button->setHidden(false);
    }
    if (itemLabel_) itemLabel_->setText(item_->name());
    refreshItem();
}

void CustomizeDialogView::refreshItem() {
    if (!item_) return;
    if (itemImageView_) itemImageView_->setImageUrl(ImageUtil::itemPreviewImageUrlWithFileName(item_->imagePath()));
    if (expLabel_) expLabel_->setText(format(items_detail::localized("S_BASE_LABEL_XP").c_str(), item_->experience()));
    const bool premium = item_->favorCost() >= 1;
    if (coinsLabel_) coinsLabel_->setText(StringFormats::stringWithAmount(premium ? item_->favorCost() : item_->cost()));
    if (costImageView_) costImageView_->setImage(UIImage::imageNamed(premium ? "gem_small.png" : "coins_small.png"));
}

void CustomizeDialogView::colorButtonTapped(Object* sender) {
    auto* button = dynamic_cast<UIView*>(sender);
    if (!button || !item_) return;
    playTapSound();
    const long colour = button->tag();
    Ref<Dictionary> items = GameContextBase::instance().items();
    Ref<Array> keys = items ? items->allKeys() : Ref<Array>();
    std::vector<std::string> sorted;
    if (keys)
        for (const Value& key : *keys) sorted.push_back(key.stringValue().str());
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& key : sorted) {
        Ref<ItemBase> candidate = items->objectForKey(Value(key)).as<ItemBase>();
        if (candidate && candidate->group() == item_->group() && candidate->color() == colour) {
            item_ = candidate;
            break;
        }
    }
    refreshItem();
}

void CustomizeDialogView::buyButtonTapped() {
    // One purchase per dialog: a second tap while it fades out would buy again.
    if (bought_ || !item_) return;
    bought_ = true;
    Ref<CustomizeDialogView> keep(this);
    dismissDialogView();
    UserInfoBase* player = items_detail::player();
    if (!player) return;
    DialogManagerBase& dialogs = DialogManagerBase::instance();
    if (player->groupSize() < item_->minGroupSize()) {
        dialogs.showDialogWithResourceKey("dialogInsufficientNeighbors");
        return;
    }
    if (player->favorAmount() < item_->favorCost()) {
        dialogs.showDialogWithResourceKey("dialogInsufficientFP");
        return;
    }
    if (player->cash() < item_->cost()) {
        dialogs.showInsufficientCashDialog(item_->id(), 1);
        return;
    }
    if (!item_->isUnlocked()) return;
    performSelector(CallCenter::getInstanceOfViewController("MarketViewController").get(), "itemSelected:fromCustomizeDialog:",
                    {Value(item_->id()), Value(true)});
}

void CustomizeDialogView::closeButtonClicked(Object*) { dismissDialogView(); }
