#include "vannic/framework/Social/ChangeAvatarDialogView.h"

#include "base/PAL/StringFormats.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(ChangeAvatarDialogView)
CLASS_METHOD("dialog", &ChangeAvatarDialogView::dialog)
METHOD("gameDataDidUpdate:", &ChangeAvatarDialogView::gameDataDidUpdate)
METHOD("refresh", &ChangeAvatarDialogView::refresh)
METHOD("updateCoinsAndFavorPoints", &ChangeAvatarDialogView::updateCoinsAndFavorPoints)
METHOD("closeButtonTapped:", &ChangeAvatarDialogView::closeButtonTapped)
METHOD("showConfirmPurchaseView:", &ChangeAvatarDialogView::showConfirmPurchaseView)
METHOD("goToCashStore", &ChangeAvatarDialogView::goToCashStore)
METHOD("goToFPStore", &ChangeAvatarDialogView::goToFPStore)
METHOD("boyAvatarButtonTapped", &ChangeAvatarDialogView::boyAvatarButtonTapped)
METHOD("girlAvatarButtonTapped", &ChangeAvatarDialogView::girlAvatarButtonTapped)
METHOD("avatarButtonTapped:", &ChangeAvatarDialogView::avatarButtonTapped)
METHOD("avatarSexTabTapped:", &ChangeAvatarDialogView::avatarSexTabTapped)
METHOD("loadAvatarSet:", &ChangeAvatarDialogView::loadAvatarSet)
END_METHODS

namespace {
Ref<Object> gameScreen() { return CallCenter::getInstanceOfViewController("GameViewController"); }

void setPicture(UIButton* button, const String& name) {
    if (button) button->setImage(UIImage::nonCachedImageNamed(name), UIControl::StateNormal);
}
}  // namespace

String ChangeAvatarDialogView::simpleAvatarText(const String& gender, long index) {
    return format("{\"gender\":\"%@\",\"index\":%ld}", gender, index);
}

Ref<ChangeAvatarDialogView> ChangeAvatarDialogView::dialog() {
    Ref<ChangeAvatarDialogView> dialog = make<ChangeAvatarDialogView>();
    dialog->init();
    return dialog;
}

void ChangeAvatarDialogView::init() {
    XibDialogView::init();
    GameControllerBase::instance().registerPostGameDataUpdateDelegate("userInfo", Ref<Object>(this));
    refresh();
}

void ChangeAvatarDialogView::gameDataDidUpdate(const String&) { updateCoinsAndFavorPoints(); }

void ChangeAvatarDialogView::dismissed(Object* sender) {
    Ref<ChangeAvatarDialogView> keep(this);
    GameControllerBase::instance().unregisterPostGameDataUpdateDelegate("userInfo", Ref<Object>(this));
    XibDialogView::dismissed(sender);
}

void ChangeAvatarDialogView::refresh() {
    if (avatarDisplayView_) avatarDisplayView_->setupWithAvatar(ProfileAvatar::savedAvatar(), true);
    performSelector(avatarMarketTabView_.get(), "refresh");
    updateCoinsAndFavorPoints();
}

void ChangeAvatarDialogView::updateCoinsAndFavorPoints() {
    const Ref<UserInfoBase> player = GameContextBase::instance().userInfo();
    if (!player) return;
    if (coinsAddButton_) coinsAddButton_->setTitle(StringFormats::stringWithAmount(player->cash()), UIControl::StateNormal);
    if (favorAddButton_) favorAddButton_->setTitle(StringFormats::stringWithAmount(player->favorAmount()), UIControl::StateNormal);
}

void ChangeAvatarDialogView::closeButtonTapped(Object*) {
    if (avatarDisplayView_ && avatarDisplayView_->avatar()) avatarDisplayView_->avatar()->updateUserInfoAvatar();
    playTapSound();
    dismissed(nullptr);
    // On a phone the board under the dialog is drawn again.
    if (ViewUtil::isTablet()) return;
    MasterViewControllerBase* root = MasterViewControllerBase::existingInstance();
    ViewControllerBase* page = root ? root->currentViewController() : nullptr;
    if (page && page->isKindOfClassNamed("GameViewController")) performSelector(page, "startDrawing");
}

