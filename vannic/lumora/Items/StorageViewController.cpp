#include "vannic/lumora/Items/StorageViewController.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Animation/AnimUtils.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/AppDelegateBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/lumora/Items/StorageScreenSupport.h"
#include "vannic/lumora/Market/MarketViewController.h"

BEGIN_METHODS(StorageViewController)
    METHOD("dismissed", &StorageViewController::dismissed)
    METHOD("unstoreItemFromMarket:", &StorageViewController::unstoreItemFromMarket)
END_METHODS
BEGIN_METHODS(StorageItemView)
    METHOD("setupWithObject:", &StorageItemView::setupWithObject)
    METHOD("itemButtonPressed:", &StorageItemView::itemButtonPressed)
END_METHODS
DEFINE_CLASS(CreatureStorageItemView)
BEGIN_METHODS(CreatureConfirmStorageDialogView)
    METHOD("updateCurrencyAmounts", &CreatureConfirmStorageDialogView::updateCurrencyAmounts)
    METHOD("storageButtonTapped", &CreatureConfirmStorageDialogView::storageButtonTapped)
    METHOD("coinsButtonTapped", &CreatureConfirmStorageDialogView::coinsButtonTapped)
    METHOD("gemsButtonTapped", &CreatureConfirmStorageDialogView::gemsButtonTapped)
END_METHODS

// ---------------------------------------------------------------- screen

StorageViewController::StorageViewController() : StorageViewControllerBase(String("StorageViewController")) {}

bool StorageViewController::isItemVisible(const ItemBase& item) const { return MarketViewController::isListed(item); }

void StorageViewController::refresh() {
    StorageViewControllerBase::refresh();
    if (backButton_) backButton_->setHidden(onBackPageName() == "GameViewController");
}

void StorageViewController::itemSelected(int32_t itemId, bool fromCustomizeDialog) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    if (!item) return;
    if (!item->isAnimal()) {
        StorageViewControllerBase::itemSelected(itemId, fromCustomizeDialog);
        return;
    }
    if (storage_screens::placeEggInRoost(itemId)) storage_screens::jump("GameViewController", storage_screens::kToGameAnimation);
}

void StorageViewController::dismissed() {
    StorageViewControllerBase::dismissed();
    storage_screens::askGameScreen("exitEditMode");
}

void StorageViewController::unstoreItemFromMarket(const Ref<ItemBase>& item) {
    if (!item) return;
    storage_screens::jump("GameViewController", 4);
    storage_screens::askGameScreen("setCurrentItemId:", {Value(item->id())});
    storage_screens::askGameScreen("placeItemInWorldWithGameMode:", {Value(kStorageMode)});
}

// ---------------------------------------------------------------- rows

void StorageItemView::setupWithObject(const Ref<UserItem>& record) {
    item_ = record ? ItemBase::loadById(record->itemId()) : Ref<ItemBase>();
    if (!item_) return;
    if (itemNameLabel_) itemNameLabel_->setText(item_->name());
    if (giftTagLabel_) giftTagLabel_->setText(record->giftName());
    if (giftTagView_) giftTagView_->setHidden(record->giftName().isEmpty());
    if (quantityLabel_) quantityLabel_->setText(format(StringFormats::localizedString("S_BASE_LABEL_QUANTITY").c_str(), record->count()));
    const String thumbnail = ImageUtil::itemThumbnailImageUrlWithFileName(item_->imagePath());
    if (itemImageView_) itemImageView_->setImageUrl(thumbnail);
    else if (itemButton_) itemButton_->setImageUrl(thumbnail, UIControl::StateNormal);
    if (buildImageView_)
        buildImageView_->setHidden(!(item_->isConstructablePart() && !item_->isHealthRefill() && !item_->isEnergyRefill()));
    if (energyLabel_) {
        const bool energy = item_->isEnergyRefill() && item_->energy() != 0;
        energyLabel_->setHidden(!energy);
        if (energy) energyLabel_->setText(format(StringFormats::localizedString("S_BASE_LABEL_PLUS_ENERGY").c_str(), item_->energy()));
    }
    if (GameContextBase::instance().isCurrentBoardArena()) setHidden(!item_->isHealthRefill() && !item_->isEnergyRefill());
    else setHidden(false);
}

void StorageItemView::itemButtonPressed(Object*) {
    Ref<Object> screen = CallCenter::getInstanceOfViewController("StorageViewController");
    if (screen && item_) performSelector(screen.get(), "itemSelected:", {Value(item_->id())});
}

void CreatureStorageItemView::itemButtonPressed(Object* sender) {
    StorageItemView::itemButtonPressed(sender);
    const Ref<ItemBase>& definition = item();
    if (!definition || definition->isAnimal() || !definition->isOnBoardItem()) return;
    ContextMenu::instance().showMenu(String("edit-menu"), CallCenter::currentInstanceOfViewController("GameViewController"),
                                     Ref<Dictionary>());
}

