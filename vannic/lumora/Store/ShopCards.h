#pragma once
// The shop's creature card, its locked card, the creature details dialog and the banners
// that may lead the grid (one, two or three pictures of what a pack holds). Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "vannic/framework/Market/ShopItemViews.h"

// A creature's card: its name without the creature word (the card shows its types' icons).
class CitizenShopItemView : public ShopItemView {
    DECLARE_CLASS(CitizenShopItemView, ShopItemView)
public:
    CitizenShopItemView() = default;
    void setupWithItem(const Ref<ItemBase>& item) override;
    void infoButtonTapped(Object* sender) override { showDetails(); }
};

#define SHOP_LOCKED_ITEM_VIEW_FIELDS(F)                       \
    F(Ref<UIView>, lockCenterView, setLockCenterView)         \
    F(Ref<UILabel>, lockReasonLabel, setLockReasonLabel)      \
    F(Ref<UIView>, limitReachedView, setLimitReachedView)     \
    F(Ref<UILabel>, limitReachedLabel, setLimitReachedLabel)  \
    F(Ref<UIView>, lockByExpansionView, setLockByExpansionView)

// An item that cannot be bought yet, and why: a level, a quest, a reached limit or an
// expansion.
class ShopLockedItemView : public ShopItemView {
    DECLARE_MODEL(ShopLockedItemView, ShopItemView, SHOP_LOCKED_ITEM_VIEW_FIELDS)
public:
    ShopLockedItemView() = default;
    void setupWithItem(const Ref<ItemBase>& item) override;
    // The expansion that unlocks the item's locked creature type, in a message dialog.
    void expansionLockPressed(Object* sender);

    // The lock text for the unlock level: the limit-reached text at or below the player's
    // level or at the maximum; "S_LEVEL" with the level below the quest level, else "S_QUEST".
    struct Reason {
        bool limitReached;
        String text;
    };
    static Reason lockReason(int64_t unlockLevel, int64_t playerLevel, bool atMaximum, int64_t lockedByQuestLevel,
                             const char* questKey = "S_QUEST");
    static int64_t unlockLevel(const ItemBase& item, int64_t playerLevel);
};

#define CITIZEN_SHOP_ITEM_INFO_DIALOG_VIEW_FIELDS(F) \
    F(Ref<UILabel>, rarityLabel, setRarityLabel)     \
    F(Ref<UIImageView>, earnImage, setEarnImage)     \
    F(Ref<UILabel>, earnLabel, setEarnLabel)         \
    F(Ref<UILabel>, earnNum, setEarnNum)

// A creature's details: its rarity and what it earns in its period.
class CitizenShopItemInfoDialogView : public ShopItemInfoDialogView {
    DECLARE_MODEL(CitizenShopItemInfoDialogView, ShopItemInfoDialogView, CITIZEN_SHOP_ITEM_INFO_DIALOG_VIEW_FIELDS)
public:
    CitizenShopItemInfoDialogView() = default;
    void setupWithItem(const Ref<ItemBase>& item) override;
    void populateRarityAndCoinsEarned(const ItemBase& item);
};

#define SHOP_BANNER_VIEW_FIELDS(F)                                    \
    F(Ref<Q7ImageView>, itemImageView1, setItemImageView1)            \
    F(Ref<UILabel>, itemNameLabel1, setItemNameLabel1)                \
    F(Ref<UILabel>, titleBannerNameLabel, setTitleBannerNameLabel)    \
    F(Ref<UIView>, timerViewXibContainer, setTimerViewXibContainer)   \
    F(Ref<UILabel>, saleCostLabel, setSaleCostLabel)                  \
    F(Ref<UILabel>, nonPackSaleCostLabel, setNonPackSaleCostLabel)    \
    F(Ref<UIImageView>, saleCostImageView, setSaleCostImageView)      \
    F(Ref<UIView>, costSlashView, setCostSlashView)                   \
    F(Ref<UIView>, discountView, setDiscountView)                     \
    F(Ref<UILabel>, discountLabel, setDiscountLabel)                  \
    F(Ref<UIView>, limitedView, setLimitedView)                       \
    F(Ref<UIView>, newView, setNewView)                               \
    F(Ref<UIImageView>, featuredStampImageView, setFeaturedStampImageView) \
    F(Ref<UIButton>, miniBuyButton, setMiniBuyButton)

