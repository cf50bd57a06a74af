#pragma once
// The tiles of the market's grid: one item each, filled from its definition by
// `setupWithObject:`; a tap checks the price and hands the item to the market screen by
// what it rewards. Any element may be missing from a tile's interface file; a missing one
// is simply not updated. Tiles are reused: each set-up shows or hides every element it
// drives. Main thread only.

#include <cstdint>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class ItemBase;
class MarketViewControllerBase;

#define MARKET_ITEM_VIEW_BASE_FIELDS(F)                                        \
    F(Ref<UIButton>, itemButton, setItemButton)                                \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)                           \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)                       \
    F(Ref<UIView>, costView, setCostView)                                      \
    F(Ref<UILabel>, costLabel, setCostLabel)                                   \
    F(Ref<UIImageView>, costImageView, setCostImageView)                       \
    F(Ref<UIView>, lockedView, setLockedView)                                  \
    F(Ref<UILabel>, lockedLabel, setLockedLabel)                               \
    F(Ref<UILabel>, harvestTime, setHarvestTime)                               \
    F(Ref<UILabel>, harvestTimeLabel, setHarvestTimeLabel)                     \
    F(Ref<UIImageView>, harvestTimeClock, setHarvestTimeClock)                 \
    F(Ref<UILabel>, experienceLabel, setExperienceLabel)                       \
    F(Ref<UIImageView>, experienceImage, setExperienceImage)                   \
    F(Ref<UILabel>, incomeLabel, setIncomeLabel)                               \
    F(Ref<UIImageView>, incomeImage, setIncomeImage)                           \
    F(Ref<UILabel>, extraInfoLabel, setExtraInfoLabel)                         \
    F(Ref<UILabel>, populationLabel, setPopulationLabel)                       \
    F(Ref<UIImageView>, populationImageView, setPopulationImageView)           \
    F(Ref<UILabel>, happinessLabel, setHappinessLabel)                         \
    F(Ref<UIImageView>, happinessImageView, setHappinessImageView)             \
    F(Ref<UIImageView>, factoryIconImage, setFactoryIconImage)                 \
    F(Ref<UIButton>, constructableInfoButton, setConstructableInfoButton)      \
    F(Ref<UIImageView>, newImageView, setNewImageView)                         \
    F(Ref<UIView>, newImageContainer, setNewImageContainer)                    \
    F(Ref<UIView>, limitedTimeOverlayContainer, setLimitedTimeOverlayContainer) \
    F(Ref<UIImageView>, limitedTimeOverlay, setLimitedTimeOverlay)             \
    F(Ref<UILabel>, timeLeftLabel, setTimeLeftLabel)                           \
    F(Ref<UIView>, saleImageContainer, setSaleImageContainer)                  \
    F(Ref<UIImageView>, saleImageView, setSaleImageView)                       \
    F(Ref<UILabel>, preSaleLabel, setPreSaleLabel)                             \
    F(Ref<UIImageView>, saleStrikethroughImageView, setSaleStrikethroughImageView) \
    F(Ref<UIView>, messageOverlayView, setMessageOverlayView)                  \
    F(Ref<UILabel>, messageOverlayLabel, setMessageOverlayLabel)

class MarketItemViewBase : public XibView {
    DECLARE_MODEL(MarketItemViewBase, XibView, MARKET_ITEM_VIEW_BASE_FIELDS)
public:
    MarketItemViewBase() = default;

    virtual void setupWithObject(ItemBase* item);
    ItemBase* item() const { return item_.get(); }
    void setItem(ItemBase* item);
    int32_t itemId() const;
    bool allowIPadScaling() const override { return false; }

    // The screen the tile was made for; the tap asks it when CallCenter has no market.
    MarketViewControllerBase* market() const { return market_.lock().get(); }
    void setMarket(MarketViewControllerBase* market) { market_ = WeakRef<MarketViewControllerBase>(market); }

    virtual bool canBeOnSale() const { return true; }
    virtual String getDefaultBackgroundName() const { return "thumbnail_backgr.png"; }
    virtual void updateExperienceInfo();
    virtual void updateIncomeInfo();
    virtual void updateGroupInfo();
    void horizontallyCenterCostView();
    // The spending checks; a failing one records it and shows its dialog.
    virtual bool canAffordItem();
    virtual void itemButtonPressed();
    virtual void constructableInfoButtonPressed();
    // The buttons as the tutorial allows.
    virtual void adaptButtonEnabledState();
    void setCostLabelColor(UIColor* colour);

protected:
    // The experience line's text for the total; the game's tiles use a plain English one.
    virtual String experienceText(int64_t total) const;
    virtual String groupText(int32_t neighbours) const;
    virtual String constructableInfoKey() const { return "S_CONSTRUCTABLE_INFO_MESSAGE"; }
    // Hands a tapped, affordable item to the market screen by what it rewards.
    void sendToMarket();

private:
    void setupGrowingRow(const ItemBase& item);
    void setupPopulationRow(const ItemBase& item);
    void setupSale(const ItemBase& item);
    Ref<ItemBase> item_;
    WeakRef<MarketViewControllerBase> market_;
};