// ---------------------------------------------------------------- confirmation

Ref<CreatureConfirmStorageDialogView> CreatureConfirmStorageDialogView::dialogWithStoredItem(const Ref<ItemBase>& item, int64_t coins,
                                                                                           int64_t gems, bool increaseLabelsEnabled) {
    Ref<CreatureConfirmStorageDialogView> dialog = make<CreatureConfirmStorageDialogView>();
    dialog->initWithStoredItem(item, coins, gems, increaseLabelsEnabled);
    return dialog;
}

CreatureConfirmStorageDialogView::~CreatureConfirmStorageDialogView() { stopTimer(); }

String CreatureConfirmStorageDialogView::increaseText(int64_t increment) {
    return increment < 0 ? format("%lld", static_cast<long long>(increment)) : format("+%lld", static_cast<long long>(increment));
}

void CreatureConfirmStorageDialogView::initWithStoredItem(const Ref<ItemBase>& item, int64_t coins, int64_t gems,
                                                          bool increaseLabelsEnabled) {
    init();
    if (item) {
        if (storedItemImageView_) storedItemImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(item->imagePath()));
        if (storedItemNameLabel_) storedItemNameLabel_->setText(item->name());
    }
    if (coinsIncreaseLabel_) {
        coinsIncreaseLabel_->setHidden(!increaseLabelsEnabled);
        if (increaseLabelsEnabled) coinsIncreaseLabel_->setText(increaseText(coins));
    }
    if (gemsIncreaseLabel_) {
        gemsIncreaseLabel_->setHidden(!increaseLabelsEnabled);
        if (increaseLabelsEnabled) gemsIncreaseLabel_->setText(increaseText(gems));
    }
    const UserInfoBase* player = GameContextBase::instance().userInfo().get();
    targetCoinAmount_ = player ? player->cash() : 0;
    targetGemAmount_ = player ? player->favorAmount() : 0;
    currentCoinAmount_ = targetCoinAmount_ - coins;
    currentGemAmount_ = targetGemAmount_ - gems;
    // The timer holds the dialog weakly: the dialog's end stops it.
    WeakRef<CreatureConfirmStorageDialogView> weak(this);
    updateCurrencyAmountsTimer_ = RunLoop::main().scheduleTimer(kTickSeconds, kTickSeconds, [weak] {
        if (Ref<CreatureConfirmStorageDialogView> dialog = weak.lock()) dialog->updateCurrencyAmounts();
    });
    if (AppDelegateBase::isHighEndDevice()) {
        AnimUtils::glow(coinsIncreaseLabel_.get());
        AnimUtils::glow(gemsIncreaseLabel_.get());
        if (UIImageView* arrow = arrowImageView_.get()) {
            Point centre = arrow->center();
            const Point start = centre;
            centre.x -= kArrowSwing;
            arrow->setCenter(centre);
            UIView::animateWithDuration(kArrowSeconds, 0,
                                        UIView::AnimationOptionRepeat | UIView::AnimationOptionAutoreverse |
                                            UIView::AnimationOptionAllowUserInteraction,
                                        [arrow, start] { arrow->setCenter(Point{start.x + kArrowSwing, start.y}); }, nullptr);
        }
    }
}

void CreatureConfirmStorageDialogView::updateCurrencyAmounts() {
    auto step = [](int64_t& current, int64_t target) { current += current < target ? 1 : (current > target ? -1 : 0); };
    step(currentCoinAmount_, targetCoinAmount_);
    step(currentGemAmount_, targetGemAmount_);
    if (coinsButton_) coinsButton_->setTitle(StringFormats::stringWithAmount(currentCoinAmount_), UIControl::StateNormal);
    if (gemsButton_) gemsButton_->setTitle(StringFormats::stringWithAmount(currentGemAmount_), UIControl::StateNormal);
    if (currentCoinAmount_ == targetCoinAmount_ && currentGemAmount_ == targetGemAmount_) stopTimer();
}

void CreatureConfirmStorageDialogView::stopTimer() {
    if (updateCurrencyAmountsTimer_) updateCurrencyAmountsTimer_->invalidate();
    updateCurrencyAmountsTimer_ = nullptr;
}

void CreatureConfirmStorageDialogView::dismissDialogView() {
    stopTimer();
    XibDialogView::dismissDialogView();
}

void CreatureConfirmStorageDialogView::storageButtonTapped() {
    dismissed(nullptr);
    storage_screens::jump("StashViewController", 5);
}

void CreatureConfirmStorageDialogView::coinsButtonTapped() {
    dismissed(nullptr);
    storage_screens::askGameScreen("goToCashStore");
}

void CreatureConfirmStorageDialogView::gemsButtonTapped() {
    dismissed(nullptr);
    storage_screens::askGameScreen("goToFPStore");
}