// The wide row that leads the grid with a featured item or the starter pack.
class CreatureTimerView;

class ShopBannerView : public ShopItemView {
    DECLARE_MODEL(ShopBannerView, ShopItemView, SHOP_BANNER_VIEW_FIELDS)
public:
    ShopBannerView() = default;
    void setupWithItem(const Ref<ItemBase>& item) override;
    // A pack with a product opens its offer; anything else its details.
    void itemButtonTapped(Object* sender) override;
    // The buy button buys as a card does: a pack through its offer, anything else at once
    // (or its details first when the constants ask for two taps).
    void buyButtonTapped(Object* sender);
    // Below 1 hides the countdown; else a new countdown to that server time fills its holder.
    void setupTimerViewWithEndTime(int64_t endTime);
    const Ref<CreatureTimerView>& timerView() const { return timerView_; }

    // What the slots show, in order: coins, premium currency, the pack's items, then food or
    // the item itself; each a thumbnail file name (or address) and a label.
    struct Slot {
        String image;
        String label;
        int32_t itemId = 0;  // the thumbnail of this item's picture; 0: `image` is a file name
    };
    static std::vector<Slot> contentSlots(const ItemBase& item, size_t slots);
    // The stamp picture ("" when none) and which badge shows: limited over sale over new.
    enum class Stamp { None, Limited, Sale, New };
    static Stamp stampForItem(const ItemBase& item);

protected:
    virtual std::vector<std::pair<Q7ImageView*, UILabel*>> slotViews() { return {{itemImageView1().get(), itemNameLabel1().get()}}; }

private:
    void setupPriceViews(const ItemBase& item);
    void setupFeaturedStampImageView(const ItemBase& item);

    Ref<CreatureTimerView> timerView_;
};

#define TWO_ITEM_SHOP_BANNER_VIEW_FIELDS(F)              \
    F(Ref<Q7ImageView>, itemImageView2, setItemImageView2) \
    F(Ref<UILabel>, itemNameLabel2, setItemNameLabel2)

class TwoItemShopBannerView : public ShopBannerView {
    DECLARE_MODEL(TwoItemShopBannerView, ShopBannerView, TWO_ITEM_SHOP_BANNER_VIEW_FIELDS)
public:
    TwoItemShopBannerView() = default;

protected:
    std::vector<std::pair<Q7ImageView*, UILabel*>> slotViews() override {
        auto views = ShopBannerView::slotViews();
        views.emplace_back(itemImageView2().get(), itemNameLabel2().get());
        return views;
    }
};

#define THREE_ITEM_SHOP_BANNER_VIEW_FIELDS(F)            \
    F(Ref<Q7ImageView>, itemImageView3, setItemImageView3) \
    F(Ref<UILabel>, itemNameLabel3, setItemNameLabel3)

class ThreeItemShopBannerView : public TwoItemShopBannerView {
    DECLARE_MODEL(ThreeItemShopBannerView, TwoItemShopBannerView, THREE_ITEM_SHOP_BANNER_VIEW_FIELDS)
public:
    ThreeItemShopBannerView() = default;

protected:
    std::vector<std::pair<Q7ImageView*, UILabel*>> slotViews() override {
        auto views = TwoItemShopBannerView::slotViews();
        views.emplace_back(itemImageView3().get(), itemNameLabel3().get());
        return views;
    }
};

// The shop page and its views, for the class registry and CallCenter.
void registerShopClasses();