#define FACTORY_ITEM_VIEW_FIELDS(F)                       \
    F(Ref<UIView>, cardFront, setCardFront)               \
    F(Ref<UIView>, cardBack, setCardBack)                 \
    F(Ref<UIButton>, frontInfoButton, setFrontInfoButton) \
    F(Ref<UIButton>, backInfoButton, setBackInfoButton)   \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)      \
    F(Ref<UILabel>, energyLabel, setEnergyLabel)          \
    F(Ref<UIImageView>, energyIcon, setEnergyIcon)

// The production screen's tile: a product of a factory, a card with a front and a back.
class FactoryItemView : public MarketItemViewBase {
    DECLARE_MODEL(FactoryItemView, MarketItemViewBase, FACTORY_ITEM_VIEW_FIELDS)
public:
    FactoryItemView() = default;
    // Bigger info buttons and the back card at the origin.
    void init() override;
    void setupWithObject(ItemBase* item) override;
    bool canBeOnSale() const override { return false; }
    void flipToBack();
    void flipToFront();
};

#define MARKET_ITEM_VIEW_ANIMATED_FIELDS(F)                \
    F(Ref<UIImageView>, sparkle1View, setSparkle1View)     \
    F(Ref<UIImageView>, sparkle2View, setSparkle2View)     \
    F(Ref<UIImageView>, sparkle3View, setSparkle3View)

// An item with animation timings: sparkles in the first three of every sixteen frames and
// a background that changes every two.
class MarketItemViewAnimated : public MarketItemViewBase {
    DECLARE_MODEL(MarketItemViewAnimated, MarketItemViewBase, MARKET_ITEM_VIEW_ANIMATED_FIELDS)
public:
    MarketItemViewAnimated() = default;
    ~MarketItemViewAnimated() override;
    void setupWithObject(ItemBase* item) override;
    void initTimer();
    void clearTimer();
    void animation(Object* timer);
    uint32_t showingFrameId() const { return showingFrameId_; }
    bool timerRunning() const { return timer_ && timer_->isValid(); }

private:
    uint32_t showingFrameId_ = 0;
    Ref<Timer> timer_;
};

#define CRATE_ITEM_VIEW_FIELDS(F) F(Ref<UIButton>, infoButton, setInfoButton)

// A crate: the tile adds a button for what the crate may hold.
class CrateItemView : public MarketItemViewBase {
    DECLARE_MODEL(CrateItemView, MarketItemViewBase, CRATE_ITEM_VIEW_FIELDS)
public:
    CrateItemView() = default;
    void setupWithObject(ItemBase* item) override;
    void showCrateInfo();
};

#define MARKET_LOCKED_ITEM_VIEW_FIELDS(F)                           \
    F(Ref<UILabel>, unlockedLevelLabel, setUnlockedLevelLabel)      \
    F(Ref<UIView>, unlockView, setUnlockView)                       \
    F(Ref<UILabel>, unlockCost, setUnlockCost)                      \
    F(Ref<UIView>, maturityView, setMaturityView)                   \
    F(Ref<UILabel>, maturityValueLabel, setMaturityValueLabel)      \
    F(Ref<UILabel>, maturityPeriodLabel, setMaturityPeriodLabel)

// An item not unlocked yet: the level (or quest) that unlocks it, and its early-unlock
// price when it has one. It shares the grid's cache with the other tiles.
class MarketLockedItemView : public MarketItemViewBase {
    DECLARE_MODEL(MarketLockedItemView, MarketItemViewBase, MARKET_LOCKED_ITEM_VIEW_FIELDS)
public:
    MarketLockedItemView() = default;
    void setupWithObject(ItemBase* item) override { setupWithItem(item, false); }
    virtual void setupWithItem(ItemBase* item, bool isGift);
    void itemButtonPressed() override;
    void adaptButtonEnabledState() override {}

protected:
    // The early-unlock rows; the price comes from the tile's class.
    void setupEarlyUnlock(const ItemBase& item, const String& currencyIcon, int64_t price, bool cachedIcon);
};

// An offer of another application: a tap opens its store page.
class MarketOfferItemView : public MarketItemViewBase {
    DECLARE_CLASS(MarketOfferItemView, MarketItemViewBase)
public:
    MarketOfferItemView() = default;
    void setupWithObject(ItemBase* item) override;
    void itemButtonPressed() override;
    bool allowIPadScaling() const override { return XibView::allowIPadScaling(); }
    void adaptButtonEnabledState() override {}
};
