#pragma once
// The album's purchase dialog for one creature kind: the kind's album card, what it earns
// at the first level of each of its three forms, its description, how many the player has,
// and a coin or gem buy button (an OK button for a kind that only comes as loot). It dresses
// itself for the board shown. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

class CreatureCitizenAlbumItemView;

#define BUY_CREATURE_DIALOG_VIEW_FIELDS(F)                                         \
    F(Ref<Q7Label>, header, setHeader)                                             \
    F(Ref<UIButton>, okButton, setOkButton)                                        \
    F(Ref<UIButton>, buyButton, setBuyButton)                                      \
    F(Ref<UIButton>, buyButtonCurrency, setBuyButtonCurrency)                      \
    F(Ref<UIButton>, closeButton, setCloseButton)                                  \
    F(Ref<UILabel>, salePitch, setSalePitch)                                       \
    F(Ref<CreatureCitizenAlbumItemView>, marketItemView, setMarketItemView)        \
    F(Ref<UIScrollView>, scrollView, setScrollView)                                \
    F(Ref<UILabel>, dragonLevel1, setDragonLevel1)                                 \
    F(Ref<UILabel>, dragonLevel2, setDragonLevel2)                                 \
    F(Ref<UILabel>, dragonLevel3, setDragonLevel3)                                 \
    F(Ref<UILabel>, dragonIncomeNum1, setDragonIncomeNum1)                         \
    F(Ref<UILabel>, dragonIncomeNum2, setDragonIncomeNum2)                         \
    F(Ref<UILabel>, dragonIncomeNum3, setDragonIncomeNum3)                         \
    F(Ref<UILabel>, dragonIncome1, setDragonIncome1)                               \
    F(Ref<UILabel>, dragonIncome2, setDragonIncome2)                               \
    F(Ref<UILabel>, dragonIncome3, setDragonIncome3)                               \
    F(Ref<UIImageView>, dragonIncomeView1, setDragonIncomeView1)                   \
    F(Ref<UIImageView>, dragonIncomeView2, setDragonIncomeView2)                   \
    F(Ref<UIImageView>, dragonIncomeView3, setDragonIncomeView3)                   \
    F(Ref<UILabel>, dragonInfo, setDragonInfo)                                     \
    F(Ref<UIImageView>, dialogBackgroundImageView, setDialogBackgroundImageView)   \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class BuyCreatureDialogView : public XibDialogView {
    DECLARE_MODEL(BuyCreatureDialogView, XibDialogView, BUY_CREATURE_DIALOG_VIEW_FIELDS)
public:
    BuyCreatureDialogView() = default;

    // citizens: the player's creatures of the kind.
    void initWithItem(const Ref<ItemBase>& item, const Ref<Array>& citizens);
    // Hides or shows both buy buttons; a kind that only comes as loot is never sold.
    void setBuyButtons(bool hidden);
    // Coins first, then gems; a NO has already shown what is missing.
    bool checkIfUserCanBuyItem(const Ref<ItemBase>& item, int32_t count);
    void buyButtonTapped(Object* sender);
    void okTapped(Object* sender);

    const Ref<ItemBase>& item() const { return item_; }

    // The income icon: gems for a premium producer, the part's collect button for a part
    // producer (after the board's prefix), else coins.
    static String incomeIconName(bool favorProducing, const String& partType, const String& boardPrefix);
    // The kind's description for the stage of its best creature, "%@" naming it (the kind's
    // name without one); else the kind's own text.
    static String descriptionFor(const ItemBase& item, int32_t stage, const String& creatureName);

private:
    Ref<ItemBase> item_;
};
