#pragma once
// The finish-now view of a cell whose build or running work (a contract, craft, trade,
// hatching, breeding, evolving, healing, foliage clearing or arena cool-down) is under way:
// what is running, a countdown and a progress bar refreshed every second, and the price of
// finishing now. It closes by itself when the clock runs out, the work is ready, or the
// cell's kind has nothing to show. Main thread only.

#include <cstdint>
#include <span>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/CellDialogServices.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

// One kind of running work: which items show it, how long it lasts, what it says (the key
// filled with nothing, a name or the word "Dragon") and how finishing it is priced.
struct FertilizeKind {
    enum class Maturity { SecondaryItem, Item, Craft, Trade, ArenaCooldown, Roost, Morphing, BreedingCave, Healing };
    enum class Fill { Nothing, ItemName, SecondaryName, Dragon };
    bool (ItemBase::*is)() const;
    Maturity maturity;
    const char* key;
    Fill fill;
    CellFinish cost;
    bool needsCreature;  // the held item must carry a creature record
};

#define FERTILIZE_VIEW_FIELDS(F)                                      \
    F(Ref<CellBase>, cell, setCell)                                   \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)              \
    F(Ref<UIImageView>, progressBarImageView, setProgressBarImageView) \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)            \
    F(Ref<UILabel>, timerLabel, setTimerLabel)                        \
    F(Ref<UILabel>, fertilizeCostLabel, setFertilizeCostLabel)        \
    F(Ref<UIView>, coinsView, setCoinsView)                           \
    F(Ref<UIButton>, cancelButton, setCancelButton)                   \
    F(Ref<UIButton>, closeButton, setCloseButton)                     \
    F(Ref<UIButton>, actionButton, setActionButton)                   \
    F(Ref<UILabel>, actionLabel, setActionLabel)

class FertilizeView : public TutorialDialogView {
    DECLARE_MODEL(FertilizeView, TutorialDialogView, FERTILIZE_VIEW_FIELDS)
public:
    FertilizeView() = default;
    // May close while it is made (nothing left to show): check alreadyDismissed before showing.
    void initWithCell(const Ref<CellBase>& cell);

    // The kinds in the order they are tried; the first whose predicate the item answers wins.
    static std::span<const FertilizeKind> kinds();
    static const FertilizeKind* kindFor(const ItemBase& item);
    // The kind's length in seconds for the cell.
    static int32_t maturityOf(const FertilizeKind& kind, const CellBase& cell);

    // The per-second refresh.
    virtual void setMaturityTimingLabel();
    // The countdown and bar of a clock of that many seconds; closes at progress 1.
    bool setProgressBarWithMaturity(int32_t maturity);
    int32_t timeElapsed() const;
    int32_t buildTimeRemaining() const;
    void initTimer();
    void clearTimer() { timer_.stop(); }
    bool timerRunning() const { return timer_.running(); }
    void setupForTutorial();
    void completeOrRestore(Object* sender);
    void cancelFertilize(Object* sender);
    void dismissed(Object* sender) override;

private:
    void showCost();

    ExpansionDialogs::DialogTicker timer_;
    bool finished_ = false;
};
