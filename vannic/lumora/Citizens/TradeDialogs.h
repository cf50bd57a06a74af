#pragma once
// The trading post's two dialogs: the confirmation that sends one creature away on its
// trade, with what the trade pays, and the one that shows what a finished trade brought
// and offers the next trade at once. Both keep the post's position and find the live cell
// again when the player acts. Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

#define CREATURE_CONFIRM_TRADE_DIALOG_VIEW_FIELDS(F)   \
    F(Ref<UIView>, fourRewardsView, setFourRewardsView) \
    F(Ref<UIView>, reward1View, setReward1View)         \
    F(Ref<UIView>, reward2View, setReward2View)         \
    F(Ref<UIView>, reward3View, setReward3View)         \
    F(Ref<UIView>, reward4View, setReward4View)         \
    F(Ref<Q7ImageView>, reward1Image, setReward1Image)  \
    F(Ref<Q7ImageView>, reward2Image, setReward2Image)  \
    F(Ref<Q7ImageView>, reward3Image, setReward3Image)  \
    F(Ref<Q7ImageView>, reward4Image, setReward4Image)  \
    F(Ref<UILabel>, reward1Count, setReward1Count)      \
    F(Ref<UILabel>, reward2Count, setReward2Count)      \
    F(Ref<UILabel>, reward3Count, setReward3Count)      \
    F(Ref<UILabel>, reward4Count, setReward4Count)      \
    F(Ref<Array>, gameRewardsBGs, setGameRewardsBGs)    \
    F(Vertex, tradePosition, setTradePosition)          \
    F(int32_t, citizenId, setCitizenId)

class CreatureConfirmTradeDialogView : public CreatureConfirmDialogView {
    DECLARE_MODEL(CreatureConfirmTradeDialogView, CreatureConfirmDialogView, CREATURE_CONFIRM_TRADE_DIALOG_VIEW_FIELDS)
public:
    static constexpr int kSlotCount = 4;

    CreatureConfirmTradeDialogView() = default;
    static Ref<CreatureConfirmTradeDialogView> dialogWithCitizen(const Ref<CreatureCitizen>& citizen, const Ref<CellBase>& post);
    void initWithCitizen(const CreatureCitizen* citizen, const CellBase* post);

    // The confirm button: the creature leaves for the post still standing where it stood.
    void trade(Object* sender);
    // Each item given at least once after the storage limit takes a slot, then the mystery
    // slots; the rest are hidden and the row is centred.
    void setupRewardViews(const Dictionary* items, long lootCount);
    // Slots of `slotWidth` in a row `rowWidth` wide, counted as four whether shown or not.
    static int rewardSpacing(double rowWidth, double slotWidth);
    // An endless turn on high-end devices only.
    static void spin(UIView* view);

protected:
    void initBase();
};

class SuccessTradeDialogView : public CreatureConfirmTradeDialogView {
    DECLARE_CLASS(SuccessTradeDialogView, CreatureConfirmTradeDialogView)
public:
    SuccessTradeDialogView() = default;
    static Ref<SuccessTradeDialogView> dialogWithItems(const Ref<Dictionary>& items, const Ref<CellBase>& post);
    void initWithItems(const Dictionary* items, const CellBase* post);
    // The new-trade button: the creature picker for the same post.
    void newTrade();
    void dismissed(Object* sender) override;
};