void ChangeAvatarDialogView::showConfirmPurchaseView(Object* sender) {
    const Ref<ProfileAvatar> avatar = avatarDisplayView_ ? avatarDisplayView_->avatar() : Ref<ProfileAvatar>();
    if (confirmPurchaseView_ && confirmPurchaseView_->isHidden()) {
        const Ref<Array> unpurchased = avatar ? avatar->unpurchasedItems() : Array::array();
        if (unpurchased->count() == 0) {
            closeButtonTapped(sender);
            return;
        }
        confirmPurchaseView_->setHidden(false);
        if (coinGemView_) coinGemView_->setHidden(true);
        if (coinOnlyView_) coinOnlyView_->setHidden(true);
        int64_t coins = 0, gems = 0;
        for (const Value& entry : *unpurchased)
            if (const auto* item = entry.ptr<ItemBase>()) {
                coins += item->cost();
                gems += item->favorCost();
            }
        if (coins >= 1 && gems >= 1) {
            if (coinGemView_) coinGemView_->setHidden(false);
            if (gemCostLabel_) gemCostLabel_->setText(StringFormats::stringWithAmount(gems));
            if (coinGemCostLabel_) coinGemCostLabel_->setText(StringFormats::stringWithAmount(coins));
        } else if (gems >= 1 || coins >= 1) {
            if (coinOnlyView_) coinOnlyView_->setHidden(false);
            if (coinImageView_) coinImageView_->setImage(UIImage::nonCachedImageNamed(gems >= 1 ? "factory_item_gems.png" : "factory_item_coins.png"));
            if (coinCostLabel_) coinCostLabel_->setText(StringFormats::stringWithAmount(gems >= 1 ? gems : coins));
        }
        if (avatarDisplayView_) {
            avatarDisplayView_->setInteractiveDisplay(false);
            avatarDisplayView_->refresh();
        }
    } else if (confirmPurchaseView_) {
        confirmPurchaseView_->setHidden(true);
        if (avatarDisplayView_) {
            avatarDisplayView_->setInteractiveDisplay(true);
            avatarDisplayView_->refresh();
        }
    }
    playTapSound();
}

void ChangeAvatarDialogView::goToCashStore() { performSelector(gameScreen().get(), "goToCashStore"); }

void ChangeAvatarDialogView::goToFPStore() { performSelector(gameScreen().get(), "goToFPStore"); }

void ChangeAvatarDialogView::chooseAvatar(const String& text) {
    Ref<ChangeAvatarDialogView> keep(this);
    dismissed(nullptr);
    playTapSound();
    performSelector(gameScreen().get(), "setUserAvatar:", {Value(text)});
}

void ChangeAvatarDialogView::boyAvatarButtonTapped() { chooseAvatar("{\"gender\":\"male\"}"); }

void ChangeAvatarDialogView::girlAvatarButtonTapped() { chooseAvatar("{\"gender\":\"female\"}"); }

void ChangeAvatarDialogView::avatarButtonTapped(Object* sender) {
    if (avatarSex_.isEmpty()) avatarSex_ = "male";
    const auto* button = dynamic_cast<UIView*>(sender);
    chooseAvatar(simpleAvatarText(avatarSex_, button ? button->tag() : 0));
}

void ChangeAvatarDialogView::avatarSexTabTapped(Object* sender) {
    const auto* button = dynamic_cast<UIView*>(sender);
    if (!button) return;
    if (button->tag() == 0) loadAvatarSet("male");
    else if (button->tag() == 1) loadAvatarSet("female");
}

void ChangeAvatarDialogView::loadAvatarSet(const String& gender) {
    const String chosen = gender.isEmpty() ? String("male") : gender;
    avatarSex_ = chosen;
    if (chosen != "male" && chosen != "female") return;
    const bool male = chosen == "male";
    if (boyAvatarsTab_) boyAvatarsTab_->setSelected(male);
    if (girlAvatarsTab_) girlAvatarsTab_->setSelected(!male);
    UIButton* const pictures[] = {avatar1Button_.get(), avatar2Button_.get(), avatar3Button_.get()};
    for (int i = 0; i < 3; ++i) setPicture(pictures[i], format("avatar_%@_%d.png", chosen, i + 1));
}
