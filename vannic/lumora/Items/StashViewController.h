#pragma once
// The stash: the player's stored items in category tabs (the game constants'
// "storageCategories" of the board version), one card per record. A card takes its item
// out for placing, puts a stored egg into a roost, or opens the item's details; the
// category 22 tabs lead to the fire crucible and the silo. Reached through CallCenter as
// "StashViewController". Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/UserItem.h"
#include "vannic/framework/Market/ShopItemViews.h"
#include "vannic/framework/Market/ShopViewControllerBase.h"
#include "vannic/lumora/Items/StorageLists.h"

class StashViewController : public ShopViewControllerBase {
    DECLARE_CLASS(StashViewController, ShopViewControllerBase)
public:
    static constexpr uint32_t kLinkAnimation = 4;
    static constexpr double kAllItemsFontScale = 1.75;

    StashViewController();

    void willJumpOutOfPage() override;
    // The coin store's back button returns here rather than to the shop.
    void goToCashStore() override;
    void onQ7ScalingViewLayoutComplete() { refresh(); }

    // ---- tabs ----
    void reloadCategories() override;
    Ref<UIButton> buttonAtIndex(int32_t position, int32_t category, int32_t subcategory);
    // The tab's picture name: the category's own, or the all-items tab's; with the board's
    // prefix for a category of the constants' "shopCategoryAlternateViews".
    static String tabImageName(int32_t category, int32_t subcategory);
    void categorySelected(Object* sender) override;
    void selectTabAtPosition(int32_t position);
    void updateCategoryButtons() override;
    bool shouldShowSubcategories() const override { return false; }

    // ---- list ----
    void reloadItemViewsForCategory() override;
    bool isItemVisible(const ItemBase& item) const override;
    String classForItem(const Value&) const override { return String("StashItemView"); }
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

    // What the board and the player are now, for the visibility rule.
    static storage_lists::StashView currentView();
    static const Dictionary* storageCategories();

protected:
    String defaultCardClassName() const override { return String("StashItemView"); }
};

#define STASH_ITEM_VIEW_FIELDS(F)                                   \
    F(Ref<UIView>, lockedByExpansionView, setLockedByExpansionView) \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)                \
    F(Ref<UIView>, limitReachedOverlay, setLimitReachedOverlay)     \
    F(Ref<UIView>, limitReachedView, setLimitReachedView)           \
    F(Ref<UILabel>, limitReachedLabel, setLimitReachedLabel)

// One stored record on the stash.
class StashItemView : public ShopItemView {
    DECLARE_MODEL(StashItemView, ShopItemView, STASH_ITEM_VIEW_FIELDS)
public:
    StashItemView() = default;
    void setupWithUserItem(const Ref<UserItem>& record);
    void setupLockedView(const ItemBase& item);
    // The card's picture of the current board.
    void setupBackground() override;
    void itemButtonTapped(Object* sender) override;
    void infoButtonTapped(Object* sender) override;
    const Ref<UserItem>& userItem() const { return userItem_; }

private:
    Ref<UserItem> userItem_;
};

// What decides a stored item's main button on its details dialog.
struct StashItemFacts {
    int32_t itemId = 0;
    bool iceAgeDragon = false;
    bool boardVersion1 = false;
    bool animal = false;
    int32_t storageType = 0;
    bool collectionQuestPart = false;
    bool collectionQuestsEnabled = false;
    bool constructablePart = false;
    bool craftable = false;
    bool decoration = false;
    bool habitat = false;
    bool building = false;

    static StashItemFacts forItem(const ItemBase& item);
};

#define STASH_ITEM_INFO_DIALOG_VIEW_FIELDS(F) F(Ref<UIButton>, mainButton, setMainButton)

// The details of a stored item, with the main button that takes it toward its use.
class StashItemInfoDialogView : public ShopItemInfoDialogView {
    DECLARE_MODEL(StashItemInfoDialogView, ShopItemInfoDialogView, STASH_ITEM_INFO_DIALOG_VIEW_FIELDS)
public:
    struct MainButton {
        String titleKey;  // localised; empty: no title
        bool hidden = false;
    };

    StashItemInfoDialogView() = default;
    void initWithItemView(const Ref<ShopItemView>& itemView) override;
    void mainButtonPressed(Object* sender);

    // The tables behind the main button, for an item without a "fromStorageAction..." text.
    static MainButton mainButtonTitle(const StashItemFacts& facts);
    static String mainActionText(const StashItemFacts& facts);
    // The item's own texts win when present and not empty.
    static String fromStorageText(const ItemBase& item, const char* key);
};
