#pragma once
// The game's storage screen: the stored records, three to a row on one row per page; a
// stored egg goes into a roost, anything else to the board. Its row views, and the dialog
// that confirms an item went into storage and counts the coins and gems up to their new
// balance. Reached through CallCenter as "StorageViewController". Main thread only.

#include <cstdint>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Market/StorageViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define STORAGE_VIEW_CONTROLLER_FIELDS(F) F(Ref<UIButton>, backButton, setBackButton)

class StorageViewController : public StorageViewControllerBase {
    DECLARE_MODEL(StorageViewController, StorageViewControllerBase, STORAGE_VIEW_CONTROLLER_FIELDS)
public:
    StorageViewController();

    int32_t rowsPerPage() const override { return 1; }
    double spacePerIndex() const override { return 10; }
    double leftMargin() const override { return 31; }
    String getDefaultItemViewClass() const override { return "CreatureStorageItemView"; }

    void refresh() override;
    // The game market's rule.
    bool isItemVisible(const ItemBase& item) const override;
    // A stored egg goes to a roost; anything else as the base picks it.
    void itemSelected(int32_t itemId, bool fromCustomizeDialog) override;
    void backPressed() override { dismissed(); }
    void dismissed();
    void unstoreItemFromMarket(const Ref<ItemBase>& item);
};

#define STORAGE_ITEM_VIEW_FIELDS(F)                           \
    F(Ref<Q7Button>, itemButton, setItemButton)               \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)      \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)          \
    F(Ref<UIView>, giftTagView, setGiftTagView)               \
    F(Ref<UILabel>, giftTagLabel, setGiftTagLabel)            \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)          \
    F(Ref<UIImageView>, buildImageView, setBuildImageView)    \
    F(Ref<UILabel>, energyLabel, setEnergyLabel)

// One stored record of the storage screen.
class StorageItemView : public XibView {
    DECLARE_MODEL(StorageItemView, XibView, STORAGE_ITEM_VIEW_FIELDS)
public:
    StorageItemView() = default;
    bool allowIPadScaling() const override { return false; }
    void setupWithObject(const Ref<UserItem>& record);
    virtual void itemButtonPressed(Object* sender);
    const Ref<ItemBase>& item() const { return item_; }

private:
    Ref<ItemBase> item_;
};

// The row the game uses: an item placed on the board also opens the edit menu.
class CreatureStorageItemView : public StorageItemView {
    DECLARE_CLASS(CreatureStorageItemView, StorageItemView)
public:
    CreatureStorageItemView() = default;
    String nibName() const override { return String("StorageItemView"); }
    void itemButtonPressed(Object* sender) override;
};

#define CREATURE_CONFIRM_STORAGE_DIALOG_VIEW_FIELDS(F)                  \
    F(Ref<Q7ImageView>, storedItemImageView, setStoredItemImageView)    \
    F(Ref<UILabel>, storedItemNameLabel, setStoredItemNameLabel)        \
    F(Ref<UIImageView>, arrowImageView, setArrowImageView)              \
    F(Ref<UIButton>, coinsButton, setCoinsButton)                       \
    F(Ref<UIButton>, gemsButton, setGemsButton)                         \
    F(Ref<UILabel>, coinsIncreaseLabel, setCoinsIncreaseLabel)          \
    F(Ref<UILabel>, gemsIncreaseLabel, setGemsIncreaseLabel)

class CreatureConfirmStorageDialogView : public XibDialogView {
    DECLARE_MODEL(CreatureConfirmStorageDialogView, XibDialogView, CREATURE_CONFIRM_STORAGE_DIALOG_VIEW_FIELDS)
public:
    static constexpr double kTickSeconds = 0.005;
    static constexpr double kArrowSwing = 20;
    static constexpr double kArrowSeconds = 0.75;

    static Ref<CreatureConfirmStorageDialogView> dialogWithStoredItem(const Ref<ItemBase>& item, int64_t coins, int64_t gems,
                                                                      bool increaseLabelsEnabled = false);
    CreatureConfirmStorageDialogView() = default;
    ~CreatureConfirmStorageDialogView() override;
    void initWithStoredItem(const Ref<ItemBase>& item, int64_t coins, int64_t gems, bool increaseLabelsEnabled);

    // One step of each amount toward its target; the timer ends once both are there.
    void updateCurrencyAmounts();
    void storageButtonTapped();
    void coinsButtonTapped();
    void gemsButtonTapped();
    void dismissDialogView() override;

    // "+3", or "-2" with its own sign.
    static String increaseText(int64_t increment);

    int64_t targetCoinAmount() const { return targetCoinAmount_; }
    int64_t targetGemAmount() const { return targetGemAmount_; }
    int64_t currentCoinAmount() const { return currentCoinAmount_; }
    int64_t currentGemAmount() const { return currentGemAmount_; }
    const Ref<Timer>& updateCurrencyAmountsTimer() const { return updateCurrencyAmountsTimer_; }

private:
    void stopTimer();
    int64_t targetCoinAmount_ = 0, targetGemAmount_ = 0, currentCoinAmount_ = 0, currentGemAmount_ = 0;
    Ref<Timer> updateCurrencyAmountsTimer_;
};
