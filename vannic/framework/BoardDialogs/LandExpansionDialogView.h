#pragma once
// The purchase of a block of land listed as requirement rows (coins, permits, a board's
// custom requirements): each row shows what the player has against what is needed and
// offers a way to get more; the buy button shows once the block is affordable. Main
// thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define LAND_EXPANSION_DIALOG_VIEW_FIELDS(F)          \
    F(Ref<UIView>, containerView, setContainerView)   \
    F(Ref<UIButton>, buyButton, setBuyButton)

class LandExpansionDialogView : public XibDialogView {
    DECLARE_MODEL(LandExpansionDialogView, XibDialogView, LAND_EXPANSION_DIALOG_VIEW_FIELDS)
public:
    LandExpansionDialogView() = default;
    static Ref<LandExpansionDialogView> dialogWithExpansionId(int64_t expansionId);
    void initWithExpansionId(int64_t expansionId);

    void refresh() override;
    // Closes, then the game screen buys the block.
    void buyExpansion(Object* sender);
    int64_t expansionId() const { return expansionId_; }

private:
    int64_t expansionId_ = 0;
};

#define LAND_EXPANSION_ITEM_VIEW_FIELDS(F)                    \
    F(Ref<UILabel>, reqTypeLabel, setReqTypeLabel)            \
    F(Ref<UILabel>, costLabel, setCostLabel)                  \
    F(Ref<UILabel>, actionLabel, setActionLabel)              \
    F(Ref<UILabel>, skipCostLabel, setSkipCostLabel)          \
    F(Ref<Q7ImageView>, costImageView, setCostImageView)      \
    F(Ref<UIImageView>, checkmarkImageView, setCheckmarkImageView) \
    F(Ref<UIButton>, actionButton, setActionButton)           \
    F(Ref<UIButton>, actionButton2, setActionButton2)         \
    F(Ref<UIButton>, skipButton, setSkipButton)               \
    F(Ref<UIView>, skipView, setSkipView)

class LandExpansionItemView : public XibView {
    DECLARE_MODEL(LandExpansionItemView, XibView, LAND_EXPANSION_ITEM_VIEW_FIELDS)
public:
    enum RequireType : int32_t { kCoins = 0, kPermits = 1, kCustom = 2 };

    LandExpansionItemView() = default;
    static Ref<LandExpansionItemView> itemViewWithRequireType(int32_t type, int32_t value, LandExpansionDialogView* dialog);
    static Ref<LandExpansionItemView> itemViewWithCustomParam(const String& param, int32_t value, LandExpansionDialogView* dialog);
    void initWithRequireType(int32_t type, int32_t value, LandExpansionDialogView* dialog);
    void initWithCustomParam(const String& param, int32_t value, LandExpansionDialogView* dialog);

    void refresh();
    void actionButtonTapped();
    void skipButtonTapped();
    void gotoMarket();
    void askFriends();
    void buyPermits();

    int32_t requireType() const { return requireType_; }
    int32_t requiredValue() const { return requiredValue_; }
    const String& customParam() const { return customParam_; }
    LandExpansionDialogView* parentDialog() const { return parentDialog_.lock().get(); }

private:
    int32_t requireType_ = kCoins;
    int32_t requiredValue_ = 0;
    String customParam_;
    // The dialog holds its rows; a row only points back.
    WeakRef<LandExpansionDialogView> parentDialog_;
};
