#pragma once
// The offer of a value pack, an item sold as one real-money product that grants coins,
// premium currency, food and items at once: up to three contents in slots with pictures and
// quantities, the price with the crossed-out regular one and the discount, a countdown
// while the offer runs, a sale tag that spins on fast devices, and a tab of the items that
// find no slot (or, without such items, of the pack's loot). Its main button closes it and
// buys the pack through the purchase manager. Main thread only.

#include <cstdint>
#include <utility>
#include <vector>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/TimerView.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define VALUE_PACK_SLOT_FIELDS(F, N)                                   \
    F(Ref<UIView>, item##N##View, setItem##N##View)                    \
    F(Ref<Q7ImageView>, item##N##Image, setItem##N##Image)             \
    F(Ref<UILabel>, item##N##NameLabel, setItem##N##NameLabel)         \
    F(Ref<Q7Label>, item##N##QuantityLabel, setItem##N##QuantityLabel)

#define VALUE_PACK_DIALOG_VIEW_FIELDS(F)                                          \
    F(int32_t, packId, setPackId)                                                 \
    F(int32_t, endTime, setEndTime)                                               \
    VALUE_PACK_SLOT_FIELDS(F, 1)                                                  \
    VALUE_PACK_SLOT_FIELDS(F, 2)                                                  \
    VALUE_PACK_SLOT_FIELDS(F, 3)                                                  \
    F(Ref<UIView>, plus1View, setPlus1View)                                       \
    F(Ref<UIView>, plus2View, setPlus2View)                                       \
    F(Ref<UIView>, plusSignsView, setPlusSignsView)                               \
    F(Ref<UIView>, threeItemsView, setThreeItemsView)                             \
    F(Ref<UILabel>, salePriceLabel, setSalePriceLabel)                            \
    F(Ref<UILabel>, originalPriceLabel, setOriginalPriceLabel)                    \
    F(Ref<UIView>, priceSlash, setPriceSlash)                                     \
    F(Ref<UIView>, discountContainerView, setDiscountContainerView)               \
    F(Ref<UIView>, percentOffView, setPercentOffView)                             \
    F(Ref<UILabel>, salePercentLabel, setSalePercentLabel)                        \
    F(Ref<UIView>, pricingContainerView, setPricingContainerView)                 \
    F(Ref<UILabel>, subtitleLabel, setSubtitleLabel)                              \
    F(Ref<UILabel>, timerLabel, setTimerLabel)                                    \
    F(Ref<TimerView>, timerView, setTimerView)                                    \
    F(Ref<UIView>, saleTagImage, setSaleTagImage)                                 \
    F(Ref<UIButton>, mysteryBoxInfoButton, setMysteryBoxInfoButton)               \
    F(Ref<UIView>, mysteryBoxInfoView, setMysteryBoxInfoView)                     \
    F(Ref<UIView>, mysteryBoxContentsContainer, setMysteryBoxContentsContainer)   \
    F(Ref<UILabel>, mysteryBoxLabel, setMysteryBoxLabel)                          \
    F(Ref<UIImageView>, mysteryBoxBackgroundViewLarge, setMysteryBoxBackgroundViewLarge) \
    F(Ref<UIImageView>, mysteryBoxBackgroundViewSmall, setMysteryBoxBackgroundViewSmall) \
    F(bool, mysteryInfoBoxVisible, setMysteryInfoBoxVisible)

class ValuePackDialogView : public XibDialogView {
    DECLARE_MODEL(ValuePackDialogView, XibDialogView, VALUE_PACK_DIALOG_VIEW_FIELDS)
public:
    // Item id text -> quantity, in the order the entries were added.
    using ExtraItems = std::vector<std::pair<int32_t, int64_t>>;

    ~ValuePackDialogView() override;
    static Ref<ValuePackDialogView> viewWithItem(const Ref<ItemBase>& item);
    static Ref<ValuePackDialogView> viewWithItemWithTime(const Ref<ItemBase>& item, int32_t endTime);
    void initWithItem(const Ref<ItemBase>& item);
    void setupWithItem(const ItemBase& item);
    void populateExtraItemTab(const ExtraItems& extras);

    void setupWithEndTime(int32_t endTime);
    void updateTimer(Object* timer = nullptr);
    static String getTimeInStringFormat(int64_t seconds);
    const Ref<Timer>& timer() const { return timer_; }

    void setupHighEnd();
    void spin(UIView* view);
    void mainButtonClicked(Object* sender = nullptr);
    void toggleMysteryBoxTab();
    void reset();
    void dismissedWithInfo(const Value& info, Object* sender) override;

    // The extras the pack's loot tables name, each item once at its largest quantity.
    static ExtraItems lootExtras(const Array* lootIds);
    // How many slots show: the filled ones, or further when "imageViews" names a later one.
    size_t shownSlots() const { return shownSlots_; }

private:
    struct SlotViews {
        UIView* view;
        Q7ImageView* image;
        UILabel* name;
        Q7Label* quantity;
    };
    SlotViews slot(size_t index) const;
    void fillSlot(size_t index, const ItemBase* definition, int64_t quantity, bool groupedAmount);
    void applyImageViews(const Dictionary* imageViews);

    Ref<Timer> timer_;
    size_t shownSlots_ = 0;
};
