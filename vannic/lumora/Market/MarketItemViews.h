#pragma once
// The game's market tiles: creatures and buildings with their trait icons, the count
// against the player's limit and a back face with the description; creatures with what
// they earn and a tap that buys them into a roost; the locked tile that also stands for
// a reached limit. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UITextView.h"
#include "vannic/framework/Market/MarketItemViewBase.h"


#define CREATURE_MARKET_ITEM_VIEW_FIELDS(F)                                 \
    F(Ref<Q7ImageView>, traitIcon1, setTraitIcon1)                          \
    F(Ref<Q7ImageView>, traitIcon2, setTraitIcon2)                          \
    F(Ref<Q7ImageView>, traitIcon3, setTraitIcon3)                          \
    F(Ref<Q7ImageView>, traitIcon4, setTraitIcon4)                          \
    F(Ref<UILabel>, quantityInfoLabel, setQuantityInfoLabel)                \
    F(Ref<UILabel>, quantityOverAllowedLabel, setQuantityOverAllowedLabel)  \
    F(Ref<UIView>, frontView, setFrontView)                                 \
    F(Ref<UIView>, backView, setBackView)                                   \
    F(Ref<UIButton>, goToBackViewButton, setGoToBackViewButton)             \
    F(Ref<UIButton>, goToFrontViewButton, setGoToFrontViewButton)           \
    F(Ref<UITextView>, infoText, setInfoText)                               \
    F(Ref<UIScrollView>, backPageScrollView, setBackPageScrollView)

class CreatureMarketItemView : public MarketItemViewBase {
    DECLARE_MODEL(CreatureMarketItemView, MarketItemViewBase, CREATURE_MARKET_ITEM_VIEW_FIELDS)
public:
    CreatureMarketItemView() = default;
    // The genre's tiles share the game tile's interface file.
    String nibName() const override { return "MarketItemView"; }
    void setupWithObject(ItemBase* item) override;
    String getDefaultBackgroundName() const override { return "thumbnail_backgr_animal.png"; }
    void updateIncomeInfo() override;
    // The game's prices, which may grow with the count owned.
    bool canAffordItem() override;
    void itemButtonPressed() override;
    void goToBackView();
    void goToFrontView();
    // The back face's text: a habitat's capacities, then the item's own description.
    static String backPageText(const ItemBase& item);

protected:
    String experienceText(int64_t total) const override;
    String groupText(int32_t neighbours) const override;
};

class MarketItemView : public CreatureMarketItemView {
    DECLARE_CLASS(MarketItemView, CreatureMarketItemView)
public:
    MarketItemView() = default;
};

#define CREATURE_CITIZEN_MARKET_ITEM_VIEW_FIELDS(F)                  \
    F(Ref<UILabel>, earnLabel, setEarnLabel)                         \
    F(Ref<UILabel>, RarityLabel, setRarityLabel)                     \
    F(Ref<UIView>, notEnoughAnimalsView, setNotEnoughAnimalsView)    \
    F(Ref<UIImageView>, coinsImageView, setCoinsImageView)           \
    F(Ref<UIImageView>, crossbreedableImageView, setCrossbreedableImageView)

// A creature for sale: what it earns an hour and its rarity; bought straight into a roost.
class CreatureCitizenMarketItemView : public MarketItemView {
    DECLARE_MODEL(CreatureCitizenMarketItemView, MarketItemView, CREATURE_CITIZEN_MARKET_ITEM_VIEW_FIELDS)
public:
    CreatureCitizenMarketItemView() = default;
    String nibName() const override { return "CreatureCitizenMarketItemView"; }
    void setupWithObject(ItemBase* item) override;
    void itemButtonPressed() override;
    void adaptButtonEnabledState() override;
    // The earn line: a premium producer's "per hour" text up to its "/", then the period's unit.
    static String earnText(const ItemBase& item);
    static String earnText(const ItemBase& item, const String& gemsPerHourFormat);

protected:
    String constructableInfoKey() const override { return "S_CONSTRUCTABLE_INFO_ANIMAL_MESSAGE"; }
};

#define CREATURE_LOCKED_ITEM_VIEW_FIELDS(F)                              \
    F(Ref<UIImageView>, lockedOverlayImageView, setLockedOverlayImageView) \
    F(Ref<UIImageView>, crossbreedableImageView, setCrossbreedableImageView)

// The game's locked tile: the unlock level, the quest, or the limit already reached.
class CreatureLockedItemView : public MarketLockedItemView {
    DECLARE_MODEL(CreatureLockedItemView, MarketLockedItemView, CREATURE_LOCKED_ITEM_VIEW_FIELDS)
public:
    CreatureLockedItemView() = default;
    void setupWithItem(ItemBase* item, bool isGift) override;
};
