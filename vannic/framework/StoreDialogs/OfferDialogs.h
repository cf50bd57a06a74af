#pragma once
// The dialogs around buying in the market: the energy refill, what a crate may hold and
// what an opened one gave (with its rarity badge), and what a pack holds and what a bought
// one gave. Every buy button takes its dialog off the screen first; the purchase's answer
// brings the next dialog. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class ItemBase;

#define INSUFFICIENT_ENERGY_DIALOG_VIEW_FIELDS(F)                          \
    F(Ref<UIView>, singleButtonView, setSingleButtonView)                  \
    F(Ref<UILabel>, costLabelInSingleButtonView, setCostLabelInSingleButtonView) \
    F(Ref<UIView>, twoButtonView, setTwoButtonView)                        \
    F(Ref<UILabel>, costLabelInTwoButtonView, setCostLabelInTwoButtonView)

// Energy has run out: a refill bought in the market, or with food in storage a trip there.
class InsufficientEnergyDialogView : public XibDialogView {
    DECLARE_MODEL(InsufficientEnergyDialogView, XibDialogView, INSUFFICIENT_ENERGY_DIALOG_VIEW_FIELDS)
public:
    static Ref<InsufficientEnergyDialogView> view();
    static Ref<InsufficientEnergyDialogView> viewWithDictionary(const Ref<Dictionary>& dictionary) { return view(); }
    void init() override;
    // "5 Gems", "300 Coins", or empty when the item costs nothing.
    static String priceText(const ItemBase* item);

    void closeButtonClicked(Object* sender = nullptr);
    void acceptRefillButtonClicked(Object* sender = nullptr);
    void backpackButtonClicked(Object* sender = nullptr);
};

#define CRATE_INFO_VIEW_FIELDS(F)                           \
    F(int32_t, crateId, setCrateId)                         \
    F(Ref<UILabel>, goodChanceLabel, setGoodChanceLabel)    \
    F(Ref<UILabel>, greatChanceLabel, setGreatChanceLabel)  \
    F(Ref<UILabel>, superChanceLabel, setSuperChanceLabel)  \
    F(Ref<UILabel>, rareChanceLabel, setRareChanceLabel)

// A crate before it is bought: its name and the chance of each rarity.
class CrateInfoView : public MessageDialogView {
    DECLARE_MODEL(CrateInfoView, MessageDialogView, CRATE_INFO_VIEW_FIELDS)
public:
    static Ref<CrateInfoView> viewWithDictionary(const Ref<Dictionary>& dictionary);
    Ref<Object> initWithResult(const Ref<Dictionary>& dictionary);
    void mainButtonClicked(Object* sender) override;
};

#define CRATE_RESULT_VIEW_FIELDS(F)                                 \
    F(int32_t, crateId, setCrateId)                                 \
    F(Ref<Q7ImageView>, openedCrateImageView, setOpenedCrateImageView) \
    F(Ref<UIImageView>, crateImageView, setCrateImageView)          \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)            \
    F(Ref<UILabel>, titleLabel, setTitleLabel)                      \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)          \
    F(Ref<UILabel>, nameLabel, setNameLabel)                        \
    F(Ref<UILabel>, itemOffenseLabel, setItemOffenseLabel)          \
    F(Ref<UILabel>, itemDefenseLabel, setItemDefenseLabel)

// What an opened crate gave, as the server describes it, with the crate again on offer.
class CrateResultView : public XibDialogView {
    DECLARE_MODEL(CrateResultView, XibDialogView, CRATE_RESULT_VIEW_FIELDS)
public:
    static Ref<CrateResultView> viewWithDictionary(const Ref<Dictionary>& dictionary);
    Ref<Object> initWithResult(const Ref<Dictionary>& dictionary);
    // "crate_rarity_badge_N.png": N is 2 to 4 as given, 1 for anything else.
    static String rarityBadge(int64_t rarity);
    void acceptAgainPressed();
};

#define PACK_INFO_VIEW_FIELDS(F)                    \
    F(int32_t, packId, setPackId)                   \
    F(Ref<UILabel>, coinsLabel, setCoinsLabel)      \
    F(Ref<UIImageView>, coinsImage, setCoinsImage)  \
    F(Ref<UILabel>, gemsLabel, setGemsLabel)        \
    F(Ref<UIImageView>, gemsImage, setGemsImage)    \
    F(Ref<UILabel>, item1Label, setItem1Label)      \
    F(Ref<UIImageView>, item1Image, setItem1Image)  \
    F(Ref<UILabel>, item2Label, setItem2Label)      \
    F(Ref<UIImageView>, item2Image, setItem2Image)

// What a pack holds before it is bought: coins, premium currency and up to two items.
class PackInfoView : public MessageDialogView {
    DECLARE_MODEL(PackInfoView, MessageDialogView, PACK_INFO_VIEW_FIELDS)
public:
    static Ref<PackInfoView> viewWithItemId(int32_t packId);
    Ref<Object> initWithItemId(int32_t packId);
    void mainButtonClicked(Object* sender) override;
};

#define PACK_RESULT_VIEW_FIELDS(F)                         \
    F(int32_t, packId, setPackId)                          \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel) \
    F(Ref<UILabel>, name1Label, setName1Label)             \
    F(Ref<Q7ImageView>, item1ImageView, setItem1ImageView) \
    F(Ref<UILabel>, name2Label, setName2Label)             \
    F(Ref<Q7ImageView>, item2ImageView, setItem2ImageView)

// What a bought pack gave, with the pack again on offer.
class PackResultView : public XibDialogView {
    DECLARE_MODEL(PackResultView, XibDialogView, PACK_RESULT_VIEW_FIELDS)
public:
    static Ref<PackResultView> viewWithItemId(int32_t packId);
    Ref<Object> initWithItemId(int32_t packId);
    void acceptAgainPressed();
};

// The pack's "itemIds" (a list, or ids with their counts) that name an item by number or
// decimal text, the first two at most; nothing when the pack has neither. `listed` tells
// whether it has one.
std::vector<int32_t> packShownItemIds(const ItemBase* pack, bool* listed = nullptr);
