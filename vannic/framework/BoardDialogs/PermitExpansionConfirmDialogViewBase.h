#pragma once
// The purchase of a block of land that needs permits: how many the player holds of the
// permits the block needs, buying the missing ones, asking neighbours for them, and the
// purchase once there are enough. Refreshed every second while it is open. The class
// operation makes the game's own permit dialog, registered as
// "PermitExpansionConfirmDialogView". Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define PERMIT_EXPANSION_CONFIRM_DIALOG_VIEW_BASE_FIELDS(F)          \
    F(Ref<UILabel>, currencyCostLabel, setCurrencyCostLabel)         \
    F(Ref<UILabel>, numberOfPermitLabel, setNumberOfPermitLabel)     \
    F(Ref<UIImageView>, currencyCostImage, setCurrencyCostImage)     \
    F(Ref<UIView>, coinsNeededView, setCoinsNeededView)              \
    F(Ref<UIView>, coinsReadyView, setCoinsReadyView)                \
    F(Ref<UIView>, permitsNeededView, setPermitsNeededView)          \
    F(Ref<UIView>, permitsReadyView, setPermitsReadyView)            \
    F(Ref<UIButton>, askFriendsButton, setAskFriendsButton)          \
    F(Ref<UIButton>, buyAllButton, setBuyAllButton)                  \
    F(Ref<UIButton>, expandButton, setExpandButton)                  \
    F(Ref<Q7ImageView>, permitImageView, setPermitImageView)

class PermitExpansionConfirmDialogViewBase : public XibDialogView {
    DECLARE_MODEL(PermitExpansionConfirmDialogViewBase, XibDialogView, PERMIT_EXPANSION_CONFIRM_DIALOG_VIEW_BASE_FIELDS)
public:
    PermitExpansionConfirmDialogViewBase() = default;
    // The game's permit dialog for the expansion; nil when the game registered none.
    static Ref<PermitExpansionConfirmDialogViewBase> viewWithBlockExpansion(int64_t expansionId);
    void initWithBlockExpansion(int64_t expansionId);

    void refresh() override;
    void buyExpansion(Object* sender);
    void buyPermits(Object* sender);
    void askFriends(Object* sender);
    void closeButtonClicked(Object* sender);
    // The one-second refresh: started (with a refresh at once) unless one runs, stopped.
    void initTimer();
    void clearTimer() { timer_.stop(); }
    bool timerRunning() const { return timer_.running(); }
    void accepted(Object* sender) override;
    void dismissed(Object* sender) override;

    int64_t expansionId() const { return expansionId_; }
    int32_t requiredPermits() const { return requiredPermits_; }
    int32_t requiredFavorCost() const { return requiredFavorCost_; }
    int32_t requiredCost() const { return requiredCost_; }
    int32_t requiredGroupSize() const { return requiredGroupSize_; }
    int32_t requiredMaturity() const { return requiredMaturity_; }

protected:
    // The permit item the expansion needs and how many the player holds of it.
    int32_t permitItemId() const;

private:
    int64_t expansionId_ = 0;
    int32_t requiredPermits_ = 0;
    int32_t requiredFavorCost_ = 0;
    int32_t requiredCost_ = 0;
    int32_t requiredGroupSize_ = 0;
    int32_t requiredMaturity_ = 0;
    ExpansionDialogs::DialogTicker timer_;
};
